"""Reads a Template file with python3-olefile, independently of our compound-file code,
and prints what it holds: the version, the control count of Info, the kinds of the
control records' first fields, whether a Logo is present.

usage: /usr/bin/python3 read_template.py FILE
Prints "version=5 controls=3 logo=0" and exits 0, or prints the problem and exits 1.
"""
import struct
import sys

import olefile


def main(path):
    if not olefile.isOleFile(path):
        print("not a compound file")
        return 1
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    for stream in ("TemplateJ4", "Info", "Controls"):
        if not ole.exists(stream):
            print("missing stream " + stream)
            return 1
    version = struct.unpack("<i", ole.openstream("TemplateJ4").read()[:4])[0]
    info = ole.openstream("Info").read()
    if len(info) < 20:
        print("short Info")
        return 1
    controls = struct.unpack("<i", info[16:20])[0]
    # The first record's kind opens the Controls stream.
    records = ole.openstream("Controls").read()
    first = struct.unpack("<i", records[:4])[0] if len(records) >= 4 else 0
    logo = 1 if ole.exists("Logo") else 0
    print("version=%d controls=%d first=%d logo=%d" % (version, controls, first, logo))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

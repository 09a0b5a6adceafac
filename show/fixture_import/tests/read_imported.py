"""Reads every Template below a library folder with python3-olefile, independently of
our compound-file code, and prints one line per file in name order:
"FOLDER/FILE version=5 controls=N kinds=K1,K2,..." (the kind of each control record,
walked by its length where the kind's fields have a fixed size).

usage: /usr/bin/python3 read_imported.py LIBRARY
Exits 1 with the problem printed when a file cannot be read.
"""
import os
import struct
import sys

import olefile


def skip_string(data, at):
    (count,) = struct.unpack_from("<i", data, at)
    if count < 0 or at + 4 + count > len(data):
        raise ValueError("bad string at %d" % at)
    return at + 4 + count


def kinds_of(records, count):
    """The kind of each top-level record (int kind, rectangle, name, the kind's fields),
    walking selects, faders and positions by their lengths and stopping after the first
    mode control, whose pages this reader does not walk."""
    kinds = []
    at = 0
    for _ in range(count):
        (kind,) = struct.unpack_from("<i", records, at)
        kinds.append(kind)
        at = skip_string(records, at + 4 + 16)
        if kind == 1:  # select: offset, item count, items (byte value, string)
            (items,) = struct.unpack_from("<i", records, at + 4)
            at += 8
            for _ in range(items):
                at = skip_string(records, at + 1)
        elif kind == 2:  # fader
            at += 4 + 4 + 4 + 4 + 4 + 4 + 4  # booleans take 4 bytes
        elif kind == 5:  # position
            at += 4 + 16 + 4
        else:
            break
    return kinds


def main(root):
    for folder in sorted(os.listdir(root)):
        for name in sorted(os.listdir(os.path.join(root, folder))):
            if not name.endswith(".tpl"):
                continue
            path = os.path.join(root, folder, name)
            if not olefile.isOleFile(path):
                print("%s/%s: not a compound file" % (folder, name))
                return 1
            ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
            version = struct.unpack("<i", ole.openstream("TemplateJ4").read()[:4])[0]
            info = ole.openstream("Info").read()
            controls = struct.unpack_from("<i", info, 16)[0]
            kinds = kinds_of(ole.openstream("Controls").read(), controls)
            print("%s/%s version=%d controls=%d kinds=%s"
                  % (folder, name, version, controls, ",".join(str(k) for k in kinds)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

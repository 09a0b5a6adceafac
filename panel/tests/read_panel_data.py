"""Reads the panel data of an exchange file with python3-olefile, independently of our
compound-file code and of our Sequence reader, and prints it one line per element:

    Info 1
    Page 5/Sequence 9 level=5000.0 speed=33.0 mode=3 flags=0xc00007f3 cues=7,8,9 name=Wäsche bitmap=40
    Submasters 3,0,12,0

Usage: read_panel_data.py FILE
"""

import struct
import sys

import olefile


def sequence_line(path, data, bitmap):
    level, speed, mode, flags, count = struct.unpack_from("<ddiIi", data, 0)
    cues = struct.unpack_from("<%di" % count, data, 28)
    (units,) = struct.unpack_from("<i", data, 28 + 4 * count)
    name = data[32 + 4 * count: 32 + 4 * count + 2 * units].decode("utf-16-le")
    return "%s level=%.1f speed=%.1f mode=%d flags=0x%08x cues=%s name=%s bitmap=%d" % (
        path, level, speed, mode, flags, ",".join(str(c) for c in cues), name, bitmap)


def main():
    ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
    lines = []
    if ole.exists("Extra Data/Info"):
        lines.append("Info %d" % struct.unpack("<i", ole.openstream("Extra Data/Info").read())[0])
    for entry in sorted(ole.listdir(streams=True, storages=False)):
        if entry[:2] != ["Extra Data", "Quelvo"] or len(entry) != 5 or entry[4] != "Data":
            continue
        base = "/".join(entry[:4])
        data = ole.openstream(entry).read()
        bitmap = ole.get_size(base + "/Bitmap") if ole.exists(base + "/Bitmap") else 0
        lines.append((entry[2], entry[3], sequence_line("/".join(entry[2:4]), data, bitmap)))
    pages = sorted((l for l in lines if isinstance(l, tuple)),
                   key=lambda t: (int(t[0].split()[1]), int(t[1].split()[1])))
    out = [l for l in lines if not isinstance(l, tuple)] + [t[2] for t in pages]
    if ole.exists("Extra Data/Quelvo/Submasters/Data"):
        data = ole.openstream("Extra Data/Quelvo/Submasters/Data").read()
        out.append("Submasters " + ",".join(str(c) for c in struct.unpack("<4i", data[:16])))
    print("\n".join(out))


if __name__ == "__main__":
    main()

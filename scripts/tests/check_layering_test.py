#!/usr/bin/env python3
"""The layering check on a small tree: allowed includes pass, and an include of a folder
a library may not use, a folder without a rule or the GUI toolkit outside the windows
each fail with the file and line named.

    check_layering_test.py SOURCE_ROOT
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile

source = pathlib.Path(sys.argv[1]).resolve()
script = source / "scripts" / "check_layering.py"


def run(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "docs").mkdir()
        shutil.copy(source / "docs" / "architecture.md", root / "docs" / "architecture.md")
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        result = subprocess.run([sys.executable, str(script), str(root)], capture_output=True, text=True)
        return result.returncode, result.stdout


allowed = {
    "show/cue.h": '#include "common/level.h"\n#include "platform/event.h"\n',
    "engine/mixer.h": '#include "show/cue.h"\n',
    "show/tests/x_test.cpp": '#include "console/show_session.h"\n',  # tests are free
    "links/binding/b.cpp": '#include "engine/clock.h"\n',
}
cases = [
    ("allowed includes", {}, 0, None),
    ("show includes engine", {"show/file/reader.cpp": '#include "engine/mixer.h"\n'}, 1,
     "show/file/reader.cpp:1: `show` may not include engine/mixer.h"),
    ("links/artnet includes engine", {"links/artnet/s.cpp": '\n#include "engine/clock.h"\n'}, 1,
     "links/artnet/s.cpp:2: `links` may not include engine/clock.h"),
    ("a folder without a rule", {"newfolder/a.cpp": '#include "common/level.h"\n'}, 1,
     "newfolder/a.cpp: its folder has no row"),
    ("the toolkit in the engine", {"engine/e.cpp": "#include <QTimer>\n"}, 1,
     "engine/e.cpp:1: `engine` must stay free of the GUI toolkit"),
    ("the toolkit in the skin builder", {"tools/skinbuilder/b.cpp": "#include <QPainter>\n"}, 0,
     None),
    ("the toolkit in another tool", {"tools/j4show/t.cpp": "#include <QPainter>\n"}, 1,
     "tools/j4show/t.cpp:1: `tools/j4show` must stay free of the GUI toolkit"),
]
failed = 0
for name, extra, status, expected in cases:
    code, out = run({**allowed, **extra})
    if code != status or (expected and expected not in out):
        print(f"FAILED {name}: exit {code}, output:\n{out}")
        failed += 1
print(f"{len(cases) - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)

#!/usr/bin/env python3
"""Checks that every folder includes only the folders it may depend on.

The rules are the table "Which folder may include which" in docs/architecture.md: one
row per folder (a sub-folder row such as `links/binding` overrides its parent's), the
folders it may include besides itself. Only ui/, panel/, diag/ and the skin builder
(tools/skinbuilder) may include the GUI toolkit. Tests, fuzz targets, benchmarks and the
shared test helpers may include anything and are not checked.

    check_layering.py [SOURCE_ROOT]     exit 0 when every include is allowed, 1 otherwise
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
QT_INCLUDE = re.compile(r"^\s*#\s*include\s+<Qt?[A-Z]")
# Only the windows, the panel and the diagnostic program may use the GUI toolkit, and
# not in their plain-C++ models (table-tested without a toolkit).
QT_FOLDERS = {"ui", "panel", "diag"}
TOOLKIT_FREE_UNITS = {"ui/live"}
# The skin builder draws the panel's skins at build time with the toolkit's painter.
TOOLKIT_UNITS = {"tools/skinbuilder"}
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|(.*)\|\s*$")
NOT_CHECKED = {"tests", "fuzz", "testing"}
NOT_CHECKED_TOP = {"bench"}


def read_rules(root):
    """The table of docs/architecture.md: folder -> set of folders it may include."""
    text = (root / "docs" / "architecture.md").read_text(encoding="utf-8")
    start = text.find("## Which folder may include which")
    if start < 0:
        sys.exit("check_layering: docs/architecture.md has no table of allowed includes")
    rules = {}
    for line in text[start:].splitlines()[1:]:
        if line.startswith("## "):
            break
        match = ROW.match(line)
        if match:
            rules[match.group(1)] = set(re.findall(r"`([^`]+)`", match.group(2)))
    if not rules:
        sys.exit("check_layering: the table of allowed includes is empty")
    return rules


def unit_of(relative, rules):
    """The most specific row that covers a file's folder, or None when no row does."""
    parts = relative.parent.parts
    for n in range(len(parts), 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in rules:
            return candidate
    return None


def allowed(target, unit, rules):
    """Whether a file of `unit` may include the path `target` (relative to the root)."""
    if target.startswith(unit.split("/")[0] + "/"):
        return True  # its own folder
    return any(target.startswith(folder + "/") for folder in rules[unit])


def check(root):
    rules = read_rules(root)
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(root)
        top = relative.parts[0]
        if top in NOT_CHECKED_TOP or top.startswith((".", "build")):
            continue
        if NOT_CHECKED.intersection(relative.parts):
            continue
        unit = unit_of(relative, rules)
        if unit is None:
            problems.append(f"{relative}: its folder has no row in the table of allowed includes")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            outside = relative.parts[0] not in QT_FOLDERS and unit not in TOOLKIT_UNITS
            if QT_INCLUDE.match(line) and (outside or unit in TOOLKIT_FREE_UNITS):
                problems.append(f"{relative}:{number}: `{unit}` must stay free of the GUI toolkit")
            match = INCLUDE.match(line)
            if match and "/" in match.group(1) and not allowed(match.group(1), unit, rules):
                problems.append(f"{relative}:{number}: `{unit}` may not include {match.group(1)}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the folder layering of docs/architecture.md")
        return 1
    print("every include keeps the folder layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())

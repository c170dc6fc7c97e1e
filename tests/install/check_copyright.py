#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The package's copyright file is in Debian's machine-readable format 1.0: a header
paragraph, a Files paragraph for every file, and each licence it names by a short name
given in full in a License paragraph of its own. Prints what is wrong; ends with 1 then.
Usage: check_copyright.py COPYRIGHT-FILE EXPECTED-LICENSE-SHORT-NAME"""
import re
import sys

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def paragraphs(text):
    """The deb822 paragraphs, each a list of (field, first line, continuation lines)."""
    found, current, problems = [], [], []
    for number, line in enumerate(text.split("\n"), 1):
        if not line.strip():
            if current:
                found.append(current)
            current = []
        elif line[0] in " \t":
            if not current:
                problems.append(f"line {number}: a continuation line without a field")
            else:
                current[-1][2].append(line[1:])
        else:
            match = re.fullmatch(r"([!-9;-~][!-9;-~]*):\s*(.*)", line)
            if not match:
                problems.append(f"line {number}: not a field: {line!r}")
                continue
            if any(field.lower() == match[1].lower() for field, _, _ in current):
                problems.append(f"line {number}: {match[1]} twice in one paragraph")
            current.append((match[1], match[2].strip(), []))
    if current:
        found.append(current)
    return found, problems


def main():
    path, expected = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        text = f.read()
    found, problems = paragraphs(text)
    fields = [{name.lower(): (value, body) for name, value, body in p} for p in found]
    if not fields:
        problems.append("no paragraphs")
    else:
        header = fields[0]
        if header.get("format", ("",))[0] != FORMAT:
            problems.append(f"the header's Format is not {FORMAT}")
        for needed in ("upstream-name", "source"):
            if not header.get(needed, ("",))[0]:
                problems.append(f"the header has no {needed}")
    files = [p for p in fields[1:] if "files" in p]
    licences = {p["license"][0]: p["license"][1] for p in fields[1:] if "files" not in p and "license" in p}
    for p in fields[1:]:
        if "files" not in p and "license" not in p:
            problems.append(f"a paragraph that is neither Files nor License: {sorted(p)}")
    if not files or files[0]["files"][0] != "*":
        problems.append('the first Files paragraph is not "Files: *"')
    for p in files:
        for needed in ("copyright", "license"):
            if not p.get(needed, ("",))[0]:
                problems.append(f"Files: {p['files'][0]} has no {needed}")
        name, body = p.get("license", ("", []))
        if name and not body and not licences.get(name):
            problems.append(f"the licence {name} is named but never given")
    for name, body in licences.items():
        if not body:
            problems.append(f"the License paragraph {name} has no text")
    if files and files[0].get("license", ("",))[0] != expected:
        problems.append(f"Files: * is not under {expected}")
    if not re.search(r"/usr/share/common-licenses/GPL-3\b", text):
        problems.append("the licence text does not point at /usr/share/common-licenses/GPL-3")
    for problem in problems:
        print(f"{path}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

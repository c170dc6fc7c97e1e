#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a translation is incomplete or out of date, or a text a user reads is not
marked for translation.

Usage: check_translations.py SOURCE_DIR LUPDATE [LUPDATE_ARGUMENT...]
- every translations/tarvik_*.ts has a finished translation of every text, with the same
  %1, %2, ... as the English;
- lupdate finds no text in the sources that the .ts files lack, and none they hold that the
  sources dropped (the .ts files are as lupdate would write them);
- in the folders of the windows, every string literal that reads as words is inside tr(),
  QCoreApplication::translate() or QT_TR_NOOP / QT_TRANSLATE_NOOP, or is named in
  tests/i18n/not_translated.txt with the reason it is no text a user reads in a window
  (FILE "LITERAL", or FILE * for a whole file).
"""
import filecmp
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

WINDOW_FOLDERS = ["src/app", "src/manage", "src/settings", "src/widgets", "src/main.cpp"]
MARKING_CALLS = {"tr", "translate", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "translated"}
PLACEHOLDER = re.compile(r"%\d+")


def check_ts(path):
    problems = []
    root = ET.parse(path).getroot()
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source") or ""
            translation = message.find("translation")
            where = f"{path.name}: {name}: {source!r}"
            if translation is None or not (translation.text or "").strip():
                problems.append(f"{where} has no translation")
                continue
            if translation.get("type"):
                problems.append(f"{where} is {translation.get('type')}")
            if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(translation.text)):
                problems.append(f"{where}: the translation's placeholders differ")
    if count == 0:
        problems.append(f"{path.name} holds no texts")
    return problems


def check_up_to_date(source_dir, ts_files, lupdate):
    with tempfile.TemporaryDirectory() as temp:
        copies = []
        for ts in ts_files:
            copy = pathlib.Path(temp) / ts.name
            shutil.copyfile(ts, copy)
            copies.append(copy)
        subprocess.run(lupdate + ["-ts", *map(str, copies)], cwd=source_dir, check=True,
                       stdout=subprocess.DEVNULL)
        return [f"{ts.name} is out of date: run the target tarvik_lupdate and translate what "
                f"it adds (diff -u {ts} {copy})"
                for ts, copy in zip(ts_files, copies) if not filecmp.cmp(ts, copy, shallow=False)]


def code_without_comments(text):
    """The text with comments and preprocessor lines blanked, string literals kept."""
    out = []
    i = 0
    line_start = True
    while i < len(text):
        c = text[i]
        if line_start and text[i:].lstrip(" \t").startswith("#"):
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
            out.append(" " * (end - i))
            i = end
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = len(text) if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == '"':
            end = i + 1
            while text[end] != '"':
                end += 2 if text[end] == "\\" else 1
            out.append(text[i:end + 1])
            i = end + 1
        elif c == "'":
            end = i + 1
            while text[end] != "'":
                end += 2 if text[end] == "\\" else 1
            out.append(text[i:end + 1])
            i = end + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def calls_around(code, position):
    """The names of the calls whose parentheses hold the position, innermost first."""
    names = []
    depth = 0
    i = position - 1
    while i >= 0:
        c = code[i]
        if c == '"':  # skip a literal backwards
            i -= 1
            while i >= 0 and not (code[i] == '"' and code[i - 1] != "\\"):
                i -= 1
        elif c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                match = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", code[max(0, i - 80):i])
                names.append(match.group(1) if match else "")
            else:
                depth -= 1
        elif c in ";{}" and depth == 0:
            break
        i -= 1
    return names


def reads_as_words(text):
    letters = re.sub(r"\\.", " ", text)
    return bool(re.search(r"[A-Za-z]{2}", letters)) and (
        " " in letters or re.fullmatch(r"[A-Z][a-z]+[.:!?]*|[A-Z]{2,}|&?[A-Z][a-z]+:?", letters))


def unmarked_texts(source_dir, allowed):
    found = []
    paths = []
    for folder in WINDOW_FOLDERS:
        path = source_dir / folder
        paths.extend([path] if path.is_file() else sorted(path.rglob("*.[ch]*")))
    for path in paths:
        code = code_without_comments(path.read_text(encoding="utf-8"))
        relative = path.relative_to(source_dir).as_posix()
        if (relative, None) in allowed:
            continue
        for match in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', code):
            text = match.group(1)
            if not reads_as_words(text) or (relative, text) in allowed:
                continue
            if MARKING_CALLS & set(calls_around(code, match.start())):
                continue
            line = code.count("\n", 0, match.start()) + 1
            found.append(f"{relative}:{line}: \"{text}\" is not marked for translation")
    return found


def read_allowed(path):
    allowed = set()
    for line in path.read_text(encoding="utf-8").splitlines():
        match = re.match(r'\s*(\S+)\s+(?:"((?:[^"\\]|\\.)*)"|\*)', line)
        if match:
            allowed.add((match.group(1), match.group(2)))  # None: the whole file
    return allowed


def main():
    source_dir = pathlib.Path(sys.argv[1]).resolve()
    lupdate = sys.argv[2:]
    ts_files = sorted((source_dir / "translations").glob("tarvik_*.ts"))
    problems = [] if len(ts_files) >= 2 else ["there are not two translations"]
    for ts in ts_files:
        problems += check_ts(ts)
    problems += check_up_to_date(source_dir, ts_files, lupdate)
    problems += unmarked_texts(source_dir,
                               read_allowed(source_dir / "tests/i18n/not_translated.txt"))
    for problem in problems:
        print(problem)
    print(f"{len(ts_files)} translations, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

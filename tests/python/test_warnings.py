"""Warnings of a run reach Python as TolvekWarning and in the report, say
what the command line's warnings say, and the run goes on as the command
line's does: the same files."""

import re

import pytest

import tolvek
from conftest import TINY

# Where a warning points: the command line names a file's line, the library a track's row.
LOCATION = re.compile(r'^(INS|GPS) (file "[^"]*", line|track, row) (\d+): ')


def _swapped(lines, i):
    lines[i], lines[i + 1] = lines[i + 1], lines[i]
    return lines


def _replaced(lines, i, record):
    lines[i] = record
    return lines


# (file changed: (name, change of its lines), drape's keywords, the command line's options)
CASES = {
    "INS time going backwards": (("ins.txt", lambda lines: _swapped(lines, 100)),
                                 dict(window=(36000, 36108)), ["--window", "10", "10.03"]),
    "two GPS records in one grid second": (
        ("gps.txt", lambda lines: _replaced(lines, 5, "36010.0 50.00005 8.00006 300.3\n")),
        {}, ["--no-gps-resample"]),
}


# The command line's advice names its options where the library names its parameters.
ADVICE = {"resample to whole seconds with tolvek-convert --resample, or run tolvek --gps-resample":
          "read the GPS with resample, which puts it on whole seconds"}


def _in_library_words(text):
    for said, meant in ADVICE.items():
        text = text.replace(said, meant)
    return text


def _unlocated(text):
    match = LOCATION.match(text)
    return (match[1], int(match[3]), text[match.end():]) if match else text


@pytest.mark.parametrize("case", CASES.values(), ids=CASES.keys())
def test_warning_as_the_command_line_gives_it(case, run_cli, tmp_path):
    change, keywords, options = case
    files = {name: TINY / name for name in ("ins.txt", "gps.txt")}
    if change:
        name, edit = change
        files[name] = tmp_path / name
        files[name].write_text("".join(edit((TINY / name).read_text().splitlines(True))))
    code, _, err = run_cli("--ins", files["ins.txt"], "--gps", files["gps.txt"], "--tau", "10",
                           "--output-dir", "cli", *options, cwd=tmp_path)
    assert code == 0, err
    said = [line.removeprefix("tolvek: warning: ") for line in err.splitlines()
            if line.startswith("tolvek: warning: ")]

    with pytest.warns(tolvek.TolvekWarning) as caught:
        result = tolvek.drape(tolvek.read_ins(files["ins.txt"]), tolvek.read_gps(files["gps.txt"]),
                              tau=10, **keywords)
    result.write(tmp_path / "py")

    texts = [str(w.message) for w in caught]
    assert texts == result.report["warnings"]
    assert [_unlocated(t) for t in texts] == [_unlocated(_in_library_words(t)) for t in said]
    for name in ("tolvek.pos", "tolvek.dif"):
        assert (tmp_path / "py" / name).read_bytes() == (tmp_path / "cli" / name).read_bytes()

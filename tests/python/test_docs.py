"""help() on the public functions names every parameter, what they return and raise."""

import inspect

import pytest

import tolvek

READING_OPTIONS = ["format", "columns", "utc", "date", "leap_seconds", "resample", "max_gap",
                   "min_quality", "max_sd", "day"]


@pytest.mark.parametrize("function, names", [
    (tolvek.drape, list(inspect.signature(tolvek.drape).parameters)),
    (tolvek.drape_files, list(inspect.signature(tolvek.drape_files).parameters)),
    (tolvek.read_gps, ["path", *READING_OPTIONS]),
    (tolvek.read_ins, ["path", *READING_OPTIONS]),
])
def test_docstring_covers_parameters(function, names):
    doc = inspect.getdoc(function)
    for section in ("Args:", "Returns:", "Raises:"):
        assert section in doc
    for name in names:
        assert f"{name}:" in doc, name

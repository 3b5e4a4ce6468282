"""Tracks handed to drape as arrays or named columns drape as the tracks
read from files do; float64 columns are read in place."""

import importlib.util

import numpy as np
import pytest

import tolvek
from tolvek import _inputs
from conftest import TINY


@pytest.fixture(scope="module")
def tracks():
    return tolvek.read_ins(TINY / "ins.txt"), tolvek.read_gps(TINY / "gps.txt")


@pytest.fixture(scope="module")
def expected(tracks):
    return tolvek.drape(*tracks, tau=10, window=(36003.6, 36108))


def _array(track, order="C"):
    return np.array(np.column_stack([track[name] for name in track.names]), order=order)


def _wider(track):
    """The track's columns inside a wider array: a view with a row stride of 10 values."""
    wide = np.zeros((len(track), 10))
    wide[:, 1:len(track.names) + 1] = _array(track)
    return wide[:, 1:len(track.names) + 1]


FORMS = {
    "C-ordered 2-D array": lambda t: _array(t),
    "Fortran-ordered 2-D array": lambda t: _array(t, "F"),
    "columns of a wider array": _wider,
    "dict of arrays": lambda t: {name: t[name].copy() for name in t.names},
    "dict of lists": lambda t: {name: t[name].tolist() for name in t.names},
}


@pytest.mark.parametrize("form", FORMS.values(), ids=FORMS.keys())
def test_every_form_drapes_as_the_read_tracks(form, tracks, expected):
    ins, gps = tracks
    result = tolvek.drape(form(ins), form(gps), tau=10, window=(36003.6, 36108))
    for name in result.draped.names:
        assert np.array_equal(result.draped[name], expected.draped[name]), name
    assert np.array_equal(result.differences.north, expected.differences.north)


def test_integer_times_are_converted_once(tracks):
    """GPS times that are whole numbers in an integer array give the same result as floats."""
    ins, gps = tracks
    whole = _array(gps)
    whole[:, 0] = np.round(whole[:, 0])
    floats = tolvek.drape(ins, whole, tau=10)
    integers = {"time": whole[:, 0].astype(np.int64), "lat": whole[:, 1], "lon": whole[:, 2],
                "height": whole[:, 3]}
    assert np.array_equal(tolvek.drape(ins, integers, tau=10).draped.lat, floats.draped.lat)


def test_pass_through_and_alt_may_be_left_out(tracks, expected):
    ins, gps = tracks
    named = {name: ins[name] for name in ("time", "lat", "lon", "height")}
    result = tolvek.drape(named, gps, tau=10, window=(36003.6, 36108))
    assert np.array_equal(result.draped.lat, expected.draped.lat)
    assert np.array_equal(result.draped.height, expected.draped.height)
    assert not result.draped.a3.any()
    with pytest.raises(ValueError, match="no column 'alt'"):
        tolvek.drape(named, gps, tau=10, alt_height=True)


@pytest.mark.parametrize("order", ["C", "F"])
def test_float64_array_columns_are_views(tracks, order):
    ins = _array(tracks[0], order)
    columns = _inputs.ins_columns(ins, alt_height=False)
    assert all(np.shares_memory(column, ins) for column in columns)
    converted = _inputs.ins_columns(ins.astype(np.float32), alt_height=False)
    assert all(column.dtype == np.float64 for column in converted)


def test_dataframe_drapes_as_the_read_tracks(tracks, expected):
    pandas = pytest.importorskip("pandas")
    ins, gps = (pandas.DataFrame({name: t[name] for name in t.names}) for t in tracks)
    result = tolvek.drape(ins, gps, tau=10, window=(36003.6, 36108))
    assert np.array_equal(result.draped.lat, expected.draped.lat)
    assert isinstance(result.draped.to_pandas(), pandas.DataFrame)


def test_to_pandas_without_pandas_says_what_is_missing(expected):
    if importlib.util.find_spec("pandas"):
        pytest.skip("pandas is installed")
    with pytest.raises(ImportError, match="needs pandas"):
        expected.differences.to_pandas()


def test_results_are_read_only(expected):
    with pytest.raises(ValueError, match="read-only"):
        expected.draped.lat[0] = 0.0


def test_result_arrays_are_the_librarys_columns_not_copies(expected):
    """Each array of a result is a read-only view of the one column the library
    filled: asked again, it is the same memory."""
    again = expected._result.draped()
    for name in expected.draped.names:
        column = expected.draped[name]
        assert not column.flags.owndata and not column.flags.writeable
        assert np.shares_memory(column, again[name]), name
    assert np.shares_memory(expected.differences.up, expected._result.differences()["up"])


def test_strided_view_is_read_in_place(tracks, expected):
    """Columns of a wider array go on as views of it, drape as the read
    tracks, and a value is checked where it lies (row and column named)."""
    ins, gps = _wider(tracks[0]), _wider(tracks[1])
    assert not ins.flags.c_contiguous
    columns = _inputs.ins_columns(ins, alt_height=False)
    assert all(column.base is ins.base for column in columns)
    result = tolvek.drape(ins, gps, tau=10, window=(36003.6, 36108))
    assert np.array_equal(result.draped.lat, expected.draped.lat)
    ins[5, 2] = np.nan
    with pytest.raises(ValueError, match=r"row 6 \(index 5\), column 'lon': NaN"):
        tolvek.drape(ins, gps, tau=10)


# pandas' nullable columns, as convert_dtypes() or read_csv(dtype_backend=...)
# give them; the GPS times on whole seconds become Int64.
NULLABLE = {
    "convert_dtypes": lambda frame: frame.convert_dtypes(),
    "Float64 columns": lambda frame: frame.astype("Float64"),
    "dict of pandas arrays": lambda frame: {n: frame[n].convert_dtypes().array for n in frame},
}


def _frames(tracks):
    pandas = pytest.importorskip("pandas")
    ins, gps = (pandas.DataFrame({name: t[name] for name in t.names}) for t in tracks)
    gps["time"] = gps["time"].round()
    return ins, gps


@pytest.mark.parametrize("form", NULLABLE.values(), ids=NULLABLE.keys())
def test_nullable_columns_drape_as_float64(form, tracks):
    ins, gps = _frames(tracks)
    assert str(gps.convert_dtypes()["time"].dtype) == "Int64"
    expected = tolvek.drape(ins, gps, tau=10)
    result = tolvek.drape(form(ins), form(gps), tau=10)
    for name in result.draped.names:
        assert np.array_equal(result.draped[name], expected.draped[name]), name
    for name in ("north", "east", "up"):
        assert np.array_equal(result.differences[name], expected.differences[name]), name


def test_missing_value_is_refused_by_row_as_nan(tracks):
    """pd.NA is named by row and column, the first row first, as a NaN is."""
    ins, gps = _frames(tracks)
    gps = gps.convert_dtypes()
    gps.loc[5, "lat"] = None
    gps.loc[2, "time"] = None
    with pytest.raises(tolvek.BadValueError) as raised:
        tolvek.drape(ins, gps, tau=10)
    assert str(raised.value) == ("GPS track, row 3 (index 2), column 'time': pd.NA, a missing "
                                 "value (every value must be a finite number)")
    gps.loc[2, "time"] = 36002
    with pytest.raises(tolvek.BadValueError, match=r"row 6 \(index 5\), column 'lat': pd.NA"):
        tolvek.drape(ins, gps, tau=10)


def test_to_pandas_holds_every_column_in_order(tmp_path):
    """Tracks of two records whose values were worked out by hand: the INS
    layout's decimal hours become seconds, the rest is as written."""
    pandas = pytest.importorskip("pandas")
    (tmp_path / "ins.txt").write_text("10.5 50.25 8.5 300.0 1.5 -0.5 45.0 301.0\n"
                                      "10.75 50.5 8.75 301.0 2.0 -1.0 90.0 302.5\n")
    (tmp_path / "gps.txt").write_text("36000.0 50.0 8.0 300.5\n36001.0 50.125 8.25 301.0\n")
    expected = {
        tolvek.read_ins: {"time": [37800.0, 38700.0], "lat": [50.25, 50.5], "lon": [8.5, 8.75],
                          "height": [300.0, 301.0], "a1": [1.5, 2.0], "a2": [-0.5, -1.0],
                          "a3": [45.0, 90.0], "alt": [301.0, 302.5]},
        tolvek.read_gps: {"time": [36000.0, 36001.0], "lat": [50.0, 50.125], "lon": [8.0, 8.25],
                          "height": [300.5, 301.0]},
    }
    for read, columns in expected.items():
        frame = read(tmp_path / f"{read.__name__[-3:]}.txt").to_pandas()
        pandas.testing.assert_frame_equal(frame, pandas.DataFrame(columns), check_exact=True)

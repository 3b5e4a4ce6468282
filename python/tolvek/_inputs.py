"""The tracks drape takes, turned into one float64 array per column.

Columns are views wherever the input allows: a float64 2-D array gives
strided views of its columns, a float64 column of a dict or DataFrame is
taken as it is. Other numeric types are converted once, pandas' nullable
ones (Float64, Int64, ...) too, where a missing value (pd.NA) is refused by
row as the library refuses a NaN.
"""

import numpy as np

from ._errors import BadValueError
from ._tracks import GpsTrack, InsTrack, Track

GPS_NAMES = GpsTrack.names
INS_NAMES = InsTrack.names


def _zeros(columns):
    # One value seen through a zero stride: no memory per record.
    return np.broadcast_to(0.0, columns["time"].shape)


def gps_columns(track):
    return _columns(track, "GPS", GPS_NAMES, GpsTrack, fill={})


def ins_columns(track, alt_height):
    # Named INS columns may leave out the pass-through values (then zero) and,
    # unless alt_height takes it, the alternative height (then the height).
    fill = {"a1": _zeros, "a2": _zeros, "a3": _zeros}
    if not alt_height:
        fill["alt"] = lambda columns: columns["height"]
    return _columns(track, "INS", INS_NAMES, InsTrack, fill)


def _columns(track, kind, names, expected, fill):
    if isinstance(track, np.ndarray):
        return _array_columns(track, kind, names)
    if isinstance(track, Track) and not isinstance(track, expected):
        raise TypeError(f"a {type(track).__name__} was given as the {kind} track")
    if isinstance(track, (list, tuple)):
        raise TypeError(
            f"the {kind} track is a {type(track).__name__}, and rows in a "
            f"{type(track).__name__} are not taken: give a 2-D array of shape (N, {len(names)}) "
            f"with the columns {', '.join(names)} (numpy.array(rows) makes one), named columns "
            f"(a dict of 1-D arrays or a DataFrame) or a {expected.__name__}"
        )
    if not hasattr(track, "__getitem__") or isinstance(track, (str, bytes)):
        raise TypeError(
            f"the {kind} track must be a {expected.__name__}, a 2-D array or named columns "
            f"(a dict or DataFrame), not {type(track).__name__}"
        )
    return _named_columns(track, kind, names, fill)


def _array_columns(array, kind, names):
    if array.ndim != 2 or array.shape[1] != len(names):
        raise BadValueError(
            f"the {kind} array must have shape (N, {len(names)}), its columns "
            f"{', '.join(names)}; this one has shape {array.shape}"
        )
    array = _float64(array, f"the {kind} array")
    return [array[:, j] for j in range(len(names))]


def _named_columns(track, kind, names, fill):
    columns = {}
    missing = []  # (row, column number, name) of each column's first pd.NA
    for number, name in enumerate(names):
        if name in track:
            columns[name] = _column(track[name], kind, name, missing, number)
        elif name in fill:
            columns[name] = fill[name](columns)
        else:
            raise BadValueError(f"the {kind} track has no column {name!r}")
    if missing:
        # The first row by row, as the library names the first NaN.
        row, _, name = min(missing)
        raise BadValueError(
            f"{kind} track, row {row + 1} (index {row}), column {name!r}: "
            "pd.NA, a missing value (every value must be a finite number)"
        )
    return [columns[name] for name in names]


def _column(values, kind, name, missing, number):
    if _nullable(values):
        return _from_nullable(values, kind, name, missing, number)
    column = np.asarray(values)
    if column.ndim != 1:
        raise BadValueError(
            f"{kind} column {name!r} must be one-dimensional, not of shape {column.shape}"
        )
    return _float64(column, f"{kind} column {name!r}")


def _nullable(values):
    # pandas' extension types (Float64, Int64, boolean, Arrow types, ...):
    # a dtype that is not numpy's, and a way out to numpy. numpy would
    # make objects of them.
    dtype = getattr(values, "dtype", None)
    return dtype is not None and not isinstance(dtype, np.dtype) and hasattr(values, "to_numpy")


def _from_nullable(values, kind, name, missing, number):
    what = f"{kind} column {name!r}"
    if values.ndim != 1:
        raise BadValueError(f"{what} must be one-dimensional, not of shape {values.shape}")
    if values.dtype.kind not in "biuf":
        raise BadValueError(f"{what} is not numeric (dtype {values.dtype})")
    absent = np.asarray(values.isna())
    if absent.any():
        missing.append((int(absent.argmax()), number, name))
    return values.to_numpy(dtype=np.float64, na_value=np.nan)


def _float64(array, what):
    if array.dtype.kind not in "biuf":
        raise BadValueError(f"{what} is not numeric (dtype {array.dtype})")
    aligned = array.flags.aligned and all(s % 8 == 0 for s in array.strides)
    if array.dtype != np.float64 or not aligned:
        array = array.astype(np.float64)
    return array


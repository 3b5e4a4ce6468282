"""tolvek: drape an INS (inertial) track onto a GPS track.

read_gps and read_ins read track files in the formats tolvek reads; drape
drapes an INS track onto a GPS track held in memory (what read_* returns,
a 2-D float64 array in tolvek's layout, or named columns in a dict or a
pandas DataFrame) and returns the draped track, the differences and the
report; DrapeResult.write puts out tolvek.pos and tolvek.dif exactly as the
command line does. drape_files drapes two track files as the command line
does, streaming, into tolvek.pos and tolvek.dif in a folder, and writes the
run's HTML page on request.

Columns and units (every time in seconds on the GPS time scale, each track
on its own: of the week from a solution file, a table or an SBET, of the day
from tolvek's layouts in decimal hours):
    GPS:   time [s], lat, lon [deg], height [m]
    INS:   time [s], lat, lon [deg], height [m], a1, a2, a3
           [pass-through, e.g. roll, pitch, heading], alt [m, alternative height]
    draped: the INS columns without alt, times as the INS track gives them
    differences: time [s, on the INS track's scale], north, east, up [m,
           smoothed], raw_north, raw_east, raw_up [m, gap-filled, before
           smoothing], filled [bool]
    quality (drape(quality=True)): time [s, as draped], gap [s, the GPS
           gap the record lies in, 0 at a fix], north, east, up [m, the
           correction applied, draped minus INS]
Each track loses the whole days of its first time before they meet, so a
track in seconds of the week drapes onto one in seconds of the day.

Failures raise a subclass of tolvek.Error, with the message the command
line prints; its kind names the kind of failure and its exit_code is the
exit code the command line ends with on the same failure. Each subclass is
also the builtin exception that fits it, so that except ValueError or
except OSError catches it as well:
    UsageError (ValueError): an option or parameter out of its range, or
        options that contradict each other.
    FormatError (ValueError): the file's content contradicts an option, or
        no format fits it.
    BadValueError (ValueError): a value that cannot be read or used, or no
        usable record.
    ImplausibleError (ValueError): tracks that cannot give a sound result:
        no time in common, values out of range, differences too large.
    CapacityError (ValueError): a window longer than a run's grid takes.
    MissingFileError (FileNotFoundError): an input file missing or a
        directory, or no file name.
    FileError (OSError): a file that cannot be opened, read or written.
A value of the wrong type or an unknown keyword raises TypeError. Warnings
(input that was probably misread) come as TolvekWarning. Ctrl-C ends a long
call with KeyboardInterrupt, the outputs it would replace left as they were.

__version__ is the version of the library the module was built with.
"""

import os
import warnings

from . import _inputs, _options, _tolvek
from ._errors import (BadValueError, CapacityError, Error, FileError, FormatError,
                      ImplausibleError, MissingFileError, UsageError)
from ._tracks import Differences, DrapedTrack, DrapeResult, GpsTrack, InsTrack, Quality

__version__ = _tolvek.__version__

__all__ = [
    "read_gps", "read_ins", "drape", "drape_files", "TolvekWarning",
    "GpsTrack", "InsTrack", "DrapedTrack", "Differences", "Quality", "DrapeResult",
    "Error", "UsageError", "FormatError", "BadValueError", "ImplausibleError", "CapacityError",
    "MissingFileError", "FileError",
]

_READING_OPTIONS = """
    Reading options (keyword arguments, all optional):
        format: "solution" (GNSS solution file), "nmea", "plain" (tolvek's GPS
            layout), "numbered" (tolvek's numbered GPS layout), "table" (a
            delimited table with a header row), "ins" (tolvek's INS layout),
            "sbet" (binary trajectory), "draped" (tolvek's output tolvek.pos,
            read as an INS track), "gpx" (GPX track points); None (default)
            detects it.
        columns: str, table columns as role=name pairs, comma-separated.
        utc: bool, the times are UTC, whatever the file says (a solution
            file's GPST, a table's times without a zone): they are put on
            GPS time by the leap seconds of their date; times without a
            date (tolvek's layouts, "sbet", a table's seconds) by
            leap_seconds, else those of date, else the latest count (the
            notes say which). Times a file stamps as UTC are moved once.
        date: "YYYY-MM-DD" or datetime.date, UTC date at the start of an
            NMEA log; used over the log's RMC and ZDA dates (with a warning
            where they differ).
        height: "ellipsoid" (default) or "msl", GPS: which height NMEA GGA
            gives: altitude + geoid separation (sentences without the
            separation are skipped), or the altitude above mean sea level.
        leap_seconds: int, GPS - UTC in seconds, 0 to 100 (default: the
            system's list).
        resample: bool, GPS: put the fixes on every whole second they cover.
        max_gap: float, seconds, > 0: the longest interval resample bridges
            (default 1.2).
        min_quality: GPS: keep fixes of this quality or better; best to
            worst "fix" (1), "float" (2), "ppp" (6), "dgps" (4), "sbas" (3),
            "single" (5), by name or number.
        max_sd: float, metres: GPS: keep fixes whose standard deviations are
            at most this.
        day: int >= 0, INS: whole days removed from the times.

    Raises:
        MissingFileError (FileNotFoundError): the file is missing or a
            directory.
        FileError (OSError): the file cannot be read.
        UsageError (ValueError): an option is out of range or for the other
            kind of track.
        FormatError (ValueError): the format or an option does not fit the
            file, or no format fits it.
        BadValueError (ValueError): a value cannot be read, or no record is
            usable.
        TypeError: an unknown option or a value of the wrong type.
"""


class TolvekWarning(UserWarning):
    """Input that was probably misread; the run went on unchanged."""


def _warn(messages, stacklevel):
    # stacklevel: the frames between warnings.warn and the caller's call, so
    # that the warning points at the caller's line.
    for kind, text in messages:
        if kind == "warning":
            warnings.warn(text, TolvekWarning, stacklevel=stacklevel)


def _week(track):
    # The GPS week a track read from a dated file counts its times from.
    week = track.week if isinstance(track, (GpsTrack, InsTrack)) else None
    return -1 if week is None else week


def _read(function, path, reading_options, track_class):
    name = function.__name__
    options = _options.read_options(f"{name}()", name[-3:], reading_options)
    columns, messages, week = function(_path(path), options)
    _warn(messages, stacklevel=4)
    notes = [text for kind, text in messages if kind == "note"]
    return track_class(columns, notes, week if week >= 0 else None)


def read_gps(path, **reading_options):
    """Reads a GPS track from a file in any format tolvek reads.

    Foreign formats give the values tolvek-convert writes in tolvek's GPS
    layout; tolvek's own layouts are read as the draping reads them.

    Args:
        path: str or os.PathLike, the file ("-" for standard input).
    {options}
    Returns:
        GpsTrack with numpy columns time [s, on the file's own scale: of
        the week from a solution file, of the day from tolvek's layout], lat,
        lon [deg], height [m]; its notes hold the format's summary, its week
        the GPS week the times count from when the file names its date.
    """
    return _read(_tolvek.read_gps, path, reading_options, GpsTrack)


def read_ins(path, **reading_options):
    """Reads an INS track from a file in any format tolvek reads.

    Args:
        path: str or os.PathLike, the file ("-" for standard input).
    {options}
    Returns:
        InsTrack with numpy columns time [s, on the file's own scale: of the
        week from a table or an SBET, of the day from tolvek's layouts in
        decimal hours; from the start of the day given with day], lat, lon
        [deg], height [m], a1, a2, a3 [pass-through], alt [m]; its notes
        hold the format's summary, its week the GPS week the times count
        from when the file names its date (None with day).
    """
    return _read(_tolvek.read_ins, path, reading_options, InsTrack)


read_gps.__doc__ = read_gps.__doc__.format(options=_READING_OPTIONS)
read_ins.__doc__ = read_ins.__doc__.format(options=_READING_OPTIONS)


def drape(ins, gps, tau, window=None, margin=0, tshift=None, alt_height=False,
          max_difference=5000.0, lever_arm=None, tau_up=None, keep_ins_height=False,
          quality=False):
    """Drapes an INS track onto a GPS track held in memory.

    Forms the INS-minus-GPS differences on a one-second grid, fills their
    gaps, smooths them forward and backward with the time constant tau and
    subtracts them from every INS record of the window. The result is the
    command line's for the same tracks and values, to the byte.

    Args:
        ins: the INS track: an InsTrack (read_ins), a float64 array of shape
            (N, 8) with columns time [s], lat, lon [deg], height
            [m], a1, a2, a3, alt [m], or named columns (a dict of 1-D arrays
            or a pandas DataFrame) with those names; a1, a2, a3 may be left
            out (then 0), and alt too unless alt_height is set.
        gps: the GPS track: a GpsTrack (read_gps), a float64 array of shape
            (N, 4) with columns time [s], lat, lon [deg], height [m], or
            named columns with those names. Whole days of the first
            record's time are removed.
        tau: float, the draping time constant in seconds, >= 0; 0 turns
            the smoothing off.
        window: (start, end) in seconds on the INS track's time scale (of
            the week for a track in seconds of the week; a window in seconds
            of its first day is taken too), each a number or a string "hh:mm"
            or "hh:mm:ss.s" (a time of that day); None (default) takes the
            span both tracks cover, from its first whole second.
        margin: float, seconds >= 0: the grid reaches this far beyond both
            ends of the window, for clean edges (2 to 3 times tau).
        tshift: float, seconds subtracted from every GPS time (GPS later
            than INS: > 0), or "auto": the time offset between the tracks
            is estimated from how their differences follow the velocity (a
            first, silent run) and subtracted, as the command line's
            --tshift auto does; report["tshift"] is the estimate applied
            (report["tshift_auto"] True), or 0 when it lies within its
            uncertainty of zero, or with a warning saying why when the
            tracks cannot tell (too short an overlap, too little motion,
            too much scatter). None (default): 0, and a time offset the
            tracks show beyond a second raises ImplausibleError naming the
            cause and its remedy (ins_reading.utc or gps_reading.utc for
            the leap seconds, else the tshift to give); tshift=0 drapes the
            times as they are.
        alt_height: bool, take the INS height from the alt column.
        max_difference: float, metres > 0 (default 5000): a horizontal or
            vertical INS-GPS difference beyond it raises ImplausibleError, as no
            survey INS drifts that far (swapped columns, times on different
            scales, the wrong track); math.inf turns the check off.
        lever_arm: (x, y, z), metres, or None (default): where the GNSS
            antenna sits from the INS reference point in the body frame, x
            forward, y right, z down, at most 100 m. Each GPS fix is moved to
            the INS point with the INS attitude at its time: a1 roll (right
            wing down > 0), a2 pitch (nose up > 0), a3 heading (clockwise from
            north), degrees; body to north-east-down is Rz(heading) *
            Ry(pitch) * Rx(roll). An INS track whose a1, a2, a3 are all zero
            raises FormatError.
        tau_up: float, seconds >= 0, or None (default: tau): the time
            constant of the up difference; 0 leaves it unsmoothed.
        keep_ins_height: bool, the draped heights are the INS heights; the
            up difference is still smoothed and returned.
        quality: bool, also the quality of each draped record (the
            command line's --quality file): DrapeResult.quality.

    Arrays are read in place: float64 columns, contiguous or strided (the
    columns of a 2-D array), are not copied; other numeric types are
    converted once, pandas' nullable ones (Float64, Int64, ...) too. The GIL
    is released during the run.

    Returns:
        DrapeResult with draped (DrapedTrack: time [s], lat, lon [deg],
        height [m], a1, a2, a3), differences (Differences: time [s], north,
        east, up [m, smoothed], raw_north, raw_east, raw_up [m], filled
        [bool]), quality (Quality: time [s], gap [s, the GPS gap the
        record lies in, 0 at a fix], north, east, up [m, the correction
        applied, draped minus INS]; None unless quality is set), report
        (dict; see DrapeResult) and write(folder).

    Raises:
        BadValueError (ValueError): a wrong shape, a column missing or not
            numeric, a NaN, pd.NA or infinite value (row and column named),
            an INS track without records.
        UsageError (ValueError): an option out of range, a window that ends
            before it starts.
        CapacityError (ValueError): a window that with its margins is longer
            than the grid takes (72 h, 259200 s).
        ImplausibleError (ValueError): tracks that cannot give a sound
            result: no time in common, a GPS track without records, a
            latitude beyond 90 degrees, differences beyond max_difference,
            a time offset beyond a second without tshift.
        TypeError: a track of the wrong kind or type (a list of rows: give
            numpy.array(rows)), True for a number.

    Warns:
        TolvekWarning: for input that was probably misread, as the command
        line warns: an INS time that goes back, GPS records that share a
        grid second. The run goes on.
    """
    options = _options.drape_options(tau, window, margin, tshift, alt_height, max_difference,
                                     lever_arm, tau_up, keep_ins_height, quality)
    ins_columns = _inputs.ins_columns(ins, options.alt_height)
    gps_columns = _inputs.gps_columns(gps)
    result, messages = _tolvek.drape(ins_columns, gps_columns, options, _week(ins), _week(gps))
    _warn(messages, stacklevel=3)
    result = DrapeResult(result, messages, options.quality)
    result.report["tshift_auto"] = options.tshift_auto
    return result


def drape_files(ins, gps, tau, *, folder=".", quality=None, report=None, reference=None,
                ins_reading=None, gps_reading=None, window=None, margin=0, tshift=None,
                alt_height=False, max_difference=5000.0, lever_arm=None, tau_up=None,
                keep_ins_height=False):
    """Drapes the INS track of a file onto the GPS track of another, as the
    command line does, and writes tolvek.pos and tolvek.dif into a folder.

    The files are read as they stream by: the INS records are never all in
    memory, so tracks of any length drape. The outputs take their names
    only when the run succeeds. The GIL is released during the run.

    Args:
        ins: str or os.PathLike, the INS track file, in any format read_ins
            reads.
        gps: str or os.PathLike, the GPS track file, in any format read_gps
            reads.
        tau: float, the draping time constant in seconds, >= 0; 0 turns
            the smoothing off.
        folder: str or os.PathLike, where tolvek.pos and tolvek.dif go
            (made when missing; default the working directory), as
            --output-dir.
        quality: str or os.PathLike, also write the quality of each draped
            record into this CSV file, as --quality; None (default): none.
        report: str or os.PathLike, also write the run's self-contained HTML
            page (what went in, the window, the warnings, plots of the
            differences, the correction and the tracks) here, as --report;
            a failed run leaves no page. None (default): no page.
        reference: str or os.PathLike, a trajectory of known truth (any
            format tolvek reads): the page adds the accuracy of the raw
            INS, GPS and draped tracks against it, as --reference. Needs
            report.
        ins_reading: dict of read_ins's reading options (format, columns,
            utc, date, leap_seconds, day, ...) for the INS file, e.g.
            {"format": "table", "utc": True}; None (default): detected.
        gps_reading: dict of read_gps's reading options (format, columns,
            utc, date, height, leap_seconds, resample, max_gap, min_quality,
            max_sd) for the GPS file; None (default): detected.
        window: (start, end) as drape takes it, seconds on the INS track's
            time scale or "hh:mm[:ss.s]" times of its day; None (default)
            takes the span both tracks cover.
        margin: float, seconds >= 0: the grid reaches this far beyond both
            ends of the window.
        tshift: float, seconds subtracted from every GPS time, or "auto"
            (the files are then read twice and must not be pipes); None
            (default): 0, and an offset beyond a second raises
            ImplausibleError, as in drape.
        alt_height: bool, take the INS height from the alternative height.
        max_difference: float, metres > 0 (default 5000): a larger INS-GPS
            difference raises ImplausibleError; math.inf turns it off.
        lever_arm: (x, y, z), metres, or None: the GNSS antenna from the INS
            reference point in the body frame, as in drape.
        tau_up: float, seconds >= 0, or None (default: tau): the time
            constant of the up difference.
        keep_ins_height: bool, the draped heights are the INS heights.

    Returns:
        dict, the run's report with the keys of DrapeResult.report: window,
        window_found, gps_read, ins_in_window, filled_seconds, max_error,
        max_error_after, drift, tshift, tshift_auto, time_offset,
        time_offset_sd, time_offset_estimated, gps_day_start, ins_day_start,
        draped_day (None unless a file names its date), warnings, progress
        (the report lines the command line prints) and notes (how each file
        was read, the window taken).

    Raises:
        MissingFileError (FileNotFoundError): an input file missing or a
            directory.
        FileError (OSError): a file that cannot be read, or an output that
            cannot be written.
        UsageError (ValueError): an option out of range, reference without
            report, a page named like an input or an output.
        FormatError (ValueError): the format or a reading option does not
            fit a file, or no format fits it.
        BadValueError (ValueError): a value that cannot be read, no usable
            record.
        ImplausibleError (ValueError): tracks that cannot give a sound
            result, as in drape.
        CapacityError (ValueError): a window that with its margins is longer
            than the grid takes (72 h); no output is written.
        TypeError: a reading option unknown or of the wrong type, reading
            options that are not a dict.

    Warns:
        TolvekWarning: for input that was probably misread, as the command
        line warns. The run goes on.
    """
    options = _options.drape_options(tau, window, margin, tshift, alt_height, max_difference,
                                     lever_arm, tau_up, keep_ins_height, quality is not None,
                                     "drape_files()")
    files = _tolvek.DrapeFiles()
    files.ins, files.gps, files.folder = _path(ins), _path(gps), _path(folder)
    files.ins_reading = _reading("ins", ins_reading)
    files.gps_reading = _reading("gps", gps_reading)
    if quality is not None:
        files.quality = _path(quality)
    result, messages = _tolvek.drape_files(files, options, _page(report, reference))
    _warn(messages, stacklevel=3)
    result["progress"] = [text for kind, text in messages if kind == "progress"]
    result["notes"] = [text for kind, text in messages if kind == "note"]
    result["tshift_auto"] = options.tshift_auto
    return result


def _path(path):
    return os.fsdecode(os.fspath(path))


def _reading(kind, options):
    return _options.read_options(f"drape_files({kind}_reading=...)", kind,
                                 {} if options is None else options)


def _page(report, reference):
    if report is None:
        if reference is not None:
            raise UsageError("drape_files(): the reference goes into the report: give report as well")
        return None
    page = _tolvek.ReportPage()
    page.path = _path(report)
    if reference is not None:
        page.reference = _path(reference)
    return page

"""tolvek's exceptions: one class for each kind of failure of the library,
each also the builtin exception that fits it, so that an except clause for
ValueError or OSError catches it as well."""


class Error(Exception):
    """Base of all of tolvek's errors.

    Attributes:
        kind: str, the kind of failure: "usage", "missing_file", "format",
            "bad_value", "implausible", "capacity" or "io".
        exit_code: int, the exit code the command line ends with on the
            same failure.
    """

    kind = None
    exit_code = None


class UsageError(Error, ValueError):
    """An option or parameter out of its range, or options that contradict each other."""

    kind, exit_code = "usage", 2


class FormatError(Error, ValueError):
    """The file's content contradicts an option, or no format fits it."""

    kind, exit_code = "format", 3


class BadValueError(Error, ValueError):
    """A value that cannot be read or used, or no usable record."""

    kind, exit_code = "bad_value", 4


class ImplausibleError(Error, ValueError):
    """Tracks that cannot give a sound result: no time in common, values out
    of range, differences too large."""

    kind, exit_code = "implausible", 5


class CapacityError(Error, ValueError):
    """More than one run's grid takes: a window too long."""

    kind, exit_code = "capacity", 16


class MissingFileError(Error, FileNotFoundError):
    """An input file missing or a directory, or no file name."""

    kind, exit_code = "missing_file", 8


class FileError(Error, OSError):
    """A file that cannot be opened, read or written; out of memory."""

    kind, exit_code = "io", 12


_BY_KIND = {error.kind: error for error in (UsageError, FormatError, BadValueError,
                                            ImplausibleError, CapacityError, MissingFileError,
                                            FileError)}


def from_library(kind, message):
    """The exception of the library's failure of kind `kind`."""
    return _BY_KIND[kind](message)

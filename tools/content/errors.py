"""Mistakes in sources."""

import difflib


class ContentError(Exception):
    """A mistake in a source. `where` is a "file:line" text, a path, or a mapping or list that `source.load` made."""

    def __init__(self, message, where=None):
        super().__init__(message)
        self.message = message
        self.where = place(where)

    def __str__(self):
        return f"{self.where}: {self.message}" if self.where else self.message

    def __reduce__(self):
        return ContentError, (self.message, self.where)


def place(where):
    if where is None or isinstance(where, (dict, list)):
        return getattr(where, "where", None)
    return str(where)


def unknown(kind, name, known, where=None):
    """The error for a name that is not among `known`, with the nearest ones as a hint."""
    near = difflib.get_close_matches(str(name), [str(each) for each in known], 3)
    hint = f" (did you mean {' or '.join(near)}?)" if near else ""
    return ContentError(f"unknown {kind} '{name}'{hint}", where)


def check_keys(mapping, allowed, kind="key"):
    for key in mapping:
        if key not in allowed:
            raise unknown(kind, key, allowed, mapping)


def raise_all(errors):
    """Reports several mistakes at once; does nothing when there are none."""
    if errors:
        raise ContentError("\n".join(dict.fromkeys(map(str, errors))))

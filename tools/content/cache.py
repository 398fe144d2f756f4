"""A store of results by hash. Entries never change and appear atomically, so any number of checkouts can share it."""

import ast
import functools
import hashlib
import os
import pickle
import tempfile
from pathlib import Path
from typing import NamedTuple

TOOL = Path(__file__).resolve().parent


def digest(data):
    return hashlib.sha256(data if isinstance(data, bytes) else repr(data).encode()).hexdigest()


class Blob(NamedTuple):
    """The contents of one generated file, kept in the cache."""

    hash: str
    size: int
    folder: str

    @property
    def path(self):
        return os.path.join(self.folder, self.hash[:2], self.hash)

    def read(self):
        return Path(self.path).read_bytes()


def write_atomically(path, data):
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder)
    with os.fdopen(handle, "wb") as stream:
        stream.write(data)
    os.chmod(temporary, 0o644)
    os.replace(temporary, path)


class Cache:
    def __init__(self, folder):
        self._blobs = str(Path(folder).resolve() / "blobs")
        self._results = str(Path(folder).resolve() / "results")

    def store(self, data):
        data = data.encode() if isinstance(data, str) else bytes(data)
        blob = Blob(digest(data), len(data), self._blobs)
        if not os.path.exists(blob.path):
            write_atomically(blob.path, data)
        return blob

    def recall(self, key):
        """What `remember` was given for the key; raises KeyError when nothing was."""
        try:
            with open(os.path.join(self._results, key[:2], key), "rb") as stream:
                return pickle.load(stream)
        except (OSError, EOFError, pickle.UnpicklingError):
            raise KeyError(key) from None

    def remember(self, key, value):
        write_atomically(os.path.join(self._results, key[:2], key), pickle.dumps(value))


@functools.lru_cache(maxsize=None)
def _imports(path):
    """The tool's own modules that a module imports."""
    found = []
    for line in path.read_text().splitlines():
        if not line.lstrip().startswith("from ."):
            continue
        statement = ast.parse(line.strip().rstrip("(") + (" _" if line.endswith("(") else "")).body[0]
        base = path.parents[statement.level - 1].joinpath(*(statement.module or "").split("."))
        candidates = [base.with_suffix(".py")] + [base / f"{alias.name}.py" for alias in statement.names]
        if (base / "__init__.py").is_file() and statement.module:
            candidates.append(base / "__init__.py")
        found += [candidate for candidate in candidates if candidate.is_file()]
    return found


@functools.lru_cache(maxsize=None)
def code_digest(module_file):
    """Changes with a module of the tool and with those that it imports, so that editing one builder reruns only it."""
    seen, pending = set(), [Path(module_file)]
    while pending:
        if (path := pending.pop()) not in seen:
            seen.add(path)
            pending += _imports(path)
    return digest(b"".join(path.read_bytes() for path in sorted(seen)))

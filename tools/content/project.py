"""What a builder works with: the sources, the settings, cached parallel work, and the set of generated files."""

import concurrent.futures
import inspect
import json
import os
import sys
from pathlib import Path

from . import source
from .cache import Cache, code_digest, digest
from .errors import ContentError

PROGRESS_SECONDS = 3


class Task:
    """Work that is cached or under way."""

    def __init__(self, future=None, value=None):
        self.future = future
        self._value = value

    def result(self):
        return self.future.result() if self.future else self._value


def _work(cache, key, function, arguments, makes_files):
    value = function(*arguments)
    if makes_files:
        value = {path: cache.store(data) for path, data in value.items()}
    cache.remember(key, value)
    return value


class Project:
    def __init__(self, root, settings, cache, jobs):
        self.root = Path(root).resolve()
        self.cache = Cache(cache)
        #: Every generated file, by the name that the game asks for.
        self.files = {}
        #: For a file, the others that must be on the device whenever it is.
        self.needs = {}
        #: Notes about the content for the developers, by name; they go beside the game's files, not into them.
        self.reports = {}
        self.errors = []
        self._settings_file = Path(settings)
        self._origins = {}
        self._pending = []
        self._shared = {}
        self._pool = concurrent.futures.ProcessPoolExecutor(max(1, jobs))

    def sources(self, pattern):
        """The files under content/ that match, in a fixed order, without helpers (names beginning with _ or .)."""
        found = (path for path in self.root.glob(pattern) if path.is_file() and "__pycache__" not in path.parts)
        return sorted(path for path in found if path.name[0] not in "_.")

    def load(self, path):
        """A YAML source, parsed."""
        key = digest((code_digest(source.__file__), os.path.relpath(path), digest(path.read_bytes())))
        try:
            return self.cache.recall(key)
        except KeyError:
            return _work(self.cache, key, source.load, (path,), False)

    def setting(self, *keys):
        """A value of the settings file: `setting("resources", "iv")`."""
        try:
            value = json.loads(self._settings_file.read_text())
            for key in keys:
                value = value[key]
            return value
        except (OSError, ValueError, KeyError):
            raise ContentError(f"the setting {'.'.join(keys)} cannot be read", self._settings_file) from None

    def shared(self, make):
        """`make(project)`, computed once for all builders."""
        if make not in self._shared:
            self._shared[make] = make(self)
        return self._shared[make]

    def add(self, path, data, where=None):
        """Adds a file that is cheap to make. `data` is bytes, a text or a cached blob."""
        if path in self.files:
            self.errors.append(ContentError(f"'{path}' is also made by {self._origins[path]}", where))
            return
        self.files[path] = self.cache.store(data) if isinstance(data, (bytes, str)) else data
        self._origins[path] = ContentError("", where).where or "another source"

    def report(self, name, text):
        self.reports[name] = self.cache.store(text.encode())

    def make(self, function, *arguments, inputs=(), where=None):
        """Adds the files of `function(*arguments)`, a mapping from path to bytes. See `compute`."""
        task = self.render(function, *arguments, inputs=inputs)
        self._pending.append((task, where))
        return task

    def render(self, function, *arguments, inputs=()):
        """Like `make`, but only keeps the files in the cache: the task's result maps each path to its blob."""
        return self._start(function, arguments, inputs, True)

    def compute(self, function, *arguments, inputs=()):
        """Runs a module-level function in a worker process, unless its result is cached.

        The result is reused while the function's code, the arguments and the contents of `inputs` stay the same.
        An argument that is a Path counts as an input.
        """
        return self._start(function, arguments, inputs, False)

    def _start(self, function, arguments, inputs, makes_files):
        described = [self._describe(each) for each in (*arguments, *inputs)]
        key = digest((code_digest(inspect.getfile(function)), function.__qualname__, makes_files, described))
        try:
            return Task(value=self.cache.recall(key))
        except KeyError:
            return Task(self._pool.submit(_work, self.cache, key, function, arguments, makes_files))

    def _describe(self, argument):
        if isinstance(argument, Path):
            return os.path.relpath(argument, self.root), digest(argument.read_bytes())
        return argument

    def finish(self):
        """Waits for everything that `make` started, collecting mistakes in `errors`."""
        pending, self._pending = self._pending, []
        running = [task.future for task, _ in pending if task.future]
        while left := concurrent.futures.wait(running, PROGRESS_SECONDS).not_done:
            print(f"content: {len(running) - len(left)} of {len(running)} jobs done", file=sys.stderr)
        for task, where in pending:
            try:
                for path, blob in task.result().items():
                    self.add(path, blob, where)
            except ContentError as error:
                self.errors.append(error if error.where else ContentError(error.message, where))

    def close(self):
        self._pool.shutdown(cancel_futures=True)

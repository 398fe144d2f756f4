"""The command line. It imports the builders only once it knows that something changed."""

import argparse
import fcntl
import hashlib
import os
import sys
import time
from pathlib import Path

TOOL = Path(__file__).resolve().parent
ROOT = TOOL.parent.parent
CACHE = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "orvn" / "content"


def fingerprint(*roots):
    """Changes whenever a file under one of the roots is added, removed or written."""
    digest = hashlib.sha256()
    for root in roots:
        paths = [str(root)] if os.path.isfile(root) else []
        for folder, folders, names in os.walk(root):
            folders[:] = sorted(name for name in folders if name != "__pycache__")
            paths += (os.path.join(folder, name) for name in sorted(names))
        for path in paths:
            status = os.stat(path)
            digest.update(f"{path} {status.st_mtime_ns} {status.st_size}\n".encode())
    return digest.hexdigest()


def parse(arguments):
    parser = argparse.ArgumentParser(prog="tools/content", description="Builds the game's content.")
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "content")
    parser.add_argument("--source", type=Path, default=ROOT / "content")
    parser.add_argument("--settings", type=Path, default=ROOT / "settings.json")
    parser.add_argument("--cache", type=Path, default=CACHE)
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("ORVN_JOBS") or os.cpu_count()))
    return parser.parse_args(arguments)


def main(arguments=None):
    options = parse(arguments)
    options.out.mkdir(parents=True, exist_ok=True)
    with open(options.out / ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        return update(options)


def update(options):
    stamp = options.out / ".stamp"
    state = fingerprint(options.source, TOOL, options.settings)
    if stamp.exists() and stamp.read_text() == state:
        return 0

    from .errors import ContentError
    from .pipeline import build

    started = time.monotonic()
    stamp.unlink(missing_ok=True)
    try:
        total, written = build(options)
    except ContentError as error:
        print(error, file=sys.stderr)
        return 1
    stamp.write_text(state)
    print(f"content: {total} files, {written} changed, {time.monotonic() - started:.1f} s", file=sys.stderr)
    return 0

"""Which floor of src/ each top-level folder is on, the includes that run from a lower floor up to a higher one, and
the includes by which one screen reaches into another, of which there may be none."""

import re
from pathlib import Path

# Lowest first. A file may include its own floor and those below it.
FLOORS = [
    ("base", ["data", "base"]),
    ("net", ["net", "session"]),
    ("rules", ["battle"]),
    ("ui", ["ui"]),
    ("shell", ["shell"]),
    ("chrome", ["chrome"]),
    ("parts", ["parts"]),
    ("screens", ["screens"]),
    ("top", ["top"]),
]
FOLDERS = {folder: (rank, name) for rank, (name, folders) in enumerate(FLOORS) for folder in folders}
# Each folder under screens/ is one screen, with its own subfolders.
SCREENS = "screens"

# Both forms: `#include "ui/Ui.h"` and `#include <ui/Ui.h>`; only those that name a file of the tree count.
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCES = {".h", ".hpp", ".cpp", ".inl"}


def layer_of(path):
    """The rank and name of the floor that holds a path relative to src/, or None outside every floor."""
    return FOLDERS.get(path.split("/", 1)[0]) if "/" in path else None


def screen_of(path):
    """The screen's folder under screens/ that holds a path, or None for a file of another floor."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == SCREENS else None


def read_allowlist(path):
    """Lines of `FROM -> TO  # reason`, where FROM and TO are files under src/. A line without its reason, or with a
    folder or a wildcard in place of a file, is an error."""
    rules = []
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        rule, _, reason = line.partition("#")
        source, arrow, target = (part.strip() for part in rule.partition("->"))
        if not arrow or not source or not target or not reason.strip():
            raise ValueError(f"{path}:{number}: want `FROM -> TO  # reason`, not {line!r}")
        for name in (source, target):
            if name.endswith("/") or any(sign in name for sign in "*?[ "):
                raise ValueError(f"{path}:{number}: name one file, not {name!r}")
        rules.append((source, target, number))
    return rules


def includes(root):
    """Every include under root (a src/ tree) of another file of the tree: (file, line number, included path)."""
    root = Path(root)
    found = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in SOURCES or not file.is_file():
            continue
        source = file.relative_to(root).as_posix()
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and (root / match.group(1)).is_file():
                found.append((source, number, match.group(1)))
    return found


def upward_includes(root):
    """The includes of a file on a higher floor."""
    found = []
    for source, number, target in includes(root):
        own, other = layer_of(source), layer_of(target)
        if own and other and other[0] > own[0]:
            found.append((source, number, target))
    return found


def screen_includes(root):
    """The includes by which a file of one screen reaches a file of another."""
    return [
        (source, number, target)
        for source, number, target in includes(root)
        if screen_of(source) and screen_of(target) and screen_of(source) != screen_of(target)
    ]


def _judge(found, allowlist):
    rules = read_allowlist(allowlist)
    used = set()
    refused = []
    for source, number, target in found:
        allowing = [n for s, t, n in rules if s == source and t == target]
        used.update(allowing)
        if not allowing:
            refused.append((source, number, target))
    return refused, [n for _, _, n in rules if n not in used]


def check(root, allowlist):
    """The upward includes that no line allows, and the lines that allow none."""
    return _judge(upward_includes(root), allowlist)


def check_screens(root):
    """The includes by which one screen reaches into another: every one is refused. What a second screen needs goes to
    a floor beneath the screens (an intent's keys to shell/intents/, a shared part to parts/)."""
    return screen_includes(root)


if __name__ == "__main__":
    import sys

    here = Path(__file__).resolve().parent
    src = here.parent.parent / "src"
    refused, unused = check(src, here / "allowed-upward.txt")
    for source, number, target in refused:
        print(f"src/{source}:{number}: includes {target}, which sits on a higher floor")
    for number in unused:
        print(f"allowed-upward.txt:{number}: allows no include any more")
    screens = check_screens(src)
    for source, number, target in screens:
        print(f"src/{source}:{number}: includes {target}, which is another screen's")
    sys.exit(1 if refused or unused or screens else 0)

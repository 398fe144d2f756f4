"""Which floor of src/ each top-level folder is on, the includes that run from a lower floor up to a higher one, the
groups of folders that include each other across floors, the includes by which one screen reaches into another, of
which there may be none, and the forward declarations by which a lower floor names a class of a higher one."""

import bisect
import os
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


def _sources(root):
    """Every source file under root, sorted, with its path relative to root."""
    for file in sorted(Path(root).rglob("*")):
        if file.suffix in SOURCES and file.is_file():
            yield file, file.relative_to(root).as_posix()


def resolve(root, source, line):
    """The file of the tree, relative to root, that an include line names, or None for a line that is no include or
    names no file of the tree. The quoted form looks beside the including file first, as the compiler does, so
    `"../../screens/home/Home.h"` counts as the screen's file."""
    match = INCLUDE.match(line)
    if not match:
        return None
    name = match.group(1)
    if line.split("include", 1)[1].lstrip().startswith('"'):
        beside = os.path.normpath(os.path.join(os.path.dirname(source), name)).replace(os.sep, "/")
        if not beside.startswith("../") and (Path(root) / beside).is_file():
            return beside
    return name if (Path(root) / name).is_file() else None


def includes(root):
    """Every include under root (a src/ tree) of another file of the tree: (file, line number, included path)."""
    found = []
    for file, source in _sources(root):
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            target = resolve(root, source, line)
            if target:
                found.append((source, number, target))
    return found


def upward_includes(root):
    """The includes of a file on a higher floor."""
    found = []
    for source, number, target in includes(root):
        own, other = layer_of(source), layer_of(target)
        if own and other and other[0] > own[0]:
            found.append((source, number, target))
    return found


def folder_of(path, depth):
    """The folder that holds a path relative to src/, cut to its first `depth` parts: "ui/dialogs/Dialog.h" is in "ui"
    at depth 1 and in "ui/dialogs" at depth 2, and "ui/Ui.h" in "ui" at both. A file at the root is in "."."""
    folders = path.split("/")[:-1]
    return "/".join(folders[:depth]) or "."


def _groups(edges):
    """The strongly connected groups of a graph given by its edges that hold more than one node, each sorted, in the
    order of their smallest node."""
    after = {}
    for source, target in edges:
        after.setdefault(source, set()).add(target)
        after.setdefault(target, set())
    order, low, stack, held, groups = {}, {}, [], set(), []
    for start in sorted(after):
        if start in order:
            continue
        # Tarjan's walk with a stack of its own, so that a deep graph does not reach Python's limit of calls.
        walk = [(start, iter(sorted(after[start])))]
        order[start] = low[start] = len(order)
        stack.append(start)
        held.add(start)
        while walk:
            node, targets = walk[-1]
            target = next(targets, None)
            if target is None:
                walk.pop()
                if walk:
                    low[walk[-1][0]] = min(low[walk[-1][0]], low[node])
                if low[node] == order[node]:
                    group = []
                    while not group or group[-1] != node:
                        group.append(stack.pop())
                        held.discard(group[-1])
                    if len(group) > 1:
                        groups.append(sorted(group))
            elif target not in order:
                order[target] = low[target] = len(order)
                stack.append(target)
                held.add(target)
                walk.append((target, iter(sorted(after[target]))))
            elif target in held:
                low[node] = min(low[node], order[target])
    return sorted(groups)


def _floor_of_folder(folder):
    return FOLDERS.get(folder.split("/", 1)[0])


def folder_cycles(root, allowlist, depth):
    """The groups of folders at `depth` that reach each other by their includes and stand on more than one floor (a
    folder outside every floor counts as a floor of its own), each with the includes inside it that run up:
    [(folders, [(file, line number, included path)])]. An include that a line of allowlist allows is no edge."""
    allowed = {(source, target) for source, target, _ in read_allowlist(allowlist)}
    edges = {}
    for source, number, target in includes(root):
        if (source, target) in allowed:
            continue
        pair = (folder_of(source, depth), folder_of(target, depth))
        if pair[0] != pair[1]:
            edges.setdefault(pair, []).append((source, number, target))
    found = []
    for group in _groups(edges):
        floors = {_floor_of_folder(folder) for folder in group}
        if len(floors) > 1:
            inside = set(group)
            def runs_up(source, target):
                own, other = _floor_of_folder(source), _floor_of_folder(target)
                return not own or not other or other > own

            upward = [
                line
                for (source, target), lines in sorted(edges.items())
                if source in inside and target in inside and runs_up(source, target)
                for line in lines
            ]
            found.append((group, upward))
    return found


def screen_includes(root):
    """The includes by which a file of one screen reaches a file of another."""
    return [
        (source, number, target)
        for source, number, target in includes(root)
        if screen_of(source) and screen_of(target) and screen_of(source) != screen_of(target)
    ]


# What a scan of the code reads: comments and literals, which it blanks first, then namespaces, class heads, forward
# declarations and braces.
_BLANKED = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
_TOKEN = re.compile(
    r"(?P<namespace>\bnamespace(?:\s+(?P<space>[\w:]+))?\s*\{)"
    r"|(?P<extern>\bextern\s*\{)"
    r"|(?P<enum>\benum\s+(?:class|struct)\s+\w+)"
    r"|(?P<friend>\bfriend\s+(?:class|struct)\s+\w+)"
    r"|(?P<declared>\b(?:class|struct)\s+(?P<forward>\w+)\s*;)"
    r"|(?P<head>\b(?:class|struct)\s+(?P<defined>[\w:]+)\s*(?:final\s*)?(?::[^;{}]*)?\{)"
    r"|(?P<open>\{)|(?P<close>\})"
)
HEADERS = {".h", ".hpp", ".inl"}


def _blank(text):
    return _BLANKED.sub(lambda match: re.sub(r"[^\n]", " ", match.group(0)), text)


def scan_classes(text):
    """The classes that a file defines and those it declares ahead, each with its namespaces (`sound::Context`) and
    line: ([(name, line)], [(name, line)]). A class made inside a function or an unnamed namespace is the file's own,
    and a declaration inside a class (a nested class, a friend) declares nothing at namespace scope."""
    text = _blank(text)
    scopes = []  # (kind, name): "namespace" or "class" with its name, "block" for any other brace, "local" for unnamed
    defined, declared = [], []

    def qualified(name):
        return "::".join([n for kind, n in scopes if kind in ("namespace", "class") and n] + [name])

    lines = [match.start() for match in re.finditer("\n", text)]

    def line(match):
        return bisect.bisect_left(lines, match.start()) + 1

    def inside(*kinds):
        return any(kind in kinds for kind, _ in scopes)

    for match in _TOKEN.finditer(text):
        if match.group("open"):
            scopes.append(("block", ""))
        elif match.group("close"):
            if scopes:
                scopes.pop()
        elif match.group("namespace"):
            scopes.append(("namespace", match.group("space")) if match.group("space") else ("local", ""))
        elif match.group("extern"):
            scopes.append(("namespace", ""))
        elif match.group("declared"):
            if not inside("class", "block", "local"):
                declared.append((qualified(match.group("forward")), line(match)))
        elif match.group("head"):
            if not inside("block", "local"):
                defined.append((qualified(match.group("defined")), line(match)))
            scopes.append(("class", match.group("defined")))
    return defined, declared


def forward_declarations(root):
    """The forward declarations of a class that a header of a higher floor defines, and none of this floor or below:
    (file, line number, class, floor of the class)."""
    floors_of = {}
    declarations = []
    for file, source in _sources(root):
        defined, declared = scan_classes(file.read_text(errors="replace"))
        if file.suffix in HEADERS and layer_of(source):
            for name, _ in defined:
                floors_of.setdefault(name, set()).add(layer_of(source))
        declarations += [(source, number, name) for name, number in declared]
    found = []
    for source, number, name in declarations:
        own, floors = layer_of(source), floors_of.get(name)
        if own and floors and min(floors)[0] > own[0]:
            found.append((source, number, name, min(floors)[1]))
    return found


# The head of a member's definition outside its class, at the start of a line: `void Shop::open(` or
# `int32_t Shop::count = 0;`, with the class's path as the first group.
_MEMBER = re.compile(r"^(?![\s#])[^;{}()#=]*?\b((?:\w+::)*\w+)::(?:~?\w+|operator\W+)\s*[({=]", re.M)


def _namespace_spans(text):
    """The named namespaces of a blanked text: (start, end, name), outer ones first."""
    spans, opened = [], []
    for match in re.finditer(r"\bnamespace\s+([\w:]+)\s*\{|\{|\}", text):
        if match.group(1):
            opened.append((match.end(), match.group(1)))
        elif match.group(0) == "{":
            opened.append((match.end(), None))
        elif opened:
            start, name = opened.pop()
            if name:
                spans.append((start, match.start(), name))
    return sorted(spans)


def split_classes(root):
    """The classes whose header stands on one floor and a member's body on another: (class, floor of its header,
    file of the body, line number), once for each file of bodies."""
    headers = {}  # by the last part of the name: {full name: floors}
    sources = []
    for file, source in _sources(root):
        if not layer_of(source):
            continue
        if file.suffix in HEADERS:
            for name, _ in scan_classes(file.read_text(errors="replace"))[0]:
                last = headers.setdefault(name.rsplit("::", 1)[-1], {})
                last.setdefault(name, set()).add(layer_of(source))
        else:
            sources.append((file, source))
    found = []
    for file, source in sources:
        own = layer_of(source)
        seen = set()
        text = _blank(file.read_text(errors="replace"))
        spaces = _namespace_spans(text)
        for match in _MEMBER.finditer(text):
            path = match.group(1)
            named = headers.get(path.rsplit("::", 1)[-1], {})
            around = [name for start, end, name in spaces if start < match.start() < end]
            # The innermost namespace that defines the class, as the compiler looks it up; a name found in none of
            # them (`using namespace`) stands for any class of that name.
            within = ["::".join(around[:depth] + [path]) for depth in range(len(around), -1, -1)]
            exact = next((named[name] for name in within if name in named), None)
            floors = exact or set().union(*[f for name, f in named.items() if name.endswith("::" + path)])
            if floors and own not in floors and path not in seen:
                seen.add(path)
                found.append((path, min(floors)[1], source, text.count("\n", 0, match.start()) + 1))
    return found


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


def check_forward(root, allowlist):
    """The forward declarations of a higher floor's class that no line of allowlist (`FROM -> CLASS  # reason`)
    allows, and the lines that allow none."""
    found = forward_declarations(root)
    refused, unused = _judge([(s, n, c) for s, n, c, _ in found], allowlist)
    return refused, unused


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
    ahead, unused_ahead = check_forward(src, here / "allowed-forward.txt")
    for source, number, name in ahead:
        print(f"src/{source}:{number}: declares {name}, a class of a higher floor")
    for number in unused_ahead:
        print(f"allowed-forward.txt:{number}: allows no declaration any more")
    cycles = [cycle for depth in (1, 2) for cycle in folder_cycles(src, here / "allowed-upward.txt", depth)]
    for folders, upward in cycles:
        print(f"{', '.join(folders)}: these folders include each other across floors, as by:")
        for source, number, target in upward:
            print(f"    src/{source}:{number}: includes {target}")
    split = split_classes(src)
    for name, floor, source, number in split:
        print(f"src/{source}:{number}: a body of {name}, whose header stands on the floor {floor}")
    sys.exit(1 if refused or unused or screens or ahead or unused_ahead or cycles or split else 0)

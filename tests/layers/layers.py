"""Which layer of src/ each folder belongs to, and the includes that run from a lower layer up to a higher one."""

import fnmatch
import re
from pathlib import Path

# Lowest first. A file belongs to the layer of the longest folder that holds it; it may include its own layer and those
# below it.
LAYERS = [
    ("base", ["data", "net/crypto", "shell/app", "shell/guide/ContentsOpen.cpp", "shell/guide/ContentsOpen.h",
              "shell/logic", "shell/platform", "shell/resources", "shell/sound",
              "shell/text"]),
    ("net", ["net", "session"]),
    ("rules", ["battle/engine"]),
    ("ui", ["ui"]),
    ("shell", ["shell/guide", "shell/maps", "shell/resume", "shell/scene", "shell/store"]),
    # The bars and buttons round every screen switch scenes and open the shell's dialogs, so they sit above its top.
    ("chrome", ["ui/chrome/MenuNode.h", "ui/chrome/MenuNode.cpp", "ui/chrome/MenuScenes.h", "ui/chrome/MenuScenes.cpp",
               "ui/chrome/MenuWindowNode.h", "ui/chrome/MenuWindowNode.cpp",
               "ui/chrome/MenuWindowNode_Kit.h", "ui/chrome/MenuWindowNode_Kit.cpp",
               "ui/chrome/StatusBarNode.h", "ui/chrome/StatusBarNode.cpp",
               "ui/chrome/StaminaRecoverEffectNode.h", "ui/chrome/StaminaRecoverEffectNode.cpp",
               "ui/chrome/ScreenChrome.h", "ui/chrome/ScreenChrome.cpp",
               "ui/chrome/MenuWindowNode_Badges.cpp"]),
    ("screens", ["scenes", "battle/scene", "shell/boot", "shell/download", "shell/options"]),
    ("top", ["shell/scene/SceneTable.cpp", "shell/app/GameApp.cpp", "shell/app/GameApp_Impl.cpp",
             "shell/app/BootLoads.cpp"]),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".hpp", ".cpp", ".inl"}


def layer_of(path):
    """The rank and name of the layer that holds a path relative to src/, or None outside every layer."""
    best = None
    for rank, (name, folders) in enumerate(LAYERS):
        for folder in folders:
            if path == folder or path.startswith(folder + "/"):
                if best is None or len(folder) > best[0]:
                    best = (len(folder), rank, name)
    return best and best[1:]


def read_allowlist(path):
    """Lines of `FROM -> TO  # reason`, where FROM and TO are paths under src/ that may end in a folder's slash or hold
    `*`. A line without its reason is an error."""
    rules = []
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        rule, _, reason = line.partition("#")
        source, arrow, target = rule.partition("->")
        if not arrow or not source.strip() or not target.strip() or not reason.strip():
            raise ValueError(f"{path}:{number}: want `FROM -> TO  # reason`, not {line!r}")
        rules.append((source.strip(), target.strip(), number))
    return rules


def _matches(pattern, path):
    return path.startswith(pattern) if pattern.endswith("/") else fnmatch.fnmatchcase(path, pattern)


def upward_includes(root):
    """Every include under root (a src/ tree) of a file in a higher layer: (file, line number, included path)."""
    root = Path(root)
    found = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in SOURCES or not file.is_file():
            continue
        source = file.relative_to(root).as_posix()
        own = layer_of(source)
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or not (root / match.group(1)).is_file():
                continue
            target = layer_of(match.group(1))
            if own and target and target[0] > own[0]:
                found.append((source, number, match.group(1)))
    return found


def check(root, allowlist):
    """The upward includes that no line allows, and the lines that allow none."""
    rules = read_allowlist(allowlist)
    used = set()
    refused = []
    for source, number, target in upward_includes(root):
        allowing = [n for s, t, n in rules if _matches(s, source) and _matches(t, target)]
        used.update(allowing)
        if not allowing:
            refused.append((source, number, target))
    unused = [n for _, _, n in rules if n not in used]
    return refused, unused


if __name__ == "__main__":
    import sys

    here = Path(__file__).resolve().parent
    refused, unused = check(here.parent.parent / "src", here / "allowed-upward.txt")
    for source, number, target in refused:
        print(f"src/{source}:{number}: includes {target}, which sits in a higher layer")
    for number in unused:
        print(f"allowed-upward.txt:{number}: allows no include any more")
    sys.exit(1 if refused or unused else 0)

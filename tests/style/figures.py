"""Counts, over src/, the forms that the screens' kit replaces and the places where the tree still says one thing two
ways: intent keys, ways to make a dialog, scroll-dialog bases, back-key forms, classes on two floors, what screens
restate of their base, hand centring, scene switches past `ui::leave`, hand inner sizes, and the pairs of repeated lines
that the machine's `duplicates` reports. `python3 tests/style/figures.py` prints one line a figure; each line says what
it counts."""

import re
import shutil
import subprocess
import sys
from collections import Counter, defaultdict

import forms

sys.path.insert(0, str(forms.HERE.parent / "layers"))
import layers  # noqa: E402

INTENTS = "shell/intents/"


def _checked(path):
    return path.startswith(forms.CHECKED)


def _count(tree, pattern, paths=None, skip=()):
    """Places of a pattern in the code of the files (comments and literals blanked), but those of the files skipped."""
    pattern = re.compile(pattern)
    places = []
    for path in paths if paths is not None else tree.files:
        if path in skip:
            continue
        code = tree.code[path]
        places += [(path, forms.line_of(code, found.start())) for found in pattern.finditer(code)]
    return places


def _files(places):
    return len({path for path, *_ in places})


def intent_keys(tree):
    """The key constants that screens and parts hold, and the keys that callers spell as strings."""
    constants = defaultdict(list)  # path -> names
    spellings = defaultdict(set)  # the key's text -> the places that spell it
    for path, code in tree.plain.items():
        for constant in forms._STRING_CONSTANT.finditer(code):
            value = re.match(r'"((?:\\.|[^"\\])*)"', code[constant.end() - 1 :])
            if constant.group(1) in tree.key_names:
                spellings[value.group(1) if value else ""].add((path, forms.line_of(code, constant.start(1))))
                if _checked(path):
                    constants[path].append(constant.group(1))
    literals = defaultdict(list)
    for path, uses in tree.key_uses.items():
        where = "checked" if _checked(path) else "intents" if path.startswith(INTENTS) else "other"
        for at, key in uses:
            if key.startswith('"'):
                literals[where].append(key)
                spellings[key[1:-1]].add((path, forms.line_of(tree.plain[path], at)))
    headers = {path: names for path, names in constants.items() if path.endswith(".h")}
    sources = {path: names for path, names in constants.items() if not path.endswith(".h")}
    twice = sorted(key for key, places in spellings.items() if len(places) > 1)
    return [
        f"intent keys held by screens and parts as string constants: {sum(map(len, headers.values()))} in"
        f" {len(headers)} headers, {sum(map(len, sources.values()))} in {len(sources)} sources",
        f"intent keys spelt as bare strings where an intent is written or read: {len(literals['checked'])} in screens"
        f" and parts ({len(set(literals['checked']))} keys), {len(literals['other'])} elsewhere outside shell/intents"
        f" ({len(set(literals['other']))} keys)",
        f"intent keys spelt in more than one place (constants and bare strings): {len(twice)}",
    ]




def dialogs(tree):
    kit = {"ui/dialogs/Dialogs.h", "ui/dialogs/Dialogs.cpp"}
    by_hand = [(path, line) for path in tree.files for line, _ in forms.dialog_by_hand(tree, path)]
    ways = [
        ("ui::addDialog", _count(tree, r"\bui::addDialog\s*<", skip=kit)),
        ("ui::makeDialog", _count(tree, r"\bui::makeDialog\s*<", skip=kit)),
        ("ui::addMessage/addQuestion", _calls(tree, "add(?:Message|Question)", sorted(set(tree.files) - kit))),
        ("a static openOn", _count(tree, r"\b\w+::openOn\s*\(")),
        ("by hand (created, then added)", by_hand),
    ]
    used = [name for name, places in ways if places]
    line = ", ".join(f"{name} {len(places)}" for name, places in ways)
    bases = [
        ("ui::buildScrollWindow", _count(tree, r"\bui::buildScrollWindow\s*\(")),
        ("ui::ScrollDialogMachine", _count(tree, r"\bui::ScrollDialogMachine\s+\w+\s*[{;=]")),
    ]
    utils = {"ui/nodes/NodeUtils.h", "ui/nodes/NodeUtils.cpp"}
    back = [
        ("DialogBase::onBackKey", _calls(tree, "(?<![:.])onBackKey", list(tree.files))),
        ("NodeUtils::onBackKeyWhileVisible", _count(tree, r"\bonBackKeyWhileVisible\s*\(", skip=utils)),
        ("NodeUtils::addEventListenerBackKey", _count(tree, r"\baddEventListenerBackKey\s*\(", skip=utils)),
        ("a hand initKeyEventListener", _count(tree, r"\b\w+::initKeyEventListener\s*\(\s*\)\s*\{")),
    ]
    return [
        f"ways to make a dialog: {len(used)} ({line})",
        f"scroll-dialog bases in use: {sum(1 for _, places in bases if places)}"
        f" ({', '.join(f'{name} {len(places)}' for name, places in bases)}; calls, derived classes, members)",
        f"back-key forms in use: {sum(1 for _, places in back if places)}"
        f" ({', '.join(f'{name} {len(places)}' for name, places in back)}; calls, or definitions of the last)",
    ]


_DEFINED = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{")
_MEMBER_BODY = re.compile(r"^[^\s#/][^;{}\n]*?\b(\w+)::~?\w+\s*\(", re.M)


def two_floors(tree):
    """Headers whose sources (the same name, or the name and `_` and a concern) stand on another floor, and none on the
    header's own, with the classes of the header whose members those sources define."""
    headers = defaultdict(list)
    for path in tree.files:
        if path.endswith(".h"):
            headers[path.rsplit("/", 1)[-1][:-2]].append(path)
    pairs = defaultdict(set)
    for path, code in tree.code.items():
        if not path.endswith(".cpp"):
            continue
        stem = path.rsplit("/", 1)[-1][:-4].split("_")
        for count in range(len(stem), 0, -1):
            homes = headers.get("_".join(stem[:count]), [])
            if homes:
                break
        floor = layers.layer_of(path)
        if not homes or not floor or any(layers.layer_of(home) == floor for home in homes):
            continue
        for home in homes:
            defined = {found.group(1) for found in _DEFINED.finditer(tree.code[home])}
            pairs[home] |= {name for name in _MEMBER_BODY.findall(code) if name in defined}
    classes = sorted({name for names in pairs.values() for name in names})
    listed = ", ".join(f"{home} ({len(names)})" for home, names in sorted(pairs.items()))
    return [
        f"headers whose sources stand on another floor: {len(pairs)} ({listed}), holding {len(classes)} classes"
        " whose members are defined there"
    ]


def _inline_bodies(code, pattern):
    """Each function that a pattern finds with its inline body, which the pattern's match ends by opening: (name, body
    with its spaces squeezed)."""
    for found in re.finditer(pattern, code):
        yield found.group(1), re.sub(r"\s+", "", code[found.end() - 1 : forms.closing(code, found.end() - 1) + 1])


def _scene_defaults(tree):
    """The bodies of the scene base's virtual functions that have one inline: name -> body."""
    code = tree.code.get("shell/scene/SceneBaseLayer.h", "")
    return dict(_inline_bodies(code, r"\bvirtual\s+[^;{}]*?\b(\w+)\s*\([^)]*\)\s*(?:const\s*)?\{"))


def restated(tree):
    back = _count(tree, r"\.back\s*=\s*\[this\]\s*\{\s*backButtonFunc\(\);\s*\}")
    press = _count(tree, r"\b\w+\s*\(\s*\)\s*(?:override\s*)?\{\s*(?:return\s+)?_back\.press\(\);\s*\}",
                   [path for path in tree.files if path.endswith(".h")])
    overrides = _count(tree, r"\bprecreateCsbFilename\s*\(\s*\)\s*override\b")
    lists = _count(tree, r"\bstatic\s+std::vector<std::string>\s+precreateCsbFilename\s*\(")
    chrome = 0
    for code in tree.code.values():
        for body in re.finditer(r"\bprecreateCsbFilename\s*\(\s*\)\s*(?:override\s*)?\{", code):
            chrome += "ui::chromeLayouts()" in code[body.end() : forms.closing(code, body.end() - 1)]
    defaults = _scene_defaults(tree)
    same = []
    for path, code in tree.code.items():
        if path != "shell/scene/SceneBaseLayer.h":
            pattern = r"\b(\w+)\s*\([^)]*\)\s*(?:const\s*)?override\s*\{"
            same += [(path, name) for name, body in _inline_bodies(code, pattern) if defaults.get(name) == body]
    return [
        f"placeChrome calls passing `.back = [this] {{ backButtonFunc(); }}`: {len(back)}",
        f"headers holding a one-liner that forwards to `_back.press()`: {_files(press)} ({len(press)} one-liners)",
        f"precreateCsbFilename overrides: {len(overrides)}, and {len(lists)} static lists of parts; bodies returning"
        f" ui::chromeLayouts(): {chrome}",
        f"overrides of the scene base that restate its default body: {len(same)}"
        f" ({', '.join(f'{name} {count}' for name, count in sorted(Counter(name for _, name in same).items()))})",
    ]


def _calls(tree, name, paths):
    """Calls of a function in the files, but its declarations and definitions (a type before the name)."""
    places = []
    for path in paths:
        code = tree.code[path]
        for found in re.finditer(rf"\b{name}\s*\(", code):
            line = code[code.rfind("\n", 0, found.start()) + 1 : found.start()]
            if not re.fullmatch(r"\s*(?:virtual\s+)?(?!return\b)[\w:<>*&]+\s+(?:\w+::)?", line):
                places.append((path, forms.line_of(code, found.start()), line.rstrip().endswith(("->", "."))))
    return places


def leaving_and_lists(tree):
    checked = tree.checked()
    centring = [(path, line) for path in checked for line, _ in forms.hand_centring(tree, path)]
    calls = _calls(tree, "toReplaceScene", checked)
    through = [call for call in calls if call[2]]
    inner = _count(tree, r"\bset(?:InnerSize|InnerContainerSize)\s*\(", checked)
    return [
        f"hand centring (visible less design, halved) in screens and parts: {len(centring)} places in"
        f" {_files(centring)} files",
        f"toReplaceScene calls in screens and parts: {len(calls)}, of which {len(through)} through the scene manager"
        f" and {len(calls) - len(through)} of the battle's own toReplaceScene, which leaves through ui::leave",
        f"hand setInnerSize calls in screens and parts: {len(inner)} in {_files(inner)} files",
    ]


def rules(tree):
    found = forms.find(tree)
    per_rule = Counter(rule for _, _, rule, _ in found)
    files = {rule: {path for path, _, r, _ in found if r == rule} for rule in forms.RULES}
    return [
        "the style rules' places in screens and parts: "
        + ", ".join(f"{rule} {per_rule[rule]} in {len(files[rule])} files" for rule in forms.RULES)
    ]


def duplicates():
    tool = shutil.which("duplicates")
    if not tool:
        return ["pairs that `duplicates` reports on src/: not measured, the machine has no `duplicates`"]
    done = subprocess.run([tool, "--repo", str(forms.SOURCES), "--seconds", "300", "--most", "1"], capture_output=True,
                          text=True, check=False)
    first = done.stdout.splitlines()[0] if done.stdout else done.stderr.strip()
    return [f"pairs that `duplicates` reports on src/: {first}"]


def main():
    tree = forms.Tree.read()
    for part in (intent_keys, dialogs, two_floors, restated, leaving_and_lists, rules):
        for line in part(tree):
            print(line)
    if "--no-duplicates" not in sys.argv:
        for line in duplicates():
            print(line)


if __name__ == "__main__":
    main()

"""The forms that the screens' kit replaced (docs/screens.md), which no file of screens/ or parts/ writes again:

- `hand-centring`: a layer placed in the middle of the screen by its own arithmetic, `(visible.width - design.width) /
  2` or `(getVisibleSize() - getDesignSize()).center()`, in place of the kit's helper;
- `dialog-by-hand`: a dialog made with `create()` and then added to a parent by the caller, in place of `ui::addDialog`;
- `hand-leave`: a screen switched through the scene manager itself, `setTransitionMode` and `toReplaceScene`,
  `toBackScene` or `toPrevScene`, in place of `ui::leave`;
- `init-completion`: a screen that keeps the completion of its entry requests (`_initCompletion`) and runs it itself,
  in place of handing it to its `ui::RequestChain`;
- `numbered-case`: a bare number among the named labels of a `switch`, as `case 3:` beside `case STEP_IDLE:`;
- `numbered-step`: a step machine that numbers its steps in place of naming them: a `ui::StepMachine` over a number
  type or started at a bare number (`ui::StepMachine<int32_t> _steps{1}`), a machine moved to a number or asked for
  one (`_steps.go(3)`, `m.set(ready ? 4 : 9)`, `m.state() == 5`), and a `switch` whose labels are all numbers and that
  drives a machine: over a machine's step (`m.state()`, the step that `run` hands its body), or with a case that moves
  a machine to a numbered step. A switch over data (a rarity, a count) stays numbered;
- `intent-key`: an intent's key spelt as a string, either at the place that writes or reads it, or in a constant of a
  screen or a part, in place of the screen's typed intent in shell/intents/;
- `dialog-back-key`: a key listener that a dialog makes by hand for the back key, `listenToKeys()` in a dialog's
  member or `NodeUtils::addEventListenerBackKey` on a dialog (itself, or a variable or member of a dialog's type), in
  place of `DialogBase::onBackKey` and its options.

`python3 tests/style/forms.py` lists what the tree writes of them, beyond the allow list beside it."""

import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCES = HERE.parent.parent / "src"
ALLOWLIST = HERE / "allowed-forms.txt"
SUFFIXES = {".h", ".hpp", ".cpp", ".inl"}
# The floors whose files the rules read.
CHECKED = ("screens/", "parts/")

RULES = (
    "hand-centring",
    "dialog-by-hand",
    "hand-leave",
    "init-completion",
    "numbered-case",
    "numbered-step",
    "intent-key",
    "dialog-back-key",
)

# Comments, string literals and character literals. Blanking keeps every newline and every literal's quotes, so that
# positions, line numbers and the shape of the code stay as they were.
_SKIPPED = re.compile(
    r'(?P<comment>//[^\n]*|/\*.*?\*/)|(?P<raw>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")'
    r'|(?P<string>"(?:\\.|[^"\\\n])*")|(?P<char>\'(?:\\.|[^\'\\\n])*\')',
    re.S,
)


def _spaces(text):
    return "".join(c if c == "\n" else " " for c in text)


def blank(text, strings=True):
    """The text with its comments blanked, and with strings the contents of its literals too."""

    def replace(match):
        found = match.group()
        if match.group("comment"):
            return _spaces(found)
        if not strings:
            return found
        if match.group("raw"):
            return 'R"' + _spaces(found[2:-1]) + '"'
        return found[0] + _spaces(found[1:-1]) + found[-1]

    return _SKIPPED.sub(replace, text)


def line_of(text, position):
    return text.count("\n", 0, position) + 1


def closing(text, opening):
    """The index of the bracket that closes the one at `opening`, or the text's end."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    want = []
    for index in range(opening, len(text)):
        sign = text[index]
        if sign in pairs:
            want.append(pairs[sign])
        elif want and sign == want[-1]:
            want.pop()
            if not want:
                return index
    return len(text)


_FUNCTION_START = re.compile(r"^[^\s{}#]", re.M)
_FUNCTION_END = re.compile(r"^\}", re.M)


def function_bounds(text, position):
    """Where the function around a position begins and ends: clang-format puts the first line of a function's
    definition and its closing brace at the start of a line, and nothing inside one there."""
    start = 0
    for top in _FUNCTION_START.finditer(text, 0, position):
        start = top.start()
    end = _FUNCTION_END.search(text, position)
    return start, end.start() if end else len(text)


class Tree:
    """The files of a src/ tree, each as read and with its comments (and literals) blanked, and what the rules need to
    know of the whole tree: which classes are dialogs, which names are used as an intent's keys."""

    def __init__(self, files):
        self.files = dict(sorted(files.items()))
        self.plain = {path: blank(text, strings=False) for path, text in self.files.items()}
        self.code = {path: blank(text) for path, text in self.files.items()}
        self.dialogs = _dialog_classes(self)
        self.machines = _machine_names(self)
        self.key_uses = {path: list(_intent_keys(self.plain[path])) for path in self.files}
        self.key_names = _used_key_names(self)

    @classmethod
    def read(cls, root=SOURCES):
        root = Path(root)
        files = {}
        for path in root.rglob("*"):
            if path.suffix in SUFFIXES and path.is_file():
                files[path.relative_to(root).as_posix()] = path.read_text(encoding="utf-8", errors="replace")
        return cls(files)

    def checked(self):
        return [path for path in self.files if path.startswith(CHECKED)]


# -- hand-centring ---------------------------------------------------------------------------------------------------

_SIDE = r"(?:\.(?:width|height))?"
_VISIBLE = r"(?:(?:GameApp::)?getVisibleSize\(\)|\bvisibleSize\(\)|\b[A-Za-z_]*[vV]isible\w*)" + _SIDE
_DESIGN = (
    r"(?:(?:GameApp::)?getDesignSize\(\)|(?:engine::)?Size\(\s*DESIGN_WIDTH\s*,\s*DESIGN_HEIGHT\s*\)"
    r"|\bDESIGN_(?:WIDTH|HEIGHT)\b|\b[A-Za-z_]*[dD]esign\w*)" + _SIDE
)
_HALF = r"(?:/\s*2(?:\.0*)?f?\b|\*\s*0?\.50*f?\b|\.center\(\))"
_CENTRING = re.compile(
    rf"\(\s*(?:{_VISIBLE}\s*-\s*{_DESIGN}|{_DESIGN}\s*-\s*{_VISIBLE})\s*\)\s*{_HALF}"
    rf"|{_VISIBLE}\s*{_HALF}\s*-\s*{_DESIGN}\s*{_HALF}|{_DESIGN}\s*{_HALF}\s*-\s*{_VISIBLE}\s*{_HALF}"
)


def hand_centring(tree, path):
    code = tree.code[path]
    if not re.search(r"[vV]isible", code) or not re.search(r"[dD]esign|DESIGN_", code):
        return []
    return [(line_of(code, found.start()), found.group()) for found in _CENTRING.finditer(code)]


# -- dialog-by-hand --------------------------------------------------------------------------------------------------

_CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^;{]*)\{")
_MADE_BY_KIT = re.compile(r"\bui::(?:addDialog|makeDialog)\s*<\s*(?:\w+::)*(\w+)\s*>")
_ALIAS = re.compile(r"\busing\s+(\w+)\s*=\s*(?:typename\s+)?(?:\w+::)*(\w+)\s*;")
_CREATE = re.compile(r"\b(\w+)::create\s*\(")
# What ends the statement before another: a semicolon, a block's end, or the brace that opens a block on its line.
_STATEMENT_END = re.compile(r";|\}|\{[ \t]*\n")
_ADDED = r"\badd\w*Child\w*\s*\(\s*(?:\*\s*)?(?:\w+\s*(?:\.|->)\s*)*{}\b"


def class_bases(tree):
    """Each class of the tree with the names of the classes it derives from."""
    bases = {}
    for code in tree.code.values():
        for found in _CLASS.finditer(code):
            bases.setdefault(found.group(1), set()).update(re.findall(r"\b[A-Z]\w*", found.group(2)))
    return bases


def _dialog_classes(tree):
    """Classes derived from DialogBase, and those that the kit's makers make anywhere in the tree; besides them, a class
    whose name says that it is a dialog is one."""
    bases = class_bases(tree)
    made = set()
    for code in tree.code.values():
        made.update(_MADE_BY_KIT.findall(code))

    def derived(name, seen):
        if name == "DialogBase":
            return True
        return any(base not in seen and derived(base, seen | {base}) for base in bases.get(name, ()))

    return {name for name in bases if derived(name, {name})} | made


def is_dialog(tree, name):
    return "Dialog" in name or name in tree.dialogs


def _aliases(tree, path):
    """Names that a file, or the header of its stem, gives a dialog class."""
    names = set()
    folder, _, stem = path.rpartition("/")
    stem = stem.rsplit(".", 1)[0].split("_")
    headers = {f"{folder}/{'_'.join(stem[:count])}.h" for count in range(1, len(stem) + 1)}
    for source in {path} | headers:
        for alias, target in _ALIAS.findall(tree.code.get(source, "")):
            if is_dialog(tree, target):
                names.add(alias)
    return names


def _argument_index(code, opening, position):
    """Which argument of the call whose parenthesis opens at `opening` holds `position`."""
    depth, index = 0, 0
    for sign in code[opening + 1 : position]:
        if sign in "([{":
            depth += 1
        elif sign in ")]}":
            depth -= 1
        elif sign == "," and depth == 0:
            index += 1
    return index


def _handed_to_lambda(code, start, callee, index):
    """The parameter that a lambda named `callee`, defined in the function from `start`, takes at `index`, with its
    body; None when no such lambda is there."""
    found = re.compile(rf"\b{re.escape(callee)}\s*=\s*\[[^\]]*\]\s*\(").search(code, start)
    if not found:
        return None
    end = closing(code, found.end() - 1)
    parameters = code[found.end() : end].split(",")
    if index >= len(parameters):
        return None
    names = re.findall(r"[A-Za-z_]\w*", parameters[index])
    body = code.find("{", end)
    if not names or body < 0:
        return None
    return names[-1], body, closing(code, body)


def dialog_by_hand(tree, path):
    code = tree.code[path]
    aliases = _aliases(tree, path)
    found = []
    for made in _CREATE.finditer(code):
        if not is_dialog(tree, made.group(1)) and made.group(1) not in aliases:
            continue
        end = closing(code, made.end() - 1)
        after = code[end + 1 :].lstrip()
        if after.startswith(("{", "->", "const", "override")):
            continue  # the class's own create()
        start, stop = function_bounds(code, made.start())
        statement = start
        for end_of_last in _STATEMENT_END.finditer(code, start, made.start()):
            statement = end_of_last.end()
        before = code[statement : made.start()].rstrip()
        added = False
        if assigned := re.search(r"([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?=$", before):
            added = re.search(_ADDED.format(re.escape(assigned.group(1))), code[end:stop]) is not None
        elif declared := re.search(r"(?:[\w>*&]\s+|[>*&])([A-Za-z_]\w*)\s*[({]$", before):
            added = re.search(_ADDED.format(re.escape(declared.group(1))), code[end:stop]) is not None
        elif called := re.search(r"([A-Za-z_]\w*)\s*\(([^()]*)$", code[start : made.start()]):
            callee = called.group(1)
            if re.fullmatch(r"add\w*Child\w*", callee):
                added = True
            else:
                opening = start + called.start(2) - 1
                lambda_ = _handed_to_lambda(code, start, callee, _argument_index(code, opening, made.start()))
                if lambda_:
                    name, body, body_end = lambda_
                    added = re.search(_ADDED.format(re.escape(name)), code[body:body_end]) is not None
        if added:
            found.append((line_of(code, made.start()), made.group(1) + "::create()"))
    return found


# -- hand-leave ------------------------------------------------------------------------------------------------------

_SWITCH_BY_HAND = re.compile(r"\bsetTransitionMode\s*\(|(?<!\bthis)(?:->|\.)\s*to(?:Replace|Back|Prev)Scene\s*\(")


def hand_leave(tree, path):
    code = tree.code[path]
    return [(line_of(code, found.start()), found.group().strip(".->( ")) for found in _SWITCH_BY_HAND.finditer(code)]


# -- init-completion -------------------------------------------------------------------------------------------------

_KEPT_COMPLETION = re.compile(r"\b_initCompletion\b")
_ENTRY = re.compile(r"\brequestInitConnection\s*\(([^()]*)\)\s*(?:const\s*)?(?:override\s*)?\{")


def init_completion(tree, path):
    """The kept completion by its old name, and an entry whose completion goes anywhere but to a chain's start."""
    code = tree.code[path]
    found = [(line_of(code, kept.start()), kept.group()) for kept in _KEPT_COMPLETION.finditer(code)]
    for entry in _ENTRY.finditer(code):
        parameter = entry.group(1).split(",")[-1]
        names = re.findall(r"[A-Za-z_]\w*", parameter.split("Completion")[-1]) if "Completion" in parameter else []
        if not names:
            continue
        name = names[-1]
        body_end = closing(code, entry.end() - 1)
        for use in re.finditer(rf"\b{re.escape(name)}\b", code[entry.end() : body_end]):
            position = entry.end() + use.start()
            if not _inside_start(code, entry.end(), position):
                found.append((line_of(code, position), name))
    return sorted(set(found))


def _inside_start(code, start, position):
    """Whether a position stands among the arguments of a call of `start(...)`, at its top level."""
    depth = 0
    for index in range(position - 1, start - 1, -1):
        sign = code[index]
        if sign in ")]}":
            depth += 1
        elif sign in "([{":
            if depth:
                depth -= 1
                continue
            return sign == "(" and re.search(r"\bstart\s*$", code[start:index]) is not None
    return False


# -- numbered-case ---------------------------------------------------------------------------------------------------

_SWITCH = re.compile(r"\bswitch\s*\(")
_LITERAL = re.compile(r"[-+]?\s*(?:0[xX][0-9a-fA-F']+|\d[\d']*)[uUlL]*|'.*'")


def switches(code):
    """Each switch of a text: its position, and its own labels with their positions (not those of a switch inside)."""
    for switch in _SWITCH.finditer(code):
        body = code.find("{", closing(code, switch.end() - 1))
        if body < 0:
            continue
        end = closing(code, body)
        labels, depth, index = [], 0, body + 1
        while index < end:
            sign = code[index]
            if sign in "{([":
                depth += 1
            elif sign in "})]":
                depth -= 1
            elif depth == 0 and code.startswith("case", index) and not re.match(r"\w", code[index - 1]):
                colon = re.compile(r"(?<!:):(?!:)").search(code, index + 4)
                if not colon or colon.start() > end:
                    break
                labels.append((index, code[index + 4 : colon.start()].strip()))
                index = colon.end()
                continue
            index += 1
        yield switch.start(), labels


def numbered_case(tree, path):
    code = tree.code[path]
    found = []
    for _, labels in switches(code):
        numbered = [(at, label) for at, label in labels if _LITERAL.fullmatch(label)]
        if numbered and len(numbered) < len(labels):
            found += [(line_of(code, at), f"case {label}:") for at, label in numbered]
    return found


# -- numbered-step ---------------------------------------------------------------------------------------------------

_NUMBER = r"[-+]?\s*(?:0[xX][0-9a-fA-F']+|\d[\d']*)[uUlL]*"
# The number types that a machine could be kept over in place of its own enumeration.
_NUMBER_TYPE = re.compile(
    r"(?:std::)?(?:u?int(?:8|16|32|64)?_t|(?:unsigned\s+|signed\s+)?(?:int|short|long|char)|unsigned|size_t)"
)
# A machine's step, read off the machine: `m.state()`, `queued->step`.
_STEP_READ = re.compile(r"(?:\.|->)\s*(?:state|step)\s*(?:\(\s*\))?$")
# A body that `run` calls with the step: `_steps.run(dt, [this](int32_t state) {`.
_RUN_BODY = re.compile(r"\brun(?:Again)?\s*\((?:[^,()]*,)?\s*\[[^\]]*\]\s*\(\s*[\w:<>]+\s+(\w+)\s*\)")
# A move of a machine to a numbered step, the number alone or chosen by a condition.
_MOVE = re.compile(r"(?:\.|->)\s*(?:set|go|request)\s*\(")
_NUMBERS = re.compile(rf"\s*{_NUMBER}\s*(?::\s*{_NUMBER}\s*)?")
# A machine's type with what it is kept over, then the name it is declared by and how it starts, or the start that a
# derived class hands it.
_MACHINE_TYPE = r"\b(?:ui::)?StepMachine\s*<\s*([^<>;{}]*?)\s*>"
_MACHINE_DECLARED = re.compile(_MACHINE_TYPE + r"\s*(?:[&*]\s*)?(?:(\w+)\s*)?(?:\{([^{};]*)\}|\(([^();]*)\))?")
# A declaration whose type is one of the tree's machines: `SmallMachine& m = _murmur;`.
_DECLARATION = r"\b{}\b\s*(?:<[^<>;]*>\s*)?(?:const\s*)?[&*]?\s*([A-Za-z_]\w*)\s*(?=[;={{(,)])"


def _machine_names(tree):
    """The classes that are step machines (`ui::StepMachine` and those derived from it), and by folder the names
    declared as one there, which a move to a numbered step is read on: a machine is declared beside its users."""
    bases = class_bases(tree)
    types = {"StepMachine"}
    while True:
        more = {name for name, of in bases.items() if name not in types and of & types}
        if not more:
            break
        types |= more
    names = {}
    for path, code in tree.code.items():
        declared = names.setdefault(path.rpartition("/")[0], set())
        for kind in types:
            if kind in code:
                declared.update(re.findall(_DECLARATION.format(kind), code))
        declared -= {"override", "final", "const"}
    return names


def _numbered_move(code, start, end):
    """Whether the text between two positions moves a machine to a step given by number."""
    for move in _MOVE.finditer(code, start, end):
        argument = code[move.end() : closing(code, move.end() - 1)]
        if _NUMBERS.fullmatch(argument.rpartition("?")[2]):
            return True
    return False


def _numbered_switches(code):
    for at, labels in switches(code):
        if not labels or not all(_LITERAL.fullmatch(label) for _, label in labels):
            continue
        opening = code.find("(", at)
        subject = code[opening + 1 : closing(code, opening)].strip()
        start, _ = function_bounds(code, at)
        over_step = _STEP_READ.search(subject) is not None or subject in _RUN_BODY.findall(code, start, at)
        body = code.find("{", closing(code, opening))
        if over_step or _numbered_move(code, body, closing(code, body)):
            yield from labels


def _machines_kept_by_number(code):
    """Machines declared over a number type or started at a bare number."""
    for found in _MACHINE_DECLARED.finditer(code):
        kept, name, braced, bracketed = found.groups()
        start = braced if braced is not None else bracketed
        if _NUMBER_TYPE.fullmatch(kept):
            yield found.start(), f"StepMachine<{kept}>"
        if start is not None and _LITERAL.fullmatch(start.strip()):
            yield found.start(), f"{name or 'StepMachine'}{{{start.strip()}}}"


def _numbered_uses(tree, path, code):
    """A machine of the file's folder moved to a number, asked for one, or compared with one."""
    machines = tree.machines.get(path.rpartition("/")[0])
    if not machines:
        return
    held = "|".join(re.escape(name) for name in sorted(machines, key=len, reverse=True))
    moved = re.compile(rf"\b(?:{held})\s*(?:\.|->)\s*(set|go|request|is|take)\s*\(")
    for found in moved.finditer(code):
        argument = code[found.end() : closing(code, found.end() - 1)]
        if _NUMBERS.fullmatch(argument.rpartition("?")[2]):
            yield found.start(), f"{found.group(1)}({argument.strip()})"
    compared = re.compile(rf"\b(?:{held})\s*(?:\.|->)\s*state\s*\(\s*\)\s*([=!]=|[<>]=?)\s*({_NUMBER})\b")
    for found in compared.finditer(code):
        yield found.start(), f"state() {found.group(1)} {found.group(2).strip()}"


def numbered_step(tree, path):
    code = tree.code[path]
    found = [(line_of(code, at), f"case {label}:") for at, label in _numbered_switches(code)]
    found += [(line_of(code, at), what) for at, what in _machines_kept_by_number(code)]
    found += [(line_of(code, at), what) for at, what in _numbered_uses(tree, path, code)]
    return sorted(set(found))


# -- intent-key ------------------------------------------------------------------------------------------------------

# An intent is written and read under its keys: the names that hold one are those declared as an `Intent` and those
# that say so (`_resultIntent`).
_INTENT_NAME = re.compile(r"\bIntent\b\s*(?:const\s*)?[*&]*\s*(?:const\s+)?([A-Za-z_]\w*)\b(?!\s*(?:\(|::))")
_NAMED_INTENT = re.compile(r"\b\w*[iI]ntent\w*\b")
_KEY = r'"(?:\\.|[^"\\\n])*"|(?:\w+::)*[A-Za-z_]\w*(?:\s*\[[^\]]*\])?'
_LOOKUPS = r"find|contains|count|at|erase|emplace|insert|insert_or_assign|try_emplace"
_INTENT_LIST = re.compile(r"\bIntent\b\s*(?:[A-Za-z_]\w*\s*)?(?:=\s*)?\{\s*\{")
_STRING_CONSTANT = re.compile(
    r"(?:^|[;{}\s])(?:(?:static|inline|constexpr|const)\s+)+"
    r"(?:char\s+const\s*\*|const\s+char\s*\*|(?:std::)?string_view|(?:std::)?string)\s*(?:const\s+)?"
    r'([A-Za-z_]\w*)\s*(?:=\s*|\{\s*)"'
)
_ARRAY_CONSTANT = re.compile(r"\b([A-Za-z_]\w*)\s*\[\s*\d*\s*\]\s*=\s*\{([^{}]*)\}")
_LOOP = re.compile(r"\bfor\s*\([^:;()]*?\b([A-Za-z_]\w*)\s*:\s*((?:\w+::)*[A-Za-z_]\w*)\s*\)")


def _intent_names(code):
    names = {name for name in _INTENT_NAME.findall(code)} | set(_NAMED_INTENT.findall(code))
    names -= {"Intent", "intentValue", "initWithIntent"}
    return sorted(names, key=len, reverse=True)


def _intent_keys(code):
    """Every key that a text writes into an intent or reads from one, with its position: a string literal as it is
    written, a constant by its own name."""
    names = _intent_names(code)
    if not names:
        return
    held = "|".join(re.escape(name) for name in names)
    patterns = [
        rf"(?:\(\s*\*\s*)?\b(?:{held})\b\s*\)?\s*\[\s*(?P<key>{_KEY})\s*\]",
        rf"\b(?:{held})\b\s*(?:->|\.)\s*(?:{_LOOKUPS})\s*\(\s*\{{?\s*(?P<key>{_KEY})",
        rf"\b\w+\s*(?:<[^<>()]*>)?\s*\(\s*[*&]?\s*\b(?:{held})\b\s*,\s*(?P<key>{_KEY})",
    ]
    for pattern in patterns:
        for found in re.finditer(pattern, code):
            yield found.start("key"), found.group("key")
    for listed in _INTENT_LIST.finditer(code):
        outer = code.rfind("{", 0, listed.end() - 1)
        end = closing(code, outer)
        depth = 0
        for index in range(outer + 1, end):
            sign = code[index]
            if sign == "{" and depth == 0:
                if key := re.match(rf"\{{\s*({_KEY})\s*,", code[index:end]):
                    yield index + key.start(1), key.group(1)
            if sign in "{([":
                depth += 1
            elif sign in "})]":
                depth -= 1


def _constant_name(key):
    """The name of a constant key, `Values::_key_material[n]` being `_key_material`; None for a literal."""
    if key.startswith('"'):
        return None
    return re.sub(r"\s*\[.*$", "", key).split("::")[-1]


def _used_key_names(tree):
    """The names of the constants that the tree uses as an intent's keys, with the constants of an array so used and
    the array that a loop's key runs over."""
    used = set()
    arrays = {}
    for path, code in tree.plain.items():
        loops = dict(_LOOP.findall(code))
        for name, elements in _ARRAY_CONSTANT.findall(code):
            arrays.setdefault(name, set()).update(re.findall(r"[A-Za-z_]\w*", elements))
        for _, key in tree.key_uses[path]:
            if name := _constant_name(key):
                used.add(name)
                if name in loops:
                    used.add(loops[name].split("::")[-1])
    for name in list(used):
        used |= arrays.get(name, set())
    return used


def intent_key(tree, path):
    code = tree.plain[path]
    found = [(line_of(code, at), key) for at, key in tree.key_uses[path] if key.startswith('"')]
    for constant in _STRING_CONSTANT.finditer(code):
        if constant.group(1) in tree.key_names:
            found.append((line_of(code, constant.start(1)), constant.group(1)))
    return sorted(set(found))


# -- dialog-back-key ---------------------------------------------------------------------------------------------------

_NODE_BACK_KEY = re.compile(r"\bNodeUtils::addEventListenerBackKey\s*\(\s*([A-Za-z_]\w*)\s*,")
_KEY_LISTENER = re.compile(r"(?:\b([A-Za-z_]\w*)\s*(?:->|\.)\s*)?\blistenToKeys\s*\(")
_DECLARED = re.compile(r"\b([A-Z]\w*)\s*>?\s*[*&]?\s*\b([A-Za-z_]\w*)\s*(?:[=;{(,)]|$)", re.M)
_OWN_MEMBER = re.compile(r"^[^\s#/][^;{}\n]*?\b(\w+)::~?\w+\s*\(", re.M)
_CLASS_HEAD = re.compile(r"\b(?:class|struct)\s+(\w+)[^;{]*\{")


def _dialog_variables(tree, path):
    """Names that the file, or the header of its stem, declares with a dialog's type: `DialogConfirm* _confirm`,
    `Ref<DialogShop> shop`, `DialogBase& window`."""
    folder, _, stem = path.rpartition("/")
    stem = stem.rsplit(".", 1)[0].split("_")
    sources = {path} | {f"{folder}/{'_'.join(stem[:count])}.h" for count in range(1, len(stem) + 1)}
    names = set()
    for source in sources:
        for kind, name in _DECLARED.findall(tree.code.get(source, "")):
            if is_dialog(tree, kind):
                names.add(name)
    return names


def _class_at(code, position):
    """The class whose member holds the position: that of the definition before it, or of the class around it."""
    owner = None
    for found in _OWN_MEMBER.finditer(code, 0, position):
        owner = found.group(1)
    for found in _CLASS_HEAD.finditer(code, 0, position):
        if closing(code, found.end() - 1) > position:
            owner = found.group(1)
    return owner


def dialog_back_key(tree, path):
    code = tree.code[path]
    variables = _dialog_variables(tree, path)
    found = []

    def on_dialog(name, position):
        if name in (None, "this"):
            owner = _class_at(code, position)
            return owner is not None and is_dialog(tree, owner)
        return name in variables

    for listened in _NODE_BACK_KEY.finditer(code):
        if on_dialog(listened.group(1), listened.start()):
            found.append((line_of(code, listened.start()), f"addEventListenerBackKey({listened.group(1)})"))
    for listened in _KEY_LISTENER.finditer(code):
        if on_dialog(listened.group(1), listened.start()):
            found.append((line_of(code, listened.start()), "listenToKeys"))
    return found


CHECKS = {
    "hand-centring": hand_centring,
    "dialog-by-hand": dialog_by_hand,
    "hand-leave": hand_leave,
    "init-completion": init_completion,
    "numbered-case": numbered_case,
    "numbered-step": numbered_step,
    "intent-key": intent_key,
    "dialog-back-key": dialog_back_key,
}


def find(tree):
    """Every form of a rule in the checked floors: (file, line, rule, what), in the order of the files."""
    found = []
    for path in tree.checked():
        for rule in RULES:
            found += [(path, line, rule, what) for line, what in CHECKS[rule](tree, path)]
    return found


def read_allowlist(path):
    """Lines of `FILE RULE  # reason`, FILE under src/. A line without its reason, with a folder or a wildcard in place
    of the file, with a rule of another name, or that says again what a line before it says, is an error."""
    allowed = {}
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        entry, _, reason = line.partition("#")
        words = entry.split()
        if len(words) != 2 or not reason.strip():
            raise ValueError(f"{path}:{number}: want `FILE RULE  # reason`, not {line!r}")
        name, rule = words
        if name.endswith("/") or any(sign in name for sign in "*?["):
            raise ValueError(f"{path}:{number}: name one file, not {name!r}")
        if rule not in RULES:
            raise ValueError(f"{path}:{number}: no rule is called {rule!r}")
        if (name, rule) in allowed:
            raise ValueError(f"{path}:{number}: {name} {rule} is allowed already")
        allowed[(name, rule)] = number
    return allowed


def check(tree, allowlist=ALLOWLIST):
    """What the tree writes of the forms beyond the allow list, and the lines of the list that allow nothing."""
    allowed = read_allowlist(allowlist)
    found = find(tree)
    refused = [entry for entry in found if (entry[0], entry[2]) not in allowed]
    met = {(path, rule) for path, _, rule, _ in found}
    unused = sorted(number for key, number in allowed.items() if key not in met)
    return refused, unused


def main():
    tree = Tree.read()
    refused, unused = check(tree)
    for path, line, rule, what in refused:
        print(f"src/{path}:{line}: {rule}: {what}")
    for number in unused:
        print(f"{ALLOWLIST.name}:{number}: allows nothing any more")
    return 1 if refused or unused else 0


if __name__ == "__main__":
    sys.exit(main())

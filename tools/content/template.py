"""Variables, expressions and repetition, shared by every kind of YAML source.

`$name` and `$(expression)` or `$(expression:format)` stand for values; `for` repeats a list item and `if` drops it.
"""

import datetime
import functools
import math
import re

from .errors import ContentError
from .source import located

NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
RANGE = re.compile(r"(-?\d+)\.\.(-?\d+)$")
FORMAT = re.compile(r"(.*):([-+0-9.,]*[dfxX]?)$", re.DOTALL)
FIRST_DAY = datetime.datetime(2020, 1, 1)
DATE_FORM = "%Y/%m/%d %H:%M:%S"


def day(days=0, hours=0, seconds=0, since=None):
    """A date and time as the tables write them, counted from `since` ("2026/01/10") or from the game's first day."""
    origin = datetime.datetime.strptime(since, "%Y/%m/%d") if since else FIRST_DAY
    return (origin + datetime.timedelta(days=days, hours=hours, seconds=seconds)).strftime(DATE_FORM)


FUNCTIONS = {
    "__builtins__": {},
    **{f.__name__: f for f in (abs, min, max, round, int, float, str, len, sum, range, list, day, math.sqrt)},
    "sin": lambda degrees: math.sin(math.radians(degrees)),
    "cos": lambda degrees: math.cos(math.radians(degrees)),
    "pick": lambda index, *choices: choices[index % len(choices)],
    "true": True,
    "false": False,
    "always": day(),
    "forever": "2037/12/31 23:59:59",
}


@functools.lru_cache(maxsize=None)
def _split(text):
    """The literal texts and the (code, format) pairs that a text consists of."""
    parts, at = [], 0
    while (dollar := text.find("$", at)) >= 0:
        parts.append(text[at:dollar])
        at = dollar + 1
        if name := NAME.match(text, at):
            parts.append((compile(name[0], "", "eval"), ""))
            at = name.end()
        elif text.startswith("(", at):
            end = _closing(text, at)
            formatted = FORMAT.match(text[at + 1 : end])
            expression, form = formatted.groups() if formatted else (text[at + 1 : end], "")
            parts.append((compile(expression.strip(), "", "eval"), form))
            at = end + 1
        else:
            parts.append("$")
            at += text.startswith("$", at)
    return [part for part in parts + [text[at:]] if part]


def _closing(text, start):
    depth = 0
    for index in range(start, len(text)):
        depth += (text[index] == "(") - (text[index] == ")")
        if depth == 0:
            return index
    raise SyntaxError("no closing bracket (inside [] or {}, quote an expression that holds a comma)")


def substitute(text, variables, where=None):
    """A text with its expressions filled in. A text that is one expression gives that value, of whatever type."""
    if "$" not in text:
        return text
    try:
        parts, scope = _split(text), {**FUNCTIONS, **variables}
        if len(parts) == 1 and isinstance(parts[0], tuple) and not parts[0][1]:
            return eval(parts[0][0], scope)
        return "".join(part if isinstance(part, str) else format(eval(part[0], scope), part[1]) for part in parts)
    except Exception as error:
        raise ContentError(f"in '{text[:60]}': {error}", where) from None


def _values(given, variables, where):
    given = expand(given, variables, where)
    if isinstance(given, str) and (bounds := RANGE.match(given)):
        first, last = int(bounds[1]), int(bounds[2])
        return range(first, last + 1) if first <= last else range(first, last - 1, -1)
    if isinstance(given, dict):
        return list(given.items())
    if isinstance(given, (list, range, tuple)):
        return given
    raise ContentError(f"'for' takes a range like 1..5, a list or a mapping, not {given!r}", where)


def _bindings(loops, variables, where):
    if not loops:
        yield variables
        return
    (key, given), names = loops[0], loops[0][0].replace(",", " ").split()
    for value in _values(given, variables, where):
        if len(names) > 1 and (not isinstance(value, (list, tuple)) or len(value) != len(names)):
            raise ContentError(f"'{key}' needs {len(names)} values, not {value!r}", where)
        bound = dict(zip(names, value)) if len(names) > 1 else {key: value}
        yield from _bindings(loops[1:], {**variables, **bound}, where)


def repeat(item, variables):
    """Yields (item without `for`, `let` and `if`; variables) once for each time that the item is to appear."""
    if not isinstance(item, dict) or not ("for" in item or "if" in item or "let" in item):
        yield item, variables
        return
    body = located({key: value for key, value in item.items() if key not in ("for", "if", "let")}, item)
    loops = item.get("for", {})
    if not isinstance(loops, dict):
        raise ContentError("'for' takes a mapping like {i: 1..5}", item)
    for index, scope in enumerate(_bindings(list(loops.items()), variables, item)):
        scope = {**scope, "index": index} if loops else dict(scope)
        for name, value in item.get("let", {}).items():
            scope[name] = expand(value, scope, item)
        if expand(item.get("if", True), scope, item):
            yield body, scope


def expand(value, variables, where=None):
    """A copy of a value with all expressions filled in and all list items repeated."""
    if isinstance(value, str):
        return substitute(value, variables, where)
    if isinstance(value, dict):
        pairs = ((expand(key, variables, value), expand(item, variables, value)) for key, item in value.items())
        return located(dict(pairs), value)
    if isinstance(value, list):
        return located(_expand_items(value, variables), value)
    return value


def _expand_items(items, variables):
    for item in items:
        for body, scope in repeat(item, variables):
            if isinstance(body, dict) and list(body) == ["do"]:
                yield from expand(body["do"], scope, body) or []
            else:
                yield expand(body, scope, items)

"""Reads sources: YAML whose mappings and lists remember their line, and Python scripts that generate content."""

import importlib.util
import os
import re
import sys
import traceback

import yaml

from .errors import ContentError

INTEGER = re.compile(r"[-+]?(0|[1-9]\d*)$")
DECIMAL = re.compile(r"[-+]?(\d+\.\d+|\.\d+)(e[-+]?\d+)?$")
WORDS = {"true": True, "false": False, "null": None, "~": None, "": None}


class Mapping(dict):
    where = None


class Sequence(list):
    where = None


def located(value, origin):
    """A copy of a mapping or list that reports its mistakes at the place of `origin`."""
    copy = Mapping(value) if isinstance(value, dict) else Sequence(value)
    copy.where = getattr(origin, "where", None)
    return copy


def as_list(value):
    if value is None:
        return []
    return value if isinstance(value, list) else [value]


def load(path):
    """The YAML document in a file. Unlike standard YAML, 01, ON, no, 12:30 and dates all stay texts."""
    name = os.path.relpath(path)
    try:
        with open(path, "rb") as stream:
            root = yaml.compose(stream, Loader=yaml.CBaseLoader)
    except yaml.YAMLError as error:
        mark = getattr(error, "problem_mark", None)
        raise ContentError(getattr(error, "problem", str(error)), f"{name}:{mark.line + 1 if mark else 1}") from None
    return _convert(root, name) if root else Mapping()


def _scalar(node):
    text = node.value
    if node.style:
        return text
    if text in WORDS:
        return WORDS[text]
    if INTEGER.match(text):
        return int(text)
    return float(text) if DECIMAL.match(text) else text


def _convert(node, name):
    if isinstance(node, yaml.ScalarNode):
        return _scalar(node)
    if isinstance(node, yaml.SequenceNode):
        result = Sequence(_convert(item, name) for item in node.value)
    else:
        result = _mapping(node, name)
    result.where = f"{name}:{node.start_mark.line + 1}"
    return result


def _mapping(node, name):
    result, own = Mapping(), set()
    for key_node, value_node in node.value:
        where = f"{name}:{key_node.start_mark.line + 1}"
        if not isinstance(key_node, yaml.ScalarNode):
            raise ContentError("a key must be a plain value", where)
        key, value = _scalar(key_node), _convert(value_node, name)
        if key == "<<":
            for merged in as_list(value):
                result.update({k: v for k, v in merged.items() if k not in own})
        elif key in own:
            raise ContentError(f"'{key}' is given twice", where)
        else:
            own.add(key)
            result[key] = value
    return result


def helpers_of(script):
    """The files that a script may import or read: those beside it whose names begin with an underscore."""
    return sorted(path for path in script.parent.glob("_*") if path.is_file())


def call_script(script, function, collect=list):
    """Runs a script and returns `collect` of what its function gives, or None when it has no such function."""
    sys.path.insert(0, str(script.parent))
    try:
        spec = importlib.util.spec_from_file_location(script.stem, script)
        module = sys.modules[spec.name + " script"] = importlib.util.module_from_spec(spec)
        module.__name__ = spec.loader.name = spec.name + " script"
        spec.loader.exec_module(module)
        return collect(getattr(module, function)()) if hasattr(module, function) else None
    except SyntaxError as error:
        raise ContentError(error.msg, f"{os.path.relpath(error.filename)}:{error.lineno}") from None
    except Exception as error:
        frames = [f for f in traceback.extract_tb(error.__traceback__) if f.filename.startswith(str(script.parent))]
        where = f"{os.path.relpath(frames[-1].filename)}:{frames[-1].lineno}" if frames else os.path.relpath(script)
        raise ContentError(f"{type(error).__name__}: {error}", where) from None
    finally:
        sys.path.pop(0)
        for helper in helpers_of(script):
            sys.modules.pop(helper.stem, None)

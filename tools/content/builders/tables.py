"""content/data/ becomes the tables under dat/ and other JSON files."""

import json
from dataclasses import dataclass, field

from .. import source, template
from ..errors import ContentError, check_keys, place

TABLE_KEYS = ("defaults", "columns", "rows", "key", "form", "json")


@dataclass
class Table:
    rows: list = field(default_factory=list)
    defaults: dict = field(default_factory=dict)
    key: list = field(default_factory=list)
    form: str = "object"
    where: str = None


def table_file(name, rows, form="object"):
    lines = "[\n" + ",\n".join(json.dumps(row, ensure_ascii=False) for row in rows) + "\n]"
    if form == "array":
        return lines + "\n"
    return f'{{"{name}": {{"num_results": {len(rows)}, "entry": {lines}}}}}\n'


def _rows(block):
    columns, rows = block.get("columns"), []
    for row in block.get("rows") or []:
        if isinstance(row, list):
            if not columns or len(row) > len(columns):
                raise ContentError(f"this row has {len(row)} values for {len(columns or [])} columns", row)
            row = source.located(dict(zip(columns, row)), row)
        if not isinstance(row, dict):
            raise ContentError(f"a row is a mapping or a list, not {row!r}", block)
        rows.append(source.located({**block.get("defaults", {}), **row}, row))
    return rows


def read_yaml(path):
    """Returns the file's tables by name, and its other files by path."""
    document, variables = source.load(path), {}
    for name, value in document.pop("let", {}).items():
        variables[name] = template.expand(value, variables, document)
    tables, files = {}, {}
    for name, block in template.expand(document, variables).items():
        block = source.located({"rows": block}, block) if isinstance(block, list) else block
        if not isinstance(block, dict):
            raise ContentError(f"the table '{name}' must be a list of rows or a mapping with 'rows'", document)
        check_keys(block, TABLE_KEYS)
        if "json" in block:
            files[name] = json.dumps(block["json"], ensure_ascii=False)
            continue
        key, form = source.as_list(block.get("key")), block.get("form", "object")
        tables[name] = Table(_rows(block), block.get("defaults", {}), key, form, block.where)
    return tables, files


def read_script(path):
    tables = source.call_script(path, "tables", dict) or {}
    files = source.call_script(path, "files", dict) or {}
    return {name: Table([dict(row) for row in rows], where=path.name) for name, rows in tables.items()}, files


def _check_unique(name, rows, key):
    seen = {}
    for row in rows:
        value = tuple(row.get(member) for member in key)
        if seen.setdefault(value, row) is not row:
            other = place(seen[value]) or "a script"
            raise ContentError(f"'{name}' already has a row with {dict(zip(key, value))}, from {other}", row)


def _merge(name, parts):
    """A member that a row lacks comes from the first source that has a default for it."""
    defaults = {member: value for part in reversed(parts) for member, value in part.defaults.items()}
    rows = [source.located({**defaults, **row}, row) for part in parts for row in part.rows]
    if key := next((part.key for part in parts if part.key), None):
        _check_unique(name, rows, key)
    form = "array" if any(part.form == "array" for part in parts) else "object"
    return table_file(name.rsplit("/", 1)[-1].removesuffix(".json"), rows, form)


def build(project):
    tasks = {path: project.compute(read_yaml, path) for path in project.sources("data/**/*.yaml")}
    for path in project.sources("data/**/*.py"):
        tasks[path] = project.compute(read_script, path, inputs=source.helpers_of(path))
    parts = {}
    for path in sorted(tasks):
        tables, files = tasks[path].result()
        for name, table in tables.items():
            parts.setdefault(name, []).append(table)
        for name, data in files.items():
            project.add(name, data, path)
    for name, tables in parts.items():
        project.add(name if name.endswith(".json") else f"dat/{name}.json", _merge(name, tables), tables[0].where)

"""Decides how each file reaches the device, by the rules in content/delivery.yaml."""

import fnmatch
import posixpath
import re

from . import packs
from .cache import digest
from .errors import ContentError, check_keys
from .sound.formats import encipher

MINOR_VERSIONS = 1_000_000


def _matcher(patterns):
    return re.compile("|".join(fnmatch.translate(pattern) for pattern in patterns) or "(?!)").match


def _with_needs(paths, needs):
    found, pending = set(), list(paths)
    while pending:
        if (path := pending.pop()) not in found:
            found.add(path)
            pending += needs.get(path, ())
    return found


def _assign(project, rules):
    """Returns the bundled paths and, for each rule, its paths. A file comes no later than the first that needs it."""
    bundled = _with_needs(filter(_matcher(rules["bundled"]), project.files), project.needs)
    matchers, chosen = [_matcher(rule["files"]) for rule in rules["packs"]], {}
    updated = set(filter(_matcher(rules.get("updated", [])), bundled))
    withheld = set(filter(_matcher(rules.get("withheld", [])), project.files))
    for path in sorted(project.files.keys() - bundled - withheld | updated):
        chosen[path] = next((index for index, matches in enumerate(matchers) if matches(path)), None)
        if chosen[path] is None:
            raise ContentError(f"no rule delivers '{path}'", rules)
    classes = [rule["class"] for rule in rules["packs"]]
    for index in sorted(range(len(classes)), key=classes.__getitem__):
        for path in _with_needs([path for path, rule in chosen.items() if rule == index], project.needs):
            if path in chosen and classes[chosen[path]] > classes[index]:
                chosen[path] = index
    return bundled, [[path for path, rule in chosen.items() if rule == index] for index in range(len(classes))]


def _record(name, blob, rule, folder=None):
    return {
        "packname": name,
        "filesize": blob.size,
        "hash": blob.hash.upper(),
        "dltype": rule["class"],
        "folder": folder or "",
        "pack": int(folder is None),
        "event_id": rule.get("event", 0),
    }


def _enciphered(blob, key):
    return {"file": encipher(blob.read(), key)}


def _loose_file(project, path):
    """Sound sheets and their banks travel under the sound key."""
    if not path.endswith((".acb", ".awb")):
        return project.files[path]
    return project.render(_enciphered, project.files[path], project.setting("resources", "soundKey")).result()["file"]


def _served(project, rules, assigned):
    """Returns the (record, blob) of every file that is served, and the records of the files inside packs."""
    secret, iv = project.setting("resources", "entrySecret"), project.setting("resources", "entryIv")
    served, inner, tasks = [], [], []
    for rule, paths in zip(rules, assigned):
        check_keys(rule, ("name", "class", "files", "loose", "event"))
        if rule.get("loose"):
            for path in paths:
                folder, name = posixpath.split(path)
                blob = _loose_file(project, path)
                served.append((_record(name, blob, rule, folder), blob))
        elif paths:
            name = f"{rule['name']}.zip"
            entries = [(path, project.files[path], packs.entry_key(path, secret)) for path in paths]
            tasks.append((name, rule, project.render(packs.archive, name, entries, iv)))
            inner += [
                {"filename": path, "filesize": blob.size, "packname": name, "encode": int(bool(key)), "key": key}
                for path, blob, key in entries
            ]
    served += [(_record(name, task.result()[name], rule), task.result()[name]) for name, rule, task in tasks]
    return served, inner


def deliver(project):
    """Returns the bundled assets and the resource server's files, each as a mapping from path to blob."""
    if not (project.root / "delivery.yaml").exists():
        return project.files, {}
    rules = project.load(project.root / "delivery.yaml")
    check_keys(rules, ("version", "bundled", "updated", "withheld", "packs"))
    bundled, assigned = _assign(project, rules)
    served, inner = _served(project, rules["packs"], assigned)
    records = [record for record, _ in served]
    # The minor version follows the contents, so that a device with older packs fetches the new ones.
    version = {
        "common": rules["version"],
        "version": int(digest(records), 16) % MINOR_VERSIONS + 1,
        "cri": project.setting("resources", "soundKey"),
        "iv": project.setting("resources", "entryIv"),
    }
    resources = {packs.hex_name(record["packname"]): blob for record, blob in served}
    key, iv = project.setting("resources", "indexKey"), project.setting("resources", "indexIv")
    for name, rows in {"orvver.json": [version], "orvpack.json": records, "orvfinfo.json": inner}.items():
        resources[packs.hex_name(name)] = project.cache.store(packs.index(rows, key, iv))
    return {path: project.files[path] for path in sorted(bundled)}, resources

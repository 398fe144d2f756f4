"""One build: run every builder, sort the files into assets and packs, and bring the output folder up to date."""

import importlib
import json
import os
import pkgutil
import shutil
import tempfile

from . import builders
from .delivery import deliver
from .errors import ContentError, raise_all
from .project import Project


def build(options):
    """Returns how many files the game has and how many output files changed."""
    project = Project(options.source, options.settings, options.cache, options.jobs)
    try:
        _run_builders(project)
        assets, resources = deliver(project)
    finally:
        project.close()
    trees = {"files": project.files, "assets": assets, "resources": resources, "reports": project.reports}
    wanted = {f"{tree}/{path}": blob for tree, files in trees.items() for path, blob in files.items()}
    return len(project.files), _synchronise(options.out, wanted)


def _run_builders(project):
    for module in pkgutil.iter_modules(builders.__path__):
        builder = importlib.import_module(f"{builders.__name__}.{module.name}")
        try:
            builder.build(project)
        except ContentError as error:
            project.errors.append(error)
    project.finish()
    raise_all(project.errors)


def _synchronise(out, wanted):
    manifest = out / ".manifest"
    present = json.loads(manifest.read_text()) if manifest.exists() else {}
    manifest.unlink(missing_ok=True)
    for path in present.keys() - wanted.keys():
        (out / path).unlink(missing_ok=True)
    changed = [path for path, blob in wanted.items() if present.get(path) != blob.hash or not (out / path).exists()]
    for path in changed:
        (out / path).parent.mkdir(parents=True, exist_ok=True)
        # A game that is running reads these files; it sees either the old file or the new one, never half of it.
        handle, temporary = tempfile.mkstemp(dir=(out / path).parent)
        os.close(handle)
        shutil.copyfile(wanted[path].path, temporary)
        os.chmod(temporary, 0o644)
        os.replace(temporary, out / path)
    manifest.write_text(json.dumps({path: blob.hash for path, blob in wanted.items()}))
    return len(changed)

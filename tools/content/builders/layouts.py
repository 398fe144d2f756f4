"""content/layouts/ becomes the game's layout files."""

from .. import raster
from ..cache import code_digest, digest
from ..catalogue import Catalogue
from ..errors import ContentError
from ..layout.compiler import Compiler
from ..layout.library import Library


def _compile(project, library, layouts):
    """Returns the layout files and the pictures of one source, or None when it has mistakes."""
    library.trace, compiler, errors = {}, Compiler(library), []
    for layout in layouts:
        try:
            compiler.compile(layout)
        except ContentError as error:
            errors.append(error if error.where else ContentError(error.message, layout.body))
    project.errors += errors
    files = {path: (project.cache.store(text), needs) for path, (text, needs) in compiler.layouts.items()}
    return None if errors else (files, compiler.pictures, sorted(compiler.by_hand))


def _cached(project, library, file, layouts):
    key = digest((code_digest(__file__), digest((project.root / file).read_bytes()), file, library.catalogue.palette))
    try:
        trace, result = project.cache.recall(key)
        if library.still_answers(trace):
            return result
    except KeyError:
        pass
    if result := _compile(project, library, layouts):
        project.cache.remember(key, (library.trace, result))
    return result


def build(project):
    library = Library(project.shared(Catalogue))
    files, pictures, by_hand = {}, {}, []
    for file, layouts in library.layouts_by_file.items():
        if result := _cached(project, library, file, layouts):
            files.update(result[0])
            pictures.update(result[1])
            by_hand += result[2]
    for path, (blob, needs) in files.items():
        project.add(path, blob)
        project.needs[path] = needs
    # `./run gallery --by-hand` lists these.
    project.report("layouts-placed-by-hand.txt", "".join(f"{name}\n" for name in sorted(by_hand)))
    for picture, where in pictures.values():
        project.make(raster.draw, *picture[:3], where=where)

"""The fonts come from the system, under the names that the game asks for."""

from ..fonts import FONTS


def build(project):
    for name, path in FONTS.items():
        project.add(name, path.read_bytes())

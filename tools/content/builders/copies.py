"""content/files/ reaches the game as it is."""


def build(project):
    folder = project.root / "files"
    for path in project.sources("files/**/*"):
        project.add(path.relative_to(folder).as_posix(), path.read_bytes(), path)

"""Every module here has a function `build(project)` that adds one kind of file; all of them are run."""

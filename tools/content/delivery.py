"""Decides how each file reaches the device."""


def deliver(project):
    """Returns the bundled assets and the resource server's files, each as a mapping from path to blob."""
    return project.files, {}

"""content/movies/NAME.py becomes title/NAME.usm. The script's `frames()` yields the inside of one SVG for each frame."""

import subprocess
import tempfile
from pathlib import Path

from ..errors import ContentError
from ..source import call_script, helpers_of

WIDTH, HEIGHT = 640, 1136
FRAMES_PER_SECOND = 24


def build(project):
    for script in project.sources("movies/*.py"):
        project.make(_film, script, inputs=helpers_of(script), where=script)


def _run(*command, feed=None):
    done = subprocess.run(list(map(str, command)), input=feed, capture_output=True)
    if done.returncode != 0:
        raise ContentError(f"{command[0]} failed: {done.stderr.decode().strip()}")
    return done.stdout


def _film(script):
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        for number, body in enumerate(call_script(script, "frames")):
            svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}">{body}</svg>'
            _run("rsvg-convert", "-o", folder / f"{number}.png", feed=svg.encode())
        source = ["-framerate", FRAMES_PER_SECOND, "-i", folder / "%d.png"]
        coding = ["-c:v", "libtheora", "-q:v", 7, "-g", FRAMES_PER_SECOND, "-pix_fmt", "yuv420p", "-bitexact"]
        return {f"title/{script.stem}.usm": _run("ffmpeg", "-v", "error", *source, *coding, "-f", "ogg", "-")}

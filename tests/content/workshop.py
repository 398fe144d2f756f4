"""Builds small sets of sources with the real command, in a folder that goes away with the test."""

import json
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SETTINGS = ROOT / "settings.json"


class ContentTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)
        self.out = self.folder / "out"

    def write(self, sources):
        for name, text in sources.items():
            path = self.folder / "content" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(textwrap.dedent(text).lstrip("\n"))

    def attempt(self, sources):
        self.write(sources)
        options = ["--source", "content", "--out", "out", "--cache", "cache", "--settings", SETTINGS, "--jobs", "2"]
        command = [sys.executable, ROOT / "tools" / "content", *options]
        return subprocess.run(command, cwd=self.folder, capture_output=True, text=True)

    def build(self, sources):
        result = self.attempt(sources)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stderr

    def assert_refused(self, sources, *phrases):
        result = self.attempt(sources)
        self.assertEqual(result.returncode, 1)
        self.assertNotIn("Traceback", result.stderr)
        for phrase in phrases:
            self.assertIn(phrase, result.stderr)

    def read(self, path):
        return json.loads((self.out / "files" / path).read_text())

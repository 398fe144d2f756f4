import tempfile
import textwrap
import unittest
from pathlib import Path

import layers

HERE = Path(__file__).resolve().parent
SOURCES = HERE.parent.parent / "src"
ALLOWLIST = HERE / "allowed-upward.txt"


class TreeTest(unittest.TestCase):
    def test_the_tree_runs_one_way_beyond_its_allowlist(self):
        refused, unused = layers.check(SOURCES, ALLOWLIST)
        self.assertEqual([f"src/{s}:{n}: includes {t}" for s, n, t in refused], [], "these run up the layers")
        self.assertEqual(unused, [], "these lines of allowed-upward.txt allow nothing any more")

    def test_every_folder_of_the_tree_has_a_layer(self):
        folders = {p.relative_to(SOURCES).as_posix() for p in SOURCES.rglob("*") if p.is_file()}
        self.assertEqual(sorted(f for f in folders if layers.layer_of(f) is None), [])


class FixtureTest(unittest.TestCase):
    """A small src/ tree with one include of each kind."""

    FILES = {
        "data/Account.h": "#pragma once\n",
        "net/Call.h": '#include "data/Account.h"\n#include <vector>\n',
        "ui/Button.h": '#include "net/Call.h"\n',
        "scenes/home/Home.cpp": '#include "ui/Button.h"\n#include "scenes/shop/Shop.h"\n',
        "scenes/shop/Shop.h": '#include "scenes/home/Missing.h"\n',
        "shell/scene/SceneTable.cpp": '#include "scenes/home/Home.cpp"\n',
    }

    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, text in self.FILES.items():
            self.write(name, text)
        self.allowlist = self.root / "allowed.txt"
        self.allowlist.write_text("")

    def write(self, name, text):
        path = self.root / "src" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def check(self, allowed=""):
        self.allowlist.write_text(textwrap.dedent(allowed))
        return layers.check(self.root / "src", self.allowlist)

    def test_downward_sideways_and_unknown_includes_pass(self):
        self.assertEqual(self.check(), ([], []))

    def test_a_new_upward_include_fails_until_a_line_allows_it(self):
        self.write("net/Call.cpp", '#include "net/Call.h"\n\n  #  include "ui/Button.h"  // for the error window\n')
        self.write("data/Account.cpp", '#include "scenes/home/Home.cpp"\n')
        refused, _ = self.check()
        self.assertEqual(refused, [("data/Account.cpp", 1, "scenes/home/Home.cpp"), ("net/Call.cpp", 3, "ui/Button.h")])

        refused, unused = self.check(
            """
            # comments and blank lines are skipped
            net/Call.cpp -> ui/  # the call shows its own error window
            data/* -> scenes/home/Home.cpp  # only for this test
            """
        )
        self.assertEqual((refused, unused), ([], []))

    def test_a_line_must_give_its_reason_and_still_allow_something(self):
        with self.assertRaisesRegex(ValueError, "allowed.txt:1"):
            self.check("net/Call.cpp -> ui/\n")
        with self.assertRaisesRegex(ValueError, "allowed.txt:2"):
            self.check("\nnet/Call.cpp ui/  # no arrow\n")
        self.assertEqual(self.check("net/ -> ui/  # nothing does this\n"), ([], [1]))

    def test_the_longest_folder_decides(self):
        self.assertEqual(layers.layer_of("shell/scene/SceneTable.cpp")[1], "top")
        self.assertEqual(layers.layer_of("shell/scene/CustomSceneManager.h")[1], "shell")
        self.assertEqual(layers.layer_of("shell/sceneries/X.h"), None)
        self.assertEqual(layers.layer_of("netting/X.h"), None)


if __name__ == "__main__":
    unittest.main()

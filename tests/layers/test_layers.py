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
        self.assertEqual([f"src/{s}:{n}: includes {t}" for s, n, t in refused], [], "these run up the floors")
        self.assertEqual(unused, [], "these lines of allowed-upward.txt allow nothing any more")

    def test_no_screen_reaches_into_another(self):
        refused = layers.check_screens(SOURCES)
        self.assertEqual([f"src/{s}:{n}: includes {t}" for s, n, t in refused], [], "these include another screen")

    def test_every_file_of_the_tree_is_on_a_floor(self):
        files = {p.relative_to(SOURCES).as_posix() for p in SOURCES.rglob("*") if p.is_file()}
        self.assertEqual(sorted(f for f in files if layers.layer_of(f) is None), [])


class FixtureTest(unittest.TestCase):
    """A small src/ tree with one include of each kind."""

    FILES = {
        "data/Account.h": "#pragma once\n",
        "net/Call.h": '#include "data/Account.h"\n#include <vector>\n',
        "ui/Button.h": '#include "net/Call.h"\n',
        "parts/shop/Shop.h": '#include <ui/Button.h>\n',
        "screens/home/Home.cpp": '#include "ui/Button.h"\n#include "parts/shop/Shop.h"\n#include "screens/home/Home.h"\n',
        "screens/home/Home.h": '#include "screens/home/deep/Missing.h"\n',
        "screens/battle/hud/Gauge.h": '#include "screens/battle/board/Board.h"\n',
        "screens/battle/board/Board.h": "#pragma once\n",
        "top/SceneTable.cpp": '#include "screens/home/Home.h"\n#include <screens/battle/hud/Gauge.h>\n',
    }

    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, text in self.FILES.items():
            self.write(name, text)
        self.allowlist = self.root / "allowed.txt"

    def write(self, name, text):
        path = self.root / "src" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def check(self, allowed=""):
        self.allowlist.write_text(textwrap.dedent(allowed))
        return layers.check(self.root / "src", self.allowlist)

    def check_screens(self):
        return layers.check_screens(self.root / "src")

    def test_downward_sideways_and_unknown_includes_pass(self):
        self.assertEqual(self.check(), ([], []))
        self.assertEqual(self.check_screens(), [])

    def test_a_new_upward_include_fails_in_either_form_until_a_line_allows_it(self):
        self.write("net/Call.cpp", '#include "net/Call.h"\n\n  #  include <ui/Button.h>  // for the error window\n')
        self.write("data/Account.cpp", '#include "screens/home/Home.cpp"\n')
        refused, _ = self.check()
        self.assertEqual(refused, [("data/Account.cpp", 1, "screens/home/Home.cpp"), ("net/Call.cpp", 3, "ui/Button.h")])

        refused, unused = self.check(
            """
            # comments and blank lines are skipped
            net/Call.cpp -> ui/Button.h  # the call shows its own error window
            data/Account.cpp -> screens/home/Home.cpp  # only for this test
            """
        )
        self.assertEqual((refused, unused), ([], []))

    def test_a_screen_that_includes_another_always_fails(self):
        self.write("shell/intents/HomeIntent.h", "#pragma once\n")
        self.write("screens/shop/Shop.h", "#pragma once\n")
        cases = [
            ('"screens/shop/Shop.h"', False),  # its own folder
            ('"parts/shop/Shop.h"', False),  # a shared part
            ('"shell/intents/HomeIntent.h"', False),  # the typed intent of another screen
            ('"screens/home/Home.h"', True),
            ("<screens/home/Home.h>", True),
            ('"screens/battle/hud/Gauge.h"', True),  # a subfolder of another screen
        ]
        for target, refused in cases:
            with self.subTest(target=target):
                self.write("screens/shop/Shop.cpp", f"#include {target}\n")
                expected = [("screens/shop/Shop.cpp", 1, target[1:-1])] if refused else []
                self.assertEqual(self.check_screens(), expected)
                self.assertEqual(self.check(), ([], []), "a screen beside another is on the same floor")

    def test_a_line_names_two_files_gives_its_reason_and_still_allows_something(self):
        for number, line in [
            (1, "net/Call.cpp -> ui/Button.h\n"),
            (2, "\nnet/Call.cpp ui/Button.h  # no arrow\n"),
            (1, "net/Call.cpp -> ui/  # a folder\n"),
            (1, "net/* -> ui/Button.h  # a wildcard\n"),
        ]:
            with self.subTest(line=line), self.assertRaisesRegex(ValueError, f"allowed.txt:{number}"):
                self.check(line)
        self.assertEqual(self.check("net/Call.h -> ui/Button.h  # nothing does this\n"), ([], [1]))
        self.assertEqual(self.check("\nnet/Call.h -> ui/Button.h  # nothing does this\n"), ([], [2]))

    def test_the_top_folder_decides_the_floor_and_the_next_the_screen(self):
        cases = [
            ("top/SceneTable.cpp", "top", None),
            ("shell/scene/CustomSceneManager.h", "shell", None),
            ("screens/battle/hud/Gauge.h", "screens", "battle"),
            ("parts/shop/Shop.h", "parts", None),
            ("base/app/GameApp.h", "base", None),
        ]
        for path, floor, screen in cases:
            with self.subTest(path=path):
                self.assertEqual(layers.layer_of(path)[1], floor)
                self.assertEqual(layers.screen_of(path), screen)
        self.assertEqual(layers.layer_of("scenes/home/X.h"), None)
        self.assertEqual(layers.layer_of("Loose.h"), None)
        self.assertEqual(layers.screen_of("screens/Loose.h"), None)


if __name__ == "__main__":
    unittest.main()

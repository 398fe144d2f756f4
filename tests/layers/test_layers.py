import tempfile
import textwrap
import unittest
from pathlib import Path

import layers

HERE = Path(__file__).resolve().parent
SOURCES = HERE.parent.parent / "src"
ALLOWLIST = HERE / "allowed-upward.txt"
FORWARD_ALLOWLIST = HERE / "allowed-forward.txt"


class TreeTest(unittest.TestCase):
    def test_the_tree_runs_one_way_beyond_its_allowlist(self):
        refused, unused = layers.check(SOURCES, ALLOWLIST)
        self.assertEqual([f"src/{s}:{n}: includes {t}" for s, n, t in refused], [], "these run up the floors")
        self.assertEqual(unused, [], "these lines of allowed-upward.txt allow nothing any more")

    def test_no_cycle_of_folders_crosses_a_floor(self):
        for depth in (1, 2):
            with self.subTest(depth=depth):
                cycles = layers.folder_cycles(SOURCES, ALLOWLIST, depth)
                found = [(folders, [f"src/{s}:{n}: includes {t}" for s, n, t in up]) for folders, up in cycles]
                self.assertEqual(found, [], "these folders include each other across floors")

    def test_no_screen_reaches_into_another(self):
        refused = layers.check_screens(SOURCES)
        self.assertEqual([f"src/{s}:{n}: includes {t}" for s, n, t in refused], [], "these include another screen")

    def test_no_floor_names_a_higher_floors_class_beyond_its_allowlist(self):
        refused, unused = layers.check_forward(SOURCES, FORWARD_ALLOWLIST)
        self.assertEqual([f"src/{s}:{n}: declares {c}" for s, n, c in refused], [], "these name a higher floor's class")
        self.assertEqual(unused, [], "these lines of allowed-forward.txt allow nothing any more")

    def test_every_class_has_its_header_and_its_bodies_on_one_floor(self):
        split = layers.split_classes(SOURCES)
        self.assertEqual([f"src/{s}:{n}: {c}, whose header is on {f}" for c, f, s, n in split], [])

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

    def test_a_relative_include_counts_as_the_file_it_reaches(self):
        self.write("net/deep/Beside.h", "#pragma once\n")
        cases = [
            ('"../../screens/home/Home.h"', ("screens/home/Home.h", True)),
            ('"../../ui/Button.h"', ("ui/Button.h", True)),
            ('"./Beside.h"', ("net/deep/Beside.h", False)),
            ('"Beside.h"', ("net/deep/Beside.h", False)),  # beside the file, before the tree's root
            ('"../../data/Account.h"', ("data/Account.h", False)),
            ('"../../../outside/Loose.h"', None),  # out of the tree
            ("<Beside.h>", None),  # the angled form does not look beside the file
        ]
        for target, expected in cases:
            with self.subTest(target=target):
                self.write("net/deep/Call.cpp", f"#include {target}\n")
                found = [(n, t) for s, n, t in layers.includes(self.root / "src") if s == "net/deep/Call.cpp"]
                self.assertEqual(found, [(1, expected[0])] if expected else [])
                refused, _ = self.check()
                self.assertEqual(refused, [("net/deep/Call.cpp", 1, expected[0])] if expected and expected[1] else [])

    def test_a_screen_that_includes_another_always_fails(self):
        self.write("shell/intents/HomeIntent.h", "#pragma once\n")
        self.write("screens/shop/Shop.h", "#pragma once\n")
        self.write("screens/shop/deep/Row.h", "#pragma once\n")
        cases = [
            ('"screens/shop/Shop.h"', False),  # its own folder
            ('"deep/Row.h"', False),  # its own folder, beside the file
            ('"../home/Home.h"', True),
            ('"parts/shop/Shop.h"', False),  # a shared part
            ('"shell/intents/HomeIntent.h"', False),  # the typed intent of another screen
            ('"screens/home/Home.h"', True),
            ("<screens/home/Home.h>", True),
            ('"screens/battle/hud/Gauge.h"', True),  # a subfolder of another screen
        ]
        for target, refused in cases:
            with self.subTest(target=target):
                self.write("screens/shop/Shop.cpp", f"#include {target}\n")
                reached = target[1:-1].replace("../", "screens/")
                expected = [("screens/shop/Shop.cpp", 1, reached)] if refused else []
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


class CycleTest(unittest.TestCase):
    """Groups of folders that include each other, each case a small src/ tree of its own."""

    def groups(self, files, allowed=""):
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                path = Path(root) / "src" / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            allowlist = Path(root) / "allowed.txt"
            allowlist.write_text(allowed)
            found = [layers.folder_cycles(Path(root) / "src", allowlist, depth) for depth in (1, 2)]
            upward = layers.check(Path(root) / "src", allowlist)[0]
        return found, upward

    def test_a_cycle_of_folders_across_a_floor_fails_at_either_depth(self):
        up = '#include "shell/scene/Scenes.h"\n'
        down = '#include "ui/nodes/Node.h"\n'
        cases = [
            # name, files, allowed lines, groups at depth 1, at depth 2, and whether a single line runs up
            ("downward only", {"ui/nodes/Node.h": "", "shell/scene/Scenes.h": down}, "", [], [], False),
            (
                "one line up closes the loop",
                {"ui/nodes/Node.h": up, "shell/scene/Scenes.h": down},
                "",
                [["shell", "ui"]],
                [["shell/scene", "ui/nodes"]],
                True,
            ),
            (
                "an allowed line is no edge",
                {"ui/nodes/Node.h": up, "shell/scene/Scenes.h": down},
                "ui/nodes/Node.h -> shell/scene/Scenes.h  # only for this test\n",
                [],
                [],
                False,
            ),
            (
                "around a folder outside every floor, with no line up",
                {"ui/nodes/Node.h": '#include "loose/Glue.h"\n', "loose/Glue.h": up, "shell/scene/Scenes.h": down},
                "",
                [["loose", "shell", "ui"]],
                [["loose", "shell/scene", "ui/nodes"]],
                False,
            ),
            (
                "a loop on one floor",
                {"data/Save.h": '#include "base/app/App.h"\n', "base/app/App.h": '#include "data/Save.h"\n'},
                "",
                [],
                [],
                False,
            ),
            (
                "folders that meet only at the top",
                {"ui/nodes/Node.h": '#include "shell/maps/Map.h"\n', "shell/maps/Map.h": "", "shell/scene/S.h": down},
                "",
                [["shell", "ui"]],
                [],
                True,
            ),
        ]
        for name, files, allowed, first, second, single in cases:
            with self.subTest(name):
                (at_one, at_two), upward = self.groups(files, allowed)
                self.assertEqual([folders for folders, _ in at_one], first)
                self.assertEqual([folders for folders, _ in at_two], second)
                self.assertEqual(bool(upward), single, "what the rule of one line up says of the same tree")

    def test_a_group_names_the_includes_that_run_up_inside_it(self):
        files = {
            "ui/nodes/Node.h": '#include "parts/shop/Shop.h"\n#include "ui/nodes/Node.h"\n',
            "parts/shop/Shop.h": '#include "shell/scene/Scenes.h"\n',
            "shell/scene/Scenes.h": '\n#include "ui/nodes/Node.h"\n',
            "shell/guide/Guide.h": '#include "parts/shop/Shop.h"\n',
        }
        (at_one, at_two), _ = self.groups(files)
        upward = [("shell/guide/Guide.h", 1, "parts/shop/Shop.h"), ("ui/nodes/Node.h", 1, "parts/shop/Shop.h")]
        self.assertEqual(at_one, [(["parts", "shell", "ui"], upward)])
        self.assertEqual(at_two, [(["parts/shop", "shell/scene", "ui/nodes"], upward[1:])])


class ForwardTest(unittest.TestCase):
    """Forward declarations in a small src/ tree, each judged against the floors of the headers that define a class."""

    FILES = {
        "data/Account.h": "#pragma once\nclass Account {};\nnamespace sound {\nclass Context {};\n}\n",
        "net/Call.h": "#pragma once\nclass Call : public Base\n{\n    class Retry {};\n};\nstruct Reply;\n",
        "net/Reply.cpp": "struct Reply {};\n",  # a class of a source file is its own
        "ui/Button.h": "#pragma once\ntemplate <class T>\nclass Button final : public Node<T> {\n};\n"
        "namespace kit {\nclass Context {};\n}\n",
        "shell/Scenes.h": "#pragma once\nclass SceneManager {\n    void run() { struct Local {}; }\n};\n",
        "screens/home/Home.h": "#pragma once\nclass Home {};\nclass Account {};\n",
        "top/GameApp.h": "#pragma once\nclass GameApp::Impl {};\nnamespace {\nclass Hidden {};\n}\n",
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
        return layers.check_forward(self.root / "src", self.allowlist)

    def test_the_fixture_alone_declares_nothing_above(self):
        self.assertEqual(self.check(), ([], []))

    def test_a_declaration_of_a_higher_floors_class_fails(self):
        cases = [
            ("net/Call.cpp", "class SceneManager;\n", True),
            ("data/Save.h", "struct SceneManager;\n", True),
            ("data/Save.h", "#pragma once\n\n  class   Home ;\n", True),
            ("ui/List.h", "template <class T>\nclass Button;\nclass SceneManager;\n", True),
            ("shell/Maps.h", "class Button;\n", False),  # a lower floor's
            ("ui/Row.h", "class Button;\n", False),  # its own floor's
            ("data/Save.h", "class Account;\n", False),  # defined below as well as above
            ("data/Save.h", "namespace sound {\nclass Context;\n}\n", False),
            ("net/Call.cpp", "namespace other {\nclass SceneManager;\n}\n", False),  # another namespace's
            ("net/Call.cpp", "class Local;\nclass Hidden;\nclass Reply;\n", False),  # no header defines them
            ("net/Call.cpp", "class Retry;\nclass Impl;\n", False),  # nested classes, not these
            ("data/Save.h", "class Save {\n    friend class Home;\n    class SceneManager;\n};\n", False),
            ("data/Save.h", 'enum class Home;\n// class Home;\n/* class Home; */\nauto text = "class Home;";\n', False),
            ("screens/home/Ahead.h", "class GameApp;\nclass SceneManager;\n", False),
        ]
        for name, text, refused in cases:
            with self.subTest(name=name, text=text):
                self.write(name, text)
                found, _ = self.check()
                self.assertEqual(bool(found), refused, found)
                (self.root / "src" / name).unlink()

    def test_a_member_defined_on_another_floor_than_its_header_fails(self):
        cases = [
            ("top/Call.cpp", "bool Call::send(int tries)\n{\n    return true;\n}\n", [("Call", "net")]),
            ("top/Call.cpp", "Call::~Call() = default;\n", [("Call", "net")]),
            ("data/Call.cpp", "int32_t Call::count = 0;\nvoid Call::Retry::run() {}\n", [("Call", "net"), ("Call::Retry", "net")]),
            ("top/App.cpp", "GameApp::Impl::Impl() = default;\n", []),  # its header is on this floor
            ("ui/Call.cpp", "const Button<int>& make()\n{\n    Call::send(3);\n    return Call::make();\n}\n", []),
            ("net/Call.cpp", "void Call::send() {}\nvoid Call::Retry::run() {}\n", []),
            ("ui/Save.cpp", "namespace sound {\nvoid Context::play() {}\n}\n", [("Context", "base")]),
            ("ui/Save.cpp", "namespace kit {\nvoid Context::play() {}\n}\n", []),  # the kit's own, on this floor
            ("ui/Save.cpp", "void kit::Context::play() {}\nvoid sound::Context::play() {}\n", [("sound::Context", "base")]),
            ("ui/Save.cpp", "// void Call::send() {}\nvoid Unknown::send() {}\n", []),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name, text=text):
                self.write(name, text)
                found = layers.split_classes(self.root / "src")
                self.assertEqual([(c, f) for c, f, s, _ in found if s == name], expected)
                (self.root / "src" / name).unlink()

    def test_the_line_and_the_class_are_reported_until_a_line_allows_them(self):
        self.write("net/Call.cpp", "#include \"net/Call.h\"\n\nclass SceneManager;  // for the error window\n")
        self.write("data/Save.h", "namespace keep {\n}\nclass Home;\n")
        self.assertEqual(self.check()[0], [("data/Save.h", 3, "Home"), ("net/Call.cpp", 3, "SceneManager")])
        self.assertEqual(
            self.check(
                """
                net/Call.cpp -> SceneManager  # the call shows its window over the scene
                data/Save.h -> Home  # only for this test
                data/Save.h -> Button  # nothing does this
                """
            ),
            ([], [4]),
        )


if __name__ == "__main__":
    unittest.main()

"""The team's own constants and enumerators are UPPER_CASE (docs/architecture.md, "Style"): no code of the tree
writes a name in the older kCamelCase form, but for the outside libraries' own names listed here."""

import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
FOLDERS = ("src", "platform", "apps", "tests", "bench")
SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl", ".mm"}

# Names that outside libraries declare: RapidJSON's parse flags and value types.
OUTSIDE = re.compile(r"^k(Parse\w+Flag|\w+Type)$")

# Comments and literals are left out: a layout key or a text may look like an old name.
SKIPPED = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
OLD_NAME = re.compile(r"\bk[A-Z][A-Za-z0-9]*\b")


def old_names(text):
    """Each old-style name of a C++ text with its line, outside comments and literals."""
    found = []
    position = 0
    for skipped in list(SKIPPED.finditer(text)) + [None]:
        end = skipped.start() if skipped else len(text)
        for name in OLD_NAME.finditer(text, position, end):
            if not OUTSIDE.match(name.group()):
                found.append((text.count("\n", 0, name.start()) + 1, name.group()))
        position = skipped.end() if skipped else end
    return found


class ConstantNamesTest(unittest.TestCase):
    def test_no_code_of_the_tree_writes_an_old_name(self):
        found = []
        for folder in FOLDERS:
            for path in sorted((ROOT / folder).rglob("*")):
                if path.suffix in SUFFIXES and path.is_file():
                    text = path.read_text(encoding="utf-8", errors="replace")
                    found += [f"{path.relative_to(ROOT)}:{line}: {name}" for line, name in old_names(text)]
        self.assertEqual(found, [], "these are UPPER_CASE now")

    def test_only_code_counts(self):
        text = '// kOld in a comment\nconst char* key = "kOld";\nconstexpr int A = 1, kB = 2;\nauto f = rapidjson::kParseInsituFlag;\n'
        self.assertEqual(old_names(text), [(3, "kB")])


if __name__ == "__main__":
    unittest.main()

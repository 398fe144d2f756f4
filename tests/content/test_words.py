"""Our own texts are in English. The only Japanese that the shipped sources may hold is what the game's code writes
itself, word for word: the commands of the drama scripts, the names of the charts' groups and the like."""

import ast
import re
import unittest
from pathlib import Path

import yaml
from PIL import ImageFont

ROOT = Path(__file__).resolve().parents[2]
CODE = ("src", "platform")
CODE_SUFFIXES = {".h", ".cpp"}

# Kana, the ideographs, their punctuation and the full-width forms: what reads as Japanese among English words.
JAPANESE = re.compile(r"[\u3000-\u30ff\u3400-\u4dbf\u4e00-\u9fff\uff00-\uffef]+")
# A literal of the code, or a comment, which is passed over.
CPP_TOKEN = re.compile(r'"(?:\\.|[^"\\\n])*"|//[^\n]*|/\*.*?\*/', re.S)
# One thing has one name: the names that the rest of the game and the README do not use, and the one they use.
RETIRED = {"Charms": "Accessories", "Coins": "Chips", "Heal": "Heart"}
# The font that the game draws its texts in.
BODY_FONT = "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf"


def code_words():
    """Every run of Japanese in a string literal of the game's code."""
    words = set()
    for folder in CODE:
        for path in (ROOT / folder).rglob("*"):
            if path.suffix in CODE_SUFFIXES and path.is_file():
                for token in CPP_TOKEN.finditer(path.read_text(encoding="utf-8")):
                    if token.group().startswith('"'):
                        words.update(JAPANESE.findall(token.group()))
    return words


def scalars(node):
    """The texts of a YAML document, keys included; its comments are not shipped."""
    if isinstance(node, yaml.ScalarNode):
        yield node.value
    elif isinstance(node, yaml.SequenceNode):
        for item in node.value:
            yield from scalars(item)
    elif isinstance(node, yaml.MappingNode):
        for key, item in node.value:
            yield from scalars(key)
            yield from scalars(item)


def shipped_texts(text, suffix):
    if suffix == ".yaml":
        return list(scalars(yaml.compose(text, Loader=yaml.CBaseLoader)))
    if suffix == ".py":
        nodes = ast.walk(ast.parse(text))
        return [node.value for node in nodes if isinstance(node, ast.Constant) and isinstance(node.value, str)]
    return [text]


def foreign_words(text, suffix, allowed):
    """Each run of Japanese in a source's texts that the code does not write itself."""
    return sorted({word for shipped in shipped_texts(text, suffix) for word in JAPANESE.findall(shipped)} - allowed)


def unlettered(texts):
    """The characters of the texts that the game's font has no glyph for, which it would draw as empty boxes."""
    font = ImageFont.truetype(BODY_FONT, 40)
    missing = bytes(font.getmask("\ue000"))  # a private character, which no font letters
    shown = {char for text in texts for char in text if char.isprintable() and not char.isspace()}
    return sorted(char for char in shown if bytes(font.getmask(char)) == missing)


class WordsTest(unittest.TestCase):
    def test_the_only_japanese_in_the_content_is_what_the_code_writes(self):
        allowed = code_words()
        found = []
        for path in sorted((ROOT / "content").rglob("*")):
            if path.is_file() and path.suffix in {".yaml", ".py", ".html", ".json", ".css"}:
                words = foreign_words(path.read_text(encoding="utf-8"), path.suffix, allowed)
                found += [f"{path.relative_to(ROOT)}: {word}" for word in words]
        self.assertEqual(found, [])

    def test_a_thing_is_called_by_one_name(self):
        found = []
        for path in sorted((ROOT / "content").rglob("*.yaml")):
            for text in shipped_texts(path.read_text(encoding="utf-8"), ".yaml"):
                if text.strip() in RETIRED:
                    found.append(f"{path.relative_to(ROOT)}: {text} for {RETIRED[text.strip()]}")
        self.assertEqual(found, [])

    def test_every_letter_of_the_messages_and_layouts_is_in_the_font(self):
        texts = []
        for folder in ("messages", "layouts"):
            for path in sorted((ROOT / "content" / folder).rglob("*.yaml")):
                texts += shipped_texts(path.read_text(encoding="utf-8"), ".yaml")
        self.assertEqual(unlettered(texts), [])
        self.assertEqual(unlettered(["Looking for dancers ♪", "x50 • 5/5", "ステージ"]), ["♪"])

    def test_a_text_in_japanese_is_found_and_a_word_of_the_code_is_not(self):
        allowed = code_words()
        cases = [
            ("170001: 日\n", ".yaml", ["日"]),
            ("# 日 in a comment is not shipped\n170001: d\n", ".yaml", []),
            ('rows: [["[影 0.5 0.3][枠感嘆]", Mina, "Hello!"]]\n', ".yaml", []),
            ("- {text: pq_time, say: 3日前}\n", ".yaml", ["日前"]),
            ('NAMES = {"左上": 1}  # ハート\nTITLE = "お知らせ"\n', ".py", ["お知らせ"]),
        ]
        for text, suffix, expected in cases:
            with self.subTest(text):
                self.assertEqual(foreign_words(text, suffix, allowed), expected)


if __name__ == "__main__":
    unittest.main()

"""Reads the resource server's files back with unzip and openssl, which share no code with the tool."""

import hashlib
import json
import subprocess

from workshop import SETTINGS, ContentTest

KEYS = json.loads(SETTINGS.read_text())["resources"]
SOURCES = {
    "delivery.yaml": """
        version: 3
        bundled: [fonts/*, boot.csb, dat/sysmes.json]
        updated: [dat/*]
        packs:
          - {name: early, class: 10, files: [dat/*, home.csb]}
          - {name: songs, class: 20, files: [songs/*], loose: true}
          - {name: late, class: 100, event: 7, files: ["*"]}
    """,
    "messages/a.yaml": "1: こんにちは",
    "files/songs/a.bin": "la",
    "files/block.txt": "sixteen bytes...",
    "layouts/a.yaml": """
        pictures: {$name.png: {for: {name: [logo, door, prize]}, circle: 8, fill: "#ff0000"}}
        boot.csb: {children: [{sprite: A, picture: logo.png}]}
        home.csb: {children: [{sprite: A, picture: door.png}]}
    """,
}


def decipher(text, key, iv):
    command = ["openssl", "enc", "-d", "-aes-256-cbc", "-nopad", "-K", key.encode().hex(), "-iv", iv.encode().hex()]
    return subprocess.run(command, input=bytes.fromhex(text.decode()), capture_output=True, check=True).stdout


class PacksTest(ContentTest):
    def setUp(self):
        super().setUp()
        self.build(SOURCES)

    def served(self, name):
        return self.out / "resources" / name.encode().hex().upper()

    def index(self, name):
        return json.loads(decipher(self.served(name).read_bytes(), KEYS["indexKey"], KEYS["indexIv"]).rstrip(b"\0"))

    def test_every_entry_deciphers_to_its_plain_file(self):
        iv, entries = self.index("orvver.json")[0]["iv"], self.index("orvfinfo.json")
        self.assertEqual({entry["encode"] for entry in entries}, {0, 1})
        for entry in entries:
            command = ["unzip", "-p", self.served(entry["packname"]), entry["filename"]]
            data = subprocess.run(command, capture_output=True, check=True).stdout
            if entry["encode"]:
                data = decipher(data, entry["key"], iv)[: entry["filesize"]]
            self.assertEqual(data, (self.out / "files" / entry["filename"]).read_bytes(), entry["filename"])

    def test_the_pack_list_describes_the_served_files(self):
        records = self.index("orvpack.json")
        self.assertEqual(
            {each["packname"]: (each["dltype"], each["pack"], each["folder"], each["event_id"]) for each in records},
            {"early.zip": (10, 1, "", 0), "a.bin": (20, 0, "songs", 0), "late.zip": (100, 1, "", 7)},
        )
        for record in records:
            data = self.served(record["packname"]).read_bytes()
            self.assertEqual(
                (record["filesize"], record["hash"]), (len(data), hashlib.sha256(data).hexdigest().upper())
            )

    def test_a_picture_arrives_no_later_than_its_layout(self):
        packs = {entry["filename"]: entry["packname"] for entry in self.index("orvfinfo.json")}
        self.assertEqual(
            [packs.get(f"{name}.png") for name in ("logo", "door", "prize")], [None, "early.zip", "late.zip"]
        )
        self.assertTrue((self.out / "assets/logo.png").exists())
        self.assertFalse((self.out / "assets/door.png").exists())
        self.assertTrue("dat/sysmes.json" in packs and (self.out / "assets/dat/sysmes.json").exists())

    def test_the_minor_version_changes_with_the_contents_only(self):
        first = self.index("orvver.json")[0]
        self.build({"files/block.txt": "something else"})
        second = self.index("orvver.json")[0]
        self.assertEqual((first["common"], second["common"]), (3, 3))
        self.assertNotEqual(first["version"], second["version"])
        self.build(SOURCES)
        self.assertEqual(self.index("orvver.json")[0], first)

from PIL import Image

from workshop import ContentTest


class PicturesTest(ContentTest):
    def test_every_frame_of_a_sheet_of_two_pages_holds_its_own_pixels(self):
        self.build(
            {
                "art/a.yaml": """
            sheet: s/all.plist
            pictures:
              s/$i.png: {for: {i: 1..5}, rect: 0, size: 1000, fill: "#00000$i"}
              s/dot.png: {svg: '<rect x="8" y="4" width="2" height="3" fill="red"/>', size: 32, trim: true}
        """
            }
        )
        sheet = self.read("s/all.plist")
        pages = set()
        for number in range(1, 6):
            frame = sheet["frames"][f"s/{number}.png"]
            pages.add(page := frame.get("texture", sheet["texture"]))
            x, y, width, height = frame["rect"]
            with Image.open(self.out / "files/s" / page) as image:
                with_bleed = image.crop((x - 1, y - 1, x + width + 1, y + height + 1))
            self.assertEqual(with_bleed.getcolors(), [(1002 * 1002, (0, 0, number, 255))])
        self.assertEqual(len(pages), 2)
        dot = sheet["frames"]["s/dot.png"]
        self.assertEqual((dot["rect"][2:], dot["size"], dot["offset"]), ([2, 3], [32, 32], [8, 4]))

    def test_a_sheet_names_the_middle_of_a_white_frame_for_plain_colour(self):
        for white, expected in (("#ffffff", True), ("#fffffe", False)):
            with self.subTest(white=white):
                self.build(
                    {
                        "art/a.yaml": f"""
            sheet: s/all.plist
            pictures:
              s/dot.png: {{rect: 0, size: 24, fill: "#ff0000"}}
              s/white.png: {{rect: 0, size: 8, fill: "{white}"}}
        """
                    }
                )
                sheet = self.read("s/all.plist")
                self.assertEqual("white" in sheet, expected)
                if expected:
                    x, y = sheet["white"]
                    with Image.open(self.out / "files/s" / sheet["texture"]) as image:
                        around = image.convert("RGBA").crop((int(x) - 2, int(y) - 2, int(x) + 2, int(y) + 2))
                    self.assertEqual(around.getcolors(), [(16, (255, 255, 255, 255))])

    def test_particles_get_their_picture_and_numeric_colours(self):
        self.build(
            {"art/a.yaml": 'particles: {fx/p.plist: {picture: {glow: 8, fill: "#ffffff"}, endColor: "#ff0000/0"}}'}
        )
        effect = self.read("fx/p.plist")
        self.assertEqual(effect["endColor"], [1, 0, 0, 0])
        self.assertTrue((self.out / "files/fx" / effect["texture"]).exists())

    def test_a_script_follows_its_helpers_and_reports_its_own_line(self):
        script = "from _size import SIDE\ndef pictures():\n    yield 'a.png', (64 // SIDE, 4), ''"
        for side in (2, 4):
            self.build({"art/a.py": script, "art/_size.py": f"SIDE = {side}" + " " * side})
            with Image.open(self.out / "files/a.png") as image:
                self.assertEqual(image.width, 64 // side)
        self.assert_refused({"art/_size.py": "SIDE = 0"}, "art/a.py:3", "ZeroDivisionError")

from workshop import ContentTest


def find(node, path):
    for name in path.split("/"):
        node = next(child for child in node["children"] if child["name"] == name)
    return node


class LayoutsTest(ContentTest):
    def compile(self, text):
        self.build({"layouts/a.yaml": text})
        return self.read("a.csb")

    def test_lines_and_corners_place_nodes_without_adding_any(self):
        root = self.compile(
            """
            a.csb:
              size: [400, 300]
              arrange: {column: 20, pad: 10}
              children:
                - {panel: Head, size: [fill, 40]}
                - row: 10
                  size: [fill, 60]
                  children: [{panel: Left, size: 60}, {panel: Rest, size: [fill, 20]}]
                - {grid: 2, gap: 4, children: [{for: {i: 1..3}, node: cell$i, size: 10}]}
                - {space: fill}
                - {panel: Mark, size: 20, at: bottom-right, margin: 5}
        """
        )["root"]
        self.assertEqual(
            {child["name"]: child["position"] for child in root["children"]},
            {
                "Head": [200, 270],
                "Left": [40, 200],
                "Rest": [235, 200],
                "Mark": [385, 15],
                "cell1": [193, 145],
                "cell2": [207, 145],
                "cell3": [193, 131],
            },
        )
        self.assertEqual(find(root, "Rest")["size"], [310, 20])

    def test_cells_stand_sections_at_chosen_heights_without_resizing_them(self):
        root = self.compile(
            """
            a.csb:
              size: [400, 600]
              children:
                - column: 0
                  at: [200, 300]
                  children:
                    - {text: Title, say: Hi, width: 200, cell: 100}
                    - group: pair
                      cell: 60
                      children: [{panel: Left, size: 40, at: [-100, 0]}, {panel: Right, size: 20}]
                    - {panel: Foot, size: [80, 40], cell: 140}
        """
        )["root"]
        # The column is 100 + 60 + 140 high around y 300, so from 450 down to 150; each member is in its cell's middle.
        places = {child["name"]: child["position"] for child in root["children"]}
        self.assertEqual(places, {"Title": [200, 400], "Left": [100, 320], "Right": [200, 320], "Foot": [200, 220]})
        self.assertEqual(find(root, "Title")["size"][0], 200)
        self.assertEqual(find(root, "Foot")["size"], [80, 40])

    def test_paths_make_shared_nodes_in_the_middle_of_what_they_hold(self):
        root = self.compile(
            """
            a.csb:
              size: [200, 100]
              children:
                - {panel: Top/a, size: 20, at: [20, 50]}
                - {panel: Top/deep/b, size: 20, at: [60, 50]}
                - {panel: Card, size: 40, at: right}
                - {panel: Card/pin, size: 10, at: top-left}
        """
        )["root"]
        places = {path: find(root, path)["position"] for path in ("Top", "Top/a", "Top/deep", "Top/deep/b", "Card/pin")}
        self.assertEqual(list(places.values()), [[40, 50], [-20, 0], [20, 0], [0, 0], [5, 35]])

    def test_a_scroll_view_lists_from_the_top_of_its_whole_content(self):
        view = find(
            self.compile(
                """
            a.csb: {children: [{scroll: List, size: 100, column: 0, children: [{for: {i: 1..3}, panel: r$i, size: [fill, 60]}]}]}
        """
            )["root"],
            "List",
        )
        self.assertEqual(view["innerSize"], [100, 180])
        self.assertEqual(find(view, "r1")["position"], [50, 150])

    def test_components_styles_and_surfaces_yield_to_what_the_user_says(self):
        root = self.compile(
            """
            surfaces: {paper: {text: "#112233"}}
            styles: {big: {fontSize: 40, opacity: 9}, faint: {style: big, opacity: 100}}
            components:
              tag: {text: $name, params: {count: 1}, say: x$count, style: faint}
            a.csb:
              surface: paper
              children: [{tag: One}, {tag: Two, count: 2, fontSize: 20}]
        """
        )["root"]
        self.assertEqual(
            [(each["text"], each["fontSize"], each["opacity"], each["textColor"]) for each in root["children"]],
            [("x1", 40, 100, "#112233"), ("x2", 20, 100, "#112233")],
        )

    def test_animations_follow_each_other_and_properties_rest_between_them(self):
        timeline = self.compile(
            """
            presets: {grow: {frames: 10, scale: {0: 0, 100% back-out: 1}}}
            a.csb:
              children: [{for: {i: 1..2}, panel: s$i, size: 8, scale: 2}]
              animations:
                open: {preset: grow, on: s*, stagger: 4, events: {5: half, end: done}}
                wait, idle: 30
        """
        )["timeline"]
        self.assertEqual(timeline["animations"], {"open": [1, 15], "wait": [16, 46], "idle": [47, 77]})
        self.assertEqual([event[:2] for event in timeline["events"]], [[6, "half"], [15, "done"]])
        self.assertEqual(
            timeline["tracks"][1]["keys"],
            [[0, [2, 2], "hold"], [1, [0, 0], "hold"], [5, [0, 0], "back-out"], [15, [2, 2], "hold"]],
        )

    def test_a_node_with_animations_gets_a_timeline_of_its_own(self):
        layout = self.compile(
            "a.csb: {children: [{node: Lamp, play: ON, children: [Lit], animations: {ON: {hide: Lit}}}]}"
        )
        lamp = find(layout["root"], "Lamp")
        self.assertEqual((lamp["kind"], lamp["animation"]), ("layout", "ON"))
        inner = self.read(lamp["file"])
        self.assertEqual(inner["timeline"]["tracks"][0]["node"], find(inner["root"], "Lit")["id"])

    def test_a_layout_follows_a_change_in_another_file(self):
        self.write({"layouts/b.yaml": "b.csb: {size: [40, 40]}"})
        text = "a.csb: {size: [100, 100], children: [{layout: B, file: b.csb, at: left}]}"
        self.assertEqual(find(self.compile(text)["root"], "B")["position"], [20, 50])
        self.build({"layouts/b.yaml": "b.csb: {size: [80, 40]}"})
        self.assertEqual(find(self.read("a.csb")["root"], "B")["position"], [40, 50])

    def test_mistakes_name_their_line(self):
        for child, phrase in [
            ("{buton: A}", "did you mean button"),
            ("{text: A, fontsize: 3}", "did you mean fontSize"),
            ("{sprite: A, picture: none.png}", "unknown picture"),
            ("{text: A, color: mauve}", "unknown colour"),
            ("{node: A, animations: {go: {on: B, scale: 2}}}", "unknown node 'B'"),
            ("{node: A, size: wide}", "a size is a number"),
        ]:
            with self.subTest(child):
                self.assert_refused({"layouts/a.yaml": f"a.csb:\n  children:\n    - {child}"}, "a.yaml:3", phrase)
        self.assert_refused({"layouts/a.yaml": "a.csb: {children: [{layout: A, file: a.csb}]}"}, "contains itself")

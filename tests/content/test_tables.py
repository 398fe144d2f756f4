from workshop import ContentTest


class TablesTest(ContentTest):
    def test_rows_of_several_sources_are_joined_and_completed(self):
        self.build(
            {
                "data/a.yaml": """
                let: {step: 10}
                stage:
                  defaults: {cost: 5, end: $forever}
                  columns: [id, name, cost]
                  rows:
                    - [1, 007]
                    - {for: {i: 1..3}, if: $(i != 2), id: $(i * step), name: T$(i:02), end: "$(day(i, 15))"}
            """,
                "data/b.py": "def tables(): return {'stage': [{'id': 99, 'name': 'ON'}]}",
            }
        )
        table = self.read("dat/stage.json")["stage"]
        self.assertEqual(table["num_results"], 4)
        self.assertEqual(
            [(row["id"], row["name"], row["cost"], row["end"]) for row in table["entry"]],
            [
                (1, "007", 5, "2037/12/31 23:59:59"),
                (10, "T01", 5, "2020/01/02 15:00:00"),
                (30, "T03", 5, "2020/01/04 15:00:00"),
                (99, "ON", 5, "2037/12/31 23:59:59"),
            ],
        )

    def test_messages_of_all_areas_make_one_table(self):
        self.build({"messages/a.yaml": "2: No\n1: Costs $5", "messages/b.yaml": "2: No"})
        rows = self.read("dat/sysmes.json")["sysmes"]["entry"]
        self.assertEqual(rows, [{"sysmes_id": 1, "text": "Costs $5"}, {"sysmes_id": 2, "text": "No"}])
        self.assert_refused({"messages/b.yaml": "2: Never"}, "messages/b.yaml", "another text in a.yaml")

    def test_mistakes_name_their_line(self):
        for text, phrase in [
            ("t:\n  key: id\n  rows: [{id: 1}, {id: 1}]", "already has a row"),
            ("t:\n  columns: [a]\n  rows: [[1, 2]]", "2 values for 1 columns"),
            ("t:\n  rows:\n    - {a: $missing}", "'missing' is not defined"),
            ("t:\n  rows: []\n  rows: []", "given twice"),
        ]:
            with self.subTest(phrase):
                self.assert_refused({"data/a.yaml": text}, "data/a.yaml:3", phrase)

    def test_only_what_changed_is_written_and_what_went_is_removed(self):
        self.build({"files/a.txt": "a", "files/b.txt": "b"})
        self.assertEqual(self.build({}), "")
        untouched = (self.out / "files/dat/sysmes.json").stat().st_mtime_ns
        (self.folder / "content/files/b.txt").unlink()
        self.build({"files/a.txt": "new"})
        self.assertEqual((self.out / "files/a.txt").read_text(), "new")
        self.assertFalse((self.out / "files/b.txt").exists())
        self.assertEqual((self.out / "files/dat/sysmes.json").stat().st_mtime_ns, untouched)

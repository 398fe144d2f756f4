"""content/sound/ becomes the sound project, the cue sheets with their banks, and the table of voices."""

import dataclasses

from ..errors import ContentError, check_keys, unknown
from ..sound import formats, music, reels
from ..source import located
from .tables import table_file

CUE_KEYS = ["sound", "score", "selector", "loop", "category", "volume", "limit", "curves"]
SPEAKER = {"mouth": 1.15, "pace": 1, "range": 1, "vibrato": 0.3, "rasp": 0.03}


def build(project):
    folder = project.root / "sound"
    if not folder.is_dir():
        return
    settings = project.load(folder / "project.yaml")
    project.add("sound/ORVN.acf", _project_file(settings))

    # Everything is set going before anything is waited for.
    sheets = [_Sheet(project, path, settings) for path in project.sources("sound/sheets/*.yaml")]
    _add_voices(project, project.load(folder / "voices.yaml"), settings)
    for sheet in sheets:
        sheet.add_files()


def _curve(source, settings):
    target = next(name for name in formats.TARGETS if name in source)
    points = source[target]
    if step := source.get("step"):
        points = [((index + edge) * step, value) for index, value in enumerate(points) for edge in (-0.4, 0.4)]
        points += [(1 - step / 2, points[-1][1]), (1, 0)]  # the game sets a control to 1 to switch it off
    if "variable" in source:
        return formats.Curve(target, points, variable=source["variable"])
    return formats.Curve(target, points, _look_up("control", source["control"], settings["controls"], source))


def _curves(source, settings):
    return [_curve(curve, settings) for curve in source.get("curves", [])]


def _look_up(kind, name, known, where):
    if name not in known:
        raise unknown(kind, name, known, where)
    return known[name]


def _project_file(settings):
    categories = [(c["id"], c["bus"], c["volume"], _curves(c, settings)) for c in settings["categories"].values()]
    return formats.project_file(categories, settings["controls"], settings["buses"])


def _finished(cue, name, source, settings):
    """The cue with what its sheet and its category say about it."""
    category = _look_up("category", source["category"], settings["categories"], source)
    return dataclasses.replace(
        cue,
        name=name,
        category=category["id"],
        priority=category["priority"],
        limit=source.get("limit", category["limit"]),
        volume=source.get("volume", 1),
        curves=_curves(source, settings),
    )


def _files(name, cues, with_bank):
    sheet, bank = formats.sheet_files(cues, with_bank)
    return {f"sound/{name}.acb": sheet, **({f"sound/{name}.awb": bank} if with_bank else {})}


class _Sheet:
    def __init__(self, project, path, settings):
        self._project, self._name, self._settings = project, path.stem, settings
        self._source = source = project.load(path)
        self._cues = {name: self._spelt_out(cue) for name, cue in source["cues"].items()}
        effects = {name: cue for name, cue in self._cues.items() if "score" not in cue}
        self._effects = project.compute(reels.effect_cues, effects) if effects else None
        self._music = {name: self._perform(cue) for name, cue in self._cues.items() if "score" in cue}

    def _spelt_out(self, cue):
        if isinstance(cue, str):
            return located({"category": self._source["category"], "sound": cue}, self._source["cues"])
        check_keys(cue, CUE_KEYS)
        return located({"category": self._source["category"], **cue}, cue)

    def _perform(self, cue):
        project = self._project
        library = project.load(project.root / "sound/figures.yaml")
        score = cue["score"]
        if isinstance(score, str):
            path = project.root / f"sound/scores/{score}.yaml"
            if not path.is_file():
                raise ContentError(f"there is no score '{score}'", cue)
            score = project.load(path)
        if "meters" in score:
            project.make(music.meter_files, self._name, score, library, where=score)
        return project.compute(music.perform, score, library)

    def add_files(self):
        made = {name: task.result() for name, task in self._music.items()}
        made |= self._effects.result() if self._effects else {}
        cues = [_finished(made[name], name, cue, self._settings) for name, cue in self._cues.items()]
        for path, data in _files(self._name, cues, self._source.get("bank", False)).items():
            self._project.add(path, data, self._source)


def _voice_sheet(name, lines, speaker, with_bank, settings):
    made = reels.voice_cues(lines, speaker)
    cues = [_finished(cue, cue_name, {"category": "voice"}, settings) for cue_name, cue in made.items()]
    return _files(name, cues, with_bank)


def _add_voices(project, voices, settings):
    rows = []
    for voice_id, speaker in voices["speakers"].items():
        row = {"id": voice_id, "type_menu": 2, "type_game": 0}
        for sheet, groups in voices["roles"][speaker.get("role", "character")].items():
            row[sheet] = f"VOICE_{sheet.upper()}_{voice_id:04d}"
            lines = {cue: line for group in groups for cue, line in voices["lines"][group].items()}
            project.make(_voice_sheet, row[sheet], lines, SPEAKER | speaker, sheet == "menu", settings, where=speaker)
        rows.append(row)
    project.add("dat/unit_voice.json", table_file("unit_voice", rows, "object"), voices)

"""content/messages/*.yaml, each a mapping from id to text, become one message table."""

from ..errors import ContentError
from .tables import table_file


def build(project):
    texts, origins = {}, {}
    for path in project.sources("messages/**/*.yaml"):
        messages = project.load(path)
        for number, text in messages.items():
            if not isinstance(number, int) or isinstance(text, (dict, list)):
                raise ContentError(f"'{number}' is not a message: write `id: text`", messages)
            text = "" if text is None else str(text)
            if texts.setdefault(number, text) != text:
                raise ContentError(f"message {number} has another text in {origins[number]}", messages)
            origins[number] = path.name
    rows = [{"sysmes_id": number, "text": texts[number]} for number in sorted(texts)]
    project.add("dat/sysmes.json", table_file("sysmes", rows))

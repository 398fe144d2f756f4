"""Reads a layout's source into a tree of boxes, with components and styles expanded."""

from .. import template
from ..errors import ContentError, check_keys, unknown
from ..source import as_list, located

PLACING = "size width height cell at offset margin"
ARRANGING = "children row column grid gap pad align justify surface"
EVERY_NODE = (
    f"{PLACING} {ARRANGING} style anchor scale rotation skew z visible opacity color tag class custom "
    "animations animation rest play loop speed idle sheets"
)
WIDGET = f"{EVERY_NODE} touch enabled picture insets"
LETTERS = "say font fontSize textColor outline glow shadow letterSpacing"
KEYS = {
    "node": f"{EVERY_NODE} sized",
    "layout": f"{EVERY_NODE} file",
    "sprite": f"{EVERY_NODE} picture flipX flipY blend",
    "image": f"{WIDGET} flipX flipY blend",
    "text": f"{EVERY_NODE} {LETTERS} touch lines valign lineSpacing bold italic underline blend overflow wrap",
    "button": f"{WIDGET} {LETTERS} pressed disabled icon",
    "panel": f"{WIDGET} fill clip",
    "scroll": f"{WIDGET} fill clip direction innerSize bounce scrollBar barColor",
    "bar": f"{WIDGET} percent direction",
    "slider": f"{WIDGET} progress thumb percent",
    "check": f"{WIDGET} mark selected",
    "particles": f"{EVERY_NODE} file",
    "group": f"{PLACING} {ARRANGING} style",
}
KEYS = {kind: set(keys.split()) for kind, keys in KEYS.items()}
ALL_KEYS = set().union(*KEYS.values())
GROUPS = ("group", "row", "column", "grid", "space")
FLOWS = ("row", "column", "grid")
MAX_DEPTH = 24
#: The share of a button's height that its icon takes, alone and beside a text.
ICON_SHARE, ICON_SHARE_WITH_TEXT = 0.56, 0.48


class Box:
    """A node, or a group that only arranges. Places are measured from the bottom left corner of the parent's box."""

    def __init__(self, kind, path, keys, scope):
        self.kind = kind
        *self.folders, self.name = path
        self.keys = keys
        self.scope = scope
        #: For keys that came from another file than the box's own, that file: names in them are looked up there.
        self.scopes = {}
        self.space = False
        self.children = []
        self.surface = "night"
        self.picture = None
        self.nested = None
        #: Whether the box simply covers its parent and shares its coordinates.
        self.transparent = False
        self.natural = [0, 0]
        self.wanted = [None, None]
        self.inner = None
        self.size = [0, 0]
        self.scale = [1, 1]
        self.anchor = [0.5, 0.5]
        self.corner = [0, 0]
        #: Where, within the box, the node's own coordinates have their origin.
        self.origin = [0, 0]

    @property
    def flow(self):
        return next((flow for flow in FLOWS if flow in self.keys), None)


def split_path(name):
    """A double slash is a slash in a name."""
    return [part.replace("\0", "/") for part in str("" if name is None else name).replace("//", "\0").split("/")]


class Reader:
    def __init__(self, library):
        self._library = library

    def root(self, layout):
        keys, scope = self._used(template.expand(layout.body, layout.scope.variables), layout.scope, 0)
        kind = keys.pop("kind", "node")
        if kind not in KEYS or kind in ("group", "layout"):
            raise unknown("kind of root", kind, KEYS, keys)
        return self._box(kind, keys.pop("name", "Layer"), keys, scope, 0)

    def _used(self, keys, scope, depth):
        """Resolves `use`, which starts a layout from a component or from another layout."""
        if "use" not in keys:
            return keys, scope
        self._check_depth(depth, keys)
        name = keys.pop("use")
        if str(name).endswith(".csb"):
            other = self._library.require("layout", name, scope, keys)
            base = template.expand(other.body, other.scope.variables)
            base, base_scope = self._used(base, other.scope, depth + 1)
            return self._overridden(base, base_scope, keys, scope), base_scope
        kind, inner, keys, scope = self._resolved(located({name: keys.pop("name", "Layer"), **keys}, keys), scope, depth)
        # The root keeps the name that the layout gives it, as it would without the component.
        named = {"name": inner} if inner else {}
        return located({"kind": "node" if kind == "group" else kind, **named, **keys}, keys), scope

    def _overridden(self, base, base_scope, keys, scope):
        """The keys of a definition under those of the place that uses it. Children and animations add up."""
        merged = located({**base, **keys}, keys)
        merged["scopes"] = {**base.get("scopes", {}), **{key: scope for key in keys}, **keys.get("scopes", {})}
        merged["children"] = self._scoped(base, base_scope) + self._scoped(keys, scope)
        if "animations" in base and "animations" in keys:
            merged["animations"] = located({**base["animations"], **keys["animations"]}, keys["animations"])
        return merged

    @staticmethod
    def _scoped(keys, scope):
        children = keys.get("children") or []
        if not isinstance(children, list):
            raise ContentError("'children' must be a list", keys)
        return [child if isinstance(child, tuple) else (child, scope, keys) for child in children]

    @staticmethod
    def _check_depth(depth, where):
        if depth > MAX_DEPTH:
            raise ContentError("this definition contains itself", where)

    def _resolved(self, item, scope, depth):
        """Returns (kind, name, keys, scope), having replaced a component by what it stands for."""
        self._check_depth(depth, item)
        (kind, name), *rest = item.items()
        keys = located(dict(rest), item)
        if kind == "space":
            return "group", None, located({"size": name, "space": True}, item), scope
        if kind in GROUPS:
            return "group", None, keys if kind == "group" else located({kind: name or 0, **keys}, item), scope
        if kind in KEYS:
            return kind, name, keys, scope
        component = self._library.find("component", kind, scope)
        if not component:
            raise unknown("kind (the first key)", kind, [*KEYS, *GROUPS, *self._library.names("component")], item)

        body = located(component.body, component.body)
        variables = {**component.scope.variables, "name": name}
        for parameter, default in body.pop("params", {}).items():
            variables[parameter] = (
                keys.pop(parameter) if parameter in keys else template.expand(default, variables, body)
            )
        try:
            base = template.expand(body, variables)
        except ContentError as error:
            raise ContentError(f"in the component '{kind}': {error}", item) from None
        kind, inner_name, base, base_scope = self._resolved(base, component.scope, depth + 1)
        return kind, inner_name, self._overridden(base, base_scope, keys, scope), base_scope

    def _styled(self, names, scope, where, depth=0):
        self._check_depth(depth, where)
        keys, scopes = {}, {}
        for name in names.split() if isinstance(names, str) else as_list(names):
            style = self._library.require("style", name, scope, where)
            own = template.expand(style.body, style.scope.variables)
            check_keys(own, ALL_KEYS)
            base, base_scopes = self._styled(own.pop("style", None), style.scope, own, depth + 1)
            keys.update({**base, **own})
            scopes.update({**base_scopes, **{key: style.scope for key in own}})
        return keys, scopes

    def _box(self, kind, name, keys, scope, depth):
        self._check_depth(depth, keys)
        scopes, space = keys.pop("scopes", {}), keys.pop("space", False)
        keys = located({**keys.pop("arrange", {}), **keys}, keys)
        check_keys(keys, KEYS[kind], f"key for a {kind}")
        if kind == "text" and "color" in keys:
            keys["textColor"] = keys.pop("color")
        default = f"default-{kind}"
        styles = keys.get("style") or []
        styles = styles.split() if isinstance(styles, str) else styles
        # A button that names a picture of its own gets none of the default button's looks.
        if self._library.find("style", default, scope) and not (kind == "button" and "picture" in keys):
            styles = [default, *styles]
        styled, style_scopes = self._styled(styles, scopes.get("style", scope), keys)
        if kind == "text" and "color" in styled:
            styled["textColor"] = styled.pop("color")
        if "picture" in keys and "size" not in keys and kind == "button":
            styled.pop("size", None)
        styled = {key: value for key, value in styled.items() if key in KEYS[kind]}
        merged = located({key: value for key, value in {**styled, **keys}.items() if value is not None}, keys)

        box = Box(kind, split_path(name), merged, scope)
        box.space = space
        box.scopes = {**{key: each for key, each in style_scopes.items() if key not in keys}, **scopes}
        for item, child_scope, parent_keys in self._button_face(box) + self._scoped(merged, scope):
            if not isinstance(item, dict) or not item:
                item = located({"node": item}, parent_keys)
            self._adopt(box, self._box(*self._resolved(item, child_scope, depth), depth + 1))
        return box

    def _button_face(self, box):
        """An icon is a child of its button; a text beside it cannot be the button's title, so it is a child too."""
        keys = box.keys
        if "icon" not in keys:
            return []
        height = keys.get("height") or as_list(keys.get("size", 64))[-1]
        height = height if isinstance(height, (int, float)) else 64
        name = str(keys["icon"])
        picture = name if "/" in name or name.endswith(".png") else f"icon/{name}"
        icon = {"sprite": "icon", "picture": picture, "color": "white" if picture == name else "text"}
        icon["size"] = round(height * (ICON_SHARE_WITH_TEXT if "say" in keys else ICON_SHARE))
        face = [located(icon, keys)]
        if "say" in keys:
            face.append(located({"text": "label", "say": keys.pop("say"), "fontSize": keys.get("fontSize")}, keys))
        row = located({"row": 8, "offset": [0, 2], "children": face}, keys)
        return [(row, box.scopes.get("icon", box.scope), keys)]

    def _adopt(self, parent, child):
        """A path that begins with the name of an earlier node leads into that node."""
        for earlier, path in self._declared(parent, []):
            if child.folders[: len(path)] == path:
                child.folders = child.folders[len(path) :]
                return self._adopt(earlier, child)
        parent.children.append(child)

    def _declared(self, box, found):
        for child in box.children:
            if child.kind == "group":
                self._declared(child, found)
            else:
                found.append((child, [*child.folders, child.name]))
        return found

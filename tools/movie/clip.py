"""Builders for the clip file (docs/clip-format.md): symbols, children and keys as plain
dicts, and the pictures they use, collected in one Movie and written in a fixed order."""
import json
from pathlib import Path

from paint import Canvas, LIB

PICTURE_DIR = "menuSplash"  # pictures live in lib/menuSplash/


def key(frame, tween=None, ease=None, **pose):
    k = {"frame": int(frame)}
    for name in ("x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible"):
        if name in pose:
            v = pose.pop(name)
            k[name] = v if isinstance(v, bool) else round(float(v), 3)
    if "scale" in pose:
        s = round(float(pose.pop("scale")), 3)
        k["scaleX"] = s
        k["scaleY"] = s
    if pose:
        raise ValueError(f"unknown key fields {sorted(pose)}")
    if tween:
        k["tween"] = True
        if ease and ease != "linear":
            k["ease"] = ease
    return k


def _child(kind, name=None, keys=None, frm=None, to=None, mouse=None, hit_area=False, **pose):
    c = {"type": kind}
    if name:
        c["name"] = name
    if keys:
        c["keys"] = keys
    elif pose:
        c["keys"] = [key(1, **pose)]
    if frm is not None:
        c["from"] = int(frm)
    if to is not None:
        c["to"] = int(to)
    if mouse is False:
        c["mouseEnabled"] = False
    if hit_area:
        c["hitArea"] = True
    return c


def bitmap(image, frame_rect=None, **kw):
    c = _child("bitmap", **kw)
    c["image"] = image
    if frame_rect:
        c["frame"] = [int(v) for v in frame_rect]
    return c


def shape(paths, **kw):
    c = _child("shape", **kw)
    c["paths"] = paths
    return c


def path(commands, fill=None, stroke=None, width=None):
    p = {}
    if fill is not None:
        p["fill"] = colour(fill)
    if stroke is not None:
        p["stroke"] = colour(stroke)
        p["strokeWidth"] = width if width is not None else 1
    p["commands"] = [[c[0]] + [round(float(v), 2) for v in c[1:]] for c in commands]
    return p


def rounded_rect_commands(x, y, w, h, r):
    return [["M", x + r, y], ["L", x + w - r, y], ["Q", x + w, y, x + w, y + r],
            ["L", x + w, y + h - r], ["Q", x + w, y + h, x + w - r, y + h],
            ["L", x + r, y + h], ["Q", x, y + h, x, y + h - r],
            ["L", x, y + r], ["Q", x, y, x + r, y], ["Z"]]


def colour(argb: int) -> str:
    return f"#{argb & 0xFFFFFFFF:08X}"


def text(content, size, color=0xFFFFFF, align="left", box=None, font="fonts/sans.ttf", **kw):
    c = _child("text", **kw)
    c["text"] = content
    c["font"] = font
    c["size"] = size
    c["color"] = f"#{color & 0xFFFFFF:06X}"
    c["align"] = align
    if box:
        c["box"] = [int(box[0]), int(box[1])]
    return c


def nested(symbol, kind="clip", **kw):
    c = _child(kind, **kw)
    c["symbol"] = symbol
    return c


def hit_rect(x, y, w, h, name=None):
    return shape([path([["R", x, y, w, h]], fill=0xFF000000)], name=name, hit_area=True)


class Movie:
    def __init__(self):
        self.symbols = {}
        self.pictures = {}  # file name in lib/ -> Canvas
        self.design_only = set()  # pictures the finer sets leave out (they gain nothing drawn finer)
        self.sounds = {}

    def picture(self, name: str, canvas: Canvas, finer=True) -> str:
        """Adds a picture; finer=False leaves it out of the finer sets, so the game enlarges
        the design-size one (for a picture with no edge, which looks the same that way)."""
        file = f"{PICTURE_DIR}/{name}.png"
        if file in self.pictures:
            raise ValueError(f"picture {name} made twice")
        self.pictures[file] = canvas
        if not finer:
            self.design_only.add(file)
        return file

    def symbol(self, name, children, frames=1, labels=None):
        if name in self.symbols:
            raise ValueError(f"symbol {name} made twice")
        s = {"frames": int(frames)} if frames != 1 else {}
        if labels:
            s["labels"] = labels
        s["children"] = children
        self.symbols[name] = s
        return name

    def button(self, name, up, over=None, down=None, hit=None):
        s = {"kind": "button", "up": up}
        if over:
            s["over"] = over
        if down:
            s["down"] = down
        if hit:
            s["hit"] = hit
        self.symbols[name] = s
        return name

    def pivot(self, name, canvas: Canvas, ax, ay, finer=True):
        """A one-frame symbol holding a picture with (ax, ay) of it at the origin, so the
        timeline can turn and scale it about that point."""
        file = self.picture(name, canvas, finer)
        return self.symbol("art_" + name, [bitmap(file, x=-ax, y=-ay)])

    def check(self) -> None:
        """The rules the player enforces, caught here with a clearer name."""
        for name, s in self.symbols.items():
            frames = s.get("frames", 1)
            for c in s.get("children", []):
                ks = [k["frame"] for k in c.get("keys", [])]
                if any(b <= a for a, b in zip(ks, ks[1:])) or any(not 1 <= f <= frames for f in ks):
                    raise ValueError(f"{name}.{c.get('name', '?')}: keys {ks} not rising within 1..{frames}")
                if c.get("type") in ("clip", "button") and c["symbol"] not in self.symbols:
                    raise ValueError(f"{name}.{c.get('name', '?')}: no symbol {c['symbol']}")
                if c.get("type") == "bitmap" and not (c["image"] in self.pictures or (LIB / c["image"]).is_file()):
                    raise ValueError(f"{name}.{c.get('name', '?')}: no picture {c['image']}")

    def write_pictures(self, root: Path, finer=False) -> None:
        """The pictures into root/menuSplash/, where the ones no longer made go; a finer
        set (finer=True) without those made at design size only."""
        self.check()
        out_dir = root / PICTURE_DIR
        out_dir.mkdir(parents=True, exist_ok=True)
        files = sorted(f for f in self.pictures if not (finer and f in self.design_only))
        wanted = {Path(f).name for f in files}
        for old in out_dir.glob("*.png"):
            if old.name not in wanted:
                old.unlink()
        for file in files:
            self.pictures[file].save(root / file)

    def write(self, json_path: Path) -> None:
        self.write_pictures(LIB)
        doc = {"format": "vantrel-clips", "version": 1,
               "sounds": dict(sorted(self.sounds.items())),
               "symbols": dict(sorted(self.symbols.items()))}
        json_path.write_text(json.dumps(doc, indent=1, ensure_ascii=False) + "\n", encoding="utf-8")

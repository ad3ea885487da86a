"""The table's physics layout in canvas pixels: the pictures are drawn to fit it exactly."""
import math

# Closed cushion outline (corner k to k+1, last back to first); clockwise on screen.
OUTLINE = [
    (4, 79), (32, 50), (65, 80), (283, 80), (308, 56), (332, 56),
    (356, 80), (572, 80), (603, 50), (634, 81), (602, 113), (602, 305),
    (630, 338), (604, 369), (568, 335), (360, 335), (335, 359), (304, 359),
    (277, 335), (70, 335), (34, 370), (3, 338), (36, 304), (36, 115),
]

# Pocket points, in the order the boards create them.
POCKETS = [(34, 79), (319, 69), (604, 79), (604, 339), (319, 346), (34, 339)]

# Each pocket's cup: indexes of the outline corners jaw-back-jaw around it.
CUPS = [(23, 0, 1, 2), (3, 4, 5, 6), (7, 8, 9, 10), (11, 12, 13, 14), (15, 16, 17, 18), (19, 20, 21, 22)]

# Segments that are long cushions (start corner index).
LONG_CUSHIONS = {2, 6, 10, 14, 18, 22}

HEAD_SPOT = (120, 210)
FOOT_SPOT = (451, 215.5)

# The table picture (drawn at the canvas origin).
TABLE_W, TABLE_H = 640, 390
TABLE_TOP, TABLE_BOTTOM = 36, 374  # outer edge of the wooden frame
CUSHION_W = 12                      # rubber band behind every outline segment
HOLE_R = 17                         # transparent hole round each pocket point

# Shadow masks (top-left corners where the boards place them).
MASK_RIGHT_POS = (603, 96)
MASK_BOTTOM_POS = (53, 336)


def segments():
    n = len(OUTLINE)
    return [(OUTLINE[i], OUTLINE[(i + 1) % n]) for i in range(n)]


def outward_normal(a, b):
    """Unit normal of segment a->b pointing away from the playing area."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    ln = math.hypot(dx, dy)
    return dy / ln, -dx / ln


def offset_outline(dist):
    """The outline pushed outwards by `dist`, corners mitred."""
    segs = segments()
    n = len(segs)
    lines = []
    for a, b in segs:
        nx, ny = outward_normal(a, b)
        lines.append(((a[0] + nx * dist, a[1] + ny * dist), (b[0] + nx * dist, b[1] + ny * dist)))
    pts = []
    for i in range(n):
        prev, cur = lines[i - 1], lines[i]
        pts.append(_intersect(prev, cur))
    return pts  # pts[i] is the offset of OUTLINE[i]


def _intersect(l1, l2):
    (x1, y1), (x2, y2) = l1
    (x3, y3), (x4, y4) = l2
    d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if abs(d) < 1e-9:
        return x2, y2
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d
    return x1 + t * (x2 - x1), y1 + t * (y2 - y1)

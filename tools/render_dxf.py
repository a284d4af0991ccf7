"""Renders a hidden-line drawing from a DXF file to PNG with ezdxf's drawing add-on and
matplotlib: visible lines black over hidden lines red and thinner, on white.

Usage: render_dxf.py FILE.dxf OUT.png [EXPECT.txt]
The file must read and audit without errors. Each line of EXPECT.txt is one of
  visible X Y    a black line passes within 3 pixels of the drawing point (X, Y)
  hidden X Y     a red line passes within 3 pixels of it
  empty X Y      nothing is drawn within 3 pixels of it
The picture must never be blank. Exits 0 when all of that holds, and prints what does not.
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.image
import matplotlib.pyplot as plt

import ezdxf
from ezdxf import bbox
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend

VISIBLE_LAYER = "FACETRIX_VISIBLE"
HIDDEN_LAYER = "FACETRIX_HIDDEN"
WIDTH = 800
NEAR = 3


class LayerColours(Frontend):
    """Draws each entity in the colour of its layer instead of its own."""

    def override_properties(self, entity, properties):
        if entity.dxf.layer == HIDDEN_LAYER:
            properties.color = "#d01010"
            properties.lineweight = 0.18
        else:
            properties.color = "#000000"
            properties.lineweight = 0.35


def render(doc, png):
    msp = doc.modelspace()
    box = bbox.extents(msp)
    if not box.has_data:
        raise SystemExit("the drawing holds nothing to render")
    (x0, y0, _), (x1, y1, _) = box.extmin, box.extmax
    margin = 0.05 * max(x1 - x0, y1 - y0, 1e-9)
    x0, y0, x1, y1 = x0 - margin, y0 - margin, x1 + margin, y1 + margin
    height = max(1, round(WIDTH * (y1 - y0) / (x1 - x0)))
    fig = plt.figure(figsize=(WIDTH / 100, height / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    ctx.set_current_layout(msp)
    ctx.current_layout_properties.set_colors("#ffffff")
    # Hidden lines first, so that visible lines lying over them stay on top.
    frontend = LayerColours(ctx, MatplotlibBackend(ax, adjust_figure=False))
    frontend.draw_layout(msp, finalize=False, filter_func=lambda e: e.dxf.layer == HIDDEN_LAYER)
    frontend.draw_layout(msp, finalize=True, filter_func=lambda e: e.dxf.layer != HIDDEN_LAYER)
    ax.set_xlim(x0, x1)
    ax.set_ylim(y0, y1)
    ax.set_aspect("auto")
    ax.axis("off")
    fig.savefig(png, dpi=100, facecolor="white")
    plt.close(fig)
    return (x0, y0, x1, y1), (WIDTH, height)


def kind(rgb):
    r, g, b = rgb[:3]
    if r < 0.35 and g < 0.35 and b < 0.35:
        return "visible"
    if r > 0.6 and g < 0.45 and b < 0.45:
        return "hidden"
    if r > 0.9 and g > 0.9 and b > 0.9:
        return "empty"
    return "other"


def main(path, png, expect=None):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    problems = [str(e) for e in auditor.errors]
    (x0, y0, x1, y1), (w, h) = render(doc, png)
    image = matplotlib.image.imread(png)
    h, w = image.shape[0], image.shape[1]
    inked = int((image[:, :, :3].min(axis=2) <= 0.9).sum())
    if inked == 0:
        problems.append("the picture is blank")

    def around(x, y):
        col = round((x - x0) / (x1 - x0) * (w - 1))
        row = round((y1 - y) / (y1 - y0) * (h - 1))
        for r in range(max(0, row - NEAR), min(h, row + NEAR + 1)):
            for c in range(max(0, col - NEAR), min(w, col + NEAR + 1)):
                yield kind(image[r][c])

    for line in open(expect) if expect else []:
        words = line.split()
        if not words:
            continue
        want, x, y = words[0], float(words[1]), float(words[2])
        seen = set(around(x, y))
        if want == "empty":
            if seen != {"empty"}:
                problems.append(f"({x}, {y}): expected nothing drawn, found {sorted(seen)}")
        elif want not in seen:
            problems.append(f"({x}, {y}): expected a {want} line, found {sorted(seen)}")
    for p in problems:
        print(p)
    print(f"{png}: a picture of {w} x {h} pixels, {inked} of them drawn on")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))

"""Renders a hidden-line drawing from a DXF file to PNG with ezdxf's drawing add-on and
matplotlib: visible lines black over hidden lines red and thinner, on white, under a title and
over a legend ("black: visible", "red: hidden").

Usage: render_dxf.py [--title TEXT] FILE.dxf OUT.png [EXPECT.txt]
TEXT names what is drawn (the body and the view); without it the title is the file's name.
The file must read and audit without errors. Each line of EXPECT.txt is one of
  visible X Y    a black line passes within 3 pixels of the drawing point (X, Y)
  hidden X Y     a red line passes within 3 pixels of it
  empty X Y      nothing is drawn within 3 pixels of it
The drawing must never be blank. Exits 0 when all of that holds, and prints what does not.
"""
import argparse
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.image
import matplotlib.lines
import matplotlib.pyplot as plt

import ezdxf
from ezdxf import bbox
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend

VISIBLE_LAYER = "FACETRIX_VISIBLE"
HIDDEN_LAYER = "FACETRIX_HIDDEN"
VISIBLE_COLOUR, VISIBLE_WEIGHT = "#000000", 0.35
HIDDEN_COLOUR, HIDDEN_WEIGHT = "#d01010", 0.18
WIDTH = 800
DPI = 100
TITLE_BAND = 34  # pixels above the drawing
LEGEND_BAND = 26  # pixels below it
NEAR = 3


class LayerColours(Frontend):
    """Draws each entity in the colour of its layer instead of its own."""

    def override_properties(self, entity, properties):
        if entity.dxf.layer == HIDDEN_LAYER:
            properties.color = HIDDEN_COLOUR
            properties.lineweight = HIDDEN_WEIGHT
        else:
            properties.color = VISIBLE_COLOUR
            properties.lineweight = VISIBLE_WEIGHT


def points(lineweight):
    """The line width in points that the drawing add-on gives a lineweight (at least a pixel)."""
    return max(lineweight, 72 / DPI)


def add_title_and_legend(fig, title, total):
    """The title centred in the band above the drawing, the key in the band below it."""
    fig.text(0.5, 1 - (TITLE_BAND / 2) / total, title, ha="center", va="center", fontsize=13)
    y = (LEGEND_BAND / 2) / total
    for x, colour, weight, label in (
        (0.30, VISIBLE_COLOUR, VISIBLE_WEIGHT, "black: visible"),
        (0.56, HIDDEN_COLOUR, HIDDEN_WEIGHT, "red: hidden"),
    ):
        fig.add_artist(
            matplotlib.lines.Line2D(
                [x, x + 0.05], [y, y], color=colour, linewidth=points(weight)
            )
        )
        fig.text(x + 0.06, y, label, ha="left", va="center", fontsize=10)


def render(doc, png, title):
    msp = doc.modelspace()
    box = bbox.extents(msp)
    if not box.has_data:
        raise SystemExit("the drawing holds nothing to render")
    (x0, y0, _), (x1, y1, _) = box.extmin, box.extmax
    margin = 0.05 * max(x1 - x0, y1 - y0, 1e-9)
    x0, y0, x1, y1 = x0 - margin, y0 - margin, x1 + margin, y1 + margin
    height = max(1, round(WIDTH * (y1 - y0) / (x1 - x0)))
    total = TITLE_BAND + height + LEGEND_BAND
    fig = plt.figure(figsize=(WIDTH / DPI, total / DPI), dpi=DPI)
    ax = fig.add_axes([0, LEGEND_BAND / total, 1, height / total])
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
    add_title_and_legend(fig, title, total)
    fig.savefig(png, dpi=DPI, facecolor="white")
    plt.close(fig)
    return (x0, y0, x1, y1)


def kind(rgb):
    r, g, b = rgb[:3]
    if r < 0.35 and g < 0.35 and b < 0.35:
        return "visible"
    if r > 0.6 and g < 0.45 and b < 0.45:
        return "hidden"
    if r > 0.9 and g > 0.9 and b > 0.9:
        return "empty"
    return "other"


def main(path, png, expect=None, title=None):
    if title is None:
        title = os.path.splitext(os.path.basename(path))[0].replace("_", " ")
    try:
        doc = ezdxf.readfile(path)
    except (IOError, ezdxf.DXFError) as e:
        print(f"{path}: cannot read the drawing: {e}")
        return 2
    auditor = doc.audit()
    problems = [str(e) for e in auditor.errors]
    x0, y0, x1, y1 = render(doc, png, title)
    image = matplotlib.image.imread(png)
    # The drawing alone, between the title band and the legend band.
    drawing = image[TITLE_BAND : image.shape[0] - LEGEND_BAND]
    h, w = drawing.shape[0], drawing.shape[1]
    inked = int((drawing[:, :, :3].min(axis=2) <= 0.9).sum())
    if inked == 0:
        problems.append("the drawing is blank")

    def around(x, y):
        col = round((x - x0) / (x1 - x0) * (w - 1))
        row = round((y1 - y) / (y1 - y0) * (h - 1))
        for r in range(max(0, row - NEAR), min(h, row + NEAR + 1)):
            for c in range(max(0, col - NEAR), min(w, col + NEAR + 1)):
                yield kind(drawing[r][c])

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
    print(f"{png}: a picture of {image.shape[1]} x {image.shape[0]} pixels, a drawing of"
          f" {w} x {h} pixels, {inked} of them drawn on")
    return 1 if problems else 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser(
        description="Renders a hidden-line drawing from a DXF file to PNG."
    )
    parser.add_argument("--title", help="what is drawn: the body and the view")
    parser.add_argument("dxf", help="the DXF file of the drawing")
    parser.add_argument("png", help="the PNG file to write")
    parser.add_argument("expect", nargs="?", help="points to check, one a line")
    args = parser.parse_args()
    sys.exit(main(args.dxf, args.png, args.expect, args.title))

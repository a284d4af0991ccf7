"""Writes DXF files with ezdxf for the polyline reader's tests, and what the reader must make of
each: the points in world coordinates as ezdxf maps them, or the error code it must throw.

Usage: write_polylines.py FOLDER
Writes FOLDER/<name>.dxf and FOLDER/manifest.txt, whose lines are
  ok NAME COUNT NX NY NZ                    followed by COUNT lines "X Y Z BULGE"
  error NAME CODE
"""
import os
import sys

import ezdxf
from ezdxf.math import Vec3

VERSIONS = ["R12", "R2000", "R2010", "R2018"]

SQUARE = [(0, 0, 0), (4, 0, 0), (4, 3, 0), (0, 3, 0)]
# A slot: two half circles joined by straight sides (x, y, bulge).
SLOT = [(0, 0, 0), (6, 0, 1), (6, 2, 0), (0, 2, 1)]
# A bulge on every side, both signs.
ROUNDED = [(1, 0, 0.25), (5, 1, -0.5), (4, 4, 0.1), (0, 3, 0)]

CLOSED_CASES = [
    ("square", SQUARE, {}),
    ("elevated", SQUARE, {"elevation": (0, 0, 5)}),
    ("downward", SLOT, {"extrusion": (0, 0, -1)}),
    ("tilted", ROUNDED, {"extrusion": (1, 1, 1), "elevation": (0, 0, 2.5)}),
    ("near_axis", SQUARE, {"extrusion": (0.01, 0, 1)}),
    ("sideways", SLOT, {"extrusion": (1, 0, 0), "elevation": (0, 0, -3)}),
]

ERROR_OPEN = 68
ERROR_3D = 69
ERROR_NO_POLYLINE = 67


def polyline2d(msp, points, attribs, close=True):
    pl = msp.add_polyline2d([(x, y) for x, y, _ in points], format="xy", close=close,
                            dxfattribs=attribs)
    for v, (_, _, b) in zip(pl.vertices, points):
        v.dxf.bulge = b
    return pl


def world_points(pl):
    ocs = pl.ocs()
    z = pl.dxf.elevation.z if pl.dxf.hasattr("elevation") else 0.0
    out = []
    for v in pl.vertices:
        loc = v.dxf.location
        w = ocs.to_wcs(Vec3(loc.x, loc.y, z))
        out.append((w.x, w.y, w.z, v.dxf.bulge))
    return out


def main(folder):
    manifest = []
    for version in VERSIONS:
        for name, points, attribs in CLOSED_CASES:
            doc = ezdxf.new(version)
            msp = doc.modelspace()
            # Entities before the polyline that the reader passes over.
            msp.add_line((0, 0), (1, 1))
            msp.add_circle((2, 2), 1)
            pl = polyline2d(msp, points, dict(attribs))
            file_name = f"{version}_{name}"
            doc.saveas(os.path.join(folder, file_name + ".dxf"))
            n = Vec3(pl.dxf.extrusion).normalize() if pl.dxf.hasattr("extrusion") else Vec3(0, 0, 1)
            pts = world_points(pl)
            manifest.append(f"ok {file_name} {len(pts)} {n.x!r} {n.y!r} {n.z!r}")
            manifest.extend(f"{x!r} {y!r} {z!r} {b!r}" for x, y, z, b in pts)

        refused = []
        doc = ezdxf.new(version)
        polyline2d(doc.modelspace(), SQUARE, {}, close=False)
        refused.append(("open", doc, ERROR_OPEN))
        doc = ezdxf.new(version)
        doc.modelspace().add_polyline3d([(0, 0, 0), (1, 0, 1), (1, 1, 2)], close=True)
        refused.append(("polyline3d", doc, ERROR_3D))
        doc = ezdxf.new(version)
        mesh = doc.modelspace().add_polyface()
        mesh.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
        # A polyface mesh carries no closed bit, which is tested first.
        refused.append(("polyface", doc, ERROR_OPEN))
        if version != "R12":
            doc = ezdxf.new(version)
            doc.modelspace().add_lwpolyline([(0, 0), (1, 0), (1, 1)], close=True)
            refused.append(("lwpolyline_only", doc, ERROR_NO_POLYLINE))
        for name, doc, code in refused:
            file_name = f"{version}_{name}"
            doc.saveas(os.path.join(folder, file_name + ".dxf"))
            manifest.append(f"error {file_name} {code}")

    with open(os.path.join(folder, "manifest.txt"), "w") as f:
        f.write("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])

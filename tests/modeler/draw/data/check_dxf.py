"""Reads a DXF file with ezdxf, audits it and compares it with expectations.

Usage: check_dxf.py FILE.dxf EXPECT.txt
Each line of EXPECT.txt is one of
  count TYPE N                      N entities of TYPE in model space
  3dface K x0 y0 z0 ... x3 y3 z3    corners of the K-th 3DFACE (from 0)
  polyface K VERTICES FACES         the K-th POLYLINE is a polyface mesh of that size
  layer TYPE LAYER                  every entity of TYPE lies on LAYER
  onlayer LAYER N                   N entities lie on LAYER
Exits 0 when the file reads, audits without errors and meets every line.
"""
import sys

import ezdxf


def main(path, expect_path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    problems = [str(e) for e in auditor.errors]
    msp = doc.modelspace()
    by_type = {}
    for e in msp:
        by_type.setdefault(e.dxftype(), []).append(e)
    with open(expect_path) as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if w[0] == "count":
                n = len(by_type.get(w[1], []))
                if n != int(w[2]):
                    problems.append(f"{w[1]}: {n} entities, expected {w[2]}")
            elif w[0] == "3dface":
                face = by_type["3DFACE"][int(w[1])]
                want = [float(x) for x in w[2:]]
                got = [c for n in ("vtx0", "vtx1", "vtx2", "vtx3") for c in face.dxf.get(n)]
                if any(abs(a - b) > 1e-12 for a, b in zip(got, want)):
                    problems.append(f"3DFACE {w[1]}: corners {got}, expected {want}")
            elif w[0] == "polyface":
                p = by_type["POLYLINE"][int(w[1])]
                verts = [v for v in p.vertices if v.is_poly_face_mesh_vertex]
                faces = [v for v in p.vertices if v.is_face_record]
                if p.get_mode() != "AcDbPolyFaceMesh" or len(verts) != int(w[2]) \
                        or len(faces) != int(w[3]):
                    problems.append(f"POLYLINE {w[1]}: {p.get_mode()} with {len(verts)} "
                                    f"vertices and {len(faces)} faces")
            elif w[0] == "layer":
                for e in by_type.get(w[1], []):
                    if e.dxf.layer != w[2]:
                        problems.append(f"{w[1]} on layer {e.dxf.layer}")
            elif w[0] == "onlayer":
                n = sum(1 for e in msp if e.dxf.layer == w[1])
                if n != int(w[2]):
                    problems.append(f"{w[1]}: {n} entities, expected {w[2]}")
            else:
                problems.append(f"unknown expectation: {line.strip()}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))

"""Reads a DXF file the demo wrote with ezdxf and prints what its model space holds."""
import collections
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
kinds = collections.Counter(e.dxftype() for e in doc.modelspace())
print("demo: ezdxf reads %s: %s" % (sys.argv[1], ", ".join(
    "%d %s" % (n, k) for k, n in sorted(kinds.items()))))

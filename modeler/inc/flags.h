// flags.h - the public flag bits of bodies, vertices, faces and edges (bits 0 to 5 of the flag
// word).
#ifndef FACETRIX_FLAGS_H
#define FACETRIX_FLAGS_H

namespace Facetrix {

// Body flags.
const unsigned kIntervalValidFlag = 1;    // the cached bounding box is valid
const unsigned kNegatedFlag = 2;          // the body is a complement
const unsigned kShowHiddenLinesFlag = 4;  // hidden-line display also outputs hidden pieces
const unsigned kWireframeFlag = 8;        // no hidden-line removal for this body
const unsigned kShowApproxEdgesFlag = 16; // display smooth edges that are not silhouettes
const unsigned kShowBridgeEdgesFlag = 32; // display bridge edges

// Vertex flags.
const unsigned kDisplayedVertexFlag = 1; // end vertex of a piece output by the last display
// (Bit value 2 of the vertex flags is reserved: never set or tested.)

// Face flags.
const unsigned kFrontFaceFlag = 1;  // faced the viewer in the last display; has a projected box
const unsigned kConvexFaceFlag = 2; // known to be convex

// Edge flags.
const unsigned kApproxEdgeFlag = 1;    // smooth edge: both faces lie on the same surface
const unsigned kBridgeEdgeFlag = 2;    // between coplanar faces, or joining two loops of one face
const unsigned kDisplayedEdgeFlag = 4; // output by the last hidden-line display

} // namespace Facetrix
#endif

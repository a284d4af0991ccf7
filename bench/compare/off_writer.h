// off_writer.h - a body's own triangulation written as an OFF file, the input the other
// modelers of the comparison read.
#ifndef FACETRIX_BENCH_OFF_WRITER_H
#define FACETRIX_BENCH_OFF_WRITER_H
#include <string>
#include "facetrix.h"

namespace compare {

// Writes every face's triangles (Face::triangulate) over the body's vertices, numbered in list
// order. Returns false when the file cannot be written.
bool writeOff(const Facetrix::Body& body, const std::string& path);

} // namespace compare
#endif

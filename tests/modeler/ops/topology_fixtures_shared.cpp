// The hand-built bodies and the consistency check of the boundary-model tests, built into this
// test program too.
#include "topology/topology_fixtures.cpp"

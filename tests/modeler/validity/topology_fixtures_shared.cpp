// The hand-built bodies of the boundary-model tests, built into this test program too.
#include "topology/topology_fixtures.cpp"

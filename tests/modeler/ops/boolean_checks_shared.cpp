// The thorough check of Boolean results and its test bodies, built into this test program too.
#include "boolean/check_body.cpp"

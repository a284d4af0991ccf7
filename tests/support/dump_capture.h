// dump_capture.h - what a debug dump writes, as a string.
#ifndef FACETRIX_TEST_DUMP_CAPTURE_H
#define FACETRIX_TEST_DUMP_CAPTURE_H
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fixtures {
template <class Write> std::string captured(Write write) {
    char* text = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&text, &size);
    write(f);
    fclose(f);
    std::string r(text, size);
    free(text);
    return r;
}
} // namespace fixtures
#endif

// The DXF file-name rule: ".dxf" is appended unless the name already ends so.
#include <cctype>
#include <cstring>
#include "dxf.h"
#include "errors.h"

namespace Facetrix {

std::string appendDxfExtension(const std::string& name) {
    const std::size_t n = name.size() < 4 ? name.size() : 4;
    std::string tail = name.substr(name.size() - n);
    for (char& c : tail)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".dxf" ? name : name + ".dxf";
}

void appendDxfExtension(const char* name, char* result, std::size_t size) {
    const std::string full = appendDxfExtension(std::string(name));
    if (full.size() + 1 > size) {
        if (size > 0)
            result[0] = '\0';
        throw eBadInput;
    }
    std::memcpy(result, full.c_str(), full.size() + 1);
}

void appendDxfExtension(const char* const name, char* const result) {
    // The caller sized the buffer for the name and ".dxf" with its NUL.
    appendDxfExtension(name, result, std::strlen(name) + 5);
}

} // namespace Facetrix

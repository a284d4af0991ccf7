// Fuzz target: the install store reader on arbitrary bytes. Each section is read in store
// order as an install run reads it; whatever reads completely must save and read back to the
// same bytes, and nothing may crash or allocate beyond what the input holds.
#include "auto_load.h"
#include "directories.h"
#include "files.h"
#include "icons.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace VeskInstallerFileTools;

namespace {

struct Catalogue {
    AutoLoadInfos autoLoads;
    Icons icons;
    Directories directories;
    Files files;

    bool load(StoreStream& s) {
        bool a = autoLoads.load(s);
        bool i = icons.load(s);
        bool d = directories.load(s);
        bool f = files.load(s);
        return a && i && d && f;
    }
    bool save(StoreStream& s) {
        return autoLoads.save(s) && icons.save(s) && directories.save(s) && files.save(s);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryStream in(std::vector<std::uint8_t>(data, data + size));
    Catalogue first;
    if (!first.load(in))
        return 0;
    MemoryStream once;
    if (!first.save(once))
        __builtin_trap();
    MemoryStream again(once.bytes());
    Catalogue second;
    MemoryStream twice;
    if (!second.load(again) || !second.save(twice) || twice.bytes() != once.bytes())
        __builtin_trap();
    return 0;
}

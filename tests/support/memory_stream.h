// memory_stream.h - a saved-body byte stream held in memory (tests and the fuzz target).
#ifndef FACETRIX_TEST_MEMORY_STREAM_H
#define FACETRIX_TEST_MEMORY_STREAM_H
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>
#include "callback.h"
#include "errors.h"

namespace fixtures {

// Writes append; a read past the end throws eFileReadError, as a file that ends does.
class MemoryStream : public Facetrix::SaveRestoreCallback {
  public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<unsigned char> bytes) : mData(std::move(bytes)) {}
    int writeBytes(const void* bytes, int count) override {
        const unsigned char* p = static_cast<const unsigned char*>(bytes);
        mData.insert(mData.end(), p, p + count);
        mWriteSizes.push_back(count);
        return 1;
    }
    int readBytes(void* bytes, int count) override {
        if (count < 0 || mData.size() - mPosition < std::size_t(count))
            throw Facetrix::eFileReadError;
        std::memcpy(bytes, mData.data() + mPosition, count);
        mPosition += count;
        return 1;
    }

    std::vector<unsigned char> mData;
    std::vector<int> mWriteSizes;
    std::size_t mPosition = 0;
};

} // namespace fixtures
#endif

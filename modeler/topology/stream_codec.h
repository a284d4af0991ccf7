// stream_codec.h - little-endian records of the saved-body stream, each written or read as one
// block through the caller's callback.
#ifndef FACETRIX_STREAM_CODEC_H
#define FACETRIX_STREAM_CODEC_H
#include <cstdint>
#include <cstring>
#include "callback.h"

namespace Facetrix {
namespace internal {

// Collects one record and hands it to the callback in one writeBytes call.
class RecordWriter {
  public:
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            mBuffer[mSize++] = static_cast<unsigned char>(v >> (8 * i));
    }
    void i32(int v) { u32(static_cast<uint32_t>(v)); }
    void f64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            mBuffer[mSize++] = static_cast<unsigned char>(bits >> (8 * i));
    }
    void byte(unsigned char v) { mBuffer[mSize++] = v; }
    void zeros(int count) {
        while (count-- > 0)
            mBuffer[mSize++] = 0;
    }
    void bytes(const void* data, int count) {
        std::memcpy(mBuffer + mSize, data, count);
        mSize += count;
    }
    void flush(SaveRestoreCallback* cb) {
        cb->writeBytes(mBuffer, mSize);
        mSize = 0;
    }

  private:
    unsigned char mBuffer[160];
    int mSize = 0;
};

// Reads one record in one readBytes call and decodes it field by field.
class RecordReader {
  public:
    RecordReader(SaveRestoreCallback* cb, int size) : mPos(0) { cb->readBytes(mBuffer, size); }
    uint32_t u32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(mBuffer[mPos++]) << (8 * i);
        return v;
    }
    int i32() { return static_cast<int>(u32()); }
    double f64() {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= uint64_t(mBuffer[mPos++]) << (8 * i);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    unsigned char byte() { return mBuffer[mPos++]; }
    void skip(int count) { mPos += count; }
    const unsigned char* data() const { return mBuffer; }

  private:
    unsigned char mBuffer[160];
    int mPos;
};

} // namespace internal
} // namespace Facetrix
#endif

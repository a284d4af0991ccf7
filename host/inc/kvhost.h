// kvhost.h - what the Korvane host offers an extension module: its entry-point
// contract, the services it exports from its executable and its geometry types.
//
// The host application itself does not exist on this platform; `korv` (host/korv.cpp)
// stands in for it, and test programs link a small test host (tests/support).
#ifndef KVHOST_H
#define KVHOST_H

#include <stddef.h>

// Host geometry types. The modeler's points, vectors and transforms share
// their memory layout and convert to and from these directly.
struct KvGePoint2d {
    double x, y;
};
struct KvGePoint3d {
    double x, y, z;
};
struct KvGeVector2d {
    double x, y;
};
struct KvGeVector3d {
    double x, y, z;
};
// A 4x4 matrix applied to column vectors: entry[row][column], translation in column 3.
struct KvGeMatrix3d {
    double entry[4][4];
};

static_assert(sizeof(KvGePoint2d) == 2 * sizeof(double), "KvGePoint2d layout");
static_assert(sizeof(KvGePoint3d) == 3 * sizeof(double), "KvGePoint3d layout");
static_assert(sizeof(KvGeVector2d) == 2 * sizeof(double), "KvGeVector2d layout");
static_assert(sizeof(KvGeVector3d) == 3 * sizeof(double), "KvGeVector3d layout");
static_assert(sizeof(KvGeMatrix3d) == 16 * sizeof(double), "KvGeMatrix3d layout");
static_assert(offsetof(KvGePoint2d, y) == sizeof(double), "KvGePoint2d layout");
static_assert(offsetof(KvGeVector2d, y) == sizeof(double), "KvGeVector2d layout");
static_assert(offsetof(KvGePoint3d, y) == sizeof(double), "KvGePoint3d layout");
static_assert(offsetof(KvGePoint3d, z) == 2 * sizeof(double), "KvGePoint3d layout");
static_assert(offsetof(KvGeVector3d, y) == sizeof(double), "KvGeVector3d layout");
static_assert(offsetof(KvGeVector3d, z) == 2 * sizeof(double), "KvGeVector3d layout");
static_assert(offsetof(KvGeMatrix3d, entry) == 0, "KvGeMatrix3d layout: 16 doubles, row-major");

extern "C" {
// Exported by the host executable; a module imports them by name.
int kvrxRegisterService(const char* serviceName);
void* kvdbAlloc(size_t size);
void kvdbFree(void* p);

// Exported by an extension module; the host looks them up after loading it.
typedef int (*KvrxSetPtpFn)();
typedef int (*KvrxGetApiVersionFn)();
typedef int (*KvrxEntryPointFn)(int message, void* data);
}

// Host message that asks a module to register its services.
enum { kKvrxMsgRegisterServices = 1 };

#endif

#include "platform/HeapPolicy.h"

#include <malloc.h>

void returnLargeBlocksWhenFreed() {
    // glibc's starting threshold; setting it at all is what keeps it from moving.
    constexpr int largeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
}

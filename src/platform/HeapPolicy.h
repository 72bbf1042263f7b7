#pragma once

// Large blocks (pictures, mostly) are given back to the system as soon as they are freed. glibc
// otherwise raises its threshold for them after the first such free, and later pictures of that
// size stay in the heap, resident, after the window that showed them has hidden.
void returnLargeBlocksWhenFreed();

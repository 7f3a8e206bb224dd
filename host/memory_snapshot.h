// The copy of the module's memory that a refused gameplay pack's load is undone from. It lives
// outside the module's memory, where no rule code reaches it, in a mapping of its own, so that
// releasing it gives its pages back to the system whatever the allocator keeps; only the pages
// that hold a non-zero byte are written into it.
#pragma once
#include <cstdint>

// Copies [base, base + size); false when there is no room (nothing is then held).
bool host_snapshot_take(const uint8_t* base, uint64_t size);
// Puts the copy back into [base, base + size), leaving [keep, keep + keep_size) as it is, and
// releases the copy. Only pages that differ are written; the pages that were all zero and the
// bytes past the copy's size (grown since) are given back to the system, and read as zero.
// Nothing happens when no copy is held.
void host_snapshot_restore(uint8_t* base, uint64_t size, uint64_t keep, uint64_t keep_size);
// Releases the copy without putting it back.
void host_snapshot_release();
// Whether a copy is held, and how many of its bytes hold data (the pages written into it).
bool host_snapshot_held();
uint64_t host_snapshot_data_bytes();
// The copy as the memory stood when taken (its empty pages read zero), and that size; null when
// no copy is held.
const uint8_t* host_snapshot_copy();
uint64_t host_snapshot_size();
// Gives the pages of [at, at + size) back to the system; the range reads as zero afterwards.
void host_release_pages(uint8_t* at, uint64_t size);

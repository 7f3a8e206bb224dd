#include "host/memory_snapshot.h"

#include <fcntl.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <vector>

namespace {

struct snapshot {
  uint8_t* copy = nullptr;  // its own mapping, `mapped` bytes; pages not written into it read zero
  uint64_t size = 0;        // the memory's size when taken
  uint64_t mapped = 0;
  uint64_t data_bytes = 0;
  std::vector<bool> held;  // per page: the page held a non-zero byte and was copied
};

snapshot taken;

uint64_t page_size() {
  static const uint64_t size = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  return size;
}

bool all_zero(const uint8_t* p, uint64_t n) { return n == 0 || (p[0] == 0 && memcmp(p, p + 1, n - 1) == 0); }

// The system's word on each page of [base, base + pages pages): present, swapped, mapped by this
// process alone. Empty when the system does not give it, or base is not on a page's start.
std::vector<uint64_t> page_entries(const uint8_t* base, uint64_t pages) {
  std::vector<uint64_t> entries;
  if (reinterpret_cast<uintptr_t>(base) % page_size() != 0) return entries;
  int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return entries;
  uint64_t bytes = pages * 8, offset = reinterpret_cast<uintptr_t>(base) / page_size() * 8;
  try {
    entries.resize(pages);
  } catch (const std::bad_alloc&) {
    close(fd);
    return {};
  }
  if (pread(fd, entries.data(), bytes, static_cast<off_t>(offset)) != static_cast<ssize_t>(bytes)) entries.clear();
  close(fd);
  return entries;
}

// Whether an empty page of the copy must be given back: it holds a page of its own (written since
// the copy, with zeros too) or may hold bytes. One that is not there, or is the system's shared
// zero page, reads as zero already, and giving it back would only cost a fault at its next read.
bool to_give_back(const std::vector<uint64_t>& entries, uint64_t i, const uint8_t* page, uint64_t n) {
  if (entries.empty()) return true;
  uint64_t e = entries[i];
  bool present = e >> 63 & 1, swapped = e >> 62 & 1, alone = e >> 56 & 1;
  return swapped || (present && (alone || !all_zero(page, n)));
}

}  // namespace

void host_release_pages(uint8_t* at, uint64_t size) {
  uint64_t page = page_size();
  uintptr_t start = reinterpret_cast<uintptr_t>(at), end = start + size;
  uintptr_t inner_start = (start + page - 1) / page * page, inner_end = end / page * page;
  if (inner_start >= inner_end) {
    memset(at, 0, size);
    return;
  }
  memset(at, 0, inner_start - start);
  memset(reinterpret_cast<uint8_t*>(inner_end), 0, end - inner_end);
  // A private anonymous page given back reads as zero when next touched.
  if (madvise(reinterpret_cast<void*>(inner_start), inner_end - inner_start, MADV_DONTNEED) != 0) {
    memset(reinterpret_cast<uint8_t*>(inner_start), 0, inner_end - inner_start);
  }
}

void host_snapshot_release() {
  if (taken.copy) munmap(taken.copy, taken.mapped);
  taken.copy = nullptr;
  taken.size = taken.mapped = taken.data_bytes = 0;
  std::vector<bool>().swap(taken.held);
}

bool host_snapshot_take(const uint8_t* base, uint64_t size) {
  host_snapshot_release();
  uint64_t page = page_size();
  uint64_t pages = (size + page - 1) / page;
  uint64_t mapped = std::max<uint64_t>(pages * page, page);
  void* copy = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (copy == MAP_FAILED) return false;
  try {
    taken.held.assign(pages, false);
  } catch (const std::bad_alloc&) {
    munmap(copy, mapped);
    return false;
  }
  taken.copy = static_cast<uint8_t*>(copy);
  taken.size = size;
  taken.mapped = mapped;
  for (uint64_t i = 0; i < pages; i++) {
    uint64_t at = i * page, n = std::min(page, size - at);
    if (all_zero(base + at, n)) continue;
    memcpy(taken.copy + at, base + at, n);
    taken.held[i] = true;
    taken.data_bytes += n;
  }
  return true;
}

void host_snapshot_restore(uint8_t* base, uint64_t size, uint64_t keep, uint64_t keep_size) {
  if (!taken.copy) return;
  uint64_t page = page_size();
  uint64_t saved = std::min(taken.size, size);
  uint64_t keep_from = std::min(keep, saved), keep_to = std::min(keep + keep_size, saved);
  // Runs of pages that were all zero are given back in one call each.
  std::vector<uint64_t> entries = page_entries(base, (saved + page - 1) / page);
  uint64_t run = 0, run_size = 0;
  auto flush = [&]() {
    if (run_size) host_release_pages(base + run, run_size);
    run_size = 0;
  };
  for (uint64_t i = 0; i * page < saved; i++) {
    uint64_t at = i * page, n = std::min(page, saved - at);
    if (at < keep_to && at + n > keep_from) {
      // The kept range's pages: byte by byte around it (the copy reads zero where it held nothing).
      flush();
      uint64_t a = std::max(at, keep_from), b = std::min(at + n, keep_to);
      memcpy(base + at, taken.copy + at, a - at);
      memcpy(base + b, taken.copy + b, at + n - b);
      continue;
    }
    if (taken.held[i]) {
      flush();
      if (memcmp(base + at, taken.copy + at, n) != 0) memcpy(base + at, taken.copy + at, n);
    } else if (to_give_back(entries, i, base + at, n)) {
      if (run_size == 0) run = at;
      run_size += n;
    } else {
      flush();
    }
  }
  flush();
  // What the load grew the memory by holds nothing, as when it was grown.
  if (size > saved) host_release_pages(base + saved, size - saved);
  host_snapshot_release();
}

bool host_snapshot_held() { return taken.copy != nullptr; }

uint64_t host_snapshot_data_bytes() { return taken.data_bytes; }

const uint8_t* host_snapshot_copy() { return taken.copy; }

uint64_t host_snapshot_size() { return taken.copy ? taken.size : 0; }

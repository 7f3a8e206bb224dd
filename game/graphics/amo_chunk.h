// The chunk header AMO and AHI blocks share: {u32 type, u32 count, u32 size}, the size running from
// the header to the next sibling. A chunk is usable only when it lies wholly in module memory and
// inside its parent, so no walk can leave the block or stand still.
#pragma once
#include <stdint.h>

#include "game/graphics/module_range.h"

struct amo_chunk {
  uint32_t at;     // 0 = none
  uint32_t type;
  uint32_t count;
  uint32_t end;    // at + size
  uint32_t data() const { return at + 12; }
  // True when [address, address + length) lies inside this chunk's data.
  bool holds(uint32_t address, uint64_t length) const {
    return address >= data() && static_cast<uint64_t>(address) + length <= end;
  }
};

// Reads the chunk at address; none when its header or its extent is not in memory, its size is
// below the header's, or it runs past limit (0: only memory bounds it).
inline amo_chunk amo_read_chunk(uint32_t address, uint32_t limit = 0) {
  amo_chunk c{0, 0, 0, 0};
  if (!port_in_module(address, 12)) return c;
  uint32_t size = port_read32(address + 8);
  if (size < 12 || !port_in_module(address, size)) return c;
  if (limit && static_cast<uint64_t>(address) + size > limit) return c;
  c.at = address;
  c.type = port_read32(address);
  c.count = port_read32(address + 4);
  c.end = address + size;
  return c;
}

// Walks a container's sub-chunks in order: at most its count, never past its end.
struct amo_walk {
  amo_chunk parent;
  uint32_t next;
  uint32_t left;
  explicit amo_walk(const amo_chunk& c) : parent(c), next(c.data()), left(c.at ? c.count : 0) {}
  // The next sub-chunk, or one with at == 0 when the walk is over.
  amo_chunk step() {
    amo_chunk none{0, 0, 0, 0};
    if (left == 0 || next >= parent.end) return none;
    amo_chunk c = amo_read_chunk(next, parent.end);
    if (!c.at) {
      left = 0;
      return none;
    }
    left--;
    next = c.end;
    return c;
  }
};

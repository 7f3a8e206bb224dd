// The afterimage history: per side a ring of 12-byte records in pl_bak_tbl (288 bytes a side),
// the side's write and read cursors in pl_bak_ptr, and dt_tbl's 12-byte kind records {u32
// spacing h, f32 far alpha, f32 near alpha}. A ring of kind k holds 2h records.
#pragma once
#include <stdint.h>

#include "data_symbols.h"

constexpr uint32_t bak_side_bytes = 288;
constexpr uint32_t bak_entry_size = 12;
constexpr uint32_t bak_delay_max = bak_side_bytes / bak_entry_size / 2;
constexpr uint32_t dt_record_words = 3;
constexpr uint32_t dt_records = sizeof(dt_tbl) / (4 * dt_record_words);

struct BAK_REC {
  int16_t x, y, cell, facing;
  uint32_t next;  // module address of the next record
};
static_assert(sizeof(BAK_REC) == bak_entry_size);

// Kind k's spacing, or 0 when k lies past dt_tbl or its spacing is outside 1-12 (0 would link
// a record to the one before the ring, above 12 the ring would run into the other side's).
inline uint32_t bak_spacing(int32_t kind) {
  if (kind < 0 || static_cast<uint32_t>(kind) >= dt_records) return 0;
  uint32_t h = dt_tbl[dt_record_words * static_cast<uint32_t>(kind)];
  return h >= 1 && h <= bak_delay_max ? h : 0;
}

// Shell animation and hit data: the 20-byte frames of the owner's character data stepped once a
// frame, and the hit record chosen by kind and hits left. Every address comes from character
// data on the disc, so one that leads outside module memory leaves the shell as it was and is
// reported as a hole under the operation's name.
#include <stddef.h>

#include "game/player/char_frame.h"
#include "game/player/hit_boxes.h"
#include "game/shells/shell_frame.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace shell_calls {
port_named<void(WORK*, int32_t)> wk_chr_tbl_sd{"wk_chr_tbl_sd"};
port_routine<void(HITCK_WORK*)> efct0e_set{::efct0e_set, ::efct0e_set};
}  // namespace shell_calls

namespace {

constexpr uint32_t frame_size = sizeof(CHAR_FRAME);
constexpr uint32_t box_set_size = 8;
constexpr uint32_t hit_record_size = 12;
constexpr uint32_t kind_table_word = 28;  // B+28

// The word at `at`, when [at, at + 4) is module memory.
bool word_at(uint32_t at, uint32_t& v) {
  if (!port_in_module(at, 4)) return false;
  v = port_read32(at);
  return true;
}

bool char_word(const HITCK_WORK* s, uint32_t offset, uint32_t& v) { return word_at(s->wk.char_data + offset, v); }

// A frame record the shell may stand on: in module memory and at the record's alignment (an
// animation number past the list reads a word of other data, which can lead anywhere).
bool frame_at(uint32_t at) { return at % alignof(CHAR_FRAME) == 0 && port_in_module(at, frame_size); }

// The frame's bytes into +176..+181, +184 and +376; then its sound event.
void take_frame(HITCK_WORK* s, uint32_t at, bool hold_as_255) {
  const CHAR_FRAME* f = port_at<const CHAR_FRAME>(at);
  s->wk.frame = at;
  s->wk.frame_b2 = static_cast<uint8_t>(f->shift);
  s->wk.frame_b3 = f->marker;
  s->wk.frame_timer = f->time;
  s->wk.frame_flags = hold_as_255 && (f->flags & char_frame_hold) ? 255 : f->flags;
  s->wk.ss_char = f->b4;
  s->box_set = s->box_sets + box_set_size * f->box_set;
  int16_t event = static_cast<int16_t>(f->event);
  if (event != -1) shell_calls::wk_chr_tbl_sd(&s->wk, event);
}

// The hit record of list `kind`, number `index`, or false.
bool hit_record(const HITCK_WORK* s, uint32_t kind, int32_t index, uint32_t& base, uint32_t& rec) {
  uint32_t table, list;
  if (!char_word(s, offsetof(CHAR_DATA, boxes), base)) return false;
  if (!word_at(base + kind_table_word, table)) return false;
  if (!word_at(base + table + 4 * kind, list)) return false;
  rec = base + list + static_cast<uint32_t>(hit_record_size * index);
  return port_in_module(rec, hit_record_size);
}

void take_hit_record(HITCK_WORK* s, uint32_t kind, int32_t index, const char* name) {
  uint32_t base, rec;
  if (!hit_record(s, kind & 0xFF, index, base, rec)) {
    port_asm_hole(name);
    return;
  }
  uint32_t vs = base + port_read32(rec + 4), atck = base + port_read32(rec + 8);
  // A list past the kind table reads other data: box tables off their alignment are not taken.
  if (vs % alignof(HIT_BOX) != 0 || atck % alignof(ATCK_BOX) != 0) {
    port_asm_hole(name);
    return;
  }
  s->box_sets = base + port_read32(rec);
  s->vs_boxes = vs;
  s->atck_boxes = atck;
}

}  // namespace

extern "C" {

void shell_char_set(HITCK_WORK* s, uint32_t table, uint32_t n) {
  uint32_t base, offset;
  if (table == 0 || !char_word(s, offsetof(CHAR_DATA, anim), base) || !word_at(table + 4 * n, offset) ||
      !frame_at(base + offset)) {
    port_asm_hole("shell_char_set");
    return;
  }
  take_frame(s, base + offset, false);
}

int32_t shell_char_move(HITCK_WORK* s) {
  uint32_t f = s->wk.frame;
  if (!frame_at(f)) {
    port_asm_hole("shell_char_move");
    return s->wk.frame_flags & shell_end_bit;
  }
  if (port_at<const CHAR_FRAME>(f)->flags & char_frame_hold) {
    s->wk.frame_flags = 255;
    return shell_end_bit;
  }
  if (s->wk.frame_timer != 1) {
    s->wk.frame_timer = static_cast<uint8_t>(s->wk.frame_timer - 1);
    return s->wk.frame_flags & shell_end_bit;
  }
  uint32_t next = f + frame_size;
  bool loop = (s->wk.frame_flags & shell_end_bit) != 0;
  if (loop) {
    uint32_t base, offset;
    if (!char_word(s, offsetof(CHAR_DATA, anim), base) || !word_at(next, offset)) next = 0;
    else next = base + offset;
  }
  if (!frame_at(next)) {
    port_asm_hole("shell_char_move");
    return s->wk.frame_flags & shell_end_bit;
  }
  take_frame(s, next, !loop);
  return s->wk.frame_flags & shell_end_bit;
}

void pshl_tbl_set(HITCK_WORK* s, uint32_t kind) { take_hit_record(s, kind, s->hit_count, "pshl_tbl_set"); }

void pshl_tbl_set2(HITCK_WORK* s, uint32_t kind) { take_hit_record(s, kind, 0, "pshl_tbl_set2"); }

}  // extern "C"

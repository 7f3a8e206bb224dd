// Attached objects on hand-made owners: both player records linked as opponents, a character
// record whose animation block holds an object animation table of 8-byte frames played by the
// effects' animation service, and the screen test bound to a model that follows its own rules,
// so objects run before that test is built.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/objects/attached.h"
#include "game/player/char_frame.h"
#include "tests/module/chars/move_harness.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

namespace object_test {

// ---- The screen test's model ----

// In view while x, widened by the left (+170) and right (+171) margins, overlaps the camera's
// view [camera x + left edge +52, camera x + right edge +54].
inline int32_t model_screen_lr_ck(WORK* w) {
  int16_t cam, left, right;
  memcpy(&cam, &scroll_work[6], 2);
  memcpy(&left, &scroll_work[52], 2);
  memcpy(&right, &scroll_work[54], 2);
  const uint8_t* m = work_margins(w);
  int32_t x = w->x_int;
  return x + m[3] >= cam + left && x - m[2] <= cam + right ? 1 : 0;
}

inline void bind_models() { port_test::bind(obj_call::screen_lr_ck, model_screen_lr_ck); }
inline void unbind_models() { port_test::unbind(obj_call::screen_lr_ck); }

// ---- The character record and its object animations ----

constexpr uint8_t flag_link = 0x80, flag_hold = 0x40;

struct frame8 {
  uint8_t time, flags, b2, marker;
  int16_t cell, event;
};
static_assert(sizeof(frame8) == 8);

constexpr uint32_t anim_count = 80;
constexpr uint32_t table_at = 16;  // from the base
constexpr uint32_t frames_at = table_at + 4 * anim_count;
alignas(16) inline uint8_t image[4096];
inline uint32_t image_used;

// Appends animation n's frames; a last frame with the link flag loops to the animation's start.
inline void put_anim(uint32_t n, const frame8* frames, uint32_t count) {
  uint8_t* base = image + sizeof(CHAR_DATA);
  uint32_t first = image_used;
  for (uint32_t i = 0; i < count; i++) {
    memcpy(base + image_used, &frames[i], 8);
    image_used += 8;
    if (frames[i].flags & flag_link) {
      memcpy(base + image_used, &first, 4);
      image_used += 8;
    }
  }
  memcpy(base + table_at + 4 * n, &first, 4);
}

// The animations the cases read (cell numbers name the animation and frame):
//   0  pls00's: two 2-frame loop frames, the second with the link (end bit while it shows)
//   1  pls00's end: a 2-frame frame, then a hold
//   2  pls01's kind 2: a 1-frame frame, a 1-frame frame, then a hold
//   7  pls04's: a 3-frame loop frame with the link;  8 its end: a 1-frame frame, then a hold
//   72-74, 78  pls07's: marker 1 for one frame, marker 0 for two, then a hold (72-74) or a
//              loop back (78)
// Every other number is a single hold frame of cell 999.
inline CHAR_DATA* make_character() {
  memset(image, 0, sizeof image);
  image_used = frames_at;
  CHAR_DATA* rec = reinterpret_cast<CHAR_DATA*>(image);
  rec->anim = port_addr(image + sizeof(CHAR_DATA));
  uint32_t table = table_at;
  memcpy(image + sizeof(CHAR_DATA) + 12, &table, 4);
  static const frame8 other[] = {{1, flag_hold, 0, 0, 999, -1}};
  for (uint32_t n = 0; n < anim_count; n++) put_anim(n, other, 1);
  static const frame8 a0[] = {{2, 0, 0, 0, 100, -1}, {2, flag_link, 0, 0, 101, -1}};
  static const frame8 a1[] = {{2, 0, 0, 0, 110, 0x3005}, {1, flag_hold, 0, 0, 111, -1}};
  static const frame8 a2[] = {{1, 0, 0, 0, 120, -1}, {1, 0, 0, 0, 121, -1}, {1, flag_hold, 0, 0, 122, -1}};
  static const frame8 a7[] = {{3, flag_link, 0, 0, 170, -1}};
  static const frame8 a8[] = {{1, 0, 0, 0, 180, -1}, {1, flag_hold, 0, 0, 181, -1}};
  static const frame8 a72[] = {{1, 0, 0, 1, 720, -1}, {2, 0, 0, 0, 721, -1}, {1, flag_hold, 0, 0, 722, -1}};
  static const frame8 a78[] = {{1, 0, 0, 1, 780, -1}, {2, flag_link, 0, 0, 781, -1}};
  put_anim(0, a0, 2);
  put_anim(1, a1, 2);
  put_anim(2, a2, 3);
  put_anim(7, a7, 1);
  put_anim(8, a8, 2);
  for (uint32_t n = 72; n <= 74; n++) put_anim(n, a72, 3);
  put_anim(78, a78, 2);
  return rec;
}

// ---- Owners ----

// Both players of character c on the record, linked as opponents, standing at x -60 / 60 with
// unit scales and colours, the handler tables filled, the pools refilled and the models bound;
// player 1 is returned.
inline PLW* fresh_owners(uint8_t c) {
  port_apply_fixups(port_fixup_list1);  // the phase tables and Pull_work's linkers, as at boot
  PLW* p = player_test::fresh_pair();
  make_character();
  for (int s = 0; s < 2; s++) {
    PLW& q = player_work[s];
    q.wk.char_id = c;
    q.wk.char_data = port_addr(image);
    q.wk.x_int = static_cast<int16_t>(s == 0 ? -60 : 60);
    q.wk.scale_x = q.wk.scale_y = q.wk.scale_z = 1.0f;
    q.wk.alpha = q.wk.rgb[0] = q.wk.rgb[1] = q.wk.rgb[2] = 1.0f;
    q.wk.phase = 1;
    q.wk.pal_base = static_cast<int16_t>(8 * s);
  }
  Work_init();
  bind_models();
  return p;
}

// The owner's routine bytes +5..+7 (routine, mode, step) and special number.
inline void owner_in(PLW* p, uint8_t routine, uint8_t mode, uint8_t step, uint16_t special) {
  p->wk.phase = 1;
  p->wk.rtn[0] = routine;
  p->wk.rtn[1] = mode;
  p->wk.rtn[2] = step;
  p->special_no = special;
}

// The owner the frame-following effects' cases ride on: at x 20, y 7 facing -x, priority 5 on
// stack 4, scales 1.5, palette 3; its current frame is `frame`, cleared (naming nothing).
inline PLW* riding_owner(PLW* p, CHAR_FRAME* frame) {
  p->wk.x_int = 20;
  p->wk.y_int = 7;
  p->wk.facing = 1;
  p->wk.prio = 5;
  p->wk.stack = 4;
  p->wk.scale_x = p->wk.scale_y = 1.5f;
  p->wk.pal_base = 3;
  memset(frame, 0, sizeof *frame);
  p->wk.frame = port_addr(frame);
  return p;
}

// The head of list 0 (the newest object), or nullptr.
inline WORK* newest() { return Work_chain_top[0] ? work_at(Work_chain_top[0]) : nullptr; }

// Works in use on any list plus free works.
inline int32_t works_accounted() {
  int32_t n = Work_free_ctr;
  for (uint32_t l = 0; l < work_list_count; l++) n += Work_chain_ctr[l];
  return n;
}

inline void run_lists() { move_test::run_object_lists(); }

}  // namespace object_test

// Shared by the tests of the player driver, routine 0 and the fight update: two players in play
// with a tiny animation of our own (group 0, one 100-frame still per animation number, so the
// number and the frame counter show what pl_char_set and pl_char_move did), the not-built
// callees pointed at recorders, and a log of the calls in order.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_frame.h"
#include "game/player/player_calls.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/slot_call.h"
#include "tests/module/flow/scene_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

namespace play_test {

constexpr uint32_t anim_count = 64;
constexpr uint8_t still_time = 100;

struct tiny_animation {
  CHAR_DATA data;
  int32_t group_list[1];        // offset of group 0's number table from the block
  int32_t numbers[anim_count];  // offset of each number's frame from the block
  CHAR_FRAME frames[anim_count];
  uint8_t box_sets[8];
  uint8_t attrs[4];
};
inline tiny_animation anims[2];

inline uint32_t block(const tiny_animation& t) { return port_addr(&t); }

inline void make_animation(tiny_animation& t) {
  memset(&t, 0, sizeof t);
  t.data.anim = block(t);
  t.group_list[0] = static_cast<int32_t>(offsetof(tiny_animation, numbers));
  for (uint32_t n = 0; n < anim_count; n++) {
    t.numbers[n] = static_cast<int32_t>(offsetof(tiny_animation, frames) + n * sizeof(CHAR_FRAME));
    t.frames[n].time = still_time;
    t.frames[n].event = char_frame_no_event;
  }
}

inline scene_test::call_log seen;

inline void note(const char* what, const PLW* p) {
  char text[24];
  size_t n = strlen(what);
  memcpy(text, what, n);
  text[n] = static_cast<char>('1' + (p->side_no & 1));
  text[n + 1] = 0;
  seen.add(text);
}

using port_test::bind;
using port_test::unbind;

inline void rec_special_ck(PLW* p) { note("special_ck", p); }
inline int32_t eye_answer;
inline int32_t rec_eye_ck(PLW* p) { note("eye_ck", p); return eye_answer; }
inline int32_t rec_eye_set(PLW* p) { note("eye_set", p); return 0; }
inline void rec_range_ck(PLW* p) { note("range_ck", p); }
inline void rec_oricom(PLW* p) { note("oricom", p); }
// What the CPU script does in a test: nothing, or start a throw.
inline bool script_throws;
inline void rec_enemy_read(PLW* p) {
  note("enemy_read", p);
  if (script_throws) {
    p->wk.phase = 1;
    p->wk.rtn[0] = 2;
  }
}

// A handler-table cell pointed at a test function; unbind_all puts every such cell back.
struct poked_cell {
  uint32_t* cell;
  uint32_t old;
};
inline poked_cell poked[64];
inline uint32_t poked_count;
template <typename F>
void poke(uint32_t* cell, F* fn) {
  if (poked_count < 64) poked[poked_count++] = {cell, *cell};
  *cell = port_slot_of(fn);
}

inline void bind_all() {
  namespace pc = player_call;
  bind(pc::pl_special_ck, rec_special_ck);
  bind(pc::em_eye_ck, rec_eye_ck);
  bind(pc::em_eye_set, rec_eye_set);
  bind(pc::pl_range_ck, rec_range_ck);
  bind(pc::oricom_atck_ck, rec_oricom);
  bind(pc::enemy_read, rec_enemy_read);
}

// Back to the module as boot leaves it: lookups by name, tables from the fix-up list.
inline void unbind_all() {
  namespace pc = player_call;
  unbind(pc::pl_special_ck);
  unbind(pc::em_eye_ck);
  unbind(pc::em_eye_set);
  unbind(pc::pl_range_ck);
  unbind(pc::oricom_atck_ck);
  unbind(pc::enemy_read);
  while (poked_count != 0) {
    poked_count--;
    *poked[poked_count].cell = poked[poked_count].old;
  }
}

// Both players initialised and in routine 0 mode 0 step 0, each with its tiny animation, facing
// each other 100 units apart; the system record cleared; the recorders bound; the log empty.
inline PLW* fresh_play() {
  unbind_all();
  player_test::fresh_players(0, 0xFF);  // an id past the tables: no rate tables are touched
  for (int s = 0; s < 2; s++) {
    PLW& p = player_work[s];
    tiny_animation& t = anims[s];
    make_animation(t);
    p.wk.char_id = 0;
    p.wk.phase = 1;
    p.wk.char_data = port_addr(&t.data);
    p.anim_groups = port_addr(t.group_list);
    p.box_sets = port_addr(t.box_sets);
    p.frame_attrs = port_addr(t.attrs);
    p.wk.x_int = static_cast<int16_t>(s == 0 ? -50 : 50);
    p.opponent_side = static_cast<uint8_t>(s == 0 ? 1 : 0);
    pl_char_set(&p, 0, 0);
  }
  bind_all();
  eye_answer = 0;
  script_throws = false;
  seen.clear();
  return &player_work[0];
}

// The animation number a player shows, found from its frame address (-1 for another frame).
inline int32_t shown_anim(const PLW* p) {
  const tiny_animation& t = anims[p->side_no & 1];
  for (uint32_t n = 0; n < anim_count; n++) {
    if (p->wk.frame == port_addr(&t.frames[n])) return static_cast<int32_t>(n);
  }
  return -1;
}

}  // namespace play_test

// The list tests of characters 0x00-0x0f: a case is the player's state for the gates, the records
// that report on the frame, and what the list must leave: the special number, the mode of the
// started move, +431, the facing, +322 and whether the start emptied the command records. The
// list runs through its cell of pl_sp_ck_jmp, with the real start tests, starters and strength
// routines.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/routine_word.h"
#include "port/runtime/slot_call.h"
#include "port/runtime/table_call.h"
#include "tests/module/player/command_list_fixture.h"

namespace lists00_test {

constexpr int16_t none = -1;  // nothing starts
// A record no list of these characters uses: it reports on every case, and the start of a move
// with a strength routine empties it with the others.
constexpr uint16_t watch = 880;
constexpr uint16_t before_number = 0x55;
constexpr uint8_t before_counter = 0x77, before_strength = 0x66;

struct Done {
  uint16_t record;
  int16_t buttons;
};

struct Case {
  const char* label;
  void (*state)(PLW*);  // the gates' state, before the records report; null: standing, full gauge
  Done done[4];         // records reporting on this frame
  int16_t number;       // +512 after the frame, or none
  uint8_t mode;         // 7 special, 8 super
  uint8_t counter, facing, strength;
  bool cleared;               // the records were emptied
  void (*also)(PLW*) = nullptr;  // further expectations
};

// A player of the character, standing free with a full three-level gauge, facing away from the
// opponent (so a turn shows as +164 = 1), with marks in the bytes a start writes.
inline PLW* ready(uint8_t char_id) {
  PLW* p = list_test::list_player(char_id);
  p->groove_kind = 0;
  p->groove_gauge = 168;
  p->special_no = before_number;
  p->attacking = before_counter;
  p->strength = before_strength;
  p->wk.facing = 0;
  p->opponent_side = 1;
  return p;
}

inline int32_t run_cell(PLW* p) {
  return port_table_call<int32_t(PLW*)>(pl_sp_ck_jmp, p->wk.char_id, "pl_sp_ck_jmp", p);
}

inline void check(uint8_t char_id, const Case& c, int32_t index) {
  CASE(c.label, index);
  PLW* p = ready(char_id);
  if (c.state != nullptr) c.state(p);
  for (const Done& d : c.done)
    if (d.record != 0) list_test::complete(p, d.record, d.buttons);
  list_test::complete(p, watch, 0);
  EXPECT_EQ(run_cell(p), 0);
  if (c.number == none) {
    EXPECT_EQ(p->special_no, before_number);
    EXPECT_EQ(p->attacking, before_counter);
    EXPECT_EQ(p->wk.rtn[1], 0);
  } else {
    EXPECT_EQ(p->special_no, c.number);
    EXPECT_EQ(p->wk.rtn[1], c.mode);
    EXPECT_EQ(p->attacking, c.counter);
    EXPECT_EQ(p->wk.facing, c.facing);
    EXPECT_EQ(p->strength, c.strength);
  }
  EXPECT_EQ(command_row::record_at(p, watch)->report, c.cleared ? 0 : 3);
  if (c.also != nullptr) c.also(p);
}

template <size_t N>
void check_all(uint8_t char_id, const Case (&cases)[N]) {
  for (size_t i = 0; i < N; i++) check(char_id, cases[i], static_cast<int32_t>(i));
}

// Gate states.
inline void no_gauge(PLW* p) { p->groove_gauge = 0; }
inline void level1_gauge(PLW* p) { p->groove_gauge = 56; }  // a super, not a level-3 one
inline void shell(PLW* p) { p->clear_470 = 1; }
inline void air(PLW* p) { p->airborne = 1; }
// The start button pressed with light kick held, on the frame before: its window answers now.
inline void start_pressed(PLW* p) { p->start_cmd.report = 2; }
inline void changed(PLW* p, uint16_t buttons) {
  p->lever_face[lever_changed] = buttons;
  p->lever_opponent[lever_changed] = buttons;
}
inline void punches_released(PLW* p) { changed(p, 0x300); }  // a change with nothing pressed
inline void kicks_changed(PLW* p) { changed(p, 0x50); }
// Guard stun with the guard-cancel ability and its command: the start tests of the other rows
// refuse, the guard-cancel entry starts.
inline void guarding(PLW* p) {
  entry::gc_attack_allowed(p) = 1;
  pl_routine_set(p, 1, 0, 0);
  p->damage_mode = 1;
  p->hit_kind = -1;
  sys_work()->guard_action[0] = 8;
}
// A provoke whose start test refuses goes on to the guard cancel.
inline void provoke_refused(PLW* p) {
  guarding(p);
  start_pressed(p);
}

// A game pattern table replaced for one test and put back after it.
struct pattern_patch {
  uint16_t* table;
  uint16_t kept[16];
  size_t words;
  template <size_t N>
  pattern_patch(uint16_t (&t)[N], const uint16_t* words_, size_t n) : table(t), words(n < N ? n : N) {
    memcpy(kept, table, words * 2);
    memcpy(table, words_, words * 2);
  }
  ~pattern_patch() { memcpy(table, kept, words * 2); }
};

}  // namespace lists00_test

// Shared by the per-side flow, continue and game-over tests: recording versions of the routines
// those call by name, the printed lines of a frame, and the pads of both sides.
#pragma once
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/player_side_calls.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/flow/scene_fixture.h"

namespace side_test {

namespace sc = side_call;

struct line {
  int32_t x, y, colour;
  char text[64];
};
inline line lines[8];
inline int32_t line_count;

inline void record_print(int32_t x, int32_t y, int32_t colour, const char* format, ...) {
  if (line_count < 8) {
    line& l = lines[line_count];
    l.x = x;
    l.y = y;
    l.colour = colour;
    va_list a;
    va_start(a, format);
    vsnprintf(l.text, sizeof l.text, format, a);
    va_end(a);
  }
  line_count++;
}

// Calls of the named routines: how many and the last record passed.
struct seen {
  int32_t calls;
  PLW* last;
};
inline seen game_init, boss_mode, slang, blink, next_stage, entry_set, set00;
inline int32_t time_limit_answer, save_answer, save_calls;
inline int32_t colour_calls[2];

inline void note(seen& s, PLW* p) {
  s.calls++;
  s.last = p;
}
inline void rec_game_init(PLW* p) { note(game_init, p); }
inline void rec_boss_mode(PLW* p) { note(boss_mode, p); }
inline void rec_slang(PLW* p) { note(slang, p); }
inline void rec_blink(PLW* p) { note(blink, p); }
inline void rec_next_stage(PLW* p) { note(next_stage, p); }
inline void rec_entry_set() { note(entry_set, nullptr); }
inline WORK* rec_set00() {
  note(set00, nullptr);
  return nullptr;
}
inline int32_t rec_time_limit(PLW*) { return time_limit_answer; }
inline int32_t rec_save() {
  save_calls++;
  return save_answer;
}
inline int32_t rec_colour(int32_t side, int32_t k) {
  colour_calls[side & 1]++;
  return 20 + 10 * side + k;
}
inline void rec_sand(WORK*) {}

// A clean game with every named routine recorded and no button held.
inline SYSTEM_WORK* fresh_side() {
  SYSTEM_WORK* s = flow_test::fresh_game();
  memset(Psw, 0, sizeof Psw);
  memset(CS_Pause_Work, 0, sizeof CS_Pause_Work);
  memset(RankingWork, 0, sizeof RankingWork);
  line_count = 0;
  game_init = boss_mode = slang = blink = next_stage = entry_set = set00 = {};
  time_limit_answer = save_answer = save_calls = 0;
  colour_calls[0] = colour_calls[1] = 0;
  sc::GTrPrint.fn = record_print;
  scene_test::stand_in(sc::to_game_init, rec_game_init);
  scene_test::stand_in(sc::BossModeCk, rec_boss_mode);
  scene_test::stand_in(sc::slang_check, rec_slang);
  scene_test::stand_in(sc::ne_flash_sub, rec_blink);
  scene_test::stand_in(sc::name_time_limit, rec_time_limit);
  scene_test::stand_in(sc::next_stage_set, rec_next_stage);
  scene_test::stand_in(sc::name_entry_set, rec_entry_set);
  scene_test::stand_in(sc::continue_set00, rec_set00);
  scene_test::stand_in(sc::Pl_color_set, rec_colour);
  sc::sand_storm.fn = rec_sand;
  scene_test::stand_in(sc::AutoSave, rec_save);
  return s;
}

// Back to the lookup by name, so later tests meet the module as it is.
inline void release_side() {
  sc::GTrPrint.fn = sc::GTrPrint.real;
  scene_test::release(sc::to_game_init);
  scene_test::release(sc::BossModeCk);
  scene_test::release(sc::slang_check);
  scene_test::release(sc::ne_flash_sub);
  scene_test::release(sc::name_time_limit);
  scene_test::release(sc::next_stage_set);
  scene_test::release(sc::name_entry_set);
  scene_test::release(sc::continue_set00);
  scene_test::release(sc::Pl_color_set);
  sc::sand_storm.fn = sc::sand_storm.real;
  scene_test::release(sc::AutoSave);
}

inline void hold(uint32_t side, uint16_t buttons) { Psw[side].sw = buttons; }
inline void press(uint32_t side, uint16_t buttons) { Psw[side].sw_new = buttons; }

}  // namespace side_test

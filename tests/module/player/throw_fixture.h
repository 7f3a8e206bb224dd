// Shared by the tests of routines 2, 3 and 7: two players in play (the tiny animation of the play
// fixture), the fight-resolution routines called by name pointed at recorders that log their
// names (with the player's side) and act as far as the routines rely on them.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/play_steps.h"
#include "game/player/routine_word.h"
#include "game/player/throw_calls.h"
#include "tests/module/player/dispatch_fixture.h"
#include "tests/module/player/play_fixture.h"

namespace throw_test {

using play_test::note;
using play_test::seen;
using port_test::bind;
using port_test::unbind;

inline PLW* p1() { return &player_work[0]; }
inline PLW* p2() { return &player_work[1]; }

inline int32_t catch_answer;
inline int32_t nage_on_answer;
inline int32_t asked_range;  // the range the last catch_check was asked for

inline int32_t rec_catch_check(PLW* p, int32_t range) {
  note("catch_check", p);
  asked_range = range;
  return catch_answer;
}
// The victim into routine 3, the thrower stepped first from now on.
inline PLW* rec_ok_catch(PLW* p) {
  note("ok_catch", p);
  PLW* v = pl_opponent(p);
  pl_routine_set(v, 3, 0, 0);
  v->move_priority = -1;
  p->move_priority = 1;
  return v;
}
inline int32_t rec_nage_on(PLW* p) {
  note("nage_on", p);
  return nage_on_answer;
}
inline void rec_hosei0(PLW* p) { note("catch_hosei0", p); }
inline void rec_hosei1(PLW* p) { note("catch_hosei1", p); }
inline int32_t catch_sd_kind;
inline void rec_catch_sd(PLW* p, int32_t kind) {
  note("catch_sd", p);
  catch_sd_kind = kind;
}
inline int32_t rec_to_ochi(PLW* p) {
  note("to_ochi", p);
  pl_routine_set(p, 0, 3, 3);
  return 0;
}
inline int32_t rec_to_normal(PLW* p) {
  note("to_normal", p);
  pl_routine_set(p, 0, 0, 0);
  return 0;
}
// On the floor, as the real one puts it.
inline int32_t rec_land_pos_set(PLW* p) {
  note("land_pos_set", p);
  p->wk.y_frac = 0;
  p->wk.y_int = p->floor_y;
  return 0;
}

inline void bind_throw_calls() {
  namespace tc = throw_call;
  bind(tc::catch_check, rec_catch_check);
  bind(tc::ok_catch, rec_ok_catch);
  bind(tc::pl_nage_on, rec_nage_on);
  bind(tc::catch_hosei0, rec_hosei0);
  bind(tc::catch_hosei1, rec_hosei1);
  bind(tc::pl_catch_sd, rec_catch_sd);
  bind(play_call::pl_to_ochi, rec_to_ochi);
  bind(play_call::pl_to_normal, rec_to_normal);
  bind(play_call::land_pos_set, rec_land_pos_set);
}

// Both players of the play fixture (routine 0, 100 units apart, facing each other, human), the
// recorders bound, the log empty, the screen centre at 0.
inline PLW* fresh() {
  play_test::fresh_play();
  bind_throw_calls();
  catch_answer = 0;
  nage_on_answer = 0;
  asked_range = -1;
  catch_sd_kind = -1;
  memset(scroll_work, 0, 8);
  PLW* const players[] = {p1(), p2()};
  for (PLW* p : players) p->wk.facing = p->opponent_side;
  return p1();
}

inline void set_centre(int16_t c) { memcpy(scroll_work + 6, &c, 2); }

// Back to the lookups by name once a test is done.
inline void unbind_throw_calls() {
  namespace tc = throw_call;
  unbind(tc::catch_check);
  unbind(tc::ok_catch);
  unbind(tc::pl_nage_on);
  unbind(tc::catch_hosei0);
  unbind(tc::catch_hosei1);
  unbind(tc::pl_catch_sd);
  unbind(play_call::pl_to_ochi);
  unbind(play_call::pl_to_normal);
  unbind(play_call::land_pos_set);
  play_test::unbind_all();
}

inline bool routine_is(const PLW* p, uint8_t r, uint8_t m, uint8_t s) {
  return p->wk.phase == 1 && p->wk.rtn[0] == r && p->wk.rtn[1] == m && p->wk.rtn[2] == s;
}

}  // namespace throw_test

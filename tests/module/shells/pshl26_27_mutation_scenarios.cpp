// Bad input through the shells of characters 0x26 and 0x27, made as their starters make them:
// random kinds 0-255 and strengths; random states +34, sub-steps +7, phases, timers, freeze and
// contact bytes of the live shells; random commands (byte 19) and byte 2 of the owner's frames,
// random owner +28, +30, +34, +324, +402, the opponent's +420 and character id. N fight frames in
// the fight update's order, the handler tables filled as at boot, the steps of the starters'
// side bound to small models. No trap; used and free hit-check records always 32, the chain as
// long as its count; a state past the companion's table is one hole naming table and index.
// "shells_26_27_mutation <dir> [frames]" prints "shells 26 27 mutation ok".
#include <stdlib.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "game/shells/pshl26.h"
#include "game/shells/shell_template.h"
#include "port/runtime/guest_image.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;
using flow_test::hole_calls;

namespace {

uint64_t seed = 0x2627u;
uint32_t roll() { return static_cast<uint32_t>((seed = seed * 6364136223846793005u + 1442695040888963407u) >> 33); }
uint8_t any_byte() { return static_cast<uint8_t>(roll() >> 3); }
PLW* either() { return &player_work[roll() & 1]; }

CHAR_FRAME frames[2];

void model_pos(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  s->wk.x_int = o->wk.x_int;
  s->wk.y_int = static_cast<int16_t>(o->wk.y_int + 60);
}
void model_die0(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_detach(s);
  shell_release_move(s);
}
void model_die1(HITCK_WORK* s) { s->wk.phase++; }

void bind_models() {
  uint32_t* dies[] = {pshl26_00_die_tbl__87, pshl26_01_die_tbl__152, pshl26_02_die_tbl__261, pshl26_04_die_tbl__385,
                      pshl27_00_die_tbl__742};
  for (uint32_t* t : dies) {
    t[0] = port_slot_of(model_die0);
    t[1] = port_slot_of(model_die1);
  }
  port_test::bind(pshl26_calls::pshl26_04_pos, model_pos);
}

HITCK_WORK* standing_shell() {
  int32_t n = Hitck_chain_ctr;
  if (n <= 0) return nullptr;
  uint32_t a = Hitck_chain_top;
  for (int32_t k = static_cast<int32_t>(roll() % static_cast<uint32_t>(n)); k > 0 && a != 0; k--) a = port_at<WORK>(a)->next;
  return a != 0 ? port_at<HITCK_WORK>(a) : nullptr;
}

void create() {
  PLW* p = either();
  p->strength = roll() % 3 == 0 ? any_byte() : static_cast<uint8_t>(roll() % 3);
  bool second = p == &player_work[1];
  uint8_t kind = roll() % 4 == 0 ? any_byte() : static_cast<uint8_t>(roll() % (second ? 2 : 5));
  uint32_t entry = port_slot_of(second ? pshl27_move : pshl26_move);
  uint32_t live = p->registered_work;
  HITCK_WORK* s = shell_create(p, {entry, kind, false});
  if (s == nullptr) return;
  if (second) {
    s->wk.live = 0;
    if (kind != 0) p->registered_work = live;
  } else {
    p->wk.target = port_addr(s);
    shell_count_up(p);
  }
}

void mutate_shell() {
  HITCK_WORK* s = standing_shell();
  if (s == nullptr) return;
  switch (roll() % 10) {
    case 0: s->wk.kind[2] = any_byte(); break;
    case 1: s->wk.rtn[2] = any_byte(); break;
    case 2: s->wk.phase = static_cast<uint8_t>(roll() % 5); break;
    case 3: s->wk.timer0 = static_cast<int16_t>(roll()); break;
    case 4: s->wk.timer1 = static_cast<int16_t>(roll()); break;
    case 5: s->freeze = any_byte() & 3; break;
    case 6: s->hit_result = static_cast<int8_t>(any_byte()); break;
    case 7: s->wk.kind[0] = any_byte(); break;
    case 8: s->wk.rtn[0] = any_byte() & 1; break;
    default: s->hit_stop = any_byte() & 3; break;
  }
}

void mutate_owner() {
  PLW* p = either();
  CHAR_FRAME& f = frames[p == &player_work[0] ? 0 : 1];
  switch (roll() % 12) {
    case 0: f.b15[4] = roll() % 2 == 0 ? static_cast<uint8_t>(roll() % 18) : any_byte(); break;
    case 1: p->wk.frame_b2 = any_byte(); break;
    case 2: p->wk.timer0 = static_cast<int16_t>(roll()); break;
    case 3: p->wk.timer1 = roll() % 2 == 0 ? static_cast<int16_t>(roll() % 3) : static_cast<int16_t>(roll()); break;
    case 4: p->wk.kind[2] = any_byte() & 1; break;
    case 5: p->vitality = static_cast<int16_t>(roll()); break;
    case 6: p->reaction_402[0] = any_byte() & 1; break;
    case 7: shell_opponent(p)->super_freeze = any_byte() & 1; break;
    case 8: p->wk.frame_b3 = roll() % 2 == 0 ? 119 : any_byte(); break;
    case 9: p->special_no = static_cast<uint16_t>(roll() % 8); break;
    case 10: p->wk.rtn[1] = static_cast<uint8_t>(roll() % 9); break;
    default: p->wk.char_id = roll() % 4 != 0 ? (p == &player_work[0] ? 0x26 : 0x27) : any_byte(); break;
  }
}

}  // namespace

SCENARIO(shells_26_27_mutation) {
  if (port_test::scenario_usage("usage: shells_26_27_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t count = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0x26);
  player_work[1].wk.char_id = 0x27;
  port_apply_fixups(port_fixup_list1);
  bind_models();
  for (int32_t i = 0; i < 256; i++) aaSin_tbl[i] = static_cast<int32_t>(roll() % 131073) - 65536;
  for (int32_t s = 0; s < 12; s++) pshl26_00_spd_tbl[s] = (4 + s) * 0x10000;
  memset(frames, 0, sizeof frames);
  for (int k = 0; k < 2; k++) player_work[k].wk.frame = port_addr(&frames[k]);
  int32_t bad = 0;
  for (int32_t f = 0; f < count && bad == 0; f++) {
    if (roll() % 3 == 0) create();
    for (uint32_t n = roll() % 4; n > 0; n--) mutate_shell();
    if (roll() % 3 == 0) mutate_owner();
    frame();
    if (Hitck_chain_ctr + Hitck_free_ctr != static_cast<int16_t>(hitck_pool_size)) bad = 1;
    if (chain_walk() != Hitck_chain_ctr) bad = 2;
    // The game resets the pool and the counts at every round; the run does so now and then.
    if (f % 500 == 499) {
      Hitck_init();
      Work_init();
      for (PLW& p : player_work) p.live_shells = p.registered_work = 0;
    }
  }
  EXPECT_EQ(bad, 0);

  CASE("a companion state past its table: one hole naming table and index per step", 0);
  Hitck_init();
  PLW* o = &player_work[1];
  o->wk.char_id = 0x27;
  o->reaction_402[0] = 0;
  player_work[0].super_freeze = 0;
  HITCK_WORK* s = shell_create(o, {port_slot_of(pshl27_move), 0, false});
  step(s);
  s->freeze = 0;
  s->wk.kind[2] = 200;
  int32_t before = hole_calls("pshl27_00_mov_tbl__77[200]");
  step(s);
  EXPECT_EQ(hole_calls("pshl27_00_mov_tbl__77[200]"), before + 1);
  port_test::unbind(pshl26_calls::pshl26_04_pos);
  finish();
  port_test::scenario_finish("shells 26 27 mutation");
}

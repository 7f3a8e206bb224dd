// Bad input through character 0x27's companion (player 1) and character 0x2f's shells (player 2),
// made by their starters on the generator's character data: random owner positions and
// facings, commands (byte 19) and attack boxes of the owners' frames, vitality signs, +394, +402
// and +420, hit results of 0, 253 and 254 on live shells, random sub-kinds and kinds, followed
// objects at random steps, the system record's +284 and +292. N fight frames in the fight
// update's order with the handler tables filled as at boot. No trap; used and free hit-check
// records always 32, the chain as long as its count, player 2's live-shell count equal to its
// shells not yet counted off and player 1's (whose companion is not counted) 0.
// "shells_27_2f_mutation <dir> [frames]" prints "shells 27 2f mutation ok".
#include <stdlib.h>
#include <string.h>

#include "game/player/char_frame.h"
#include "game/player/hit_boxes.h"
#include "port/records/sys.h"
#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

random_run run{0x272Fu};

CHAR_FRAME frames[2];
ATCK_BOX attacks[2];
WORK followed[2];

// Player 2's shells its own steps have not counted off yet: a bomb its die phase counted off
// stands in phase 3 until its erase.
int32_t counted_shells() {
  uint32_t entry = port_slot_of(pshl2f_move);
  int32_t n = 0;
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    const HITCK_WORK* s = port_at<HITCK_WORK>(a);
    if (s->wk.move != entry || s->wk.owner != port_addr(p2())) continue;
    if (shell_kind_u8(s) == 1 && s->wk.phase >= work_phase_erase) continue;
    n++;
  }
  return n;
}

void companion() {
  PLW* o = p1();
  pshl27_set(o, 0);
  if (run.next() % 4 == 0) pshl27_set(o, 1);
}

void throw_one() {
  PLW* p = p2();
  p->strength = static_cast<uint8_t>(run.next() % 3);
  uint8_t kind = run.next() % 16 == 0 ? run.byte() : static_cast<uint8_t>(run.next() % 3);
  uint8_t sub = run.next() % 4 == 0 ? run.byte() : static_cast<uint8_t>(run.next() % 8);
  uint32_t a = pshl2f_set(p, kind, sub);
  if (a == 0) return;
  HITCK_WORK* s = port_at<HITCK_WORK>(a);
  s->wk.target = port_addr(&followed[run.next() & 1]);
  if (run.next() % 2 == 0) {
    s->wk.speed_x = static_cast<int32_t>(run.next() << 4);
    s->wk.speed_y = static_cast<int32_t>(run.next() << 4);
  }
}

void mutate_shell() {
  HITCK_WORK* s = run.live_shell();
  if (s == nullptr) return;
  const int8_t results[] = {0, -3, -2};
  switch (run.next() % 4) {
    case 0: s->hit_result = results[run.next() % 3]; break;
    case 1: s->wk.kind[shell_kind2_byte] = run.byte(); break;
    case 2: s->freeze = run.byte() & 3; break;
    default: s->wk.frame_b3 = run.byte() & 1; break;
  }
}

void mutate_world() {
  PLW* p = run.player();
  CHAR_FRAME& f = frames[p == p1() ? 0 : 1];
  switch (run.next() % 12) {
    case 0: p->wk.x_int = static_cast<int16_t>(static_cast<int32_t>(run.next() % 600) - 300); break;
    case 1: p->wk.facing = run.byte() & 1; break;
    case 2: f.b15[4] = run.next() % 2 == 0 ? static_cast<uint8_t>(run.next() % 18) : run.byte(); break;
    case 3: f.opp_clear = run.byte() & 1; break;
    case 4: p->vitality = static_cast<int16_t>(run.next() % 2 == 0 ? -1 : 100); break;
    case 5: p->element_running = run.next() % 2 == 0 ? 5 : run.byte(); break;
    case 6: p->reaction_402[0] = run.byte() & 1; break;
    case 7: p->super_freeze = run.next() % 4 == 0 ? 1 : 0; break;
    case 8: sys_work()->ko_hold = run.next() % 8 == 0 ? -1 : 0; break;
    case 9: sys_work()->frozen = run.next() % 6 == 0 ? 1 : 0; break;
    case 10: followed[run.next() & 1].rtn[0] = static_cast<uint8_t>(run.next() % 5); break;
    default: p->wk.y_int = static_cast<int16_t>(run.next() % 80); break;
  }
}

}  // namespace

SCENARIO(shells_27_2f_mutation) {
  if (port_test::scenario_usage("usage: shells_27_2f_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t count = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0x27);
  p2()->wk.char_id = 0x2f;
  port_apply_fixups(port_fixup_list1);
  for (uint32_t k = 0; k < 8; k++) {
    pshl2f0_pos_tbl__57[2 * k] = static_cast<int16_t>(20 + 4 * k);
    pshl2f0_pos_tbl__57[2 * k + 1] = static_cast<int16_t>(40 + k);
    pshl2f0_chr_tbl__58[4 * k + 1] = static_cast<uint8_t>(run.next() % 70);
  }
  for (int32_t& v : pshl2f0_rate_tbl__59) v = static_cast<int32_t>(run.next() % 0x80000) - 0x40000;
  for (int16_t& v : exp_rnd_tbl__190) v = static_cast<int16_t>(run.next() % 49) - 24;
  memset(frames, 0, sizeof frames);
  memset(attacks, 0, sizeof attacks);
  memset(followed, 0, sizeof followed);
  attacks[1].box = {0, 0, 24, 24};
  attacks[1].hit_sound = static_cast<int8_t>(run.byte());
  for (int k = 0; k < 2; k++) {
    player_work[k].wk.frame = port_addr(&frames[k]);
    player_work[k].box_tables[atck_box_table] = port_addr(attacks);
    player_work[k].floor_y = 0;
  }
  sys_work()->ko_hold = 0;
  sys_work()->frozen = 0;
  run_books books;
  companion();
  int32_t bad = 0;
  for (int32_t f = 0; f < count && bad == 0; f++) {
    if (run.next() % 3 == 0) throw_one();
    for (uint32_t n = run.next() % 3; n > 0; n--) mutate_shell();
    if (run.next() % 2 == 0) mutate_world();
    frame();
    bad = books.check();
    if (bad == 0 && p2()->live_shells != counted_shells()) bad = 4;
    if (bad == 0 && p1()->live_shells != 0) bad = 5;
    if (f % 500 == 499) {
      books.new_round();
      companion();
    }
  }
  EXPECT_EQ(bad, 0);
  sys_work()->ko_hold = 0;
  sys_work()->frozen = 0;
  finish();
  port_test::scenario_finish("shells 27 2f mutation");
}

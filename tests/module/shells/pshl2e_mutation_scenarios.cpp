// Bad input through fighter 0x2e's shells, made by its starter: random kinds (past the seven
// too) and strengths; every frame the owners' routine bytes +4..+6, frame markers +176, hit flags
// +402, special numbers +512, +28 and scales changed; on live shells random hit-stop counts
// +334, hit results +339, +337 on the kinds that never read it, hits as the collision code makes
// them (+5 and what goes with it) and raw +5 step bytes on the kinds whose steps it selects;
// reflections forced through the machinery's shell-against-shell step. N fight frames in the
// fight update's order. No trap; used and free hit-check records always 32; every owner's +470
// equal to the shells still counted for it; every owner's +20 naming a live shell or 0.
// "pshl2e_mutation <dir> [frames]" prints "pshl2e mutation ok".
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/runtime/guest_image.h"
#include "tests/module/shells/shell_fixture.h"

using namespace shell_test;

namespace {

random_run rnd{0x2e2eu};

bool ours(const HITCK_WORK* s) { return s->wk.move == port_slot_of(pshl2e_move); }

// Whether the shell still holds a count, and whose: the shots give theirs back in vanish step 0,
// the reflector after its shrink, the others as they go to their erase.
bool counted(const HITCK_WORK* s) {
  uint8_t k = shell_kind_u8(s), ph = s->wk.phase;
  if (k <= 1) return ph <= 1 || (ph == work_phase_die && s->wk.rtn[0] == 0);
  return ph <= work_phase_die;
}
PLW* counts_for(const HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  return shell_kind_u8(s) <= 1 && s->reflected != 0 ? shell_opponent(o) : o;
}

// A random shell of the chain whose kind and phase pass `take`, or nullptr.
HITCK_WORK* pick(bool (*take)(const HITCK_WORK*)) {
  HITCK_WORK* found = nullptr;
  int32_t seen = 0;
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    HITCK_WORK* s = port_at<HITCK_WORK>(a);
    if (!ours(s) || !take(s)) continue;
    if (rnd.next() % static_cast<uint32_t>(++seen) == 0) found = s;
  }
  return found;
}

void create() {
  PLW* p = rnd.player();
  p->strength = rnd.next() % 4 == 0 ? rnd.byte() : static_cast<uint8_t>(rnd.next() % 3);
  int32_t kind = rnd.next() % 8 == 0 ? rnd.byte() : static_cast<int32_t>(rnd.next() % 7);
  pshl2e_set(p, kind);
}

float any_scale() {
  static const float scales[] = {1.0f, 0.5f, 1.5f, 2.0f, 0.75f, 0.0f, -1.0f, 1e30f};
  return scales[rnd.next() % 8];
}

void mutate_owner(PLW* p) {
  switch (rnd.next() % 9) {
    case 0: p->wk.phase = rnd.next() % 2 == 0 ? 1 : rnd.byte(); break;
    case 1: p->wk.rtn[0] = rnd.next() % 2 == 0 ? static_cast<uint8_t>(rnd.next() % 2) : rnd.byte(); break;
    case 2: p->wk.rtn[1] = rnd.next() % 2 == 0 ? 7 : rnd.byte(); break;
    case 3: p->wk.frame_b3 = rnd.next() % 2 == 0 ? static_cast<uint8_t>(rnd.next() % 3) : rnd.byte(); break;
    case 4: p->reaction_402[0] = rnd.next() % 4 == 0 ? rnd.byte() : 0; break;
    case 5: p->special_no = static_cast<uint16_t>(rnd.next() % 2 == 0 ? 2 + 4 * (rnd.next() % 2) : rnd.next()); break;
    case 6: p->wk.timer0 = static_cast<int16_t>(rnd.next() % 2 == 0 ? rnd.next() % 2 : rnd.next()); break;
    case 7: p->attack_result = rnd.next() % 4 == 0 ? rnd.byte() : 0; break;
    default:
      p->wk.scale_x = any_scale();
      p->wk.scale_y = any_scale();
      p->wk.scale_z = any_scale();
      break;
  }
}

bool in_flight(const HITCK_WORK* s) { return s->wk.phase == work_phase_move; }
bool shot_to_turn(const HITCK_WORK* s) { return in_flight(s) && shell_kind_u8(s) <= 1 && s->reflect_class == 1; }
bool live_reflector(const HITCK_WORK* s) { return in_flight(s) && shell_kind_u8(s) == 2 && s->reflect_class < 0; }
bool any_live(const HITCK_WORK* s) { return s->wk.phase <= work_phase_die; }

void reflect_one() {
  HITCK_WORK* shot = pick(shot_to_turn);
  if (shot == nullptr) return;
  const PLW* other = shell_opponent(shell_owner(shot));
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    HITCK_WORK* r = port_at<HITCK_WORK>(a);
    if (ours(r) && live_reflector(r) && shell_owner(r) == other) {
      pshl_vs_sub(r, shot);
      return;
    }
  }
}

void mutate_shell() {
  HITCK_WORK* s = pick(any_live);
  if (s == nullptr) return;
  uint8_t k = shell_kind_u8(s);
  switch (rnd.next() % 5) {
    case 0: s->freeze = rnd.byte() & 3; break;
    case 1: s->hit_result = static_cast<int8_t>(rnd.byte()); break;
    case 2:
      if (k >= 2) s->reflected = rnd.byte() & 1;
      break;
    default:
      if (!in_flight(s)) break;
      if (k == 0 || k == 1 || k == 4 || rnd.next() % 2 == 0) {
        hit(s);
      } else {
        s->wk.rtn[0] = rnd.next() % 2 == 0 ? static_cast<uint8_t>(rnd.next() % 2) : rnd.byte();
      }
      break;
  }
}

// 0 while the books hold, else the first broken rule: 4 a count not matching the shells counted
// for its owner, 5 a +20 naming something other than a live shell.
int32_t books_of_0x2e() {
  int32_t held[2] = {0, 0};
  for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
    HITCK_WORK* s = port_at<HITCK_WORK>(a);
    if (ours(s) && counted(s)) held[counts_for(s) == p1() ? 0 : 1]++;
  }
  for (int k = 0; k < 2; k++) {
    PLW& p = player_work[k];
    if (p.live_shells != held[k]) return 4;
    if (p.wk.target == 0) continue;
    bool named = false;
    for (uint32_t a = Hitck_chain_top; a != 0; a = port_at<WORK>(a)->next) {
      const HITCK_WORK* s = port_at<HITCK_WORK>(a);
      if (a == p.wk.target && ours(s) && s->wk.phase < work_phase_erase) named = true;
    }
    if (!named) return 5;
  }
  return 0;
}

}  // namespace

SCENARIO(pshl2e_mutation) {
  if (port_test::scenario_usage("usage: pshl2e_mutation <dir> [frames]\n")) return;
  if (!load(port_test::scenario_argv[0])) return;
  int32_t frames = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 2000;
  fresh(0x2e);
  port_apply_fixups(port_fixup_list1);
  for (PLW& p : player_work) p.wk.target = 0;

  int32_t bad = 0, frame_no = 0;
  run_books books;
  for (; frame_no < frames && bad == 0; frame_no++) {
    for (uint32_t n = rnd.next() % 3; n > 0; n--) create();
    for (PLW& p : player_work) mutate_owner(&p);
    for (uint32_t n = rnd.next() % 4; n > 0; n--) mutate_shell();
    if (rnd.next() % 4 == 0) reflect_one();
    frame();
    bad = books.check();
    if (bad == 0) bad = books_of_0x2e();
    // The game empties the pool and the owners' books at every round; the run does so now and
    // then, so that the pool does not stay full.
    if (frame_no % 400 == 399) {
      books.new_round();
      for (PLW& p : player_work) p.wk.target = 0;
    }
  }
  EXPECT_EQ(bad, 0);
  if (bad != 0) printf("pshl2e mutation: rule %d broken at frame %d\n", bad, frame_no - 1);
  finish();
  port_test::scenario_finish("pshl2e mutation");
}

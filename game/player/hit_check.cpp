// The fight's hit check pass, once a frame after both players moved and were pushed apart: the
// frame's hit records cleared, the auto-guard timers, the shell and player box tests, every touch
// handed to the damage dispatch and the judge points, and the early-round narration line.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/hit_boxes.h"
#include "game/player/hit_check.h"
#include "game/sound/sound_requests.h"

hit_check::callees hit_check::calls;

namespace {

using hit_check::calls;

constexpr uint8_t guard_always = 2;
constexpr uint32_t early_narration_frame = 300;
constexpr int16_t narration_pause = 300;
constexpr int32_t early_narration = 140;
constexpr int32_t narration_pan = 8;
constexpr uint8_t entry_no_damage = 64;

PLW* p1() { return &player_work[0]; }
PLW* p2() { return &player_work[1]; }

void clear_hit_records(PLW* p) {
  p->zero_920 = 0;
  p->hit_by = 0;
  p->counter_hit = 0;
  p->shell_hit = 0;
  p->guard_special = 0;
}

// The contact records start each test as "no contact"; the other half of each record is kept.
void reset_contacts() {
  for (PLW& p : player_work) {
    for (uint32_t k = 0; k < hurt_box_count; k++) {
      p.contact_box[k][0] = no_contact;
      p.contact_box[k][1] = no_contact;
      p.hit_choice[k] = no_contact;
    }
  }
}

void keep_snapshot(const PLW* p, uint8_t* keep) {
  uint8_t routine = p->wk.rtn[0];
  if (routine == 1 || routine == 3) return;  // being hit or thrown: keeps what it was before
  keep[0] = routine;
  keep[1] = p->wk.rtn[1];
  keep[2] = p->wk.rtn[2];
  keep[3] = p->strength;
  keep[4] = hit_frame_byte(&p->wk, 9);
}

bool cpu_without_narration(const PLW* p) {
  uint8_t c = p->wk.char_id;
  return p->cpu != 0 && (c == 13 || c == 25 || c == 45 || c == 46);
}

}  // namespace

extern "C" {

int32_t na_check() { return cpu_without_narration(p1()) || cpu_without_narration(p2()) ? 0 : 1; }

void hit_check_sub(PLW* a, PLW* b) {
  keep_snapshot(a, keep_p1);
  keep_snapshot(b, keep_p2);
}

void hit_checker(PLW* a, PLW* b) {
  hit_check_sub(a, b);
  if (a->wk.live != 1 || b->wk.live != 1) return;
  bool a_hit = a->zero_920 != 0, b_hit = b->zero_920 != 0;
  if (a_hit && b_hit) {
    // A trade: both land in full, player 1's first; the judge points see the snapshots.
    calls.dm_data_set(a, b);
    calls.dm_data_set(b, a);
    calls.gp_at_checker(a, b, keep_p2);
    calls.gp_at_checker(b, a, keep_p1);
  } else if (b_hit) {
    calls.dm_data_set(a, b);
    calls.gp_at_checker(a, b, keep_p2);
  } else if (a_hit) {
    calls.dm_data_set(b, a);
    calls.gp_at_checker(b, a, keep_p1);
  }
}

void player_check() {
  pl_ck_sub(p1(), p2());
  pl_ck_sub(p2(), p1());
  hit_checker(p1(), p2());
}

void check() {
  SYSTEM_WORK* s = sys_work();
  clear_hit_records(p1());
  clear_hit_records(p2());
  for (uint32_t i = 0; i < 2; i++) {
    if (s->guard_action[i] == 0) auto_grd_timer[i] = 0;
  }
  if (p1()->cc_flash == 0 && p2()->cc_flash == 0) {
    // A side set to "always" holds 1 during the checks.
    for (uint32_t i = 0; i < 2; i++) {
      if (s->guard_action[i] == guard_always) auto_grd_timer[i] = 2;
      if (auto_grd_timer[i] != 0) auto_grd_timer[i]--;
    }
    reset_contacts();
    calls.pshl_pshl_check();
    reset_contacts();
    player_check();
    reset_contacts();
    calls.pshl_pl_check();
  }
  if (s->na_timer != 0) {
    s->na_timer--;
  } else if (s->round_frames == early_narration_frame && s->first_hit == 0) {
    s->na_timer = narration_pause;
    if (s->entry_code != entry_no_damage && p1()->ko_sequence == 0 && p2()->ko_sequence == 0 && na_check() != 0) {
      VorqSnd_na_vo_Req(early_narration, narration_pan);
    }
  }
}

}  // extern "C"

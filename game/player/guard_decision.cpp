// Whether a defender guards a hit (its frame's guard state, holding back in the air, or the
// training's automatic guard), what a guard costs the guard gauge, and what an unguarded hit
// does: combo count, counter hit, stun, early narration, slow motion, rumble, the reaction setter
// and the damage voice.
#include "data_symbols.h"
#include "game/player/damage_calls.h"
#include "game/player/damage_shared.h"
#include "game/sound/sound_requests.h"

using damage_call::calls;
using namespace damage;

namespace {

constexpr uint8_t guard_never = 13;
constexpr uint8_t mode_jump = 3;
constexpr uint8_t mode_parry = 13;
constexpr uint32_t anim_guard_stand = 12;
constexpr uint32_t anim_guard_crouch = 15;
constexpr int32_t narration_pan = 8;
constexpr int16_t narration_pause = 300;
constexpr uint32_t narration_after = 300;  // frames into the round

bool jump_step(uint8_t step) { return step == 1 || step == 4 || step == 5 || step == 6; }

// Jumping before the hit, with the air guard still allowed in this jump.
bool was_jumping(const PLW* d) {
  // The snapshot is tested as routine, mode and step, because the hit may already have changed the
  // player's live routine word. A jump_kind of 255 rules the air guard out for the whole jump.
  return d->hit_snapshot[0] == 0 && d->hit_snapshot[1] == mode_jump && d->jump_kind != 255 &&
         jump_step(d->hit_snapshot[2]);
}

bool was_guarding(const PLW* d) { return d->hit_snapshot[0] == 1 && d->hit_kind == kind_guarded; }

bool air_guard_ok(const PLW* d, const ATCK_BOX* box) {
  return d->groove_props490[3] != 0 && box->kind != attack_super && box->no_air_guard == 0;
}

// An attacker that is a player standing on the ground cannot be guarded in the air.
bool grounded_player(const PLW* a) { return is_player(a) && a->airborne == 0; }

// Turns the frame's guard state f into 1 (guarded) or 0. State 0 can only guard in the air, states
// 1 and 2 depend on the attack's flags alone, and state 3 is an air guard that needs neither the
// lever nor an earlier jump. Any other value refuses the guard.
int32_t by_frame(PLW* d, PLW* a, const ATCK_BOX* box, uint8_t f) {
  uint8_t flags = box->guard;
  switch (f) {
    case 0:
      if (d->airborne == 0) return 0;
      if (!was_guarding(d) && !was_jumping(d)) return 0;
      if (d->cpu != 0) {
        // The draw is 0 to 63 and guards when it is below the difficulty: 16 lets 16 of the 64
        // values through, and 64 or more lets them all through.
        if ((Rnd() & 0x3F) >= d->cpu_difficulty) return 0;
      } else if ((d->lever_opponent[lever_current] & 0x8) == 0) {
        return 0;
      }
      if (!air_guard_ok(d, box) || grounded_player(a)) return 0;
      return 1;
    // Bit 0 of the attack's flags defeats state 1 and bit 1 defeats state 2. This matches
    // auto_guard, which answers bit 0 with the crouching posture, so the two must be changed
    // together.
    case 1: return (flags & 1) != 0 ? 0 : 1;
    case 2: return (flags & 2) != 0 ? 0 : 1;
    case 3:
      if (d->groove_props490[3] == 0 || d->airborne == 0 || box->kind == attack_super || box->no_air_guard != 0) return 0;
      return is_player(a) ? (a->airborne != 0 ? 1 : 0) : 1;
    default: return 0;
  }
}

// The automatic guard: -1 when it does not decide and the frame's guard state does.
int32_t auto_guard(PLW* d, PLW* a, const ATCK_BOX* box, uint8_t g, int32_t side) {
  // 1 guards, 0 refuses outright, and -1 hands the hit to by_frame. On the ground a 1 also changes
  // the posture and animation, so this is not a pure test.
  uint8_t r = d->hit_snapshot[0], m = d->hit_snapshot[1];
  uint8_t* timer = side_entry(auto_grd_timer, side, "auto_grd_timer");
  auto arm = [&]() {
    // Settings 8 to 12 arm on each hit and 3 on half the draws. Other settings guard only while
    // the side's timer is already nonzero, as after damage_guard_branch loads 60 for setting 1. A
    // side without a timer never arms.
    bool on = (g >= 8 && g <= 12) || (g == 3 && (Rnd() & 1) == 0);
    if (on && timer != nullptr) *timer = 1;
    return timer != nullptr && *timer != 0;
  };
  if (d->airborne != 0) {
    bool applies = (r != 0 && (m == mode_parry || (r == 1 && d->hit_kind == kind_guarded))) ||
                   (r == 0 && (m == mode_parry || was_jumping(d)));
    if (!applies) return -1;
    if (!(d->groove_props490[3] != 0 && box->kind != attack_super)) return 0;
    if (box->no_air_guard != 0 || grounded_player(a)) return 0;
    return arm() ? 1 : -1;
  }
  bool applies = (r == 1 && (d->hit_kind == kind_guarded || m == 2)) ||
                 (r == 0 && (m == 0 || m == 1 || m == 2 || m == 4 || m == 6 || m == mode_parry));
  if (!applies || !arm()) return -1;
  uint8_t flags = box->guard;
  // With both bits set neither posture holds, and by_frame then refuses this grounded defender in
  // every state.
  if ((flags & 3) == 3) return -1;
  bool crouch = (flags & 1) != 0;
  d->crouching = crouch ? 1 : 0;
  pl_char_set(d, 1, crouch ? anim_guard_crouch : anim_guard_stand);
  return 1;
}

void counter_hit(PLW* d) {
  d->sign_594 = 1;
  d->counter_hit = 1;
  pl_counter_sd(d);
}

// Byte 3 of the frame's counter record: 0 or more while the move can be counter-hit.
bool counter_phase(const PLW* d) {
  // The record address is checked for four readable bytes first, since byte 3 is the one read. Its
  // sign is the test: 0x7F counts as in the phase, 0x80 does not.
  uint32_t at = d->frame_attr;
  return port_in_module(at, 4) && static_cast<int8_t>(port_at<uint8_t>(at)[3]) >= 0;
}

void stun(PLW* d, const ATCK_BOX* box) {
  if (box->stun == 255) return;
  uint8_t v = box->stun;
  // A stun of 0 means "use the level", but only for kinds 0 and 1 with the level's top bit clear;
  // otherwise the hit adds nothing. 255 was already turned away as no stun.
  if (v == 0) v = (box->level & 0x80) == 0 && box->kind <= 1 ? box->level : 0;
  const PLW* o = opponent_of(d);
  if (o->cc_timer != 0 || o->state_502 != 0 || o->fall_attack != 0 || d->reaction_state != 0) return;
  // The sum wraps as a byte, so a large amount can pass the threshold without stunning.
  d->stun = static_cast<uint8_t>(d->stun + (d->counter_hit != 0 ? v * 120 / 100 : v));
  if (d->stun < d->piyo) return;
  d->stun_decay = 0;
  d->dizzy_pending = 1;
  d->state_531 = 1;
  d->escape_block = 1;
  d->stun = 0;
  d->reaction_state = 1;
  // Each dizzy raises the next threshold by 3, so 60 becomes 63. From 147 to 252 it settles at
  // 150, which keeps it there on later dizzies.
  d->piyo = d->piyo >= 147 && d->piyo <= 252 ? 150 : static_cast<uint8_t>(d->piyo + 3);
}

}  // namespace

void damage_guard_branch(PLW* a, PLW* d, ATCK_BOX* box) {
  SYSTEM_WORK* s = sys_work();
  PLW* pa = attacking_player(a);
  int32_t side = side_of(d);
  if (side_setting(s->guard_action, side) == 1) {
    if (uint8_t* t = side_entry(auto_grd_timer, static_cast<int8_t>(d->wk.player_no), "auto_grd_timer")) *t = 60;
  }
  if (int16_t* total = side_entry(vital_total, side, "vital_total")) *total = 0;
  rumble(calls.Vib_req, d, 2);
  d->ko_pause = 1;
  if (uint8_t* keep = keep_of(side)) keep[5] = 1;
  d->hit_kind = kind_guarded;

  int32_t b = box->guard_damage;
  // A negative cost leaves the gauge alone and also skips the guard-cancel call below, though the
  // hit is already marked as guarded. Zero takes the cost from the low seven bits of the level.
  if (b < 0) return;
  if (b == 0) b = box->level & 0x7F;
  grd_at_org = static_cast<int16_t>(b);
  b = groove_factor(pa, box->kind, static_cast<int16_t>(b));
  // An air guard adds half again, then the total is halved with odd values rounded up. If
  // groove_factor gives 20, the ground cost is 10 and the air cost is 30 - 15 = 15; a super then
  // cuts 15 to 3. The masks wrap large values rather than clamp them.
  int32_t c = (b + (d->airborne != 0 ? (b >> 1) & 0x3F : 0)) & 0x7F;
  c -= c >> 1;
  int32_t dmg = a->cc_timer == 0 ? c : (c >> 2) & 0x1F;
  if (box->kind == attack_super) dmg >>= 2;
  if (a->fall_attack != 0) dmg >>= 1;
  // The shifts can reach 0, so a guarded hit that gets here costs at least 1.
  if (dmg == 0) dmg = 1;
  grd_at_buff = static_cast<int16_t>(dmg);
  if (side_setting(s->guard_hold, side) != 2) d->guard_value = static_cast<int8_t>(d->guard_value - dmg);
  // The crush needs a gauge below zero: 5 less 5 leaves 0 and still holds, 5 less 6 crushes. The
  // flag set here makes grd_enable_ck refuse further guards.
  if ((static_cast<uint8_t>(d->guard_value) & 0x80) != 0) {
    d->ko_pause = 0;
    d->countdown_321 = 2;
    d->crush_417 = 1;
  } else {
    gc_ctr_set(d);
  }
}

extern "C" {

int32_t grd_enable_ck(PLW* d, PLW* a, ATCK_BOX* box) {
  int32_t side = side_of(d);
  uint8_t g = side_setting(sys_work()->guard_action, side);
  if (d->crush_stun != 0 || d->crush_417 != 0 || d->cc_timer != 0 || g == guard_never) return 0;
  d->guard_tries = 0;
  if (g != 0) {
    int32_t r = auto_guard(d, a, box, g, side);
    // Only -1 falls through; a 0 from the automatic guard is final and the frame's state is not
    // consulted.
    if (r >= 0) return r;
  }
  return by_frame(d, a, box, hit_frame_byte(&d->wk, 13));
}

// The order matters: the combo is counted first, the counter hit is settled before stun() because
// it scales the amount by 120 / 100, and stun() runs before the reaction table is picked because a
// dizzy changes the table.
void no_guard_set(PLW* a, PLW* d) {
  SYSTEM_WORK* s = sys_work();
  PLW* pa = attacking_player(a);
  int32_t side = side_of(d);
  if (s->first_hit == 0) {
    // Stored as side plus one, so 0 can mean that nobody has been hit yet this round.
    s->first_hit = static_cast<uint8_t>(side + 1);
    if (pa->cpu != 0) opponent_of(pa)->arcade_state[0]++;
  }
  dm_cnt_calc(pa, d);
  d->reaction_end2 = 0;
  d->reaction_402[0] = 1;

  uint8_t r = d->hit_snapshot[0];
  if (d->attacking != 0 && counter_phase(d)) counter_hit(d);
  if (r == 0 && d->hit_snapshot[1] == 16) counter_hit(d);
  if (d->counter_hit == 0) {
    uint8_t c = side_setting(s->counter_setting, side);
    // Setting 1 makes the hit a counter and 2 does so on half the draws, except when the defender
    // was in routine 1 or 3.
    if ((c == 1 || (c == 2 && (Rnd() & 1) == 0)) && r != 1 && r != 3) counter_hit(d);
  }
  // Only a negative vitality is a knock-out; at exactly 0 the defender still takes the normal
  // reaction. The knock-out path skips stun, rumble and the reaction setter.
  if (d->vitality < 0) {
    dm_calc_die(d);
    return;
  }
  ATCK_BOX* box = hit_box_of(d);
  if (box == nullptr) return;
  stun(d, box);
  if (s->round_frames <= 299 && s->na_timer == 0 && (box->kind != 0 || a->cc_timer != 0)) {
    s->na_timer = narration_pause;
    if (narration_allowed()) VorqSnd_na_vo_Req(141, narration_pan);
  }
  d->state_531 = box->b23;
  if (box->slow == 1) slow_motion();
  if (box->kind == attack_super) {
    d->state_531 = 1;
    rumble(calls.Vib_req, d, 5);
  } else if (box->kind == 1 || box->kind == 3) {
    rumble(calls.Vib_req, d, 4);
  } else if (box->kind == 0) {
    rumble(calls.Vib_req, d, 3);
  }
  if (box->reaction < reaction_kinds) {
    // A pending dizzy uses the airborne table even when the defender stands on the ground.
    bool jump = d->dizzy_pending != 0 || d->airborne != 0;
    const uint32_t* table = jump ? dm_set_jmp_jmp__537 : dm_set_nml_jmp__536;
    port_slot_call<void(PLW*, uint32_t)>(table[box->reaction], jump ? "dm_set_jmp_jmp__537" : "dm_set_nml_jmp__536",
                                         d, port_addr(box));
  } else {
    port_asm_hole("dm_set_nml_jmp__536");
  }
  if (d->hit_kind != 12 && d->state_466 == 0) {
    calls.pl_dm1_sd(d);
  } else if (d->ko_sequence == 0) {
    pl_all_stop(d);
    VorqSnd_pl_vo_Req(d, 2 + static_cast<int32_t>(Rnd() & 1));
  }
}

void dm_cnt_calc(PLW* pa, PLW* d) {
  uint8_t n = d->reaction_388;
  // A count of 100 freezes the combo: no increment, no display call and no narration.
  if (n == 100) return;
  if (n == 0 || d->hit_kind == kind_guarded) {
    if (int16_t* total = side_entry(vital_total, side_of(d), "vital_total")) *total = 0;
  }
  uint8_t count = static_cast<uint8_t>(n + 1);
  d->reaction_388 = count;
  calls.combo_nando(d);
  // hits_landed keeps the attacker's highest count, so narration is reached only by a hit that
  // beats it. With 4 stored, a count of 5 passes, while a later combo climbing back to 5 does not.
  if (pa->hits_landed >= count) return;
  pa->hits_landed = count;
  SYSTEM_WORK* s = sys_work();
  if (count >= 5 && s->na_timer == 0 && s->round_frames > narration_after) {
    s->na_timer = narration_pause;
    if (narration_allowed()) VorqSnd_na_vo_Req(143, narration_pan);
  }
}

void piyo_calc(PLW* d) {
  if (const ATCK_BOX* box = hit_box_of(d)) stun(d, box);
}

void dm_set_h_back(PLW* w) {
  const ATCK_BOX* box = hit_box_of(w);
  if (box == nullptr || w->pushback_kind > 2 || box->kind != 0) return;
  const PLW* o = opponent_of(w);
  if (o->airborne != 0) w->pushback_kind = o->strength == 0 ? 32 : 0;
  // Kinds 0 to 2 become 34 to 36 on a counter hit. The 32 given just above for strength 0 is past
  // the limit and stays, while an airborne opponent of another strength goes from 0 to 34.
  if (w->counter_hit != 0 && w->pushback_kind <= 2) w->pushback_kind = static_cast<uint8_t>(w->pushback_kind + 34);
}

void dm_chr_dir_set(PLW* w) {
  if (opponent_of(w)->no_turn == 0) w->wk.facing = w->opponent_side;
}

}  // extern "C"

// The damage dispatch: every touch the hit check finds becomes a parry, a just defend, a
// character's counter, an unguardable hit, a guard or a plain hit; unless one of the first three
// took it over, the damage, both sides' hit-stop, the knockback direction and the hit mark follow,
// and the super-gauge points of the hit always.
#include "data_symbols.h"
#include "game/player/damage_calls.h"
#include "game/player/damage_shared.h"

// Settles one touch in damage_set, while dm_data_set around it uses atemi_ok_flag to decide
// whether damage, hit-stop and marks follow. Both read the same hit record through hit_box_of(d),
// and hit_kind carries the guard-or-hit outcome to the steps that run afterwards. A counter that
// refuses the touch changes nothing, so the touch falls through to the guard decision.
damage_call::callees damage_call::calls;

using damage_call::calls;
using namespace damage;

namespace {

constexpr uint32_t hs_row_size = 4;
constexpr uint8_t hs_guard_floor = 17;  // during a guard crush every shorter stop is 16

uint8_t frame_kind(const PLW* d) { return hit_frame_byte(&d->wk, 13); }

// A shell attacker's counter flags (+341, +342): which character counters may take it.
uint8_t shell_counter(const PLW* a, int i) { return reinterpret_cast<const HITCK_WORK*>(a)->counter_flags[i]; }

// The shell's owner and the defender learn that a shell hit, a super marked apart.
void shell_hit_marks(PLW* a, PLW* d, const ATCK_BOX* box) {
  if (is_player(a)) return;
  bool super = box->kind == attack_super;
  d->shell_hit = 1;
  attacking_player(a)->reaction_402[2] = super ? 2 : 1;
  d->reaction_402[2] = static_cast<uint8_t>(super ? -2 : -1);
}

// Must run after shell_hit_marks: for a guarded shell it replaces the owner's 1 or 2 with 255 or
// 254, and it turns the 1 that damage_set left in step_339 into 255.
void guarded_marks(PLW* a, PLW* d, const ATCK_BOX* box) {
  if (d->hit_kind != kind_guarded) return;
  a->step_339 = 255;
  if (!is_player(a)) attacking_player(a)->reaction_402[2] = static_cast<uint8_t>(box->kind != attack_super ? -1 : -2);
}

// Each table row holds four bytes: attacker and defender for a hit, then the same pair for a
// guard. Row 3 guarded reads bytes 14 and 15. A negative row starts both stops at 0, which a guard
// crush still raises to 16.
void hit_stop(PLW* a, PLW* d, const ATCK_BOX* box) {
  int32_t row = box->hit_stop;
  uint8_t ha = 0, hd = 0;
  if (row >= 0) {
    if (static_cast<uint32_t>(row) * hs_row_size >= port_data_size_hs_timer_tbl) {
      // A row past the table is attack data we cannot read: no hit-stop at all.
      port_asm_hole("hs_timer_tbl");
      return;
    }
    uint32_t at = static_cast<uint32_t>(row) * hs_row_size + (d->hit_kind == kind_guarded ? 2 : 0);
    ha = hs_timer_tbl[at];
    hd = hs_timer_tbl[at + 1];
  }
  if (d->crush_417 != 0) {
    if (ha < hs_guard_floor) ha = 16;
    if (hd < hs_guard_floor) hd = 16;
  }
  // Halving comes after the crush floor, so a stop raised to 16 ends as 8.
  if (a->cc_timer != 0) {
    ha /= 2;
    hd /= 2;
  }
  a->hit_stop = ha;
  d->hit_stop = hd;
}

void counter_flag(PLW* d) {
  d->guard_special = 1;
  d->recovery_593 = 1;
}

void shell_flag(PLW* d) {
  d->guard_special = 1;
  d->recovery_593 = -1;
}

// Kinds 12/13 and 17/18: the defender's step moves on and both sides freeze.
void stance_step(PLW* d) {
  counter_flag(d);
  d->round_flag = 1;
  d->wk.rtn[2]++;
}

// The counter kinds 4-18 of the defender's frame: true when one took the hit over.
bool character_counter(PLW* a, PLW* d, ATCK_BOX* box) {
  // Every case tests its conditions before it writes anything, so a false return leaves both
  // fighters as they were and damage_set can go on to the guard or the hit.
  uint8_t kind = frame_kind(d);
  if (kind < 4 || kind > 18) return false;
  bool faces = facing_opponent(d);
  bool touched = a->hit_bits != 0;
  bool bit0 = (a->hit_bits & 1) != 0;
  // True only when the attacker is the defender's opponent in person; the kinds that ask for it
  // refuse shells.
  bool opponent = port_addr(a) == d->opponent;
  bool air = a->airborne != 0;
  bool low = (box->guard & 1) != 0;
  uint8_t k = box->kind;
  switch (kind) {
    case 4:
      if (!(faces && bit0 && k != attack_super)) return false;
      calls.grd_special(a, d);
      return true;  // grd_special counts the hit itself
    case 5:
      if (!(is_player(a) && faces && bit0 && k != attack_super)) return false;
      counter_flag(d);
      calls.pl17_lenmo_set(d);
      if (box->hit_sound != -1) calls.pl_hit_tbl_sd(d, box->hit_sound);
      break;
    case 6:
      if (!(d->wk.facing != a->wk.facing && !is_player(a) && touched && shell_counter(a, 0) == 1)) return false;
      shell_flag(d);
      calls.pl17_kaesi_set(d, reinterpret_cast<HITCK_WORK*>(a));
      break;
    case 7:
    case 8:
    case 9: {
      // Kinds 7, 8 and 9 split the attacks between them: 7 takes airborne attackers and box kinds
      // 1-3, 8 and 9 take box kind 0 from the ground. Bit 0 of box->guard separates the last two:
      // with guard 1 only kind 9 accepts.
      bool ok = kind == 7   ? (air || k == 1 || k == 2 || k == 3)
                : kind == 8 ? (!low && !air && k == 0)
                            : (low && !air && k == 0);
      if (!(faces && touched && opponent && ok)) return false;
      d->round_flag = 1;
      counter_flag(d);
      calls.pl16_atemi_set(d);
      break;
    }
    case 10:
      // The defender's strength picks the bit that must be set in the attacker's hit_bits:
      // strength 2 needs bit 2, value 4. The modulo keeps the shift below 32.
      if (!(faces && opponent && ((a->hit_bits >> (d->strength % 32)) & 1) != 0 && k != attack_super)) return false;
      d->round_flag = 1;
      calls.pl23_gatck_set(d);
      break;
    case 11:
      if (!(faces && !is_player(a) && touched && shell_counter(a, 1) == 1)) return false;
      shell_flag(d);
      calls.pl23_golf_set(d, a);
      break;
    case 12:
    case 13:
      if (!(faces && touched && opponent && k <= 3 && (kind == 12 || (!low && k != attack_super)))) return false;
      stance_step(d);
      // The freeze is set here because dm_data_set skips hit_stop() once a counter has taken the
      // hit. The attacker is held longer than the defender: 16 against 8 for kind 12, 16 against 0
      // for kind 13.
      a->hit_stop_still = 16;
      if (kind == 12) {
        d->hit_stop_still = 8;
        calls.pl_guard_sd(a, 0);
      } else {
        d->hit_stop_still = 0;
        calls.pl_atemi_sd(a);
      }
      break;
    case 14:
    case 15:
    case 16: {
      // Unlike kind 7, kind 14 refuses a super even from an airborne attacker, and on the ground
      // it does not take box kind 2.
      bool ok = kind == 14   ? (k != attack_super && (air || k == 1 || k == 3))
                : kind == 15 ? (!low && !air && k == 0)
                             : (low && !air && k == 0);
      if (!(faces && touched && opponent && ok)) return false;
      d->round_flag = 1;
      counter_flag(d);
      calls.pl29_yemol_set(d);
      break;
    }
    default:  // 17, 18
      if (!(faces && touched && opponent && (kind == 17 ? !low : low))) return false;
      stance_step(d);
      calls.pl_guard_sd(d, 0);
      break;
  }
  // A nonzero count tells dm_data_set to leave out damage, hit-stop and marks.
  atemi_ok_flag++;
  return true;
}

}  // namespace

extern "C" {

void dm_data_set(PLW* a, PLW* d) {
  ATCK_BOX* box = hit_box_of(d);
  if (box == nullptr) {
    port_asm_hole("dm_data_set: hit record outside module memory");
    return;
  }
  atemi_ok_flag = 0;
  damage_set(a, d);
  if (atemi_ok_flag == 0) {
    // Needs the hit_kind that damage_set settled, since chip damage depends on it. A lethal hit
    // can end in dm_calc_die, which rewrites hit_kind, so the hit_stop and guarded_marks calls
    // below then judge the touch by its new kind.
    calc_main(a, d);
    hit_stop(a, d, box);
    shell_hit_marks(a, d, box);
    calls.shock_set(a, d);
    calls.hit_mark_set(d);
    guarded_marks(a, d, box);
  }
  calls.sp_point_set(d);
}

void damage_set(PLW* a, PLW* d) {
  ATCK_BOX* box = hit_box_of(d);
  if (box == nullptr) {
    port_asm_hole("damage_set: hit record outside module memory");
    return;
  }
  PLW* pa = attacking_player(a);
  uint8_t* keep = keep_of(side_of(d));

  d->ko_pause = 0;
  if (keep != nullptr) keep[5] = 0;
  d->reaction_end2 = 0;
  grd_at_org = grd_at_buff = 0;
  // Keeps the record's address for later frames; dm_hit_record_flag reads it back during the
  // reaction.
  if (uint32_t* k = side_entry(hit_keeper, static_cast<int8_t>(d->wk.player_no), "hit_keeper")) *k = port_addr(box);
  if (is_player(a)) d->hit_type = box->id & 0x7F;
  // Taken before the routine words are overwritten below, so what the defender was doing when
  // touched stays known.
  d->hit_snapshot[0] = d->wk.rtn[0];
  d->hit_snapshot[1] = d->wk.rtn[1];
  d->hit_snapshot[2] = d->wk.rtn[2];

  if (int32_t k = calls.blocking_ok_ck(d, box)) {
    calls.blocking_set(d, a, k);
    return;
  }
  if (int32_t k = calls.jd_ok_ck(d, box)) {
    calls.jd_set(d, a, k, box);
    return;
  }
  // For a shell, pa is its owner, so the owner's step_507 decides whether counters are tried at
  // all.
  if (pa->step_507 == 0 && character_counter(a, d, box)) return;

  a->step_339 = 1;
  d->ko_pause = 0;
  d->reaction_402[2] = 0;
  if (keep != nullptr) keep[5] = 0;
  d->guard_delay = 120;
  d->state_399 = 0;
  d->stun_decay = 180;
  if (d->dizzy_pending != 0) d->dizzy_pending = 0;
  d->down_kind = box->knock_class;
  d->lying_frames = static_cast<int8_t>(box->b28);
  d->pushback_kind = box->knock;
  d->wk.phase = 1;
  // Restarts routine 1 at phase 0, step 0, even for a defender already being hit, so each new hit
  // of a combo runs the init steps again.
  d->wk.rtn[0] = 1;
  d->wk.rtn[1] = 0;
  d->wk.rtn[2] = 0;
  d->countdown_462 = box->juggle_free;

  // A frame kind above 3 that reaches this point has refused the hit and cannot guard it either: a
  // kind 8 frame touched by an attack with guard bit 0 set is hit outright. A crushed defender
  // also skips the guard check.
  if (frame_kind(d) > 3 || d->crush_stun != 0 || d->crush_417 != 0) {
    no_guard_set(a, d);
    shell_hit_marks(a, d, box);
    calls.shock_set(a, d);
    guarded_marks(a, d, box);
    return;
  }
  if (grd_enable_ck(d, a, box) == 0) {
    no_guard_sub(a, d);
    return;
  }
  damage_guard_branch(a, d, box);
}

// The reaction starts even without a readable record; only the marks and the knockback direction
// need the box.
void no_guard_sub(PLW* a, PLW* d) {
  no_guard_set(a, d);
  ATCK_BOX* box = hit_box_of(d);
  if (box == nullptr) return;
  shell_hit_marks(a, d, box);
  calls.shock_set(a, d);
  guarded_marks(a, d, box);
}

void hit_flag_set(PLW* a, PLW* d) {
  if (ATCK_BOX* box = hit_box_of(d)) guarded_marks(a, d, box);
}

void dm_calc_die(PLW* d) {
  ATCK_BOX* box = hit_box_of(d);
  rumble(calls.Vib_req, d, 5);
  if (box == nullptr) return;
  uint8_t kind = box->reaction;
  // An airborne defender uses the death starter of the hit's own reaction. On the ground that
  // holds only with ko_pause at 0 and a reaction other than 33 or 34; otherwise kind 34 is forced.
  // Reaction 33 thus goes through the table in the air but becomes 34 on the ground.
  if (d->airborne != 0 || (d->ko_pause == 0 && kind != 33 && kind != 34)) {
    d->crush_417 = 0;
    d->reaction_402[0] = 1;
    d->state_466 = 1;
    d->hit_kind = static_cast<int8_t>(kind);
    if (box->slow == 1) slow_motion();
    if (kind < reaction_kinds) {
      port_slot_call<void(PLW*, uint32_t)>(dm_set_die_jmp__612[kind], "dm_set_die_jmp__612", d, port_addr(box));
    } else {
      port_asm_hole("dm_set_die_jmp__612");
    }
    pl_die1_sd(d);
    return;
  }
  d->state_466 = 1;
  d->crouching = 0;
  d->hit_kind = 34;
  d->round_flag = 1;
  dm_set_h_back(d);
  pl_die2_sd(d);
  if (box->slow == 1) slow_motion();
}

}  // extern "C"

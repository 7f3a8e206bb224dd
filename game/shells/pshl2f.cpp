// Character 0x2f's shells, by kind (+32): 0 thrown objects that fly in an arc until struck, landed
// or off screen, then pop up, bounce once and vanish blinking; 1 bombs thrown high that land,
// slide and burst in three blasts (pshl2f_blasts.cpp); 2 a follower that waits at its owner
// until its attached object (+20) reaches step 3, then plays one animation there. Each shell
// counts once among its owner's live shells (+470) and is counted off exactly once.
#include <string.h>

#include "game/shells/shell_frame.h"
#include "game/shells/shell_template.h"
#include "game/sound/sound_requests.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint16_t blend = 1284;  // +38/+39 = 4/5
constexpr uint8_t margin_near = 16, margin_far = 32;
constexpr uint8_t not_live = 2;
constexpr uint8_t marked_sub_kinds = 2;     // sub-kinds above this jump at marked frames
constexpr uint8_t voiced_sub_kind = 6;      // voiced when struck by character 0x2a
constexpr uint8_t voicing_opponent = 0x2A;
constexpr int32_t struck_voice = 36, landing_voice = 45;
constexpr int32_t pop_speed = 10 * 0x10000, pop_gravity = -0x10000;
constexpr int32_t bounce_speed = 2 * 0x10000, bounce_gravity = -0x4000;
constexpr int32_t bomb_speed_x = 0x12000, bomb_speed_y = 16 * 0x10000, bomb_gravity = -0x18000;
constexpr uint8_t bomb_landing_anim = 5, bomb_flight_anim = 4, bomb_blast_anim = 12;
constexpr uint8_t follower_anim = 16, followed_step = 3;
constexpr uint8_t pop_anim = 3;
constexpr int16_t ko_release = -1;  // the system record's +284 that ends bombs and followers
constexpr uint8_t bomb_landed = 1, bomb_blast = 2;

const shell_table rates = shell_table_of(pshl2f0_rate_tbl__59, 4, "pshl2f0_rate_tbl__59");

// Byte 1 of the sub-kind's 4-byte animation record; past the table animation 0 and one hole.
uint8_t flight_anim(uint8_t k) {
  constexpr uint32_t records = sizeof pshl2f0_chr_tbl__58 / 4;
  if (k < records) return pshl2f0_chr_tbl__58[4 * k + 1];
  shell_table_hole("pshl2f0_chr_tbl__58", k);
  return 0;
}

int32_t plus(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

uint8_t& sub_kind(HITCK_WORK* s) { return s->wk.kind[shell_kind2_byte]; }
uint8_t& bomb_state(HITCK_WORK* s) { return s->wk.rtn[1]; }

// Either player in a super's freeze, or the slow-motion frame.
bool frozen() {
  return player_work[0].super_freeze != 0 || player_work[1].super_freeze != 0 || sys_work()->frozen != 0;
}

// The owner counted one shell fewer; its last shell forgotten when none is left.
void count_off(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  shell_count_down(o);
  if (o->live_shells == 0) o->registered_work = 0;
}

void phase_word(HITCK_WORK* s, uint8_t phase) { pshl2f_routine(&s->wk, phase, 0, 0, 0); }

// y += y speed, y speed += y acceleration; true when the new y lies below the owner's floor,
// which then holds it (fraction 0).
bool fall_to_floor(HITCK_WORK* s) {
  s->wk.y = plus(s->wk.y, s->wk.speed_y);
  s->wk.speed_y = plus(s->wk.speed_y, s->wk.accel_y);
  int16_t floor = shell_owner(s)->floor_y;
  if (s->wk.y_int >= floor) return false;
  s->wk.y_int = floor;
  s->wk.y_frac = 0;
  return true;
}

// The common part of the bomb's and the follower's set-ups: hit list `list` at the owner, +343 0.
void at_owner(HITCK_WORK* s, PLW* o, uint32_t list) {
  pshl2f_init_comn(s, o, 0);
  s->hit_count = s->hit_count_start = 0;
  pshl_tbl_set(s, list);
  shell_at_owner(s, o);
}

// Released at once when the system record's +284 is -1: the owner's last shell forgotten and the
// shell counted off unless its own steps already did (`counted_off`); false otherwise.
bool ko_released(HITCK_WORK* s, bool counted_off) {
  if (sys_work()->ko_hold != ko_release) return false;
  PLW* o = shell_owner(s);
  o->registered_work = 0;
  if (!counted_off) shell_count_down(o);
  Push_hitck(s);
  return true;
}

}  // namespace

extern "C" {

// A kind past the table (a move's damaged data) is one hole, and the shell is counted off and
// released rather than left holding its record and its owner's count for the round.
void pshl2f_move(HITCK_WORK* s) {
  if (!shell_owner_test(s)) return;
  uint8_t k = shell_kind_u8(s);
  if (k >= sizeof pshl2f_move_jmp_tbl__44 / sizeof pshl2f_move_jmp_tbl__44[0]) {
    shell_table_hole("pshl2f_move_jmp_tbl__44", k);
    count_off(s);
    Push_hitck(s);
    return;
  }
  shell_call(pshl2f_move_jmp_tbl__44, k, "pshl2f_move_jmp_tbl__44", s);
}

// ---- Named operations ----

void pshl2f_init_comn(HITCK_WORK* s, PLW* o, int32_t flags) {
  s->wk.rtn[0] = 0;
  s->wk.shown = 1;
  s->wk.phase++;
  s->counter_flags[1] = static_cast<uint8_t>((flags >> 2) & 1);
  s->counter_flags[0] = static_cast<uint8_t>((flags >> 1) & 1);
  s->reflect_class = static_cast<int8_t>(flags & 1);
  s->wk.char_data = o->wk.char_data;
  s->wk.set_up = 1;
  s->wk.pal_base = o->wk.pal_base;
  s->wk.facing = o->wk.facing;
  s->wk.disp_flags = 0;
  s->wk.scale_x = s->wk.scale_y = s->wk.scale_z = 1.0f;
  s->wk.alpha = s->wk.rgb[0] = s->wk.rgb[1] = s->wk.rgb[2] = 1.0f;
  uint8_t* m = shell_margins(s);
  m[0] = m[1] = margin_near;
  m[2] = m[3] = margin_far;
  s->wk.trans_type = blend & 0xFF;
  s->wk.trans_no = blend >> 8;
}

void pshl2f_char_set(HITCK_WORK* s, int32_t n) { shell_anim(s, static_cast<uint32_t>(n)); }

// The player on the other side of the shell's +175 strikes it.
int32_t pshl2f_pl_atck_ck(HITCK_WORK* s) {
  PLW* t = &player_work[s->wk.player_no == 0 ? 1 : 0];
  return shell_struck_by(s, t, "pshl2f box") != 0 ? 1 : 0;
}

void pshl2f_rate_sub(HITCK_WORK* s) {
  s->wk.x = plus(s->wk.x, s->wk.speed_x);
  s->wk.speed_x = plus(s->wk.speed_x, s->wk.accel_x);
  s->wk.y = plus(s->wk.y, s->wk.speed_y);
  s->wk.speed_y = plus(s->wk.speed_y, s->wk.accel_y);
}

void pshl2f_routine(WORK* w, int32_t a, int32_t b, int32_t c, int32_t d) {
  w->phase = static_cast<uint8_t>(a);
  w->rtn[0] = static_cast<uint8_t>(b);
  w->rtn[1] = static_cast<uint8_t>(c);
  w->rtn[2] = static_cast<uint8_t>(d);
}

// ---- Kind 0: thrown objects ----

void pshl2f0_move(HITCK_WORK* s) { shell_call(pshl2f0_jmp_tbl__52, shell_phase(s), "pshl2f0_jmp_tbl__52", s); }

// The starting move may have preset the speeds: their integer parts become the jump offsets.
void pshl2f0_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  pshl2f_init_comn(s, o, 0);
  s->wk.timer0 = static_cast<int16_t>(s->wk.speed_x >> 16);
  s->wk.timer1 = static_cast<int16_t>(s->wk.speed_y >> 16);
  s->hit_count = s->hit_count_start = 0;
  pshl_tbl_set(s, 0);
  uint8_t k = sub_kind(s);
  pshl2f_char_set(s, flight_anim(k));
  int32_t rate[4];
  shell_table_read(rates, k, rate);
  bool ahead = s->wk.facing != 0;
  s->wk.speed_x = ahead ? rate[0] : -rate[0];
  s->wk.speed_y = rate[1];
  s->wk.accel_x = ahead ? rate[2] : -rate[2];
  s->wk.accel_y = rate[3];
  shell_at_owner(s, o);
  int32_t dx, dy;
  shell_pair_read(pshl2f0_pos_tbl__57, k, "pshl2f0_pos_tbl__57", dx, dy);
  s->wk.x_int = static_cast<int16_t>(ahead ? o->wk.x_int + dx : o->wk.x_int - dx);
  s->wk.y_int = static_cast<int16_t>(o->wk.y_int + dy);
  pshl2f0_mov(s);
}

// The hit stop counts down before the freeze test, and a frozen object is still released when
// it leaves the screen.
void pshl2f0_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  PLW* o = shell_owner(s);
  if (!frozen()) {
    if (pshl2f_pl_atck_ck(s) != 0) {
      phase_word(s, work_phase_die);
      if (sub_kind(s) == voiced_sub_kind && shell_opponent(o)->wk.char_id == voicing_opponent) {
        VorqSnd_wk_vo_Req(&s->wk, struck_voice);
      }
    }
    if (sub_kind(s) > marked_sub_kinds && s->wk.frame_b3 != 0) {
      s->wk.frame_b3 = 0;
      s->wk.y_int = static_cast<int16_t>(s->wk.y_int + s->wk.timer1);
      int16_t ox = shell_opponent(o)->wk.x_int;
      s->wk.x_int = static_cast<int16_t>(s->wk.facing != 0 ? ox - s->wk.timer0 : ox + s->wk.timer0);
    }
    bool down = fall_to_floor(s);
    s->wk.x = plus(s->wk.x, s->wk.speed_x);
    if (down) {
      phase_word(s, work_phase_die);
      VorqSnd_wk_vo_Req(&s->wk, landing_voice);
    }
    shell_char_move(s);
  }
  if (screen_lr_ck(&s->wk) != 0) return;
  s->wk.live = not_live;
  s->wk.phase++;
  count_off(s);
  Push_hitck(s);
}

void pshl2f0_die(HITCK_WORK* s) {
  shell_call(pshl2f0_die_tbl__97, s->wk.rtn[0], "pshl2f0_die_tbl__97", s);
  s->wk.shown ^= 1;
}

// A hit of a player or a clash ends it at once; a landing or a blow pops it up.
void pshl2f0_die0(HITCK_WORK* s) {
  s->wk.rtn[0]++;
  shell_owner(s)->registered_work = 0;
  if (s->hit_result != 0 && s->hit_result != shell_clashed) {
    phase_word(s, work_phase_erase);
    return;
  }
  s->wk.accel_y = pop_gravity;
  s->wk.speed_y = pop_speed;
  pshl2f_char_set(s, pop_anim);
}

void pshl2f0_die1(HITCK_WORK* s) {
  if (fall_to_floor(s)) {
    s->wk.accel_y = bounce_gravity;
    s->wk.speed_y = bounce_speed;
    s->wk.rtn[0]++;
  }
  shell_char_move(s);
}

void pshl2f0_die2(HITCK_WORK* s) {
  if (fall_to_floor(s)) phase_word(s, work_phase_erase);
  shell_char_move(s);
}

void pshl2f0_ers(HITCK_WORK* s) {
  count_off(s);
  Push_hitck(s);
}

// ---- Kind 1: bombs ----

// A bomb its die phase has counted off (phase 3) is released without a second count.
void pshl2f1_move(HITCK_WORK* s) {
  if (ko_released(s, s->wk.phase >= work_phase_erase)) return;
  shell_call(pshl2f1_jmp_tbl__129, shell_phase(s), "pshl2f1_jmp_tbl__129", s);
}

void pshl2f1_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  at_owner(s, o, 1);
  s->wk.y_int = static_cast<int16_t>(s->wk.y_int + 1);
  s->data343[0] = 0;
  s->wk.accel_y = bomb_gravity;
  s->wk.speed_y = bomb_speed_y;
  s->wk.accel_x = 0;
  s->wk.speed_x = s->wk.facing != 0 ? bomb_speed_x : -bomb_speed_x;
  pshl2f_char_set(s, bomb_flight_anim);
  pshl2f1_mov(s);
}

void pshl2f1_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  if (!frozen()) shell_call(pshl2f1_mov_jmp__143, bomb_state(s), "pshl2f1_mov_jmp__143", s);
  if (screen_lr_ck(&s->wk) != 0) return;
  s->wk.live = not_live;
  s->wk.phase++;
}

// In flight; below the floor it lands and slides on at its x speed.
void pshl2f1_free00(HITCK_WORK* s) {
  s->wk.x = plus(s->wk.x, s->wk.speed_x);
  s->wk.speed_x = plus(s->wk.speed_x, s->wk.accel_x);
  if (!fall_to_floor(s)) {
    shell_char_move(s);
    return;
  }
  s->wk.speed_y = s->wk.accel_y = 0;
  bomb_state(s) = bomb_landed;
  pshl2f_char_set(s, bomb_landing_anim);
}

void pshl2f1_free01(HITCK_WORK* s) {
  pshl2f_rate_sub(s);
  if (!shell_ended(s)) {
    shell_char_move(s);
    return;
  }
  bomb_state(s) = bomb_blast;
  pshl2f1_exp0_pull(&s->wk);
  pshl2f1_exp1_pull(&s->wk);
  pshl2f1_exp1_pull(&s->wk);
  pshl2f_char_set(s, s->strength + bomb_blast_anim);
}

void pshl2f1_free02(HITCK_WORK* s) {
  if (!shell_ended(s)) {
    shell_char_move(s);
    return;
  }
  phase_word(s, work_phase_die);
  s->wk.live = not_live;
}

void pshl2f1_die(HITCK_WORK* s) {
  phase_word(s, work_phase_erase);
  s->wk.live = not_live;
  PLW* o = shell_owner(s);
  o->registered_work = 0;
  shell_count_down(o);
}

void pshl2f1_ers(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (o->registered_work == port_addr(s)) o->registered_work = 0;
  Push_hitck(s);
}

// ---- Kind 2: the follower ----

// Its die phase does not count it off (the erase does), so a release counts it off always.
void pshl2f2_move(HITCK_WORK* s) {
  if (ko_released(s, false)) return;
  shell_call(pshl2f2_jmp_tbl__196, shell_phase(s), "pshl2f2_jmp_tbl__196", s);
}

void pshl2f2_int(HITCK_WORK* s) {
  at_owner(s, shell_owner(s), 2);
  s->data343[0] = 0;
  pshl2f_char_set(s, follower_anim);
  pshl2f2_mov(s);
}

void pshl2f2_mov(HITCK_WORK* s) {
  if (shell_frozen(s)) return;
  uint32_t at = s->wk.target;
  if (!port_in_module(at, sizeof(WORK))) {
    port_asm_hole("pshl2f2_mov: followed object");
    return;
  }
  const WORK* w = port_at<const WORK>(at);
  if (w->rtn[0] != followed_step) return;
  s->wk.x = w->x;
  s->wk.y = w->y;
  s->wk.z = w->z;
  if (frozen()) return;
  shell_char_move(s);
  if (!shell_ended(s)) return;
  s->wk.live = not_live;
  s->wk.phase++;
}

void pshl2f2_die(HITCK_WORK* s) {
  s->wk.live = not_live;
  s->wk.phase++;
  shell_owner(s)->registered_work = 0;
}

void pshl2f2_ers(HITCK_WORK* s) { pshl2f0_ers(s); }

}  // extern "C"

// Character 0x2f's shared move routines. A human's follow-up comes from the changed-bits word
// +1278 (decoded there, so a button released in the frame another is pressed counts by the fixed
// order); the CPU's from the fire test of the variant its script chose.
#include "game/chars/pl2f_common.h"

#include <string.h>

#include "game/cpu/em2f_specials.h"
#include "game/player/play_steps.h"

using namespace pl2f_field;

namespace pl2f_call {

port_routine<uint32_t(PLW*, int32_t, int32_t)> pshl2f_set{::pshl2f_set, ::pshl2f_set};

}  // namespace pl2f_call

namespace {

constexpr uint16_t punches = 0x700;
constexpr uint16_t punches_and_kicks = 0x770;
constexpr uint16_t lever_sideways = pl_lever_forward | pl_lever_back;
constexpr int32_t bomb_kind = 1;
constexpr uint32_t down_kick_anim = 57;
constexpr uint32_t air_punch_anim = 24;  // + strength, group 3
constexpr uint32_t air_kick_anim = 27;

// Newly pressed: in the pressed word and in the changed word.
bool pressed(const PLW* p, uint16_t mask) {
  return (p->lever_face[lever_changed] & p->lever_face[lever_pressed] & mask) != 0;
}

// The common shape of the checks: true when the shot fires, with the strength and kick flag.
bool shot_fires(PLW* p, uint16_t mask, pl2f_button& b) {
  if (p->cpu != 0) {
    if (em2f_variant_fires(p) == 0) return false;
    b = {static_cast<uint8_t>(cpu_strength::get(p)), cpu_kick::get(p)};
    return true;
  }
  if (!pressed(p, mask)) return false;
  b = pl2f_changed_button(p);
  return true;
}

}  // namespace

pl2f_button pl2f_decode_buttons(uint16_t changed) {
  static constexpr struct {
    uint16_t bit;
    pl2f_button b;
  } order[] = {{0x100, {0, 0}}, {0x200, {1, 0}}, {0x400, {2, 0}}, {0x10, {0, 1}}, {0x20, {1, 1}}, {0x40, {2, 1}}};
  for (const auto& o : order) {
    if ((changed & o.bit) != 0) return o.b;
  }
  return {0, 0};
}

extern "C" {

// ---- Shot checks ----

void sp4_shot_ck(PLW* p) {
  pl2f_button b;
  if (!shot_fires(p, punches_and_kicks, b)) return;
  shot_request::set(p, -1);
  pl2f_variant(p) = static_cast<int8_t>(b.strength);
}

// Punches only; the request is 1.
void sp5_shot_ck(PLW* p) {
  pl2f_button b;
  if (!shot_fires(p, punches, b)) return;
  shot_request::set(p, 1);
  pl2f_variant(p) = static_cast<int8_t>(b.strength);
}

// The shot becomes the attack's own strength and kick flag.
void sp6_shot_ck(PLW* p) {
  pl2f_button b;
  if (!shot_fires(p, punches_and_kicks, b)) return;
  shot_request::set(p, -1);
  p->strength = b.strength;
  p->attack_kind = b.kick;
}

int32_t sp7_shot_ck(PLW* p) {
  if (p->cpu != 0) return em2f_variant_fires(p);
  return p->lever_face[lever_pressed] & p->lever_face[lever_changed] & punches;
}

void pl2f_sp_atck_sub(uint8_t* dest, PLW* p) {
  shot_request::set(p, -1);
  pl2f_button b = p->cpu != 0 ? pl2f_button{static_cast<uint8_t>(cpu_strength::get(p)), cpu_kick::get(p)}
                              : pl2f_changed_button(p);
  dest[0] = b.strength;
  dest[1] = b.kick;
}

void pl2f_atck_sub_ck(PLW* p, uint8_t* dest) {
  pl2f_button b = pl2f_changed_button(p);
  uint16_t v = static_cast<uint16_t>(b.strength | b.kick << 8);
  memcpy(dest, &v, sizeof v);
}

void pl2f_atck_clear(PLW* p) { sub_step::set(p, 0); }

// The shell's sub-kind is the count of shells thrown so far, which grows only for a shell made.
void pl2f_bomb_pull(PLW* p) {
  if (pl2f_call::pshl2f_set(p, bomb_kind, p->wk.timer1 & 0xFF) == 0) return;
  p->wk.timer1 = static_cast<int16_t>(p->wk.timer1 + 1);
}

// The held opponent moves by its own speeds, which then accelerate.
void pl2f_catch_rate(PLW* p) {
  PLW* o = pl_opponent(p);
  o->wk.x += held_speed_x::get(p);
  o->wk.y += held_speed_y::get(p);
  held_speed_x::set(p, held_speed_x::get(p) + held_accel_x::get(p));
  held_speed_y::set(p, held_speed_y::get(p) + held_accel_y::get(p));
}

// ---- The down kick in the air ----

int32_t pl2f_jlv_k1_ck(PLW* p) {
  return p->attack_kind != 0 && p->strength == 1 && (p->input_copy & pl_lever_down) != 0 ? 1 : 0;
}

void pl2f_jlv_k1_set(PLW* p) {
  p->wk.speed_x >>= 1;
  mv_anim(p, 2, down_kick_anim);
}

void sp6_jatck_sub(PLW* p) {
  mv_anim(p, 3, (p->attack_kind != 0 ? air_kick_anim : air_punch_anim) + p->strength);
  pl2f_variant(p) = 1;
}

// ---- Motions ----

// A human's lever nudges x: `amount` toward the lever's side of the screen. The CPU is never
// nudged.
void pl2f_lever_sub(PLW* p, int32_t amount) {
  if (p->cpu != 0) return;
  uint16_t lever = p->lever_face[lever_current];
  if ((lever & lever_sideways) == 0) return;
  bool toward_minus = ((lever & pl_lever_forward) != 0 && p->wk.facing == 0) ||
                      ((lever & pl_lever_back) != 0 && p->wk.facing != 0);
  if (toward_minus) amount = -amount;
  p->wk.x_int = static_cast<int16_t>(p->wk.x_int + amount);
}

// A forward push that decays and stops at 0, never turning into a backward one; y moves on its
// speed and acceleration.
void pl2f_rate_sub2(PLW* p) {
  WORK& w = p->wk;
  if (w.speed_x != 0) {
    w.x += mv_toward_facing(p, w.speed_x);
    w.speed_x += w.accel_x;
    if (w.speed_x <= 0) w.speed_x = 0;
  }
  w.y += w.speed_y;
  w.speed_y += w.accel_y;
}

}  // extern "C"

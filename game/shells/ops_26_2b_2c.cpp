// Small named operations of the shells of fighters 0x26, 0x2b and 0x2c: 0x26's kind 4 placed at
// its owner by the owner's frame code, 0x2b's kind-0 mover, and 0x2c's double that copies its
// owner's animation, stands mirrored beyond the opponent and speaks its frames' voices.
#include "game/shells/shell_frame.h"

#include "port/records/module_range.h"

namespace {

constexpr uint32_t places_26 = sizeof pshl26_04_pos_tbl__304 / sizeof pshl26_04_pos_tbl__304[0] / 2;
constexpr uint32_t voices_2c = sizeof pshl2c_se_tbl__287;
constexpr uint32_t frame_voice_byte = 15;

}  // namespace

extern "C" {

// The place record of the owner's frame code; a code past the table places nothing.
void pshl26_04_pos(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  int32_t code = static_cast<int8_t>(o->wk.frame_b2);
  if (code < 0 || static_cast<uint32_t>(code) >= places_26) {
    port_asm_hole(port_hole_name_at("pshl26_04_pos_tbl__304", code));
    return;
  }
  int16_t dx = pshl26_04_pos_tbl__304[2 * code], dy = pshl26_04_pos_tbl__304[2 * code + 1];
  s->wk.x_int = shell_offset(o->wk.x_int, dx, o->wk.scale_x, o->wk.facing == 0);
  s->wk.y_int = shell_offset(o->wk.y_int, dy, o->wk.scale_y, true);
}

void pshl2b_00_move(HITCK_WORK* s) { shell_call(pshl2b_00_jmp_tbl__52, shell_phase(s), "pshl2b_00_jmp_tbl__52", s); }

void pshl2c_char_set(HITCK_WORK* s, int32_t n) { shell_anim(s, static_cast<uint32_t>(n)); }

// A frame code of 0 forgets the copied number, so the next code restarts even the same animation.
void pshl2c_char_set2(HITCK_WORK* s) {
  const PLW* o = shell_owner(s);
  uint8_t code = o->wk.frame_b2;
  if (code == 0) {
    s->wk.kind[2] = 0;
  } else if (code != s->wk.kind[2]) {
    pshl2c_char_set(s, static_cast<int8_t>(code));
    s->wk.kind[2] = code;
  }
  s->wk.x_int = static_cast<int16_t>(2 * shell_opponent(o)->wk.x_int - o->wk.x_int);
  s->wk.y_int = o->wk.y_int;
}

// A frame's voice index (1-8) is spoken once when it changes; an index of 0 re-arms it, one past
// the table is ignored.
void pshl2c_se_set(HITCK_WORK* s) {
  if (!port_in_module(s->wk.frame + frame_voice_byte, 1)) return;
  uint8_t v = *port_at<const uint8_t>(s->wk.frame + frame_voice_byte);
  if (v > voices_2c) return;
  if (v == 0) s->wk.timer1 = 0;
  if (v == s->wk.timer1) return;
  s->wk.timer1 = v;
  VorqSnd_cm_vo_Req(shell_opponent(shell_owner(s)), pshl2c_se_tbl__287[v - 1]);
}

}  // extern "C"

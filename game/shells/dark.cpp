// Character 0x0e's mirror image: a hit-check record without an animation of its own that shows
// its owner's current frame, mirrored, at the point opposite the owner across the opponent, and
// whose attack is live whenever the owner's frame attacks. It fades in over 40 frames, starts the
// darkness effect at the owner's frame marker and fades out over 20 frames once the owner's move
// lets it go; it lives only while the owner stays in that move.
#include "game/shells/dark.h"

#include <string.h>

#include "game/player/hit_boxes.h"
#include "port/runtime/ps2_float.h"

namespace dark_calls {
port_routine<void(WORK*, PLW*, int32_t)> darkness_eff_set{::darkness_eff_set, ::darkness_eff_set};
}  // namespace dark_calls

namespace {

constexpr uint8_t owner_mode = 8;      // the owner's +6: a special move
constexpr uint16_t owner_special = 6;  // its +512
constexpr uint32_t hit_list = 1;
constexpr uint32_t attack_byte = 9;  // of a frame record
constexpr uint8_t blend_type = 4, blend_variant = 5;
constexpr uint32_t alpha_flag = 0x20;  // +40: alpha from +96
constexpr int16_t fade_in = 40, fade_out = 20;
constexpr uint8_t ground_variant = 29;  // the owner's +972 that starts the effect with flag 0

enum step : uint8_t { start, fading_in, waiting_marker, waiting_flag, fading_out };

uint8_t& step_of(HITCK_WORK* s) { return s->wk.rtn[1]; }
uint8_t& last_attack(HITCK_WORK* s) { return s->wk.kind[work_kind34_byte]; }
uint8_t owner_972(PLW* o) { return o->char_work[972 - 960]; }
uint8_t owner_973(PLW* o) { return o->char_work[973 - 960]; }

// Facing the other way, at the owner's height, as far beyond the opponent as the owner stands
// before it; x in 16 bits, wrapping as the game's does, the fractions untouched.
void mirror(HITCK_WORK* s, const PLW* o) {
  const PLW* p = shell_opponent(o);
  s->wk.facing = static_cast<uint8_t>(o->wk.facing ^ 1);
  s->wk.y_int = o->wk.y_int;
  s->wk.x_int = static_cast<int16_t>(2 * p->wk.x_int - o->wk.x_int);
}

void owner_frame(HITCK_WORK* s, const PLW* o) {
  s->wk.frame = o->wk.frame;
  s->wk.ss_char = o->wk.ss_char;
}

float fraction(int16_t n, int16_t of) {
  return ps2_float_value(ps2_float_div(ps2_float_from_int(n), ps2_float_from_int(of)));
}

}  // namespace

extern "C" {

void dark_move(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  if (o->wk.char_id != s->wk.char_id || o->wk.rtn[1] != owner_mode || o->special_no != owner_special) {
    Push_hitck(s);
    return;
  }
  bool releasing = s->wk.phase == work_phase_erase;
  shell_call(dark_jmp_tbl__44, shell_phase(s), "dark_jmp_tbl__44", s);
  // No animation of its own sets the box-set entry: the hit record's first one serves.
  if (!releasing) s->box_set = s->box_sets;
}

void dark_int(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->wk.phase = work_phase_move;
  s->wk.char_data = o->wk.char_data;
  owner_frame(s, o);
  pshl_tbl_set(s, hit_list);
  last_attack(s) = hit_frame_byte(&s->wk, attack_byte);
  mirror(s, o);
  s->wk.alpha = 0.0f;
  s->wk.rgb[0] = s->wk.rgb[1] = s->wk.rgb[2] = 1.0f;
  s->wk.disp_flags = 0;
  s->wk.set_up = 1;
  s->wk.scale_x = o->wk.scale_x;
  s->wk.scale_y = o->wk.scale_y;
  s->wk.scale_z = o->wk.scale_z;
  s->wk.pal_base = o->wk.pal_base;
  s->reflect_class = 0;
  s->counter_flags[0] = s->counter_flags[1] = 0;
  s->wk.trans_type = blend_type;
  s->wk.trans_no = blend_variant;
  memset(shell_margins(s), shell_extent, 4);
}

void dark_mov(HITCK_WORK* s) {
  PLW* o = shell_owner(s);
  s->no_more_hits = 0;
  switch (step_of(s)) {
    case start:
      step_of(s) = fading_in;
      s->wk.shown = 1;
      s->wk.timer1 = 0;
      [[fallthrough]];
    case fading_in: {
      int16_t n = s->wk.timer1;
      s->wk.disp_flags = alpha_flag;
      s->wk.alpha = fraction(n, fade_in);
      s->wk.timer1 = static_cast<int16_t>(n + 1);
      if (n + 1 > fade_in - 1) step_of(s) = waiting_marker;
      break;
    }
    case waiting_marker:
      if (o->wk.frame_b2 != 0) {
        step_of(s) = waiting_flag;
        dark_calls::darkness_eff_set(&s->wk, o, owner_972(o) == ground_variant ? 0 : 1);
      }
      break;
    case waiting_flag:
      if (owner_973(o) == 0) {
        s->wk.timer1 = fade_out;
        step_of(s) = fading_out;
      }
      break;
    case fading_out: {
      int16_t d = s->wk.timer1;
      s->wk.disp_flags = alpha_flag;
      s->wk.alpha = fraction(d, fade_out);
      s->wk.timer1 = static_cast<int16_t>(d - 1);
      if (d <= 1) {
        s->wk.shown = 0;
        s->wk.phase = work_phase_die;
      }
      break;
    }
    default:
      break;
  }
  owner_frame(s, o);
  mirror(s, o);
  // A new attack byte in the owner's frames re-arms the hit.
  uint8_t a = hit_frame_byte(&s->wk, attack_byte);
  if (a != last_attack(s)) {
    last_attack(s) = a;
    s->wk.live = 1;
  }
}

void dark_die(HITCK_WORK* s) {
  s->wk.shown = 0;
  s->wk.phase = work_phase_erase;
}

void dark_ers(HITCK_WORK* s) { Push_hitck(s); }

}  // extern "C"

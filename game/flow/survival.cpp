// Survival: one human against an endless line of single opponents. The next opponent and stage,
// the vitality a win gives back (by the time left) and its refill, and the run's time display.
#include <stdio.h>
#include <string.h>

#include "game/flow/survival.h"

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t block_size = 10;
constexpr uint32_t draw_limit = 65536;  // every state of Rnd once: a loop that can end has ended

// The next stage, drawn until it differs from the one before.
void new_stage() {
  uint32_t before = stage_type;
  for (uint32_t i = 0; i < draw_limit; i++) {
    // This draws only stages 0 to 6, so after an 8 or 9 set by suv_stage_set the first draw
    // already differs.
    stage_type = Rnd() % 7;
    if (stage_type != before) return;
  }
  port_asm_hole("suv_stage_set: no other stage");
}

// Fills a block with nine distinct opponents from the first 40 table entries, then a closing one
// from a separate group. In the block that starts at 40 wins the closing one is 45 or 46, the ids
// suv_stage_set pairs with stage 9.
void new_block(int32_t n) {
  for (uint32_t i = 0; i < 9; i++) {
    uint8_t v = 0;
    uint32_t tries = 0;
    for (; tries < draw_limit; tries++) {
      v = em_id_tbl[Rnd() % 40];
      // Only the i entries filled so far are searched, so ids left from the last block do not
      // count.
      if (memchr(next_pl_work, v, i) == nullptr) break;
    }
    if (tries == draw_limit) port_asm_hole("suv_stage_set: no distinct opponent");
    next_pl_work[i] = v;
  }
  uint32_t g = Rnd();
  next_pl_work[9] = n == 40 ? static_cast<uint8_t>(46 - (g & 1)) : em_id_tbl[40 + g % 6];
}

}  // namespace

// Only conversions of integers (with flags and width) and "%%": the text comes from game data,
// which a gameplay plugin may patch.
bool suv_time_format_ok(const uint8_t* f, uint32_t size) {
  int32_t conversions = 0;
  for (uint32_t i = 0; i < size; i++) {
    if (f[i] == 0) return true;
    if (f[i] != '%') continue;
    if (++i >= size) return false;
    if (f[i] == '%') continue;
    while (i < size && (f[i] == '0' || f[i] == '-' || f[i] == ' ' || f[i] == '+')) i++;
    while (i < size && f[i] >= '0' && f[i] <= '9') i++;
    // Three is the number of integers suv_disp_timer passes. A '*', a precision or a length letter
    // also fails here: %02d is accepted, %s is not.
    if (i >= size || (f[i] != 'd' && f[i] != 'u' && f[i] != 'i') || ++conversions > 3) return false;
  }
  return false;  // no end within the table
}

// Splits a count at 60 frames a second into minutes, seconds and hundredths: 3690 gives 1, 1 and
// 50. From 100 minutes on the result stays at 99, 59, 99.
void suv_time_parts(int32_t f, int32_t parts[3]) {
  if (f >= 360000) {
    parts[0] = 99;
    parts[1] = 59;
    parts[2] = 99;
    return;
  }
  parts[0] = f / 3600;
  parts[1] = f % 3600 / 60;
  float part = ps2_float_div(ps2_float_value(ps2_float_from_int(f % 60)), 60.0f);
  parts[2] = ps2_float_to_int(ps2_float_mul(part, 100.0f));
}

namespace {

// Passing the text through %s keeps a percent sign in it from being read as a conversion.
void print_line(int32_t x, int32_t y, int32_t attribute, const char* text) { GTrPrint(x, y, attribute, "%s", text); }

}  // namespace

extern "C" {

void suv_stage_set(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  PLW* o = port_at<PLW>(p->opponent);
  int32_t n = static_cast<int8_t>(p->stages_cleared);
  uint8_t e;
  if (s->match_format != 0) {
    // The test is remembered because n is cleared next: the count starts over after 50 wins, but
    // the finished block must still be saved before new_block overwrites it.
    bool was_50 = n == 50;
    if (was_50) {
      n = 0;
      p->stages_cleared = 0;
    }
    if (was_50 || (n != 0 && n % 10 == 0)) memcpy(old_pl_work, next_pl_work, block_size);
    if (was_50 || n % 10 == 0) new_block(n);
    // Adding 10 keeps the index within 0 to 9 for a negative count too: -3 gives 7.
    e = next_pl_work[((n % 10) + 10) % 10];
    new_stage();
  } else {
    new_stage();
    e = survival_em_tbl[(p->line_choice & 3) * 48 + n];
  }
  // This has to follow new_stage, since these four ids replace the drawn stage.
  if (e == 0x0f || e == 0x1f) stage_type = 8;
  else if (e == 0x2d || e == 0x2e) stage_type = 9;

  o->team_count = 1;
  o->team_groove = static_cast<uint8_t>(Rnd() % 6);
  o->team_order[0] = 0;
  o->team_char[0] = e;
  o->face_variant = o->team_groove > 2 ? 1 : 0;
  o->team_colour[0] = static_cast<uint8_t>(Pl_color_set(o->side_no, 0));
  o->team_extra[0] = 1;
  for (uint32_t i = 1; i <= 2; i++) {
    o->team_char[i] = 0xFF;
    o->team_colour[i] = 0xFF;
    o->team_order[i] = 0xFF;
    o->team_extra[i] = 0xFF;
  }
}

// Starts from 10000 and adds up to 2000 for the time left, in steps of 100; each win counted so
// far takes off 500, at most 9000. With half the time left and 4 wins that is 11000 - 2000 = 9000
// before the bonuses.
int32_t recover_hp_calc_s(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  int32_t t = s->timer_type;
  if (t == 3) return 0;
  int32_t e = 10000;
  int32_t d = s->round_timer;
  if (d >= 0) {
    float q = ps2_float_div(ps2_float_value(ps2_float_from_int(2 * d)),
                            ps2_float_value(ps2_float_from_int(round_timer_type_tbl[t])));
    int32_t r = ps2_float_to_int(ps2_float_mul(q, 10.0f));
    e = static_cast<uint16_t>(10000 + 100 * r);
  }
  int32_t f = static_cast<int8_t>(p->stages_cleared);
  int32_t penalty = -5 * f < -90 ? -90 : -5 * f;
  int32_t result = 100 * penalty + e + bonus_pts_tbl__1051[s->recover_level & 3];
  // Every fiftieth win adds half and every other tenth a fifth; 50 is tested first because it is
  // also a multiple of 10.
  if (s->match_format == 1) {
    if ((f + 1) % 50 == 0) result += result / 2;
    else if ((f + 1) % 10 == 0) result += result / 5;
  }
  return static_cast<int16_t>(result);
}

uint32_t body_score_sub() {
  SYSTEM_WORK* s = sys_work();
  if (s->game_mode != 1) return static_cast<uint32_t>(Game_demo_cut());
  for (uint32_t i = 0; i < 2; i++) {
    PLW* p = &player_work[i];
    if (p->cpu != 0) {
      if (i == 1) break;
      continue;
    }
    int32_t pending = p->vitality_restore;
    if (pending == 0) continue;
    if (p->vitality == p->vitality_max) {
      pending = 0;
    } else {
      // Each call gives a full 100 even for a smaller remainder, so 250 pending takes three calls
      // and gives 300 unless the maximum cuts it short.
      p->vitality = static_cast<int16_t>(p->vitality + 100);
      pending = pending >= 101 ? pending - 100 : 0;
      if (p->vitality > p->vitality_max) {
        p->vitality = p->vitality_max;
        pending = 0;
      }
    }
    p->vitality_restore = static_cast<int16_t>(pending);
  }
  return 0;
}

void suv_disp_timer() {
  SYSTEM_WORK* s = sys_work();
  if (s->game_mode != 1 || ScreenWork[3] != 0) return;
  if (s->body_step == 7 || (s->body_step == 6 && s->sub_step[0] == 7)) return;
  int32_t t[3];
  suv_time_parts(s->fight_frames, t);
  // The check must precede snprintf, where a conversion without a matching argument is undefined.
  if (!suv_time_format_ok(suv_time_format, sizeof suv_time_format)) {
    port_asm_hole("suv_disp_timer: time format");
    return;
  }
  char text[64];
  snprintf(text, sizeof text, reinterpret_cast<const char*>(suv_time_format), t[0], t[1], t[2]);
  print_line(s->joined == 1 ? 440 : 64, 404, 9, text);
}

}  // extern "C"

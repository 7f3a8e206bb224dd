// The select screens' items in work list 5: the pulsing backdrop, the groove marks with each
// player's cursor and marker, the spinning markers, the countdown digits and the opening flash
// with its sparks.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/select/item_rules.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/ps2_float.h"

namespace {

// Row limit handed to table_row for the groove tables and for sel_item04_pos. The lookups by a
// player's groove test the returned row for null before using it.
constexpr uint32_t groove_rows = 8;

// Item motion goes through the ps2_float helpers instead of the host's + and -, so stepped
// positions and fades follow the console's arithmetic. Mixing in plain operators could let a value
// drift from it.
float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }
float mul(float a, float b) { return ps2_float_mul(a, b); }
float from_int(int32_t n) { return ps2_float_value(ps2_float_from_int(n)); }

void grey(SEL_ITEM* i, float v) { i->rgb[0] = i->rgb[1] = i->rgb[2] = v; }

// ---- sel_item00: the backdrop ----

void backdrop_setup(SEL_ITEM* i) {
  i->counter = 0;
  i->timer = i->count = 0;
  i->val156 = 0;
  i->index = 0;
  i->shown = 1;
  i->phase = 1;
  if (i->kind == 2) {
    i->alpha = 0.5f;
    i->flags = draw_alpha;
    // Kind 2 starts four frames into the 7-frame picture period and kind 1 starts at picture 1,
    // which keeps them out of step: kind 2 changes picture on its 3rd update, kind 1 on its 7th.
    i->timer = 4;
  } else if (i->kind == 1) {
    i->alpha = 1.0f;
    i->flags = draw_alpha;
    i->count = 1;
  }
  grey(i, 1.0f);
  // Kind 0 was assigned no flags above, so these bits join whatever it already held; draw_alpha
  // goes to kinds 1 and 2 only.
  i->flags |= draw_place | draw_colour;
  static const float far_layer[3] = {-4.963f, -14.49f, -1000.0f};
  static const float near_layer[3] = {-4.963f, -446.16f, -999.0f};
  memcpy(i->pos, i->kind == 0 ? far_layer : near_layer, sizeof i->pos);
}

// ---- sel_item02: groove marks, cursors and markers ----

const float* groove_row(const float* six, const float* eight, int32_t row, const char* six_name,
                        const char* eight_name, uint32_t width) {
  bool e = eight_grooves();
  return table_row(e ? eight : six, groove_rows, width, row, e ? eight_name : six_name);
}

const float* groove_cursor_pos(int32_t g) {
  return groove_row(sel_item02_pos2, sel_item02_pos3, g, "sel_item02_pos2", "sel_item02_pos3", 3);
}
const float* cursor_colour(int32_t g) { return table_row(sel_item02_col, groove_rows, 3, g, "sel_item02_col"); }
const float* marker_height(int32_t g) {
  return groove_row(d104_y_pos0, d104_y_pos1, g, "d104_y_pos0", "d104_y_pos1", 1);
}

// Moves the groove cursor onto groove g; false when a table has no row for it.
bool cursor_onto(SEL_ITEM* i, int32_t g) {
  // Both rows are fetched before either is copied, so a missing row leaves the cursor's colour and
  // position as they were.
  const float* c = cursor_colour(g);
  const float* p = groove_cursor_pos(g);
  if (c == nullptr || p == nullptr) return false;
  memcpy(i->rgb, c, sizeof i->rgb);
  memcpy(i->pos, p, sizeof i->pos);
  return true;
}

// Ends the breathing: alpha returns to 1 and draw_alpha is dropped, so a cursor caught half faded
// by the decision blinks at full strength.
void blink_start(SEL_ITEM* i) {
  i->alpha = 1.0f;
  i->timer = 4;
  i->count = 8;
  i->sub = 1;
  i->flags &= ~draw_alpha;
}

// Seven toggles of the shown byte every 4 frames, then shown for good.
void blink(SEL_ITEM* i) {
  if (!runs_out(i->timer)) return;
  i->timer = 4;
  // A count of 8 gives seven toggles, the last of which hides the item, so the eighth run-out, 32
  // frames after the start, has to show it again. Neither groove_cursor nor groove_marker has a
  // branch for sub 2, so the blinking cannot restart.
  if (runs_out(i->count)) {
    i->shown = 1;
    i->sub = 2;
  } else {
    i->shown ^= 1;
  }
}

void breathe(SEL_ITEM* i) {
  // sub_flag holds the direction, 1 for rising. A step of 0.05 takes about 20 frames each way, and
  // the clamps stop rounding errors from building up at either end.
  if (i->sub_flag == 1) {
    i->alpha = add(i->alpha, 0.05f);
    if (i->alpha >= 1.0f) {
      i->sub_flag = 0;
      i->alpha = 1.0f;
    }
  } else {
    i->alpha = sub(i->alpha, 0.05f);
    if (i->alpha <= 0.0f) {
      i->sub_flag = 1;
      i->alpha = 0.0f;
    }
  }
}

// Returns false when the item left at its set-up.
bool groove_setup(SEL_ITEM* i) {
  if (i->kind < 8) {
    grey(i, 0.55f);
    i->flags = draw_colour;
    const float* p = groove_row(sel_item02_pos0, sel_item02_pos1, i->kind, "sel_item02_pos0", "sel_item02_pos1", 3);
    memcpy(i->pos, p, sizeof i->pos);
    i->flags = draw_colour | draw_place;
  } else if (i->kind == 8 || i->kind == 9) {
    int32_t g = item_groove(i->player);
    // base_part remembers the groove the item is drawn at; the per-frame code compares it with the
    // player's groove to see a change.
    i->base_part = static_cast<uint8_t>(g);
    if (i->kind == 8) {
      if (!cursor_onto(i, g)) return item_leaves(i);
      i->alpha = 1.0f;
      i->flags |= 0x421;
      if (!takes_part(i->player)) return item_leaves(i);
    } else {
      const float* y = marker_height(g);
      if (y == nullptr) return item_leaves(i);
      i->pos[1] = *y;
      static const float colours[2][3] = {{1.0f, 0.05f, 0.05f}, {0.0f, 0.45f, 1.0f}};
      memcpy(i->rgb, colours[i->player & 1], sizeof i->rgb);
      i->flags |= 0x421;
      i->alpha = 1.0f;
      if (!takes_part(i->player)) return item_leaves(i);
      i->uv[0] = i->uv[1] = 0.0f;
      // groove_marker derives uv[0] from counter, so both start at 0 together.
      i->counter = 0;
      i->scale[0] = 1.0f;
      i->scale[1] = 0.85f;
      i->scale[2] = 1.0f;
      i->pos[2] = -12.75f;
      i->flags |= 0x4431;
    }
  }
  // Only an item that stays gets here; the early returns above leave phase at 0.
  i->phase = 1;
  i->shown = 1;
  return true;
}

bool mark_lit(uint32_t kind) {
  for (uint32_t p = 0; p < 2; p++) {
    const PLW* pl = sel_player(p);
    // The challenger bit is picked by the player's side_no, not by the loop index p. Two players
    // on one groove light its mark just as one does.
    if (pl->team_groove == kind && ((sys_work()->challenger >> (pl->side_no & 7)) & 1) != 0) return true;
  }
  return false;
}

void groove_cursor(SEL_ITEM* i) {
  if (i->sub == 0) {
    int32_t g = item_groove(i->player);
    // A groove change is handled before the decision, so when both come in one frame the cursor
    // moves first and blinks from the next. If a table row is missing, base_part stays old and the
    // move is tried again every frame, holding back both the breathing and the blink.
    if (g != i->base_part) {
      if (cursor_onto(i, g)) i->base_part = static_cast<uint8_t>(g);
    } else if (decided(i->player)) {
      blink_start(i);
    } else {
      breathe(i);
    }
  } else if (i->sub == 1) {
    blink(i);
  }
}

void groove_marker(SEL_ITEM* i) {
  if (i->sub == 0) {
    int32_t g = item_groove(i->player);
    if (g != i->base_part) {
      const float* y = marker_height(g);
      if (y != nullptr) {
        i->base_part = static_cast<uint8_t>(g);
        i->pos[1] = *y;
      }
    }
    // Unlike the cursor, the marker tests the decision after a move in the same frame, so it can
    // move and start to blink at once.
    if (decided(i->player)) blink_start(i);
  } else if (i->sub == 1) {
    blink(i);
  }
  i->counter = static_cast<uint8_t>(i->counter + 2);
  // The counter runs 0, 2, ... 204 and then wraps, a cycle of 103 frames in which uv[0] reaches at
  // most 204/256, about 0.8. It runs on during and after the blink.
  if (i->counter >= 206) i->counter = 0;
  i->uv[0] = ps2_float_div(from_int(i->counter), 256.0f);
}

// ---- sel_item03: spinning markers ----

const float* spin_height(int32_t g) {
  return groove_row(sel_item03_ypos0, sel_item03_ypos1, g, "sel_item03_ypos0", "sel_item03_ypos1", 1);
}

bool spin_setup(SEL_ITEM* i) {
  uint32_t player = i->kind & 1u;
  int32_t g = item_groove(player);
  const float* start = table_row(sel_item03_pos0, 4, 3, i->kind, "sel_item03_pos0");
  const float* end = groove_row(sel_item03_pos10, sel_item03_pos11, i->kind, "sel_item03_pos10", "sel_item03_pos11", 3);
  const float* y = spin_height(g);
  // This also bounds kind: start has four rows, so a kind above 3 leaves here, before it can index
  // sel_item03_col below.
  if (start == nullptr || end == nullptr || y == nullptr) return item_leaves(i);
  i->base_part = static_cast<uint8_t>(g);
  i->pos[0] = start[0];
  i->pos[2] = start[2];
  i->pos[1] = *y;
  // A tenth of the way per frame for the timer of 10. sel_item03 takes nine such steps and sets
  // the exact end position on the tenth frame, which removes any rounding error.
  i->speed[0] = ps2_float_div(sub(end[0], start[0]), 10.0f);
  i->speed[1] = 0.0f;
  i->speed[2] = ps2_float_div(sub(end[2], start[2]), 10.0f);
  i->phase = 1;
  i->flags |= 0x407;
  memcpy(i->rgb, &sel_item03_col[3 * i->kind], sizeof i->rgb);
  i->rot[0] = i->rot[1] = 0.0f;
  i->timer = 10;
  i->count = 0;
  i->shown = 1;
  // Kinds 2 and 3 are the ones spin also swells and darkens, so they need a scale and a cleared
  // counter.
  if (i->kind >= 2) {
    i->scale[0] = i->scale[1] = i->scale[2] = 1.0f;
    i->counter = 0;
    i->flags |= 0x417;
  }
  if (!takes_part(player)) return item_leaves(i);
  return true;
}

void spin_follow(SEL_ITEM* i) {
  int32_t w = item_groove(i->kind & 1u);
  int32_t s = 0;
  // Null both when the groove is unchanged and when the new one has no height; in either case a
  // slide already under way carries on below.
  const float* new_y = w != i->base_part ? spin_height(w) : nullptr;
  if (new_y != nullptr) {
    const float* old_y = spin_height(i->base_part);
    // A change in mid-slide restarts from the old groove's table height, not from where the marker
    // is now.
    float from = old_y != nullptr ? *old_y : i->pos[1];
    i->pos[1] = from;
    i->base_part = static_cast<uint8_t>(w);
    i->vec112[1] = *new_y;
    // In this phase speed[1] holds the height the slide started from and vec112[1] the height it
    // ends at; neither is a speed.
    i->speed[1] = from;
    i->timer = 7;
    s = 8;
  } else if (i->timer != 0) {
    int16_t before = i->timer;
    if (runs_out(i->timer)) {
      i->pos[1] = i->vec112[1];
      i->timer = 0;
    } else {
      s = before;
    }
  }
  if (s >= 2 && s <= 8) {
    // The steps double as s falls from 8 to 2: 4/512 of the distance, then 8/512, up to 256/512.
    // Over a distance of 128 that is 1, 2, 4, 8, 16, 32 and 64, or 127 in all; the run-out above
    // then sets the exact target in the eighth frame.
    float part = mul(sub(i->vec112[1], i->speed[1]), from_int(2 << (9 - s)));
    i->pos[1] = add(i->pos[1], ps2_float_div(part, 512.0f));
  }
}

void spin(SEL_ITEM* i) {
  // Both 360 and 0 occur, so a turn takes 91 frames and the same angle is held for two of them.
  // rot[0] turns twice as fast.
  i->count = static_cast<int16_t>(i->count + 4 > 360 ? 0 : i->count + 4);
  i->rot[1] = from_int(i->count);
  i->rot[0] = from_int(2 * i->count);
  if (i->kind < 2) return;
  const float* c = &sel_item03_col[3 * i->kind];
  // Seven frames grow the scale to 1.4375 and darken the colour to an eighth of its table value;
  // the eighth puts both back. Reloading them, instead of stepping back, keeps errors from piling
  // up.
  if (++i->counter >= 8) {
    i->scale[0] = i->scale[1] = i->scale[2] = 1.0f;
    memcpy(i->rgb, c, sizeof i->rgb);
    i->counter = 0;
    return;
  }
  for (int k = 0; k < 3; k++) {
    i->scale[k] = add(i->scale[k], 0.0625f);
    i->rgb[k] = sub(i->rgb[k], mul(c[k], 0.125f));
  }
}

// ---- sel_item04: the countdown ----

int32_t digit(uint8_t kind) {
  // Splits the clock, at 60 to the unit, into tens (kind 3), units (kind 2) and tenths. A clock of
  // 754 gives 1, then 12 - 10 = 2, then 34 / 6 = 5, read as 12.5.
  int32_t t = sys_work()->seq_clock;
  switch (kind) {
    case 3:
      return t / 600;
    case 2:
      return t / 60 - t / 600 * 10;
    default:
      return t % 60 / 6;
  }
}

void show_digit(SEL_ITEM* i, int32_t d) {
  i->count = static_cast<int16_t>(d);
  // The parts for the digits 0 to 9 must follow one another from base_part. count keeps the digit
  // shown, for the comparison in sel_item04.
  i->part = static_cast<int16_t>(i->base_part + d);
  i->model = menu_model_record();
}

// ---- sel_item05: the opening flash ----

void flash_setup(SEL_ITEM* i) {
  i->phase = 1;
  i->uv[0] = i->uv[1] = 0.0f;
  grey(i, 1.0f);
  i->shown = 1;
  i->flags |= draw_colour | draw_uv;
  int32_t n = i->kind == 2 ? 10 : 20;
  i->timer = static_cast<int16_t>(n);
  // The speeds n, n - 1, ... 1 times a add up to 0.5. For n = 20, a is 0.5 / 210, the first speed
  // is 20a, and vec112[0] takes a off after each step.
  float a = ps2_float_div(0.5f, from_int(n * (n + 1) / 2));
  i->vec112[0] = -a;
  i->speed[0] = mul(a, from_int(n));
  i->pos[0] = 0.1965f;
  i->pos[1] = 0.2817f;
  i->pos[2] = -10.989f;
  i->flags |= draw_place;
}

void fade_plate(SEL_ITEM* i) {
  if (i->phase == 0) {
    if (!waited(20)) return;
    i->pos[0] = i->pos[1] = 0.0f;
    i->pos[2] = -8.925f;
    i->timer = 40;
    i->shown = 1;
    i->phase = 1;
    i->flags |= draw_place;
    return;
  }
  if (i->phase != 1) return;
  if (i->sub == 0) {
    if (!runs_out(i->timer)) return;
    i->alpha = 1.0f;
    i->timer = 10;
    i->flags |= draw_alpha;
    i->speed[0] = 0.1f;
    // The plate has stood for 40 frames. The fade now takes nine steps of 0.1 and hides the plate
    // on the tenth frame, with alpha still near 0.1.
    i->sub = 1;
  } else if (runs_out(i->timer)) {
    i->shown = 0;
    i->phase = 2;
  } else {
    i->alpha = sub(i->alpha, i->speed[0]);
  }
}

}  // namespace

extern "C" {

void sel_item00(WORK* w) {
  SEL_ITEM* i = sel_item(w);
  if (i->phase == 0) {
    backdrop_setup(i);
    return;
  }
  if (i->kind == 1 || i->kind == 2) {
    if (++i->timer >= 7) {
      i->timer = 0;
      // 60 is a multiple of 6, so the wrap from 59 to 0 goes from picture 5 to picture 0 without a
      // jump.
      i->count = static_cast<int16_t>(i->count >= 59 ? 0 : i->count + 1);
    }
    if (i->kind < sizeof sel_item00_obj) {
      i->index = static_cast<uint8_t>(sel_item00_obj[i->kind] + i->count % 6);
      i->part = i->index;
    }
    i->model = screen_model_record();
  }
  // Tested before the read, because the wrap below lets counter reach 14 whatever the table's
  // size.
  if (i->counter >= sizeof sel_fade_tbl__144) i->counter = 0;
  i->val156 += sel_fade_tbl__144[i->counter];
  if (i->val156 >= 90) {
    i->val156 = 0;
    i->counter = static_cast<uint8_t>(i->counter >= 14 ? 0 : i->counter + 1);
  }
  // One pulse is 90 units of val156, and the factor 4 makes that a full 360 degrees, so the
  // brightness swings between 0.8 and 1.0. The table entry is the pulse's speed, and a new one is
  // taken only where a pulse ends.
  float angle = ps2_float_div(mul(mul(from_int(i->val156), 4.0f), 3.1415927f), 180.0f);
  grey(i, add(mul(sinf(angle), 0.1f), 0.9f));
}

void sel_item02(WORK* w) {
  SEL_ITEM* i = sel_item(w);
  if (i->phase == 0) {
    if (waited(125)) groove_setup(i);
    return;
  }
  if (i->phase != 1) return;
  if (i->kind < 8) {
    grey(i, mark_lit(i->kind) ? 1.0f : 0.55f);
  } else if (i->kind == 8) {
    groove_cursor(i);
  } else if (i->kind == 9) {
    groove_marker(i);
  }
}

void sel_item03(WORK* w) {
  SEL_ITEM* i = sel_item(w);
  if (i->phase == 0) {
    if (waited(140)) spin_setup(i);
    return;
  }
  if (i->phase != 1) return;
  if (i->sub == 0) {
    if (runs_out(i->timer)) {
      const float* end = groove_row(sel_item03_pos10, sel_item03_pos11, i->kind, "sel_item03_pos10",
                                    "sel_item03_pos11", 3);
      // base_part still names the groove seen at set-up. A change made during the glide is picked
      // up by spin_follow in the next frame.
      const float* y = spin_height(i->base_part);
      if (end != nullptr) {
        i->pos[0] = end[0];
        i->pos[2] = end[2];
      }
      if (y != nullptr) i->pos[1] = *y;
      i->timer = 0;
      i->sub = 1;
    } else {
      for (int k = 0; k < 3; k++) i->pos[k] = add(i->pos[k], i->speed[k]);
    }
  } else {
    spin_follow(i);
  }
  spin(i);
}

void sel_item04(WORK* w) {
  SEL_ITEM* i = sel_item(w);
  if (i->phase == 0) {
    if (!waited(130)) return;
    const float* p = table_row(sel_item04_pos, groove_rows, 3, i->sub_kind, "sel_item04_pos");
    if (p == nullptr) {
      item_leaves(i);
      return;
    }
    memcpy(i->pos, p, sizeof i->pos);
    i->flags |= draw_place;
    i->phase = 1;
    if (i->kind >= 1 && i->kind <= 3) {
      // The red is stored now but draw_colour is left off; it is raised further down once the
      // clock is at 599 or below, when the tens digit is 0.
      i->rgb[0] = 1.0f;
      i->rgb[1] = i->rgb[2] = 0.25f;
      i->shown = 1;
      show_digit(i, digit(i->kind));
    } else if (i->kind == 4) {
      if (!takes_part(i->player)) {
        item_leaves(i);
        return;
      }
      i->shown = 1;
    } else {
      i->shown = 1;
    }
    return;
  }
  if (i->phase != 1 || i->kind < 1 || i->kind > 3) return;
  int32_t d = digit(i->kind);
  if (d != i->count) show_digit(i, d);
  if (sys_work()->seq_clock <= 599) i->flags |= draw_colour;
}

void sel_item05(WORK* w) {
  SEL_ITEM* i = sel_item(w);
  if (i->kind == 0) {
    fade_plate(i);
    return;
  }
  if (i->phase == 0) {
    flash_setup(i);
    return;
  }
  if (i->phase != 1) return;
  // Sparks come in fours on every fourth screen frame, through both the opening and the fade.
  if (sel_work()->frame_ctr % 4 == 0) sel_spark_set(w);
  if (i->sub == 0) {
    if (runs_out(i->timer)) {
      // speed[0] changes its meaning here, from the opening's step to the amount taken off each
      // colour per frame.
      i->speed[0] = 0.05f;
      i->timer = 20;
      i->sub = 1;
    } else {
      i->uv[1] = sub(i->uv[1], i->speed[0]);
      i->speed[0] = add(i->speed[0], i->vec112[0]);
    }
  } else if (runs_out(i->timer)) {
    i->shown = 0;
    i->phase = 2;
  } else {
    for (int k = 0; k < 3; k++) i->rgb[k] = sub(i->rgb[k], i->speed[0]);
  }
}

uint32_t sel_spark_set(WORK* flash) {
  // The flash's uv[1] falls from 0 to about -0.5 as it opens. Scaling x by it starts the first
  // sparks at the centre and later ones further out, on the opposite side from the table's sign.
  float v = sel_item(flash)->uv[1];
  uint32_t last = 0;
  for (uint32_t k = 0; k < 4; k++) {
    WORK* w = Pull_work(nullptr, 5, pull_end);
    // Sparks already pulled in this call stay alive, so a result of 0 does not mean that none were
    // made.
    if (w == nullptr) return 0;
    last = port_addr(w);
    SEL_ITEM* s = sel_item(w);
    s->shown = 0;
    s->move = port_slot_of(&dm02_move);
    s->index = 16;
    s->base_part = 0;
    // One of the five parts 7 to 11, drawn separately for each spark.
    s->part = static_cast<int16_t>(sel_call::Rnd() % 5 + 7);
    s->val144 = s->part;
    s->model = screen_model_record();
    memcpy(s->pos, &dm02_001_pull_pos[3 * k], sizeof s->pos);
    s->pos[0] = mul(s->pos[0], v);
    s->speed[0] = dm02_001_pull_spx[k];
    s->speed[1] = dm02_001_pull_spy[k];
    s->vec112[1] = -0.06f;
    s->timer = s->count = 0;
    s->flags = draw_place;
  }
  return last;
}

}  // extern "C"

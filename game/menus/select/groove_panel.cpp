// Each player's groove information panel on the groove select: pieces that slide in and open,
// noise bursts, the property icons of the groove under the cursor, the name strips that slide in
// again at every change, and the decided flash and mark.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/select/item_rules.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

// A row is three floats, 12 bytes. sel_item01 checks sub_kind against this count before start_of
// or end_of use it.
constexpr uint32_t panel_rows = sizeof sel_item01_pos0 / 12;
constexpr uint32_t property_count = 10;
constexpr int16_t noise_part = 93;

// The kind selects both the set-up case in panel_setup and the per-call handler in sel_item01, so
// a new kind needs an entry in each.
enum : uint8_t {
  kind_back = 0,
  kind_noise = 1,
  kind_open = 2,
  kind_icon = 3,
  kind_name = 4,
  kind_strip = 5,
  kind_mark = 6,
};

// Resting states after the slide: 98 keeps watching for noise bursts, 99 is for a player who does
// not take part.
enum : uint8_t { sub_rest_noise = 98, sub_rest = 99 };

float add(float a, float b) { return ps2_float_add_aligned(a, b); }
float sub(float a, float b) { return ps2_float_sub_aligned(a, b); }

// The ability of an edited groove's page three that stands for each property.
const uint8_t edited_ability[property_count] = {1, 5, 8, 0, 7, 2, 9, 6, 4, 3};

const float* start_of(const SEL_ITEM* i) { return &sel_item01_pos0[3 * i->sub_kind]; }
const float* end_of(const SEL_ITEM* i) { return &sel_item01_pos1[3 * i->sub_kind]; }

void set_speeds(SEL_ITEM* i, float factor, bool divide) {
  // The speed is the whole distance shared over the frames, given as a count or as its reciprocal:
  // 30 with divide, or 0.125 without it for eight frames.
  for (int k = 0; k < 3; k++) {
    float d = sub(end_of(i)[k], start_of(i)[k]);
    i->speed[k] = divide ? ps2_float_div(d, factor) : ps2_float_mul(d, factor);
  }
}

void to_start(SEL_ITEM* i) { memcpy(i->pos, start_of(i), sizeof i->pos); }
void to_end(SEL_ITEM* i) { memcpy(i->pos, end_of(i), sizeof i->pos); }
void step(SEL_ITEM* i) {
  for (int k = 0; k < 3; k++) i->pos[k] = add(i->pos[k], i->speed[k]);
}

// Height starts at zero so the piece can open vertically. draw_scale stays set while opening and
// is cleared at full size.
void closed_scale(SEL_ITEM* i) {
  i->scale[0] = 1.0f;
  i->scale[1] = 0.0f;
  i->scale[2] = 1.0f;
  i->flags |= draw_place | draw_scale;
}

void burst(SEL_ITEM* i) {
  // Starts an eight-call burst: the noise part replaces the piece's own until noise_piece counts
  // this down and restores base_part.
  i->val156 = 8;
  i->part = noise_part;
  i->model = menu_model_record();
  i->flags |= draw_uv;
}

// Returns false when the item left at its set-up.
bool panel_setup(SEL_ITEM* i) {
  // While a wait is still running the function returns with phase unchanged, so the set-up is
  // tried again on the next call. Only reaching the end sets phase 1.
  switch (i->kind) {
    case kind_back: {
      if (!waited(70)) return true;
      set_speeds(i, 30.0f, true);
      const float* r = &sel_item01_rot[3 * i->sub_kind];
      memcpy(i->rot, r, sizeof i->rot);
      static const uint32_t axis[3] = {draw_rot_x, draw_rot_y, draw_rot_z};
      for (int k = 0; k < 3; k++) {
        if (r[k] != 0.0f) i->flags |= axis[k];
      }
      i->rgb[0] = i->rgb[1] = i->rgb[2] = 0.0f;
      i->timer = 30;
      i->flags |= draw_place | draw_colour;
      i->shown = 1;
      break;
    }
    case kind_noise:
      if (!waited(70)) return true;
      if (i->index >= sizeof sel_item01_wtime) {
        port_asm_hole("sel_item01_wtime");
        return item_leaves(i);
      }
      set_speeds(i, 30.0f, true);
      // The piece slides in already showing noise, for longer than the eight of a normal burst.
      i->val156 = 18;
      closed_scale(i);
      // Remembers the groove now selected, so that a later change can be noticed and start a
      // burst.
      i->val152 = item_groove(i->player);
      i->part = noise_part;
      i->model = menu_model_record();
      i->uv[0] = i->uv[1] = 0.0f;
      i->flags |= 0x4011;
      i->count = sel_item01_wtime[i->index];
      i->timer = 30;
      i->counter = 0;
      // The masked random part is a multiple of 8 up to 120, so the first interval lies between 30
      // and 150.
      i->val148 = static_cast<int32_t>((sel_call::Rnd() & 0x78) + 30);
      i->shown = 1;
      break;
    case kind_open:
      if (!waited(120)) return true;
      closed_scale(i);
      i->shown = 1;
      break;
    case kind_icon: {
      if (!waited(120)) return true;
      if (!takes_part(i->player)) return item_leaves(i);
      int32_t g = item_groove(i->player);
      if (i->prop_no >= property_count || g < 0 || g >= 8) {
        port_asm_hole("sel_mode_kind_tbl");
        return item_leaves(i);
      }
      closed_scale(i);
      // From here on index holds the groove whose property the icon shows, which icon compares
      // with the cursor.
      i->index = static_cast<uint8_t>(g);
      i->shown = groove_property(g, i->prop_no) != 0 ? 1 : 0;
      break;
    }
    case kind_name:
    case kind_strip:
      if (!waited(130)) return true;
      if (i->kind == kind_name) {
        i->count = 0;
        i->uv[0] = i->uv[1] = 0.0f;
        // The name's player comes from its base part, so this must precede the takes_part test
        // below.
        i->player = i->base_part == 20 ? 0 : 1;
        i->flags |= 0x4001;
      } else {
        i->flags |= draw_place;
      }
      set_speeds(i, 10.0f, true);
      i->timer = 10;
      i->shown = 1;
      if (!takes_part(i->player)) return item_leaves(i);
      break;
    case kind_mark:
      if (i->player == 1) {
        i->rot[2] = 180.0f;
        i->flags |= 0x9;
      }
      if (!takes_part(i->player)) return item_leaves(i);
      break;
    default:
      break;
  }
  i->phase = 1;
  return true;
}

// Kinds 0 and 1: the slide in, with kind 1 opening after its delay.
void slide_in(SEL_ITEM* i) {
  if (runs_out(i->timer)) {
    // Setting the end position exactly removes rounding left by the steps; scaling is switched off
    // too, even if the opening was not finished.
    to_end(i);
    i->flags &= ~draw_scale;
    if (!takes_part(i->player))
      i->sub = sub_rest;
    else
      i->sub = i->kind == kind_back ? 1 : sub_rest_noise;
    return;
  }
  step(i);
  // The scale flag doubles as the sign that the piece is still opening; the back piece has none
  // and just slides. After its delay, a noise piece opens by a quarter per call.
  if ((i->flags & draw_scale) == 0) return;
  if (i->count > 0) {
    i->count--;
    return;
  }
  i->scale[1] = add(i->scale[1], 0.25f);
  if (i->scale[1] >= 1.0f) {
    i->scale[1] = 1.0f;
    i->flags &= ~draw_scale;
  }
}

void back_piece(SEL_ITEM* i) {
  switch (i->sub) {
    case 0:
      slide_in(i);
      return;
    case 1:
      // On the decision the piece turns white, holds for a timer of 8, then fades by 0.05 a step
      // over a timer of 20 and is set to exact black.
      if (!decided(i->player)) return;
      i->rgb[0] = i->rgb[1] = i->rgb[2] = 1.0f;
      i->timer = 8;
      i->sub = 2;
      return;
    case 2:
      if (runs_out(i->timer)) {
        i->timer = 20;
        i->sub = 3;
      }
      return;
    case 3:
      if (runs_out(i->timer)) {
        i->rgb[0] = i->rgb[1] = i->rgb[2] = 0.0f;
        i->sub = 4;
      } else {
        for (int k = 0; k < 3; k++) i->rgb[k] = sub(i->rgb[k], 0.05f);
      }
      return;
    default:
      return;
  }
}

void noise_piece(SEL_ITEM* i) {
  if (i->sub == 0) {
    slide_in(i);
  } else if (i->sub == sub_rest_noise) {
    int32_t g = item_groove(i->player);
    if (g == i->val152) {
      i->counter++;
      // Timed bursts belong to pieces with prop_no 0; a groove change makes every resting noise
      // piece burst.
      if (i->counter > i->val148 && i->prop_no == 0) {
        burst(i);
        i->counter = 0;
        // The mask and the fixed bits leave two ranges for the next interval: 80 to 87 or 208 to
        // 215.
        i->val148 = static_cast<int32_t>((sel_call::Rnd() & 0x87) | 0x50);
      }
    } else {
      burst(i);
      i->val152 = g;
    }
  }
  // The countdown runs outside the state tests, so the opening burst also ends for a piece resting
  // in state 99.
  if (i->val156 == 0) return;
  if (--i->val156 == 0) {
    i->uv[0] = i->uv[1] = 0.0f;
    i->part = i->base_part;
    i->flags &= ~draw_uv;
  } else {
    memcpy(i->uv, &noise_uv_tbl[2 * (sel_work()->frame_ctr % 4)], sizeof i->uv);
  }
}

// Scale y opens by an eighth a frame; true on the frame it is fully open.
bool opened(SEL_ITEM* i) {
  i->scale[1] = add(i->scale[1], 0.125f);
  if (i->scale[1] < 1.0f) return false;
  i->scale[1] = 1.0f;
  i->flags &= ~draw_scale;
  i->sub = 1;
  return true;
}

void icon(SEL_ITEM* i) {
  uint32_t k = i->prop_no;
  int32_t n = item_groove(i->player);
  if (i->sub == 0) {
    // Groove changes during the opening are not animated; the icon takes whichever groove is
    // selected when it is fully open.
    if (opened(i)) {
      i->index = static_cast<uint8_t>(n);
      i->shown = groove_property(n, k) != 0 ? 1 : 0;
    }
    return;
  }
  if (n != i->index) {
    float a = ps2_float_value(ps2_float_from_int(groove_property(i->index, k)));
    float b = ps2_float_value(ps2_float_from_int(groove_property(n, k)));
    // The height goes from the old groove's property to the new one's in eight steps. vec112 keeps
    // the start and speed the target, not a speed: from 1 to 0, the first step gives 0.875.
    i->scale[1] = a;
    i->vec112[1] = a;
    i->speed[1] = b;
    i->index = static_cast<uint8_t>(n);
    bool any = a != 0.0f || b != 0.0f;
    i->shown = any ? 1 : 0;
    if (any) {
      i->count = 8;
      i->flags |= draw_scale;
    } else {
      i->flags &= ~draw_scale;
    }
  }
  if (i->count == 0) return;
  if (--i->count == 0) {
    int32_t v = groove_property(n, k);
    // The last step sets the exact value and hides an icon whose property is zero.
    i->scale[1] = ps2_float_value(ps2_float_from_int(v));
    i->shown = v != 0 ? 1 : 0;
    i->flags &= ~draw_scale;
  } else {
    i->scale[1] = add(i->scale[1], ps2_float_mul(sub(i->speed[1], i->vec112[1]), 0.125f));
  }
}

void strip(SEL_ITEM* i) {
  if (i->sub == 0) {
    if (runs_out(i->timer)) {
      to_end(i);
      i->sub = 1;
    } else {
      step(i);
    }
  }
  int32_t g = item_groove(i->player);
  // count holds the groove on display. The test follows the slide, so a change in mid-slide starts
  // again from the beginning.
  if (g == i->count) return;
  if (i->kind == kind_name) {
    // Returning before count is updated leaves the old name in place, and the test is repeated on
    // the next call.
    if (g < 0 || g >= static_cast<int32_t>(sizeof sel_item01_uv / 4)) {
      port_asm_hole("sel_item01_uv");
      return;
    }
    i->uv[1] = sel_item01_uv[g];
  }
  i->count = static_cast<int16_t>(g);
  to_start(i);
  set_speeds(i, 0.125f, false);
  i->timer = 8;
  i->sub = 0;
}

// Runs once per item: it appears on the decision, hides when the timer ends, and state 2 has no
// way back.
void decided_mark(SEL_ITEM* i) {
  if (i->sub == 0) {
    if (!decided(i->player)) return;
    i->timer = 10;
    i->shown = 1;
    i->sub = 1;
  } else if (i->sub == 1 && runs_out(i->timer)) {
    i->shown = 0;
    i->sub = 2;
  }
}

}  // namespace

int32_t groove_property(int32_t g, uint32_t k) {
  if (k >= property_count) {
    port_asm_hole("sel_mode_kind_tbl");
    return 0;
  }
  if (g >= 0 && g < 6) {
    uint32_t row = sel_mode_kind_tbl[k];
    // The table holds addresses, so the six bytes of the row must lie inside the game data before
    // one is read.
    if (row < port_game_data_start || row + 6 > port_game_data_end) {
      port_asm_hole("sel_mode_kind_tbl");
      return 0;
    }
    return port_at<uint8_t>(row)[g];
  }
  // Each edited groove has a 20-byte record with abilities from offset 10. Groove 7 with property
  // 2 reads 20 + 10 + 8 = byte 38.
  if (g == 6 || g == 7) return CS_Groove_Work[20 * (g - 6) + 10 + edited_ability[k]];
  port_asm_hole("sel_mode_kind_tbl");
  return 0;
}

extern "C" void sel_item01(WORK* w) {
  SEL_ITEM* i = sel_item(w);
  if (i->phase == 0) {
    // The row is checked before to_start, which already uses it as an index. Until the set-up is
    // complete the item is put back at its start on each call.
    if (i->sub_kind >= panel_rows) {
      port_asm_hole("sel_item01_pos0");
      item_leaves(i);
      return;
    }
    to_start(i);
    panel_setup(i);
    return;
  }
  if (i->phase != 1) return;
  switch (i->kind) {
    case kind_back:
      back_piece(i);
      return;
    case kind_noise:
      noise_piece(i);
      return;
    case kind_open:
      if (i->sub == 0) opened(i);
      return;
    case kind_icon:
      icon(i);
      return;
    case kind_name:
    case kind_strip:
      strip(i);
      return;
    case kind_mark:
      decided_mark(i);
      return;
    default:
      return;
  }
}

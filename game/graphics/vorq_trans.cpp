// The per-object transfers of the fight's draw stacks: players and other sprite objects through
// the sprite system, effects through their models. Each object that draws lowers its stack's
// depth band by 1/256, so later objects of a stack sit behind earlier ones.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/clay_display_list.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/sprite_system.h"
#include "game/graphics/vorq_sprite.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {


// Turns a work object into a draw: its position is projected, a matrix goes into state 25, colour
// and blend are set, and the sprite or model is handed over. Sprite objects end in flMeltTrans,
// effects in a walk over model nodes. All take their depth from the bands in sys_obj_prio, lowered
// once the object is complete, so a player's body and shadow share one depth. The position step
// loads an identity matrix into state 25, so it must come before the object's own matrix is set.
constexpr float pi = 3.1415927f;
constexpr float two_pi = 6.2831855f;
// A full turn is 65,536 roll units: 0x4000 units times two_pi times this gives a quarter turn,
// about 1.571.
constexpr float per_unit = 1.0f / 65536.0f;
constexpr float effect_scale = 3.8f;  // 0x40733333
constexpr float band_step = 1.0f / 256.0f;
constexpr uint32_t flag_alpha = 0x20;
constexpr uint32_t flag_colour = 0x400;
constexpr uint32_t flag_scroll = 0x4000;
constexpr uint32_t display_list_none = 0xFFFFFFFFu;
constexpr uint32_t clay_handle_max = 1024;  // display-list words up to here are clay handles
constexpr uint32_t material_codes = 32;     // render states 57-88; 89 on are the lights
constexpr uint32_t node_walk_max = 832;     // the hierarchy list's size: more is a loop

// Blend modes of the attribute word's bits 5-7.
const uint8_t atrb_blend_tbl[8] = {50, 50, 17, 33, 18, 50, 50, 50};

// Used in place of the plain operators because PS2 arithmetic differs from the host's in rounding,
// overflow and division by zero.
float fmul(float a, float b) { return ps2_float_mul(a, b); }
float fdiv(float a, float b) { return ps2_float_div(a, b); }
float fint(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// Model records come from scene data: a word outside module memory reads as 0.
uint32_t rd32(uint32_t a) {
  if (!port_in_memory(a, 4)) return 0;
  uint32_t v;
  memcpy(&v, port_at<void>(a), 4);
  return v;
}

// A colour factor 0..1 as a byte: NaN and negatives 0, at most 255.
uint32_t factor_byte(float f) {
  float p = fmul(f, 255.0f);
  uint32_t bits = ps2_float_bits(p);
  if ((bits & 0x7F800000u) == 0x7F800000u && (bits & 0x7FFFFFu)) return 0;
  if (p < 0.0f) return 0;
  if (p >= 4294967296.0f) return 255;
  uint32_t v = static_cast<uint32_t>(p);
  return v < 255 ? v : 255;
}

float clamp01(float f) { return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f; }

// A stack byte outside 0..7 has no band: such an object draws at depth 0 and lowers nothing.
float* band_of(const WORK* w) {
  static float none;
  none = 0.0f;
  return w->stack >= 0 && w->stack < 8 ? &sys_obj_prio[w->stack] : &none;
}

// Call once per object, after its last read of the band: a band at 0.5 becomes 0.49609375 for the
// next object of that stack.
void count_drawn(WORK* w) {
  sys_work()->drawn++;
  float* band = band_of(w);
  *band = ps2_float_sub(*band, band_step);
}

// Records are 20 bytes apart and the side is sign-extended, so side 1 is at +20 and a negative
// side would lie before pl_mt.
uint32_t melt_record(int8_t side) { return port_data_addr_pl_mt + 20u * static_cast<uint32_t>(static_cast<int32_t>(side)); }

void sprite_scale(const WORK* w, float* scale) {
  // Width is doubled like height unless wide_flag is set, in which case scale_x is used as it is.
  scale[0] = w->wide_flag ? w->scale_x : fmul(w->scale_x, 2.0f);
  scale[1] = fmul(w->scale_y, 2.0f);
  scale[2] = 1.0f;
}

}  // namespace

extern "C" {

void vorqtrans_pos_calc(WORK* work, int32_t x, int32_t y, float* out) {
  float m[16];
  flmatInit(m);
  flSetRenderState(25, port_addr(m));
  // Work coordinates are stretched by 1.625 across and 2 down before projection: x = 100, y = 50
  // go in as 162.5 and 100. The 58 serves the projection only; the depth returned is the stack's
  // band.
  float v[3] = {fmul(fint(x), 1.625f), fmul(fint(y), 2.0f), 58.0f};
  float r[4];  // the transform writes w as well
  flvecrRotTransPers(r, v);
  // The trip through an integer leaves whole pixels, so a sprite does not sit between two.
  out[0] = fint(ps2_float_to_int(r[0]));
  out[1] = fint(ps2_float_to_int(r[1]));
  out[2] = *band_of(work);
}

void vorqtrans_sub(WORK* work, int8_t side, const float* pos, const float* scale) {
  float m[16];
  flmatMakeTrans(m, pos[0], pos[1], pos[2]);
  if (work->facing) flmatRotY33(m, pi);
  int16_t roll = static_cast<int16_t>(work->roll);
  if (roll != 0) {
    // Negating within 16 bits reverses the turn and keeps the units in 0-65535: a roll of 0x4000
    // becomes 0xC000, three quarters of a turn, the same as a quarter turn back.
    uint16_t units = static_cast<uint16_t>(-roll);
    flmatRotZ33(m, fmul(fmul(fint(units), two_pi), per_unit));
  }
  flmatScaleFactor33(m, scale[0], scale[1], scale[2]);
  flSetRenderState(25, port_addr(m));
  // Opaque white unless a flag replaces a part; alpha and RGB are replaced independently of each
  // other.
  uint32_t colour = 0xFFFFFFFFu;
  if (work->disp_flags & flag_alpha) colour = (colour & 0x00FFFFFFu) | factor_byte(work->alpha) << 24;
  if (work->disp_flags & flag_colour)
    colour = (colour & 0xFF000000u) | factor_byte(work->rgb[0]) << 16 | factor_byte(work->rgb[1]) << 8 |
             factor_byte(work->rgb[2]);
  // Bases from 8 up are shifted down by 8, so 9 selects palette 1; lower ones pass unchanged.
  int32_t palette = work->pal_base < 8 ? work->pal_base : work->pal_base - 8;
  flMeltTrans(melt_record(side), work->ss_char, palette, static_cast<int32_t>(colour));
}

void vorqtrans_shd(WORK* work, int8_t side, const float* body, const float* scale, int16_t ground) {
  // The shadow is thrown a third of the object's height to the other side of the ground: with
  // ground 0 and y 60 it lies at -20.
  int16_t y = static_cast<int16_t>(ground + (ground - work->y_int) / 3);
  float p[3];
  vorqtrans_pos_calc(work, work->x_int, y, p);
  // Takes the body's projected x so that the two stay aligned; only y and depth come from the
  // fresh calculation.
  p[0] = body[0];
  float m[16];
  flmatMakeTrans(m, p[0], p[1], p[2]);
  // The half turn about Z flips the picture upside down but also left to right. The turn about Y
  // is therefore made for the opposite facing from the body's, and the shadow ends up pointing the
  // same way as the body.
  if (!work->facing) flmatRotY33(m, pi);
  flmatRotZ33(m, pi);
  flmatScaleFactor33(m, scale[0], 0.7f, scale[2]);
  flSetRenderState(25, port_addr(m));
  // Black with alpha 0x40, about a quarter of full opacity.
  flMeltTrans(melt_record(side), work->ss_char, work->pal_base, 0x40000000);
}

void vorqtrans_player(PLW* player) {
  WORK* w = &player->wk;
  // An object that is hidden or has no character returns before count_drawn, so it uses up no
  // depth step.
  if (!w->shown || w->ss_char == -1) return;
  float p[3], scale[3];
  vorqtrans_pos_calc(w, static_cast<int16_t>(player->shake_offset + w->x_int), w->y_int, p);
  sprite_scale(w, scale);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  int8_t side = static_cast<int8_t>(player->side_no);
  vorqtrans_sub(w, side, p, scale);
  vorqtrans_shd(w, side, p, scale, player->floor_y);
  count_drawn(w);
}

void vorqtrans_bdogef(WORK* work) {
  if (!work->shown || work->ss_char == -1) return;
  float p[3], scale[3];
  vorqtrans_pos_calc(work, work->x_int, work->y_int, p);
  sprite_scale(work, scale);
  vorqSetTrnslMode(work->trans_type, work->trans_no);
  vorqtrans_sub(work, static_cast<int8_t>(work->side), p, scale);
  // Puts back the operation and blend that vorqSetTrnslMode changed, so the object's mode does not
  // leak into later draws.
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  count_drawn(work);
}

void vorqtrans_effect(WORK* work) {
  if (!work->shown) return;
  float p[3];
  vorqtrans_pos_calc(work, work->x_int, work->y_int, p);
  float m[16];
  flmatMakeScale(m, fmul(work->scale_x, effect_scale), fmul(work->scale_y, effect_scale), 1.0f);
  uint16_t roll = work->roll;
  if (roll != 0) {
    // A facing effect turns by half a turn minus its roll: 0x2000 gives 0x6000, or 135 degrees.
    // Roll 0 would give exactly the half turn that the branch below applies.
    uint16_t units = static_cast<uint16_t>(work->facing ? 0x8000 - roll : -roll);
    flmatRotZ33(m, fmul(fmul(fint(units), two_pi), per_unit));
  } else if (work->facing) {
    flmatRotZ33(m, pi);
  }
  if (work->disp_flags & 0x04) flmatRotY33(m, fdiv(fmul(work->angle[1], pi), 180.0f));
  if (work->disp_flags & 0x02) flmatRotX33(m, fdiv(fmul(work->angle[0], pi), 180.0f));
  // Written straight into the matrix after scale and rotation, so neither can move the projected
  // position.
  m[12] = p[0];
  m[13] = p[1];
  m[14] = p[2];
  draw_work_model_fade(work);
  uint32_t roots = rd32(work->model + 28);
  // An unreadable model or root list yields 0 from rd32, and the walk then draws nothing, though
  // the object still counts as drawn.
  uint32_t root = rd32(roots + 4u * static_cast<uint32_t>(static_cast<int32_t>(work->frame_no)));
  draw_work_efct_model_exec(work, root, m);
  count_drawn(work);
}

void draw_work_model_fade(WORK* work) {
  uint32_t r = 255, g = 255, b = 255, a = 255;
  if (work->disp_flags & flag_colour) {
    r = factor_byte(clamp01(work->rgb[0]));
    g = factor_byte(clamp01(work->rgb[1]));
    b = factor_byte(clamp01(work->rgb[2]));
  }
  if (work->disp_flags & flag_alpha) a = factor_byte(clamp01(work->alpha));
  // Set for every model, with or without flags, so that white at full alpha replaces the colour
  // left by the model before.
  flSetRenderState(101, a << 24 | r << 16 | g << 8 | b);
}

// Walks the nodes without a stack. A node with a child passes control to it and its own sibling
// word is not read; a node without one goes on to its sibling. The first node is drawn with the
// given matrix as it stands, and its own matrix at +96 is not applied.
void draw_work_efct_model_exec(WORK* work, uint32_t node, const float* matrix) {
  static bool said_loop;
  uint32_t model = work->model;
  uint32_t materials = rd32(model + 4);
  uint32_t meshes = rd32(model + 20);
  float c[16];
  memcpy(c, matrix, sizeof c);
  // 160 bytes cover the node's fields and the 64-byte matrix at +96.
  for (uint32_t walked = 0; node && port_in_memory(node, 160); walked++) {
    if (walked == node_walk_max) {
      if (!said_loop) fprintf(stderr, "draw_work_efct_model_exec: node walk stopped after %u nodes\n", walked);
      said_loop = true;
      return;
    }
    flSetRenderState(25, port_addr(c));
    int16_t mesh_no = static_cast<int16_t>(rd32(node + 24));
    if (mesh_no != -1) {
      uint32_t mesh = meshes + 144u * static_cast<uint32_t>(static_cast<int32_t>(mesh_no));
      uint32_t list = rd32(mesh);
      if (list != display_list_none) {
        uint32_t count = rd32(mesh + 12);
        // More than 32 materials would run past state 88 into the lights.
        if (count > material_codes) count = material_codes;
        for (uint32_t i = 0; i < count; i++) flSetRenderState(57 + i, materials + rd32(mesh + 16 + 4 * i) * 76u);
        draw_work_model_atrb(work, rd32(mesh + 4));
        // Larger words are module addresses of clay source data, drawn by a routine that also
        // needs the node's matrix.
        if (list <= clay_handle_max)
          flExecuteClay(list);
        else
          vorqExecuteClay(port_at<CLAY_SOURCE>(list), c);
      }
    }
    uint32_t child = rd32(node + 20);
    if (child) {
      node = child;
      // A child builds on its parent's matrix, whereas a sibling starts again from the matrix
      // passed in.
      flmatMul(c, port_at<float>(child + 96), c);
    } else {
      node = rd32(node + 16);
      if (node && port_in_memory(node, 160)) flmatMul(c, port_at<float>(node + 96), matrix);
    }
  }
}

void draw_work_model_atrb(WORK* work, uint32_t attribute) {
  flSetRenderState(13, 0);
  // Bits 5-7 select the entry: attribute 0x60 gives index 3 and blend 33.
  flSetRenderState(93, atrb_blend_tbl[(attribute >> 5) & 7]);
  // Without bit 1 the matrix in state 26 stays as the previous draw left it.
  if (!(attribute & 0x2)) return;
  float m[16];
  if (work->disp_flags & flag_scroll) {
    flmatMakeTrans(m, work->tex_scroll[0], work->tex_scroll[1], 0.0f);
    flmatSetXYZ33(m, 0.0f, 0.0f, 0.0f);
  } else {
    flmatInit(m);
  }
  flSetRenderState(26, port_addr(m));
}

}  // extern "C"

// Drawing whole work lists (depth-sorted, except the stage list) and the painters of one work: a
// set of sprite parts, a full-screen board or a model through the widescreen layer.
#include "game/graphics/work_draw.h"

#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/vorq_sprite.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/model_draw.h"
#include "port/hal/widescreen.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {

// Walks a list of works and sends each shown one to the painter its flags call for. Most lists are
// first gathered into local arrays with a sort key and ordered, so the links are no longer needed
// while drawing; the stage list is drawn straight from its links. Sprite sets go out through
// vorqSprPut, boards as one screen-wide rectangle, models through the widescreen layer. The
// painters share render states such as 25 and 97 and set the ones they rely on themselves.
float fint(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

constexpr uint32_t stage_list = 7;

constexpr uint32_t flag_sorted = 0x1;
constexpr uint32_t flag_scaled = 0x10;
constexpr uint32_t flag_alpha = 0x20;
constexpr uint32_t flag_colour = 0x400;
constexpr uint32_t flag_sprite_set = 0x8000;
constexpr uint32_t flag_board_back = 0x10000;
constexpr uint32_t flag_board_front = 0x40000;

// Cuts the caller's number to its low 8 bits in place, so 0x107 means list 7. On false the caller
// must not index Work_chain_top.
bool list_index(uint32_t* list) {
  *list &= 0xFF;
  if (*list < work_list_count) return true;
  port_asm_hole("draw_work_model list outside Work_chain_top");
  return false;
}

// The order of the tests is a priority: a work with the sprite-set flag is never drawn as a board
// or model, even if it carries those too. With no flag and model 0 nothing is drawn.
void draw_one(WORK* w, uint32_t list) {
  const uint32_t flags = w->disp_flags;
  if (flags & flag_sprite_set)
    draw_work_sprite_sub(w);
  else if (flags & flag_board_back)
    draw_work_board_sub(w);
  else if (flags & flag_board_front)
    draw_work_board_sub2(w);
  else if (w->model != 0)
    draw_work_model_sub(w, list);
}

// Draws a list in ascending key order, works of equal keys in list order; list 7 is drawn as it
// stands. The key of a depth-sorted work comes from key_of, of the others 0.0.
template <typename Key>
void draw_list(uint32_t list, Key key_of) {
  if (!list_index(&list)) return;
  if (list == stage_list) {
    for (uint32_t a = Work_chain_top[list]; a != 0;) {
      WORK* w = work_at(a);
      if (w->shown) draw_one(w, list);
      // The link is read after the draw, so the work must still be valid in its list when its
      // painter returns.
      a = w->next;
    }
    return;
  }
  WORK* works[work_pool_size];
  float keys[work_pool_size];
  int32_t n = 0;
  // The count limit keeps the arrays from overflowing and also ends the loop on a chain that
  // closes on itself.
  for (uint32_t a = Work_chain_top[list]; a != 0 && n < static_cast<int32_t>(work_pool_size); n++) {
    WORK* w = work_at(a);
    works[n] = w;
    // Unsorted works get key 0.0 and so fall between negative and positive depths, in list order
    // among themselves.
    keys[n] = (w->disp_flags & flag_sorted) ? key_of(w) : 0.0f;
    a = w->next;
  }
  // Bubble sort; a pass ends where the last one made its last exchange. An unordered pair (a NaN
  // key) counts as out of order.
  for (int32_t end = n - 1; end > 0;) {
    int32_t last = 0;
    for (int32_t i = 0; i < end; i++) {
      // Equal keys are left alone, which keeps such works in list order.
      if (keys[i] <= keys[i + 1]) continue;
      float k = keys[i];
      keys[i] = keys[i + 1];
      keys[i + 1] = k;
      WORK* w = works[i];
      works[i] = works[i + 1];
      works[i + 1] = w;
      last = i;
    }
    end = last;
  }
  for (int32_t i = 0; i < n; i++)
    if (works[i]->shown) draw_one(works[i], list);
}

// A colour factor times 255 (or the alpha times 127) as the byte the board takes: truncated, low
// 8 bits kept; NaN and negative give 0, 2^32 and more 255.
uint32_t factor_byte(float factor, float scale) {
  const float v = ps2_float_mul(factor, scale);
  // Written as a negated comparison because every comparison with NaN is false, so NaN ends here
  // as well.
  if (!(v >= 0.0f)) return 0;
  if (v >= 4294967296.0f) return 0xFF;
  return static_cast<uint32_t>(v) & 0xFF;
}

void draw_board(WORK* w, float z) {
  // An identity matrix is needed in state 25 so that z alone decides the projected depth and no
  // earlier object's matrix takes part.
  float identity[16];
  flmatInit(identity);
  flSetRenderState(25, port_addr(identity));
  const float point[4] = {0.0f, 0.0f, z, 1.0f};
  float projected[4];
  flvecrRotTransPers(projected, point);
  const float depth = projected[2];
  const uint32_t flags = w->disp_flags;
  uint32_t alpha = 0x80;
  // Factors of 1 and above keep 0x80; lower ones are scaled by 127, so 0.5 gives 63.
  if ((flags & flag_alpha) && !(w->alpha >= 1.0f)) alpha = factor_byte(w->alpha, 127.0f);
  uint32_t rgb = 0;
  if (flags & flag_colour)
    rgb = factor_byte(w->rgb[0], 255.0f) << 16 | factor_byte(w->rgb[1], 255.0f) << 8 | factor_byte(w->rgb[2], 255.0f);
  // Covers 640 by 448 pixels at one depth. Members not listed are zero, and without the colour
  // flag the board is black.
  const fl_rect_record r = {0.0f, 0.0f, depth, 1.0f, 640.0f, 448.0f, depth, 1.0f, alpha << 24 | rgb};
  flps0D00(&r);
}

const SPRITE_SET* sprite_set(int16_t index) {
  // The limit follows from the table's byte size, so it grows with the table.
  constexpr int32_t sets = static_cast<int32_t>(port_data_size_Sprite_trans_tbl / sizeof(SPRITE_SET));
  if (index < 0 || index >= sets) {
    port_asm_hole("draw_work_sprite_sub set outside Sprite_trans_tbl");
    return nullptr;
  }
  return &Sprite_trans_tbl[index];
}

}  // namespace

extern "C" {

void draw_work_model(uint32_t list) {
  draw_list(list, [](const WORK* w) { return w->pos[2]; });
}

void draw_work_model2(uint32_t list) {
  float view[16];
  // The view matrix is copied once, so every key in the sort is measured against the same view.
  memcpy(view, port_at<float>(flGetRenderState(22)), sizeof view);
  draw_list(list, [&view](const WORK* w) {
    // Only the work's z enters the key; its x and y have no influence on the order.
    const float point[3] = {0.0f, 0.0f, w->pos[2]};
    float moved[3];
    flvecApplyMat33(moved, point, view);
    return moved[2];
  });
}

void draw_work_model_sub(WORK* w, uint32_t list) {
  // Draws nothing itself: it passes the work's module address, the list number and the drawing
  // callback's slot to the widescreen layer.
  port_wide_work(port_addr(w), static_cast<int32_t>(list), port_slot_of(port_wide_model_draw));
}

void draw_work_sprite_sub(WORK* w) {
  const SPRITE_SET* set = sprite_set(w->frame_no);
  if (!set) return;
  const float x = ps2_float_add_aligned(w->pos[0], fint(set->x)), y = ps2_float_add_aligned(w->pos[1], fint(set->y));
  flSetRenderState(97, 0);
  if (set->count <= 0) return;
  const uint32_t count = static_cast<uint32_t>(set->count);
  // The size is computed in 64 bits so that the multiplication cannot wrap before the range test.
  if (!port_in_memory(set->parts, uint64_t{count} * sizeof(SPRITE_PART))) {
    port_asm_hole("draw_work_sprite_sub part list outside memory");
    return;
  }
  const SPRITE_PART* parts = port_at<SPRITE_PART>(set->parts);
  // The first part decides for the whole set. Depths 0x8000 to 0xBFFF are below -16384 as signed
  // values and select 128; 0xC000 is exactly -16384 and selects 256.
  const float texels = static_cast<int16_t>(parts[0].depth) < -16384 ? 128.0f : 256.0f;
  const bool scaled = (w->disp_flags & flag_scaled) != 0;
  for (uint32_t i = 0; i < count; i++) {
    const SPRITE_PART& p = parts[i];
    SPRITE_REC r;
    // With divisor 256, u = 64 and width 32 give 0.25 and 0.375; with 128 they give 0.5 and 0.75.
    r.corner[0].u = ps2_float_div(fint(p.u), texels);
    r.corner[0].v = ps2_float_div(fint(p.v), texels);
    r.corner[1].u = ps2_float_div(fint(p.u + p.width), texels);
    r.corner[1].v = ps2_float_div(fint(p.v + p.height), texels);
    r.corner[0].colour = r.corner[1].colour = 0xFFFFFFFFu;
    // The mask drops the top bit, so a first part with depth 0x8005 still has an offset of 5.
    r.corner[0].z = r.corner[1].z = ps2_float_add_aligned(w->pos[2], fint(p.depth & 0x7FFF));
    // A texel size of 0 gives a screen size of 0: the quotient saturates and 0 times it is 0.
    const float width = ps2_float_mul(fint(p.width), ps2_float_div(fint(p.screen_width), fint(p.width)));
    const float height = ps2_float_mul(fint(p.height), ps2_float_div(fint(p.screen_height), fint(p.height)));
    if (scaled) {
      // Scale acts on the part's offset and size but not on the set's origin: offset 10 and width
      // 16 at scale 2 start at x + 20 and end at x + 52.
      r.corner[0].x = ps2_float_add_aligned(x, ps2_float_mul(fint(p.x), w->scale_x));
      r.corner[1].x = ps2_float_add_aligned(r.corner[0].x, ps2_float_mul(w->scale_x, width));
      r.corner[0].y = ps2_float_add_aligned(y, ps2_float_mul(fint(p.y), w->scale_y));
      r.corner[1].y = ps2_float_add_aligned(r.corner[0].y, ps2_float_mul(w->scale_y, height));
    } else {
      r.corner[0].x = ps2_float_add_aligned(x, fint(p.x));
      r.corner[1].x = ps2_float_add_aligned(r.corner[0].x, width);
      r.corner[0].y = ps2_float_add_aligned(y, fint(p.y));
      r.corner[1].y = ps2_float_add_aligned(r.corner[0].y, height);
    }
    vorqSprPut(p.texture, &r);
  }
}

// The two boards differ only in the sign of z: a work at z = 10 is projected from -10 here and
// from 10 in the other.
void draw_work_board_sub(WORK* w) { draw_board(w, -w->pos[2]); }
void draw_work_board_sub2(WORK* w) { draw_board(w, w->pos[2]); }

int32_t draw_initialize() {
  draw_ambience_set();
  flSetRenderState(97, 0);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  return 1;
}

void draw_ambience_set() { flSetRenderState(14, 0); }

int32_t draw_bilinear_set(int32_t flag) {
  // The flag is inverted: nonzero writes 0. vorqSprPut writes 0 after each sprite it draws, so
  // 0x10000 set here lasts only until then.
  flSetRenderState(97, flag != 0 ? 0 : 0x10000);
  return 1;
}

}  // extern "C"

// The model-draw callback every model object is drawn with, where the port lays out the options
// list with its own page and captions; the caption drawer; and small entries of the graphics layer.
#include "port/hal/model_draw.h"

#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/texture_records.h"
#include "port/runtime/module_address.h"

extern "C" {
const PORT_GLYPH port_caption_video[] = {
    {2, 2, 98, 17, 0}, {2, 21, 98, 5, 2}, {3, 1, 2, 16, 2}, {3, 17, 146, 14, 2}, {2, 2, 2, 18, 2}, {0, 0, 0, 0, 0},
};
const PORT_GLYPH port_caption_save[] = {
    {2, 3, 194, 15, 0},   {3, 17, 146, 14, 2}, {3, 1, 146, 15, 2},  {3, 17, 146, 14, 2}, {3, 32, 146, 16, 2},
    {4, 132, 234, 14, 10}, {4, 147, 234, 49, 2}, {4, 114, 26, 16, 10}, {4, 131, 26, 51, 2}, {0, 0, 0, 0, 0},
};
// Indexed by page: page 8 takes row 4, and pages 4 to 7 each move down one row.
const uint8_t port_option_rows[9] = {0, 1, 2, 3, 5, 6, 7, 8, 4};
int32_t port_option_row;
uint32_t port_option_entry_slot;
}

namespace {

constexpr uint32_t option_compact_byte = 78;
constexpr float entry_step = -122.0f;

// Same layout as fl_rect_record, which flps0F00 reads: z here is the second corner's z1, and the
// first corner's depth stays zero.
struct caption_sprite {
  float x0, y0;
  uint32_t unused2, unused3;
  float x1, y1;
  float z;
  uint32_t unused7;
  uint32_t colour;
  float u0, v0, u1, v1;
};
static_assert(sizeof(caption_sprite) == 52);

// Truncates, so 0.5 gives 127; a channel above 1.0 wraps instead of saturating. The top byte stays
// 0 until port_draw_caption sets it.
uint32_t colour_of(float r, float g, float b) {
  auto channel = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(v * 255.0f)) & 0xFF; };
  return channel(r) << 16 | channel(g) << 8 | channel(b);
}

float work_float(const WORK* w, uint32_t offset) {
  float v;
  memcpy(&v, reinterpret_cast<const uint8_t*>(w) + offset, 4);
  return v;
}

}  // namespace

extern "C" {

void port_draw_caption(const PORT_GLYPH* list, float y, uint32_t colour) {
  float total = 0.0f;
  for (const PORT_GLYPH* g = list; g->width != 0; g++) total += static_cast<float>(g->gap) + static_cast<float>(g->width) * 1.1f;
  // Centres the caption on x = 318. The video list has 70 texels of width and 8 pixels of gaps: 70
  // * 1.1 + 8 = 85, so it starts at 275.5.
  float x = 318.0f - total / 2.0f;
  float identity[16];
  flmatInit(identity);
  flSetRenderState(25, port_addr(identity));
  const float origin[4] = {0.0f, 0.0f, -11.9f, 1.0f};
  float projected[4];
  flvecrRotTransPers(projected, origin);
  const float depth = projected[2];
  flSetRenderState(97, 0);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  for (const PORT_GLYPH* g = list; g->width != 0; g++) {
    x += static_cast<float>(g->gap);
    const float w = static_cast<float>(g->width) * 1.1f;
    caption_sprite s;
    memset(&s, 0, sizeof s);
    // The quad grows by half a texel on each side, 0.55 pixels at the 1.1 horizontal scale, and
    // the texture coordinates below grow to match, which keeps the scale exact. Vertically a texel
    // is one pixel.
    s.x0 = x - 0.55f;
    s.y0 = y - 0.5f;
    s.x1 = x + w + 0.55f;
    s.y1 = y + 20.5f;
    s.z = depth;
    s.colour = colour | 0xFF000000u;
    s.u0 = (static_cast<float>(g->u) - 0.5f) / 256.0f;
    s.u1 = (static_cast<float>(g->u) + static_cast<float>(g->width) + 0.5f) / 256.0f;
    s.v0 = (static_cast<float>(g->v) - 0.5f) / 256.0f;
    s.v1 = (static_cast<float>(g->v) + 20.5f) / 256.0f;
    // Advances before the checks below, so a glyph without a texture leaves its space empty and
    // the rest keep their places.
    x += w;
    if (g->code < 0 || g->code >= static_cast<int16_t>(port_data_size_TexWork / 4)) continue;
    uint32_t pair = TexWork[g->code];
    if (pair == 0xFFFFFFFFu) continue;
    flReloadTexture(1, &pair);
    flSetRenderState(4, pair);
    flps0F00(&s);
  }
}

void port_wide_model_draw(WORK* w, int32_t argument) {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(w);
  const int32_t c = bytes[34];
  // Work that is not one of the list's page entries is drawn unchanged; a slot of 0 means that no
  // entry has been recorded yet.
  if (port_save_card_flow() != 0 || port_option_entry_slot == 0 || port_option_entry_slot != w->move || bytes[35] != 6 ||
      c >= 8) {
    draw_work_model_sub__matched(w, argument);
    return;
  }
  const bool compact = CS_Option_Work[option_compact_byte] != 0;
  if (c == 4) {
    port_draw_caption(port_caption_save, compact ? 274.25626f : 300.15f,
                      colour_of(work_float(w, 100), work_float(w, 104), work_float(w, 108)));
    return;
  }
  float slot;
  // Compact spacing squeezes rows 0 to 8 into the span of 0 to 7, 7/8 of a step each.
  if (compact)
    slot = static_cast<float>(port_option_rows[c]) * 7.0f * 0.125f;
  else
    slot = c == 7 ? 7.0f : static_cast<float>(port_option_rows[c]);
  const float y = w->pos[1];
  // Shifts by the difference between the new row and the entry's own: page 5 moves by -122 at full
  // spacing, and by (5.25 - 5) * -122 = -30.5 when compact. The old height is put back after the
  // draw, or the shift would add up with every call.
  w->pos[1] = (slot - static_cast<float>(c)) * entry_step + y;
  draw_work_model_sub__matched(w, argument);
  w->pos[1] = y;
  // Page 8 has no entry of its own here, so its caption is drawn along with page 3, with another
  // colour while the cursor is on page 8.
  if (c == 3) {
    const float* rgb = op_argb_tbl + (port_option_row == 8 ? 29 : 21);
    port_draw_caption(port_caption_video, compact ? 238.005f : 258.72f, colour_of(rgb[0], rgb[1], rgb[2]));
  }
}

void light_set_stage() {
  // Read as signed: 0xFF becomes -1 and falls to set 0 on stages 4 and 7.
  const int8_t round = static_cast<int8_t>(Sys ? port_at<uint8_t>(Sys)[257] : 0);
  int32_t set = 0;
  if (stage_type == 7)
    set = round < 2 ? 0 : 5;
  else if (stage_type == 4)
    set = round < 0 ? 0 : (round == 0 ? 3 : 4);
  else if (stage_type == 2)
    set = 2;
  light_set(set);
}

// Handles count from 1. Answers 0 for a handle out of range, a free slot or a record without a
// valid memory handle.
uint32_t port_texture_pixels(uint32_t handle) {
  if (handle < 1 || handle > static_cast<uint32_t>(fl_texture_slots)) return 0;
  const FL_TEXTURE_REC& r = flTexture[handle - 1];
  if (!r.in_use || r.mem_handle < 1 || r.mem_handle > 0x2FFF) return 0;
  return flPS2GetSystemBuffAdrs(static_cast<uint32_t>(r.mem_handle));
}

}  // extern "C"

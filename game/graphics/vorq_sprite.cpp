// Screen sprites and fills, translucency modes and the palettes that game code changed.
#include "game/graphics/vorq_sprite.h"

#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/fl_texture_slots.h"
#include "game/graphics/sprite_sheet.h"
#include "port/hal/graphics_entries.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

namespace {


// Draws textured sprites and plain fills from the same two-corner record, and converts and hands
// over palettes. A sprite has its depth projected, then its texture number goes through two tables
// to a texture word, and nothing is drawn if either step finds none. The projection overwrites
// render state 25, so a caller with its own matrix there must set it again afterwards.
const uint8_t trnsl_mode_tbl[5] = {50, 17, 1, 1, 33};

// Identity into matrix slot 0, then the screen depth of (0, 0, -z).
float screen_depth(float z) {
  float m[16];
  flmatInit(m);
  flSetRenderState(25, port_addr(m));
  float v[3] = {0.0f, 0.0f, ps2_float_sub(0.0f, z)};
  float out[4];  // the transform writes w as well
  flvecrRotTransPers(out, v);
  return out[2];
}

// Depth and colour come from corner 0 alone. The texture coordinates stay 0 from the memset, which
// is what vorqBeta draws with; vorqSprPut fills them in.
fl_rect_record corners(const SPRITE_REC* s) {
  float depth = screen_depth(s->corner[0].z);
  fl_rect_record r;
  memset(&r, 0, sizeof r);
  r.x0 = s->corner[0].x;
  r.y0 = ps2_float_sub(s->corner[0].y, 16.0f);
  r.z0 = depth;
  r.w0 = 1.0f;
  r.x1 = s->corner[1].x;
  r.y1 = ps2_float_sub(s->corner[1].y, 16.0f);
  r.z1 = depth;
  r.w1 = 1.0f;
  r.colour = s->corner[0].colour;
  return r;
}

}  // namespace

extern "C" {

void vorqSprPut(uint32_t texture, const SPRITE_REC* sprite) {
  fl_rect_record r = corners(sprite);
  flSetRenderState(97, 0x10000);
  // Texture numbers index the 3,072-byte control list; a larger one names no texture.
  if (texture >= game_texture_numbers) return;
  uint8_t index = TexCtrlWork[texture];
  // 0xFF marks a number without a texture; the size test keeps other bytes inside TexWork.
  if (index == 0xFF || index >= sizeof TexWork / sizeof TexWork[0]) return;
  uint32_t pair = TexWork[index];
  if (pair == 0xFFFFFFFFu) return;
  flReloadTexture(1, &pair);
  flSetRenderState(4, pair);
  r.u0 = sprite->corner[0].u;
  r.v0 = sprite->corner[0].v;
  r.u1 = sprite->corner[1].u;
  r.v1 = sprite->corner[1].v;
  flps0F00(&r);
  flSetRenderState(97, 0);
}

void vorqBeta(const SPRITE_REC* sprite) {
  fl_rect_record r = corners(sprite);
  flps0D00(&r);
}

int32_t vorqSetTrnslMode(int32_t type, uint32_t number) {
  // Pairs of type and number not listed below keep operation 0 and blend 1, for example type 3
  // with number 2.
  uint32_t op = 0, blend = 1;
  switch (type) {
    case 1:
      if (number < 5) blend = trnsl_mode_tbl[number];
      break;
    case 3:
      if (number == 0) op = 0x400, blend = 17;
      break;
    case 4:
      if (number == 5) blend = 50;
      if (number == 1) blend = 18;
      break;
  }
  flSetRenderState(13, op);
  flSetRenderState(93, blend);
  return 1;
}

uint32_t vorqConvertPaletteNative(const uint16_t* source, uint16_t* destination) {
  for (int32_t i = 0; i < 16; i++) {
    uint32_t c = source[i];
    // Exchanges the 5-bit fields at bits 0-4 and 10-14 and keeps bits 5-9 and 15: 0x801F becomes
    // 0xFC00. A second pass restores the source, and converting in place works because each entry
    // is read before it is written.
    destination[i] = static_cast<uint16_t>((c & 0x83E0) | ((c >> 10) & 0x1F) | ((c & 0x1F) << 10));
  }
  // The address just past the 16 two-byte entries, where a following palette can go.
  return port_addr(destination) + 32;
}

void vorqsprsyc() {
  for (int32_t k = 0; k < color_ram_count; k++) {
    COLOR_RAM& c = ColorRam[k];
    if (!c.changed) continue;
    c.changed = 0;
    // ColorRam1 holds the 16 colours of record k at 32 x k.
    uint32_t copy = port_data_addr_ColorRam1 + 32u * static_cast<uint32_t>(k);
    // The palette is handed over from this copy, so later edits to the record reach it only once
    // changed is set again.
    memcpy(port_at<void>(copy), c.colour, sizeof c.colour);
    vorqSetPaletteData(static_cast<uint32_t>(c.number), copy);
  }
}

}  // extern "C"

// The model-draw callback, the options list's captions and small entries of the graphics layer.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/records/work.h"

// A caption glyph; a list ends at the glyph whose width is 0.
struct PORT_GLYPH {
  int16_t code;   // TexWork entry of the glyph's page, whose pair -1 means no texture
  int16_t u, v;   // top left in texels of a 256-texel page
  int16_t width;  // texels
  int16_t gap;    // pixels before the glyph
};
static_assert(sizeof(PORT_GLYPH) == 10);
static_assert(offsetof(PORT_GLYPH, u) == 2);
static_assert(offsetof(PORT_GLYPH, width) == 6);
static_assert(offsetof(PORT_GLYPH, gap) == 8);

extern "C" {
extern const PORT_GLYPH port_caption_video[];
extern const PORT_GLYPH port_caption_save[];
// The options list's row of each page 0-8: the port's page takes row 4.
extern const uint8_t port_option_rows[9];
// The page whose row the list's cursor bar shows.
extern int32_t port_option_row;
// The move slot of the list's page entries, recorded by the entries themselves.
extern uint32_t port_option_entry_slot;

void port_draw_caption(const PORT_GLYPH* list, float y, uint32_t colour);
void port_wide_model_draw(WORK* work, int32_t argument);
void light_set_stage();
uint32_t port_texture_pixels(uint32_t handle);
void draw_work_model_sub__matched(WORK* work, int32_t mode);
void draw_work_model_exec(WORK* work, uint32_t node, const float* base);
}

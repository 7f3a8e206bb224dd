// The font system set up for drawing tests: a state in test memory, the font textures made by
// nfInit, a small font with a distinct pattern per glyph and four-colour palettes; every drawn
// sprite is read back as a rectangle from the recording back end.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/font.h"
#include "port/hal/texture_cache.h"
#include "port/hal/widescreen.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/hal/texture_fixtures.h"

namespace font_test {

struct rect {
  float x0, y0, x1, y1, u0, v0, u1, v1;
  uint8_t a;
  uint32_t texture;
};

// Byte k of row r of glyph g: distinct per glyph, all four pixel values present.
inline uint8_t glyph_byte(int32_t g, int32_t r, int32_t k) { return static_cast<uint8_t>(g * 7 + r * 13 + k * 29 + 0x1B); }

inline uint16_t palette_colour(int32_t p, int32_t v) { return static_cast<uint16_t>(0x8000 | (p << 5) | (v * 7 + 1)); }

class font_scope {
 public:
  static constexpr int32_t glyphs = 1500;
  static constexpr int32_t height = 22, row_bytes = 6;

  // gpu: drawn into the recording back end, else by the software rasteriser.
  explicit font_scope(int32_t type = 0, bool gpu = true)
      : frame_(640, 448, gpu), np_(np), free_(RAM_FREE_WORK_START), font_on_(FontON), mode_(0) {
    memset(&port_tex_cache, 0, sizeof port_tex_cache);
    texture_test::reset_slots();
    memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
    memset(TexWork, 0xFF, sizeof TexWork);
    memset(PalWork, 0xFF, sizeof PalWork);
    TexWorkPtr = 0;
    PalWorkPtr = 0;
    static uint8_t free_area[131072] __attribute__((aligned(64)));
    RAM_FREE_WORK_START = port_addr(free_area);
    // anon_310: a 256 x 256 direct texture of 16-bit texels; nfInit_Texture fills in the pixels.
    memset(anon_310, 0, sizeof anon_310);
    THD_REC thd = {256, 256, 2, 0};
    memcpy(anon_310, &thd, sizeof thd);
    for (int32_t p = 0; p < nf_palettes; p++)
      for (int32_t v = 0; v < 4; v++) font_color_tbl[4 * p + v] = palette_colour(p, v);
    for (int32_t g = 0; g < glyphs; g++)
      for (int32_t r = 0; r < height; r++)
        for (int32_t k = 0; k < row_bytes; k++) font[(g * height + r) * row_bytes + k] = glyph_byte(g, r, k);
    memset(area, 0, sizeof area);
    np = port_addr(area + 2048);
    sys_ = Sys;
    Sys = port_addr(SystemWork);
    mode_ = sys_work()->game_mode;
    sys_work()->game_mode = 0;
    nfInit(type);
    for (int32_t f = 0; f < 2; f++) {
      state()->height[f] = height;
      state()->row_bytes[f] = row_bytes;
      state()->glyph_bytes[f] = height * row_bytes;
      state()->data[f] = port_addr(font);
      nf_font_loaded[f] = sizeof font;
    }
    hal_test::recording_reset();
  }
  ~font_scope() {
    texture_test::reset_slots();
    memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
    TexWorkPtr = 0;
    PalWorkPtr = 0;
    np = np_;
    RAM_FREE_WORK_START = free_;
    FontON = font_on_;
    sys_work()->game_mode = mode_;
    Sys = sys_;
  }
  static NF_STATE* state() { return port_at<NF_STATE>(np); }

  // The rectangles submitted since the last call, in order.
  uint32_t take(rect* out, uint32_t max) {
    port_hal_submit_end();
    uint32_t n = 0;
    for (uint32_t b = 0; b < hal_test::batch_count && b < hal_test::max_batches; b++) {
      const port_hal_vertex* v = hal_test::batch_vertices(b);
      for (uint32_t i = 0; i + 1 < hal_test::batches[b].count && n < max; i += 2, n++)
        out[n] = {v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, v[i].u, v[i].v, v[i + 1].u, v[i + 1].v, v[i].a,
                  hal_test::batches[b].state.texture};
    }
    hal_test::recording_reset();
    return n;
  }

  static inline uint8_t area[2048 + sizeof(NF_STATE)] __attribute__((aligned(16)));
  static inline uint8_t font[glyphs * height * row_bytes];

 private:
  hal_test::frame_scope frame_;
  uint32_t np_, free_, sys_ = 0;
  uint8_t font_on_, mode_;
};

}  // namespace font_test

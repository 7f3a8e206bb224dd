// Whole-program runs of the font system on a synthetic disc whose entry 3 of archive 2 is a font
// made by tools/make_font.py: a glyph drawn on the software path and written as a shot, the code
// conversions printed for a comparison with iconv, and a mutation run of both text drawers.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_memory.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/font.h"
#include "port/runtime/flip_count.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/graphics/font_fixture.h"

namespace {

// The font the e2e tests put on the disc: 22 rows of 6 bytes.
constexpr uint8_t disc_height = 22, disc_row_bytes = 6;

void start_font_from_disc() {
  flInitialize();
  CS_System_Init();
  font_height_tbl[1] = disc_height;
  font_width_tbl[1] = disc_row_bytes;
  THD_REC thd = {256, 256, 2, 0};
  memset(anon_310, 0, sizeof anon_310);
  memcpy(anon_310, &thd, sizeof thd);
  // Palette 7: colour 0 is see-through (bit 15 clear), the others opaque and apart.
  const uint16_t colours[4] = {0x0000, 0x801F, 0x83E0, 0xFC00 | 0x0210};
  memcpy(font_color_tbl + 4 * 7, colours, sizeof colours);
  nfStartUp();
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  TexWorkPtr = 0;
  nfInit(0);
  nfSetColor(7);
  printf("font %u bytes loaded, %d rows of %d bytes\n", nf_font_loaded[0], port_at<NF_STATE>(np)->height[1],
         port_at<NF_STATE>(np)->row_bytes[1]);
}

uint32_t next_random(uint32_t* s) {
  *s ^= *s << 13;
  *s ^= *s >> 17;
  *s ^= *s << 5;
  return *s;
}

}  // namespace

// The glyph of 0x889F (index 1410) at (100, 91) on the software path: its sprite's top is 74.
SCENARIO(font_picture) {
  start_font_from_disc();
  hal_test::frame_scope frame(640, 448);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
  port_framebuffer_fill(0xFF402010);
  const char text[] = "\x88\x9F";
  nfDisp_Sprite(np, 100.0f, 91.0f, 1.0f, port_addr(text));
  printf("glyph 1410 at 100 74 palette 0000 801f 83e0 fe10 background 16 32 64\n");
  port_flip_count = 0;
  port_on_flip();
}

// Every candidate code (lead 0x81-0x9F or 0xE0-0xFC, trail 0x40-0xFC but 0x7F) with its JIS code
// and glyph index, for the comparison with iconv.
SCENARIO(font_codes) {
  for (uint32_t lead = 0x81; lead <= 0xFC; lead++) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (uint32_t trail = 0x40; trail <= 0xFC; trail++) {
      if (trail == 0x7F) continue;
      uint16_t code = static_cast<uint16_t>(lead << 8 | trail);
      printf("%04x %04x %u\n", code, Sjis2Jis(code), SJisToJisindex(code));
    }
  }
}

// Random message records and strings, each ending at the very end of module memory, through
// FontPut and nfDisp_Sprite: a read past the text traps.
SCENARIO(font_mutation) {
  start_font_from_disc();
  hal_test::frame_scope frame(640, 448);
  for (uint32_t a = 0; a < 32; a++) {
    uint8_t* r = font_atrb_tbl + 16 * a;
    float size = 16.0f, advance = 14.0f;
    r[0] = static_cast<uint8_t>(a % 24);  // some colour numbers past the table
    memcpy(r + 4, &size, 4);
    memcpy(r + 8, &advance, 4);
  }
  uint64_t end = port_memory_end();
  uint32_t seed = 0x1234567u;
  uint32_t runs = 0;
  for (uint32_t i = 0; i < 20000; i++) {
    uint32_t length = next_random(&seed) % 300;
    uint32_t at = static_cast<uint32_t>(end - length - 1);
    uint8_t* p = port_at<uint8_t>(at);
    for (uint32_t k = 0; k < length; k++) {
      uint32_t v = next_random(&seed);
      // Mostly the bytes that matter: escapes, embedded-string marks, lead bytes.
      static const uint8_t special[] = {0x5E, 0xFE, 0xFF, 0x81, 0x9F, 0xE0, 0xFC, 0x00};
      p[k] = (v & 3) == 0 ? special[(v >> 2) % 8] : static_cast<uint8_t>(v >> 8);
    }
    p[length] = 0;
    if (i % 2 == 0 && length >= 8) {
      int32_t attribute = static_cast<int32_t>(next_random(&seed) % 40) - 4;
      memcpy(p + 4, &attribute, 4);
      FontPut(0.9f, at);
    } else {
      nfDisp_Sprite(np, static_cast<float>(next_random(&seed) % 700), 200.0f, 1.0f, at);
    }
    port_hal_submit_end();
    if (i % 64 == 63) nfReload();
    runs++;
  }
  printf("mutation runs %u without a trap\n", runs);
}

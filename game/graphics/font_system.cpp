// The Shift JIS font system: the font file from the disc, the glyph cache in the font textures,
// its frame step and the string drawer the menus, demos and windows use.
#include "game/graphics/camera.h"
#include "game/graphics/font.h"

#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/fl_texture_slots.h"
#include "port/disc/adxf.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/texture_records.h"
#include "port/host_imports.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/runtime/ps2_float.h"

uint32_t nf_font_loaded[2];

namespace {


constexpr uint32_t font_entry = 3;  // entry 3 of archive 2

// np must have been set by nfStartUp before this is used.
NF_STATE* state() { return port_at<NF_STATE>(np); }

// Layout arithmetic goes through these helpers so that it follows the console's float rules; plain
// operators could round differently.
float fmul(float a, float b) { return ps2_float_mul(a, b); }
float fadd(float a, float b) { return ps2_float_add(a, b); }
float fsub(float a, float b) { return ps2_float_sub(a, b); }
float fdiv(float a, float b) { return ps2_float_div(a, b); }
float fint(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

int32_t slot_count(const NF_STATE* s) {
  // The count lives in game memory; the cache arrays hold 320 a buffer.
  return s->slots < 0 ? 0 : s->slots > nf_max_slots ? nf_max_slots : s->slots;
}

void set_metrics(NF_STATE* s, int32_t slot, int32_t type, uint32_t address) {
  // A font type past the tables keeps the slot's metrics rather than read beyond them.
  if (type < 0 || static_cast<uint32_t>(type) >= port_data_size_font_height_tbl ||
      static_cast<uint32_t>(type) >= port_data_size_font_width_tbl)
    return;
  s->height[slot] = font_height_tbl[type];
  s->row_bytes[slot] = font_width_tbl[type];
  s->glyph_bytes[slot] = s->height[slot] * s->row_bytes[slot];
  s->data[slot] = address;
}

// The texture handle of a font texture id, 0 when the id has none.
uint32_t texture_of(int32_t id) {
  // The id leads to a byte index and that to a texture and palette pair. The table size is in
  // bytes, hence the division by 4.
  uint8_t index = TexCtrlWork[id];
  if (index == 0xFF || index >= port_data_size_TexWork / 4) return 0;
  uint32_t pair = TexWork[index];
  return pair == 0xFFFFFFFFu ? 0 : pair;
}

// Copies a 32 x 32 cell into slot s's place of the texture; a texture that is not the expected
// 256 x 256 of 16 bits is left alone rather than written past its pixels.
void copy_cell(uint32_t pair, int32_t s, const uint16_t* pixels) {
  uint32_t handle = pair & 0xFFFF;
  PL_CONTEXT ctx;
  memset(&ctx, 0, sizeof ctx);
  if (!flLockTexture(0, handle, &ctx, 2)) return;
  if (ctx.pixels != 0 && ctx.width == 256 && ctx.height >= 256 && ctx.pitch == 512) {
    // The low six bits of the slot pick one of 8 x 8 cells. Slot 10 is row 1, column 2: 8 * 2048 +
    // 2 * 64 = 16,512 bytes in, which is pixel row 32, column 64.
    uint8_t* to = port_at<uint8_t>(ctx.pixels) + (s & 0x38) * 2048 + (s & 7) * 64;
    for (int32_t r = 0; r < 32; r++) memcpy(to + r * 512, pixels + r * 32, 64);
  }
  // The unlock runs even when the size check refused the copy, so a successful lock is always
  // closed.
  flUnlockTexture(handle);
}

uint32_t sprite_colour(float translucency) {
  uint32_t p = ps2_float_bits(fmul(255.0f, translucency));
  bool nan = (p & 0x7F800000u) == 0x7F800000u && (p & 0x7FFFFFu) != 0;
  if ((p >> 31) != 0 || nan) return 0x00FFFFFFu;
  if (p >= 0x4F800000u) return 0xFFFFFFFFu;  // 2^32 or more
  uint32_t whole = static_cast<uint32_t>(static_cast<double>(ps2_float_value(p)));
  return (whole & 0xFF) << 24 | 0x00FFFFFFu;
}

}  // namespace

int32_t nf_glyph_index(uint32_t code) {
  int32_t lead = static_cast<int32_t>((code >> 8) & 0xFF);
  int32_t trail = static_cast<int32_t>(code & 0xFF);
  // Shift JIS skips trail byte 0x7F, so later trails move down by one. One lead byte covers two
  // JIS rows, and the trail decides which. For 0x82A0, t is 159, the cell 34 and the row 36, so
  // the index is 36 * 94 + 34 - 3135 = 283.
  int32_t t = trail >= 0x80 ? trail - 1 : trail;
  int32_t odd = t < 0x9E ? 1 : 0;
  int32_t cell = odd ? t - 0x1F : t - 0x7D;
  int32_t row = (2 * (lead & 0x7F) - odd - ((code & 0xFFFF) < 0xA000 ? 128 : 0) - 96) & 0xFF;
  return row * 94 + cell - 3135;
}

float nf_text_depth(float depth) {
  float m[16];
  flmatInit(m);
  // Code 25 is matrix slot 0. The matrix is copied during the call, so a local array is enough.
  flSetRenderState(25, port_addr(m));
  float v[3] = {0.0f, 0.0f, -depth}, r[4];
  flvecrRotTransPers(r, v);
  return r[2];
}

extern "C" {

void nfStartUp() {
  // The state pointer comes first, since state() and everything after it read through np.
  np = RAM_NEC_FONT_START + nf_state_offset;
  NF_STATE* s = state();
  memset(s, 0, sizeof *s);
  set_metrics(s, 0, 1, RAM_NEC_FONT_START);
  // The size first: an entry larger than its area would run over the cleared bytes and the state.
  if (port_afs_handle* h = ADXF_OpenAfs(2, static_cast<int32_t>(font_entry))) {
    uint64_t bytes = static_cast<uint64_t>(h->size);
    uint64_t sector_bytes = static_cast<uint64_t>(ADXF_GetFsizeSct(h)) * port_disc_sector;
    ADXF_Close(h);
    // Compares the size in whole sectors, because the load writes whole sectors and not just the
    // entry's own bytes.
    if (sector_bytes > nf_font_area) {
      fflush(stdout);
      char what[96];
      snprintf(what, sizeof what, "is a font entry of %llu bytes, more than the 972800 the game reads",
               static_cast<unsigned long long>(bytes));
      if (!port_gameplay_entry_stop(2, static_cast<int32_t>(font_entry), what))
        fprintf(stderr, "nfStartUp: font entry of %llu bytes exceeds 972800\n", static_cast<unsigned long long>(bytes));
      port_host_exit(2);
    }
  }
  // A missing entry is the load's own failure: it retries and then ends the run.
  int32_t sectors = LoadBin__as_i32i32i32i32_i32(static_cast<int32_t>(font_entry),
                                                 static_cast<int32_t>(RAM_NEC_FONT_START), 0, 0);
  // ExpandFont checks glyph offsets against this count, so it must be what was really loaded.
  nf_font_loaded[0] = static_cast<uint32_t>(sectors) * port_disc_sector;
  // Font slot 1 starts as a copy of slot 0, because the string drawer takes its metrics and glyphs
  // from slot 1.
  s->height[1] = s->height[0];
  s->row_bytes[1] = s->row_bytes[0];
  s->glyph_bytes[1] = s->glyph_bytes[0];
  s->data[1] = s->data[0];
  nf_font_loaded[1] = nf_font_loaded[0];
  FontON = 0;
}

int32_t nfLoad(uint32_t address, int32_t type, int32_t slot) {
  NF_STATE* s = state();
  if (slot < 0 || slot > 1) return 0;
  set_metrics(s, slot, type, address);
  // The same disc entry is read whatever the type; the type selects the metrics alone.
  int32_t sectors = LoadBin__as_i32i32i32i32_i32(static_cast<int32_t>(font_entry), static_cast<int32_t>(address), 0, 0);
  nf_font_loaded[slot] = static_cast<uint32_t>(sectors) * port_disc_sector;
  return 0;
}

uint32_t nfInit(int32_t type) {
  NF_STATE* s = state();
  FontON = 1;
  switch (type) {
    case 0:
      s->slots = 320, s->base_scale = 1.0f, s->unused5300 = 0.9f;
      break;
    case 1:
      s->slots = 64, s->base_scale = 1.0f, s->unused5300 = 0.9f;
      break;
    case 2:
      s->slots = 320, s->base_scale = 1.2f, s->unused5300 = 11.91f;
      FontON = 2;
      break;
    // Other types keep the slot count and base scale of the previous setup, so one of types 0 to 2
    // has to come first.
    default:
      break;
  }
  // Stops at unused5248, so the expansion cell and glyph arrays are emptied while the metrics, the
  // font addresses and the values set by the switch survive.
  memset(s, 0, offsetof(NF_STATE, unused5248));
  // These are the 2,048 bytes between the font file's area and the state: np lies 974,848 bytes
  // after the font start, and 972,800 of those are the file's.
  memset(port_at<uint8_t>(np - 2048), 0, 2048);
  // Type 3 empties the cache but keeps the textures already created.
  if (type != 3) nfInit_Texture__as_i32i32_i32(s->slots, 0);
  s->translucency = 1.0f;
  s->colour = 0;
  s->buffer = 0;
  s->cursor[0] = s->cursor[1] = 0;
  s->scale_x = s->scale_y = s->base_scale;
  cd = RAM_FREE_WORK_START + 0x530000;
  return cd;
}

void nfInit_Texture(int32_t slots) {
  // 131,072 bytes is one texture of 256 x 256 pixels at two bytes each. All the font textures
  // start from this same block.
  memset(port_at<uint8_t>(RAM_FREE_WORK_START), 0xFF, 131072);
  uint8_t descriptor[32];
  memcpy(descriptor, anon_310, sizeof descriptor);
  uint32_t pixels = RAM_FREE_WORK_START;
  memcpy(descriptor + 8, &pixels, 4);
  // A texture holds 64 cells, so 320 slots need five a buffer: ids 2352 to 2356 and 2357 to 2361.
  // With 64 slots they are 2352 and 2357.
  int32_t textures = slots / 64;
  for (int32_t k = 0; k < textures; k++) AR_load_texture_once_memory(nf_texture_id0 + k, descriptor);
  for (int32_t k = 0; k < textures; k++) AR_load_texture_once_memory(nf_texture_id0 + 5 + k, descriptor);
}

int32_t nfReload_Init() { return 0; }
int32_t nfExit() { return 0; }

// The frame step of the cache: it ages the current buffer's glyphs, then makes the other buffer
// current.
void nfReload() {
  nfReload_Init__as__i32();
  NF_STATE* s = state();
  int32_t b = s->buffer & 1;
  for (int32_t i = 0, n = slot_count(s); i < n; i++) {
    uint8_t f = s->flags[b][i];
    // A glyph filled this frame becomes reusable once its buffer comes round again. Flags 3,
    // filled and drawn, become 5 here and 4 after the drawn bit goes.
    if (f & nf_flag_filled) f = static_cast<uint8_t>((f | nf_flag_reusable) & ~nf_flag_filled);
    s->flags[b][i] = static_cast<uint8_t>(f & ~nf_flag_drawn);
  }
  s->buffer = b ^ 1;
}

int32_t nfReload_Texture(int32_t slot, uint32_t pixels) {
  if (slot < 0 || slot >= nf_max_slots) return 0;
  // Slot 130 goes to texture 2354, cell 2.
  if (uint32_t pair = texture_of(nf_texture_id0 + slot / 64)) copy_cell(pair, slot, port_at<uint16_t>(pixels));
  return 0;
}

int32_t nfCheck(int16_t code, uint8_t font, uint8_t palette) {
  NF_STATE* s = state();
  int32_t b = s->buffer & 1;
  for (int32_t i = 0, n = slot_count(s); i < n; i++) {
    // The colours are baked into the cell when it is expanded, so the same character in another
    // palette needs its own slot.
    if (s->code[b][i] == static_cast<uint16_t>(code) && s->font[b][i] == font && s->palette[b][i] == palette) return i;
  }
  return -1;
}

int32_t nfSearch() {
  NF_STATE* s = state();
  int32_t b = s->buffer & 1, n = slot_count(s);
  if (n == 0) return -1;
  int32_t c = s->cursor[b];
  if (c < 0 || c >= n) c = 0;
  for (int32_t i = 0; i < n; i++) {
    int32_t r = (c + i) % n;
    uint8_t f = s->flags[b][r];
    // A reusable glyph already drawn in this frame is passed over, because sprites submitted
    // earlier still refer to its cell.
    if (s->code[b][r] == 0 || ((f & nf_flag_reusable) && !(f & nf_flag_drawn))) {
      // The next search starts one place after this one's start, not after the slot found.
      s->cursor[b] = (c + 1) % n;
      return r;
    }
  }
  return -1;
}

void nfSetColor(int32_t palette) { state()->colour = palette; }
void nfSetTrnsl(float translucency) { state()->translucency = translucency; }

void nfSetScale(float sx, float sy) {
  NF_STATE* s = state();
  // Scales are relative to the base scale: after type 2, a request for 2.0 stores 2.4.
  s->scale_x = fmul(sx, s->base_scale);
  s->scale_y = fmul(sy, s->base_scale);
}

void nfSetSize(float size) {
  NF_STATE* s = state();
  s->scale_x = s->scale_y = fmul(size, s->base_scale);
}

int32_t ExpandFont(int32_t index, uint32_t destination, int32_t font, int32_t palette) {
  NF_STATE* s = state();
  uint16_t* cell = port_at<uint16_t>(destination);
  // A palette past the table gives an empty cell in colour 0 of nothing: all zero.
  const uint16_t* colours = palette >= 0 && palette < nf_palettes ? font_color_tbl + 4 * palette : nullptr;
  uint16_t background = colours ? colours[0] : 0;
  // The whole cell is filled first, so the failure returns below leave a blank cell and not the
  // previous glyph.
  for (int32_t i = 0; i < 32 * 32; i++) cell[i] = background;
  if (!colours || font < 0 || font > 1) return 0;
  int32_t height = s->height[font], row_bytes = s->row_bytes[font], glyph = s->glyph_bytes[font];
  if (index < 0 || height <= 0 || row_bytes <= 0 || glyph <= 0) return 0;
  // A glyph past the loaded file is an empty cell.
  uint64_t end = (static_cast<uint64_t>(index) + 1) * static_cast<uint64_t>(glyph);
  if (end > nf_font_loaded[font]) return 0;
  const uint8_t* source = port_at<uint8_t>(s->data[font]) + static_cast<uint64_t>(index) * glyph;
  // Metrics larger than the cell expand only what fits in it.
  int32_t rows = height < 31 ? height : 31;
  int32_t bytes = row_bytes < 8 ? row_bytes : 8;
  for (int32_t r = 0; r < rows; r++) {
    for (int32_t k = 0; k < bytes; k++) {
      uint8_t b = source[r * row_bytes + k];
      for (int32_t t = 0; t < 4; t++) {
        int32_t x = 4 * k + t + 1;
        // Pixels are two bits each, highest bits first: byte 0x1B gives colours 0, 1, 2, 3. The
        // glyph sits one pixel right and down, so the last pixel of an eight-byte row falls
        // outside and is dropped.
        if (x < 32) cell[(r + 1) * 32 + x] = colours[(b >> (6 - 2 * t)) & 3];
      }
    }
  }
  return 0;
}

void nfDisp_Sprite(uint32_t address, float x, float y, float depth, uint32_t string) {
  NF_STATE* s = port_at<NF_STATE>(address);
  camera_set_on_cockpit2_grid();
  float z = nf_text_depth(depth);

  // For y = 100 the top edge is 85 in game mode 5 and 83 in the others.
  float y0 = sys_work()->game_mode == 5 ? fsub(fadd(y, 1.0f), 16.0f) : fsub(fsub(y, 1.0f), 16.0f);
  float y1 = fadd(y0, fmul(fint(s->height[1]), s->scale_y));
  uint32_t colour = sprite_colour(s->translucency);
  // The 0x10000 setting is used just for unscaled text, where a glyph pixel maps to one drawing
  // unit.
  flSetRenderState(97, s->scale_x == 1.0f && s->scale_y == 1.0f ? 0x10000 : 0);

  const uint8_t* text = port_at<uint8_t>(string);
  uint32_t length = static_cast<uint32_t>(strlen(reinterpret_cast<const char*>(text)));
  float row_bytes = fint(s->row_bytes[1]);
  float v_extent = fint(s->height[1]);
  int32_t b = s->buffer & 1;
  uint8_t palette = static_cast<uint8_t>(s->colour);
  for (uint32_t i = 0; i < length;) {
    uint32_t c = text[i];
    uint32_t code;
    bool full = (c >= 0x80 && c <= 0x9F) || c >= 0xE0;
    if (full) {
      if (i + 1 >= length) break;  // a lead byte without its trail ends the string
      code = c << 8 | text[i + 1];
      i += 2;
    } else {
      // Single bytes map to two-byte codes in rows of narrow glyphs: 0x41 becomes 0x8560. From
      // 0x60 the offset grows by one to step over the invalid trail 0x7F, so 0x60 becomes 0x8580.
      code = c + (c < 0x60 ? 0x851F : c < 0x80 ? 0x8520 : 0x84FE);
      i += 1;
    }
    float u_extent = full ? fmul(row_bytes, 4.0f) : fadd(fmul(row_bytes, 2.0f), 1.0f);

    int32_t slot = nfCheck(static_cast<int16_t>(code), 1, palette);
    if (slot < 0) {
      slot = nfSearch();
      // With no slot to take, the rest of the string is not drawn.
      if (slot < 0) break;
      s->code[b][slot] = static_cast<uint16_t>(code);
      // Clearing the reusable bit matters when an old glyph's slot is taken over, or the new one
      // could be evicted too early.
      s->flags[b][slot] = static_cast<uint8_t>((s->flags[b][slot] | nf_flag_filled) & ~nf_flag_reusable);
      s->font[b][slot] = 1;
      s->palette[b][slot] = palette;
      // The state begins with the expansion cell, so its address doubles as the destination.
      ExpandFont(nf_glyph_index(code), address, 1, s->colour);
      // Buffer 1 starts 320 slots on: its slot 70 is 390 / 64 = 6, texture 2358, and copy_cell
      // puts it in cell 6.
      if (uint32_t pair = texture_of(nf_texture_id0 + (slot + nf_max_slots * b) / 64))
        copy_cell(pair, slot, &s->expand[0][0]);
    }

    NF_SPRITE g;
    // The added 1 skips the cell's empty first column and row: slot 10 starts at u = 65 / 256, v =
    // 33 / 256.
    g.u0 = fdiv(fint(32 * (slot & 7) + 1), 256.0f);
    g.v0 = fdiv(fint(32 * ((slot >> 3) & 7) + 1), 256.0f);
    g.u1 = fadd(g.u0, fdiv(u_extent, 256.0f));
    g.v1 = fadd(g.v0, fdiv(v_extent, 256.0f));
    // Marked before the next character is looked up, so a later miss in this string cannot take
    // the slot.
    s->flags[b][slot] = static_cast<uint8_t>(s->flags[b][slot] | nf_flag_drawn);
    // A byte is four pixels: a row of 6 bytes at scale 1.2 advances 28.8, and a narrow character
    // half of that.
    float advance = fmul(fmul(s->scale_x, row_bytes), 4.0f);
    if (!full) advance = fmul(advance, 0.5f);
    float x1 = fadd(x, advance);
    if (uint32_t pair = texture_of(nf_texture_id0 + (slot + nf_max_slots * b) / 64)) {
      flReloadTexture(1, &pair);
      flSetRenderState(4, pair);
      g.x0 = x, g.y0 = y0, g.z0 = z, g.w0 = 1.0f;
      g.x1 = x1, g.y1 = y1, g.z1 = z, g.w1 = 1.0f;
      g.colour = colour;
      flps0F00(&g);
    }
    // The position moves on even when the glyph had no texture, so the following text keeps its
    // place.
    x = x1;
  }
}

int32_t nfDisp(uint32_t string, float x, float y, float depth) {
  nfDisp_Sprite(np, x, y, depth, string);
  return 0;
}

}  // extern "C"

// Sprite-system characters. A character is a list of parts, each one 4-bit cell placed relative
// to the part before it; a cell is unpacked into a slot of its handle's texture pages only when it
// is not resident, and every cell block becomes two textured triangles.
#include "game/graphics/sprite_system.h"

#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_bind.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_system_memory.h"
#include "game/graphics/fl_texture_slots.h"
#include "game/graphics/sprite_sheet.h"
#include "game/graphics/ss_unpack.h"
#include "port/hal/raster.h"
#include "port/hal/texture_records.h"
#include "port/runtime/module_address.h"
#include "port/runtime/ps2_float.h"

extern "C" {

// The classes split the 576 cache entries and 48 pages without overlap: 4 pages of 8 by 8 slots,
// 12 of 4 by 4 and 32 of 2 by 2. A slot number holds x, then y, then page from its low bits up:
// slot 37 of the second class is page 4 + 2, texel (32, 32).
const SS_CACHE_CLASS SeqSpCacheClass[3] = {
    {0, 256, 0, 16, 0, 7, 3, 7, 6},
    {256, 192, 4, 32, 0, 3, 2, 3, 4},
    {448, 128, 16, 64, 0, 1, 1, 1, 2},
};

// Block k of a cell inside its slot, in units of the block side, in Morton order.
const float SeqSpBlockPos[16][2] = {
    {0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3},
    {2, 0}, {2, 1}, {3, 0}, {3, 1}, {2, 2}, {2, 3}, {3, 2}, {3, 3},
};

// Scratch shared by all handles: flTransSS unpacks one cell here and copy_blocks must empty it
// into the page before the next cell is unpacked.
uint8_t SeqSpUnpack[ss_unpack_size];
port_ss_draw_fn* port_ss_draw = port_draw_triangle;

int32_t port_ss_too_large_cell = -1;

}  // extern "C"

namespace {


constexpr uint32_t ss_mirror_x = 0x8000;
constexpr uint32_t ss_mirror_y = 0x4000;

// One message per cell number and kind of fault, not one per frame.
uint8_t said_damaged[0x10000 / 8];
uint8_t said_misfit[0x10000 / 8];

// True only the first time a cell number is passed for this bitmap. Negative numbers wrap to 16
// bits, so -1 uses bit 7 of the last byte. Bits are never cleared and the sheet is not part of the
// key.
bool first_time(uint8_t* said, int32_t cell) {
  uint16_t k = static_cast<uint16_t>(cell);
  uint8_t bit = static_cast<uint8_t>(1u << (k & 7));
  if (said[k >> 3] & bit) return false;
  said[k >> 3] = static_cast<uint8_t>(said[k >> 3] | bit);
  return true;
}

// Copied with memcpy because the offsets come from sheet data and need not be aligned.
uint32_t rd32(uint32_t a) {
  uint32_t v;
  memcpy(&v, port_at<void>(a), 4);
  return v;
}

int16_t rd16(uint32_t a) {
  int16_t v;
  memcpy(&v, port_at<void>(a), 2);
  return v;
}

float fmul(float a, float b) { return ps2_float_mul(a, b); }
float fdiv(float a, float b) { return ps2_float_div(a, b); }
float fadd(float a, float b) { return ps2_float_add(a, b); }
float fsub(float a, float b) { return ps2_float_sub(a, b); }
float fsum(float a, float b) { return ps2_float_add_aligned(a, b); }
float fint(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }
int32_t ftrunc(float f) { return ps2_float_to_int(f); }

// Unsigned conversion with saturation: below 0 and NaN give 0.
uint32_t to_u32(float f) {
  // NaN is recognised by its bits, since neither comparison below would catch it. The upper bound
  // keeps the final cast within range.
  uint32_t bits = ps2_float_bits(f);
  if ((bits & 0x7F800000u) == 0x7F800000u && (bits & 0x7FFFFFu)) return 0;
  if (f <= 0.0f) return 0;
  if (f >= 4294967296.0f) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(f);
}

float from_u32(uint32_t v) { return v <= 0x7FFFFFFFu ? fint(static_cast<int32_t>(v)) : static_cast<float>(v); }

// The sprite block of a handle: its copy in system memory and the size the data gives it.
struct ss_block {
  uint32_t base;
  uint32_t size;
  // Offsets are 64-bit so that adding a length cannot wrap, and the -1 from entry fails here as
  // well.
  bool holds(int64_t offset, int64_t length) const { return offset >= 0 && offset + length <= size; }
  // The offset that table entry `index` of the table at header word `word` points to, or -1.
  int64_t entry(uint32_t word, int64_t index) const {
    // Entries are relative to their table, not to the block: with the table at 0x40, index 2 is
    // read at 0x48, and a value of 0x100 there gives 0x140. The result itself is unchecked, so
    // callers must pass it to holds.
    uint32_t table = rd32(base + word);
    int64_t at = static_cast<int64_t>(table) + 4 * index;
    if (!holds(at, 4)) return -1;
    return static_cast<int64_t>(table) + rd32(base + static_cast<uint32_t>(at));
  }
};

// Whether every block of a cell lies inside a slot of the given side.
bool fits_slot(int32_t z, int32_t blocks, int32_t side) {
  // The limit of 16 is the length of SeqSpBlockPos. Four 16-texel blocks fill a 32-texel slot
  // exactly; a fifth would start at row 32 and is refused.
  if (z <= 0 || blocks < 1 || blocks > 16) return false;
  for (int32_t k = 0; k < blocks; k++) {
    if ((static_cast<int32_t>(SeqSpBlockPos[k][0]) + 1) * z > side) return false;
    if ((static_cast<int32_t>(SeqSpBlockPos[k][1]) + 1) * z > side) return false;
  }
  return true;
}

// Copies the unpacked blocks into the slot at (sx, sy) of a texture page; false when the page
// cannot be locked.
bool copy_blocks(uint32_t page, int32_t sx, int32_t sy, int32_t z, int32_t blocks) {
  PL_CONTEXT ctx;
  memset(&ctx, 0, sizeof ctx);
  if (!flLockTexture(0, page, &ctx, 0) || !ctx.pixels) return false;
  const uint8_t* src = SeqSpUnpack;
  uint8_t* pixels = port_at<uint8_t>(ctx.pixels);
  // Two 4-bit texels share a byte, so a row of z texels takes z / 2 bytes and column offsets are
  // halved too.
  int32_t row_bytes = z / 2;
  for (int32_t k = 0; k < blocks; k++) {
    int32_t row0 = sy + ftrunc(fmul(SeqSpBlockPos[k][1], fint(z)));
    int32_t col = sx / 2 + ftrunc(fmul(SeqSpBlockPos[k][0], fint(z))) / 2;
    for (int32_t r = 0; r < z; r++, src += row_bytes) {
      int32_t row = row0 + r;
      // A page of another size than the sprite system's: keep inside it.
      if (row >= ctx.height || col + row_bytes > ctx.pitch) continue;
      memcpy(pixels + row * ctx.pitch + col, src, static_cast<uint32_t>(row_bytes));
    }
  }
  flUnlockTexture(page);
  return true;
}

struct corner_window {
  int32_t x16, y16;  // transformed, times 16
  int32_t wx, wy;    // window values
};

// Draws one z by z block whose corner is (bx, by) before the matrix and (tu, tv) in the page.
// Corner bit 0 means right and bit 1 means lower, an order shared by the transform, the
// orientation tests and the texture coordinates.
void draw_block(const float* m, float bx, float by, float z_depth, int32_t z, float tu, float tv, uint32_t flags,
                const uint8_t* rgba, port_sampler* sampler) {
  // Confines sampling to this block's own texels, because other cells lie next to it in the page:
  // tu 32 with z 16 allows 32 to 47.
  sampler->region = 1;
  sampler->region_min_u = ftrunc(tu);
  sampler->region_max_u = ftrunc(tu) + z - 1;
  sampler->region_min_v = ftrunc(tv);
  sampler->region_max_v = ftrunc(tv) + z - 1;
  const int32_t ox = flPs2State.draw_offset_x - flPs2State.screen_offset_x;
  const int32_t oy = flPs2State.draw_offset_y - flPs2State.screen_offset_y;
  float fz = fint(z);
  corner_window c[4];
  for (int32_t i = 0; i < 4; i++) {
    float x = (i & 1) ? fadd(bx, fz) : bx;
    float y = (i & 2) ? fadd(by, fz) : by;
    float xt = fsum(fsum(fmul(m[0], x), fmul(m[4], y)), m[12]);
    float yt = fsum(fsum(fmul(m[1], x), fmul(m[5], y)), m[13]);
    c[i].x16 = ftrunc(fmul(xt, 16.0f));
    c[i].y16 = ftrunc(fmul(yt, 16.0f));
    c[i].wx = 16 * ox + c[i].x16;
    c[i].wy = 16 * oy + c[i].y16;
  }
  // Length of the transformed top edge in whole pixels, taken from the low 16 bits of the
  // coordinates. Zero has to leave here because the bias below divides by it.
  int32_t dx = ((c[1].x16 & 0xFFFF) - (c[0].x16 & 0xFFFF)) >> 4;
  int32_t dy = ((c[1].y16 & 0xFFFF) - (c[0].y16 & 0xFFFF)) >> 4;
  float fdx = fint(dx), fdy = fint(dy);
  float len = flSqrt(fsum(fmul(fdx, fdx), fmul(fdy, fdy)));
  if (len == 0.0f) return;
  auto u = [](int32_t v) { return static_cast<uint32_t>(v); };
  // Bit 0x8000 marks a horizontal and 0x4000 a vertical reversal made by the matrix. Both are
  // found only when the top or left edge is exactly vertical on screen; at other angles o stays 0.
  uint32_t o = 0;
  if (c[0].wx == c[1].wx) {
    if (u(c[1].wy) < u(c[0].wy)) o = 0x8000;
    if (u(c[2].wx) < u(c[0].wx)) o |= 0x4000;
  }
  if (c[0].wx == c[2].wx) {
    if (u(c[2].wy) < u(c[0].wy)) o |= 0x4000;
    if (u(c[1].wx) < u(c[0].wx)) o |= 0x8000;
  }
  // zn is the block side as a fraction of the 128-texel page. The bias is 1/128 of the texture
  // step per screen pixel, so 1/128 of a texel at natural size.
  float zn = fdiv(fz, 128.0f);
  float bias = fdiv(fdiv(zn, len), 128.0f);
  float ub = fdiv(tu, 128.0f);
  float vb = fdiv(tv, 128.0f);
  // A reversal by the matrix and a mirror flag on the same axis cancel out, hence the exclusive
  // or.
  if ((o ^ flags) & 0x8000) ub = fsub(ub, bias);
  if ((o ^ flags) & 0x4000) vb = fsub(vb, bias);
  bool mx = flags & ss_mirror_x, my = flags & ss_mirror_y;
  // One corner outside 0 to 0xFFFF, in sixteenths of a pixel, drops the whole block; as unsigned
  // values, negative corners fail the same test.
  for (const corner_window& w : c)
    if (u(w.wx) > 0xFFFF || u(w.wy) > 0xFFFF) return;
  struct vertex {
    float x, y, z, q, u, v;
    uint8_t rgba[4];
  } v[4];
  static_assert(sizeof(vertex) == 28);
  for (int32_t i = 0; i < 4; i++) {
    // Removing the draw offset leaves the transformed position less the screen offset, at a
    // precision of 1/16 pixel.
    v[i].x = fdiv(fint(c[i].wx - 16 * flPs2State.draw_offset_x), 16.0f);
    v[i].y = fdiv(fint(c[i].wy - 16 * flPs2State.draw_offset_y), 16.0f);
    v[i].z = z_depth;
    v[i].q = 1.0f;
    bool right = i & 1, lower = i & 2;
    // Mirroring swaps texture coordinates between corners and leaves the positions alone;
    // flTransSS reverses the order of the blocks to match.
    v[i].u = (right != mx) ? fadd(ub, zn) : ub;
    v[i].v = (lower != my) ? fadd(vb, zn) : vb;
    memcpy(v[i].rgba, rgba, 4);
  }
  // The four corners serve as a strip: 0, 1, 2 and then 1, 2, 3.
  port_ss_draw(&v[0], sampler);
  port_ss_draw(&v[1], sampler);
}

}  // namespace

extern "C" {

// Returns 0 only for a handle out of range or free. Every other exit gives 1, even when parts were
// skipped or the list was cut short.
int32_t flTransSS(uint32_t handle, int32_t character, uint32_t matrix, uint32_t colour, int32_t palette) {
  if (handle < 1 || handle > static_cast<uint32_t>(ss_handle_count)) return 0;
  const SEQ_SP_HANDLE& rec = SeqSpHandle[handle - 1];
  if (!rec.data) return 0;
  ss_block block{flPS2GetSystemBuffAdrs(rec.data), 0};
  uint32_t* cache = port_at<uint32_t>(flPS2GetSystemBuffAdrs(rec.work));
  const uint32_t* pages = port_at<uint32_t>(flPS2GetSystemBuffAdrs(rec.textures));
  const uint32_t* palettes = port_at<uint32_t>(flPS2GetSystemBuffAdrs(rec.palettes));
  // A record without its cache or pages (made in another mode) has nothing to draw with.
  if (!block.base || !cache || !pages || !palettes) return 1;
  // The size comes from the header itself, so it must cover at least the 24 header bytes before
  // the table words are used.
  block.size = rd32(block.base + 20);
  if (!block.holds(0, 24)) return 1;

  // Reorders the colour from alpha, red, green, blue to red, green, blue, alpha and halves each
  // channel rounding up, so 255 becomes 128 and 1 stays 1.
  uint8_t rgba[4] = {
      static_cast<uint8_t>(((colour >> 16 & 0xFF) + 1) >> 1),
      static_cast<uint8_t>(((colour >> 8 & 0xFF) + 1) >> 1),
      static_cast<uint8_t>(((colour & 0xFF) + 1) >> 1),
      static_cast<uint8_t>(((colour >> 24) + 1) >> 1),
  };
  float m[16];
  memcpy(m, port_at<void>(matrix), sizeof m);
  // Maps m[14] from 1 to -1 onto depth 0 to depth_max, cut to a whole number; results below 0
  // become 0.
  float depth = from_u32(to_u32(fmul(fmul(fsub(1.0f, m[14]), 0.5f), flPs2State.depth_max)));

  int64_t chr = block.entry(12, character);
  if (!block.holds(chr, 2)) return 1;
  int32_t parts = rd16(block.base + static_cast<uint32_t>(chr));
  float px = 0.0f, py = 0.0f;
  int32_t i = 0;
  // The first part is handled even when the count is 0 or less. A continue inside the body still
  // reaches ++i.
  do {
    int64_t part = chr + 2 + 8 * static_cast<int64_t>(i);
    if (!block.holds(part, 8)) break;  // the rest of the list lies further out
    uint32_t pa = block.base + static_cast<uint32_t>(part);
    // Offsets accumulate and are subtracted: parts with x 8 and 4 land at -8 and -12. This comes
    // before any skip, since later parts depend on it.
    px = fsub(px, fint(rd16(pa)));
    py = fsub(py, fint(rd16(pa + 2)));
    uint32_t flags = static_cast<uint16_t>(rd16(pa + 4));
    int32_t cell = rd16(pa + 6);

    int64_t at = block.entry(4, cell);
    if (!block.holds(at, 4)) continue;
    uint32_t ca = block.base + static_cast<uint32_t>(at);
    const uint8_t* head = port_at<uint8_t>(ca);
    int32_t w = head[2] * 8, h = head[3] * 8;
    int32_t z, blocks;
    float dirx, diry;
    // The cell is cut along its long side into squares of its short side: 16 by 32 gives z 16 and
    // two blocks going down. A zero side gives no blocks, which fits_slot refuses.
    if (w < h) {
      z = w;
      blocks = head[2] ? head[3] / head[2] : 0;
      dirx = 0.0f, diry = 1.0f;
    } else {
      z = h;
      blocks = head[3] ? head[2] / head[3] : 0;
      dirx = 1.0f, diry = 0.0f;
    }
    float fz = fint(z);
    float x0 = px, sxstep = fz, y0 = py, systep = fz;
    // A mirrored cell starts with its far block and steps back: with head[0] 4, z 16 and px 0, the
    // blocks go to x 16, then 0.
    if (flags & ss_mirror_x) {
      x0 = fsub(fadd(fint(head[0] * 8), px), fz);
      sxstep = fsub(0.0f, fz);
    }
    if (flags & ss_mirror_y) {
      y0 = fsub(fadd(fint(head[1] * 8), py), fz);
      systep = fsub(0.0f, fz);
    }
    float stepx = fmul(dirx, sxstep), stepy = fmul(diry, systep);

    uint32_t pixels = static_cast<uint32_t>(w * h);
    // The class follows from area, not shape. An 8 by 32 cell has 256 pixels and goes into a
    // 16-texel slot, where Morton order folds its four blocks two by two.
    int32_t k = pixels <= 256 ? 0 : pixels <= 1024 ? 1 : 2;
    const SS_CACHE_CLASS& cls = SeqSpCacheClass[k];
    uint32_t* entries = cache + cls.first_entry;
    uint32_t hit = check_cache(entries, cls.entries, cell);
    uint32_t slot = hit & 0x7FFFFFFFu;
    // Bit 31 of the lookup result means the cell is already resident; the other bits are its slot
    // within the class.
    bool fresh = !(hit & 0x80000000u);
    // Keeps the pixels / 2 unpacked bytes within SeqSpUnpack. Unlike the other failures, this one
    // ends the whole character.
    if (fresh && pixels > ss_cell_pixels_max) {
      port_ss_too_large_cell = cell;
      fprintf(stderr, "flTransSS: char %d too large\n", cell);
      return 1;
    }
    if (!fits_slot(z, blocks, cls.slot_size)) {
      if (first_time(said_misfit, cell)) fprintf(stderr, "flTransSS: char %d does not fit its slot\n", cell);
      if (fresh) entries[slot] = 0;
      continue;
    }
    uint32_t page = pages[cls.first_page + ((slot >> cls.page_shift) & 0xFF)];
    int32_t sx = cls.slot_size * static_cast<int32_t>(slot & static_cast<uint32_t>(cls.x_mask));
    int32_t sy = cls.slot_size * static_cast<int32_t>((slot >> cls.y_shift) & static_cast<uint32_t>(cls.y_mask));
    if (fresh) {
      const uint8_t* stream = head + 4;
      const uint8_t* end = port_at<uint8_t>(block.base + block.size);
      if (ss_unpack(stream, end, SeqSpUnpack, pixels / 2) != ss_unpack_ok) {
        if (first_time(said_damaged, cell)) fprintf(stderr, "flTransSS: char %d damaged\n", cell);
        // The entry must be cleared on failure, or a later lookup could take the slot for a
        // resident cell although its texels were never written.
        entries[slot] = 0;
        continue;
      }
      if (!copy_blocks(page, sx, sy, z, blocks)) {
        entries[slot] = 0;
        continue;
      }
    }

    port_sampler sampler;
    memset(&sampler, 0, sizeof sampler);
    // The part's number is added to the caller's and wraps at 16; the mask also drops the mirror
    // bits. Palette 3 with flags 0x8020 picks entry 5.
    uint32_t pal = palettes[static_cast<uint32_t>(palette + static_cast<int32_t>(flags >> 4)) & 15];
    if (!port_bind_texture(page | pal << 16, &sampler)) continue;
    float bx = x0, by = y0;
    for (int32_t b = 0; b < blocks; b++) {
      // Texture positions follow Morton order while bx and by advance in a straight line, which
      // unfolds the slot into the cell's shape.
      float tu = fadd(fint(sx), fmul(SeqSpBlockPos[b][0], fz));
      float tv = fadd(fint(sy), fmul(SeqSpBlockPos[b][1], fz));
      draw_block(m, bx, by, depth, z, tu, tv, flags, rgba, &sampler);
      bx = fadd(bx, stepx);
      by = fadd(by, stepy);
    }
  } while (++i < parts);
  return 1;
}

// Releasing a free record succeeds without doing anything. The handles in each list are released
// before the memory holding them, and data is zeroed last because it marks the record as in use.
int32_t flReleaseSSHandle(uint32_t handle) {
  if (handle < 1 || handle > static_cast<uint32_t>(ss_handle_count)) return 0;
  SEQ_SP_HANDLE& rec = SeqSpHandle[handle - 1];
  if (!rec.data) return 1;
  if (rec.palettes) {
    const uint32_t* p = port_at<uint32_t>(flPS2GetSystemBuffAdrs(rec.palettes));
    if (p)
      for (int32_t i = 0; i < ss_palette_count; i++) flReleasePaletteHandle(p[i]);
    flPS2ReleaseSystemMemory(rec.palettes);
    rec.palettes = 0;
  }
  if (rec.textures) {
    const uint32_t* t = port_at<uint32_t>(flPS2GetSystemBuffAdrs(rec.textures));
    if (t)
      for (int32_t i = 0; i < ss_texture_count; i++) flReleaseTextureHandle(t[i]);
    flPS2ReleaseSystemMemory(rec.textures);
    rec.textures = 0;
  }
  if (rec.work) {
    flPS2ReleaseSystemMemory(rec.work);
    rec.work = 0;
  }
  flPS2ReleaseSystemMemory(rec.data);
  rec.data = 0;
  return 1;
}

// Ages the cache of each live record by one step. The upper 16 bits of an entry are its remaining
// life and the lower 16 are kept: 0x00020005 becomes 0x00010005, then 0, which frees the slot.
void flUpdateSSSystem() {
  for (const SEQ_SP_HANDLE& rec : SeqSpHandle) {
    if (!rec.data || !rec.work) continue;
    uint32_t* cache = port_at<uint32_t>(flPS2GetSystemBuffAdrs(rec.work));
    if (!cache) continue;
    for (int32_t i = 0; i < ss_cache_entries; i++) {
      uint32_t life = cache[i] >> 16;
      if (!life) continue;
      life--;
      cache[i] = life ? (cache[i] & 0xFFFFu) | life << 16 : 0;
    }
  }
}

int32_t flMeltTransInitialize(uint32_t record) {
  PL_MT* m = port_at<PL_MT>(record);
  // A record that already has a sheet keeps it, so repeated calls create no second handle.
  if (!m->sheet) m->sheet = static_cast<uint32_t>(flCreateSSHandle(m->data, 1));
  return 0;
}

int32_t flMeltTrans(uint32_t record, int32_t character, int32_t palette, int32_t colour) {
  float local[16];
  // Uses a copy of the current matrix. A sheet of 0 is turned away by flTransSS, whose result is
  // ignored here.
  memcpy(local, &flMATRIX[0], sizeof local);
  flTransSS(port_at<PL_MT>(record)->sheet, character, port_addr(local), static_cast<uint32_t>(colour), palette);
  return 0;
}

void flMeltTransUpdate() { flUpdateSSSystem(); }

// Zeroing the sheets lets flMeltTransInitialize create them again; a sheet that is already 0 is
// simply refused by the release.
void flMeltTransTerminate() {
  flReleaseSSHandle(pl_mt[0].sheet);
  flReleaseSSHandle(pl_mt[1].sheet);
  pl_mt[0].sheet = 0;
  pl_mt[1].sheet = 0;
}

}  // extern "C"

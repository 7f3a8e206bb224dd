// The texture and palette slot tables: handles, slot search, records filled from image contexts,
// creation, change marks, palette locks and the texture dump.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/hal/graphics_entries.h"
#include "port/hal/texture_records.h"

extern "C" {
// Keeps two tables of 256 slots, one for textures and one for palettes, and turns image contexts
// into filled records with their own pixel blocks. Creation runs in a fixed order: find a free
// slot, fill its record from the context, allocate and copy the pixels, then mark the record
// changed. The search reserves nothing; a slot counts as taken once the fill step sets in_use.
// Texture handles are the slot number plus one, while palettes use the same number either plain or
// shifted into the upper 16 bits, depending on the function.
FL_TEXTURE_REC flTexture[fl_texture_slots];
FL_TEXTURE_REC flPalette[fl_texture_slots];
int32_t flCTNum;
uint32_t port_tex_epoch;
}

namespace {

// Indexed by format 0 to 4, so the order must match the context's format numbers: 4-bit gives 20,
// 8-bit 19, 16-bit 2, 24-bit 1 and 32-bit 0.
const int32_t format_psm[5] = {20, 19, 2, 1, 0};

// A power of two has a single bit set, so v & (v - 1) clears it to zero: 64 & 63 is 0, but 96 & 95
// is 64 and is refused.
bool power_of_two_texture_side(int32_t v) { return v >= 32 && v <= 1024 && (v & (v - 1)) == 0; }

// Handles count from one, so 0 can mean none. Handle 256 reaches the last entry, while 0 and
// fl_no_texture_slot (257) both give null.
FL_TEXTURE_REC* slot_of(FL_TEXTURE_REC* table, uint32_t handle) {
  return handle >= 1 && handle <= fl_texture_slots ? &table[handle - 1] : nullptr;
}

int32_t palette_search() {
  for (int32_t i = 0; i < fl_texture_slots; i++) {
    if (flPalette[i].in_use) continue;
    flCTNum++;
    return i;
  }
  fprintf(stderr, "flPS2GetPaletteHandle: no free palette\n");
  return -1;
}

// The flag marks this one record, while the epoch moves on a change to any record in either table.
void mark_changed(FL_TEXTURE_REC& rec) {
  rec.changed = 1;
  port_tex_epoch++;
}

// Needs rec.size filled in first, since it sets both the allocation and the copy length. With a
// source of 0 the block is allocated and nothing is copied into it.
void give_block(FL_TEXTURE_REC& rec, uint32_t source) {
  rec.mem_handle = static_cast<int32_t>(flPS2GetSystemMemoryHandle(rec.size));
  if (source) memcpy(port_at<uint8_t>(flPS2GetSystemBuffAdrs(static_cast<uint32_t>(rec.mem_handle))),
                     port_at<uint8_t>(source), static_cast<uint32_t>(rec.size));
}

}  // namespace

void port_psm_page(int32_t psm, int32_t* page_w, int32_t* page_h) {
  switch (psm) {
    case 2: *page_w = 64; *page_h = 64; break;
    case 19: *page_w = 128; *page_h = 64; break;
    case 20: *page_w = 128; *page_h = 128; break;
    default: *page_w = 64; *page_h = 32; break;
  }
}

// Gives the smallest exponent from 1 to 10 whose power of two holds v: 64 gives 6 and 65 gives 7.
// Anything above 1024 falls out of the loop and gives 1.
uint16_t port_log2_ladder(int32_t v) {
  for (uint16_t e = 1; e <= 10; e++)
    if (v <= (1 << e)) return e;
  return 1;
}

int32_t port_psm_of_format(int32_t format) {
  return format >= 0 && format <= 4 ? format_psm[format] : -1;
}

int32_t port_psm_byte_size(int32_t psm, int32_t width, int32_t height) {
  switch (psm) {
    case 0: return width * height * 4;
    case 1: return width * height * 3;
    case 2: return width * height * 2;
    case 19: return width * height;
    case 20: return width * height / 2;
    default: return 0;
  }
}

extern "C" {

uint32_t flPS2GetTextureHandle() {
  flCTNum++;
  for (int32_t i = 0; i < fl_texture_slots; i++)
    if (!flTexture[i].in_use) return static_cast<uint32_t>(i + 1);
  // One past the last valid handle, which callers must compare against; 0 is not the failure value
  // here as it is for palettes.
  return fl_no_texture_slot;
}

uint32_t flPS2GetPaletteHandle() {
  int32_t slot = palette_search();
  // Slot 0 becomes 0x10000, which leaves the low 16 bits clear for a texture handle.
  return slot < 0 ? 0 : static_cast<uint32_t>(slot + 1) << 16;
}

int32_t flPS2GetTextureInfoFromContext(PL_CONTEXT* ctx, uint32_t handle, int32_t flags) {
  FL_TEXTURE_REC* rec = slot_of(flTexture, handle);
  if (!rec) return 0;
  rec->flags = flags;
  rec->in_use = 1;
  rec->ctx_flags = ctx->flags;
  rec->width = static_cast<uint16_t>(ctx->width);
  rec->height = static_cast<uint16_t>(ctx->height);
  rec->mem_handle = 0;
  rec->lock_addr = 0;
  rec->lock_mode = 0;
  rec->reserved32 = 0;
  rec->format = ctx->format;
  rec->psm = port_psm_of_format(ctx->format);
  int32_t w = rec->width, h = rec->height;
  if (!power_of_two_texture_side(w)) {
    fprintf(stderr, "flPS2GetTextureInfoFromContext: width %d\n", w);
    return 0;
  }
  rec->width_exp = port_log2_ladder(w);
  if (!power_of_two_texture_side(h)) {
    fprintf(stderr, "flPS2GetTextureInfoFromContext: height %d\n", h);
    return 0;
  }
  rec->height_exp = port_log2_ladder(h);
  int32_t pw, ph;
  port_psm_page(rec->psm, &pw, &ph);
  // Rounds each side up to whole pages, at 32 blocks a page. A 256x256 8-bit texture uses 128x64
  // pages: 2 across by 4 down is 8 pages, or 256 blocks.
  rec->blocks = static_cast<uint16_t>(((w + pw - 1) / pw) * ((h + ph - 1) / ph) * 32);
  rec->size = port_psm_byte_size(rec->psm, w, h);
  return 1;
}

int32_t flPS2GetPaletteInfoFromContext(PL_CONTEXT* ctx, uint32_t handle, int32_t flags) {
  // These bounds are exactly the values whose upper half is 1 to 256, so the table index below
  // stays within 0 to 255.
  if (handle < 0x10000 || handle > 0x100FFFF) return 0;
  if (ctx->height != 1) {
    fprintf(stderr, "flPS2GetPaletteInfoFromContext: height %d\n", ctx->height);
    return 0;
  }
  if (ctx->format < 2 || ctx->format > 4) {
    fprintf(stderr, "flPS2GetPaletteInfoFromContext: bpp %d\n", ctx->format);
    return 0;
  }
  FL_TEXTURE_REC& rec = flPalette[(handle >> 16) - 1];
  rec.format = ctx->format;
  // A palette's format is its bytes per colour, yet 2, 3 and 4 are also the format indexes of 16,
  // 24 and 32-bit pixels, so the same table serves.
  rec.psm = port_psm_of_format(ctx->format);
  // The row of colours is recorded as a small rectangle: 256 colours as 16x16, any other count as
  // 8x2. At 4 bytes a colour the sizes come to 1024 and 64 bytes.
  bool full = ctx->width == 256;
  rec.width = full ? 16 : 8;
  rec.height = full ? 16 : 2;
  rec.in_use = 1;
  rec.flags = flags;
  rec.ctx_flags = ctx->flags;
  rec.width_exp = port_log2_ladder(rec.width);
  rec.height_exp = port_log2_ladder(rec.height);
  rec.blocks = 4;
  rec.size = port_psm_byte_size(rec.psm, rec.width, rec.height);
  rec.mem_handle = 0;
  rec.lock_addr = 0;
  rec.lock_mode = 0;
  rec.reserved32 = 0;
  return 1;
}

uint32_t flCreateTextureHandle(PL_CONTEXT* ctx, int32_t flags) {
  uint32_t handle = flPS2GetTextureHandle();
  if (handle == fl_no_texture_slot) return handle;
  if (!flPS2GetTextureInfoFromContext(ctx, handle, flags)) return handle;
  FL_TEXTURE_REC& rec = flTexture[handle - 1];
  give_block(rec, ctx->pixels);
  mark_changed(rec);
  return handle;
}

uint32_t flCreatePaletteHandle(PL_CONTEXT* ctx, int32_t flags) {
  int32_t slot = palette_search();
  if (slot < 0) return 0;
  if (!flPS2GetPaletteInfoFromContext(ctx, static_cast<uint32_t>(slot + 1) << 16, flags)) return 0;
  FL_TEXTURE_REC& rec = flPalette[slot];
  give_block(rec, ctx->pixels);
  mark_changed(rec);
  // Returns the plain index that flLockPalette and flUnlockPalette take, not the shifted form that
  // flPS2CreatePaletteHandle expects.
  return static_cast<uint32_t>(slot + 1);
}

int32_t flPS2CreateTextureHandle(uint32_t handle) {
  // Drops the palette half of a combined handle: 0x00030005 refers to texture 5 here and to
  // palette 3 in flPS2CreatePaletteHandle.
  handle &= 0xFFFF;
  FL_TEXTURE_REC* rec = slot_of(flTexture, handle);
  if (rec && rec->in_use) {
    mark_changed(*rec);
    port_tex_dump('t', handle, rec);
  }
  return 1;
}

int32_t flPS2CreatePaletteHandle(uint32_t handle) {
  uint32_t index = handle >> 16;
  FL_TEXTURE_REC* rec = slot_of(flPalette, index);
  if (rec && rec->in_use) {
    mark_changed(*rec);
    port_tex_dump('p', index, rec);
  }
  return 1;
}

int32_t flLockTexture(uint32_t area, uint32_t handle, PL_CONTEXT* ctx, int32_t mode) {
  (void)area;
  FL_TEXTURE_REC* rec = slot_of(flTexture, handle);
  return rec ? port_lock_texture_record(rec, ctx, mode) : 0;
}

int32_t flLockPalette(uint32_t area, uint32_t index, PL_CONTEXT* ctx, int32_t mode) {
  (void)area;
  FL_TEXTURE_REC* rec = slot_of(flPalette, index);
  if (!rec || !rec->in_use || !port_lock_texture_record(rec, ctx, mode)) return 0;
  // The record holds the colours as a rectangle, so the view is turned back into one row: 16x16
  // becomes 256x1, with a pitch of 1024 at 4 bytes a colour.
  ctx->width = rec->width == 16 && rec->height == 16 ? 256 : 16;
  ctx->height = 1;
  ctx->pitch = ctx->width * ctx->format;
  return 1;
}

int32_t flUnlockPalette(uint32_t index) {
  FL_TEXTURE_REC* rec = slot_of(flPalette, index);
  if (!rec || !rec->in_use) return 0;
  rec->lock_addr = 0;
  // The colours may have been rewritten through the lock, so unlocking counts as a change.
  mark_changed(*rec);
  return 1;
}

void port_tex_dump(int32_t kind, uint32_t index, const FL_TEXTURE_REC* rec) {
  // Read once: the answer holds for the whole run.
  static int8_t state = -1;
  static const char* prefix;
  if (state < 0) {
    prefix = getenv("PORT_TEX_DUMP");
    state = prefix ? 1 : 0;
  }
  if (!state || !rec->mem_handle) return;
  char path[512];
  snprintf(path, sizeof path, "%s.txt", prefix);
  if (FILE* f = fopen(path, "a")) {
    fprintf(f, "%c %u flags %u %dx%d psm 0x%x size %d\n", kind, index, static_cast<uint32_t>(rec->flags),
            rec->width, rec->height, static_cast<uint32_t>(rec->psm), rec->size);
    fclose(f);
  }
  // The text file gathers a line for each dump, while this file is overwritten and so holds the
  // latest pixels of that slot.
  snprintf(path, sizeof path, "%s_%c%u.bin", prefix, kind, index);
  if (FILE* f = fopen(path, "wb")) {
    fwrite(port_at<uint8_t>(flPS2GetSystemBuffAdrs(static_cast<uint32_t>(rec->mem_handle))), 1,
           static_cast<uint32_t>(rec->size), f);
    fclose(f);
  }
}

}  // extern "C"

// Textures from pictures in module memory: raw texture headers, TIM2, Softimage PIC and 24-bit BMP,
// and the resource front end that picks the creator by kind. Pictures keep their console storage
// modes; indexed pictures bring a palette slot of their own.
//
// A picture lies in memory without a length, so every range a header names is checked against the
// end of module memory first: a picture that points outside it is refused, never read.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/texture_records.h"
#include "port/records/tim2.h"

namespace {

// Builds texture slots, and palette slots for indexed pictures, out of pictures lying in module
// memory. Each creator takes a free slot, describes the picture in a PL_CONTEXT, lets
// flPS2GetTextureInfoFromContext work out the record, allocates a block of the record's size and
// fills it from the picture. The context readers and address helpers for each format do the
// parsing, and the creators rely on their refusals. A returned handle may carry a palette handle
// in its upper 16 bits. AR_load_texture_once_memory sits on top, picks the creator and enters the
// result in the game's tables.
const PL_CHANNEL channels_console16[4] = {{5, 0, 31}, {5, 5, 31}, {5, 10, 31}, {1, 15, 1}};
const PL_CHANNEL channels_console24[4] = {{8, 0, 255}, {8, 8, 255}, {8, 16, 255}, {0, 0, 0}};
const PL_CHANNEL channels_console32[4] = {{8, 0, 255}, {8, 8, 255}, {8, 16, 255}, {8, 24, 255}};
// Against channels_console24 the first and third shifts trade places: 16, 8, 0 instead of 0, 8,
// 16.
const PL_CHANNEL channels_file24[4] = {{8, 16, 255}, {8, 8, 255}, {8, 0, 255}, {0, 0, 0}};
const PL_CHANNEL channels_pic32[4] = {{8, 16, 255}, {8, 8, 255}, {8, 0, 255}, {8, 24, 255}};

void set_channels(PL_CONTEXT* ctx, const PL_CHANNEL* table) {
  // A table must hold four entries, since the whole channel array is copied. Null clears it, which
  // is what indexed pictures get: their pixels are palette indices without colour channels.
  if (table) memcpy(ctx->channel, table, sizeof ctx->channel);
  else memset(ctx->channel, 0, sizeof ctx->channel);
}

// True when [address, address + length) lies inside module memory.
bool in_memory(uint32_t address, uint64_t length) { return address != 0 && port_in_memory(address, length); }

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Reading byte by byte needs no alignment. The top byte is made unsigned before the shift because
// 0x80 << 24 does not fit an int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The record holds a memory handle rather than an address, so mem_handle must be set before this
// is called.
uint8_t* block_of(const FL_TEXTURE_REC& rec) {
  return port_at<uint8_t>(flPS2GetSystemBuffAdrs(static_cast<uint32_t>(rec.mem_handle)));
}

void mark_changed(FL_TEXTURE_REC& rec) {
  rec.changed = 1;
  // The texture cache's ring slots remember the epoch they were filled in, so this one step makes
  // all of them stale and forces the next request to hash the bytes again.
  port_tex_epoch++;
}

// ---- TIM2 ----

constexpr uint32_t tim2_picture_header = 48;

// The shared header check; returns the alignment (16 or 128), or 0 when refused.
uint32_t tim2_alignment(const uint8_t* tim2) {
  // 128 + 48 covers the picture header at either possible position, so the fixed-offset reads that
  // follow stay in memory whatever the alignment turns out to be.
  if (!in_memory(port_addr(tim2), 128 + tim2_picture_header)) return 0;
  return CheckTIM2FileHeader(tim2) ? tim2_alignment_unit(tim2) : 0;
}

const uint8_t* tim2_picture(const uint8_t* tim2, uint32_t alignment) { return tim2 + (alignment == 16 ? 16 : 128); }

uint32_t tim2_pixels(const uint8_t* tim2, uint32_t alignment) {
  const uint8_t* pic = tim2_picture(tim2, alignment);
  // The pixel offset counts from the picture header, not from the start of the file.
  return port_addr(pic) + tim2_pixel_data_offset(pic, alignment);
}

uint32_t tim2_image_size(const uint8_t* pic) { return le32(pic + 8); }

// ---- PIC ----

// 1 for 24-bit, 2 for 32-bit with an alpha packet, 0 when not an accepted PIC.
int32_t pic_kind(const uint8_t* pic) {
  // 112 bytes reach to the end of the last word read below, at offset 108.
  if (!in_memory(port_addr(pic), 112)) return 0;
  if (be32(pic) != 0x5380F634u || memcmp(pic + 88, "PICT", 4) != 0) return 0;
  if (be32(pic + 96) != 0x3F800000u || be16(pic + 100) != 3) return 0;
  uint32_t first = be32(pic + 104);
  if (first == 0x000802E0u) return 1;
  // A second packet word at 108 is present for this kind, which is why its pixels start at 112 and
  // those of kind 1 at 108.
  if (first == 0x010802E0u && be32(pic + 108) == 0x00080210u) return 2;
  return 0;
}

// Decodes one run-length packet row of width values of n bytes into every pixel's bytes
// [at, at + n), pixels step apart. Reads stop at limit; returns the read position.
const uint8_t* pic_decode_row(const uint8_t* src, const uint8_t* limit, uint8_t* row, int32_t width, int32_t step,
                              int32_t at, int32_t n) {
  int32_t x = 0;
  while (x < width && src < limit) {
    uint8_t c = *src++;
    // A control byte below 128 announces c + 1 separate values: 2 is followed by three. Values
    // beyond the row's width are skipped but still consumed, so the next packet is read from the
    // right place.
    if (c < 128) {
      int32_t count = c + 1;
      for (int32_t i = 0; i < count && src + n <= limit; i++, src += n)
        if (x < width) memcpy(row + (x++) * step + at, src, static_cast<uint32_t>(n));
    } else {
      int32_t count;
      // 128 takes its repeat count from the next two bytes, high byte first. Larger control bytes
      // hold it themselves: 130 repeats one value 130 - 127 = 3 times.
      if (c == 128) {
        if (src + 2 > limit) break;
        count = be16(src);
        src += 2;
      } else {
        count = c - 127;
      }
      // Without a complete value left the row ends early, and its remaining pixels keep what the
      // buffer held.
      if (src + n > limit) break;
      for (int32_t i = 0; i < count && x < width; i++) memcpy(row + (x++) * step + at, src, static_cast<uint32_t>(n));
      // The repeated value is stored once in the source, so the position moves by n whatever the
      // count, even if the run was cut at the row's end.
      src += n;
    }
  }
  return src;
}

// ---- BMP ----

bool bmp_magic(const uint8_t* bmp) { return in_memory(port_addr(bmp), 30) && bmp[0] == 'B' && bmp[1] == 'M'; }

}  // namespace

void port_context_channels(PL_CONTEXT* ctx, int32_t bytes_per_pixel) {
  switch (bytes_per_pixel) {
    case 2: set_channels(ctx, channels_console16); break;
    case 3: set_channels(ctx, channels_console24); break;
    case 4: set_channels(ctx, channels_console32); break;
    default: set_channels(ctx, nullptr); break;
  }
}

extern "C" {

int32_t plMEMSetContextFromThd(PL_CONTEXT* ctx, const THD_REC* thd) {
  ctx->flags = 0;
  ctx->width = thd->width;
  ctx->height = thd->height;
  ctx->pixels = thd->pixels;
  // The high nibble picks the pixel kind: 0x10 packs two pixels to a byte, 0x20 uses one byte
  // each, 0 is direct colour. For indexed kinds the low nibble describes the palette and is not
  // looked at here. Flags of 64 x 32 with 0x14 give a pitch of 32 and flags = 4, the mark
  // create_from_thd tests for an indexed picture.
  uint32_t kind = thd->format_flags & 0xF0;
  if (kind == 0x10) {
    ctx->format = 0;
    ctx->flags = 4;
    ctx->pitch = ctx->width / 2;
    set_channels(ctx, nullptr);
  } else if (kind == 0x20) {
    ctx->format = 1;
    ctx->flags = 4;
    ctx->pitch = ctx->width;
    set_channels(ctx, nullptr);
  } else if (kind != 0) {
    return 0;
  } else {
    // For direct colour the low nibble is the bytes per pixel and becomes the format number as
    // well; anything but 2, 3 or 4 is refused, with the context already partly written.
    int32_t n = static_cast<int32_t>(thd->format_flags & 0xF);
    if (n < 2 || n > 4) return 0;
    ctx->format = n;
    ctx->pitch = ctx->width * n;
    port_context_channels(ctx, n);
  }
  return 1;
}

int32_t plMEMSetPaletteContextFromThd(PL_CONTEXT* ctx, const THD_REC* thd) {
  ctx->flags = 0;
  int32_t count, pixel_bytes;
  uint32_t kind = thd->format_flags & 0xF0;
  if (kind == 0x20) {
    count = 256;
    pixel_bytes = thd->width * thd->height;
  } else if (kind == 0x10) {
    count = 16;
    pixel_bytes = thd->width * thd->height / 2;
  } else {
    return 0;
  }
  // Here the low nibble is the size of one palette colour.
  int32_t bytes = static_cast<int32_t>(thd->format_flags & 0xF);
  if (bytes < 2 || bytes > 4) return 0;
  // A palette is described as a picture one row high, so the same context type serves both and its
  // pitch is the palette's whole size.
  ctx->width = count;
  ctx->height = 1;
  // The colours follow the pixels directly: a 64 x 32 picture of kind 0x10 has 1024 pixel bytes,
  // so its 16 colours start 1024 bytes after thd->pixels.
  ctx->pixels = thd->pixels + static_cast<uint32_t>(pixel_bytes);
  ctx->format = bytes;
  ctx->pitch = count * bytes;
  port_context_channels(ctx, bytes);
  return 1;
}

}  // extern "C"

namespace {

// The raw-header creator. The port's form reports a short pixel block and copies the colours as
// they are; the game's own form (matched) reports nothing, converts the colours and finishes with
// the creation marks that also run the texture dump.
uint32_t create_from_thd(const THD_REC* thd, int32_t flags, bool matched) {
  uint32_t handle = flPS2GetTextureHandle();
  if (handle == fl_no_texture_slot) return handle;
  PL_CONTEXT ctx;
  if (!plMEMSetContextFromThd(&ctx, thd)) return 0;
  // Computed in 64 bits because pitch times height can exceed an int.
  int64_t need = static_cast<int64_t>(ctx.pitch) * ctx.height;
  PL_CONTEXT pal;
  bool indexed = ctx.flags == 4;
  // A palette that cannot be described does not refuse the picture. pal is filled only when this
  // is true, so later code must test has_palette before reading it.
  bool has_palette = indexed && plMEMSetPaletteContextFromThd(&pal, thd);
  if (need < 0 || !in_memory(thd->pixels, static_cast<uint64_t>(need))) return 0;
  // Colours outside memory are treated as a palette the header does not describe: the texture is
  // made without one.
  if (has_palette && !in_memory(pal.pixels, static_cast<uint64_t>(pal.pitch))) {
    // Static, so the message is printed once per run however many textures are affected.
    static bool reported;
    if (!reported)
      fprintf(stderr, "flCreateTextureFromMemory: palette at 0x%x+%d lies outside memory; texture made without it\n",
              pal.pixels, pal.pitch);
    reported = true;
    has_palette = false;
  }
  // Has to come before the allocation: rec.size, read two lines on, gives the size of the block.
  flPS2GetTextureInfoFromContext(&ctx, handle, flags);
  // Handles count from 1: handle 1 is flTexture[0].
  FL_TEXTURE_REC& rec = flTexture[handle - 1];
  rec.mem_handle = static_cast<int32_t>(flPS2GetSystemMemoryHandle(rec.size));
  // Copying need bytes would run past the block, so the handle goes back without pixels or
  // palette.
  if (rec.size < need) {
    if (!matched)
      fprintf(stderr, "flCreateTextureFromMemory: %ld pixel bytes for a %ld-byte buffer\n", static_cast<long>(need),
              static_cast<long>(rec.size));
    return handle;
  }
  memcpy(block_of(rec), port_at<uint8_t>(thd->pixels), static_cast<uint32_t>(need));
  uint32_t palette_handle = 0;
  if (indexed) {
    uint32_t palette = flPS2GetPaletteHandle();
    if (palette && has_palette && flPS2GetPaletteInfoFromContext(&pal, palette, flags)) {
      // A palette handle keeps its slot number, also from 1, in the upper 16 bits: 0x00030000 is
      // flPalette[2]. Combined with texture handle 5 it gives 0x00030005.
      FL_TEXTURE_REC& prec = flPalette[(palette >> 16) - 1];
      prec.mem_handle = static_cast<int32_t>(flPS2GetSystemMemoryHandle(prec.size));
      if (matched) {
        PaletteConvertRECtoNATIVE(port_at<uint8_t>(pal.pixels), block_of(prec), &pal);
        flPS2CreatePaletteHandle(palette);
      } else {
        memcpy(block_of(prec), port_at<uint8_t>(pal.pixels), static_cast<uint32_t>(prec.size));
        mark_changed(prec);
      }
      palette_handle = palette;
    }
  } else if (ctx.format == 4) {
    // The conversion works on the block just filled, so the picture in module memory keeps its
    // alpha and can be loaded again.
    flPS2ConvertAlpha(block_of(rec), ctx.width, ctx.height);
  }
  // Comes after the pixels are in place, so that whoever reacts to the change reads the new bytes.
  if (matched) flPS2CreateTextureHandle(handle);
  else mark_changed(rec);
  return handle | palette_handle;
}

}  // namespace

extern "C" {

uint32_t flCreateTextureFromMemory(const THD_REC* thd, int32_t flags) { return create_from_thd(thd, flags, false); }

uint32_t flCreateTextureFromMemory__matched(const THD_REC* thd, int32_t flags) {
  return create_from_thd(thd, flags, true);
}

int32_t plTIM2SetContextFromImage(PL_CONTEXT* ctx, const uint8_t* tim2) {
  uint32_t alignment = tim2_alignment(tim2);
  if (!alignment) return 0;
  const uint8_t* pic = tim2_picture(tim2, alignment);
  ctx->flags = 0;
  ctx->width = le16(pic + 20);
  ctx->height = le16(pic + 22);
  // Types 1 to 3 are direct colour with type + 1 bytes per pixel; 4 and 5 are indexed. Any other
  // type still returns 1 with format and pitch unset, so callers must check the type themselves,
  // as flCreateTextureFromTIM2_2 does. ctx->pixels is not set either;
  // plTIM2GetPixelAddressFromImage supplies the address.
  switch (pic[19]) {
    case 1: ctx->format = 2; ctx->pitch = ctx->width * 2; port_context_channels(ctx, 2); break;
    case 2: ctx->format = 3; ctx->pitch = ctx->width * 3; port_context_channels(ctx, 3); break;
    case 3: ctx->format = 4; ctx->pitch = ctx->width * 4; port_context_channels(ctx, 4); break;
    case 4: ctx->format = 0; ctx->flags = 4; ctx->pitch = ctx->width / 2; set_channels(ctx, nullptr); break;
    case 5: ctx->format = 1; ctx->flags = 4; ctx->pitch = ctx->width; set_channels(ctx, nullptr); break;
    default: break;
  }
  return 1;
}

int32_t plTIM2SetPaletteContextFromImage(PL_CONTEXT* ctx, const uint8_t* tim2) {
  uint32_t alignment = tim2_alignment(tim2);
  if (!alignment) return 0;
  const uint8_t* pic = tim2_picture(tim2, alignment);
  ctx->flags = 0;
  uint8_t clut_type = pic[18];
  // Types 1 to 3 mean 2 to 4 bytes per colour. Values above 3 are refused, and so is 0, a picture
  // without a palette.
  if (clut_type < 1 || clut_type > 3) return 0;
  int32_t bytes = clut_type + 1;
  port_context_channels(ctx, bytes);
  int32_t count = le16(pic + 14);
  uint8_t image_type = pic[19];
  // The colour count must fit the index size: 256 for type 5, 16 for type 4. With 256 colours of 4
  // bytes the pitch becomes 1024.
  if ((image_type == 5 && count != 256) || (image_type == 4 && count != 16)) return 0;
  ctx->format = bytes;
  ctx->height = 1;
  ctx->width = count;
  ctx->pitch = count * bytes;
  return 1;
}

uint32_t plTIM2GetPixelAddressFromImage(const uint8_t* tim2) {
  uint32_t alignment = tim2_alignment(tim2);
  return alignment ? tim2_pixels(tim2, alignment) : 0;
}

uint32_t plTIM2GetPaletteAddressFromImage(const uint8_t* tim2) {
  uint32_t alignment = tim2_alignment(tim2);
  if (!alignment) return 0;
  const uint8_t* pic = tim2_picture(tim2, alignment);
  // A palette size of 0 means there are no colours; otherwise they start right after the image
  // data, at the pixel address plus the image size.
  if (le32(pic + 4) == 0) return 0;
  return tim2_pixels(tim2, alignment) + tim2_image_size(pic);
}

uint32_t GetTim2ClutData(const uint8_t* tim2) {
  // The header is not checked, but its bytes must still be there to be read.
  if (!in_memory(port_addr(tim2), 128 + tim2_picture_header)) return 0;
  // The format byte at offset 5 stands in for the header check, so the result is meaningful only
  // for data the caller knows to be TIM2.
  uint32_t alignment = tim2[5] == 0 ? 16 : 128;
  const uint8_t* pic = tim2_picture(tim2, alignment);
  if (le32(pic + 4) == 0) return 0;
  return tim2_pixels(tim2, alignment) + tim2_image_size(pic);
}

uint32_t flCreateTextureFromTIM2_2(const uint8_t* tim2, int32_t flags) {
  uint32_t handle = flPS2GetTextureHandle();
  if (handle == fl_no_texture_slot) return handle;
  PL_CONTEXT ctx;
  if (!plTIM2SetContextFromImage(&ctx, tim2)) return 0;
  uint32_t alignment = tim2_alignment(tim2);
  const uint8_t* pic = tim2_picture(tim2, alignment);
  uint8_t image_type = pic[19];
  // Closes the gap left by plTIM2SetContextFromImage, which accepts unknown types without setting
  // format and pitch.
  if (image_type < 1 || image_type > 5) return 0;
  uint32_t source = tim2_pixels(tim2, alignment);
  // Sides up to 65,535 each: the product needs 64 bits.
  int64_t pixels = static_cast<int64_t>(ctx.width) * ctx.height;
  // A 128 x 128 picture needs 32768 bytes as type 1, 49152 as 2, 65536 as 3, 8192 as 4 and 16384
  // as 5.
  int64_t expected = image_type == 1 ? pixels * 2 : image_type == 2 ? pixels * 3 : image_type == 3 ? pixels * 4
                     : image_type == 4 ? pixels / 2 : pixels;
  if (!in_memory(source, static_cast<uint64_t>(expected))) return 0;

  flPS2GetTextureInfoFromContext(&ctx, handle, flags);
  FL_TEXTURE_REC& rec = flTexture[handle - 1];
  rec.mem_handle = static_cast<int32_t>(flPS2GetSystemMemoryHandle(rec.size));
  memcpy(block_of(rec), port_at<uint8_t>(source), static_cast<uint32_t>(rec.size));
  uint32_t palette_handle = 0;
  if (image_type <= 3) {
    // Skipped when the block is smaller than four bytes per pixel, since the conversion covers the
    // full width and height.
    if (image_type == 3 && rec.size >= pixels * 4) flPS2ConvertAlpha(block_of(rec), ctx.width, ctx.height);
  } else {
    uint32_t palette = flPS2GetPaletteHandle();
    PL_CONTEXT pal;
    uint32_t colours = plTIM2GetPaletteAddressFromImage(tim2);
    // The order matters: the context call fills pal before its pitch is used. A palette address of
    // 0 fails in_memory, and then the texture is made without a palette instead of being refused.
    if (palette && plTIM2SetPaletteContextFromImage(&pal, tim2) && in_memory(colours, static_cast<uint32_t>(pal.pitch)) &&
        flPS2GetPaletteInfoFromContext(&pal, palette, flags)) {
      FL_TEXTURE_REC& prec = flPalette[(palette >> 16) - 1];
      prec.mem_handle = static_cast<int32_t>(flPS2GetSystemMemoryHandle(prec.size));
      // The smaller size wins, so the copy neither reads past the palette nor writes past the
      // block.
      int32_t copy = prec.size < pal.pitch ? prec.size : pal.pitch;
      memcpy(block_of(prec), port_at<uint8_t>(colours), static_cast<uint32_t>(copy));
      if (pal.format == 4) flPS2ConvertAlpha(block_of(prec), pal.width, 1);
      flPS2CreatePaletteHandle(palette);
      palette_handle = palette;
    }
  }
  flPS2CreateTextureHandle(handle);
  return handle | palette_handle;
}

int32_t plPICSetContextFromImage(PL_CONTEXT* ctx, const uint8_t* pic) {
  int32_t kind = pic_kind(pic);
  if (!kind) return 0;
  ctx->flags = 0;
  // PIC fields are stored high byte first, unlike those of TIM2 and BMP.
  ctx->width = be16(pic + 92);
  ctx->height = be16(pic + 94);
  ctx->format = kind == 1 ? 3 : 4;
  ctx->pitch = ctx->width * (kind == 1 ? 3 : 4);
  set_channels(ctx, kind == 1 ? channels_file24 : channels_pic32);
  return 1;
}

uint32_t plPICGetPixelAddressFromImage(const uint8_t* pic) {
  int32_t kind = pic_kind(pic);
  return kind == 1 ? port_addr(pic) + 108 : kind == 2 ? port_addr(pic) + 112 : 0;
}

uint32_t flCreateTextureFromPIC_2(const uint8_t* pic, int32_t flags) {
  uint32_t handle = flPS2GetTextureHandle();
  if (handle == fl_no_texture_slot) return handle;
  PL_CONTEXT ctx;
  if (!plPICSetContextFromImage(&ctx, pic)) return 0;
  flPS2GetTextureInfoFromContext(&ctx, handle, flags);
  FL_TEXTURE_REC& rec = flTexture[handle - 1];
  rec.mem_handle = static_cast<int32_t>(flPS2GetSystemMemoryHandle(rec.size));
  int64_t need = static_cast<int64_t>(ctx.pitch) * ctx.height;
  // If the block cannot hold the whole picture nothing is decoded, but the handle is still
  // finished and returned.
  if (need > 0 && rec.size >= need) {
    const uint8_t* src = port_at<uint8_t>(plPICGetPixelAddressFromImage(pic));
    // The packed data has no stated length, so the end of module memory is the limit: WebAssembly
    // counts memory in pages of 65,536 bytes, and 256 pages end at 16,777,216.
    const uint8_t* limit = port_at<uint8_t>(static_cast<uint32_t>(__builtin_wasm_memory_size(0)) * 65536u);
    int32_t step = ctx.format == 4 ? 4 : 3;
    uint8_t* out = block_of(rec);
    for (int32_t y = 0; y < ctx.height; y++) {
      uint8_t* row = out + y * ctx.pitch;
      // A row of a 32-bit picture is stored as its colours, then its alphas. The first call fills
      // bytes 0 to 2 of each pixel, the second byte 3, starting where the first stopped reading;
      // leaving either out would shift all later rows.
      src = pic_decode_row(src, limit, row, ctx.width, step, 0, 3);
      if (step == 4) src = pic_decode_row(src, limit, row, ctx.width, step, 3, 1);
    }
    if (step == 4) flPS2ConvertAlpha(out, ctx.width, ctx.height);
  }
  flPS2CreateTextureHandle(handle);
  return handle;
}

int32_t plBMPSetContextFromImage(PL_CONTEXT* ctx, const uint8_t* bmp) {
  if (!bmp_magic(bmp)) {
    fprintf(stderr, "plBMPSetContextFromImage: not a BMP\n");
    return 0;
  }
  if (le16(bmp + 28) != 24) {
    fprintf(stderr, "plBMPSetContextFromImage: not 24-bit\n");
    return 0;
  }
  ctx->flags = 0;
  // Width and height are signed 32-bit values, so either can come out negative;
  // flCreateTextureFromBMP_2 deals with that through the sign of its byte count.
  ctx->width = static_cast<int32_t>(le32(bmp + 18));
  ctx->height = static_cast<int32_t>(le32(bmp + 22));
  ctx->format = 3;
  ctx->pitch = ctx->width * 3;
  set_channels(ctx, channels_file24);
  return 1;
}

uint32_t plBMPGetPixelAddressFromImage(const uint8_t* bmp) {
  if (!bmp_magic(bmp)) {
    fprintf(stderr, "plBMPGetPixelAddressFromImage: not a BMP\n");
    return 0;
  }
  return port_addr(bmp) + le32(bmp + 10);
}

uint32_t flCreateTextureFromBMP_2(const uint8_t* bmp, int32_t flags) {
  uint32_t handle = flPS2GetTextureHandle();
  if (handle == fl_no_texture_slot) return handle;
  PL_CONTEXT ctx;
  if (!plBMPSetContextFromImage(&ctx, bmp)) return 0;
  uint32_t source = port_addr(bmp) + le32(bmp + 10);
  int64_t need = static_cast<int64_t>(ctx.width) * ctx.height * 3;
  // A zero or negative byte count passes this test, but then the copy below is skipped as well, so
  // no pixel is read.
  if (need > 0 && !in_memory(source, static_cast<uint64_t>(need))) return 0;
  flPS2GetTextureInfoFromContext(&ctx, handle, flags);
  FL_TEXTURE_REC& rec = flTexture[handle - 1];
  rec.mem_handle = static_cast<int32_t>(flPS2GetSystemMemoryHandle(rec.size));
  if (need > 0 && rec.size >= need) {
    const uint8_t* src = port_at<uint8_t>(source);
    uint8_t* dst = block_of(rec);
    // BMP stores blue first, so the outer bytes of each pixel are exchanged: 10 20 30 becomes 30
    // 20 10.
    for (int64_t i = 0; i < need; i += 3) {
      dst[i] = src[i + 2];
      dst[i + 1] = src[i + 1];
      dst[i + 2] = src[i];
    }
  }
  flPS2CreateTextureHandle(handle);
  return handle;
}

int32_t AR_load_texture_once_memory(int32_t id, const uint8_t* entry) {
  // Texture numbers index a 3,072-byte table; anything outside it is refused like a full list.
  if (id < 0 || id >= static_cast<int32_t>(sizeof TexCtrlWork)) return -1;
  // A count outside its list (the game's storage is writable by anyone) counts as a full list.
  if (TexCtrlWork[id] != 0xFF || TexWorkPtr < 0 || TexWorkPtr >= 128) return -1;
  const THD_REC* thd = reinterpret_cast<const THD_REC*>(entry);
  uint32_t flags = thd->format_flags;
  uint32_t result = 0;
  // Bits 16 and 17 choose the creator: 0x20000 gives 2, a PIC. With any higher bit set no creator
  // runs, and the 0 is recorded like any other result.
  if (flags <= 0x3FFFF) {
    // For kinds 1 to 3 the pixel address of the entry points to a whole picture file, not to bare
    // pixels.
    const uint8_t* file = port_at<uint8_t>(thd->pixels);
    switch ((flags >> 16) & 3) {
      case 0: result = flCreateTextureFromMemory(thd, 4); break;
      case 1: result = flCreateTextureFromTIM2_2(file, 4); break;
      case 2: result = flCreateTextureFromPIC_2(file, 4); break;
      case 3: result = flCreateTextureFromBMP_2(file, 4); break;
    }
  }
  TexWork[TexWorkPtr] = result;
  // A low byte above 15 has a non-zero high nibble, the mark of an indexed picture, so the handle
  // also goes into the palette list.
  if ((flags & 0xFF) > 15) {
    if (PalWorkPtr < 0 || PalWorkPtr >= 64) return -1;
    // The list holds 64 pairs of handle and tag, and -1 marks a free pair. Both returns here come
    // before TexCtrlWork is written, so the texture number still counts as not loaded.
    if (PalWork[2 * PalWorkPtr] != -1) return -1;
    int16_t tag;
    memcpy(&tag, entry + 14, 2);
    PalWork[2 * PalWorkPtr] = static_cast<int32_t>(result);
    PalWork[2 * PalWorkPtr + 1] = tag;
    PalWorkPtr++;
  }
  // Stores the position before it advances, so TexWork[TexCtrlWork[id]] is the handle just made.
  TexCtrlWork[id] = static_cast<uint8_t>(TexWorkPtr);
  TexWorkPtr++;
  return 0;
}

}  // extern "C"

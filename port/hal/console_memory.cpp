// The console layer's small services: texture-slot queries, the two per-frame temporary buffers,
// the clear colour, the display offset and screen coordinate conversion.
#include <stdio.h>
#include <stdlib.h>

#include "data_symbols.h"
#include "port/hal/graphics_entries.h"
#include "port/hal/texture_records.h"
#include "port/records/fl_system_memory.h"

namespace {

constexpr uint32_t tmpbuff_size = 0x80000;

struct tmpbuff_state {
  // Module memory handles of the two buffers; index, 0 or 1, picks the current one.
  uint32_t handle[2];
  uint32_t index;
  // Module addresses of the current buffer; next is the first byte not handed out yet.
  uint32_t start, end, next;
} tmpbuff;

int32_t display_x, display_y;

// A buffer without a block (before the library start took one) holds nothing: every request
// overflows instead of handing out module memory from address 0 on.
void tmpbuff_make_current() {
  // Setting next back to start gives up everything handed out from this buffer, so its addresses
  // must not be used after a flush or the next selection of it.
  tmpbuff.start = tmpbuff.next = flPS2GetSystemBuffAdrs(tmpbuff.handle[tmpbuff.index]);
  tmpbuff.end = tmpbuff.start ? tmpbuff.start + tmpbuff_size : 0;
}

}  // namespace

extern "C" {

uint32_t flPS2SystemTmpBuffInit() {
  tmpbuff.handle[0] = flPS2GetSystemMemoryHandle(tmpbuff_size);
  tmpbuff.handle[1] = flPS2GetSystemMemoryHandle(tmpbuff_size);
  tmpbuff_make_current();
  return tmpbuff.end;
}

// Hands out memory by moving next forward; there is no freeing of single pieces. A negative size
// or a request past the end stops the program through abort.
uint32_t flPS2GetSystemTmpBuff(int32_t size, int32_t alignment) {
  uint32_t a = alignment < 2 ? 1u : static_cast<uint32_t>(alignment);
  // Rounds up by division, so the alignment need not be a power of two: next 100 with alignment 16
  // gives 112. The 64-bit sum cannot wrap round and pass the test against end.
  uint64_t p = (static_cast<uint64_t>(tmpbuff.next) + a - 1) / a * a;
  if (size >= 0 && p + static_cast<uint32_t>(size) <= tmpbuff.end) {
    tmpbuff.next = static_cast<uint32_t>(p + static_cast<uint32_t>(size));
    return static_cast<uint32_t>(p);
  }
  fprintf(stderr, "flPS2GetSystemTmpBuff: buffer %d overflow (%d bytes, %lu used)\n", tmpbuff.index, size,
          static_cast<unsigned long>(tmpbuff.next - tmpbuff.start));
  abort();
}

void flPS2SystemTmpBuffFlush() { tmpbuff_make_current(); }

// flFlip calls this with an alternating index, so what one frame was handed stays intact through
// the following frame.
void port_tmpbuff_select(uint32_t index) {
  tmpbuff.index = index & 1;
  tmpbuff_make_current();
}

uint32_t flPS2GetSystemBuffAdrs(uint32_t handle) {
  return handle >= 1 && handle < fl_system_memory_handles ? flps2_memory_handles.cell[handle] : 0;
}

uint16_t flPS2GetTextureVramBlock(const FL_TEXTURE_REC* rec) {
  int32_t pw, ph;
  port_psm_page(rec->psm, &pw, &ph);
  // Counts whole pages, 32 blocks each. With pages of 64 x 32, a 100 x 40 texture takes 2 x 2
  // pages, or 128 blocks.
  return static_cast<uint16_t>(((rec->height + ph - 1) / ph) * ((rec->width + pw - 1) / pw) * 32);
}

int32_t flPS2GetPaletteVramBlock(const FL_TEXTURE_REC* rec) { return rec->height == 1 ? 2 : 4; }

int32_t flPS2GetTextureSize(const FL_TEXTURE_REC* rec) { return port_psm_byte_size(rec->psm, rec->width, rec->height); }

int32_t flPS2GetTextureBuffWidth(int32_t width) { return port_log2_ladder(width); }

uint32_t flPS2GetClearColor() { return flPs2State.clear_colour; }

void flPS2SetClearColor(uint32_t colour) { flPs2State.clear_colour = colour; }

void flPS2SetDispalyXY(int32_t x, int32_t y) {
  display_x = x;
  display_y = y;
}

int32_t port_display_offset(int32_t* x, int32_t* y) {
  *x = display_x;
  *y = display_y;
  return 0;
}

float flPS2ConvScreenFX(float x) { return x - static_cast<float>(flPs2State.screen_offset_x); }

float flPS2ConvScreenFY(float y) {
  float v = y - static_cast<float>(flPs2State.screen_offset_y);
  // The offset comes off before the halving: y 300 with offset 100 gives 100 in frame mode 0 and
  // 200 otherwise.
  return flPs2State.frame_mode == 0 ? v * 0.5f : v;
}

// Maps z 1 to 0, z 0 to half of depth_max and z -1 to depth_max, the same scale as depth_of in
// emit.cpp.
float flPS2ConvScreenFZ(float z) { return (z - 1.0f) * -0.5f * flPs2State.depth_max; }

}  // extern "C"

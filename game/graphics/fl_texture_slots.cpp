/*
 * Manages texture and palette records that share one layout and are named by handles counted from
 * 1. A lock fills a context describing the record's pixels, the caller writes through it, and the
 * unlock marks the record changed. Each accepted operation also raises port_tex_epoch.
 */
#include "game/graphics/fl_texture_slots.h"

#include <stdio.h>
#include <string.h>

#include "game/graphics/fl_system_memory.h"

namespace {

// One bit per lock mode 1..3 already reported, kept for the run.
uint8_t lock_modes_reported;

int32_t release_slot(FL_TEXTURE_REC* table, uint32_t handle) {
  if (handle < 1 || handle > fl_texture_slots || !table[handle - 1].in_use) return 0;
  FL_TEXTURE_REC& rec = table[handle - 1];
  port_tex_epoch++;
  // The memory goes first, because clearing the record wipes its handle.
  if (rec.mem_handle) flPS2ReleaseSystemMemory(static_cast<uint32_t>(rec.mem_handle));
  memset(&rec, 0, sizeof rec);
  flCTNum--;
  return 1;
}

void mark_reload(FL_TEXTURE_REC* table, uint32_t handle) {
  if (handle < 1 || handle > fl_texture_slots || !table[handle - 1].in_use) return;
  table[handle - 1].changed = 1;
  port_tex_epoch++;
}

}  // namespace

int32_t port_lock_texture_record(FL_TEXTURE_REC* rec, PL_CONTEXT* ctx, int32_t mode) {
  if (!rec || !rec->in_use) return 0;
  port_tex_epoch++;
  int32_t m = mode & 3;
  // Each nonzero mode is reported once a run, tracked by one bit.
  if (m != 0 && !(lock_modes_reported & (1 << m))) {
    lock_modes_reported = static_cast<uint8_t>(lock_modes_reported | (1 << m));
    fprintf(stderr, "flLockTexture: mode %d treated as 0 on the host\n", m);
  }
  rec->lock_mode = mode;
  ctx->flags = rec->ctx_flags | 2;
  ctx->width = static_cast<int16_t>(rec->width);
  ctx->height = static_cast<int16_t>(rec->height);
  ctx->pixels = flPS2GetSystemBuffAdrs(static_cast<uint32_t>(rec->mem_handle));
  rec->lock_addr = ctx->pixels;
  int32_t bytes;
  switch (rec->psm) {
    case 0: bytes = 4; break;
    case 1: bytes = 3; break;
    case 2: bytes = 2; break;
    case 19: bytes = 1; break;
    case 20: bytes = 0; break;
    default: bytes = 4; break;
  }
  ctx->format = bytes;
  // Format 20 packs two pixels a byte, so its byte count is 0 and the pitch is half the width: 256
  // pixels give 128 bytes.
  ctx->pitch = rec->psm == 20 ? ctx->width / 2 : bytes * ctx->width;
  port_context_channels(ctx, bytes);
  return 1;
}

extern "C" {

int32_t flReleaseTextureHandle(uint32_t handle) { return release_slot(flTexture, handle); }

int32_t flReleasePaletteHandle(uint32_t index) { return release_slot(flPalette, index); }

int32_t flReloadTexture(int32_t count, const uint32_t* pairs) {
  for (int32_t i = 0; i < count; i++) {
    // A pair holds the texture handle low and the palette handle high: 0x00050003 marks texture 3
    // and palette 5. A zero half is ignored.
    mark_reload(flTexture, pairs[i] & 0xFFFF);
    mark_reload(flPalette, pairs[i] >> 16);
  }
  return 1;
}

int32_t flUnlockTexture(uint32_t handle) {
  if (handle < 1 || handle > fl_texture_slots || !flTexture[handle - 1].in_use) return 0;
  FL_TEXTURE_REC& rec = flTexture[handle - 1];
  rec.changed = 1;
  rec.lock_addr = 0;
  port_tex_epoch++;
  return 1;
}

}  // extern "C"

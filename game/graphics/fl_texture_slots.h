// The life of texture and palette slots after creation: release, lock, unlock and reload marks.
#pragma once
#include <stdint.h>

#include "port/hal/texture_records.h"

extern "C" {
int32_t flReleaseTextureHandle(uint32_t handle);
int32_t flReleasePaletteHandle(uint32_t index);
int32_t flReloadTexture(int32_t count, const uint32_t* pairs);
int32_t flUnlockTexture(uint32_t handle);
}

// The lock shared by textures and palettes: fills ctx with a view of the record's own pixels.
// 0 when rec is 0 or free.
int32_t port_lock_texture_record(FL_TEXTURE_REC* rec, PL_CONTEXT* ctx, int32_t mode);

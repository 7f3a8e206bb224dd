#include "game/graphics/fl_bind.h"

#include "data_symbols.h"
#include "port/hal/texture_records.h"
#include "port/runtime/slot_call.h"

namespace {

constexpr uint16_t cache_life = 24;

// The slot of a handle 1..256 that is in use and has pixels, or 0.
const FL_TEXTURE_REC* usable(const FL_TEXTURE_REC* table, uint32_t handle) {
  if (handle < 1 || handle > static_cast<uint32_t>(fl_texture_slots)) return nullptr;
  const FL_TEXTURE_REC& rec = table[handle - 1];
  return rec.in_use && rec.mem_handle ? &rec : nullptr;
}

}  // namespace

extern "C" {

int32_t port_bind_texture(uint32_t pair, port_sampler* sampler) {
  const FL_TEXTURE_REC* tex = usable(flTexture, pair & 0xFFFF);
  if (!tex) return 0;
  sampler->pixels = flPS2GetSystemBuffAdrs(static_cast<uint32_t>(tex->mem_handle));
  sampler->width = static_cast<int16_t>(tex->width);
  sampler->height = static_cast<int16_t>(tex->height);
  sampler->pixel_format = tex->psm;
  sampler->palette = 0;
  sampler->palette_format = 0;
  sampler->region = 0;
  // Bits 0x60000 of the operation word turn filtering off in the software sampler.
  sampler->repeat = (flSystemRenderOperation & 0x60000) ? 0 : 1;
  if (tex->ctx_flags & 4) {
    const FL_TEXTURE_REC* pal = usable(flPalette, pair >> 16);
    if (!pal) return 0;
    sampler->palette = flPS2GetSystemBuffAdrs(static_cast<uint32_t>(pal->mem_handle));
    sampler->palette_format = pal->psm;
  }
  return sampler->pixels ? 1 : 0;
}

// Entries are {u16 key, u16 life}; entry 0 is never used and key 0 marks a free entry.
uint32_t check_cache(uint32_t* table, int32_t entries, int32_t code) {
  if (entries <= 1) return 0x80000000u;
  uint16_t key = static_cast<uint16_t>(code + 1);
  int32_t free_entry = 0;
  for (int32_t i = 1; i < entries; i++) {
    uint16_t k = static_cast<uint16_t>(table[i] & 0xFFFF);
    if (k == key) {
      table[i] = key | static_cast<uint32_t>(cache_life) << 16;
      return 0x80000000u | static_cast<uint32_t>(i);
    }
    if (k == 0 && free_entry == 0) free_entry = i;
  }
  if (free_entry == 0) return 0x80000000u;
  table[free_entry] = key | static_cast<uint32_t>(cache_life) << 16;
  return static_cast<uint32_t>(free_entry);
}

// A step byte past the table (or a side byte that points outside SelectWork) is a hole, not a
// read of whatever lies behind the table.
int32_t tex_select_sub(PLW* work) {
  int32_t index = 4 + static_cast<int8_t>(work->side_no);
  uint32_t step = index >= 0 && index < static_cast<int32_t>(sizeof(SelectWork)) ? SelectWork[index] : 0xFFu;
  constexpr uint32_t cells = sizeof(tex_sel_sub_jmp__960) / sizeof(tex_sel_sub_jmp__960[0]);
  uint32_t slot = step < cells ? tex_sel_sub_jmp__960[step] : 0;
  port_slot_call<int32_t(PLW*)>(slot, "tex_sel_sub_jmp__960", work);
  return 0;
}

}  // extern "C"

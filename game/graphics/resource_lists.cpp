// The scene resource lists. The registering loaders fill them while a scene loads; a scene change
// gives everything back through Texture_Init.
#include "game/graphics/resource_lists.h"

#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/clay_display_list.h"
#include "game/graphics/fl_texture_slots.h"
#include "game/graphics/sprite_system.h"
#include "port/hal/scene_assets.h"
#include "port/hal/texture_records.h"
#include "port/runtime/module_address.h"

namespace {

// Empties the scene's tables of handles and counts, and gives back the textures, palettes and
// clays they name. The start functions only overwrite their tables, so a release that hands back
// handles walks its list first and resets it afterwards. Texture_Init runs the material, model and
// texture releases in that order, then reloads two sets for one entry code. The texture loader
// stands apart: it reads a descriptor in memory and picks a creation routine by its format.
constexpr uint32_t tex_work_entries = sizeof TexWork / sizeof TexWork[0];
// Two words make one palette entry, hence the halving.
constexpr uint32_t pal_work_entries = sizeof PalWork / sizeof PalWork[0] / 2;
constexpr uint32_t clay_word_handle_max = 1024;  // the last clay handle; above: effect-model addresses
constexpr uint8_t entry_code_reload = 0x60;

// A count word is game storage anyone may write: never walk past its list.
uint32_t used(int32_t count, uint32_t entries) {
  // With 8 entries, a count of 12 gives 8 and a count of -1 gives 0.
  if (count <= 0) return 0;
  return static_cast<uint32_t>(count) < entries ? static_cast<uint32_t>(count) : entries;
}

}  // namespace

extern "C" {

int32_t AR_texture_work_start() {
  memset(TexWork, 0xFF, sizeof TexWork);
  for (uint32_t i = 0; i < pal_work_entries; i++) {
    PalWork[2 * i] = -1;
    PalWork[2 * i + 1] = 0;
  }
  PalWorkPtr = 0;
  TexWorkPtr = 0;
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  return 0;
}

int32_t AR_material_work_start() {
  MaterialWorkPtr = 0;
  memset(MaterialWork, 0, sizeof MaterialWork);
  return 0;
}

int32_t AR_free_material_all() { return AR_material_work_start(); }

int32_t AR_model_work_start() {
  HierarchyWorkPtr = 0;
  memset(HierarchyWork, 0, sizeof HierarchyWork);
  ClayWorkPtr = 0;
  // All ones lies above clay_word_handle_max, so AR_free_model_all can't take an emptied cell for
  // a handle.
  memset(ClayWork, 0xFF, sizeof ClayWork);
  RootIDWorkPtr = 0;
  memset(RootIDWork, 0, sizeof RootIDWork);
  return 0;
}

int32_t AR_free_model_all() {
  uint32_t n = used(ClayWorkPtr, resource_list_limit);
  for (uint32_t i = 0; i < n; i++) {
    uint32_t word = static_cast<uint32_t>(ClayWork[i].handle);
    // Effect models hold the address of their baked clay here, which lives in model storage.
    if (word <= clay_word_handle_max) flReleaseClayHandle(word);
  }
  return AR_model_work_start();
}

int32_t AR_free_texture_all() {
  uint32_t n = used(TexWorkPtr, tex_work_entries);
  for (uint32_t i = 0; i < n; i++) {
    uint32_t e = TexWork[i];
    if (e == 0xFFFFFFFFu) continue;
    // The high half is the palette handle and the low half the texture handle, 0xFFFF meaning
    // none. 0x00050012 releases palette 5 and becomes 0xFFFF0012, then 0xFFFFFFFF if releasing
    // texture 0x12 returns 1.
    if ((e >> 16) != 0xFFFF) {
      flReleasePaletteHandle(e >> 16);
      e |= 0xFFFF0000u;
    }
    if ((e & 0xFFFF) != 0xFFFF && flReleaseTextureHandle(e & 0xFFFF) == 1) e |= 0xFFFFu;
    TexWork[i] = e;
  }
  TexWorkPtr = 0;
  memset(TexCtrlWork, 0xFF, sizeof TexCtrlWork);
  flCompact();
  return 0;
}

int32_t AR_free_palette_all() {
  uint32_t n = used(PalWorkPtr, pal_work_entries);
  for (uint32_t i = 0; i < n; i++) {
    PalWork[2 * i] = -1;
    PalWork[2 * i + 1] = 0;
  }
  PalWorkPtr = 0;
  return 0;
}

uint32_t AR_load_texture_from_memory(uint32_t descriptor) {
  if (!port_in_memory(descriptor, 16)) return 0;
  const THD_REC* d = port_at<THD_REC>(descriptor);
  uint32_t kind = d->format_flags;
  // Past this test only bits 16 and 17 can choose the case: 0x20001 picks case 2, while 0x40000
  // returns 0.
  if (kind > 0x3FFFF) return 0;
  const uint8_t* picture = port_at<uint8_t>(d->pixels);
  switch ((kind >> 16) & 3) {
    case 0: return flCreateTextureFromMemory(d, 4);
    case 1: return flCreateTextureFromTIM2_2(picture, 4);
    case 2: return flCreateTextureFromPIC_2(picture, 4);
    default: return flCreateTextureFromBMP_2(picture, 4);
  }
}

int32_t Texture_Init() {
  flMeltTransTerminate();
  AR_free_material_all();
  AR_free_model_all();
  AR_free_texture_all();
  flCompact();
  FontON = 0;
  if (sys_work()->entry_code == entry_code_reload) {
    load_set(9);
    load_set(21);
  }
  return 0;
}

}  // extern "C"

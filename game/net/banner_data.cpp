// The one-line banner's data: its buffer in the free work memory, its ten textures and palettes,
// and the loading of the incoming record into one of two banks (one on show while the other
// waits), with the palette copy of the network screens that keeps each colour's transparency.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/lobby_board_calls.h"
#include "game/net/network_records.h"
#include "port/hal/texture_records.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace {

constexpr uint32_t buffer_at = 0x5F0000;  // from RAM_FREE_WORK_START
constexpr uint32_t pictures_palettes = 0, pictures = 128, picture_bytes = 512;
constexpr uint32_t strip_palette = 2304, strip = 2336;
constexpr uint32_t incoming_line = 3840, line_bytes = 256;
constexpr uint32_t palette_bytes = 32, colours = 16;
constexpr int32_t first_texture = 16, bank_textures = 5, banks = 2;
constexpr uint32_t palettes = sizeof ColorRam / sizeof ColorRam[0];
constexpr uint8_t default_value = 180, default_frames_paged = 120, default_frames = 1;

// The banner buffer, or 0 (one hole) when NET_PUB_PTR does not hold one inside module memory.
NET_PUB_BLOCK* buffer() {
  if (port_in_module(NET_PUB_PTR, sizeof(NET_PUB_BLOCK))) return port_at<NET_PUB_BLOCK>(NET_PUB_PTR);
  port_asm_hole("NET_PUB_PTR");
  return nullptr;
}

void reload(int32_t texture, uint32_t offset) { CommonTextureReloadA(texture, NET_PUB_PTR + offset, 0); }

}  // namespace

extern "C" {

int32_t data_init_1line() {
  NET_PUB_PTR = RAM_FREE_WORK_START + buffer_at;
  NET_PUB_BLOCK* b = buffer();
  PUB_CURRENT_NO = PUB_DATA_OK = FONT_MOVE_END = 0;
  if (b == nullptr) return 0;
  memset(b, 0, sizeof *b);
  for (int32_t i = 0; i < banks * bank_textures; i++) {
    netvorqsprpltset(NET_PUB_PTR + strip_palette, i, 1);
    // Width and height 32, 4 bits a pixel with a palette, the strip's pixels, palette i.
    uint8_t description[16] = {};
    const int16_t side = 32;
    const uint32_t format = 0x12, pixels = NET_PUB_PTR + strip;
    const int16_t palette = static_cast<int16_t>(i);
    memcpy(description, &side, 2);
    memcpy(description + 2, &side, 2);
    memcpy(description + 4, &format, 4);
    memcpy(description + 8, &pixels, 4);
    memcpy(description + 14, &palette, 2);
    AR_load_texture_once_memory(first_texture + i, description);  // a registered number stays
  }
  return 0;
}

// Loads the incoming record into the first bank when none holds data, else into the bank not on
// show (over what waits there).
int32_t data_set_1line() {
  NET_PUB_BLOCK* b = buffer();
  if (b == nullptr) return 0;
  int32_t bank;
  if (PUB_DATA_OK == 0) {
    bank = PUB_CURRENT_NO & 1;
    PUB_DATA_OK = static_cast<uint8_t>(1 << bank);
  } else {
    bank = (PUB_CURRENT_NO ^ 1) & 1;
    PUB_DATA_OK = static_cast<uint8_t>(PUB_DATA_OK | 1 << bank);
  }
  int32_t texture = first_texture + bank_textures * bank, palette = bank_textures * bank;
  for (int32_t k = 0; k < 4; k++) reload(texture + k, pictures + picture_bytes * static_cast<uint32_t>(k));
  netvorqsprpltset(NET_PUB_PTR + pictures_palettes, palette, 4);
  reload(texture + 4, strip);
  netvorqsprpltset(NET_PUB_PTR + strip_palette, palette + 4, 1);
  lb_call::nwChange_Html2CmString(bank);
  auto& line = b->header[bank];
  static_assert(sizeof line == line_bytes);
  memcpy(&line, b->head + incoming_line, line_bytes);
  b->flags[bank].icon = b->flags[bank].wall = b->flags[bank].rest[0] = 1;
  if (line.b2 == 0) line.b2 = default_value;
  if (line.page_time == 0) line.page_time = line.style != 0 ? default_frames_paged : default_frames;
  return 0;
}

// Palettes first .. first + count - 1 from 16-bit colours one after the other: a colour with the
// opaque bit 15 is kept, any other becomes transparent black. The sprite palettes are sixteen;
// numbers outside them are not written.
void netvorqsprpltset(uint32_t source, int32_t first, int32_t count) {
  int64_t low = first < 0 ? 0 : first, high = static_cast<int64_t>(first) + (count < 0 ? 0 : count);
  if (high > static_cast<int64_t>(palettes)) high = palettes;
  for (int64_t p = low; p < high; p++) {
    uint32_t from = source + palette_bytes * static_cast<uint32_t>(p - first);
    if (!port_in_module(from, palette_bytes)) continue;
    COLOR_RAM& pal = ColorRam[p];
    pal.changed = 1;
    const uint8_t* c = port_at<const uint8_t>(from);
    for (uint32_t i = 0; i < colours; i++) {
      uint16_t v;
      memcpy(&v, c + 2 * i, 2);
      pal.colour[i] = (v & 0x8000) != 0 ? v : 0;
    }
  }
}

}  // extern "C"

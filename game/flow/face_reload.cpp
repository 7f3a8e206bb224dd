// Face pictures that a scene asks to change through reload_flag are unpacked from the free work
// area and copied into their existing textures between two frames; some requests chain a second
// reload into the next frame.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/face_reload.h"
#include "game/flow/sys.h"
#include "game/graphics/fl_texture_slots.h"
#include "port/hal/scene_assets.h"
#include "port/hal/texture_records.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"

namespace {

constexpr uint32_t face_texture_base = 2192;
constexpr uint32_t select_faces = 0x2E9000;
constexpr uint32_t result_faces = 0x236000;
constexpr uint32_t cockpit_faces_1 = 0x758000;
constexpr uint32_t cockpit_faces_2 = 0x797000;
// The room one face number takes. cockpit_faces_2 begins three of them after cockpit_faces_1:
// 0x758000 + 3 * 0x15000 = 0x797000.
constexpr uint32_t face_stride = 0x15000;

uint32_t get_u32(uint32_t address) {
  uint32_t v;
  memcpy(&v, port_at<uint8_t>(address), 4);
  return v;
}

uint8_t sys_byte(uint32_t offset) { return port_at<uint8_t>(Sys)[offset]; }
uint8_t player_byte(uint32_t p, uint32_t offset) { return reinterpret_cast<const uint8_t*>(&player_work[p])[offset]; }

// The area opens with 32-bit offsets counted from its own start. Byte 24, entry 6, is the default;
// a side whose byte 1240 shares a bit with the two system bytes picks by n instead, so n = 2 reads
// byte 8 and n of 6 or more lands on the default again.
void result_face(uint32_t p) {
  uint32_t t = RAM_FREE_WORK_START + result_faces;
  uint32_t index = 24;
  if (((sys_byte(259) | sys_byte(260)) & player_byte(p, 1240)) != 0) {
    uint32_t n = player_byte(p, 1324);
    index = 4 * (n < 6 ? n : 6);
  }
  face_picture_reload(t + get_u32(t + index), dm00_tex_conv[p]);
}

void special_face() {
  int32_t character = static_cast<int8_t>(sys_byte(354));
  uint32_t t = RAM_FREE_WORK_START + static_cast<uint32_t>(character) * face_stride + cockpit_faces_1;
  face_picture_reload(t + get_u32(t), dm20_tex_conv[3]);
}

// Textures count up from first_texture, not from j: with byte 1326 at 1 and byte 1325 at 3, list
// entries 1 and 2 go to first_texture and the one after it.
void cockpit_faces(uint32_t p, uint32_t tables, uint32_t first_texture) {
  uint32_t texture = first_texture;
  for (uint32_t j = player_byte(p, 1326); j < player_byte(p, 1325); j++) {
    // The list holds eight face numbers and the texture table six numbers: a longer run is
    // cut there rather than read past either.
    if (j >= 8 || texture >= sizeof dm04_tex_conv) break;
    uint32_t t = RAM_FREE_WORK_START + player_byte(p, 1316 + j) * face_stride + tables;
    face_picture_reload(t + get_u32(t + 8), dm04_tex_conv[texture]);
    texture++;
  }
}

}  // namespace

// Each call overwrites the start of the free work area, so the picture has to be copied into its
// texture before the next one is unpacked.
void face_picture_reload(uint32_t source, uint32_t texture) {
  uint32_t to = RAM_FREE_WORK_START;
  Meltw(source, to);
  const uint8_t* image = port_at<uint8_t>(to);
  CommonTextureReloadA(static_cast<int32_t>(texture + face_texture_base), plTIM2GetPixelAddressFromImage(image),
                       plTIM2GetPaletteAddressFromImage(image));
}

extern "C" {

int32_t CommonTextureReloadA(int32_t number, uint32_t pixels, uint32_t palette) {
  uint32_t index = static_cast<uint32_t>(number);
  if (index >= sizeof TexCtrlWork) return -1;
  uint32_t slot = TexCtrlWork[index];
  // A slot holding -1 has no texture. Otherwise the low half of the handle names the texture and
  // the high half its palette.
  if (slot >= sizeof TexWork / 4 || static_cast<int32_t>(TexWork[slot]) == -1) return -1;
  uint32_t handle = TexWork[slot];

  PL_CONTEXT lock{};
  flLockTexture(0, handle & 0xFFFF, &lock, 3);
  // The size comes from the locked texture, not from the picture, so the new picture must have the
  // same dimensions and pixel format.
  flMemcpy(port_at<void>(lock.pixels), port_at<void>(pixels), static_cast<uint32_t>(lock.height * lock.pitch));
  flUnlockTexture(handle & 0xFFFF);

  if (palette != 0 && lock.format <= 1) {
    PL_CONTEXT clut{};
    flLockPalette(0, handle >> 16, &clut, 3);
    // Here format counts bytes per colour: 16 by 16 entries at 4 bytes copy 1024 bytes.
    flMemcpy(port_at<void>(clut.pixels), port_at<void>(palette),
             static_cast<uint32_t>(clut.width * clut.height * clut.format));
    if (clut.format == 4) flPS2ConvertAlpha(port_at<uint8_t>(clut.pixels), clut.width, clut.height);
    flUnlockPalette(handle >> 16);
  }
  return flReloadTexture(1, &TexWork[slot]);
}

void sel_face_reload(int32_t p) {
  uint32_t colour = player_byte(p, 1341);
  uint32_t c = 48 * colour + player_byte(p, 1);
  uint32_t state = SelectWork[6 + p];
  // Tested before the alternates below, whose numbers start at 96. Character 9 in colour 1 passes
  // as 57 and may then become 99.
  if (c >= 96 || state > 2) return;
  if (player_byte(p, 1352) == 1) {
    static const uint8_t alternates[][2] = {{8, 96}, {9, 98}, {18, 100}, {25, 102}, {35, 104}, {47, 106}};
    for (const auto& a : alternates) {
      if (player_byte(p, 1) == a[0]) c = a[1] + colour;
    }
  }
  uint32_t t = RAM_FREE_WORK_START + select_faces;
  face_picture_reload(t + get_u32(t + 4 * c), dm01_tex_conv[3 * p + state]);
}

void pit_face_reload() {
  // 0 leaves side 0 alone, 1 leaves side 1 alone, and any other value reloads both.
  uint8_t which = sys_byte(273);
  if (which != 0) cockpit_faces(0, cockpit_faces_1, 0);
  if (which != 1) cockpit_faces(1, cockpit_faces_2, 3);
}

void Reload_set() {
  uint32_t next = 0;
  switch (reload_flag) {
    case 0: break;
    case 1: sel_face_reload(0); break;
    case 2: sel_face_reload(1); break;
    case 3: sel_face_reload(0); next = 2; break;
    case 5: result_face(0); break;
    case 6: result_face(1); break;
    case 7: result_face(0); next = 6; break;
    case 8: pit_face_reload(); break;
    case 9: special_face(); break;
    case 4: break;
    // A value no scene sets: reported, and only cleared.
    default: port_asm_hole("Reload_set reload_flag"); break;
  }
  // Clears the request or leaves its second half: 3 does side 0 now and stays as 2, so side 1
  // follows on the next call.
  reload_flag = next;
}

}  // extern "C"

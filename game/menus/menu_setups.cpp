// Set-ups of the menu library that only rule modules reach by name: the face pictures unpacked
// from the mode, select and player face archives, a player's mode face reloaded into its
// texture, the replay screen's scene and the small pad-driven select screen.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/face_reload.h"
#include "game/flow/match_calls.h"
#include "game/flow/player_side_calls.h"
#include "game/graphics/fl_bind.h"
#include "game/graphics/fl_render_state.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "port/hal/scene_assets.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/slot_call.h"

namespace {

constexpr uint32_t mode_faces = 0x236000;
constexpr uint32_t select_faces = 0x2E9000;
constexpr uint32_t player_faces = 0x758000;
constexpr uint32_t player_face_stride = 0x15000;
constexpr int32_t mode_face_default = 6;

bool read_u32(uint32_t address, uint32_t* out) {
  if (!port_in_memory(address, 4)) return false;
  memcpy(out, port_at<uint8_t>(address), 4);
  return true;
}

// The packed entry `index` of the archive at free work + `offset`, or 0 (a hole under `hole`)
// when the index lies at or past the archive's entry count, its first offset / 4.
uint32_t archive_entry(uint32_t offset, int32_t index, const char* hole) {
  uint32_t archive = RAM_FREE_WORK_START + offset;
  uint32_t first = 0, at = 0;
  uint32_t i = static_cast<uint32_t>(index);
  if (!read_u32(archive, &first) || index < 0 || i >= first / 4 || !read_u32(archive + 4 * i, &at)) {
    port_asm_hole(hole);
    return 0;
  }
  return archive + at;
}

void unpack(uint32_t destination, uint32_t offset, int32_t index, const char* hole) {
  uint32_t entry = archive_entry(offset, index, hole);
  if (entry != 0) Meltw(entry, destination);
}

}  // namespace

extern "C" {

int32_t load_modface_set(uint32_t destination, int32_t index) {
  unpack(destination, mode_faces, index, "load_modface_set index");
  return 0;
}

int32_t load_selface_set(uint32_t destination, int32_t index) {
  unpack(destination, select_faces, index, "load_selface_set index");
  return 0;
}

int32_t load_plface_set(uint32_t destination, int32_t player, int32_t index) {
  uint32_t offset = player_faces + static_cast<uint32_t>(player) * player_face_stride;
  unpack(destination, offset, index, "load_plface_set index");
  return index;
}

void mod_face_reload(int32_t player) {
  if (player < 0 || player > 1) {
    port_asm_hole("mod_face_reload player");
    return;
  }
  const PLW* p = &player_work[player];
  const SYSTEM_WORK* s = sys_work();
  int32_t index = mode_face_default;
  if (((s->sides_in | s->challenger) & p->side_bit) != 0) {
    int32_t groove = static_cast<int8_t>(p->team_groove);
    index = groove < mode_face_default ? groove : mode_face_default;
  }
  uint32_t entry = archive_entry(mode_faces, index, "mod_face_reload index");
  if (entry != 0) face_picture_reload(entry, dm00_tex_conv[player]);
}

void cs_replay00_sub() {
  gr_mes_on = 0;
  sel_call::Palette_Init();
  sel_call::Texture_Init();
  sel_call::Work_init_all();
  sel_call::LoadReqKill();
  sel_call::camera_init(3);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  side_call::fog_init(0);
  side_call::light_set(0);
  match_call::mes_window_ini(0);
  sel_call::load(47);
  sel_call::load(7);
  sel_call::load_set(9);
}

void TextSelect() {
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  uint32_t step = sw->done_bits;
  if (step <= 2) {
    tex_select_sub(sel_player(0));
    tex_select_sub(sel_player(1));
  } else if (step == 3) {
    sel_stage();
  } else {
    s->scene_step++;
    load_player_face(3);
    if (s->load_flag != 0) {
      sel_call::load_req(6);
      sel_call::load_req(0);
    }
  }
  pl_sel_disp(sel_player(0));
  pl_sel_disp(sel_player(1));
  sel_keep_pads();
}

}  // extern "C"

// The player's button configuration (defaults, load into the configuration page's working copy
// btn_w, store back), the default option set-up and the pad checks of the configuration page.
#include <string.h>

#include "data_symbols.h"
#include "port/pads/game_pad.h"
#include "port/records/sys.h"

namespace {

// CS_Option_Work and option_init_tbl: rumble bits at +7, eight u16 assignments per player.
constexpr uint32_t option_rumble = 7;
constexpr uint32_t option_buttons = 32;
constexpr uint32_t option_player_stride = 16;
// btn_w: per player eight assignment bytes, then the rumble bit.
constexpr uint32_t btn_player_stride = 9;
constexpr uint32_t btn_rumble = 8;
// The system record's last seen connection of pad 0 and of the other pads (s16 each).
constexpr uint32_t sys_pad0_seen = 18;
constexpr uint32_t sys_pad_seen = 20;

uint8_t assignment_low(const uint8_t* option, uint32_t player, uint32_t k) {
  return option[option_buttons + option_player_stride * player + 2 * k];
}

void load_player(const uint8_t* option, uint32_t player) {
  uint8_t* w = btn_w + btn_player_stride * player;
  for (uint32_t k = 0; k < 8; k++) w[k] = assignment_low(option, player, k);
  w[btn_rumble] = option[option_rumble] >> player & 1;
}

bool pad_connected(int32_t pad) {
  int8_t n = static_cast<int8_t>(pad);
  return n >= 0 && n < 4 && CS_PadInfo[n].connected != 0;
}

}  // namespace

extern "C" {

int32_t key_cfg_def(int32_t player) {
  if (player < 0 || player > 1) return 0;
  load_player(option_init_tbl, static_cast<uint32_t>(player));
  return 0;
}

int32_t key_cfg_ld() {
  load_player(CS_Option_Work, 0);
  load_player(CS_Option_Work, 1);
  return 0;
}

int32_t key_cfg_st() {
  for (uint32_t player = 0; player < 2; player++) {
    for (uint32_t k = 0; k < 8; k++) {
      int16_t v = static_cast<int8_t>(btn_w[btn_player_stride * player + k]);
      memcpy(CS_Option_Work + option_buttons + option_player_stride * player + 2 * k, &v, 2);
    }
  }
  CS_Option_Work[option_rumble] =
      static_cast<uint8_t>(btn_w[btn_player_stride + btn_rumble] << 1 | btn_w[btn_rumble]);
  return 0;
}

int32_t CS_ConfDefault() {
  memcpy(CS_Option_Work, option_init_tbl, sizeof CS_Option_Work);
  CS_Adjust_Y = 0.0f;
  CS_Adjust_X = 0.0f;
  CS_ConfigSet__as__i32();
  memcpy(CS_Groove_Work, groove_edit_init_tbl, sizeof groove_edit_init_tbl);
  memcpy(CS_Groove_Work + sizeof groove_edit_init_tbl, groove_edit_init_tbl, sizeof groove_edit_init_tbl);
  memcpy(UsePlayer, use_player_init_tbl, sizeof UsePlayer);
  memcpy(ColPlayer, col_player_init_tbl, sizeof ColPlayer);
  memcpy(EditColor, edit_color_init_tbl, sizeof EditColor);
  memcpy(PlayerName, player_name_init_tbl, sizeof PlayerName);
  memcpy(SerifuWork, serifu_init_tbl, sizeof SerifuWork);
  return 0;
}

int32_t get_pad_type(int32_t pad) {
  if (pad < 0 || pad > 3) return 0;
  return CS_PadInfo[pad].type == 1;
}

// The page shows its "connect a pad" note for `timer` frames after a pad is unplugged.
int32_t button_conf_pad_check(int32_t pad, int16_t* timer) {
  uint8_t* sys = reinterpret_cast<uint8_t*>(sys_work());
  uint8_t* seen_at = sys + (pad == 0 ? sys_pad0_seen : sys_pad_seen);
  int16_t seen;
  memcpy(&seen, seen_at, 2);
  int16_t now = pad_connected(pad) ? 1 : 0;
  if (now == seen) return now ? 0 : 1;
  memcpy(seen_at, &now, 2);
  *timer = now ? 0 : 10;
  return now ? 0 : 1;
}

}  // extern "C"

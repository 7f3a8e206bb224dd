// The game's two save entry points as the port runs them. With saves in host files the autosave
// writes system.sav at once (the unlock notices still show first) and the boot load reads it in
// one call, writing the defaults when there is none; with the card screens both run the game's
// own machines.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/saves/save_files.h"

namespace {

constexpr uint8_t scene_after_boot_load = 11;
constexpr int32_t edit_notice_entry = 14;
const char* const edit_notice_lines[3] = {
    "Your edits are saved automatically.",
    "To use an edited character,",
    "select it with the START button.",
};

// The main menu's description of the edit modes: the notice's three lines, kept in the game's
// storage where the menu's checked text reads find them.
void point_menu_at_edit_notice() {
  static_assert(sizeof port_edit_notice == 3 * 4);
  uint32_t at = 0;
  for (uint32_t i = 0; i < 3; i++) {
    size_t n = strlen(edit_notice_lines[i]) + 1;
    if (at + n > sizeof port_edit_notice_text) return;
    memcpy(port_edit_notice_text + at, edit_notice_lines[i], n);
    port_edit_notice[i] = port_data_addr_port_edit_notice_text + at;
    at += static_cast<uint32_t>(n);
  }
  menu_mes_tbl[edit_notice_entry] = port_data_addr_port_edit_notice;
}

}  // namespace

extern "C" {

int32_t AutoSave() {
  if (port_save_card_flow() != 0) return AutoSave__matched();
  CS_Option_Work[option_auto_save] = 1;
  if (sys_u8(sys_save_step) == 0 && auto_save00() == 0) return 0;
  if (sys_u8(sys_save_step) != 1) return AutoSave__matched();
  sys_u8(sys_card_slot) = 0;
  port_save_file_write(kind_system);  // a failed write is not the player's to see
  sys_u8(sys_loaded) = 1;
  sys_s16(sys_timer) = 0;
  sys_u8(sys_save_step) = 0;
  sys_u8(sys_saving) = 0;
  return 0;
}

void auto_load() {
  if (port_save_card_flow() != 0) {
    auto_load__matched(0);
    return;
  }
  sys_u8(sys_loaded) = 0;
  memset(&sys_u8(sys_card_slot), 0, 2);
  CS_Option_Work[option_auto_save] = 1;
  CS_Option_Work[option_save_bits] |= 3;
  vms_routine[0] = 0;
  if (port_default_system_kept == 0) {
    // The defaults, before any file is read: what the save reset goes back to.
    if (const uint8_t* image = save_buffer(system_image_size)) {
      make_savedata(kind_system);
      memcpy(port_default_system_image, image, system_image_size);
      port_default_system_kept = 1;
    }
  }
  point_menu_at_edit_notice();
  port_save_remove_stale_temporary(kind_system);
  if (port_save_file_read(kind_system) == bup_done) {
    sys_u8(sys_loaded) = 1;
    menu_call::CS_ConfigSet(0);
  } else {
    sys_u8(sys_loaded) = port_save_file_write(kind_system) == bup_done ? 1 : 0;
  }
  CS_Option_Work[option_auto_save] = 1;
  sys_u8(sys_scene1) = scene_after_boot_load;
  sys_u8(sys_scene2) = 0;
  sys_u8(sys_saving) = 0;
}

}  // extern "C"

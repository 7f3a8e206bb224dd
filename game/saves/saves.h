// Shared by the save code: the backup result codes, the sizes of the save kinds' images, the
// work buffer the images are built in and the system record's save fields.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/menus/menu_sys.h"
#include "port/records/module_range.h"

constexpr int32_t bup_done = 0;
constexpr int32_t bup_busy = -1;
constexpr int32_t bup_no_file = -251;
constexpr int32_t bup_no_room = -252;
constexpr int32_t bup_unformatted = -253;
constexpr int32_t bup_no_card = -255;
constexpr int32_t bup_failed = -0x10000;

constexpr int32_t save_kinds = 28;
constexpr int32_t kind_system = 0;
constexpr int32_t kind_network = 1;
constexpr int32_t kind_replay = 2;       // 2-11
constexpr int32_t kind_replay_info = 12;  // 12-21
constexpr int32_t kind_colour_load = 22;
constexpr int32_t kind_colour_merge = 23;
constexpr int32_t kind_groove_load = 24;
constexpr int32_t kind_groove_merge = 25;
constexpr int32_t replay_slots = 10;

constexpr uint32_t system_image_size = 5024;
constexpr uint32_t network_image_size = 3540;
constexpr uint32_t replay_image_size = 14720;
constexpr uint32_t replay_info_size = 20;

inline bool save_kind_valid(int32_t kind) { return kind >= 0 && kind < save_kinds; }
inline bool system_kind(int32_t kind) {
  return kind == kind_system || (kind >= kind_colour_load && kind <= kind_groove_merge);
}

// The bytes of the kind's image; 0 for the numbered data files (26, 27), which have no layout.
inline uint32_t save_image_size(int32_t kind) {
  if (system_kind(kind)) return system_image_size;
  if (kind == kind_network) return network_image_size;
  if (kind >= kind_replay && kind < kind_replay + replay_slots) return replay_image_size;
  if (kind >= kind_replay_info && kind < kind_replay_info + replay_slots) return replay_info_size;
  return 0;
}

// The work buffer at the start of the free work memory, when `size` bytes from it lie in module
// memory; nullptr otherwise.
inline uint8_t* save_buffer(uint32_t size) {
  if (!port_in_module(RAM_FREE_WORK_START, size)) return nullptr;
  return port_at<uint8_t>(RAM_FREE_WORK_START);
}

// SYSTEM_WORK fields of the save flow, by byte offset.
constexpr uint32_t sys_scene1 = 1;      // scene index of level 1
constexpr uint32_t sys_scene2 = 2;      // boot-load state
constexpr uint32_t sys_first = 3;       // first-frame counter of a boot-load state
constexpr uint32_t sys_save_step = 6;   // autosave step
constexpr uint32_t sys_timer = 8;       // s16
constexpr uint32_t sys_delay = 12;      // s16 start delay of the boot load
constexpr uint32_t sys_cursor = 14;     // s16 yes/no cursor, 0 yes
constexpr uint32_t sys_watch = 18;      // s16 card-watch delay of the questions
constexpr uint32_t sys_saving = 66;     // save in progress
constexpr uint32_t sys_card_slot = 74;  // slot of the system data, 3 for none
constexpr uint32_t sys_card_swapped = 75;
constexpr uint32_t sys_loaded = 76;  // the system data was loaded or saved
constexpr uint32_t sys_cards = 80;   // u32: slots holding a card when a question was asked
constexpr uint32_t sys_unlock_char = 327;
constexpr uint32_t sys_unlocks = 374;

inline uint32_t& sys_u32(uint32_t offset) {
  return *reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(sys_work()) + offset);
}

// Option bytes of CS_Option_Work the save flow writes.
constexpr uint32_t option_sound = 5;  // kept over a system-data load
constexpr uint32_t option_auto_save = 6;
constexpr uint32_t option_save_bits = 7;  // bits 0 and 1

// Pad words: confirm and cancel of either player, the lever's sideways bits, and the buttons that
// end a timed message.
constexpr uint16_t pad_confirm = 0x10;
constexpr uint16_t pad_cancel = 0x20;
constexpr uint16_t pad_sideways = 0xC;
constexpr uint16_t pad_any_button = 0xCFF0;
inline uint16_t pads_pressed() { return static_cast<uint16_t>(Psw[0].sw_new | Psw[1].sw_new); }

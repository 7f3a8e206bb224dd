// The save reset's box, drawn every frame of the page's asking and done steps, and the reset: the
// save files of every kind removed, the replay list emptied, the defaults the boot load kept put
// back and a fresh system.sav written.
#include "game/saves/save_reset.h"

#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/saves/save_files.h"
#include "game/saves/save_messages.h"
#include "port/hal/model_draw.h"
#include "port/runtime/call_by_name.h"

extern "C" {
int32_t port_reset_choice;
uint8_t port_reset_done;
}

namespace {

// The options page's title, whose drawer comes with the video page.
constexpr const char* page_title = "port_option_caption";

void centred(const char* text, float y) {
  char line[64];
  snprintf(line, sizeof line, "%s", text);
  gfDisp_yu(static_cast<float>(320 - 5 * static_cast<int32_t>(strlen(line) & ~1u)), 0, y, line);
}

// The page's title drawer shows the reset's title while it asks.
void queue_title() {
  uint32_t title = port_data_symbol_address(page_title);
  if (title == 0) {
    port_asm_hole(page_title);
    return;
  }
  uint32_t list = port_addr(port_caption_save);
  memcpy(port_at<void>(title), &list, 4);
  GameTransSet(port_slot_of(&port_video_caption_draw));
}

}  // namespace

extern "C" {

void save_reset_dialog() {
  menu_flat_box(94.0f, 118.0f, 546.0f, 362.0f, 11.93f, 0xFFFFFFFFu);
  menu_flat_box(96.0f, 120.0f, 544.0f, 360.0f, 11.92f, 0xD0000000u);
  if (port_reset_done != 0) {
    centred("SAVE DATA HAS BEEN RESET.", 210.0f);
    return;
  }
  queue_title();
  centred("ALL OPTIONS, RECORDS, UNLOCKS,", 200.0f);
  centred("EDITS AND REPLAYS WILL BE ERASED.", 225.0f);
  centred("RESET?", 280.0f);
  yes_no_disp_yu(port_reset_choice == 0 ? 1 : 0, 320);
}

int32_t port_save_reset() {
  char path[save_path_size];
  for (int32_t kind = 0; kind < save_kinds; kind++) {
    port_save_path(kind, path);
    remove(path);
  }
  memset(ReplayInfo, 0, sizeof ReplayInfo);
  uint8_t* buffer = save_buffer(system_image_size);
  if (port_default_system_kept != 0 && buffer != nullptr) {
    memcpy(buffer, port_default_system_image, system_image_size);
    if (anal_vms_image(kind_system) == 0) menu_call::CS_ConfigSet(0);
  }
  CS_Option_Work[option_auto_save] = 1;
  port_save_log("reset", 0, 0);
  return port_save_file_write(kind_system);
}

}  // extern "C"

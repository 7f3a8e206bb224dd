// net_shared_pieces: the network screens' shared pieces on the disc's network scene sets, drawn
// by the software path: the lobby's manager window that fight_appear makes, then a task bar, a
// one-line bar with one scrolling entry, a standard and a free dialog, all made by doubles of
// their openers written from the network mode's text. vSyncCallbackProc runs every frame and the
// flip writes the shots PORT_BOOT_SHOTS asks for. Prints, for each shot, the shown pieces'
// parts, places and scales, then the holes of the run.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "port/hal/raster.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/pacing.h"
#include "port/runtime/scene_loaders.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/net/net_scene_boot.h"
#include "tests/module/hal/raster_fixture.h"

namespace {

constexpr uint32_t background = 0xFF201810;
constexpr int32_t last_frame = 170, bar_frame = 100, line_frame = 110, dialog_frame = 130;
constexpr int32_t shot_frames[] = {46, 95, 112, 162};

// The task bar's opener: mask 7 (all three items), as the network mode builds it.
void taskbar_open() {
  TASK_ACT_FLAG = 255;
  ROOM_EXIT_FLAG = 0;
  net_call::Sound_Heart_SYSTEM(0, 146);
  WORK* panel = tk_eff_set(1, 11, port_slot_of(&tk_mmenu_mv00));
  if (panel == nullptr) return;
  net_eff(panel)->kind = 7;
  uint32_t p = port_addr(panel);
  if (WORK* w = tk_eff_set(1, 157, port_slot_of(&tk_mmenu_mv02))) net_eff(w)->link = p;
  if (WORK* w = tk_eff_set(1, 27, port_slot_of(&tk_mmenu_mv01))) net_eff(w)->link = p;
  for (int8_t i = 0; i < 3; i++) {
    WORK* w = tk_eff_set(1, 28, port_slot_of(&tk_mmenu_mv01));
    if (w == nullptr) continue;
    net_eff(w)->kind = 1;
    net_eff(w)->item = i;
    net_eff(w)->link = p;
  }
}

// The one-line bar's opener with argument 0, over a block of one scrolling entry.
NET_PUB_BLOCK pub;
void one_line_open() {
  memset(&pub, 0, sizeof pub);
  const uint8_t text[] = {2, 'L', 2, 'O', 2, 'B', 2, 'B', 2, 'Y', 0};
  memcpy(pub.text[0], text, sizeof text);
  pub.header[0].style = 0;
  pub.header[0].b2 = 180;
  pub.header[0].page_time = 1;
  pub.flags[0].icon = 1;
  pub.flags[0].wall = 1;
  NET_PUB_PTR = port_addr(&pub);
  PUB_CURRENT_NO = 0;
  PUB_DATA_OK = 1;
  FONT_MOVE_END = 0;
  void (*const moves[])(WORK*) = {cm_1line_icon, cm_1line_kabe, cm_1line_font};
  for (auto move : moves) {
    if (WORK* w = tk_eff_set(1, 0, port_slot_of(move))) net_eff(w)->shown = 0;
  }
}

// The standard dialog's and the free dialog's openers.
const char free_text[] = "A FREE TEXT";
void dialogs_open() {
  dialog_act = 1;
  dialog_flag = 255;
  if (WORK* w = tk_eff_set(1, 8, port_slot_of(&tk_dialog_mv00))) net_eff(w)->item = 40;
  dialog_act = 1;
  dialog_flag = 255;
  if (WORK* w = tk_eff_set(1, 8, port_slot_of(&tk_dialog_mv02))) {
    net_eff(w)->item = 41;
    net_eff(w)->link = port_addr(free_text);
  }
}

void print_pieces(int32_t frame) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = net_eff(work_at(a));
    if (e->shown == 0) continue;
    bool scaled = (e->flags & eff_scaled) != 0;
    printf("piece %d part %d at %.3f %.3f scale %.3f %.3f\n", frame, e->part, e->x, e->y, scaled ? e->sx : 1.0f,
           scaled ? e->sy : 1.0f);
  }
}

}  // namespace

SCENARIO(net_shared_pieces) {
  net_test::net_scene_boot();
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  const int32_t holes_before = port_hole_count;
  manager_message_flag = 1;
  strcpy(reinterpret_cast<char*>(manager_handle), "MANAGER");
  strcpy(reinterpret_cast<char*>(manager_message), "WELCOME TO THE LOBBY OF THE NETWORK");
  fight_appear();
  for (int32_t n = 1; n <= last_frame; n++) {
    if (n == bar_frame) taskbar_open();
    if (n == line_frame) one_line_open();
    if (n == dialog_frame) dialogs_open();
    port_framebuffer_fill(background);
    vSyncCallbackProc();
    for (int32_t s : shot_frames) {
      if (s == n) print_pieces(n);
    }
    port_flip_count = static_cast<uint32_t>(n);
    port_on_flip();
  }
  printf("background %u %u %u\n", background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  printf("pieces %d dialog_act %d task %d\n", Work_chain_ctr[3], dialog_act, TASK_ACT_FLAG);
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}

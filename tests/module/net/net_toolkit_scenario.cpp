// net_toolkit: the network menu's eleven models and the network background built on the disc's
// network scene sets, then dialog 39 with its yes-no choice, all through their own creators and
// drawn by the software path (vSyncCallbackProc runs lists 5 and 3 and draw_net_mode every
// frame; the flip writes the shots PORT_BOOT_SHOTS asks for). Prints, for each shot, the shown
// pieces of list 3 (part, place, scale), the places and lengths of dialog 39's lines, the frame
// the window first set dialog_act to 2, then the holes of the run.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/screen_objects.h"
#include "port/hal/raster.h"
#include "port/records/sys.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/pacing.h"
#include "port/runtime/scene_loaders.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"

namespace {

constexpr uint32_t background = 0xFF201810;
constexpr int32_t dialog_frame = 40, last_frame = 80, message = 39;
constexpr int32_t shot_frames[] = {30, 69, 70};

uint8_t answer;

void print_pieces(int32_t frame) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = net_eff(work_at(a));
    if (e->shown == 0) continue;
    bool scaled = (e->flags & eff_scaled) != 0;
    printf("piece %d part %d at %.3f %.3f scale %.3f %.3f\n", frame, e->part, e->x, e->y, scaled ? e->sx : 1.0f,
           scaled ? e->sy : 1.0f);
  }
}

// The message's line records up to the one flagged last.
void print_lines() {
  for (int32_t i = 0; i < 8; i++) {
    uint32_t at = dialog_table[message] + 20u * static_cast<uint32_t>(i);
    if (!port_in_module(at, 20)) return;
    const uint8_t* r = port_at<const uint8_t>(at);
    float x, y;
    uint32_t text;
    int16_t last;
    memcpy(&x, r + 4, 4);
    memcpy(&y, r + 8, 4);
    memcpy(&text, r + 12, 4);
    memcpy(&last, r + 16, 2);
    printf("line %d at %.3f %.3f length %u\n", i, x, y, net_text_length(text, 64));
    if (last != 0) return;
  }
}

}  // namespace

SCENARIO(net_toolkit) {
  port_guest_image_init();
  flInitialize();
  CS_System_Init();
  CS_InitLoad();
  Texture_Init();
  // The font the dialogs draw their lines with, from the disc.
  nfStartUp();
  nfInit(0);
  load(57);
  load(61);
  load(7);
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  const int32_t holes_before = port_hole_count;
  sys_work()->sub_step[2] = 1;
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  bg_set_flag = 0;
  dialog_act = 0;
  dialog_flag = 255;
  menu_model_set();
  tk_bg_set();
  int32_t open_frame = 0;
  for (int32_t n = 1; n <= last_frame; n++) {
    if (n == dialog_frame) tk_disp_dialog2(message, port_addr(&answer));
    port_framebuffer_fill(background);
    vSyncCallbackProc();
    if (open_frame == 0 && dialog_act == 2) open_frame = n - dialog_frame + 1;
    for (int32_t s : shot_frames) {
      if (s == n) print_pieces(n);
    }
    port_flip_count = static_cast<uint32_t>(n);
    port_on_flip();
  }
  print_lines();
  printf("background %u %u %u\n", background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  printf("window open on its frame %d\n", open_frame);
  printf("pieces %d items %d\n", Work_chain_ctr[3], Work_chain_ctr[5]);
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}

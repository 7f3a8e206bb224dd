// net_dial_shots: the dial-up of the connection layer on the disc's network scene sets, drawn by
// the software path: dialing_proc from its first step with every service absent (the status never
// connects), the cancel bit held from frame 200. Dialog 24 opens with the 32-frame wait and its
// connection mark shows once the window is open. Prints, for each shot PORT_BOOT_SHOTS asks for, the shown window and mark
// pieces with their places and scales, the frame the dial-up handed over and the run's holes.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/connection.h"
#include "game/net/screen_objects.h"
#include "port/hal/raster.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/pacing.h"
#include "port/runtime/table_call.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/net/net_scene_boot.h"

namespace {

constexpr uint32_t background = 0xFF201810;
constexpr int32_t shot_frames[] = {40, 150};

void print_pieces(int32_t frame) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = net_eff(work_at(a));
    bool window = e->move == port_slot_of(&tk_dialog_mv00);
    bool mark = e->move == port_slot_of(&tk_dialog_mv04);
    if (e->shown == 0 || !(window || mark)) continue;
    bool scaled = (e->flags & eff_scaled) != 0;
    printf("piece %d part %d at %.3f %.3f scale %.3f %.3f\n", frame, mark ? 1000 + e->part : e->part, e->x, e->y,
           scaled ? e->sx : 1.0f, scaled ? e->sy : 1.0f);
  }
}

}  // namespace

SCENARIO(net_dial_shots) {
  net_test::net_scene_boot();
  nfStartUp();
  nfInit(0);
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  const int32_t holes_before = port_hole_count;
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  dialog_act = 0;
  dialog_flag = 255;
  COM_R_No_0 = com_step_dialing;
  COM_R_No_1 = COM_R_No_2 = COM_R_No_3 = 0;
  int32_t ended = 0;
  for (int32_t n = 1; n <= 600 && ended == 0; n++) {
    tk_dc_sw[1] = n >= 200 ? 0x80 : 0;  // bit 15 of player 1's held word
    port_table_call<int32_t()>(com_jmp_tbl, COM_R_No_0, "com_jmp_tbl");
    if (COM_R_No_0 == com_step_wait) ended = n;
    port_framebuffer_fill(background);
    vSyncCallbackProc();
    for (int32_t s : shot_frames) {
      if (s == n) print_pieces(n);
    }
    port_flip_count = static_cast<uint32_t>(n);
    port_on_flip();
  }
  printf("background %u %u %u\n", background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  printf("dial-up handed over on frame %d with code %u\n", ended, COM_RET);
  // The cancel held from frame 200 ends the dial-up with its code (the run fails otherwise).
  EXPECT_TRUE(ended > 200);
  EXPECT_EQ(COM_RET, 237);
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}

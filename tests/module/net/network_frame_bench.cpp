// Benchmark of the network mode's frame on the select menu with dialog 39 open: the scene, the
// connection task and its screen, and the moves of the menu's and the dialog's pieces, over N
// frames with the real building blocks. "network_frame_bench [frames]" prints microseconds a
// frame against the 200 us target.
#include <stdio.h>
#include <stdlib.h>

#include "tests/module/framework/frame_stats.h"
#include "tests/module/net/net_fixture.h"
#include "tests/module/net/network_mode_fixture.h"

using namespace nm_test;

namespace {

void real_callees() {
  using port_test::unbind;
  // The font calls of the dialog pieces go to the recorders: the bench sets up no font.
  net_test::bind_all();
  unbind(nm_call::screen_fade_set);
  unbind(nm_call::Sound_Heart_SYSTEM);
  unbind(nm_call::tk_sw_set);
  unbind(nm_call::tk_bg_set);
  unbind(nm_call::tk_disp_dialog2);
  unbind(nm_call::tk_erase_dialog);
  unbind(nm_call::tk_lever_ck);
  unbind(nm_call::tk_pad_bit_ck);
  unbind(nm_call::kbdExecServer);
}

// One frame with the decide button newly pressed (in the pad records and in the screens' words).
void decide_frame() {
  Psw[0].sw = 0x20;
  Psw[0].old = 0;
  pad(0x20);
  NetworkModeMain(0);
  Psw[0].sw = 0;
  pad(0);
}

}  // namespace

SCENARIO(network_frame_bench) {
  int frames = port_test::scenario_argc >= 1 ? atoi(port_test::scenario_argv[0]) : 10000;
  if (frames < 1) frames = 1;
  fresh();
  real_callees();
  sys_u8(3) = 2;
  sys_u8(4) = 2;
  task()->task_step = 1;
  task()->screen = 2;
  NET_SELECT_WORK* menu = reinterpret_cast<NET_SELECT_WORK*>(dcon_free_w);
  for (int i = 0; i < 80 && !(task()->screen_step == 1 && menu->step == 1); i++) NetworkModeMain(0);
  decide_frame();
  for (int i = 0; i < 80 && !(menu->step == 2 && menu->sub_step == 2); i++) NetworkModeMain(0);
  bool open = menu->step == 2 && menu->sub_step == 2;
  int32_t pieces = Work_chain_ctr[3] + Work_chain_ctr[5];
  double start = port_test::now_us();
  for (int f = 0; f < frames; f++) NetworkModeMain(0);
  double per_frame = (port_test::now_us() - start) / frames;
  char line[200];
  snprintf(line, sizeof line, "%d frames, %s, %d pieces: %.2f us a frame (target 200 us)\n", frames,
           open ? "dialog 39 open" : "the dialog did not open", static_cast<int>(pieces), per_frame);
  port_test::write(line);
}

// The connection task: one network screen a frame from its screen table, its start, close,
// reopen and leave steps, the screen reset every network screen shares, the graphics loads of
// the network screen kinds, and the task's own small screens (load, data load, the spare cells).
#include <string.h>

#include "game/flow/work.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"
#include "game/net/network_mode.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint32_t bg_colour_state = 20;
constexpr uint32_t task_cleared_bytes = 26;

// The graphics of one network screen kind: scene loads (0 ends), the binary load or not.
struct char_set {
  int16_t loads[3];
  bool binary;
};
constexpr char_set char_sets[6] = {
    {{56, 61, 7}, true}, {{57, 61, 7}, true}, {{58, 7, 0}, false},
    {{58, 7, 0}, false}, {{62, 7, 0}, false}, {{59, 7, 0}, true},
};

void background_colour(uint32_t type) {
  bg_type = type;
  flSetRenderState(bg_colour_state, bg_color_tbl[type]);
}

}  // namespace

extern "C" {

void net_screen_reset() {
  kbd_act_flag = 0;
  dialog_act = 0;
  bg_set_flag = 0;
  Work_chain_init(3);
  Work_chain_init(5);
  background_colour(0);
}

void net_char_load(int32_t type) {
  uint32_t t = static_cast<uint8_t>(type);
  if (t >= 6) return;
  const char_set& s = char_sets[t];
  Palette_Init();
  Texture_Init();
  for (int16_t n : s.loads) {
    if (n != 0) nm_call::load(n);
  }
  nm_call::mes_window_ini(2);
  if (s.binary) nm_call::LoadBin(2, RAM_FREE_WORK_START + 0x470000u);
}

int32_t Dcon_Work_Init() {
  net_screen_reset();
  return 1;
}

void dcon_task_init() {
  memset(dcon_tk_w, 0, task_cleared_bytes);
  nm_call::tk_blacklist_init();
  download_ptr = port_data_addr_ReplayWork;
  download_data_length = 14720;
  download_split = 28;
  read_download_num = 384;
  Play_Junle = 0;
  bgm_play_flag = 1;
}

void dcon_exit() { dcon_task_rec()->task_step = 2; }
void dcon_exit2() { dcon_task_rec()->task_step = 3; }
void dcon_exit3() { dcon_task_rec()->task_step = 4; }

int32_t dcon_task() {
  nm_call::tk_sw_set();
  DCON_TASK* t = dcon_task_rec();
  switch (t->task_step) {
    case 0:
      kbd_act_flag = 0;
      vms_check_flag = 0;
      dialog_act = 0;
      nm_call::usbkbdm_init_0036ABF0();
      t->task_step = 1;
      return 0;
    case 1:
      nm_call::kbdExecServer();
      port_table_call<int32_t()>(net_jmp_tbl, t->screen, "net_jmp_tbl");
      return 0;
    case 2:
      memset(dcon_tk_w, 0, 8);
      net_music_start();
      net_screen_reset();
      return 2;
    case 3:
      t->task_step = 1;
      t->screen = 2;
      memset(dcon_tk_w + 2, 0, 6);
      kbd_act_flag = 0;
      net_screen_reset();
      net_reload();
      net_music_start();
      return 0;
    case 4:
      memset(dcon_tk_w, 0, 8);
      net_screen_reset();
      background_colour(1);
      net_music_start();
      return 1;
    default:
      return 0;
  }
}

int32_t dcon_init() {
  if (load_w.busy != 0) return 0;
  net_screen_reset();
  net_reload();
  DCON_TASK* t = dcon_task_rec();
  t->screen_step = t->branch = t->connect_step = t->connect_sub = 0;
  COM_R_No_0 = COM_R_No_1 = COM_R_No_2 = COM_R_No_3 = 0;
  t->screen = 1;
  return 0;
}

int32_t network_data_load() {
  DCON_TASK* t = dcon_task_rec();
  t->connect_step = 0;
  t->screen_step = t->branch = 0;
  t->screen = 4;
  return 0;
}

int32_t dcon_dummy() { return 0; }

}  // extern "C"

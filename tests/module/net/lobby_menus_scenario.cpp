// lobby_menus: the lobby's menus on the disc's network scene sets, drawn by the software path,
// each run by name from a cleared record as the absent lobby would run them, with scripted
// presses: the database menu to its download item; the ranking table over 23 ranked players
// paged to its last page; the lobby top with two invitation pages; the handle selection on a
// held handle (use it); the handle entry registering the edited handle; last, the download list
// with an item whose checksum is set to match the free work memory's bytes, received and stored
// as a replay through the replay save screen in file flow. Prints, for each shot PORT_BOOT_SHOTS
// asks for, the shown pieces, then each menu's result and frame count and the run's holes.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/screen_objects.h"
#include "port/hal/raster.h"
#include "port/records/sys.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/pacing.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/net/net_scene_boot.h"

namespace {

constexpr uint32_t background = 0xFF201810;
constexpr uint16_t up = 0x1, down = 0x2, right = 0x8, ok = 0x20, back = 0x10;
constexpr uint16_t menu_ok = 0x10, menu_right = 0x8;  // the replay list's own meaning

struct press {
  int32_t at;  // frame of the phase
  uint16_t bits;
};
struct phase {
  const char* menu;
  uint32_t start;  // the flip before the phase's first frame
  int32_t shot;    // frame of the phase whose picture is printed
  press presses[8];
};

// Each phase starts on a fixed frame (the shots' frames are known ahead); the frames of a phase
// that press something, the rest quiet. The download phase runs last: the replay save screen
// replaces the network scene's sets.
const phase phases[] = {
    {"nwSetMenu_DataBase", 0, 12, {{20, down}, {30, ok}}},
    {"nwSetMenu_DbRanking", 300, 12, {{20, right}, {22, right}, {30, ok}, {60, ok}, {90, ok}, {120, ok}, {200, back}}},
    {"nwSetMenu_LobbyTop", 600, 12, {{20, down}, {30, ok}}},
    {"nwSetMenu_SelectHandleName", 900, 40, {{20, ok}, {70, ok}}},
    {"nwSetMenu_InputHandleName", 1200, 12, {{20, down}, {22, right}, {30, ok}, {100, up}, {110, ok}}},
    {"nwSetMenu_DbDownLoad", 1500, 12, {{20, ok}, {90, up}, {100, ok}}},
};
constexpr int32_t phase_frames = 290, download_frames = 2400;

uint32_t flip = 0;

void print_pieces(int32_t frame) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = net_eff(work_at(a));
    if (e->shown == 0) continue;
    bool scaled = (e->flags & eff_scaled) != 0;
    printf("piece %d part %d at %.3f %.3f scale %.3f %.3f\n", frame, e->part, e->x, e->y, scaled ? e->sx : 1.0f,
           scaled ? e->sy : 1.0f);
  }
}

void draw_frame() {
  port_framebuffer_fill(background);
  vSyncCallbackProc();
  flip++;
  port_flip_count = flip;
  port_on_flip();
}

// The lobby's data for every menu, as the lobby service would have sent it.
uint32_t lay_lobby_data() {
  download_suu = 2;
  strcpy(reinterpret_cast<char*>(download_file_name), "VS MATCH 1");
  strcpy(reinterpret_cast<char*>(download_file_name) + 128, "OPTION SET");
  top_rank_suu = 0;
  top_ranker_suu = 23;
  invitation_page_suu = 2;
  invitation_button_suu = 3;
  strcpy(reinterpret_cast<char*>(tmp_user_handle), "VEXA");
  user_handle_suu = 1;
  select_handle = 0;
  Net_mode_state = 0;
  // The received item: whatever the free work memory holds, with the sum the lobby would send.
  uint32_t item = RAM_FREE_WORK_START + 0x10000;
  uint8_t* bytes = port_at<uint8_t>(item);
  for (uint32_t i = 0; i < 14720; i++) bytes[i] = static_cast<uint8_t>(i * 31 + 5);
  download_data_length = 14720;
  uint32_t sum = 0;
  for (uint32_t i = 0; i < 14720; i++) sum += bytes[i];
  download_checksum = sum;
  return item;
}

}  // namespace

SCENARIO(lobby_menus) {
  net_test::net_scene_boot();
  nfStartUp();
  nfInit(0);
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  const int32_t holes_before = port_hole_count;
  sys_work()->game_mode = 5;
  sys_work()->input_disp = 1;  // player 1 steers the menus' screens
  uint32_t item = lay_lobby_data();
  int32_t shots = 0;
  bool stored_as_sent = false;
  int32_t replay_answer = -1;
  for (const phase& p : phases) {
    while (flip < p.start) draw_frame();
    port_named<int32_t(uint32_t)> menu{p.menu};
    Work_chain_init(3);
    bg_set_flag = 0;
    dialog_flag = 255;
    dialog_act = 0;
    memset(network_work, 0, 52);
    NW_MENU_WORK* w = reinterpret_cast<NW_MENU_WORK*>(network_work);
    bool download = strcmp(p.menu, "nwSetMenu_DbDownLoad") == 0, storing = false;
    int32_t result = -1, n = 0, limit = download ? download_frames : phase_frames;
    for (n = 1; n <= limit && result == -1; n++) {
      uint16_t bits = 0;
      for (const press& k : p.presses) {
        if (k.at == n) bits = k.bits;
      }
      // The replay save screen over the store answers on the menu pads: a slot chosen, yes to
      // the question and the saved message closed.
      bool saving = w->step == 7 && w->sub_step == 2;
      Psw[0].sw_new = saving && n % 60 == 0 ? menu_ok : saving && n % 60 == 30 ? menu_right : 0;
      tk_dc_sw[4] = static_cast<uint8_t>(bits);
      tk_dc_sw[5] = static_cast<uint8_t>(bits >> 8);
      result = menu(port_data_addr_network_work);
      memset(tk_dc_sw, 0, sizeof tk_dc_sw);
      Psw[0].sw_new = 0;
      if (w->step == 7 && w->sub_step == 1 && !storing) {
        storing = true;
        stored_as_sent = memcmp(ReplayWork, port_at<uint8_t>(item), 14720) == 0;
      }
      if (storing && w->step == 7 && w->sub_step == 3) replay_answer = static_cast<int8_t>(gr_jump_f);
      draw_frame();
      if (n == p.shot) {
        print_pieces(static_cast<int32_t>(flip));
        shots++;
      }
      // The download list goes on after a store: the phase ends back on the list.
      if (download && storing && w->step == 1) break;
    }
    printf("menu %s result %d after %d frames\n", p.menu, result, n - 1);
  }
  printf("download stored %s, replay save screen answered %d (its step %d)\n", stored_as_sent ? "as sent" : "not as sent",
         replay_answer, sys_work()->sub_step[0]);
  printf("handle %s\n", reinterpret_cast<const char*>(USER_HANDLE));
  printf("shots %d\n", shots);
  printf("background %u %u %u\n", background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}

// lobby_search: the lobby's search screen and the chat on the disc's network scene sets, drawn
// by the software path. The network file is written with four friends and kept on the card (host
// files); search_init runs and search_move runs once a frame in place of the task's screen under
// a pad script: a friend's id picked from the list, then friend 1 deleted and the network file
// saved. Then the chat: 60 lines added and chat_msg_disp each frame. The flip writes the shots
// PORT_BOOT_SHOTS asks for. Prints, for each shot, the shown pieces' parts, places and scales,
// the chat's rows, the network file's friends read back from the file, then the holes of the run.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/net/chat_log.h"
#include "game/net/lobby_search.h"
#include "game/saves/saves.h"
#include "port/hal/raster.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/pacing.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/hal/raster_fixture.h"
#include "tests/module/net/net_scene_boot.h"

namespace {

constexpr uint32_t background = 0xFF201810;
constexpr int32_t friends = 4;
// The script's frames are fixed: the screen with the pick item chosen, the list open on row 1;
// the chat starts at a frame the save has ended by.
constexpr int32_t search_shot = 2, list_shot = 21, chat_start = 700, chat_shot = 720;

// One input of the script: from frame `at`, the pad bit pressed once a step ends.
struct press_at {
  const char* what;
  uint16_t bits;
  bool (*ready)();
};
bool on_items() { return routine_2 == 0 && routine_0 == 1; }
bool browsing() { return routine_2 == 2; }
bool asking() { return routine_2 == 5; }
bool on_no() { return routine_2 == 5 && dialog_no == 0; }
// Item 0, right to the pick item (4), open the list, row 1, pick it; down to the delete item (5),
// open the list, row 1, choose it, yes in the dialog, confirm.
const press_at script[] = {
    {"to the pick item", 0x8, on_items}, {"open the list", 0x20, on_items}, {"row 1", 0x2, browsing},
    {"pick", 0x20, browsing},            {"to the delete item", 0x2, on_items}, {"open the list", 0x20, on_items},
    {"row 1", 0x2, browsing},            {"choose", 0x20, browsing},         {"yes", 0x1, asking},
    {"confirm", 0x20, on_no},
};

void set_friend(uint8_t* list, int32_t k) {
  NET_FRIEND& f = reinterpret_cast<NET_FRIEND*>(list)[k];
  memset(&f, 0, sizeof f);
  snprintf(reinterpret_cast<char*>(f.name), sizeof f.name, "FRND%02d", k);
  snprintf(reinterpret_cast<char*>(f.text), sizeof f.text, "FRIEND %d", k);
}

void print_pieces(int32_t frame) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = net_eff(work_at(a));
    if (e->shown == 0) continue;
    bool is_scaled = (e->flags & eff_scaled) != 0;
    printf("piece %d part %d at %.3f %.3f scale %.3f %.3f\n", frame, e->part, e->x, e->y, is_scaled ? e->sx : 1.0f,
           is_scaled ? e->sy : 1.0f);
  }
}

void flip(int32_t n) {
  port_flip_count = static_cast<uint32_t>(n);
  port_on_flip();
}

}  // namespace

SCENARIO(lobby_search) {
  net_test::net_scene_boot();
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  mes_window_ini(2);  // the connection task's font set-up: room for the screen's and the chat's texts
  const int32_t holes_before = port_hole_count;
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  memset(kbd, 0, sizeof kbd);
  TASK_ACT_FLAG = 0;
  dialog_act = 0;

  // The network file as the network mode loads it: four friends, kept on the card.
  memset(CS_net_Tomodachi, 0, sizeof CS_net_Tomodachi);
  for (int32_t k = 0; k < friends; k++) set_friend(CS_net_Tomodachi, k);
  printf("network file written %d\n", port_save_file_write(kind_network));
  memcpy(Friend_data, CS_net_Tomodachi, sizeof Friend_data);
  memory_card_use_flag = 1;
  memory_card_port = 0;
  memset(SEARCH_ID, 0, sizeof SEARCH_ID);
  search_init();

  int32_t step = 0;
  bool saving_seen = false;
  for (int32_t n = 1; n < chat_start; n++) {
    uint16_t bits = 0;
    if (step < static_cast<int32_t>(sizeof script / sizeof script[0]) && script[step].ready()) {
      bits = script[step].bits;
      printf("frame %d: %s\n", n, script[step].what);
      step++;
    }
    // The card screens' messages are confirmed on the player's pad.
    Psw[0].sw_new = routine_2 == 9 && n % 8 == 0 ? 0x10 : 0;
    saving_seen = saving_seen || routine_2 == 9;
    tk_dc_sw[4] = static_cast<uint8_t>(bits);
    tk_dc_sw[5] = static_cast<uint8_t>(bits >> 8);
    search_move();
    port_framebuffer_fill(background);
    vSyncCallbackProc();
    if (n == search_shot || n == list_shot) print_pieces(n);
    if (n == list_shot) printf("search id %s\n", reinterpret_cast<const char*>(SEARCH_ID));
    flip(n);
  }
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  Psw[0].sw_new = 0;
  printf("script steps %d, save %s, sub-step %d, id %s, id_ok %d\n", step, saving_seen ? "ran" : "not run", routine_2,
         reinterpret_cast<const char*>(SEARCH_ID), id_ok[0]);

  // The chat: 60 lines in the log, its window drawn each frame over the screen.
  chat_msg_clean();
  for (int32_t k = 0; k < 60; k++) {
    // Every third line without an id: no id, no name shown.
    char id[8] = {}, name[17], text[41];
    if (k % 3 != 0) snprintf(id, sizeof id, "USR%03d", k);
    snprintf(name, sizeof name, "CHATTER %d", k % 7);
    snprintf(text, sizeof text, "LINE %d OF THE CHAT", k);
    chat_msg_add(port_addr(id), port_addr(name), port_addr(text), 0, '0' + k % 8, 'A', 'A');
  }
  for (int32_t f = chat_start; f <= chat_shot; f++) {
    port_framebuffer_fill(background);
    vSyncCallbackProc();
    chat_msg_disp();
    if (f == chat_shot) {
      if (const CHAT_LOG* log = port_at<CHAT_LOG>(cd); port_in_module(cd, sizeof *log)) {
        for (int32_t r = 0; r < 10; r++) {
          int32_t k = (log->view_line + r) % chat_lines;
          printf("chat %d row %d at %.1f: %s\n", f, r, 103.0f + 18.2f * r, log->text[k]);
        }
      }
    }
    flip(f);
  }

  // The friends the network file holds now.
  memset(CS_net_Tomodachi, 0, sizeof CS_net_Tomodachi);
  printf("network file read %d\n", port_save_file_read(kind_network));
  for (int32_t k = 0; k < lobby_friends; k++) {
    const NET_FRIEND& f = reinterpret_cast<const NET_FRIEND*>(CS_net_Tomodachi)[k];
    if (f.name[0] != 0) printf("friend %d %.8s %.20s\n", k, f.name, f.text);
  }
  printf("background %u %u %u\n", background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}

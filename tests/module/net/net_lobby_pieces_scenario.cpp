// net_lobby_pieces: the lobby screens' pieces on the disc's network scene sets, drawn by the
// software path, each phase made by a double of its creator written from the network mode's
// text: the network menu's eleven objects (recording handlers in the six cells) with a room list
// of 12 rooms on page 1 of 3; the room screen with its board sliding in; a progress bar at 50,
// the rank presentation from rank 3 to 4 played to its end and the play-time clock left alone;
// then an automatic-match dialog. vSyncCallbackProc runs every frame and the flip writes the
// shots PORT_BOOT_SHOTS asks for. Prints, for each shot, the shown pieces' parts, places and
// scales, then the handlers' calls and the holes of the run.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/work.h"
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
constexpr int32_t room_frame = 41, board_frame = 45, rank_frame = 101, dialog_frame = 420, last_frame = 455;
constexpr int32_t shot_frames[] = {30, 90, 170, 245, 451};

int32_t handler_calls[6];
#define HANDLER(n) \
  void handler##n(WORK*) { handler_calls[n]++; }
HANDLER(0) HANDLER(1) HANDLER(2) HANDLER(3) HANDLER(4) HANDLER(5)
void (*const handlers[])(WORK*) = {handler0, handler1, handler2, handler3, handler4, handler5};

NET_EFF* piece(int32_t part, void (*move)(WORK*)) {
  WORK* w = tk_eff_set(1, part, port_slot_of(move));
  return w == nullptr ? nullptr : net_eff(w);
}

void rooms_open() {
  RoomDispCount = 12;
  RoomPageNo = 1;
  RoomPageMax = 2;
  COM_R_No_2 = 3;
  Cursor_ptr = 2;
  NET_ROOM* r = reinterpret_cast<NET_ROOM*>(RoomInfo);
  for (int i = 0; i < 10; i++) {
    snprintf(reinterpret_cast<char*>(r[i].name), sizeof r[i].name, "ROOM %d", i + 1);
    r[i].users = static_cast<uint16_t>(i % 3);
    r[i].state = i % 2 == 0 ? 3 : 1;
  }
  piece(16, net_vs_room_obj03_mv);
  piece(15, tk_eff_dummy);
  piece(26, net_vs_room_obj01_mv);
  piece(56, net_vs_room_obj02_mv);
  piece(61, net_vs_room_obj04_mv);
  for (int8_t i = 0; i < 5; i++) {
    if (NET_EFF* e = piece(60, net_vs_room_obj05_mv)) e->item = i;
  }
}

void room_screen_open() {
  boad_set_ok = 0;
  RoomInNo = 1;
  Cursor_ptr = 1;
  Cursor_ptr1 = 0;
  CHAT_LOG_VIEW = 0;
  piece(17, tk_eff_mv_0032B0B0);
  piece(15, tk_eff_dummy);
  piece(26, net_vs_room01_mv);
  piece(54, net_vs_room02_mv);
  piece(169, net_vs_room02_mv);
  piece(184, net_vs_room03_mv);
  if (NET_EFF* e = piece(142, net_vs_room05_mv)) e->shown = 0;
  for (int8_t kind = 0; kind < 2; kind++) {
    if (NET_EFF* e = piece((kind == 0 ? 67 : 175) + 1, net_vs_room04_mv)) {
      e->key = kind;
      e->item = static_cast<int8_t>(CHAT_LOG_VIEW);
    }
  }
}

// The progress bar's, the rank presentation's and the clock's creators, direction 1 (up).
void rank_phase_open() {
  if (NET_EFF* e = piece(41, tk_bar_mv)) e->link = port_addr(&progress_bar_ptr);
  if (NET_EFF* e = piece(40, tk_bar_mv)) {
    e->kind = 1;
    e->link = port_addr(&progress_bar_ptr);
    e->x = -120.0f;
    e->sx = 0.0f;
    e->sy = e->sz = 1.0f;
    e->flags |= eff_scaled;
  }
  progress_bar_ptr = 50.0f;
  progress_rate = 100.0f / 2.0f;
  Rank_Old = 3;
  USER_RANK = 4;
  const int32_t direction = 1;
  if (NET_EFF* e = piece(rank_set_tbl[Rank_Old], tk_rank_mark)) e->shown = 0;
  if (NET_EFF* e = piece(rank_set_tbl[USER_RANK], tk_rank_mark2)) {
    e->shown = 0;
    e->delay = rank_start_tbl[1];
  }
  NET_EFF* emblem = piece(106 + direction, tk_rankup_eff);
  if (emblem != nullptr) {
    emblem->shown = 0;
    emblem->delay = rank_start_tbl[2];
  }
  for (int8_t c = 0; c < 8; c++) {
    NET_EFF* e = piece(c < 7 ? 9 : (direction != 0 ? 42 : 186), dm09_00_move);
    if (e == nullptr) continue;
    int16_t wait, flight;
    float place[6];
    memcpy(&wait, rank_cube_tbl + 28 * c, 2);
    memcpy(&flight, rank_cube_tbl + 28 * c + 2, 2);
    memcpy(place, rank_cube_tbl + 28 * c + 4, sizeof place);
    e->shown = 0;
    e->kind = c;
    e->parent = emblem == nullptr ? 0 : port_addr(emblem);
    e->flags = 0x31;
    e->timer = wait;
    e->timer2 = flight;
    memcpy(&e->x, place, 12);
    memcpy(&e->sx, place + 3, 12);
    e->delay = rank_start_tbl[3];
  }
  net_time_flag = 1;
  if (NET_EFF* e = piece(43, net_time_move)) e->shown = 0;
}

uint8_t match_choice;
void match_dialog_open() {
  dialog_flag = 255;
  LOBBY_JOIN[1] = 2;
  const int32_t parts[] = {55, 170};
  for (int8_t i = 0; i < 2; i++) {
    if (NET_EFF* e = piece(parts[i], tk_dialog_mv02_0032E100)) {
      e->kind = 1;
      e->item = i;
      e->link = port_addr(&match_choice);
    }
  }
  if (NET_EFF* e = piece(27, tk_dialog_mv03_0032E240)) e->link = port_addr(&match_choice);
}

void print_pieces(int32_t frame) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    const NET_EFF* e = net_eff(work_at(a));
    if (e->shown == 0) continue;
    bool scaled = (e->flags & eff_scaled) != 0;
    printf("piece %d part %d at %.3f %.3f scale %.3f %.3f key %d\n", frame, e->part, e->x, e->y,
           scaled ? e->sx : 1.0f, scaled ? e->sy : 1.0f, e->key);
  }
}

}  // namespace

SCENARIO(net_lobby_pieces) {
  net_test::net_scene_boot();
  hal_test::frame_scope frame(640, 448);
  AR_camera_init();
  const int32_t holes_before = port_hole_count;
  for (int i = 0; i < 6; i++) net_menu_jmp__200[i] = port_slot_of(handlers[i]);
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  TASK_ACT_FLAG = 0;
  menu_model_set();
  rooms_open();
  int32_t rank_pieces_left = -1;
  for (int32_t n = 1; n <= last_frame; n++) {
    if (n == room_frame || n == rank_frame || n == dialog_frame) Work_chain_init(3);
    if (n == room_frame) room_screen_open();
    if (n == board_frame) COM_R_No_1 = 3;
    if (n == rank_frame) rank_phase_open();
    if (n == dialog_frame) {
      rank_pieces_left = 0;
      for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
        uint32_t move = work_at(a)->move;
        rank_pieces_left += move == port_slot_of(&tk_rank_mark) || move == port_slot_of(&tk_rankup_eff) ||
                            move == port_slot_of(&dm09_00_move);
      }
      match_dialog_open();
    }
    port_framebuffer_fill(background);
    vSyncCallbackProc();
    for (int32_t s : shot_frames) {
      if (s == n) print_pieces(n);
    }
    port_flip_count = static_cast<uint32_t>(n);
    port_on_flip();
  }
  printf("background %u %u %u\n", background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  for (int i = 0; i < 6; i++) printf("handler %d calls %d\n", i, handler_calls[i]);
  printf("rank pieces left %d board %d\n", rank_pieces_left, boad_set_ok);
  for (int32_t i = holes_before; i < port_hole_count; i++) printf("hole %s\n", port_holes[i].name);
}

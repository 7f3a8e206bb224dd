// Shared set-up of the lobby search and message screens' tests: the network mode's doubles, the
// lobby requests and dialogs bound to recorders, a yes/no lever on new presses, friend lists
// built to order and frames run with a pad word and a key.
#pragma once
#include <stdio.h>
#include <string.h>

#include "game/net/lobby_search.h"
#include "tests/module/net/network_mode_fixture.h"

namespace search_test {

using namespace nm_test;

enum request_kind { task_bar, hall_search, hall_return, koso_message, user_site, site_movement, battle_apply, kinds };
inline int32_t calls[kinds];
inline int32_t timer_displays, free_dialogs, free_message, id_dialogs, id_message;
inline uint32_t free_text, id_answer, id_entry;

template <request_kind k>
int32_t rec_request() {
  calls[k]++;
  return 0;
}
inline uint32_t rec_free(int32_t m, uint32_t text) {
  free_dialogs++;
  free_message = m;
  free_text = text;
  return 0;
}
inline uint32_t rec_id_dialog(int32_t m, uint32_t answer, uint32_t entry) {
  id_dialogs++;
  id_message = m;
  id_answer = answer;
  id_entry = entry;
  return 0;
}
inline void rec_timer_display() { timer_displays++; }
// The yes/no lever: up and down on new presses; mode 0 wraps over 0..max, mode 2 stops.
inline int32_t rec_lever3(uint32_t cursor, int32_t max, int32_t mode) {
  uint16_t p = presses();
  int32_t dir = (p & 0x1) ? -1 : (p & 0x2) ? 1 : 0;
  if (dir == 0) return 0;
  uint8_t* c = port_at<uint8_t>(cursor);
  int32_t v = *c + dir;
  if (v < 0 || v > max) {
    if (mode != 0) return 0;
    v = v < 0 ? max : 0;
  }
  *c = static_cast<uint8_t>(v);
  return 1;
}

inline void bind_lobby() {
  using port_test::bind;
  bind(search_call::Task_bar_ck, &rec_request<task_bar>);
  bind(search_call::Hall_search_request, &rec_request<hall_search>);
  bind(search_call::Hall_search_return, &rec_request<hall_return>);
  bind(search_call::Koso_message_request, &rec_request<koso_message>);
  bind(search_call::Request_UserSite, &rec_request<user_site>);
  bind(search_call::Reqest_SiteMovement, &rec_request<site_movement>);
  bind(search_call::Return_BattleApplyMode, &rec_request<battle_apply>);
  bind(search_call::nwSetEff_FreeDialog, &rec_free);
  bind(search_call::tk_erase_ID_dialog, &rec_id_dialog);
  bind(search_call::tk_lever_ck3, &rec_lever3);
  bind(search_call::net_time_disp, &rec_timer_display);
}

// A neighbour table where every answer names an item of its screen: item i, direction d goes to
// (i + d) modulo the screen's items.
inline void plain_cursor_table() {
  static constexpr int32_t items[2] = {8, 6};
  for (int32_t s = 0; s < 2; s++) {
    for (int32_t i = 0; i < 8; i++) {
      for (int32_t d = 0; d < 7; d++) cursor_number_tbl_003DFE80[56 * s + 7 * i + d] = static_cast<uint8_t>((i + d) % items[s]);
    }
  }
}

// Entry k's id "ID" + k (k < 10000) and handle "NAME" + k.
inline void friend_at(uint8_t* list, int32_t k, const char* id = nullptr) {
  NET_FRIEND& f = reinterpret_cast<NET_FRIEND*>(list)[k];
  memset(&f, 0, sizeof f);
  if (id != nullptr) {
    strncpy(reinterpret_cast<char*>(f.name), id, sizeof f.name);
  } else {
    snprintf(reinterpret_cast<char*>(f.name), sizeof f.name, "ID%04d", k);
  }
  snprintf(reinterpret_cast<char*>(f.text), sizeof f.text, "NAME%d", k);
  f.value = 100 + k;
}
// n friends in Friend_data, the working copy and the file image.
inline void friends(int32_t n) {
  memset(Friend_data, 0, sizeof Friend_data);
  for (int32_t k = 0; k < n; k++) friend_at(Friend_data, k);
  memcpy(tmp_friend_data_00555CC0, Friend_data, sizeof Friend_data);
  memcpy(CS_net_Tomodachi, Friend_data, sizeof Friend_data);
}
inline NET_FRIEND& working(int32_t k) { return lobby_working_list()[k]; }
inline NET_FRIEND& kept(int32_t k) { return reinterpret_cast<NET_FRIEND*>(Friend_data)[k]; }
inline int32_t used_entries(const uint8_t* list) {
  int32_t n = 0;
  for (int32_t k = 0; k < 50; k++) n += list[32 * k] != 0 ? 1 : 0;
  return n;
}

// The screens as their callers leave them: search_init run on the given id.
inline void open_screens(const char* id = "ABC123", int32_t n = 3) {
  fresh();
  bind_lobby();
  memset(calls, 0, sizeof calls);
  timer_displays = free_dialogs = free_message = id_dialogs = id_message = 0;
  free_text = id_answer = id_entry = 0;
  memset(kbd, 0, sizeof kbd);
  memset(SEARCH_ID, 0, sizeof SEARCH_ID);
  strncpy(reinterpret_cast<char*>(SEARCH_ID), id, sizeof SEARCH_ID);
  memset(Site_info, 0, sizeof Site_info);
  SearchErrorNo = 0;
  timer_0 = 0;
  dialog_no = dialog_no_buff = 0;
  Hear_Come_Enable = 1;
  routine_3 = 0;
  plain_cursor_table();
  friends(n);
  search_init();
}

// One frame of a routine with a pad word's new presses and a key (byte 2 of kbd, with byte 3's
// modifiers); the routine's result.
inline int32_t frame(int32_t (*routine)(), uint16_t bits = 0, uint8_t key = 0, uint8_t modifiers = 0) {
  pad(bits);
  kbd[2] = key;
  kbd[3] = modifiers;
  int32_t r = routine();
  pad(0);
  kbd[2] = kbd[3] = 0;
  return r;
}
// Frames without input until done() holds (at most limit); the frames run.
inline int32_t until(int32_t (*routine)(), bool (*done)(), int32_t limit = 400) {
  int32_t n = 0;
  while (n < limit && !done()) {
    frame(routine);
    n++;
  }
  return n;
}

constexpr uint16_t up = 0x1, down = 0x2, left = 0x4, right = 0x8, ok = 0x20, cancel = 0x10;
constexpr uint8_t key_tab = 0x2B, shift = 0x02;

}  // namespace search_test

// Shared set-up of the lobby menus' tests: the network mode's doubles (dialogs noted, fades and
// sounds recorded), the real lever and switch checks on scripted pad presses, the lobby's requests
// and the save screens recorded, and frames of one menu with the presses of that frame.
#pragma once
#include <stdint.h>
#include <string.h>

#include "game/net/lobby_menus.h"
#include "tests/module/net/network_mode_fixture.h"

namespace lobby_test {

using namespace nm_test;

struct request {
  const char* name;
  int32_t arg;
};
inline request requests[64];
inline int32_t request_count, task_bars, timer_objects, replay_saves, replay_answer, card_saves, card_answer;
inline int32_t card_mode, queued, kinsoku_calls, kinsoku_size, free_dialogs, free_dialog_id;
inline uint32_t queued_slot, kinsoku_text, free_text, free_answer;
inline uint8_t fail_on_request;
// Save-screen frames that run before it reports done.
inline int32_t save_frames;
inline uint8_t move_skip_seen, draw_skip_seen, char_change_seen;

inline void note_request(const char* name, int32_t arg) {
  if (request_count < 64) requests[request_count] = {name, arg};
  request_count++;
}
inline int32_t rec_task_bar() { return ++task_bars, 0; }
inline void rec_timer() { timer_objects++; }
inline void nothing_else() {}
inline int32_t no_progress_bar() { return 0; }
// The transfer request: the lobby's receiver raises the record's failure byte when told to.
inline int32_t rec_download(int32_t cursor) {
  note_request("nwReq_DownLoadData", cursor);
  net_menu_work()->failure = fail_on_request;
  return 0;
}
inline int32_t rec_rank_kinds(int32_t a) { return note_request("nwReq_TopRankingSuu", a), 0; }
inline int32_t rec_rank_data(int32_t a) { return note_request("nwReq_TopRankingData", a), 0; }
inline int32_t rec_inv_text(int32_t a) { return note_request("nwReq_InvitationText", a), 0; }
inline int32_t rec_inv_request(int32_t a) { return note_request("nwReq_InvitationRequest", a), 0; }
inline int32_t rec_reload(int32_t a) { return note_request("nwReload_LobbyChar", a), 0; }
inline void rec_card_init() { note_request("memory_card_move_init", 0); }
inline void skips_seen() {
  move_skip_seen = net_move_skip;
  draw_skip_seen = net_draw_skip;
  char_change_seen = net_char_change;
}
inline int32_t rec_replay_save() {
  replay_saves++;
  skips_seen();
  return replay_saves >= save_frames ? replay_answer : 0;
}
inline int32_t rec_card(int32_t mode) {
  card_saves++;
  card_mode = mode;
  skips_seen();
  return card_saves >= save_frames ? card_answer : 0;
}
inline void rec_queue(uint32_t slot) {
  queued++;
  queued_slot = slot;
}
inline int32_t rec_kinsoku(uint8_t* text, int32_t size) {
  kinsoku_calls++;
  kinsoku_text = port_addr(text);
  kinsoku_size = size;
  return 0;
}
inline uint32_t rec_free(int32_t id, uint32_t text) {
  free_dialogs++;
  free_dialog_id = id;
  free_text = text;
  free_answer = 0;
  return 0;
}
inline uint32_t rec_free2(int32_t id, uint32_t text, uint32_t answer) {
  rec_free(id, text);
  free_answer = answer;
  return 0;
}

inline void bind_lobby() {
  using port_test::bind;
  using port_test::unbind;
  // The real checks over the scripted presses; their cursor sound goes to the same list.
  unbind(nm_call::tk_lever_ck);
  unbind(net_call::tk_lever_ck4);
  bind(net_call::Sound_Heart_SYSTEM, &rec_sound);
  // The pieces' texts, when a test runs them.
  bind(net_call::nfDisp, &rec_disp);
  bind(net_call::nfSetColor, &rec_colour);
  bind(net_call::nfSetScale, &rec_scale);
  bind(lobby_call::Task_bar_ck, &rec_task_bar);
  bind(lobby_call::net_time_disp, &rec_timer);
  bind(lobby_call::nwErase_ProgressBar, &no_progress_bar);
  bind(lobby_call::nwSetEff_FreeDialog, &rec_free);
  bind(lobby_call::nwSetEff_FreeDialog2, &rec_free2);
  bind(lobby_call::memory_card_move_init, &rec_card_init);
  bind(lobby_call::memory_card_move, &rec_card);
  bind(lobby_call::replay_save_move, &rec_replay_save);
  bind(lobby_call::GameTransSet, &rec_queue);
  bind(lobby_call::check_kinsoku, &rec_kinsoku);
  bind(lobby_call::nwReq_DownLoadData, &rec_download);
  bind(lobby_call::nwReq_TopRankingSuu, &rec_rank_kinds);
  bind(lobby_call::nwReq_TopRankingData, &rec_rank_data);
  bind(lobby_call::nwReq_InvitationText, &rec_inv_text);
  bind(lobby_call::nwReq_InvitationRequest, &rec_inv_request);
  bind(lobby_call::nwReload_LobbyChar, &rec_reload);
}

// Fresh pools, records and recorders; the lobby's counts all 0.
inline void fresh_lobby() {
  fresh();
  bind_lobby();
  memset(kbd, 0, sizeof kbd);
  tk_lever_ck_wait = tk_lever_ck3_wait_v = tk_lever_ck3_wait_h = wait__477 = 0;
  tk_lever_ck_tou_wait_tab = tk_lever_ck_tou_wait_v = tk_lever_ck_tou_wait_h = 0;
  request_count = task_bars = timer_objects = replay_saves = card_saves = card_mode = queued = 0;
  kinsoku_calls = kinsoku_size = free_dialogs = free_dialog_id = 0;
  queued_slot = kinsoku_text = free_text = free_answer = 0;
  replay_answer = card_answer = 1;
  save_frames = 1;
  fail_on_request = 0;
  move_skip_seen = draw_skip_seen = char_change_seen = 0;
  net_move_skip = net_draw_skip = net_char_change = 0;
  download_suu = news_suu = top_rank_suu = invitation_button_suu = invitation_page_suu = 0;
  top_ranker_suu = 0;
  select_handle = user_handle_suu = Net_mode_state = 0;
  lobby_cursor[0] = 0;
  Hear_Come_Enable = 0;
  memset(download_file_name, 0, sizeof download_file_name);
  memset(tmp_user_handle, 0, sizeof tmp_user_handle);
  memset(inp_user_handle, 0, sizeof inp_user_handle);
  memset(USER_HANDLE, 0, sizeof USER_HANDLE);
  memset(menu_sel_tbl, 0, sizeof menu_sel_tbl);
  memset(lever_ck_tbl, 0, sizeof lever_ck_tbl);
}

using menu = int32_t (*)(uint32_t);

inline NW_MENU_WORK* rec() { return net_menu_work(); }
// One frame of the menu with these new presses.
inline int32_t frame(menu m, uint16_t bits = 0) {
  pad(bits);
  int32_t r = m(port_data_addr_network_work);
  pad(0);
  return r;
}
// Frames without presses until the menu returns or `limit` frames have run; the number of frames
// that returned -1 before it, or -1 when it never returned. The result goes to *result.
inline int32_t frames_to_result(menu m, int32_t* result, int32_t limit = 400) {
  for (int32_t i = 0; i < limit; i++) {
    int32_t r = frame(m);
    if (r != -1) {
      *result = r;
      return i;
    }
  }
  return -1;
}
// Quiet frames until the record's step is `step` (at most `limit`); the frames run.
inline int32_t until_step(menu m, uint8_t step, int32_t limit = 400) {
  int32_t i = 0;
  while (rec()->step != step && i < limit) {
    frame(m);
    i++;
  }
  return i;
}

// The pieces on list 3 with this picture number.
inline int32_t pieces(int32_t part) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) n += net_eff(work_at(a))->part == part ? 1 : 0;
  return n;
}
inline NET_EFF* piece(int32_t part, int32_t nth = 0) {
  for (uint32_t a = Work_chain_top[3]; a != 0; a = work_at(a)->next) {
    NET_EFF* e = net_eff(work_at(a));
    if (e->part == part && nth-- == 0) return e;
  }
  return nullptr;
}
inline int32_t requests_named(const char* name) {
  int32_t n = 0;
  for (int32_t i = 0; i < request_count && i < 64; i++) n += strcmp(requests[i].name, name) == 0 ? 1 : 0;
  return n;
}
inline int32_t sounds_of(int32_t id) { return count_of(sounds, sound_count, id); }
inline bool near_f(float a, float b) { return a - b < 0.001f && b - a < 0.001f; }

}  // namespace lobby_test

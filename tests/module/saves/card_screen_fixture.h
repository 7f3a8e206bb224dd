// Set-up of the memory-card screen, replay list and network-file tests: the card flow's doubles
// (or host files), recorders for the fades, loads, texts and network dialogs, pads pressed for
// one frame, and the works of a list.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/hud_services.h"
#include "game/saves/card_screen.h"
#include "tests/module/saves/card_flow_fixture.h"

namespace screen_test {

struct fade_call {
  uint32_t colour, frames;
  int32_t type;
  int32_t frame;  // the test's frame number when it came
};
inline fade_call fades[8];
inline int32_t fade_count;
inline int32_t frame_no;
inline int32_t dialogs[16];
inline int32_t dialog_count;
inline uint16_t net_pad;  // what the network pad refresh puts into player 1's new presses
inline int32_t card_requests[4];
inline int32_t card_request_count;
inline float saved_colours[56];

inline void rec_fade(uint32_t colour, uint32_t frames, int32_t type) {
  if (fade_count < 8) fades[fade_count] = {colour, frames, type, frame_no};
  fade_count++;
}
inline void rec_load(int32_t) {}
inline int32_t rec_no_date(int32_t, int32_t, uint32_t) { return 1; }
inline int32_t rec_present(int32_t) { return 1; }
inline uint32_t rec_dialog(int32_t id) {
  if (dialog_count < 16) dialogs[dialog_count] = id;
  dialog_count++;
  return 0;
}
inline uint32_t rec_dialog2(int32_t id, uint32_t) { return rec_dialog(id); }
inline void rec_net_pad() {
  memset(tk_dc_sw, 0, sizeof tk_dc_sw);
  memcpy(tk_dc_sw + 4, &net_pad, 2);
}
// The lever moving a network dialog's answer cell to the first choice.
inline int32_t rec_first_choice(uint32_t cell, int32_t, int32_t) {
  *port_at<uint16_t>(cell) = 0;
  return 0;
}
inline void rec_void() {}
inline uint32_t rec_font(int32_t) { return 0; }
inline void rec_camera(int32_t) {}
inline void rec_void_i(int32_t) {}

// The card screens over the doubles of card_test (or, with card_flow false, the host files) and
// the menus controlled by both players.
inline SYSTEM_WORK* fresh(const char* name, bool card_flow) {
  SYSTEM_WORK* s = card_test::fresh_card_flow(name);
  port_save_flow = card_flow ? 1 : 0;
  s->input_disp = 3;
  fade_count = frame_no = dialog_count = card_request_count = 0;
  net_pad = 0;
  port_test::bind(match_call::screen_fade_set, rec_fade);
  port_test::bind(menu_call::load, rec_load);
  port_test::bind(card_call::nfInit, rec_font);
  port_test::bind(menu_call::camera_init, rec_camera);
  port_test::bind(menu_call::LoadReqKill, rec_void);
  port_test::bind(match_call::fog_init, rec_camera);
  port_test::bind(match_call::light_set, rec_camera);
  port_test::bind(menu_call::nfDisp, menu_test::rec_disp);
  port_test::bind(card_op::bupGetTimestamp2__matched, rec_no_date);
  port_test::bind(card_op::Vms_drive_check_unit2__matched, rec_present);
  port_test::bind(card_call::tk_disp_dialog, rec_dialog);
  port_test::bind(card_call::tk_save_dialog_set, rec_dialog);
  port_test::bind(card_call::tk_disp_dialog2, rec_dialog2);
  port_test::bind(card_call::tk_sw_set, rec_net_pad);
  port_test::bind(card_call::net_screen_reset, rec_void);
  port_test::bind(hud::svc.tk_bg_set, rec_void);
  port_test::bind(hud::svc.net_char_load, rec_void_i);
  memset(mc_w, 0, sizeof mc_w);
  mc_yn_f = mc_no_window;
  mc_mes_no = 0;
  mc_mes_on = 0;
  mc_r_no = 0;
  mc_vm_f = 0;
  memset(vms_routine, 0, sizeof vms_routine);
  memcpy(saved_colours, op_argb_tbl, sizeof saved_colours);
  memset(op_argb_tbl, 0, sizeof op_argb_tbl);
  for (uint32_t e = 0; e < 14; e++) op_argb_tbl[4 * e] = static_cast<float>(e);  // entry e: alpha e
  return s;
}

inline void release() {
  memcpy(op_argb_tbl, saved_colours, sizeof saved_colours);
  port_test::unbind(match_call::screen_fade_set);
  port_test::unbind(menu_call::load);
  port_test::unbind(card_call::nfInit);
  port_test::unbind(menu_call::camera_init);
  port_test::unbind(menu_call::LoadReqKill);
  port_test::unbind(match_call::fog_init);
  port_test::unbind(match_call::light_set);
  port_test::unbind(menu_call::nfDisp);
  port_test::unbind(card_op::bupGetTimestamp2__matched);
  port_test::unbind(card_op::Vms_drive_check_unit2__matched);
  port_test::unbind(card_call::tk_disp_dialog);
  port_test::unbind(card_call::tk_save_dialog_set);
  port_test::unbind(card_call::tk_disp_dialog2);
  port_test::unbind(card_call::tk_sw_set);
  port_test::unbind(card_call::net_screen_reset);
  port_test::unbind(hud::svc.tk_bg_set);
  port_test::unbind(hud::svc.net_char_load);
  card_test::release_card_flow();
}

// One frame of the card screen with `pad` newly pressed by player 1.
inline int32_t card_frame(int32_t mode, uint16_t pad = 0) {
  Psw[0].sw_new = pad;
  int32_t r = memory_card_move(mode);
  Psw[0].sw_new = 0;
  frame_no++;
  return r;
}

// Frames without a press until the screen step is `step` (at most `limit` frames): true when
// it got there.
inline bool card_until(int32_t mode, int16_t step, int32_t limit = 200) {
  for (int32_t i = 0; i < limit; i++) {
    if (sys_s16(16) == step) return true;
    card_frame(mode);
  }
  return sys_s16(16) == step;
}

// The works of a list, in list order.
inline int32_t works_of(uint32_t list, WORK** out, int32_t cap) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[list]; a != 0 && n < 300; a = work_at(a)->next) {
    if (n < cap) out[n] = work_at(a);
    n++;
  }
  return n;
}

}  // namespace screen_test

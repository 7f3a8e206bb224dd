// The lobby screens' clocks: the rest time of a tournament entry, the connection timer object
// and the text it draws, and the largest recency among a list of the dictionary's entry ids.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/net/lobby_text.h"
#include "game/net/net_calls.h"
#include "game/net/screen_objects.h"
#include "game/net/select_screens.h"
#include "port/runtime/ps2_float.h"

namespace ss_call {
port_routine<void(float)> nfSetTrnsl{::nfSetTrnsl, ::nfSetTrnsl};
}  // namespace ss_call

namespace {

constexpr int32_t timer_piece = 43;
constexpr int32_t frames_an_hour = 216000, frames_a_minute = 3600, frames_a_second = 60;
// Ten hours of frames: below it the clock's text is at its shortest.
constexpr int32_t ten_hours = 2160000;
constexpr float clock_y = 434.0f, clock_depth = 1139.0f;
constexpr uint32_t entry_ids = sizeof entid_tab / sizeof entid_tab[0];
constexpr uint8_t in_lobby = 3;

}  // namespace

extern "C" {

int32_t set_rest_time() {
  WORK* w = tk_eff_set(1, timer_piece, port_slot_of(&::rest_time_move));
  if (w == nullptr) return 0;
  NET_EFF* e = net_eff(w);
  e->flags |= eff_scaled;
  e->x = 28.0f;
  e->y = -207.0f;
  e->sx = 2.15f;
  e->sy = 1.0f;
  e->sz = 1.0f;
  return 0;
}

void net_time_disp() {
  if (COM_R_No_0 != in_lobby) return;
  if (WORK* w = tk_eff_set(1, timer_piece, port_slot_of(&::net_time_move)); w != nullptr) {
    NET_EFF* e = net_eff(w);
    e->shown = 0;
    e->step = e->sub_step = 0;
    e->flags |= eff_alpha;
  }
  net_time_flag = 1;
}

void net_time_str(float translucency) {
  int32_t t = isp_connect_timer;
  int64_t hms[3] = {t / frames_an_hour, (t % frames_an_hour) / frames_a_minute, (t % frames_a_minute) / frames_a_second};
  uint8_t text[64];
  net_format_values(text, sizeof text, port_data_addr_anon_202_003DFE38, sizeof anon_202_003DFE38, hms, 3);
  // The text grows by a digit at 10, 100 and 1,000 hours; the clock moves right to keep its end.
  float g = t < ten_hours ? 3.0f : hms[0] < 100 ? 2.0f : hms[0] < 1000 ? 1.0f : 0.0f;
  float x = ps2_float_sub(46.0f, ps2_float_mul(ps2_float_mul(12.0f, g), 0.5f));
  net_call::nfSetScale(1.0f, 1.0f);
  net_call::nfSetColor(0);
  ss_call::nfSetTrnsl(translucency);
  net_call::nfDisp(port_addr(text), x, clock_y, clock_depth);
  ss_call::nfSetTrnsl(1.0f);
}

uint8_t get_maxtime(uint32_t ids, int32_t count) {
  uint8_t best = 0;
  for (int32_t i = 0; i < count; i++) {
    uint64_t at = uint64_t{ids} + 8u * static_cast<uint64_t>(i);
    if (at > UINT32_MAX || !port_in_module(static_cast<uint32_t>(at), 4)) break;
    uint32_t index;
    memcpy(&index, port_at<uint8_t>(static_cast<uint32_t>(at)), 4);
    if (index >= entry_ids || entid_tab[index].count == 0) continue;
    if (entid_tab[index].rtime > best) best = entid_tab[index].rtime;
  }
  return best;
}

}  // extern "C"

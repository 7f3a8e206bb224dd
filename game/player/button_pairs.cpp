// Simultaneous-button checks without a state table, the start-button check, and the two lever
// tests. Each pair check keeps its answer window in the report byte of a common record, so an
// answer waits out a parry.
#include "data_symbols.h"
#include "game/flow/work.h"
#include "game/player/command_record.h"
#include "port/runtime/module_address.h"

namespace {

constexpr uint8_t window_frames = 2;

// Common records whose report byte is a pair check's window.
enum : uint32_t {
  rec_pp = 5,
  rec_kk = 6,
  rec_ppp = 7,
  rec_kkk = 8,
  rec_ll = 9,
  rec_mm = 10,
  rec_hh = 11,
};

bool two_of(uint16_t w, uint16_t a, uint16_t b, uint16_t c) {
  return (w & (a | b)) == (a | b) || (w & (b | c)) == (b | c) || (w & (a | c)) == (a | c);
}

bool two_punches(const PLW* p) { return two_of(p->lever_face[lever_changed], 0x100, 0x200, 0x400); }
bool two_kicks(const PLW* p) { return two_of(p->lever_face[lever_changed], 0x10, 0x20, 0x40); }

// The punch-and-kick pairs may be pressed one frame apart.
bool pressed_pair(const PLW* p, uint16_t pair) {
  uint16_t w = p->lever_face[lever_pressed] | p->lever_face[lever_previous_pressed];
  return (w & pair) == pair;
}

// 1 on every frame the condition holds and on the one after; a parry neither answers nor counts.
int32_t window_check(const PLW* p, uint8_t* window, bool condition) {
  if (condition) {
    *window = window_frames;
  } else if (*window == 0) {
    return 0;
  }
  if (p->wk.rtn[1] == cmd_mode_parry) return 0;
  uint8_t before = *window;
  *window = static_cast<uint8_t>(before - 1);
  return before != 1 ? 1 : 0;
}

int32_t pair_check(PLW* p, uint32_t rec, bool condition) {
  return window_check(p, &p->common_cmd[rec].report, condition);
}

}  // namespace

extern "C" {

int32_t cmd_PP_check(PLW* p) { return pair_check(p, rec_pp, two_punches(p)); }
int32_t cmd_KK_check(PLW* p) { return pair_check(p, rec_kk, two_kicks(p)); }
int32_t cmd_PPP_check(PLW* p) { return pair_check(p, rec_ppp, two_punches(p)); }
int32_t cmd_KKK_check(PLW* p) { return pair_check(p, rec_kkk, two_kicks(p)); }
int32_t cmd_LL_check(PLW* p) { return pair_check(p, rec_ll, pressed_pair(p, 0x110)); }
int32_t cmd_MM_check(PLW* p) { return pair_check(p, rec_mm, pressed_pair(p, 0x220)); }
int32_t cmd_HH_check(PLW* p) { return pair_check(p, rec_hh, pressed_pair(p, 0x440)); }

int32_t cmd_start_check(PLW* p) {
  bool start = (p->lever_opponent[lever_pressed] & cmd_start) != 0 && (p->lever_opponent[lever_current] & cmd_lk) != 0;
  return window_check(p, &p->start_cmd.report, start);
}

int32_t lever_gacha_ck(PLW* p) {
  int32_t bits = 0;
  if ((p->lever_face[lever_pressed] & cmd_buttons) != 0) bits |= 1;
  if ((p->lever_face[lever_changed] & cmd_lever_mask) != 0) bits |= 2;
  return bits;
}

// Steering by the lever: a human by the raw lever, the CPU toward 8 units left of its opponent.
void kintel_lever(PLW* p) {
  int16_t& x = p->wk.x_int;
  if (p->cpu == 0) {
    uint16_t lever = p->lever_raw[lever_current];
    if ((lever & 0x4) != 0) x = static_cast<int16_t>(x - 4);
    if ((lever & 0x8) != 0) x = static_cast<int16_t>(x + 4);
    return;
  }
  const PLW* o = port_at<PLW>(p->opponent);
  int32_t d = o->wk.x_int - x;
  if (d >= 9) {
    x = static_cast<int16_t>(x + 4);
  } else if (d < 8) {
    x = static_cast<int16_t>(x - 4);
  }
}

}  // extern "C"

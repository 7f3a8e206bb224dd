// The menu pad words: once a vertical blank the pad library is read, the connection bytes of
// CS_PadInfo are set and both players' Psw records get their words with key repeat. Menus
// confirm with cross and cancel with circle.
#include "data_symbols.h"
#include "port/pads/game_pad.h"

namespace {

constexpr uint32_t psw_dirs = 0xF;
constexpr uint32_t psw_drop = 0x300F;  // L3, R3 and the directions
constexpr uint8_t sticks_or_pressure = 0x30;

void key_repeat(PSW_REC* p) {
  p->repeat = 0;
  if (p->old == p->sw) {
    int16_t c = p->repeat_ctr;
    p->repeat_ctr = static_cast<int16_t>(c + 1);
    if (static_cast<uint16_t>(c - 35) < 65500) {
      p->repeat = p->sw;
      p->repeat_ctr = 30;
    }
  } else {
    p->repeat_ctr = 0;
  }
}

void player_words(const FLPAD_REC& r, PSW_REC* p) {
  p->stick_x = 0;
  p->stick_y = 0;
  uint16_t word = 0;
  if (r.state == 1) {
    p->old = p->sw;
    bool sticks = r.mode & sticks_or_pressure;
    if (sticks) {
      p->stick_x = r.left.x;
      p->stick_y = r.left.y;
    }
    // The direction pad wins; the left stick steers only while the pad's directions are idle.
    uint32_t dirs = r.sw & psw_dirs;
    if (dirs == 0 && sticks) dirs = r.sw >> 16 & psw_dirs;
    word = static_cast<uint16_t>((r.sw & ~psw_drop) | dirs);
  }
  p->sw = word;
  p->repeat = 0;
  p->sw_off = static_cast<uint16_t>(~word & p->old);
  p->sw_new = static_cast<uint16_t>(word & ~p->old);
  key_repeat(p);
}

bool pressed(int32_t player, uint16_t mask) {
  if (player < 0 || player > 1) return false;
  return Psw[player].sw_new & mask;
}

}  // namespace

extern "C" {

int32_t CS_IORead() {
  mlPADGetALL__as__i32();
  for (int n = 0; n < 4; n++) {
    CS_PAD_INFO& info = CS_PadInfo[n];
    info.was_connected = info.connected;
    info.connected = flpad_root[n].state == 1 && (flpad_root[n].kind & 3) != 0;
    info.type = 0;
  }
  for (int p = 0; p < 2; p++) player_words(flpad_root[p], &Psw[p]);
  return 0;
}

int32_t CS_key_repeat(PSW_REC* psw) {
  key_repeat(psw);
  return 0;
}

int32_t joy_ok_ck() { return pressed(0, psw_ok) || pressed(1, psw_ok); }
int32_t joy_cancel_ck() { return pressed(0, psw_cancel) || pressed(1, psw_cancel); }
int32_t joy_ok_ck_each(int32_t player) { return pressed(player, psw_ok); }
int32_t joy_cancel_ck_each(int32_t player) { return pressed(player, psw_cancel); }
int32_t joy_ok_ck_sub() { return psw_ok; }

}  // extern "C"

// The one owner of the demo skip tests (which players are asked, which pad word and buttons
// count, what a skipped cut-scene does to the screen and the sound), the attract screens'
// notice lines and a few small demo utilities.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/flow_named.h"
#include "game/flow/player_side_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/screen_work.h"
#include "game/sound/sound.h"

namespace {


constexpr uint32_t start_button = 0x8000;
constexpr uint32_t cut_buttons = 0x8770;  // start and the six attacks

constexpr uint32_t cut_fade_frames = 20;

// The newly pressed word of a pad record; a record not linked yet presses nothing.
uint32_t pressed(uint32_t pad) {
  if (pad == 0 || !port_in_memory(pad, sizeof(PSW_REC))) return 0;
  return port_at<PSW_REC>(pad)->sw_new;
}

// Any asked player's pad record (side's or physical) with a button of the mask.
bool asked_pressed(uint32_t players, uint32_t mask, bool physical) {
  for (uint32_t side = 0; side < 2; side++) {
    if ((players & (1u << side)) == 0) continue;
    const PLW& p = player_work[side];
    if (pressed(physical ? p.psw : p.csw) & mask) return true;
  }
  return false;
}

// A notice line of the data block, cut at the print's 56-byte line even without its terminator.
void notice(int32_t x, int32_t y, const uint8_t (&text)[56]) {
  char line[sizeof text + 1];
  memcpy(line, text, sizeof text);
  line[sizeof text] = 0;
  side_call::GTrPrint(x, y, 9, line);
}

}  // namespace

extern "C" {

int32_t demo_cut_sub(int32_t mask) {
  return asked_pressed(sys_work()->sides_in, static_cast<uint32_t>(mask), false) ? 1 : 0;
}

int32_t Start_demo_cut() { return demo_cut_sub(start_button); }

int32_t Game_demo_cut() { return demo_cut_sub(cut_buttons); }

int32_t Replay_demo_cut() { return asked_pressed(sys_work()->input_disp, cut_buttons, false) ? 1 : 0; }

int32_t Clear_demo_cut() {
  SYSTEM_WORK* s = sys_work();
  // With nobody in play (the attract run) the physical pads of the joined players count.
  if (s->sides_in == 0) return asked_pressed(s->joined, cut_buttons, true) ? 1 : 0;
  return Game_demo_cut();
}

int32_t CheckDemoCut(int32_t mode) {
  SYSTEM_WORK* s = sys_work();
  if (s->demo_cut_taken != 0) return 0;
  // A press during a fade is dropped, not kept for later.
  if (screen_work()->counter != 0 || Start_demo_cut() == 0) return 0;
  s->demo_cut_taken = 1;
  if (mode == 0) return 1;
  uint32_t colour = s->past_limit != 0                        ? 0xFFFFFFFFu
                    : static_cast<int8_t>(s->boss_no) < 2 ? 0xFFFF0000u
                                                              : 0xFF101010u;
  screen_fade_set(colour, cut_fade_frames, 1);
  if (mode & 2) {
    sdStreamFadeOutN(40);
    s->boss_voice = 0;
  }
  sdAllSoundOffN();
  return 1;
}

void copyright_disp() {
  if (sys_work()->blocking_kind == 1) {
    notice(8, 384, copyright_line_top);
    notice(8, 400, copyright_line_three);
    notice(8, 416, copyright_line_last);
    return;
  }
  notice(24, 400, copyright_line_two);
  notice(24, 416, copyright_line_last);
}

int32_t demo_credit_disp() { return 0; }

int32_t demo_face_lr_check(int32_t character, int32_t a, int32_t b) {
  static const int32_t special[6] = {0x08, 0x09, 0x12, 0x19, 0x23, 0x2f};
  int32_t n = -1;
  for (int32_t i = 0; i < 6; i++)
    if (special[i] == character) n = i;
  if (a != 0 && b < 0) return n >= 0 ? 48 + n : character;
  if (a != 0 && n >= 0) return b + 96 + 2 * n;
  return b <= 0 ? character : character + 48;
}

int32_t demo_spr_work_pull(int32_t sprite) {
  WORK* w = Pull_work(nullptr, 5, pull_end);
  if (w == nullptr) return 0;
  w->shown = 1;
  w->move = port_slot_of(&demo_spr_work_move);
  w->frame_no = static_cast<int16_t>(sprite);
  w->disp_flags = 0x8000;  // a sprite, not a model
  w->pos[2] = 9.0f;
  return 0;
}

void ScrollInit() {
  memset(scroll_work, 0, 16);
  const int16_t spans[4] = {-192, 192, 32, 0};
  memcpy(scroll_work + 52, spans, sizeof spans);
}

}  // extern "C"

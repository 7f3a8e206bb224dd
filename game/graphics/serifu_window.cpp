// Speech windows of the network fight (a button shows one of six short messages on the player's
// side for 180 frames), the message-window pieces, and the two news text objects of the network
// screens: a right-to-left ticker and a line-by-line display.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/font.h"
#include "game/graphics/module_range.h"
#include "game/graphics/vorq_sprite.h"
#include "port/hal/widescreen.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int16_t speech_frames = 180;
constexpr uint16_t attack_buttons = 0x770;

// The network text object's fields in its work record.
constexpr uint32_t text_at = 20, timer_at = 28, x_at = 48, y_at = 52, speed_at = 84;

bool speech_on() {
  SYSTEM_WORK* s = sys_work();
  if (s->entry_code != 0x60 || CS_Pause_Work[0] != 0) return false;
  if (screen_fade_ck__as_i32_i32(0x60) != 0) return false;
  return s->speech_338 != 0 && s->game_mode == 5;
}

uint8_t message_of(uint16_t buttons) {
  static const struct { uint16_t bit; uint8_t message; } table[] = {
      {0x40, 6}, {0x20, 4}, {0x10, 3}, {0x400, 5}, {0x200, 2}, {0x100, 1}};
  for (const auto& t : table)
    if (buttons & t.bit) return t.message;
  return 0;
}

void fill(float x, float y, float depth, uint32_t colour, float w, float h) {
  SPRITE_REC r;
  memset(&r, 0, sizeof r);
  r.corner[0].x = x, r.corner[0].y = y, r.corner[0].z = depth, r.corner[0].colour = colour;
  r.corner[1].x = ps2_float_add(x, w), r.corner[1].y = ps2_float_add(y, h), r.corner[1].z = depth;
  r.corner[1].colour = colour;
  vorqBeta(&r);
}

uint8_t* field(uint32_t work, uint32_t at) { return port_at<uint8_t>(work + at); }
uint32_t get32(uint32_t work, uint32_t at) { uint32_t v; memcpy(&v, field(work, at), 4); return v; }
void put32(uint32_t work, uint32_t at, uint32_t v) { memcpy(field(work, at), &v, 4); }
float getf(uint32_t work, uint32_t at) { float v; memcpy(&v, field(work, at), 4); return v; }
void putf(uint32_t work, uint32_t at, float v) { memcpy(field(work, at), &v, 4); }
int16_t get16(uint32_t work, uint32_t at) { int16_t v; memcpy(&v, field(work, at), 2); return v; }
void put16(uint32_t work, uint32_t at, int16_t v) { memcpy(field(work, at), &v, 2); }

bool lead_byte(uint8_t c) { return (c >= 0x80 && c <= 0x9F) || c >= 0xE0; }

// Bytes of the character record at p: the attribute and one byte, or two for a Shift JIS code.
uint32_t record_bytes(uint32_t p) { return lead_byte(*port_at<uint8_t>(p + 1)) ? 3 : 2; }

uint32_t news_text() { return NET_PUB_PTR + 4096 + 768u * PUB_CURRENT_NO; }
int16_t news_delay() { return *port_at<uint8_t>(NET_PUB_PTR + 5635 + 256u * PUB_CURRENT_NO); }

// The handshake states shared by both objects.
void text_end_states(uint32_t work) {
  uint8_t* state = field(work, 4);
  if (*state == 2) {
    FONT_MOVE_END = 1;
    *state = 3;
  } else if (*state == 3) {
    if (FONT_MOVE_END == 255)
      tk_eff_release__as_i32_i32(static_cast<int32_t>(work));
    else if (FONT_MOVE_END == 0)
      *state = 0;
  }
}

}  // namespace

extern "C" {

int32_t SerifuInit() {
  for (PLW& p : player_work) {
    p.speech_no = 0;
    p.speech_timer = speech_frames;
  }
  mes_window_ini(1);
  return 0;
}

void SerifuMove() {
  if (!speech_on()) return;
  serifu_move_sub(0);
  serifu_move_sub(1);
}

int32_t serifu_move_sub(int32_t side) {
  if (side < 0 || side > 1) return 0;
  PLW& p = player_work[side];
  int16_t held = 0;
  uint16_t buttons = 0;
  // The pad record's address lives in the player record; one outside memory reads as no press.
  if (port_in_module(p.psw, 6)) {
    memcpy(&held, port_at<uint8_t>(p.psw), 2);
    memcpy(&buttons, port_at<uint8_t>(p.psw + 4), 2);
  }
  if ((buttons & attack_buttons) != 0 && held < 0) {
    p.speech_timer = speech_frames;
    p.speech_no = message_of(buttons);
  } else if (p.speech_timer != 0) {
    p.speech_timer = static_cast<int16_t>(p.speech_timer - 1);
  } else {
    p.speech_no = 0;
  }
  return 0;
}

int32_t SerifuDraw() {
  port_wide_probe.draw_pass = 0;
  SerifuDraw__matched();
  return 0;
}

void SerifuDraw__matched() {
  if (!speech_on()) return;
  for (int32_t side = 0; side < 2; side++) {
    const PLW& p = player_work[side];
    // Six messages a table: a number past them shows nothing rather than the bytes after it.
    if (p.speech_no == 0 || p.speech_no > 6 || p.cpu != 0) continue;
    uint32_t table = side == USER_PL_ID ? port_data_addr_SerifuWork : CS_net_vsconf;
    if (!port_in_module(table, 96)) continue;
    char text[17];
    memcpy(text, port_at<uint8_t>(table + 16u * (p.speech_no - 1)), 16);
    text[16] = 0;
    nfSetColor(0);
    nfDisp_Sprite(np, ps2_float_value(ps2_float_from_int(100 + 280 * side)), 90.0f, 3.9f, port_addr(text));
    serifu_window(side);
  }
}

void serifu_window(int32_t side) {
  float s = ps2_float_value(ps2_float_from_int(280 * side));
  serifu_window_sub(ps2_float_add(96.0f, s), 84.0f, 4.0f, 0xFF000000u, 168.0f, 32.0f);
  serifu_window_sub(ps2_float_add(94.0f, s), 82.0f, 4.1f, 0xFFFFFFFFu, 172.0f, 36.0f);
}

int32_t serifu_window_sub(float x, float y, float depth, uint32_t colour, float w, float h) {
  fill(x, y, depth, colour, w, h);
  return 0;
}

int32_t mes_window_sub(float x, float y, float depth, uint32_t colour, float w, float h) {
  mes_window_part(x, y, depth, colour, w, h);
  return 0;
}

void mes_window_ini(int32_t type) { nfInit__as_i32_i32(type); }

int32_t font_disp_type1(uint32_t work) {
  uint8_t* state = field(work, 4);
  if (*state == 0) {
    *state = 1;
    putf(work, speed_at, 0.0f);
    putf(work, x_at, 96.0f);
    putf(work, y_at, 390.0f);
    put32(work, text_at, news_text());
    put16(work, timer_at, news_delay());
  }
  if (*state != 1) {
    text_end_states(work);
    return 0;
  }
  int16_t timer = static_cast<int16_t>(get16(work, timer_at) - 1);
  put16(work, timer_at, timer);
  uint32_t text = get32(work, text_at);
  if (timer >= 0) {
    disp_font_1line(work, text, 1);
    return 0;
  }
  // The line's time is up: skip its records to the attribute that ends it. A text that runs
  // out of memory before an end ends there.
  uint32_t p = text;
  while (port_in_module(p, 2) && *port_at<uint8_t>(p) >= 2) p += record_bytes(p);
  if (!port_in_module(p, 1) || *port_at<uint8_t>(p) == 0) {
    *state = 2;
    return 0;
  }
  put32(work, text_at, p + 1);
  put16(work, timer_at, news_delay());
  disp_font_1line(work, p + 1, 1);
  return 0;
}

int32_t font_disp_type0(uint32_t work) {
  uint8_t* state = field(work, 4);
  if (*state == 0) {
    *state = 1;
    putf(work, x_at, 576.0f);
    putf(work, y_at, 390.0f);
    putf(work, speed_at, -1.0f);
    put32(work, text_at, news_text());
  }
  if (*state != 1) {
    text_end_states(work);
    return 0;
  }
  uint32_t text = get32(work, text_at);
  if (!port_in_module(text, 2) || *port_at<uint8_t>(text) == 0) {
    *state = 2;
    return 0;
  }
  float x = getf(work, x_at);
  uint32_t bytes = record_bytes(text);
  if (x <= (bytes == 2 ? 52.0f : 40.0f)) {
    putf(work, x_at, 64.0f);
    put32(work, text_at, text + bytes);
  }
  x = ps2_float_add(getf(work, x_at), getf(work, speed_at));
  putf(work, x_at, x);
  int32_t budget = ps2_float_to_int(ps2_float_div(ps2_float_sub(576.0f, x), 12.0f)) + 2;
  put16(work, timer_at, static_cast<int16_t>(budget));
  disp_font_1line(work, get32(work, text_at), 0);
  return 0;
}

}  // extern "C"

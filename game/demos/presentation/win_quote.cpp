// The winner's quote, typed one byte every second frame from demo frame 120: two lines from the
// loaded message block into two 80-byte display buffers, a skip showing both whole, and the lines
// drawn every frame in the font colour of the speaker.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/presentation/win_demo.h"
#include "game/flow/sys.h"
#include "game/menus/menu_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"

namespace {

namespace am = after_match_call;

enum : uint8_t { set_up = 0, typing_0 = 1, typing_1 = 2, complete = 3, skipped = 4 };

constexpr int16_t quote_start = 120;
constexpr uint32_t quote_block_offset = 0x300000;
constexpr uint32_t buffer_size = sizeof mes_disp_buff0;
static_assert(sizeof mes_disp_buff1 == buffer_size);
// A line keeps its buffer's terminating zero.
constexpr int16_t longest_line = buffer_size - 1;
constexpr float text_depth = 13.0f;
constexpr int32_t char_count = sizeof pl_sex_tbl;
static_assert(sizeof mes_color_tbl == char_count);
constexpr int32_t twin_speaker = 0x27;

// Line k of the line table at mes_adrs: its address in the block and its length, cut to fit its
// buffer. A quote without a table (mes_adrs 0) has empty lines; a line outside module memory is
// a hole and types nothing.
void line_set_up(int32_t k, uint32_t* read) {
  *read = 0;
  mes_len[k] = 0;
  if (mes_adrs == 0) return;
  if (!port_in_memory(mes_adrs, 8)) {
    port_asm_hole("win quote line outside module memory");
    return;
  }
  uint32_t offset;
  memcpy(&offset, port_at<uint8_t>(mes_adrs + 4 * static_cast<uint32_t>(k)), 4);
  uint64_t at = uint64_t{RAM_FREE_WORK_START} + quote_block_offset + offset;
  if (at >= port_memory_end()) {
    port_asm_hole("win quote line outside module memory");
    return;
  }
  uint32_t address = static_cast<uint32_t>(at);
  const uint8_t* text = port_at<uint8_t>(address);
  int16_t n = 0;
  while (n < longest_line && address + static_cast<uint64_t>(n) < port_memory_end() && text[n] != 0) n++;
  *read = address;
  mes_len[k] = n;
}

// One byte of line k, or the line's end: false when the line is complete.
bool type_byte(int32_t k, uint32_t* read, uint32_t* write) {
  if (mes_idx[k] >= mes_len[k]) return false;
  *port_at<uint8_t>(*write) = *port_at<uint8_t>(*read);
  ++*read;
  ++*write;
  mes_idx[k]++;
  return true;
}

void type_step() {
  if (mes_r_no == typing_0) {
    if (!type_byte(0, &r_ptr0, &w_ptr0)) mes_r_no = typing_1;
  } else if (!type_byte(1, &r_ptr1, &w_ptr1)) {
    mes_r_no = complete;
  }
}

void start_typing() {
  w_ptr0 = port_addr(mes_disp_buff0);
  w_ptr1 = port_addr(mes_disp_buff1);
  mes_r_no = typing_0;
  mes_timer = 0;
  mes_idx[0] = mes_idx[1] = 0;
  line_set_up(0, &r_ptr0);
  if (mes_kind == 0 || mes_cnt == 2) {
    line_set_up(1, &r_ptr1);
  } else {
    r_ptr1 = 0;
    mes_len[1] = 0;
  }
}

int32_t sex_of(int32_t id) { return pl_sex_tbl[id >= 0 && id < char_count ? id : 0]; }
int32_t colour_of(int32_t id) { return mes_color_tbl[id >= 0 && id < char_count ? id : 0]; }

void draw_line(const uint8_t* buffer, int32_t colour, int32_t x, int32_t y) {
  uint8_t text[buffer_size];
  memset(text, 0, sizeof text);
  set_dicname(port_addr(text), port_addr(buffer));
  menu_call::nfSetColor(colour);
  menu_call::nfDisp_Sprite(np, static_cast<float>(x), static_cast<float>(y), text_depth, port_addr(text));
}

void draw_quote() {
  const PLW* w = win_winner();
  int32_t now = win_member_char(w, 0);
  int32_t s = sex_of(now);
  bool two = mes_cnt == 2;
  switch (mes_kind) {
    case 2:
    case 1: {
      int32_t colour = 2 * s + (mes_kind == 2 ? 6 : 7);
      int32_t y0 = two ? (mes_kind == 2 ? 354 : 352) : 372;
      draw_line(mes_disp_buff0, colour, 122, y0);
      if (two) draw_line(mes_disp_buff1, now == twin_speaker ? 10 : colour, 122, mes_kind == 2 ? 388 : 386);
      break;
    }
    case 0: {
      int32_t next = win_member_char(w, 1);
      bool pair = now == twin_speaker && (next == 0x08 || next == twin_speaker);
      draw_line(mes_disp_buff0, pair ? 11 : 2 * s + 6, 108, 300);
      draw_line(mes_disp_buff1, next != twin_speaker ? 2 * sex_of(next) + 7 : colour_of(now), 154, 380);
      break;
    }
    default:
      break;
  }
}

}  // namespace

extern "C" {

void win_message(int32_t flag) {
  if (sys_work()->seq_clock < quote_start) return;
  if (mes_r_no == set_up) {
    memset(mes_disp_buff0, 0, buffer_size);
    memset(mes_disp_buff1, 0, buffer_size);
    if (flag == 0) {
      draw_quote();
      return;
    }
    start_typing();
  }
  if (flag != 0 && (mes_r_no == typing_0 || mes_r_no == typing_1)) {
    if (am::Clear_demo_cut() != 0) {
      mes_r_no = skipped;
    } else {
      int16_t t = mes_timer;
      mes_timer = static_cast<int16_t>(t - 1);
      if (t <= 1) {
        mes_timer = 2;
        type_step();
      }
    }
  }
  if (mes_r_no == complete) mes_end = 1;
  if (mes_r_no == skipped) {
    while (type_byte(0, &r_ptr0, &w_ptr0)) {
    }
    while (type_byte(1, &r_ptr1, &w_ptr1)) {
    }
    mes_end = 1;
  }
  draw_quote();
}

}  // extern "C"

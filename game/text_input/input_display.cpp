// The input line of a text entry, drawn every frame: the committed text, the composition or the
// conversion's pieces, and the blinking cursor, in a window 30 bytes wide that scrolls with the
// cursor. Also the field copy that keeps double-byte characters whole, and the candidate
// window's line of display codes.
#include <stddef.h>
#include <string.h>

#include "game/net/network_mode.h"
#include "game/text_input/char_codes.h"
#include "game/text_input/text_entry.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"

namespace text_entry {

port_routine<uint32_t(uint32_t, int32_t)> take_kouho{::take_kouho, ::take_kouho};
port_routine<int32_t(uint32_t, uint16_t*)> jiritu_makedisp{::jiritu_makedisp, ::jiritu_makedisp};
port_routine<int32_t(uint16_t*, const uint8_t*, int32_t)> sstrtom{::sstrtom, ::sstrtom};

}  // namespace text_entry

using namespace text_entry;

namespace {

constexpr int32_t window_bytes = 30;
constexpr int32_t column_width = 12;
constexpr int32_t colour_committed = 18, colour_composition = 19, colour_candidate = 20, colour_cursor = 2,
                  colour_windowless = 0;
constexpr float z_committed = 1235.2f, z_composition = 1235.1f, z_cursor = 1235.0f;
constexpr float cursor_scale_x = 0.2f;
constexpr int32_t kind_no_window = 0x80, kind_masked = 2;
constexpr uint8_t blink_hidden = 0x20;
// A line shows the cursor with at least this many bytes left of it, and scrolls when its end
// reaches column 29 so that the end stands at column 24.
constexpr int32_t keep_left = 6, scroll_at = 29, scroll_to = 24;

uint32_t bounded_length(const uint8_t* s, uint32_t size) {
  uint32_t n = 0;
  while (n < size && s[n] != 0) n++;
  return n;
}

bool inside_double_byte(const uint8_t* text, uint32_t length, uint32_t at) {
  uint32_t p = 0;
  while (p < at && p < length) p += text_codes::lead_byte(text[p]) ? 2 : 1;
  return p > at;
}

// Whole characters of src (n bytes at most, never past `length`) copied into out and
// terminated; the bytes copied. A double-byte character that would end past n is left out.
uint32_t whole_characters(uint8_t* out, const uint8_t* src, uint32_t length, int32_t n) {
  uint32_t i = 0;
  while (static_cast<int32_t>(i) < n && i < length) {
    uint32_t w = text_codes::lead_byte(src[i]) ? 2 : 1;
    if (static_cast<int32_t>(i + w) > n || i + w > length) break;
    memcpy(&out[i], &src[i], w);
    i += w;
  }
  out[i] = 0;
  return i;
}

void draw(const KB_WORK* k, int32_t column, const uint8_t* text, int32_t colour, float z) {
  nm_call::nfSetColor(colour);
  float x = static_cast<float>(k->line_x + column_width * column);
  nm_call::nfDisp_Sprite(np, x, static_cast<float>(k->line_y), z, port_addr(text));
}

// A piece of `length` bytes from byte `from` drawn at column b, cut at the window's edge; the
// bytes drawn.
int32_t piece(const KB_WORK* k, int32_t b, const uint8_t* text, uint32_t length, uint32_t from, int32_t colour) {
  if (b >= window_bytes || from >= length) return 0;
  uint8_t line[window_bytes + 1];
  uint32_t n = whole_characters(line, text + from, length - from, window_bytes - b);
  draw(k, b, line, colour, z_composition);
  return static_cast<int32_t>(n);
}

constexpr uint32_t meanbuf_codes = sizeof meanbuf / sizeof meanbuf[0];
// The engine's pool holds 2,000 blocks, so no chain is longer.
constexpr int32_t chain_most = 2000;
constexpr uint8_t candidate_raw = 0x80;
constexpr uint16_t code_type_mask = 0x0FFF, code_selected = 0x7000;
constexpr uint32_t rest_first_digit = 5, head_digit = 2, label_end = 10;

// The codes a writer makes of one piece, then as many of them as meanbuf has room for at
// `position`; the number of codes the writer made.
uint16_t piece_codes[512];

template <size_t N>
const uint8_t* terminated(uint8_t (&out)[N], const uint8_t* data, uint32_t size) {
  uint32_t n = size < N - 1 ? size : N - 1;
  memcpy(out, data, n);
  out[n] = 0;
  return out;
}

int32_t keep_codes(int32_t made, uint32_t position) {
  if (made <= 0 || position >= meanbuf_codes) return made > 0 ? made : 0;
  uint32_t room = meanbuf_codes - position;
  uint32_t n = static_cast<uint32_t>(made) < room ? static_cast<uint32_t>(made) : room;
  memcpy(&meanbuf[position], piece_codes, 2 * n);
  return made;
}

int32_t label(uint32_t position, const uint8_t* text) {
  memset(piece_codes, 0, sizeof piece_codes);
  return keep_codes(text_entry::sstrtom(piece_codes, text, 0), position);
}

uint8_t digit(int32_t v) { return static_cast<uint8_t>('0' + v % 10); }

}  // namespace

extern "C" {

void disp_input() {
  KB_WORK* k = running("disp_input: no text entry");
  if (k == nullptr) return;
  nm_call::nfSetScale(1.0f, 1.0f);
  bool converting = k->henkan_on != 0;
  bool windowless = (k->kind & kind_no_window) != 0;
  uint32_t zenpo_length = bounded_length(zenpo, sizeof zenpo);
  uint32_t kouho_length = bounded_length(kouho, sizeof kouho);
  int32_t o = k->base_pos;
  int32_t s = k->scroll;
  int32_t caret = o + static_cast<int32_t>(converting ? zenpo_length : k->in_pos);
  if (caret - s <= 1) s = caret - keep_left > 0 ? caret - keep_left : 0;
  int32_t end = o + static_cast<int32_t>(converting ? zenpo_length + kouho_length : k->in_pos);
  if (end - s >= scroll_at) s = end - scroll_to;
  // A scroll before the text's start (a damaged record) shows it from its start, never the
  // bytes before the buffer.
  if (s < 0) s = 0;
  k->scroll = s;

  uint32_t base_length = bounded_length(basebuf, sizeof basebuf);
  if (static_cast<int32_t>(base_length) > s) {
    if (s > 0 && inside_double_byte(basebuf, base_length, static_cast<uint32_t>(s))) k->scroll = --s;
    uint8_t line[window_bytes + 1];
    uint32_t n = whole_characters(line, basebuf + s, base_length - static_cast<uint32_t>(s), window_bytes);
    if ((k->kind & ~kind_no_window) == kind_masked) memset(line, '*', n);
    draw(k, 0, line, windowless ? colour_windowless : colour_committed, z_committed);
  }

  // The cursor's phase is that of this call: shown for 32 calls from a reset, then hidden for 32.
  bool cursor_shown = (k->blink & blink_hidden) == 0;
  k->blink++;
  uint32_t in_length = bounded_length(inbuf, sizeof inbuf - 1);
  if (in_length != 0) {
    int32_t b = o - s > 0 ? o - s : 0;
    uint32_t e = static_cast<uint32_t>(s - o > 0 ? s - o : 0);
    if (!converting) {
      uint8_t units[sizeof inbuf + 2], wide[sizeof inbuf + 4];
      memcpy(units, inbuf, in_length);
      units[in_length] = units[in_length + 1] = 0;
      han2zen2(units, wide);
      piece(k, b, wide, bounded_length(wide, sizeof wide), e, colour_composition);
    } else {
      if (e < zenpo_length) {
        b += piece(k, b, zenpo, zenpo_length, e, colour_composition);
        e = 0;
      } else {
        e -= zenpo_length;
      }
      if (e < kouho_length) {
        b += piece(k, b, kouho, kouho_length, e, colour_candidate);
        e = 0;
      }
      if (b <= scroll_at) piece(k, b, kouzoku, bounded_length(kouzoku, sizeof kouzoku), 0, colour_composition);
    }
  }

  if (converting || !cursor_shown) return;
  uint8_t cursor[sizeof input_cursor_str + 1];
  memcpy(cursor, input_cursor_str, sizeof input_cursor_str);
  cursor[sizeof input_cursor_str] = 0;
  nm_call::nfSetScale(cursor_scale_x, 1.0f);
  nm_call::nfSetColor(windowless ? colour_windowless : colour_cursor);
  float x = static_cast<float>(k->line_x + column_width * (o + k->in_pos - s));
  nm_call::nfDisp_Sprite(np, x, static_cast<float>(k->line_y), z_cursor, port_addr(cursor));
  nm_call::nfSetScale(1.0f, 1.0f);
}

int32_t disp_kouho() {
  int32_t count = 0;
  for (uint32_t c = top_kh; c != 0 && count < chain_most; c = text_entry::take_kouho(c, 1)) count++;
  int32_t rest = count - gun_nkh - 1;
  bool below_100 = rest < 100;
  if (rest < 0) rest = 0;
  uint8_t* r = kouho_rest + rest_first_digit;
  r[0] = below_100 ? ' ' : digit(rest / 100);
  r[1] = rest % 100 < 10 && r[0] == ' ' ? ' ' : digit(rest / 10);
  r[2] = digit(rest);
  uint8_t text[sizeof kouho_rest + 1];
  label(0, terminated(text, kouho_rest, sizeof kouho_rest));
  uint32_t position = label_end;

  uint32_t candidate = top_kh;
  for (int32_t j = 0; j < gun_num && candidate != 0 && position < meanbuf_codes; j++) {
    kouho_head[head_digit] = static_cast<uint8_t>('1' + j);
    uint8_t head[sizeof kouho_head + 1];
    int32_t f = label(position, terminated(head, kouho_head, sizeof kouho_head));
    int32_t n = 0;
    if (!port_in_module(candidate, 1)) break;
    if ((*port_at<const uint8_t>(candidate) & candidate_raw) == 0) {
      memset(piece_codes, 0, sizeof piece_codes);
      n = keep_codes(text_entry::jiritu_makedisp(candidate, piece_codes), position + static_cast<uint32_t>(f));
    }
    // The rest of the segment's reading comes from the absent romaji renderer: nothing.
    roman_makedisp();
    for (int32_t i = 0; i < n; i++) {
      uint32_t at = position + static_cast<uint32_t>(f + i);
      if (at >= meanbuf_codes) break;
      meanbuf[at] = static_cast<uint16_t>((meanbuf[at] & code_type_mask) | (j == gun_nkh ? code_selected : 0));
    }
    position += static_cast<uint32_t>(f + n);
    candidate = text_entry::take_kouho(candidate, 1);
  }
  uint8_t pad[sizeof kouho_pad_str + 1];
  terminated(pad, kouho_pad_str, sizeof kouho_pad_str);
  for (; static_cast<int32_t>(position) < kwin_len && position < meanbuf_codes; position++) label(position, pad);
  return 0;
}

int32_t disp_buff_copy(uint8_t* dst, const uint8_t* src, int32_t n) {
  // The field is read as it stands, zero bytes included: its length is n.
  whole_characters(dst, src, n > 0 ? static_cast<uint32_t>(n) : 0, n);
  return 0;
}

}  // extern "C"

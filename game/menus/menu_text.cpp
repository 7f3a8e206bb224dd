// The menus' text and window routines: the queued text lines, the plain text drawer, the yes/no
// lines and question, the mode select's descriptions, the replay screens' message, the framed
// window and the one-character name code.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr uint32_t print_lines = 128;
constexpr uint32_t print_line_size = 64;
// With 4 bytes of position and 4 of colour before it, the text fills the 64-byte line exactly; a
// longer text would run into the next line.
constexpr uint32_t print_text_size = 56;  // 55 characters and the end

constexpr int32_t colour_current = 17;
constexpr int32_t colour_other = 20;
constexpr int32_t colour_separator = 16;

constexpr float text_depth = 11.91f;
constexpr float window_depth = 9.7f;

// Queues one finished text (a text from the game data is never a format).
void print_text(int32_t x, int32_t y, int32_t colour, uint32_t text_address) {
  if (const char* t = game_text(text_address)) GTrPrint(x, y, colour, "%s", t);
}

// Flag 0 highlights the first word and any other value the second; the separator keeps its own
// colour.
void yes_no_line(int32_t flag, int32_t x_first, int32_t x_separator, int32_t x_second, int32_t y) {
  print_text(x_separator, y, colour_separator, port_data_addr_anon_750_003CCA98);
  print_text(x_first, y, flag == 0 ? colour_current : colour_other, mes_yn_tbl0);
  print_text(x_second, y, flag == 0 ? colour_other : colour_current, mes_yn_tbl1);
}

// The text at a module address copied into a 64-byte buffer, cut to 63 characters; false when
// the address names no text.
bool copy_text(uint32_t address, char (&buffer)[64]) {
  const char* t = game_text(address);
  if (t == nullptr) return false;
  strncpy(buffer, t, sizeof buffer - 1);
  // strncpy writes no end when the text fills the space, so the last byte is set by hand.
  buffer[sizeof buffer - 1] = 0;
  return true;
}

// Counts 10 pixels a character around the middle of a 640-pixel line, with odd lengths rounded
// down to even: 5 characters count as 4 and start at 300, 6 start at 290.
int32_t centred_x(const char* text) { return 320 - 5 * static_cast<int32_t>(strlen(text) & ~1u); }

void centred_line(uint32_t address, float y, float depth) {
  char buffer[64];
  if (!copy_text(address, buffer)) return;
  menu_call::nfDisp_Sprite(np, static_cast<float>(centred_x(buffer)), y, depth, port_addr(buffer));
}

void window_lines(uint32_t list, const float (&y)[3]) {
  for (int32_t i = 0; i < 3; i++) centred_line(list_word(list, i), y[i], window_depth);
}

constexpr uint32_t mes_words = sizeof menu_mes_tbl / 4;
constexpr int32_t mes_styles_0_2 = 9;  // byte offset 36
constexpr int32_t mes_styles_1 = 12;   // byte offset 48
constexpr int32_t mes_window_4_6 = 14;  // byte offset 56
constexpr int32_t mes_window_5 = 15;    // byte offset 60

}  // namespace

extern "C" {

// Lines beyond 128 are dropped silently. Positions are stored as 16-bit values, and longer texts
// are cut to 55 characters. The count rises last, after the line is complete.
void GTrPrint(int32_t x, int32_t y, int32_t colour, const char* format, ...) {
  if (game_tr_print_num >= print_lines || format == nullptr) return;
  uint8_t* e = game_tr_print_buff + print_line_size * game_tr_print_num;
  int16_t xy[2] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  memcpy(e, xy, 4);
  memcpy(e + 4, &colour, 4);
  va_list ap;
  va_start(ap, format);
  vsnprintf(reinterpret_cast<char*>(e + 8), print_text_size, format, ap);
  va_end(ap);
  game_tr_print_num++;
}

// The colour is set by a separate call, so it must come before the drawing. Note the order of the
// parameters: colour stands between x and y.
void gfDisp_yu(float x, int32_t colour, float y, const char* text) {
  menu_call::nfSetColor(colour);
  menu_call::nfDisp(port_addr(text), x, y, text_depth);
}

void yes_no_disp_yu(int32_t flag, int32_t y) {
  int32_t second = ps2_float_to_int(ps2_float_add(10.0f, 320.0f));
  yes_no_line(flag, 270, 315, second, y);
}

void yes_no_disp_yu2(int32_t flag, int32_t x, int32_t y) {
  // The separator sits 40 and the second word 60 pixels right of x, each cut to 16 bits.
  yes_no_line(flag, static_cast<int16_t>(x), static_cast<int16_t>(x + 40), static_cast<int16_t>(x + 60), y);
}

void yn_disp() { yes_no_disp_yu(gr_yn_f, 394); }

// Answers 1 for yes, -1 for no or cancel and 0 while undecided. Confirm is tested first, so it
// wins over a cancel in the same frame.
int32_t yn_sub() {
  // The wait shares the record's field at +10 with the submenu flag, so while it counts,
  // submenu_open() reads as set. During those 8 calls confirm and cancel are not looked at either.
  int16_t& delay = submenu_open();
  if (delay != 0) {
    delay--;
    return 0;
  }
  uint16_t d = op_swdata();
  if (d & (menu_left | menu_right)) {
    cs_snd_cur2(0);
    delay = 8;
    // Brings left (bit 2) and right (bit 3) down to bit 0, so either one flips the choice. Both
    // together cancel out: 0xC gives 3 ^ 1 = 2, whose bit 0 is clear, yet the sound and the wait
    // still happen.
    gr_yn_f = static_cast<uint8_t>((gr_yn_f ^ (d >> 2) ^ (d >> 3)) & 1);
    return 0;
  }
  if (shot_ok_ck()) return gr_yn_f == 0 ? 1 : -1;
  return shot_ng_ck() ? -1 : 0;
}

// Starts from the description pair of the current entry. An open submenu replaces the pair for
// entries 0 to 2, by play style, while entries 4 to 6 keep it and add three window lines. The pair
// is drawn last in either case.
void dc00_mes_disp() {
  menu_call::nfSetColor(0);
  int32_t entry = menu_entry();
  int32_t style = play_style();
  uint32_t pair = table_word(menu_mes_tbl, mes_words, entry);
  if (submenu_open() != 0 && submenu_text() != 0) {
    switch (entry) {
      case 0:
      case 2:
        // The range test keeps a style inside its own group: words 9 to 11 here, 12 and 13 for
        // entry 1, with the window lists right after. A style out of range gives 0, which draws no
        // description.
        pair = style >= 0 && style < 3 ? table_word(menu_mes_tbl, mes_words, mes_styles_0_2 + style) : 0;
        break;
      case 1:
        pair = style >= 0 && style < 2 ? table_word(menu_mes_tbl, mes_words, mes_styles_1 + style) : 0;
        break;
      case 4:
      case 6:
        window_lines(menu_mes_tbl[mes_window_4_6], {180.0f, 208.0f, 236.0f});
        break;
      case 5:
        window_lines(menu_mes_tbl[mes_window_5], {150.0f, 178.0f, 206.0f});
        yes_no_disp_yu(submenu_choice(), 262);
        break;
      default:
        break;
    }
  }
  centred_line(list_word(pair, 0), 378.0f, text_depth);
  centred_line(list_word(pair, 1), 406.0f, text_depth);
}

void gr_mes_disp() {
  if (gr_mes_on == 0) return;
  uint32_t pair = table_word(menu_mes_tbl_003BB980, sizeof menu_mes_tbl_003BB980 / 4, gr_mes_no);
  const float y[2] = {366.0f, 394.0f};
  for (int32_t i = 0; i < 2; i++) {
    char buffer[64];
    if (!copy_text(list_word(pair, i), buffer)) continue;
    // Centres on the true length, unlike centred_x: 5 characters leave 640 - 50 = 590, so the line
    // starts at 295 rather than 300.
    float width = ps2_float_value(ps2_float_from_int(640 - 10 * static_cast<int32_t>(strlen(buffer))));
    gfDisp_yu(ps2_float_mul(width, 0.5f), 0, y[i], buffer);
  }
}

// The window is given by its top left corner and its centre, and the far corner is the near one
// mirrored through the centre: x0 = 100 with centre 320 ends at 540.
void spr_window_set(const float* corner, const float* centre) {
  auto box = [](float x0, float y0, float cx, float cy, float depth, uint32_t colour) {
    SPRITE_REC r{};
    r.corner[0].x = x0;
    r.corner[0].y = y0;
    r.corner[1].x = ps2_float_add(x0, ps2_float_mul(2.0f, ps2_float_sub(cx, x0)));
    r.corner[1].y = ps2_float_add(y0, ps2_float_mul(2.0f, ps2_float_sub(cy, y0)));
    r.corner[0].z = r.corner[1].z = depth;
    r.corner[0].colour = r.corner[1].colour = colour;
    menu_call::vorqBeta(&r);
  };
  float x0 = corner[0], y0 = corner[1], depth = corner[2];
  box(x0, y0, centre[0], centre[1], ps2_float_add(depth, 0.01f), 0xFF000000u);
  // Starting 2 pixels further out around the same centre makes the white box 2 pixels larger on
  // every side, which forms the frame. Its depth differs by 0.01 from the black one's, keeping the
  // two apart.
  box(ps2_float_sub(x0, 2.0f), ps2_float_sub(y0, 2.0f), centre[0], centre[1], ps2_float_add(depth, 0.02f),
      0xFFFFFFFFu);
}

// Numbers count from the space character, so 0 gives 32 and 33 gives 65, the letter A. Number 62
// alone becomes two characters, so the destination needs room for three bytes with the end.
void no2codeOne(int32_t number, uint8_t* destination) {
  if (number == 62) {
    destination[0] = 94;
    destination[1] = 89;
    destination[2] = 0;
    return;
  }
  destination[0] = static_cast<uint8_t>(number + 32);
  destination[1] = 0;
}

}  // extern "C"

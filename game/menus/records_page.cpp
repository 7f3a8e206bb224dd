// The options' records page: a menu of the three ranking kinds with their battle types, the clear
// question and exit; the ranking view of one table, five places at a time, printed as text with
// the boss and no-continue marks of the score tables; and the menu's and view's objects.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/player_side_calls.h"
#include "game/flow/survival.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/menus/ranking.h"
#include "game/menus/ranking_calls.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace rank_call {

// Each object binds a signature to a routine looked up by its text name, so both the string and
// the parameter list must match what the callee expects.
port_named<void()> cs_option_init_sub{"cs_option_init_sub"};
port_named<void()> option_set_common_sub{"option_set_common_sub"};
port_named<void()> option_menu_return{"option_menu_return"};
port_named<void(int32_t)> option_bg_set{"option_bg_set"};
port_named<int32_t(WORK*)> op_dead_check{"op_dead_check"};
port_named<int32_t()> shot_ng_ck_no_snd{"shot_ng_ck_no_snd"};

}  // namespace rank_call

namespace {

namespace rc = rank_call;

constexpr uint32_t page_list = 3;
// Objects put in this phase are given back by his_mode_move on its next call, which lets a handler
// hide itself first.
constexpr uint8_t erase_phase = 99;
constexpr int32_t rows_shown = 5;
// With five rows from the scroll offset, 5 is the last offset: it shows indices 5 to 9.
constexpr int16_t last_scroll = 5;
constexpr uint32_t colour_fade = 0xFFFFFFFF;

// The page keeps its state at fixed offsets of the shared system work. These accessors return
// references, so assigning through them writes that work directly, and no two may overlap.
uint8_t& page_step() { return sys_u8(6); }
int16_t& timer() { return sys_s16(8); }
int16_t& score_style() { return sys_s16(10); }
int16_t& menu_row() { return sys_s16(12); }
int16_t& close_flag() { return sys_s16(14); }
int16_t& survival_style() { return sys_s16(16); }
int16_t& choice() { return sys_s16(18); }  // marks made, or the clear question's answer
int16_t& scroll() { return sys_s16(20); }
int16_t& table_shown() { return sys_s16(22); }

uint8_t& row_of(WORK* w) { return w->kind[0]; }     // +32
// Two uses share this byte: menu objects store the cursor row they last accepted, while marks
// store their base model number.
uint8_t& noted(WORK* w) { return w->kind[1]; }      // +33
uint8_t& own_row(WORK* w) { return w->kind[2]; }    // +34
uint8_t& kind_of(WORK* w) { return w->kind[3]; }    // +35
// Borrowed motion fields hold plain integers here and below, so an object using them must not also
// be moved by speed or acceleration.
int32_t& base_model(WORK* w) { return w->speed_x; } // +144
int32_t& mark_row(WORK* w) { return w->accel_x; }   // +152
int32_t& boss_index(WORK* w) { return w->accel_y; } // +156
float& data_f32(WORK* w, uint32_t i) { return *reinterpret_cast<float*>(w->data112 + 4 * i); }  // +112, +116

void sound(int32_t id) { VorqSnd_cm_sd_Req(id, snd_centre); }

// A timer runs out in the frame where it was 1 or less.
bool runs_out(int16_t& t) {
  // A timer of 20 gives true on its twentieth call and is left at 0; one already at 0 gives true
  // at once and is left at -1.
  int16_t v = t;
  t = static_cast<int16_t>(v - 1);
  return v <= 1;
}

void colour_row(WORK* w, uint32_t r) {
  // Each row is four floats, alpha first and then red, green and blue. A row past the table leaves
  // the object's colour as it was.
  if (r * 4 + 4 > sizeof op_argb_tbl / 4) return;
  const float* c = &op_argb_tbl[4 * r];
  w->alpha = c[0];
  memcpy(w->rgb, c + 1, 12);
}

uint32_t colour_flags(const WORK* w) {
  // Bit 0x400 is added for a tint and 0x20 for an alpha other than 1.0. White at full alpha gives
  // 1, a tinted and translucent colour gives 1057.
  uint32_t f = w->rgb[0] != 1.0f || w->rgb[1] != 1.0f || w->rgb[2] != 1.0f ? 1025 : 1;
  return w->alpha != 1.0f ? f | 0x20 : f;
}

WORK* page_object(uint32_t move, int32_t model, uint8_t kind) {
  WORK* w = Pull_work(nullptr, page_list, pull_end);
  // The pool can run dry, so callers must test for null before touching the result.
  if (w == nullptr) return nullptr;
  w->move = move;
  // Objects start hidden; their own move shows them, so nothing appears before a handler has
  // placed it.
  w->shown = 0;
  w->frame_no = static_cast<int16_t>(model);
  w->model = port_addr(&model_work[0]) + 64;
  kind_of(w) = kind;
  memcpy(w->pos, op_p3_tbl, 12);
  memcpy(w->angle, op_p3_tbl + 3, 12);
  return w;
}

WORK* menu_object(int32_t model, uint8_t kind, uint32_t colour) {
  WORK* w = page_object(port_slot_of(&his_mode_move), model, kind);
  if (w == nullptr) return nullptr;
  colour_row(w, colour);
  // The flags are derived from the colour, so they must be computed after colour_row has filled
  // it.
  w->disp_flags = colour_flags(w);
  return w;
}

int32_t s32_at(const uint8_t* b) {
  int32_t v;
  // The table records are byte arrays, so the number is copied out instead of read through a cast
  // pointer, which alignment rules would not allow.
  memcpy(&v, b, 4);
  return v;
}

// Masking with 7 keeps the number within the eight tables whatever the system work holds.
const RANK_ENTRY* shown_table() { return rank_table(static_cast<uint32_t>(table_shown()) & 7); }
// An index outside 0 to 10 falls back to entry 10, so a bad scroll value cannot read beyond the
// table.
const RANK_ENTRY& entry(int32_t i) { return shown_table()[i < 0 || i > 10 ? 10 : i]; }

// ---- Text of the view ----

// A format of the game data that ends within its bytes and converts at most `ints` integers.
const char* int_format(const uint8_t* f, uint32_t size) {
  return suv_time_format_ok(f, size) ? reinterpret_cast<const char*>(f) : nullptr;
}
// This has to be a macro: sizeof needs the array itself, and a function parameter would have
// decayed to a pointer.
#define INT_FORMAT(sym) int_format(sym, sizeof sym)

// A text of the game data, empty when it has no end within its bytes.
const char* data_text(const uint8_t* t, uint32_t size) {
  return memchr(t, 0, size) != nullptr ? reinterpret_cast<const char*>(t) : "";
}
#define DATA_TEXT(sym) data_text(sym, sizeof sym)

void print(int32_t x, int32_t y, int32_t colour, const char* text) { side_call::GTrPrint(x, y, colour, text); }

// One character through a one-character format of the game data.
void print_char(int32_t x, int32_t y, int32_t colour, const uint8_t* format, uint32_t size, uint32_t value) {
  // The format comes from data and goes to snprintf, so it is checked first; a refused one prints
  // nothing.
  if (!rank_char_format_ok(format, size)) return;
  char text[32];
  snprintf(text, sizeof text, reinterpret_cast<const char*>(format), value);
  print(x, y, colour, text);
}

// Each character of `text` at (x + 24n, y) through the digit format, n below `most`.
void print_digits(int32_t x, int32_t y, int32_t colour, const char* text, int32_t most) {
  for (int32_t n = 0; n < most && text[n] != 0; n++) {
    print_char(x + 24 * n, y, colour, anon_173_003CC9D0, sizeof anon_173_003CC9D0, static_cast<uint8_t>(text[n]));
  }
}

void format_int(char* out, uint32_t size, const char* format, int32_t a, int32_t b = 0) {
  // The buffer is emptied first, so a null format from int_format yields an empty string that
  // callers can still print or append to. An argument the format does not use is harmless.
  out[0] = 0;
  if (format != nullptr) snprintf(out, size, format, a, b);
}

// Counts the leading slots below 0x30 and stops at the first other value: 3, 7, 0x30, 0x30 gives
// 2. The bound is tested before the slot is read.
int32_t members(const RANK_ENTRY& e) {
  int32_t n = 0;
  while (n < 4 && e.team[n] < 0x30) n++;
  return n;
}

void print_member(int32_t x, int32_t y, uint8_t id) {
  char text[24];
  // Ids from 0x30 up stand for no member here and would index past the names in use, so they print
  // nothing.
  if (id >= 0x30) return;
  no2code(port_addr(&player_name_init_tbl[8u * id]), port_addr(text));
  print(x, y, 8, text);
}

}  // namespace

extern "C" {

// ---- Page steps ----

void history_option_move(int32_t) {
  uint16_t d = 0;
  // Steps 0 to 3 load and fade in the menu, 4 runs it, 5 to 7 change to the view, 8 is the view or
  // the clear question, 9 returns to the menu, and 10 and 11 leave the page.
  switch (page_step()) {
    case 0:
      page_step() = 1;
      rc::cs_option_init_sub();
      mes_window_ini(0);
      menu_call::load(44);
      menu_call::load(7);
      op_free = 0;
      survival_style() = 0;
      score_style() = 0;
      return;
    case 1:
      // The loads requested in step 0 are polled here; the step repeats until this byte reads
      // zero.
      if (reinterpret_cast<const uint8_t*>(&load_w)[5] != 0) return;
      page_step() = 2;
      menu_call::sel_item00_set();
      [[fallthrough]];
    case 2:
      // This step is reached by falling through after loading and again from step 9, so it
      // rebuilds the whole menu and must not depend on the loading step having just run.
      page_step() = 3;
      rc::option_set_common_sub();
      // The flag raised when the view closed is lowered before history_op_set00 makes new menu
      // objects.
      close_flag() = 0;
      timer() = 20;
      // The styles index models and tables, so they are brought back into range before any object
      // uses them.
      score_style() = static_cast<int16_t>(score_style() % 3);
      survival_style() = static_cast<int16_t>(survival_style() & 1);
      op_free = static_cast<int16_t>(op_free % 3);
      history_op_set00();
      screen_fade_set(colour_fade, 20, 0);
      return;
    case 3:
      if (runs_out(timer())) page_step() = 4;
      return;
    case 4:
      // Confirm is tested ahead of the timer, so it works during the cursor delay; cancel and
      // directions wait for the timer to reach zero.
      if (shot_ok_ck() != 0) {
        if (menu_row() == 3) {
          // The question opens on answer 1, which changes nothing; clearing needs the player to
          // move to 0.
          choice() = 1;
          history_op_set01();
          page_step() = 8;
          timer() = 0;
        } else if (menu_row() == 4) {
          page_step() = 10;
        } else {
          timer() = 20;
          screen_fade_set(colour_fade, 20, 1);
          page_step() = 5;
          // The table choice is fixed here, before the fade, because the view prints from
          // table_shown and not from the menu row.
          his_rank_init();
        }
        return;
      }
      if (timer() > 0) {
        timer() = static_cast<int16_t>(timer() - 1);
        return;
      }
      // Cancel moves the cursor to the exit row instead of leaving. The soundless check lets the
      // sound play just when the cursor really moves.
      if (rc::shot_ng_ck_no_snd() != 0) {
        if (menu_row() != 4) {
          menu_row() = 4;
          timer() = 8;
          sound(snd_cancel);
        }
        return;
      }
      d = op_swdata();
      if ((d & (menu_up | menu_down)) != 0) {
        timer() = 8;
        sound(snd_cursor);
        // Adding 5 before the remainder avoids a negative row: up from row 0 gives 4 and down from
        // row 4 gives 0. Up and down together cancel out.
        int32_t r = menu_row() - ((d & menu_up) != 0 ? 1 : 0) + ((d & menu_down) != 0 ? 1 : 0);
        menu_row() = static_cast<int16_t>((r + 5) % 5);
        return;
      }
      if ((d & (menu_left | menu_right)) != 0) {
        // Left counts up and right counts down. From style 0, right gives (0 - 1 + 3) % 3 = 2; the
        // survival style has two values, so either direction flips it.
        int32_t step = (d & menu_left) != 0 ? 1 : -1;
        if (menu_row() == 0) {
          score_style() = static_cast<int16_t>((score_style() + step + 3) % 3);
        } else if (menu_row() == 1) {
          op_free = static_cast<int16_t>((op_free + step + 3) % 3);
        } else if (menu_row() == 2) {
          survival_style() = static_cast<int16_t>((survival_style() - step) & 1);
        } else {
          return;
        }
        sound(snd_value);
        // The value is the arrow's side plus one, which is how his_model_005_sub recognises its
        // own press; it drops to 0 on a later call without input.
        his_lever = (d & menu_left) != 0 ? 1 : 2;
        return;
      }
      his_lever = 0;
      return;
    case 5:
      timer() = static_cast<int16_t>(timer() - 1);
      if (timer() >= 0) return;
      timer() = 20;
      // The marks created by his_rank_move below give themselves back while the step is under 6,
      // so the step has to be 6 by their first move.
      page_step() = 6;
      screen_fade_set(colour_fade, 20, 0);
      his_rank_move();
      // Raised for the span between two calls: step 6 lowers it again before the view's own
      // objects are created.
      close_flag() = 1;
      return;
    case 6:
      close_flag() = 0;
      page_step() = 7;
      history_op_set02();
      [[fallthrough]];
    case 7:
      timer() = static_cast<int16_t>(timer() - 1);
      // Text lasts for one printing, so every step that shows the view has to call this, during
      // the fades too.
      his_rank_move();
      if (timer() <= 0) page_step() = 8;
      return;
    case 8:
      // The row chosen in step 4 has not changed, so it tells the ranking view (0 to 2) from the
      // clear question (3).
      if (menu_row() <= 2) {
        his_rank_move();
        if (shot_ng_ck() != 0) {
          timer() = 20;
          page_step() = 9;
          screen_fade_set(colour_fade, 20, 1);
        }
        return;
      }
      // Cancel is looked at before confirm, so pressing both leaves the tables untouched.
      if (shot_ng_ck() != 0) {
        page_step() = 4;
        return;
      }
      if (shot_ok_ck() == 0) {
        d = op_swdata();
        if ((d & (menu_left | menu_right)) != 0) {
          // Masking with 1 makes both directions toggle: 0 - 1 and 0 + 1 both give 1.
          choice() = static_cast<int16_t>((choice() + ((d & menu_left) != 0 ? -1 : 1)) & 1);
          sound(snd_value);
        }
        return;
      }
      // Answer 0 resets the ranking tables and then writes 1 to a flag found by symbol name. If
      // the name has no address, the reset has still happened and port_asm_hole is called instead.
      if (choice() == 0) {
        Rank_work_init();
        uint32_t cleared = port_data_symbol_address("op_his_clear");
        if (cleared != 0) {
          uint32_t one = 1;
          memcpy(port_at<uint8_t>(cleared), &one, 4);
        } else {
          port_asm_hole("op_his_clear");
        }
      }
      page_step() = 4;
      return;
    case 9:
      his_rank_move();
      timer() = static_cast<int16_t>(timer() - 1);
      if (timer() < 0) {
        // Going back to step 2 remakes the menu, and since it is below 6 it also makes the
        // remaining marks return to the pool.
        page_step() = 2;
        close_flag() = 1;
      }
      return;
    case 10:
      // One more than the fade's length, so option_menu_return is called after the 20 frames of
      // the fade.
      timer() = 21;
      page_step() = 11;
      screen_fade_set(colour_fade, 20, 1);
      return;
    case 11:
      if (runs_out(timer())) rc::option_menu_return();
      return;
    default:
      return;
  }
}

void his_rank_init() {
  int16_t r = menu_row();
  // The tables lie in order: 0 to 2 for row 0, 3 to 5 for row 1, and 6 and 7 for row 2. Row 1 with
  // op_free at 2 shows table 5.
  table_shown() = static_cast<int16_t>(r == 0 ? score_style() : r == 1 ? 3 + op_free : r == 2 ? 6 + survival_style() : 0);
  // In the view this field means that the marks exist; zero makes his_rank_move create them on its
  // first call.
  choice() = 0;
  scroll() = 0;
}

// Tells whether a scroll in the given direction is still possible; his_model_007 uses it so that
// the arrows agree with the limits in hr_scr.
int32_t hr_scr_ok_check(int32_t down) { return down == 0 ? (scroll() != 0 ? 1 : 0) : (scroll() != last_scroll ? 1 : 0); }

void hr_scr() {
  uint16_t d = op_swdata();
  // Down is tried when up is not held or cannot move, so holding both at the top scrolls down. The
  // sound plays just for a real move.
  if ((d & menu_up) != 0 && scroll() > 0) {
    scroll() = static_cast<int16_t>(scroll() - 1);
    sound(snd_cursor);
  } else if ((d & menu_down) != 0 && scroll() <= 4) {
    scroll() = static_cast<int16_t>(scroll() + 1);
    sound(snd_cursor);
  }
}

void his_rank_move() {
  // The marks belong to the tables of row 0. The flag is set before hr_work_set, so a pool that
  // runs dry does not make it try again on each call.
  if (choice() == 0 && menu_row() == 0) {
    choice() = 1;
    hr_work_set();
  }
  hr_scr();
  port_table_call<void()>(rank_put_tbl_jmp__60, table_shown(), "rank_put_tbl_jmp__60");
}

// ---- Printing ----

void hr_put_rank(int32_t x, int32_t y, int32_t i) {
  const uint8_t* words[3] = {anon_131_003CC988, anon_132_003CC990, anon_133_003CC998};
  // The first three places have fixed words; later ones print their number, so index 3 prints as
  // 4.
  if (i >= 0 && i < 3) {
    print(x - 16, y, 8, data_text(words[i], 8));
    return;
  }
  char text[32];
  format_int(text, sizeof text, INT_FORMAT(anon_134_003CC9A0), i + 1);
  print(x - 16, y, 8, text);
}

void hr_put_name(int32_t x, int32_t y, int32_t i) {
  const RANK_ENTRY& e = entry(i);
  for (int32_t k = 0; k < 3; k++) {
    // A character code outside the conversion table, as a damaged entry might hold, is replaced by
    // the blank before it is used as an index.
    uint8_t c = e.name[k] < name_code_count ? e.name[k] : name_blank;
    print_char(x + 32 * k, y, 14, anon_147_003CC9A8, sizeof anon_147_003CC9A8, score_name_conv_tbl[c]);
  }
}

void hr_put_groove(int32_t x, int32_t y, int32_t i) {
  uint32_t g = entry(i).groove;
  // A groove past the tables (a damaged save) prints no name, in colour 0.
  bool known = g < sizeof groove_mes00_tbl / 4 && g < sizeof gr_font_tbl;
  int32_t colour = known ? gr_font_tbl[g] : 0;
  if (known) {
    const char* t = game_text(groove_mes00_tbl[g]);
    if (t != nullptr) print(x, y, colour, t);
  }
  print(x + 44, y, colour, DATA_TEXT(anon_152_003CC9B0));
}

void hr_put_gp00(int32_t x, int32_t y, int32_t i) {
  int32_t v = entry(i).score;
  char text[64], part[32];
  // The score is split at the thousands with a data text between the parts: 123456 becomes 123 and
  // 456.
  format_int(text, sizeof text, INT_FORMAT(anon_170_003CC9B8), static_cast<int16_t>(v / 1000));
  // strncat adds its terminator beyond the given count, hence the one byte held back.
  strncat(text, DATA_TEXT(anon_172_003CC9C8), sizeof text - strlen(text) - 1);
  format_int(part, sizeof part, INT_FORMAT(anon_171_003CC9C0), v % 1000);
  strncat(text, part, sizeof text - strlen(text) - 1);
  print_digits(x, y, 13, text, 16);
}

void hr_put_gp01(int32_t x, int32_t y, int32_t i) {
  int32_t v = entry(i).score;
  // Negating as unsigned gives the right magnitude even for the smallest int32_t, whose signed
  // negation would overflow.
  uint32_t a = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  int32_t m = static_cast<int32_t>(a / 1000), l = static_cast<int32_t>(a % 1000);
  char number[48], text[64];
  // The thousands carry the sign, so -1234 is printed from -1 and 234. A value such as -56 has no
  // thousands, and -0 would lose the sign, so it takes a format of its own. Thousands are capped
  // at 9999, or 999 when negative, while the remainder stays as it is.
  if (v >= 0) {
    format_int(number, sizeof number, INT_FORMAT(anon_194_003CC9E8), m < 9999 ? m : 9999, l);
  } else if (l == 0 || m > 0) {
    format_int(number, sizeof number, INT_FORMAT(anon_194_003CC9E8), -(m < 999 ? m : 999), l);
  } else {
    format_int(number, sizeof number, INT_FORMAT(anon_193_003CC9D8), l);
  }
  snprintf(text, sizeof text, "%s%s", DATA_TEXT(anon_195_003CC9F8), number);
  print(x, y, 8, text);
}

void hr_put_wins(int32_t x, int32_t y, int32_t i) {
  const RANK_ENTRY& e = entry(i);
  uint32_t t = static_cast<uint32_t>(table_shown()) & 7;
  int32_t n;
  // Tables 0 to 5 count wins, capped at 99; the two survival tables count opponents survived,
  // capped at 999.
  if (t < 6) {
    n = e.wins < 99 ? e.wins : 99;
  } else {
    int32_t c = e.survived;
    // In table 6 a count of 48 or more is replaced by a text, spaced 22 apart from 40 to the left,
    // and the number and its suffix are skipped.
    if (t == 6 && c >= 48) {
      const char* all = DATA_TEXT(anon_243_003CCA00);
      for (int32_t k = 0; all[k] != 0; k++) {
        print_char(x + 22 * k - 40, y, 13, anon_173_003CC9D0, sizeof anon_173_003CC9D0, static_cast<uint8_t>(all[k]));
      }
      return;
    }
    n = c < 999 ? c : 999;
  }
  char text[32];
  format_int(text, sizeof text, t == 7 ? INT_FORMAT(anon_244_003CCA10) : INT_FORMAT(anon_245_003CCA18), n);
  print_digits(x, y, 13, text, 16);
  // Counts of 0 and 1 take one suffix and larger counts the other; table 7 places it further right
  // than table 6.
  const char* suffix = n < 2 ? DATA_TEXT(anon_246_003CCA20) : DATA_TEXT(anon_247_003CCA28);
  print(x + (t == 7 ? 88 : 64), y + 8, 8, suffix);
}

void hr_put_time(int32_t x, int32_t y, int32_t i) {
  int32_t parts[3];
  suv_time_parts(entry(i).clear_time, parts);
  char m[16], s[16], h[16], text[80];
  // Each part is formatted by itself, so a refused format leaves just that part empty when the
  // four texts are joined.
  format_int(m, sizeof m, INT_FORMAT(anon_256_003CCA38), parts[0]);
  format_int(s, sizeof s, INT_FORMAT(anon_257_003CCA40), parts[1]);
  format_int(h, sizeof h, INT_FORMAT(anon_258_003CCA48), parts[2]);
  snprintf(text, sizeof text, "%s%s%s%s", DATA_TEXT(anon_255_003CCA30), m, s, h);
  print(x, y, 8, text);
}

void hr_put_plname00(int32_t x, int32_t y, int32_t i) {
  const RANK_ENTRY& e = entry(i);
  // With the first slot used and the fourth exactly 0x30, members returns 1 to 3, which keeps the
  // row index below within its table.
  if (e.team[0] >= 0x30 || e.team[3] != 0x30) return;
  // Vertical offsets by team size: a single name sits at 21, two at 8 and 32, three at 1, 21 and
  // 41.
  static const int8_t rows[3][3] = {{21, 0, 0}, {8, 32, 0}, {1, 21, 41}};
  int32_t n = members(e);
  for (int32_t k = 0; k < n && k < 3; k++) print_member(x, y + rows[n - 1][k], e.team[k]);
}

void hr_put_plname02(int32_t x, int32_t y, int32_t i) { print_member(x, y, entry(i).team[0]); }

void hr_put00() {
  for (int32_t k = 0; k < rows_shown; k++) {
    // With scroll at 2, the second line shows entry 3 at y = 148 + 65 = 213; the other printers
    // step through the table in the same way.
    int32_t i = scroll() + k, y = 148 + 65 * k;
    hr_put_groove(248, y, i);
    hr_put_rank(12, y - 16, i);
    hr_put_name(96, y - 25, i);
    hr_put_gp00(200, y - 28, i);
    hr_put_plname00(492, y - 36, i);
  }
}

void hr_put01() {
  // Same layout as hr_put00 with wins in place of the score, and offsets shifted to match.
  for (int32_t k = 0; k < rows_shown; k++) {
    int32_t i = scroll() + k, y = 150 + 65 * k;
    hr_put_groove(268, y, i);
    hr_put_rank(12, y - 18, i);
    hr_put_name(112, y - 27, i);
    hr_put_wins(268, y - 27, i);
    hr_put_plname00(476, y - 38, i);
  }
}

void hr_put02() {
  for (int32_t k = 0; k < rows_shown; k++) {
    int32_t i = scroll() + k, y = 150 + 65 * k;
    hr_put_groove(252, y, i);
    hr_put_rank(12, y - 18, i);
    hr_put_name(104, y - 35, i);
    hr_put_gp01(416, y - 29, i);
    // Table 7 starts its count further left, at 228 instead of 252, matching the wider suffix
    // offset in hr_put_wins.
    hr_put_wins((table_shown() & 7) == 7 ? 228 : 252, y - 27, i);
    hr_put_time(416, y - 5, i);
    hr_put_plname02(104, y, i);
  }
}

// ---- Marks ----

void hr_work_set() {
  // Four kinds for each of the five visible rows make 20 objects. They belong to screen rows, not
  // entries: each looks up its entry through the scroll on every move, so scrolling needs no new
  // objects.
  for (uint32_t c = 0; c < 4; c++) {
    for (uint32_t j = 0; j < 5; j++) {
      WORK* w = Pull_work(nullptr, page_list, pull_end);
      if (w == nullptr) return;
      w->move = port_slot_of(&hr_work_move);
      mark_row(w) = static_cast<int32_t>(j);
      kind_of(w) = static_cast<uint8_t>(c);
      w->disp_flags = 1;
      w->pos[0] = ps2_float_value(ps2_float_from_int(coin_boss_x[c]));
      w->pos[1] = ps2_float_value(ps2_float_from_int(coin_boss_y[j]));
      // Kinds 2 and 3 get a slightly different depth, so they do not lie in the same plane as the
      // marks of kinds 0 and 1.
      w->pos[2] = c < 2 ? -929.0f : -928.99f;
      w->frame_no = coin_boss_mdl[c];
      // The base model is kept apart because hr_work_mov00 overwrites frame_no with base plus boss
      // index.
      noted(w) = coin_boss_mdl[c];
      w->model = port_addr(&model_work[0]) + 64;
      boss_index(w) = 0;
      w->timer0 = 0;
      w->shown = 0;
    }
  }
}

void hr_boss_check(WORK* w) {
  // The low seven bits hold the boss kind plus nothing for 0; the top bit is a separate mark. A
  // value of 0x82 means kind 2, index 1, with the extra mark set.
  uint8_t kind = entry(scroll() + mark_row(w)).boss_mark & 0x7F;
  w->shown = kind != 0 ? 1 : 0;
  if (kind != 0) boss_index(w) = kind - 1;
}

void hr_work_mov00(WORK* w) {
  hr_boss_check(w);
  if (w->shown != 0) w->frame_no = static_cast<int16_t>(noted(w) + boss_index(w));
}

void hr_work_mov01(WORK* w) { w->shown = (entry(scroll() + mark_row(w)).boss_mark & 0x80) != 0 ? 1 : 0; }

void hr_work_mov02(WORK* w) {
  hr_boss_check(w);
  if (w->phase == 0) {
    w->phase = 1;
    w->timer1 = 0;
    w->disp_flags |= 0x410;
    w->scale_z = 1.0f;
  }
  // The timer runs 0 to 63 and is folded into a triangle, so the glow rises to 1.0 at 32 and falls
  // again. At 48 the folded count is 16 and the glow 0.5.
  w->timer1 = static_cast<int16_t>((w->timer1 + 1) % 64);
  int32_t c = w->timer1 < 64 - w->timer1 ? w->timer1 : 64 - w->timer1;
  float g = ps2_float_mul(ps2_float_value(ps2_float_from_int(c)), 0.03125f);
  // Only the two boss kinds have a glow colour.
  int32_t k = boss_index(w);
  for (int32_t n = 0; n < 3; n++) w->rgb[n] = k >= 0 && k < 2 ? ps2_float_mul(g, anon_337_0038AFA0[3 * k + n]) : 0.0f;
  // Boss index 1 also swells with the glow, up to 1.2 times its size; at a glow of 0.5 the scale
  // is 1.1.
  float s = k == 1 ? ps2_float_add(1.0f, ps2_float_mul(0.2f, g)) : 1.0f;
  w->scale_x = w->scale_y = s;
}

void hr_work_mov03(WORK* w) {
  if (w->phase == 0) {
    // timer0 is 0 after creation, so the first flash starts on the first move; later ones follow a
    // wait of 64 calls.
    if (runs_out(w->timer0)) {
      w->timer1 = 4;
      w->phase = 1;
    }
    return;
  }
  int16_t t = w->timer1;
  w->timer1 = static_cast<int16_t>(t - 1);
  bool mark = (entry(scroll() + mark_row(w)).boss_mark & 0x80) != 0;
  // The timer passes 4, 3, 2, 1 and shows the mark on even values: two blinks of one call each. It
  // ends hidden, which is how it stays through the wait.
  w->shown = (t & 1) == 0 && mark ? 1 : 0;
  if (t < 2) {
    w->timer0 = 64;
    w->phase = 0;
  }
}

void hr_work_move(WORK* w) {
  // Marks clean themselves up: once the page is back at the menu steps, each returns its object on
  // its next move.
  if (page_step() < 6) {
    Push_work(w);
    return;
  }
  switch (kind_of(w)) {
    case 0:
      hr_work_mov00(w);
      return;
    case 1:
      hr_work_mov01(w);
      return;
    case 2:
      hr_work_mov02(w);
      return;
    case 3:
      hr_work_mov03(w);
      return;
    default:
      return;
  }
}

// ---- Menu and view objects ----

void history_op_set00() {
  // Every group reads eight-byte records beginning with a 32-bit model number. A failed allocation
  // ends the whole set-up, so later groups and the background call are skipped.
  for (uint32_t k = 0; k < 2; k++) {
    const uint8_t* r = &history_set00_tbl[8 * k];
    if (menu_object(s32_at(r), r[4], r[5]) == nullptr) return;
  }
  for (uint32_t k = 0; k < 5; k++) {
    const uint8_t* r = &history_set00_tbl2[8 * k];
    // The starting colours match those his_model_003 applies later: 7 for the cursor's row, 5 for
    // others.
    WORK* w = menu_object(s32_at(r), 3, r[4] == menu_row() ? 7 : 5);
    if (w == nullptr) return;
    own_row(w) = r[4];
    noted(w) = static_cast<uint8_t>(menu_row());
  }
  for (uint32_t k = 0; k < 3; k++) {
    const uint8_t* r = &history_set00_tbl3[8 * k];
    WORK* w = menu_object(s32_at(r), 4, r[4] == menu_row() ? 6 : 8);
    if (w == nullptr) return;
    // The first model of the value is remembered, since his_model_004_sub adds the current style
    // to it.
    base_model(w) = s32_at(r);
    row_of(w) = static_cast<uint8_t>(k);
    own_row(w) = r[4];
    noted(w) = static_cast<uint8_t>(menu_row());
  }
  for (uint32_t row = 0; row < 3; row++) {
    for (uint8_t side = 0; side < 2; side++) {
      // Each of the three value rows gets a left and a right arrow, models 16 and 17;
      // his_model_005_sub shows the pair of the cursor's row.
      WORK* w = menu_object(16 + side, 5, 5);
      if (w == nullptr) return;
      row_of(w) = static_cast<uint8_t>(row);
      own_row(w) = side;
      noted(w) = static_cast<uint8_t>(menu_row());
      w->pos[1] = -130.0f * static_cast<float>(row);
    }
  }
  rc::option_bg_set(12);
}

void history_op_set01() { menu_object(11, 6, 0); }

void history_op_set02() {
  for (uint8_t pass = 0; pass < 2; pass++) {
    for (uint8_t down = 0; down < 2; down++) {
      // Each scroll arrow is made twice: pass 0 is the plain arrow, pass 1 the flashing copy laid
      // 0.01 apart in depth. Models 24 and 25 are up and down.
      WORK* w = menu_object(24 + down, 7, 0);
      if (w == nullptr) return;
      row_of(w) = down;
      own_row(w) = pass;
      w->pos[0] = 5.0f;
      w->pos[1] = down != 0 ? 57.0f : 50.0f;
      w->pos[2] = pass != 0 ? 0.01f : 0.0f;
    }
  }
  for (uint32_t k = 0; k < 5; k++) {
    WORK* w = menu_object(29, 0, 3);
    if (w == nullptr) return;
    w->pos[1] = his_op02_y[k];
    w->pos[2] = -930.0f;
    // These flags replace the ones menu_object worked out, so tint and alpha are on whatever the
    // colour row holds.
    w->disp_flags = 1057;
  }
  if (menu_object(3, 0, 4) == nullptr || menu_object(4, 0, 0) == nullptr) return;
  if (menu_row() == 2) {
    // The models run opposite to the style: style 0 takes 23 and style 1 takes 22.
    menu_object(23 - survival_style(), 0, 0);
    return;
  }
  if (menu_object(menu_row() == 0 ? 18 : 31, 0, 0) == nullptr) return;
  // Both kinds share models 19 to 21 for the style; the heading model made just before, 18 or 31,
  // tells them apart.
  menu_object(19 + (menu_row() == 0 ? score_style() : op_free), 0, 0);
}

void his_mode_move(WORK* w) {
  if (w->phase == erase_phase) {
    Push_work(w);
    return;
  }
  port_table_call<void(WORK*)>(his_mode_move_jp__144, kind_of(w), "his_mode_move_jp__144", w);
}

void his_model_000(WORK* w) {
  // When the check returns nonzero the move stops at once and leaves the object alone; the other
  // handlers follow the same pattern.
  if (rc::op_dead_check(w) != 0) return;
  w->shown = 1;
}

// The cursor row as an object sees it: a change shows 6 frames late.
bool cursor_settled(WORK* w) {
  // Phase 0 takes the row at once, 1 watches for a change and 2 counts the delay. While this
  // returns false the callers keep their old look.
  if (w->phase == 0) {
    noted(w) = static_cast<uint8_t>(menu_row());
    w->phase = 1;
    return true;
  }
  if (w->phase == 2) {
    if (!runs_out(w->timer0)) return false;
    // The row is read again when the delay ends, so moving from 1 to 2 to 3 within it goes
    // straight to 3.
    noted(w) = static_cast<uint8_t>(menu_row());
    w->phase = 1;
    return true;
  }
  if (noted(w) != menu_row()) {
    w->timer0 = 6;
    w->phase = 2;
    return false;
  }
  return true;
}

// Rows past the table give 0; a negative row becomes a huge unsigned number and ends up there too.
float row_y(const float* table, uint32_t size, uint32_t row) { return row < size ? table[row] : 0.0f; }

void his_model_001(WORK* w) {
  if (rc::op_dead_check(w) != 0) return;
  w->shown = 1;
  if (cursor_settled(w)) w->pos[1] = row_y(his_model_001_pos, sizeof his_model_001_pos / 4, noted(w));
}

void his_model_002(WORK* w) {
  if (rc::op_dead_check(w) != 0) return;
  float y = row_y(his_model_002_pos, sizeof his_model_002_pos / 4, static_cast<uint32_t>(menu_row()));
  switch (w->phase) {
    case 0: {
      const float start[3] = {50.0f, 30.0f, 150.0f};
      const float end[3] = {-730.0f, y, -880.0f};
      w->shown = 1;
      memcpy(w->pos, start, 12);
      w->angle[0] = w->angle[1] = 360.0f;
      data_f32(w, 0) = data_f32(w, 1) = 36.0f;
      w->timer0 = 10;
      w->disp_flags |= 6;
      // The path is divided into ten equal steps, and the turn of 36 per step uses up 360 degrees
      // over the same ten calls.
      for (int k = 0; k < 3; k++) w->rate[k] = ps2_float_div(ps2_float_sub(end[k], start[k]), 10.0f);
      w->phase = 1;
      return;
    }
    case 1:
      w->angle[0] = ps2_float_sub(w->angle[0], data_f32(w, 0));
      w->angle[1] = ps2_float_sub(w->angle[1], data_f32(w, 1));
      for (int k = 0; k < 3; k++) w->pos[k] = ps2_float_add(w->pos[k], w->rate[k]);
      if (!runs_out(w->timer0)) return;
      // Landing values are set exactly, so rounding in ten additions leaves no offset. The height
      // is taken from the current row on the next call.
      w->pos[0] = -730.0f;
      w->pos[2] = -880.0f;
      w->angle[0] = w->angle[1] = 0.0f;
      w->phase = 2;
      return;
    default: {
      int32_t c = w->timer1 + 4;
      // The angle grows by 4 up to 360 and then restarts at 0; the x angle turns twice as fast.
      w->timer1 = static_cast<int16_t>(c >= 361 ? 0 : c);
      w->angle[1] = ps2_float_value(ps2_float_from_int(w->timer1));
      w->angle[0] = ps2_float_value(ps2_float_from_int(2 * w->timer1));
      w->pos[1] = y;
      return;
    }
  }
}

void his_model_003(WORK* w) {
  if (rc::op_dead_check(w) != 0) return;
  w->shown = 1;
  if (cursor_settled(w)) colour_row(w, own_row(w) == noted(w) ? 7 : 5);
}

void his_model_004_sub(WORK* w) {
  int32_t values[3] = {score_style(), op_free, survival_style()};
  // The row picks which of the three styles is added to the base model. This runs when the cursor
  // is settled, so the label holds still during the delay.
  w->frame_no = static_cast<int16_t>(base_model(w) + values[row_of(w) % 3]);
  colour_row(w, own_row(w) == noted(w) ? 6 : 8);
}

void his_model_004(WORK* w) {
  if (rc::op_dead_check(w) != 0) return;
  w->shown = 1;
  w->pos[1] = -130.0f * static_cast<float>(row_of(w));
  if (cursor_settled(w)) his_model_004_sub(w);
}

void his_model_005_sub(WORK* w) {
  if (row_of(w) != noted(w)) {
    w->shown = 0;
    colour_row(w, 5);
    return;
  }
  w->shown = 1;
  // The flash lasts six calls from the last press seen, and a held direction keeps renewing it.
  if (his_lever == own_row(w) + 1) w->timer1 = 6;  // the arrow of the side pressed flashes
  if (w->timer1 > 0) {
    w->timer1 = static_cast<int16_t>(w->timer1 - 1);
    colour_row(w, 6);
  } else {
    colour_row(w, 10);
  }
}

// Unlike the other handlers this one does not set shown itself, because visibility depends on the
// row and is decided in his_model_005_sub.
void his_model_005(WORK* w) {
  if (rc::op_dead_check(w) != 0) return;
  if (cursor_settled(w)) his_model_005_sub(w);
}

void his_model_006(WORK* w) {
  // The question ends with its step: it is hidden now and given back by his_mode_move on the next
  // call.
  if (page_step() != 8) {
    w->shown = 0;
    w->phase = erase_phase;
    return;
  }
  w->shown = 1;
  const char* q = DATA_TEXT(his_data_clr_mes);
  // The length is rounded down to even, then each byte moves the start 5 to the left of 320: 21
  // bytes count as 20 and start at 220.
  uint32_t length = static_cast<uint32_t>(strlen(q)) & ~1u;
  gfDisp_yu(ps2_float_value(ps2_float_from_int(320 - static_cast<int32_t>(length) * 5)), 0, 320.0f, q);
  yes_no_disp_yu(choice(), 350);
}

void his_model_007(WORK* w) {
  int32_t down = row_of(w) & 1;
  bool can = hr_scr_ok_check(down) != 0;
  if (own_row(w) == 0) {
    w->shown = can ? 1 : 0;
  } else {
    const PSW_REC& pad = Psw[(sys_work()->input_disp & 1) != 0 ? 0 : 1];
    bool held = (pad.sw & (down != 0 ? menu_down : menu_up)) != 0;
    // The flashing copy gets 0 here while its direction is held and scrolling is still possible,
    // and 1 otherwise, before arrow_flash_move runs.
    w->rtn[2] = held && can ? 0 : 1;
    arrow_flash_move(w, down);
  }
  rc::op_dead_check(w);
}

}  // extern "C"

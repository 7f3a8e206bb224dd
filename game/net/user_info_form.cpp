// The user information form: two pages of fields typed through the text entry (two numbers,
// three texts, a seven-digit code, the age and a mail address checked when committed), the
// direct-mail choice and the register question. The required fields are checked by the
// next-page button; what the form leaves in user_prof is what a registration would send.
#include <stdio.h>
#include <string.h>

#include "game/net/lobby_text.h"
#include "game/net/network_mode.h"
#include "game/net/screen_objects.h"
#include "game/net/select_screens.h"
#include "port/runtime/ps2_float.h"

namespace {

// One netEnter_UserInfomarion call a frame takes the form through build, input, fade-out and a
// final result. While it takes input, entry_move runs one handler by sub_step, and each handler
// counts its own phases in sub_step2, with go as the way from one state to the next. Text entry
// writes straight into user_prof, except the age, which is typed in tmp_age and stored as a number
// on commit. entry_disp_dataN draws from those same two places, so an edit needs no copying to be
// shown.
constexpr int32_t sound_move = 144, sound_decide = 146, sound_cancel = 147;
constexpr int32_t missing_dialog = 1, register_dialog = 2;
constexpr uint8_t key_up = 0x52, key_down = 0x51, key_left = 0x50, key_right = 0x4F, key_tab = 0x2B;
constexpr uint32_t kbd_raw = 2, kbd_modifiers = 3;
// Two bits are tested together, so either one alone counts as shift.
constexpr uint8_t kbd_shift = 0x22;
constexpr uint32_t lever_columns = 7;

enum : uint8_t { step_build = 0, step_form = 1, step_leave = 2, step_done = 3 };
enum : uint8_t { st_move = 0, st_act = 1, st_page = 2, st_typing = 3, st_d_mail = 4, st_missing = 5, st_register = 6 };
// Positions 0 to 5 belong to page 0 and 6 to 11 to page 1. Those without a name here are plain
// text fields, reached through text_fields alone.
enum : uint8_t { pos_age = 2, pos_code7 = 3, pos_next = 5, pos_mail = 7, pos_d_mail = 9, pos_back = 10, pos_register = 11 };
constexpr uint8_t first_page1 = 6;
constexpr uint8_t result_registered = 0, result_left = 1;
// The decided value goes 0, then 1 on the press, then this once the pause has run out; move_cursor
// sets it back to 0 when the state starts again.
constexpr uint8_t decide_pause_over = 2;
constexpr float text_depth = 1245.0f;

// A field the text entry edits: form position, offset in user_prof, entry length and kind.
struct text_field {
  uint8_t position;
  uint16_t offset;
  uint8_t length, kind;
};
constexpr text_field text_fields[] = {
    {0, offsetof(USER_PROF, number1), 11, 4}, {1, offsetof(USER_PROF, text1), 62, 0},
    {3, offsetof(USER_PROF, code7), 7, 4},    {4, offsetof(USER_PROF, text3), 110, 0},
    {6, offsetof(USER_PROF, text2), 32, 0},   {7, offsetof(USER_PROF, mail_address), 127, 1},
    {8, offsetof(USER_PROF, number2), 11, 4},
};
constexpr uint8_t age_length = 2, age_kind = 4;

NW_MENU_WORK* form(uint32_t address) { return port_at<NW_MENU_WORK>(address); }
void sound(int32_t id) { net_mode_sound(id); }

// A state change: the new state starts at its second sub-step 0.
void go(NW_MENU_WORK* w, uint8_t state) {
  w->sub_step = state;
  w->sub_step2 = 0;
}

// The text entry takes a module address rather than a host pointer, so fields are passed as the
// profile's address plus an offset.
uint32_t prof_address(uint32_t offset) { return port_data_addr_user_prof + offset; }

// The age text as a value; tmp_age may lack its end, so it is read through a copy.
int32_t age_value() {
  // The extra zero byte is what ends the text: str2money scans for the end with no limit of its
  // own. An empty age reads as 0.
  char text[sizeof tmp_age + 1] = {};
  memcpy(text, tmp_age, sizeof tmp_age);
  return str2money(port_addr(text));
}

// tmp_age rewritten from a value, by the format for two digits or the one for fewer; a value
// too long for tmp_age keeps what fits.
void write_age(int32_t value) {
  uint8_t text[16];
  bool wide = value >= 10;
  net_format_ints(text, sizeof text, wide ? port_data_addr_entry_age_format_wide : port_data_addr_entry_age_format,
                  wide ? sizeof entry_age_format_wide : sizeof entry_age_format, value);
  // Clearing all of tmp_age and then copying at most one byte less than its size keeps a zero at
  // the end and leaves no digit of a longer earlier age.
  memset(tmp_age, 0, sizeof tmp_age);
  memcpy(tmp_age, text, strnlen(reinterpret_cast<const char*>(text), sizeof tmp_age - 1));
}

void open_entry(uint32_t text, uint8_t length, uint8_t kind) {
  nm_call::kb_input_init(0, 0, static_cast<int32_t>(text), length, kind);
  // The entry gets its first step in the frame that opens it; typing reads the results of the
  // later steps.
  nm_call::kb_input_sub();
}

const text_field* field_at(uint8_t position) {
  for (const text_field& f : text_fields) {
    if (f.position == position) return &f;
  }
  // Null sends act on to its switch, which handles the age and the buttons.
  return nullptr;
}

bool decide() { return tk_sw_OK_ck() != 0; }
bool cancel() { return tk_sw_CANCEL_ck() != 0; }

void move_cursor(NW_MENU_WORK* w) {
  switch (w->sub_step2) {
    case 0:
      w->decided = 0;
      w->sub_step2 = 1;
      break;
    case 1:
      // Decide is tested before cancel and the lever, so the cursor cannot move in the frame of
      // the press and act works on the position that was chosen.
      if (decide()) {
        w->decided = 1;
        w->timer = 16;
        w->sub_step2 = 2;
        sound(sound_decide);
      } else if (cancel()) {
        sound(sound_cancel);
        // Cancel on the second page only goes back to the top of the first; on the first page it
        // leaves the form.
        if (w->page == 0) {
          w->result = result_left;
          w->step = step_leave;
          go(w, 0);
        } else {
          w->page = 0;
          w->cursor = 0;
        }
      } else {
        w->cursor = static_cast<uint8_t>(Check_InputLever(w->cursor));
      }
      break;
    case 2:
      if (net_counted_out(w->timer)) {
        w->decided = decide_pause_over;
        go(w, st_act);
      }
      break;
    default:
      break;
  }
}

void act(NW_MENU_WORK* w) {
  if (const text_field* f = field_at(w->cursor); f != nullptr) {
    open_entry(prof_address(f->offset), f->length, f->kind);
    go(w, st_typing);
    return;
  }
  switch (w->cursor) {
    case pos_age:
      // The text is put into its standard format before the entry opens on it, because the entry
      // edits tmp_age in place.
      write_age(age_value());
      open_entry(port_data_addr_tmp_age, age_length, age_kind);
      go(w, st_typing);
      break;
    case pos_next:
      // Only this way forward checks the required fields; the back button changes page whatever is
      // filled in.
      go(w, Check_NecessaryInput() == 0 ? st_missing : st_page);
      break;
    case pos_d_mail:
      go(w, st_d_mail);
      break;
    case pos_back:
      go(w, st_page);
      break;
    case pos_register:
      go(w, st_register);
      break;
    default:
      // A cursor outside the form's positions acts on nothing.
      go(w, st_move);
      break;
  }
}

// The text entry's commit: the mail address checked, the code padded, the age stored.
void committed(uint8_t position) {
  USER_PROF* u = user_profile();
  if (position == pos_mail) {
    Check_AttoMark();
  } else if (position == pos_code7) {
    size_t n = strnlen(reinterpret_cast<const char*>(u->code7), sizeof u->code7);
    // Everything after the typed digits is cleared, so nothing of a longer earlier code stays
    // behind: with three digits typed, the bytes from index 3 on become 0. A code that fills the
    // field has no end mark, hence the bounded length.
    if (n < sizeof u->code7) memset(u->code7 + n, 0, sizeof u->code7 - n);
  } else if (position == pos_age) {
    u->age = static_cast<uint8_t>(age_value());
    // The text is rewritten from the stored number, not kept as typed: a space followed by 7 is
    // stored as 7 and shown by the format for fewer than two digits.
    write_age(u->age);
  }
}

void typing(NW_MENU_WORK* w) {
  int32_t r = nm_call::kb_input_sub();
  if (r == 1) committed(w->cursor);
  // Both 1 and -1 end the entry, but only 1 runs the commit checks; any other result keeps the
  // state waiting.
  if (r == 1 || r == -1) go(w, st_move);
}

// The choice starts from the stored value and ends only by decide, as cancel is not read here. The
// profile changes after the 16-count pause, not at the press.
void d_mail_choice(NW_MENU_WORK* w) {
  switch (w->sub_step2) {
    case 0: {
      w->sub_step2 = 1;
      w->decided2 = 0;
      w->cursor2 = user_profile()->d_mail;
      uint32_t owner = port_addr(w);
      if (WORK* p = tk_eff_set(0, 22, port_slot_of(&::tk_effd_mv)); p != nullptr) {
        net_eff(p)->z = 0.5f;
        net_eff(p)->link = owner;
      }
      if (WORK* p = tk_eff_set(0, 35, port_slot_of(&::tk_effd_mv)); p != nullptr) {
        NET_EFF* e = net_eff(p);
        e->x = 150.0f;
        e->y = -94.75f;
        e->z = 0.8f;
        e->link = owner;
      }
      if (WORK* p = tk_eff_set(0, 27, port_slot_of(&::tk_eff_cursor5_mv)); p != nullptr) {
        net_eff(p)->z = 0.75f;
        net_eff(p)->link = owner;
      }
      break;
    }
    case 1:
      tk_lever_ck3(port_addr(&w->cursor2), 1, 2);
      if (decide()) {
        w->decided2 = 1;
        w->timer = 16;
        w->sub_step2 = 2;
        sound(sound_decide);
      }
      break;
    case 2:
      if (net_counted_out(w->timer)) {
        w->decided2 = decide_pause_over;
        // Anything above 1 is stored as 1. entry_disp_dataN shows 0 as yes and any other value as
        // no.
        user_profile()->d_mail = w->cursor2 > 1 ? 1 : w->cursor2;
        go(w, st_move);
      }
      break;
    default:
      break;
  }
}

void missing(NW_MENU_WORK* w) {
  switch (w->sub_step2) {
    case 0:
      // Left alone, the dialog closes itself when this count runs out. A further count of 12 then
      // passes before the cursor is live again.
      w->timer = 332;
      w->sub_step2 = 1;
      nm_call::tk_disp_dialog(missing_dialog);
      break;
    case 1: {
      bool out = net_counted_out(w->timer);
      // The dialog is deaf to decide for its first 92 frames.
      if (out || (net_pressed(net_pad_ok) && w->timer < 240)) {
        w->timer = 12;
        w->sub_step2 = 2;
        nm_call::tk_erase_dialog(missing_dialog);
      }
      break;
    }
    case 2:
      if (net_counted_out(w->timer)) go(w, st_move);
      break;
    default:
      break;
  }
}

void ask_register(NW_MENU_WORK* w) {
  switch (w->sub_step2) {
    case 0:
      // The question opens on 1, the answer that returns to the form; only 0 registers, so a hasty
      // decide sends nobody on.
      w->answer = 1;
      w->sub_step2 = 1;
      w->timer = 32;
      nm_call::tk_disp_dialog2(register_dialog, port_addr(&w->answer));
      break;
    case 1:
      // Neither decide nor cancel is read until this opening count is over.
      if (net_counted_out(w->timer)) w->sub_step2 = 2;
      break;
    case 2:
      tk_lever_ck3(port_addr(&w->answer), 1, 2);
      if (decide()) {
        dialog_signal = 1;
        w->timer = 16;
        w->sub_step2 = 3;
        sound(sound_decide);
      } else if (cancel()) {
        go(w, st_move);
        nm_call::tk_erase_dialog(register_dialog);
        sound(sound_cancel);
      }
      break;
    case 3:
      if (net_counted_out(w->timer)) {
        w->timer = 12;
        w->sub_step2 = 4;
        nm_call::tk_erase_dialog(register_dialog);
      }
      break;
    case 4:
      if (net_counted_out(w->timer)) {
        if (w->answer == 0) {
          w->result = result_registered;
          w->step = step_leave;
          // sub_step is still st_register, 6, at this point. entry_exit starts its fade only at 0
          // and counts only up to 1, so without this reset the form would never reach step_done.
          go(w, 0);
        } else {
          go(w, st_move);
        }
      }
      break;
    default:
      break;
  }
}

// A text of at most cap bytes, cut before a two-byte character that would cross the limit.
uint32_t shortened(uint8_t* out, const uint8_t* text, uint32_t size, uint32_t cap) {
  uint32_t n = 0;
  while (n < size && text[n] != 0) {
    uint8_t c = text[n];
    uint32_t width = (c >= 0x80 && c <= 0x9F) || c >= 0xE0 ? 2 : 1;
    // With a cap of 4, a one-byte character and two two-byte ones stop at 3 bytes, since the last
    // would need 5. The size test likewise drops a lead byte whose second byte lies outside the
    // field. The output needs cap + 1 bytes for the end mark.
    if (n + width > cap || n + width > size) break;
    n += width;
  }
  memcpy(out, text, n);
  out[n] = 0;
  return n;
}

void draw(const uint8_t* text, uint32_t size, uint32_t cap, float x, float y) {
  uint8_t shown[130];
  // One byte of the buffer is kept for the end mark, so even a field filled to its last byte is
  // drawn from a properly ended copy.
  if (cap > sizeof shown - 1) cap = sizeof shown - 1;
  shortened(shown, text, size, cap);
  nm_call::nfDisp_Sprite(np, x, y, text_depth, port_addr(shown));
}

void draw_at(uint8_t position, const uint8_t* text, uint32_t size, uint32_t cap, float dx = 0.0f) {
  // The position indexes both tables unchecked, so it must be one of the form's positions.
  draw(text, size, cap, ps2_float_add(string_x_tbl[position], dx), string_y_tbl[position]);
}

}  // namespace

extern "C" {

int32_t netEnter_UserInfomarion(uint32_t address) {
  NW_MENU_WORK* w = form(address);
  switch (w->step) {
    case step_build:
      entry_init(address);
      break;
    case step_form:
      entry_move(address);
      break;
    case step_leave:
      entry_exit(address);
      break;
    case step_done:
      // The step stays here, so further calls give the same result; until then the answer is -1.
      return w->result;
    default:
      break;
  }
  return -1;
}

void entry_init(uint32_t address) {
  NW_MENU_WORK* w = form(address);
  // Moving on first makes the build run once. Page, cursor and sub_step are not set here, so the
  // form starts from whatever the work holds in them.
  w->step = static_cast<uint8_t>(w->step + 1);
  net_screen_reset();
  nm_call::tk_bg_set();
  bool change = w->mode != 0;
  uint32_t page_text = port_slot_of(&::tk_eff0_mv);
  struct piece {
    int32_t number;
    int8_t page;
    bool placed;
    float x, y;
  };
  const piece pieces[] = {
      {change ? 17 : 14, 0, false, 0.0f, 0.0f},
      {change ? 33 : 31, 0, true, 68.77f, -0.5f},
      {change ? 18 : 15, 1, false, 0.0f, 0.0f},
      {change ? 34 : 32, 1, true, change ? -109.5f : -87.0f, 1.25f},
  };
  for (const piece& p : pieces) {
    WORK* o = tk_eff_set(0, p.number, page_text);
    if (o == nullptr) continue;
    NET_EFF* e = net_eff(o);
    e->link = address;
    // Each page has two pieces, and item tells which page a piece belongs to.
    e->item = p.page;
    if (p.placed) {
      e->x = p.x;
      e->y = p.y;
      e->z = 0.1f;
    }
  }
  if (WORK* o = tk_eff_set(0, 27, port_slot_of(&::tk_eff_cursor1_mv)); o != nullptr) net_eff(o)->link = address;
  nm_call::screen_fade_set(net_white, 60, net_fade_in);
}

void entry_move(uint32_t address) {
  NW_MENU_WORK* w = form(address);
  switch (w->sub_step) {
    case st_move:
      move_cursor(w);
      break;
    case st_act:
      act(w);
      break;
    case st_page:
      // The cursor must be chosen before the page flips, as both lines test the old page; the
      // other way round it would land on the page just left.
      w->cursor = w->page == 0 ? first_page1 : 0;
      w->page = w->page == 0 ? 1 : 0;
      go(w, st_move);
      break;
    case st_typing:
      typing(w);
      break;
    case st_d_mail:
      d_mail_choice(w);
      break;
    case st_missing:
      missing(w);
      break;
    case st_register:
      ask_register(w);
      break;
    default:
      break;
  }
}

void entry_exit(uint32_t address) {
  NW_MENU_WORK* w = form(address);
  if (w->sub_step == 0) {
    w->timer = 40;
    w->sub_step = 1;
    nm_call::screen_fade_set(net_white, 40, net_fade_out);
  }
  // The count starts in the same frame as the fade and has the same length, 40.
  if (w->sub_step <= 1 && net_counted_out(w->timer)) w->step = step_done;
}

void entry_disp_dataN(int32_t page) {
  const USER_PROF* u = user_profile();
  nm_call::nfSetColor(1);
  if (page == 0) {
    draw_at(0, u->number1, sizeof u->number1, sizeof u->number1 - 1);
    draw_at(1, u->text1, sizeof u->text1, 24);
    uint32_t age_chars = static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(tmp_age), sizeof tmp_age));
    // A one-digit age is moved 12 to the right.
    draw_at(pos_age, tmp_age, sizeof tmp_age, sizeof tmp_age, age_chars < 2 ? 12.0f : 0.0f);
    draw_at(pos_code7, u->code7, sizeof u->code7, 3);
    // The code is drawn in two parts: 1234567 gives 123 at the field's own x and 4567 at x 200.
    // With three digits or fewer the second part is left out.
    if (strnlen(reinterpret_cast<const char*>(u->code7), sizeof u->code7) > 3) {
      draw(u->code7 + 3, sizeof u->code7 - 3, 4, 200.0f, string_y_tbl[pos_code7]);
    }
    draw_at(4, u->text3, sizeof u->text3, 44);
  } else if (page == 1) {
    draw_at(6, u->text2, sizeof u->text2, 16);
    draw_at(pos_mail, u->mail_address, sizeof u->mail_address, 26);
    draw_at(8, u->number2, sizeof u->number2, sizeof u->number2 - 1);
    const uint8_t* choice = u->d_mail == 0 ? dummy_d_mail_yes : dummy_d_mail_no;
    draw_at(pos_d_mail, choice, sizeof dummy_d_mail_yes, sizeof dummy_d_mail_yes - 1);
  }
}

int32_t Check_InputLever(int32_t position) {
  uint16_t p = net_new_presses();
  uint8_t key = kbd[kbd_raw];
  uint32_t c;
  if ((p & 0x1) != 0 || key == key_up) {
    c = 1;
  } else if ((p & 0x2) != 0 || key == key_down) {
    c = 2;
  } else if ((p & 0x4) != 0 || key == key_left) {
    c = 3;
  } else if ((p & 0x8) != 0) {
    c = 4;
  } else if (key == key_tab) {
    c = (kbd[kbd_modifiers] & kbd_shift) != 0 ? 6 : 5;
  } else if (key == key_right) {
    c = 4;
  } else {
    c = 0;
  }
  if (c != 0) sound(sound_move);
  if (!net_index_ok("cursor_number_tbl", position, form_positions)) return position;
  // Each position has a row of seven: no input, up, down, left, right, tab, shift with tab. Down
  // at position 3 reads entry 7 * 3 + 2 = 23. Column 0 is looked up as well, so the table also
  // decides where an idle frame leaves the cursor.
  uint8_t next = cursor_number_tbl[lever_columns * static_cast<uint32_t>(position) + c];
  // A table value past the form's positions would take the cursor off every position table.
  return next < form_positions ? next : position;
}

int32_t Check_NecessaryInput() {
  const USER_PROF* u = user_profile();
  // Only the first byte of each text is tested, so a lone space counts as filled in. An age of 0
  // counts as missing.
  return u->number1[0] != 0 && u->text1[0] != 0 && u->code7[0] != 0 && u->text3[0] != 0 && u->age != 0 ? 1 : 0;
}

void Check_AttoMark() {
  USER_PROF* u = user_profile();
  constexpr uint32_t checked = sizeof u->mail_address - 1;
  uint32_t n = static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(u->mail_address), checked));
  int32_t at_sign = -1;
  bool full_stop = false, ok = true;
  for (uint32_t i = 0; i < n && ok; i++) {
    uint8_t c = u->mail_address[i];
    // The range tests come first because they keep the table index between 0 and 0x5F.
    if (c < 0x20 || c >= 0x80 || (mail_check_tbl[c - 0x20] & 0x80) != 0) ok = false;
    if (c == '@' && at_sign < 0) at_sign = static_cast<int32_t>(i);
    if (c == '.' && at_sign >= 0) full_stop = true;
  }
  if (ok && at_sign > 0 && full_stop) return;
  memset(u->mail_address, 0, sizeof u->mail_address);
  sound(sound_cancel);
}

int32_t str2money(uint32_t text) {
  uint32_t n = net_text_length(text, UINT32_MAX);
  const uint8_t* t = n != 0 ? port_at<const uint8_t>(text) : nullptr;
  // Digits are added from the right with a growing weight: 1,234 gives 4 + 30 + 200 + 1000 = 1234,
  // the comma taking no place. A space counts as a zero digit, so one after a 7 makes 70. Unsigned
  // sums let an overlong number wrap instead of overflowing a signed one.
  uint32_t sum = 0, weight = 1;
  for (uint32_t i = n; i-- > 0;) {
    uint8_t c = t[i];
    if (c == ',') continue;
    if (c == ' ') c = '0';
    if (c < '0' || c > '9') return -1;
    sum += static_cast<uint32_t>(c - '0') * weight;
    weight *= 10;
  }
  return static_cast<int32_t>(sum);
}

}  // extern "C"

// The three-letter name entry of a ranked result: its time limits, the banned names, the cursor
// blink, the common ending, the text display beside the side's half of the screen and the 3D
// display of the game-over screen.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/player_side_calls.h"
#include "game/flow/sys.h"
#include "game/flow/system_work.h"
#include "game/menus/ranking.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// Closes a three-letter name entry and drives its two displays from the side's PLW. pl_entry_mv
// calls the routine for the current name_step and then prints place and name, while
// name_time_limit counts two timers and ends the entry through slang_check or a random name, then
// ne_to_end. The objects built by name_entry_set follow name_step, rank_name and the name_sides
// bits, which ne_to_end changes. Control also runs the other way: the text side stands still while
// rank_hold is set, and entry_mv00 clears it when its entrance is over.
constexpr uint16_t start_button = 0x8000;
constexpr uint32_t entry_list = 5;
constexpr uint8_t position_ended = 5;
constexpr uint32_t banned_names = 21;
constexpr uint32_t random_banned = 17;
constexpr int16_t entry_frames = 120;
constexpr int16_t fade_delay = 20;
constexpr int16_t fade_frames = 100;
constexpr uint8_t no_model = 255;
constexpr int32_t cursor_model = 60;

// Object kinds of the 3D display, by WORK +35.
constexpr uint8_t kind_groove = 0;
constexpr uint8_t kind_place = 1;
constexpr uint8_t kind_letter = 2;
constexpr uint8_t kind_flash = 3;

uint8_t& sub_of(WORK* w) { return w->kind[0]; }  // +32
uint8_t& row_of(WORK* w) { return w->kind[1]; }  // +33
uint8_t& kind_of(WORK* w) { return w->kind[3]; }  // +35
float& alpha_step(WORK* w) { return *reinterpret_cast<float*>(w->data112); }  // +112
PLW* owner_side(const WORK* w) { return port_at<PLW>(w->target); }

// A code of the name buffer as the display uses it: outside the alphabet it shows as the blank.
uint8_t shown_code(uint8_t c) { return c < name_code_count ? c : name_blank; }

// A timer runs out in the frame where it was 1 or less.
bool runs_out(int16_t& timer) {
  // The old value decides, so a timer set to 40 reports true on the 40th call and one set to 1 on
  // the very next call.
  int16_t t = timer;
  timer = static_cast<int16_t>(t - 1);
  return t <= 1;
}

}  // namespace

// Checks a format that will receive one value: at most one conversion, c, d or x with an optional
// digit width, and a terminator inside size. "%02d" passes, with 0 and 2 skipped as width; "%s"
// fails on its letter and "%d%d" on the second conversion.
bool rank_char_format_ok(const uint8_t* f, uint32_t size) {
  int32_t conversions = 0;
  for (uint32_t i = 0; i < size; i++) {
    if (f[i] == 0) return conversions <= 1;
    if (f[i] != '%') continue;
    if (++i >= size) return false;
    if (f[i] == '%') continue;
    while (i < size && f[i] >= '0' && f[i] <= '9') i++;
    if (i >= size || (f[i] != 'c' && f[i] != 'd' && f[i] != 'x') || ++conversions > 1) return false;
  }
  return false;
}

namespace {

void put_char(int32_t x, int32_t y, int32_t colour, uint32_t value) {
  if (!rank_char_format_ok(anon_330_003CC738, sizeof anon_330_003CC738)) {
    port_asm_hole("anon_330_003CC738");
    return;
  }
  char text[32];
  snprintf(text, sizeof text, reinterpret_cast<const char*>(anon_330_003CC738), value);
  side_call::GTrPrint(x, y, colour, text);
}

void put_code(int32_t x, int32_t y, int32_t colour, uint8_t code) {
  put_char(x, y, colour, score_name_conv_tbl[shown_code(code)]);
}

// Marks all three cells as entered (bits 0 to 2); otherwise ne_to_end would blank the cells of a
// replacement name whose bits were not set.
void end_name(PLW* p) {
  p->name_letters = 7;
  p->rank_name[3] = name_blank;
}

WORK* display_object(PLW* p, uint8_t kind, uint8_t sub, uint8_t row) {
  WORK* w = Pull_work(nullptr, entry_list, pull_end);
  if (w == nullptr) return nullptr;
  w->move = port_slot_of(&name_entry_move);
  w->shown = 0;
  w->target = port_addr(p);
  kind_of(w) = kind;
  sub_of(w) = sub;
  row_of(w) = row;
  return w;
}

// Bit 0 wins when both bits are set, and side 1 is the answer whenever bit 0 is clear, so the
// display has to be built while the side's bit still stands.
PLW* entry_side() { return &player_work[(sys_work()->name_sides & 1) != 0 ? 0 : 1]; }

void add_to(float& v, float d) { v = ps2_float_add(v, d); }

void erase(WORK* w) { Push_work(w); }

// The three points of a motion table: entrance from +0, exit from the second point.
void motion(WORK* w, const float* pos, const float* rot, bool exit) {
  mdl_pos_set(w, pos + (exit ? 3 : 0));
  mdl_rot_set(w, rot + (exit ? 3 : 0));
}

// Rows 1-7 hold the neighbouring letters of the three cells, a little aside and behind.
void row_offsets(WORK* w, uint32_t row) {
  add_to(w->pos[1], add_y_tbl__400[row]);
  if (row == 0) return;
  add_to(w->pos[0], add_x_tbl__401[row]);
  w->pos[2] = ps2_float_sub(w->pos[2], 0.1f);
}

// Reads the live name, so the neighbour rows follow their cell as it changes. The row's offset
// wraps round the alphabet: code 1 with offset -3 gives -2, which becomes name_code_count - 2.
void letter_model(WORK* w, const PLW* p) {
  uint32_t sub = sub_of(w) & 3;
  uint32_t row = row_of(w) & 7;
  int32_t code = shown_code(p->rank_name[sub]);
  if (row != 0) {
    code += name_add_tbl__402[row];
    if (code < 0) code += name_code_count;
    if (code >= name_code_count) code -= name_code_count;
    if (code < 0 || code >= name_code_count) code = name_blank;  // an offset past one turn
  }
  w->shown = 1;
  int32_t model = name_cnv_tbl[code];
  if (model == no_model) w->shown = 0;
  // In the off half of the blink the cursor replaces the letter of the cell being entered. shown
  // is set again because a letter without a model has just hidden the object.
  if (row == 0 && p->name_step != position_ended && sub == p->name_step && p->name_shown == 0) {
    model = cursor_model;
    w->shown = 1;
  }
  w->frame_no = static_cast<int16_t>(model + 110);
  w->model = port_addr(&model_work[0]) + 160;
}

}  // namespace

void rank_random_name(uint8_t name[3]) {
  bool odd = (Rnd() & 1) != 0;
  name[0] = 2;
  name[1] = odd ? 0 : 14;
  name[2] = odd ? 15 : 12;
}

void name_entry_sound(int32_t id) {
  if (CS_Option_Work[12] != 0) VorqSnd_cm_sd_Req2(id, 8);
}

extern "C" {

// Returns 1 in the call that closes the entry, else 0. One timer at its end is enough: overall 300
// with idle 1 ends the entry, while 2 or more in both lets it go on.
int32_t name_time_limit(PLW* p) {
  if ((Psw[p->side_no & 1].sw_new & start_button) != 0) {
    // Start loads both timers with 1, which the test further down takes as run out, so the entry
    // ends in this same call.
    p->continue_count = 1;
    p->continue_frames = 1;
    name_entry_sound(146);
  }
  int16_t overall = p->continue_count;
  int16_t idle = p->continue_frames;
  p->continue_count = static_cast<int16_t>(overall - 1);
  p->continue_frames = static_cast<int16_t>(idle - 1);
  if (overall >= 2 && idle >= 2) return 0;
  for (uint32_t i = p->name_step; i < 3; i++) p->rank_name[i] = name_blank;
  if (p->name_letters != 0) {
    slang_check(p);
  } else {
    rank_random_name(p->rank_name);
    end_name(p);
  }
  ne_to_end(p);
  return 1;
}

// Compares three raw codes per entry and stops at the first match. Entry 5 gets a random name;
// entry 18 gets replacement 18 - 17 = 1, at byte 3 of slang_rename_tbl. A name without a match
// stays as it is.
void slang_check(PLW* p) {
  for (uint32_t k = 0; k < banned_names; k++) {
    if (memcmp(p->rank_name, &slang_tbl[3 * k], 3) != 0) continue;
    if (k < random_banned) {
      rank_random_name(p->rank_name);
    } else {
      memcpy(p->rank_name, &slang_rename_tbl[3 * (k - random_banned)], 3);
    }
    end_name(p);
    return;
  }
}

void ne_flash_reset(PLW* p) {
  p->name_shown = 1;
  p->blink_timer = 40;
}

// The letter is on for 40 calls and off for 20. After the end the timer is reloaded with 1, so
// name_shown flips on each call.
void ne_flash_sub(PLW* p) {
  if (!runs_out(p->blink_timer)) return;
  uint8_t was = p->name_shown;
  p->name_shown = static_cast<uint8_t>(was ^ 1);
  p->blink_timer = p->name_step == position_ended ? 1 : was == 1 ? 20 : 40;
}

// Setting name_step releases the 3D objects waiting to leave, and clearing the side's bit starts
// its flash objects. A blink_timer of 1 makes the next ne_flash_sub flip at once.
void ne_to_end(PLW* p) {
  p->blink_timer = 1;
  p->continue_count = entry_frames;
  p->continue_frames = 40;
  p->name_step = position_ended;
  sys_work()->name_sides &= static_cast<uint8_t>(~p->side_bit);
  for (uint32_t i = 0; i < 3; i++) {
    // A cell keeps its letter if its bit is set and it does not hold the end code; with
    // name_letters 3 the third cell becomes blank.
    if (p->rank_name[i] == name_end || (p->name_letters & (1u << i)) == 0) p->rank_name[i] = name_blank;
  }
  p->rank_name[3] = name_blank;
}

void pl_entry_mv(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  if (s->rank_hold != 0) return;
  port_table_call<void(PLW*)>(pl_entry_jp__292, p->name_step, "pl_entry_jp__292", p);
  bool right = p->side_no == 1;
  int32_t y = s->config_set;
  // The place counts from 0: 11 prints as 12, with tens 1 and units 2. Below 9 the tens are 0 and
  // print as a blank.
  uint32_t place = p->survival_place;
  uint32_t tens = (place + 1) / 10;
  put_code(right ? 429 : 71, y, 9, tens == 0 ? name_blank : static_cast<uint8_t>(name_digit0 + tens % 10));
  put_code(right ? 445 : 87, y, 9, static_cast<uint8_t>(name_digit0 + (place + 1) % 10));
  put_char(right ? 461 : 103, y, 9, score_rank_conv_tbl[place < 3 ? place : 3]);
  for (uint32_t i = 0; i < 4; i++) {
    uint8_t c = p->rank_name[i];
    int32_t colour = 9;
    // After the end the whole name alternates between two colours; before it, the current cell
    // blinks by changing its code instead.
    if (p->name_step == position_ended) {
      colour = p->name_shown == 1 ? 9 : 10;
    } else if (i == p->name_step && p->name_shown == 0) {
      c = c == name_unset ? name_blank : name_unset;
    }
    put_code(static_cast<int32_t>((right ? 493 : 135) + 16 * i), y, colour, c);
  }
}

// Builds 2 groove, 3 place and 4 letter objects and 7 rows of 3 neighbours, 30 in all, then the 3
// flashes. If Pull_work gives none, building stops there and the objects already made remain.
void name_entry_set() {
  PLW* p = entry_side();
  if (display_object(p, kind_groove, 0, 0) == nullptr) return;
  if (display_object(p, kind_groove, 1, p->result_groove) == nullptr) return;
  for (uint8_t sub = 0; sub < 3; sub++) {
    if (display_object(p, kind_place, sub, 0) == nullptr) return;
  }
  for (uint8_t sub = 0; sub < 4; sub++) {
    if (display_object(p, kind_letter, sub, 0) == nullptr) return;
  }
  for (uint8_t row = 1; row < 8; row++) {
    for (uint8_t sub = 0; sub < 3; sub++) {
      if (display_object(p, kind_letter, sub, row) == nullptr) return;
    }
  }
  name_entry_set2();
}

void name_entry_set2() {
  PLW* p = entry_side();
  for (uint8_t sub = 0; sub < 3; sub++) {
    WORK* w = display_object(p, kind_flash, sub, 0);
    if (w == nullptr) return;
    w->char_id = p->side_bit;
  }
}

void rate_add(WORK* w) {
  for (int k = 0; k < 3; k++) add_to(w->pos[k], w->rate[k]);
  add_to(w->angle[1], *reinterpret_cast<float*>(w->data112 + 4));
  add_to(w->angle[2], *reinterpret_cast<float*>(w->data112 + 8));
}

// Groove and place objects: 120 frames of entrance, a wait for the end of the entry, 20 frames of
// delay, then 100 of exit and fade. Hidden ones run through the same phases, so they are erased
// too.
void entry_mv00(WORK* w) {
  PLW* p = owner_side(w);
  switch (w->phase) {
    case 0: {
      w->timer0 = entry_frames;
      w->shown = 1;
      w->alpha = 1.0f;
      w->disp_flags |= 0x2d;
      motion(w, name_pos_tbl0, name_rot_tbl0, false);
      uint32_t sub = sub_of(w);
      if (kind_of(w) == kind_groove) {
        // The first groove object has row 0 and sub 0 and reads entry 0; the second reads
        // result_groove + 1, so groove 3 reads entry 4.
        uint32_t i = row_of(w) + sub;
        w->frame_no = i < port_data_size_name_mdl_tbl0 / 2 ? name_mdl_tbl0[i] : 0;
        if (i >= port_data_size_name_mdl_tbl0 / 2) w->shown = 0;  // a groove without a model
      } else {
        uint32_t place = p->survival_place;
        // For place 11, the twelfth, sub 0 takes frame 90 + 1 = 91, sub 1 takes 100 + 2 = 102 and
        // sub 2 takes 253.
        if (sub == 2) {
          w->frame_no = static_cast<int16_t>(place <= 2 ? 250 + place : 253);
        } else if (sub == 1) {
          w->frame_no = static_cast<int16_t>(100 + (place + 1) % 10);
        } else if (place < 9) {
          w->shown = 0;
        } else {
          w->frame_no = static_cast<int16_t>(90 + (place + 1) / 10);
        }
      }
      w->phase = 1;
      return;
    }
    case 1:
      rate_add(w);
      if (!runs_out(w->timer0)) return;
      w->phase = 2;
      sys_work()->rank_hold = 0;
      return;
    case 2:
      if (p->name_step != position_ended) return;
      w->timer0 = fade_delay;
      w->phase = 3;
      return;
    case 3:
      if (!runs_out(w->timer0)) return;
      // 100 steps of -0.01 bring alpha from 1.0 to about 0 just as the exit ends.
      alpha_step(w) = -0.01f;
      w->timer0 = fade_frames;
      motion(w, name_pos_tbl0, name_rot_tbl0, true);
      w->phase = 4;
      return;
    default:
      rate_add(w);
      add_to(w->alpha, alpha_step(w));
      if (runs_out(w->timer0)) erase(w);
      return;
  }
}

// Runs the phases of entry_mv00 for the letters. The cases break instead of returning so that
// letter_model refreshes the model each frame; the erase path returns because the work has been
// given back.
void entry_mv02(WORK* w) {
  PLW* p = owner_side(w);
  uint32_t row = row_of(w) & 7;
  const float* pos = &name_pos_tbl2[9 * (sub_of(w) & 3)];
  switch (w->phase) {
    case 0:
      w->timer0 = entry_frames;
      w->shown = 1;
      w->alpha = 1.0f;
      w->disp_flags |= 0x43d;
      motion(w, pos, name_rot_tbl2, false);
      if (row == 0) {
        w->scale_x = w->scale_y = w->scale_z = 1.0f;
        w->rgb[0] = w->rgb[1] = 1.0f;
        w->rgb[2] = 0.0f;
      } else {
        w->scale_x = w->scale_y = w->scale_z = 0.7f;
        w->rgb[0] = w->rgb[1] = w->rgb[2] = 0.5f;
      }
      // The offsets are added to pos, so they go in once after each motion call; added every frame
      // they would pile up.
      row_offsets(w, row);
      w->phase = 1;
      break;
    case 1:
      rate_add(w);
      if (runs_out(w->timer0)) w->phase = 2;
      break;
    case 2:
      if (p->name_step == position_ended) {
        w->timer0 = fade_delay;
        w->phase = 3;
      }
      break;
    case 3:
      if (runs_out(w->timer0)) {
        alpha_step(w) = -0.01f;
        w->timer0 = fade_frames;
        motion(w, pos, name_rot_tbl2, true);
        row_offsets(w, row);
        w->phase = 4;
      }
      break;
    default:
      rate_add(w);
      add_to(w->alpha, alpha_step(w));
      if (runs_out(w->timer0)) {
        erase(w);
        return;
      }
      break;
  }
  letter_model(w, p);
}

// Waits for the side's bit to go, so it reads the letter after ne_to_end has settled the name. Ten
// steps of 0.1 then take the colour from black to about 1.0, and ten calls later it is erased.
// rate[0] holds the colour step.
void entry_mv03(WORK* w) {
  PLW* p = owner_side(w);
  float& step = w->rate[0];
  switch (w->phase) {
    case 0: {
      if ((sys_work()->name_sides & w->char_id) != 0) return;
      uint32_t sub = sub_of(w) % 3;
      w->angle[2] = -20.0f;
      w->disp_flags = 1033;
      w->shown = 1;
      memcpy(w->pos, &flash_pos_tbl__449[3 * sub], 12);
      step = 0.1f;
      w->rgb[0] = w->rgb[1] = w->rgb[2] = 0.0f;
      w->timer0 = 10;
      uint8_t model = name_cnv_tbl[shown_code(p->rank_name[sub])];
      if (model == no_model) w->shown = 0;
      w->frame_no = static_cast<int16_t>(model + 179);
      w->phase = 1;
    }
      [[fallthrough]];
    case 1:
      for (float& c : w->rgb) add_to(c, step);
      if (!runs_out(w->timer0)) return;
      w->timer0 = 10;
      w->phase = 2;
      return;
    default:
      if (runs_out(w->timer0)) erase(w);
      return;
  }
}

}  // extern "C"

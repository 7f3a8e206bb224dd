// The battle cockpit's per-frame steps: base frame, bars, groove gauge root and name, round timer,
// groove-points score with its gain and loss effects, straight-win counter, round marks, side
// pictures and the training input display. Every piece is a work of list 5 or 6 showing one
// object of the cockpit model; the set-up routines create them, these steps move them.
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/cockpit.h"
#include "game/flow/sys.h"
#include "port/runtime/absent_services.h"

using namespace hud;

// Runs each cockpit piece as a small state machine: phase 0 sets up its picture, and later frames
// change only what the game state demands. The score counter splits the score into digits that the
// digit works read through their owner, and it charges points as the round timer falls. Such a
// charge raises a shared request flag and type, which the lamp and the two effect pieces pick up.
// pit02_mv08 clears the flag, so it has to run after them in the pass. The gauge root waits for a
// groove and then builds its own name and pieces.
hud::callees hud::calls;

namespace {

// The score counter keeps its seven digits, millions first, at +144; 255 is a blank digit.
constexpr uint32_t score_digits = 144;
constexpr uint8_t digit_blank = 255;

constexpr int32_t score_min = -999999;
// Seven digits above zero but six below it, so a negative score kept in this range leaves the
// millions digit blank.
constexpr int32_t score_max = 9999999;

uint8_t* digits_of(WORK* counter) { return &field<uint8_t>(counter, score_digits); }

// Only the flag is cleared at the end of the pass. The type stays, and the effect pieces keep
// comparing it with their own to notice a different request.
void raise_pulse(uint8_t type) {
  efct_req_flag = 1;
  efct_req_type = type;
}

}  // namespace

extern "C" {

void pit00_mv(WORK* w) {
  if (w->phase != 0) return;
  show_object(w, model_no__54[w->kind[0]]);
  w->phase = 1;
  w->shown = 1;
  if (w->kind[0] == 4) {
    // Sorted ahead of the other base pieces.
    w->pos[2] = -0.1f;
    w->disp_flags |= 0x1;
  }
}

void pit01_mv00(WORK* w) {
  PLW* p = plw_at(w->owner);
  switch (w->kind[3]) {
    case 0: calls.pit01_00(w, p); break;
    case 1: calls.pit01_01(w, p); break;
    case 2: calls.pit01_02(w, p); break;
    case 3: calls.pit01_03(w, p); break;
    case 4: calls.pit01_04(w); break;
    default: port_asm_hole("pit01_mv00 kind"); break;
  }
}

void pit01_mv01(WORK*) {}

void pit01_mv02(WORK* w) {
  if (w->phase != 0) return;
  PLW* p = plw_at(w->target);
  if (p->groove_kind == 255) return;  // no gauge yet: ask again next frame
  w->shown = 0;
  // Set before the pulls, so a gauge that could not be built completely is not built again next
  // frame.
  w->phase = 1;
  WORK* name = Pull_work(nullptr, 6, pull_end);
  if (name == nullptr) return;
  name->move = port_slot_of(&pit01_mv03);
  name->target = w->target;
  uint32_t kind = p->groove_kind;
  for (uint32_t i = 0; i < 4; i++) {
    // Eight numbers per groove kind, in two groups of four chosen by kind[1]: kind 2 with group 1
    // reads entries 20 to 23. A 0 marks an unused place.
    int16_t number = groove_gauge_mdl[kind * 8 + w->kind[1] * 4u + i];
    if (number == 0) continue;
    WORK* piece = Pull_work(nullptr, 6, pull_end);
    if (piece == nullptr) return;
    piece->move = port_slot_of(&pit01_mv02_00);
    piece->shown = 1;
    show_object(piece, number);
    piece->kind[1] = w->kind[1];
    piece->char_id = w->char_id;
    piece->rtn[2] = w->rtn[2];
    piece->target = w->target;
    if (number == 153) {
      set_scale(piece, 1.01f, 1.0f, 1.0f);
      piece->disp_flags |= 0x10;
    }
  }
  calls.gauge_pull(w, static_cast<int32_t>(kind));
}

void pit01_mv02_00(WORK*) {}

void pit01_mv03(WORK* w) {
  if (w->phase != 0) return;
  w->phase = 1;
  w->shown = 1;
  w->disp_flags |= 0x1;
  PLW* p = plw_at(w->target);
  if (p->groove_kind == 255) {
    // The work is given back here, so nothing may touch it afterwards.
    Push_work(w);
    return;
  }
  uint32_t side = p->side_no;
  if (p->groove == 6 || p->groove == 7) {
    // Grooves 6 and 7 have pictures of their own, objects 97 and 98, with an x for each side; the
    // others go by groove kind and keep the x they have.
    w->pos[0] = pos_x_tbl__609[(p->groove - 6) * 2 + side];
    show_object(w, p->groove + 91);
  } else {
    show_object(w, mdl_tbl__608[p->groove_kind * 2u + side]);
  }
}

void pit02_mv00(WORK* w) {
  SYSTEM_WORK* s = sys_work();
  if (w->phase == 0) {
    set_rgb(w, 1.0f, 1.0f, 1.0f);
    w->shown = 1;
    w->disp_flags |= 0x400;
    w->phase = 1;
  }
  // Tested in the same call as the set-up, so digits first run at 9 or less are red at once. Phase
  // 2 has no way back, which keeps them red even if the timer rises.
  if (w->phase <= 1 && s->round_timer <= 9) {
    set_rgb(w, 1.0f, 0.1875f, 0.0f);  // red for the rest of the round
    w->phase = 2;
  }
  if (s->timer_type == 3) {
    show_object(w, 196);
    return;
  }
  int32_t digit;
  switch (w->kind[3]) {
    case 0: digit = s->round_timer / 10; break;
    case 1: digit = s->round_timer % 10; break;
    default: digit = round_timer_calc(); break;
  }
  // Objects 40 to 49 are the digits 0 to 9: a timer of 47 shows 44 for the tens and 47 for the
  // ones.
  show_object(w, 40 + digit);
}

void pit02_mv02(WORK* w) {
  SYSTEM_WORK* s = sys_work();
  PLW* p = plw_at(w->target);
  if (w->phase == 0) {
    w->phase = 1;
    w->timer0 = s->round_timer;
  }

  int32_t points = static_cast<int32_t>(p->score);
  // Negated as unsigned, because the most negative int32 has no positive counterpart.
  uint32_t v = points < 0 ? 0u - static_cast<uint32_t>(points) : static_cast<uint32_t>(points);
  uint8_t* d = digits_of(w);
  uint32_t power = 1000000;
  bool leading = true;
  for (uint32_t i = 0; i < 7; i++, power /= 10) {
    uint32_t digit = (v / power) % 10;
    // The last four digits are always shown: 4500 becomes three blanks, 4, 5, 0, 0, and a score of
    // 0 shows 0000.
    if (digit != 0 || i >= 3) leading = false;
    d[i] = leading ? digit_blank : static_cast<uint8_t>(digit);
  }

  // Every count below 90 costs 500, unless nothing is at stake or a hit is being resolved.
  if (s->timer_type == 3 || s->ko_hold != 0) return;
  if (player_work[0].cc_flash != 0 || player_work[1].cc_flash != 0) return;
  if (s->versus != 0) return;
  if (s->round_timer >= 90 || s->round_timer >= w->timer0) return;
  // Remembered before the computer and mode tests, so counts that cost nothing are not charged
  // later. The earlier returns leave it alone: a timer that went from 80 to 77 during a hold costs
  // 500 once, not three times.
  w->timer0 = s->round_timer;
  if (p->cpu != 0 || s->game_mode == 3) return;
  int32_t next = points - 500;
  if (next < score_min) next = score_min;
  if (next > score_max) next = score_max;
  // The digits were split above, so the new score appears on the next frame.
  p->score = static_cast<uint32_t>(next);
  raise_pulse(2);
}

void pit02_mv02_sub(WORK* w) {
  WORK* counter = work_at(w->owner);
  const uint8_t* d = digits_of(counter);
  uint32_t kind = w->kind[3];
  if (kind <= 6) {
    uint8_t digit = d[kind];
    w->model = cockpit_model();
    // A blank is 255 and real digits stop at 9, so the top bit alone tells them apart.
    if (digit & 0x80) {
      w->shown = 0;
      return;
    }
    w->shown = 1;
    // The first four places use objects 21 to 30, the last three 62 to 71.
    show_object(w, (kind <= 3 ? 21 : 62) + digit);
    return;
  }
  static const int16_t fixed[4] = {32, 33, 35, 37};
  if (kind <= 10) {
    show_object(w, fixed[kind - 7]);
    return;
  }
  // The minus sign stands just left of the highest digit shown.
  if (static_cast<int32_t>(plw_at(counter->target)->score) >= 0) {
    w->shown = 0;
    show_object(w, 32);
    return;
  }
  // Blanks run from the left, so the rightmost blank decides: -4500 has d[2] blank and takes entry
  // 2, -45000 takes entry 1, and entry 3 serves a score with no blank.
  uint32_t entry = d[2] & 0x80 ? 2 : d[1] & 0x80 ? 1 : d[0] & 0x80 ? 0 : 3;
  w->shown = 1;
  show_object(w, 31);
  for (uint32_t i = 0; i < 3; i++) w->pos[i] = kigou_pos__306[entry * 3 + i];
}

void pit02_mv01(WORK* w) {
  if (w->phase == 0) {
    w->phase = 1;
    w->shown = 1;
    show_object(w, 20);
    w->disp_flags |= 0x4000;
  }
  // A new request restarts the lamp even in mid-scroll, and the switch below handles it in the
  // same frame.
  if (efct_req_flag != 0) {
    w->tex_scroll[0] = 0.0f;
    w->rtn[0] = 1;
    w->kind[2] = efct_req_type != 2 ? 1 : 0;
  }
  switch (w->rtn[0]) {
    case 1:
      w->rtn[0] = 2;
      w->rate[0] = 0.046875f;
      w->timer0 = 16;
      show_object(w, w->kind[2] == 1 ? 8 : 20);
      // Cleared, not toggled: a loss after a loss keeps the loss lamp.
      w->kind[2] = 0;
      break;
    case 2:
      w->tex_scroll[0] = fadd(w->tex_scroll[0], w->rate[0]);
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      // With timer0 starting at 16, the 17th scrolling step ends the run and puts the scroll back
      // to 0.
      if (w->timer0 < 0) {
        w->rtn[0] = 0;
        w->tex_scroll[0] = 0.0f;
      }
      break;
    default: break;
  }
}

void pit02_mv06(WORK* w) {
  if (w->phase == 0) {
    if (efct_req_flag == 0) return;
    w->phase = 1;
    w->kind[0] = efct_req_type;
    w->shown = 1;
    show_object(w, 34 + 2 * efct_req_type);
    w->timer0 = 8;
    return;
  }
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  // Ends early when another type is requested. A pulse of the same type does not lengthen the
  // display, since the flag is read only in phase 0.
  if (efct_req_type != w->kind[0] || w->timer0 < 0) {
    w->shown = 0;
    w->phase = 0;
  }
}

void pit02_mv05(WORK* w) {
  if (w->phase == 0) {
    if (efct_req_flag == 0) return;
    uint8_t type = efct_req_type;
    w->phase = 1;
    w->kind[0] = type;
    w->shown = 1;
    show_object(w, type == 2 ? 149 : 234);
    for (uint32_t i = 0; i < 3; i++) w->pos[i] = mv05_pos_tbl__397[type * 3u + i];
    if (sys_work()->config_choice != 0) w->pos[1] = 64.428f;
    set_scale(w, type == 0 ? 1.4f : 1.0f, 1.0f, 1.0f);
    set_rgb(w, 0.8f, 0.8f, 0.8f);
    w->rate[0] = 0.05f;
    w->timer0 = 8;
    w->disp_flags |= 0x411;
    return;
  }
  if (efct_req_type != w->kind[0]) {
    w->shown = 0;
    w->phase = 0;
    return;
  }
  // Three frames wider, five narrower, then gone.
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 < 0) {
    w->shown = 0;
    w->phase = 0;
    return;
  }
  // The width gains 3 * 0.05 and then loses 5 * 0.05: it goes from 1.0 to 1.15 to 0.9, or for type
  // 0 from 1.4 to 1.55 to 1.3.
  if (w->timer0 == 4) w->rate[0] = -w->rate[0];
  w->scale_x = fadd(w->scale_x, w->rate[0]);
}

void pit02_mv03(WORK* w) {
  show_object(w, 19);
  w->shown = 1;
}

void pit02_mv04(WORK* w) {
  SYSTEM_WORK* s = sys_work();
  PLW* p = plw_at(w->owner);
  if (s->game_mode == 7) {
    Push_work(w);
    return;
  }
  int32_t c = s->game_mode == 1 ? p->survival_wins : p->wins;
  if (c == 0) {
    w->shown = 0;
    // Back to phase 0, so the next win builds the piece afresh.
    w->phase = 0;
    return;
  }
  if (w->phase != 0) {
    if (c != w->timer0) {
      w->timer0 = static_cast<int16_t>(c);
      w->phase = 0;  // rebuilt next frame
    }
    return;
  }
  w->phase = 1;
  w->shown = 1;
  w->timer0 = static_cast<int16_t>(c);
  w->disp_flags |= 0x1;
  uint32_t side = p->side_no;
  switch (w->kind[0]) {
    case 0: show_object(w, (c >= 2 ? 104 : 237) + static_cast<int32_t>(side)); return;
    case 1:
      // 125 wins show objects 241, 242 and 245; 7 wins hide the hundreds and tens and show 247.
      show_object(w, 240 + c / 100);
      w->shown = c >= 100;
      break;
    case 2:
      show_object(w, 240 + (c % 100) / 10);
      w->shown = c >= 10;
      break;
    default: show_object(w, 240 + c % 10); break;
  }
  set_rgb(w, 1.0f, 0.78125f, 0.0f);
  w->disp_flags |= 0x401;
}

void pit02_mv07(WORK* w) {
  SYSTEM_WORK* s = sys_work();
  PLW* p = plw_at(w->owner);
  uint32_t mark = w->kind[1];
  if (w->phase == 0) {
    w->shown = 1;
    if (s->game_mode == 1 || s->match_format != 1) {
      Push_work(w);
      return;
    }
    w->phase = 1;
    w->disp_flags |= 0x1;
    w->pos[0] = mark_pos_tbl__436[mark * 2 + p->side_no];
    show_object(w, 73);
  }
  // Marks count from 0, so one round won lights mark 0 only. The count is read as signed, and a
  // negative one lights none.
  if (static_cast<int32_t>(mark) < static_cast<int8_t>(p->rounds_won)) show_object(w, 72);
}

void pit02_mv08(WORK* w) {
  SYSTEM_WORK* s = sys_work();
  if (s->match_format != 0 || s->game_mode == 1) {
    w->shown = 0;
  } else if (w->phase == 0) {
    w->phase = 1;
    w->shown = 1;
    show_object(w, 236);
    w->disp_flags |= 0x4001;
    w->pos[0] = w->side == 1 ? 95.853f : -95.853f;
    // One eighth of the texture per vitality level: level 3 scrolls to 0.375.
    w->tex_scroll[0] = fmul(fint(plw_at(w->target)->vitality_level), 0.125f);
  }
  // Last in list 5: a pulse is seen by the readers during exactly one pass.
  efct_req_flag = 0;
}

void draw_cmdbuff() {
  uint8_t which = sys_work()->input_disp;
  // Bit 0 asks for the first player's inputs and bit 1 for the second's, so 3 draws both.
  if (which & 1) calls.cmdbuffsubput(&player_work[0]);
  if (which & 2) calls.cmdbuffsubput(&player_work[1]);
}

}  // extern "C"

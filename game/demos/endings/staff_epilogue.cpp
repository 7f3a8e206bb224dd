// The epilogue of the extra-boss endings' staff roll: a controller that shows the winning team's
// members one by one, each as a model of three parts with its name in letters and three lines
// of text, then stretches and goes, with the model that follows it.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/staff_roll.h"
#include "game/flow/system_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

namespace ec = ending_call;

// The controller's model by groove 0-5.
constexpr uint8_t eplogue_mdl_tbl[6] = {31, 31, 31, 32, 32, 32};

constexpr int32_t name_cell_base = 48;
constexpr int16_t first_pause = 30;
constexpr int16_t line_frames = 300;
constexpr int16_t line_pause = 30;
constexpr int16_t member_pause = 60;
// 32 steps of 0.03125 add exactly 1.0, so scale_y grows from 1.0 to 2.0; changing one of the pair
// changes the final height.
constexpr int16_t stretch_frames = 32;
constexpr float stretch_step = 0.03125f;
constexpr uint8_t last_line = 2;
constexpr int32_t message_base = 48;

constexpr uint32_t controller_flags = 0x11;  // position, scale
constexpr uint32_t part_flags = 0x21;        // position, alpha
constexpr uint32_t follower_flags = 0x11;
constexpr uint32_t letter_flags = 0x4031;    // position, scale, alpha, texture offset
constexpr uint32_t follower_model = 39;
constexpr uint32_t letter_model = 33;
constexpr int32_t part_model_base = 44;
constexpr float part_fade = 0.033333335f;
constexpr int16_t part_fade_frames = 30;
constexpr int16_t part_hold = 870;
constexpr uint8_t owner_gone = 3;  // the follower's owner's phase
constexpr uint8_t part_gone = 5;   // a name letter's owner's phase

// The winning side's record, or nullptr (one hole) when +319 names no side.
PLW* winner() {
  int32_t side = sys_work()->demo_winner;
  if (!staff_inside(static_cast<uint32_t>(side), 2, "staff roll winner")) return nullptr;
  return &player_work[side];
}

// Team member m's character id, or -1 (one hole) past the team's four places.
int32_t member_char(const PLW& p, uint32_t member) {
  if (!staff_inside(member, sizeof p.team_char, "staff roll team member")) return -1;
  return p.team_char[member];
}

WORK* owner_of(WORK* w) {
  if (!port_in_memory(w->owner, sizeof(WORK))) {
    port_asm_hole("staff roll owner");
    return nullptr;
  }
  return work_at(w->owner);
}

// speed_x and speed_y carry no motion in the controller: speed_x holds three times the character
// id and speed_y the member's place in the team. Character 5 on its last line puts message 15 + 2
// + 48 = 65.
void show_line(WORK* w) {
  ec::dm_mes_put(w->speed_x + staff_index(w) + message_base, 0, mes_pos_tbl__388);
}

void next_line(WORK* w) {
  staff_index(w) = 0;
  w->timer0 = line_frames;
  staff_sub_phase(w) = 1;
}

// Sub-phases of the controller's phase 1: pause, a line, the pause after it.
void epilogue_lines(WORK* w, PLW& p) {
  // The timer drops before the test for a negative value, so a wait of n ends on call n + 1: a
  // line stays for 301 frames and a pause between lines for 31.
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  bool ended = w->timer0 < 0;
  switch (staff_sub_phase(w)) {
    case 0:
      if (!ended) break;
      w->speed_y = 0;
      next_line(w);
      w->speed_x = 3 * member_char(p, 0);
      break;
    case 1:
      if (ended) {
        staff_sub_phase(w) = 2;
        w->timer0 = staff_index(w) == last_line ? member_pause : line_pause;
      }
      show_line(w);
      break;
    case 2: {
      if (!ended) break;
      if (staff_index(w) < last_line) {
        staff_index(w)++;
        w->timer0 = line_frames;
        staff_sub_phase(w) = 1;
        break;
      }
      // Counts the member just finished: after place 1 of a team of two, speed_y is 2 and equals
      // team_count, which ends the text.
      w->speed_y++;
      if (w->speed_y == p.team_count) {
        staff_step_b(w) = stretch_step;
        w->timer0 = stretch_frames;
        w->phase = 2;
        staff_sub_phase(w) = 0;
        break;
      }
      next_line(w);
      int32_t c = member_char(p, static_cast<uint32_t>(w->speed_y));
      // A failed lookup keeps the previous member's messages, and staff_model_sub3 makes no model
      // for that place either.
      if (c >= 0) w->speed_x = 3 * c;
      staff_model_sub3(staff_kind_member, w->speed_y);
      break;
    }
    default:
      break;
  }
}

}  // namespace

extern "C" {

// Makes one member's display: three parts of the given kind, then the letters of the character's
// name, tied to part 0. If Pull_work runs out of objects it stops there, and whatever was already
// made stays.
void staff_model_sub3(int32_t kind, int32_t member) {
  PLW* p = winner();
  if (!p) return;
  int32_t c = member_char(*p, static_cast<uint32_t>(member));
  if (c < 0) return;
  uint32_t cell = static_cast<uint32_t>(c + name_cell_base);
  if (!staff_inside(cell, sizeof name_tbl_ad / 4, "name_tbl_ad")) return;
  WORK* part0 = nullptr;
  // Counts 2, 1, 0, so part0 ends up holding part 0, the owner the letters are given below.
  for (uint8_t part = 3; part-- > 0;) {
    WORK* w = Pull_work(nullptr, staff_list_front, pull_top);
    if (!w) return;
    staff_object(w, static_cast<uint8_t>(kind));
    staff_id(w) = static_cast<uint8_t>(member);
    staff_variant(w) = part;
    part0 = w;
  }
  // A letter keeps only its place in the name and the table cell; staff_mv0a looks up its font
  // code and x offset from these two on its first call.
  for (uint32_t i = 0; i < pos_tbl_num[cell]; i++) {
    WORK* l = Pull_work(part0, staff_list_front, pull_next);
    if (!l) return;
    staff_object(l, staff_kind_name_letter);
    staff_variant(l) = static_cast<uint8_t>(i);
    staff_id(l) = static_cast<uint8_t>(cell);
    l->owner = port_addr(part0);
  }
}

// Phase 0 sets up, 1 runs the text, 2 stretches, and 3 releases on the following call. Phase 3 has
// to last until that call, because staff_mv09 goes away on seeing it.
void eplogue_mv(WORK* w) {
  PLW* p = winner();
  if (!p) {
    staff_drop(w);
    return;
  }
  switch (w->phase) {
    case 0: {
      w->timer0 = first_pause;
      w->shown = 1;
      w->phase = 1;
      w->data138 = 1;
      w->pos[2] = 58.0f;
      w->scale_x = w->scale_y = w->scale_z = 1.0f;
      w->disp_flags |= controller_flags;
      uint32_t side = static_cast<uint32_t>(sys_work()->demo_winner);
      uint32_t g = p->team_groove;
      if (g == 6 || g == 7) {
        // Grooves 6 and 7 are replaced by a byte of the system record, two bytes per side: side 1
        // with groove 7 reads byte 470 + 2 + 7 = 479. winner() has already limited side to 0 or 1.
        // A 6 found there counts as 0.
        g = sys_bytes()[470 + 2 * side + g];
        if (g == 6) g = 0;
      }
      // An edited groove that stands for no groove 0-5 leaves the controller without a model.
      if (g < sizeof eplogue_mdl_tbl) {
        w->model = staff_model_set_address();
        w->frame_no = eplogue_mdl_tbl[g];
      }
      staff_model_sub3(staff_kind_member, 0);
      break;
    }
    case 1:
      epilogue_lines(w, *p);
      break;
    case 2:
      w->scale_y = ps2_float_add(w->scale_y, stretch_step);
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 <= 0) w->phase = 3;
      break;
    default:
      Push_work(w);
      break;
  }
}

// One part of a member's model: hidden for 30 calls, fading in for 30, held for 871, fading out
// for 31. With its set-up and release calls that makes 964, less than the 1026 frames
// epilogue_lines spends on a member, so one model is gone before the next is made.
void staff_mv08(WORK* w) {
  switch (w->phase) {
    case 0: {
      uint32_t part = staff_variant(w);
      if (!staff_inside(part, sizeof pos_z_tbl__470 / 4, "pos_z_tbl__470")) {
        staff_drop(w);
        return;
      }
      staff_step_b(w) = part_fade;
      w->timer0 = part_fade_frames;
      w->pos[0] = -1.6823f;
      w->pos[1] = 1.1642f;
      w->shown = 1;
      w->phase = 1;
      w->model = staff_model_set_address();
      w->disp_flags |= part_flags;
      // Chosen by place in the team, not by character: member 1, part 2 gives 3 + 2 + 44 = 49.
      w->frame_no = static_cast<int16_t>(3 * staff_id(w) + part + part_model_base);
      w->pos[2] = ps2_float_add(0.0f, pos_z_tbl__470[part]);
      w->alpha = 0.0f;
      break;
    }
    case 1:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 <= 0) {
        w->timer0 = part_fade_frames;
        w->phase = 2;
      }
      break;
    case 2:
      w->alpha = ps2_float_add(w->alpha, staff_step_b(w));
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 <= 0) {
        w->timer0 = part_hold;
        w->alpha = 1.0f;
        w->phase = 3;
      }
      break;
    case 3:
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 < 0) {
        staff_step_b(w) = -part_fade;
        w->timer0 = part_fade_frames;
        w->phase = 4;
      }
      break;
    case 4:
      w->alpha = ps2_float_add(w->alpha, staff_step_b(w));
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      // Unlike the fade-in, this one takes a 31st step, to about -0.033, which the write of 0.0
      // replaces before the call ends.
      if (w->timer0 < 0) {
        w->alpha = 0.0f;
        w->phase = 5;
      }
      break;
    default:
      Push_work(w);
      break;
  }
}

// Copies its owner's position and scale on each call, so it stretches along with the controller,
// and leaves when it finds the owner in phase 3.
void staff_mv09(WORK* w) {
  if (w->phase == 0) {
    w->frame_no = follower_model;
    w->shown = 1;
    w->phase = 1;
    w->model = staff_model_set_address();
    w->disp_flags |= follower_flags;
  }
  WORK* o = owner_of(w);
  if (!o) {
    staff_drop(w);
    return;
  }
  memcpy(w->pos, o->pos, sizeof w->pos);
  w->scale_x = o->scale_x;
  w->scale_y = o->scale_y;
  w->scale_z = o->scale_z;
  if (o->phase == owner_gone) Push_work(w);
}

// One letter of a member's name. The tables are read once; after that it copies part 0's alpha,
// from its first call on, so name and model fade together.
void staff_mv0a(WORK* w) {
  if (w->phase == 0) {
    uint32_t cell = staff_id(w), i = staff_variant(w);
    // The order matters: cell is checked before it indexes the tables, and i before an address is
    // built from it.
    if (!staff_inside(cell, sizeof pos_tbl_ad / 4, "pos_tbl_ad") ||
        !staff_inside(i, pos_tbl_num[cell], "pos_tbl_num") ||
        !port_in_memory(pos_tbl_ad[cell] + 4 * i, 4) || !port_in_memory(name_tbl_ad[cell] + i, 1)) {
      // staff_inside reports its own failures, so this hole is raised only when both indices are
      // good and the address is not.
      if (cell < sizeof pos_tbl_ad / 4 && i < pos_tbl_num[cell]) port_asm_hole("name_tbl_ad name");
      staff_drop(w);
      return;
    }
    w->frame_no = letter_model;
    w->phase = 1;
    w->shown = 1;
    w->model = staff_model_set_address();
    w->disp_flags |= letter_flags;
    float x;
    memcpy(&x, port_at<uint8_t>(pos_tbl_ad[cell] + 4 * i), 4);  // the disc's lists need not be aligned
    w->pos[0] = ps2_float_add(0.1472f, x);
    w->pos[1] = 0.5947f;
    w->pos[2] = 79.0f;
    staff_font_cell(w, *port_at<uint8_t>(name_tbl_ad[cell] + i));
    w->alpha = 1.0f;
    w->scale_x = w->scale_y = 0.15f;
    w->scale_z = 1.0f;
  }
  WORK* o = owner_of(w);
  if (!o) {
    staff_drop(w);
    return;
  }
  if (o->phase == part_gone) {
    Push_work(w);
  } else {
    w->alpha = o->alpha;
  }
}

}  // extern "C"

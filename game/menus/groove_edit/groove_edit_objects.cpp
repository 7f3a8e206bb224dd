// The groove edit's screen objects: gr_edit_move runs the behaviour of each object's kind; menu
// items, bars and emblems follow the menu cursors, the editor pages' cursor, labels and marks
// follow ge_no and the edit buffers, and the points display shows the slot's points.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/fl_math.h"
#include "game/menus/groove_edit/groove_edit.h"
#include "game/menus/menu_calls.h"
#include "game/menus/select_items.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// These are entries of op_argb_tbl as ge_colour takes them. The table has 14 entries, so 13 is the
// last one that can be named without being reported and ignored.
constexpr int32_t colour_item = 5, colour_cursor = 7, colour_chosen = 8, colour_held = 13;
constexpr int16_t follow_frames = 6;
constexpr int16_t fly_frames = 10;
constexpr int16_t slide_frames = 30;
constexpr uint8_t slot_menu_step = 3;
constexpr int32_t marker_cells_a_page = 13;

float f(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// The count is tested before it drops: a timer set to 6 is seen as 6, 5, 4, 3, 2, 1 and the sixth
// call returns true, leaving 0.
bool wait_ends(int16_t& t) { return t-- <= 1; }

// The work is not given back here. It stays in its list, hidden, until the object's next call,
// where released() sees phase 99 and pushes it back.
void erase(GE_WORK* g) {
  g->shown = 0;
  g->phase = ge_phase_erase;
}

// Phase 99 gives the work back; true when it did.
bool released(GE_WORK* g) {
  if (g->phase != ge_phase_erase) return false;
  // Once pushed, the work belongs to the pool again, so a behaviour must return without touching
  // it when this function says true.
  Push_work(ge_as_work(g));
  return true;
}

// The removal tests by lifetime: the main menu's page, the slot menu, an editor page.
bool menu_gone(GE_WORK* g) { return ge_call::op_dead_check(ge_as_work(g)) != 0; }
bool slot_menu_gone(GE_WORK* g) {
  // Any other sub-step ends the slot menu's objects, with no closing movement.
  if (ge_sub_step() == slot_menu_step) return false;
  erase(g);
  return true;
}
bool page_gone(GE_WORK* g) { return ge_call::edit_dead_check(ge_as_work(g)) != 0; }

// A 6-frame follow of `watched` through `seen` (byte 32, or 33 for the labels): every change
// restarts the wait; true in the frame the new look is due.
bool follow_byte(GE_WORK* g, uint8_t& seen, int32_t watched) {
  // Objects not yet started, or already marked for erasure, are left alone; otherwise a phase of
  // 99 could be overwritten and the work would not be released.
  if (g->phase != 1 && g->phase != 2) return false;
  // The watched value is compared as a byte, because that is how it is stored; a cursor of -1 is
  // kept and matched as 255.
  if (static_cast<uint8_t>(watched) != seen) {
    seen = static_cast<uint8_t>(watched);
    // The frame that sees the change does not count down. With no further change the new look
    // comes on the sixth call after it, so a cursor running quickly over several rows leaves no
    // trail of updates.
    g->timer = follow_frames;
    g->phase = 2;
    return false;
  }
  if (g->phase == 2 && wait_ends(g->timer)) {
    g->phase = 1;
    return true;
  }
  return false;
}

bool follow(GE_WORK* g, int32_t watched) { return follow_byte(g, g->ge_value, watched); }
// Switch labels need this second byte because their ge_value already holds the switch value they
// stand for.
bool follow_no(GE_WORK* g) { return follow_byte(g, g->seen, ge_no); }

// Phase 0: shown, on to phase 1; true while the kind's set-up is due.
bool starting(GE_WORK* g) {
  // The creators leave shown at 0, so an object becomes visible from its first run of behaviour,
  // in the same call that finishes its set-up.
  if (g->phase != 0) return false;
  g->shown = 1;
  g->phase = 1;
  return true;
}

template <size_t N>
bool float_at(const float (&table)[N], int32_t i, float* out, const char* name) {
  if (i < 0 || static_cast<size_t>(i) >= N) {
    port_asm_hole(name);
    return false;
  }
  *out = table[i];
  return true;
}

int32_t page_of(const GE_WORK* g) { return g->ge_page; }

// ge_018_ge of the object's page: the first row that is a button.
bool first_button(const GE_WORK* g, int32_t* t) {
  // On false, t is left unset, so callers must give up before reading it.
  int32_t p = page_of(g);
  if (p >= static_cast<int32_t>(sizeof ge_018_ge)) {
    port_asm_hole("ge_018_ge");
    return false;
  }
  *t = ge_018_ge[p];
  return true;
}

uint8_t held_gauge() { return static_cast<uint8_t>(ge_gauge[ge_slot()]); }

// ---- fly-in and spin (kinds 3, 6, 10) ----

void fly_in_start(GE_WORK* g, const float (&target)[3], uint32_t flags) {
  const float start[3] = {50.0f, 30.0f, 150.0f};
  memcpy(g->pos, start, sizeof start);
  g->timer = fly_frames;
  g->rot[0] = g->rot[1] = 360.0f;
  g->step[0] = g->step[1] = 36.0f;
  // A tenth of the distance goes on each of the ten frames. For a target x of -70 the step is (-70
  // - 50) / 10 = -12, and ten steps bring 50 to -70, while 360 degrees less ten times 36 brings
  // the rotation to 0.
  for (int32_t i = 0; i < 3; i++) g->speed[i] = ps2_float_div(ps2_float_sub(target[i], start[i]), 10.0f);
  g->draw_flags |= flags;
}

// Phase 1 travels; phase 2 spins, its y on the table value `y`.
void fly_in_move(GE_WORK* g, bool set_z, float z, bool have_y, float y) {
  if (g->phase == 1) {
    // A timer of 10 gives ten moves, counting 9 down to 0. The eleventh call finds -1 and settles
    // the object instead of moving it.
    if (--g->timer >= 0) {
      g->rot[0] = ps2_float_sub(g->rot[0], g->step[0]);
      g->rot[1] = ps2_float_sub(g->rot[1], g->step[1]);
      for (int32_t i = 0; i < 3; i++) g->pos[i] = ps2_float_add(g->pos[i], g->speed[i]);
      return;
    }
    // Rotation is set exactly, so no rounding from the ten subtractions is carried into the spin.
    g->rot[0] = g->rot[1] = 0.0f;
    g->timer2 = 0;
    g->phase = 2;
    if (set_z) g->pos[2] = z;
    return;
  }
  if (g->phase != 2) return;
  int32_t spin = g->timer2 + 4;
  // The angle climbs by 4 and 360 itself is kept; the next sum, 364, becomes 0. The x rotation
  // uses twice the angle, so it makes two turns for one about y.
  g->timer2 = static_cast<int16_t>(spin >= 361 ? 0 : spin);
  g->rot[1] = f(g->timer2);
  g->rot[0] = f(2 * g->timer2);
  // A cursor move is followed at once here, without the 6-frame wait. During the flight the target
  // stays the one chosen at the start, and the first spinning frame corrects y.
  if (have_y) g->pos[1] = y;
}

using lifetime = bool (*)(GE_WORK*);

// An emblem flies to (x, y_table[row], z) and then spins; its y follows the table's row.
void emblem(GE_WORK* g, lifetime gone, const float* y_table, size_t rows, int32_t row, const char* name, float x,
            float z, bool set_z, uint32_t flags) {
  // The row is looked up on every call, since the cursor may have moved. A row outside the table
  // is reported, gives a flight towards y 0 and leaves y alone during the spin.
  float y = 0.0f;
  bool have_y = row >= 0 && static_cast<size_t>(row) < rows;
  if (have_y) {
    y = y_table[row];
  } else {
    port_asm_hole(name);
  }
  if (starting(g)) {
    const float target[3] = {x, y, z};
    fly_in_start(g, target, flags);
  }
  if (gone(g)) return;
  fly_in_move(g, set_z, z, have_y, y);
}

// A menu item coloured 7 on the watched cursor, else 5, 6 frames after the cursor moves.
void menu_item(GE_WORK* g, lifetime gone, int32_t cursor) {
  if (starting(g)) {
    // Recording the cursor at set-up keeps follow() from taking the first comparison as a change
    // and restarting the wait.
    g->ge_value = static_cast<uint8_t>(cursor);
    ge_colour(g, g->ge_item == cursor ? colour_cursor : colour_item);
  }
  if (gone(g)) return;
  if (follow(g, cursor)) ge_colour(g, g->ge_item == cursor ? colour_cursor : colour_item);
}

// A cursor bar at (0, y_table[cursor], 0), 6 frames after the cursor moves.
void cursor_bar(GE_WORK* g, lifetime gone, const float* y_table, size_t rows, int32_t cursor, const char* name) {
  // Used both at set-up and when a follow comes due. A cursor outside the table is reported and
  // the bar keeps its last position.
  auto place = [&]() {
    if (cursor < 0 || static_cast<size_t>(cursor) >= rows) {
      port_asm_hole(name);
      return;
    }
    g->pos[0] = 0.0f;
    g->pos[1] = y_table[cursor];
    g->pos[2] = 0.0f;
  };
  if (starting(g)) {
    g->ge_value = static_cast<uint8_t>(cursor);
    place();
  }
  if (gone(g)) return;
  if (follow(g, cursor)) place();
}

void still(GE_WORK* g, lifetime gone) {
  starting(g);
  gone(g);
}

// ---- the editor pages' labels ----

void row_label_colour(GE_WORK* g) {
  // Page 0 marks two things at once, the cursor and the gauge held by the slot. The row that is
  // both flashes; otherwise the cursor's colour wins over the held one.
  if (g->ge_page == 0) {
    bool on = g->ge_item == ge_no;
    bool held = static_cast<uint8_t>(g->ge_item) == held_gauge();
    if (on && held) {
      ge_call::op_item_flash_sub(ge_as_work(g));
    } else {
      ge_colour(g, on ? colour_cursor : held ? colour_chosen : colour_item);
    }
    return;
  }
  ge_colour(g, g->ge_item == ge_no ? colour_cursor : colour_item);
}

void switch_label(GE_WORK* g, int32_t page) {
  if (starting(g)) {
    g->sub_step = 0;
    g->seen = static_cast<uint8_t>(ge_no);
  }
  if (page_gone(g)) return;
  // This must run before the phase test: a cursor change moves the label to phase 2 in this very
  // call, which holds the old colour until the wait ends. In phase 1 the colour is renewed every
  // frame, so an edited switch shows without a cursor move.
  bool due = follow_no(g);
  if (g->phase == 1 || due) {
    if (page == 1) {
      ge_model_012_sub(ge_as_work(g));
    } else {
      ge_model_013_sub(ge_as_work(g));
    }
  }
}

// Colour of a switch label: v is the switch's buffer byte.
void switch_label_colour(GE_WORK* g, uint8_t v) {
  // A label lights when the value it stands for equals the switch's byte. With v = 1 on the
  // cursor's row, the label for 1 flashes and the label for 0 takes colour 7; on other rows they
  // take 8 and 5.
  bool current = g->ge_value == v;
  if (g->ge_item == ge_no) {
    if (current) {
      ge_call::op_item_flash_sub(ge_as_work(g));
    } else {
      ge_colour(g, colour_cursor);
    }
    return;
  }
  ge_colour(g, current ? colour_chosen : colour_item);
}

void gauge_picture_colour(GE_WORK* g) {
  uint8_t kind = static_cast<uint8_t>(g->ge_item);
  // The cursor's colour hides the held one, so the held gauge's picture shows colour 13 once the
  // cursor is elsewhere.
  ge_colour(g, g->ge_item == ge_no ? colour_cursor : kind == held_gauge() ? colour_held : colour_item);
}

bool page_three_chosen(const GE_WORK* g) {
  int32_t item = g->ge_item;
  // An item outside 0..9 answers false rather than reading another slot's bytes.
  if (item < 0 || item >= ge_page3_items) return false;
  return ge_page3_buffer(ge_slot())[item] == 0;
}

void points_text(float x, const char* text) { menu_call::nfDisp_Sprite(np, x, 336.0f, 11.0f, port_addr(text)); }

}  // namespace

extern "C" {

// new_object stores this routine as every object's move, and ge_kind picks the behaviour. The
// table's size is passed in 4-byte entries to bound the index.
void gr_edit_move(WORK* w) {
  port_table_call<void(WORK*)>(gr_mode_move_jp__751, sizeof gr_mode_move_jp__751 / 4, ge_work(w)->ge_kind,
                               "gr_mode_move_jp__751", w);
}

void ge_model_000(WORK* w) {
  GE_WORK* g = ge_work(w);
  // The release test comes first in each behaviour, so an object erased in one call is given back
  // at the start of the next.
  if (released(g)) return;
  still(g, menu_gone);
}

void ge_model_001(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  menu_item(g, menu_gone, ge_menu_cursor());
}

void ge_model_002(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  cursor_bar(g, menu_gone, ge_model_002_y, 4, ge_menu_cursor(), "ge_model_002_y");
}

void ge_model_003(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  emblem(g, menu_gone, ge_model_003_y, 4, ge_menu_cursor(), "ge_model_003_y", -70.0f, -100.0f, true,
         draw_rot_x | draw_rot_y);
}

// Same behaviour as kind 1, but it follows the record slot in mc_id and lives as long as the slot
// menu's sub-step.
void ge_model_004(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  menu_item(g, slot_menu_gone, ge_slot());
}

void ge_model_005(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  cursor_bar(g, slot_menu_gone, ge_model_005_y, 2, ge_slot(), "ge_model_005_y");
}

void ge_model_006(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  emblem(g, slot_menu_gone, ge_model_006_y, 2, ge_slot(), "ge_model_006_y", -6.5f, -13.0f, true,
         draw_rot_x | draw_rot_y);
}

void ge_model_007(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  still(g, slot_menu_gone);
}

void ge_model_008(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  still(g, page_gone);
}

void ge_model_009(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  if (starting(g)) {
    g->ge_value = static_cast<uint8_t>(ge_no);
    g->draw_flags |= draw_scale | ge_draw_alpha;
    g->flash_count = 0;
    g->scale[0] = g->scale[2] = 1.0f;
    g->scale[1] = g->ge_page == 0 ? 0.95f : 1.0f;
    g->alpha = 1.0f;
    // The marker is placed at once here; later moves wait for the follow below.
    ge_model_009_sub(w);
  }
  if (page_gone(g)) return;
  // A resting marker just flashes. While a cursor change is waiting the flash stands still, and
  // the marker keeps its old place and opacity until the follow comes due.
  if (g->phase == 1 && static_cast<uint8_t>(ge_no) == g->ge_value) {
    ge_model_009_flash(w);
    return;
  }
  if (follow(g, ge_no)) ge_model_009_sub(w);
}

void ge_model_010(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  int32_t p = g->ge_page;
  if (p > 2) {
    // No table row for this page: the emblem stays hidden.
    port_asm_hole("ge_model_010_xz");
    g->shown = 0;
    page_gone(g);
    return;
  }
  // The scale has to be set before emblem() runs, because its start moves the phase on to 1. Page
  // 2 keeps scale 1 and leaves out the draw_scale flag.
  if (g->phase == 0) {
    static const float scales[3] = {0.95f, 0.8f, 1.0f};
    g->scale[0] = g->scale[1] = scales[p];
  }
  uint32_t flags = p < 2 ? draw_rot_x | draw_rot_y | draw_scale : draw_rot_x | draw_rot_y;
  // The table holds 13 rows a page: page 1 with ge_no 4 reads row 17. Without the range test,
  // ge_no 13 on page 0 would read page 1's first row; -1 makes emblem() report it instead.
  int32_t row = ge_no >= 0 && ge_no < marker_cells_a_page ? marker_cells_a_page * p + ge_no : -1;
  emblem(g, page_gone, ge_model_010_y, sizeof ge_model_010_y / 4, row, "ge_model_010_y", ge_model_010_xz[2 * p],
         ge_model_010_xz[2 * p + 1], false, flags);
  // Hides the emblem while the cursor has no row and shows it again afterwards. An erased object
  // is skipped so that it is not made visible again before its release.
  if (g->phase != ge_phase_erase) g->shown = row >= 0 ? 1 : 0;
}

void ge_model_011(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  if (starting(g)) {
    g->sub_step = 0;
    g->ge_value = static_cast<uint8_t>(ge_no);
    ge_colour(g, g->ge_item == ge_no ? colour_cursor : colour_item);
    // These are the last rows of the 10, 9 and 13 labels the creators make for the three pages;
    // that label gets an x of its own.
    static const int8_t last_button[3] = {9, 8, 12};
    if (g->ge_page < 3 && g->ge_item == last_button[g->ge_page]) g->pos[0] = 8.54f;
  }
  if (page_gone(g)) return;
  // Page 0 is recoloured every frame, because the held gauge can change without the cursor moving
  // and the flash has to advance. The other pages depend on the cursor alone and wait for the
  // follow.
  if (g->ge_page == 0) {
    row_label_colour(g);
    return;
  }
  if (follow(g, ge_no)) row_label_colour(g);
}

void ge_model_012(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  switch_label(g, 1);
}

void ge_model_013(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  switch_label(g, 2);
}

void ge_model_014(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  if (starting(g)) {
    g->draw_flags |= draw_scale;
    g->scale[0] = 1.0f;
    // The mark starts flat. It grows to full height in phase 2, rests in 3, shrinks in 4 and rests
    // flat in 1.
    g->scale[1] = 0.0f;
    g->scale[2] = 1.0f;
  }
  if (page_gone(g)) return;
  switch (g->phase) {
    case 1:
      if (!page_three_chosen(g)) return;
      g->step[0] = 0.1f;
      g->timer = fly_frames;
      g->phase = 2;
      return;
    case 3:
      if (page_three_chosen(g)) return;
      g->step[0] = -0.1f;
      g->timer = fly_frames;
      g->phase = 4;
      return;
    case 2:
    case 4:
      // Ten steps of 0.1 carry the height between 0 and 1. The buffer is not read during the
      // movement, so a switch changed halfway takes effect once the mark has come to rest.
      g->scale[1] = ps2_float_add(g->scale[1], g->step[0]);
      if (--g->timer <= 0) g->phase = g->phase == 2 ? 3 : 1;
      return;
    default: return;
  }
}

void ge_model_015(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  if (starting(g)) {
    g->ge_value = static_cast<uint8_t>(ge_no);
    gauge_picture_colour(g);
  }
  if (page_gone(g)) return;
  // The held gauge is read again just when this follow comes due, not on every frame.
  if (follow(g, ge_no)) gauge_picture_colour(g);
}

// Kinds 16 and 17: shown on the cursor's row only; kind 17 also steps through its pictures.
void ge_model_016(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  if (starting(g)) {
    g->ge_value = static_cast<uint8_t>(ge_no);
    // Overrides the visibility that starting() has just set, so off the cursor's row the object
    // begins hidden.
    g->shown = g->ge_item == ge_no ? 1 : 0;
  }
  if (page_gone(g)) return;
  if (follow(g, ge_no)) g->shown = g->ge_item == ge_no ? 1 : 0;
  if (g->ge_kind == 17) ge_model_017_sub(w);
}

void ge_model_018(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  starting(g);
  if (page_gone(g)) return;
  int32_t t;
  if (!first_button(g, &t)) return;
  // Compared on every frame, with no follow wait: the colour changes as soon as the cursor passes
  // from the rows to the buttons.
  ge_colour(g, ge_no < t ? colour_item : colour_cursor);
}

void ge_model_019(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  if (starting(g)) {
    g->arrow_hold = 1;
    g->speed[0] = g->pos[0];
    g->draw_flags |= ge_draw_alpha;
  }
  if (page_gone(g)) return;
  int32_t t;
  if (!first_button(g, &t)) return;
  // Only the tint changes: the arrow's own opacity stays.
  float alpha = g->alpha;
  int32_t arrow = g->model_copy;  // 18 the previous page's button, 19 the next page's
  if (ge_no < t) {
    ge_colour(g, colour_item);
    g->arrow_hold = 1;
  } else {
    ge_colour(g, colour_cursor);
    // The buttons follow one another from row t: arrow 18 belongs to t + 1 and arrow 19 to t + 2.
    // With t = 7 the hold is released for arrow 18 on row 8 and for arrow 19 on row 9.
    g->arrow_hold = ge_no == t + (arrow - 17) ? 0 : 1;
  }
  g->alpha = alpha;
  ge_call::arrow_flash_move2(w, arrow - 18);
}

void ge_model_020(WORK* w) {
  GE_WORK* g = ge_work(w);
  if (released(g)) return;
  if (starting(g)) {
    float target[3], distance[3];
    // The creator's position is the destination, so it must be saved before x is moved to 12 for
    // the start of the slide.
    memcpy(target, g->pos, sizeof target);
    g->timer = slide_frames;
    g->pos[0] = 12.0f;
    dm09_dist_calc(distance, g->pos, target);
    ge_call::dm09_sp_calc_us(distance, g->speed, g->step, slide_frames);
    ge_model_020_sub(w);
  }
  if (page_gone(g)) return;
  if (g->phase == 1) {
    dm09_pos_add(g->pos, g->speed, g->step);
    // The first step is taken in the set-up call itself, and the thirtieth ends the slide. The
    // texts are drawn from the next call on, when the panel is at rest.
    if (--g->timer <= 0) g->phase = 2;
    return;
  }
  if (g->phase != 2) return;
  ge_model_020_sub(w);
  nfSetSize(1.2f);
  menu_call::nfSetColor(33);
  // The text is drawn only if its terminator lies within the table, so the drawing call cannot run
  // past the end.
  if (memchr(ge_points_separator, 0, sizeof ge_points_separator) != nullptr) {
    points_text(470.0f, reinterpret_cast<const char*>(ge_points_separator));
  }
  char number[64];
  ge_format_int(number, anon_1309, sizeof anon_1309, ge_points_limit);
  points_text(490.0f, number);
  int16_t points = ge_money[ge_slot()];
  // Spending exactly 4000 still uses colour 33; 4001 switches to 34.
  menu_call::nfSetColor(points > ge_points_limit ? 34 : 33);
  ge_format_int(number, anon_1309, sizeof anon_1309, points);
  points_text(410.0f, number);
}

WORK* ge_model_009_sub(WORK* w) {
  GE_WORK* g = ge_work(w);
  int32_t p = g->ge_page, t;
  // Cells are pairs of floats, 13 to a page: page 1 with ge_no 3 is cell 16, read from floats 32
  // and 33. A cursor outside the page is reported and the marker is left as it was.
  int32_t cell = marker_cells_a_page * p + ge_no;
  if (!first_button(g, &t) || ge_no < 0 || ge_no >= marker_cells_a_page ||
      cell >= static_cast<int32_t>(sizeof ge_model_009_pos / 8)) {
    port_asm_hole("ge_model_009_pos");
    return w;
  }
  auto model = [&](int32_t m) {
    // model_copy remembers the model in use, so moving between rows of one kind leaves the model
    // fields untouched.
    if (g->model_copy == m) return;
    g->model_copy = m;
    g->model_no = static_cast<int16_t>(m);
    g->model_set = ge_model_record();
  };
  if (ge_no < t) {
    if (p <= 1) {
      model(23);
      g->pos[2] = -113.4f;
    } else if (p == 2) {
      model(37);
      g->pos[2] = -113.0f;
    }
    g->scale[0] = 1.0f;
    g->scale[1] = p == 0 ? 0.95f : 1.0f;
    // The flash may have left the marker half transparent on a button, so full opacity is restored
    // for the rows.
    g->alpha = 1.0f;
  } else {
    model(17);
    // The first button gets a narrower, taller marker than the ones after it. Opacity is not
    // touched here, as ge_model_009_flash sets it on the buttons.
    bool done = ge_no == t;
    g->scale[1] = done ? 1.5f : 1.0f;
    g->scale[0] = done ? 0.65f : 1.0f;
    g->pos[2] = 0.0f;
  }
  g->pos[0] = ge_model_009_pos[2 * cell];
  g->pos[1] = ge_model_009_pos[2 * cell + 1];
  return w;
}

void ge_model_009_flash(WORK* w) {
  GE_WORK* g = ge_work(w);
  int32_t t;
  if (!first_button(g, &t)) return;
  if (ge_no < t) {
    g->flash_count = 0;
    return;
  }
  g->flash_count++;
  int32_t p = g->ge_page;
  // The pulse lasts 30 frames while the scene is at the page's step in dec09_tbl, and 10
  // otherwise, three times as fast.
  int32_t d = p < static_cast<int32_t>(sizeof dec09_tbl) && ge_sub_step() == dec09_tbl[p] ? 30 : 10;
  // The test is not for equality because d can drop from 30 to 10 in mid-pulse: a count of 20 then
  // restarts. The restarting frame keeps the previous opacity.
  if (g->flash_count >= d) {
    g->flash_count = 0;
    return;
  }
  // Half a sine wave: with d = 30, count 15 gives 15 * 6 = 90 degrees and full opacity, fading
  // towards both ends. The next line turns degrees into radians for flSin.
  float a = ps2_float_mul(f(g->flash_count), ps2_float_div(180.0f, f(d)));
  a = ps2_float_div(ps2_float_mul(a, 3.1415927f), 180.0f);
  g->alpha = flSin(a);
}

void ge_model_012_sub(WORK* w) {
  GE_WORK* g = ge_work(w);
  int32_t item = g->ge_item;
  // Each slot has seven bytes here, the last being a copy of the gauge, so item 6 must not be read
  // as a switch.
  if (item < 0 || item >= ge_page2_items) {
    port_asm_hole("ge_sys0_buff item");
    return;
  }
  switch_label_colour(g, ge_page2_buffer(ge_slot())[item]);
}

void ge_model_013_sub(WORK* w) {
  GE_WORK* g = ge_work(w);
  int32_t item = g->ge_item;
  // Slots lie ten bytes apart, so item 10 would already be the next slot's first switch.
  if (item < 0 || item >= ge_page3_items) {
    port_asm_hole("ge_sys1_buff item");
    return;
  }
  switch_label_colour(g, ge_page3_buffer(ge_slot())[item]);
}

void ge_model_017_sub(WORK* w) {
  GE_WORK* g = ge_work(w);
  // The counter passes 1 to 47 to the calculation; at 48 it returns to 0 and the last picture
  // stays one frame more.
  if (++g->timer2 >= 48) {
    g->timer2 = 0;
    return;
  }
  int32_t v = ge_call::stg_mdlmove_calc(port_addr(ge_017_chr), 48, g->timer2, 6);
  g->model_set = ge_model_record();
  // The offset is added to model_copy, which keeps the base model, so offsets do not pile up from
  // frame to frame.
  g->model_no = static_cast<int16_t>(g->model_copy + v);
}

void ge_model_020_sub(WORK* w) {
  GE_WORK* g = ge_work(w);
  // The tint is written directly instead of through ge_colour, which would also replace the
  // object's opacity.
  g->tint[0] = 1.0f;
  g->tint[1] = 0.784f;
  g->tint[2] = 0.0f;
}

}  // extern "C"

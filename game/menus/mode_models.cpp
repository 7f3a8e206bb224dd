// The mode select's 3D models in work list 3: the entry models and covers, the pulsing cursor
// with the parts that follow it and its label, the play-style panels that slide in and out with
// their labels, and the pad-missing marks; the pulses and straight motions other menus share.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_sys.h"
#include "game/menus/select_items.h"
#include "port/hal/widescreen.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace {

// Fills work list 3 with items that start hidden and are run by cs_menu_move, which picks a state
// function from the item's index. The state functions step through phase, with phase 0 as the
// set-up frame. Cursor parts and labels hold their owner's address and copy its place from it, so
// an owner has to outlive its followers. The menu steps steer it all through shared values: the
// current entry, the sub-menu's open and text flags and the play style.
constexpr uint32_t menu_list = 3;
constexpr uint32_t menu_positions = 9;  // cs_menu_001_pos: one per entry 0-8
constexpr float cover_z = -74.99f;

// These values are the index that cs_menu_move dispatches on. menu_model_set00 also counts from
// kind_cursor_part to kind_label and derives the part number from the value, so the order matters.
enum : uint8_t {
  kind_model = 0,
  kind_cursor = 1,
  kind_cursor_part = 2,
  kind_cursor_rim = 3,
  kind_label = 4,
  kind_panel = 5,
  kind_panel_label = 6,
  kind_pad_mark = 7,
};

float frames_f(int32_t n) { return ps2_float_value(ps2_float_from_int(n)); }

const float* op_p3() { return op_p3_tbl; }

// Colour row r of op_argb_tbl into alpha and colour: row 0 normal, row 5 dimmed.
void colour_row(SEL_ITEM* m, uint32_t r) {
  // Four floats a row, alpha first: row 5 starts at float 20.
  const float* c = &op_argb_tbl[4 * r];
  m->alpha = c[0];
  memcpy(m->rgb, c + 1, sizeof m->rgb);
}

bool dimmed() { return submenu_text() != 0; }
bool sub_menu() { return submenu_open() != 0; }

// The position of entry e, or nullptr for an entry past the table.
const float* entry_pos(int32_t e) {
  return table_row(cs_menu_001_pos, menu_positions, 3, e, "cs_menu_001_pos");
}

void put_entry_pos(SEL_ITEM* m, int32_t e) {
  const float* p = entry_pos(e);
  // An entry past the table leaves the item's position as it was.
  if (p != nullptr) memcpy(m->pos, p, sizeof m->pos);
}

// A cleared work at the head of list 3, hidden, moved by cs_menu_move, drawn from the menu set.
SEL_ITEM* new_model(uint8_t kind, int16_t part, uint32_t flags) {
  WORK* w = Pull_work(nullptr, menu_list, pull_top);
  // With no work to be had the result is nullptr, and the callers stop building there.
  if (w == nullptr) return nullptr;
  SEL_ITEM* m = sel_item(w);
  m->shown = 0;
  m->move = port_slot_of(&cs_menu_move);
  m->model = menu_model_record();
  m->index = kind;
  m->part = part;
  m->val144 = part;
  m->flags = flags;
  colour_row(m, 0);
  return m;
}

void rotation_and_scale(SEL_ITEM* m) {
  // Rotation and scale are both filled from the same three floats, those after the position in
  // op_p3_tbl.
  memcpy(m->rot, op_p3() + 3, sizeof m->rot);
  memcpy(m->scale, op_p3() + 3, sizeof m->scale);
}

// A cover (or the part-13 mark) over entry e at its x, y.
bool cover(int32_t e, int16_t part) {
  const float* p = entry_pos(e);
  // An entry without a position counts as done, so the caller's loop goes on; false is kept for
  // running out of works.
  if (p == nullptr) return true;
  SEL_ITEM* m = new_model(kind_model, part, draw_place);
  if (m == nullptr) return false;
  m->sub_kind = static_cast<uint8_t>(e);
  m->pos[0] = p[0];
  m->pos[1] = p[1];
  m->pos[2] = cover_z;
  rotation_and_scale(m);
  return true;
}

SEL_ITEM* owner_of(SEL_ITEM* m) { return sel_item(work_at(m->owner)); }

int32_t entry() { return menu_entry(); }

// Timers count down; true while the count after the step is 0 or more.
bool count_down(int16_t& t) { return --t >= 0; }

// Starts a panel's move over 30 frames to its position with x = x_to: +112 takes the target,
// then the distance, then the acceleration.
void panel_motion(SEL_ITEM* m, float x_to, bool braking) {
  m->vec112[0] = x_to;
  // The target's y and z are the panel's own, so x alone has a distance to cover. The three calls
  // share vec112 as input and output and must keep this order.
  m->vec112[1] = m->pos[1];
  m->vec112[2] = m->pos[2];
  dm09_dist_calc(m->vec112, m->pos, m->vec112);
  if (braking)
    dm09_sp_calc_ss(m->vec112, m->speed, m->vec112, 30);
  else
    dm09_sp_calc_as(m->vec112, m->speed, m->vec112, 30);
  m->timer = 30;
}

// sub_kind of a panel or its label is the play style it stands for, set in menu_model_set01.
bool current_style(const SEL_ITEM* m) { return play_style() == static_cast<int8_t>(m->sub_kind); }

void panel_not_current(SEL_ITEM* m) {
  m->alpha = 1.0f;
  // Dims the first colour component alone; the other two stay as menu_model_set01 set them.
  m->rgb[0] = 0.5f;
}

}  // namespace

uint32_t menu_model_record() { return port_addr(&model_work) + 64; }
uint32_t screen_model_record() { return port_addr(&model_work) + 96; }

void item_release(SEL_ITEM* i) {
  i->shown = 0;
  Push_work(item_work(i));
}

const float* table_row(const float* table, uint32_t rows, uint32_t width, int32_t row, const char* name) {
  // A negative row is refused before the cast to unsigned, and a refused row is reported under the
  // table's name. Callers have to test for nullptr.
  if (row < 0 || static_cast<uint32_t>(row) >= rows) {
    port_asm_hole(name);
    return nullptr;
  }
  return table + width * static_cast<uint32_t>(row);
}

extern "C" {

void cs_menu_move(WORK* w) {
  port_table_call<void(WORK*)>(cs_menu_move_jp__432, sel_item(w)->index, "cs_menu_move_jp__432", w);
}

void menu_model_set00() {
  for (uint32_t i = 0; i < 3; i++) {
    // Five bytes a row: index, part, kind, sub_kind and the row in cs_menu_pos. A bad position row
    // skips that model, while a missing work ends the whole set-up.
    const uint8_t* r = &menu_model_set00_tbl[5 * i];
    const float* p = table_row(cs_menu_pos, sizeof cs_menu_pos / 12, 3, r[4], "cs_menu_pos");
    if (p == nullptr) continue;
    SEL_ITEM* m = new_model(r[0], r[1], draw_place);
    if (m == nullptr) return;
    m->kind = r[2];
    m->sub_kind = r[3];
    memcpy(m->pos, p, sizeof m->pos);
    memcpy(m->rot, op_p3() + 3, sizeof m->rot);
  }
  SEL_ITEM* cursor = new_model(kind_cursor, 3, draw_place | draw_scale);
  if (cursor == nullptr) return;
  // The cursor's place, rotation and scale have to be complete before the loop below, which copies
  // them into its followers.
  put_entry_pos(cursor, entry());
  rotation_and_scale(cursor);
  for (uint8_t k = kind_cursor_part; k <= kind_label; k++) {
    WORK* w = Pull_work(item_work(cursor), menu_list, pull_next);
    if (w == nullptr) return;
    SEL_ITEM* m = sel_item(w);
    m->move = cursor->move;
    m->model = cursor->model;
    m->index = k;
    // The cursor has part 3, and its followers with index 2, 3 and 4 take parts 4, 5 and 6.
    m->part = static_cast<int16_t>(k + 2);
    m->val144 = m->part;
    m->flags = draw_place;
    m->owner = port_addr(cursor);
    memcpy(m->pos, cursor->pos, sizeof m->pos);
    memcpy(m->rot, cursor->rot, sizeof m->rot);
    memcpy(m->scale, cursor->scale, sizeof m->scale);
    colour_row(m, 0);
  }
}

void mode_cover_set() {
  // Entry 4 gets its cover when option byte 13 is 0, apart from the table walk below.
  if (CS_Option_Work[13] == 0 && !cover(4, 2)) return;
  for (uint32_t i = 0; i < sizeof enable_mode_tbl; i++) {
    uint8_t e = enable_mode_tbl[i];
    if (e == 0xFF) break;
    // Entry 5 is left out here because it gets part 13 after the loop instead of the ordinary
    // cover, whether or not the table lists it.
    if (e == 5) continue;
    if (!cover(e, 2)) return;
  }
  cover(5, 13);
}

void menu_model_set01() {
  bool entry1 = entry() == 1;
  // Entry 1 has two play styles and so two panels, with styles 0 and 1 and label parts 11 and 12.
  // Otherwise there are three panels, with styles from set01_arc_id and label parts 8 to 10.
  uint32_t n = entry1 ? 2 : 3;
  for (uint32_t i = 0; i < n; i++) {
    SEL_ITEM* panel = new_model(kind_panel, 7, draw_place | draw_colour);
    if (panel == nullptr) return;
    const float* p = entry1 ? &cs_submenu_pos2[3 * i] : &cs_submenu_pos3[3 * i];
    memcpy(panel->pos, p, sizeof panel->pos);
    panel->sub_kind = entry1 ? static_cast<uint8_t>(i) : set01_arc_id[i];
    memcpy(panel->rot, op_p3() + 3, sizeof panel->rot);
    panel->rgb[0] = 1.0f;
    panel->rgb[1] = 0.168f;
    panel->rgb[2] = 0.0f;
    int16_t part = static_cast<int16_t>((entry1 ? 11 : 8) + static_cast<int32_t>(i));
    SEL_ITEM* label = new_model(kind_panel_label, part, draw_place);
    if (label == nullptr) return;
    // The label keeps the style number itself, so it can test for the current style without its
    // panel.
    label->sub_kind = panel->sub_kind;
    memcpy(label->pos, op_p3(), sizeof label->pos);
    rotation_and_scale(label);
    label->owner = port_addr(panel);
  }
}

// The port's probe write: the widescreen drawing recognises the mode select's models by their
// move slot.
void cs_menu_000(WORK* w) {
  port_wide_probe.mode3_object = static_cast<int32_t>(w->move);
  cs_menu_000__matched(w);
}

void cs_menu_000__matched(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  if (m->phase == 0) {
    m->shown = 1;
    m->phase = 1;
    m->flags |= draw_colour;
  }
  // The colour is chosen again each frame, so the models dim and recover with the sub-menu's text
  // flag.
  colour_row(m, dimmed() ? 5 : 0);
}

void cs_menu_001(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  int32_t e = entry();
  // Phase 1 pulses the cursor on the current entry. An open sub-menu sends entries 0 to 2 through
  // growing (2), open (3) and shrinking (4), and parks entries 4 to 6 in phase 5 until it closes.
  switch (m->phase) {
    case 0:
      m->shown = 1;
      m->phase = 1;
      lozenge_reset(w);
      m->flags |= 0x410;
      [[fallthrough]];
    case 1:
      if (!sub_menu()) {
        put_entry_pos(m, e);
        m->sub_kind = static_cast<uint8_t>(e);
        lozenge_sub(w);
      } else if (e >= 4 && e <= 6) {
        m->phase = 5;
        lozenge_reset(w);
        put_entry_pos(m, e);
      } else if (e >= 0 && e <= 2) {
        m->phase = 2;
        // For entries 0 to 2 the cursor leaves its entry for one fixed place and opens there from
        // zero height.
        memcpy(m->pos, cs_menu_001_pos2, sizeof m->pos);
        m->scale[0] = 1.0f;
        m->scale[1] = 0.0f;
        // The growth step has a field of its own, so the pulse's sign changes cannot turn it.
        m->speed[1] = ps2_float_div(1.0f, 30.0f);
        m->timer = 30;
      }
      return;
    case 2:
      if (count_down(m->timer)) {
        m->scale[1] = ps2_float_add(m->scale[1], m->speed[1]);
      } else {
        // After 30 additions of 1/30 the height is set to exactly 1, which drops any rounding
        // error.
        m->scale[1] = 1.0f;
        m->phase = 3;
      }
      return;
    case 3:
      if (sub_menu()) {
        // In this phase lozenge_sub changes the brightness alone; the size belongs to the growth
        // and shrink steps.
        lozenge_sub(w);
      } else {
        m->timer = 30;
        m->phase = 4;
      }
      return;
    case 4:
      if (count_down(m->timer)) {
        m->scale[1] = ps2_float_sub(m->scale[1], m->speed[1]);
      } else {
        m->phase = 1;
        // The shrink ends near zero height, so the reset is needed to bring back full size and a
        // fresh pulse before phase 1 goes on.
        lozenge_reset(w);
        put_entry_pos(m, e);
      }
      return;
    case 5:
      if (!sub_menu()) m->phase = 1;
      return;
    default:
      return;
  }
}

// The cursor's two rim parts follow its colour, place and size.
void cs_menu_002(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  if (m->phase == 0) {
    bool part = m->index == kind_cursor_part;
    // The parts get depths of their own, and further down x and y alone are copied, so the owner's
    // z cannot replace them.
    m->pos[2] = part ? -74.97f : -74.96f;
    m->flags |= part ? 0x410u : 0x10u;
    m->shown = 1;
    m->phase = 1;
  }
  SEL_ITEM* o = owner_of(m);
  m->alpha = o->alpha;
  memcpy(m->rgb, o->rgb, sizeof m->rgb);
  m->pos[0] = o->pos[0];
  m->pos[1] = o->pos[1];
  m->scale[0] = o->scale[0];
  m->scale[1] = o->scale[1];
}

void cs_menu_003(WORK* w) { cs_menu_002(w); }

// The label of the entry under the cursor: one of a sheet of three columns of 85 x 55 labels.
void cs_menu_004(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  if (m->phase == 0) {
    m->pos[2] = -74.95f;
    m->shown = 1;
    m->flags |= 0x4010;
    m->phase = 1;
  }
  SEL_ITEM* o = owner_of(m);
  m->pos[0] = o->pos[0];
  m->pos[1] = o->pos[1];
  int32_t e = entry();
  if (e >= 0 && e < static_cast<int32_t>(menu_positions)) {
    // Entry 5 is column 2, row 1: u = 170 / 256 and v = 55 / 256.
    m->uv[0] = ps2_float_div(frames_f(e % 3 * 85), 256.0f);
    m->uv[1] = ps2_float_div(frames_f(e / 3 * 55), 256.0f);
  }
  // While the cursor pulses on its entry the label keeps a fixed size. From phase 2 on it takes
  // the cursor's scale, and so opens and closes with it.
  if (o->phase <= 1) {
    memcpy(m->scale, op_p3() + 3, sizeof m->scale);
  } else {
    m->scale[0] = o->scale[0];
    m->scale[1] = o->scale[1];
  }
}

void cs_menu_005(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  // Phase 1 slides the panel in to x = 0, 2 holds it while the sub-menu is open, 3 slides it out
  // to x = 150, and 4 and 5 end it.
  switch (m->phase) {
    case 0:
      m->shown = 1;
      m->alpha = 1.0f;
      m->flags |= draw_alpha;
      panel_motion(m, 0.0f, true);
      if (!current_style(m)) panel_not_current(m);
      m->phase = 1;
      [[fallthrough]];
    case 1:
      if (count_down(m->timer)) {
        dm09_pos_add(m->pos, m->speed, m->vec112);
      } else {
        // The slide is over, so speed[2] is free to serve as the alpha step in phase 2.
        m->speed[2] = ps2_float_div(1.0f, 30.0f);
        m->timer = 30;
        m->phase = 2;
      }
      return;
    case 2:
      if (!sub_menu()) {
        panel_motion(m, 150.0f, false);
        m->phase = 3;
        return;
      }
      if (!current_style(m)) {
        // Clearing sub makes the pulse start again from full alpha when this style is next chosen.
        m->sub = 0;
        panel_not_current(m);
        return;
      }
      if (m->sub == 0) {
        m->sub = 1;
        m->alpha = 1.0f;
        m->rgb[0] = 1.0f;
        // The first fall takes 29 steps, this frame's included, from 1 to 1/30. The next frame
        // turns the sign without a step, and 29 steps lead back to 1.
        m->speed[2] = ps2_float_div(-1.0f, 30.0f);
        m->timer = 29;
      } else if (m->timer-- <= 1) {
        m->timer = 30;
        m->speed[2] = -m->speed[2];
        return;
      }
      m->alpha = ps2_float_add(m->alpha, m->speed[2]);
      return;
    case 3:
      if (count_down(m->timer)) {
        dm09_pos_add(m->pos, m->speed, m->vec112);
      } else {
        m->shown = 0;
        m->phase = 4;
      }
      return;
    case 4:
      // The hidden panel keeps its work for this extra frame. Its label still reads the panel's
      // phase, has to see a value above 3, and then releases itself without using the owner again.
      m->phase = 5;
      return;
    case 5:
      item_release(m);
      return;
    default:
      return;
  }
}

void cs_menu_006(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  if (m->phase == 0) {
    m->shown = 1;
    m->phase = 1;
    m->flags |= draw_colour;
  } else if (m->phase == 2) {
    item_release(m);
    return;
  }
  SEL_ITEM* o = owner_of(m);
  if (o->phase > 3) {
    m->shown = 0;
    m->phase = 2;
    return;
  }
  // Panels slide along x alone, so the label's y and z stay as created.
  m->pos[0] = o->pos[0];
  if (current_style(m)) {
    colour_row(m, 0);
  } else {
    m->rgb[0] = m->rgb[1] = m->rgb[2] = 0.6f;
  }
}

void cs_menu_007(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  if (m->phase == 0) {
    m->shown = 0;
    m->phase = 1;
    m->flags |= draw_colour;
    // For the pad marks sub_kind is an entry number. The depth is set after the copy because the
    // copy writes z as well.
    put_entry_pos(m, m->sub_kind);
    m->pos[2] = cover_z;
  }
  colour_row(m, dimmed() ? 5 : 0);
  bool pad1_missing = CS_PadInfo[0].connected == 0;
  bool either_missing = pad1_missing || CS_PadInfo[1].connected == 0;
  // The mark of kind 0 shows when either pad is missing, any other kind when the first one is.
  m->shown = (m->kind == 0 ? either_missing : pad1_missing) ? 1 : 0;
}

uint32_t sel_item00_set() {
  uint32_t last = 0;
  // Each work is pulled to the head of list 5, so counting down leaves kind 0 in front. The result
  // is the address of kind 0's work, or 0 as soon as a pull fails.
  for (int32_t kind = 2; kind >= 0; kind--) {
    WORK* w = Pull_work(nullptr, 5, pull_top);
    if (w == nullptr) return 0;
    SEL_ITEM* i = sel_item(w);
    i->move = port_slot_of(&sel_item00);
    i->model = screen_model_record();
    i->kind = static_cast<uint8_t>(kind);
    i->part = static_cast<int16_t>(kind);
    last = port_addr(w);
  }
  return last;
}

// The cursor's pulse: a 60-frame half-cycle of size and brightness.
void lozenge_reset(WORK* w) {
  // speed[0] is the size step and speed[2] the brightness step; speed[1] is left alone for the
  // cursor's growth.
  SEL_ITEM* m = sel_item(w);
  m->rgb[0] = m->rgb[1] = m->rgb[2] = 0.0f;
  m->count = 60;
  m->speed[2] = ps2_float_div(1.0f, 60.0f);
  m->scale[2] = 1.0f;
  m->speed[0] = 0.0025f;
  m->scale[0] = m->scale[1] = 1.0f;
}

void lozenge_sub(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  // From a count of 60 come 59 steps and then a turning frame without one. Size peaks at 1 + 59 x
  // 0.0025 = 1.1475 and brightness at 59/60, and the way back ends at 1 and 0.
  if (m->count-- <= 1) {
    m->count = 60;
    m->speed[0] = -m->speed[0];
    m->speed[2] = -m->speed[2];
    return;
  }
  if (m->phase <= 1) m->scale[0] = m->scale[1] = ps2_float_add(m->scale[0], m->speed[0]);
  m->rgb[0] = m->rgb[1] = m->rgb[2] = ps2_float_add(m->rgb[0], m->speed[2]);
}

void mdl_blink_init(WORK* w) {
  // The shared reset comes first because the faster values below overwrite some of its own.
  lozenge_reset(w);
  SEL_ITEM* m = sel_item(w);
  m->count = 30;
  m->speed[2] = ps2_float_div(1.0f, 30.0f);
  m->speed[0] = 0.005f;
}

void mdl_blink_sub(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  // Here the test follows the decrement, so a count of 30 gives 30 steps and turns on the 31st
  // call. Size peaks at 1.15 and brightness at 1, whatever the phase.
  if (--m->count < 0) {
    m->count = 30;
    m->speed[0] = -m->speed[0];
    m->speed[2] = -m->speed[2];
    return;
  }
  m->scale[0] = m->scale[1] = ps2_float_add(m->scale[0], m->speed[0]);
  m->rgb[0] = m->rgb[1] = m->rgb[2] = ps2_float_add(m->rgb[0], m->speed[2]);
}

void mdl_pos_set(WORK* w, const float* motion) {
  SEL_ITEM* m = sel_item(w);
  // The timer is the divisor, so it has to be set, and not to 0, before this call. motion holds
  // the start and then the end: from 0 to 150 in 30 frames is a step of 5.
  float frames = frames_f(m->timer);
  for (int k = 0; k < 3; k++) {
    m->pos[k] = motion[k];
    m->speed[k] = ps2_float_div(ps2_float_sub(motion[3 + k], motion[k]), frames);
  }
}

void mdl_rot_set(WORK* w, const float* motion) {
  SEL_ITEM* m = sel_item(w);
  float frames = frames_f(m->timer);
  m->rot[0] = 0.0f;
  m->rot[1] = motion[1];
  m->rot[2] = motion[2];
  // The turning steps go into vec112, which leaves speed to mdl_pos_set, so one item can move and
  // turn together. Only the second and third angles turn.
  m->vec112[1] = ps2_float_div(ps2_float_sub(motion[4], motion[1]), frames);
  m->vec112[2] = ps2_float_div(ps2_float_sub(motion[5], motion[2]), frames);
}

}  // extern "C"

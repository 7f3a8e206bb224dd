// The memory-card screen's menu objects and those of the memory-card option page: slot marks and
// labels, the spinning card models, the yes/no window and the autosave progress display. One move
// routine runs the object's step handler by its step byte.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_sys.h"
#include "game/menus/select_items.h"
#include "game/saves/card_screen.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace card_call {
port_named<int32_t(WORK*)> op_dead_check{"op_dead_check"};
port_named<void(WORK*)> op_item_flash_sub{"op_item_flash_sub"};
port_named<void(int32_t)> option_bg_set{"option_bg_set"};
}  // namespace card_call

namespace {

constexpr uint32_t object_list = 3;
constexpr uint32_t object_flags = 0x401;
constexpr uint32_t model_flags = 0x406;
constexpr uint32_t bar_flags = 0x410;
// The value phase_change has two uses: in settled it marks a wait still counting down, while in
// model_fly it marks a model that has landed and may spin.
constexpr uint8_t phase_setup = 0, phase_run = 1, phase_change = 2, phase_erase = 99;
// Handlers 0000 to 0013 make 14 steps; mc_card_move refuses any step byte from 14 up, so this must
// grow together with the handler table.
constexpr uint8_t steps = 14;
constexpr uint32_t bright = 0, dim = 5;
constexpr int32_t wait_frames = 6;
constexpr int32_t model_frames = 10;
constexpr float model_start[3] = {50.0f, 30.0f, 150.0f};
constexpr float model_z = -880.0f;
constexpr int32_t spin_step = 4;
constexpr uint8_t set01_records = 6;
constexpr uint8_t set00_records = 11;

int16_t page_cursor() { return sys_s16(12); }
int16_t page_leaving() { return sys_s16(14); }
// Progress counts as a percentage: the bar divides it by 100 and the spinning model goes away once
// it passes 99.
int16_t progress() { return sys_s16(10); }
uint8_t selected_slot() { return mc_w[1]; }
// Bit n of mc_vm_f stands for slot n, so a value of 2 means a card in slot 1 only. Slots from 2 up
// are refused before the shift.
bool slot_has_card(uint32_t slot) { return slot < 2 && ((static_cast<uint32_t>(mc_vm_f) >> slot) & 1) != 0; }

float f(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }

// Each row of op_argb_tbl is four floats, alpha first and then the three colour parts; entry 5
// starts at float 20.
void colour(SEL_ITEM* m, uint32_t entry) {
  const float* c = &op_argb_tbl[4 * entry];
  m->alpha = c[0];
  memcpy(m->rgb, c + 1, sizeof m->rgb);
}

// The phase every step begins with: true when its rule runs this frame.
bool begin(WORK* w, bool show) {
  // The object is given back here, so a caller must return on false without touching it again.
  if (w->phase == phase_erase) {
    Push_work(w);
    return false;
  }
  // Only the setup phase moves on to running, so a wait held in phase_change survives this call on
  // later frames.
  if (w->phase == phase_setup && show) {
    w->shown = 1;
    w->phase = phase_run;
  }
  return card_call::op_dead_check(w) == 0;
}

// A rule that waits 6 frames after its watched value changes: true when it applies this frame.
bool settled(SEL_ITEM* m, uint8_t watched) {
  // The change is seen on frame N with timer 6; the next five frames count it down to 1 and frame
  // N+6 applies the rule. The watched value is not compared during the wait, so a further change
  // starts a new wait only after this one ends.
  if (m->phase == phase_change) {
    if (m->timer > 1) {
      m->timer--;
      return false;
    }
    m->phase = phase_run;
    return true;
  }
  if (m->kind != watched) {
    m->kind = watched;
    m->timer = wait_frames;
    m->phase = phase_change;
    return false;
  }
  return true;
}

// The first frame takes the watched value as it is, so the rule applies at once.
bool first_settled(WORK* w, uint8_t watched) {
  SEL_ITEM* m = sel_item(w);
  // Read before begin, which moves the phase from setup to running.
  bool first = w->phase == phase_setup;
  if (!begin(w, true)) return false;
  if (first) {
    m->kind = watched;
    return true;
  }
  return settled(m, watched);
}

// Takes a work object and fills it in hidden; its step handler decides when it shows. Returns null
// when no work object is to be had. Without rotation, the rot fields are left as Pull_work gave
// them.
SEL_ITEM* new_object(uint8_t kind, uint8_t step, uint8_t p0, uint8_t p1, uint32_t entry, bool rotation) {
  WORK* w = Pull_work(nullptr, object_list, pull_top);
  if (w == nullptr) return nullptr;
  SEL_ITEM* m = sel_item(w);
  m->shown = 0;
  m->flags = object_flags;
  m->move = port_slot_of(&mc_card_move);
  m->model = menu_model_record();
  memcpy(m->pos, op_p3_tbl, sizeof m->pos);
  if (rotation) memcpy(m->rot, op_p3_tbl + 3, sizeof m->rot);
  m->timer = 0;
  m->val144 = kind;
  m->part = kind;
  m->index = step;
  m->sub_kind = p0;
  m->base_part = p1;
  colour(m, entry);
  return m;
}

// A record is four bytes: kind, step, then the two parameters that land in sub_kind and base_part.
void record_object(const uint8_t* r, uint32_t entry) { new_object(r[0], r[1], r[2], r[3], entry, true); }

// The card model's flight from its start to the target over 10 frames, then its spin there.
void model_setup(SEL_ITEM* m, float dx, float dy, float dz) {
  m->shown = 1;
  m->flags = model_flags;
  colour(m, 2);
  memcpy(m->pos, model_start, sizeof m->pos);
  // Taking 36 degrees a frame from 360 spreads one full turn over the 10 frames of the flight.
  m->rot[0] = m->rot[1] = 360.0f;
  m->vec112[0] = m->vec112[1] = 36.0f;
  m->timer = model_frames;
  m->speed[0] = dx;
  m->speed[1] = dy;
  m->speed[2] = dz;
  m->phase = phase_run;
}

// The share of the way covered per frame: for z, (-880 - 150) / 10 = -103.
float step_to(float target, float from) { return ps2_float_div(ps2_float_sub(target, from), f(model_frames)); }

// With no target row the model keeps its starting x and y and flies along z alone.
void model_target_setup(SEL_ITEM* m, const float* target) {
  float tx = target != nullptr ? target[0] : model_start[0];
  float ty = target != nullptr ? target[1] : model_start[1];
  model_setup(m, step_to(tx, model_start[0]), step_to(ty, model_start[1]), step_to(model_z, model_start[2]));
}

// One frame of the flight; true once it has landed (phase 2).
bool model_fly(SEL_ITEM* m) {
  if (m->phase != phase_run) return true;
  // The old count is tested: 10 down to 2 gives nine moves, and the tenth frame lands.
  int16_t was = m->timer--;
  if (was >= 2) {
    m->rot[0] = ps2_float_sub(m->rot[0], m->vec112[0]);
    m->rot[1] = ps2_float_sub(m->rot[1], m->vec112[1]);
    for (int32_t i = 0; i < 3; i++) m->pos[i] = ps2_float_add(m->pos[i], m->speed[i]);
    return false;
  }
  m->rot[0] = m->rot[1] = 0.0f;
  // Nine steps stop short of the target, so z is set exactly here. The caller sets x and y, since
  // they depend on which model it is.
  m->pos[2] = model_z;
  m->count = 0;
  m->phase = phase_change;
  return true;
}

// The count runs 4, 8 and so on to 360, then back to 0. The x rotation is twice the y rotation, so
// it turns twice as fast.
void model_spin(SEL_ITEM* m) {
  int32_t spin = m->count + spin_step;
  m->count = static_cast<int16_t>(spin > 360 ? 0 : spin);
  m->rot[1] = f(m->count);
  m->rot[0] = f(2 * m->count);
}

void card_model(WORK* w, const float* table, const char* name, int32_t index) {
  if (w->phase == phase_erase) {
    Push_work(w);
    return;
  }
  SEL_ITEM* m = sel_item(w);
  // The row is looked up every frame, so a landed model jumps to the new place as soon as the
  // index changes. The flight's steps are fixed at setup, so a change in mid-flight shows only at
  // landing.
  const float* target = table_row(table, 4, 2, index, name);
  if (w->phase == phase_setup) model_target_setup(m, target);
  if (card_call::op_dead_check(w) != 0) return;
  if (!model_fly(m)) return;
  if (m->phase != phase_change) return;
  model_spin(m);
  if (target != nullptr) {
    m->pos[0] = target[0];
    m->pos[1] = target[1];
  }
}

void list_y(WORK* w, uint8_t watched, int32_t step) {
  SEL_ITEM* m = sel_item(w);
  bool first = w->phase == phase_setup;
  if (!first_settled(w, watched)) return;
  if (first) {
    m->flags |= draw_colour;
    colour(m, 1);
  }
  // The offset is the step times the watched value: step -250 at cursor 2 gives y = -500.
  m->pos[1] = f(step * watched);
}

}  // namespace

void mc_yes_no_window(int32_t style) {
  SEL_ITEM* m = new_object(0, 7, static_cast<uint8_t>(style), 0, 0, true);
  if (m != nullptr) m->timer = 0;
}

extern "C" {

void mc_card_move(WORK* w) {
  uint8_t step = w->kind[3];
  if (step >= steps) {
    // A step byte from the records past the handlers: the object goes rather than calling beyond.
    port_asm_hole("mc_card_move__1213");
    Push_work(w);
    return;
  }
  port_table_call<void(WORK*)>(mc_card_move__1213, step, "mc_card_move__1213", w);
}

void mc_card_move_0000(WORK* w) {
  if (!begin(w, true)) return;
  vm_disp_ck(w);
  vm_col_set(w);
}

void mc_card_move_0001(WORK* w) {
  if (!begin(w, true)) return;
  // Set again each frame, not just at setup, so an object hidden elsewhere comes back on its next
  // move.
  w->shown = 1;
}

void mc_card_move_0002(WORK* w) {
  if (!begin(w, true)) return;
  SEL_ITEM* m = sel_item(w);
  m->shown = 1;
  m->flags |= draw_colour;
  // Unlike step 8, this follows the selected slot at once, with no wait.
  colour(m, m->sub_kind == selected_slot() ? bright : dim);
}

void mc_card_move_0003(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  if (!first_settled(w, static_cast<uint8_t>(page_cursor()))) return;
  colour(m, m->sub_kind == static_cast<uint8_t>(page_cursor()) ? 7 : dim);
}

// Four cases: the cursor on the chosen item flashes it and on another item gives entry 10; away
// from the cursor the chosen item takes entry 8 and the rest are dim.
void mc_card_move_0004_sub(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  bool chosen = m->base_part == mc_as_f;
  if (m->sub_kind == static_cast<uint8_t>(page_cursor())) {
    if (chosen)
      card_call::op_item_flash_sub(w);
    else
      colour(m, 10);
  } else {
    colour(m, chosen ? 8 : dim);
  }
}

void mc_card_move_0004(WORK* w) {
  if (!first_settled(w, static_cast<uint8_t>(page_cursor()))) return;
  mc_card_move_0004_sub(w);
}

void mc_card_move_0005(WORK* w) { list_y(w, static_cast<uint8_t>(page_cursor()), -250); }

void mc_card_move_0006(WORK* w) { card_model(w, card_move_0006_pos, "card_move_0006_pos", page_cursor()); }

void mc_card_move_0007(WORK* w) {
  if (w->phase == phase_erase) {
    Push_work(w);
    return;
  }
  if (card_call::op_dead_check(w) != 0) return;
  // The opener must give mc_yn_f a value other than 255 before this object's first move, or the
  // window goes at once. The object stays hidden itself; the calls below draw the window each
  // frame.
  if (mc_yn_f == mc_no_window) {
    Push_work(w);
    return;
  }
  if (w->kind[1] == 2)
    yes_no_disp_yu2(mc_yn_f, 397, 387);
  else
    yes_no_disp_yu(mc_yn_f, 383);
}

void mc_card_move_0008(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  if (!first_settled(w, selected_slot())) return;
  // Selection wins over card presence: the selected slot takes entry 7 even when empty, another
  // slot with a card 13, and the rest are dim.
  uint32_t entry = m->sub_kind == selected_slot() ? 7 : slot_has_card(m->sub_kind) ? 13 : dim;
  colour(m, entry);
}

void mc_card_move_0009(WORK* w) { list_y(w, selected_slot(), -200); }

void mc_card_move_0010(WORK* w) { card_model(w, card_move_0010_pos, "card_move_0010_pos", selected_slot()); }

void mc_card_move_0011(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  if (w->phase == phase_erase) {
    Push_work(w);
    return;
  }
  if (w->phase == phase_setup) {
    // Until this byte is 6 the object stays hidden in its setup phase.
    if (sys_u8(6) != 6) return;
    // Ten steps from the start (50, 30, 150) reach (-300, 90, -880), the place set at landing.
    model_setup(m, -35.0f, 6.0f, -103.0f);
  }
  if (card_call::op_dead_check(w) != 0) return;
  if (m->phase == phase_run) {
    if (!model_fly(m)) return;
    m->pos[0] = -300.0f;
    m->pos[1] = 90.0f;
    return;
  }
  // Tested only after landing, so the flight finishes even if progress is already at 100.
  if (progress() > 99) {
    m->shown = 0;
    Push_work(w);
    return;
  }
  model_spin(m);
}

void mc_card_move_0012(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  bool first = w->phase == phase_setup;
  if (!begin(w, true)) return;
  if (first) {
    m->flags = bar_flags;
    colour(m, 1);
    memcpy(m->scale, op_p3_tbl + 3, sizeof m->scale);
  }
  // The bar's x scale is the fraction done: progress 45 gives 0.45.
  m->scale[0] = ps2_float_div(f(progress()), 100.0f);
}

void mc_card_move_0013(WORK* w) {
  SEL_ITEM* m = sel_item(w);
  // Begun without showing, because the digit's value decides below whether it is seen.
  if (!begin(w, false)) return;
  w->phase = phase_run;
  int32_t p = progress();
  int32_t a = p < 0 ? -p : p;
  m->pos[0] = f(-100 * m->sub_kind);
  int32_t digit = 0;
  bool shown = true;
  // The sub kind is the decimal place, 0 for units, each 100 further left. Progress 57 shows 7 and
  // 5 and hides the hundreds; at 100 all three show, the hundreds being a fixed 1.
  switch (m->sub_kind) {
    case 0: digit = a % 10; break;
    case 1: digit = (a / 10) % 10; shown = a >= 10; break;
    case 2: digit = 1; shown = a >= 100; break;
    default: shown = false; break;
  }
  m->shown = shown ? 1 : 0;
  // Part 8 is the digit 0, so a 7 uses part 15.
  m->part = static_cast<int16_t>(8 + digit);
}

void mc_card_set01(int32_t load) {
  for (uint8_t i = 0; i < set01_records; i++) record_object(&mc_card_set01_tbl[4 * i], 0);
  new_object(0, 1, 0, 0, 7, true);
  new_object(3, 1, 0, 0, 4, false);
  // The second table holds one record for saving and one for loading; any nonzero load picks the
  // second.
  record_object(&mc_card_set01_tbl1[4 * (load != 0 ? 1 : 0)], 0);
  menu_call::sel_item00_set();
  card_call::option_bg_set(17);
}

void mc_card_set00() {
  menu_call::sel_item00_set();
  for (uint8_t i = 0; i < set00_records; i++) {
    const uint8_t* r = &mc_card_set00_tbl[4 * i];
    // Kind 3 takes colour entry 4, as the kind 3 object in mc_card_set01 does.
    record_object(r, r[0] == 3 ? 4 : 0);
  }
  card_call::option_bg_set(12);
}

void mc_card_yn_set(int32_t style) { mc_yes_no_window(style); }

}  // extern "C"

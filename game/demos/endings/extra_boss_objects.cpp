// Creation of the extra-boss endings' objects, from the 6-byte records of the set tables or with
// fixed values, and the move slot that runs each object's routine. A record byte that names an
// entry outside its table leaves that object out with one hole; a routine number past the
// routine table is a hole of the table.
#include <string.h>

#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/extra_boss_objects.h"
#include "game/demos/scenes/cut_scene.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/table_call.h"

namespace {

// Entries of the routine table in decimal; the routine functions carry the same numbers in
// hexadecimal, so 14 is exbs_set_move0e and 16 is exbs_set_move10.
constexpr int32_t routine_straight = 7;
constexpr int32_t routine_cycle = 8;
constexpr int32_t routine_delayed = 10;
constexpr int32_t routine_drop = 11;
constexpr int32_t routine_second_view = 5;
constexpr int32_t routine_figure = 14;
constexpr int32_t routine_board = 16;
constexpr int32_t routine_pulse = 19;

constexpr uint32_t board_flags = 0x10420;  // board, alpha, colour factor
constexpr int32_t second_view_pos = 10;
constexpr int8_t second_view_end = 13;
constexpr int32_t second_view_figure = 15;
constexpr int32_t second_view_model = 12;

const float* table_point(const float* table, uint32_t bytes, int32_t entry, const char* name) {
  return cut_point(table, bytes, entry, name);
}

// A rotation flag for an angle the console does not treat as zero (exponent 0 is zero there).
bool turned(float a) {
  // Only the exponent bits count, so -0.0 and a denormal such as 1e-40 are both taken as no
  // rotation.
  uint32_t bits;
  memcpy(&bits, &a, 4);
  return (bits & 0x7F800000u) != 0;
}

// Creates `count` objects from records on `list`: the count, or 0 when the pool ran out or the
// count is not above 0.
int32_t from_records(const uint8_t* records, int32_t count, uint32_t list) {
  if (count <= 0) return 0;
  for (int32_t i = 0; i < count; i++) {
    uint32_t at = port_addr(records) + static_cast<uint32_t>(i) * exbs_record_size;
    if (!port_in_memory(at, exbs_record_size)) {
      port_asm_hole("ending_set_sub records");
      continue;
    }
    EXBS_RECORD r;
    memcpy(&r, port_at<uint8_t>(at), sizeof r);
    // This trial placement separates the two failures of exbs_object: a bad entry skips one record
    // here, so a null below means the pool is empty and stops the set. Skipped records do not
    // lower the returned count.
    if (!exbs_place(nullptr, r.pos, r.angle, r.scale)) continue;
    WORK* w = exbs_object(list, static_cast<int8_t>(r.routine), r.end_step, r.pos, r.angle, r.scale, r.model);
    if (!w) return 0;
    // The index is the record's place in the table, also when earlier records were skipped.
    exbs_index(w) = static_cast<int8_t>(i);
    w->count143 = 0;
    w->timer0 = 0;
    w->timer1 = 0;
    // Bits 0x2, 0x4 and 0x8 stand for the three angles in order; a record turned about the first
    // and third gets 0xB.
    w->disp_flags = 0x1;
    if (turned(w->angle[0])) w->disp_flags |= 0x2;
    if (turned(w->angle[1])) w->disp_flags |= 0x4;
    if (turned(w->angle[2])) w->disp_flags |= 0x8;
  }
  return count;
}

// The target keeps the object's own x and z, so the velocity worked out by aim is vertical. The
// object must be placed before this call.
void target_at(WORK* w, float y) {
  float* t = exbs_target(w);
  t[0] = w->pos[0];
  t[1] = y;
  t[2] = w->pos[2];
}

}  // namespace

// All three entries are looked up before anything is written, so a bad one leaves the object
// untouched. A null `w` makes this a pure test of the entries.
bool exbs_place(WORK* w, int32_t pos, int32_t angle, int32_t scale) {
  const float* p = table_point(end_pos_tbl, sizeof end_pos_tbl, pos, "end_pos_tbl");
  const float* a = table_point(end_ang_tbl, sizeof end_ang_tbl, angle, "end_ang_tbl");
  const float* s = table_point(end_scl_tbl, sizeof end_scl_tbl, scale, "end_scl_tbl");
  if (!p || !a || !s) return false;
  if (w) {
    memcpy(w->pos, p, 12);
    memcpy(w->angle, a, 12);
    w->scale_x = s[0];
    w->scale_y = s[1];
    w->scale_z = s[2];
  }
  return true;
}

WORK* exbs_object(uint32_t list, int32_t routine, int32_t end_step, int32_t pos, int32_t angle, int32_t scale,
                  int32_t model) {
  // Tested before a work is pulled, so a bad entry takes nothing from the pool.
  if (!exbs_place(nullptr, pos, angle, scale)) return nullptr;
  WORK* w = Pull_work(nullptr, list, pull_top);
  if (!w) return nullptr;
  // The object stays hidden until its routine shows it.
  w->shown = 0;
  w->move = port_slot_of(&exbs_set_move);
  exbs_routine(w) = static_cast<int8_t>(routine);
  exbs_end_step(w) = static_cast<int8_t>(end_step);
  exbs_place(w, pos, angle, scale);
  // The base model is kept apart from frame_no so that cycling routines can add an offset to it
  // each frame without the offsets piling up.
  exbs_base_model(w) = model;
  w->frame_no = static_cast<int16_t>(model);
  w->disp_flags = 0x1;
  w->model = exbs_model_set();
  return w;
}

bool exbs_end_test(WORK* w) {
  // The step need not match exactly: an end step of 4 also ends the object at 5 or later. It is
  // hidden now and returned to the pool by `released` on its next move; callers leave at once on
  // true.
  if (exbs_step_byte() < exbs_end_step(w)) return false;
  w->shown = 0;
  w->phase = exbs_phase_release;
  return true;
}

void exbs_line(int32_t line) { ending_call::VorqSnd_sl_vo_Req(line, exbs_line_pan); }

void exbs_camera_sequence(int16_t record, int16_t pattern, int16_t frames, int16_t spent) {
  SCENE_WORDS* c = scene_words();
  c->w12 = record;
  c->w14 = pattern;
  c->w16 = frames;
  c->w18 = spent;
}

extern "C" {

int32_t ending_set_sub(const uint8_t* records, int32_t count) {
  return from_records(records, count, exbs_list_back);
}

void ending_set_sub2(const uint8_t* records, int32_t count) { from_records(records, count, exbs_list_front); }

int32_t ending_set_sub3(const uint8_t* records, int32_t count) {
  return from_records(records, count, exbs_list_screen);
}

void exbs_set00() {
  ending_set_sub(exbs_set00_tbl, 3);
  ending_set_sub3(exbs_set00_tbl1, 1);
}

void exbs_set01() { ending_set_sub(exbs_set01_tbl, 1); }
void exbs_set03() { ending_set_sub(exbs_set03_tbl, 1); }
void exbs_set04() { ending_set_sub(exbs_set04_tbl, 2); }
void exbs_set07() { ending_set_sub(exbs_set07_tbl, 1); }
void exbs_set11() { ending_set_sub(exbs_set11_tbl, 1); }

// `k` is the number of the view change, and both numbers follow k / 2: 0 gives figure index 0 and
// model 12, 2 gives index 1 and model 13. For -1, k / 2 is 0 and the model is 12.
void exbs_set05(int32_t k) {
  WORK* figure = exbs_object(exbs_list_front, routine_figure, second_view_end, 0, 0, 0, second_view_figure);
  if (!figure) return;
  exbs_index(figure) = static_cast<int8_t>(k / 2);
  int8_t low = static_cast<int8_t>(k);
  int32_t model = low < 0 ? second_view_model : second_view_model + k / 2;
  WORK* view = exbs_object(exbs_list_front, routine_second_view, second_view_end, second_view_pos, 0, 0, model);
  if (!view) return;
  exbs_index(view) = low;
}

void exbs_set06() {
  ending_set_sub(exbs_set06_tbl, 1);
  // The board starts with alpha 0; its routine sets the alpha and the flash colours when it first
  // runs.
  WORK* w = exbs_object(exbs_list_front, routine_board, 9, 0, 0, 0, 0);
  if (!w) return;
  w->pos[0] = 0.0f;
  w->pos[1] = 0.0f;
  w->pos[2] = 20.0f;
  w->alpha = 0.0f;
  w->rgb[0] = w->rgb[1] = w->rgb[2] = 1.0f;
  w->disp_flags = board_flags;
}

// The first pair moves by exbs_set_move07 and the second by exbs_set_move13, which reads the
// target differently. All four have end step 4, and their 240-frame move is half of kind 4's
// 480-frame opening.
int32_t exbs_set10() {
  ending_set_sub3(exbs_set10_tbl, 1);
  ending_set_sub2(exbs_set10_tbl + exbs_record_size, 1);
  constexpr float near_z[2] = {-5.5f, -5.45f};
  constexpr uint8_t period[2] = {30, 60};
  constexpr float spin[2] = {1.0f, 0.5f};
  for (int32_t i = 0; i < 4; i++) {
    bool still = i < 2;
    WORK* w = still ? exbs_object(exbs_list_back, routine_straight, 4, 0, 0, 0, 9 + i)
                    : exbs_object(exbs_list_back, routine_pulse, 4, 5 + (i - 2), 1, 0, 31);
    if (!w) return 0;
    exbs_index(w) = static_cast<int8_t>(i);
    w->timer0 = 240;
    float* t = exbs_target(w);
    t[0] = w->pos[0];
    t[1] = exbs_set10_posy[i];
    if (still) {
      // The target z equals the start z, so this pair moves in height and keeps its slight
      // difference in depth.
      w->pos[2] = near_z[i];
      t[2] = near_z[i];
    } else {
      w->count143 = period[i - 2];
      // Here the third target value is the turn per frame, not a z, and count143 is the length of
      // one pulse: 30 frames at 1.0 and 60 at 0.5.
      t[2] = spin[i - 2];
    }
  }
  return 4;
}

void exbs_set12() {
  WORK* w = exbs_object(exbs_list_back, routine_delayed, 9, 0, 0, 0, 13);
  if (!w) return;
  target_at(w, -10.89f);
  // The object waits out timer1's 40 frames in view, then spends timer0's 120 on the move.
  w->timer0 = 120;
  w->timer1 = 40;
}

void exbs_set13() {
  WORK* drop = exbs_object(exbs_list_back, routine_drop, 14, 0, 0, 0, 14);
  if (!drop) return;
  target_at(drop, -7.5f);
  // Kind 4 allows 30 + 360 frames before step 11, so the 300-frame drop is over when
  // exbs_set_move0b swaps the model there.
  drop->timer0 = 300;
  WORK* cycle = exbs_object(exbs_list_back, routine_cycle, 11, 0, 0, 0, 19);
  if (!cycle) return;
  // Eight pictures of six frames make a 48-frame cycle. This one ends at step 11, the step in
  // which exbs_set14 starts its successor.
  exbs_count(cycle) = 8;
  exbs_per(cycle) = 6;
}

void exbs_set14() {
  WORK* w = exbs_object(exbs_list_back, routine_cycle, 14, 0, 0, 0, 1);
  if (!w) return;
  exbs_count(w) = 8;
  exbs_per(w) = 6;
}

void exbs_set_move(WORK* w) {
  // All these objects share this one move slot; the routine byte alone decides what each of them
  // does.
  port_table_call<void(WORK*)>(exbs_set_move_tbl__348, exbs_routine(w), "exbs_set_move_tbl__348", w);
}

}  // extern "C"

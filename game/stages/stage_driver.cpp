// The stage driver: background objects created from the current stage's set records, the stage
// routine started on the third fight update, every object dispatched through its stage's kind
// table, the background colour and the stage's drawing under the fight picture.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/flow/sys.h"
#include "game/graphics/draw_steps.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/module_range.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/slot_call.h"
#include "port/runtime/table_call.h"

namespace {

SCROLL_WORK* scroll() { return reinterpret_cast<SCROLL_WORK*>(scroll_work); }

// The 12 bytes of entry n of a position or angle array, or zeros when the entry lies outside
// module memory.
void copy_triple(uint32_t base, int32_t n, const char* table, float* a, float* b) {
  uint32_t address = base + static_cast<uint32_t>(n * 12);
  float v[3] = {0.0f, 0.0f, 0.0f};
  if (base != 0 && port_in_module(address, 12)) {
    memcpy(v, port_at<const void>(address), 12);
  } else {
    port_asm_hole(table);
  }
  memcpy(a, v, 12);
  memcpy(b, v, 12);
}

// An object is shown once its dispatcher runs, then its kind's routine moves it.
void kind_call(WORK* w, const uint32_t* table, uint32_t bytes, const char* name, bool show) {
  if (show) w->shown = 1;
  stage_cell_call_work(table, bytes, static_cast<int8_t>(stage_work_of(w)->kind), name, w);
}

const uint32_t* cell_of(const uint32_t* table, uint32_t bytes, int32_t index, const char** hole, const char* name) {
  if (index < 0 || static_cast<uint32_t>(index) >= bytes / 4) {
    *hole = name;
    return nullptr;
  }
  if (!port_slot_valid(table[index])) {
    const char* waiting = port_cell_hole_name(&table[index]);
    *hole = waiting ? waiting : name;
    return nullptr;
  }
  return &table[index];
}

}  // namespace

bool stage_now(int32_t* index) {
  const int32_t t = static_cast<int8_t>(stage_type & 0xFF);
  if (t < 0 || t >= stage_count) {
    static char names[256][16];
    char* name = names[static_cast<uint8_t>(t)];
    if (name[0] == 0) snprintf(name, sizeof names[0], "stage_type %d", t);
    port_asm_hole(name);
    return false;
  }
  *index = t;
  return true;
}

void stage_cell_call_work(const uint32_t* table, uint32_t bytes, int32_t index, const char* name, WORK* w) {
  const char* hole = nullptr;
  const uint32_t* cell = cell_of(table, bytes, index, &hole, name);
  if (cell == nullptr) {
    port_asm_hole(hole);
    return;
  }
  port_slot_call<void(WORK*)>(*cell, name, w);
}

void stage_cell_call_scroll(const uint32_t* table, uint32_t bytes, int32_t index, const char* name,
                            uint32_t scroll_address) {
  const char* hole = nullptr;
  const uint32_t* cell = cell_of(table, bytes, index, &hole, name);
  if (cell == nullptr) {
    port_asm_hole(hole);
    return;
  }
  port_slot_call<void(uint32_t)>(*cell, name, scroll_address);
}

extern "C" {

void stage_set_init() {
  int32_t s = 0;
  if (!stage_now(&s)) return;
  const int32_t count = stage_set_cnt[s];
  const uint32_t records = stage_set_tbl[s];
  for (int32_t i = 0; i < count; i++) {
    uint32_t at = records + static_cast<uint32_t>(i) * sizeof(STAGE_SET);
    if (records == 0 || !port_in_module(at, sizeof(STAGE_SET))) {
      port_asm_hole("stage_set_tbl");  // so are the records after it
      break;
    }
    WORK* work = Pull_work(nullptr, work_list_stage, pull_end);
    if (work == nullptr) return;  // an empty pool: the routine's state stays as it was
    STAGE_SET r;
    memcpy(&r, port_at<const void>(at), sizeof r);
    STAGE_WORK* w = stage_work_of(work);
    w->move = port_slot_of(stage_wk_move);
    w->base_model = r.model;
    w->model = port_data_addr_model_work;
    w->model_no = r.model;
    w->kind = r.kind;
    w->index = static_cast<uint8_t>(i);
    w->param = r.param;
    w->stack = r.stack;
    w->counter = static_cast<int16_t>(r.counter[0] | r.counter[1] << 8);
    copy_triple(stage_pos_tbl[s], r.position, "stage_pos_tbl", w->pos0, w->pos);
    if (r.position != 0) w->draw_flags |= stage_draw_translate;
    copy_triple(stage_ang_tbl[s], r.angle, "stage_ang_tbl", w->ang0, w->ang);
    if (r.angle != 0) w->draw_flags |= stage_draw_rotate;
  }
  memset(&scroll()->stage_phase, 0, 16);
}

void stage_set_move() {
  SCROLL_WORK* sw = scroll();
  switch (sw->stage_phase) {
    case 0:
      memset(sw->stage_state, 0, sizeof sw->stage_state);
      sw->stage_phase = 1;
      break;
    case 1:
      sw->stage_phase = 2;
      break;
    case 2: {
      int32_t s = 0;
      if (!stage_now(&s)) return;
      stage_cell_call_scroll(stage_mv_jmp_tbl__58, port_data_size_stage_mv_jmp_tbl__58, s, "stage_mv_jmp_tbl__58",
                             port_data_addr_scroll_work);
      break;
    }
    default:
      break;
  }
}

void stage_wk_move(WORK* w) {
  int32_t s = 0;
  if (!stage_now(&s)) return;
  stage_cell_call_work(stage_wk_jmp_tbl__170, port_data_size_stage_wk_jmp_tbl__170, s, "stage_wk_jmp_tbl__170", w);
}

// A one-cell table is a single word in the registry, so every table is taken by its address.
#define STAGE_KINDS(nn, show)                                                                         \
  void st##nn##_wk_move(WORK* w) {                                                                    \
    kind_call(w, reinterpret_cast<const uint32_t*>(&st##nn##_wk_jmp_tbl__38),                        \
              port_data_size_st##nn##_wk_jmp_tbl__38, "st" #nn "_wk_jmp_tbl__38", show);              \
  }
STAGE_KINDS(00, true)
STAGE_KINDS(01, true)
STAGE_KINDS(02, true)
STAGE_KINDS(03, true)
STAGE_KINDS(04, true)
STAGE_KINDS(05, false)  // its objects decide themselves when they are shown
STAGE_KINDS(06, true)
STAGE_KINDS(07, true)
STAGE_KINDS(08, true)
STAGE_KINDS(09, true)
STAGE_KINDS(0a, false)
#undef STAGE_KINDS

void st00_move(uint32_t) {}
void st0a_move(uint32_t) {}

void st0a_00_move(WORK* w) { w->shown = 1; }

int32_t bg_set(int32_t n) {
  bg_type = static_cast<uint32_t>(n);
  if (n >= 0 && static_cast<uint32_t>(n) < port_data_size_bg_color_tbl / 4) {
    flSetRenderState(20, bg_color_tbl[n]);
  } else {
    port_asm_hole("bg_color_tbl");
  }
  return 1;
}

void draw_stage() {
  SYSTEM_WORK* sys = sys_work();
  if (sys->ko_hold != 0) return;
  bool reverse = false;
  if (sys->finish_kind == 0) {
    for (uint32_t i = 0; i < 2; i++) {
      const PLW* p = &player_work[i];
      if (p->cc_flash == 0) continue;
      if (p->face_variant != 0) return;  // this frame shows neither the stage nor the reversal
      reverse = true;
    }
  }
  draw_steps::camera_set_on_stage_grid(0);
  draw_steps::draw_work_model(work_list_stage);
  if (reverse) {
    flClear(0, 0);  // the pending frame clear, then the depth on whichever path draws
    if (sys->join_hold == 0) draw_reverse_screen();
  }
}

}  // extern "C"

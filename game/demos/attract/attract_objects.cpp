// The attract demo's objects: the creators that turn 8-byte records of the game data into works,
// the move entries that hand each object to its scene's routine, the scenes' draw callbacks and
// the blinking insert message.
#include "data_symbols.h"
#include "game/demos/attract/attract.h"
#include "game/graphics/camera.h"
#include "game/graphics/draw_steps.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/work_draw.h"
#include "port/runtime/table_call.h"

namespace {

// One creation record: model, routine, two table selectors, a stored byte, three parameters.
struct AD_ITEM_RECORD {
  int8_t model;
  uint8_t routine;
  uint8_t select1;
  uint8_t select2;
  uint8_t byte4;
  uint8_t param[3];
};
static_assert(sizeof(AD_ITEM_RECORD) == 8);

// Reads `count` records of a creation table into objects of `list`; an empty pool ends it.
WORK* create_objects(const uint8_t* table, uint32_t table_size, uint32_t count, uint32_t list, uint32_t mode,
                     void (*move)(WORK*)) {
  // A table shorter than its creator's count gives what it has: never records past its end.
  if (count * sizeof(AD_ITEM_RECORD) > table_size) count = table_size / sizeof(AD_ITEM_RECORD);
  const AD_ITEM_RECORD* r = reinterpret_cast<const AD_ITEM_RECORD*>(table);
  WORK* last = nullptr;
  for (uint32_t i = 0; i < count; i++, r++) {
    WORK* w = Pull_work(nullptr, list, mode);
    if (w == nullptr) break;
    w->move = port_slot_of(move);
    w->frame_no = r->model;
    w->kind[2] = static_cast<uint8_t>(r->model);
    w->model = port_data_addr_model_work + 64;
    w->kind[0] = r->routine;
    w->kind[1] = r->select1;
    w->kind[3] = r->select2;
    w->char_id = r->byte4;
    w->speed_x = r->param[0];
    w->speed_y = r->param[1];
    w->accel_x = r->param[2];
    last = w;
  }
  return last;
}

#define AD_CREATOR(NAME, TABLE, COUNT, LIST, MODE, MOVE)                                            \
  extern "C" WORK* NAME() {                                                                         \
    return create_objects(TABLE, port_data_size_##TABLE, COUNT, LIST, MODE, &MOVE);                 \
  }

// A scene's move entry: the cell of its routine table by the object's signed routine number.
template <size_t N>
void scene_routine(const uint32_t (&table)[N], const char* name, WORK* w) {
  port_table_call<int32_t(WORK*)>(table, static_cast<int8_t>(w->kind[0]), name, w);
}

// The opening every callback shares and the sprite list every one ends with.
void draw_begin() {
  draw_steps::draw_ambience_set();
  flSetRenderState(97, 0);
  flSetRenderState(13, 0);
  flSetRenderState(93, 50);
}

void draw_end() {
  draw_steps::camera_set_on_cockpit_grid();
  draw_steps::draw_work_model(5);
}

void draw_on_grid(int32_t grid, uint32_t list) {
  camera_set_on_ad_demo_grid(grid);
  draw_steps::draw_work_model(list);
}

}  // namespace

extern "C" {

void ad_item00(WORK* w) { scene_routine(ad_item00_jmp__90, "ad_item00_jmp__90", w); }
void ad_item10(WORK* w) { scene_routine(ad_item10_jmp__76, "ad_item10_jmp__76", w); }
void ad_item20(WORK* w) { scene_routine(ad_item20_jmp__64, "ad_item20_jmp__64", w); }
void ad_item30(WORK* w) { scene_routine(ad_item30_jmp__77, "ad_item30_jmp__77", w); }
void ad_item40(WORK* w) { scene_routine(ad_item40_jmp__64, "ad_item40_jmp__64", w); }
void ad_item50(WORK* w) { scene_routine(ad_item50_jmp__64, "ad_item50_jmp__64", w); }

}  // extern "C"

AD_CREATOR(ad_demo_set00, ad_item00_data, 2, 0, pull_end, ad_item00)
AD_CREATOR(ad_demo_set01, ad_item01_data, 43, 4, pull_end, ad_item00)
AD_CREATOR(ad_demo_set02, ad_item02_data, 27, 3, pull_end, ad_item00)
AD_CREATOR(ad_demo_set03, ad_item03_data, 27, 1, pull_end, ad_item00)
AD_CREATOR(ad_demo_set10, ad_item10_data, 150, 0, pull_end, ad_item10)
AD_CREATOR(ad_demo_set11, ad_item11_data, 35, 1, pull_end, ad_item10)
AD_CREATOR(ad_demo_set20, ad_item20_data, 15, 0, pull_end, ad_item20)
AD_CREATOR(ad_demo_set21, ad_item21_data, 78, 4, pull_end, ad_item20)
AD_CREATOR(ad_demo_set30, ad_item30_data, 18, 0, pull_end, ad_item30)
AD_CREATOR(ad_demo_set31, ad_item31_data, 35, 1, pull_end, ad_item30)
AD_CREATOR(ad_demo_set32, ad_item32_data, 2, 3, pull_end, ad_item30)
AD_CREATOR(ad_demo_set40, ad_item40_data, 3, 0, pull_end, ad_item40)
AD_CREATOR(ad_demo_set41, ad_item41_data, 34, 1, pull_end, ad_item40)
AD_CREATOR(ad_demo_set50, ad_item50_data, 3, 0, pull_end, ad_item50)
AD_CREATOR(ad_demo_set51, ad_item51_data, 16, 1, pull_top, ad_item50)

extern "C" {

void draw_AdDemo() {
  draw_begin();
  draw_on_grid(0, 0);
  draw_on_grid(1, 1);
  draw_on_grid(2, 3);
  draw_on_grid(3, 4);
  draw_end();
}

void draw_AdDemo01() {
  draw_begin();
  draw_on_grid(0, 3);
  draw_on_grid(1, 4);
  draw_end();
}

void draw_AdDemo00() {
  draw_begin();
  draw_on_grid(0, 0);
  draw_on_grid(1, 1);
  draw_end();
}

void draw_AdDemo3() {
  draw_begin();
  draw_on_grid(0, 0);
  camera_set_on_ad_demo_grid(1);
  draw_work_model2(1);
  draw_on_grid(2, 3);
  draw_end();
}

void draw_AdDemo2() {
  draw_begin();
  draw_on_grid(0, 0);
  camera_set_on_ad_demo_grid(1);
  draw_work_model2(1);
  draw_end();
}

// The play demo's and the last scene's battle-type line: nothing is shown in the attract mode.
void battle_type_disp() {}

void demo_insert_disp() {
  int8_t t = dm_insert_timer;
  dm_insert_timer = static_cast<int8_t>(t - 1);
  if (t == 1) {
    uint8_t f = dm_insert_flag;
    dm_insert_flag = static_cast<uint8_t>(1 - f);
    dm_insert_timer = f == 1 ? 15 : 20;
  }
  if (dm_insert_flag == 1) attract_print(194, 352, port_data_addr_dm_insert_message);
}

}  // extern "C"

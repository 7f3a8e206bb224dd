// The title logo: the set-up's objects and cameras, and the first camera's sweep.
#include <stdint.h>
#include <string.h>

#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/menu_fixture.h"

namespace {

CAMERA_REC* camera(int32_t n) { return reinterpret_cast<CAMERA_REC*>(cam_w) + n; }

void logo_data() {
  for (uint8_t i = 0; i < 8; i++) {
    uint8_t* r = dm15_00_data + 8 * i;
    const uint8_t rec[8] = {static_cast<uint8_t>(200 + i), 1, 2, static_cast<uint8_t>(10 + i), 4, 5, 6,
                            static_cast<uint8_t>(i % 2 == 0 ? 0 : i)};
    memcpy(r, rec, 8);
  }
  const float places[12] = {1.5f, 2.0f, -3.0f, 4.0f, 5.0f, 6.25f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 60.0f};
  memcpy(demo_wait_pos_tar, places, sizeof places);
}

int32_t list_count(uint32_t list) {
  uint32_t out[16];
  return flow_test::list_walk(list, out, 16);
}

}  // namespace

TEST(title_logo, set_up) {
  SYSTEM_WORK* s = menu_test::fresh_menu();
  logo_data();
  bg_color_tbl[1] = 0x00405060;
  ScreenWork[0] = 1;
  s->scene_step = 7;
  s->body_step = 7;
  camera(0)->scene[0] = 123.0f;
  camera(1)->data60 = 0xFFFFFFFFu;
  TitleLogoDispInit();
  EXPECT_EQ(ScreenWork[0], 0u);
  EXPECT_EQ(bg_type, 1u);
  EXPECT_STREQ(scene_test::calls.text, "load_set");
  EXPECT_EQ(menu_test::last_arg, 17);
  // Byte 7 = 0 puts a record in list 1, anything else in list 0.
  ASSERT_EQ(list_count(1), 4);
  ASSERT_EQ(list_count(0), 4);
  WORK* w = work_at(Work_chain_top[0]);
  EXPECT_EQ(w->frame_no, -55);  // the model byte is signed
  EXPECT_EQ(w->kind[2], 201);
  EXPECT_EQ(w->kind[0], 1);
  EXPECT_EQ(w->kind[1], 2);
  EXPECT_EQ(w->kind[3], 11);
  EXPECT_EQ(w->char_id, 4);
  EXPECT_EQ(w->speed_x, 5);
  EXPECT_EQ(w->speed_y, 6);
  EXPECT_EQ(w->accel_x, 1);
  EXPECT_EQ(w->model, port_addr(model_work) + 64);
  EXPECT_EQ(w->move, port_slot_of(&dm15_00_00));
  EXPECT_EQ(work_at(Work_chain_top[1])->kind[3], 10);
  // Camera 0: placement 0 times 10 and about 42.65 degrees; camera 1 unscaled, about 73.74.
  CAMERA_REC* c0 = camera(0);
  CAMERA_REC* c1 = camera(1);
  EXPECT_EQ(c0->eye[0], 15.0f);
  EXPECT_EQ(c0->eye[2], -30.0f);
  EXPECT_EQ(c0->target[2], 62.5f);
  EXPECT_TRUE(c0->fovy > 42.64f && c0->fovy < 42.66f);
  EXPECT_EQ(c1->eye[0], 10.0f);
  EXPECT_EQ(c1->target[2], 60.0f);
  EXPECT_TRUE(c1->fovy > 73.73f && c1->fovy < 73.75f);
  EXPECT_EQ(c0->scene52, 0.0f);
  EXPECT_EQ(c0->roll, 0);
  EXPECT_EQ(c1->data60 & 0xFFFFu, 0u);
  EXPECT_EQ(c0->scene[0], 123.0f);  // the sweep goes on from where it was
  EXPECT_EQ(s->scene_step, 0);
  EXPECT_EQ(s->body_step, 0);
  menu_test::release();
}

namespace {

// What the set-up had done when it asked for the fog and for the load set.
struct seen_at {
  uint32_t list9, list0, clear_colour;
  int32_t arg;
  bool called;
};
seen_at at_fog, at_load;

void snapshot(seen_at* s, int32_t arg) {
  s->list9 = static_cast<uint32_t>(Work_chain_ctr[9]);
  s->list0 = static_cast<uint32_t>(Work_chain_ctr[0]);
  s->clear_colour = flGetRenderState(20);
  s->arg = arg;
  s->called = true;
}
void fog_seen(int32_t n) {
  scene_test::calls.add("fog_init");
  snapshot(&at_fog, n);
}
int32_t load_set_seen(int32_t n) {
  scene_test::calls.add("load_set");
  snapshot(&at_load, n);
  return 0;
}

}  // namespace

// Before the fog: list 9 released (Work_init_all leaves it), the clear colour from the table's
// entry 1, the lists reset; then the fog, then the load set, and the logo objects only after.
TEST(title_logo, set_up_order_releases_list_9_and_fogs_before_the_load) {
  menu_test::fresh_menu();
  logo_data();
  port_test::bind(match_call::fog_init, fog_seen);
  port_test::bind(menu_call::load_set, load_set_seen);
  at_fog = at_load = {};
  bg_color_tbl[0] = 0x00112233;
  bg_color_tbl[1] = 0x00405060;
  flSetRenderState(20, 0x00FFFFFF);
  for (int i = 0; i < 3; i++) {
    ASSERT_TRUE(Pull_work(nullptr, 9, pull_end) != nullptr);
    ASSERT_TRUE(Pull_work(nullptr, 0, pull_end) != nullptr);
  }
  TitleLogoDispInit();
  EXPECT_STREQ(scene_test::calls.text, "fog_init load_set");
  ASSERT_TRUE(at_fog.called);
  EXPECT_EQ(at_fog.arg, 0);
  EXPECT_EQ(at_fog.list9, 0u);
  EXPECT_EQ(at_fog.list0, 0u);
  EXPECT_EQ(at_fog.clear_colour, 0x00405060u);
  ASSERT_TRUE(at_load.called);
  EXPECT_EQ(at_load.arg, 17);
  EXPECT_EQ(at_load.list0, 0u);  // the logo objects come after the load set
  EXPECT_EQ(Work_chain_ctr[9], 0);
  EXPECT_EQ(flGetRenderState(20), 0x00405060u);
  EXPECT_EQ(list_count(0) + list_count(1), 8);
  menu_test::release();
}

TEST(title_logo, camera_sweep) {
  struct row {
    const char* what;
    float angle;
    float after;
    float y;  // -1: not checked
  };
  const row rows[] = {{"wraps once", 359.8f, 0.4f, 11100.0f}, {"from 0", 0.0f, 0.6f, -1.0f},
                      {"half way", 179.4f, 180.0f, 6100.0f}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.what, i++);
    CAMERA_REC* c = camera(0);
    c->scene[0] = r.angle;
    c->eye[0] = 7.0f;
    TitleLogoCamMove();
    EXPECT_TRUE(c->scene[0] > r.after - 0.001f && c->scene[0] < r.after + 0.001f);
    if (r.y >= 0) EXPECT_TRUE(c->eye[1] > r.y - 1.0f && c->eye[1] < r.y + 1.0f);
    EXPECT_EQ(c->eye[0], 7.0f);
  }
  // 600 frames make a whole turn.
  CAMERA_REC* c = camera(0);
  c->scene[0] = 0.0f;
  float lowest = 1e9f, highest = 0.0f;
  for (int32_t f = 0; f < 600; f++) {
    TitleLogoCamMove();
    lowest = c->eye[1] < lowest ? c->eye[1] : lowest;
    highest = c->eye[1] > highest ? c->eye[1] : highest;
  }
  EXPECT_TRUE(c->scene[0] < 0.5f || c->scene[0] > 359.5f);
  EXPECT_TRUE(lowest > 6099.0f && lowest < 6101.0f);
  EXPECT_TRUE(highest > 11099.0f && highest <= 11100.5f);
}

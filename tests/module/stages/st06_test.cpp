// Stage 0x06: the vessel's set-up, channels and engine, its spinning parts, the blinking light,
// the carrier with its riding parts and the swinging scenery.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/sound/sound_requests.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

// One key per channel: x angle, y angle, z angle, x, y, z, scale (values as the disc keeps them).
int16_t keys[7][2];
// Gives each channel a single key, so the vessel takes these values on its first frame. Positions
// and scale are in sixteenths: 160 gives x 10, 32 gives y 2, a z16 of -2080 gives z -130 and 16
// gives scale 1. Angles count 16384 to a full turn, so -4096 is -90 degrees. The tables hold
// addresses into keys, which must therefore outlive the call, and a later call overwrites the
// earlier set.
void vessel_tables(int16_t ax, int16_t ay, int16_t z16) {
  const int16_t values[7] = {ax, ay, 0, 160, 32, z16, 16};
  for (int32_t k = 0; k < 7; k++) {
    keys[k][0] = values[k];
    keys[k][1] = 0;
    st06_s005_mot[k] = port_addr(keys[k]);
    st06_s005_cnt[k] = 1;
  }
  // The three values differ (1, 2, 3), so a part that reads the wrong axis shows up; the spinning
  // part's z is checked against 3 below.
  for (int32_t i = 0; i < 3; i++) st06_s007_pos[i] = 1.0f + i;
}

// Walks the stage chain from its top and returns the first object of the kind, or nullptr when the
// chain has none, so callers test the result before using it.
STAGE_WORK* of_kind(uint8_t kind) {
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) {
    if (stage_work_of(work_at(a))->kind == kind) return stage_work_of(work_at(a));
  }
  return nullptr;
}

}  // namespace

TEST(st06, vessel_sets_up_and_sends_its_engine_on_multiples_of_8) {
  recording r;
  vessel_tables(16384, -4096, -2080);
  // The last field starts the counter at 7: the first frame makes it 8, a multiple of 8, and the
  // volume goes out at once.
  const object objects[] = {{0x03, 0, 0, 0.0f, 0.0f, 0.0f, 7}};
  make_stage(6, objects, 1);
  STAGE_WORK* v = nth(0);
  frame();
  EXPECT_EQ(v->draw_flags, 0x1Fu);
  EXPECT_EQ(v->round_seen, 0);
  EXPECT_EQ(v->counter, 8);
  EXPECT_EQ(v->ang[0], 360.0f);
  EXPECT_EQ(v->ang[1], -90.0f);
  EXPECT_EQ(v->pos[0], 10.0f);
  EXPECT_EQ(v->pos[1], 2.0f);
  EXPECT_EQ(v->pos[2], -130.0f);
  EXPECT_EQ(v->scale[0], 1.0f);
  char want[96];
  snprintf(want, sizeof want, "pull(7,2);pull(7,2);sw_vo(8);st_vol(8,0);st_vol(8,127);st_pan(8,%d);",
           get_2d_pan2(reinterpret_cast<WORK*>(v)));
  EXPECT_STREQ(calls, want);
  const STAGE_WORK* spin_y = of_kind(4);
  const STAGE_WORK* spin_x = of_kind(5);
  EXPECT_TRUE(spin_y != nullptr && spin_x != nullptr);
  if (spin_y == nullptr || spin_x == nullptr) return;
  EXPECT_EQ(spin_y->model_no, 6);
  EXPECT_EQ(spin_y->draw_flags, 0x1014u);
  EXPECT_EQ(spin_x->model_no, 7);
  EXPECT_EQ(spin_x->draw_flags, 0x1017u);
  EXPECT_EQ(spin_x->pos[2], 3.0f);
  EXPECT_EQ(spin_x->owner_matrix, port_addr(v) + 192);
  calls[0] = 0;
  // These frames take the counter from 9 to 15, where nothing is due; the one after reaches 16 and
  // sends again.
  for (int32_t n = 0; n < 7; n++) frame();
  EXPECT_STREQ(calls, "");
  frame();
  EXPECT_EQ(calls_of("st_vol(8,127)"), 1);
  // The counter will be 17 on the next frame, so the calls expected there come from the changed
  // round number alone.
  sys_work()->round_no = 1;
  calls[0] = 0;
  frame();
  EXPECT_STREQ(calls, "sw_vo(8);st_vol(8,0);");
}

TEST(st06, vessel_volume_follows_its_depth_and_keyed_angles_turn) {
  struct at {
    int16_t z16, angle;
    int32_t volume;
    float degrees;
  };
  // z -130 gives 128 (sent as 127), -2 and nearer nothing; -100 gives 98.
  const at cases[] = {{-2080, 16384, 127, 360.0f}, {-32, -4096, 0, -90.0f}, {-24, 0, 0, 0.0f},
                      {0, 8192, 0, 180.0f}, {-1600, 4096, 98, 90.0f}};
  for (const at& c : cases) {
    CASE("z16", c.z16);
    recording r;
    vessel_tables(c.angle, 0, c.z16);
    // A start of 1599 also covers the counter's wrap: the next step gives 0, which still counts as
    // a multiple of 8, so the volume is sent.
    const object objects[] = {{0x03, 0, 0, 0.0f, 0.0f, 0.0f, 1599}};
    make_stage(6, objects, 1);
    frame();
    EXPECT_EQ(nth(0)->counter, 0);
    EXPECT_EQ(nth(0)->ang[0], c.degrees);
    char want[96];
    snprintf(want, sizeof want, "pull(7,2);pull(7,2);sw_vo(8);st_vol(8,0);st_vol(8,%d);st_pan(8,%d);", c.volume,
             get_2d_pan2(reinterpret_cast<WORK*>(nth(0))));
    EXPECT_STREQ(calls, want);
  }
}

TEST(st06, parts_spin_50_degrees_a_frame_and_wrap_at_359) {
  vessel_tables(0, 0, -1600);
  const object objects[] = {{0x03, 0, 0, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(6, objects, 1);
  frame();
  STAGE_WORK* spin_y = of_kind(4);
  STAGE_WORK* spin_x = of_kind(5);
  EXPECT_TRUE(spin_y != nullptr && spin_x != nullptr);
  if (spin_y == nullptr || spin_x == nullptr) return;
  spin_y->counter = 357;
  spin_x->counter = 357;
  // The angle is 50 times the stepped counter and is not reduced to one turn: 358 gives 17900, 359
  // gives 17950, then the counter returns to 0.
  const float want[3] = {17900.0f, 17950.0f, 0.0f};
  for (float a : want) {
    frame();
    EXPECT_EQ(spin_y->ang[1], a);
    EXPECT_EQ(spin_x->ang[0], a);
  }
  EXPECT_EQ(spin_y->scale[2], nth(0)->scale[2]);
}

TEST(st06, the_light_blinks_every_300_frames) {
  const object objects[] = {{0x02, 0, 2, 0.0f, 0.0f, 0.0f, 299}};
  make_stage(6, objects, 1);
  STAGE_WORK* w = nth(0);
  frame();
  EXPECT_EQ(w->model_no, 2);  // the counter reaches 300: the blink starts on the base model
  EXPECT_EQ(w->timer, 32);
  for (int32_t n = 0; n < 32; n++) {
    frame();
    // Four runs of 8 frames: n 0 to 7 show model 3, 8 to 15 model 2, 16 to 23 model 3, 24 to 31
    // model 2.
    EXPECT_EQ(w->model_no, 2 + ((n / 8) % 2 == 0 ? 1 : 0));
  }
  EXPECT_EQ(w->timer, 0);
  // The count to 300 starts afresh once the 32 blink frames are over, so blinks begin 332 frames
  // apart.
  for (int32_t n = 0; n < 299; n++) {
    frame();
    EXPECT_EQ(w->model_no, 2);
  }
  frame();
  EXPECT_EQ(w->timer, 32);
}

TEST(st06, carrier_and_swings_turn_along_their_tables) {
  recording r;
  const uint8_t pairs[8] = {11, 0, 12, 0, 13, 0, 14, 0};
  memcpy(st06_01_pull_type_tbl, pairs, 8);
  // Each table has its own slope or sign, so reading the wrong table gives a different angle.
  for (int32_t n = 0; n < 64; n++) {
    st06_s001_ang[n] = 1.0f * n;
    st06_s002_ang[n] = 2.0f * n;
    st06_s010_ang[n] = 3.0f * n;
    st06_s010_angx[n] = -3.0f * n;
    st06_s008_ang[n] = 4.0f * n;
    st06_s008_angz[n] = -4.0f * n;
  }
  for (int32_t n = 0; n < 16; n++) st06_s009_ang[n] = 5.0f * n;
  const object objects[] = {{0x01, 0, 1, 0.0f, 0.0f, 0.0f, 100}, {0x06, 0, 3, 0.0f, 0.0f, 0.0f, 200},
                            {0x07, 0, 1, 0.0f, 0.0f, 0.0f, 50},  {0x08, 0, 2, 0.0f, 0.0f, 0.0f, 2687},
                            {0x09, 0, 3, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(6, objects, 5);
  // Taken before the first frame, because the parts made there join the chain behind their owners
  // and shift the later positions.
  STAGE_WORK *carrier = nth(0), *k6 = nth(1), *k7 = nth(2), *k8 = nth(3), *k9 = nth(4);
  frame();
  // Five placed objects, three parts on the carrier and one on the kind 6 object.
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 5 + 3 + 1);
  EXPECT_EQ(carrier->draw_flags, 0x5u);
  for (int32_t i = 1; i <= 3; i++) {
    const STAGE_WORK* part = nth(i);
    EXPECT_EQ(part->model_no, 14 - i);  // made right after the carrier, last first
    EXPECT_EQ(part->draw_flags, 0x1000u);
    EXPECT_EQ(part->owner_matrix, port_addr(carrier) + 192);
    EXPECT_EQ(part->owner, port_addr(carrier));
  }
  const STAGE_WORK* ridden = stage_work_of(work_at(reinterpret_cast<WORK*>(k6)->next));
  EXPECT_EQ(ridden->model_no, 14);
  EXPECT_EQ(ridden->owner_matrix, port_addr(k6) + 192);
  // The counter steps before the lookup, so a start of 100 is read at 101.
  EXPECT_EQ(carrier->ang[1], stg_tblmove_calc(port_data_addr_st06_s001_ang, 2688, 101, 64));
  EXPECT_EQ(k6->ang[0], stg_tblmove_calc(port_data_addr_st06_s002_ang, 2688, 201, 64));
  EXPECT_EQ(k6->draw_flags & 0x2u, 0x2u);
  EXPECT_EQ(k7->ang[0], 90.0f);
  EXPECT_EQ(k7->pos[0], 21.0f);
  EXPECT_EQ(k7->draw_flags & 0x7u, 0x7u);
  EXPECT_EQ(k7->ang[1], stg_tblmove_calc(port_data_addr_st06_s009_ang, 256, 51, 16));
  // 2687 is the last step of the cycle; the next wraps to 0, where the table holds 0.
  EXPECT_EQ(k8->counter, 0);
  EXPECT_EQ(k8->ang[1], 0.0f);
  EXPECT_EQ(k8->draw_flags & 0x6u, 0x6u);
  EXPECT_EQ(k9->pos[2], 28.4f);
  EXPECT_EQ(k9->pos[1], 0.86f);
  EXPECT_EQ(k9->draw_flags & 0xBu, 0xBu);
  EXPECT_EQ(k9->ang[2], stg_tblmove_calc(port_data_addr_st06_s008_angz, 2688, 1, 64));
  frame();
  EXPECT_EQ(k8->ang[0], stg_tblmove_calc(port_data_addr_st06_s010_angx, 2688, 1, 64));
}

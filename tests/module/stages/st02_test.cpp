// Stage 0x02: the vehicle's cycle, children, smoke, flag and engine sounds; the objects that react
// to the flag; the appearing, drifting and pulsing scenery.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/stages/stage_objects_fixture.h"

using namespace stage_objects_test;

namespace {

// One key per channel: x angle 16,384 (a full turn), y angle -4,096, z angle 0, y 160 (10.0),
// z -320 (-20.0).
int16_t keys[2][5][2];
// Gives both variants the same channel values, so the pose at any point of the cycle is a constant
// that tests can compare directly. Works on shared tables, so a test that needs other values must
// set them after this call.
void vehicle_tables() {
  const int16_t values[5] = {16384, -4096, 0, 160, -320};
  for (int32_t v = 0; v < 2; v++) {
    // A key holds the value in element 0 and a zero in element 1. With a key count of 1 there is
    // no second key to blend towards.
    for (int32_t j = 0; j < 5; j++) {
      keys[v][j][0] = values[j];
      keys[v][j][1] = 0;
      (v == 0 ? st02_s005_mot : st02_s006_mot)[j] = port_addr(keys[v][j]);
      (v == 0 ? st02_s005_cnt : st02_s006_cnt)[j] = 1;
    }
  }
  // With a count of 0 in the smoke list no puff is made, so the work counts in the vehicle tests
  // are just the vehicle and its children. The smoke test fills entry 0 after this call for that
  // reason.
  memset(smoke_num_tbl, 0, sizeof smoke_num_tbl);
  // The body takes its place from here: element 2 is 1 + 2 = 3.0, the z the first test checks.
  for (int32_t i = 0; i < 3; i++) st02_04_pos[i] = 1.0f + i;
  // Two places of three floats. Wheel 1 starts at element 3, so its y is element 4: 4 + 4 = 8.0.
  for (int32_t i = 0; i < 6; i++) st02_s007_pos[i] = 4.0f + i;
  // Row v: pan = index; index 3 of row 0 is marked for three quarters.
  for (int32_t v = 0; v < 2; v++) {
    // Rows lie 17 bytes apart although 16 entries are filled, so row 1 starts at byte 17.
    for (int32_t p = 0; p < 16; p++) st02_pan_tbl[17 * v + p] = static_cast<uint8_t>(p);
  }
  // The mark shares the byte with the pan value: entry 3 becomes 0x83 and must still play as pan
  // 3.
  st02_pan_tbl[3] |= 0x80;
  cam_w[0] = 0.0f;  // pan index 8
  // Bit 0 outlives a frame and a test, so it is cleared here to keep a flag moment of one test out
  // of the next.
  st02_car[0] = 0;
}

// Places the vehicle at x -6 with the counter given. The first frame() both sets it up and counts,
// so a test that wants to see frame 800 separately starts from 798. The returned work is the first
// of the list.
STAGE_WORK* vehicle_stage(uint8_t variant, uint16_t counter) {
  vehicle_tables();
  const object objects[] = {{0x04, variant, 0, -6.0f, 0.0f, 0.0f, counter}};
  make_stage(2, objects, 1);
  return nth(0);
}

// Walks the stage list by its stored addresses; address 0 ends the chain, so an empty list gives
// 0.
int32_t kind_count(uint8_t kind) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) n += stage_work_of(work_at(a))->kind == kind;
  return n;
}

// Compares addresses without reading the work behind the one asked for, so it can be used for a
// work that may already have been erased.
bool linked(uint32_t address) {
  for (uint32_t a = Work_chain_top[work_list_stage]; a != 0; a = work_at(a)->next) {
    if (a == address) return true;
  }
  return false;
}

// The first in list order is the one that runs first, which for several children made in a row is
// the last made. Gives nullptr when the kind is absent.
STAGE_WORK* first_of(uint8_t kind) {
  for (int32_t i = 0; nth(i) != nullptr; i++) {
    if (nth(i)->kind == kind) return nth(i);
  }
  return nullptr;
}

// Builds the text of a recorded call and looks it up. Formats with fewer than three numbers are
// fine, since snprintf ignores surplus arguments. The finished text must fit in 48 characters.
bool called(const char* fmt, int32_t a, int32_t b = 0, int32_t c = 0) {
  char text[48];
  snprintf(text, sizeof text, fmt, a, b, c);
  return calls_of(text) > 0;
}

// Stands in for the picture lookup: total / count frames per entry, wrapping after the last. With
// total 12 and count 6, t = 7 gives 7 / 2 = entry 3. It needs count > 0 and total >= count,
// otherwise it divides by zero.
int32_t stg_mdlmove_fake(uint32_t table, int32_t total, int32_t t, int32_t count) {
  const int16_t* v = port_at<const int16_t>(table);
  return v[(t / (total / count)) % count];
}

}  // namespace

TEST(st02, vehicle_grows_along_its_cycle_with_its_children) {
  struct variant {
    uint8_t v;
    int32_t period;
  };
  const variant cases[] = {{0, 2000}, {1, 1800}};
  for (const variant& c : cases) {
    CASE("variant", c.v);
    recording r;
    STAGE_WORK* w = vehicle_stage(c.v, 0);
    frame();
    // The vehicle, its body of kind 7 and two wheels of kind 5.
    EXPECT_EQ(Work_chain_ctr[work_list_stage], 4);
    EXPECT_EQ(w->draw_flags, 0x1Fu);
    EXPECT_EQ(w->counter, 1);
    // The expected value goes through the same console float helpers as the stage code, because
    // the comparison is exact. For variant 0 it is 0.28 + 1 / 2000, about 0.2805.
    EXPECT_EQ(w->scale[1], ps2_float_add_aligned(0.28f, ps2_float_div(1.0f, stage_f32(c.period))));
    EXPECT_EQ(w->ang[0], 360.0f);
    // A quarter turn back: -4096 / 16,384 x 360 = -90.
    EXPECT_EQ(w->ang[1], -90.0f);
    EXPECT_EQ(w->pos[0], -6.0f);
    EXPECT_EQ(w->pos[1], 10.0f);
    EXPECT_EQ(w->pos[2], -20.0f);
    const STAGE_WORK* body = first_of(7);
    EXPECT_TRUE(body != nullptr);
    if (body == nullptr) continue;
    EXPECT_EQ(body->model_no, 22 + c.v);
    EXPECT_EQ(body->draw_flags, 0x501Fu);
    // The body hangs on the matrix stored 192 bytes into the vehicle's work, not on a copy of it.
    EXPECT_EQ(body->owner_matrix, port_addr(w) + 192);
    EXPECT_EQ(body->pos[2], 3.0f);
    EXPECT_EQ(kind_count(5), 2);
    const STAGE_WORK* wheel = first_of(5);
    EXPECT_EQ(wheel->draw_flags, 0x1013u);
    EXPECT_EQ(wheel->model_no, 7);
    // The wheel sits at its place scaled by the vehicle and turns 20 degrees a frame.
    frame();
    EXPECT_EQ(wheel->pos[1], ps2_float_mul(wheel->pos0[1], w->scale[1]));
    EXPECT_EQ(wheel->pos0[1], 8.0f);  // wheel 1, made last, runs first
    EXPECT_EQ(wheel->ang[0], 40.0f);
    EXPECT_EQ(body->scale[0], w->scale[0]);
    // Jumps to the last count of the cycle, 1999 or 1799, so a single frame shows the wrap to 0
    // and the scale falling back to its start value.
    w->counter = static_cast<int16_t>(c.period - 1);
    frame();
    EXPECT_EQ(w->counter, 0);
    EXPECT_EQ(w->scale[0], 0.28f);
  }
}

TEST(st02, vehicle_hidden_from_1600_keeps_the_flag_and_stays_silent) {
  recording r;
  // The first frame brings the counter to 1599, the last one on which the vehicle is shown.
  STAGE_WORK* w = vehicle_stage(0, 1598);
  frame();
  EXPECT_EQ(w->shown, 1);
  st02_car[0] = 1;  // as a flag moment on the last shown frame leaves it
  calls[0] = 0;
  const float scale = w->scale[0];
  // Covers the counters 1600 to 1999. The scale, the flag and the call record must stay as they
  // were while the counter goes on.
  for (int32_t n = 0; n < 400; n++) {
    frame();
    EXPECT_EQ(w->shown, 0);
  }
  EXPECT_EQ(w->counter, 1999);
  EXPECT_EQ(st02_car[0], 1);
  EXPECT_EQ(w->scale[0], scale);
  EXPECT_STREQ(calls, "");
  frame();
  EXPECT_EQ(w->counter, 0);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(st02_car[0], 0);  // no moment this frame: bit 0 falls
}

TEST(st02, engine_sounds_rise_fall_and_follow_the_camera) {
  recording r;
  STAGE_WORK* w = vehicle_stage(0, 798);
  frame();
  // Three works are taken from the pool for the children: the body and two wheels.
  EXPECT_STREQ(calls, "pull(7,2);pull(7,2);pull(7,2);");
  calls[0] = 0;
  frame();  // 800
  // At 800 the engine starts silent at pan 8, so the volume request has to follow the start of the
  // sound.
  EXPECT_STREQ(calls, "sw_vo(8);volume(34,8,0);st_pan(8,8);");
  // In this kind, refresh carries the current volume and phase7 the last pan index.
  EXPECT_EQ(w->refresh, 0);
  EXPECT_EQ(w->phase7, 8);
  int32_t peak = 0;
  for (int32_t t = 801; t <= 1096; t++) {
    frame();
    // The volume grows by 4 every 8 frames: 124 at 1048, then 127 at 1056, where the plain sum
    // would give 128.
    if (t % 8 == 0) EXPECT_EQ(w->refresh, t - 800 > 8 * 31 ? 127 : (t - 800) / 2);
    peak = w->refresh > peak ? w->refresh : peak;
  }
  EXPECT_EQ(peak, 127);
  // The full volume is sent again on each eighth frame although it no longer changes: 1056, 1064
  // and so on to 1096 make 6 requests.
  EXPECT_EQ(calls_of("volume(34,8,127)"), (1096 - 1056) / 8 + 1);
  EXPECT_EQ(calls_of("st_pan(8,8)"), 1 + (1088 - 816) / 16 + 1);  // the start, then 816 ... 1088
  calls[0] = 0;
  for (int32_t t = 1097; t <= 1104; t++) frame();
  // On 1104 a second sound starts and the fall begins with a step of 8, from 127 to 119.
  EXPECT_STREQ(calls, "sw_vo(10);st_pan(10,8);st_pan(8,8);volume(34,8,119);");
  for (int32_t t = 1105; t <= 1599; t++) frame();
  EXPECT_EQ(w->refresh, 0);
  // Steps of 8 from 127 reach 7, and the next would be -1. It must be held at 0; a -1 cut down to
  // a byte would show up as 255, which the next check rules out.
  EXPECT_TRUE(called("volume(%d,%d,%d)", 34, 8, 7));
  EXPECT_FALSE(called("volume(%d,%d,%d)", 34, 8, 255));
}

TEST(st02, pan_index_is_held_to_the_table_and_marked_pans_play_quieter) {
  struct at {
    float camera;
    int32_t pan;
  };
  // The cases fit one index per 40 units of camera: 8 + 280 / 40 = 15, 8 - 320 / 40 = 0 and 8 -
  // 200 / 40 = 3. At 400 and -400 the index would be 18 and -2, so these two show the limits at
  // work.
  const at cases[] = {{280.0f, 15}, {400.0f, 15}, {-320.0f, 0}, {-400.0f, 0}, {0.0f, 8}, {-200.0f, 3}};
  for (const at& c : cases) {
    CASE("camera", static_cast<int32_t>(c.camera));
    recording r;
    // Two frames lead to 1056, a multiple of both 8 and 16, so volume and pan are sent together.
    STAGE_WORK* w = vehicle_stage(0, 1054);
    // Must come after vehicle_stage, which puts the camera back to 0.
    cam_w[0] = c.camera;
    frame();
    w->refresh = 127;
    // A wrong starting index makes sure that the value checked below was written on this frame.
    w->phase7 = 0;
    frame();  // 1056: pan and volume
    EXPECT_EQ(w->phase7, c.pan);
    EXPECT_TRUE(called("st_pan(8,%d)", c.pan));
    // The marked entry plays at 93, which is 3 x (127 / 4) in whole numbers; the others play at
    // the full 127.
    EXPECT_TRUE(called("volume(34,8,%d)", c.pan == 3 ? 93 : 127));
  }
}

TEST(st02, sound_option_off_keeps_the_state_without_volume_calls) {
  recording r;
  STAGE_WORK* w = vehicle_stage(1, 799);
  CS_Option_Work[12] = 0;
  for (int32_t n = 0; n < 300; n++) frame();
  // 799 plus 300 frames. The counter and the volume must run on as if the sound were heard, so the
  // state matches at any later moment.
  EXPECT_EQ(w->counter, 1099);
  EXPECT_EQ(w->refresh, 127);
  EXPECT_EQ(calls_starting("volume("), 0);
  EXPECT_EQ(calls_of("sw_vo(9)"), 1);  // the entry itself keeps quiet with the option off
}

TEST(st02, smoke_puffs_and_the_flag_moments) {
  recording r;
  vehicle_tables();
  // The counters on which puffs 0 to 8 are made. Static storage keeps the address valid after the
  // test returns, since it stays behind in smoke_tbl_adrs.
  static int16_t frames[9] = {5, 6, 7, 8, 9, 10, 11, 20, 21};
  smoke_num_tbl[0] = 9;
  smoke_tbl_adrs[0] = port_addr(frames);
  for (int32_t i = 0; i < 16; i++) st02_08_timer[i] = 5;
  // Built by hand instead of with vehicle_stage, which would clear the smoke list again. Counter 3
  // leaves one frame, 4, without a puff.
  const object objects[] = {{0x04, 0, 0, -6.0f, 0.0f, 0.0f, 3}};
  make_stage(2, objects, 1);
  STAGE_WORK* w = nth(0);
  frame();  // counter 4
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 4);
  frame();  // 5: puff 0, run in the same frame
  EXPECT_EQ(Work_chain_ctr[work_list_stage], 5);
  const STAGE_WORK* puff = first_of(8);
  EXPECT_TRUE(puff != nullptr);
  if (puff == nullptr) return;
  EXPECT_EQ(puff->draw_flags, 0x403Fu);
  EXPECT_EQ(puff->model_no, 21);
  EXPECT_EQ(puff->owner, port_addr(w));
  // Life 5: shown 4 times with alpha 1 - n/5, hidden on the fifth frame, erased on the sixth.
  float alpha = 1.0f;
  const float step = ps2_float_div(1.0f, 5.0f);
  // Kept as a plain address, because the work is erased before the loop ends and has to be looked
  // for by address then.
  const uint32_t puff0 = port_addr(puff);
  for (int32_t n = 0; n < 6; n++) {
    if (n > 0) frame();
    const STAGE_WORK* p = stage_work_of(work_at(puff0));
    if (n < 4) {
      // Subtracts step by step as the puff does, so both sides gather the same rounding.
      alpha = ps2_float_sub_aligned(alpha, step);
      EXPECT_EQ(p->shown, 1);
      EXPECT_EQ(p->alpha, alpha);
    } else if (n == 4) {
      EXPECT_EQ(p->shown, 0);
      EXPECT_EQ(p->phase, 2);
    }
  }
  EXPECT_FALSE(linked(puff0));
  // The loop above ended on counter 10; nine more frames stop just before the moment at 20.
  for (int32_t t = 11; t < 20; t++) frame();
  EXPECT_EQ(st02_car[0], 0);
  // With no work left the puff cannot be made, which shows that the flag does not depend on the
  // puff itself.
  stage_test::pool_of(0);
  frame();  // 20: puff 7, no work left, still the moment
  EXPECT_EQ(w->counter, 20);
  EXPECT_EQ(st02_car[0], 1);
  frame();
  EXPECT_EQ(st02_car[0], 1);
  frame();
  // On 22, past the last entry of the list, the flag falls.
  EXPECT_EQ(st02_car[0], 0);
}

TEST(st02, reactions_play_six_loops_per_trigger) {
  recording r;
  port_test::bind(stage_call::stg_mdlmove_calc, stg_mdlmove_fake);
  for (int32_t n = 0; n < 3; n++) st02_car_ang[n] = 10.0f * n;
  for (int32_t n = 0; n < 5; n++) st02_car_ang2[n] = 5.0f * n;
  // An identity table, so that the picture number equals the entry chosen.
  for (int32_t n = 0; n < 8; n++) st02_s016_chr[n] = static_cast<int16_t>(n);
  const object objects[] = {{0x03, 2, 4, 0.0f, 0.0f, 0.0f, 0},
                            {0x09, 2, 1, 0.0f, 0.0f, 0.0f, 0},
                            {0x06, 1, 1, 0.0f, 0.0f, 0.0f, 0},
                            {0x0b, 0, 40, 0.0f, 0.0f, 0.0f, 0},
                            {0x03, 0, 4, 0.0f, 0.0f, 0.0f, 0}};
  make_stage(2, objects, 5);
  STAGE_WORK *k3 = nth(0), *k9 = nth(1), *k6 = nth(2), *k11 = nth(3), *k3zero = nth(4);
  // A value of 2 has bit 0 clear. It sets off kinds 3, 9, 6 and 0x0b alike; the flag is taken back
  // after one frame so that they react to a single trigger.
  st02_car[0] = 2;
  frame();
  st02_car[0] = 0;
  EXPECT_EQ(k3->phase, 2);
  EXPECT_EQ(k9->phase, 2);
  EXPECT_EQ(k6->phase, 2);
  EXPECT_EQ(k3->draw_flags & 0x0Au, 0x0Au);
  EXPECT_EQ(k11->phase, 1);
  // Parameter 2 means two frames a picture: the model is 4 + (n / 2) % 3, so n = 5 gives 6 and n =
  // 6 is back at 4. Kind 9 counts up from 10 in the same way.
  const uint16_t k3_pictures[6] = {4, 5, 5, 6, 6, 4};
  const uint16_t k9_pictures[5] = {10, 11, 11, 12, 12};
  int32_t k3_back = 0, k9_back = 0, k3zero_back = 0, k6_long = 0, k6_back = 0, k11_back = 0;
  for (int32_t n = 1; n <= 120; n++) {
    frame();
    if (n <= 6) EXPECT_EQ(k3->model_no, k3_pictures[n - 1]);
    if (n <= 5) EXPECT_EQ(k9->model_no, k9_pictures[n - 1]);
    if (n < 80) EXPECT_EQ(k11->model_no, 40 + n / 10);
    if (n == 2) EXPECT_EQ(k6->ang[0], stg_tblmove_calc(port_data_addr_st02_car_ang, 3, 2, 3));
    // The loop notes the first frame on which a work leaves its reaction; later frames leave the
    // number alone because it is no longer 0.
    if (!k3_back && k3->phase == 1) k3_back = n;
    if (!k9_back && k9->phase == 1) k9_back = n;
    if (!k3zero_back && k3zero->phase == 1) k3zero_back = n;
    if (!k6_long && k6->phase == 3) k6_long = n;
    if (!k6_back && k6->phase == 1) k6_back = n;
    if (!k11_back && k11->phase == 0) k11_back = n;
  }
  // Six loops of three pictures at two frames each: 6 x 3 x 2 = 36.
  EXPECT_EQ(k3_back, 36);
  EXPECT_EQ(k9_back, 36);
  EXPECT_EQ(k3zero_back, 18);  // +34 = 0 counts as one frame a picture
  // The short swings take 6 x 3 = 18 frames, and the long one that follows takes 48.
  EXPECT_EQ(k6_long, 18);
  EXPECT_EQ(k6_back, 18 + 48);
  EXPECT_EQ(k11_back, 80);
  EXPECT_EQ(k11->model_no, 47);  // the last picture stays
  EXPECT_EQ(k9->model_no, 24 + k9->counter / 2);  // idle again
  // A trigger during the long swing restarts the short swings.
  st02_car[0] = 1;
  frame();
  st02_car[0] = 0;
  for (int32_t n = 0; n < 18; n++) frame();
  EXPECT_EQ(k6->phase, 3);
  // Stops 20 frames into the 48 of the long swing, so the next trigger lands in the middle of it.
  for (int32_t n = 0; n < 20; n++) frame();
  st02_car[0] = 1;
  frame();
  st02_car[0] = 0;
  EXPECT_EQ(k6->phase, 2);
  EXPECT_EQ(k6->index, 0);
  EXPECT_EQ(k6->counter, 0);
  // The binding is shared by the program, so it is given back for the tests that follow.
  port_test::unbind(stage_call::stg_mdlmove_calc);
}

TEST(st02, kind02_appears_once_a_cycle_with_its_texture_sliding) {
  struct variant {
    uint8_t v;
    int32_t period, start, length;
  };
  const variant cases[] = {{0, 2000, 1132, 80}, {1, 1800, 1110, 100}};
  for (const variant& c : cases) {
    CASE("variant", c.v);
    const object objects[] = {{0x02, c.v, 1, 0.0f, 0.0f, 0.0f, 0}};
    make_stage(2, objects, 1);
    STAGE_WORK* w = nth(0);
    int32_t first = -1, shown = 0;
    // The counter starts at 0 and rises by one a frame, so n is also the counter. Running a full
    // period shows that there is one appearance in it.
    for (int32_t n = 1; n <= c.period; n++) {
      frame();
      if (w->shown) {
        if (first < 0) {
          first = n;
          EXPECT_EQ(w->uv[1], 0.0f);
          EXPECT_EQ(w->draw_flags, 0x4000u);
        }
        shown++;
      } else {
        EXPECT_EQ(w->draw_flags, 0u);
      }
      // The slide covers -0.75 over the time shown. One frame in, variant 0 stands at -0.75 / 80 =
      // -0.009375.
      if (n == c.start + 1) EXPECT_EQ(w->uv[1], ps2_float_div(-0.75f, stage_f32(c.length)));
    }
    EXPECT_EQ(first, c.start);
    EXPECT_EQ(shown, c.length);
  }
}

TEST(st02, drifting_and_pulsing_scenery) {
  for (int32_t n = 0; n < 16; n++) st02_10_scl[n] = 1.0f + 0.1f * n;
  // The first frame takes the drift to 14,999, the last step before its restart, and both pulses
  // to 16 of 256.
  const object objects[] = {{0x01, 0, 1, 0.0f, 10.0f, 100.0f, 14998},
                            {0x0a, 1, 1, 0.0f, 0.0f, 0.0f, 15},
                            {0x0a, 0, 1, 0.0f, 0.0f, 0.0f, 15}};
  make_stage(2, objects, 3);
  frame();
  const STAGE_WORK *drift = nth(0), *pulse = nth(1), *back = nth(2);
  const float t = 14999.0f;
  EXPECT_EQ(drift->pos[2], ps2_float_sub_aligned(100.0f, ps2_float_div(ps2_float_mul(1738.9f, t), 15000.0f)));
  EXPECT_EQ(drift->pos[1], ps2_float_sub_aligned(10.0f, ps2_float_div(ps2_float_mul(60.73f, t), 15000.0f)));
  // The two variants read the same table with different helpers, parameter 1 with stg_tblmove_calc
  // and parameter 0 with stg_tblrevs_calc.
  EXPECT_EQ(pulse->scale[2], stg_tblmove_calc(port_data_addr_st02_10_scl, 256, 16, 16));
  EXPECT_EQ(back->scale[2], stg_tblrevs_calc(port_data_addr_st02_10_scl, 256, 16, 16));
  EXPECT_EQ(pulse->scale[0], 1.0f);
  EXPECT_EQ(pulse->draw_flags & 0x10u, 0x10u);
  frame();
  EXPECT_EQ(drift->pos[2], 100.0f);  // the drift restarts at 15,000
}

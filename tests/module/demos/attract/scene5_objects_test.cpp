// The last scene's routines on small tables: the gates, the Y spin, the looping keys with the
// texture scroll, the keyed routines' last frames, the grey pulse, the pop-in and the variants
// a nonzero scene variant byte chooses.
#include <stdint.h>
#include <string.h>

#include "game/demos/attract/key_walk.h"
#include "tests/module/demos/attract/attract_fixture.h"
#include "tests/module/framework/module_test.h"

using flow_test::hole_calls;

namespace {

// The frame is signed here and in the key records below, because a frame of -1 marks the end of a
// key list.
struct start_rec {
  int32_t frame;
  float x, y, z;
};
struct key8 {
  int32_t frame;
  float alpha;
};
struct key16 {
  int32_t frame;
  float a, b, c;
};
struct key20 {
  int32_t frame;
  float alpha, x, y, z;
};
// Alpha, then three scales, then three coordinates. The order must match what the routine reads,
// since the lists are handed over as bare addresses.
struct key32 {
  int32_t frame;
  float alpha, sx, sy, sz, x, y, z;
};

key16 colour_loop[4] = {{0, 0.0f, 0.0f, 0.0f}, {10, 1.0f, 1.0f, 1.0f}, {20, 0.0f, 0.5f, 0.0f}, {-1, 0, 0, 0}};
// Starts at frame 1, not 0, so at timer 5 the alpha is 4/10 while the colour list is at 5/10.
key8 alpha_loop[3] = {{1, 0.0f}, {11, 1.0f}, {-1, 0.0f}};
// A single key before the marker: the model appears at frame 3 and is gone at frame 4.
key20 short_path[2] = {{3, 0.5f, 1.0f, 2.0f, 3.0f}, {-1, 0, 0, 0, 0}};
// From frame 1 to 5, so frame 3 is exactly halfway: alpha 0.5 and y 4, which the scaling turns
// into 40.
key20 path[3] = {{1, 1.0f, 0.0f, 0.0f, 0.0f}, {5, 0.0f, 4.0f, 8.0f, 12.0f}, {-1, 0, 0, 0, 0}};
// The second list starts at frame 50 with scale 2 instead of 1, so the variant test can tell both
// which list opened the gate and which one gave the size.
key32 scaler[2][3] = {{{1, 1.0f, 1, 1, 1, 0, 0, 0}, {6, 0.0f, 3, 3, 3, 0, 0, 0}, {-1, 0, 0, 0, 0, 0, 0, 0}},
                      {{50, 0.5f, 2, 2, 2, 1, 1, 1}, {60, 0.0f, 4, 4, 4, 1, 1, 1}, {-1, 0, 0, 0, 0, 0, 0, 0}}};

// Called by every object(), so changes a test makes to these tables last only until it makes its
// next object.
void tables() {
  memset(ad_item50_start_tbl, 0, sizeof ad_item50_start_tbl);
  start_rec* r = reinterpret_cast<start_rec*>(ad_item50_start_tbl);
  // The gate frames are 1, 4 and 0: shown at once, shown after a wait, and already passed on the
  // first frame.
  r[0] = {1, 1.0f, 2.0f, 3.0f};
  r[1] = {4, 1.0f, 2.0f, 3.0f};
  r[2] = {0, 5.0f, 6.0f, 7.0f};
  ad_item50_data_tbl[0] = port_addr(colour_loop);
  ad_item50_data_tbl[1] = port_addr(alpha_loop);
  ad_item50_data0_tbl[0] = port_addr(short_path);
  ad_item50_data0_tbl[1] = port_addr(path);
  for (uint32_t& c : ad_item50_data3_tbl) c = port_addr(scaler[0]);
  // Must follow the loop, which would otherwise overwrite entry 7 with the common list.
  ad_item50_data3_tbl[7] = port_addr(scaler[1]);
  static const key8 fade[3] = {{0, 1.0f}, {4, 0.0f}, {-1, 0.0f}};
  memcpy(ad_item50_d021_00, fade, sizeof fade);
  static const key16 size[3] = {{1, 1.0f, 2.0f, 3.0f}, {3, 3.0f, 2.0f, 1.0f}, {-1, 0, 0, 0}};
  memcpy(ad_item50_d010_00, size, sizeof size);
}

// Makes a list 0 work with its routine, select and model. byte7 travels in accel_x; the variant
// test sets it to 1 to ask for the swapped model.
WORK* object(uint8_t routine, uint8_t select = 0, int16_t model = 1, int32_t byte7 = 0) {
  tables();
  WORK* w = Pull_work(nullptr, 0, pull_end);
  w->move = port_slot_of(&ad_item50);
  w->kind[0] = routine;
  w->kind[1] = select;
  w->frame_no = model;
  w->kind[2] = static_cast<uint8_t>(model);
  w->accel_x = byte7;
  return w;
}

// The section counter goes up before the move, so after a test sets it to 0 the first frame is
// seen as 1. The key and gate frames in these tests count from there.
void frame() {
  attract_section_frames() = static_cast<int16_t>(attract_section_frames() + 1);
  Work_move(0);
}

bool near(float a, float b, float tol) { return a > b - tol && a < b + tol; }

}  // namespace

TEST(attract_scene5, placed_model_waits_for_its_frame_and_spins_model_0) {
  attract_test::fresh_cycle();
  attract_section_frames() = 0;
  // Gate frame 4 with model 0, which spins; the other object uses gate frame 1 with model 5, which
  // must not.
  WORK* w = object(0, 1, 0);
  WORK* still = object(0, 0, 5);
  frame();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(still->shown, 1);  // gate frame 1: shown on the scene's first frame
  EXPECT_EQ(still->pos[2], 30.0f);
  EXPECT_EQ(still->disp_flags, 0x11u);
  for (int32_t i = 0; i < 3; i++) frame();
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->angle[1], 36.0f);
  EXPECT_EQ(w->disp_flags, 0x15u);
  // The angle drops by 0.6 and gains 360 when the result is not above 360: 36 becomes 35.4 and
  // then 395.4. The next two results are above 360 already and just fall.
  static const float spins[3] = {395.4f, 394.8f, 394.2f};
  for (float s : spins) {
    frame();
    EXPECT_TRUE(near(w->angle[1], s, 0.001f));
  }
  EXPECT_EQ(still->angle[1], 0.0f);
  w->angle[1] = 360.5f;
  frame();  // 359.9 is not above 360: a turn is added
  EXPECT_TRUE(near(w->angle[1], 719.9f, 0.001f));
  attract_test::release_cycle();
}

TEST(attract_scene5, looping_colour_keys_scroll_the_texture_and_restart_at_1) {
  attract_test::fresh_cycle();
  attract_section_frames() = 0;
  WORK* w = object(1, 0);
  WORK* a = object(1, 1);
  frame();
  EXPECT_EQ(w->pos[1], -550.0f);
  EXPECT_EQ(a->pos[1], 10.0f);
  EXPECT_EQ(w->disp_flags, 0x4415u);
  EXPECT_EQ(a->disp_flags, 0x35u);
  for (int32_t i = 0; i < 5; i++) frame();
  EXPECT_TRUE(near(w->rgb[0], 0.5f, 0.0001f));
  EXPECT_EQ(w->tex_scroll[0], 5.0f / 512.0f);
  // The alpha's first key is at 1, so timer 5 is four tenths of the way to 11.
  EXPECT_TRUE(near(a->alpha, 0.4f, 0.0001f));
  for (int32_t i = 5; i < 20; i++) {
    frame();
    // This is the 12th frame, and the timer was 0 on the first, so it has just reached the last
    // alpha key.
    if (i == 10) EXPECT_EQ(a->timer0, 1);  // the alpha list's marker came at timer 11
  }
  // Timer 20 reached key 2, whose next key is the marker: timer and key back to 1.
  EXPECT_EQ(w->timer0, 1);
  EXPECT_EQ(w->rtn[2], 1);
  // The colour is read after the restart: timer 1 gives a tenth, not the last key's value.
  EXPECT_TRUE(near(w->rgb[0], 0.1f, 0.0001f));
  // Completes 513 frames, or 512 scroll steps. The scroll comes out at exactly 0, so the restarts
  // of the key timer did not disturb it.
  for (int32_t i = 20; i < 512; i++) frame();
  EXPECT_EQ(w->tex_scroll[0], 0.0f);
  EXPECT_EQ(w->tex_scroll[1], 0.0f);
  attract_test::release_cycle();
}

TEST(attract_scene5, keyed_models_move_and_leave_at_their_lists_ends) {
  attract_test::fresh_cycle();
  attract_section_frames() = 0;
  WORK* once = object(2, 0);
  WORK* mover = object(9, 1);
  // Uses the same path as the mover but through routine 2, so the difference in alpha at frame 3
  // comes from the routine and not from the keys.
  WORK* fader = object(2, 1);
  for (int32_t i = 0; i < 2; i++) frame();
  EXPECT_EQ(once->shown, 0);
  frame();  // frame 3: started and shown
  EXPECT_EQ(once->shown, 1);
  EXPECT_EQ(once->pos[2], 30.0f);
  EXPECT_EQ(once->disp_flags, 0x31u);
  EXPECT_EQ(mover->disp_flags, 0x11u);
  EXPECT_TRUE(near(mover->pos[1], 40.0f, 0.0001f));  // frame 3: halfway, by 10
  EXPECT_TRUE(near(fader->alpha, 0.5f, 0.0001f));
  EXPECT_EQ(mover->alpha, 0.0f);  // routine 9 reads no alpha
  frame();
  EXPECT_EQ(once->shown, 0);  // its second key is the marker
  frame();  // frame 5: the last key reached, the marker next: both leave
  EXPECT_EQ(Work_chain_ctr[0], 0);
  attract_test::release_cycle();
}

TEST(attract_scene5, grey_scale_fade_and_flat_models_follow_their_keys) {
  attract_test::fresh_cycle();
  attract_section_frames() = 0;
  // Records of six words, the floats given as bits. The third word is the grey (0.5, then 1.0) and
  // the sixth is z (0x41200000 is 10.0, seen as 100). The list is static because the table keeps
  // its address after the test ends.
  static const uint32_t grey[] = {1, 0x3F800000u, 0x3F000000u, 0, 0, 0x41200000u,
                                  9, 0, 0x3F800000u, 0, 0, 0x41200000u,
                                  0xFFFFFFFFu, 0, 0, 0, 0, 0};
  for (uint32_t& c : ad_item50_data4_tbl) c = port_addr(grey);
  WORK* g = object(3, 2);
  WORK* f = object(5);
  WORK* s = object(6);
  frame();
  EXPECT_EQ(g->disp_flags, 0x431u);
  EXPECT_EQ(g->rgb[2], 0.5f);
  EXPECT_EQ(g->pos[2], 100.0f);
  EXPECT_EQ(f->pos[2], -2792.5f);
  EXPECT_EQ(s->disp_flags, 0x13u);
  EXPECT_EQ(s->angle[0], -90.0f);
  EXPECT_EQ(s->scale_z, 30.0f);
  frame();
  EXPECT_TRUE(near(f->alpha, 0.5f, 0.0001f));
  EXPECT_TRUE(near(s->scale_x, 20.0f, 0.0001f));
  for (int32_t i = 0; i < 3; i++) frame();
  // Frame 5 is halfway between keys 1 and 9, so the grey is halfway from 0.5 to 1.0. The other two
  // lists ended at frames 4 and 3.
  EXPECT_TRUE(near(g->rgb[0], 0.75f, 0.0001f));
  EXPECT_EQ(Work_chain_ctr[0], 1);  // the fade and the flat model have left
  attract_test::release_cycle();
}

TEST(attract_scene5, grey_pulse_runs_half_cycles_of_60_frames) {
  attract_test::fresh_cycle();
  attract_section_frames() = 0;
  WORK* w = object(7, 0, 4);
  frame();
  EXPECT_EQ(w->disp_flags, 0x451u);
  EXPECT_EQ(w->rgb[0], 0.9f);
  // 260 is 0x0104: the low byte, 4, shows in trans_type and the high byte, 1, in trans_no.
  EXPECT_EQ(w->trans_type, 4);  // 260 as a 16-bit value
  EXPECT_EQ(w->trans_no, 1);
  EXPECT_EQ(w->frame_no, 4);
  // 0.9 less 59/60 is about -0.083. The value is not held at zero on the way; the next frame,
  // which changes the direction, sets it to exactly 0.
  for (int32_t i = 0; i < 59; i++) frame();
  EXPECT_TRUE(w->rgb[0] < 0.0f);  // 0.9 down by 1/60 a frame passes below zero
  EXPECT_EQ(w->rtn[0], 0);
  frame();
  EXPECT_EQ(w->rgb[0], 0.0f);
  EXPECT_EQ(w->rtn[0], 1);
  for (int32_t i = 0; i < 59; i++) frame();
  EXPECT_TRUE(near(w->rgb[1], 59.0f / 60.0f, 0.001f));
  frame();
  // The rise ends at a set 0.99 rather than 1.0, so later falls start from there and not from the
  // first 0.9.
  EXPECT_EQ(w->rgb[2], 0.99f);
  EXPECT_EQ(w->rtn[0], 0);
  attract_test::release_cycle();
}

TEST(attract_scene5, pop_in_holds_its_start_size_then_grows_to_10) {
  attract_test::fresh_cycle();
  attract_section_frames() = 0;
  WORK* w = object(8);
  frame();
  EXPECT_EQ(w->scale_x, 30.0f);
  float scales[17];
  // The index counts frames after the first one, so scales[0] is never filled.
  for (int32_t i = 1; i <= 16; i++) {
    frame();
    scales[i] = w->scale_y;
  }
  EXPECT_EQ(scales[7], 30.0f);
  EXPECT_EQ(scales[8], 30.0f);  // sub-state 1 from factor 0.8
  // Once the factor is in use the size is 8 plus 0.25 for each frame after the 8th: the 9th gives
  // 8.25 and the 16th reaches 10, where the sub-state becomes 2.
  static const float grow[7] = {8.25f, 8.5f, 8.75f, 9.0f, 9.25f, 9.5f, 9.75f};
  for (int32_t i = 0; i < 7; i++) {
    CASE("frame", 9 + i);
    EXPECT_TRUE(near(scales[9 + i], grow[i], 0.001f));
  }
  EXPECT_EQ(scales[16], 10.0f);
  EXPECT_EQ(w->rtn[0], 2);
  attract_test::release_cycle();
}

TEST(attract_scene5, variant_byte_swaps_models_and_keys) {
  for (uint8_t v = 0; v <= 1; v++) {
    CASE("variant", v);
    attract_test::fresh_cycle();
    // Set after fresh_cycle() and before the first move, so that the objects see the variant on
    // their first frame.
    sys_bytes()[47] = v;
    attract_section_frames() = 0;
    WORK* hidden = object(0, 2, 3);
    // The pair differs in byte7 alone: with the variant on, this one changes model and key list
    // while the plain one keeps both.
    WORK* swapped = object(4, 1, 2, 1);
    WORK* plain = object(4, 1, 2, 0);
    WORK* pulse = object(7, 0, 4);
    frame();
    EXPECT_EQ(hidden->shown, v ? 0 : 1);
    EXPECT_EQ(pulse->frame_no, v ? 3 : 4);
    EXPECT_EQ(swapped->shown, 1);  // key 0 of entry 1 opened the gate either way
    EXPECT_EQ(swapped->frame_no, v ? 7 : 2);
    EXPECT_EQ(swapped->kind[1], v ? 7 : 1);
    // Entry 7's first key is at frame 50, yet its scale of 2 by 10 is used at frame 1: before the
    // first key is due, that key's values hold.
    EXPECT_EQ(swapped->scale_x, v ? 20.0f : 10.0f);
    EXPECT_EQ(plain->frame_no, 2);
    EXPECT_EQ(plain->scale_x, 10.0f);
    // With the variant on, the hidden model gives its work back instead of waiting unseen.
    EXPECT_EQ(Work_chain_ctr[0], v ? 3 : 4);
  }
  // The byte outlives the test, so it is put back for the tests that follow.
  sys_bytes()[47] = 0;
  attract_test::release_cycle();
}

TEST(attract_scene5, start_records_past_the_table_are_holes) {
  attract_test::fresh_cycle();
  // Select 124 lies past the start records; the routine reports one hole and leaves.
  WORK* w = object(7, 124);
  uint32_t before = hole_calls("ad_item50_start_tbl");
  frame();
  EXPECT_EQ(hole_calls("ad_item50_start_tbl"), before + 1);
  EXPECT_EQ(Work_chain_ctr[0], 0);
  (void)w;
  attract_test::release_cycle();
}

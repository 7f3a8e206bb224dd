// The staff roll's objects besides its letters: the set-up's objects by kind, the decoration
// batches, the finale's models on key tracks, the epilogue of the winning team, and the disc
// indices that would read past their tables.
#include <stdint.h>
#include <string.h>

#include "port/runtime/ps2_float.h"
#include "tests/module/demos/endings/staff_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace staff_test;

namespace {

// A script of `lines` empty lines, then the finale code on its own line when asked and `after`
// more empty lines.
void long_script(int32_t lines, bool finale, int32_t after = 0) {
  // The caps keep the writes inside 128 bytes whatever the counts: at most 60 leading lines, two
  // finale bytes, filler up to index 119, then the end code at index 120 at the latest.
  uint8_t text[128];
  int32_t n = 0;
  for (int32_t i = 0; i < lines && n < 60; i++) text[n++] = 0xFE;
  if (finale) {
    text[n++] = 0xF1;
    text[n++] = 0xFE;
  }
  for (int32_t i = 0; i < after && n < 120; i++) text[n++] = 0xFE;
  text[n++] = 0xFF;
  script(text, static_cast<uint32_t>(n));
}

// Keys {frames, position, angle, scale, flag} in module memory for set_tbl.
uint8_t track_bytes[3][18];

// Builds one track of three 6-byte keys: a 16-bit frame count, then the position, angle and scale
// indices, then the flag. Key 0 uses entry 0 of the value tables and the later keys entry 1. A
// frame count of -1 marks the end key, whose flag decides what becomes of the model. The table
// gets the address of static storage, so the keys outlive this call.
void put_track(int32_t t, int16_t first, uint8_t second_flag, int16_t second, uint8_t end_flag) {
  const int16_t frames[3] = {first, second, -1};
  const uint8_t flags[3] = {1, second_flag, end_flag};
  for (int32_t k = 0; k < 3; k++) {
    uint8_t* key = track_bytes[t] + 6 * k;
    memcpy(key, &frames[k], 2);
    key[2] = key[3] = key[4] = static_cast<uint8_t>(k == 0 ? 0 : 1);
    key[5] = flags[k];
  }
  staff_set_tbl[t] = port_addr(track_bytes[t]);
}

// Fills the model pairs {model, track} and the value tables with numbers that show which entry was
// read. Model 7 gets model number 31 and track 7 % 3 = 1; entry 1 holds position {10, 11, 12},
// angle 45 and scale 2. Call it after fresh_roll and before any finale object is made.
void finale_tables() {
  for (uint8_t e = 0; e < 12; e++) {
    staff_init_tbl[2 * e] = static_cast<uint8_t>(24 + e);
    staff_init_tbl[2 * e + 1] = static_cast<uint8_t>(e % 3);
  }
  for (uint32_t k = 0; k < 16; k++) {
    for (uint32_t c = 0; c < 3; c++) {
      dm29_pos_tbl[3 * k + c] = 10.0f * static_cast<float>(k) + static_cast<float>(c);
      dm29_ang_tbl[3 * k + c] = 45.0f * static_cast<float>(k);
      dm29_scl_tbl[3 * k + c] = 1.0f + static_cast<float>(k);
    }
  }
  put_track(0, 20, 0, 4, 0);     // then start again
  put_track(1, 20, 0, 4, 0x80);  // then released
  put_track(2, 20, 0, 4, 1);     // then held
}

// Player 0 is made the winner because the epilogue takes its team from the winning side. All four
// character slots are filled with consecutive ids, even when the count is smaller.
void team_of(uint8_t count, uint8_t first_char) {
  PLW& p = player_work[0];
  p.team_count = count;
  for (uint8_t m = 0; m < 4; m++) p.team_char[m] = static_cast<uint8_t>(first_char + m);
  sys_work()->demo_winner = 0;
}

uint8_t name_codes[3] = {10, 20, 30};
float name_places[3] = {0.0f, 0.25f, 0.5f};

// The name tables are indexed by character + 48, so character 5 uses entry 53, the same number its
// letters later carry in kind[0].
void name_tables(uint8_t character) {
  name_tbl_ad[character + 48] = port_addr(name_codes);
  pos_tbl_ad[character + 48] = port_addr(name_places);
  pos_tbl_num[character + 48] = 3;
  for (uint32_t i = 0; i < 3; i++) pos_z_tbl__470[i] = 0.25f * static_cast<float>(i);
}

}  // namespace

TEST(staff_decorations, the_set_up_objects_of_each_kind) {
  struct row {
    int32_t kind;
    int32_t back;      // list 4
    int32_t epilogue;  // controller and follower in list 3
  };
  const row rows[] = {{0, 0, 0}, {1, 4, 0}, {2, 4, 0}, {3, 4, 1}, {4, 4, 1}};
  int32_t i = 0;
  // One frame is enough here, as the first roll_frame runs the set-up that makes these objects.
  // The four works in list 4 are three backgrounds and one turning model.
  for (const row& r : rows) {
    CASE("kind", i++);
    fresh_roll(r.kind);
    team_of(1, 5);
    name_tables(5);
    roll_frame();
    EXPECT_EQ(Work_chain_ctr[4], r.back);
    EXPECT_EQ(of_kind(4, staff_kind_background), r.back == 0 ? 0 : 3);
    WORK* turning = find_kind(4, staff_kind_turning, 0);
    EXPECT_EQ(turning != nullptr, r.back != 0);
    // Filled only when the kind has an epilogue, so it may be read only under the r.epilogue test
    // below.
    WORK* controller[1];
    EXPECT_EQ(of_kind(3, staff_kind_epilogue, controller, 1), r.epilogue);
    EXPECT_EQ(of_kind(3, staff_kind_follower), r.epilogue);
    if (r.epilogue) {
      WORK* follower[1];
      of_kind(3, staff_kind_follower, follower, 1);
      EXPECT_EQ(follower[0]->owner, port_addr(controller[0]));
      // The follower must come directly after its controller in the list, besides naming it as
      // owner.
      EXPECT_EQ(work_at(controller[0]->next), follower[0]);
    }
    if (turning) {
      EXPECT_EQ(turning->frame_no, 10);
      EXPECT_EQ(turning->rgb[0], 0.6f);
      EXPECT_EQ(turning->disp_flags, 0x425u);
      for (uint8_t id = 0; id < 3; id++) {
        WORK* b = find_kind(4, staff_kind_background, id);
        ASSERT_TRUE(b != nullptr);
        EXPECT_EQ(b->frame_no, 1 + id);
        EXPECT_EQ(b->rgb[1], 0.5f);
      }
    }
    release_roll();
  }
}

TEST(staff_decorations, batches_come_on_their_frames_and_flash_the_background) {
  // An interval of 1000 frames keeps the script from reaching its end within the 260 frames
  // watched, so the closing cannot disturb the batches.
  fresh_roll(1, 1000, 100);
  long_script(3, false);
  time_tbl__159[0] = 0;
  roll_frame();  // set-up
  int32_t a_frames[3], b_frames[2], na = 0, nb = 0;
  WORK* first = nullptr;
  int32_t shown_frames = 0, gone = 0;
  for (int32_t f = 1; f <= 260; f++) {
    roll_frame();
    // The flash word reads 2 on the very frame a batch is made, which is how the loop notices a
    // new one without counting frames itself.
    if (staff_word(staff_flash) == 2) {
      // The frame's new batch: ids 0-5 (A) or 6-11 (B) at the head of list 5.
      WORK* w = work_at(Work_chain_top[5]);
      bool batch_a = w->kind[0] < 6;
      if (batch_a && na < 3) a_frames[na++] = f;
      if (!batch_a && nb < 2) b_frames[nb++] = f;
      if (!batch_a) EXPECT_TRUE(w->kind[1] == 1 || w->kind[1] == 3);
      // Keeps the id 0 decoration of the first batch, so its whole life can be followed by
      // pointer.
      if (f == 81) first = find_kind(5, staff_kind_decoration, 0);
      WORK* back = find_kind(4, staff_kind_background, 1);
      ASSERT_TRUE(back != nullptr);
      EXPECT_EQ(back->rgb[0], 1.0f);
    }
    if (f <= 81 || !first || gone) continue;
    // Comparing pointers tells this object from a later one with the same id, such as the one the
    // batch on frame 242 brings. Once it is gone the loop stops reading it.
    if (find_kind(5, staff_kind_decoration, 0) != first) {
      gone = f;
      continue;
    }
    // A delay of 0: shown from the next frame, scaled along its curves at frames 0 to 6.
    EXPECT_EQ(first->shown, 1);
    shown_frames++;
    // Decoration 0 takes curve 0 for x and curve 4 for y, and the fake sampler yields 10 x curve +
    // time. On frame 85 the time is 3, so the scales are 3 and 43.
    EXPECT_EQ(first->scale_x, static_cast<float>(f - 82));       // curve 0
    EXPECT_EQ(first->scale_y, static_cast<float>(40 + f - 82));  // curve 4
  }
  EXPECT_EQ(na, 2);
  EXPECT_EQ(a_frames[0], 81);
  EXPECT_EQ(a_frames[1], 242);
  EXPECT_EQ(nb, 1);
  EXPECT_EQ(b_frames[0], 181);
  EXPECT_EQ(shown_frames, 6);
  EXPECT_EQ(gone, 88);  // released on the frame it takes frame 6 of its curves
  // Two frames of full brightness, then the dim tint again.
  WORK* back = find_kind(4, staff_kind_background, 0);
  // The loop ended on frame 260, well after the flash of the batch on frame 242, so the tint must
  // be back.
  ASSERT_TRUE(back != nullptr);
  EXPECT_EQ(back->rgb[2], 0.5f);
  release_roll();
}

TEST(staff_decorations, kind_0_never_starts_a_batch) {
  fresh_roll(0, 1000, 100);
  long_script(3, false);
  // 400 frames run past 81, 181 and 242, where kind 1 gets its batches. The countdown still at its
  // set-up value of 80 shows that it never ran, not merely that nothing was made.
  roll_frames(400);
  EXPECT_EQ(Work_chain_ctr[5], 0);
  EXPECT_EQ(Work_chain_ctr[4], 0);
  EXPECT_EQ(staff_word(staff_batch_a), 80);
  release_roll();
}

TEST(staff_decorations, the_finale_code_by_kind) {
  struct row {
    int32_t kind;
    int32_t models;
  };
  const row rows[] = {{1, 0}, {2, 0}, {3, 12}, {4, 12}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("kind", i++);
    // The closing is put 3000 frames after the script's end so that it stays out of this test.
    fresh_roll(r.kind, 10, 3000);
    finale_tables();
    team_of(1, 5);
    name_tables(5);
    long_script(1, true, 40);  // the finale on step frame 11, the script on to frame 411
    // Twelve calls are the set-up and step frames 1 to 11: the empty line is read on frame 1 and
    // the finale's line ten frames later.
    roll_frames(12);
    // The flag is set for the four kinds tested, with or without models, so the flag alone does
    // not tell whether the finale's objects exist.
    EXPECT_EQ(staff_word(staff_finale), 1);
    EXPECT_EQ(of_kind(5, staff_kind_finale), r.models);
    WORK* far = find_kind(4, staff_kind_turning, 1);
    EXPECT_EQ(far != nullptr, r.models != 0);
    if (far) {
      EXPECT_EQ(far->frame_no, 11);
      EXPECT_EQ(far->pos[2], -3000.0f);
      EXPECT_EQ(far->phase, 3);
    }
    // No batch after the finale flag; the background brightens and the turning model fades out
    // for the extra-boss kinds only.
    roll_frames(300);
    EXPECT_EQ(of_kind(5, staff_kind_decoration), 0);
    WORK* back = find_kind(4, staff_kind_background, 2);
    ASSERT_TRUE(back != nullptr);
    EXPECT_EQ(back->rgb[0], r.models ? 1.0f : 0.5f);
    EXPECT_EQ(back->phase, r.models ? 3 : 1);
    EXPECT_EQ(find_kind(4, staff_kind_turning, 0) != nullptr, r.models == 0);
    release_roll();
  }
}

TEST(staff_decorations, a_finale_model_plays_its_track_and_ends_as_its_last_key_says) {
  struct row {
    uint8_t id;     // track id mod 3
    bool stays;     // still in its list after the track
    uint8_t phase;  // its phase then
  };
  const row rows[] = {{0, true, 0}, {1, false, 0}, {2, true, 3}, {7, false, 0}, {9, true, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("id", i++);
    fresh_roll(3);
    finale_tables();
    // Empties the lists so that the model made next can be stepped alone with Work_move, without
    // the roll's own step.
    Work_init_all();
    staff_model_sub(staff_kind_finale, r.id, 0, 0);
    WORK* w = find_kind(5, staff_kind_finale, r.id);
    ASSERT_TRUE(w != nullptr);
    // The check comes before the move, so the model is seen hidden through 182 moves and appears
    // as a result of the last one.
    for (int32_t f = 0; f < 182; f++) {
      EXPECT_EQ(w->shown, 0);
      Work_move(5);
    }
    // Shown 181 frames after it was made, with key 0's values.
    EXPECT_EQ(w->shown, 1);
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->pos[0], 0.0f);
    EXPECT_EQ(w->frame_no, 24 + r.id);
    // Models 7 to 10 gain alpha while they move; the others stay at 0 throughout the track.
    bool fading = r.id >= 7 && r.id <= 10;
    EXPECT_EQ(w->alpha, 0.0f);
    EXPECT_EQ(w->disp_flags, fading ? 0x37u : 0x417u);
    // Key 1 (4 frames) moves from key 0's values over elapsed 0 to 4.
    float alpha = 0.0f;
    // Both ends count, so a key of 4 frames takes five moves. With x going from 0 to 10, elapsed 2
    // gives 5 and elapsed 4 lands on 10.
    for (int32_t elapsed = 0; elapsed <= 4; elapsed++) {
      Work_move(5);
      float want[3];
      const float from[3] = {0.0f, 1.0f, 2.0f}, to[3] = {10.0f, 11.0f, 12.0f};
      work_pos_calc(want, from, to, 4, elapsed);
      EXPECT_EQ(w->pos[0], want[0]);
      EXPECT_EQ(w->pos[2], want[2]);
      // The expected alpha is summed step by step with the console's addition, since a single
      // product such as 3 x 0.01 could round differently and the comparison is exact.
      if (fading) alpha = ps2_float_add(alpha, 0.01f);
      EXPECT_EQ(w->alpha, alpha);
    }
    EXPECT_EQ(w->angle[1], 45.0f);
    EXPECT_EQ(w->scale_x, 2.0f);
    Work_move(5);  // the end key
    EXPECT_EQ(find_kind(5, staff_kind_finale, r.id) != nullptr, r.stays);
    // The work is read only if it is still listed; for tracks that release it, the pointer no
    // longer stands for a live model.
    if (r.stays) EXPECT_EQ(w->phase, r.phase);
    release_roll();
  }
}

TEST(staff_decorations, work_pos_calc_follows_the_path_formula_bit_for_bit) {
  struct row {
    float from[3], to[3];
    int32_t frames, elapsed;
  };
  const row rows[] = {
      {{0.0f, 1.0f, -2.0f}, {10.0f, -3.0f, 7.0f}, 3, 1},
      {{1.0e-3f, 1.0e6f, -123.456f}, {3.0e7f, 1.0e-6f, 0.1f}, 7, 5},
      {{0.1f, 0.2f, 0.3f}, {0.3f, 0.2f, 0.1f}, 60, 59},
      {{5.0f, 5.0f, 5.0f}, {6.0f, 4.0f, 5.0f}, 1, 0},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    float out[3];
    // The function must return the caller's own output array, so that its result can be used
    // directly in an expression.
    EXPECT_EQ(work_pos_calc(out, r.from, r.to, r.frames, r.elapsed), &out[0]);
    for (int32_t k = 0; k < 3; k++) {
      uint32_t d = ps2_float_sub_aligned(ps2_float_bits(r.to[k]), ps2_float_bits(r.from[k]));
      // The order of operations is part of the result: the difference is divided by the frame
      // count first, and only then multiplied by the elapsed frames. For 0 to 10 over 3 frames the
      // slope is already rounded before it is scaled, so another order could change the last bit.
      uint32_t slope = ps2_float_div(d, ps2_float_from_int(r.frames));
      uint32_t want = ps2_float_add_aligned(ps2_float_bits(r.from[k]), ps2_float_mul(slope, ps2_float_from_int(r.elapsed)));
      // Bits are compared rather than floats, because float equality would let a zero of the wrong
      // sign pass.
      EXPECT_EQ(ps2_float_bits(out[k]), want);
    }
  }
}

TEST(staff_decorations, the_epilogue_of_a_team_of_one) {
  // The script ends early, but its closing lies 3000 frames on, beyond the roughly 1090 frames
  // this epilogue needs.
  fresh_roll(3, 10, 3000);
  team_of(1, 5);
  name_tables(5);
  long_script(1, false);
  // roll_frame raises the counter before it runs, so starting from -1 makes the set-up frame 0 and
  // lets the recorded message frames be read as step frames.
  frame_now = -1;
  roll_frame();  // the set-up, frame 0
  WORK* controller[1];
  ASSERT_EQ(of_kind(3, staff_kind_epilogue, controller, 1), 1);
  WORK* c = controller[0];
  EXPECT_EQ(c->shown, 1);
  EXPECT_EQ(c->data138, 1);
  EXPECT_EQ(c->pos[2], 58.0f);
  EXPECT_EQ(c->disp_flags, 0x11u);
  // Member 0's three parts and name letters.
  WORK* parts[3];
  ASSERT_EQ(of_kind(3, staff_kind_member, parts, 3), 3);
  for (int32_t p = 0; p < 3; p++) EXPECT_EQ(parts[p]->kind[1], p);
  WORK* letters[3];
  ASSERT_EQ(of_kind(3, staff_kind_name_letter, letters, 3), 3);
  // The letters are checked one frame after the set-up, when they have had a move of their own to
  // follow part 0.
  roll_frame();
  for (WORK* l : letters) {
    uint8_t n = l->kind[1];
    CASE("letter", n);
    EXPECT_EQ(l->owner, port_addr(parts[0]));
    EXPECT_EQ(l->kind[0], 53);
    EXPECT_EQ(l->pos[0], ps2_float_add(0.1472f, name_places[n]));
    // Letters sit in a sheet of nine columns, each cell 0.109375 wide and high. Code 10 is column
    // 1, row 1, so both offsets are 0.109375.
    EXPECT_EQ(l->tex_scroll[0], static_cast<float>(name_codes[n] % 9) * 0.109375f);
    EXPECT_EQ(l->tex_scroll[1], static_cast<float>(name_codes[n] / 9) * 0.109375f);
    EXPECT_EQ(l->disp_flags, 0x4031u);
    EXPECT_EQ(l->alpha, parts[0]->alpha);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(parts[0]->frame_no, 44);
  EXPECT_EQ(parts[2]->frame_no, 46);
  EXPECT_EQ(parts[2]->pos[2], 0.5f);
  // Three lines of 301 frames with pauses of 31, 31 and 61: messages 48 + 3 x 5 + line.
  roll_frames(1057 - 1);
  EXPECT_EQ(c->phase, 2);
  int32_t shown[1000];
  int32_t n = frames_of("mes", shown, 1000);
  EXPECT_EQ(n, 903);
  EXPECT_EQ(shown[0], 32);
  EXPECT_EQ(shown[300], 332);
  EXPECT_EQ(shown[301], 364);
  EXPECT_EQ(shown[602], 696);
  EXPECT_EQ(shown[902], 996);
  int32_t seen = 0;
  for (int32_t e = 0; e < event_count; e++) {
    if (strcmp(events[e].what, "mes") != 0) continue;
    // The line follows from the running count of message calls, 301 to a line, giving messages 63,
    // 64 and 65 for character 5.
    int32_t line = seen < 301 ? 0 : seen < 602 ? 1 : 2;
    EXPECT_EQ(events[e].a, 63 + line);
    EXPECT_EQ(events[e].b, 0);
    EXPECT_EQ(events[e].c, 1);
    seen++;
  }
  // Then 32 frames of stretching; the follower goes with the controller.
  roll_frames(31);
  EXPECT_EQ(c->phase, 2);
  EXPECT_EQ(of_kind(3, staff_kind_follower), 1);
  roll_frame();
  EXPECT_EQ(c->phase, 3);
  EXPECT_EQ(c->scale_y, 2.0f);
  EXPECT_EQ(of_kind(3, staff_kind_follower), 0);
  roll_frame();
  EXPECT_EQ(of_kind(3, staff_kind_epilogue), 0);
  release_roll();
}

TEST(staff_decorations, the_controller_model_by_groove) {
  struct row {
    uint8_t groove, edited;
    int16_t model;  // 0: none
  };
  // Grooves 0, 3 and 5 choose the model themselves. For 6 and 7 the edited byte decides: 2 and 6
  // give model 31, 4 gives 32, and 9 gives none. Groove 8 gives none either.
  const row rows[] = {{0, 0, 31}, {3, 0, 32}, {5, 0, 32}, {6, 2, 31}, {7, 6, 31}, {6, 4, 32}, {7, 9, 0}, {8, 0, 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    fresh_roll(4);
    team_of(2, 1);
    name_tables(1);
    name_tables(2);
    player_work[0].team_groove = r.groove;
    // The edited bytes lie in a row by groove, so groove 6 reads byte 476 and groove 7 byte 477.
    sys_bytes()[470 + r.groove] = r.edited;
    roll_frame();
    WORK* c = find_kind(3, staff_kind_epilogue, 0);
    ASSERT_TRUE(c != nullptr);
    EXPECT_EQ(c->frame_no, r.model);
    EXPECT_EQ(c->model, r.model ? port_data_addr_model_work + 64 : 0u);
    // The team has two members, yet the set-up makes the three parts of just one.
    EXPECT_EQ(of_kind(3, staff_kind_member), 3);
    release_roll();
  }
}

TEST(staff_decorations, indices_past_their_tables_create_nothing) {
  struct row {
    const char* hole;
    uint8_t kind, id, variant;
  };
  // Each row aims at one table, named by its hole. Most go one past the end by id or variant, such
  // as background 3 where the ids are 0 to 2; the curve, track and position rows rely on the bad
  // entries planted below.
  const row rows[] = {{"mdl_tbl__248", staff_kind_background, 3, 0},
                      {"mdl_tbl__284", staff_kind_decoration, 12, 0},
                      {"pos_tbl__282", staff_kind_decoration, 0, 4},
                      {"mot_data_tbl__279", staff_kind_decoration, 1, 0},
                      {"init_tbl", staff_kind_finale, 12, 0},
                      {"set_tbl", staff_kind_finale, 5, 0},
                      {"dm29_pos_tbl", staff_kind_finale, 6, 0},
                      {"pos_z_tbl__470", staff_kind_member, 0, 3},
                      {"pos_tbl_num", staff_kind_name_letter, 53, 3}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.hole, i++);
    fresh_roll(3);
    finale_tables();
    name_tables(5);
    scl_x_tbl__280[1] = 8;         // a curve past mot_data_tbl__279
    staff_init_tbl[2 * 5 + 1] = 12;  // a track past set_tbl
    // Model 6 would get track 6 % 3 = 0; it is moved to track 2, whose first key is spoiled on the
    // next line.
    staff_init_tbl[2 * 6 + 1] = 2;
    track_bytes[2][2] = 16;        // key 0 of track 2 at a position past dm29_pos_tbl
    Work_init_all();
    // The count is read just before the call, so calls made by earlier rows cannot satisfy the
    // check.
    uint32_t before = flow_test::hole_calls(r.hole);
    staff_model_sub(r.kind, r.id, r.variant, 0);
    // A finale model takes its first key only after about 180 moves, so a bad position index shows
    // up late; 200 moves reach it.
    for (int32_t f = 0; f < 200; f++) Work_move(5);
    EXPECT_EQ(Work_chain_ctr[5], 0);
    EXPECT_TRUE(flow_test::hole_calls(r.hole) > before);
    release_roll();
  }
  // A character id past the name tables: the member's set is not made.
  CASE("name_tbl_ad", 0);
  fresh_roll(3);
  // Character 48 leads to entry 48 + 48 = 96 of the name tables.
  team_of(1, 48);
  Work_init_all();
  uint32_t before = flow_test::hole_calls("name_tbl_ad");
  staff_model_sub3(staff_kind_member, 0);
  EXPECT_EQ(Work_chain_ctr[3], 0);
  EXPECT_TRUE(flow_test::hole_calls("name_tbl_ad") > before);
  release_roll();
}

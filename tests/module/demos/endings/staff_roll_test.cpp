// The staff roll: its set-up, the script reader's codes and line timing, the letters' rise and
// fades, the closing logo and the fade-wait, the skip, and the credit block in front of the
// script.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/runtime/ps2_float.h"
#include "tests/module/demos/endings/staff_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace staff_test;

namespace {

WORK* letter(uint8_t code) { return find_kind(3, staff_kind_letter, code); }

// The frame a letter was made on, from how far it has risen by frame `now` (0.0625 a frame,
// moving on its creation frame too).
int32_t made_on(const WORK* w, int32_t now) {
  return now + 1 - static_cast<int32_t>((w->pos[1] + 10.0f) / 0.0625f);
}

}  // namespace

TEST(staff_roll, the_reader_turns_codes_into_letters) {
  // Lines: empty; size 1 centred on 3; colour 3, a space, 0x0A, an oversized size code, 0x0B;
  // colour 15 (past the tints); codes only; a centring code before the size code; a 0xFF inside
  // a line and the last cell.
  const uint8_t text[] = {0xFE, 0x91, 0xA4, 0x00, 0x01, 0x02, 0xFE, 0x83, 0x7F, 0x0A, 0x9F, 0x0B, 0xFE,
                          0x8F, 0x0C, 0xFE, 0x82, 0x91, 0xFE, 0xA4, 0x90, 0x0D, 0x0E, 0x0F, 0xFE,
                          0x05, 0xFF, 0x7E, 0xFE, 0xFF};
  SYSTEM_WORK* s = fresh_roll(0);
  script(text, sizeof text);
  roll_frame();  // set-up
  EXPECT_EQ(s->body_step, 1);
  EXPECT_EQ(staff_ptr, port_data_addr_staff_tbl);
  roll_frames(61);
  struct row {
    uint8_t code;
    float x;
    uint8_t size, colour, tint;
    int32_t frame;
  };
  const row rows[] = {
      {0x00, -1.5f, 1, 0, 0, 11},  {0x01, -0.5f, 1, 0, 0, 11},  {0x02, 0.5f, 1, 0, 0, 11},
      {0x0A, 1.0f, 1, 3, 3, 21},   {0x0B, 2.0f, 1, 3, 3, 21},   {0x0C, 0.0f, 1, 15, 0, 31},
      {0x0D, -1.5f, 0, 0, 0, 51},  {0x0E, -1.0f, 0, 0, 0, 51},  {0x0F, -0.5f, 0, 0, 0, 51},
      {0x05, 0.0f, 0, 0, 0, 61},   {0x7E, 0.5f, 0, 0, 0, 61},
  };
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("letter", i++);
    WORK* w = letter(r.code);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->pos[0], r.x);
    EXPECT_EQ(w->kind[2], r.size);
    EXPECT_EQ(w->kind[1], r.colour);
    EXPECT_EQ(made_on(w, 61), r.frame);
    EXPECT_EQ(w->scale_x, name_scl_tbl[r.size]);
    EXPECT_EQ(w->scale_y, name_scl_tbl[r.size]);
    EXPECT_EQ(w->rgb[0], name_fad_tbl[3 * r.tint]);
    EXPECT_EQ(w->rgb[2], name_fad_tbl[3 * r.tint + 2]);
    EXPECT_EQ(w->tex_scroll[0], static_cast<float>(r.code % 9) * 0.109375f);
    EXPECT_EQ(w->tex_scroll[1], static_cast<float>(r.code / 9) * 0.109375f);
    EXPECT_EQ(w->frame_no, 33);
    EXPECT_EQ(w->model, port_data_addr_model_work + 64);
    EXPECT_EQ(w->disp_flags, 0x4431u);
    EXPECT_EQ(w->move, port_slot_of(&staff_mv));
  }
  CASE(nullptr, 0);
  EXPECT_EQ(of_kind(3, staff_kind_letter), 11);
  // The frame after the last line finds the end, and step 2 runs from the next.
  EXPECT_EQ(s->body_step, 1);
  roll_frame();
  EXPECT_EQ(s->body_step, 2);
  EXPECT_EQ(staff_word(staff_clock), 0);
  release_roll();
}

TEST(staff_roll, the_reader_stops_at_the_end_of_a_script_without_its_end_code) {
  SYSTEM_WORK* s = fresh_roll(0);
  memset(staff_tbl, 0x7F, sizeof staff_tbl);  // one long line of spaces, no 0xFE, no 0xFF
  roll_frames(2);
  EXPECT_EQ(staff_ptr, port_data_addr_staff_tbl + sizeof staff_tbl);
  EXPECT_EQ(s->body_step, 1);
  roll_frame();
  EXPECT_EQ(s->body_step, 2);
  EXPECT_EQ(staff_ptr, port_data_addr_staff_tbl + sizeof staff_tbl);
  release_roll();
}

TEST(staff_roll, the_set_up_by_kind_and_the_line_interval_of_the_kind) {
  struct row {
    int32_t kind;
    bool fades;
    uint32_t colour;
    int16_t wait;  // the kind's interval, from wait_time_tbl
  };
  const row rows[] = {{0, true, 0xFFFFFFFFu, 11}, {1, true, 0xFFFF0000u, 12}, {2, true, 0xFFFF0000u, 13},
                      {3, true, 0xFFFFFFFFu, 14}, {4, true, 0xFFFFFFFFu, 15}, {7, false, 0, 11}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("kind", i++);
    SYSTEM_WORK* s = fresh_roll(r.kind);
    for (int16_t k = 0; k < 5; k++) wait_time_tbl[k] = static_cast<int16_t>(11 + k);
    const uint8_t text[] = {0xFE, 0x00, 0xFE, 0x01, 0xFE, 0xFF};
    script(text, sizeof text);
    s->load_flag = 1;
    staff_word(staff_finale) = 5;
    ScreenWork[3] = 9;
    roll_frame();
    const event* fade = first("fade");
    EXPECT_EQ(fade != nullptr, r.fades);
    if (fade && r.fades) {
      EXPECT_EQ(static_cast<uint32_t>(fade->a), r.colour);
      EXPECT_EQ(fade->b, 30);
      EXPECT_EQ(fade->c, 0);
    }
    EXPECT_EQ(ScreenWork[3], 0u);
    const event* load = first("load");
    const event* music = first("stream");
    ASSERT_TRUE(load != nullptr && music != nullptr);
    EXPECT_EQ(load->a, 32);
    EXPECT_EQ(music->a, 36);
    int32_t queued_sets[3] = {0, 0, 0}, n = 0;
    for (int32_t e = 0; e < event_count; e++) {
      if (strcmp(events[e].what, "load_req") == 0 && n < 3) queued_sets[n++] = events[e].a;
    }
    EXPECT_EQ(n, 2);
    EXPECT_EQ(queued_sets[0], 8);
    EXPECT_EQ(queued_sets[1], 22);
    EXPECT_EQ(staff_word(staff_batch_a), 80);
    EXPECT_EQ(staff_word(staff_batch_b), 180);
    EXPECT_EQ(staff_word(staff_finale), 0);
    EXPECT_EQ(player_work[1].team_order[0], 0);
    EXPECT_EQ(player_work[1].team_order[1], 1);
    EXPECT_EQ(player_work[1].team_order[2], 2);
    EXPECT_TRUE(queued(port_function_slot("draw_dm29")));
    roll_frame();
    EXPECT_EQ(of_kind(3, staff_kind_letter), 0);  // frame 1: the empty line
    roll_frames(r.wait - 1);
    EXPECT_EQ(of_kind(3, staff_kind_letter), 0);
    roll_frame();
    EXPECT_EQ(of_kind(3, staff_kind_letter), 1);
    roll_frames(r.wait);
    EXPECT_EQ(of_kind(3, staff_kind_letter), 2);
    release_roll();
  }
}

TEST(staff_roll, a_letter_rises_fades_in_and_out_and_goes_above_the_top) {
  fresh_roll(0);
  wait_speed_tbl[0] = 0.25f;
  roll_frame();
  Work_init_all();
  staff_name_set(4, 1, 0, 2.0f);
  WORK* w = letter(4);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->rate[1], 0.25f);
  // Frame n moves the letter to -10 + 0.25 n. The phase tests read y before the move: above -8.7
  // on frame 7 (fade-in on frames 8-39), above 7.0 on frame 70 (fade-out from frame 71); frame 81
  // takes it above 10.
  struct step {
    int32_t frame;
    uint8_t phase;
    float alpha;
  };
  const step steps[] = {{1, 1, 0.0f}, {6, 1, 0.0f}, {7, 2, 0.0f}, {8, 2, 0.03125f}, {38, 2, 0.96875f},
                        {39, 3, 1.0f}, {69, 3, 1.0f}, {70, 4, 1.0f}, {71, 4, 0.96875f}, {80, 4, 0.6875f}};
  int32_t done = 0;
  for (const step& st : steps) {
    CASE("frame", st.frame);
    while (done < st.frame) {
      Work_move(3);
      done++;
    }
    EXPECT_EQ(w->phase, st.phase);
    EXPECT_EQ(w->alpha, st.alpha);
    EXPECT_EQ(w->pos[1], -10.0f + 0.25f * static_cast<float>(st.frame));
  }
  CASE(nullptr, 0);
  EXPECT_EQ(w->pos[2], 57.5f);
  EXPECT_EQ(w->disp_flags, 0x4431u);
  EXPECT_EQ(of_kind(3, staff_kind_letter), 1);
  Work_move(3);
  EXPECT_EQ(of_kind(3, staff_kind_letter), 0);
  release_roll();
}

TEST(staff_roll, the_closing_logo_the_fade_to_black_and_the_hand_over) {
  SYSTEM_WORK* s = fresh_roll(2, 10, 40);
  end_time_tbl__109[0] = 900;  // only kind 2's entry is read
  const uint8_t text[] = {0xFE, 0xFF};
  script(text, sizeof text);
  roll_frames(3);  // set-up, the empty line, the end
  ASSERT_EQ(s->body_step, 2);
  roll_frames(40);
  EXPECT_EQ(of_kind(3, staff_kind_logo), 0);
  roll_frame();  // T + 1
  WORK* logo[1];
  ASSERT_EQ(of_kind(3, staff_kind_logo, logo, 1), 1);
  EXPECT_EQ(logo[0]->shown, 1);
  EXPECT_EQ(logo[0]->frame_no, 34);
  EXPECT_EQ(logo[0]->pos[2], 57.5f);
  EXPECT_EQ(logo[0]->alpha, 0.03125f);
  EXPECT_EQ(logo[0]->disp_flags, 0x21u);
  roll_frames(31);
  EXPECT_EQ(logo[0]->alpha, 1.0f);
  EXPECT_EQ(logo[0]->phase, 2);
  event_count = 0;
  roll_frames(541 - 72);  // frames T + 33 .. T + 501
  EXPECT_EQ(s->body_step, 2);
  EXPECT_TRUE(first("fade") == nullptr);
  roll_frame();  // T + 502
  EXPECT_EQ(s->body_step, 3);
  const event* fade = first("fade");
  ASSERT_TRUE(fade != nullptr);
  EXPECT_EQ(fade->a, static_cast<int32_t>(0xFF000000u));
  EXPECT_EQ(fade->b, 30);
  EXPECT_EQ(fade->c, 1);
  // The fade-wait: nothing while the screen fade runs, then every list released and the ending
  // machine on to its exit.
  screen_work()->counter = 3;
  roll_frames(2);
  EXPECT_EQ(s->scene_step, 2);
  EXPECT_EQ(of_kind(3, staff_kind_logo), 1);
  screen_work()->counter = 0;
  roll_frame();
  EXPECT_EQ(s->scene_step, 3);
  EXPECT_EQ(s->body_step, 0);
  EXPECT_EQ(Work_chain_top[3], 0u);
  EXPECT_EQ(Work_chain_top[4], 0u);
  release_roll();
}

TEST(staff_roll, the_skip_fades_to_black_and_ends_after_the_screen_fade) {
  struct row {
    const char* label;
    int32_t frame;  // frames after the set-up at which start is pressed
  };
  // The script's end is found on frame 12 (lines on frames 1 and 11).
  const row rows[] = {{"during the script", 5}, {"on the frame the end is found", 12}, {"during the closing", 30}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    SYSTEM_WORK* s = fresh_roll(1);
    const uint8_t text[] = {0xFE, 0x00, 0xFE, 0xFF};
    script(text, sizeof text);
    roll_frames(r.frame);
    EXPECT_NE(s->body_step, 3);
    event_count = 0;
    skip_pressed = 1;
    roll_frame();
    skip_pressed = 0;
    EXPECT_EQ(s->body_step, 3);
    EXPECT_EQ(s->sub_step[0], 0);
    const event* fade = first("fade");
    ASSERT_TRUE(fade != nullptr);
    EXPECT_EQ(fade->a, static_cast<int32_t>(0xFF000000u));
    EXPECT_EQ(fade->b, 30);
    EXPECT_EQ(fade->c, 1);
    const event* music = first("fade_out");
    ASSERT_TRUE(music != nullptr);
    EXPECT_EQ(music->a, 60);
    screen_work()->counter = 30;
    roll_frame();
    EXPECT_EQ(s->scene_step, 2);
    screen_work()->counter = 0;
    roll_frame();
    EXPECT_EQ(s->scene_step, 3);
    release_roll();
  }
}

TEST(staff_roll, the_credit_decision_from_the_environment) {
  struct row {
    const char* credit;  // nullptr: unset
    const char* pad;
    int32_t state;
  };
  const row rows[] = {{"0", nullptr, 0},   {"1", "pad.txt", 1},  {"2", nullptr, 1}, {"", "pad.txt", 0},
                      {"", nullptr, 1},    {nullptr, "pad.txt", 0}, {nullptr, "", 1}, {nullptr, nullptr, 1},
                      {"0yes", "", 0}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    if (r.credit) setenv("PORT_STAFF_CREDIT", r.credit, 1); else unsetenv("PORT_STAFF_CREDIT");
    if (r.pad) setenv("PORT_BOOT_PAD", r.pad, 1); else unsetenv("PORT_BOOT_PAD");
    port_staff_credit_state = -1;
    EXPECT_EQ(port_staff_credit_wanted(), r.state == 1);
    // Taken once a run: a later change of the environment is not read.
    setenv("PORT_STAFF_CREDIT", r.state == 1 ? "0" : "1", 1);
    EXPECT_EQ(port_staff_credit_wanted(), r.state == 1);
    EXPECT_EQ(port_staff_credit_state, r.state);
  }
  unsetenv("PORT_STAFF_CREDIT");
  unsetenv("PORT_BOOT_PAD");
  port_staff_credit_state = -1;
}

TEST(staff_roll, the_credit_block_goes_before_the_script_and_delays_it_by_seven_lines) {
  const uint8_t text[] = {0xFE, 0x30, 0x7F, 0x31, 0xFE, 0xFF, 0x09};
  int32_t first_line[2];
  for (int32_t credit = 0; credit < 2; credit++) {
    CASE("credit", credit);
    SYSTEM_WORK* s = fresh_roll(0, 10, 2000);
    script(text, sizeof text);
    port_staff_credit_state = credit;
    roll_frames(2);
    if (credit == 1) {
      const uint8_t block[] = {0xFE, 0x91, 0x82, 173, 15, 2, 0x7F, 15, 14, 17, 19, 0x7F, 18, 19, 0, 5, 5, 0xFE, 0xFE,
                               0x90, 169, 15, 14, 17, 19, 0x7F, 2, 14, 3, 4, 0xFE,
                               169, 72, 0x7F, 19, 4, 18, 19, 8, 13, 6, 0xFE, 0xFE, 0xFE};
      static_assert(sizeof block == 44);
      EXPECT_EQ(staff_ptr, port_addr(port_staff_script) + 1);
      EXPECT_EQ(port_staff_script_length, 44u + 6u);
      EXPECT_EQ(memcmp(port_staff_script, block, sizeof block), 0);
      EXPECT_EQ(memcmp(port_staff_script + 44, text, 6), 0);
    } else {
      EXPECT_EQ(staff_ptr, port_data_addr_staff_tbl + 1);
    }
    int32_t n = 2;
    while (letter(0x30) == nullptr && n < 200) {
      roll_frame();
      n++;
    }
    first_line[credit] = n - 1;
    if (credit == 1) {
      // The heading's eleven letters in size 1 and colour 2, the two lines' in size 0, colour 0.
      WORK* p = letter(15);
      ASSERT_TRUE(p != nullptr);
      EXPECT_EQ(of_kind(3, staff_kind_letter) - 2, 11 + 8 + 8);
    }
    // The game's script plays on to its end, where the copy ends.
    roll_frames(20);
    EXPECT_EQ(s->body_step, 2);
    release_roll();
  }
  CASE(nullptr, 0);
  EXPECT_EQ(first_line[0], 11);
  EXPECT_EQ(first_line[1], 11 + 7 * 10);
}

TEST(staff_roll, a_script_that_fails_the_test_plays_without_the_credit) {
  struct row {
    const char* label;
    uint8_t first;
    uint32_t end_at;
  };
  const row rows[] = {{"first byte not 0xFE", 0x00, 10}, {"end past byte 2,100", 0xFE, 2100}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE(r.label, i++);
    SYSTEM_WORK* s = fresh_roll(0);
    memset(staff_tbl, 0xFE, sizeof staff_tbl);
    staff_tbl[0] = r.first;
    staff_tbl[r.end_at] = 0xFF;
    port_staff_credit_state = 1;
    port_staff_script_length = 0;
    roll_frames(2);
    EXPECT_EQ(port_staff_script_length, 0u);
    EXPECT_TRUE(staff_ptr > port_data_addr_staff_tbl && staff_ptr < port_data_addr_staff_tbl + 8);
    EXPECT_EQ(s->body_step, 1);
    release_roll();
  }
}

// The credit's lines on the error stream, for the whole-program checks: two rolls of a script of
// 20 bytes through its end, with the environment the run was given.
SCENARIO(staff_roll_credit) {
  int32_t decided = -1;
  for (int32_t roll = 0; roll < 2; roll++) {
    fresh_roll(0);
    port_staff_credit_state = decided;
    uint8_t text[20];
    memset(text, 0xFE, sizeof text);
    text[5] = 0x02;
    text[19] = 0xFF;
    script(text, sizeof text);
    roll_frames(2);
    decided = port_staff_credit_state;
  }
  release_roll();
}

SCENARIO(staff_roll_refusal) {
  for (int32_t roll = 0; roll < 2; roll++) {
    fresh_roll(0);
    port_staff_credit_state = 1;
    memset(staff_tbl, 0xFE, sizeof staff_tbl);
    staff_tbl[2101] = 0xFF;
    roll_frames(2);
    printf("roll %d reads the game's script at %u\n", roll, staff_ptr - port_data_addr_staff_tbl);
  }
  release_roll();
}

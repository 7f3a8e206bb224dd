// The name entry: its two time limits and the start button, the banned names, the cursor blink,
// the place and name beside the side's half, and the game-over screen's 3D display.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "game/menus/ranking.h"
#include "tests/module/flow/side_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

// Both point into the global player_work, so what a test sets here is what the entry code reads.
// fresh_entry fills in p1 alone; a test that needs p2 sets its fields itself.
PLW* const p1 = &player_work[0];
PLW* const p2 = &player_work[1];

// A generator state whose next Rnd() is odd (want 1) or even (want 0); some states repeat one
// value, so the search goes over seeds.
void next_rnd(uint32_t want) {
  // The seed is the 16-bit state split over two bytes, the high byte in Krnd0 and the low byte in
  // Krnd1.
  for (uint32_t seed = 1; seed < 65536; seed++) {
    Krnd0 = static_cast<uint8_t>(seed >> 8);
    Krnd1 = static_cast<uint8_t>(seed);
    bool hit = (Rnd() & 1) == want;
    // The trial Rnd() has moved the state on, so the seed is put back; the tested code then draws
    // the very value that was just judged.
    Krnd0 = static_cast<uint8_t>(seed >> 8);
    Krnd1 = static_cast<uint8_t>(seed);
    if (hit) return;
  }
}

// Player 1 in the entry as pl_entry_init leaves it, at place 3.
SYSTEM_WORK* fresh_entry() {
  SYSTEM_WORK* s = side_test::fresh_side();
  // A bit per side still entering a name: 1 for player 1, 2 for player 2, 3 for both.
  s->name_sides = 1;
  p1->participation = 3;
  p1->survival_place = 3;
  // Code 43 is the unset mark in the three letter cells, and code 42 is the blank, here in the
  // fourth cell.
  memcpy(p1->rank_name, "\x2b\x2b\x2b\x2a", 4);
  p1->blink_timer = 40;
  p1->name_letters = 0;
  p1->name_step = 0;
  p1->name_shown = 1;
  // The overall limit. It runs beside continue_frames, and whichever is used up first ends the
  // entry.
  p1->continue_count = 3600;
  p1->continue_frames = 2400;
  p1->name_cursor = 0;
  return s;
}

// The two stand-by names for an entry with no usable letters: an odd Rnd() gives the first, an
// even one the second.
const uint8_t odd_name[3] = {2, 0, 15};
const uint8_t even_name[3] = {2, 14, 12};

}  // namespace

TEST(name_entry, start_ends_the_entry_that_frame) {
  struct row {
    // letters holds a bit per cell already entered, so two letters are 1 + 2 = 3 and a full name
    // is 7.
    uint8_t position, letters;
    const char* name;  // before
    const char* after;
  };
  const row rows[] = {
      {0, 0, "\x2b\x2b\x2b", nullptr},      {1, 1, "\x05\x2b\x2b", "\x05\x2a\x2a"},
      {2, 3, "\x05\x06\x2b", "\x05\x06\x2a"}, {3, 7, "\x05\x06\x07", "\x05\x06\x07"},
  };
  int32_t n = 0;
  // Both parities run over all four rows, though only the row with no expected name depends on the
  // draw; the others must come out the same either way.
  for (uint32_t parity = 0; parity < 2; parity++) {
    for (const row& r : rows) {
      CASE("position", n++);
      SYSTEM_WORK* s = fresh_entry();
      flow_test::watch_sounds();
      // Both sides are entering, so the check below can tell one bit cleared (3 becomes 2) from
      // the whole field cleared.
      s->name_sides = 3;
      p1->name_step = r.position;
      p1->name_letters = r.letters;
      memcpy(p1->rank_name, r.name, 3);
      // With the cursor past the third letter the fourth cell holds code 49 instead of the blank,
      // which shows that ending the entry puts 42 back.
      p1->rank_name[3] = r.position == 3 ? 49 : 42;
      side_test::press(0, 0x8000);
      // Seeded last, right before the call, since a draw made in between would move the generator
      // on.
      next_rnd(parity);
      EXPECT_EQ(name_time_limit(p1), 1);
      // With a letter entered the name is kept and its unset marks become blanks: 5, 43, 43 ends
      // as 5, 42, 42. With none entered the parity picks a stand-by name.
      const uint8_t* want = r.after != nullptr ? reinterpret_cast<const uint8_t*>(r.after)
                                               : (parity == 1 ? odd_name : even_name);
      EXPECT_EQ(memcmp(p1->rank_name, want, 3), 0);
      EXPECT_EQ(p1->rank_name[3], 42);
      EXPECT_EQ(p1->name_step, 5);
      EXPECT_EQ(p1->continue_count, 120);
      EXPECT_EQ(p1->continue_frames, 40);
      EXPECT_EQ(p1->blink_timer, 1);
      EXPECT_EQ(s->name_sides, 2);
      // Asserted rather than expected, because the next line reads the first recorded sound.
      ASSERT_EQ(flow_test::sound_count, 1);
      EXPECT_EQ(flow_test::sounds[0].id, 146);
      flow_test::unwatch_sounds();
    }
  }
  side_test::release_side();
}

TEST(name_entry, time_limits) {
  struct row {
    const char* what;
    int32_t presses;  // 300 more idle frames each, as the letter steps give
    int32_t ends_at;
  };
  // Nine presses would stretch the idle limit to 2400 + 9 * 300 = 5100 frames, so the overall
  // limit of 3600 ends that entry first; two presses give 2400 + 600 = 3000.
  const row rows[] = {{"idle", 0, 2400}, {"two presses", 2, 3000}, {"many presses", 9, 3600}};
  for (const row& r : rows) {
    CASE(r.what, r.presses);
    fresh_entry();
    int32_t frame = 0;
    int32_t pressed = 0;
    // The bound lies above the longest limit, so an entry that fails to end shows up as a wrong
    // frame count instead of a hang.
    while (frame < 5000) {
      frame++;
      // The presses fall on frames 100, 200 and so on, the ninth on frame 900, all well before the
      // idle limit could run out.
      if (pressed < r.presses && frame % 100 == 0) {
        p1->continue_frames = static_cast<int16_t>(p1->continue_frames + 300);
        pressed++;
      }
      if (name_time_limit(p1) != 0) break;
    }
    EXPECT_EQ(frame, r.ends_at);
    EXPECT_EQ(p1->name_step, 5);
  }
  side_test::release_side();
}

TEST(name_entry, banned_names) {
  // Entry k holds three codes in a row from 3 * k, taken modulo 50: entry 16 is 48, 49, 0 and
  // entry 17 is 1, 2, 3.
  for (uint32_t k = 0; k < 64; k++) slang_tbl[k] = static_cast<uint8_t>(k % 50);  // 21 different names
  // Four replacement names, for entries 17 to 20: entry 17 becomes 20, 21, 22 and entry 20 becomes
  // 29, 30, 31.
  for (uint32_t k = 0; k < 12; k++) slang_rename_tbl[k] = static_cast<uint8_t>(20 + k);
  struct row {
    int32_t banned;  // entry k of the table, -1 a near miss
    uint32_t parity;
  };
  // 16 and 17 stand on either side of the border between a stand-by name and a fixed replacement;
  // 0 and 20 are the two ends of the table.
  const row rows[] = {{0, 1}, {16, 0}, {17, 0}, {20, 1}, {-1, 0}};
  for (const row& r : rows) {
    CASE("banned", r.banned);
    fresh_entry();
    if (r.banned >= 0) {
      memcpy(p1->rank_name, &slang_tbl[3 * r.banned], 3);
    } else {
      // Entry 1 is 3, 4, 5, so the name tried is 3, 4, 6, which no entry holds.
      memcpy(p1->rank_name, &slang_tbl[3], 3);
      p1->rank_name[2] = static_cast<uint8_t>(p1->rank_name[2] + 1);  // two of three codes match
    }
    uint8_t before[4];
    memcpy(before, p1->rank_name, 4);
    // Code 49 in the fourth cell makes the reset to the blank visible after a match, and must
    // survive when nothing matches.
    p1->rank_name[3] = 49;
    before[3] = 49;
    p1->name_letters = 3;
    next_rnd(r.parity);
    slang_check(p1);
    if (r.banned < 0) {
      EXPECT_EQ(memcmp(p1->rank_name, before, 4), 0);
      EXPECT_EQ(p1->name_letters, 3);
      continue;
    }
    if (r.banned < 17) {
      EXPECT_EQ(memcmp(p1->rank_name, r.parity == 1 ? odd_name : even_name, 3), 0);
    } else {
      EXPECT_EQ(memcmp(p1->rank_name, &slang_rename_tbl[3 * (r.banned - 17)], 3), 0);
    }
    EXPECT_EQ(p1->rank_name[3], 42);
    // The replacement counts as three entered letters, so the mask goes from 3 to 7.
    EXPECT_EQ(p1->name_letters, 7);
  }
  side_test::release_side();
}

TEST(name_entry, blink) {
  fresh_entry();
  // 40 frames shown, 20 in the blink form, and again.
  int32_t changes[4] = {};
  int32_t c = 0;
  // Frames count from 1, so a timer of 40 turns the flag on frame 40; the next turns come 20, 40
  // and 20 frames later. The second condition keeps c inside the array.
  for (int32_t f = 1; f <= 130 && c < 4; f++) {
    uint8_t before = p1->name_shown;
    ne_flash_sub(p1);
    if (p1->name_shown != before) changes[c++] = f;
  }
  EXPECT_EQ(changes[0], 40);
  EXPECT_EQ(changes[1], 60);
  EXPECT_EQ(changes[2], 100);
  EXPECT_EQ(changes[3], 120);
  // After the end the flag turns every frame.
  p1->name_step = 5;
  p1->blink_timer = 1;
  uint8_t was = p1->name_shown;
  ne_flash_sub(p1);
  EXPECT_EQ(p1->name_shown, was ^ 1);
  EXPECT_EQ(p1->blink_timer, 1);
  // Hidden and in mid-count, so both the flag and the timer have to be written by the reset.
  p1->name_shown = 0;
  p1->blink_timer = 3;
  ne_flash_reset(p1);
  EXPECT_EQ(p1->name_shown, 1);
  EXPECT_EQ(p1->blink_timer, 40);
  side_test::release_side();
}

namespace {

// The printed values of a frame, with "[%d]" as the one-character format.
int32_t printed(int32_t i) { return atoi(side_test::lines[i].text + 1); }

void text_data() {
  memcpy(anon_330_003CC738, "[%d]\0\0\0", 8);
  // Each printed number names its table and its index: 1005 is letter code 5, and 2003 is entry 3
  // of the ordinals.
  for (uint32_t c = 0; c < 50; c++) score_name_conv_tbl[c] = 1000 + c;
  for (uint32_t k = 0; k < 4; k++) score_rank_conv_tbl[k] = 2000 + k;
  port_apply_fixups(port_fixup_list1);
}

}  // namespace

TEST(name_entry, place_and_name_beside_the_half) {
  text_data();
  struct row {
    uint8_t place;
    int32_t tens, units, ordinal;
  };
  // Places count from 0 and print one higher, with digit d at code 28 + d. Place 3 prints a blank
  // (42) and 4 (code 32); place 9 prints 10, codes 29 and 28. The ordinal is the place itself,
  // held at 3 from there on.
  const row rows[] = {{0, 42, 29, 0}, {1, 42, 30, 1}, {2, 42, 31, 2}, {3, 42, 32, 3}, {8, 42, 37, 3}, {9, 29, 28, 3}};
  for (const row& r : rows) {
    CASE("place", r.place);
    SYSTEM_WORK* s = fresh_entry();
    s->config_set = 20;
    p1->survival_place = r.place;
    p1->name_step = 5;  // the closing step changes nothing printed
    p1->continue_count = 100;
    pl_entry_mv(p1);
    // Two digits, the ordinal and the four cells of the name, in that order; the name begins at
    // index 3.
    ASSERT_EQ(side_test::line_count, 7);
    EXPECT_EQ(printed(0), 1000 + r.tens);
    EXPECT_EQ(printed(1), 1000 + r.units);
    EXPECT_EQ(printed(2), 2000 + r.ordinal);
    EXPECT_EQ(side_test::lines[0].x, 71);
    EXPECT_EQ(side_test::lines[2].x, 103);
    EXPECT_EQ(side_test::lines[6].x, 135 + 48);
    EXPECT_EQ(side_test::lines[0].y, 20);
  }
  // The cursor cell in its blink form: the unset mark shows as a blank, a code as the unset
  // mark; the ended name flashes in two colours; player 2's half; a code outside the alphabet
  // prints as the blank.
  SYSTEM_WORK* s = fresh_entry();
  p1->name_step = 1;
  p1->name_shown = 0;
  p1->blink_timer = 10;
  // The cursor's cell prints from name_cursor and not from rank_name: the stored name stays the
  // same below while this cell goes from 1042 to 1043.
  p1->name_cursor = 43;
  memcpy(p1->rank_name, "\x05\x2b\x2b\x2a", 4);
  pl_entry_mv(p1);
  ASSERT_EQ(side_test::line_count, 7);
  EXPECT_EQ(printed(3), 1005);
  EXPECT_EQ(printed(4), 1042);
  // The next cell is unset too but lies outside the cursor, so it keeps the unset mark during the
  // blink.
  EXPECT_EQ(printed(5), 1043);
  // Emptied so that the lines of the next frame start at index 0 again.
  side_test::line_count = 0;
  p1->name_cursor = 7;
  p1->blink_timer = 10;
  pl_entry_mv(p1);
  EXPECT_EQ(printed(4), 1043);
  side_test::line_count = 0;
  p2->survival_place = 0;
  p2->name_step = 5;
  p2->name_shown = 0;
  p2->continue_count = 100;
  // 0xC8 is 200, far beyond the 50 codes of the table.
  memcpy(p2->rank_name, "\x05\xC8\x07\x2a", 4);
  pl_entry_mv(p2);
  ASSERT_EQ(side_test::line_count, 7);
  EXPECT_EQ(side_test::lines[0].x, 429);
  EXPECT_EQ(side_test::lines[3].x, 493);
  EXPECT_EQ(printed(4), 1042);
  EXPECT_EQ(side_test::lines[3].colour, 10);
  EXPECT_EQ(side_test::lines[0].colour, 9);
  // Held while the display comes in.
  side_test::line_count = 0;
  // entry_mv00 clears this flag when its entrance is over, as a later test checks.
  s->rank_hold = 1;
  pl_entry_mv(p1);
  EXPECT_EQ(side_test::line_count, 0);
  side_test::release_side();
}

namespace {

void display_data() {
  // Entrance x 0 to 30 in 120 frames and exit 30 to 55 in 100: steps of 0.25, exact.
  const float pos0[9] = {0.0f, 10.0f, 20.0f, 30.0f, 40.0f, 50.0f, 55.0f, 65.0f, 75.0f};
  memcpy(name_pos_tbl0, pos0, sizeof pos0);
  for (uint32_t i = 0; i < 9; i++) {
    name_rot_tbl0[i] = static_cast<float>(i * 30);
    name_rot_tbl2[i] = 0.0f;
    flash_pos_tbl__449[i] = static_cast<float>(100 + i);
  }
  for (uint32_t i = 0; i < 36; i++) name_pos_tbl2[i] = static_cast<float>(i);
  for (uint32_t i = 0; i < 8; i++) {
    add_x_tbl__401[i] = 0.0f;
    add_y_tbl__400[i] = 0.0f;
    name_add_tbl__402[i] = 0;
  }
  // What the neighbouring rows add to the chosen code: row 1 shows the code 3 lower, row 2 the
  // code 4 higher.
  name_add_tbl__402[1] = -3;
  name_add_tbl__402[2] = 4;
  for (uint32_t c = 0; c < 50; c++) name_cnv_tbl[c] = static_cast<uint8_t>(c);
  // 255 marks a code without a model, so an object showing the blank stays hidden.
  name_cnv_tbl[42] = 255;
  for (int16_t i = 0; i < 10; i++) name_mdl_tbl0[i] = static_cast<int16_t>(200 + i);
}

int32_t entry_objects(WORK** out, int32_t max) { return flow_test::list_works(5, out, max); }

}  // namespace

TEST(name_entry, display_objects) {
  display_data();
  for (uint32_t sides = 1; sides <= 3; sides++) {
    CASE("sides", sides);
    SYSTEM_WORK* s = fresh_entry();
    s->name_sides = static_cast<uint8_t>(sides);
    p1->result_groove = 4;
    p2->result_groove = 1;
    name_entry_set();
    WORK* w[40];
    // In order: 2 of kind 0, 3 of kind 1, 25 letters (four cells in row 0, then three in each of
    // rows 1 to 7) and 3 flashes. The indices checked below follow from this.
    ASSERT_EQ(entry_objects(w, 40), 33);
    // There is one display for both sides, and with both entering it belongs to player 1.
    PLW* shown = sides == 2 ? p2 : p1;
    for (int32_t k = 0; k < 33; k++) {
      EXPECT_EQ(w[k]->target, port_addr(shown));
      EXPECT_EQ(w[k]->move, port_slot_of(&name_entry_move));
      EXPECT_EQ(w[k]->shown, 0);
    }
    EXPECT_EQ(w[1]->kind[1], shown->result_groove);
    EXPECT_EQ(w[1]->kind[0], 1);
    EXPECT_EQ(w[4]->kind[3], 1);
    EXPECT_EQ(w[4]->kind[0], 2);
    EXPECT_EQ(w[8]->kind[0], 3);  // the fourth cell of row 0
    EXPECT_EQ(w[9]->kind[1], 1);
    EXPECT_EQ(w[29]->kind[1], 7);
    EXPECT_EQ(w[29]->kind[0], 2);
    for (int32_t k = 30; k < 33; k++) {
      EXPECT_EQ(w[k]->kind[3], 3);
      EXPECT_EQ(w[k]->char_id, shown->side_bit);
    }
  }
  // A short pool: creation stops at the object it could not take.
  fresh_entry();
  // The filler objects go on list 9, so entry_objects, which reads list 5, does not count them.
  WORK* taken[300];
  int32_t n = 0;
  while (n < 300 && (taken[n] = Pull_work(nullptr, 9, pull_end)) != nullptr) n++;
  ASSERT_TRUE(n >= 12);
  for (int32_t k = 0; k < 12; k++) Push_work(taken[n - 1 - k]);
  name_entry_set();
  WORK* w[40];
  EXPECT_EQ(entry_objects(w, 40), 12);
  side_test::release_side();
}

TEST(name_entry, place_and_groove_objects_enter_wait_and_fade) {
  display_data();
  struct row {
    uint8_t kind, sub, row, place;
    int16_t model;
    uint8_t shown;
  };
  // For kind 1, sub 2 is the ordinal at 250 + min(place, 3), giving 251 and 253. Sub 1 is the
  // units digit, where place 6 reads 7. Sub 0 is the tens digit, hidden at place 8 and first shown
  // at place 9.
  const row rows[] = {{0, 0, 0, 3, 200, 1}, {0, 1, 4, 3, 205, 1}, {1, 2, 0, 1, 251, 1}, {1, 2, 0, 6, 253, 1},
                      {1, 1, 0, 6, 107, 1}, {1, 0, 0, 8, 0, 0},   {1, 0, 0, 9, 91, 1}};
  int32_t n = 0;
  for (const row& r : rows) {
    CASE("object", n++);
    SYSTEM_WORK* s = fresh_entry();
    s->rank_hold = 1;
    p1->survival_place = r.place;
    WORK* w = Pull_work(nullptr, 5, pull_end);
    w->move = port_slot_of(&name_entry_move);
    w->target = port_addr(p1);
    w->kind[3] = r.kind;
    w->kind[0] = r.sub;
    w->kind[1] = r.row;
    // The first call sets the object up at the start point without moving it, so the entrance
    // takes the 120 calls after it.
    entry_mv00(w);
    EXPECT_EQ(w->frame_no, r.model);
    EXPECT_EQ(w->shown, r.shown);
    EXPECT_EQ(w->disp_flags & 0x2d, 0x2du);
    EXPECT_EQ(w->pos[0], 0.0f);
    // The hold has to last through the 119th move and end with the 120th, not a frame sooner.
    for (int32_t f = 0; f < 119; f++) entry_mv00(w);
    EXPECT_EQ(s->rank_hold, 1);
    entry_mv00(w);
    EXPECT_EQ(s->rank_hold, 0);
    EXPECT_EQ(w->pos[0], 30.0f);  // the second point after 120 frames
    EXPECT_EQ(w->angle[1], 120.0f);
    for (int32_t f = 0; f < 10; f++) entry_mv00(w);
    EXPECT_EQ(w->phase, 2);
    // Step 5 is the end of the entry; until then the object rests in phase 2.
    p1->name_step = 5;
    for (int32_t f = 0; f < 21; f++) entry_mv00(w);
    EXPECT_EQ(w->phase, 4);
    EXPECT_EQ(w->pos[0], 30.0f);
    // 99 exit steps of 0.25 from 30 give 54.75. The object is still on its list, and the hundredth
    // step frees it.
    for (int32_t f = 0; f < 99; f++) entry_mv00(w);
    EXPECT_TRUE(w->alpha < 0.02f && w->alpha > 0.0f);
    EXPECT_EQ(w->pos[0], 54.75f);
    EXPECT_EQ(w->list, 5);
    entry_mv00(w);
    WORK* left[2];
    EXPECT_EQ(entry_objects(left, 2), 0);
  }
  side_test::release_side();
}

TEST(name_entry, letter_objects_show_the_name_and_its_neighbours) {
  display_data();
  struct row {
    const char* what;
    uint8_t sub, row, code, position, shown_flag;
    int16_t model;
    uint8_t visible;
  };
  // With the identity conversion table the model is 110 plus the code. Code 1 in row 1 gives -2,
  // which wraps to 48 and model 158; code 47 in row 2 gives 51, which wraps to 1 and model 111.
  // The blank gives 110 + 255 = 365 and is not shown.
  const row rows[] = {
      {"a letter", 0, 0, 5, 2, 1, 115, 1},        {"the cursor's blink", 1, 0, 5, 1, 0, 170, 1},
      {"the cursor shown", 1, 0, 5, 1, 1, 115, 1}, {"wraps below 0", 0, 1, 1, 3, 1, 158, 1},
      {"wraps past 49", 0, 2, 47, 3, 1, 111, 1},  {"the blank", 2, 0, 42, 3, 1, 365, 0},
      {"outside the alphabet", 2, 0, 200, 3, 1, 365, 0}, {"the ended name", 0, 0, 5, 5, 0, 115, 1},
  };
  int32_t n = 0;
  for (const row& r : rows) {
    CASE(r.what, n++);
    fresh_entry();
    p1->rank_name[r.sub] = r.code;
    p1->name_step = r.position;
    p1->name_shown = r.shown_flag;
    WORK* w = Pull_work(nullptr, 5, pull_end);
    w->target = port_addr(p1);
    w->kind[3] = 2;
    w->kind[0] = r.sub;
    w->kind[1] = r.row;
    entry_mv02(w);
    EXPECT_EQ(w->frame_no, r.model);
    EXPECT_EQ(w->shown, r.visible);
    EXPECT_EQ(w->model, port_addr(&model_work[0]) + 160);
    EXPECT_EQ(w->scale_x, r.row == 0 ? 1.0f : 0.7f);
    EXPECT_EQ(w->rgb[2], r.row == 0 ? 0.0f : 0.5f);
    // Each cell has nine values in the position table, so the x of cell 2 is entry 18 and its z is
    // entry 20.
    EXPECT_EQ(w->pos[0], static_cast<float>(9 * r.sub));
    float z = static_cast<float>(9 * r.sub + 2);
    if (r.row == 0) {
      EXPECT_EQ(w->pos[2], z);
    } else {
      // A neighbour's z is 0.1 lower, which a float cannot hold exactly, hence a range here and
      // equality for row 0.
      EXPECT_TRUE(w->pos[2] < z - 0.09f && w->pos[2] > z - 0.11f);
    }
  }
  side_test::release_side();
}

TEST(name_entry, letter_flashes_follow_the_end) {
  display_data();
  SYSTEM_WORK* s = fresh_entry();
  memcpy(p1->rank_name, "\x05\x2a\x07\x2a", 4);
  WORK* w[3];
  for (uint8_t sub = 0; sub < 3; sub++) {
    w[sub] = Pull_work(nullptr, 5, pull_end);
    w[sub]->target = port_addr(p1);
    w[sub]->kind[3] = 3;
    w[sub]->kind[0] = sub;
    // The side bit the flash waits on: it stays hidden in phase 0 while name_sides holds this bit.
    w[sub]->char_id = 1;
  }
  for (int32_t f = 0; f < 5; f++) entry_mv03(w[0]);
  EXPECT_EQ(w[0]->phase, 0);
  EXPECT_EQ(w[0]->shown, 0);
  s->name_sides = 0;
  for (WORK* o : w) entry_mv03(o);
  EXPECT_EQ(w[0]->frame_no, 184);
  EXPECT_EQ(w[0]->shown, 1);
  EXPECT_EQ(w[1]->shown, 0);  // the blank has no model
  // Three values per cell, so cell 2 starts at entry 6, which is 100 + 6.
  EXPECT_EQ(w[2]->pos[0], 106.0f);
  EXPECT_EQ(w[0]->angle[2], -20.0f);
  EXPECT_EQ(w[0]->disp_flags, 1033u);
  for (int32_t f = 0; f < 9; f++) entry_mv03(w[0]);
  EXPECT_EQ(w[0]->phase, 2);
  // Ten calls after the release the brightness is about 1; the margin allows for rounding.
  EXPECT_TRUE(w[0]->rgb[0] > 0.99f && w[0]->rgb[0] < 1.01f);
  float held = w[0]->rgb[0];
  for (int32_t f = 0; f < 9; f++) entry_mv03(w[0]);
  EXPECT_EQ(w[0]->rgb[0], held);
  EXPECT_EQ(w[0]->list, 5);
  // The tenth call at the held brightness frees the object. The other two have run only one frame
  // since the release and are still on the list.
  entry_mv03(w[0]);
  WORK* left[4];
  EXPECT_EQ(entry_objects(left, 4), 2);
  side_test::release_side();
}

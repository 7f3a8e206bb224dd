// The winner's screen: the score's digit codes, the creation of its 72 objects, the digits and
// the win counter, the team plates by team size, the bars, a skip, the end of the low kinds and
// the shimmer's return, the blink, the rise, the slide and the colour fade.
#include <stdint.h>
#include <string.h>

#include "game/demos/presentation/demo_track.h"
#include "game/menus/select/select_calls.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/demos/presentation/present_fixture.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

namespace {

using flow_test::hole_calls;

// Time lists: one ending with 0, one with -1, one with a single time.
int16_t list_keep[4] = {30, 60, 0, 0};
// Entries 1, 4, 7 and 10 of the time table point here. What the -1 does depends on the kind: a
// kind 5 plate is erased at clock 40, while a kind 0 track stays linked and is only hidden.
int16_t list_end[3] = {40, -1, 0};
int16_t list_one[2] = {120, 0};
float pos_keys[8][3];
float scale_keys[8][3];

int32_t backdrops;
uint32_t count_backdrop() {
  backdrops++;
  return 0;
}

SYSTEM_WORK* setup() {
  SYSTEM_WORK* s = flow_test::fresh_game();
  // Key k has x = 10k and scale 1 + k. Halfway from key 0 to key 1 x is therefore 5, and a plate
  // resting on key 2 has scale 3.
  for (int32_t k = 0; k < 8; k++) {
    pos_keys[k][0] = 10.0f * k;
    pos_keys[k][1] = 5.0f;
    pos_keys[k][2] = -20.0f;
    scale_keys[k][0] = scale_keys[k][1] = scale_keys[k][2] = 1.0f + k;
  }
  // Each set number leads to the same keys, so a test may choose its sets freely. The angle table
  // shares the scale keys, which is why an angle of 1.0 means key 0.
  for (uint32_t& a : dm06_pos_tbl) a = port_addr(pos_keys);
  for (uint32_t& a : dm06_ang_tbl) a = port_addr(scale_keys);
  for (uint32_t i = 0; i < 12; i++) dm06_time_tbl[i] = port_addr(i % 3 == 0 ? list_keep : i % 3 == 1 ? list_end : list_one);
  // The two tables count on from each other, 100 to 107 and then 108 to 115. An index that runs on
  // from the first into the second, such as 7 + 2, still reads 100 + 9 = 109.
  for (uint32_t i = 0; i < 8; i++) {
    dm06_id04_posy__249[i] = 100.0f + static_cast<float>(i);
    dm06_id04_posx__250[i] = 108.0f + static_cast<float>(i);
  }
  for (uint32_t i = 0; i < sizeof id05_pos / 4; i++) id05_pos[i] = static_cast<float>(i);
  for (uint32_t i = 0; i < 12; i++) id0d_pos_tbl__491[i] = -1.0f - static_cast<float>(i);
  for (uint32_t i = 0; i < 8; i++) time_tbl__359[i] = static_cast<uint8_t>(3 * i);
  memset(dm06_00_tbl, 0, sizeof dm06_00_tbl);
  // 0xFF is the blank code, so a digit seen later must have been written after this point.
  for (uint8_t& b : gp_buff) b = 0xFF;
  for (PLW& p : player_work) {
    p.score = 0;
    p.wins = 0;
    p.team_count = 1;
  }
  s->sides_in = 1;
  s->winner = 0;
  mes_kind = 2;
  backdrops = 0;
  port_test::bind(sel_call::sel_item00_set, count_backdrop);
  return s;
}

void done() { port_test::unbind(sel_call::sel_item00_set); }

// Builds one object by hand with the fields Dm06_set would fill from a table entry, so a kind can
// be tested without the other 71. A negative list leaves the times untouched. The 0x0F draw flags
// are a marker: kinds that set their own flags replace it with 0x11 or 0x4001.
DM_WORK* make(uint8_t kind, int16_t part, uint8_t a, uint8_t b, int8_t list, int16_t start) {
  DM_WORK* w = dm_of(Pull_work(nullptr, demo_list, pull_end));
  w->move = port_slot_of(&dm06_mv);
  w->id = static_cast<int8_t>(kind);
  w->part = part;
  w->code = static_cast<int8_t>(part);
  w->key_a = static_cast<int8_t>(a);
  w->key_b = b;
  w->count = w->start = start;
  w->draw_flags = 0x0F;
  if (list >= 0) w->times = dm06_time_tbl[list];
  return w;
}

// The clock is set and not advanced, so a test can jump it. Going from 10 straight to 120 is how a
// skip is played.
void frame(int16_t clock) {
  sys_work()->seq_clock = clock;
  Work_move(demo_list);
}

// Compares addresses only and never reads through w, so it may be asked about an object that has
// already left the list.
bool linked(const DM_WORK* w) {
  WORK* all[300];
  int32_t n = flow_test::list_works(demo_list, all, 300);
  for (int32_t i = 0; i < n; i++)
    if (dm_of(all[i]) == w) return true;
  return false;
}

void put_entry(uint32_t i, int16_t part, uint8_t a, uint8_t b, int8_t list, uint8_t kind, int16_t start) {
  present_test::put_scene_entry(dm06_00_tbl, i, part, a, b, list, kind, start);
}

// Left edge of digit cell g. The width is 7/128, exact in binary, so the tests can compare with
// EXPECT_EQ. Cell 10, at 0.546875, is the minus sign.
float glyph(int32_t g) { return static_cast<float>(g) * 0.0546875f; }

}  // namespace

// Digits are right-aligned in the given places: 1234 in 7 places leaves bytes 0 to 2 blank and
// fills 3 to 6. Zero is a special case, giving four zeros in 7 places but a single one at byte 2
// in 5 places. A negative value writes blanks only.
TEST(win_objects, the_score_in_digit_codes) {
  struct row {
    int32_t value, places;
    uint8_t digits[8];
  };
  const uint8_t B = 0xFF;
  const row rows[] = {
      {0, 7, {B, B, B, 0, 0, 0, 0, B}},       {1234, 7, {B, B, B, 1, 2, 3, 4, B}},
      {1000005, 7, {1, 0, 0, 0, 0, 0, 5, B}}, {-1234, 7, {B, B, B, B, B, B, B, B}},
      {0, 5, {B, B, 0, B, B, B, B, B}},       {907, 3, {9, 0, 7, B, B, B, B, B}},
      {12345678, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const row& r : rows) {
    CASE("value", r.value);
    // Refilled for each row, so that a digit left by the row before cannot pass for this row's
    // result.
    memset(gp_buff, B, sizeof gp_buff);
    rank_set_sub(r.value, r.places);
    EXPECT_EQ(memcmp(gp_buff, r.digits, 8), 0);
  }
  // More places than the buffer has: a hole, and only its eight bytes are written.
  uint32_t before = hole_calls("rank_set_sub places");
  rank_set_sub(5, 12);
  EXPECT_EQ(hole_calls("rank_set_sub places"), before + 1);
  // The last row left 8 in this byte, so the 5 proves that the ones digit went into the last place
  // the buffer has.
  EXPECT_EQ(gp_buff[7], 5);
}

// The 72 are 55 table entries, 16 bars and one backdrop trigger. One entry is refused here, which
// leaves 71 and moves the bars from index 55 to 54.
TEST(win_objects, the_screen_is_72_objects_with_the_winners_score) {
  SYSTEM_WORK* s = setup();
  for (uint32_t i = 0; i < 55; i++) put_entry(i, static_cast<int16_t>(300 + i), 1, 2, static_cast<int8_t>(i % 12), 0, 7);
  put_entry(54, 5, 3, 255, 12, 0, 7);  // a time list past its table: refused
  // Player 0 keeps a score of 0, which would give four zeros, so the digits 1234 can only come
  // from the winner's own record.
  s->winner = 1;
  player_work[1].score = static_cast<uint32_t>(-1234);
  uint32_t before = hole_calls("dm06_time_tbl");
  Dm06_set();
  WORK* all[300];
  int32_t n = flow_test::list_works(demo_list, all, 300);
  ASSERT_EQ(n, 71);
  EXPECT_EQ(hole_calls("dm06_time_tbl"), before + 1);
  DM_WORK* first = dm_of(all[0]);
  EXPECT_EQ(first->part, 300);
  EXPECT_EQ(first->code, 44);  // the low byte of 300
  EXPECT_EQ(first->count, 7);
  EXPECT_EQ(first->start, 7);
  EXPECT_EQ(first->times, dm06_time_tbl[0]);
  EXPECT_EQ(first->draw_flags, 0x0Fu);
  EXPECT_EQ(first->move, port_slot_of(&dm06_mv));
  EXPECT_EQ(first->model_set, scene_model_set());
  for (int32_t j = 0; j < 16; j++) {
    DM_WORK* bar = dm_of(all[54 + j]);
    CASE("bar", j);
    EXPECT_EQ(bar->id, 4);
    EXPECT_EQ(bar->key_b, j % 8);
    EXPECT_EQ(bar->key_a, j / 8);
    // Each column starts 3 frames after the one before it, and the row of j < 8 starts 2 frames
    // later than the other. Bar 15 gets 21 + 40 = 61 and bar 7 gets 21 + 42 = 63, the first frames
    // the bar test sees.
    EXPECT_EQ(bar->count, 3 * (j % 8) + (j < 8 ? 42 : 40));
    EXPECT_EQ(bar->draw_flags, 0x11u);
    EXPECT_EQ(bar->shown, 0);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(dm_of(all[70])->id, 2);
  EXPECT_EQ(dm_of(all[70])->count, 88);
  const uint8_t digits[8] = {0xFF, 0xFF, 0xFF, 1, 2, 3, 4, 0xFF};
  EXPECT_EQ(memcmp(gp_buff, digits, 7), 0);

  // The most negative score has no absolute value: every place stays blank.
  setup();
  player_work[0].score = 0x80000000u;
  Dm06_set();
  for (int32_t i = 0; i < 7; i++) EXPECT_EQ(gp_buff[i], 0xFF);
  // An almost full pool makes what fits.
  setup();
  present_test::leave_free(10);
  Dm06_set();
  EXPECT_EQ(Work_chain_ctr[demo_list], 10);
  done();
}

// Key B is the place: 0 is the sign, taken from the winner's score, and places 1 to 7 show
// gp_buff[0] to gp_buff[6]. A blank digit is hidden but stays in the list, whereas a sign that is
// not needed leaves it.
TEST(win_objects, the_score_digits_show_sign_blanks_and_places) {
  SYSTEM_WORK* s = setup();
  player_work[0].score = static_cast<uint32_t>(-1234);
  // The objects are made by hand without Dm06_set, so the digit buffer has to be filled here, with
  // the score's absolute value.
  rank_set_sub(1234, 7);
  DM_WORK* d[8];
  for (uint8_t p = 0; p < 8; p++) d[p] = make(0x0c, 50, 1, p, 0, 10);
  frame(10);
  EXPECT_EQ(d[0]->shown, 1);
  EXPECT_EQ(d[0]->uv[1], 0.546875f);
  for (int32_t p = 1; p <= 3; p++) EXPECT_EQ(d[p]->shown, 0);
  for (int32_t p = 4; p <= 7; p++) {
    CASE("place", p);
    EXPECT_EQ(d[p]->shown, 1);
    EXPECT_EQ(d[p]->uv[1], glyph(p - 3));
    EXPECT_EQ(d[p]->draw_flags, 0x4001u);
  }
  CASE(nullptr, 0);
  // The move keeps a hidden digit hidden.
  frame(11);
  EXPECT_EQ(d[2]->shown, 0);
  // A score of 0 or more has no sign.
  setup();
  DM_WORK* sign = make(0x0c, 50, 1, 0, 0, 10);
  frame(10);
  EXPECT_FALSE(linked(sign));
  // Nobody in play: the digits leave before their start.
  s = setup();
  s->sides_in = 0;
  DM_WORK* gone = make(0x0c, 50, 1, 4, 0, 100);
  frame(10);
  EXPECT_FALSE(linked(gone));
  done();
}

// In versus play the same kinds show a win count in three places. The test never calls
// rank_set_sub, so the digits must be written during the frame itself. Leading zeros are hidden
// but the ones digit is shown even when 0, as 120 checks.
TEST(win_objects, a_versus_win_counter_picks_the_model_and_its_digits) {
  struct row {
    uint8_t wins;
    int16_t model;
    bool hundreds, tens;
    int32_t ones;
  };
  const row rows[] = {{1, 21, false, false, 1}, {2, 69, false, false, 2}, {7, 69, false, false, 7},
                      {45, 69, false, true, 5}, {120, 69, true, true, 0}};
  for (const row& r : rows) {
    CASE("wins", r.wins);
    SYSTEM_WORK* s = setup();
    s->versus = 1;
    player_work[0].wins = r.wins;
    DM_WORK* model = make(0x0b, 20, 1, 255, 0, 10);
    DM_WORK* d[4];
    for (uint8_t p = 0; p < 4; p++) d[p] = make(0x0c, 50, 1, p, 0, 10);
    frame(10);
    EXPECT_EQ(model->part, r.model);
    EXPECT_EQ(model->code, r.model);
    EXPECT_EQ(d[0]->shown, r.hundreds ? 1 : 0);
    EXPECT_EQ(d[1]->shown, r.tens ? 1 : 0);
    EXPECT_EQ(d[2]->shown, 1);
    EXPECT_EQ(d[2]->uv[1], glyph(r.ones));
    if (r.hundreds) EXPECT_EQ(d[0]->uv[1], glyph(1));
    EXPECT_FALSE(linked(d[3]));
  }
  done();
}

// Team size, match format and layout decide which plates stay and which model they take. An offset
// of -1 means the plate is erased; otherwise the offset is added to model 20, so kind 7 with a
// team of 3 in layout 2 becomes 23.
TEST(win_objects, team_plates_follow_the_team_size) {
  struct row {
    uint8_t team, match_format;
    uint16_t layout;
    // kept and model offset of: kind 5 with A 2, kind 5 with A 0, kinds 6, 7, 8
    int8_t offsets[5];
  };
  const row rows[] = {
      {1, 0, 2, {0, 0, -1, -1, -1}}, {3, 1, 2, {0, 0, -1, -1, -1}}, {3, 0, 2, {0, -1, -1, 3, -1}},
      {2, 0, 2, {0, -1, 2, -1, -1}}, {3, 0, 0, {-1, -1, -1, 0, 0}}, {2, 0, 0, {-1, -1, 0, -1, 0}},
  };
  for (const row& r : rows) {
    // Packs the row into one readable number: team 3, format 0, layout 2 gives 302.
    CASE("team", r.team * 100 + r.match_format * 10 + r.layout);
    SYSTEM_WORK* s = setup();
    s->match_format = r.match_format;
    mes_kind = r.layout;
    player_work[0].team_count = r.team;
    DM_WORK* p[5] = {make(5, 20, 2, 0, 0, 10), make(5, 20, 0, 0, 0, 10), make(6, 20, 1, 0, 0, 10),
                     make(7, 20, 1, 0, 0, 10), make(8, 20, 1, 0, 0, 10)};
    frame(10);
    for (int32_t i = 0; i < 5; i++) {
      EXPECT_EQ(linked(p[i]), r.offsets[i] >= 0);
      if (r.offsets[i] < 0) continue;
      EXPECT_EQ(p[i]->part, 20 + r.offsets[i]);
      EXPECT_EQ(p[i]->draw_flags, 0x11u);
      // The place starts from key A and moves on by one when the model was changed. Kind 7 with
      // offset 3 goes from place 1 to 2, so its x is id05_pos[6] = 6.
      uint8_t place = static_cast<uint8_t>((i == 0 ? 2 : i == 1 ? 0 : 1) + (r.offsets[i] > 0 ? 1 : 0));
      EXPECT_EQ(p[i]->pos[0], id05_pos[3 * place]);
      EXPECT_EQ(p[i]->scale[0], 1.0f);  // elapsed 0: the segment's first key
    }
  }
  CASE(nullptr, 0);
  // On its last key a 0 list holds the plate, a -1 list erases it.
  setup();
  player_work[0].team_count = 1;
  DM_WORK* keep = make(5, 20, 0, 0, 0, 10);
  DM_WORK* end = make(5, 20, 0, 0, 1, 10);
  // List times are clock values, not offsets from the object's start. Started at 10, the plate
  // with the time 40 is still there at 39 and gone at 40, not at 50.
  frame(10);
  frame(39);
  EXPECT_TRUE(linked(end));
  frame(40);
  EXPECT_FALSE(linked(end));
  frame(60);
  EXPECT_EQ(keep->state, 1);
  EXPECT_EQ(keep->scale[0], 3.0f);
  frame(61);
  EXPECT_EQ(keep->scale[0], 3.0f);
  // A place past the table is refused.
  setup();
  player_work[0].team_count = 1;
  DM_WORK* far = make(5, 20, 200, 0, 0, 10);
  uint32_t before = hole_calls("id05_pos");
  frame(10);
  EXPECT_FALSE(linked(far));
  EXPECT_EQ(hole_calls("id05_pos"), before + 1);
  done();
}

// Bars narrow in x from their start to an end shared by their row. Row 1 is last drawn at 64, so
// column 7 shows for 4 frames from 61 and column 0 for 25 from 40.
TEST(win_objects, bars_shrink_to_their_end_frames_and_a_skip_shows_them_once) {
  setup();
  Dm06_set();
  WORK* all[300];
  flow_test::list_works(demo_list, all, 300);
  DM_WORK* row1_col7 = dm_of(all[55 + 15]);
  DM_WORK* row0_col7 = dm_of(all[55 + 7]);
  DM_WORK* row1_col0 = dm_of(all[55 + 8]);
  int32_t first[3] = {-1, -1, -1}, drawn[3] = {0, 0, 0};
  DM_WORK* bars[3] = {row1_col7, row0_col7, row1_col0};
  for (int16_t c = 0; c <= 90; c++) {
    frame(c);
    // The trigger acts at 88 and then leaves, so the count stays at 1 on the later frames.
    EXPECT_EQ(backdrops, c < 88 ? 0 : 1);
    for (int32_t i = 0; i < 3; i++) {
      if (!linked(bars[i]) || bars[i]->shown == 0) continue;
      if (first[i] < 0) first[i] = c;
      drawn[i]++;
    }
    if (c == 62) {
      EXPECT_EQ(row1_col7->scale[1], 1.0f);
      // One of four frames has passed, so x is 1 - 1/4 = 0.75. The expected value uses the PS2
      // float helpers so that it rounds as the game's arithmetic does.
      EXPECT_EQ(row1_col7->scale[0], ps2_float_add_aligned(1.0f, ps2_float_div(-1.0f, 4.0f)));
    }
  }
  EXPECT_EQ(first[0], 61);
  EXPECT_EQ(first[1], 63);
  EXPECT_EQ(drawn[0], 4);
  EXPECT_EQ(drawn[1], 4);
  EXPECT_EQ(drawn[2], 25);
  EXPECT_EQ(row0_col7->part, 63);
  EXPECT_EQ(row1_col7->part, 64);
  EXPECT_EQ(backdrops, 1);

  // A skip at 10: every bar starts at 120 at full size and is gone on the next frame.
  setup();
  Dm06_set();
  frame(10);
  EXPECT_EQ(backdrops, 0);
  frame(120);
  // The clock never equalled 88, so the trigger has to act at any clock from 88 on.
  EXPECT_EQ(backdrops, 1);
  flow_test::list_works(demo_list, all, 300);
  for (int32_t j = 0; j < 16; j++) {
    DM_WORK* bar = dm_of(all[55 + j]);
    EXPECT_EQ(bar->shown, 1);
    EXPECT_EQ(bar->scale[0], 1.0f);
    EXPECT_EQ(bar->scale[1], 1.0f);
  }
  int32_t before = Work_chain_ctr[demo_list];
  frame(121);
  EXPECT_EQ(Work_chain_ctr[demo_list], before - 17);  // the bars and the backdrop trigger
  done();
}

// A shimmer started at 100 shows for 5 frames, hides until 307, flickers from 308 to 323 and then
// stays on.
TEST(win_objects, low_kinds_end_at_301_and_shimmers_flicker_back_at_308) {
  setup();
  DM_WORK* track = make(0, 10, 0, 255, 0, 0);
  DM_WORK* blink = make(9, 30, 4, 0, -1, 0);
  DM_WORK* sh[4];
  for (uint8_t k = 0; k < 4; k++) sh[k] = make(0x0d, 60, k, 0, -1, 100);
  int32_t flicker_shown = 0;
  int32_t first_shown = 0;
  for (int16_t c = 0; c <= 340; c++) {
    frame(c);
    if (c == 300) EXPECT_TRUE(linked(track) && linked(blink));
    if (c == 301) EXPECT_FALSE(linked(track) || linked(blink));
    for (DM_WORK* w : sh) {
      if (c >= 100 && c <= 104) first_shown += w->shown;
      if (c >= 105 && c < 308) EXPECT_EQ(w->shown, 0);
      if (c >= 308 && c < 324) flicker_shown += w->shown;
      if (c >= 324) EXPECT_EQ(w->shown, 1);
    }
  }
  EXPECT_EQ(first_shown, 4 * 5);
  // The flicker pattern is not pinned down. The strict bounds only demand that the shimmers are
  // neither hidden nor shown through all 16 frames.
  EXPECT_TRUE(flicker_shown > 0 && flicker_shown < 4 * 16);
  EXPECT_EQ(sh[2]->pos[2], -3.0f);
  EXPECT_EQ(sh[2]->draw_flags, 0x4001u);
  EXPECT_TRUE(sh[0]->uv[0] != 0.0f || sh[0]->uv[1] != 0.0f);
  done();
}

// Key A selects the behaviour: 4 blinks, 5 stays on a row of the texture. A run is stored when the
// state flips, so a blink that began hidden would store 0 first and fail.
TEST(win_objects, kind_9_blinks_21_frames_or_takes_a_texture_row) {
  setup();
  DM_WORK* blink = make(9, 30, 4, 0, -1, 0);
  DM_WORK* row = make(9, 31, 5, 0, -1, 0);
  int32_t runs[4] = {0, 0, 0, 0}, run = 0, k = 0;
  uint8_t last = 1;
  for (int16_t c = 0; c < 100; c++) {
    frame(c);
    if (blink->shown == last) {
      run++;
    } else {
      if (k < 4) runs[k++] = run;
      run = 1;
      last = blink->shown;
    }
  }
  EXPECT_EQ(runs[0], 21);
  EXPECT_EQ(runs[1], 21);
  EXPECT_EQ(runs[2], 21);
  // Rows are 1/16 high, so this is row 15, at 0.9375.
  EXPECT_EQ(row->uv[1], 15.0f * 0.0625f);
  EXPECT_EQ(blink->draw_flags, 0x4001u);
  done();
}

// Objects of six kinds share one list and one clock, which also shows that none of them disturbs
// another.
TEST(win_objects, tracks_hide_at_a_minus_one_end_and_the_others_move_on_their_own) {
  setup();
  DM_WORK* track = make(0, 10, 0, 255, 1, 0);    // list {40, -1}
  DM_WORK* still = make(1, 11, 2, 0, -1, 5);     // key 0 of its sets
  DM_WORK* rise = make(0x0e, 12, 0, 0, -1, 0);
  DM_WORK* slide = make(0x0f, 13, 2, 0, -1, 0);
  DM_WORK* fade = make(0x10, 14, 0, 255, 0, 0);
  DM_WORK* inert = make(0x11, 15, 0, 0, -1, 0);
  for (int16_t c = 0; c <= 100; c++) {
    frame(c);
    // Clock 20 is half of the 40-frame segment, so x is halfway from 0 to 10.
    if (c == 20) EXPECT_EQ(track->pos[0], 0.0f + ps2_float_mul(0.5f, 10.0f));
  }
  EXPECT_TRUE(linked(track));
  EXPECT_EQ(track->shown, 0);
  EXPECT_EQ(track->pos[0], 10.0f);
  EXPECT_EQ(still->shown, 1);
  EXPECT_EQ(still->pos[0], 0.0f);
  EXPECT_EQ(still->angle[0], 1.0f);
  // The rise: 100 frames of 0.1171875 with a jitter of half a sine a frame, whose partial sums
  // stay near 0.5.
  float climbed = rise->pos[1] - 100 * 0.1171875f;
  EXPECT_TRUE(climbed > -0.6f && climbed < 0.6f);
  EXPECT_EQ(rise->pos[2], -10.0f);
  bool reported = false;
  // Both limits are needed: the count may exceed the number of names that are stored.
  for (int32_t i = 0; i < port_live_arg_count && i < port_live_arg_capacity; i++)
    if (strcmp(port_live_args[i], "dm06:886") == 0) reported = true;
  EXPECT_TRUE(reported);
  // The slide: F[3 + 2] / 480 a frame, depth F[7 + 2] (the second bar table).
  EXPECT_EQ(slide->pos[2], 109.0f);
  EXPECT_EQ(slide->step, ps2_float_div(105.0f, 480.0f));
  // The step is 105 / 480 = 0.21875, and 1% of 100 steps is about one step, so the margin is tight
  // enough to notice a wrong frame count.
  EXPECT_TRUE(slide->pos[0] > 100 * slide->step * 0.99f && slide->pos[0] < 100 * slide->step * 1.01f);
  // The colour fade from 59: 30 frames of its steps.
  EXPECT_EQ(fade->state, 2);
  EXPECT_TRUE(fade->colour[0] > 0.89f && fade->colour[0] < 0.91f);
  EXPECT_TRUE(fade->colour[1] > 0.29f && fade->colour[1] < 0.31f);
  EXPECT_TRUE(fade->colour[2] > -0.01f && fade->colour[2] < 0.01f);
  EXPECT_EQ(fade->draw_flags & 0x400u, 0x400u);
  // Kind 0x11 is 17, the last index of the jump table. It runs without showing itself or changing
  // its phase.
  EXPECT_EQ(inert->shown, 0);
  EXPECT_EQ(inert->phase, 0);
  // A kind past the table is a hole, not a call.
  make(18, 16, 0, 0, -1, 0);
  uint32_t before = hole_calls("dm06_id_jmp__167[18]");
  frame(101);
  EXPECT_EQ(hole_calls("dm06_id_jmp__167[18]"), before + 1);
  done();
}

// The demo scenes' objects by id: the win demo's removal rule, the start demo's id 0x11 that
// starts as id 0x00, and the ranking screen's letters, digits and marks.
#include <math.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

// Builds single demo objects on work list 5, runs the list and checks whether each object stays
// linked, what it shows and when it leaves. make fills the kind bytes that tell objects apart:
// kind[0] the variant or row, kind[1] the index and kind[3] the id. An object with an owner goes
// in next to it, one without goes to the tail. linked looks a work up in the list afterwards, page
// sets the state byte in sub_step[0], and the tests set clocks, tables and modes by hand before a
// run.
WORK* make(void (*move)(WORK*), uint8_t id, uint8_t var = 0, uint8_t index = 0, WORK* owner = nullptr) {
  WORK* w = Pull_work(owner, 5, owner ? pull_next : pull_end);
  w->move = port_slot_of(move);
  w->kind[0] = var;
  w->kind[1] = index;
  w->kind[3] = id;
  if (owner) w->owner = port_addr(owner);
  return w;
}

// Compares addresses only and never reads w, so it also answers for a work that has been released.
bool linked(const WORK* w) {
  for (uint32_t a = Work_chain_top[5]; a != 0; a = work_at(a)->next)
    if (work_at(a) == w) return true;
  return false;
}

void page(int8_t state) { sys_work()->sub_step[0] = static_cast<uint8_t>(state); }

}  // namespace

TEST(demo_scene_objects, win_objects_end_after_300_frames_or_at_a_negative_counter) {
  struct row {
    int16_t counter;
    bool low_ids_stay, high_ids_stay;
  };
  const row rows[] = {{300, true, true}, {301, false, true}, {-1, false, false}};
  const uint8_t ids[] = {0, 5, 12, 13, 17};
  for (const row& r : rows) {
    CASE("counter", r.counter);
    flow_test::fresh_game();
    sys_work()->sides_in = 1;  // the kinds that leave without players stay
    WORK* w[5];
    for (int i = 0; i < 5; i++) {
      w[i] = make(dm06_mv, ids[i]);
      w[i]->timer0 = 1000;  // every kind still waits for its start frame
    }
    sys_work()->seq_clock = r.counter;
    Work_move(5);
    for (int i = 0; i < 5; i++) EXPECT_EQ(linked(w[i]), ids[i] <= 12 ? r.low_ids_stay : r.high_ids_stay);
  }
}

TEST(demo_scene_objects, an_id_past_its_table_is_a_hole) {
  flow_test::fresh_game();
  make(dm08_mv, 15);
  // Id byte 0x80 is looked up as a signed number, hence the index -128 in the hole's name.
  make(dm03_mv, 0x80);
  Work_move(5);
  EXPECT_TRUE(flow_test::hole_calls("dm08_id_jmp__254[15]") == 1);
  EXPECT_TRUE(flow_test::hole_calls("dm03_id_jmp__168[-128]") == 1);
}

TEST(demo_scene_objects, start_id_0x11_starts_as_id_0x00) {
  flow_test::fresh_game();
  sys_work()->game_mode = 1;  // a mode whose start demo drops part 5
  WORK* w = make(dm03_mv, 0x11);
  w->frame_no = 5;
  Work_move(5);
  EXPECT_FALSE(linked(w));
  EXPECT_EQ(dm03_id11_jmp[1], port_slot_of(&dm03_id11_move));
}

TEST(rank_objects, a_first_letter_snaps_nine_times_and_ends_its_row) {
  flow_test::fresh_game();
  page(0);
  for (int k = 0; k < 9; k++) check_tbl__362[k] = 10.0f * k;
  WORK* root = make(dm08_mv, 4, 1, 200);  // a glyph cell past the atlas: never shown
  WORK* letter = make(dm08_mv, 5, 1, 12, root);
  WORK* digit = make(dm08_mv, 6, 1, 3, letter);
  // The digit is made with the letter as owner to place it behind the letter, then handed to the
  // root, so both hang on the first letter.
  digit->owner = port_addr(root);
  int32_t snaps = 0, last_snap = 0, gap = 0;
  float before = 0.0f;
  for (int f = 1; f <= 300 && linked(root); f++) {
    Work_move(5);
    EXPECT_EQ(root->shown, 0);
    // Snap n puts the angle at 10 * n. The phase check keeps a letter that has not started from
    // counting as snap 0, whose angle is 0.
    if (root->angle[0] == 10.0f * snaps && root->phase != 0) {
      if (snaps > 0) gap = f - last_snap;
      last_snap = f;
      snaps++;
    }
    if (f == 31) before = root->angle[0];
    if (f == 1) {
      // The letter follows its owner's tint; glyph cell 12 is column 3, row 1.
      EXPECT_EQ(letter->rgb[1], 0.784f);
      EXPECT_EQ(letter->tex_scroll[0], ps2_float_mul(0.109375f, 3.0f));
      EXPECT_EQ(letter->tex_scroll[1], 0.109375f);
      EXPECT_EQ(letter->shown, 1);
    }
    if (snaps < 9) EXPECT_TRUE(linked(letter));
  }
  EXPECT_EQ(snaps, 9);
  // One snap every 32 frames: the first at 32, the ninth at 288. The angle climbs from -16.65 by
  // 0.1734375 a frame and stands near -11.27 at frame 31.
  EXPECT_EQ(last_snap, 9 * 32);
  EXPECT_EQ(gap, 32);
  EXPECT_TRUE(fabsf(before - (-16.65f + 31 * 0.1734375f)) < 1e-3f);
  EXPECT_FALSE(linked(letter));
  EXPECT_FALSE(linked(digit));
  EXPECT_FALSE(linked(root));
}

TEST(rank_objects, the_page_state_holds_the_first_letters) {
  struct row {
    int8_t state;
    uint8_t row;
    bool turns;
  };
  const row rows[] = {{0, 2, true}, {1, 2, false}, {-1, 5, false}, {-1, 6, true}};
  for (const row& r : rows) {
    CASE("row", r.row);
    flow_test::fresh_game();
    page(r.state);
    WORK* w = make(dm08_mv, 4, r.row, 1);
    for (int f = 0; f < 5; f++) Work_move(5);
    // The start angle is -16.65, so another value after five frames means the letter turned. Row 2
    // turns at state 0 but not at 1; at state -1 row 5 waits and row 6 turns.
    EXPECT_EQ(w->angle[0] != -16.65f, r.turns);
    EXPECT_EQ(w->shown, 1);
  }
}

TEST(rank_objects, a_blinking_mark_shows_twice_in_70_frames) {
  flow_test::fresh_game();
  page(1);
  WORK* w = make(dm08_mv, 0x0a, 4, 2);
  Work_move(5);
  EXPECT_TRUE(fabsf(w->rgb[0] - 1.0625f) < 1e-6f);
  bool shown[300];
  for (int f = 0; f < 300; f++) {
    Work_move(5);
    shown[f] = w->shown != 0;
  }
  // Two lit frames in each 70, and the search below finds a pair three frames apart. Every window
  // starting at 70 to 139 is counted, so the result does not hang on where the blink begins.
  for (int start = 70; start < 140; start++) {
    int32_t n = 0;
    for (int f = start; f < start + 70; f++) n += shown[f];
    EXPECT_EQ(n, 2);
  }
  for (int f = 70; f < 230; f++) EXPECT_EQ(shown[f], shown[f + 70]);
  int32_t first = -1;
  for (int f = 70; f < 140 && first < 0; f++)
    if (shown[f] && shown[f + 3]) first = f;
  EXPECT_TRUE(first >= 0);
  page(0);
  Work_move(5);
  EXPECT_FALSE(linked(w));
}

TEST(rank_objects, blank_digits_and_letters) {
  struct row {
    uint8_t id;
    bool stays;
  };
  const row rows[] = {{0x06, false}, {0x0c, false}, {0x0b, true}};
  for (const row& r : rows) {
    CASE("id", r.id);
    flow_test::fresh_game();
    page(0);
    WORK* w = make(dm08_mv, r.id, 0, 255);
    Work_move(5);
    EXPECT_EQ(linked(w), r.stays);
    if (r.stays) EXPECT_EQ(w->shown, 0);
  }
}

TEST(rank_objects, rows_and_categories_past_their_tables_are_refused) {
  flow_test::fresh_game();
  page(1);
  WORK* mark = make(dm08_mv, 0x08, 0, 10);
  // The 3.0 here and the frame 9 below are marks: finding them unchanged shows that a refused
  // lookup wrote nothing.
  mark->pos[0] = 3.0f;
  sys_work()->flag88 = 4;
  WORK* plate = make(dm08_mv, 0x0e, 0, 1);
  plate->frame_no = 9;
  plate->pos[0] = 3.0f;
  Work_move(5);
  EXPECT_EQ(mark->pos[0], 3.0f);
  EXPECT_EQ(flow_test::hole_calls("id08_pos__411"), 1u);
  EXPECT_EQ(plate->frame_no, 9);
  EXPECT_EQ(plate->pos[0], 3.0f);
  EXPECT_EQ(flow_test::hole_calls("pos_tbl__524"), 1u);
  sys_work()->flag88 = 2;
  mdl_tbl__523[2] = 86;
  // Back at phase 0 the plate sets itself up again, now with a category inside the table, and
  // takes 86 from entry 2.
  plate->phase = 0;
  Work_move(5);
  EXPECT_EQ(plate->frame_no, 86);
}

// The mode select's models: what the creators make from the tables, the cursor's pulse and
// growth, the play-style panels sliding in and out with their labels, the cursor label's sheet
// cell; and the motion arithmetic the panels use.
#include <math.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_sys.h"
#include "game/menus/select_items.h"
#include "port/hal/widescreen.h"
#include "port/runtime/ps2_float.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/flow/game_flow_fixture.h"
#include "tests/module/framework/module_test.h"

namespace {

// Row 0 white, row 5 dimmed; entry e at (100 + e, 200 + e); placement A at (10, 20, -75) with
// rotation and scale (0.5, 1, 1.5).
void menu_tables() {
  memset(op_argb_tbl, 0, sizeof op_argb_tbl);
  for (uint32_t r = 0; r < 14; r++) {
    float v = r == 5 ? 0.5f : 1.0f;
    op_argb_tbl[4 * r] = 1.0f;
    op_argb_tbl[4 * r + 1] = op_argb_tbl[4 * r + 2] = op_argb_tbl[4 * r + 3] = v;
  }
  const float p3[12] = {10, 20, -75, 0.5f, 1, 1.5f, 0, 0, 0, 1, 1, 1};
  memcpy(op_p3_tbl, p3, sizeof p3);
  const uint8_t records[15] = {0, 20, 1, 2, 0, 0, 21, 0, 3, 1, 7, 22, 1, 5, 2};
  // Each record is five bytes: kind, part, the values that end up in +32 and +33, and an index
  // into cs_menu_pos. So 7, 22, 1, 5, 2 becomes a kind 7 object with part 22, +32 = 1, +33 = 5,
  // placed at cs_menu_pos[2], whose x is 20.
  memcpy(menu_model_set00_tbl, records, sizeof records);
  for (uint32_t i = 0; i < 9; i++) {
    const float pos[3] = {static_cast<float>(10 * i), static_cast<float>(5 * i), -75.0f};
    memcpy(&cs_menu_pos[3 * i], pos, sizeof pos);
    const float entry[3] = {100.0f + i, 200.0f + i, -74.0f};
    memcpy(&cs_menu_001_pos[3 * i], entry, sizeof entry);
  }
  const float pos2[3] = {300, 310, -74};
  memcpy(cs_menu_001_pos2, pos2, sizeof pos2);
  // The two sub-menu tables differ by 20 in x and y, so a panel's x tells which table it was
  // placed from: 60, 100, 140 from cs_submenu_pos2 and 80, 120, 160 from cs_submenu_pos3.
  for (uint32_t i = 0; i < 3; i++) {
    const float a[3] = {60.0f + 40.0f * i, 100.0f, -70.0f};
    const float b[3] = {80.0f + 40.0f * i, 120.0f, -70.0f};
    memcpy(&cs_submenu_pos2[3 * i], a, sizeof a);
    memcpy(&cs_submenu_pos3[3 * i], b, sizeof b);
  }
  const uint8_t arc[3] = {2, 0, 1};
  memcpy(set01_arc_id, arc, sizeof arc);
}

// The tables are refilled on each call, so a test may overwrite an entry without upsetting the
// next one. The skip list starts as 0xFF bytes, its end mark, which means no entry is skipped
// until a test writes one.
SYSTEM_WORK* fresh() {
  SYSTEM_WORK* s = flow_test::fresh_game();
  menu_tables();
  memset(CS_PadInfo, 0, sizeof CS_PadInfo);
  CS_PadInfo[0].connected = CS_PadInfo[1].connected = 1;
  CS_Option_Work[13] = 1;
  memset(enable_mode_tbl, 0xFF, sizeof enable_mode_tbl);
  return s;
}

// The items of a list from its head.
int32_t items(uint32_t list, SEL_ITEM** out, int32_t max) {
  uint32_t a[64];
  int32_t n = flow_test::list_walk(list, a, 64);
  // The count returned is not cut to max, though no more than max pointers are stored. Callers
  // that index the result check the count first, since slots past it stay uninitialised.
  for (int32_t i = 0; i < n && i < max; i++) out[i] = sel_item(work_at(a[i]));
  return n;
}

// The kind is compared with the item's index field. The field named kind is a different one and
// holds the record's +32 value.
int32_t count_kind(uint32_t list, uint8_t kind) {
  SEL_ITEM* m[64];
  int32_t n = items(list, m, 64), c = 0;
  for (int32_t i = 0; i < n; i++) c += m[i]->index == kind;
  return c;
}

// The search runs from the head, so with several matches it gives the one nearest the head, and
// nullptr when there is none.
SEL_ITEM* first_kind(uint32_t list, uint8_t kind) {
  SEL_ITEM* m[64];
  int32_t n = items(list, m, 64);
  for (int32_t i = 0; i < n; i++) {
    if (m[i]->index == kind) return m[i];
  }
  return nullptr;
}

// The bound is inclusive, so an eps of 0 demands exact equality.
bool near(float a, float b, float eps) { return fabsf(a - b) <= eps; }

}  // namespace

TEST(motion, speeds_of_braking_and_accelerating_moves) {
  float d[3] = {3.0f, -2.0f, 0.0f}, speed[3], accel[3];
  // With one step the whole distance is covered at once: the speed is d and the acceleration -d,
  // which leaves a speed of 0 after that step.
  dm09_sp_calc_ss(d, speed, accel, 1);
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(speed[k], d[k]);
    EXPECT_EQ(accel[k], -d[k]);
  }
  float zero[3] = {0, 0, 0};
  dm09_sp_calc_as(zero, speed, accel, 30);
  for (int k = 0; k < 3; k++) {
    EXPECT_EQ(speed[k], 0.0f);
    EXPECT_EQ(accel[k], 0.0f);
  }
  // T(n) is a 16-bit value: T(256) = 32896 reads as -32640.
  float wrap[3] = {-32640.0f, 32640.0f, 0.0f};
  // The distances equal the wrapped divisor in size, so the quotients are exactly 1 and -1. With
  // an unwrapped 32896 they would be about -0.992 and 0.992.
  dm09_sp_calc_as(wrap, speed, accel, 256);
  EXPECT_EQ(speed[0], 1.0f);
  EXPECT_EQ(accel[1], -1.0f);
  // T(0) = 0 divides the console's way: the largest finite value, no trap.
  float one[3] = {1.0f, -1.0f, 0.0f};
  dm09_sp_calc_as(one, speed, accel, 0);
  // The bits are compared because a host float with this pattern is a NaN, which is unequal even
  // to itself.
  EXPECT_EQ(ps2_float_bits(speed[0]), 0x7FFFFFFFu);
  EXPECT_EQ(ps2_float_bits(speed[1]), 0xFFFFFFFFu);
}

// A braking move of n steps starts at n * d / T(n) and loses d / T(n) a step, where T(n) = n(n +
// 1) / 2. For d = 465 and n = 30 the steps are 30, 29, ... 1, which add up to 465 and leave the
// speed at 0. This needs dm09_pos_add to move the position before it changes the speed.
TEST(motion, a_braking_move_ends_on_its_target_at_rest) {
  // Distances of whole steps (T(30) = 465) end exactly; others within rounding.
  const struct {
    float from[3], to[3], eps;
  } rows[] = {{{0, 100, -50}, {465, -830, 66.25f}, 0.0f}, {{12.5f, 0, 0}, {150, -7, 3}, 1e-3f}};
  for (const auto& r : rows) {
    CASE("move", static_cast<int32_t>(r.eps * 1000));
    float pos[3], d[3], speed[3], accel[3];
    memcpy(pos, r.from, sizeof pos);
    dm09_dist_calc(d, pos, const_cast<float*>(r.to));
    dm09_sp_calc_ss(d, speed, accel, 30);
    for (int f = 0; f < 30; f++) dm09_pos_add(pos, speed, accel);
    for (int k = 0; k < 3; k++) {
      // The tolerance grows with the distance: 137.5 in the second row allows about 0.1385. The
      // first row has eps 0 and must match exactly, its distances being 465 times 1, -2 and 0.25.
      EXPECT_TRUE(near(pos[k], r.to[k], r.eps * fabsf(r.to[k] - r.from[k]) + r.eps));
      EXPECT_TRUE(near(speed[k], 0.0f, r.eps));
    }
  }
  // The out vector may be the from vector.
  float v[3] = {1, 2, 3}, to[3] = {4, 4, 4};
  // Each component must be read before it is overwritten: 4 - 1 = 3 and 4 - 3 = 1.
  dm09_dist_calc(v, v, to);
  EXPECT_EQ(v[0], 3.0f);
  EXPECT_EQ(v[2], 1.0f);
}

TEST(motion, the_smaller_operand_is_truncated_before_the_addition) {
  // 1.0e8 has a unit of 8: the speed's low bits go before the sum, so x does not move, where a
  // truncated sum would step down to 99999992.
  const float speeds[] = {1.0f, -0.5f, 7.5f};
  for (float s : speeds) {
    CASE("speed", static_cast<int32_t>(s * 10));
    float pos[3] = {1.0e8f, 0, 0}, speed[3] = {s, 0, 0}, accel[3] = {0, 0, 0};
    dm09_pos_add(pos, speed, accel);
    EXPECT_EQ(pos[0], 1.0e8f);
  }
}

TEST(mode_models, creators_make_the_objects_of_the_tables) {
  SYSTEM_WORK* s = fresh();
  s->game_mode = 2;
  menu_model_set00();
  SEL_ITEM* m[16];
  ASSERT_EQ(items(3, m, 16), 7);
  // The cursor went to the head after the three models, its parts right after it.
  const uint8_t kinds[7] = {1, 4, 3, 2, 7, 0, 0};
  const int16_t parts[7] = {3, 6, 5, 4, 22, 21, 20};
  for (int32_t i = 0; i < 7; i++) {
    CASE("object", i);
    EXPECT_EQ(m[i]->index, kinds[i]);
    EXPECT_EQ(m[i]->part, parts[i]);
    EXPECT_EQ(m[i]->val144, parts[i]);
    EXPECT_EQ(m[i]->model, port_addr(&model_work) + 64);
    EXPECT_EQ(m[i]->move, port_slot_of(&cs_menu_move));
    EXPECT_EQ(m[i]->shown, 0);
    EXPECT_EQ(m[i]->rot[2], 1.5f);
  }
  EXPECT_EQ(m[0]->pos[0], 102.0f);
  EXPECT_EQ(m[0]->flags, 0x11u);
  EXPECT_EQ(m[0]->scale[0], 0.5f);
  EXPECT_EQ(m[1]->owner, port_addr(m[0]));
  EXPECT_EQ(m[1]->pos[1], 202.0f);
  // Record 2: kind 7, +32 = 1, +33 = 5, cs_menu_pos[2].
  EXPECT_EQ(m[4]->kind, 1);
  EXPECT_EQ(m[4]->sub_kind, 5);
  EXPECT_EQ(m[4]->pos[0], 20.0f);
  EXPECT_EQ(m[6]->flags, 0x1u);

  // An exhausted pool keeps what was made.
  fresh();
  while (Work_free_ctr > 2) Pull_work(nullptr, 9, pull_end);
  menu_model_set00();
  // The filler objects were put in list 9, so list 3 counts just what the creator made with the
  // two slots left.
  EXPECT_EQ(Work_chain_ctr[3], 2);

  // A position index past cs_menu_pos makes no object and is a hole.
  fresh();
  // Byte 4 is the position index of record 0. The table was filled for indices 0 to 8, so 9 is the
  // first one past it.
  menu_model_set00_tbl[4] = 9;
  // The count carries over from earlier calls, so the check is made against its value just before
  // the creator runs.
  uint32_t holes = flow_test::hole_calls("cs_menu_pos");
  menu_model_set00();
  EXPECT_EQ(Work_chain_ctr[3], 6);
  EXPECT_EQ(flow_test::hole_calls("cs_menu_pos"), holes + 1);
}

TEST(mode_models, covers_over_the_entries_that_cannot_be_chosen) {
  struct row {
    const char* label;
    uint8_t option13;
    uint8_t list[3];
    int32_t covers;
    uint8_t entries[4];
  };
  const row rows[] = {
      {"option 13 off", 0, {5, 3, 0xFF}, 3, {5, 3, 4}},
      {"option 13 on", 1, {5, 3, 0xFF}, 2, {5, 3}},
      {"empty list", 1, {0xFF, 3, 0xFF}, 1, {5}},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    fresh();
    CS_Option_Work[13] = r.option13;
    memcpy(enable_mode_tbl, r.list, 3);
    mode_cover_set();
    SEL_ITEM* m[16];
    ASSERT_EQ(items(3, m, 16), r.covers);
    // Even an empty list gives a cover over entry 5, with part 13; the 3 behind the end mark gets
    // none. The depth is -74.99 rather than the entry's own -74.
    for (int32_t i = 0; i < r.covers; i++) {
      EXPECT_EQ(m[i]->sub_kind, r.entries[i]);
      EXPECT_EQ(m[i]->index, 0);
      EXPECT_EQ(m[i]->part, i == 0 ? 13 : 2);
      EXPECT_EQ(m[i]->pos[0], 100.0f + r.entries[i]);
      EXPECT_EQ(m[i]->pos[2], -74.99f);
      EXPECT_EQ(m[i]->flags, 1u);
    }
  }
}

TEST(mode_models, play_style_panels_per_entry) {
  const struct {
    int8_t entry;
    // Entry 1 has two panels, so its third id is padding that the loop never reaches. Its labels
    // are parts 11 and 12, while the three-panel entries use 8, 9 and 10.
    int32_t panels;
    int16_t first_label;
    uint8_t ids[3];
  } rows[] = {{0, 3, 8, {2, 0, 1}}, {1, 2, 11, {0, 1, 0}}, {2, 3, 8, {2, 0, 1}}};
  for (const auto& r : rows) {
    CASE("entry", r.entry);
    SYSTEM_WORK* s = fresh();
    s->game_mode = static_cast<uint8_t>(r.entry);
    menu_model_set01();
    EXPECT_EQ(count_kind(3, 5), r.panels);
    EXPECT_EQ(count_kind(3, 6), r.panels);
    SEL_ITEM* m[16];
    int32_t n = items(3, m, 16);
    ASSERT_EQ(n, 2 * r.panels);
    // From the end of the list: panel 0, its label, panel 1, ...
    for (int32_t i = 0; i < r.panels; i++) {
      // With three panels n is 6: panel 0 is m[5] and its label m[4], down to panel 2 at m[1] and
      // its label m[0].
      SEL_ITEM* panel = m[n - 1 - 2 * i];
      SEL_ITEM* label = m[n - 2 - 2 * i];
      EXPECT_EQ(panel->index, 5);
      EXPECT_EQ(panel->part, 7);
      EXPECT_EQ(panel->sub_kind, r.ids[i]);
      EXPECT_EQ(panel->pos[0], (r.entry == 1 ? 60.0f : 80.0f) + 40.0f * i);
      EXPECT_EQ(panel->rgb[1], 0.168f);
      EXPECT_EQ(panel->flags, 0x401u);
      EXPECT_EQ(label->part, r.first_label + i);
      EXPECT_EQ(label->owner, port_addr(panel));
      EXPECT_EQ(label->pos[0], 10.0f);
    }
  }
}

TEST(mode_models, backdrop_items_at_the_head_of_list_5) {
  fresh();
  uint32_t last = sel_item00_set();
  SEL_ITEM* m[8];
  ASSERT_EQ(items(5, m, 8), 3);
  EXPECT_EQ(last, port_addr(m[0]));
  for (int32_t i = 0; i < 3; i++) {
    EXPECT_EQ(m[i]->kind, i);
    EXPECT_EQ(m[i]->part, i);
    EXPECT_EQ(m[i]->model, port_addr(&model_work) + 96);
    EXPECT_EQ(m[i]->move, port_slot_of(&sel_item00));
  }
  fresh();
  while (Work_free_ctr > 0) Pull_work(nullptr, 9, pull_end);
  // With no free slot left the creator returns 0 instead of an address.
  EXPECT_EQ(sel_item00_set(), 0u);
}

TEST(mode_models, pulses_and_their_half_cycles) {
  fresh();
  WORK* w = Pull_work(nullptr, 3, pull_end);
  SEL_ITEM* m = sel_item(w);
  m->phase = 1;
  lozenge_reset(w);
  // 59 calls add 0.0025 each to the scale, giving 1.1475, and 1/60 each to the colour, giving
  // about 0.983.
  for (int32_t f = 1; f <= 59; f++) lozenge_sub(w);
  EXPECT_TRUE(near(m->scale[0], 1.0f + 59 * 0.0025f, 1e-4f));
  EXPECT_TRUE(near(m->rgb[1], 59.0f / 60.0f, 1e-4f));
  float top = m->scale[0];
  lozenge_sub(w);  // the 60th frame only turns the steps
  EXPECT_EQ(m->scale[0], top);
  EXPECT_EQ(m->speed[0], -0.0025f);
  lozenge_sub(w);
  EXPECT_TRUE(m->scale[0] < top);
  // Above phase 1 only the colour pulses.
  m->phase = 3;
  float scale = m->scale[0], colour = m->rgb[0];
  lozenge_sub(w);
  EXPECT_EQ(m->scale[0], scale);
  EXPECT_TRUE(m->rgb[0] < colour);

  mdl_blink_init(w);
  // This blink differs from the lozenge at the turn: it takes 30 full steps, to a scale of 1.15,
  // and reverses on the 31st call, when the count is loaded with 30 again.
  for (int32_t f = 1; f <= 30; f++) mdl_blink_sub(w);
  EXPECT_TRUE(near(m->scale[0], 1.0f + 30 * 0.005f, 1e-4f));
  EXPECT_TRUE(m->speed[0] > 0.0f);
  mdl_blink_sub(w);
  EXPECT_TRUE(m->speed[0] < 0.0f);
  EXPECT_EQ(m->count, 30);

  // Straight motions: speed = (end - start) / timer.
  const float motion[6] = {0, 10, 20, 30, 40, 50};
  // The timer is the divisor, so it must be set before either call. Each end is 30 above its
  // start, giving 30 / 10 = 3 a frame. Position speeds go to speed, rotation speeds to vec112.
  m->timer = 10;
  mdl_pos_set(w, motion);
  EXPECT_EQ(m->pos[1], 10.0f);
  EXPECT_EQ(m->speed[0], 3.0f);
  mdl_rot_set(w, motion);
  EXPECT_EQ(m->rot[0], 0.0f);
  EXPECT_EQ(m->rot[2], 20.0f);
  EXPECT_EQ(m->vec112[1], 3.0f);
  EXPECT_EQ(m->vec112[2], 3.0f);
}

TEST(mode_models, panels_slide_in_pulse_and_leave_with_their_labels) {
  SYSTEM_WORK* s = fresh();
  s->game_mode = 0;
  // The match format picks the current style, so the panel and label with +33 = 2 are the bright
  // ones here.
  s->match_format = 2;
  submenu_open() = 1;
  menu_model_set01();
  SEL_ITEM* panel = first_kind(3, 5);  // the head's panel: +33 = 1
  ASSERT_TRUE(panel != nullptr);
  for (int32_t f = 0; f < 31; f++) Work_move(3);
  SEL_ITEM* m[16];
  int32_t n = items(3, m, 16);
  ASSERT_EQ(n, 6);
  for (int32_t i = 0; i < n; i++) {
    if (m[i]->index != 5) continue;
    EXPECT_TRUE(near(m[i]->pos[0], 0.0f, 1e-3f));
    EXPECT_EQ(m[i]->phase, 2);
    EXPECT_EQ(m[i]->rgb[0], m[i]->sub_kind == 2 ? 1.0f : 0.5f);
  }
  // The current style's panel pulses its alpha; the others stay at 1.0.
  SEL_ITEM* current = nullptr;
  for (int32_t i = 0; i < n; i++) {
    if (m[i]->index == 5 && m[i]->sub_kind == 2) current = m[i];
  }
  ASSERT_TRUE(current != nullptr);
  Work_move(3);
  EXPECT_TRUE(near(current->alpha, 1.0f - 1.0f / 30, 1e-5f));
  // With the step before, this makes 29 steps of 1/30, bringing the alpha from 1.0 to about 0.033.
  // The next call only turns the direction, so the alpha stays equal to low.
  for (int32_t f = 0; f < 28; f++) Work_move(3);
  float low = current->alpha;
  Work_move(3);  // the turn
  EXPECT_EQ(current->alpha, low);
  Work_move(3);
  EXPECT_TRUE(current->alpha > low);
  for (int32_t i = 0; i < n; i++) {
    if (m[i]->index == 6) EXPECT_EQ(m[i]->rgb[0], m[i]->sub_kind == 2 ? 1.0f : 0.6f);
  }

  // Closing: 30 frames to x 150, hidden on the 31st, released two frames later; each label hides
  // the frame after its panel passes phase 3 and goes the frame after that.
  submenu_open() = 0;
  for (int32_t f = 0; f < 31; f++) Work_move(3);
  EXPECT_TRUE(near(panel->pos[0], 150.0f, 1e-2f));
  EXPECT_EQ(panel->shown, 1);
  Work_move(3);
  EXPECT_EQ(panel->shown, 0);
  // This is the last read through panel; its object is released two moves later.
  EXPECT_EQ(panel->phase, 4);
  EXPECT_EQ(count_kind(3, 6), 3);
  Work_move(3);
  EXPECT_EQ(count_kind(3, 6), 3);
  EXPECT_EQ(count_kind(3, 5), 3);
  Work_move(3);
  // Panels and labels are gone after the same move, so no label is left over with an owner that
  // was released.
  EXPECT_EQ(count_kind(3, 5), 0);
  EXPECT_EQ(count_kind(3, 6), 0);
}

TEST(mode_models, cursor_grows_with_the_sub_menu_and_shrinks_after) {
  SYSTEM_WORK* s = fresh();
  s->game_mode = 1;
  menu_model_set00();
  SEL_ITEM* cursor = first_kind(3, 1);
  ASSERT_TRUE(cursor != nullptr);
  Work_move(3);
  EXPECT_EQ(cursor->phase, 1);
  EXPECT_EQ(cursor->pos[0], 101.0f);
  EXPECT_EQ(cursor->flags, 0x411u);
  // The cursor's label: entry 4 is column 1, row 1 of the sheet.
  SEL_ITEM* label = first_kind(3, 4);
  s->game_mode = 4;
  Work_move(3);
  // The sheet has three entries to a row, so entry 4 = 1 * 3 + 1. A cell is 85 by 55 texels of a
  // 256 by 256 sheet.
  EXPECT_EQ(label->uv[0], 85.0f / 256);
  EXPECT_EQ(label->uv[1], 55.0f / 256);
  EXPECT_EQ(label->scale[0], 0.5f);

  s->game_mode = 1;
  submenu_open() = 1;
  Work_move(3);
  EXPECT_EQ(cursor->phase, 2);
  // While the sub-menu is open the cursor sits at cs_menu_001_pos2 instead of its entry's place,
  // 101.
  EXPECT_EQ(cursor->pos[0], 300.0f);
  for (int32_t f = 0; f < 10; f++) Work_move(3);
  submenu_open() = 0;  // closes while growing
  // The 10 frames before the close and these 20 complete the 30-frame growth, so closing early
  // does not cut it short. The summed scale is merely near 1.0; the next move sets it to exactly
  // 1.0.
  for (int32_t f = 0; f < 20; f++) Work_move(3);
  EXPECT_EQ(cursor->phase, 2);
  EXPECT_TRUE(near(cursor->scale[1], 1.0f, 1e-4f));
  Work_move(3);
  EXPECT_EQ(cursor->phase, 3);
  EXPECT_EQ(cursor->scale[1], 1.0f);
  Work_move(3);
  EXPECT_EQ(cursor->phase, 4);
  for (int32_t f = 0; f < 30; f++) Work_move(3);
  EXPECT_TRUE(near(cursor->scale[1], 0.0f, 1e-4f));
  // The label takes its scale from the cursor, its owner, and so shrinks along with it.
  EXPECT_EQ(label->scale[1], cursor->scale[1]);
  Work_move(3);
  EXPECT_EQ(cursor->phase, 1);
  EXPECT_EQ(cursor->pos[0], 101.0f);

  // Sub-menus of entries 4-6 park the cursor until they close.
  s->game_mode = 5;
  submenu_open() = 1;
  Work_move(3);
  EXPECT_EQ(cursor->phase, 5);
  submenu_open() = 0;
  Work_move(3);
  EXPECT_EQ(cursor->phase, 1);
}

TEST(mode_models, entry_models_dim_and_mark_missing_pads) {
  fresh();
  // The probe is cleared first, so the value checked after the move must have been written by this
  // run.
  port_wide_probe.mode3_object = 0;
  menu_model_set00();
  SEL_ITEM* model = nullptr;
  SEL_ITEM* m[16];
  int32_t n = items(3, m, 16);
  // There is no break, so the last match stays: the item farthest from the head, which is the
  // model of record 0.
  for (int32_t i = 0; i < n; i++) {
    if (m[i]->index == 0) model = m[i];
  }
  SEL_ITEM* mark = first_kind(3, 7);
  ASSERT_TRUE(model != nullptr && mark != nullptr);
  Work_move(3);
  EXPECT_EQ(port_wide_probe.mode3_object, static_cast<int32_t>(port_slot_of(&cs_menu_move)));
  EXPECT_EQ(model->shown, 1);
  EXPECT_EQ(model->flags, 0x401u);
  EXPECT_EQ(mark->shown, 0);
  // The mark was created at x 20 from cs_menu_pos. Its move places it at the entry named by its
  // +33 value, 5, hence 100 + 5.
  EXPECT_EQ(mark->pos[0], 105.0f);
  submenu_text() = 1;
  CS_PadInfo[1].connected = 0;  // +32 = 1 watches pad 1 only
  Work_move(3);
  EXPECT_EQ(model->rgb[0], 0.5f);
  EXPECT_EQ(mark->rgb[0], 0.5f);
  EXPECT_EQ(mark->shown, 0);
  // Unplugging pad 2 left the mark hidden; losing pad 1, the one it watches, shows it.
  CS_PadInfo[0].connected = 0;
  Work_move(3);
  EXPECT_EQ(mark->shown, 1);
  submenu_text() = 0;
}

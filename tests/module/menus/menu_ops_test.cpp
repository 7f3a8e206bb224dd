// The menus' shared operations: silent confirm and cancel, removal tests, the item flash, the
// sideways arrow, the stepped lookup and the uniform speed.
#include <math.h>

#include "game/menus/menu_ops.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/menus/menu_fixture.h"

using menu_test::fresh_menu;

// The players mask picks whose new presses count: bit 0 for player 1, bit 1 for player 2. With
// mask 2, player 1's 0x10 is ignored and player 2's 0x20 gives a cancel.
TEST(menu_ops, silent_tests) {
  struct row {
    const char* what;
    uint8_t players;
    uint16_t p1, p2;
    int32_t ok, ng;
  };
  const row rows[] = {
      {"nobody may work the menu", 0, 0x30, 0x30, 0, 0},
      {"player 1 confirms", 1, 0x10, 0x20, 1, 0},
      {"player 2 cancels", 2, 0x10, 0x20, 0, 1},
  };
  for (const row& r : rows) {
    CASE(r.what, 0);
    SYSTEM_WORK* s = fresh_menu();
    flow_test::watch_sounds();
    s->input_disp = r.players;
    Psw[0].sw_new = r.p1;
    Psw[1].sw_new = r.p2;
    Psw[0].sw = Psw[1].sw = 0x30;  // held bits do not count
    // The confirm test runs first on the same presses, so it must leave them in place for the
    // cancel test to see.
    EXPECT_EQ(shot_ok_ck_no_snd(), r.ok);
    EXPECT_EQ(shot_ng_ck_no_snd(), r.ng);
    EXPECT_EQ(flow_test::sound_count, 0);
    flow_test::unwatch_sounds();
  }
  fresh_menu();
  flow_test::watch_sounds();
  // The argument selects the player's sound: 1 gives confirm id 151 and 0 gives cancel id 147.
  shot_ok_snd(1);
  shot_ng_snd(0);
  EXPECT_EQ(flow_test::sounds[0].id, 151);
  EXPECT_EQ(flow_test::sounds[1].id, 147);
  EXPECT_EQ(flow_test::sounds[1].pan, 8);
  flow_test::unwatch_sounds();
}

TEST(menu_ops, removal_tests) {
  SYSTEM_WORK* s = fresh_menu();
  WORK w{};
  MENU_OBJ* o = menu_obj(&w);
  o->shown = 1;
  // Body step 4 matches neither 3, the low byte of 0x103, nor 5, so the first check has to leave
  // the object alone.
  o->die_step = 0x103;
  o->die_step2 = 5;
  s->body_step = 4;
  EXPECT_EQ(edit_dead_check(&w), 0);
  EXPECT_EQ(o->shown, 1);
  s->body_step = 3;  // the low byte of die_step
  EXPECT_EQ(edit_dead_check(&w), 1);
  EXPECT_EQ(o->phase, 99);
  EXPECT_EQ(o->shown, 0);
  // Clears the phase of 99 left by the removal above, so the next answer comes from seq_clock.
  w = WORK{};
  s->seq_clock = 1;
  EXPECT_EQ(edit_dead_check(&w), 1);
  EXPECT_EQ(op_dead_check(&w), 1);
  s->seq_clock = 0;
  w = WORK{};
  gr_kill_w = 0;
  EXPECT_EQ(gr_dead_check(&w), 0);
  gr_kill_w = 1;
  EXPECT_EQ(gr_dead_check(&w), 1);
  // Put back to 0, since the flag is global and would remove objects in later tests.
  gr_kill_w = 0;
}

TEST(menu_ops, item_flash) {
  fresh_menu();
  // Slots 24 to 27 hold alpha first, then three full colour parts. The 0.5 must show up unchanged
  // in o->alpha while the tint flashes.
  for (int i = 0; i < 4; i++) op_argb_tbl[24 + i] = i == 0 ? 0.5f : 1.0f;
  WORK w{};
  MENU_OBJ* o = menu_obj(&w);
  float brightest = 0.0f;
  int16_t at = -1;
  for (int32_t f = 0; f < 30; f++) {
    op_item_flash_sub(&w);
    // The strict comparison keeps the timer of the first brightest frame, here 15, halfway through
    // the 30-frame cycle.
    if (o->tint[0] > brightest) {
      brightest = o->tint[0];
      at = o->timer2;
    }
    if (o->timer2 == 0) EXPECT_EQ(o->tint[0], 0.0f);
    EXPECT_EQ(o->alpha, 0.5f);
  }
  EXPECT_EQ(at, 15);
  EXPECT_EQ(o->timer2, 0);  // 1, 2, ..., 29, 0
  // In sub-step 2 the flash leaves the tint alone, so the 0.25 set by hand survives the call.
  o->sub_step = 2;
  o->tint[0] = 0.25f;
  op_item_flash_sub(&w);
  EXPECT_EQ(o->tint[0], 0.25f);
}

TEST(menu_ops, sideways_arrow) {
  fresh_menu();
  WORK w{};
  MENU_OBJ* o = menu_obj(&w);
  o->pos[0] = o->home[0] = 10.0f;
  arrow_flash_move2(&w, 1);
  EXPECT_EQ(o->shown, 1);
  // Starts at 1 because one call was made above, 39 in all: 10 + 39 x 0.075 = 12.925, and alpha 1
  // - 39 x 0.025 = 0.025.
  for (int32_t f = 1; f < 39; f++) arrow_flash_move2(&w, 1);
  // 39 steps out and down; the 40th frame starts the next cycle from home.
  EXPECT_TRUE(fabsf(o->pos[0] - 12.925f) < 0.001f);
  EXPECT_TRUE(fabsf(o->alpha - 0.025f) < 0.001f);
  arrow_flash_move2(&w, 1);
  EXPECT_TRUE(fabsf(o->pos[0] - 10.075f) < 0.001f);
  EXPECT_TRUE(fabsf(o->alpha - 0.975f) < 0.001f);
  // One step back from 10.075 lands on 10.0; the direction may change in the middle of a cycle.
  arrow_flash_move2(&w, 0);  // towards -x
  EXPECT_TRUE(fabsf(o->pos[0] - 10.0f) < 0.001f);

  // Held mid-cycle: the cycle ends, then the arrow hides at home.
  o->arrow_hold = 1;
  int32_t frames = 0;
  // The bound of 60 ends the loop if the arrow fails to hide, and the count below then reports it.
  while (o->shown && frames < 60) {
    arrow_flash_move2(&w, 0);
    frames++;
  }
  EXPECT_EQ(frames, 40);  // 39 to end the cycle, then the hiding frame
  EXPECT_EQ(o->pos[0], 10.0f);
  o->arrow_hold = 0;
  arrow_flash_move2(&w, 0);  // released: the next frame starts a new cycle
  EXPECT_EQ(o->sub_step, 1);
  arrow_flash_move2(&w, 0);
  EXPECT_EQ(o->shown, 1);

  // Held before the first call: never shown.
  WORK v{};
  menu_obj(&v)->arrow_hold = 1;
  // Fifty frames are longer than a full cycle, so an arrow that was merely late to appear would be
  // caught.
  for (int32_t f = 0; f < 50; f++) arrow_flash_move2(&v, 0);
  EXPECT_EQ(menu_obj(&v)->shown, 0);
  EXPECT_EQ(menu_obj(&v)->sub_step, 0);
}

TEST(menu_ops, stepped_lookup) {
  // The negative last entry shows that values are read as signed: taken as unsigned it would come
  // back as 65521.
  static int16_t table[6] = {10, 11, 12, 13, 14, -15};
  uint32_t t = port_addr(table);
  struct row {
    int32_t length, time, count, entry;
  };
  // A length of 48 over 6 entries gives 8 ticks each: time 7 is entry 0, 8 is entry 1 and 47 is
  // entry 5. Times at or past the end, and negative ones, give the first entry. So do a count of 0
  // and a length of 3, where 3 / 6 is 0 in whole numbers and could not serve as a divisor.
  const row rows[] = {{48, 0, 6, 10}, {48, 7, 6, 10}, {48, 8, 6, 11}, {48, 47, 6, -15}, {48, 48, 6, 10},
                      {48, 100, 6, 10}, {48, 5, 0, 10}, {3, 20, 6, 10}, {48, -9, 6, 10}};
  int32_t i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    EXPECT_EQ(stg_mdlmove_calc(t, r.length, r.time, r.count), r.entry);
  }
}

TEST(menu_ops, uniform_speed) {
  // The accelerations start at 1 so that clearing them is visible. Over 4 frames the distances 10
  // and -3 give speeds of 2.5 and -0.75.
  float d[3] = {10.0f, -3.0f, 0.0f}, v[3] = {}, a[3] = {1.0f, 1.0f, 1.0f};
  dm09_sp_calc_us(d, v, a, 4);
  EXPECT_EQ(v[0], 2.5f);
  EXPECT_EQ(v[1], -0.75f);
  EXPECT_EQ(a[0], 0.0f);
  EXPECT_EQ(a[2], 0.0f);
}

// The move-specific creators on hand-made owners: the flames by burn type, the explosion parts
// placed by the owner's scale and facing, fighter 0x1a's cells with the thrown one set up at
// once, the bemorithal hit object, the staff roll's two thunder sets, and the sand storm's start
// and circling offsets; empty pools and foreign records; random arguments.
#include <math.h>
#include <string.h>

#include "tests/module/effects/effect_fixture.h"

using namespace effect_test;

namespace {

// Free plus linked hit objects. The sum stays at 32 as long as no object is lost or counted twice.
int32_t hitck_accounted() { return Hitck_free_ctr + Hitck_chain_ctr; }

// Empties the free pool by linking what is left to list 3. The tests that drain and then count use
// list 0, which these works don't touch.
void drain_works() {
  while (Pull_work(nullptr, 3, pull_end) != nullptr) {
  }
}

}  // namespace

TEST(move_creators, flames_by_burn_type_start_once_and_an_empty_pool_leaves_the_colours_whole) {
  struct burn_case {
    const char* name;
    void (*set)(PLW*);
    uint8_t type;
  };
  const burn_case burns[] = {{"fire_set", fire_set, 1}, {"zurno_set", zurno_set, 2}, {"poison_set", poison_set, 4}};
  for (const burn_case& b : burns) {
    CASE(b.name, b.type);
    PLW* p = fresh_effects();
    b.set(p);
    EXPECT_EQ(p->reaction_402[3], b.type);
    EXPECT_EQ(p->element_running, b.type);
    // One flame is four works on list 3.
    EXPECT_EQ(Work_chain_ctr[3], 4);
    b.set(p);  // the same burn already runs
    EXPECT_EQ(Work_chain_ctr[3], 4);

    p = fresh_effects();
    // A quarter differs from the 1.0 expected below, so the check can tell a reset from colours
    // left as they were.
    p->wk.rgb[0] = p->wk.rgb[1] = p->wk.rgb[2] = 0.25f;
    drain_works();
    b.set(p);
    // The burn type is recorded even though no work could be made for it.
    EXPECT_EQ(p->element_running, b.type);
    EXPECT_TRUE(p->wk.rgb[0] == 1.0f && p->wk.rgb[1] == 1.0f && p->wk.rgb[2] == 1.0f);
  }
  CASE(nullptr, 0);
  // A new type replaces a running one.
  PLW* p = fresh_effects();
  fire_set(p);
  poison_set(p);
  EXPECT_EQ(p->element_running, 4);
  // The creator only adds: the four works of the fire are still linked beside the four of the
  // poison.
  EXPECT_EQ(Work_chain_ctr[3], 8);

  // A zeroed record outside player_work. The creator must turn it down before writing, so its burn
  // type stays 0.
  static PLW stray;
  memset(&stray, 0, sizeof stray);
  // The hole count is not reset in this test, so it is compared with its value before the call.
  uint32_t before = flow_test::hole_calls("zurno_set: owner is not a player record");
  zurno_set(&stray);
  EXPECT_EQ(stray.reaction_402[3], 0);
  EXPECT_EQ(flow_test::hole_calls("zurno_set: owner is not a player record"), before + 1);
}

TEST(move_creators, explosion_parts_stand_by_the_owners_scale_and_facing) {
  struct place_case {
    bool back;
    uint8_t facing;
    float scale_x, scale_y;
    int16_t x, y;  // the owner stands at (-60, 30)
  };
  // The x offset is scaled, then mirrored by facing, the same way for front and back parts: facing
  // 1 at scale 2 gives -60 - 10 x 2 = -80, and facing 0 at scale 2 gives -60 + 20 = -40.
  const place_case places[] = {
      {false, 1, 1.0f, 1.0f, -70, 37}, {false, 1, 2.0f, 1.0f, -80, 37}, {false, 0, 1.0f, 1.0f, -50, 37},
      {true, 0, 2.0f, 1.0f, -40, 37},  {true, 1, 1.0f, 1.5f, -70, 40},  // 7 x 1.5 = 10.5, truncated
  };
  for (const place_case& k : places) {
    CASE(k.back ? "exp_bk_set facing" : "exp_fr_set facing", k.facing);
    PLW* p = fresh_effects(0x10);
    p->side_no = 1;
    p->wk.facing = k.facing;
    p->wk.scale_x = k.scale_x;
    p->wk.scale_y = k.scale_y;
    // The offsets are whole units, so this fraction must reach the part unchanged.
    p->wk.x_frac = 0x1234;
    p->wk.y_int = 30;
    p->wk.z = 77;
    (k.back ? exp_bk_set : exp_fr_set)(p, 10, 7);
    ASSERT_EQ(Work_chain_ctr[0], 1);
    WORK* w = object_test::newest();
    EXPECT_EQ(w->move, port_slot_of(&exp10_move));
    EXPECT_EQ(w->owner, port_addr(p));
    EXPECT_EQ(w->char_id, 0x10);
    EXPECT_EQ(w->side, 1);
    EXPECT_EQ(w->live, 1);
    EXPECT_EQ(w->kind[0], 0);
    // Both creators use the same move routine; count143 is what tells a back part from a front
    // one.
    EXPECT_EQ(w->count143, k.back ? 1 : 0);
    EXPECT_EQ(w->x_int, k.x);
    EXPECT_EQ(w->x_frac, 0x1234);
    EXPECT_EQ(w->y_int, k.y);
    EXPECT_EQ(w->z, 77);
  }
  CASE(nullptr, 0);

  // exp11's parts keep their offsets as 16-bit values and are placed by its start, not here.
  for (int32_t back = 0; back < 2; back++) {
    CASE("exp11 part back", back);
    PLW* p = fresh_effects(0x11);
    (back ? exp_bk_set_0027B790 : exp_fr_set_0027B6F0)(p, -3, 0x10007);
    WORK* w = object_test::newest();
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->move, port_slot_of(&exp11_move));
    EXPECT_EQ(w->kind[0], 3);
    EXPECT_EQ(w->speed_x, -3);
    // 0x10007 loses its upper half and leaves 7, while -3 above keeps its sign in 16 bits.
    EXPECT_EQ(w->speed_y, 7);
    EXPECT_EQ(w->count143, back);
    EXPECT_EQ(w->x, 0);
    EXPECT_EQ(w->y, 0);
  }
  CASE(nullptr, 0);

  PLW* p = fresh_effects(0x10);
  drain_works();
  exp_fr_set(p, 10, 7);
  exp_bk_set_0027B790(p, 1, 2);
  // The drained works sit on list 3, so a count of 0 here means neither creator linked anything.
  EXPECT_EQ(Work_chain_ctr[0], 0);
}

TEST(move_creators, fighter_0x1a_cells_return_their_work_and_the_thrown_one_is_set_up_at_once) {
  // The two frames carry cells 5400 and 5401, so finding 5400 in ss_char below proves that the
  // first frame was started.
  static const object_test::frame8 a54[] = {{1, 0, 0, 0, 5400, -1}, {1, 0, 0, 1, 5401, -1}};
  PLW* p = fresh_effects(0x1a);
  object_test::put_anim(54, a54, 2);
  p->wk.alpha = 0.5f;

  uint32_t made = free_set_0027FF30(p, 5);
  WORK* w = object_test::newest();
  ASSERT_TRUE(w != nullptr);
  // The creator returns the address of its work, which a caller can use to reach it; on an empty
  // pool it returns 0, as checked further down.
  EXPECT_EQ(made, port_addr(w));
  EXPECT_EQ(w->move, port_slot_of(&pls1a_move));
  EXPECT_EQ(w->kind[0], 5);
  EXPECT_EQ(w->stack, 2);
  EXPECT_EQ(w->wide_flag, 0);
  EXPECT_EQ(w->phase, 1);  // its start ran in the creating frame
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->ss_char, 5400);

  made = free_set_0027FF30(p, 43);
  w = object_test::newest();
  EXPECT_EQ(made, port_addr(w));
  EXPECT_EQ(w->kind[0], 43);
  EXPECT_EQ(w->phase, 0);  // its start waits for the list's run

  drain_works();
  // Kind 5 is the risky one here: its start runs inside the creator, so it has to be skipped when
  // no work was obtained.
  const int32_t kinds[] = {5, 43, 0};
  for (int32_t kind : kinds) {
    CASE("empty pool kind", kind);
    EXPECT_EQ(free_set_0027FF30(p, kind), 0u);
  }
  CASE(nullptr, 0);

  // The cell creator reaches it directly: no hole any more.
  p = fresh_effects(0x1a);
  object_test::put_anim(54, a54, 2);
  uint32_t holes = flow_test::hole_calls("free_set_0027FF30");
  pls1a_set(p, 5);
  EXPECT_EQ(flow_test::hole_calls("free_set_0027FF30"), holes);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  // Phase 1 shows that kind 5 gets its immediate start through pls1a_set as well.
  EXPECT_EQ(object_test::newest()->phase, 1);
}

TEST(move_creators, the_bemorithal_hit_object_copies_its_spawner) {
  PLW* p = fresh_effects(0x11);
  // Hit objects come from a pool of their own, separate from the works, and it is set up here
  // before the first pull.
  Hitck_init();
  HITCK_WORK* o = Pull_hitck(nullptr, work_list_hitck, pull_top);
  ASSERT_TRUE(o != nullptr);
  o->wk.owner = port_addr(p);
  o->wk.player_no = 1;
  o->vitality_level = 2;
  // The low half of each coordinate is its fraction. Comparing whole 32-bit values later shows
  // that the fractions 0x34 and 0x78 are copied too.
  o->wk.x = 0x00120034;
  o->wk.y = 0x00560078;
  o->wk.z = 9;
  o->wk.side = 1;
  o->strength = 2;
  o->cc_timer = -5;
  o->wk.kind[3] = 6;
  o->wk.facing = 1;
  // Kind 4 and stack 5 are chosen to differ from what the new object must get, 0 and 2, so copying
  // them by mistake would fail.
  o->wk.kind[0] = 4;
  o->wk.stack = 5;
  bemorithal_set(&o->wk);
  // The spawner itself came from the pool, so one new object makes two.
  ASSERT_EQ(Hitck_chain_ctr, 2);
  // The new object is linked ahead of its spawner and is therefore the top of the chain.
  HITCK_WORK* s = port_at<HITCK_WORK>(Hitck_chain_top);
  ASSERT_TRUE(s != o);
  EXPECT_EQ(s->wk.owner, port_addr(p));
  EXPECT_EQ(s->wk.move, port_slot_of(&bemorithal_move));
  EXPECT_EQ(s->wk.char_id, 0x11);
  EXPECT_EQ(s->wk.player_no, 1);
  EXPECT_EQ(s->vitality_level, 2);
  EXPECT_TRUE(s->wk.x == o->wk.x && s->wk.y == o->wk.y && s->wk.z == 9);
  EXPECT_EQ(s->wk.side, 1);
  EXPECT_EQ(s->strength, 2);
  EXPECT_EQ(s->cc_timer, -5);
  EXPECT_EQ(s->wk.kind[3], 6);
  EXPECT_EQ(s->wk.facing, 1);
  EXPECT_EQ(s->wk.kind[0], 0);
  EXPECT_EQ(s->wk.stack, 2);
  EXPECT_EQ(s->wk.phase, 0);
  EXPECT_EQ(s->wk.live, 1);

  // A full pool creates nothing; a spawner whose owner lies outside memory is one hole.
  while (Pull_hitck(nullptr, work_list_hitck, pull_end) != nullptr) {
  }
  bemorithal_set(&o->wk);
  EXPECT_EQ(hitck_accounted(), 32);
  // The pool is emptied again so that the count of 0 at the end shows that the refused spawner
  // left no object linked.
  Hitck_init();
  static HITCK_WORK stray;
  memset(&stray, 0, sizeof stray);
  stray.wk.owner = 0xFFFFFFF0u;
  const char* hole = "bemorithal_set: object or owner outside memory";
  uint32_t before = flow_test::hole_calls(hole);
  bemorithal_set(&stray.wk);
  EXPECT_EQ(flow_test::hole_calls(hole), before + 1);
  EXPECT_EQ(Hitck_chain_ctr, 0);
}

TEST(move_creators, thunder_sets_make_six_bolts_in_one_place_with_their_delays) {
  // Within each table the delays all differ, and so do the two tables at the same index, so a bolt
  // that reads the wrong entry or the wrong table fails.
  const uint8_t delays_a[6] = {3, 9, 0, 14, 2, 40}, delays_b[6] = {5, 1, 7, 22, 0, 11};
  uint8_t saved_rnd[8], saved_a[6], saved_b[6];
  // The tables are shared globals; they are saved here and put back at the end so that later tests
  // see their own values.
  memcpy(saved_rnd, rnd_tbl__160, 8);
  memcpy(saved_a, time_tbl__159, 6);
  memcpy(saved_b, time_tbl__174, 6);
  // Entry i holds 20 + i, so the variant reveals which entry was drawn: a draw ending in 3 gives
  // 23.
  for (uint8_t i = 0; i < 8; i++) rnd_tbl__160[i] = static_cast<uint8_t>(20 + i);
  memcpy(time_tbl__159, delays_a, 6);
  memcpy(time_tbl__174, delays_b, 6);

  bool odd_seen = false, even_seen = false;
  for (int32_t round = 0; round < 8; round++) {
    for (int32_t set = 0; set < 2; set++) {
      CASE(set == 0 ? "thunder_set0 round" : "thunder_set1 round", round);
      fresh_effects();
      sys_work()->screen_sub = 0;
      // The coming random number is looked at before the creator runs, because the expected
      // variant must rest on the same draw.
      uint32_t r = flow_test::rnd_ahead() & 0xFF;
      set == 0 ? thunder_set0() : thunder_set1();
      // The first set takes its variant from the table by the low three bits; the second only
      // looks at the lowest bit, odd giving 3 and even 1.
      uint8_t variant = set == 0 ? static_cast<uint8_t>(20 + (r & 7)) : ((r & 1) != 0 ? 3 : 1);
      if (set == 1) ((r & 1) != 0 ? odd_seen : even_seen) = true;
      WORK* bolts[6];
      ASSERT_EQ(flow_test::list_works(5, bolts, 6), 6);
      for (WORK* b : bolts) {
        // The first set's bolts are kinds 0 to 5, the second's 6 to 11. The subtraction is
        // unsigned, so a kind below 6 in the second set wraps to a huge number and fails the range
        // check.
        uint32_t i = b->kind[0] - (set == 0 ? 0u : 6u);
        ASSERT_TRUE(i < 6);
        EXPECT_EQ(b->move, port_slot_of(&staff_mv));
        EXPECT_EQ(b->kind[3], 1);
        EXPECT_EQ(b->kind[1], variant);
        EXPECT_EQ(b->timer1, (set == 0 ? delays_a : delays_b)[i]);
      }
      EXPECT_EQ(sys_work()->screen_sub, 2);
    }
  }
  CASE(nullptr, 0);
  // Without this, draws of one parity only would leave half of the second set's choice untested.
  EXPECT_TRUE(odd_seen && even_seen);

  // Two free works: bolts 0 and 1 are made, the flash is set all the same.
  fresh_effects();
  while (Work_free_ctr > 2) Pull_work(nullptr, 3, pull_end);
  sys_work()->screen_sub = 0;
  thunder_set1();
  WORK* bolts[6];
  ASSERT_EQ(flow_test::list_works(5, bolts, 6), 2);
  // Kinds 6 and 7 are the second set's bolts 0 and 1. Either list order is accepted.
  EXPECT_TRUE((bolts[0]->kind[0] == 6 && bolts[1]->kind[0] == 7) || (bolts[0]->kind[0] == 7 && bolts[1]->kind[0] == 6));
  EXPECT_EQ(sys_work()->screen_sub, 2);

  memcpy(rnd_tbl__160, saved_rnd, 8);
  memcpy(time_tbl__159, saved_a, 6);
  memcpy(time_tbl__174, saved_b, 6);
}

TEST(move_creators, the_sand_storm_starts_then_circles_within_a_sixteenth_and_never_ends) {
  fresh_effects();
  WORK* w = Pull_work(nullptr, 5, pull_top);
  ASSERT_TRUE(w != nullptr);
  w->move = port_slot_of(&sand_storm);
  // The start must add to the flags and not replace them: 0x100 becomes 0x4101. Likewise the 77
  // below must be cleared to 0.
  w->disp_flags = 0x100;
  w->timer1 = 77;
  Work_move(5);
  EXPECT_EQ(w->phase, 1);
  EXPECT_EQ(w->timer1, 0);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->frame_no, 65);
  EXPECT_EQ(w->disp_flags, 0x4101u);
  EXPECT_EQ(w->model, port_data_addr_model_work + 64);
  EXPECT_EQ(bits(w->pos[2]), bits(-10.0f));
  EXPECT_EQ(bits(w->rate[0]), bits(0.00390625f));
  EXPECT_EQ(bits(w->rate[1]), bits(0.00390625f));

  // At angle 0 the storm stands a sixteenth up: sin 0 = 0, cos 0 = 1.
  Work_move(5);
  EXPECT_EQ(bits(w->tex_scroll[0]), bits(0.0f));
  EXPECT_EQ(bits(w->tex_scroll[1]), bits(0.0625f));
  // The offset is taken from the old angle and the angle advances afterwards; the first running
  // step therefore still shows angle 0.
  EXPECT_EQ(w->timer1, 512);
  float lowest = 1.0f, highest = -1.0f;
  for (int32_t f = 1; f < 128; f++) {
    Work_move(5);
    for (float v : w->tex_scroll) {
      EXPECT_TRUE(fabsf(v) <= 0.0625f);
      lowest = fminf(lowest, v);
      highest = fmaxf(highest, v);
    }
  }
  EXPECT_EQ(w->timer1, 0);  // 128 steps of 512 wrap the 16-bit angle
  // The bound alone would also hold for a storm that stands still, so both signs must come close
  // to the full sixteenth.
  EXPECT_TRUE(lowest < -0.05f && highest > 0.05f);
  for (int32_t f = 0; f < 300; f++) Work_move(5);
  EXPECT_EQ(Work_chain_ctr[5], 1);
  EXPECT_EQ(w->phase, 1);

  // Phases past run do nothing.
  w->phase = 2;
  w->tex_scroll[0] = 3.0f;
  sand_storm(w);
  EXPECT_EQ(w->tex_scroll[0], 3.0f);
  EXPECT_EQ(w->phase, 2);
}

TEST(move_creators, random_arguments_keep_the_pools_whole) {
  uint32_t seed = 0x218u;
  auto next = [&seed]() {
    // A fixed seed makes a failing run repeatable. The low bits of such a generator repeat after
    // short periods, hence the shift by 8, which leaves numbers of 24 bits.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  static HITCK_WORK spawner;
  fresh_effects(0x1a);
  Hitck_init();
  for (int32_t n = 0; n < 3000; n++) {
    PLW* p = &player_work[next() % 2];
    int32_t a = static_cast<int32_t>(next()), b = static_cast<int32_t>(next());
    switch (next() % 8) {
      case 0: fire_set(p); break;
      case 1: poison_set(p); break;
      case 2: exp_fr_set(p, a % 400, b % 400); break;
      case 3: exp_bk_set_0027B790(p, a, b); break;
      // A random kind would seldom be 5, so one call in three asks for it and reaches the start
      // that runs inside the creator.
      case 4: free_set_0027FF30(p, (next() % 3 == 0) ? 5 : a); break;
      case 5:
        memset(&spawner, 0, sizeof spawner);
        // One spawner in four gets a random number in place of an owner address.
        spawner.wk.owner = next() % 4 == 0 ? next() : port_addr(p);
        bemorithal_set(&spawner.wk);
        break;
      case 6: next() % 2 ? thunder_set0() : thunder_set1(); break;
      default:
        // About one round in 32 empties the pools. In between they can fill up, so the creators
        // also meet pools with nothing left.
        if (next() % 4 == 0) {
          Work_init();
          Hitck_init();
        }
        break;
    }
    // Checked after each call, so a lost work is reported in the round that lost it.
    ASSERT_EQ(object_test::works_accounted(), 300);
    ASSERT_EQ(hitck_accounted(), 32);
  }
  Work_init();
  Hitck_init();
}

// The push-back step and the standing stagger: distances, dust, the custom-combo halving, the
// knocked-out doubling and the delay; lists the game data gets wrong; and the stagger's ways out
// (back to play, routine 6, collapse, an airborne down, the crumple).
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/damage_fixture.h"

using namespace damage_test;

namespace {

// Counts the works in chain 3, the chain that dust clouds are put on.
int32_t dust() { return Work_chain_ctr[3]; }

// Player 1 in the stagger, phase 1 step 0, with push-back list 0.
PLW* staggered(int8_t kind, const uint16_t* push, uint32_t n) {
  // hit() comes first, since it prepares the player that the list and the routine are then set
  // for.
  PLW* p = hit(kind);
  set_list(0, push, n);
  pl_routine_set(p, dm_routine, dm_phase_move, 0);
  p->damage_mode = 0;
  return p;
}

}  // namespace

// An entry is a distance, and one with the 0x8000 bit ends the list without being applied. In the
// opponent's custom combo each distance is halved by itself: 5, 4, 3 becomes 2 + 2 + 1 = 5, not 12
// / 2 = 6. Dust comes on every fourth step from step 0, but a step 0 with distance 0 raises none.
TEST(stagger_steps, push_back_distances_and_dust) {
  damage_session held;
  struct row {
    const char* what;
    uint8_t kind, variant;
    uint16_t list[12];
    uint32_t count;
    // Run after the common set-up, so a row can override any of it. The functions capture nothing
    // and therefore fit a plain function pointer.
    void (*set)(PLW*);
    int16_t start_x, end_x;
    int8_t steps;
    int32_t dust;
  } rows[] = {
      {"first entry ends the list", 0, 0, {0x8000}, 1, [](PLW*) {}, 0, 0, 0, 0},
      {"zeros count and stay still", 0, 0, {0, 0, 3}, 3, [](PLW*) {}, 0, 3, 3, 0},
      {"dust on steps 0, 4 and 8", 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, [](PLW*) {}, 0, 10, 10, 3},
      {"no dust in the air", 0, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, [](PLW* p) { p->airborne = -1; }, 0, 10, 10, 0},
      {"toward smaller x", 0, 0, {2, 3}, 2, [](PLW* p) { p->push_direction = 0; }, 0, -5, 2, 1},
      {"halved in the grounded opponent's custom combo", 0, 0, {5, 4, 3}, 3,
       [](PLW*) { p2()->cc_timer = 9; }, 0, 5, 3, 1},
      {"not halved for a hit record with byte 19", 0, 0, {5, 4, 3}, 3, [](PLW*) {
         p2()->cc_timer = 9;
         guard_record[19] = 1;
       },
       0, 12, 3, 1},
      {"not halved for an airborne opponent", 0, 0, {5, 4, 3}, 3, [](PLW*) {
         p2()->cc_timer = 9;
         p2()->airborne = -1;
       },
       0, 12, 3, 1},
      {"the end entry is not halved away", 0, 0, {4, 0x8002, 6}, 3, [](PLW*) { p2()->cc_timer = 9; }, 0, 2, 1, 1},
      {"twice as far knocked out", 0, 0, {5, 4, 3}, 3, [](PLW* p) { p->vitality = -1; }, 0, 24, 3, 1},
      {"a delay of 2 skips two distances", 0, 0, {5, 4, 3}, 3, [](PLW* p) { p->state_506 = 2; }, 0, 3, 3, 1},
      {"the sum wraps in 16 bits", 0, 0, {2}, 1, [](PLW*) {}, 32767, -32767, 1, 1},
      {"guard variant of kind 1: list 3", 1, 1, {7}, 1, [](PLW*) {}, 0, 7, 1, 1},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = hit(3);
    // Every list is emptied first. A push that picks the wrong one then ends at once and fails the
    // step count.
    for (uint32_t n = 0; n < list_count; n++) set_list(n, r.list, 0);
    // Two lists belong to each kind, plain and guard: kind 1 with variant 1 uses list 1 + 2 x 1 =
    // 3.
    set_list(r.variant + 2u * r.kind, r.list, r.count);
    p->pushback_kind = r.kind;
    p->wk.x_int = r.start_x;
    r.set(p);
    int calls_made = 0;
    // The routine returns 0 for each step taken and nonzero when the list has ended. The limit of
    // 20, twice the longest list here, keeps an endless push from hanging the test.
    while (hit_back_sub(p, r.variant) == 0 && calls_made < 20) {
      EXPECT_EQ(p->pushback_taken, 1);
      calls_made++;
    }
    EXPECT_EQ(p->pushback_taken, 0);
    EXPECT_EQ(calls_made, r.steps);
    EXPECT_EQ(p->pushback_steps, r.steps);
    EXPECT_EQ(p->wk.x_int, r.end_x);
    EXPECT_EQ(dust(), r.dust);
    // The delay has counted down to 0 by the end. A delay of 2 on 5, 4, 3 uses up three steps but
    // moves just the last 3.
    EXPECT_EQ(p->state_506, 0);
  }
}

// The index into hit_back_kind is twice the kind, cut to a signed byte: 64 gives 128, read as
// -128, and 200 gives 400 - 256 = 144, read as -112. The list number is unsigned, so 255 stays
// 255. In each case the push reports its end and moves nothing.
TEST(stagger_steps, bad_push_back_data_ends_the_push) {
  damage_session held;
  struct row {
    const char* what;
    void (*set)(PLW*);
    const char* hole;
  } rows[] = {
      {"kind byte negative", [](PLW* p) { p->pushback_kind = 64; }, "hit_back_kind[-128]"},
      {"kind byte of 200", [](PLW* p) { p->pushback_kind = 200; }, "hit_back_kind[-112]"},
      {"list number 52", [](PLW*) { hit_back_kind[0] = 52; }, "hit_back_tbl[52]"},
      {"list number 255", [](PLW*) { hit_back_kind[0] = 255; }, "hit_back_tbl[255]"},
      {"list past module memory", [](PLW*) { hit_back_tbl[0] = 0xFFFFFFF0u; },
       "hit_back_sub: push-back list outside module memory"},
      {"list at address 0", [](PLW*) { hit_back_tbl[0] = 0; }, "hit_back_sub: push-back list outside module memory"},
      {"step counter before the list", [](PLW* p) {
         // Entries are two bytes, so step -2 of a list at address 2 would be read at 2 - 4 = -2,
         // before the start of memory.
         hit_back_tbl[0] = 2;
         p->pushback_steps = -2;
       },
       "hit_back_sub: push-back list outside module memory"},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = hit(3);
    const uint16_t push[] = {3, 3};
    set_list(0, push, 2);
    r.set(p);
    // Taken after the row's change, because one row sets the step counter itself.
    int8_t steps = p->pushback_steps;
    uint32_t before = hole_calls(r.hole);
    EXPECT_EQ(hit_back_sub(p, 0), 1);
    EXPECT_EQ(hole_calls(r.hole), before + 1);
    EXPECT_EQ(p->wk.x_int, 0);
    EXPECT_EQ(p->pushback_steps, steps);
  }
}

TEST(stagger_steps, dust_cloud) {
  damage_session held;
  PLW* p = hit(3);
  // All eight entries get the same offset, so the result does not depend on which one is used: x
  // is 40 + 7 = 47 and y is 5 - 3 = 2.
  for (uint32_t e = 0; e < 8; e++) {
    pos_dt01_tbl[4 * e] = 7;
    pos_dt01_tbl[4 * e + 1] = -3;
  }
  p->wk.x_int = 40;
  p->wk.y_int = -12;
  p->floor_y = 5;
  p->wk.side = 1;
  p->wk.facing = 1;
  p->wk.stack = 2;
  WORK* w = ef_back_dust_set(p);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(Work_chain_top[3], port_addr(w));
  EXPECT_EQ(w->owner, port_addr(p));
  EXPECT_EQ(w->move, port_slot_of(play_test::effect_stays));
  EXPECT_EQ(w->side, 1);
  EXPECT_EQ(w->facing, 1);
  EXPECT_EQ(w->stack, 2);
  EXPECT_EQ(w->disp_flags, 17u);
  EXPECT_EQ(w->prio, -1);
  EXPECT_EQ(w->scale_x, 3.0f);
  EXPECT_EQ(w->scale_z, 3.0f);
  EXPECT_EQ(w->timer1, 16);
  EXPECT_EQ(w->x_int, 47);
  EXPECT_EQ(w->y_int, 2);  // from the floor line, not the player's height
  EXPECT_EQ(w->frame_no, 32);
  EXPECT_EQ(w->kind[1], 32);
  EXPECT_EQ(w->model, port_data_addr_model_work + 32);
  // An empty pool makes nothing.
  while (Pull_work(nullptr, 0, pull_end) != nullptr) {
  }
  // The loop above has drained the pool, so there is no work left to take.
  EXPECT_TRUE(ef_back_dust_set(p) == nullptr);
  // Nor does a missing routine, which is a hole, and no work is taken for it.
  if (port_function_slot("ef_smoke_dash_move") != 0) return;
  // The pool is refilled first; otherwise the null result would come from the empty pool and not
  // from the missing routine.
  Work_init();
  unbind(effect_call::move.ef_smoke_dash_move);
  uint32_t holes = hole_calls("ef_smoke_dash_move");
  EXPECT_TRUE(ef_back_dust_set(p) == nullptr);
  EXPECT_EQ(hole_calls("ef_smoke_dash_move"), holes + 1);
  EXPECT_EQ(Work_chain_ctr[3], 0);
}

// The expected value packs routine, phase and step, one byte each: 0x010103 is routine 1, phase 1,
// step 3. The one-entry rows run two or three frames, one for the distance and the rest for the
// end of the push and what follows it.
TEST(stagger_steps, ways_out_of_the_stagger) {
  damage_session held;
  struct row {
    const char* what;
    int8_t kind;
    int16_t vitality;
    int16_t y;
    uint16_t list[3];
    uint32_t count;
    int frames;
    uint32_t routine;
    uint8_t mode;
    int32_t anim;  // group 1, just started; -1: not checked
  } rows[] = {
      {"back to play", 3, 10, 0, {1}, 1, 3, 0x010200, 0, -1},
      {"knocked out to routine 6", 3, -1, 0, {1}, 1, 3, 0x060000, 0, 27},
      {"pushed off the floor line falls", 3, 10, -20, {1}, 1, 2, 0x010100, 4, 64},
      {"the last hit of a series crumples", 49, 10, 0, {1}, 1, 2, 0x010101, 8, 47},
      {"the last hit knocked out collapses", 49, -1, 0, {1}, 1, 2, 0x010103, 0, 48},
      {"a collapse at once", 34, -1, 0, {1, 1, 1}, 3, 1, 0x010103, 0, 48},
      {"kind 34 alive staggers on", 34, 10, 0, {1, 1, 1}, 3, 1, 0x010101, 0, -1},
  };
  for (const row& r : rows) {
    CASE(r.what, &r - rows);
    PLW* p = staggered(r.kind, r.list, r.count);
    p->vitality = r.vitality;
    p->wk.y_int = r.y;
    // Nonzero starting values make the later clearing visible, and facing 0 does the same for the
    // turn to 1 in the crumple.
    p->reaction_402[3] = 3;
    p->reaction_402[0] = 1;
    p->down_kind = 14;
    p->wk.facing = 0;
    for (int f = 0; f < r.frames; f++) pl_move1(p);
    EXPECT_EQ(routine(p), r.routine);
    // Once the player has left for routine 6, the damage mode is not compared.
    if (r.routine >> 16 == 1) EXPECT_EQ(p->damage_mode, r.mode);
    if (r.anim >= 0) EXPECT_TRUE(dm_started(p, static_cast<uint32_t>(r.anim)));
    // The element ends with the push, except for a collapse after a series.
    bool ended = r.frames > static_cast<int>(r.count);
    // The three-entry rows stop after one frame with the push still running, so this check passes
    // over them.
    if (ended && !(r.kind == 49 && r.vitality < 0)) EXPECT_EQ(p->reaction_402[3], 0);
    if (r.routine == 0x010200) {
      EXPECT_EQ(p->reaction_end2, 1);
      EXPECT_EQ(p->reaction_402[0], 0);
    }
    if (r.routine == 0x060000) EXPECT_EQ(p->lying, 1);
    if (r.mode == 4) {
      EXPECT_EQ(p->hit_kind, 13);
      EXPECT_EQ(p->airborne, -1);
    }
    if (r.mode == 8) {
      EXPECT_EQ(p->round_flag, 1);
      EXPECT_EQ(p->wk.facing, 1);
    }
  }
  // The collapse lies down for routine 6 when its animation has ended.
  PLW* p = staggered(34, nullptr, 0);
  // The collapse is entered directly at step 3 with its animation, without going through the push.
  p->vitality = -1;
  pl_routine_set(p, dm_routine, dm_phase_move, 3);
  dm_anim(p, 48);
  int frames = 0;
  // The player must not count as lying before the frame that leaves the collapse. The limit of 10
  // ends the loop if the animation never does.
  while (routine(p) == 0x010103 && frames < 10) {
    EXPECT_EQ(p->lying, 0);
    pl_move1(p);
    frames++;
  }
  // More than one frame shows that the collapse waited for its animation.
  EXPECT_TRUE(frames > 1);
  EXPECT_TRUE(pl_anim_ended(p));
  EXPECT_EQ(routine(p), 0x060000u);
  EXPECT_EQ(p->lying, 1);
}

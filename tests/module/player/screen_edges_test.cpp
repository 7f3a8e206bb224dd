// The screen edges for one player and a throw pair, the push routines kept by name and the
// wall-jump set-ups.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

namespace {

// The checks measure from this centre: the edges lie 160 units to either side, at 340 on the left
// and 660 on the right.
constexpr int16_t centre = 500;

// Both players on the ground at x1 and x2, the screen centre at `centre`.
PLW* pair(int16_t x1, int16_t x2) {
  player_test::fresh_pair();
  // Clearing comes first, because the next line then sets the one scroll value these checks need.
  // The 16-bit centre at offset 6 is the upper half of the 32-bit camera value that the wall-jump
  // test writes at offset 4.
  memset(scroll_work, 0, sizeof scroll_work);
  memcpy(scroll_work + 6, &centre, 2);
  player_work[0].wk.x_int = x1;
  player_work[1].wk.x_int = x2;
  // Player 1 is handed back; the tests reach the second player through player_work[1].
  return &player_work[0];
}

}  // namespace

// The edge itself already counts as contact: x = 340 gives 1 and x = 660 gives 2, while 341 and
// 659 give 0.
TEST(screen_edges, one_player_at_and_past_the_edges) {
  struct row {
    int16_t x;
    // `before` is an old contact value that the check has to replace. With `no_correction` set,
    // both the position and the old value must survive, as in the last row, which stays at 200
    // with contact 2.
    uint8_t before, no_correction;
    int16_t x_after;
    uint8_t contact;
  } rows[] = {
      {centre - 160, 2, 0, centre - 160, 1}, {centre - 161, 0, 0, centre - 160, 1},
      {centre - 159, 1, 0, centre - 159, 0}, {centre + 159, 2, 0, centre + 159, 0},
      {centre + 160, 0, 0, centre + 160, 2}, {centre + 175, 0, 0, centre + 160, 2},
      {centre - 300, 2, 1, centre - 300, 2},
  };
  for (const row& r : rows) {
    CASE("x", r.x);
    PLW* p = pair(r.x, centre);
    p->edge_pushed = r.before;
    p->state_433 = r.no_correction;
    pl_range_ck(p);
    EXPECT_EQ(p->wk.x_int, r.x_after);
    EXPECT_EQ(p->edge_pushed, r.contact);
    // The opponent stands at the centre and must not move when player 1 is corrected.
    EXPECT_EQ(player_work[1].wk.x_int, centre);
  }
}

// Player 1 starts at 328 and is put back to 340, a correction of 12. Each row tells whether the
// opponent at 368 receives that 12 too. The throw role and the routine act separately, so the last
// row, with both, adds it twice: 368 + 24 = 392.
TEST(screen_edges, who_drags_or_pushes_the_opponent) {
  // Player 1 twelve units past the left edge, the opponent 40 units to its right.
  struct row {
    // Role 1 drags the opponent along, while role -1 does not.
    int8_t throw_role;
    uint8_t routine, mode;
    int8_t airborne;
    // These conditions gate the push of routine 1. Being airborne stops it unless air_ok is set,
    // and a shell mark stops it. own_403 alone does not, but own_403 and opp_403 together do. An
    // opponent whose stored edge is 2 or 3 is not pushed, though it stands nowhere near the right
    // edge: the stored value decides, not the position.
    uint8_t air_ok, shell_mark, own_403, opp_403, opp_edge;
    int16_t opp_moved;
  } rows[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},     {1, 0, 0, 0, 0, 0, 0, 0, 0, 12},  {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 1, 0, 0, 0, 0, 0, 0, 0, 12},    {0, 0, 18, 0, 0, 0, 0, 0, 0, 12}, {0, 0, 17, 0, 0, 0, 0, 0, 0, 0},
      {0, 1, 0, -1, 0, 0, 0, 0, 0, 0},    {0, 1, 0, -1, 1, 0, 0, 0, 0, 12}, {0, 1, 0, 0, 0, 1, 0, 0, 0, 0},
      {0, 1, 0, 0, 0, 0, 1, 0, 0, 12},    {0, 1, 0, 0, 0, 0, 1, 1, 0, 0},   {0, 1, 0, 0, 0, 0, 0, 0, 1, 12},
      {0, 1, 0, 0, 0, 0, 0, 0, 2, 0},     {0, 1, 0, 0, 0, 0, 0, 0, 3, 0},   {1, 1, 0, 0, 0, 0, 0, 0, 0, 24},
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    PLW* p = pair(centre - 172, centre - 132);
    PLW* o = &player_work[1];
    p->move_priority = r.throw_role;
    p->wk.rtn[0] = r.routine;
    p->wk.rtn[1] = r.mode;
    p->airborne = r.airborne;
    p->state_416 = r.air_ok;
    // Marks 402 + 1 and 402 + 2 share one array, so the row's own_403 is element 1 and shell_mark
    // element 2.
    p->reaction_402[2] = r.shell_mark;
    p->reaction_402[1] = r.own_403;
    o->reaction_402[1] = r.opp_403;
    o->edge_pushed = r.opp_edge;
    pl_range_ck(p);
    EXPECT_EQ(p->wk.x_int, centre - 160);
    EXPECT_EQ(p->edge_pushed, 1);
    EXPECT_EQ(o->wk.x_int, centre - 132 + r.opp_moved);
  }
}

// The player who is past an edge sets the correction and both receive it, which keeps their
// distance. Thrower 650 and held 665 exceed the right edge by 5 and become 645 and 660.
TEST(screen_edges, a_throw_pair_is_moved_together) {
  struct row {
    int16_t thrower, held;
    int16_t thrower_after, held_after;
    uint8_t thrower_edge, held_edge;
  } rows[] = {
      {centre - 170, centre - 150, centre - 160, centre - 140, 1, 0},
      {centre - 150, centre - 170, centre - 140, centre - 160, 0, 1},
      {centre + 150, centre + 165, centre + 145, centre + 160, 0, 2},
      {centre - 160, centre + 160, centre - 160, centre + 160, 1, 2},
      {centre - 20, centre + 20, centre - 20, centre + 20, 0, 0},
  };
  for (const row& r : rows) {
    CASE("thrower", r.thrower);
    PLW* t = pair(r.thrower, r.held);
    // Both start with a contact value that none of the rows expects to remain, so a side that is
    // not rewritten shows up, also in the row where nobody is near an edge.
    t->edge_pushed = 2;
    player_work[1].edge_pushed = 1;
    catch_range(t);
    EXPECT_EQ(t->wk.x_int, r.thrower_after);
    EXPECT_EQ(player_work[1].wk.x_int, r.held_after);
    EXPECT_EQ(t->edge_pushed, r.thrower_edge);
    EXPECT_EQ(player_work[1].edge_pushed, r.held_edge);
  }
  // With state_433 set on the thrower, the pair stays past the edge and the thrower's old contact
  // value is kept.
  PLW* t = pair(centre - 200, centre - 190);
  t->state_433 = 1;
  t->edge_pushed = 2;
  catch_range(t);
  EXPECT_EQ(t->wk.x_int, centre - 200);
  EXPECT_EQ(t->edge_pushed, 2);
}

// Each player moves half the amount, rounded toward zero: 5 gives 2, and -5 gives 2 the other way,
// not 3. Mode 0 sends the first player toward smaller x whatever the order. Mode 1 moves the two
// apart by their positions, and at equal x the first goes toward larger x.
TEST(push_routines, push_by_amount_and_away_from_the_wall) {
  struct row {
    int16_t xa, xb;
    int32_t amount, mode;
    int16_t da, db;
  } rows[] = {
      {0, 10, 5, 0, -2, 2}, {10, 0, 5, 0, -2, 2}, {0, 10, 5, 1, -2, 2}, {10, 0, 5, 1, 2, -2},
      {10, 10, 4, 1, 2, -2}, {0, 10, -5, 0, 2, -2},
  };
  for (const row& r : rows) {
    CASE("row", &r - rows);
    PLW* a = pair(r.xa, r.xb);
    oshi_set(a, &player_work[1], r.amount, r.mode);
    EXPECT_EQ(a->wk.x_int, r.xa + r.da);
    EXPECT_EQ(player_work[1].wk.x_int, r.xb + r.db);
  }
  // Contact with the left edge (1) pushes the other player toward larger x, 100 + 7 = 107. No
  // contact and the right edge both push toward smaller x, to 93.
  for (uint8_t wall = 0; wall < 3; wall++) {
    CASE("wall", wall);
    PLW* ref = pair(0, 100);
    ref->edge_pushed = wall;
    kabe_oshi_set(ref, &player_work[1], 7);
    EXPECT_EQ(player_work[1].wk.x_int, wall == 1 ? 107 : 93);
  }
}

// Positions carry 16 fraction bits. The division by 256 comes before the factor 12 and drops the
// remainder toward zero: -2559 gives -9 and so -108, where rounding down would give -120. The
// speed limit is 0x70000 = 458752: a distance of 9786880 gives 12 x 38230 = 458760 and is cut,
// while one unit less gives 458748 and passes.
TEST(wall_jumps, speeds_toward_the_target) {
  constexpr int32_t camera = 0x1000000;
  struct row {
    const char* name;
    int32_t x, target;
    int32_t speed_x, speed_y, accel_y;
    uint8_t facing;
  } rows[] = {
      // 12 x ((target - x - 0x2800000) / 256), toward zero.
      {"kabe_jmp_set", 0, 0x2800000 + 2560, 120, 321126, -0x3000, 1},
      {"kabe_jmp_set", 0, 0x2800000 - 2559, -108, 321126, -0x3000, 0},
      {"kabe_jmp_set", 0, 0x2800000 - 255, 0, 321126, -0x3000, 1},
      {"kabe_jmp_set_L", 0x100000, 0, 12 * ((camera - 0xC00000 - 0x100000) / 256), 321126, -0x3000, 1},
      {"kabe_jmp_set_R", 0x2000000, 0, 12 * ((camera + 0xC00000 - 0x2000000) / 256), 321126, -0x3000, 0},
      {"kabe_jmp_set_00209CF0", 0, 0x2800000 + 9786880, 0x70000, 0, 0, 9},
      {"kabe_jmp_set_00209CF0", 0, 0x7FFFFFFF, 0x70000, 0, 0, 9},
      {"kabe_jmp_set_00209CF0", 0, 0x2800000 + 9786879, 12 * (9786879 / 256), 0, 0, 9},
      {"kabe_jmp_set_00209CF0", 0, 0x2800000 - 9786880, -0x70000, 0, 0, 9},
      {"kabe_jmp_set_00209CF0", 0, 0x2800000 - 256 * 38229, -12 * 38229, 0, 0, 9},
      {"kabe_jmp_set_L_00209CD0", 0x7000000, 0, -0x70000, 0, 0, 9},
      {"kabe_jmp_set_R_00209CB0", 0, 0, 0x70000, 0, 0, 9},
      {"kabe_jmp_set_0023DEE0", 0, 0x2800000 - 2560, -120, 0x30000, -8192, 9},
      {"kabe_jmp_set_L_0023DEC0", 0, 0, 12 * ((camera - 0xC00000) / 256), 0x30000, -8192, 9},
      {"kabe_jmp_set_R_0023DEA0", 0, 0, 12 * ((camera + 0xC00000) / 256), 0x30000, -8192, 9},
  };
  // The name is both the case label and the key that picks the routine below. The _L and _R forms
  // take no target; they aim 0xC00000 below or above the camera value.
  for (const row& r : rows) {
    CASE(r.name, r.target);
    PLW* w = pair(0, 0);
    // This replaces the centre that pair() wrote, since the four bytes from offset 4 include
    // offset 6.
    memcpy(scroll_work + 4, &camera, 4);
    w->wk.x = r.x;
    // 9 and 5 are marker values. A facing still 9 or an accel_x still 5 afterwards shows that the
    // routine left that field alone.
    w->wk.facing = 9;
    w->wk.accel_x = 5;
    if (strcmp(r.name, "kabe_jmp_set") == 0) kabe_jmp_set(w, r.target);
    if (strcmp(r.name, "kabe_jmp_set_L") == 0) kabe_jmp_set_L(w);
    if (strcmp(r.name, "kabe_jmp_set_R") == 0) kabe_jmp_set_R(w);
    if (strcmp(r.name, "kabe_jmp_set_00209CF0") == 0) kabe_jmp_set_00209CF0(w, r.target);
    if (strcmp(r.name, "kabe_jmp_set_L_00209CD0") == 0) kabe_jmp_set_L_00209CD0(w);
    if (strcmp(r.name, "kabe_jmp_set_R_00209CB0") == 0) kabe_jmp_set_R_00209CB0(w);
    if (strcmp(r.name, "kabe_jmp_set_0023DEE0") == 0) kabe_jmp_set_0023DEE0(w, r.target);
    if (strcmp(r.name, "kabe_jmp_set_L_0023DEC0") == 0) kabe_jmp_set_L_0023DEC0(w);
    if (strcmp(r.name, "kabe_jmp_set_R_0023DEA0") == 0) kabe_jmp_set_R_0023DEA0(w);
    EXPECT_EQ(w->wk.speed_x, r.speed_x);
    EXPECT_EQ(w->wk.speed_y, r.speed_y);
    EXPECT_EQ(w->wk.accel_y, r.accel_y);
    EXPECT_EQ(w->wk.accel_x, r.speed_y != 0 ? 0 : 5);  // the clamped members set +144 only
    // Only the kabe_jmp_set trio turns the player: 1 for a speed of zero or more, 0 for a negative
    // one.
    EXPECT_EQ(w->wk.facing, r.facing);
  }
}

// Fighter 0x0e's bats on a hand-made owner: the creator and its bad bat numbers, the move entry's
// kind changes, release and freeze, the draw step, the die rule of the dispatchers by kind and bat
// number, and each kind's placing, paths, formations, flights and hovers.
#include "port/runtime/ps2_float.h"
#include "tests/module/effects/bats_fixture.h"

using namespace bat_test;
using flow_test::hole_calls;

// ---- Creation and the move entry ----

TEST(bats, the_creator_fills_a_hidden_kind_0_bat_at_the_head_of_list_0) {
  // Side and palette base get non-zero values, so the checks on the new bat's side and pal_base
  // can't pass on fields left at zero.
  PLW* p = fresh_owner();
  p->side_no = 1;
  p->wk.pal_base = 8;
  pl0e_bat_set(p, 5);
  ASSERT_EQ(Work_chain_ctr[0], 1);
  WORK* w = newest();
  BAT_FIELDS* b = bat_of(w);
  EXPECT_EQ(w->live, 1);
  EXPECT_EQ(w->char_id, 0x0e);
  EXPECT_EQ(w->move, port_slot_of(pl0e_bat_main));
  EXPECT_EQ(w->owner, port_addr(p));
  // kind[0] holds the bat number. The move kind is kept apart from it in BAT_FIELDS::kind, which
  // starts at 0 whatever the number.
  EXPECT_EQ(w->kind[0], 5);
  EXPECT_EQ(w->kind[3], 1);
  EXPECT_EQ(w->side, 1);
  EXPECT_EQ(w->stack, 3);
  EXPECT_EQ(w->trans_type, 4);
  EXPECT_EQ(w->trans_no, 5);
  EXPECT_EQ(w->wide_flag, 1);
  EXPECT_EQ(w->char_data, p->wk.char_data);
  EXPECT_EQ(w->set_up, 1);
  EXPECT_EQ(w->pal_base, 8);
  EXPECT_EQ(b->anim, obj_anim_table(&p->wk));
  EXPECT_EQ(b->layer, 8);
  EXPECT_EQ(w->phase, 0);
  EXPECT_EQ(b->kind, 0);
  EXPECT_EQ(w->shown, 0);
}

TEST(bats, a_bat_number_past_the_eight_records_creates_nothing_and_is_one_hole) {
  PLW* p = fresh_owner();
  // The numbers are the first one past the eight records, the largest byte and a negative one, so
  // both ends of the range are tried.
  const int32_t numbers[] = {8, 255, -1};
  for (int32_t n : numbers) {
    CASE("bat", n);
    // The reset makes the count start over for each number. The two calls below then share one
    // hole name, which gives 2 calls but a port_hole_count of 1.
    port_holes_reset();
    pl0e_bat_set(p, n);
    pl0e_bat_set(p, n);
    EXPECT_EQ(Work_chain_ctr[0], 0);
    EXPECT_EQ(hole_calls(port_hole_name_at("pl0e_bat_set: bat number past bat_70_data", n)), 2u);
    EXPECT_EQ(port_hole_count, 1);
  }
  // With no work left to pull, the count still reads 1 from the last bad number, which shows that
  // bat 0 added no hole of its own.
  leave_free(0);
  pl0e_bat_set(p, 0);  // an empty pool: nothing, and no hole
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(port_hole_count, 1);
}

TEST(bats, kind_0_at_creation_runs_without_a_reset_and_a_byte_of_14_resets_every_frame) {
  PLW* p = fresh_owner();
  WORK* w = make_bats(p, 0, 0);
  run_frames(3);
  EXPECT_EQ(w->phase, 1);
  EXPECT_EQ(w->shown, 0);
  // Held still by the freeze, the phase shows whether the entry reset it.
  pl_opponent(p)->super_freeze = 1;
  run_lists();
  EXPECT_EQ(w->phase, 1);
  // Both bytes lie past the last kind, 13. They are stored as kind 0, so the byte and the stored
  // kind never agree, and the phase set to 1 by hand falls back to 0 in both runs.
  const uint8_t ks[] = {14, 200};
  for (uint8_t k : ks) {
    CASE("byte", k);
    kind_is(k);
    w->phase = 1;
    run_lists();
    EXPECT_EQ(w->phase, 0);
    EXPECT_EQ(bat_of(w)->kind, 0);
    w->phase = 1;
    run_lists();
    EXPECT_EQ(w->phase, 0);
  }
  // With the freeze lifted, one run both resets the phase and goes on to the init, so the phase
  // ends at 1 and not at 0. The bat stays hidden, as for kind 0.
  pl_opponent(p)->super_freeze = 0;
  run_lists();
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(w->phase, 1);
}

TEST(bats, a_kind_change_in_the_freeze_resets_and_copies_and_the_init_runs_in_the_frame_after) {
  for (int hold = 0; hold < 3; hold++) {
    CASE("freeze of the opponent, the system hold, the owner's own", hold);
    PLW* p = fresh_owner();
    WORK* w = make_bats(p, 0, 0);
    // Two frames bring the kind 0 bat to phase 1, so a phase of 0 after the change can only come
    // from the reset.
    run_frames(2);
    if (hold == 0) pl_opponent(p)->super_freeze = 1;
    if (hold == 1) sys_work()->intro_hold = 1;
    if (hold == 2) p->super_freeze = 1;  // only the opponent's freeze holds the bats
    kind_is(7);
    // These three values are set together with the kind byte and must reach the bat in this same
    // frame, even when the freeze stops the rest of its move.
    p->wk.alpha = 0.25f;
    p->wk.scale_x = 2.0f;
    p->wk.disp_flags = 0x20;
    run_lists();
    EXPECT_EQ(w->alpha, 0.25f);
    EXPECT_EQ(w->scale_x, 2.0f);
    EXPECT_EQ(w->disp_flags, 0x20u);
    EXPECT_EQ(bat_of(w)->kind, 7);
    // When held, the bat has had its reset but not its init: phase 0 and hidden. The owner's own
    // freeze doesn't hold it, so reset and init both run in this frame and leave phase 1 and
    // shown.
    EXPECT_EQ(w->phase, hold == 2 ? 1 : 0);
    EXPECT_EQ(w->shown, hold == 2 ? 1 : 0);
    // A second held frame must not let the init through, nor may it reset a bat that runs.
    run_lists();
    EXPECT_EQ(w->phase, hold == 2 ? 1 : 0);
    pl_opponent(p)->super_freeze = 0;
    sys_work()->intro_hold = 0;
    p->super_freeze = 0;
    run_lists();
    EXPECT_EQ(w->phase, 1);
    EXPECT_EQ(w->shown, 1);
  }
}

TEST(bats, an_owner_whose_character_changes_releases_every_bat_at_once) {
  PLW* p = fresh_owner(0, 7);
  make_bats(p, 0, 7);
  run_frames(2);
  EXPECT_EQ(Work_chain_ctr[0], 8);
  // Any id other than 0x0e will do. One pass must empty the list, and the accounting check shows
  // that all eight works went back to the pool.
  p->wk.char_id = 0x0f;
  run_lists();
  EXPECT_EQ(Work_chain_ctr[0], 0);
  EXPECT_EQ(works_accounted(), static_cast<int32_t>(work_pool_size));
}

TEST(bats, the_draw_step_takes_the_owners_stack_and_a_priority_behind_on_layer_4_else_before) {
  // Layer 4 gives the owner's priority less 1, any other layer gives it plus 1. The result wraps
  // as a signed byte: 127 + 1 becomes -128 and -128 - 1 becomes 127.
  struct {
    int8_t owner;
    uint8_t layer;
    int8_t prio;
  } const cases[] = {{5, 4, 4}, {5, 8, 6}, {127, 8, -128}, {-128, 4, 127}, {0, 0, 1}};
  for (const auto& c : cases) {
    CASE("owner priority", c.owner);
    PLW* p = fresh_owner(0, 7);
    WORK* w = make_bats(p, 0, 0);
    // Byte 4 of a kind 7 record is the layer. It is written after the bat is made but before its
    // first frame, when the init reads it.
    bat_70_data[4] = c.layer;
    p->wk.prio = c.owner;
    run_lists();
    EXPECT_EQ(bat_of(w)->layer, c.layer);
    EXPECT_EQ(w->stack, 2);
    EXPECT_EQ(w->prio, c.prio);
  }
}

// Shown after the first frame and released after the second, by kind: bits for bats 0-7.
TEST(bats, kinds_1_2_3_5_6_and_9_release_bats_4_7_and_the_others_hide_the_bats_they_have_no_place_for) {
  // Bit n stands for bat n. For kind 5, shown 0x07 and released 0xF0 mean that bats 0-2 are drawn,
  // 4-7 go away, and bat 3 is in neither mask: it lives on hidden.
  struct {
    uint8_t kind, shown, released;
  } const cases[] = {
      {0, 0x00, 0x00}, {1, 0x0F, 0xF0}, {2, 0x0F, 0xF0}, {3, 0x0F, 0xF0}, {4, 0x0F, 0x00},
      {5, 0x07, 0xF0}, {6, 0x07, 0xF0}, {7, 0xFF, 0x00}, {8, 0xFF, 0x00}, {9, 0x0F, 0xF0},
      {10, 0xFF, 0x00}, {11, 0x00, 0x00}, {12, 0x03, 0x00}, {13, 0xFF, 0x00},
  };
  for (const auto& c : cases) {
    CASE("kind", c.kind);
    PLW* p = fresh_owner(0, c.kind);
    make_bats(p, 0, 7);
    run_lists();
    uint32_t shown = 0, dying = 0;
    for (uint8_t n = 0; n < 8; n++) {
      WORK* w = find_bat(p, n);
      ASSERT_TRUE(w != nullptr);
      if (w->shown != 0) shown |= 1u << n;
      // A release takes two frames. The first only sets the erase phase, so find_bat still finds
      // the work, and the second takes it off the list.
      if (w->phase == work_phase_erase) dying |= 1u << n;
    }
    EXPECT_EQ(shown, static_cast<uint32_t>(c.shown));
    EXPECT_EQ(dying, static_cast<uint32_t>(c.released));
    run_lists();
    uint32_t released = 0;
    for (uint8_t n = 0; n < 8; n++) {
      if (find_bat(p, n) == nullptr) released |= 1u << n;
    }
    EXPECT_EQ(released, static_cast<uint32_t>(c.released));
    EXPECT_EQ(works_accounted(), static_cast<int32_t>(work_pool_size));
  }
}

// ---- Kinds 1 and 9 ----

namespace {

// A generator state whose second draw has the parity `odd`.
effect_test::rnd_seed seed_with_second(bool odd) {
  // Each try sets both generator bytes, saves them in s, draws twice and puts the saved state
  // back, so the caller starts before the first draw. The last try is returned whatever its
  // parity, which is why the caller asserts the parity again.
  for (uint32_t k = 0;; k++) {
    Krnd0 = static_cast<uint8_t>(k);
    Krnd1 = static_cast<uint8_t>(k * 7 + 3);
    effect_test::rnd_seed s;
    Rnd();
    bool got = (Rnd() & 1) != 0;
    s.back();
    if (got == odd || k == 65535) return s;
  }
}

}  // namespace

TEST(bats, kinds_1_and_9_draw_a_rate_a_layer_with_a_time_and_an_offset_and_draw_again_when_the_time_is_out) {
  const uint8_t kinds[] = {1, 9};
  for (uint8_t kind : kinds) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      for (int odd = 0; odd < 2; odd++) {
        CASE("kind, facing, odd second draw", kind * 100 + facing * 10 + odd);
        PLW* p = fresh_owner(facing, kind);
        WORK* w = make_bats(p, 1, 1);
        effect_test::rnd_seed start = seed_with_second(odd != 0);
        // The test draws the three numbers first, notes the state they lead to in `after`, then
        // rewinds, so the bat's init draws the same three.
        uint32_t r1 = Rnd(), r2 = Rnd(), r3 = Rnd();
        effect_test::rnd_seed after;
        start.back();
        run_lists();
        ASSERT_EQ((r2 & 1) != 0, odd != 0);
        // The low two bits of the first draw pick one of four pairs of speed and acceleration. The
        // low five bits of the third pick one of 32 offset pairs.
        const int32_t vy = bat_10_rate[2 * (r1 & 3)], ay = bat_10_rate[2 * (r1 & 3) + 1];
        const int16_t dx = bat_10_pos[2 * (r3 & 31)], dy = bat_10_pos[2 * (r3 & 31) + 1];
        BAT_FIELDS* b = bat_of(w);
        EXPECT_EQ(b->layer, odd ? 8 : 4);
        EXPECT_EQ(anim_of(w), kind == 9 || odd ? 3 : 2);
        // The time is 80 to 111 frames. The frame that draws it already counts one off, so a
        // second draw of 5 leaves 84 here.
        EXPECT_EQ(w->timer0, static_cast<int16_t>((r2 & 31) + 80 - 1));
        EXPECT_EQ(b->dx, facing != 0 ? -dx : dx);
        EXPECT_EQ(b->dy, dy - 16);
        EXPECT_EQ(w->x_int, -60 + b->dx);
        // The first frame moves by the speed as drawn and adds the acceleration afterwards, so the
        // second frame is the first to move by vy + ay.
        EXPECT_EQ(w->y, (dy - 16) * one + vy);
        EXPECT_EQ(w->speed_y, vy + ay);
        EXPECT_EQ(w->facing, facing);
        EXPECT_EQ(w->shown, 1);
        // x stays tied to the owner.
        p->wk.x_int = -50;
        run_lists();
        EXPECT_EQ(w->x_int, -50 + b->dx);
        EXPECT_EQ(w->y, (dy - 16) * one + vy + (vy + ay));
        // The frame the time runs out still moves and draws nothing; the next one draws three
        // new numbers.
        while (w->timer0 > 1) run_lists();
        // One frame is left. Its move uses the speed from before the frame, so both values are
        // saved here.
        int32_t y = w->y, v = w->speed_y;
        run_lists();
        EXPECT_EQ(w->y, y + v);
        EXPECT_EQ(w->phase, 0);
        // The generator still stands where the first three draws left it, so nothing was drawn
        // during the whole flight or in the frame that ended it.
        EXPECT_EQ(Krnd0, after.a);
        EXPECT_EQ(Krnd1, after.b);
        run_lists();
        // `drawn` keeps the state after the bat's second init. Rewinding to `after` and drawing
        // three times must arrive at the same state, which proves exactly three new draws.
        effect_test::rnd_seed drawn;
        after.back();
        Rnd(), Rnd(), Rnd();
        EXPECT_EQ(Krnd0, drawn.a);
        EXPECT_EQ(Krnd1, drawn.b);
        EXPECT_EQ(w->phase, 1);
      }
    }
  }
}

// ---- Kinds 2 and 3 ----

TEST(bats, kinds_2_and_3_step_one_path_entry_a_frame_round_the_owner_wrapping_by_the_mask) {
  // Positions count 2-byte units, and an 8-byte entry is 4 units, so four entries wrap at 16.
  // Going backward, 0 - 4 wraps to 12. From start 1, kind 2 goes to 5 and drops bit 0, giving 4,
  // while kind 3 goes 5, 9, 13 and wraps from 17 to 1.
  struct {
    uint8_t kind, facing, backward;
    uint16_t start;
    uint16_t positions[4];  // +202 after frames 1-4
  } const cases[] = {
      {2, 0, 0, 0, {4, 8, 12, 0}},
      {2, 0, 1, 0, {12, 8, 4, 0}},
      {2, 1, 0, 1, {4, 8, 12, 0}},  // the mask drops bit 0
      {3, 0, 0, 1, {5, 9, 13, 1}},  // kind 3 keeps it
      {3, 1, 1, 0, {12, 8, 4, 0}},
  };
  for (const auto& c : cases) {
    CASE("kind, facing, backward", c.kind * 100 + c.facing * 10 + c.backward);
    PLW* p = fresh_owner(c.facing, c.kind);
    p->wk.z = 7 * one;
    p->wk.y = 4 * one;
    // Records are 20 bytes long, so this is bat 1's: byte 16 is the direction and the 16-bit value
    // at 8 the start position.
    uint8_t* r = bat_20_data + 20 * 1;
    r[16] = c.backward;
    put_s16(r, 8, static_cast<int16_t>(c.start));
    WORK* w = make_bats(p, 1, 1);
    // The z is cleared because the last check needs a known value: kind 3 copies the owner's 7,
    // kind 2 must leave the 0.
    w->z = 0;
    int32_t sign = c.facing != 0 ? -1 : 1;
    for (int f = 0; f < 4; f++) {
      // The bat reads its entry before it steps, so a frame is placed by the position the frame
      // before left, and the first one by the start itself.
      uint16_t at = f == 0 ? c.start : c.positions[f - 1];
      // An odd position begins 2 bytes inside an entry, so the expected step is read from raw
      // bytes and not through the fields of an array element.
      const uint8_t* e = reinterpret_cast<const uint8_t*>(path) + 2 * at;
      int16_t edx, edy;
      memcpy(&edx, e, 2);
      memcpy(&edy, e + 2, 2);
      run_lists();
      EXPECT_EQ(bat_of(w)->path_pos, c.positions[f]);
      // Bat 1 rides the owner: base (30, 60) plus the entry's step, mirrored by the facing.
      EXPECT_EQ(w->x, -60 * one + sign * (30 + edx) * one);
      EXPECT_EQ(w->y, 4 * one + (60 + edy) * one);
      EXPECT_EQ(bat_of(w)->layer, e[4]);
    }
    EXPECT_EQ(w->z, c.kind == 3 ? 7 * one : 0);
  }
}

TEST(bats, kinds_2_and_3_bats_2_and_3_climb_by_the_path_and_turn_past_100_and_56_times_the_y_scale) {
  const float scales[] = {1.0f, 0.5f};
  for (float scale : scales) {
    CASE("y scale x 10", static_cast<int32_t>(scale * 10));
    PLW* p = fresh_owner(0, 2);
    p->wk.scale_y = scale;
    path[0] = {0, 0, 8, {}};
    path[1] = {0, 10, 8, {}};
    // Bat 2's record starts at byte 40. Its start height is 90, and the path length of 4 units
    // makes it alternate between the level entry and the one that climbs 10.
    put_s32(bat_20_data + 40, 4, 90 * one);
    put_s16(bat_20_data + 40, 18, 4);  // two entries
    WORK* w = make_bats(p, 2, 2);
    auto scaled = [scale](int32_t v) { return obj_scaled_wide(v, scale); };
    // Rises 10 at each climbing entry until it stands at 100 at a level one, then sinks
    // until 56 or below, then climbs again (each frame's whole 16.16 value scaled).
    int32_t y = scaled(scaled(90 * one));
    int32_t dir = 1;
    for (int f = 0; f < 40; f++) {
      bool level = f % 2 == 0;
      if (f > 0) {
        // The direction is looked at only on level entries. At scale 1 the bat reaches 100 in
        // frame 1 and turns in frame 2. It is at 60 in frame 9, still too high to turn, sinks to
        // 50 in frame 11 and turns up again in frame 12.
        if (level) {
          float height = static_cast<float>(y >> 16);
          if (height >= 100.0f * scale) dir = -1;
          if (height <= 56.0f * scale) dir = 1;
          y = scaled(y);
        } else {
          y = scaled(y + dir * 10 * one);
        }
      }
      run_lists();
      EXPECT_EQ(w->y, y);
    }
    EXPECT_EQ(bat_of(w)->high, dir < 0 ? 1 : 0);
  }
}

TEST(bats, a_path_that_leaves_module_memory_reads_no_entry_and_the_bat_keeps_its_place_and_layer) {
  PLW* p = fresh_owner(0, 2);
  WORK* w = make_bats(p, 0, 0);
  run_frames(2);
  int32_t x = w->x, y = w->y;
  uint8_t layer = bat_of(w)->layer;
  port_holes_reset();
  // An address 8 bytes below the end of the 32-bit range can't be an entry. Each of the three
  // frames must report it once and go on without moving the bat.
  bat_of(w)->path = 0xFFFFFFF8u;
  run_frames(3);
  EXPECT_EQ(w->x, x);
  EXPECT_EQ(w->y, y);
  EXPECT_EQ(bat_of(w)->layer, layer);
  EXPECT_EQ(hole_calls("bat_200_move: path entry outside module memory, bat_20_data[0]"), 3u);
  EXPECT_EQ(works_accounted(), static_cast<int32_t>(work_pool_size));
}

// ---- Kind 4 ----

TEST(bats, kind_4_places_bats_0_3_by_the_frames_row_mirrored_by_their_facing_of_the_frame_before) {
  PLW* p = fresh_owner(1, 4);
  row_is(2);
  make_bats(p, 0, 7);
  // Bat 1's record flips its facing and bat 2's does not, so the two show the difference under the
  // same owner.
  WORK* w1 = find_bat(p, 1);  // flips its facing
  WORK* w2 = find_bat(p, 2);
  run_lists();
  // Bat 1's record of row 2: dx 22, dy 37, flip 1, layer 8.
  EXPECT_EQ(w1->x_int, -60 + 22);
  EXPECT_EQ(w1->y_int, 37);
  // The place was worked out with the old facing, 1, and the flip comes after it. So only the next
  // frame mirrors bat 1, from -60 + 22 to -60 - 22.
  EXPECT_EQ(w1->facing, 0);
  EXPECT_EQ(w2->x_int, -60 + 32);
  EXPECT_EQ(w2->facing, 1);
  run_lists();
  EXPECT_EQ(w1->x_int, -60 - 22);
  EXPECT_EQ(w2->x_int, -60 + 32);
  EXPECT_EQ(bat_of(find_bat(p, 3))->layer, 4);
  row_is(5);
  p->wk.x_int = 0;
  run_lists();
  // The offsets used in these tests fit dx = 10(n + 1) + row and dy = 30 + 5n + row. Bat 2 in row
  // 5 gives 35 and 45.
  EXPECT_EQ(w2->x_int, 35);
  EXPECT_EQ(w2->y_int, 30 + 10 + 5);
  // Bats 4-7 stay, hidden.
  for (uint8_t n = 4; n < 8; n++) {
    WORK* w = find_bat(p, n);
    ASSERT_TRUE(w != nullptr);
    EXPECT_EQ(w->shown, 0);
    EXPECT_EQ(w->phase, 1);
  }
}

TEST(bats, a_formation_row_past_the_table_reads_no_record_and_the_bat_keeps_its_place) {
  PLW* p = fresh_owner(0, 4);
  WORK* w = make_bats(p, 1, 1);
  run_lists();
  int16_t x = w->x_int, y = w->y_int;
  port_holes_reset();
  // The table has eight rows of four records, so row 8 is the first one past it. The hole names
  // the record index, 4 * row + 1 for bat 1: 33 and 1021.
  const uint8_t rows[] = {8, 255};
  for (uint8_t row : rows) {
    CASE("row", row);
    row_is(row);
    run_lists();
    EXPECT_EQ(w->x_int, x);
    EXPECT_EQ(w->y_int, y);
    EXPECT_EQ(bat_of(w)->layer, 8);
    EXPECT_EQ(hole_calls(port_hole_name_at("bat_40_data", 4 * row + 1)), 1u);
  }
  // Its facing of the frame before the bad rows (flipped by record 1) still mirrors it.
  row_is(7);
  run_lists();
  // The owner faces 0, but the flip in the first frame left bat 1 facing 1, so the 27 is added and
  // not subtracted.
  EXPECT_EQ(w->x_int, -60 + 27);
}

// ---- The fixed kinds ----

TEST(bats, kinds_5_7_10_and_12_hold_their_offsets_follow_the_owner_or_stay_in_the_world_as_they_should) {
  struct {
    uint8_t kind, n;
    int16_t x0, y0;    // after the first frame, owner at x -60 facing 1
    int16_t x1, y1;    // after the owner moves to x 0, y 20
  } const cases[] = {
      {5, 1, -60 + 20, 61, 20, 61},    // x follows, y stays
      {6, 2, -60 + 25, 62, 25, 62},
      {7, 4, -60 + 24, 74, 24, 94},    // both follow
      {10, 6, -60 + 31, 41, -60 + 31, 41},  // stays in the world
  };
  for (const auto& c : cases) {
    CASE("kind", c.kind);
    PLW* p = fresh_owner(1, c.kind);
    WORK* w = make_bats(p, c.n, c.n);
    run_lists();
    EXPECT_EQ(w->x_int, c.x0);
    EXPECT_EQ(w->y_int, c.y0);
    // The owner moves on both axes at once, so each case shows which axis follows: kind 5 keeps
    // its y of 61, kind 7 goes from 74 to 94, and kind 10 keeps both.
    p->wk.x_int = 0;
    p->wk.y_int = 20;
    run_lists();
    EXPECT_EQ(w->x_int, c.x1);
    EXPECT_EQ(w->y_int, c.y1);
  }
  // Mirrored for an owner facing 0; kind 10's bats 6 and 7 behind, the rest in front.
  PLW* p = fresh_owner(0, 10);
  make_bats(p, 0, 7);
  run_lists();
  EXPECT_EQ(find_bat(p, 0)->x_int, -60 - 25);
  EXPECT_EQ(bat_of(find_bat(p, 5))->layer, 8);
  EXPECT_EQ(bat_of(find_bat(p, 6))->layer, 4);
  EXPECT_EQ(find_bat(p, 6)->prio, 4);
}

TEST(bats, kind_12_flies_bats_0_and_1_straight_at_the_table_speed) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = fresh_owner(facing, 12);
    make_bats(p, 0, 7);
    WORK* w = find_bat(p, 1);
    run_lists();
    int32_t sign = facing != 0 ? 1 : -1;
    // The first frame places the bat 9 to the side and already takes a step. A step is 2 * 1.5 = 3
    // pixels in x and 0.25 in y, so 11 frames raise y from 50 to 52.75.
    int32_t x = (-60 + sign * 9) * one + sign * 2 * 0x18000;
    EXPECT_EQ(w->x, x);
    EXPECT_EQ(w->y, 50 * one + 0x4000);
    run_frames(10);
    EXPECT_EQ(w->x, x + 10 * sign * 2 * 0x18000);
    EXPECT_EQ(w->y, 50 * one + 11 * 0x4000);
    EXPECT_EQ(Work_chain_ctr[0], 8);
  }
}

// ---- Flights ----

TEST(bats, kind_8_flies_60_frames_from_56_above_then_swings_about_where_it_stopped) {
  // Bit 1 of the bat number turns the sign of the x pair, bit 0 that of the y pair. Each pull has
  // the opposite sign to its speed, so it draws the bat back towards the point.
  struct {
    uint8_t n;
    int32_t speed_x, pull_x, speed_y, pull_y;
  } const cases[] = {
      {0, 65536, -4096, 49152, -2048},
      {1, 65536, -4096, -49152, 2048},
      {2, -65536, 4096, 49152, -2048},
      {3, -65536, 4096, -49152, 2048},
  };
  for (const auto& c : cases) {
    CASE("bat", c.n);
    PLW* p = fresh_owner(0, 8);
    p->wk.scale_y = 0.5f;
    WORK* w = make_bats(p, c.n, c.n);
    run_lists();
    // Facing 0 turns the x parts: constant -(1 + n/4), varying -2 less -1/16 a frame.
    int32_t cx = -(one + c.n * (one / 4));
    int32_t x = -60 * one, y = 28 * one, vx = -2 * one, vy = one;
    // The start height is 56 * 0.5 = 28. The first frame also flies a step, but (1 - 1/32 + 1/2) *
    // 0.5 is about 0.73, so the whole part is still 28.
    EXPECT_EQ(w->y_int, 28);
    // There are 59 steps for 60 frames, since the last frame only sets up the swing. Both speeds
    // change before they are used.
    for (int f = 1; f < 60; f++) {
      vx += one / 16;
      x += vx + cx;
      vy -= one / 32;
      y += bat_sy(w, vy + one / 2);
    }
    run_frames(58);
    EXPECT_EQ(w->x, x);
    EXPECT_EQ(w->y, y);
    EXPECT_EQ(w->phase, 1);
    run_lists();  // the 60th frame: no flight step, the swing set up
    EXPECT_EQ(w->x, x);
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->speed_x, c.speed_x);
    EXPECT_EQ(w->accel_x, c.pull_x);
    EXPECT_EQ(w->speed_y, c.speed_y);
    EXPECT_EQ(w->accel_y, c.pull_y);
    EXPECT_EQ(bat_of(w)->aux_x, x);
    EXPECT_EQ(bat_of(w)->aux_y, y);
    // It swings to both sides of the point, never far.
    int32_t lo = 0, hi = 0;
    for (int f = 0; f < 300; f++) {
      run_lists();
      lo = w->x - x < lo ? w->x - x : lo;
      hi = w->x - x > hi ? w->x - x : hi;
      EXPECT_TRUE(w->y - y < 40 * one && y - w->y < 40 * one);
    }
    EXPECT_TRUE(lo < -one && hi > one);
    EXPECT_TRUE(hi - lo < 80 * one);
  }
}

TEST(bats, kind_11_flies_30_frames_keeping_the_shown_flag_and_scales_its_16_16_step_with_the_console_product) {
  // Kind 0 leaves the bat hidden and kind 7 shown, and kind 11 must change neither.
  const uint8_t befores[] = {0, 7};
  for (uint8_t before : befores) {
    CASE("kind before", before);
    PLW* p = fresh_owner(1, before);
    WORK* w = make_bats(p, 0, 0);
    run_lists();
    uint8_t shown = w->shown;
    // A constant x of 255.99998 (0x00FFFFFF) at a scale of 1 + 2^-23: the console's product
    // truncates to 256.0 exactly, where a rounded one would give 256.00003.
    int32_t* f = BAT_b00_data;
    f[0] = 0x00FFFFFF;
    f[2] = f[3] = f[4] = f[5] = 0;
    f[1] = 0;
    p->wk.scale_x = ps2_float_value(0x3F800001u);
    kind_is(11);
    run_lists();
    EXPECT_EQ(w->shown, shown);
    EXPECT_EQ(w->x, -60 * one + 0x01000000);
    // These 28 frames make 29 with the one before. The 30th still flies its step and then ends the
    // flight, hence 30 steps here, where kind 8 leaves out the step of its last frame.
    run_frames(28);
    EXPECT_EQ(w->phase, 1);
    run_lists();
    EXPECT_EQ(w->phase, 2);
    EXPECT_EQ(w->x, -60 * one + 30 * 0x01000000);
    run_frames(5);
    EXPECT_EQ(w->x, -60 * one + 30 * 0x01000000);  // rests where it stopped
    EXPECT_EQ(w->shown, shown);
  }
}

TEST(bats, kind_13_starts_behind_undrawn_turns_with_its_x_step_and_then_swings) {
  PLW* p = fresh_owner(1, 0);
  WORK* w = make_bats(p, 2, 2);
  run_lists();
  // A marker value that the draw step would overwrite: it survives the start's frame and is
  // replaced by 4 in the next.
  w->prio = 99;
  kind_is(13);
  run_lists();
  EXPECT_EQ(w->prio, 99);  // no draw step in the start's frame
  EXPECT_EQ(bat_of(w)->layer, 4);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(w->x, -60 * one);
  EXPECT_EQ(w->y_int, 47);
  EXPECT_EQ(bat_of(w)->dx, 7);
  // Facing 1: x step (2 - f/16) + 1.5, positive until the varying part is well below -1.5.
  int32_t vx = 2 * one, x = -60 * one;
  // The start's frame takes no step, so the flight's first step comes one frame later than in kind
  // 8.
  for (int f = 1; f < 60; f++) {
    vx -= one / 16;
    x += vx + one + one / 2;
    run_lists();
    EXPECT_EQ(w->x, x);
    // The facing follows the sign of the whole step. In frame 56 the varying part is exactly -1.5
    // and the step 0, which still gives facing 0. Frames 57 to 59 give 1.
    EXPECT_EQ(w->facing, vx + one + one / 2 < 0 ? 1 : 0);
    EXPECT_EQ(w->prio, 4);
  }
  run_lists();
  EXPECT_EQ(w->phase, 2);
  EXPECT_EQ(w->speed_x, -65536);
  EXPECT_EQ(w->accel_x, 4096);
  EXPECT_EQ(w->speed_y, 49152);
}

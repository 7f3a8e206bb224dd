// Two synthetic fighters of tools/make_synth_character.py (descriptions box_a.json and box_b.json
// in tests/module/player/characters) against each other: which attack boxes touch which hurt
// boxes, what the hit check pass hands on and in which order, the push-apart, and damaged box
// data at the very end of memory.
//
// Both have three animations of one frame in group 0: 0 a body (box set 1), 1 the same body with
// attack record 1, 2 no body. Player 1 (box_a) stands at the origin facing larger x; its attack
// box centre is (40, 45), half 5 x 45. Player 2 (box_b) facing smaller x at (x, y) has its head
// at (x - 10, y + 80) half 10 x 10, its body at (x + 15, y + 50) half 10 x 20 and its legs at
// (x - 10, y + 15) half 10 x 15; its attack box centre is (x - 30, y + 60), half 10 x 10.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/hit_boxes.h"
#include "game/player/hit_check.h"
#include "tests/module/flow/hud_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

using namespace player_test;

namespace {

constexpr uint32_t image_cap = 2048;
alignas(16) uint8_t image_a[image_cap], image_b[image_cap];
alignas(16) uint8_t pristine_a[image_cap], pristine_b[image_cap];
uint32_t size_a, size_b;

constexpr uint8_t box_char = 0x05;
constexpr uint32_t body = 0, attack = 1, no_body = 2;

bool usage(const char* text) { return port_test::scenario_usage(text); }

bool load() {
  const char* dir = port_test::scenario_argv[0];
  size_a = load_character(dir, "box_a.bin", image_a, image_cap);
  size_b = load_character(dir, "box_b.bin", image_b, image_cap);
  memcpy(pristine_a, image_a, image_cap);
  memcpy(pristine_b, image_b, image_cap);
  return size_a != 0 && size_b != 0;
}

PLW* p1() { return &player_work[0]; }
PLW* p2() { return &player_work[1]; }

void clear_fight_state(PLW* p) {
  p->wk.live = 1;
  p->wk.list = work_list_player;
  p->wk.phase = 1;
  p->wk.rtn[0] = p->wk.rtn[1] = p->wk.rtn[2] = 0;
  p->round_flag = p->countdown_321 = p->evasion = p->dizzy_pending = p->countdown_597 = 0;
  p->step_332 = p->clear_349 = p->state_433 = p->cc_flash = 0;
  p->move_priority = 0;
  p->airborne = 0;
  p->air_reactions = 0;
  p->countdown_462 = 0;
  p->cc_timer = 0;
  p->hit_type = 0;
  p->edge_pushed = 0;
  p->pushing = 0;
  p->roll_mark = 0;
}

// Fresh images, both players set up on them, player 2 at (x, y); animations 1 (player 1) and 0.
void set_up(int16_t x, int16_t y, uint32_t anim1 = attack, uint32_t anim2 = body) {
  memcpy(image_a, pristine_a, image_cap);
  memcpy(image_b, pristine_b, image_cap);
  fresh_players(port_addr(image_a), box_char);
  p2()->wk.char_data = port_addr(image_b);
  pl_type_set(p1());
  pl_type_set(p2());
  for (PLW& p : player_work) clear_fight_state(&p);
  p1()->wk.x_int = 0;
  p1()->wk.y_int = 0;
  p1()->wk.facing = 1;
  p2()->wk.x_int = x;
  p2()->wk.y_int = y;
  p2()->wk.facing = 0;
  pl_char_set(p1(), 0, anim1);
  pl_char_set(p2(), 0, anim2);
}

CHAR_FRAME* frame_of(PLW* p) { return port_at<CHAR_FRAME>(p->wk.frame); }
ATCK_BOX* attack_record(PLW* p, uint32_t i) { return port_at<ATCK_BOX>(p->box_tables[atck_box_table]) + i; }
HURT_SET* hurt_set_of(PLW* p) { return port_at<HURT_SET>(p->box_set); }

// What the damage dispatch and the judge points are handed, in order.
struct call {
  char kind;  // 'd' dm_data_set, 'g' gp_at_checker
  PLW *attacker, *defender;
  uint8_t* keep;
  uint8_t keep_bytes[6];
  uint32_t box, by;
  uint8_t bits;
  int16_t dist[3];
  int16_t contact0[4];
};
call calls[8];
int32_t call_count;

void record_damage(PLW* a, PLW* d) {
  if (call_count < 8) {
    call& c = calls[call_count];
    c = {'d', a, d, nullptr, {}, d->zero_920, d->hit_by, a->hit_bits, {}, {}};
    memcpy(c.dist, d->hit_choice, sizeof c.dist);
    memcpy(c.contact0, d->contact_box[0], sizeof c.contact0);
  }
  call_count++;
  // As the damage dispatch does: the defender remembers the id and is now being hit.
  d->hit_type = static_cast<uint8_t>(port_at<ATCK_BOX>(d->zero_920)->id & 0x7F);
  d->wk.rtn[0] = 1;
}

void record_points(PLW* a, PLW* d, uint8_t* keep) {
  if (call_count < 8) {
    call& c = calls[call_count];
    c = {'g', a, d, keep, {}, 0, 0, 0, {}, {}};
    memcpy(c.keep_bytes, keep, 6);
  }
  call_count++;
}

void watch_hits() {
  call_count = 0;
  hud_test::bind(hit_check::calls.dm_data_set, &record_damage);
  hud_test::bind(hit_check::calls.gp_at_checker, &record_points);
}

void unwatch_hits() {
  hud_test::unbind(hit_check::calls.dm_data_set);
  hud_test::unbind(hit_check::calls.gp_at_checker);
}

void which_boxes_touch() {
  struct row {
    int16_t x, y;
    uint8_t facing1, facing2;
    uint8_t bits;
  } rows[] = {
      {60, 0, 1, 0, 5},    // head and legs, the body is out of reach
      {65, 0, 1, 0, 5},    // exactly the half-width sum apart
      {66, 0, 1, 0, 0},    // one unit more
      {60, 20, 1, 0, 5},   // the head exactly the half-height sum above
      {60, 21, 1, 0, 4},   // one unit more: the legs only
      {60, 0, 0, 0, 0},    // player 1 turned away
      {-60, 0, 0, 1, 5},   // both mirrored
      {30, 0, 1, 0, 2},    // the body only
      {38, 0, 1, 0, 7},    // all three
  };
  watch_hits();
  for (const row& r : rows) {
    CASE("x", r.x * 100 + r.y);
    set_up(r.x, r.y);
    p1()->wk.facing = r.facing1;
    p2()->wk.facing = r.facing2;
    call_count = 0;
    check();
    EXPECT_EQ(p1()->hit_bits, r.bits);
    if (r.bits == 0) {
      EXPECT_EQ(call_count, 0);
      EXPECT_EQ(p2()->zero_920, 0u);
      continue;
    }
    ASSERT_EQ(call_count, 2);
    EXPECT_EQ(calls[0].kind, 'd');
    EXPECT_EQ(calls[0].box, port_addr(attack_record(p1(), 1)));
    EXPECT_EQ(calls[0].by, port_addr(p1()));
    for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(calls[0].dist[k] == -1, (r.bits & (1u << k)) == 0);
    // The pass resets the contact records again before the shells are tested.
    EXPECT_EQ(p2()->hit_choice[0], -1);
  }
  CASE(nullptr, 0);
  // The records of the first row: head contact at attack (40, 45) and hurt (50, 80).
  set_up(60, 0);
  call_count = 0;
  check();
  EXPECT_EQ(calls[0].dist[0], 45);
  EXPECT_EQ(calls[0].dist[1], -1);
  EXPECT_EQ(calls[0].dist[2], 40);
  const int16_t contact[4] = {40, 45, 50, 80};
  EXPECT_EQ(memcmp(calls[0].contact0, contact, 8), 0);
  unwatch_hits();
}

void who_may_be_hit() {
  struct row {
    const char* what;
    uint32_t who;  // 0 attacker, 1 defender
    uint32_t offset;
    uint8_t value;
    bool hit;
  } rows[] = {
      {"nothing", 0, 0, 1, true},
      {"attacker inactive", 0, 0, 0, false},
      {"attacker +0 = 2", 0, 0, 2, false},
      {"attacker +332", 0, 332, 1, false},
      {"attacker throwing", 0, 350, 1, false},
      {"attacker held", 0, 350, 255, false},
      {"defender inactive", 1, 0, 0, false},
      {"defender +350", 1, 350, 1, false},
      {"defender +320", 1, 320, 1, false},
      {"defender +597", 1, 597, 1, false},
      {"defender +321", 1, 321, 1, false},
      {"defender +335", 1, 335, 3, false},
      {"defender +410", 1, 410, 1, false},
      {"defender +413 other id", 1, 413, 4, true},
      {"defender +413 same id", 1, 413, 5, false},
      {"attacker routine 1", 0, 5, 1, true},
  };
  for (const row& r : rows) {
    CASE(r.what, r.value);
    set_up(60, 0);
    reinterpret_cast<uint8_t*>(&player_work[r.who])[r.offset] = r.value;
    pl_ck_sub(p1(), p2());
    EXPECT_EQ(p1()->hit_bits != 0, r.hit);
    EXPECT_EQ(p2()->zero_920 != 0, r.hit);
  }
  CASE(nullptr, 0);

  // The frames: no body, a body only some attackers reach, no attack box, no hurt box in the set.
  set_up(60, 0, attack, no_body);
  pl_ck_sub(p1(), p2());
  EXPECT_EQ(p1()->hit_bits, 0);
  set_up(60, 0);
  frame_of(p2())->b13 = 255;
  pl_ck_sub(p1(), p2());
  EXPECT_EQ(p1()->hit_bits, 0);
  p1()->clear_349 = 1;
  pl_ck_sub(p1(), p2());
  EXPECT_EQ(p1()->hit_bits, 5);
  set_up(60, 0, body, body);
  pl_ck_sub(p1(), p2());
  EXPECT_EQ(p1()->hit_bits, 0);
  set_up(30, 0);
  memset(hurt_set_of(p2())->hurt, 0, 3);
  EXPECT_NE(frame_of(p2())->box_set, 0);
  pl_ck_sub(p1(), p2());
  EXPECT_EQ(p1()->hit_bits, 0);
  EXPECT_EQ(p2()->zero_920, 0u);

  // A shell (list byte other than 255) is not held back by the remembered id.
  set_up(60, 0);
  p2()->hit_type = 5;
  p1()->wk.list = work_list_hitck;
  pl_ck_sub(p1(), p2());
  EXPECT_EQ(p1()->hit_bits, 5);
  EXPECT_EQ(p2()->hit_by, port_addr(p1()));
}

void juggle_limit() {
  // Attack record 1 of player 1 has a juggle limit of 2.
  struct row {
    int8_t airborne;
    uint8_t juggles, exempt;
    int16_t cc_timer;
    bool hit;
  } rows[] = {
      {-1, 3, 0, 0, false}, {-1, 2, 0, 0, true}, {-1, 3, 1, 0, true}, {-1, 3, 0, 1, true},
      {0, 3, 0, 0, true},   {1, 9, 0, 0, false}, {-1, 255, 0, 0, false},
  };
  for (const row& r : rows) {
    CASE("juggles", r.juggles * 10 + r.exempt);
    set_up(60, 0);
    p2()->airborne = r.airborne;
    p2()->air_reactions = r.juggles;
    p2()->countdown_462 = r.exempt;
    p1()->cc_timer = r.cc_timer;
    pl_ck_sub(p1(), p2());
    EXPECT_EQ(p1()->hit_bits != 0, r.hit);
  }
}

void attack_id_memory() {
  watch_hits();
  set_up(60, 0);
  check();
  EXPECT_EQ(call_count, 2);
  EXPECT_EQ(p2()->hit_type, 5);
  // Next frame, the same box: refused, and the id kept while the attacker's frame has a box.
  p2()->wk.rtn[0] = 0;
  check();
  EXPECT_EQ(call_count, 2);
  hit_type_clr(p1());
  EXPECT_EQ(p2()->hit_type, 5);
  // One frame without a box releases it; the box after that hits again.
  pl_char_set(p1(), 0, body);
  check();
  hit_type_clr(p1());
  EXPECT_EQ(p2()->hit_type, 0);
  pl_char_set(p1(), 0, attack);
  check();
  EXPECT_EQ(call_count, 4);

  // Bit 7 of box[14] is never kept, so such a box is never refused.
  set_up(60, 0);
  attack_record(p1(), 1)->id = 0x85;
  call_count = 0;
  for (int frame = 0; frame < 3; frame++) check();
  EXPECT_EQ(call_count, 6);
  EXPECT_EQ(p2()->hit_type, 5);
  unwatch_hits();
}

void handed_on_in_order() {
  watch_hits();
  // At x = 40 each attack reaches the other: a trade.
  struct row {
    uint32_t anim1, anim2;
    uint8_t frozen;
    const char* order;  // attacker side of each call: "12" = attacker 1, defender 2
  } rows[] = {
      {attack, attack, 0, "d12d21g12g21"},
      {attack, body, 0, "d12g12"},
      {body, attack, 0, "d21g21"},
      {body, body, 0, ""},
      {attack, attack, 1, ""},
  };
  for (const row& r : rows) {
    CASE(r.order, r.frozen);
    set_up(40, 0, r.anim1, r.anim2);
    p1()->wk.rtn[1] = 5;
    p1()->wk.rtn[2] = 2;
    p1()->strength = 1;
    p2()->wk.rtn[0] = 1;  // being hit: keeps its record from before
    p2()->cc_flash = r.frozen;
    const uint8_t before2[8] = {6, 6, 6, 6, 6, 6, 6, 6};
    memcpy(keep_p2, before2, 8);
    memset(keep_p1, 9, 8);
    call_count = 0;
    check();
    uint32_t n = static_cast<uint32_t>(strlen(r.order)) / 3;
    ASSERT_EQ(call_count, static_cast<int32_t>(n));
    for (uint32_t i = 0; i < n; i++) {
      const call& c = calls[i];
      EXPECT_EQ(c.kind, r.order[3 * i]);
      EXPECT_EQ(c.attacker, &player_work[r.order[3 * i + 1] - '1']);
      EXPECT_EQ(c.defender, &player_work[r.order[3 * i + 2] - '1']);
      if (c.kind != 'g') continue;
      // The defender's keep record, as it stood before either hit of the frame.
      if (c.defender == p2()) {
        EXPECT_TRUE(c.keep == keep_p2);
        EXPECT_EQ(memcmp(c.keep_bytes, before2, 6), 0);
      } else {
        const uint8_t snap[6] = {0, 5, 2, 1, static_cast<uint8_t>(r.anim1 == attack ? 1 : 0), 9};
        EXPECT_TRUE(c.keep == keep_p1);
        EXPECT_EQ(memcmp(c.keep_bytes, snap, 6), 0);
      }
    }
    EXPECT_EQ(keep_p1[0], r.frozen ? 9 : 0);
    EXPECT_EQ(keep_p1[4], r.frozen ? 9 : (r.anim1 == attack ? 1 : 0));
    EXPECT_EQ(memcmp(keep_p2, before2, 8), 0);
  }
  CASE(nullptr, 0);
  // Hit records only count between two active players.
  set_up(40, 0);
  p1()->zero_920 = p2()->zero_920 = port_addr(attack_record(p1(), 1));
  p2()->wk.live = 0;
  call_count = 0;
  hit_checker(p1(), p2());
  EXPECT_EQ(call_count, 0);
  unwatch_hits();
}

void push_apart() {
  // Push boxes: player 1 centre x, half 20 x 40 at y 40; player 2 centre x + 5, half 15 x 40.
  struct row {
    int16_t x2, y2;
    uint8_t wall1, wall2;
    int16_t moved1, moved2;
    uint8_t pushing;
  } rows[] = {
      {25, 0, 0, 0, -2, 2, 1},  {30, 0, 0, 0, 0, 0, 1},   {31, 0, 0, 0, 0, 0, 0},  {25, 80, 0, 0, 0, 0, 0},
      {25, 79, 0, 0, -2, 2, 1}, {24, 0, 0, 0, -3, 3, 1},  {-35, 0, 0, 0, 2, -2, 1}, {-5, 0, 0, 0, -17, 17, 1},
      {25, 0, 0, 1, 5, 0, 1},   {25, 0, 0, 2, -5, 0, 1},  {25, 0, 1, 1, 5, 0, 1},  {25, 0, 1, 0, 0, 5, 1},
      {25, 0, 2, 0, 0, -5, 1},  {25, 0, 1, 2, -5, 0, 1},
  };
  for (const row& r : rows) {
    CASE("x", r.x2 * 1000 + r.y2 * 10 + r.wall1 * 3 + r.wall2);
    set_up(r.x2, r.y2, body, body);
    p1()->edge_pushed = r.wall1;
    p2()->edge_pushed = r.wall2;
    oshi_check(p1(), p2());
    EXPECT_EQ(p1()->wk.x_int, r.moved1);
    EXPECT_EQ(p2()->wk.x_int, r.x2 + r.moved2);
    EXPECT_EQ(p1()->pushing, r.pushing);
    EXPECT_EQ(p2()->pushing, r.pushing);
  }
  CASE(nullptr, 0);
  // No push box, a throw or a held player in between: nobody moves.
  for (int k = 0; k < 4; k++) {
    CASE("blocked", k);
    set_up(25, 0, body, k == 0 ? no_body : body);
    if (k == 1) p1()->move_priority = 1;
    if (k == 2) p2()->move_priority = -1;
    if (k == 3) {
      p2()->wk.phase = 1;
      p2()->wk.rtn[0] = 2;
      p2()->wk.rtn[1] = 3;
    }
    oshi_check(p1(), p2());
    EXPECT_EQ(p1()->wk.x_int, 0);
    EXPECT_EQ(p2()->pushing, 0);
  }
  CASE(nullptr, 0);

  // The order of the two: visible where the walls differ, or with equal centres.
  struct order {
    uint8_t wall1, wall2, facing1, facing2, roll1, roll2;
    int16_t x2, moved1, moved2;
  } orders[] = {
      {1, 2, 1, 0, 0, 0, 25, 0, 5},    {1, 2, 0, 0, 0, 0, 25, -5, 0},  {2, 1, 0, 0, 0, 0, 25, 0, -5},
      {2, 1, 1, 0, 0, 0, 25, 5, 0},    {0, 0, 1, 0, 1, 0, -5, 17, -17}, {0, 0, 1, 0, 0, 1, -5, -17, 17},
      {0, 0, 1, 0, 1, 1, -5, 17, -17}, {0, 0, 1, 0, 0, 0, 100, 0, 0},
  };
  for (const order& o : orders) {
    CASE("order", &o - orders);
    set_up(o.x2, 0, body, body);
    p1()->edge_pushed = o.wall1;
    p2()->edge_pushed = o.wall2;
    p1()->wk.facing = o.facing1;
    p2()->wk.facing = o.facing2;
    p1()->roll_mark = o.roll1;
    p2()->roll_mark = o.roll2;
    p1()->pushing = p2()->pushing = 1;
    oshi_move_vanilla();
    EXPECT_EQ(p1()->wk.x_int, o.moved1);
    EXPECT_EQ(p2()->wk.x_int, o.x2 + o.moved2);
    EXPECT_EQ(p1()->roll_mark + p2()->roll_mark, 0);
    EXPECT_EQ(p1()->pushing, o.x2 == 100 ? 0 : 1);
  }
}

void box_operations() {
  set_up(60, 0);
  // Player 2 is 60 to the right of player 1, whose attack record has x -40, half width 5.
  EXPECT_EQ(atck_dist_calc(p2(), p1()), 60 - 40 - 5);
  p1()->wk.facing = 0;
  EXPECT_EQ(atck_dist_calc(p2(), p1()), 60 + 40 + 5);
  p2()->wk.x_int = -200;
  EXPECT_EQ(atck_dist_calc(p2(), p1()), 200 - 40 - 5);
  p1()->wk.frame_b2 = static_cast<uint8_t>(-3);
  hosei_x(&p1()->wk);
  EXPECT_EQ(p1()->wk.x_int, 3);
  p1()->wk.facing = 1;
  hosei_x(&p1()->wk);
  EXPECT_EQ(p1()->wk.x_int, 0);
  p2()->hit_type = 5;
  p1()->wk.live = 0;
  pl_char_set(p1(), 0, body);
  hit_type_clr(p1());
  EXPECT_EQ(p2()->hit_type, 5);  // an inactive player releases nothing
}

}  // namespace

SCENARIO(hit_boxes) {
  if (usage("usage: hit_boxes <dir>\n")) return;
  if (!load()) return;
  which_boxes_touch();
  who_may_be_hit();
  juggle_limit();
  attack_id_memory();
  handed_on_in_order();
  push_apart();
  box_operations();
  port_test::scenario_finish("hit boxes");
}

// Random attack records, hurt sets, boxes, frames and positions at the very end of memory through
// the box test, the pass, the push-apart and the screen edges: no trap, hit bits 0-7 only, and the
// character data are never written.
SCENARIO(hit_boxes_damage) {
  if (usage("usage: hit_boxes_damage <dir> [rounds]\n")) return;
  if (!load()) return;
  int32_t rounds = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 5000;
  uint64_t end = port_memory_end();
  if (__builtin_wasm_memory_grow(0, 1) == static_cast<size_t>(-1)) {
    port_test::write("no page to grow\n");
    port_test::current_failed = true;
    return;
  }
  uint32_t a_at = static_cast<uint32_t>(end + 65536 - size_a - size_b);
  uint32_t b_at = a_at + size_a;
  uint8_t* tail = port_at<uint8_t>(a_at);
  uint32_t total = size_a + size_b;
  static uint8_t placed[2 * image_cap], damaged[2 * image_cap];
  memcpy(placed, pristine_a, size_a);
  memcpy(placed + size_a, pristine_b, size_b);
  for (uint32_t i = 0; i < 2; i++) {
    CHAR_DATA* rec = reinterpret_cast<CHAR_DATA*>(placed + (i ? size_a : 0));
    uint32_t shift = (i ? b_at : a_at) - port_addr(i ? image_b : image_a);
    rec->anim += shift;
    rec->boxes += shift;
  }
  uint32_t seed = 64;
  auto next = [&]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  hud_test::bind(hit_check::calls.dm_data_set, &record_damage);
  hud_test::bind(hit_check::calls.gp_at_checker, &record_points);
  int16_t centre = 0;
  memcpy(scroll_work + 6, &centre, 2);
  int32_t touched = 0;  // rounds with a contact: the damaged data still reach the box tests
  for (int32_t round = 0; round < rounds; round++) {
    CASE("round", round);
    memcpy(tail, placed, total);
    // The box block lies after the animations: damage it most, the frames sometimes.
    int damage = 1 + static_cast<int>(next() % 12);
    for (int k = 0; k < damage; k++) {
      uint32_t in = next() % 4 ? 400 + next() % (size_a - 400) : next() % size_a;
      tail[(next() % 2 ? size_a : 0) + in] = static_cast<uint8_t>(next());
    }
    memcpy(damaged, tail, total);
    fresh_players(a_at, box_char);
    p2()->wk.char_data = b_at;
    pl_type_set(p1());
    pl_type_set(p2());
    // Mostly face to face within reach, so that the damaged boxes are tested.
    for (uint32_t i = 0; i < 2; i++) {
      PLW& p = player_work[i];
      clear_fight_state(&p);
      pl_char_set(&p, 0, next() % 4 ? (i == 0 ? attack : body) : next() % 3);
      p.wk.x_int = static_cast<int16_t>(next() % 4 ? 40 * i + next() % 40 : next());
      p.wk.y_int = static_cast<int16_t>(next() % 4 ? next() % 40 : next());
      p.wk.facing = static_cast<uint8_t>(next() % 4 ? i ^ 1 : next() % 2);
      p.edge_pushed = static_cast<uint8_t>(next() % 4);
      p.airborne = static_cast<int8_t>(next() % 2 ? 0 : -1);
      p.air_reactions = static_cast<uint8_t>(next() % 8);
    }
    call_count = 0;
    pl_ck_sub(p1(), p2());
    pl_ck_sub(p2(), p1());
    bool bits_ok = p1()->hit_bits <= 7 && p2()->hit_bits <= 7;
    touched += p1()->hit_bits != 0 || p2()->hit_bits != 0;
    check();
    bits_ok = bits_ok && p1()->hit_bits <= 7 && p2()->hit_bits <= 7;
    oshi_check(p1(), p2());
    oshi_move_vanilla();
    pl_range_ck(p1());
    pl_range_ck(p2());
    if (!EXPECT_TRUE(bits_ok)) break;
    if (!EXPECT_EQ(memcmp(tail, damaged, total), 0)) break;
  }
  CASE(nullptr, 0);
  EXPECT_TRUE(touched > rounds / 100);
  hud_test::unbind(hit_check::calls.dm_data_set);
  hud_test::unbind(hit_check::calls.gp_at_checker);
  port_test::scenario_finish("hit boxes damage");
}

// The damage dispatch, amount, guard and reaction setters on single hits: the reaction tables
// against the reaction matrix, the setters' push-back rules, the damage figures of a normal
// round, hit-stop, parry and counters taking a hit over, the guard decision and its cost, stun,
// narration, attack data that would index past a table, and a bounded run of random hits.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/damage_calls.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/damage_dispatch_fixture.h"

using damage_test::box;
using damage_test::frame;
using damage_test::fresh;
using damage_test::level_points;
using player_test::hole_calls;

namespace {

// Recorders of the named callees.
int32_t vib_pad, vib_pattern, vib_calls;
// Keeps the last request and a count. The -1 that bind_all puts in both values means that no
// rumble has been asked for.
void rec_vib(int32_t pad, int32_t pattern) {
  vib_pad = pad;
  vib_pattern = pattern;
  vib_calls++;
}
int32_t parry_kind;
int32_t rec_parry(PLW*, ATCK_BOX*) { return parry_kind; }
int32_t blocking_sets, sp_points, shocks, grd_specials, guard_sounds;
// Raises atemi_ok_flag as well as counting, the same flag that stands at 1 when a counter takes a
// hit over.
void rec_blocking_set(PLW*, PLW*, int32_t) {
  blocking_sets++;
  atemi_ok_flag++;
}
void rec_sp_point(PLW*) { sp_points++; }
void rec_shock(PLW*, PLW*) { shocks++; }
void rec_grd_special(PLW*, PLW*) {
  grd_specials++;
  atemi_ok_flag++;  // as the real one does
}
void rec_guard_sd(PLW*, int32_t) { guard_sounds++; }

// Starts a test with zeroed counts and no parry, then routes the callees to the recorders. Each
// test that calls this must end with unbind_all, or the recorders stay bound for the tests after
// it.
void bind_all() {
  using damage_call::calls;
  vib_calls = blocking_sets = sp_points = shocks = grd_specials = guard_sounds = 0;
  vib_pattern = vib_pad = -1;
  parry_kind = 0;
  port_test::bind(calls.Vib_req, rec_vib);
  port_test::bind(calls.blocking_ok_ck, rec_parry);
  port_test::bind(calls.blocking_set, rec_blocking_set);
  port_test::bind(calls.sp_point_set, rec_sp_point);
  port_test::bind(calls.shock_set, rec_shock);
  port_test::bind(calls.grd_special, rec_grd_special);
  port_test::bind(calls.pl_guard_sd, rec_guard_sd);
}

// Must name the same callees as bind_all; one added there needs its line here.
void unbind_all() {
  using damage_call::calls;
  port_test::unbind(calls.Vib_req);
  port_test::unbind(calls.blocking_ok_ck);
  port_test::unbind(calls.blocking_set);
  port_test::unbind(calls.sp_point_set);
  port_test::unbind(calls.shock_set);
  port_test::unbind(calls.grd_special);
  port_test::unbind(calls.pl_guard_sd);
}

int64_t hook_arg;
int64_t rec_rules(int32_t hook, uint32_t frame_at) {
  // For hook 7 the first eight bytes of the argument frame are read as the player's address. Any
  // other hook number leaves -1, which cannot match the expected address.
  hook_arg = hook == 7 ? static_cast<int64_t>(*port_at<uint64_t>(frame_at)) : -1;
  // Writes an amount the default calculation would not give, so the test can tell whose figure
  // reached the vitality.
  dm_buff = 555;
  return 0;
}

}  // namespace

TEST(damage_setters, the_three_tables_follow_the_reaction_matrix) {
  // Setter of each reaction kind on the ground, in the air or dizzy, and at a knock-out.
  static const char* const ground[50] = {
      "nml",    "nml",    "nml",    "head0",  "head1",  "head2",   "body0",  "body1",  "body2", "sit0",
      "sit1",   "sit2",   "tobi",   "down",   "ashi",   "dkihon",  "hbokki", "bbokki", "dkihon", "kihon",
      "kihon",  "fdown",  "kihon",  "kihon",  "pdown",  "dkihon",  "guru",   "dkihon", "dkihon", "dkihon",
      "sleep",  "dkihon", "ne",     "kuzure", "kuzure", "kihon",   "kihon",  "poison", "nml",    "ranbu",
      "kihon",  "kihon",  "poidown", "vec",   "vec",    "vec",     "vec",    "vec",    "land",   "trabe"};
  static const char* const air[50] = {
      "tobi",   "tobi",   "tobi",   "tobi",   "tobi",   "tobi",   "tobi",    "tobi",    "tobi",    "tobi",
      "tobi",   "tobi",   "tobi",   "down",   "ashi",   "down",   "down",    "down",    "dkihon",  "fdown",
      "fdown",  "fdown",  "pdown",  "pdown",  "pdown",  "dkihon", "guru",    "edown",   "dkihon",  "down",
      "sleep",  "dkihon", "ne",     "down",   "down",   "edown",  "edown",   "poison",  "down",    "ranbu",
      "poidown", "poidown", "poidown", "vec", "vec",    "vec",    "vec",     "vec",     "land",    "guru"};
  static const char* const ko[50] = {
      "die",    "die",    "die",    "die",    "die",    "die",    "die",     "die",     "die",     "die",
      "die",    "die",    "die",    "die",    "die",    "die",    "die",     "die",     "dkihon",  "fdown",
      "fdown",  "fdown",  "pdown",  "pdown",  "pdown",  "dkihon", "guru",    "edown",   "dkihon",  "dkihon",
      "sleep",  "dkihon", "ne",     "die",    "die",    "edown",  "edown",   "pdown",   "down",    "down",
      "poidown", "poidown", "poidown", "vec", "vec",    "vec",    "vec",     "vec",     "die",     "trabe"};
  PLW* a;
  fresh(0, &a);
  struct {
    const uint32_t* table;
    const char* const* names;
  } tables[] = {{dm_set_nml_jmp__536, ground}, {dm_set_jmp_jmp__537, air}, {dm_set_die_jmp__612, ko}};
  for (auto& t : tables) {
    for (int32_t k = 0; k < 50; k++) {
      CASE(t.names[k], k);
      // The prefix has 7 characters and the longest name also 7, so with the terminator 15 of the
      // 24 bytes are used. A name of more than 16 characters would need a larger buffer.
      char name[24] = "dm_set_";
      strcat(name, t.names[k]);
      // Tested on its own, so that an empty table entry cannot pass by being equal to a slot of 0.
      EXPECT_NE(t.table[k], 0u);
      EXPECT_EQ(t.table[k], port_function_slot(name));
    }
  }
  CASE(nullptr, 0);
}

TEST(damage_setters, reaction_numbers_knock_down_and_push_back) {
  struct row {
    // For the plain setter the expected number is a strength from 0 to 2 plus a base: 3 for the
    // head, 6 for the body, 9 when crouching. Kind 2 to the body gives 8, kind 1 crouching gives
    // 10, and kind 38 counts as strength 2, giving 5 at the head.
    const char* what;
    void (*setter)(PLW*, uint32_t);
    uint8_t kind, crouch, head_closer, attacker_air, attacker_strength, counter, push, attack_class;
    int8_t want_kind;
    uint8_t want_down, want_push, want_crouch;
  } rows[] = {
      {"light head", dm_set_nml, 0, 0, 1, 0, 0, 0, 1, 0, 3, 0, 1, 0},
      {"kind 2 body", dm_set_nml, 2, 0, 0, 0, 0, 0, 1, 0, 8, 0, 1, 0},
      {"kind 38 heavy", dm_set_nml, 38, 0, 1, 0, 0, 0, 1, 0, 5, 0, 1, 0},
      {"crouching head", dm_set_nml, 1, 1, 1, 0, 0, 0, 1, 0, 10, 0, 1, 1},
      {"16 stands up", dm_set_hbokki, 16, 1, 1, 0, 0, 0, 1, 0, 5, 0, 1, 0},
      {"17 stands up", dm_set_bbokki, 17, 1, 1, 0, 0, 0, 1, 0, 8, 0, 1, 0},
      {"counter from the ground", dm_set_body1, 7, 0, 0, 0, 0, 1, 1, 0, 7, 0, 35, 0},
      {"air attacker strength 0", dm_set_head0, 3, 0, 0, 1, 0, 1, 1, 0, 3, 0, 32, 0},
      {"air attacker strength 2", dm_set_sit2, 11, 0, 0, 1, 2, 1, 1, 0, 11, 0, 34, 0},
      {"push 3 is kept", dm_set_sit0, 9, 0, 0, 0, 0, 1, 3, 0, 9, 0, 3, 0},
      {"a special keeps its push", dm_set_body0, 6, 0, 0, 1, 0, 1, 1, 1, 6, 0, 1, 0},
      {"kuzure", dm_set_kuzure, 33, 0, 0, 0, 0, 0, 7, 0, 33, 0, 0, 0},
      {"sweep", dm_set_ashi, 14, 0, 0, 0, 0, 0, 7, 0, 14, 1, 7, 0},
      {"electric fall", dm_set_edown, 35, 0, 0, 0, 0, 0, 7, 0, 27, 1, 7, 0},
      {"land", dm_set_land, 48, 1, 0, 0, 0, 1, 0, 0, 8, 0, 34, 0},
  };
  for (const row& r : rows) {
    CASE(r.what, r.kind);
    PLW* a;
    PLW* d = fresh(1, &a);
    box.reaction = r.kind;
    box.kind = r.attack_class;
    d->crouching = r.crouch;
    // The smaller of the two values wins: 10 against 20 selects the head, 30 against 20 the body.
    d->hit_choice[0] = r.head_closer ? 10 : 30;
    d->hit_choice[1] = 20;
    // A counter hit replaces push-back 1 with 35 from a grounded attacker, or with 32 plus the
    // strength from an airborne one, so strength 2 gives 34. Push-back 3 and attack class 1 are
    // exempt and keep their value.
    d->counter_hit = r.counter;
    d->pushback_kind = r.push;
    a->airborne = static_cast<int8_t>(r.attacker_air ? -1 : 0);
    a->strength = r.attacker_strength;
    r.setter(d, port_addr(&box));
    EXPECT_EQ(d->hit_kind, r.want_kind);
    EXPECT_EQ(d->state_466, r.want_down);
    EXPECT_EQ(d->pushback_kind, r.want_push);
    EXPECT_EQ(d->crouching, r.want_crouch);
  }
  CASE(nullptr, 0);

  // In the air: a custom combo keeps an earlier knock-down, outside one a light hit is 12.
  for (int cc = 0; cc < 2; cc++) {
    CASE("custom combo", cc);
    PLW* a;
    PLW* d = fresh(0, &a);
    // The knock-down mark is set beforehand. With the combo timer at 30 it survives and the kind
    // is 13; with the timer at 0 it is cleared and the kind is 12.
    d->state_466 = 1;
    a->cc_timer = static_cast<int16_t>(cc * 30);
    dm_set_tobi(d, 0);
    EXPECT_EQ(d->hit_kind, cc ? 13 : 12);
    EXPECT_EQ(d->state_466, cc);
  }
  // Sleep lays the victim on the floor.
  PLW* a;
  PLW* d = fresh(0, &a);
  // Height is fixed point with 16 fraction bits. The start value has a fraction of 0x123, so
  // comparing with 7 << 16 also proves that the fraction is dropped.
  d->wk.y = 0x00500123;
  d->floor_y = 7;
  d->airborne = -1;
  dm_set_sleep(d, 0);
  EXPECT_EQ(d->wk.y, 7 << 16);
  EXPECT_EQ(d->airborne, 0);
  EXPECT_EQ(d->hit_kind, 30);
}

TEST(damage_setters, kind_49_spins_in_the_air_with_its_sound) {
  for (int air = 0; air < 2; air++) {
    for (uint8_t cos = 0; cos < 2; cos++) {
      CASE("air", air * 2 + cos);
      PLW* a;
      PLW* d = fresh(1, &a);
      d->wk.char_id = 5;
      Cos_Player_tbl[5] = cos;
      box.reaction = 49;
      d->airborne = static_cast<int8_t>(air ? -1 : 0);
      // Recording has to be on before the hit, since the sound is requested inside no_guard_set.
      player_test::watch_sounds(true);
      no_guard_set(a, d);
      EXPECT_EQ(d->hit_kind, air ? 26 : 49);
      bool spun = false;
      // The loop is bounded by the capacity as well as the count, because the count may run past
      // the number of requests that were kept.
      for (int32_t i = 0; i < player_test::request_count && i < player_test::request_capacity; i++) {
        const player_test::request& q = player_test::requests[i];
        // Other sounds of the same hit are passed over. Either spin sound sets the mark, and the
        // inner check then asks for the one that fits the costume entry: 56 for 1, 57 for 0.
        if (q.code == 17 && (q.id == 56 || q.id == 57)) {
          spun = true;
          EXPECT_EQ(q.id, cos ? 56 : 57);
          EXPECT_EQ(q.bank, 1);
        }
      }
      // On the ground kind 49 keeps its number and must stay without the spin sound; in the air it
      // becomes 26 and must have it.
      EXPECT_EQ(spun, air == 1);
      player_test::unwatch_sounds();
      // The table is global, so the entry is put back before the next case or test reads it.
      Cos_Player_tbl[5] = 0;
    }
  }
}

TEST(damage_amount, figures_of_a_round) {
  // Gauge type 1, class 1, setting 1 and full vitalities unless a row says otherwise.
  struct row {
    const char* what;
    // A point is worth 100 at setting 1. Settings 0, 2 and 3 turn 10 points into 800, 1200 and
    // 1400. A counter adds a fifth, 2000 to 2400, and a late combo hit falls to 100, except for a
    // super, which keeps 2000 even at hit 29.
    uint8_t points, combo, kind, counter, setting, guarded, chip, cc;
    // Low vitality softens a hit in steps: with 2000 to take, 3001 left loses all of it, 3000
    // loses 1800 and 1500 loses 1500.
    int16_t vitality;
    int16_t want;
  } rows[] = {
      {"first hit", 20, 1, 0, 0, 1, 0, 0, 0, 10000, 2000},
      {"sixth hit", 20, 6, 0, 0, 1, 0, 0, 0, 10000, 1916},
      {"29th hit", 20, 29, 0, 0, 1, 0, 0, 0, 10000, 100},
      {"40th hit", 20, 40, 0, 0, 1, 0, 0, 0, 10000, 100},
      {"super", 20, 29, 2, 0, 1, 0, 0, 0, 10000, 2000},
      {"counter", 20, 1, 0, 1, 1, 0, 0, 0, 10000, 2400},
      {"custom combo hit 1", 20, 1, 0, 0, 1, 0, 0, 1, 10000, 1440},
      {"setting 0", 10, 1, 0, 0, 0, 0, 0, 0, 10000, 800},
      {"setting 2", 10, 1, 0, 0, 2, 0, 0, 0, 10000, 1200},
      {"setting 3", 10, 1, 0, 0, 3, 0, 0, 0, 10000, 1400},
      {"chip 900", 9, 1, 1, 0, 1, 1, 1, 0, 10000, 112},
      {"chip 700", 7, 1, 1, 0, 1, 1, 1, 0, 10000, 100},
      {"no chip", 9, 1, 1, 0, 1, 1, 0, 0, 10000, 0},
      {"at 15%", 20, 1, 0, 0, 1, 0, 0, 0, 1500, 1500},
      {"at 30%", 20, 1, 0, 0, 1, 0, 0, 0, 3000, 1800},
      {"just above 30%", 20, 1, 0, 0, 1, 0, 0, 0, 3001, 2000},
  };
  for (const row& r : rows) {
    CASE(r.what, r.points);
    PLW* a;
    PLW* d = fresh(1, &a);
    level_points(a, r.points);
    box.kind = r.kind;
    // Guarded damage needs this flag. It is an eighth, rounded down, but not less than 100: 900
    // gives 112, while 700 would give 87 and is raised to 100.
    box.chip = r.chip;
    d->reaction_388 = r.combo;
    d->counter_hit = r.counter;
    // A guard is recognised by hit kind -1, so the amount can be tested without running the guard
    // decision first.
    d->hit_kind = static_cast<int8_t>(r.guarded ? -1 : 0);
    d->vitality = r.vitality;
    a->cc_timer = r.cc;
    sys_work()->damage_level = r.setting;
    calc_main(a, d);
    EXPECT_EQ(dm_buff, r.want);
    EXPECT_EQ(vital_buff0[1], r.want);
    // In the 15% row the hit takes exactly what is left and vitality ends at 0. The knock-out mark
    // -1 is for hits that go below 0.
    EXPECT_EQ(d->vitality, r.vitality - r.want);
    EXPECT_EQ(vital_total[1], r.want);
  }
  CASE(nullptr, 0);
}

TEST(damage_amount, lethal_hits_that_cannot_knock_out_and_the_no_damage_entry) {
  bind_all();
  // Box[8] bit 7: vitality stops at 0 and nothing starts the knock-out.
  PLW* a;
  PLW* d = fresh(0, &a);
  // Both halves use the same points against 300 vitality and differ in bit 7 alone, 0x85 here and
  // 0x05 below.
  box.level = 0x85;
  level_points(a, 50);
  d->vitality = 300;
  calc_main(a, d);
  EXPECT_EQ(d->vitality, 0);
  EXPECT_EQ(d->wk.rtn[0], 0);
  EXPECT_EQ(vib_calls, 0);
  // Without the bit the same hit knocks out: vitality -1 and the knock-out rumble.
  d = fresh(0, &a);
  box.level = 0x05;
  level_points(a, 50);
  d->vitality = 300;
  calc_main(a, d);
  EXPECT_EQ(d->vitality, -1);
  // The knock-out marks the round's vitality as well, puts the player into routine 1 and makes the
  // kind a knock-down, 13.
  EXPECT_EQ(d->vitality_round, -1);
  EXPECT_EQ(d->wk.rtn[0], 1);
  EXPECT_EQ(vib_pattern, 5);
  EXPECT_EQ(d->hit_kind, 13);
  // Entry 64: the combo total grows, vitality stays.
  d = fresh(0, &a);
  level_points(a, 20);
  sys_work()->entry_code = 64;
  // A total already in progress shows that the hit is added to it: 500 + 2000 = 2500.
  vital_total[0] = 500;
  calc_main(a, d);
  EXPECT_EQ(d->vitality, 10000);
  EXPECT_EQ(vital_total[0], 2500);
  unbind_all();
}

TEST(damage_amount, hook_7_hands_the_attacking_player_to_the_rule_module) {
  PLW* a;
  PLW* d = fresh(1, &a);
  level_points(a, 20);
  sys_work()->damage_level = 3;
  port_test::bind(rule_hook::port_rules_call, rec_rules);
  // The flag is global, so it is up just for this one call and lowered before the checks.
  port_rule_hook_on[7] = 1;
  hook_arg = 0;
  calc_main(a, d);
  port_rule_hook_on[7] = 0;
  port_test::unbind(rule_hook::port_rules_call);
  EXPECT_EQ(hook_arg, static_cast<int64_t>(port_addr(a)));
  // The module's amount replaces the default body's (which would give 2800).
  EXPECT_EQ(dm_buff, 555);
  EXPECT_EQ(d->vitality, 10000 - 555);
}

TEST(damage_dispatch, hit_stop_from_the_row) {
  // Each row holds attacker and defender frames for a hit, then the same pair for a guarded hit. A
  // guarded hit on the second row therefore gives 3 and 30.
  static const uint8_t rows[2][4] = {{17, 17, 9, 9}, {5, 20, 3, 30}};
  struct row {
    uint8_t table_row, guarded, crush, cc;
    // A custom combo halves both values, rounding down: 17 becomes 8 and 3 becomes 1. A guard
    // crush first lifts the attacker's 5 to 16, so with both conditions the result is 8 and 10.
    uint8_t want_a, want_d;
  } cases[] = {
      {0, 0, 0, 1, 8, 8}, {0, 0, 0, 0, 17, 17}, {1, 0, 1, 0, 16, 20},
      {1, 0, 1, 1, 8, 10}, {1, 1, 0, 0, 3, 30}, {1, 1, 0, 1, 1, 15},
  };
  bind_all();
  for (const row& c : cases) {
    CASE("row", c.table_row * 10 + c.guarded + 2 * c.crush + 4 * c.cc);
    PLW* a;
    PLW* d = fresh(0, &a);
    // A row is four bytes, so the case's data goes to row 3, the one the box selects on the next
    // line.
    memcpy(hs_timer_tbl + 4 * 3, rows[c.table_row], 4);
    box.hit_stop = 3;
    frame[13] = c.guarded ? 1 : 0;  // a standing-guard frame guards this box
    d->crush_417 = c.crush;
    a->cc_timer = c.cc;
    dm_data_set(a, d);
    EXPECT_EQ(d->hit_kind == -1, c.guarded && !c.crush);
    EXPECT_EQ(a->hit_stop, c.want_a);
    EXPECT_EQ(d->hit_stop, c.want_d);
    // The point callee runs once for a hit, guarded or not. Its count is cleared afterwards
    // because bind_all ran before the loop and does not reset it per case.
    EXPECT_EQ(sp_points, 1);
    sp_points = 0;
  }
  CASE(nullptr, 0);
  unbind_all();
}

TEST(damage_dispatch, a_parry_or_counter_takes_the_hit_over) {
  bind_all();
  PLW* a;
  PLW* d = fresh(1, &a);
  level_points(a, 20);
  parry_kind = 2;
  dm_data_set(a, d);
  EXPECT_EQ(blocking_sets, 1);
  EXPECT_EQ(d->vitality, 10000);
  EXPECT_EQ(d->wk.rtn[0], 0);
  // The attacker's points are still given although the parry stopped the damage and the damage
  // routine.
  EXPECT_EQ(sp_points, 1);
  // Without this the parry would take over the counter cases below before their own conditions
  // were tested.
  parry_kind = 0;

  // Counter kinds: the conditions of a few kinds, and +507 of the attacker switching them off.
  struct row {
    const char* what;
    // Kind 4 refuses a super, attack kind 2. Kind 12 accepts attack kind 3 but not 4. Kinds 13 and
    // 17 refuse a low attack, guard flag 1, which kind 18 accepts unless step_507 is set.
    uint8_t kind, guard_flags, attack_kind, step_507;
    bool taken;
  } rows[] = {
      {"4", 4, 0, 0, 0, true},        {"4 super", 4, 0, 2, 0, false}, {"12", 12, 1, 3, 0, true},
      {"12 kind 4", 12, 0, 4, 0, false}, {"13 low", 13, 1, 0, 0, false}, {"13", 13, 0, 1, 0, true},
      {"17 low", 17, 1, 0, 0, false}, {"18 low", 18, 1, 0, 0, true},  {"18 off", 18, 1, 0, 1, false},
  };
  for (const row& r : rows) {
    CASE(r.what, r.kind);
    d = fresh(1, &a);
    level_points(a, 20);
    frame[13] = r.kind;
    // Facing and opponent side agree, so the defender looks toward the attacker and the outcome
    // rests on the row's own conditions.
    d->wk.facing = d->opponent_side = 1;
    a->hit_bits = 1;
    a->step_507 = r.step_507;
    box.guard = r.guard_flags;
    box.kind = r.attack_kind;
    grd_specials = guard_sounds = 0;
    // Starts at 4 so that the counter's move to the next step shows as 5.
    d->wk.rtn[2] = 4;
    dm_data_set(a, d);
    // Compares two truth values, so a row that should not counter fails if the vitality stays
    // full.
    EXPECT_EQ(d->vitality == 10000, r.taken);
    EXPECT_EQ(atemi_ok_flag, r.taken ? 1 : 0);
    // Kind 4 is handed to grd_special, while the kinds from 12 up set the step and flags
    // themselves. Of those tested, kind 13 makes no guard sound.
    if (r.kind == 4) EXPECT_EQ(grd_specials, r.taken ? 1 : 0);
    if (r.taken && r.kind >= 12) {
      EXPECT_EQ(d->wk.rtn[2], 5);
      EXPECT_EQ(d->round_flag, 1);
      EXPECT_EQ(d->guard_special, 1);
      EXPECT_EQ(guard_sounds, r.kind == 13 ? 0 : 1);
    }
  }
  CASE(nullptr, 0);
  unbind_all();
}

TEST(guard, the_frame_guard_state_and_the_air) {
  struct row {
    const char* what;
    // State 1 guards standing, 2 crouching and 3 in the air; flag 1 is a low attack and 2 an
    // overhead. Setting 0 goes by the frame, 2 guards automatically on the ground, 8 in the air,
    // and 13 refuses even a standing guard.
    uint8_t state, flags, air, air_guard, no_air, attacker_air, setting;
    int32_t want;
  } rows[] = {
      {"standing vs overhead", 1, 2, 0, 0, 0, 0, 0, 1}, {"standing vs low", 1, 1, 0, 0, 0, 0, 0, 0},
      {"crouching vs low", 2, 1, 0, 0, 0, 0, 0, 1},     {"crouching vs overhead", 2, 2, 0, 0, 0, 0, 0, 0},
      {"air guard", 3, 0, 1, 1, 0, 1, 0, 1},            {"air guard vs 24", 3, 0, 1, 1, 1, 1, 0, 0},
      {"air guard vs ground", 3, 0, 1, 1, 0, 0, 0, 0},  {"auto air vs 24", 0, 0, 1, 1, 1, 1, 8, 0},
      {"auto air", 0, 0, 1, 1, 0, 1, 8, 1},             {"never", 1, 0, 0, 0, 0, 0, 13, 0},
      {"auto ground", 0, 1, 0, 0, 0, 0, 2, 1},
  };
  for (const row& r : rows) {
    CASE(r.what, r.state);
    PLW* a;
    PLW* d = fresh(0, &a);
    frame[13] = r.state;
    box.guard = r.flags;
    // This flag beats both the frame's air guard and the automatic one of setting 8. An attacker
    // on the ground also rules the air guard out.
    box.no_air_guard = r.no_air;
    d->airborne = static_cast<int8_t>(r.air ? -1 : 0);
    d->groove_props490[3] = r.air_guard;
    a->airborne = static_cast<int8_t>(r.attacker_air ? -1 : 0);
    sys_work()->guard_action[0] = r.setting;
    auto_grd_timer[0] = r.setting == 2 ? 1 : 0;
    // Jumping before the hit (mode 3, step 1) for the air cases, standing otherwise.
    d->hit_snapshot[1] = r.air ? 3 : 0;
    d->hit_snapshot[2] = r.air ? 1 : 0;
    EXPECT_EQ(grd_enable_ck(d, a, &box), r.want);
    // The automatic guard has to pick the stance that stops the attack. This one is low, so the
    // defender is made to crouch.
    if (r.setting == 2) EXPECT_EQ(d->crouching, 1);
  }
  CASE(nullptr, 0);
}

TEST(guard, gauge_damage_breaks_and_a_super_costs_a_quarter) {
  bind_all();
  struct row {
    uint8_t level, kind;
    // A gauge of 3 less a cost of 4 ends at -1, which breaks the guard and is not cut to 0; a
    // gauge of 5 ends at 1 and holds. A super at level 16 costs 2 instead of 8, and at level 2 it
    // still costs 1.
    int8_t gauge;
    int8_t want_gauge;
    uint8_t want_crush;
  } rows[] = {{8, 0, 3, -1, 1}, {8, 0, 5, 1, 0}, {16, 2, 10, 8, 0}, {2, 2, 10, 9, 0}};
  for (const row& r : rows) {
    CASE("gauge", r.gauge);
    PLW* a;
    PLW* d = fresh(1, &a);
    frame[13] = 1;
    box.level = r.level;  // guard damage from the level: 8 costs 4, 16 costs 8
    box.kind = r.kind;
    d->guard_value = r.gauge;
    damage_set(a, d);
    EXPECT_EQ(d->guard_value, r.want_gauge);
    EXPECT_EQ(d->crush_417, r.want_crush);
    EXPECT_EQ(d->countdown_321, r.want_crush ? 2 : 0);
    // A break starts countdown_321 at 2 and leaves ko_pause at 0; a guard that holds does the
    // opposite.
    EXPECT_EQ(d->ko_pause, r.want_crush ? 0 : 1);
    EXPECT_EQ(keep_p2[5], 1);
    EXPECT_EQ(vib_pattern, 2);
  }
  CASE(nullptr, 0);
  unbind_all();
}

TEST(guard, stun_threshold_and_the_byte_wrap) {
  struct row {
    // Reaching the threshold is enough: 10 + 10 against 20 makes the victim dizzy, against 21 it
    // does not. The sum is a byte, so 200 + 100 becomes 44 and stays under 150. A counter raises
    // 100 enough to reach 120.
    uint8_t stun, amount, threshold, counter;
    // Getting dizzy empties the stun and raises the threshold by 3, from 20 to 23. A threshold of
    // 150 stays as it is, and 253 wraps to 0.
    uint8_t want_dizzy, want_stun, want_threshold;
  } rows[] = {
      {140, 10, 150, 0, 1, 0, 150}, {10, 10, 20, 0, 1, 0, 23}, {10, 10, 21, 0, 0, 20, 21},
      {200, 100, 150, 0, 0, 44, 150}, {0, 100, 120, 1, 1, 0, 123}, {250, 3, 253, 0, 1, 0, 0},
  };
  for (const row& r : rows) {
    CASE("threshold", r.threshold);
    PLW* a;
    PLW* d = fresh(0, &a);
    box.stun = r.amount;
    d->stun = r.stun;
    d->piyo = r.threshold;
    d->counter_hit = r.counter;
    piyo_calc(d);
    EXPECT_EQ(d->dizzy_pending, r.want_dizzy);
    EXPECT_EQ(d->stun, r.want_stun);
    EXPECT_EQ(d->piyo, r.want_threshold);
  }
  CASE(nullptr, 0);
}

TEST(guard, the_fifth_combo_hit_after_frame_300_asks_for_line_143_once) {
  PLW* a;
  PLW* d = fresh(1, &a);
  // One frame past the limit of 300, the earliest frame at which the line may be asked for.
  sys_work()->round_frames = 301;
  player_test::watch_sounds(true);
  int32_t lines = 0;
  for (int hit = 0; hit < 7; hit++) {
    dm_cnt_calc(a, d);
    for (int32_t i = 0; i < player_test::request_count && i < player_test::request_capacity; i++)
      if (player_test::requests[i].id == 143) lines++;
    // Index 4 is the fifth hit. The same total after seven hits shows that the sixth and seventh
    // do not ask again.
    if (hit == 4) EXPECT_EQ(lines, 1);
    // Empties the record after each hit, so a request is not counted again on the next pass.
    player_test::request_count = 0;
  }
  player_test::unwatch_sounds();
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(d->reaction_388, 7);
  EXPECT_EQ(a->hits_landed, 7);
  EXPECT_EQ(sys_work()->na_timer, 300);
}

TEST(damage_dispatch, attack_data_past_a_table_skips_that_step) {
  bind_all();
  // Reaction kind 50: no setter runs, the rest of the hit does.
  PLW* a;
  PLW* d = fresh(0, &a);
  // The tables end at kind 49, so 50 is the first index past them. The earlier hit_kind of 7 must
  // survive, since no setter runs to replace it.
  box.reaction = 50;
  d->hit_kind = 7;
  uint32_t holes = hole_calls("dm_set_nml_jmp__536");
  dm_data_set(a, d);
  EXPECT_EQ(hole_calls("dm_set_nml_jmp__536"), holes + 1);
  EXPECT_EQ(d->hit_kind, 7);
  EXPECT_EQ(d->wk.rtn[0], 1);
  // Hit-stop row 36: no hit-stop is written.
  d = fresh(0, &a);
  box.hit_stop = 36;
  // Both counters get a value of their own, so that a write of 0 would be noticed as well as a
  // write of frames.
  a->hit_stop = d->hit_stop = 9;
  holes = hole_calls("hs_timer_tbl");
  dm_data_set(a, d);
  EXPECT_EQ(hole_calls("hs_timer_tbl"), holes + 1);
  EXPECT_EQ(a->hit_stop, 9);
  EXPECT_EQ(d->hit_stop, 9);
  // A defender whose index bytes name no side: no hit_keeper, vital_buff0 or vital_total write.
  d = fresh(0, &a);
  level_points(a, 20);
  // Both index bytes are out of range, because a valid one might still lead to a side. The arrays
  // are given known values first, and the defender's vitality must stay full too.
  d->wk.player_no = 2;
  d->side_no = 255;
  hit_keeper[0] = hit_keeper[1] = 0;
  vital_buff0[0] = vital_buff0[1] = 3;
  dm_data_set(a, d);
  EXPECT_EQ(hit_keeper[0], 0u);
  EXPECT_EQ(hit_keeper[1], 0u);
  EXPECT_EQ(vital_buff0[0], 3);
  EXPECT_EQ(vital_buff0[1], 3);
  EXPECT_EQ(vital_total[0], 0);
  EXPECT_EQ(vital_total[1], 0);
  EXPECT_EQ(d->vitality, 10000);
  unbind_all();
}

TEST(damage_dispatch, random_hits_never_trap_and_move_vitality_only_by_the_rules) {
  // A fixed seed makes the run repeatable, so the hit number in a failure leads back to the same
  // data.
  uint32_t seed = 0x2545F491u;
  auto next = [&]() {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are shifted away before
    // callers take a remainder.
    return seed >> 8;
  };
  bind_all();
  static uint8_t counter_record[4];
  for (int32_t i = 0; i < 20000; i++) {
    CASE("hit", i);
    int32_t side = static_cast<int32_t>(next() & 1);
    PLW* a;
    PLW* d = fresh(side, &a);
    uint8_t* raw = reinterpret_cast<uint8_t*>(&box);
    for (uint32_t k = 0; k < sizeof box; k++) raw[k] = static_cast<uint8_t>(next());
    // About three in four bytes fall between 0 and 19, to meet guard states and counter kinds
    // often. The rest may be anything, to reach values no case names.
    for (uint8_t& b : frame) b = static_cast<uint8_t>(next() % 4 == 0 ? next() : next() % 20);
    for (uint8_t& b : counter_record) b = static_cast<uint8_t>(next());
    // Defender and attacker state bytes between +320 and +600, pointers left alone.
    PLW* both[] = {a, d};
    for (PLW* p : both) {
      uint8_t* w = reinterpret_cast<uint8_t*>(p);
      // Offsets run from 320 to 599, and the same one may be drawn twice. The routine bytes and
      // the attribute pointer are set after this, so they hold values the dispatch can follow.
      for (uint32_t n = 0; n < 24; n++) w[320 + next() % 280] = static_cast<uint8_t>(next());
      p->wk.rtn[0] = static_cast<uint8_t>(next() % 8);
      p->wk.rtn[1] = static_cast<uint8_t>(next() % 24);
      p->wk.rtn[2] = static_cast<uint8_t>(next() % 8);
      p->frame_attr = port_addr(counter_record);
    }
    d->vitality_max = static_cast<int16_t>(next() % 20000);
    // Gives -100 to 19899, so some defenders are already knocked out and some have more than their
    // maximum.
    d->vitality = static_cast<int16_t>(next() % 20000) - 100;
    for (uint32_t n = 0; n < 16; n++) atck_level_tbl[next() % 4096] = static_cast<uint8_t>(next());
    SYSTEM_WORK* s = sys_work();
    s->guard_action[side] = static_cast<uint8_t>(next() % 14);
    s->recovery[side] = static_cast<uint8_t>(next() % 5);
    s->counter_setting[side] = static_cast<uint8_t>(next() % 3);
    s->damage_level = static_cast<uint8_t>(next() % 4);
    s->entry_code = next() % 8 == 0 ? 64 : 0;
    s->round_frames = next() % 600;
    // About one hit in sixteen gets any byte as its side, which covers defenders that name no
    // side.
    if (next() % 16 == 0) d->side_no = static_cast<uint8_t>(next());
    int16_t before = d->vitality;
    dm_data_set(a, d);
    int16_t after = d->vitality;
    // A defender below 0 is already knocked out, and entry 64 takes no vitality, so neither may
    // change, whatever the attack data says.
    if (before < 0 || s->entry_code == 64) {
      EXPECT_EQ(after, before);
    } else if (after != before) {
      // Damage taken is the hit's amount, cut at 0 when the hit cannot knock out, or the
      // knock-out mark -1.
      int16_t taken = static_cast<int16_t>(before - dm_buff);
      // With 300 left and an amount of 2000, taken is -1700, and the result must be -1 or 0. A hit
      // that leaves something must match the subtraction exactly.
      EXPECT_TRUE(after == taken || after == -1 || (after == 0 && taken < 0));
    }
    // Stops at the first bad hit, so one fault does not report thousands of times.
    if (port_test::current_failed) break;
  }
  CASE(nullptr, 0);
  unbind_all();
}

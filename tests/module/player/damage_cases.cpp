// The hits of tools/make_damage_cases.py: each line sets up an attacker, a defender and one attack
// record, runs calc_main (calc.txt) or damage_set on a standing-guard frame (guard.txt), and
// compares the defender's vitality, dm_buff, vital_total and the narration cool-down, or the
// guard gauge, the guard damage before and after scaling and the guard-crush bytes, exactly.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/hit_boxes.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/damage_dispatch_fixture.h"

namespace {

using damage_test::box;
using damage_test::frame;
using damage_test::fresh;

// Room for the longest line, which has 34 inputs; parse refuses a longer one before writing past
// the arrays.
constexpr uint32_t max_fields = 48;

// "c|g IN... = OUT...": the numbers before and after "=".
bool parse(char* line, int32_t* in, uint32_t* n_in, int32_t* out, uint32_t* n_out) {
  char* save = nullptr;
  // Drops the leading letter without testing it. The file being read, not the letter, decides
  // which test runs.
  strtok_r(line, " \n", &save);
  bool after = false;
  *n_in = *n_out = 0;
  // Numbers go to the input array until "=" is met and to the output array after it: "g 0 5 = 7"
  // gives inputs 0, 5 and output 7. The newline kept by fgets counts as a separator.
  for (char* t = strtok_r(nullptr, " \n", &save); t; t = strtok_r(nullptr, " \n", &save)) {
    if (!strcmp(t, "=")) {
      after = true;
      continue;
    }
    int32_t v = static_cast<int32_t>(strtol(t, nullptr, 10));
    if (after) {
      if (*n_out >= max_fields) return false;
      out[(*n_out)++] = v;
    } else {
      if (*n_in >= max_fields) return false;
      in[(*n_in)++] = v;
    }
  }
  // A line without "=" is refused, blank lines included.
  return after;
}

bool run_calc(const int32_t* v) {
  // Field order as the generator writes it.
  enum {
    // The names index the input array, so their order is the column order of calc.txt. COUNT comes
    // to 34, the number of inputs the scenario demands; a new column must change both.
    SIDE, LEVEL, CHIP, KIND, E, SKILL, CC, CLASS, GTYPE, GAUGE, MAX, THROWER, ACHAR, ACPU, AV, AM,
    OCLASS, COMBO, COUNTER, GUARDED, DGTYPE, DMAX, D961, DCHAR, DV, DM, DTHROW,
    SETTING, ENTRY, RECOVERY, TRAINING, NA, TOTAL, STOP, COUNT
  };
  PLW* a;
  // This comes first because it resets both players, the box and the damage table, which the lines
  // below then fill. The side is the defender's, and the attacker is the other player.
  PLW* d = fresh(v[SIDE], &a);
  box.level = static_cast<uint8_t>(v[LEVEL]);
  box.chip = static_cast<uint8_t>(v[CHIP]);
  box.kind = static_cast<uint8_t>(v[KIND]);
  box.hit_stop = -1;
  box.hit_sound = -1;
  // One row of 32 difficulties for each level, with the level's top bit left out: level 0x83 and
  // skill 5 give 3 * 32 + 5 = 101. The same skill is stored as the attacker's difficulty below, so
  // the two must agree.
  uint32_t at = (box.level & 0x7Fu) * 32 + static_cast<uint32_t>(v[SKILL]);
  atck_level_tbl[at] = static_cast<uint8_t>(v[E]);
  a->cpu_difficulty = static_cast<uint8_t>(v[SKILL]);
  a->cc_timer = static_cast<int16_t>(v[CC]);
  a->vitality_level = static_cast<uint8_t>(v[CLASS]);
  a->groove_kind = static_cast<uint8_t>(v[GTYPE]);
  a->groove_gauge = static_cast<int16_t>(v[GAUGE]);
  a->max_timer = static_cast<int16_t>(v[MAX]);
  a->move_priority = static_cast<int8_t>(v[THROWER]);
  a->wk.char_id = static_cast<uint8_t>(v[ACHAR]);
  a->cpu = static_cast<uint8_t>(v[ACPU]);
  a->vitality = static_cast<int16_t>(v[AV]);
  a->vitality_max = static_cast<int16_t>(v[AM]);
  d->vitality_level = static_cast<uint8_t>(v[OCLASS]);
  d->reaction_388 = static_cast<uint8_t>(v[COMBO]);
  d->counter_hit = static_cast<uint8_t>(v[COUNTER]);
  d->hit_kind = static_cast<int8_t>(v[GUARDED] ? -1 : 0);
  d->groove_kind = static_cast<uint8_t>(v[DGTYPE]);
  d->max_timer = static_cast<int16_t>(v[DMAX]);
  d->char_work[1] = static_cast<uint8_t>(v[D961]);
  d->wk.char_id = static_cast<uint8_t>(v[DCHAR]);
  d->vitality = static_cast<int16_t>(v[DV]);
  d->vitality_max = static_cast<int16_t>(v[DM]);
  d->move_priority = static_cast<int8_t>(v[DTHROW]);
  SYSTEM_WORK* s = sys_work();
  s->damage_level = static_cast<uint8_t>(v[SETTING]);
  s->entry_code = static_cast<uint8_t>(v[ENTRY]);
  s->recovery[v[SIDE]] = static_cast<uint8_t>(v[RECOVERY]);
  s->training = static_cast<uint8_t>(v[TRAINING]);
  s->na_timer = static_cast<int16_t>(v[NA]);
  // One column chooses at most one stopping condition, and 0 chooses none. All three flags are
  // written each time, so a flag set by the previous line cannot stay on.
  s->time_over = v[STOP] == 1;
  s->ko = v[STOP] == 2;
  s->join_hold = v[STOP] == 3;
  vital_total[v[SIDE]] = static_cast<int16_t>(v[TOTAL]);
  // A marker value: if calc_main leaves dm_buff alone, it reads back as 4660 and not as the
  // previous hit's damage.
  dm_buff = 0x1234;
  calc_main(a, d);
  atck_level_tbl[at] = 0;
  return true;
}

}  // namespace

SCENARIO(damage_cases) {
  if (port_test::scenario_usage("usage: damage_cases DIR\n")) return;
  const char* dir = port_test::scenario_argv[0];
  char path[512], line[1024];
  int32_t in[max_fields], out[max_fields];
  uint32_t n_in, n_out, hits = 0, guards = 0;

  snprintf(path, sizeof path, "%s/calc.txt", dir);
  FILE* f = fopen(path, "r");
  ASSERT_TRUE(f != nullptr);
  while (fgets(line, sizeof line, f)) {
    // parse must run first in the condition, as it sets the two counts tested after it.
    ASSERT_TRUE(parse(line, in, &n_in, out, &n_out) && n_in == 34 && n_out == 4);
    CASE("hit", hits);
    run_calc(in);
    // The first input is the defender's side, so this reads the player that run_calc set up.
    EXPECT_EQ(player_work[in[0]].vitality, out[0]);
    EXPECT_EQ(dm_buff, out[1]);
    EXPECT_EQ(vital_total[in[0]], out[2]);
    EXPECT_EQ(sys_work()->na_timer, out[3]);
    hits++;
  }
  fclose(f);

  snprintf(path, sizeof path, "%s/guard.txt", dir);
  f = fopen(path, "r");
  ASSERT_TRUE(f != nullptr);
  while (fgets(line, sizeof line, f)) {
    ASSERT_TRUE(parse(line, in, &n_in, out, &n_out) && n_in == 12 && n_out == 6);
    CASE("guard", guards);
    // The column order of guard.txt, 12 inputs. What a line does not give, such as the vitality of
    // 10000, stays as fresh set it.
    enum { SIDE, GDAMAGE, LEVEL, KIND, GTYPE, GAUGE, MAX, CC, FALL, AIR, GAUGE425, HOLD };
    PLW* a;
    PLW* d = fresh(in[SIDE], &a);
    frame[13] = 1;  // standing guard: box.guard 0 is guarded
    box.guard_damage = static_cast<int8_t>(in[GDAMAGE]);
    box.level = static_cast<uint8_t>(in[LEVEL]);
    box.kind = static_cast<uint8_t>(in[KIND]);
    a->groove_kind = static_cast<uint8_t>(in[GTYPE]);
    a->groove_gauge = static_cast<int16_t>(in[GAUGE]);
    a->max_timer = static_cast<int16_t>(in[MAX]);
    a->cc_timer = static_cast<int16_t>(in[CC]);
    a->fall_attack = static_cast<uint8_t>(in[FALL]);
    d->airborne = static_cast<int8_t>(in[AIR] ? -1 : 0);
    // Replaces the 48 that fresh gives both players, so each line starts from its own gauge.
    d->guard_value = static_cast<int8_t>(in[GAUGE425]);
    sys_work()->guard_hold[in[SIDE]] = static_cast<uint8_t>(in[HOLD]);
    // A marker in both, so a value that damage_set does not write shows up as 77.
    grd_at_org = grd_at_buff = 77;
    damage_set(a, d);
    // Confirms that the hit was taken as guarded; the six expected values only make sense for a
    // guarded hit.
    EXPECT_EQ(d->hit_kind, -1);
    EXPECT_EQ(d->guard_value, out[0]);
    EXPECT_EQ(grd_at_org, out[1]);
    EXPECT_EQ(grd_at_buff, out[2]);
    EXPECT_EQ(d->crush_417, out[3]);
    EXPECT_EQ(d->countdown_321, out[4]);
    EXPECT_EQ(d->ko_pause, out[5]);
    guards++;
  }
  fclose(f);
  // Clears the case label now that both files are done.
  CASE(nullptr, 0);
  if (port_test::current_failed) return;
  char done[96];
  snprintf(done, sizeof done, "damage cases ok: %u hits, %u guards\n", hits, guards);
  port_test::write(done);
}

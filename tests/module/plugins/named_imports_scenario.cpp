// rule_module_named_imports FIXTURE_DIR: a rule module importing the graphics library's flSin and
// flmatMul, the dispatchers pl_ism_set and atck_calc and the port's flPS2ConvColor links, and
// what they give it from its hook is what the game's own calls give on the same inputs.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "port/plugins/rule_binding.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/player_fixture.h"

namespace {

// The record the module's hook is handed (its struct named_calls).
struct named_calls {
  float angle;
  float sine;
  float a[16];
  float b[16];
  float product[16];
  int32_t product_result;
  uint32_t player;
  uint32_t colour;
  uint32_t converted;
};

constexpr uint32_t groove_first = 485, groove_bytes = 15;
constexpr int16_t damage_in = 1000;

named_calls record;

// Both players as the attack calculation sees them: groove 3, the highest vitality level on
// both sides, the attacker a CPU boss; groove bytes marked so that every write shows.
PLW* players() {
  PLW* p = player_test::fresh_pair();
  p->groove = 3;
  p->vitality_level = 3;
  p->wk.char_id = 45;
  p->cpu = 1;
  p->vitality = p->vitality_max = 1000;
  player_work[1].vitality_level = 3;
  memset(reinterpret_cast<uint8_t*>(p) + groove_first, 0xAA, groove_bytes);
  dm_buff = damage_in;
  return p;
}

void inputs(PLW* p) {
  memset(&record, 0, sizeof record);
  record.angle = 0.7f;
  for (int i = 0; i < 16; i++) {
    record.a[i] = 0.25f * static_cast<float>(i) - 1.5f;
    record.b[i] = 1.0f / static_cast<float>(i + 3);
  }
  record.player = port_addr(p);
  record.colour = 0x80FF4001u;
}

}  // namespace

SCENARIO(rule_module_named_imports) {
  if (port_test::scenario_usage("usage: rule_module_named_imports FIXTURE_DIR\n")) return;
  char path[512];
  snprintf(path, sizeof path, "%s/named_routines.wasm", port_test::scenario_argv[0]);
  uint32_t message = port_rules_load(path, "named-pack");
  if (message != 0) printf("refused: %s\n", port_at<char>(message));
  ASSERT_TRUE(message == 0);
  EXPECT_EQ(port_rule_hook_on[10], 1);

  // The game's own calls.
  PLW* p = players();
  inputs(p);
  float sine = flSin(record.angle);
  float product[16];
  int32_t product_result = flmatMul(product, record.a, record.b);
  pl_ism_set(p);
  atck_calc(p);
  uint8_t groove[groove_bytes];
  memcpy(groove, reinterpret_cast<uint8_t*>(p) + groove_first, groove_bytes);
  int16_t damage = dm_buff;
  uint32_t converted = flPS2ConvColor(record.colour, 0);
  EXPECT_NE(converted, record.colour);
  EXPECT_NE(damage, damage_in);
  EXPECT_NE(groove[0], 0xAA);

  // The same through the module's imports.
  p = players();
  inputs(p);
  EXPECT_EQ(dm_die_ck(reinterpret_cast<PLW*>(&record), 7), 7);
  EXPECT_EQ(memcmp(&record.sine, &sine, sizeof sine), 0);
  EXPECT_EQ(memcmp(record.product, product, sizeof product), 0);
  EXPECT_EQ(record.product_result, product_result);
  EXPECT_EQ(memcmp(reinterpret_cast<uint8_t*>(p) + groove_first, groove, groove_bytes), 0);
  EXPECT_EQ(dm_buff, damage);
  EXPECT_EQ(record.converted, converted);
  printf("sine %.6f damage %d -> %d\n", sine, damage_in, damage);
  port_rules_reset();
  port_test::scenario_finish("named imports");
}

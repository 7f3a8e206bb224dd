// The histories of tools/make_cmdbuff_cases.py: each line fills the input buffer and a side byte,
// draws it with cmdbuffsubput and compares every sprite call (texture pair, both corners, bit for
// bit) with the generator's.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/command_buffer_display.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

namespace {

constexpr uint32_t max_sprites = 80;  // ten rows of an arrow and seven buttons
constexpr uint32_t sprite_words = 13;

uint32_t got[max_sprites][sprite_words];
uint32_t got_count;

void rec_sprite(uint32_t texture, const SPRITE_REC* r) {
  if (got_count < max_sprites) {
    uint32_t* g = got[got_count];
    g[0] = texture;
    memcpy(&g[1], &r->corner[0], 24);
    memcpy(&g[7], &r->corner[1], 24);
  }
  got_count++;
}

// "c SIDE IN0..IN9 = N WORDS...": every number of the line after the tag.
uint32_t numbers(char* line, uint32_t* out, uint32_t cap) {
  char* save = nullptr;
  strtok_r(line, " \n", &save);
  uint32_t n = 0;
  for (char* t = strtok_r(nullptr, " \n", &save); t && n < cap; t = strtok_r(nullptr, " \n", &save)) {
    if (strcmp(t, "=") != 0) out[n++] = static_cast<uint32_t>(strtoul(t, nullptr, 0));
  }
  return n;
}

}  // namespace

SCENARIO(cmdbuff_cases) {
  if (port_test::scenario_usage("usage: cmdbuff_cases DIR\n")) return;
  char path[512];
  snprintf(path, sizeof path, "%s/draw.txt", port_test::scenario_argv[0]);
  FILE* f = fopen(path, "r");
  ASSERT_TRUE(f != nullptr);
  static char line[16384];
  static uint32_t v[12 + max_sprites * sprite_words];
  uint32_t histories = 0;
  player_test::fresh_pair();
  PLW* p = &player_work[0];
  port_test::bind(cmdbuff_call::calls.vorqSprPut, rec_sprite);
  while (fgets(line, sizeof line, f)) {
    CASE("history", histories);
    uint32_t n = numbers(line, v, sizeof v / sizeof v[0]);
    ASSERT_TRUE(n >= 12 && n == 12 + v[11] * sprite_words);
    p->side_no = static_cast<uint8_t>(v[0]);
    for (uint32_t i = 0; i < cmd_buff_entries; i++) cmd_buff[i] = {1, static_cast<uint16_t>(v[1 + i])};
    got_count = 0;
    cmdbuffsubput(p);
    if (!EXPECT_EQ(got_count, v[11])) continue;
    for (uint32_t s = 0; s < got_count; s++) {
      for (uint32_t w = 0; w < sprite_words; w++) EXPECT_EQ(got[s][w], v[12 + s * sprite_words + w]);
    }
    histories++;
  }
  fclose(f);
  CASE(nullptr, 0);
  port_test::unbind(cmdbuff_call::calls.vorqSprPut);
  CmdBuffInit();
  if (port_test::current_failed) return;
  char done[64];
  snprintf(done, sizeof done, "cmdbuff cases ok: %u histories\n", histories);
  port_test::write(done);
}

// Fog: the falloff table by index, the render states on and off, fog numbers from the tables
// (stage 0x04 by round, -1 and bad numbers off); the six light presets into acr_light and the
// three lights.
#include <string.h>

#include "data_symbols.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/stages/fog_light.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/stages/stage_fixture.h"

using namespace stage_test;

namespace {

// The reference aliases the raw fog_w storage, so a field written here is what the fog code reads,
// and a memset of fog_w changes every field at once.
FOG_WORK& fog() { return *reinterpret_cast<FOG_WORK*>(fog_w); }

// Fog number 2: index 0x23, colour 0x102030, density 950.
void fog_number_two() {
  // The colour table holds three bytes per fog number, so number 2 starts at cell 6. The bytes
  // join with the first one highest: 0x10, 0x20, 0x30 give 0x102030.
  fog_fogi_init_tbl[2] = 0x23;
  fog_color_init_tbl[6] = 0x10;
  fog_color_init_tbl[7] = 0x20;
  fog_color_init_tbl[8] = 0x30;
  fog_fdensity_init_tbl[2] = 950.0f;
}

// Off is a full set of values, not just a cleared colour: start and end must both stand at ten
// million as well.
bool fog_is_off() { return flFogColor == 0 && flFogStart == 10000000.0f && flFogEnd == 10000000.0f; }

}  // namespace

TEST(fog_light, falloff_table) {
  struct row {
    int32_t f;
    float head[4];
    // The first head_n entries are compared exactly. After them, entries below zeros_from must be
    // nonzero and the rest zero, so 129 means that no zero is expected in the whole table.
    int32_t head_n, zeros_from;
  } rows[] = {
      {0, {0.0f, 0.0f, 0.0f, 0.0f}, 4, 0},
      {-3, {0.0f, 0.0f, 0.0f, 0.0f}, 4, 0},
      {1, {1.0f, 0.0f, 0.0f, 0.0f}, 4, 1},
      {4, {1.0f, 0.75f, 0.5f, 0.25f}, 4, 4},
      {200, {1.0f}, 1, 129},  // longer than the table: every entry above 0
  };
  for (const row& r : rows) {
    CASE("f", r.f);
    // The fill reads as a huge nonzero float, so an entry that should be zero but was never
    // written counts as wrong.
    memset(fog_w, 0x7F, sizeof fog_w);
    fog().index = r.f;
    fog_table_set();
    for (int32_t i = 0; i < r.head_n; i++) EXPECT_EQ(fog().falloff[i], r.head[i]);
    int32_t wrong = 0;
    // Adds one whenever "is nonzero" and "lies before zeros_from" disagree. For index 4 the head
    // covers 1, 0.75, 0.5 and 0.25, and entries 4 to 128 must all be zero.
    for (int32_t i = r.head_n; i < 129; i++) wrong += (fog().falloff[i] != 0.0f) != (i < r.zeros_from);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(fog().data532[0], 0x7F);  // nothing past the table
  }
}

TEST(fog_light, render_states) {
  memset(fog_w, 0, sizeof fog_w);
  fog().on = 1;
  fog().index = 0x23;
  fog().colour = 0x102030;
  fog().density = 950.0f;
  fog_enable_set();
  // The expected value is the colour with 0x46 in the top byte. The density field supplies the fog
  // end, while the start is 200.
  EXPECT_EQ(flFogColor, 0x46102030u);
  EXPECT_EQ(flFogStart, 200.0f);
  EXPECT_EQ(flFogEnd, 950.0f);
  // Only the on field changes; index, colour and density keep their values, so the off state must
  // come from that field alone.
  fog().on = 0;
  fog_enable_set();
  EXPECT_TRUE(fog_is_off());
}

TEST(fog_light, fog_numbers_from_the_tables) {
  fresh_stage(0);
  fog_number_two();
  // The lookup has two steps: the argument picks a cell of fog_tbl, and the number in that cell
  // picks the index, colour and density.
  fog_tbl[3] = 2;
  fog_init(3);
  EXPECT_EQ(fog().on, 1);
  EXPECT_EQ(fog().number, 2);
  EXPECT_EQ(fog().index, 0x23);
  EXPECT_EQ(fog().colour, 0x102030u);
  EXPECT_EQ(fog().density, 950.0f);
  EXPECT_EQ(fog().falloff[0], 1.0f);
  // Index 0x23 is 35, so entry 34 is the last one above zero and entry 35 the first at zero.
  EXPECT_TRUE(fog().falloff[34] > 0.0f);
  EXPECT_EQ(fog().falloff[35], 0.0f);
  EXPECT_EQ(flFogColor, 0x46102030u);
  // -1 switches fog off and rebuilds the table from the index already there.
  fog_tbl[4] = -1;
  // A value the falloff never produces; finding 1.0 here afterwards proves that the table was
  // rebuilt even though fog went off.
  fog().falloff[0] = 5.0f;
  fog_init(4);
  EXPECT_EQ(fog().on, 0);
  EXPECT_EQ(fog().number, -1);
  EXPECT_EQ(fog().falloff[0], 1.0f);
  EXPECT_TRUE(fog_is_off());
  // A number past the density table and a cell past fog_tbl switch it off too.
  struct row {
    const char* label;
    // n is the argument of fog_init, and cell is the fog number stored there first.
    int32_t n;
    int8_t cell;
    const char* hole;
  } rows[] = {{"fog number 12", 5, 12, "fog number outside 0..11"},
              {"fog number -2", 5, -2, "fog number outside 0..11"},
              {"fog_tbl cell 40", 40, 0, "fog_tbl[40]"}};
  for (const row& r : rows) {
    CASE(r.label, r.n);
    // Cell 3 still holds number 2, so each row starts with fog on and the off state checked below
    // comes from the bad call.
    fog_init(3);
    // fog_tbl has 32 cells, so for n = 40 nothing is stored and the argument itself is what is out
    // of range.
    if (r.n < 32) fog_tbl[r.n] = r.cell;
    // Hole counts carry over between rows that share a text, so the check is for one more than
    // before.
    uint32_t holes = flow_test::hole_calls(r.hole);
    fog_init(r.n);
    EXPECT_EQ(fog().on, 0);
    EXPECT_EQ(fog().number, -1);
    EXPECT_TRUE(fog_is_off());
    EXPECT_EQ(flow_test::hole_calls(r.hole), holes + 1);
  }
}

TEST(fog_light, stage_fog_by_stage_and_round) {
  struct row {
    int32_t stage;
    uint8_t round;
    int8_t expected;  // the fog number of the cell the stage takes
  } rows[] = {{2, 0, 10}, {10, 3, 18}, {4, 0, 12}, {4, 1, 19}, {4, 0xFF, 12}};
  for (const row& r : rows) {
    CASE("stage", r.stage);
    fresh_stage(r.stage);
    sys_work()->round_no = r.round;
    // Cell c holds c % 12, which keeps each number inside 0..11. The expected column is a cell
    // index reduced the same way: cell 18 gives 6 and cell 19 gives 7. For stage 4, round 1 moves
    // from cell 12 to 19, while round 0xFF stays at 12.
    for (int8_t c = 0; c < 32; c++) fog_tbl[c] = static_cast<int8_t>(c % 12);
    fog_set_stage();
    EXPECT_EQ(fog().number, r.expected % 12);
  }
  CASE(nullptr, -1);
  fresh_stage(0x0b);
  fog_set_stage();
  EXPECT_EQ(fog().on, 0);
}

TEST(fog_light, light_presets) {
  // Each entry gets its own value, so a wrong row or component shows up. The colour tables hold
  // four floats for each of six presets, the direction table three.
  for (int32_t i = 0; i < 24; i++) {
    default_light_dfs[i] = 100.0f + static_cast<float>(i);
    default_light_amb[i] = 200.0f + static_cast<float>(i);
  }
  for (int32_t i = 0; i < 18; i++) default_light_dir[i] = 1.0f + static_cast<float>(i);
  for (int32_t preset = 0; preset < 6; preset++) {
    CASE("preset", preset);
    // Two different fill patterns tell bytes light_set wrote from bytes it left alone.
    memset(&acr_light, 0x3C, sizeof acr_light);
    memset(flLIGHT, 0x5A, sizeof flLIGHT);
    light_set(preset);
    const float* dfs = &default_light_dfs[4 * preset];
    const float* amb = &default_light_amb[4 * preset];
    const float* dir = &default_light_dir[3 * preset];
    // The table keeps the fourth component first. Preset 1 reads 104, 105, 106, 107 and must store
    // 105, 106, 107, 104.
    EXPECT_EQ(memcmp(acr_light.diffuse, dfs + 1, 12), 0);
    EXPECT_EQ(acr_light.diffuse[3], dfs[0]);
    EXPECT_EQ(memcmp(acr_light.ambient, amb + 1, 12), 0);
    EXPECT_EQ(acr_light.ambient[3], amb[0]);
    for (int32_t k = 0; k < 3; k++) {
      // One table row feeds both vectors: the position takes it as it is, the direction with its
      // sign turned.
      EXPECT_EQ(acr_light.direction[k], -dir[k]);
      EXPECT_EQ(acr_light.position[k], dir[k]);
    }
    // The bytes the library's own light set-up owns stay.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&acr_light);
    EXPECT_EQ(bytes[0], 0x3C);
    EXPECT_EQ(bytes[20], 0x3C);
    EXPECT_EQ(bytes[35], 0x3C);
    EXPECT_EQ(bytes[76], 0x3C);
    EXPECT_EQ(bytes[95], 0x3C);
    EXPECT_EQ(memcmp(flLIGHT[0].diffuse, acr_light.diffuse, 16), 0);
    // Presets 0, 2 and 5 give lights 1 and 2 the same diffuse and ambient as light 0; for 1, 3 and
    // 4 those two lights must be all zero.
    const bool even = preset == 0 || preset == 2 || preset == 5;
    const float dark[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int32_t n = 1; n < 3; n++) {
      EXPECT_EQ(memcmp(flLIGHT[n].diffuse, even ? acr_light.diffuse : dark, 16), 0);
      EXPECT_EQ(memcmp(flLIGHT[n].ambient, even ? acr_light.ambient : dark, 16), 0);
    }
  }
  CASE(nullptr, -1);
  // Numbers past the presets change nothing.
  uint8_t acr_before[96], lights_before[sizeof flLIGHT];
  // The baseline is what preset 5 left behind, so the two calls below, one just past each end of
  // the range, must not alter a byte of it.
  memcpy(acr_before, &acr_light, sizeof acr_before);
  memcpy(lights_before, flLIGHT, sizeof lights_before);
  light_set(6);
  light_set(-1);
  EXPECT_EQ(memcmp(acr_before, &acr_light, sizeof acr_before), 0);
  EXPECT_EQ(memcmp(lights_before, flLIGHT, sizeof lights_before), 0);
}

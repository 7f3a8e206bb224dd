// The normal-attack dispatchers: the handler every stance, kind and step of every character
// reaches, worked out here from the tables' numbers, counts, naming rule and exceptions; the
// crouching flag by shape; steps and ids past the tables; character 0x23's voice memory.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/player/char_cell.h"
#include "game/player/step_table.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/player/dispatch_fixture.h"
#include "tests/module/player/player_fixture.h"

using dispatch_test::fresh;
using dispatch_test::hole_reached;

namespace {

// By character: L and count of the standing punch, standing kick, crouching punch, crouching
// kick and air tables (0, 0 for none).
constexpr uint16_t rows[48][10] = {
    {184, 4, 185, 4, 186, 2, 187, 2, 0, 0},  // 0x00
    {160, 2, 161, 2, 162, 2, 163, 2, 0, 0},  // 0x01
    {234, 2, 235, 6, 236, 2, 237, 4, 238, 3},  // 0x02
    {113, 2, 114, 7, 115, 2, 116, 2, 0, 0},  // 0x03
    {188, 2, 189, 2, 190, 2, 191, 2, 0, 0},  // 0x04
    {106, 2, 107, 2, 108, 2, 109, 3, 110, 1},  // 0x05
    {91, 2, 92, 2, 93, 2, 94, 2, 95, 1},  // 0x06
    {87, 2, 88, 2, 89, 2, 90, 2, 0, 0},  // 0x07
    {196, 2, 197, 8, 198, 2, 199, 3, 0, 0},  // 0x08
    {103, 2, 104, 3, 105, 2, 106, 2, 0, 0},  // 0x09
    {205, 2, 206, 2, 207, 2, 208, 5, 209, 2},  // 0x0a
    {194, 2, 195, 2, 196, 2, 197, 2, 0, 0},  // 0x0b
    {118, 2, 119, 2, 120, 2, 121, 2, 0, 0},  // 0x0c
    {106, 3, 107, 2, 108, 2, 109, 2, 110, 2},  // 0x0d
    {126, 2, 127, 2, 128, 2, 129, 2, 130, 4},  // 0x0e
    {104, 4, 105, 4, 106, 2, 107, 2, 108, 2},  // 0x0f
    {155, 2, 156, 2, 157, 2, 158, 2, 159, 1},  // 0x10
    {244, 3, 245, 2, 246, 2, 247, 2, 0, 0},  // 0x11
    {168, 3, 169, 2, 170, 3, 171, 2, 0, 0},  // 0x12
    {131, 2, 132, 2, 133, 2, 134, 2, 0, 0},  // 0x13
    {119, 2, 120, 3, 121, 2, 122, 3, 0, 0},  // 0x14
    {116, 2, 117, 3, 118, 2, 119, 2, 0, 0},  // 0x15
    {195, 4, 196, 3, 197, 2, 198, 2, 0, 0},  // 0x16
    {214, 2, 215, 2, 216, 2, 217, 2, 0, 0},  // 0x17
    {123, 2, 124, 3, 125, 2, 126, 2, 0, 0},  // 0x18
    {154, 2, 155, 2, 156, 2, 157, 2, 0, 0},  // 0x19
    {174, 2, 175, 2, 176, 2, 177, 2, 0, 0},  // 0x1a
    {125, 2, 126, 4, 127, 2, 128, 2, 129, 3},  // 0x1b
    {138, 2, 139, 5, 140, 2, 141, 2, 0, 0},  // 0x1c
    {112, 2, 113, 2, 114, 2, 115, 6, 0, 0},  // 0x1d
    {140, 2, 141, 3, 142, 3, 143, 2, 0, 0},  // 0x1e
    {99, 3, 100, 2, 101, 2, 102, 2, 0, 0},  // 0x1f
    {96, 2, 97, 2, 98, 2, 99, 2, 100, 1},  // 0x20
    {170, 2, 171, 2, 172, 2, 173, 2, 0, 0},  // 0x21
    {142, 2, 143, 4, 144, 2, 145, 3, 0, 0},  // 0x22
    {165, 2, 166, 2, 167, 2, 168, 2, 0, 0},  // 0x23
    {155, 7, 156, 3, 157, 2, 158, 2, 0, 0},  // 0x24
    {97, 2, 98, 3, 99, 2, 100, 3, 0, 0},  // 0x25
    {98, 3, 99, 3, 100, 2, 101, 2, 102, 2},  // 0x26
    {171, 3, 172, 3, 173, 3, 174, 2, 0, 0},  // 0x27
    {130, 3, 131, 3, 132, 3, 133, 2, 0, 0},  // 0x28
    {208, 2, 209, 3, 210, 3, 211, 2, 0, 0},  // 0x29
    {194, 3, 195, 3, 196, 2, 197, 2, 0, 0},  // 0x2a
    {167, 3, 168, 4, 169, 2, 170, 3, 0, 0},  // 0x2b
    {201, 8, 202, 7, 203, 2, 204, 3, 205, 2},  // 0x2c
    {109, 4, 110, 2, 111, 2, 112, 2, 113, 2},  // 0x2d
    {130, 2, 131, 2, 132, 2, 133, 2, 0, 0},  // 0x2e
    {302, 2, 303, 3, 304, 2, 305, 3, 0, 0},  // 0x2f
};

// Shapes by character: A stand or crouch, B with air table in stance 2 and nothing above, C air
// table from stance 2 up, D as C clearing the crouching flag, E as A with the voice rule.
constexpr char shapes[] = "AABAABBAAABAABBB" "CAAAAAAAAAABAAAA" "CAAEAADAAAAADBAA";

constexpr uint32_t t_np = pl_atck_stand_punch, t_nk = pl_atck_stand_kick, t_sp = pl_atck_crouch_punch,
                   t_sk = pl_atck_crouch_kick, t_air = pl_atck_air;
constexpr const char* stems[] = {"nml_p", "nml_k", "sit_p", "sit_k"};
constexpr const char* table_stems[] = {"np", "nk", "sp", "sk", "jatck"};

struct exception_cell {
  uint8_t c;
  uint32_t t, n;
  const char* name;
};
constexpr exception_cell exceptions[] = {
    {0x03, t_nk, 4, "pl_suki_move"},  {0x08, t_nk, 4, "pl_suki_move"},  {0x08, t_nk, 7, "pl_suki_move"},
    {0x0f, t_nk, 3, "pl_suki_move"},  {0x0a, t_sk, 4, "pl_atck_move"},  {0x1c, t_nk, 4, "pl_atck_move"},
    {0x2c, t_air, 1, "pl_atck_move"}, {0x1d, t_sk, 2, "pl1d_sliding0"}, {0x1d, t_sk, 3, "pl1d_sliding1"},
    {0x1d, t_sk, 4, "pl1d_sliding2"}, {0x1d, t_sk, 5, "pl1d_sliding3"}, {0x25, t_sk, 2, "pl25_nml_k02"},
};

bool own_first(uint32_t c, uint32_t t) {
  if (c == 0x21 || (c >= 0x23 && c <= 0x2a)) return true;
  return (c == 0x07 && t == t_sp) || (c == 0x0b && t == t_nk);
}

const char* expected_cell(uint32_t c, uint32_t t, uint32_t n) {
  static char name[32];
  for (const exception_cell& e : exceptions) {
    if (e.c == c && e.t == t && e.n == n) return e.name;
  }
  if (t == t_air) {
    snprintf(name, sizeof name, "pl%02x_jatck%02x", c, n);
  } else if (n == 1 && !own_first(c, t)) {
    return "pl_atck_move";
  } else {
    snprintf(name, sizeof name, "pl%02x_%s%02x", c, stems[t], n);
  }
  return name;
}

const char* table_name(uint32_t c, uint32_t t) {
  static char name[32];
  snprintf(name, sizeof name, "pl%02x_%s_tbl__%u", c, table_stems[t], rows[c][2 * t]);
  return name;
}

constexpr int32_t none = -1, unchanged = -1;

// The table a shape runs for a stance and kind (none: no call) and what it leaves in +439.
void choice(char shape, uint32_t stance, uint32_t kind, int32_t* t, int32_t* flag) {
  uint32_t ground = stance == 0 ? (kind == 0 ? t_np : t_nk) : (kind == 0 ? t_sp : t_sk);
  *flag = stance == 0 ? 0 : 1;
  *t = static_cast<int32_t>(ground);
  if (stance < 2 || shape == 'A' || shape == 'E') return;
  *t = shape == 'B' && stance >= 3 ? none : static_cast<int32_t>(t_air);
  *flag = shape == 'D' ? 0 : unchanged;
}

constexpr uint8_t sentinel = 0x55;
// The kind byte is tested for zero only.
constexpr uint32_t kinds[] = {0, 1, 0x80};

const char* dispatch(PLW* p) {
  return hole_reached([p] { pl_char_cell_call(pl_mv05_jmp, p, "pl_mv05_jmp"); });
}

}  // namespace

TEST(attack_dispatch, tables_carry_their_numbers_and_counts) {
  port_apply_fixups(port_fixup_list1);
  for (uint32_t c = 0; c < 48; c++) {
    char name[32];
    snprintf(name, sizeof name, "pl%02x_atck", c);
    CASE("character", c);
    EXPECT_EQ(pl_mv05_jmp[c], port_function_slot(name));
    for (uint32_t t = t_np; t <= t_air; t++) {
      CASE("character and table", 10 * c + t);
      const pl_step_table& s = pl_atck_tables[c][t];
      EXPECT_EQ(s.count, rows[c][2 * t + 1]);
      if (rows[c][2 * t + 1] == 0) continue;
      EXPECT_STREQ(s.name, table_name(c, t));
      EXPECT_EQ(s.address, port_data_symbol_address(table_name(c, t)));
    }
  }
  CASE(nullptr, 0);
}

TEST(attack_dispatch, every_stance_kind_and_step_reaches_its_handler) {
  for (uint32_t c = 0; c < 48; c++) {
    for (uint32_t stance = 0; stance < 4; stance++) {
      for (uint32_t kind : kinds) {
        int32_t t, flag;
        choice(shapes[c], stance, kind, &t, &flag);
        uint32_t steps = t == none ? 1 : rows[c][2 * t + 1];
        for (uint32_t n = 0; n < steps; n++) {
          CASE("character, stance, kind, step", c * 10000 + stance * 1000 + kind * 10 + n);
          PLW* p = fresh(static_cast<uint8_t>(c));
          p->attack_stance = static_cast<uint8_t>(stance);
          p->attack_kind = static_cast<uint8_t>(kind);
          p->wk.rtn[2] = static_cast<uint8_t>(t == none ? 1 : n);
          p->crouching = sentinel;
          const char* hole = dispatch(p);
          if (t == none) {
            EXPECT_TRUE(hole == nullptr);
            EXPECT_EQ(p->wk.rtn[2], 1);
          } else if (const char* cell = expected_cell(c, static_cast<uint32_t>(t), n); port_function_slot(cell) != 0) {
            // A built step: its slot stands in the cell.
            const pl_step_table& s = pl_atck_tables[c][t];
            EXPECT_EQ(port_at<const uint32_t>(s.address)[n], port_function_slot(cell));
          } else {
            EXPECT_STREQ(hole, cell);
          }
          // The last step of 0x02's hopping crouching kick stands the player up itself, and so do
          // the dives of 0x0d, 0x0f, 0x1b and 0x2d, which start on the floor here and land at once;
          // 0x12's down-forward heavy punch plays standing from the crouching table.
          const char* run = t != none ? expected_cell(c, static_cast<uint32_t>(t), n) : "";
          bool stands_up = strcmp(run, "pl02_sit_k03") == 0 || strcmp(run, "pl0d_jatck00") == 0 ||
                           strcmp(run, "pl0f_jatck00") == 0 || strcmp(run, "pl12_sit_p02") == 0 ||
                           strcmp(run, "pl1b_jatck00") == 0 || strcmp(run, "pl2d_jatck00") == 0;
          EXPECT_EQ(p->crouching, stands_up ? 0 : flag == unchanged ? sentinel : flag);
        }
      }
    }
  }
  CASE(nullptr, 0);
}

TEST(attack_dispatch, steps_and_ids_past_the_tables_are_holes_of_table_and_index) {
  struct row {
    uint8_t c, stance, kind, step;
    const char* hole;
  } rows_past[] = {
      {0x00, 0, 0, 4, "pl00_np_tbl__184[4]"},      // one past the filled cells
      {0x00, 1, 1, 0xFF, "pl00_sk_tbl__187[-1]"},  // the step byte is signed
      {0x2c, 3, 1, 2, "pl2c_jatck_tbl__205[2]"},
      {0x30, 0, 0, 0, "pl_mv05_jmp[48]"},
      {0xFF, 0, 0, 0, "pl_mv05_jmp[255]"},
  };
  for (const row& r : rows_past) {
    CASE(r.hole, r.c);
    PLW* p = fresh(r.c);
    p->attack_stance = r.stance;
    p->attack_kind = r.kind;
    p->wk.rtn[2] = r.step;
    EXPECT_STREQ(dispatch(p), r.hole);
    EXPECT_EQ(p->wk.rtn[2], r.step);
  }
  CASE(nullptr, 0);
}

namespace {

// Frame records of character 0x23: two voiced, one silent.
CHAR_FRAME frames[3];
uint32_t frame(uint32_t i) { return port_addr(&frames[i]); }
uint32_t next_frame;
uint32_t voice_memory(const PLW* p) {
  uint32_t v;
  memcpy(&v, &p->char_work[0], 4);
  return v;
}
// A step that leaves the animation as it is, and one that changes it.
int32_t keep_animation(PLW*) { return 0; }
int32_t change_animation(PLW* p) {
  p->wk.frame = next_frame;
  return 0;
}

}  // namespace

TEST(attack_dispatch, character_23_voices_each_record_once_while_it_stays) {
  using namespace player_test;
  memset(frames, 0, sizeof frames);
  frames[0].voice23 = 5;
  frames[1].voice23 = 7;
  struct row {
    const char* label;
    uint8_t step;
    uint32_t shown[4];  // frame record current after each call: 0, 1, 2, or 3 for outside memory
    int32_t voices[4];  // voice requested by each call, -1 none
  } rows_voice[] = {
      {"a voiced record for several frames", 1, {0, 0, 0, 0}, {5, -1, -1, -1}},
      {"two voiced records in a row", 1, {0, 1, 1, 0}, {5, 7, -1, 5}},
      {"a silent record between two showings", 1, {0, 2, 0, 0}, {5, -1, 5, -1}},
      {"step 0 forgets the last record", 0, {0, 0, 1, 1}, {5, 5, 7, 7}},
      {"a frame outside memory carries no voice", 1, {0, 3, 0, 3}, {5, -1, 5, -1}},
  };
  for (const row& r : rows_voice) {
    PLW* p = fresh(0x23);
    // The normals' own steps are set aside, so each row shows the frame records it names.
    pl23_np_tbl__165[0] = port_slot_of(&keep_animation);
    pl23_np_tbl__165[1] = port_slot_of(&keep_animation);
    p->wk.rtn[2] = r.step;
    for (uint32_t i = 0; i < 4; i++) {
      CASE(r.label, i);
      p->wk.frame = r.shown[i] == 3 ? 0xFFFFFFF0u : frame(r.shown[i]);
      watch_sounds(true);
      pl23_atck(p);
      unwatch_sounds();
      ASSERT_EQ(request_count, r.voices[i] < 0 ? 0 : 1);
      if (r.voices[i] >= 0) EXPECT_EQ(requests[0].id, r.voices[i]);
      uint32_t kept = r.shown[i] == 3 || frames[r.shown[i]].voice23 == 0 ? 0 : p->wk.frame;
      EXPECT_EQ(voice_memory(p), kept);
    }
  }
  CASE(nullptr, 0);

  // The record is read after the step, which may start another animation.
  PLW* p = fresh(0x23);
  pl23_np_tbl__165[1] = port_slot_of(&change_animation);
  p->wk.rtn[2] = 1;
  p->wk.frame = frame(0);
  next_frame = frame(1);
  watch_sounds(true);
  pl23_atck(p);
  pl23_atck(p);
  unwatch_sounds();
  ASSERT_EQ(request_count, 1);
  EXPECT_EQ(requests[0].id, 7);
  port_apply_fixups(port_fixup_list1);
}

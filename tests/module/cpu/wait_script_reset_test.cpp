// The two restarts at the wait script, over a CPU file whose level-1 script is the wait script:
// what each rewinds, what error_to_taiki reads and runs, and a script outside module memory.
#include <string.h>

#include "tests/module/cpu/cpu_fixture.h"
#include "tests/module/framework/module_test.h"

using namespace cpu_test;

namespace {

// Tables at 32; the level table's four offsets from itself, then the scripts: level 1's is a
// header word 0x0005 and a wait of 3 frames.
const uint8_t wait_file[] = {
    32, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0, 32, 0, 0, 0,
    16, 0, 0, 0, 24, 0, 0, 0, 16, 0, 0, 0, 16, 0, 0, 0,
    0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
};
constexpr uint32_t level1_script = 32 + 24;

PLW* reading_player() {
  PLW* p = fresh(wait_file, sizeof wait_file);
  p->cpu_read_pos = 0x1234;
  p->cpu_saved_pos[0] = p->cpu_saved_pos[1] = 0x5678;
  p->cpu_avoid_lock = 1;
  p->cpu_switch_depth = 2;
  p->cpu_if_depth = 3;
  p->cpu_reset_kind = 9;
  script_a0 = 0x42;
  a0_cnt = 7;
  return p;
}

}  // namespace

TEST(wait_script_reset, taiki_reset_rewinds_all_but_the_read_position) {
  PLW* p = reading_player();
  uint32_t s = port_addr(file) + level1_script;
  EXPECT_EQ(taiki_reset(p), 0);
  EXPECT_EQ(p->cpu_script_start, s + 2);
  EXPECT_EQ(p->cpu_saved_pos[0], s + 2);
  EXPECT_EQ(p->cpu_saved_pos[1], 0x5678u);
  EXPECT_EQ(p->cpu_read_pos, 0x1234u);
  EXPECT_EQ(p->cpu_reset_kind, 5);
  EXPECT_EQ(script_a0, s);
  EXPECT_EQ(a0_cnt, 2);
  EXPECT_EQ(a0_cnt2, 1);
  EXPECT_EQ(a0_rem, 0);
  EXPECT_EQ(p->cpu_avoid_lock, 0);
  EXPECT_EQ(p->cpu_switch_depth, 0);
  EXPECT_EQ(p->cpu_if_depth, 0);
  EXPECT_EQ(actions, 0);
}

TEST(wait_script_reset, error_to_taiki_records_rewinds_reads_and_runs_the_action) {
  static const int32_t codes[] = {0, 7};
  for (int32_t code : codes) {
    CASE("code", code);
    PLW* p = reading_player();
    em_err_w[1] = 99;
    p->cpu_action = 3;
    uint32_t s = port_addr(file) + level1_script;
    EXPECT_EQ(error_to_taiki(p, code), 0);
    EXPECT_EQ(em_err_w[1], code);
    EXPECT_EQ(em_err_w[0], 0);
    EXPECT_EQ(p->cpu_script_start, s + 2);
    // The one instruction at S + 2 was read: its word, and the position after its operand, which
    // the read also keeps as the wait stance's.
    EXPECT_EQ(p->cpu_word, 0x0000);
    EXPECT_EQ(p->cpu_read_pos, s + 6);
    EXPECT_EQ(p->cpu_saved_pos[0], s + 6);
    EXPECT_EQ(actions, 1);
  }
  CASE(nullptr, 0);
}

TEST(wait_script_reset, a_script_outside_module_memory_rewinds_nothing) {
  PLW* p = reading_player();
  data_record[8] = 0xFFFFFFF0u;
  uint32_t holes = hole_calls("taiki_reset: wait script outside module memory");
  taiki_reset(p);
  EXPECT_EQ(hole_calls("taiki_reset: wait script outside module memory"), holes + 1);
  EXPECT_EQ(p->cpu_saved_pos[0], 0x5678u);
  EXPECT_EQ(p->cpu_avoid_lock, 1);
  EXPECT_EQ(p->cpu_reset_kind, 9);
  EXPECT_EQ(script_a0, 0x42u);
  // An offset that leads past memory, for error_to_taiki: the code is still recorded.
  p = reading_player();
  *port_at<uint32_t>(data_record[8] + 4) = 0x7FFFFF00u;
  holes = hole_calls("error_to_taiki: wait script outside module memory");
  error_to_taiki(p, 4);
  EXPECT_EQ(hole_calls("error_to_taiki: wait script outside module memory"), holes + 1);
  EXPECT_EQ(em_err_w[1], 4);
  EXPECT_EQ(p->cpu_read_pos, 0x1234u);
  EXPECT_EQ(actions, 0);
}

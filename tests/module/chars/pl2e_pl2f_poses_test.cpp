// Fighters 0x2e and 0x2f's win and lose poses and intros stand in their tables' cells at boot,
// with the named flame creator in the guest symbol table; what they do is played in
// pl2e_pl2f_poses_scenarios.cpp.
#include <stdint.h>

#include "data_symbols.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/guest_image.h"
#include "tests/module/framework/module_test.h"

TEST(pl2e_pl2f_poses, every_pose_and_intro_step_is_built_into_its_cells) {
  const char* built[] = {
      "pl2e_win0",    "pl2e_win1",    "pl2e_win2",    "pl2e_win3",        "pl2e_appear0",     "pl2e_appear1",
      "pl2e_appear2", "pl2e_cpu_appear3", "pl2e_cpu_appear4", "pl2e_cpu_appear5", "pl2f_win0", "pl2f_win1",
      "pl2f_win2",    "pl2f_win3",    "pl2f_win30",   "pl2f_win31",       "pl2f_win35",       "pl2f_win310",
      "pl2f_win311",  "pl2f_win312",  "pl2f_win313",  "pl2f_win314",      "pl2f_win315",      "pl2f_win316",
      "pl2f_lose1",   "pl2f_lose2",   "pl2f_lose3",   "pl2f_lose30",      "pl2f_lose32",      "pl2f_lose33",
      "pl2f_lose34",  "pl2f_lose35",  "pl2f_lose36",  "pl2f_appear0",     "pl2f_appear1",     "pl2f_appear2",
      "pl2f_appear3", "vs2a_appear0", "vs2a_appear1", "vs2a_appear2",     "vs2a_appear3",     "vs2a_appear4",
      "vs2a_appear5", "vs2a_appear6", "Fesmar_fire_pull"};
  for (uint32_t i = 0; i < sizeof built / sizeof built[0]; i++) {
    CASE(built[i], i);
    EXPECT_TRUE(port_function_slot(built[i]) != 0);
  }
  CASE(nullptr, 0);
  // The CPU's set-up of move variant 1 is the lose pose's empty last step.
  port_apply_fixups(port_fixup_list1);
  EXPECT_EQ(em2f_sp_set_jmp__1642[1], port_function_slot("pl2f_lose36"));
  EXPECT_EQ(pl2f_lose_jmp__155[0], port_function_slot("pl2f_win0"));
}

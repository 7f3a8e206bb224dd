// The network load flag: the byte of the local user's side takes the low byte of the value.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/module_test.h"

TEST(com_load, sets_the_local_sides_byte_only) {
  uint32_t slot = port_function_slot("com_load_set");
  ASSERT_TRUE(slot != 0);
  memset(com_load_flag, 0x55, sizeof com_load_flag);
  USER_PL_ID = 0;
  port_slot_call<void(int32_t)>(slot, "com_load_set", 1);
  EXPECT_EQ(com_load_flag[0], 1);
  EXPECT_EQ(com_load_flag[1], 0x55);
  USER_PL_ID = 1;
  com_load_set(0x100);  // the low byte
  EXPECT_EQ(com_load_flag[1], 0);
  EXPECT_EQ(com_load_flag[0], 1);
  for (size_t i = 2; i < sizeof com_load_flag; i++) EXPECT_EQ(com_load_flag[i], 0x55);
  USER_PL_ID = 0;
}

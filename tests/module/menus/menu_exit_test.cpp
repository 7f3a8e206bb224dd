// The menu modes' exit: the mode select's set-up runs next with the menus' step bytes cleared,
// and the bytes around them are left alone.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/menus/menu_exit.h"
#include "tests/module/framework/module_test.h"

TEST(menu_exit, back_to_the_mode_select_set_up) {
  uint8_t* b = reinterpret_cast<uint8_t*>(sys_work());
  uint8_t kept[64];
  memcpy(kept, b, sizeof kept);
  memset(b, 0x5A, 64);
  demo_exit_sub();
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(b[1], 1);
  EXPECT_EQ(b[48], 128);
  for (int32_t i = 2; i < 24; i++) {
    CASE("cleared byte", i);
    EXPECT_EQ(b[i], 0);
  }
  for (int32_t i = 24; i < 64; i++) {
    CASE("kept byte", i);
    if (i != 48) EXPECT_EQ(b[i], 0x5A);
  }
  CASE(nullptr, 0);
  memcpy(b, kept, sizeof kept);
}

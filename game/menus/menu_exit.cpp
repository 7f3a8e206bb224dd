// The menu modes' common way back to the mode select (groove edit, colour edit, options, network
// and replay leave through it): the next frame runs the mode select from its set-up with every
// step byte of the menus at 0.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/menus/menu_exit.h"

namespace {
constexpr uint8_t menu_mode = 3;          // main_loop_jmp__50's MainMenu
constexpr uint8_t mode_select_init = 1;   // the mode select's set-up step
constexpr uint8_t entry_from_menus = 128; // SYSTEM_WORK +48
}  // namespace

extern "C" void demo_exit_sub() {
  SYSTEM_WORK* s = sys_work();
  uint8_t* b = reinterpret_cast<uint8_t*>(s);
  s->main_mode = menu_mode;
  s->entry_code = entry_from_menus;
  s->main_step = mode_select_init;
  memset(b + 2, 0, 6);   // +2 .. +7
  memset(b + 8, 0, 16);  // +8 .. +23
}

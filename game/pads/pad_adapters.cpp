// Signature adapters of the pad code: calls made through a declaration whose types differ from
// the callee's. Each reports its first use, then passes the call on.
#include "game/pads/game_pad.h"
#include "port/pads/pad_library.h"
#include "port/runtime/absent_services.h"

extern "C" {

int32_t mlPADGetALL__as__i32() {
  static uint8_t used;
  port_adapter_first_use(&used, "mlPADGetALL__as__i32");
  return mlPADGetALL();
}

void tarPADRead__as__void() {
  static uint8_t used;
  port_adapter_first_use(&used, "tarPADRead__as__void");
  tarPADRead();
}

// The option set-up and the command-record clear are not built yet: their calls are holes.
int32_t CS_ConfigSet__as__i32() {
  static uint8_t used;
  port_adapter_first_use(&used, "CS_ConfigSet__as__i32");
  return port_asm_hole("CS_ConfigSet");
}

int32_t pl_com_clr__as_i32_i32(int32_t) {
  static uint8_t used;
  port_adapter_first_use(&used, "pl_com_clr__as_i32_i32");
  return port_asm_hole("pl_com_clr");
}

}  // extern "C"

// net_dial_cancelled: the synthetic disc's data block loaded as at boot, then the connection table
// run once a frame from the dial-up with every service absent: the status never changes, so the
// dial polls until the player holds the cancel bit (from frame 200), then the hang-up hands the
// code 237 to the connection task. Prints each change of the connection step.
#include <stdio.h>

#include "data_symbols.h"
#include "game/net/connection.h"
#include "port/runtime/flip_count.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/table_call.h"
#include "tests/module/framework/module_test.h"

SCENARIO(net_dial_cancelled) {
  port_guest_image_init();
  COM_R_No_0 = com_step_dialing;
  COM_R_No_1 = COM_R_No_2 = COM_R_No_3 = 0;
  uint8_t step = COM_R_No_0;
  for (uint32_t frame = 1; frame <= 2000 && COM_R_No_0 != com_step_wait; frame++) {
    port_flip_count = frame;
    tk_dc_sw[1] = frame >= 200 ? 0x80 : 0;  // bit 15 of player 1's held word
    port_table_call<int32_t()>(com_jmp_tbl, COM_R_No_0, "com_jmp_tbl");
    if (COM_R_No_0 != step) {
      step = COM_R_No_0;
      printf("frame %u connection step %u error %u\n", frame, step, PPP_ErrorStatus);
    }
  }
  printf("dial-up ended: code %u, connection step %u, connected %u\n", COM_RET, COM_R_No_0, COMconnect);
}

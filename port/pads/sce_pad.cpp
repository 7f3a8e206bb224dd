// The console's pad services, answered from the port pad state: every pad is present and stable
// (unless a test forces its state) and reads as an analog pad with pressure (id 0x79).
#include <string.h>

#include "port/pads/pad_library.h"
#include "port/pads/pad_state.h"

const uint16_t pad_pressure_masks[12] = {
    pad_host_right, pad_host_left, pad_host_up, pad_host_down, pad_host_triangle, pad_host_circle,
    pad_host_cross, pad_host_square, pad_host_l1, pad_host_r1, pad_host_l2, pad_host_r2,
};

extern "C" {

int32_t scePadInit(int32_t) {
  port_pad_poll();
  return 1;
}

int32_t scePadPortOpen(int32_t, int32_t, uint32_t) { return 1; }

int32_t scePadGetState(int32_t port, int32_t) {
  int32_t forced = port_pad_test_states[port & 1];
  return forced >= 0 ? forced : 6;  // 6: stable
}

int32_t scePadGetReqState(int32_t, int32_t) { return 0; }

// Terms 1 and 2 ask for the current id.
int32_t scePadInfoMode(int32_t, int32_t, int32_t term, int32_t) { return term == 1 || term == 2 ? 7 : 0; }

int32_t scePadSetMainMode(int32_t, int32_t, int32_t, int32_t) { return 1; }
int32_t scePadEnterPressMode(int32_t, int32_t) { return 1; }
int32_t scePadInfoPressMode(int32_t, int32_t) { return 1; }
int32_t scePadSetActAlign(int32_t, int32_t, uint32_t) { return 1; }
int32_t scePadGetSlotMax(int32_t) { return 1; }

// Sent every time, changed or not: the host decides what a repeated value means.
int32_t scePadSetActDirect(int32_t port, int32_t, const uint8_t* data) {
  if (port_pad_live_on) port_pad_rumble(static_cast<uint32_t>(port) & 1, data[0], data[1]);
  return 1;
}

int32_t scePadRead(int32_t port, int32_t, PAD_RAW_DATA* data) {
  int p = port & 1;
  if (port_pad_test_raw_on[p]) {
    memcpy(data, port_pad_test_raw_blocks[p], sizeof *data);
    return 32;
  }
  uint32_t word = port_pad_button_words[p];
  memset(data, 0, sizeof *data);
  data->id = 0x79;
  // The console reports 0 for a held button.
  data->buttons[0] = static_cast<uint8_t>(~word);
  data->buttons[1] = static_cast<uint8_t>(~word >> 8);
  memcpy(&data->right_x, &port_pad_stick_words[p], 4);
  for (int i = 0; i < 12; i++) data->pressure[i] = word & pad_pressure_masks[i] ? 255 : 0;
  return 32;
}

}  // extern "C"

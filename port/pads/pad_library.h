// The console pad library as the game knows it, answered from the port pad state: the scePad
// services, and the console-specific read layer that turns the emulated raw blocks into the four
// converted records of tarpad_root. Pads 0 and 1 sit on console ports 0 and 1; 2 and 3 stay
// closed.
#pragma once
#include <stdint.h>

#include "port/pads/pad_records.h"

// One entry of the button map: internal bit 1 << k is the button of host mask `host`.
struct pad_button_entry {
  uint16_t host;
  uint8_t group;     // pressure group: 0 none, 1 directions, 2 face buttons, 3 shoulders
  uint8_t pressure;  // its byte in the raw block's pressure bytes (groups 1-3)
};

// Indexed by internal bit number 0..15.
extern const pad_button_entry pad_button_map[16];
// Host layout masks of the raw block's 12 pressure bytes, in their order.
extern const uint16_t pad_pressure_masks[12];
// Direction bits with opposite directions cancelled, indexed by up 1, down 2, left 4, right 8.
extern const uint8_t pad_dpad_cancel[16];
// Threshold 1, both dead zones 1.
extern const PS2PAD_CONFIG ps2pad_config_default;

extern "C" {

// Console services.
int32_t scePadInit(int32_t mode);
int32_t scePadPortOpen(int32_t port, int32_t slot, uint32_t buffer);
int32_t scePadGetState(int32_t port, int32_t slot);
int32_t scePadGetReqState(int32_t port, int32_t slot);
int32_t scePadInfoMode(int32_t port, int32_t slot, int32_t term, int32_t offset);
int32_t scePadSetMainMode(int32_t port, int32_t slot, int32_t offset, int32_t lock);
int32_t scePadEnterPressMode(int32_t port, int32_t slot);
int32_t scePadInfoPressMode(int32_t port, int32_t slot);
int32_t scePadSetActAlign(int32_t port, int32_t slot, uint32_t data);
// Sends the two motor bytes at `data` (small motor on or off, large motor level) to the host's
// rumble while live pad input is on; the slot is ignored. Returns 1.
int32_t scePadSetActDirect(int32_t port, int32_t slot, const uint8_t* data);
int32_t scePadGetSlotMax(int32_t port);
// Fills the 32-byte raw block at `data` from the port pad state; returns 32.
int32_t scePadRead(int32_t port, int32_t slot, PAD_RAW_DATA* data);

// The read layer.
int32_t PADRead_for_PS2(int32_t pad);
int32_t tarPADInit();
int32_t tarPADRead();
int32_t ps2PADWorkClear();
int32_t pad_port_open(int32_t port, int32_t slot, PAD_PORT_REC* rec);
int32_t tarPADFixedAnalogSelectSwitch(int32_t value);

}  // extern "C"

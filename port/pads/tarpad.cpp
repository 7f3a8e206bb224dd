// The console-specific read layer: each open pad walks the console library's set-up sequence,
// then its raw block is converted into its record of tarpad_root, from which the game's pad
// library builds everything else.
#include <string.h>

#include "data_symbols.h"
#include "port/pads/pad_library.h"
#include "port/pads/pad_state.h"
#include "port/pads/pad_stick.h"
#include "port/runtime/module_address.h"

// Internal bits and their pressure bytes; the internal order is the layout of every record above.
const pad_button_entry pad_button_map[16] = {
    {pad_host_up, 1, 2},       {pad_host_down, 1, 3},   {pad_host_left, 1, 1},  {pad_host_right, 1, 0},
    {pad_host_cross, 2, 6},    {pad_host_circle, 2, 5}, {pad_host_r2, 3, 11},   {pad_host_l2, 3, 10},
    {pad_host_square, 2, 7},   {pad_host_triangle, 2, 4}, {pad_host_r1, 3, 9},  {pad_host_l1, 3, 8},
    {pad_host_l3, 0, 0},       {pad_host_r3, 0, 0},     {pad_host_select, 0, 0}, {pad_host_start, 0, 0},
};

// Indexed by the four direction bits (up 1, down 2, left 4, right 8); opposite directions cancel
// and the rest survive. Up, down and left together are 7, which gives 4, left alone.
const uint8_t pad_dpad_cancel[16] = {0, 1, 2, 0, 4, 5, 6, 4, 8, 9, 10, 8, 0, 1, 2, 0};

const PS2PAD_CONFIG ps2pad_config_default = {1, 1, 1, 0};

namespace {

// The mode flag a pressure group needs; group 0 never reads pressure.
const uint8_t group_mode_flag[4] = {0, pad_mode_direction_pressure, pad_mode_face_pressure,
                                    pad_mode_shoulder_pressure};

constexpr uint8_t phase_start = 10;

// The set-up steps before reading; every step takes one read.
uint8_t next_phase(uint8_t phase) {
  // A phase that maps to itself has no step left, and PADRead_for_PS2 takes that as leave to read.
  // From 10 the path is 70, 76, 77, 90, so the fifth read is the first to fetch data.
  switch (phase) {
    case 70: return 76;
    case 76: return 77;
    case 77: return 90;
    case 40: return 90;
    case 41: return 42;
    case 42: return 10;
    default: return phase;
  }
}

void kind_and_mode(uint8_t id, uint16_t* kind, uint8_t* mode) {
  // The mode decides what decode takes from the block: 0x41 yields buttons only, while 0x79 sets
  // the flags that the stick and pressure steps test.
  switch (id) {
    case 0x00: *kind = pad_kind_none; *mode = 0; break;
    case 0x41: *kind = pad_kind_standard; *mode = 0; break;
    case 0x73: *kind = pad_kind_standard; *mode = 0x60; break;
    case 0x79: *kind = pad_kind_standard; *mode = 0x73; break;
    default: *kind = pad_kind_unsupported; *mode = 0; break;
  }
}

// Raw 0..255 with 0x80 at rest to -127..127.
int16_t stick_axis(uint8_t raw) { return static_cast<int16_t>(raw == 0 ? -127 : raw - 128); }

// Converts the pad's current raw block into its record.
void decode(int pad, const PAD_PORT_REC& rec) {
  TARPAD_REC& t = tarpad_root.pads[pad];
  PAD_RAW_DATA& current = tarpad_root.current[pad];
  t.state = rec.state;
  kind_and_mode(current.id, &t.kind, &t.mode);
  memset(t.pressure, 0, sizeof t.pressure);
  uint8_t halved[12];
  // Halving brings 0..255 down to 0..127, the same scale as the 127 given to a held button without
  // pressure.
  for (int i = 0; i < 12; i++) halved[i] = current.pressure[i] >> 1;
  // The raw block has 0 for held; from here to the end of the function 1 means held.
  current.buttons[0] = static_cast<uint8_t>(~current.buttons[0]);
  current.buttons[1] = static_cast<uint8_t>(~current.buttons[1]);
  // Returning here leaves the previous block untouched, so the last block of a standard pad
  // survives an unplugged spell.
  if (t.kind != pad_kind_standard) {
    t.buttons = 0;
    t.left.x = t.left.y = t.right.x = t.right.y = 0;
    return;
  }
  uint32_t held = current.buttons[0] | current.buttons[1] << 8;
  uint32_t bits = 0;
  for (int k = 0; k < 16; k++) {
    // The entry's index is the internal bit. Cross, host 0x4000, is entry 4, so it sets 0x10 and
    // pressure[4].
    if (held & pad_button_map[k].host) {
      t.pressure[k] = 127;
      bits |= 1u << k;
    }
  }
  int16_t threshold = ps2pad_config[pad].threshold;
  for (int k = 0; k < 12; k++) {
    // Without the group's mode flag the button keeps its plain 127. The loop ends at 12 because
    // the last four buttons have no pressure byte.
    if (!(t.mode & group_mode_flag[pad_button_map[k].group])) continue;
    uint8_t value = halved[pad_button_map[k].pressure];
    // A press below the threshold loses its pressure, but its button bit stays set.
    t.pressure[k] = value < threshold ? 0 : value;
  }
  t.buttons = bits;
  if (t.mode & pad_mode_left_stick) {
    t.left.x = stick_axis(current.left_x);
    t.left.y = stick_axis(current.left_y);
  }
  if (t.mode & pad_mode_right_stick) {
    t.right.x = stick_axis(current.right_x);
    t.right.y = stick_axis(current.right_y);
  }
  PAD_RAW_DATA& previous = tarpad_root.previous[pad];
  previous = current;
  // The saved copy goes back to the raw sense, because the next read copies it into current and
  // decode inverts it again. Without this, held and released would swap on every repeated block.
  previous.buttons[0] = static_cast<uint8_t>(~current.buttons[0]);
  previous.buttons[1] = static_cast<uint8_t>(~current.buttons[1]);
}

}  // namespace

extern "C" {

int32_t PADRead_for_PS2(int32_t pad) {
  if (pad < 0 || pad > 3) return 0;
  PAD_PORT_REC& rec = MtapPort.ports[pad];
  if (rec.state == pad_state_closed) return 0;
  PAD_RAW_DATA& current = tarpad_root.current[pad];
  PAD_RAW_DATA& previous = tarpad_root.previous[pad];
  // Starting from the last block means that a set-up step, which fetches nothing, repeats the old
  // input instead of showing garbage.
  current = previous;
  int32_t forced = port_pad_test_states[rec.port & 1];
  if (forced == 0) {
    // Unplugged: no data, and the whole set-up sequence once it is back.
    rec.id = 0;
    rec.motors_ready = 0;
    rec.state = pad_state_valid;
    rec.phase = phase_start;
    current = tarpad_root.none;
  } else if (forced == 7) {
    rec.state = pad_state_busy;
    rec.phase = phase_start;
  } else {
    rec.state = pad_state_busy;
    // flPadFASS holds the switch as the last tarPADRead left it, so a change restarts the set-up
    // once.
    if (flPadFixedAnalogSelectSwitch[pad] != flPadFASS[pad]) rec.phase = phase_start;
    if (rec.phase == phase_start) {
      rec.motors_ready = 1;
      rec.phase = 70;
    } else if (next_phase(rec.phase) != rec.phase) {
      rec.phase = next_phase(rec.phase);
    } else if (forced < 0 || forced == 2 || forced == 6) {
      scePadRead(rec.port, rec.slot, &current);
      // A new id is remembered and the set-up runs again; the pad becomes valid only when a later
      // read returns the same id. After an unplugged spell, which clears the id, that is the tenth
      // read.
      if (current.id != rec.id) {
        rec.id = current.id;
        rec.phase = phase_start;
      } else if (current.status == pad_status_no_data) {
        current = previous;
      } else {
        rec.state = pad_state_valid;
      }
    }
  }
  // Busy steps are decoded too, so the record is refreshed on each read and its state tells
  // whether the data is current.
  decode(pad, rec);
  return 1;
}

int32_t ps2PADWorkClear() {
  memset(&tarpad_root, 0, sizeof tarpad_root);
  return 0;
}

int32_t pad_port_open(int32_t port, int32_t slot, PAD_PORT_REC* rec) {
  rec->state = pad_state_valid;
  rec->phase = phase_start;
  rec->port = static_cast<uint8_t>(port);
  rec->slot = static_cast<uint8_t>(slot);
  return 0;
}

int32_t tarPADInit() {
  MtapPort.multitap = -1;
  port_pad_poll();
  memset(tarpad_root.pads, 0, sizeof tarpad_root.pads);
  memset(tarpad_root.current, 0, sizeof tarpad_root.current);
  memset(tarpad_root.previous, 0, sizeof tarpad_root.previous);
  memset(&tarpad_root.none, 0, sizeof tarpad_root.none);
  tarpad_root.none.status = pad_status_no_data;
  // 0xFF means nothing held. Seeding the previous blocks with this one makes the first set-up
  // reads show released buttons.
  tarpad_root.none.buttons[0] = tarpad_root.none.buttons[1] = 0xFF;
  for (int pad = 0; pad < 4; pad++) tarpad_root.previous[pad] = tarpad_root.none;
  for (int pad = 0; pad < 4; pad++) {
    PAD_PORT_REC& rec = MtapPort.ports[pad];
    rec.state = pad_state_closed;
    rec.motors_ready = 0;
    rec.buffer = port_addr(MtapPort.buffers[pad]);
  }
  // Opening must follow the loop that closes all four ports. Pads 2 and 3 stay closed, so
  // PADRead_for_PS2 returns 0 for them.
  pad_port_open(0, 0, &MtapPort.ports[0]);
  pad_port_open(1, 0, &MtapPort.ports[1]);
  for (int pad = 0; pad < 4; pad++) {
    ps2pad_config[pad] = ps2pad_config_default;
    tarpad_root.pads[pad].port = MtapPort.ports[pad].port;
    tarpad_root.pads[pad].slot = MtapPort.ports[pad].slot;
    flPadFixedAnalogSelectSwitch[pad] = 0;
    flPadFASS[pad] = 0;
  }
  return 1;
}

int32_t tarPADRead() {
  // The poll comes first because scePadRead only copies the words it stored.
  port_pad_poll();
  for (int pad = 0; pad < 4; pad++) {
    if (!PADRead_for_PS2(pad)) continue;
    TARPAD_REC& t = tarpad_root.pads[pad];
    t.motors_ready = MtapPort.ports[pad].motors_ready;
    // The directions come from the sticks before their dead zones.
    uint32_t held = t.buttons;
    // Bits 0..3 are the d-pad, 4..15 the other buttons, 16..19 the left stick and 20..23 the
    // right. Up, down and cross (0x13) with the left stick at x 127, y 0 and the right at rest
    // give 0x80010.
    t.buttons = pad_dpad_cancel[held & 0xF] | (held & 0xFFF0) |
                lever_analog_to_digital(t.left.x, t.left.y) << 16 |
                lever_analog_to_digital(t.right.x, t.right.y) << 20;
    // A stick inside its dead zone has x and y zeroed in place, so this must come after the
    // directions are taken.
    update_pad_stick_dir(&t.left, ps2pad_config[pad].left_dead_zone);
    update_pad_stick_dir(&t.right, ps2pad_config[pad].right_dead_zone);
  }
  // Updated only after all four pads have compared their switch; the next call then sees no
  // change.
  for (int pad = 0; pad < 4; pad++) flPadFASS[pad] = flPadFixedAnalogSelectSwitch[pad];
  return 1;
}

int32_t tarPADFixedAnalogSelectSwitch(int32_t value) {
  for (int pad = 0; pad < 4; pad++) flPadFixedAnalogSelectSwitch[pad] = static_cast<uint8_t>(value);
  return 0;
}

}  // extern "C"

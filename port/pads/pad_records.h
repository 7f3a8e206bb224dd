// Records of the console pad layer: the raw blocks the emulated console library hands out, the
// per-pad port records of its set-up sequence and the converted records the game's pad library
// reads. Shared by the registry (which places them in game storage) and the pad code.
#pragma once
#include <stddef.h>
#include <stdint.h>

// One pad's 32-byte raw data block, in the console library's format.
struct PAD_RAW_DATA {
  uint8_t status;  // 0 valid data, 255 no data
  uint8_t id;      // high nibble the mode (4 digital, 7 analog), low nibble the data words
  uint8_t buttons[2];  // host layout, 0 = held; [0] bits 0-7, [1] bits 8-15
  uint8_t right_x, right_y, left_x, left_y;  // 0..255, 0x80 at rest
  uint8_t pressure[12];  // right, left, up, down, triangle, circle, cross, square, L1, R1, L2, R2
  uint8_t zero[12];
};
static_assert(sizeof(PAD_RAW_DATA) == 32);
static_assert(offsetof(PAD_RAW_DATA, buttons) == 2);
static_assert(offsetof(PAD_RAW_DATA, right_x) == 4);
static_assert(offsetof(PAD_RAW_DATA, left_x) == 6);
static_assert(offsetof(PAD_RAW_DATA, pressure) == 8);

constexpr uint8_t pad_status_valid = 0;
constexpr uint8_t pad_status_no_data = 255;

// A pad's place in the console library's set-up sequence.
struct PAD_PORT_REC {
  uint8_t state;  // 0 closed, 1 data valid, 2 busy
  uint8_t phase;  // 10, 70, 76, 77, 90, 40, 41 or 42
  uint8_t port;
  uint8_t slot;
  uint8_t id;            // id seen at the last read
  uint8_t motors_ready;  // set whenever the pad enters phase 10, cleared only by tarPADInit
  uint8_t pad[2];
  uint32_t buffer;  // module address of the pad's 256-byte buffer
};
static_assert(sizeof(PAD_PORT_REC) == 12);
static_assert(offsetof(PAD_PORT_REC, id) == 4);
static_assert(offsetof(PAD_PORT_REC, motors_ready) == 5);
static_assert(offsetof(PAD_PORT_REC, buffer) == 8);

constexpr uint8_t pad_state_closed = 0;
constexpr uint8_t pad_state_valid = 1;
constexpr uint8_t pad_state_busy = 2;

// The multitap block: the multitap port (-1 none), the four port records, one buffer per pad.
struct MTAP_PORT {
  int32_t multitap;
  uint8_t pad[12];
  PAD_PORT_REC ports[4];
  uint8_t buffers[4][256];
};
static_assert(offsetof(MTAP_PORT, ports) == 16);
static_assert(offsetof(MTAP_PORT, buffers) == 64);
static_assert(sizeof(MTAP_PORT) == 64 + 4 * 256);

// A stick's five fields, as the converted and the game's pad records keep them.
struct PAD_STICK {
  int16_t x, y;  // -127..127, negative = left or up
  int16_t magnitude;  // 0..127
  int16_t degrees;
  float radians;
};
static_assert(sizeof(PAD_STICK) == 12);
static_assert(offsetof(PAD_STICK, magnitude) == 4);
static_assert(offsetof(PAD_STICK, degrees) == 6);
static_assert(offsetof(PAD_STICK, radians) == 8);

// One converted pad.
struct TARPAD_REC {
  uint8_t state;  // copy of the port record's state
  uint8_t mode;   // pad_mode_* flags: 0, 0x60 or 0x73
  uint16_t kind;  // 0 none, 1 standard pad, 0x8000 unsupported
  uint8_t port;
  uint8_t slot;
  uint8_t motors_ready;
  uint8_t pad;
  uint32_t buttons;  // internal bits 0-15, left-stick direction 16-19, right-stick direction 20-23
  uint8_t pressure[16];  // 0..127 by internal bit number
  PAD_STICK left;
  PAD_STICK right;
};
static_assert(sizeof(TARPAD_REC) == 52);
static_assert(offsetof(TARPAD_REC, mode) == 1);
static_assert(offsetof(TARPAD_REC, kind) == 2);
static_assert(offsetof(TARPAD_REC, port) == 4);
static_assert(offsetof(TARPAD_REC, motors_ready) == 6);
static_assert(offsetof(TARPAD_REC, buttons) == 8);
static_assert(offsetof(TARPAD_REC, pressure) == 12);
static_assert(offsetof(TARPAD_REC, left) == 28);
static_assert(offsetof(TARPAD_REC, left) + offsetof(PAD_STICK, radians) == 36);
static_assert(offsetof(TARPAD_REC, right) == 40);

constexpr uint8_t pad_mode_face_pressure = 0x01;
constexpr uint8_t pad_mode_shoulder_pressure = 0x02;
constexpr uint8_t pad_mode_direction_pressure = 0x10;
constexpr uint8_t pad_mode_left_stick = 0x20;
constexpr uint8_t pad_mode_right_stick = 0x40;

constexpr uint16_t pad_kind_none = 0;
constexpr uint16_t pad_kind_standard = 1;
constexpr uint16_t pad_kind_unsupported = 0x8000;

// The read layer's work: the converted pads, then each pad's current and previous raw block, then
// the block a disconnected pad reads.
struct TARPAD_ROOT {
  TARPAD_REC pads[4];
  PAD_RAW_DATA current[4];
  PAD_RAW_DATA previous[4];
  PAD_RAW_DATA none;
};
static_assert(sizeof(TARPAD_ROOT) == 496);
static_assert(offsetof(TARPAD_ROOT, current) == 208);
static_assert(offsetof(TARPAD_ROOT, previous) == 336);
static_assert(offsetof(TARPAD_ROOT, none) == 464);

// Per-pad thresholds of the conversion.
struct PS2PAD_CONFIG {
  int16_t threshold;  // pressure below it reads 0
  int16_t left_dead_zone;
  int16_t right_dead_zone;
  int16_t pad;
};
static_assert(sizeof(PS2PAD_CONFIG) == 8);
static_assert(offsetof(PS2PAD_CONFIG, left_dead_zone) == 2);
static_assert(offsetof(PS2PAD_CONFIG, right_dead_zone) == 4);

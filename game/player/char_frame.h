// A fighter's animation data as it comes from the disc: the 64-byte character data record, the
// animation block of 20-byte frames and the box block. The game data, the moves and the rule
// modules read these by offset, so every field keeps its place.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Frame flags (+1).
constexpr uint8_t char_frame_jump = 0x80;  // the record after this frame is a jump record
constexpr uint8_t char_frame_hold = 0x40;  // the animation stops on this frame
constexpr uint16_t char_frame_no_event = 0xFFFF;

struct CHAR_FRAME {
  uint8_t time;       // +0: pl_char_move calls the frame stays; 0 counts through 256
  uint8_t flags;      // +1: 0x80 jump record follows, 0x40 hold; other bits carried
  int8_t shift;       // +2: displacement in whole units
  uint8_t marker;     // +3: pose offset, position hold
  int16_t b4;         // +4: copied to the player's +180
  uint16_t event;     // +6: 0xFFFF none
  uint8_t box_set;    // +8: record of the box-set table
  uint8_t opp_clear;  // +9: 0 lets the opponent's +413 be cleared
  uint8_t attr;       // +10: entry of the frame attribute table
  uint8_t foot;       // +11: foot offset of the landing checks
  uint8_t voice23;    // +12: voice of character 0x23's attacks
  uint8_t b13;        // +13
  uint8_t b14;        // +14: copied to the player's +182
  uint8_t b15[5];     // +15..+19
};
static_assert(sizeof(CHAR_FRAME) == 20);
static_assert(offsetof(CHAR_FRAME, time) == 0);
static_assert(offsetof(CHAR_FRAME, flags) == 1);
static_assert(offsetof(CHAR_FRAME, shift) == 2);
static_assert(offsetof(CHAR_FRAME, marker) == 3);
static_assert(offsetof(CHAR_FRAME, b4) == 4);
static_assert(offsetof(CHAR_FRAME, event) == 6);
static_assert(offsetof(CHAR_FRAME, box_set) == 8);
static_assert(offsetof(CHAR_FRAME, opp_clear) == 9);
static_assert(offsetof(CHAR_FRAME, attr) == 10);
static_assert(offsetof(CHAR_FRAME, foot) == 11);
static_assert(offsetof(CHAR_FRAME, voice23) == 12);
static_assert(offsetof(CHAR_FRAME, b14) == 14);

// The 20-byte record after a frame with 0x80: where the animation goes on, as an offset from the
// animation block.
struct CHAR_JUMP {
  int32_t target;  // +0
  uint8_t rest[16];
};
static_assert(sizeof(CHAR_JUMP) == 20);

// The side's character data record in pl_table_bin (the player's +160 points at it).
struct CHAR_DATA {
  uint8_t x0[20];
  uint32_t anim;   // +20: animation block A; [A] locates the group list
  uint32_t boxes;  // +24: box block B; [B] attributes, [B+4] box sets, [B+8] the five box tables
  uint8_t x28[4];
  uint32_t words[4];  // +32..+44: copied to the player's +1204..+1216
  uint8_t x48[16];
};
static_assert(sizeof(CHAR_DATA) == 64);
static_assert(offsetof(CHAR_DATA, anim) == 20);
static_assert(offsetof(CHAR_DATA, boxes) == 24);
static_assert(offsetof(CHAR_DATA, words) == 32);

// Box-set record (8 bytes): byte 3 numbers the push box in the table at the player's +364.
constexpr uint32_t char_box_set_size = 8;
constexpr uint32_t char_box_set_push = 3;
constexpr uint32_t char_attr_size = 4;
constexpr uint32_t char_box_table_count = 5;

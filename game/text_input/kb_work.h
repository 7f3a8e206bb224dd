// The text entry record: one instance, kb_work, reached through kb while a text entry runs.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The keyboard pieces read result at +4 and the line at +12, +16; the word before result is the
// record's head.
struct KB_WORK {
  uint32_t head;  // +0
  int32_t result;  // +4: 0 editing, 1 confirmed, -1 cancelled
  int32_t kind;  // +8: entry kind 0-7; bit 0x80: no keyboard window object
  int32_t line_x;  // +12
  int32_t line_y;  // +16
  uint32_t text;  // +20: the caller's text buffer
  int32_t max_len;  // +24: longest committed text in bytes, at most 127
  int32_t scroll;  // +28: first byte of the committed text the line shows
  uint32_t obj_panel;  // +32
  uint32_t obj_cursor;  // +36
  uint32_t obj_width;  // +40
  uint32_t obj_page;  // +44
  uint32_t obj_sub;  // +48
  uint32_t obj_frame;  // +52
  uint32_t pad_now;  // +56
  uint32_t pad_old;  // +60
  int32_t rep_bits;  // +64
  uint8_t rep_ctr;  // +68
  uint8_t skb_on;  // +69
  uint8_t limit;  // +70: restriction bits of the kind
  uint8_t mode;  // +71: page, full-width (0x04), kana-layout input
  uint8_t henkan_on;  // +72
  uint8_t in_pos;  // +73: composition cursor in bytes, always even
  uint8_t blink;  // +74: cursor blink counter; every edit resets it
  uint8_t csr_key;  // +75
  uint8_t base_pos;  // +76
  uint8_t komoji_on;  // +77
  uint8_t key_rep;  // +78
  uint8_t key_now;  // +79
  uint8_t key_old;  // +80
  uint8_t gap81[3];
  int32_t kouho_step;  // +84
  int32_t henkan_cnt;  // +88
};
static_assert(offsetof(KB_WORK, result) == 4);
static_assert(offsetof(KB_WORK, line_x) == 12);
static_assert(offsetof(KB_WORK, line_y) == 16);
static_assert(offsetof(KB_WORK, text) == 20);
static_assert(offsetof(KB_WORK, rep_ctr) == 68);
static_assert(offsetof(KB_WORK, mode) == 71);
static_assert(offsetof(KB_WORK, in_pos) == 73);
static_assert(offsetof(KB_WORK, blink) == 74);
static_assert(offsetof(KB_WORK, key_old) == 80);
static_assert(offsetof(KB_WORK, kouho_step) == 84);
static_assert(sizeof(KB_WORK) == 92);

// The composition holds at most 19 two-byte units.
constexpr uint32_t kb_inbuf_limit = 38;

// The text entry record: one instance, kb_work, reached through kb while a text entry runs.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct KB_WORK {
  int32_t result;  // +0: 0 editing, 1 confirmed, -1 cancelled
  int32_t kind;  // +4: entry kind 0-7; bit 0x80: no keyboard window object
  int32_t line_x;  // +8
  int32_t line_y;  // +12
  uint32_t text;  // +16: the caller's text buffer
  int32_t max_len;  // +20: longest committed text in bytes, at most 127
  int32_t scroll;  // +24: first byte of the committed text the line shows
  uint32_t obj_panel;  // +28
  uint32_t obj_cursor;  // +32
  uint32_t obj_width;  // +36
  uint32_t obj_page;  // +40
  uint32_t obj_sub;  // +44
  uint32_t obj_frame;  // +48
  uint32_t pad_now;  // +52
  uint32_t pad_old;  // +56
  int32_t rep_bits;  // +60
  uint8_t rep_ctr;  // +64
  uint8_t skb_on;  // +65
  uint8_t limit;  // +66: restriction bits of the kind
  uint8_t mode;  // +67: page, full-width (0x04), kana-layout input
  uint8_t henkan_on;  // +68
  uint8_t in_pos;  // +69: composition cursor in bytes, always even
  uint8_t blink;  // +70: cursor blink counter; every edit resets it
  uint8_t csr_key;  // +71
  uint8_t base_pos;  // +72
  uint8_t komoji_on;  // +73
  uint8_t key_rep;  // +74
  uint8_t key_now;  // +75
  uint8_t key_old;  // +76
  uint8_t gap77[3];
  int32_t kouho_step;  // +80
  int32_t henkan_cnt;  // +84
};
static_assert(offsetof(KB_WORK, text) == 16);
static_assert(offsetof(KB_WORK, rep_ctr) == 64);
static_assert(offsetof(KB_WORK, mode) == 67);
static_assert(offsetof(KB_WORK, in_pos) == 69);
static_assert(offsetof(KB_WORK, blink) == 70);
static_assert(offsetof(KB_WORK, key_old) == 76);
static_assert(offsetof(KB_WORK, kouho_step) == 80);
static_assert(sizeof(KB_WORK) == 88);

// The composition holds at most 19 two-byte units.
constexpr uint32_t kb_inbuf_limit = 38;

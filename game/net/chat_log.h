// The lobby chat's log: a ring of 50 lines in the free work memory at the address in cd, each
// with the sender's id, handle name, text and four attribute bytes.
#pragma once
#include <stddef.h>
#include <stdint.h>

constexpr int32_t chat_lines = 50;
constexpr uint32_t chat_id_bytes = 8, chat_name_bytes = 17, chat_text_bytes = 41;

struct CHAT_LOG {
  char id[chat_lines][chat_id_bytes];
  char name[chat_lines][chat_name_bytes];
  char text[chat_lines][chat_text_bytes];
  int32_t write_line;   // the line the next message goes to
  int32_t view_line;    // the window's first line
  int32_t oldest_line;  // the oldest line still kept
  uint8_t attribute[4][chat_lines];  // 1, 2, 3: the colours of id, name and text
};
static_assert(offsetof(CHAT_LOG, name) == 400);
static_assert(offsetof(CHAT_LOG, text) == 1250);
static_assert(offsetof(CHAT_LOG, write_line) == 3300);
static_assert(offsetof(CHAT_LOG, attribute) == 3312);
static_assert(sizeof(CHAT_LOG) == 3512);

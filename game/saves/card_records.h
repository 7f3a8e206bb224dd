// The memory-card library's records: the request in progress, which a failed request is issued
// again from, and each port's card information.
#pragma once
#include <stddef.h>
#include <stdint.h>

struct PS2_CARD_WORK {
  int32_t retry;        // tries left of the request
  int32_t command;      // card-service command number, 0 = none
  int32_t result;       // result of the last poll
  int32_t port;
  int32_t slot;
  uint32_t name;        // module address of the card path
  int32_t max_entries;
  uint32_t table;       // module address of the directory entries
  int32_t mode;
  int32_t fd;
  int32_t offset;
  int32_t origin;
  uint32_t buffer;      // module address
  int32_t size;
  char previous_dir[56];  // a change of directory's previous one, cut to 55 characters
};
static_assert(sizeof(PS2_CARD_WORK) == 112);
static_assert(offsetof(PS2_CARD_WORK, name) == 20);
static_assert(offsetof(PS2_CARD_WORK, table) == 28);
static_assert(offsetof(PS2_CARD_WORK, buffer) == 48);
static_assert(offsetof(PS2_CARD_WORK, size) == 52);
static_assert(offsetof(PS2_CARD_WORK, previous_dir) == 56);

struct PS2_SLOT_WORK {
  int32_t type;       // 2: a console memory card
  int32_t free;       // free units
  int32_t formatted;  // 1: formatted
};
static_assert(sizeof(PS2_SLOT_WORK) == 12);

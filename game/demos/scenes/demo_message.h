// The demo message file the cut-scenes read their lines from, and the pending message record.
#pragma once
#include <stdint.h>

// Where the scenes read the demo message file (entry 6 of the default archive).
constexpr uint32_t dm_mes_file_entry = 6;
constexpr uint32_t dm_mes_file_offset = 0x4A9000;

// Reads the demo message file to its place and notes how many bytes were read; a message must
// lie inside them to be drawn.
void dm_mes_file_load();
// The bytes the last read brought in (what the lines may reach).
extern uint32_t dm_mes_file_bytes;

// dm_mes_work: the message a scene step asks draw_dm_mes to draw this frame.
struct DM_MES_WORK {
  uint8_t number;
  int8_t place;  // dm_mespos_tbl entry
  int8_t colour;
  uint8_t pending;
};
static_assert(sizeof(DM_MES_WORK) == 4);

DM_MES_WORK* dm_mes_request();

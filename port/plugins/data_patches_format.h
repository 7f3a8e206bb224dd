// The "VEXADP" data-patches file as bytes: its head, its records and where they may write. Plain
// code over a buffer, built into the module for the game's loader and natively for the launcher's
// import, so that both judge a file alike.
#pragma once
#include <stdint.h>

// One record of the file, in file order; its bytes stay inside the file buffer.
struct gameplay_patch {
  uint32_t address;  // module address of the first byte to write
  uint32_t length;
  const uint8_t* bytes;
};

// The file's head: magic "VEXADP", version 0x01 0x00, u32 record count.
constexpr uint32_t port_data_patches_head = 12;
// The game data region the boot writes the patches over, in place.
constexpr uint32_t port_data_patches_base = 3655552;
constexpr uint32_t port_data_patches_size = 2026368;

// The head of size bytes: 0 and *count, else "data_patches: bad header" or "data_patches: bad
// count".
const char* port_data_patches_count(const uint8_t* bytes, uint32_t size, uint32_t* count);
// The count records after the head, into table (count of them): 0 when they end exactly at the
// file's end, else "data_patches: truncated or trailing bytes".
const char* port_data_patches_records(const uint8_t* bytes, uint32_t size, uint32_t count, gameplay_patch* table);
// True when every patch lies in [base, base + size), in unsigned 32-bit arithmetic.
bool port_data_patches_fit(const gameplay_patch* table, uint32_t count, uint32_t base, uint32_t size);

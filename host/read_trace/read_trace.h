// The read-trace build of the game (vexa-game-read-trace, cmake/parts/read_trace.cmake): each
// load and store of the translated module is noted here, so that a run can tell which bytes of
// the game's data the game read as the disc gave them, before it stored anything there. Forced
// into each translated file of that build; the plain build's accessors note nothing.
#pragma once
#include <stdint.h>

// The module addresses watched: the game's data block and the storage above it.
#define VEXA_READ_TRACE_LIMIT (8u << 20)
#define VEXA_READ_TRACE_READ 1u    // loaded before any store
#define VEXA_READ_TRACE_STORED 2u  // stored by the game

// The data block's last byte: the boot's digest of the whole block reads every byte in order and
// ends there, so notes are taken from the first load that reaches it on.
#define VEXA_READ_TRACE_BLOCK_LAST (3655552u + 481152u - 1u)

// One state byte per watched address.
extern uint8_t vexa_read_trace_state[VEXA_READ_TRACE_LIMIT];
extern int vexa_read_trace_armed;
void vexa_read_trace_arm(void);

static inline void vexa_read_trace_load(uint64_t addr, unsigned size) {
  if (addr + size <= VEXA_READ_TRACE_LIMIT) {
    if (!vexa_read_trace_armed) {
      if (addr <= VEXA_READ_TRACE_BLOCK_LAST && VEXA_READ_TRACE_BLOCK_LAST < addr + size) vexa_read_trace_arm();
      return;
    }
    for (unsigned i = 0; i < size; i++) {
      uint8_t* s = &vexa_read_trace_state[addr + i];
      if (!(*s & VEXA_READ_TRACE_STORED)) *s |= VEXA_READ_TRACE_READ;
    }
  }
}

static inline void vexa_read_trace_store(uint64_t addr, unsigned size) {
  if (addr + size <= VEXA_READ_TRACE_LIMIT && vexa_read_trace_armed) {
    for (unsigned i = 0; i < size; i++) vexa_read_trace_state[addr + i] |= VEXA_READ_TRACE_STORED;
  }
}

#define VEXA_NOTE_LOAD(addr, size) vexa_read_trace_load((addr), (size))
#define VEXA_NOTE_STORE(addr, size) vexa_read_trace_store((addr), (size))

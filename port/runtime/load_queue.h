// The game's loading library: a ring of 32 requests served one step a frame, and loads that wait
// until the entry is in memory. A file id names an archive entry: above 0xFFFF the high half is
// the archive number, otherwise the archive is 2; the low half is the entry number.
#pragma once
#include <stddef.h>
#include <stdint.h>

// One request of the ring.
struct LOAD_REQ {
  uint32_t file_id;
  uint32_t destination;  // module address the entry is read to
  uint32_t sectors;      // the entry's size in 2048-byte sectors, set at open
  uint32_t sectors_done;
};
static_assert(sizeof(LOAD_REQ) == 16);
static_assert(offsetof(LOAD_REQ, destination) == 4);
static_assert(offsetof(LOAD_REQ, sectors) == 8);
static_assert(offsetof(LOAD_REQ, sectors_done) == 12);

// The ring's control record; the select screens read it directly.
struct LOAD_WORK {
  uint16_t read_index;   // the record being served
  uint16_t write_index;  // the record the next request goes to
  uint8_t state;         // 0 idle, 1 open, 2 read, 3 wait, 4 close
  uint8_t busy;          // 1 from the first request until the ring is empty again
  uint8_t status;        // the handle status the last wait step saw
  uint8_t x7[9];
};
static_assert(sizeof(LOAD_WORK) == 16);
static_assert(offsetof(LOAD_WORK, write_index) == 2);
static_assert(offsetof(LOAD_WORK, state) == 4);
static_assert(offsetof(LOAD_WORK, busy) == 5);
static_assert(offsetof(LOAD_WORK, status) == 6);

constexpr uint32_t load_queue_size = 32;
constexpr uint8_t load_state_idle = 0;
constexpr uint8_t load_state_open = 1;
constexpr uint8_t load_state_read = 2;
constexpr uint8_t load_state_wait = 3;
constexpr uint8_t load_state_close = 4;
// Failed tries in a row after which an entry is given up and the run ends.
constexpr uint32_t load_try_limit = 3;

inline int32_t load_archive_of(uint32_t file_id) { return file_id > 0xFFFF ? static_cast<int32_t>(file_id >> 16) : 2; }
inline int32_t load_entry_of(uint32_t file_id) { return static_cast<int32_t>(file_id & 0xFFFF); }

extern "C" {
void LoadBinReq(uint32_t file_id, uint32_t destination);
void LoadTask();
int32_t LoadBin(uint32_t file_id, uint32_t destination);
void LoadReqKill();
int32_t FcloseForce();
int32_t LoadBusyCheck();
int32_t adxf_open_ck();
}

// The archive layer the game's loaders and the sound driver read the disc through: archive
// entries and whole files opened as port_afs_handle records, read in 2048-byte sectors; and the
// four music stream handles with the current one the driver's stream entries use.
#pragma once
#include <stdint.h>

#include "port/disc/disc.h"

// A music stream handle, all fields 32-bit; a free one has in_use 0.
struct port_adxt_handle {
  uint32_t in_use;
  int32_t voice;  // mixer voice playing it, -1 for none
  int32_t level;
  uint32_t status;  // 0 stopped, 1 started
};
static_assert(sizeof(port_adxt_handle) == 16);
static_assert(__builtin_offsetof(port_adxt_handle, voice) == 4);
static_assert(__builtin_offsetof(port_adxt_handle, level) == 8);
static_assert(__builtin_offsetof(port_adxt_handle, status) == 12);

constexpr int port_adxt_handle_count = 4;
constexpr int port_adxf_partition_count = 16;
constexpr int port_adxf_partition_size = 256;

extern "C" {
extern port_adxt_handle port_adxt_handles[port_adxt_handle_count];
// The handle the driver's stream entries use; 0 until one is made current.
extern port_adxt_handle* port_adxt_current;
// Names the game set for archives 0-15 (empty: the disc's own file).
extern char port_adxf_partitions[port_adxf_partition_count][port_adxf_partition_size];

port_afs_handle* ADXF_OpenAfs(int32_t archive, int32_t entry);
port_afs_handle* ADXF_Open(const char* name);
int32_t ADXF_ReadNw(port_afs_handle* handle, int32_t sectors, void* destination);
void ADXF_Close(port_afs_handle* handle);
int32_t ADXF_GetStat(port_afs_handle* handle);
int32_t ADXF_GetFsizeSct(port_afs_handle* handle);
int32_t ADXF_LoadPartitionNw(uint32_t partition, const char* name);
int32_t ADXF_GetPtStat();
// Waits for one vertical blank through the frame pacing; always 0.
int32_t ADXM_WaitVsync();
int32_t ADXPS2_ExecVint();

// Makes sure a current stream handle exists: takes the first free one when none is current
// (none when all four are taken).
void port_adxt_ensure_current();
}

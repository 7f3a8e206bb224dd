// The loaded texture pack's tables and worker pool, shared by loading (texpack.cpp) and
// substitution (texpack_lookup.cpp). Everything marked "under lock" is guarded by lock.
#pragma once
#include <stdint.h>

#include "host/platform/platform.h"

struct host_texpack_picture {
  char* name;
  char digest[65];
  int32_t w, h;             // size of the replaced texture, texels
  int state;                // 0 not decoded, 1 queued or decoding, 2 decoded, 3 failed (under lock)
  bool verified;            // the file's digest was checked once
  bool indexed;             // a palette picture
  bool opaque;              // every pixel of the RGBA picture has alpha 0x80
  uint8_t signature[64];    // colour signature of an RGBA picture
  uint32_t* rgba;           // decoded pixels (RGBA pictures), or null
  uint8_t* indices;         // decoded indices (palette pictures), or null
  int32_t width, height;    // decoded size
  uint64_t stamp;           // last use (under lock)
  host_texpack_picture* next_queued;
};

struct host_texpack_tile {
  uint64_t hash;
  host_texpack_picture* picture;
  int32_t x, y, w, h;
};

struct host_texpack_pack {
  char id[64];              // empty when no pack is active
  char* folder;
  int scale;
  host_texpack_picture* pictures;
  int picture_count;
  host_texpack_tile* tiles;
  int tile_count;
  int tile_sizes[8];        // descending
  int tile_size_count;
  int32_t (*whole_sizes)[2];  // (w, h) pairs in the order first seen
  int whole_size_count;
  uint64_t cache_limit, cache_bytes;
  uint64_t stamp_counter;
  bool sync;
  host_thread workers[4];
  int worker_count;
  bool stop;
  host_texpack_picture* queue_head;
  host_texpack_picture* queue_tail;
  int errors;
  int decoded;
};

extern host_texpack_pack host_texpack;
// The pack lock and its two conditions: work available (wakes one worker per queued picture)
// and work done (broadcast after each picture).
extern host_lock host_texpack_lock;
extern host_cond host_texpack_work_available;
extern host_cond host_texpack_work_done;

// Under the lock: state 0 -> 1 and wake one worker.
void host_texpack_queue(host_texpack_picture* picture);
// Under the lock: waits until a worker finishes some picture.
void host_texpack_wait_done();
// Under the lock: frees least recently used decoded pictures while over the byte limit.
void host_texpack_trim();
// The first tile record with this hash, or null.
const host_texpack_tile* host_texpack_find(uint64_t hash);
// host_texpack_load with a given number of workers (1-4) in place of the processor rule.
int host_texpack_load_with_workers(const char* settings_folder, const char* plugin_folder, int workers);
// Worker count for a number of logical processors: 1 below 4, 2 for 4-7, 4 from 8.
int host_texpack_worker_count(long processors);
// FNV-1a 64 over W and H (two little-endian bytes each) and the W x H indices of the rectangle
// at (x, y) of an index image that is stride bytes wide.
uint64_t host_texpack_hash(const uint8_t* indices, int stride, int x, int y, int w, int h);
// Colour difference of two signatures (0 when no cell has alpha 4 or more in both).
int host_texpack_difference(const uint8_t a[64], const uint8_t b[64]);

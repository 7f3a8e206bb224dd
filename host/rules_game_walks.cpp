#include "host/rules_game_walks.h"

#include <stdio.h>
#include <string.h>

#include <atomic>
#include <bitset>
#include <mutex>

#include "host/imports.h"
#include "host/pack_stop_status.h"
#include "host/rules_frame_bound.h"
#include "host/rules_record.h"

namespace {

// Nested walks (a work's move slot that walks a list) count once.
std::atomic<uint32_t> host_pack_walk_depth{0};
// The watcher's latest words waiting for the module's thread, which alone writes the status file.
std::atomic<bool> host_pack_slow_due{false};
std::mutex host_pack_slow_lock;
char host_pack_slow_words[256];
// Pool records rule code wrote while a pack was loaded, by pool (the works, the hit-check works):
// lists holding one are the pack's. Kept here, where rule code cannot clear them.
constexpr uint32_t host_pool_records_max = 512;
std::bitset<host_pool_records_max> host_pool_written[2];

bool host_pack_loaded() { return host_rules_loaded_pack()[0] != 0; }

}  // namespace

bool host_pack_walk_running() { return host_pack_walk_depth.load(std::memory_order_relaxed) != 0; }

void host_pack_slow_named(const char* line, const char* words) {
  if (!host_pack_loaded()) return;
  if (line) fprintf(stderr, "[rules] %s: %s\n", host_rules_loaded_pack(), line);
  {
    std::lock_guard<std::mutex> hold(host_pack_slow_lock);
    snprintf(host_pack_slow_words, sizeof host_pack_slow_words, "%s", words);
  }
  host_pack_slow_due.store(true);
}

void host_pack_slow_settle() {
  // Read first: every pack walk's end asks, and a line is rare.
  if (!host_pack_slow_due.load(std::memory_order_relaxed) || !host_pack_slow_due.exchange(false)) return;
  // Words said since are newer still: the entry takes the latest.
  char words[sizeof host_pack_slow_words];
  {
    std::lock_guard<std::mutex> hold(host_pack_slow_lock);
    memcpy(words, host_pack_slow_words, sizeof words);
  }
  host_pack_status_note(host_rules_loaded_pack(), words);
}

void host_pack_slow_close() {
  if (!host_pack_loaded()) return;
  char words[sizeof host_pack_slow_words];
  if (!host_pack_slow_closing(words, sizeof words)) return;
  host_pack_slow_due.store(false);
  host_pack_status_note(host_rules_loaded_pack(), words);
}

// 1 when a game walk found more works in a list than its pool holds and a pack was loaded in this
// run: the module then ends the run with the pack's "[rules]" line. 0 without one: the list is
// then a test's or a fault of the game's own, walked as it stands.
HOST_IMPORT(port_host_rules_game_list)(Z_env_instance_t*) -> int32_t { return host_pack_loaded() ? 1 : 0; }

// ENTERING 1: a game walk met a work outside its list's pool; 0: that walk ended.
HOST_IMPORT(port_host_rules_game_walk)(Z_env_instance_t*, int32_t entering) -> void {
  if (entering) {
    if (host_pack_loaded()) host_pack_walk_depth.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  uint32_t depth = host_pack_walk_depth.load(std::memory_order_relaxed);
  if (depth == 0) return;
  host_pack_walk_depth.store(depth - 1, std::memory_order_relaxed);
  if (depth == 1) host_pack_slow_settle();
}

HOST_IMPORT(port_host_rules_records_mark)(Z_env_instance_t*, int32_t pool, uint32_t first, uint32_t last,
                                          int32_t written) -> void {
  if (pool < 0 || pool > 1 || first > last || !host_pack_loaded()) return;
  for (uint32_t r = first; r <= last && r < host_pool_records_max; r++) host_pool_written[pool][r] = written != 0;
}

HOST_IMPORT(port_host_rules_record_written)(Z_env_instance_t*, int32_t pool, uint32_t record) -> int32_t {
  if (pool < 0 || pool > 1 || record >= host_pool_records_max || !host_pack_loaded()) return 0;
  return host_pool_written[pool][record] ? 1 : 0;
}

HOST_IMPORT(port_host_rules_records_any)(Z_env_instance_t*, int32_t pool) -> int32_t {
  if (pool < 0 || pool > 1 || !host_pack_loaded()) return 0;
  return host_pool_written[pool].any() ? 1 : 0;
}

/*
 * Holds the latest frame number, a count and a pause flag as separate atomics, so a reader calling
 * several getters gets no joint snapshot.
 */
#include "host/frame_state.h"

#include <atomic>

namespace {

// Whole 32-bit values, read by the watchdog and the report writer without a lock.
std::atomic<uint32_t> host_frame{0};
// Needed because a recorded frame 0 leaves host_frame at its initial 0.
std::atomic<bool> host_frame_was_seen{false};
std::atomic<uint32_t> host_frames_recorded{0};
std::atomic<bool> host_pause{false};

}  // namespace

bool host_frame_record(uint32_t frame) {
  host_frame.store(frame, std::memory_order_relaxed);
  host_frames_recorded.fetch_add(1, std::memory_order_relaxed);
  // exchange returns the old flag, so of several racing first calls exactly one gets true.
  return !host_frame_was_seen.exchange(true);
}

uint32_t host_frame_number() { return host_frame.load(std::memory_order_relaxed); }
uint32_t host_frame_count() { return host_frames_recorded.load(std::memory_order_relaxed); }
bool host_frame_seen() { return host_frame_was_seen.load(std::memory_order_relaxed); }

void host_watchdog_pause(bool paused) { host_pause.store(paused, std::memory_order_relaxed); }
bool host_watchdog_paused() { return host_pause.load(std::memory_order_relaxed); }

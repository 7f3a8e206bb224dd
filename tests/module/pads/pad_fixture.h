// Shared set-up of the pad tests: the pad state as boot leaves it, and a scripted host whose pad
// answers are queued by the test.
#pragma once
#include <stdint.h>
#include <string.h>

#include "port/pads/pad_library.h"
#include "port/pads/pad_state.h"

namespace pad_test {

// One answer of the scripted host: the result and, when it is 0, the record it writes.
struct host_answer {
  uint32_t result;
  uint32_t words[4];  // P1 buttons, P1 sticks, P2 buttons, P2 sticks
};

inline host_answer answers[16];
inline int answer_count;
inline int asked;

// Answers in queue order; past the queue, "no input".
inline uint32_t scripted_read(uint32_t* words) {
  int i = asked++;
  if (i >= answer_count) return 0xFFFFFFFFu;
  if (answers[i].result == 0) memcpy(words, answers[i].words, sizeof answers[i].words);
  return answers[i].result;
}

inline void reset_state() {
  port_pad_live_on = 0;
  for (int p = 0; p < 2; p++) {
    port_pad_key_words[p] = 0;
    port_pad_button_words[p] = 0;
    port_pad_stick_words[p] = pad_sticks_at_rest;
    port_pad_test_states[p] = -1;
    port_pad_test_raw_on[p] = 0;
    memset(port_pad_test_raw_blocks[p], 0, 32);
  }
}

// A fresh pad state on the scripted host, put back to the real host at the end of the test.
struct scripted_host {
  scripted_host() {
    reset_state();
    answer_count = 0;
    asked = 0;
    port_pad_use_host_read(scripted_read);
  }
  ~scripted_host() {
    port_pad_use_host_read(nullptr);
    reset_state();
  }
  void queue(uint32_t result, uint32_t p1, uint32_t s1, uint32_t p2, uint32_t s2) {
    answers[answer_count++] = {result, {p1, s1, p2, s2}};
  }
};

// The end of module memory as it is now.
inline uint32_t memory_end() { return static_cast<uint32_t>(__builtin_wasm_memory_size(0)) * 65536u; }

}  // namespace pad_test

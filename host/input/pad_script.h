// Pad scripts, replay files and sticks files: reading and writing them, apart from where they
// come from (shared by the pad import, the tests and the fuzz target).
#pragma once
#include <stdint.h>
#include <stdio.h>

#include <stddef.h>

// The furthest frame a replay may reach.
constexpr uint64_t host_replay_frame_limit = 10368000;

// One frame of a replay: both button words and both players' stick bytes.
struct host_replay_frame {
  uint32_t buttons[2];
  uint8_t sticks[8];
};
struct host_replay_table {
  host_replay_frame* frames = nullptr;
  uint32_t count = 0;
  uint32_t capacity = 0;
};
void host_replay_free(host_replay_table* table);

// Reads a pad script file into the table; nullptr, or the reason it is refused.
const char* host_replay_read_pads(FILE* in, host_replay_table* table);
// Reads a sticks file into the table; nullptr, or the reason it is refused.
const char* host_replay_read_sticks(FILE* in, host_replay_table* table);
// The sticks file beside a replay: the replay's folder (up to its last "/") and "sticks.txt".
void host_replay_sticks_path(const char* replay, char* out, size_t size);
// The frame's input: released pads and centred sticks past the table's end.
void host_replay_lookup(const host_replay_table& table, uint32_t frame, uint32_t buttons[2], uint8_t sticks[8]);

// PORT_PAD_RECORD_TEST's script evaluated for one frame.
void host_pad_script_eval(const char* script, uint32_t frame, uint32_t buttons[2]);

// The input recorded so far: button and stick changes with their first frames.
struct host_button_change {
  uint32_t frame;
  uint32_t buttons[2];
};
struct host_stick_change {
  uint32_t frame;
  uint8_t sticks[8];
};
struct host_pad_recording_lists {
  host_button_change* buttons = nullptr;
  size_t button_count = 0, button_capacity = 0;
  host_stick_change* sticks = nullptr;
  size_t stick_count = 0, stick_capacity = 0;
  uint32_t last_frame = 0;
  bool out_of_memory = false;
};
void host_recording_add(host_pad_recording_lists* r, uint32_t frame, const uint32_t buttons[2], const uint8_t sticks[8]);
void host_recording_free(host_pad_recording_lists* r);
// Writes the button script (no line end) or the sticks lines with plain writes to fd; the script
// writer returns the number of entries written and sets *failed when a write failed.
size_t host_recording_write_script(const host_pad_recording_lists& r, int fd, bool* failed = nullptr);
void host_recording_write_sticks(const host_pad_recording_lists& r, int fd);

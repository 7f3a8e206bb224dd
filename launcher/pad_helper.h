// The game's gamepad helper ("--pads"), run while the page shows the gamepad controls; its lines
// reach the page as "pad" events.
#pragma once
#include <stdint.h>
#include <sys/types.h>

#include <mutex>
#include <optional>
#include <string>

#include "launcher/child_process.h"
#include "launcher/operations.h"

struct pad_helper_record {
  pid_t pid = -1;
  int input_fd = -1;  // write end of the helper's standard input
};

// The running helper, if any, under its one mutex.
extern std::mutex pad_helper_mutex;
extern std::optional<pad_helper_record> pad_helper;

// The "--pads" child with pipes for its input and output; *input_fd and *output_fd receive the
// launcher's ends, *child_ends the child's (closed by the caller after the start).
std::optional<std::string> spawn_pad_helper(const std::string& program, const std::string& ini_folder,
                                            child_command* out, int* input_fd, int* output_fd, int child_ends[2]);
void stop_pad_helper();
void pad_reader_thread(int output_fd, launcher_shell* app);
// The fields of one helper line, split at every TAB.
nlohmann::json pad_fields(const std::string& line);

constexpr size_t pad_read_buffer = 8192;
constexpr size_t pad_line_limit = 65536;  // a longer line ends the reader, like a read error

// The gamepad helper's output as the launcher reads it: one "pad" event a line.
#include <errno.h>
#include <unistd.h>

#include "launcher/pad_helper.h"
#include "launcher/settings_store.h"
#include "launcher/shell.h"

// Empty fields are kept: "a", two TABs and "b" give three fields, and an empty line gives one
// empty field.
nlohmann::json pad_fields(const std::string& line) {
  nlohmann::json fields = nlohmann::json::array();
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

void pad_reader_thread(int output_fd, launcher_shell* app) {
  char buffer[pad_read_buffer];
  std::string line;
  for (;;) {
    ssize_t n = read(output_fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // End of output or a read error; an unfinished last line is dropped.
    if (n <= 0) break;
    bool stop = false;
    for (ssize_t i = 0; i < n && !stop; i++) {
      if (buffer[i] != '\n') {
        // line outlives each read, so a line split across two reads is joined.
        line += buffer[i];
        stop = line.size() > pad_line_limit;
        continue;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Invalid UTF-8 ends the reader, and nothing of that line is emitted.
      if (!is_utf8(line)) stop = true;
      else app->emit("pad", pad_fields(line));
      line.clear();
    }
    if (stop) break;
  }
  close(output_fd);
}

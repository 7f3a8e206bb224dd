// libFuzzer target: the gamepad helper's lines, both ways. The first byte picks the reader: even,
// the helper's output as the launcher reads it (one "pad" event a line); odd, the commands the
// helper reads on its standard input. What either hands on is checked against its protocol.
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "host/input/pad_helper_commands.h"
#include "launcher/pad_helper.h"
#include "launcher/settings_store.h"
#include "launcher/shell.h"

namespace {

// Takes the events the reader sends; every other call of the shell is one the reader must not make.
class event_sink : public launcher_shell {
 public:
  size_t events = 0;
  bool emit(const std::string& event, const nlohmann::json& payload) override {
    if (event != "pad" || !payload.is_array() || payload.empty()) abort();
    for (const nlohmann::json& field : payload) {
      if (!field.is_string()) abort();
      const std::string& text = field.get_ref<const std::string&>();
      if (text.find_first_of("\t\n") != std::string::npos || !is_utf8(text)) abort();
    }
    events++;
    return true;
  }
  bool hide_window(const std::string&) override { abort(); }
  bool show_window(const std::string&) override { abort(); }
  bool focus_window(const std::string&) override { abort(); }
  void run_task(std::function<void()>) override { abort(); }
  std::optional<std::string> pick_path(const file_dialog&) override { abort(); }
  bool ask_warning(const message_dialog&) override { abort(); }
};

void take_request(int player, int percent) {
  if (player < 0 || player > 1 || percent < 0 || percent > 100) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t* text = data + 1;
  size_t length = size - 1;
  if (data[0] % 2 == 0) {
    // A pipe holds the whole input (the length limit lies far below its size); the reader owns
    // and closes its end.
    int ends[2];
    if (pipe(ends) != 0) return 0;
    bool written = write(ends[1], text, length) == static_cast<ssize_t>(length);
    close(ends[1]);
    if (!written) {
      close(ends[0]);
      return 0;
    }
    event_sink sink;
    pad_reader_thread(ends[0], &sink);
    size_t line_ends = 0;
    for (size_t i = 0; i < length; i++) line_ends += text[i] == '\n';
    if (sink.events > line_ends) abort();  // a line is sent only once it has ended
  } else {
    FILE* in = fmemopen(const_cast<uint8_t*>(text), length, "rb");
    if (!in) return 0;
    host_pads_read_commands(in, take_request);
    fclose(in);
  }
  return 0;
}

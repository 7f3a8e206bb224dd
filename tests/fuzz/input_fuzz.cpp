// libFuzzer target for what the input layer reads from outside: replay pad scripts, sticks files
// and game.ini binding values. The first byte picks the reader, the rest is its text (for the pad
// script, a frame number byte and then the script).
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "host/input/pad_script.h"
#include "host/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {  // "0" to "3" in the seeds
    case 0:
    case 1: {
      if (text.empty()) return 0;
      FILE* in = fmemopen(text.data(), text.size(), "rb");
      host_replay_table table;
      data[0] % 4 == 0 ? host_replay_read_pads(in, &table) : host_replay_read_sticks(in, &table);
      fclose(in);
      // Every frame the table holds is initialised.
      uint32_t sum = 0;
      for (uint32_t f = 0; f < table.count; f++) sum += table.frames[f].buttons[0] + table.frames[f].sticks[7];
      (void)sum;
      host_replay_free(&table);
      break;
    }
    case 2: {
      // A key and its value, split at the first "=".
      size_t eq = text.find('=');
      if (eq == std::string::npos) return 0;
      std::string key = text.substr(0, eq), value = text.substr(eq + 1);
      char message[128];
      host_input_setting_parse(key.c_str(), value.c_str(), message, sizeof message);
      break;
    }
    case 3: {
      // The frame number, then the script.
      if (size < 2) return 0;
      std::string script(reinterpret_cast<const char*>(data + 2), size - 2);
      uint32_t buttons[2];
      host_pad_script_eval(script.c_str(), data[1], buttons);
      break;
    }
  }
  return 0;
}

// The module's last printed line, which an error exit's report and pack status quote: lines
// written in pieces, the line still open, and bytes that would drive a terminal.
#include <gtest/gtest.h>

#include <string>

#include "host/module_last_line.h"

namespace {

void print(const std::string& text) {
  host_module_output(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(ModuleLastLine, TheLineThatEndedTheRun) {
  EXPECT_STREQ(host_module_last_line(), "");
  const struct {
    const char* label;
    std::string printed;
    const char* last;
  } rows[] = {
      {"in pieces", "[boot] gameplay plugin p\n[load] cannot open ", "[load] cannot open "},
      {"finished", "entry 0\n", "[load] cannot open entry 0"},
      {"empty lines keep the last", "\n\n", "[load] cannot open entry 0"},
      {"an open line stands for the run's end", "[boot] frame 5: write", "[boot] frame 5: write"},
      {"control bytes escaped", "\n\x1b[2Jforged\r\x7f\n", "\\x1b[2Jforged\\x0d\\x7f"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    print(r.printed);
    EXPECT_STREQ(host_module_last_line(), r.last);
  }
  // An over-long line keeps its beginning, never past the buffer.
  print(std::string(300, 'a') + "\x01" + "\n");
  EXPECT_EQ(std::string(host_module_last_line()), std::string(255, 'a'));
}

}  // namespace

// The gamepad helper's scan: the device list when it changes, then one new press a scan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/input/virtual_pad.h"

namespace {

class PadsScan : public fresh_input {};

// Every line the scans give until one gives none.
std::vector<std::string> scan_all() {
  std::vector<std::string> lines;
  char line[512];
  while (lines.size() < 50 && host_pads_scan(line, sizeof line)) lines.push_back(line);
  return lines;
}
using lines = std::vector<std::string>;

TEST_F(PadsScan, ListThenPressesOneAScan) {
  EXPECT_EQ(scan_all(), lines{"pads"});  // nothing connected: said at once
  EXPECT_EQ(scan_all(), lines{});
  virtual_pad pad;
  pad.attach("Scan Pad", 70);
  pad.button(SDL_CONTROLLER_BUTTON_B, true);  // held while it connects: not a press
  EXPECT_EQ(scan_all(), lines{"pads\tScan Pad"});
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -16001);
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 16000);
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16001);
  EXPECT_EQ(scan_all(), (lines{"press\ta", "press\tleftx-", "press\trighttrigger"}));
  EXPECT_EQ(scan_all(), lines{});  // still held: no new press
  pad.button(SDL_CONTROLLER_BUTTON_B, false);
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
  EXPECT_EQ(scan_all(), lines{"press\trighty+"});
  pad.button(SDL_CONTROLLER_BUTTON_B, true);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(scan_all(), (lines{"press\tb", "press\tdpdown"}));
  pad.detach();
  EXPECT_EQ(scan_all(), lines{"pads"});
}

TEST_F(PadsScan, UnmappedJoystickListedWithAQuestionMarkNeverPresses) {
  virtual_pad pad, odd;
  pad.attach("Mapped One", 71);
  odd.attach("Odd One", 72, false);
  EXPECT_EQ(scan_all(), lines{"pads\tMapped One\t?Odd One"});
  SDL_JoystickSetVirtualButton(odd.joystick, 0, 1);
  SDL_JoystickSetVirtualAxis(odd.joystick, 0, 32767);
  SDL_JoystickUpdate();
  EXPECT_EQ(scan_all(), lines{});
}

// A pad's name is its device's bytes: a tab, a line end, an escape sequence or a byte that is
// not UTF-8 in it reach the launcher escaped, so they cannot split its fields, forge a line or
// end its reading.
TEST_F(PadsScan, AHostileNameIsEscaped) {
  virtual_pad pad, odd;
  pad.attach("Evil\tPad\n" "press\ta\x1b[2J\xC2\x9B\xE2\x80\xAE\xFF", 76);
  odd.attach("Odd\nOne", 77, false);
  EXPECT_EQ(scan_all(), lines{"pads\tEvil\\x09Pad\\x0apress\\x09a\\x1b[2J\\u{9b}\\u{202e}\\xff\t?Odd\\x0aOne"});
  char line[300];
  host_pads_rumbled_line(1, 50, "Evil\tPad\nrumbled\t2\xFF", line, sizeof line);
  EXPECT_STREQ(line, "rumbled\t1\t50\tEvil\\x09Pad\\x0arumbled\\x092\\xff");
}

TEST_F(PadsScan, NamesGoInWhileTheLineHasRoom) {
  virtual_pad a, b;
  a.attach("Long Name Pad Number One", 73);
  b.attach("Second", 74);
  char line[40];
  ASSERT_TRUE(host_pads_scan(line, sizeof line));
  EXPECT_STREQ(line, "pads\tLong Name Pad Number One\tSecond");
  virtual_pad c;
  c.attach("Third Pad Here", 75);
  ASSERT_TRUE(host_pads_scan(line, sizeof line));
  EXPECT_STREQ(line, "pads\tLong Name Pad Number One\tSecond");
}

}  // namespace

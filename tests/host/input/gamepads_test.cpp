// Which player gets which gamepad, across unplugging, and the motors.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "host/input/input_state.h"
#include "host/settings.h"
#include "tests/host/input/virtual_pad.h"

namespace {

// The three suites add nothing to fresh_input and differ only in the name a test filter selects.
class InputGamepads : public fresh_input {};
class InputRumble : public fresh_input {};
class InputQuit : public fresh_input {};

std::string player_pad(int player) {
  const char* name = host_gamepad_player_name(player);
  return name ? name : "<none>";
}

// The parser must answer 1 for an accepted setting. A failed ASSERT here returns from this helper
// only, so the calling test runs on, already marked as failed.
void set(const char* key, const char* value) {
  char message[128];
  ASSERT_EQ(host_input_setting_parse(key, value, message, sizeof message), 1) << key;
}

// Without the split a lone pad goes to player 1, as "Mapped Pad" does further down.
TEST_F(InputGamepads, SplitGivesTheOnlyPadToPlayerTwo) {
  setenv("PORT_INPUT", "split", 1);
  virtual_pad pad;
  pad.attach("Only Pad", 10);
  testing::internal::CaptureStderr();
  poll_live();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(player_pad(0), "<none>");
  EXPECT_EQ(player_pad(1), "Only Pad");
  EXPECT_NE(log.find("[pad] P2: Only Pad\n"), std::string::npos) << log;
  // The environment outlives the test. The checks above are EXPECTs, so a failed one still reaches
  // this line.
  unsetenv("PORT_INPUT");
}

TEST_F(InputGamepads, FiltersAndTheNoneFilter) {
  set("p1_gamepad", "none");
  set("p2_gamepad", "arcade");
  // The plain pad is attached first, so a player 2 whose filter was ignored would be likely to get
  // it. "arcade" has to match inside "Big ARCADE Stick" whatever the case.
  virtual_pad plain, stick;
  plain.attach("Plain Pad", 11);
  stick.attach("Big ARCADE Stick", 12);
  poll_live();
  EXPECT_EQ(player_pad(0), "<none>");
  EXPECT_EQ(player_pad(1), "Big ARCADE Stick");
  // Pressing a button on the spare pad claims no one: player 1 takes none, player 2 is served.
  plain.button(SDL_CONTROLLER_BUTTON_A, true);
  poll_live();
  EXPECT_EQ(player_pad(0), "<none>");
}

// Neither filter occurs in "Other Pad", so both players start empty. Only player 2 is opened up
// later; player 1 keeps "first", which leaves the button press one player to claim.
TEST_F(InputGamepads, PressingAButtonClaimsAFreePlayer) {
  set("p1_gamepad", "first");
  set("p2_gamepad", "second");
  virtual_pad other;
  other.attach("Other Pad", 13);
  poll_live();
  EXPECT_EQ(player_pad(0), "<none>");
  set("p2_gamepad", "auto");
  poll_live();
  EXPECT_EQ(player_pad(1), "<none>");  // no rescan without a hot-plug event
  other.button(SDL_CONTROLLER_BUTTON_START, true);
  poll_live();
  EXPECT_EQ(player_pad(1), "Other Pad");
}

TEST_F(InputGamepads, ReturningPadGoesBackToItsPlayerFirst) {
  virtual_pad a, b, c;
  a.attach("Pad A", 21);
  b.attach("Pad B", 22);
  poll_live();
  ASSERT_EQ(player_pad(0), "Pad A");
  ASSERT_EQ(player_pad(1), "Pad B");
  testing::internal::CaptureStderr();
  // This poll has to come before the pad returns, so that the loss is seen, logged and the
  // player's place freed.
  a.detach();
  poll_live();
  EXPECT_EQ(player_pad(0), "<none>");
  // The new pad takes the freed lowest slot, ahead of A in slot order.
  c.attach("Pad C", 23);
  // Both pads are attached before the next poll, so one scan has to choose between them: the
  // remembered player must win over slot order. The log check then shows that C was not even given
  // to player 1 for a moment.
  a.attach("Pad A", 21);
  poll_live();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(player_pad(0), "Pad A");
  EXPECT_EQ(player_pad(1), "Pad B");
  EXPECT_NE(log.find("[pad] P1: gamepad disconnected\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Pad C"), std::string::npos) << log;
}

TEST_F(InputGamepads, UnmappedJoystickReportedOnceAndNeverUsed) {
  virtual_pad odd;
  testing::internal::CaptureStderr();
  odd.attach("Odd Stick", 30, false);
  poll_live();
  virtual_pad pad;
  // A second device brings another hot-plug event and rescan, the occasion on which the unmapped
  // stick could be reported again.
  pad.attach("Mapped Pad", 31);
  poll_live();
  std::string log = testing::internal::GetCapturedStderr();
  size_t at = log.find("[pad] no mapping for \"Odd Stick\" (GUID ");
  ASSERT_NE(at, std::string::npos) << log;
  // The search resumes 16 characters into the match, just behind the first "no mapping" (6 for
  // "[pad] ", 10 for the words), so a hit is a second report.
  EXPECT_EQ(log.find("no mapping", at + 16), std::string::npos) << log;
  EXPECT_NE(log.find("): add its line to gamecontrollerdb.txt next to game.ini\n"), std::string::npos) << log;
  EXPECT_EQ(player_pad(0), "Mapped Pad");
}

// The lines naming a pad show its name escaped: a device that calls itself a terminal escape or
// a second line cannot drive the terminal or forge a line.
TEST_F(InputGamepads, HostileNamesPrintedEscaped) {
  virtual_pad odd, pad;
  testing::internal::CaptureStderr();
  odd.attach("Odd\n[host] fine\x1b[2J", 32, false);
  poll_live();
  pad.attach("Pad\xC2\x9B" "1m\xE2\x80\xAE\xFF", 33);
  poll_live();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("[pad] no mapping for \"Odd\\x0a[host] fine\\x1b[2J\" (GUID "), std::string::npos) << log;
  EXPECT_NE(log.find("[pad] P1: Pad\\u{9b}1m\\u{202e}\\xff\n"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << log;
  EXPECT_EQ(log.find("\n[host]"), std::string::npos) << log;
}

TEST_F(InputRumble, StrengthsScaledByThePlayersPercent) {
  unsetenv("PORT_HEADLESS");  // rumble is off in headless runs
  set("p1_rumble", "50%");
  virtual_pad pad;
  pad.attach("Motor Pad", 40);
  poll_live();
  // The second argument switches the small motor (high), the third is the strength of the large
  // one (low). At 50% full strength is 65535 / 2 = 32767.5, cut to 32767, for both.
  host_rumble(0, 1, 255);
  ASSERT_EQ(pad.rumbles.size(), 1u);
  EXPECT_EQ(pad.rumbles[0].low, 32767);
  EXPECT_EQ(pad.rumbles[0].high, 32767);
  host_rumble(0, 0, 1000);  // clamped to 255; small motor off
  ASSERT_EQ(pad.rumbles.size(), 2u);
  EXPECT_EQ(pad.rumbles[1].low, 32767);
  EXPECT_EQ(pad.rumbles[1].high, 0);
  host_rumble(5, 1, 255);  // no such port
  EXPECT_EQ(pad.rumbles.size(), 2u);
  // It runs for 3000 ms, then SDL stops it (SDL may resend the running strengths meanwhile).
  SDL_Delay(2500);
  // SDL ends a rumble whose time is up during an update, so each wait needs one before its check.
  // 2500 ms lies within the 3000, 2500 + 700 = 3200 beyond it. The checks look at the last entry,
  // not the count, because of the resends.
  SDL_JoystickUpdate();
  EXPECT_EQ(pad.rumbles.back().low, 32767);
  SDL_Delay(700);
  SDL_JoystickUpdate();
  EXPECT_EQ(pad.rumbles.back().low, 0);
  EXPECT_EQ(pad.rumbles.back().high, 0);
  set("p1_rumble", "on");
  // The new percentage applies to the next rumble without another poll.
  EXPECT_TRUE(host_gamepad_rumble(0, true, 255));
  EXPECT_EQ(pad.rumbles.back().low, 65535);
  EXPECT_EQ(pad.rumbles.back().high, 65535);
}

TEST_F(InputRumble, NoPadOrNoMotorsLoggedOncePerPort) {
  unsetenv("PORT_HEADLESS");  // rumble is off in headless runs
  virtual_pad still;
  // The last argument leaves the pad without motors, so port 1 fails for want of a pad and port 0
  // for want of motors, with the same message.
  still.attach("Still Pad", 50, true, false);
  poll_live();
  ASSERT_EQ(player_pad(0), "Still Pad");
  testing::internal::CaptureStderr();
  // Three calls on this port may give one line only; the later two must stay silent.
  host_rumble(1, 1, 255);
  host_rumble(1, 0, 10);
  host_rumble(1, 0, 0);
  host_rumble(0, 0, 0);  // off, never asked on: not a failure
  host_rumble(0, 1, 0);
  host_rumble(0, 1, 0);
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log,
            "[pad-host] P2 rumble: no gamepad with motors on this port\n"
            "[pad-host] P1 rumble: no gamepad with motors on this port\n");
  // The return value still tells of the failure after the port's one log line has been spent.
  EXPECT_FALSE(host_gamepad_rumble(1, true, 255));
}

TEST_F(InputRumble, OffInHeadlessAndReplayRuns) {
  setenv("PORT_HEADLESS", "1", 1);
  virtual_pad pad;
  // This pad has motors, like "Motor Pad" above, so an empty list is due to the headless setting.
  pad.attach("Quiet Pad", 60);
  poll_live();
  host_rumble(0, 1, 255);
  EXPECT_TRUE(pad.rumbles.empty());
}

TEST_F(InputQuit, QuitAndCloseEventsAreSeenAndLeftQueued) {
  host_gamepad_init();
  // Events left from start-up would otherwise spoil the first check and the counts below.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  EXPECT_FALSE(host_quit_requested());
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_RESIZED;
  SDL_PushEvent(&e);
  EXPECT_FALSE(host_quit_requested());
  // SDL_PushEvent copies the event, so the same variable can be changed and pushed again. The
  // resize stays queued in front, and the close must be found behind it.
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  EXPECT_TRUE(host_quit_requested());
  // Both window events, resize and close, are still there for whoever handles them.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 2);
  // With the close event gone, only the SDL_QUIT pushed next can make the answer true.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_TRUE(host_quit_requested());
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

}  // namespace

// game.ini's input lines, the defaults they leave, and how keys and gamepads read as pad words.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "host/input/input_state.h"
#include "host/settings.h"
#include "tests/host/input/virtual_pad.h"

namespace {

// Feeds key and value pairs through the settings parser, then reads the resulting bindings back as
// pad words, where one bit stands for one input. The parser writes into global tables,
// `host_bindings` and `host_players`, so a test parses its settings first and reads afterwards,
// and later lines in a test see what earlier ones left. Keyboard tests evaluate a made-up key
// array directly. Live tests attach a virtual gamepad, move its buttons and axes, and poll for the
// button words and stick bytes.
class InputSettings : public fresh_input {};
class InputKeys : public fresh_input {};
class InputLive : public fresh_input {};

// Gives 1 for an accepted setting, -1 for a refused one and 0 for a key such as "up" or
// "p3_key_up" that is passed over. The buffer starts empty, so `message` is an empty string when
// the parser writes nothing.
int parse(const char* key, const char* value, std::string* message = nullptr) {
  char buffer[128] = "";
  int result = host_input_setting_parse(key, value, buffer, sizeof buffer);
  if (message) *message = buffer;
  return result;
}

// The keyboard words of both players with the given keys held.
void keys_held(std::initializer_list<SDL_Scancode> held, uint32_t out[2]) {
  // A test that parses no setting can arrive here before the defaults are in the tables.
  if (!host_bindings_defaults_applied) host_bindings_apply_defaults();
  uint8_t keys[SDL_NUM_SCANCODES] = {};
  for (SDL_Scancode k : held) keys[k] = 1;
  // Both players are evaluated against the same key array, which is how a test sees a key move
  // from one player to the other.
  for (int p = 0; p < 2; p++) {
    unsigned used = 0;
    out[p] = host_bindings_eval(host_device_keys, p, nullptr, keys, SDL_NUM_SCANCODES, &used);
  }
}

constexpr uint32_t up = 0x10, down = 0x40, left = 0x80, right = 0x20, lp = 0x8000, hp = 0x800;

TEST_F(InputSettings, ValuesAcceptedAndRefused) {
  struct row {
    const char* key;
    const char* value;
    int result;
    const char* message;
  };
  // The rows run in order on shared state, and the checks after the loop depend on it: "a|b|x|y"
  // has to be accepted before the five-input row is refused.
  const row rows[] = {
      {"p1_rumble", "50%", 1, ""},
      {"p1_rumble", "OFF", 1, ""},
      {"p1_rumble", "101", -1, "rumble is a percent, 0 to 100"},
      {"p1_rumble", "5x", -1, "rumble is a percent, 0 to 100"},
      {"p1_rumble", "50%%", -1, "rumble is a percent, 0 to 100"},
      {"p1_key_start", "F11", -1, "\"F11\" is not a key that can be bound"},
      {"p1_key_start", "Escape", -1, "\"Escape\" is not a key that can be bound"},
      {"p1_key_start", "", -1, "\"\" is not a key that can be bound"},
      {"p1_key_start", "Return | Nokey", -1, "\"Nokey\" is not a key that can be bound"},
      {"p2_key_start", " Left Alt |Keypad 0", 1, ""},
      {"p1_pad_hk", "righttrigger-", -1, "\"righttrigger-\" is not a gamepad input"},
      {"p1_pad_hk", "righttrigger", 1, ""},
      {"p1_pad_hk", "righttrigger+", 1, ""},
      {"p1_pad_up", "lefty", -1, "\"lefty\" is not a gamepad input"},
      {"p1_pad_up", "lefty-|dpup", 1, ""},
      {"p1_pad_lp", "a|b|x|y", 1, ""},
      {"p1_pad_lp", "a|b|x|y|back", -1, "more than 4 inputs"},
      {"p1_pad_lp", "a||b", -1, "\"\" is not a gamepad input"},
      {"p1_key_UP", "W", -1, "no such input setting"},
      {"p1_jump", "W", -1, "no such input setting"},
      {"p3_key_up", "W", 0, ""},
      {"up", "W", 0, ""},
      {"p1_gamepad", "Pad", 1, ""},
  };
  for (const row& r : rows) {
    std::string message;
    EXPECT_EQ(parse(r.key, r.value, &message), r.result) << r.key << "=" << r.value;
    if (r.result < 0) EXPECT_EQ(message, r.message) << r.key << "=" << r.value;
  }
  EXPECT_EQ(host_players[0].rumble_percent, 0);  // 50% then OFF; the refusals changed nothing
  // The refused "a|b|x|y|back" left p1_pad_lp as "a|b|x|y" was.
  const host_binding& lp_binding = host_bindings[host_device_pad][0][4];
  // Index 3 is the last place under the limit of four. The later "a||b" row was refused too, so Y
  // is still there.
  EXPECT_EQ(lp_binding.entries[3].kind, host_entry_button);
  EXPECT_EQ(lp_binding.entries[3].code, SDL_CONTROLLER_BUTTON_Y);
  // The value was " Left Alt |Keypad 0", so spaces around a name are dropped and the first name
  // takes entry 0.
  EXPECT_EQ(host_bindings[host_device_keys][1][15].entries[0].code, SDL_SCANCODE_LALT);
  // "Auto" clears the name filter that the "Pad" row had set.
  EXPECT_EQ(parse("p1_gamepad", "Auto"), 1);
  EXPECT_STREQ(host_players[0].filter, "");
}

TEST_F(InputSettings, RumblePercentRange) {
  for (const char* v : {"0", "100", "100%", "050", "On"}) EXPECT_EQ(parse("p2_rumble", v), 1) << v;
  // "On" was the last value in the list, so this 100 is its result.
  EXPECT_EQ(host_players[1].rumble_percent, 100);
  EXPECT_EQ(parse("p2_rumble", "50%"), 1);
  EXPECT_EQ(host_players[1].rumble_percent, 50);
  // The long number does not fit in 32 bits and must be refused, not wrapped into range. A space
  // before the percent sign is refused as well.
  for (const char* v : {"", "%", "-1", "1000000000000", "5 %"}) EXPECT_EQ(parse("p2_rumble", v), -1) << v;
  EXPECT_EQ(host_players[1].rumble_percent, 50);
}

TEST_F(InputKeys, DefaultsBothPlayers) {
  uint32_t w[2];
  keys_held({SDL_SCANCODE_W, SDL_SCANCODE_KP_4, SDL_SCANCODE_RETURN}, w);
  // W and Return both belong to player 1 and their bits combine: 0x10 | 0x8 = 0x18.
  EXPECT_EQ(w[0], up | 0x8u);
  EXPECT_EQ(w[1], lp);
  keys_held({SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_KP_PERIOD}, w);
  EXPECT_EQ(w[0], 0x100u | 0x1u);
  EXPECT_EQ(w[1], 0x100u | 0x1u);
}

TEST_F(InputKeys, NoneLeavesNoKeyAndNoDefaultComesBack) {
  ASSERT_EQ(parse("p1_key_up", "none"), 1);
  uint32_t w[2];
  keys_held({SDL_SCANCODE_W}, w);
  EXPECT_EQ(w[0], 0u);
  // A later setting re-applies the defaults; the unbound key stays unbound.
  ASSERT_EQ(parse("p1_key_lp", "U"), 1);
  keys_held({SDL_SCANCODE_W, SDL_SCANCODE_U}, w);
  EXPECT_EQ(w[0], lp);
}

TEST_F(InputKeys, KeyMovedToTheOtherPlayerLeavesTheFirst) {
  ASSERT_EQ(parse("p2_key_lp", "W"), 1);
  uint32_t w[2];
  keys_held({SDL_SCANCODE_W}, w);
  EXPECT_EQ(w[0], 0u);
  EXPECT_EQ(w[1], lp);
  keys_held({SDL_SCANCODE_KP_4}, w);  // player 2's own default lp key is replaced
  EXPECT_EQ(w[1], 0u);
}

TEST_F(InputKeys, ComboInputSetsTwoBits) {
  ASSERT_EQ(parse("p1_key_lplk", "Space"), 1);
  uint32_t w[2];
  keys_held({SDL_SCANCODE_SPACE}, w);
  // One binding sets lp and a second bit together: 0x8000 | 0x4000.
  EXPECT_EQ(w[0], 0xC000u);
}

TEST_F(InputLive, OpposingDirectionsCancelSticksStay) {
  // Keys of one direction and the pad's opposite direction cancel too.
  ASSERT_EQ(parse("p1_gamepad", "Cancel Pad"), 1);
  virtual_pad pad;
  pad.attach("Cancel Pad", 1);
  poll_live();
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  live_words w = poll_live();
  // Left and right (0x80 and 0x20) are both dropped, leaving up. The left stick, held fully left,
  // adds no direction bit and still reads 0x00 in its own byte.
  EXPECT_EQ(w.buttons[0], up);
  EXPECT_EQ(w.sticks[2], 0x00);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  w = poll_live();
  EXPECT_EQ(w.buttons[0], 0u);
  EXPECT_EQ(w.sticks[2], 0x00);
  EXPECT_EQ(w.sticks[0], 0x80);
}

TEST_F(InputLive, AxisThresholdAndStickBytes) {
  ASSERT_EQ(parse("p1_pad_right", "leftx+"), 1);
  ASSERT_EQ(parse("p1_pad_left", "leftx-"), 1);
  virtual_pad pad;
  pad.attach("Axis Pad", 2);
  struct row {
    int value;
    uint32_t buttons;
  };
  // The threshold is strict and the same on both sides: 16000 is off, 16001 is on. Going from
  // 16001 straight to -16000 also shows that right is released.
  for (row r : {row{16000, 0}, row{16001, right}, row{-16000, 0}, row{-16001, left}, row{32767, right}}) {
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, r.value);
    EXPECT_EQ(poll_live().buttons[0], r.buttons) << r.value;
  }
  // The left stick plays directions, so it reads centred; the right stick is read.
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, -32768);
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
  // Only the X axis of the left stick is bound, yet Y at full travel must read 0x80 below: binding
  // one axis takes the whole stick.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  live_words w = poll_live();
  EXPECT_EQ(w.sticks[0], 0x00);
  EXPECT_EQ(w.sticks[1], 0xFF);
  EXPECT_EQ(w.sticks[2], 0x80);
  EXPECT_EQ(w.sticks[3], 0x80);
  for (int k = 4; k < 8; k++) EXPECT_EQ(w.sticks[k], 0x80) << k;
}

TEST_F(InputLive, StickButtonAndMovedDefault) {
  ASSERT_EQ(parse("p1_pad_hp", "rightx+ | a"), 1);
  ASSERT_EQ(parse("p2_pad_lp", "a"), 1);
  virtual_pad pad;
  pad.attach("Stick Pad", 3);
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  live_words w = poll_live();
  EXPECT_EQ(w.buttons[0], hp);
  EXPECT_EQ(w.sticks[0], 0x80);  // the right stick only plays hp now
  EXPECT_EQ(w.sticks[1], 0x80);
  EXPECT_EQ(w.sticks[2], 0xFF);
  // The stick is centred first, so the next hp can come only from button a.
  pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  // a left lk for hp on player 1's pad; player 2's binding of a does not touch player 1's pad.
  EXPECT_EQ(poll_live().buttons[0], hp);
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  pad.button(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_EQ(poll_live().buttons[0], lp);
  // Trigger default: hk.
  pad.button(SDL_CONTROLLER_BUTTON_X, false);
  pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_EQ(poll_live().buttons[0], 0x200u);
}

}  // namespace

// Bindings and rumble in game.ini: effective rows, one change, reset, and the rumble percents.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "launcher/bindings.h"
#include "launcher/game_running.h"
#include "tests/launcher/fixture.h"

namespace {

// The setting lines of game.ini, sorted; the header and other lines are left out.
std::vector<std::string> settings_of(const std::string& dir) {
  std::vector<std::string> out;
  // The range binds to a member of the returned object, so that object lives as long as the loop.
  // The search for '=' comes first, so l[0] is read only on a line that is not empty.
  for (const std::string& l : ini_read(dir).lines)
    if (l.find('=') != std::string::npos && l[0] != '#') out.push_back(l);
  std::sort(out.begin(), out.end());
  return out;
}

// One edit of one control. An empty before means no game.ini is written at all, player counts from
// 0 while the file says p1 and p2, a null input clears the control, and after is the whole sorted
// list of settings expected.
struct change {
  const char* before;
  Device device;
  uint64_t player;
  const char* action;
  std::optional<std::string> input;
  std::vector<std::string> after;
};

TEST(LauncherBindings, OneChangeRewritesItsDevice) {
  // A stored line appears only where the result differs from the defaults. Binding player 1's lp
  // to Up takes it from player 2, as the keyboard is shared, while pad input a is taken only from
  // the same player's lk. In the Keypad 6 row player 1's hp falls back to its default O and loses
  // its line, but player 2's hp needs an explicit none, or its default Keypad 6 would return. In
  // the W row p1_key_up=W stays although W is the default, because player 2 has stored the same
  // key.
  const change rows[] = {
      {"", Device::key, 0, "lp", "Up", {"p1_key_lp=Up", "p2_key_up=none"}},
      {"", Device::pad, 0, "lp", "a", {"p1_pad_lk=none", "p1_pad_lp=a"}},
      {"p1_pad_l3=x\n", Device::pad, 0, "lp", "x", {}},
      {"", Device::key, 0, "lp", "u", {}},  // the default itself, in other letters
      {"", Device::key, 1, "up", std::nullopt, {"p2_key_up=none"}},
      {"p1_key_lplk=Q\n", Device::key, 0, "lplk", std::nullopt, {}},
      {"p1_key_hp=O | Keypad 6\n", Device::key, 1, "lp", "Keypad 6", {"p2_key_hp=none", "p2_key_lp=Keypad 6"}},
      {"p1_key_up=W\np2_key_kkk=W\n", Device::key, 0, "lp", "U", {"p1_key_up=W", "p2_key_kkk=W"}},
      // Unreadable values count as absent and are rewritten from the effective list.
      {"p1_key_mp=A|B|C|D|E\np1_key_hp=O|\n", Device::key, 0, "lp", "U", {}},
      // The other device and other settings stay as they are.
      {"p1_key_lp=Z\ndisc=/d.iso\np1_rumble=5\n", Device::pad, 1, "lp", "b",
       {"disc=/d.iso", "p1_key_lp=Z", "p1_rumble=5", "p2_pad_lp=b", "p2_pad_mk=none"}},
  };
  for (const change& c : rows) {
    std::string dir = fixture::temp_folder();
    if (*c.before) fixture::write(dir + "/game.ini", c.before);
    // A null result means the change was stored; a refusal would carry its message.
    ASSERT_EQ(ini_set_binding(dir, c.device, c.player, c.action, c.input), std::nullopt) << c.before;
    EXPECT_EQ(settings_of(dir), c.after) << c.before << " " << c.action << "=" << c.input.value_or("null");
  }
}

TEST(LauncherBindings, EffectiveRows) {
  std::string dir = fixture::temp_folder();
  // No game.ini exists yet, so both lists are the defaults alone.
  std::vector<BindingRow> keys = binding_rows(ini_read(dir), Device::key);
  std::vector<BindingRow> pads = binding_rows(ini_read(dir), Device::pad);
  // Stops the test before the fixed indexes below could run past the end.
  ASSERT_EQ(keys.size(), 17u);
  EXPECT_EQ(nlohmann::json(keys[0]), nlohmann::json::parse(R"({"action": "up", "inputs": [["W"], ["Up"]]})"));
  // A control with no default is still listed, with an empty list for each player.
  EXPECT_EQ(nlohmann::json(keys[12]), nlohmann::json::parse(R"({"action": "lplk", "inputs": [[], []]})"));
  EXPECT_EQ(pads[6].inputs[0], BindingList{"rightshoulder"});
  EXPECT_EQ(pads[6].inputs[1], BindingList{"rightshoulder"});

  // Three cases in one file: two inputs on one control, a pad input taken from another control's
  // default, and a list with an empty part, which is unreadable and so leaves mp at its default I.
  fixture::write(dir + "/game.ini", "p1_key_hp=O | Keypad 6\np1_pad_l3=x\np1_key_mp=a||b\n");
  keys = binding_rows(ini_read(dir), Device::key);
  pads = binding_rows(ini_read(dir), Device::pad);
  EXPECT_EQ(keys[6].inputs[0], (BindingList{"O", "Keypad 6"}));
  EXPECT_EQ(keys[6].inputs[1], BindingList{});  // player 2's default is taken on the shared keyboard
  EXPECT_EQ(keys[5].inputs[0], BindingList{"I"});
  EXPECT_EQ(pads[4].inputs[0], BindingList{});     // "x" is held by player 1's l3
  EXPECT_EQ(pads[4].inputs[1], BindingList{"x"});  // player 2 has a gamepad of their own
}

TEST(LauncherBindings, ReadingBindingLists) {
  // The word none, in any case, is a readable empty list, which differs from the null an
  // unreadable value gives.
  EXPECT_EQ(parse_binding_list("NoNe"), BindingList{});
  EXPECT_EQ(parse_binding_list(" a |b\t| c|d"), (BindingList{"a", "b", "c", "d"}));
  // Repeats are kept; the parser does not merge them.
  EXPECT_EQ(parse_binding_list("a|a"), (BindingList{"a", "a"}));
  // An empty part anywhere, or a fifth input, spoils the whole list instead of being dropped.
  for (const char* bad : {"", "W|", "|A", "a|b|c|d|e", "a| |b"}) EXPECT_EQ(parse_binding_list(bad), std::nullopt) << bad;
}

TEST(LauncherBindings, ResetRemovesTheDevicesKeysOnly) {
  std::string dir = fixture::temp_folder();
  std::string ini = "disc=/d.iso\np1_key_lp=Z\np1_rumble=5\n";
  for (int p = 1; p <= 2; p++) {
    for (const DefaultBinding& d : DEFAULT_BINDINGS) ini += "p" + std::to_string(p) + "_pad_" + d.action + "=y\n";
    // l3 and r3 are written apart from the table's actions. A reset that walked only the table
    // would leave them behind, and a stored l3 can hold an input away from its default control.
    ini += "p" + std::to_string(p) + "_pad_l3=a\np" + std::to_string(p) + "_pad_r3=b\n";
  }
  fixture::write(dir + "/game.ini", ini);
  // 3 lines at the start plus 2 players times (17 table actions + l3 + r3) = 41.
  ASSERT_EQ(ini_read(dir).lines.size(), 41u);
  ASSERT_EQ(ini_reset_bindings(dir, Device::pad), std::nullopt);
  EXPECT_EQ(fixture::read(dir + "/game.ini"), "disc=/d.iso\np1_key_lp=Z\np1_rumble=5\n");
}

TEST(LauncherBindings, Refusals) {
  std::string dir = fixture::temp_folder();
  fixture::write(dir + "/game.ini", "p1_key_lp=Z\n");
  struct row {
    uint64_t player;
    const char* action;
    std::optional<std::string> input;
    const char* message;
  };
  // Action names are matched by case, and l3 is no keyboard control. A bar or a line break inside
  // an input would read back as a second input or a second line. The last row is wrong in both
  // ways and shows that the control is checked before the input.
  const row rows[] = {
      {2, "lp", "A", "no such control"},     {0, "Up", "A", "no such control"},  {0, "l3", "A", "no such control"},
      {0, "lp", "   ", "no such input"},     {0, "lp", "A|B", "no such input"},  {0, "lp", "A\nB", "no such input"},
      {0, "lp", "A\rB", "no such input"},    {0, "lp", "\x1b", "no such input"}, {2, "lp", "A|B", "no such control"},
  };
  for (const row& r : rows) EXPECT_EQ(ini_set_binding(dir, Device::key, r.player, r.action, r.input), r.message);
  EXPECT_EQ(ini_set_rumble(dir, 0, 101), "rumble is a percent, 0 to 100");
  // A player out of range gets the same message as a percent out of range.
  EXPECT_EQ(ini_set_rumble(dir, 2, 50), "rumble is a percent, 0 to 100");
  EXPECT_EQ(fixture::read(dir + "/game.ini"), "p1_key_lp=Z\n");

  // The calls below take no folder; they find game.ini through this variable.
  setenv("PORT_SAVE_DIR", dir.c_str(), 1);
  // The flag is global, so it must be cleared again below or later changes in this process would
  // be refused too. The checks in between are EXPECTs, which do not leave the test early.
  game_running = true;
  EXPECT_EQ(set_binding(Device::key, 0, "lp", "A"), "Close the game before changing its controls.");
  EXPECT_EQ(reset_bindings(Device::key), "Close the game before changing its controls.");
  EXPECT_EQ(set_rumble(0, 5), "Close the game before changing its controls.");
  game_running = false;
  EXPECT_EQ(fixture::read(dir + "/game.ini"), "p1_key_lp=Z\n");
  // The same kind of call succeeds once the flag is down, so the refusals above came from the
  // flag.
  EXPECT_EQ(set_rumble(1, 40), std::nullopt);
  unsetenv("PORT_SAVE_DIR");
  EXPECT_EQ(fixture::read(dir + "/game.ini"), "p1_key_lp=Z\np2_rumble=40\n");
}

TEST(LauncherBindings, Rumble) {
  std::string dir = fixture::temp_folder();
  EXPECT_EQ(rumble_percents(ini_read(dir)), (std::array<uint32_t, 2>{100, 100}));
  ASSERT_EQ(ini_set_rumble(dir, 1, 40), std::nullopt);
  ASSERT_EQ(ini_set_rumble(dir, 0, 0), std::nullopt);
  EXPECT_EQ(settings_of(dir), (std::vector<std::string>{"p1_rumble=0", "p2_rumble=40"}));
  EXPECT_EQ(rumble_percents(ini_read(dir)), (std::array<uint32_t, 2>{0, 40}));
  // 100 is the default, so player 2's line is removed, not rewritten.
  ASSERT_EQ(ini_set_rumble(dir, 1, 100), std::nullopt);
  EXPECT_EQ(settings_of(dir), std::vector<std::string>{"p1_rumble=0"});

  struct row {
    const char* text;
    std::optional<uint32_t> percent;
  };
  // Spaces are dropped at the ends but not before the percent sign, and one sign of each kind is
  // allowed. 4294967296 is 2^32, which would wrap to 0 in 32 bits and pass as a valid percent.
  const row rows[] = {{"50%", 50},   {"Off", 0},    {"ON", 100},   {"+7", 7},    {"007", 7},
                      {"100", 100},  {" 0 ", 0},    {"150", {}},   {"-5", {}},   {"5%%", {}},
                      {"", {}},      {"50 %", {}},  {"abc", {}},   {"+", {}},    {"4294967296", {}},
                      {"++1", {}}};
  for (const row& r : rows) EXPECT_EQ(parse_rumble_percent(r.text), r.percent) << r.text;
}

TEST(LauncherBindings, DefaultNamesResolveInSdl) {
  for (const DefaultBinding& d : DEFAULT_BINDINGS) {
    for (const char* key : d.key) {
      // The word none marks a control without a default and is no SDL name.
      if (std::string(key) == "none") continue;
      EXPECT_NE(SDL_GetScancodeFromName(key), SDL_SCANCODE_UNKNOWN) << key;
    }
    std::string pad = d.pad;
    if (pad == "none") continue;
    // SDL keeps buttons and axes in separate name tables, so a pad name needs to be found in just
    // one of them.
    bool button = SDL_GameControllerGetButtonFromString(pad.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
    bool axis = SDL_GameControllerGetAxisFromString(pad.c_str()) != SDL_CONTROLLER_AXIS_INVALID;
    EXPECT_TRUE(button || axis) << pad;
  }
}

}  // namespace

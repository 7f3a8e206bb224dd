// gamecontrollerdb.txt held to the mapping format before SDL gets it: each line judged, the
// refused ones named by file and line, and only the mappings handed over; a file that is no plain
// file is refused unread.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "host/input/gamepad_db.h"
#include "host/input/input.h"
#include "tests/host/input/virtual_pad.h"
#include "tests/host/temp_folder.h"

namespace {

const std::string guid = "03000000de2a00000101000011010000";
const std::string pad = guid + ",Test Pad,a:b0,b:b1,leftx:a0,+lefty:a1~,dpup:h0.1,platform:Linux,";

std::string logged(const std::function<void(FILE*)>& call) {
  char* text = nullptr;
  size_t size = 0;
  FILE* log = open_memstream(&text, &size);
  call(log);
  fclose(log);
  std::string out(text, size);
  free(text);
  return out;
}

TEST(GamepadDb, EachLineJudged) {
  struct row {
    std::string line;
    const char* problem;
  };
  const std::string linux_ = "platform:Linux,";
  const std::string key25(25, 'k'), key20(20, 'k'), key19(19, 'k');
  const char* const not_an_input = "a control's input that is not bN, aN, +aN, -aN, aN~ or hN.M";
  const char* const not_key_value = "a mapping field that is not KEY:VALUE";
  const char* const no_guid = "it does not begin with a GUID of 32 hex digits and a comma";
  const char* const long_key = "a key of 20 bytes or more";
  const char* const stray_hint = "\"hint:\" outside its hint field";
  const row rows[] = {
      {pad, nullptr},
      // As SDL's own list writes them: empty inputs, a hint, half axes, a checksum, any case.
      {guid + ",Brook Board,a:b1,leftx:,lefty:,guide:,x:b0," + linux_, nullptr},
      {guid + ",Generic   USB  Joystick  ,a:b2,+leftx:a0,-lefty:a1~,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1," +
           linux_, nullptr},
      {guid + ",Pad \xC3\xA9,a:b0,crc:6ba9,platform:linux,", nullptr},
      {guid + ",Keys,a:b0," + key19 + ":b1," + linux_, nullptr},
      {guid + ",Keys,a:b0," + key20 + ":b1," + linux_, long_key},
      {guid + ",Keys,a:b0," + key25 + ":b1," + linux_, long_key},
      {guid + ",Value,a:b" + std::string(19, '1') + "," + linux_, "a value of 20 bytes or more"},
      {guid + ",Platform,a:b0,platform:" + std::string(20, 'L') + ",", "a value of 20 bytes or more"},
      {guid + ",No platform,a:b0,", "no platform:Linux, field (SDL leaves out a line without one)"},
      {guid + ",Windows,a:b0,platform:Windows,",
       "a mapping for another platform (SDL takes only platform:Linux, here)"},
      {guid + ",No comma,a:b0,platform:Linux", "no comma after platform:Linux"},
      {guid + ",No comma,a:b0," + linux_ + "b:b1", "no comma after its last field"},
      {guid + ",Two,a:b0," + linux_ + linux_, "two platform fields"},
      {guid + ",platform:Windows,a:b0," + linux_, "\"platform:\" before its platform field"},
      // SDL would read the hint from the name or the key and drop the line while saying it took it.
      {guid + ",My hint:pad,a:b0," + linux_, stray_hint},
      {guid + ",Pad,a:b0,hint:SDL_X:=1,xhint:b1," + linux_, stray_hint},
      {guid + ",Pad,a:b0,hint:SDL_X:=1,hint:SDL_Y:=1," + linux_, "two hint fields"},
      {guid + ",Inputs,a:b-1," + linux_, not_an_input},
      {guid + ",Inputs,dpup:h10.1," + linux_, not_an_input},
      {guid + ",Inputs,a:q0," + linux_, not_an_input},
      {guid + ",Inputs,a:b1:b2," + linux_, "a mapping field with two colons"},
      {guid + ",Hint,a:b0,hint:sdl hint," + linux_, not_key_value},
      {guid + ",Hint,a:b0,hint:SDL_X:=on," + linux_, "a hint field that is not hint:NAME:=0 or 1"},
      {"xinput,XInput Controller,a:b0,", no_guid},
      {guid.substr(1) + ",Short,a:b0,", no_guid},
      {guid + "0,Long,a:b0,", no_guid},
      {"g" + guid.substr(1) + ",Not hex,a:b0,", no_guid},
      {guid, no_guid},
      {guid + ",,a:b0,", "no name after its GUID"},
      {guid + ",Only a name", "no name after its GUID"},
      {guid + ",Name," + linux_, "no mapping fields after its name"},
      {guid + ",Name,a:b0,,b:b1," + linux_, "an empty mapping field"},
      {guid + ",Name,:b0," + linux_, not_key_value},
      {guid + ",Name,a b0:x," + linux_, not_key_value},
      {guid + ",Name,ab0," + linux_, not_key_value},
      {guid + ",Na\tme,a:b0," + linux_, "a control character in it"},
      {pad + std::string("\0", 1), "a control character in it"},
      {pad + std::string(host_gamepad_db_line_max - pad.size(), ','), "an empty mapping field"},
      {guid + "," + std::string(host_gamepad_db_line_max - 54, 'N') + ",a:b0," + linux_, nullptr},
      {guid + "," + std::string(host_gamepad_db_line_max - 53, 'N') + ",a:b0," + linux_, "longer than 1024 bytes"},
  };
  for (const row& r : rows) {
    const char* problem = host_gamepad_db_line_problem(r.line.data(), r.line.size());
    EXPECT_STREQ(problem, r.problem) << r.line;
  }
}

// Every mapping SDL itself holds for Linux passes, in the form of its list's lines (ended by a
// comma).
TEST(GamepadDb, SdlsOwnListTaken) {
  host_gamepad_init();
  int count = SDL_GameControllerNumMappings();
  ASSERT_GT(count, 100);
  int hints = 0, empty = 0;
  for (int i = 0; i < count; i++) {
    char* m = SDL_GameControllerMappingForIndex(i);
    ASSERT_TRUE(m);
    std::string line = std::string(m) + ",";
    SDL_free(m);
    if (line.find(",hint:") != std::string::npos) hints++;
    if (line.find(":,") != std::string::npos) empty++;
    EXPECT_STREQ(host_gamepad_db_line_problem(line.data(), line.size()), nullptr) << line;
  }
  EXPECT_GT(hints, 0);
  EXPECT_GT(empty, 0);
}

// A pad opened on SDL's virtual joystick with the GUID the file's lines are written for: its
// line as SDL's list has it (empty inputs, a hint between its fields) is taken whole, the lines
// SDL would drop or read past its buffers for are named and left out, and the count is what SDL
// took, a replaced mapping of a pad SDL knows among them.
TEST(GamepadDb, LinesTakenAsAnOpenedPadShowsThem) {
  virtual_pad pad;
  pad.attach("Db Test Pad", 0x0177, false, false);
  const int device = pad.device;
  char text[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad.joystick), text, sizeof text);
  const std::string virtual_pad_guid = text;
  ASSERT_FALSE(SDL_IsGameController(device));
  char* known_mapping = SDL_GameControllerMappingForIndex(0);
  ASSERT_TRUE(known_mapping);
  const std::string known = std::string(known_mapping).substr(0, 32);
  SDL_free(known_mapping);
  const std::string second = "03000000de2a00000202000011010000";
  const std::string long_key = "03000000de2a00000303000011010000";
  const std::string dropped = "03000000de2a00000404000011010000";

  temp_folder dir("gamepad_db");
  std::string path = dir.path.string() + "/gamecontrollerdb.txt";
  const std::string taken = virtual_pad_guid + ",Db Pad,a:b2,leftx:,b:b3,guide:,x:b1,platform:Linux,";
  {
    std::ofstream f(path, std::ios::binary);
    f << "# Game Controller DB\r\n\r\n   # indented comment\n"
      << virtual_pad_guid << ",Db Pad,a:b2,leftx:,b:b3,hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,guide:,x:b1,"
                             "platform:Linux,\r\n"
      // Left out while its hint is on.
      << virtual_pad_guid << ",Db Pad,a:b0,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,platform:Linux,\n"
      << long_key << ",Long Key," << std::string(25, 'k') << ":b1,a:b0,platform:Linux,\n"
      << dropped << ",No Platform,a:b0,\n"
      << dropped << ",Windows,a:b0,platform:Windows,\n"
      << dropped << ",No Comma,a:b0,platform:Linux\n"
      << known << ",Replaced,a:b3,platform:Linux,\n"
      << "\x01\x02 binary\n"
      // SDL would take its hint from the name, "pad", which is off: nothing taken, yet counted.
      << dropped << ",Pad hint:pad,a:b0,platform:Linux,\n"
      << second << ",Second Pad,a:b3,platform:Linux,";  // a last line without its end
  }
  std::string log = logged([&](FILE* f) { EXPECT_EQ(host_gamepad_db_load(path.c_str(), f), 3); });
  const std::string left_out = ": the line is left out\n";
  EXPECT_EQ(log, "[pad] " + path + ":6: not a gamepad mapping (a key of 20 bytes or more)" + left_out +
                 "[pad] " + path + ":7: not a gamepad mapping (no platform:Linux, field (SDL leaves out a line without "
                 "one))" + left_out +
                 "[pad] " + path + ":8: not a gamepad mapping (a mapping for another platform (SDL takes only "
                 "platform:Linux, here))" + left_out +
                 "[pad] " + path + ":9: not a gamepad mapping (no comma after platform:Linux)" + left_out +
                 "[pad] " + path + ":11: not a gamepad mapping (a control character in it)" + left_out +
                 "[pad] " + path + ":12: not a gamepad mapping (\"hint:\" outside its hint field)" + left_out);
  auto mapping = [](const std::string& g) {
    char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(g.c_str()));
    std::string out = m ? m : "";
    SDL_free(m);
    return out;
  };
  // The three lines counted are the three SDL holds.
  EXPECT_EQ(mapping(known), known + ",Replaced,a:b3,platform:Linux,");
  EXPECT_EQ(mapping(second), second + ",Second Pad,a:b3,platform:Linux,");
  EXPECT_EQ(mapping(long_key), "");
  EXPECT_EQ(mapping(dropped), "");

  ASSERT_TRUE(SDL_IsGameController(device));
  SDL_ClearError();
  SDL_GameController* opened = SDL_GameControllerOpen(device);
  ASSERT_TRUE(opened) << SDL_GetError();
  EXPECT_EQ(std::string(SDL_GetError()).find("too large"), std::string::npos) << SDL_GetError();
  char* used = SDL_GameControllerMapping(opened);
  EXPECT_EQ(std::string(used).rfind(taken.substr(0, taken.size() - 1), 0), 0u) << used;
  SDL_free(used);
  struct bound {
    SDL_GameControllerButton button;
    int joystick_button;
  };
  for (bound b : {bound{SDL_CONTROLLER_BUTTON_A, 2}, bound{SDL_CONTROLLER_BUTTON_B, 3},
                  bound{SDL_CONTROLLER_BUTTON_X, 1}, bound{SDL_CONTROLLER_BUTTON_GUIDE, -1}}) {
    SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(opened, b.button);
    if (b.joystick_button < 0) {
      EXPECT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_NONE) << b.button;
    } else {
      EXPECT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_BUTTON) << b.button;
      EXPECT_EQ(bind.value.button, b.joystick_button) << b.button;
    }
  }
  EXPECT_EQ(SDL_GameControllerGetBindForAxis(opened, SDL_CONTROLLER_AXIS_LEFTX).bindType, SDL_CONTROLLER_BINDTYPE_NONE);
  // Pressed on the pad, read through the mapping.
  pad.button(static_cast<SDL_GameControllerButton>(3), true);
  EXPECT_EQ(SDL_GameControllerGetButton(opened, SDL_CONTROLLER_BUTTON_B), 1);
  EXPECT_EQ(SDL_GameControllerGetButton(opened, SDL_CONTROLLER_BUTTON_A), 0);
  SDL_GameControllerClose(opened);
}

TEST(GamepadDb, ManyRefusalsCountedAndALargeFileNotRead) {
  std::string text;
  for (int i = 0; i < host_gamepad_db_said_max + 3; i++) text += "not a mapping\n";
  std::string log = logged([&](FILE* f) { EXPECT_EQ(host_gamepad_db_mappings("db.txt", text.data(), text.size(), f), ""); });
  EXPECT_NE(log.find("[pad] db.txt:8: not a gamepad mapping"), std::string::npos) << log;
  EXPECT_EQ(log.find("[pad] db.txt:9:"), std::string::npos) << log;
  EXPECT_NE(log.find("[pad] db.txt: 3 more lines that are not gamepad mappings left out\n"), std::string::npos) << log;

  temp_folder dir("gamepad_db_large");
  std::string path = dir.path.string() + "/gamecontrollerdb.txt";
  {
    std::ofstream f(path, std::ios::binary);
    std::string line = pad + "\n";
    for (size_t n = 0; n <= host_gamepad_db_file_max; n += line.size()) f << line;
  }
  log = logged([&](FILE* f) { EXPECT_EQ(host_gamepad_db_load(path.c_str(), f), -1); });
  EXPECT_EQ(log, "[pad] " + path + ": larger than 4 MiB, not read: no gamepad mappings taken from it\n");
  log = logged([&](FILE* f) { EXPECT_EQ(host_gamepad_db_load((dir.path.string() + "/none.txt").c_str(), f), -1); });
  EXPECT_EQ(log, "[pad] " + dir.path.string() + "/none.txt: cannot read it: No such file or directory\n");
}

// What PORT_GAMEPAD_DB names may be anything: a FIFO or a device is refused with the boot's line
// for it, unread (a FIFO would hold the boot for ever, a device feed it without end), and a
// folder is said as one. Each load runs in a child, which goes with the test if a wait on the
// FIFO holds it.
TEST(GamepadDb, WhatIsNoPlainFileIsRefusedUnread) {
  temp_folder dir("gamepad_db_not_plain");
  const std::string path = dir.path.string() + "/gamecontrollerdb.txt";
  const std::string refused = "\\[host\\] file access refused: open for reading " + path + " \\(it is no plain file\\)\n";
  struct row {
    const char* label;
    int (*plant)(const char* path);
    std::string line;
  };
  const row rows[] = {
      {"a FIFO", [](const char* p) { return mkfifo(p, 0644); }, refused},
      {"a link to a device", [](const char* p) { return symlink("/dev/zero", p); }, refused},
      {"a folder", [](const char* p) { return mkdir(p, 0755); },
       "\\[pad\\] " + path + ": cannot read it: Is a directory\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    std::filesystem::remove_all(path);
    ASSERT_EQ(r.plant(path.c_str()), 0);
    EXPECT_EXIT(
        {
          prctl(PR_SET_PDEATHSIG, SIGKILL);  // a child that waits goes with the test when its time limit ends it
          _exit(host_gamepad_db_load(path.c_str(), stderr) == -1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^" + r.line + "$");
  }
}

}  // namespace

// gamecontrollerdb.txt held to the mapping format before SDL gets it: each line judged, the
// refused ones named by file and line, and only the mappings handed over.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <fstream>
#include <string>

#include "host/input/gamepad_db.h"
#include "host/input/input.h"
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
  const row rows[] = {
      {pad, nullptr},
      {guid + ",Generic   USB  Joystick  ,a:b2,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1", nullptr},
      {guid + ",Pad \xC3\xA9,a:b0", nullptr},
      {"xinput,XInput Controller,a:b0,", "it does not begin with a GUID of 32 hex digits and a comma"},
      {guid.substr(1) + ",Short,a:b0", "it does not begin with a GUID of 32 hex digits and a comma"},
      {guid + "0,Long,a:b0", "it does not begin with a GUID of 32 hex digits and a comma"},
      {"g" + guid.substr(1) + ",Not hex,a:b0", "it does not begin with a GUID of 32 hex digits and a comma"},
      {guid, "it does not begin with a GUID of 32 hex digits and a comma"},
      {guid + ",,a:b0", "no name after its GUID"},
      {guid + ",Only a name", "no name after its GUID"},
      {guid + ",Name,", "no mapping fields after its name"},
      {guid + ",Name,a:b0,,b:b1", "an empty mapping field"},
      {guid + ",Name,a:", "a mapping field that is not KEY:VALUE"},
      {guid + ",Name,:b0", "a mapping field that is not KEY:VALUE"},
      {guid + ",Name,a b0:x", "a mapping field that is not KEY:VALUE"},
      {guid + ",Name,ab0", "a mapping field that is not KEY:VALUE"},
      {guid + ",Na\tme,a:b0", "a control character in it"},
      {pad + std::string("\0", 1), "a control character in it"},
      {pad + std::string(host_gamepad_db_line_max - pad.size(), 'x'), "a mapping field that is not KEY:VALUE"},
      {pad + "x:" + std::string(host_gamepad_db_line_max - pad.size() - 2, 'y'), nullptr},
      {pad + "x:" + std::string(host_gamepad_db_line_max - pad.size() - 1, 'y'), "longer than 1024 bytes"},
  };
  for (const row& r : rows) {
    const char* problem = host_gamepad_db_line_problem(r.line.data(), r.line.size());
    EXPECT_STREQ(problem, r.problem) << r.line;
  }
}

TEST(GamepadDb, RefusedLinesNamedAndLeftOut) {
  host_gamepad_init();
  temp_folder dir("gamepad_db");
  std::string path = dir.path.string() + "/gamecontrollerdb.txt";
  const std::string second = "03000000de2a00000202000011010000";
  const std::string refused = "03000000de2a00000303000011010000";
  {
    std::ofstream f(path, std::ios::binary);
    f << "# Game Controller DB\r\n\r\n   # indented comment\n" << pad << "\r\n"
      << refused << ",Broken Pad,a:b0,,b:b1\n"
      << second << ",Second Pad,a:b3,platform:Linux,\n"
      << "\x01\x02 binary\n"
      << second;  // a last line without its end
  }
  std::string log = logged([&](FILE* f) { EXPECT_EQ(host_gamepad_db_load(path.c_str(), f), 2); });
  EXPECT_EQ(log, "[pad] " + path + ":5: not a gamepad mapping (an empty mapping field): the line is left out\n"
                 "[pad] " + path + ":7: not a gamepad mapping (a control character in it): the line is left out\n"
                 "[pad] " + path + ":8: not a gamepad mapping (it does not begin with a GUID of 32 hex digits and a "
                 "comma): the line is left out\n");
  auto mapping = [](const std::string& g) {
    char* m = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(g.c_str()));
    std::string out = m ? m : "";
    SDL_free(m);
    return out;
  };
  EXPECT_EQ(mapping(guid), pad);
  EXPECT_EQ(mapping(second), second + ",Second Pad,a:b3,platform:Linux,");
  EXPECT_EQ(mapping(refused), "");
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

}  // namespace

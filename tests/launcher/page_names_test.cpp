// The key and gamepad names the page can bind are names the game resolves: the page's SDLKEY and
// PADNAME tables, and the names its rules make, through SDL's own lookups.
#include <SDL.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/launcher/fixture.h"

namespace {

// The values (or keys) of one `const NAME = { key: 'value', ... };` table of the page's script.
std::vector<std::pair<std::string, std::string>> page_table(const std::string& name) {
  std::string page = fixture::read(VEXA_LAUNCHER_FIXTURES "/../../launcher/page/ui/index.html");
  size_t at = page.find("const " + name + " = {");
  EXPECT_NE(at, std::string::npos) << name;
  std::string body = page.substr(at, page.find("};", at) - at);
  std::vector<std::pair<std::string, std::string>> entries;
  std::regex entry(R"(('[^']*'|[A-Za-z0-9_]+): ('(?:[^'\\]|\\.)*'|"[^"]*"))");
  for (std::sregex_iterator it(body.begin(), body.end(), entry), end; it != end; ++it) {
    std::string key = (*it)[1], value = (*it)[2];
    if (key[0] == '\'') key = key.substr(1, key.size() - 2);
    value = value.substr(1, value.size() - 2);
    if (value == "\\\\") value = "\\";
    entries.emplace_back(key, value);
  }
  return entries;
}

TEST(PageNames, EveryKeyNameIsAScancode) {
  std::vector<std::string> names;
  for (const auto& [code, name] : page_table("SDLKEY")) names.push_back(name);
  EXPECT_EQ(names.size(), 37u);
  for (char c = 'A'; c <= 'Z'; c++) names.push_back(std::string(1, c));
  for (char c = '0'; c <= '9'; c++) {
    names.push_back(std::string(1, c));
    names.push_back(std::string("Keypad ") + c);
  }
  for (int f = 1; f <= 10; f++) names.push_back("F" + std::to_string(f));
  for (const std::string& n : names) EXPECT_NE(SDL_GetScancodeFromName(n.c_str()), SDL_SCANCODE_UNKNOWN) << n;
}

TEST(PageNames, EveryGamepadNameIsAButtonOrAnAxis) {
  std::vector<std::string> names;
  for (const auto& [input, label] : page_table("PADNAME")) names.push_back(input);
  EXPECT_EQ(names.size(), 26u);
  for (int i = 1; i <= 4; i++) names.push_back("paddle" + std::to_string(i));
  names.push_back("misc1");
  for (const std::string& n : names) {
    bool button = SDL_GameControllerGetButtonFromString(n.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
    std::string axis = n.back() == '+' || n.back() == '-' ? n.substr(0, n.size() - 1) : n;
    // Sticks carry a direction, triggers none.
    bool is_axis = SDL_GameControllerGetAxisFromString(axis.c_str()) != SDL_CONTROLLER_AXIS_INVALID;
    EXPECT_TRUE(button || is_axis) << n;
  }
}

}  // namespace

// plugins.json: reading it as the game reads it, and writing it whole in its one form.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "launcher/plugins_json.h"
#include "tests/launcher/plugin_fixture.h"

namespace {

std::vector<std::string> enabled(const std::string& save) {
  std::vector<std::string> ids;
  op_error e = read_plugins_json(save, &ids);
  EXPECT_FALSE(e) << *e;
  return ids;
}

std::string error_of(op_error e) { return e.value_or(""); }

TEST(PluginsJson, Reading) {
  std::string save = fixture::temp_folder();
  EXPECT_TRUE(enabled(save).empty());  // no file
  const std::pair<const char*, std::vector<std::string>> rows[] = {
      {R"({"enabled": ["a-pack", 3, "b-pack", "a-pack"], "format": 1, "more": true})", {"a-pack", "b-pack", "a-pack"}},
      {R"({"enabled": "a-pack"})", {}},
      {R"(["a-pack"])", {}},
      {R"({"format": 1.5, "enabled": ["x"]})", {"x"}},  // not whole: no format to the game
      {"{\"enabled\": [\"\xFF\"]}", {}},  // not an id
      // Bytes beyond ASCII are the game's as they stand; escapes of such characters are "?".
      {"{\"enabled\": [\"a-pack\"], \"note\": \"caf\xE9\"}", {"a-pack"}},
      {R"({"enabled": ["a-pack", "r\u00e9", "B-pack", "pack.", "con", ""]})", {"a-pack"}},
      {R"({"enabled": ["a-p\u0061ck"]})", {"a-pack"}},
  };
  for (const auto& [text, ids] : rows) {
    fixture::write(save + "/plugins.json", text);
    EXPECT_EQ(enabled(save), ids) << text;
  }
  // The first 32 ids the game takes, in list order.
  std::string forty = R"({"enabled": ["Skipped")";
  std::vector<std::string> first32;
  for (int i = 0; i < 40; i++) {
    std::string id = "p" + std::to_string(40 - i);
    forty += ", \"" + id + "\"";
    if (i < 32) first32.push_back(id);
  }
  fixture::write(save + "/plugins.json", forty + "]}");
  EXPECT_EQ(enabled(save), first32);
  // What the game would not read at all is an error, never an empty list.
  const std::pair<std::string, std::string> refused[] = {
      {R"({"format": 2, "enabled": ["x"]})", " is of a newer format than this game reads: update the game"},
      {R"({"enabled": ["a\u00zz"]})", " is not valid JSON"},
      {R"({"enabled": [)" + std::string(32, '[') + std::string(32, ']') + "]}", " is not valid JSON: it nests more than 32 levels deep"},
      {R"({"enabled": ["a-pack"], "n": )" + std::string(64, '1') + "}", " is not valid JSON"},
  };
  for (const auto& [text, why] : refused) {
    fixture::write(save + "/plugins.json", text);
    std::vector<std::string> ids;
    EXPECT_EQ(error_of(read_plugins_json(save, &ids)), save + "/plugins.json" + why) << text;
    EXPECT_TRUE(ids.empty());
  }
  std::filesystem::remove(save + "/plugins.json");
  std::filesystem::create_directory(save + "/plugins.json");
  EXPECT_TRUE(enabled(save).empty());  // unreadable
}

TEST(PluginsJson, WrittenFormIsPythonsIndentTwo) {
  EXPECT_EQ(plugins_json_text({}), "{\n  \"enabled\": [],\n  \"format\": 1\n}\n");
  EXPECT_EQ(plugins_json_text({"a-pack", "b-pack"}),
            "{\n  \"enabled\": [\n    \"a-pack\",\n    \"b-pack\"\n  ],\n  \"format\": 1\n}\n");
  // Escapes and non-ASCII text against Python itself.
  std::vector<std::string> ids = {"q\"b\\s\x01\x1f\t\n\x7f", "caf\xC3\xA9 \xF0\x9F\x8E\xAE"};
  std::string dir = fixture::temp_folder();
  fixture::write(dir + "/ids.json", nlohmann::json(ids).dump());
  std::string python = fixture::run("python3 -c 'import json,sys; ids=json.load(open(sys.argv[1], encoding=\"utf-8\")); "
                                    "sys.stdout.write(json.dumps({\"enabled\": ids, \"format\": 1}, indent=2, "
                                    "ensure_ascii=False) + \"\\n\")' " + dir + "/ids.json");
  ASSERT_FALSE(python.empty());
  EXPECT_EQ(plugins_json_text(ids), python);
}

TEST(PluginsJson, EnablingAndDisabling) {
  std::string save = fixture::temp_folder() + "/not/yet";  // made at the first change
  for (const char* id : {"a-pack", "b-pack", "B-pack"}) fixture::install(save, id, fixture::manifest(id));
  fixture::install(save, "refused", fixture::manifest("other"));
  std::string file = save + "/plugins.json";
  std::filesystem::remove_all(save + "/plugins");
  EXPECT_EQ(error_of(set_plugin_enabled(save, "a-pack", true)), "a-pack is not installed");
  EXPECT_FALSE(fixture::exists(file));
  for (const char* id : {"a-pack", "b-pack", "B-pack"}) fixture::install(save, id, fixture::manifest(id));
  fixture::install(save, "refused", fixture::manifest("other"));

  EXPECT_EQ(error_of(set_plugin_enabled(save, "b-pack", true)), "");
  EXPECT_EQ(error_of(set_plugin_enabled(save, "a-pack", true)), "");
  EXPECT_EQ(error_of(set_plugin_enabled(save, "a-pack", true)), "");  // stays listed once
  EXPECT_EQ(fixture::read(file), plugins_json_text({"a-pack", "b-pack"}));
  EXPECT_EQ(error_of(set_plugin_enabled(save, "refused", true)), "");  // only installation is checked
  EXPECT_EQ(error_of(set_plugin_enabled(save, "B-pack", true)), "");
  // Written, but no id the game takes: not enabled to the game, nor here.
  EXPECT_EQ(enabled(save), (std::vector<std::string>{"a-pack", "b-pack", "refused"}));
  EXPECT_EQ(error_of(set_plugin_enabled(save, "x", true)), "x is not installed");
  EXPECT_EQ(error_of(set_plugin_enabled(save, "x", false)), "");  // turning off needs no folder
  for (const char* id : {"B-pack", "a-pack", "b-pack", "refused"}) EXPECT_FALSE(set_plugin_enabled(save, id, false));
  EXPECT_EQ(fixture::read(file), "{\n  \"enabled\": [],\n  \"format\": 1\n}\n");
  // No part is left beside the list.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(save), {}), 2);  // plugins.json and plugins

  // Stray elements, other keys and ids of folders gone vanish; duplicates of kept ids stay.
  fixture::write(file, R"({"extra": 1, "enabled": ["b-pack", 3, "gone", "b-pack"], "format": 1})");
  EXPECT_FALSE(set_plugin_enabled(save, "a-pack", true));
  EXPECT_EQ(fixture::read(file), plugins_json_text({"a-pack", "b-pack", "b-pack"}));
  // A file that is no JSON at all fails every change and keeps its bytes.
  const std::string broken = "{\"enabled\": [\"a-pack\",]}";
  fixture::write(file, broken);
  for (bool on : {true, false})
    EXPECT_EQ(error_of(set_plugin_enabled(save, "a-pack", on)), file + " is not valid JSON");
  EXPECT_EQ(fixture::read(file), broken);
  // Nor is one that lists "enabled" twice: the game would take the first list, this parser the last.
  const std::string twice = R"({"enabled": ["a-pack"], "format": 1, "enabled": []})";
  fixture::write(file, twice);
  std::vector<std::string> ids;
  EXPECT_EQ(error_of(read_plugins_json(save, &ids)), file + R"( is not valid JSON: the key "enabled" appears twice)");
  EXPECT_EQ(error_of(set_plugin_enabled(save, "b-pack", true)), file + R"( is not valid JSON: the key "enabled" appears twice)");
  EXPECT_EQ(fixture::read(file), twice);
  // A newer launcher's list is kept as it is.
  const std::string newer = R"({"enabled": ["a-pack"], "format": 2})";
  fixture::write(file, newer);
  EXPECT_EQ(error_of(set_plugin_enabled(save, "b-pack", true)), file + " is of a newer format than this game reads: update the game");
  EXPECT_EQ(fixture::read(file), newer);
}

TEST(PluginsJson, CommandUsesTheSaveFolderOfGameIni) {
  std::string ini = fixture::temp_folder();
  setenv("PORT_SAVE_DIR", ini.c_str(), 1);
  fixture::install(ini, "a-pack", fixture::manifest("a-pack"));
  EXPECT_FALSE(set_enabled("a-pack", true));
  EXPECT_EQ(fixture::read(ini + "/plugins.json"), plugins_json_text({"a-pack"}));
  unsetenv("PORT_SAVE_DIR");
  std::string home = fixture::temp_folder();
  std::string saves = home + "/saves";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  fixture::write(home + "/vexa/game.ini", "save=" + saves + "\n");
  fixture::install(saves, "b-pack", fixture::manifest("b-pack"));
  EXPECT_FALSE(set_enabled("b-pack", true));
  EXPECT_EQ(fixture::read(saves + "/plugins.json"), plugins_json_text({"b-pack"}));
  unsetenv("XDG_DATA_HOME");
}

}  // namespace

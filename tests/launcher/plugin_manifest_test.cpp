// Reading and checking plugin.json: the rules in their order, the identifier rule, and files that
// are not one JSON text.
#include <gtest/gtest.h>

#include "launcher/json_text.h"
#include "launcher/plugin_manifest.h"
#include "tests/launcher/fixture.h"

namespace {

// A manifest that breaks no rule. The tests build a fresh one for each case and change the part
// under test, so a message can be traced to that change.
nlohmann::json base_manifest() {
  return nlohmann::json::parse(R"({"format": 1, "game": "QXPT-90417", "id": "my-pack", "name": "My pack",
      "version": "1.0", "kind": "gameplay", "gameplay": {}})");
}

// The manifest written out and read back as the game reads it.
std::string verdict(const nlohmann::json& m, const std::optional<std::string>& folder = std::nullopt) {
  // dump() writes values in the library's own spelling, so 1e3 reaches the game's reader as
  // 1000.0, while 1.0 keeps its fraction. It throws on strings that are not UTF-8, so ids and
  // names set by a test must be valid UTF-8.
  json_tree tree = game_json(m.dump());
  op_error e = validate_plugin_json(tree, folder);
  // No error becomes the empty string, so the tables can hold acceptance and refusal in one
  // column.
  return e ? *e : "";
}

TEST(PluginManifest, RulesInOrder) {
  // One change to one key of the base manifest, with the message it must lead to.
  struct row {
    const char* key;
    const char* value;  // JSON text; nullptr removes the key
    const char* expected;
  };
  // These strings must outlive the table below, because its rows keep the pointers that c_str()
  // returns.
  const std::string no_format = "missing format", newer = "format is newer than this game: update the game",
                    game = "not a plugin for QXPT-90417", bad_id = "bad id (lower-case letters, digits, - _ . only)",
                    engine = "needs a newer engine: update the game",
                    pack = "texture pack without a texture_pack object with scale 2-8";
  // The large numbers guard against wrapping. 18446744073709551615 is 2^64-1 and would turn into
  // -1 as a signed value, giving "missing format" instead of the newer-format message.
  // 9223372036854775808 is 2^63 and would turn negative, letting the pack pass as if it needed an
  // old engine.
  const row rows[] = {
      {"format", "1.0", ""},  // a whole number, as the game reads it
      {"format", "0", no_format.c_str()},
      {"format", "-3", no_format.c_str()},
      {"format", "\"1\"", no_format.c_str()},
      {"format", nullptr, no_format.c_str()},
      {"format", "18446744073709551615", newer.c_str()},
      {"format", "1.5", no_format.c_str()},
      {"format", "2", newer.c_str()},
      {"game", "\"qxpt-90417\"", game.c_str()},
      {"game", "7", game.c_str()},
      {"id", "7", bad_id.c_str()},
      {"id", nullptr, bad_id.c_str()},
      {"name", "\"\"", "missing name or version"},
      {"version", "1", "missing name or version"},
      {"name", "\" \"", ""},
      {"min_engine", "3", engine.c_str()},
      {"min_engine", "2", ""},
      {"min_engine", "-1", ""},
      {"min_engine", "3.0", engine.c_str()},
      {"min_engine", "2.5", ""},  // not whole: counted as 0
      {"min_engine", "\"3\"", ""},
      {"min_engine", "9223372036854775808", engine.c_str()},  // clamped, still above
      {"kind", nullptr, "unknown kind ''"},
      {"kind", "\"Gameplay\"", "unknown kind 'Gameplay'"},
      {"kind", "\"render\"", "render plugins are retired: set VIDEO in the game's Options"},
      {"gameplay", "[]", "gameplay plugin without a gameplay object"},
      {"gameplay", nullptr, "gameplay plugin without a gameplay object"},
  };
  for (const row& r : rows) {
    nlohmann::json m = base_manifest();
    // A null pointer takes the key out. That differs from the JSON text null, which would leave
    // the key in place with a null value.
    if (r.value)
      m[r.key] = nlohmann::json::parse(r.value);
    else
      m.erase(r.key);
    EXPECT_EQ(verdict(m), r.expected) << r.key << " = " << (r.value ? r.value : "(none)");
  }
  EXPECT_EQ(verdict(nlohmann::json::array()), "plugin.json is not an object");
  // nullptr becomes the JSON value null, so the text checked is "null": well-formed JSON whose
  // root is no object.
  EXPECT_EQ(verdict(nullptr), "plugin.json is not an object");
  // The first broken rule wins: a bad format hides a bad game.
  nlohmann::json m = base_manifest();
  m["format"] = 0;
  m["game"] = 1;
  EXPECT_EQ(verdict(m), no_format);
}

// Each row replaces the whole gameplay object of a valid manifest, so the message can only come
// from the checks on that object.
TEST(PluginManifest, TheGameplayObjectAsTheGameReadsIt) {
  const std::string list = "gameplay.afs must be a list", many = "too many gameplay.afs entries",
                    record = "gameplay.afs: archive 0-3 and a dir in the pack",
                    entries = "gameplay.afs: entries must be a list", ids = "gameplay.afs: entries must be ids",
                    patches = "gameplay.data_patches must be a file name in the pack",
                    rules = "gameplay.rules must name a .wasm rule module in the pack";
  // One afs record; the game reads "archive" as a whole number whatever its literal.
  auto afs = [](const char* archive, const char* dir, const char* numbers) {
    // The arguments are pasted in as JSON text, so a string must bring its own quotes: "3",
    // R"("dir")" and "[]" give {"afs": [{"archive": 3, "dir": "dir", "entries": []}]}. This lets a
    // row put a value of the wrong type in any of the three places.
    return std::string(R"({"afs": [{"archive": )") + archive + R"(, "dir": )" + dir + R"(, "entries": )" + numbers + "}]}";
  };
  // Four records is the largest count accepted, here with archives 0 to 3.
  const std::string four = R"({"afs": [{"archive": 0, "dir": "a", "entries": []}, {"archive": 1, "dir": "b", "entries": []},
      {"archive": 2, "dir": "c", "entries": []}, {"archive": 3, "dir": "d", "entries": [1]}]})";
  std::string five = four;
  // The last ']' in the text closes the afs list, since the one that ends the fourth record's
  // entries comes before it. The fifth record lands inside the list and is well formed, so only
  // the count can be refused.
  five.insert(five.rfind(']'), R"(, {"archive": 0, "dir": "e", "entries": []})");
  // Entry ids run from 0 to 2147483647, the largest signed 32-bit value, and one more is refused.
  // Numbers such as 7.0 and 1e3 count as whole. The raw text "a\\b" is JSON for a single
  // backslash, which is refused in a dir just as a slash is.
  const std::pair<std::string, std::string> rows[] = {
      {"{}", ""},
      {R"({"afs": []})", ""},
      {R"({"afs": {}})", list},
      {R"({"afs": "0"})", list},
      {four, ""},
      {five, many},
      {afs("3", R"("dir")", "[0, 2147483647]"), ""},
      {afs("2.0", R"("dir")", "[7.0, 1e3]"), ""},
      {afs("4", R"("dir")", "[]"), record},
      {afs("-1", R"("dir")", "[]"), record},
      {afs("2.5", R"("dir")", "[]"), record},
      {afs(R"("2")", R"("dir")", "[]"), record},
      {afs("true", R"("dir")", "[]"), record},
      {R"({"afs": [{"dir": "dir", "entries": []}]})", record},
      {R"({"afs": [7]})", record},
      {afs("0", R"(".dir")", "[]"), record},
      {afs("0", R"("a/b")", "[]"), record},
      {afs("0", R"("a\\b")", "[]"), record},
      {afs("0", R"("")", "[]"), record},
      {afs("0", "7", "[]"), record},
      {R"({"afs": [{"archive": 0, "dir": "dir"}]})", entries},
      {afs("0", R"("dir")", "{}"), entries},
      {afs("0", R"("dir")", "[2147483648]"), ids},
      {afs("0", R"("dir")", "[-1]"), ids},
      {afs("0", R"("dir")", "[1.5]"), ids},
      {afs("0", R"("dir")", R"(["1"])"), ids},
      {afs("0", R"("dir")", "[true]"), ids},
      {afs("0", R"("dir")", "[null]"), ids},
      {R"({"data_patches": "patches.bin"})", ""},
      {R"({"data_patches": ""})", ""},
      {R"({"data_patches": 7})", ""},  // not a string: the game reads none
      {R"({"data_patches": "../patches.bin"})", patches},
      {R"({"data_patches": ".patches"})", patches},
      {R"({"rules": "x.wasm"})", ""},
      {R"({"rules": "sub/x.wasm"})", rules},
      {R"({"rules": ".wasm"})", rules},
      // In the game's order: the afs records, the data patches, the rule module.
      {R"({"afs": {}, "data_patches": "../p", "rules": ".wasm"})", list},
      {R"({"data_patches": "../p", "rules": ".wasm"})", patches},
  };
  for (const auto& [gameplay, expected] : rows) {
    nlohmann::json m = base_manifest();
    m["gameplay"] = nlohmann::json::parse(gameplay);
    EXPECT_EQ(verdict(m), expected) << gameplay;
  }
  // A texture pack's "gameplay" is not read.
  nlohmann::json pack = base_manifest();
  pack["kind"] = "texture-pack";
  // The nested braces make an object with one key, {"scale": 2}, not an array.
  pack["texture_pack"] = {{"scale", 2}};
  // In a gameplay plugin this value would give "gameplay.afs must be a list", so acceptance here
  // shows that the kind decides whether the object is read.
  pack["gameplay"] = {{"afs", 7}};
  EXPECT_EQ(verdict(pack), "");
}

TEST(PluginManifest, RenderIsRetiredWhateverObjectsItCarries) {
  nlohmann::json m = base_manifest();
  m["kind"] = "render";
  // Both this object and the gameplay object of the base manifest would pass under their own
  // kinds, so the refusal rests on the kind alone.
  m["texture_pack"] = {{"scale", 4}};
  EXPECT_EQ(verdict(m), "render plugins are retired: set VIDEO in the game's Options");
}

TEST(PluginManifest, TexturePackScale) {
  // The bounds are inclusive: 2 and 8 pass, 1 and 9 do not. 4.0 is whole and passes, while 4.5 and
  // the string "4" fail with the same message as a missing scale.
  const std::pair<const char*, bool> rows[] = {
      {R"({"scale": 4})", true},  {R"({"scale": 4.0})", true}, {R"({"scale": 2})", true},
      {R"({"scale": 8})", true},  {R"({"scale": 1})", false},  {R"({"scale": 9})", false},
      {R"({"scale": 4.5})", false}, {R"({"scale": "4"})", false}, {R"({})", false},
      {R"([4])", false},          {R"({"scale": -4})", false},
  };
  for (const auto& [pack, passes] : rows) {
    nlohmann::json m = base_manifest();
    m["kind"] = "texture-pack";
    m["texture_pack"] = nlohmann::json::parse(pack);
    EXPECT_EQ(verdict(m), passes ? "" : "texture pack without a texture_pack object with scale 2-8") << pack;
  }
}

TEST(PluginManifest, Identifiers) {
  // 63 characters is the longest id. Windows device names are refused both alone and before a dot,
  // as in con.stuff and com0.x, but con-pack, com10 and nul0 pass because the part that would be
  // reserved is a different word.
  const std::pair<std::string, bool> rows[] = {
      {"my.pack", true},         {"my-pack_2", true},      {"a..b", true},         {"con-pack", true},
      {"com10", true},           {std::string(63, 'a'), true}, {"nul0", true},
      {".pack", false},          {"pack.", false},         {"My-Pack", false},     {"con", false},
      {"con.stuff", false},      {"lpt1", false},          {"com0.x", false},      {"aux", false},
      {std::string(64, 'a'), false}, {"", false},          {"my pack", false},     {"caf\xC3\xA9", false},
  };
  for (const auto& [id, valid] : rows) {
    EXPECT_EQ(valid_plugin_id(id), valid) << id;
    nlohmann::json m = base_manifest();
    m["id"] = id;
    // Only accepted ids go on through the full check, to show that validate_plugin_json agrees
    // with valid_plugin_id.
    if (valid) EXPECT_EQ(verdict(m), "") << id;
  }
}

TEST(PluginManifest, IdMustMatchItsFolder) {
  EXPECT_EQ(verdict(base_manifest(), "my-pack"), "");
  // The comparison is by exact case, so a folder that differs only in its capital M is a mismatch.
  EXPECT_EQ(verdict(base_manifest(), "My-pack"), "id does not match its folder");
  EXPECT_EQ(verdict(base_manifest()), "");  // import and installation pass no folder
}

TEST(PluginManifest, Reading) {
  std::string dir = fixture::temp_folder();
  json_tree m;
  // value_or("") turns success into an empty string, so one comparison covers both outcomes.
  EXPECT_EQ(read_plugin_json(dir, &m).value_or(""), "no plugin.json");
  std::filesystem::create_directory(dir + "/plugin.json");
  EXPECT_EQ(read_plugin_json(dir, &m).value_or(""), "no plugin.json");
  // The folder must go before the cases below can write a file under the same name.
  std::filesystem::remove(dir + "/plugin.json");

  // Reading checks only that the file is one JSON text. An array or null at the root passes here
  // and is refused later by validate_plugin_json, as RulesInOrder shows.
  const std::pair<const char*, bool> texts[] = {
      {"\xEF\xBB\xBF{}", false}, {"{\"a\": 1,}", false}, {"{} // note", false}, {"{} x", false},
      {"", false},               {"{\"a\": \"\xFF\"}", true},  // strings are bytes to the game
      {" \t\r\n[1] \n", true},   {"null", true},
  };
  for (const auto& [text, valid] : texts) {
    fixture::write(dir + "/plugin.json", text);
    op_error e = read_plugin_json(dir, &m);
    EXPECT_EQ(e.value_or(""), valid ? "" : "plugin.json is not valid JSON") << text;
  }
  // A key twice, at any level, would be read as the last by this launcher and as the first by the
  // game: refused, naming the key.
  const std::pair<std::string, std::string> twice[] = {
      {R"({"id": "a", "id": "b"})", R"(the key "id" appears twice)"},
      {R"({"gameplay": {"rules": "a.wasm", "afs": [], "rules": "b.wasm"}})", R"(the key "rules" appears twice)"},
      {R"([{"x": 1}, {"y": {"k": 1, "k": 2}}])", R"(the key "k" appears twice)"},
      {R"({"a\u0000": 1, "a\u0000": 2})", R"(the key "a\u0000" appears twice)"},
      {"{\"" + std::string(50, 'k') + "\": 1, \"" + std::string(50, 'k') + "\": 2}",
       "the key \"" + std::string(40, 'k') + "...\" appears twice"},
  };
  for (const auto& [text, why] : twice) {
    fixture::write(dir + "/plugin.json", text);
    EXPECT_EQ(read_plugin_json(dir, &m).value_or(""), "plugin.json is not valid JSON: " + why) << text;
  }
  // The same name in different objects, or as a value, is no repeat.
  fixture::write(dir + "/plugin.json", R"({"a": {"a": "a"}, "b": {"a": 1}, "c": [{"a": 2}, {"a": 3}]})");
  EXPECT_FALSE(read_plugin_json(dir, &m));
  // A NUL after the value is not white space.
  fixture::write(dir + "/plugin.json", std::string("{}\0 garbage", 10));
  // The explicit length in the write carries the NUL and the text after it into the file. A reader
  // that stopped at the NUL would see only {} and accept it.
  EXPECT_EQ(read_plugin_json(dir, &m).value_or(""), "plugin.json is not valid JSON");
  // The game reads values at most 32 levels below the root: one level more is not JSON to it.
  auto nested = [](int arrays) { return R"({"x": )" + std::string(arrays, '[') + "0" + std::string(arrays, ']') + "}"; };
  // The outermost array is one level below the root object, so 31 arrays put the 0 at level 32,
  // the deepest allowed.
  fixture::write(dir + "/plugin.json", nested(31));
  EXPECT_FALSE(read_plugin_json(dir, &m));
  // With 32 arrays the 0 sits at level 33. It is the value inside that goes too deep, since the
  // same arrays left empty are accepted below.
  fixture::write(dir + "/plugin.json", nested(32));
  EXPECT_EQ(read_plugin_json(dir, &m).value_or(""), "plugin.json is not valid JSON: it nests more than 32 levels deep");
  fixture::write(dir + "/plugin.json", R"({"x": )" + std::string(32, '[') + std::string(32, ']') + "}");  // empty at 32
  EXPECT_FALSE(read_plugin_json(dir, &m));
  // Non-ASCII escapes are "?" to the game: two such keys are one key twice.
  fixture::write(dir + "/plugin.json", R"({"r\u00e9": 1, "r\u00e8": 2})");
  // Both keys become "r?". Unlike the plain repeats above, this refusal does not name the key.
  EXPECT_EQ(read_plugin_json(dir, &m).value_or(""), "plugin.json is not valid JSON");
  fixture::write(dir + "/plugin.json", R"({"name": "caf\u00e9", "n": 1.5e1})");
  // An assertion that ends the test on failure, because the lines below look into m and follow the
  // pointer to its member "n".
  ASSERT_FALSE(read_plugin_json(dir, &m));
  EXPECT_EQ(manifest_string(m, "name"), "caf?");
  EXPECT_EQ(port_json_member(m.root(), "n")->number, 15.0);
}

TEST(PluginManifest, HostileFilesAreBounded) {
  // Exactly json_depth_limit arrays, so the limit itself is allowed and the extra pair around it
  // is the first depth refused.
  std::string deep_ok = std::string(json_depth_limit, '[') + std::string(json_depth_limit, ']');
  std::string too_deep = "[" + deep_ok + "]";
  EXPECT_TRUE(parse_json_text(deep_ok));
  EXPECT_FALSE(parse_json_text(too_deep));
  // Brackets inside strings are not nesting.
  EXPECT_TRUE(parse_json_text("[\"" + std::string(2000, '[') + "\\\"\"]"));
  std::string dir = fixture::temp_folder();
  fixture::write(dir + "/f", "0123456789A");
  std::string bytes;
  // The file holds 11 bytes. The bound is inclusive, so 10 is too small and 11 reads it whole.
  EXPECT_EQ(read_file_bounded(dir + "/f", 10, &bytes), file_read::too_large);
  EXPECT_EQ(read_file_bounded(dir + "/f", 11, &bytes), file_read::ok);
  EXPECT_EQ(bytes, "0123456789A");
}

// What is no plain file is told from what is missing, and never waited on.
TEST(PluginManifest, ABoundedReadTellsNoPlainFileFromMissing) {
  // bytes starts with text in it, so the first failed read has to clear it to pass.
  std::string dir = fixture::temp_folder(), bytes = "left";
  ASSERT_TRUE(fixture::plant_not_plain(dir + "/fifo", "fifo"));
  ASSERT_TRUE(fixture::plant_not_plain(dir + "/socket", "socket"));
  std::filesystem::create_directories(dir + "/folder");
  // Opening a fifo in the ordinary way waits for a writer, and /dev/zero has no end, so a reader
  // must recognise both by their type. A folder is reported like a missing path, not as not_plain.
  const std::pair<std::string, file_read> rows[] = {{dir + "/fifo", file_read::not_plain},
                                                    {dir + "/socket", file_read::not_plain},
                                                    {"/dev/zero", file_read::not_plain},
                                                    {dir + "/folder", file_read::unreadable},
                                                    {dir + "/missing", file_read::unreadable}};
  for (const auto& [path, expected] : rows) {
    EXPECT_EQ(read_file_bounded(path, 10, &bytes), expected) << path;
    EXPECT_EQ(bytes, "") << path;
  }
  // A manifest that is one is no manifest, in the game's words.
  json_tree m;
  ASSERT_TRUE(fixture::plant_not_plain(dir + "/plugin.json", "fifo"));
  // read_plugin_json gives the same words for a fifo as for a missing file or a folder, so its
  // callers cannot tell these apart by the message.
  EXPECT_EQ(read_plugin_json(dir, &m).value_or(""), "no plugin.json");
}

}  // namespace

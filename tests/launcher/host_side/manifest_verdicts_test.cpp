// The launcher and the game give every pack the same verdict: a table of manifests and plugin
// lists, and a few hundred generated JSON texts read as plugin.json, each laid out as a save
// folder and judged by the launcher here and by the game's own loader in the test module.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "launcher/plugin_manifest.h"
#include "launcher/plugins_json.h"
#include "launcher/rule_module_check.h"
#include "tests/launcher/fixture.h"

namespace {

const std::string enabled = R"({"enabled": ["case-pack"], "format": 1})";

struct pack_case {
  std::string name;
  std::string manifest;  // plugin.json of plugins/case-pack
  std::string list = enabled;
  std::vector<std::pair<std::string, std::string>> files = {};  // more files of the pack
  int taken = -1;  // the verdict expected: 1 taken, 0 refused, -1 only the two compared
};

// A gameplay manifest with `gameplay` as its gameplay object and `more` as further members.
std::string manifest(const std::string& gameplay = "{}", const std::string& more = "") {
  return R"({"format": 1, "game": "QXPT-90417", "id": "case-pack", "name": "Case", "version": "1", "kind": "gameplay", )"
         R"("gameplay": )" + gameplay + more + "}";
}
std::string with(const std::string& member) { return manifest("{}", ", " + member); }
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

std::vector<pack_case> table() {
  std::string afs = R"({"afs": [{"archive": 0, "dir": "d", "entries": [1]}]})";
  return {
      {"plain", manifest(), enabled, {}, 1},
      {"rules path with a NUL", manifest(R"({"rules": "r\u0000.wasm"})"), enabled, {{"r", "x"}}, 0},
      {"data patches path with a NUL", manifest(R"({"data_patches": "p\u0000.bin"})"), enabled, {{"p", "x"}}, 0},
      {"min_engine 3.0", with(R"("min_engine": 3.0)"), enabled, {}, 0},
      {"min_engine 3", with(R"("min_engine": 3)"), enabled, {}, 0},
      {"min_engine 2.0", with(R"("min_engine": 2.0)"), enabled, {}, 1},
      {"min_engine 2.5", with(R"("min_engine": 2.5)"), enabled, {}, 1},
      {"min_engine as text", with(R"("min_engine": "9")"), enabled, {}, 1},
      {"format 1.0", R"({"format": 1.0, "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 1},
      {"format 2", R"({"format": 2, "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"format 0", R"({"format": 0, "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"format 1.5", R"({"format": 1.5, "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"format as text", R"({"format": "1", "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"upper-case id", R"({"format": 1, "game": "QXPT-90417", "id": "Case-Pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"nesting 31 below a member", with(R"("deep": )" + nested(31)), enabled, {}, 1},
      {"nesting 33 below a member", with(R"("deep": )" + nested(33)), enabled, {}, 0},
      {"a key twice", with(R"("name": "Again")"), enabled, {}, 0},
      {"a key twice inside gameplay", manifest(R"({"rules": "a.wasm", "rules": "b.wasm"})"), enabled, {}, 0},
      {"keys apart only by a non-ASCII escape", with(R"("x\u00e9": 1, "x\u00e8": 2)"), enabled, {}, 0},
      {"a file named with a non-ASCII escape", manifest(R"({"data_patches": "r\u00e9glages.bin"})"), enabled,
       {{"r\xC3\xA9glages.bin", "x"}}, 0},
      {"an invalid \\u escape", with(R"("author": "\u00zz")"), enabled, {}, 0},
      {"a number of 63 characters", with(R"("n": )" + std::string(63, '7')), enabled, {}, 1},
      {"a number of 64 characters", with(R"("n": )" + std::string(64, '7')), enabled, {}, 0},
      {"a Latin-1 byte in a name", with("\"author\": \"Jos\xE9\""), enabled, {}, 1},
      {"gameplay a list", manifest("[]"), enabled, {}, 0},
      {"gameplay a string", manifest(R"("x")"), enabled, {}, 0},
      {"afs an object", manifest(R"({"afs": {}})"), enabled, {}, 0},
      {"afs record", manifest(afs), enabled, {}, 1},
      {"afs archive as text", manifest(R"({"afs": [{"archive": "0", "dir": "d", "entries": []}]})"), enabled, {}, 0},
      {"afs dir a number", manifest(R"({"afs": [{"archive": 0, "dir": 7, "entries": []}]})"), enabled, {}, 0},
      {"afs entries an object", manifest(R"({"afs": [{"archive": 0, "dir": "d", "entries": {}}]})"), enabled, {}, 0},
      {"afs entry as text", manifest(R"({"afs": [{"archive": 0, "dir": "d", "entries": ["1"]}]})"), enabled, {}, 0},
      {"afs entry past 31 bits", manifest(R"({"afs": [{"archive": 0, "dir": "d", "entries": [2147483648]}]})"), enabled, {}, 0},
      {"afs of five records", manifest(R"({"afs": [1, 2, 3, 4, 5]})"), enabled, {}, 0},
      {"data_patches a number", manifest(R"({"data_patches": 7})"), enabled, {}, 1},
      {"rules a boolean", manifest(R"({"rules": true})"), enabled, {}, 1},
      {"rules not a module name", manifest(R"({"rules": "rules.bin"})"), enabled, {}, 0},
      {"a reserved device name as id", R"({"format": 1, "game": "QXPT-90417", "id": "con", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"list: a Latin-1 byte", manifest(), "{\"enabled\": [\"case-pack\"], \"note\": \"caf\xE9\"}", {}, 1},
      {"list: an invalid \\u escape", manifest(), R"({"enabled": ["case-pack"], "note": "\u0zzz"})", {}, 0},
      {"list: nesting past 32", manifest(), R"({"enabled": ["case-pack"], "deep": )" + nested(33) + "}", {}, 0},
      {"list: nesting at 32", manifest(), R"({"enabled": ["case-pack"], "deep": )" + nested(32) + "}", {}, 1},
      {"list: an escaped letter", manifest(), R"({"enabled": ["case-p\u0061ck"]})", {}, 1},
      {"list: an upper-case id", manifest(), R"({"enabled": ["Case-Pack"]})", {}, 0},
      {"list: format 2", manifest(), R"({"enabled": ["case-pack"], "format": 2})", {}, 0},
      {"list: enabled twice", manifest(), R"({"enabled": ["case-pack"], "enabled": []})", {}, 0},
      {"list: past the 32nd id", manifest(), [] {
         std::string l = R"({"enabled": [)";
         for (int i = 0; i < 32; i++) l += "\"a" + std::to_string(i) + "\", ";
         return l + "\"case-pack\"]}";
       }(), {}, 0},
  };
}

// Deterministic JSON texts, valid and not, around a gameplay manifest: members given other values,
// numbers in every form the reader takes or refuses, escapes, repeated and near-repeated keys,
// deep nesting, and broken syntax.
std::vector<std::string> generated_texts(int count) {
  uint32_t state = 20260;
  auto next = [&](uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  };
  const std::vector<std::string> values = {
      "1", "1.0", "2", "0", "-1", "1e0", "10E-1", "+1", "01", ".5", "5.", "1e", "-", "1.5", "3.0", "2.0", "3",
      "-0", "1e400", "-1e400", std::string(63, '1'), std::string(64, '1'), "0.0000000000000000000000001e25",
      "true", "false", "null", "[]", "{}", "[1, 2]", R"({"a": 1})", R"("1")", R"("")", R"(" ")",
      R"("QXPT-90417")", R"("qxpt-90417")", R"("case-pack")", R"("Case-Pack")", R"("case-pack.")", R"("con")",
      R"("gameplay")", R"("texture-pack")", R"("render")", R"("a\u0000b")", R"("\u00e9")", "\"caf\xE9\"",
      R"("\u00zz")", R"("\ud83d\ude00")", R"("x.wasm")", R"("rules.wasm")", R"("../p")", R"("p.bin")",
      R"("\/\b\f\n\r\t\"\\")", R"("\u0041")", R"("\q")", nested(20), nested(33), nested(34),
      R"([{"archive": 0, "dir": "d", "entries": [0, 1]}])", R"([{"archive": 3.0, "dir": "d", "entries": [1e3]}])",
      R"([{"archive": 4, "dir": "d", "entries": []}])", R"([{"archive": 0, "dir": ".d", "entries": []}])",
      R"({"afs": []})", R"({"afs": [{"archive": 1, "dir": "x", "entries": [-1]}]})", R"({"rules": ".wasm"})",
      R"({"data_patches": ""})", R"({"rules": 7, "data_patches": null})",
  };
  // The members the rules read, and some they do not.
  const std::vector<std::string> keys = {"format", "game", "id", "name", "version", "kind", "min_engine", "gameplay",
                                         "author", "conflicts", "extra"};
  std::vector<std::string> texts;
  for (int i = 0; i < count; i++) {
    std::vector<std::pair<std::string, std::string>> members = {
        {"format", "1"},       {"game", R"("QXPT-90417")"}, {"id", R"("case-pack")"}, {"name", R"("Case")"},
        {"version", R"("1")"}, {"kind", R"("gameplay")"},   {"gameplay", "{}"}};
    int changes = 1 + static_cast<int>(next(3));
    for (int c = 0; c < changes; c++) {
      const std::string& key = keys[next(static_cast<uint32_t>(keys.size()))];
      const std::string& value = values[next(static_cast<uint32_t>(values.size()))];
      auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == key; });
      switch (next(6)) {
        case 0: if (it != members.end()) members.erase(it); break;
        case 1: members.emplace_back(key, value); break;  // a second member of that name
        case 2: members.emplace_back("x\\u00" + std::to_string(10 + next(90)), value); break;
        default:
          if (it != members.end()) it->second = value;
          else members.emplace_back(key, value);
      }
    }
    std::string text = "{";
    for (size_t m = 0; m < members.size(); m++)
      text += (m ? ", \"" : "\"") + members[m].first + "\": " + members[m].second;
    text += "}";
    switch (next(12)) {  // now and then the text itself broken or wrapped
      case 0: text += ","; break;
      case 1: text.pop_back(); break;
      case 2: text = "\xEF\xBB\xBF" + text; break;
      case 3: text = " \t\r\n" + text + " \n"; break;
      case 4: text += " x"; break;
      case 5: text.insert(text.size() - 1, ","); break;
      default: break;
    }
    texts.push_back(text);
  }
  return texts;
}

// The launcher's verdict on the save folder: the pack enabled, its manifest valid for its folder,
// a gameplay pack, and the files it names there as the game first reads them.
bool launcher_takes(const std::string& base) {
  std::vector<std::string> ids;
  if (read_plugins_json(base, &ids) || std::find(ids.begin(), ids.end(), "case-pack") == ids.end()) return false;
  std::string pack = base + "/plugins/case-pack";
  json_tree m;
  if (read_plugin_json(pack, &m) || validate_plugin_json(m, std::string("case-pack"))) return false;
  return manifest_string(m, "kind") == "gameplay" && !check_gameplay_files(m, pack);
}

// The game's verdicts from its loader in the test module, by folder number.
std::map<int, bool> game_verdicts(const std::string& dir) {
  std::string out = fixture::run("PORT_HEADLESS=1 PORT_NO_DIALOG=1 '" VEXA_MODULE_TESTS "' manifest_verdicts '" + dir + "'");
  std::map<int, bool> verdicts;
  std::istringstream lines(out);
  std::string word;
  int n;
  while (lines >> word) {
    if (word == "done") break;
    n = std::stoi(word);
    lines >> word;
    verdicts[n] = word == "taken";
  }
  return verdicts;
}

void lay_out(const std::string& base, const pack_case& c) {
  std::filesystem::create_directories(base + "/plugins/case-pack");
  fixture::write(base + "/plugins.json", c.list);
  fixture::write(base + "/plugins/case-pack/plugin.json", c.manifest);
  for (const auto& [name, bytes] : c.files) fixture::write(base + "/plugins/case-pack/" + name, bytes);
}

TEST(LauncherHostManifestVerdicts, SameVerdictForEveryPack) {
  std::string dir = fixture::temp_folder();
  std::vector<pack_case> cases = table();
  size_t rows = cases.size();
  for (const std::string& text : generated_texts(300)) cases.push_back({"generated: " + text, text});
  for (size_t i = 0; i < cases.size(); i++) lay_out(dir + "/" + std::to_string(i), cases[i]);

  std::map<int, bool> game = game_verdicts(dir);
  ASSERT_EQ(game.size(), cases.size()) << "the module's scenario did not judge every folder";
  int generated_taken = 0;
  for (size_t i = 0; i < cases.size(); i++) {
    bool launcher = launcher_takes(dir + "/" + std::to_string(i));
    EXPECT_EQ(launcher, game[static_cast<int>(i)]) << cases[i].name << ": launcher " << launcher;
    if (cases[i].taken >= 0) EXPECT_EQ(launcher, cases[i].taken == 1) << cases[i].name;
    if (i >= rows) generated_taken += launcher;
  }
  // The suite is worth comparing only when it holds both verdicts in number.
  EXPECT_GT(generated_taken, 30);
  EXPECT_LT(generated_taken, 270);
}

}  // namespace

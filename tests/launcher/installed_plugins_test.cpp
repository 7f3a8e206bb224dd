// The installed list: what is listed, refusals, and the notes that predict the game's choice.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <map>
#include <tuple>

#include "launcher/installed_plugins.h"
#include "tests/launcher/plugin_fixture.h"

namespace {

std::map<std::string, PluginInfo> by_folder(const std::vector<PluginInfo>& list) {
  std::map<std::string, PluginInfo> m;
  for (const PluginInfo& p : list) m[p.folder] = p;
  return m;
}

std::vector<PluginInfo> listed(const std::string& save) {
  std::vector<PluginInfo> list;
  op_error e = list_plugins(save, &list);
  EXPECT_FALSE(e) << *e;
  return list;
}

TEST(InstalledPlugins, WhatIsListed) {
  std::string save = fixture::temp_folder();
  EXPECT_TRUE(listed(save).empty());  // no plugins folder
  fixture::write(save + "/plugins/readme.txt", "hello");
  for (const char* hidden : {".staging-0", ".old-x", ".git"})
    fixture::install(save, hidden, fixture::manifest("a-pack"));
  std::filesystem::create_directories(save + "/plugins/x");
  fixture::install(save, "my-pack", fixture::manifest("other", "gameplay", {{"name", "Other"}, {"version", "3"}}));
  fixture::install(save, "Z-pack", fixture::manifest("z-pack"));
  fixture::install(save, "a-pack", fixture::manifest("a-pack", "texture-pack", {{"author", "Ann"},
      {"description", "Sharp"}, {"url", "https://example.org"}, {"name", ""}}));
  fixture::install(save, "typed", fixture::manifest("typed", "gameplay", {{"author", 7}, {"version", nullptr}}));
  std::filesystem::create_directory_symlink(save + "/plugins/a-pack", save + "/plugins/link");
  fixture::install(save, "bad\xFFname", fixture::manifest("bad"));
  fixture::enable(save, {"x", "foo", "gone"});
  fixture::install(save, "Foo", fixture::manifest("foo"));

  std::vector<PluginInfo> list = listed(save);
  std::vector<std::string> folders;
  for (const PluginInfo& p : list) folders.push_back(p.folder);
  EXPECT_EQ(folders, (std::vector<std::string>{"Foo", "Z-pack", "a-pack", "bad\xEF\xBF\xBDname", "link", "my-pack",
                                               "typed", "x"}));
  auto m = by_folder(list);
  const PluginInfo& x = m["x"];
  EXPECT_EQ(x.name, "x");
  EXPECT_EQ(x.refused, "no plugin.json");
  EXPECT_EQ(x.id + x.version + x.kind + x.author + x.note, "");
  EXPECT_TRUE(x.enabled);
  EXPECT_EQ(m["my-pack"].refused, "id does not match its folder");
  EXPECT_EQ(m["my-pack"].id, "other");
  EXPECT_EQ(m["my-pack"].name + "/" + m["my-pack"].version + "/" + m["my-pack"].kind, "Other/3/gameplay");
  EXPECT_EQ(m["Z-pack"].refused, "id does not match its folder");
  const PluginInfo& a = m["a-pack"];
  EXPECT_EQ(a.refused, "missing name or version");
  EXPECT_EQ(a.name, "a-pack");  // an empty name shows the folder's
  EXPECT_EQ(a.author + "|" + a.description + "|" + a.url + "|" + a.kind, "Ann|Sharp|https://example.org|texture-pack");
  // A link to a folder is listed as one, and refused as the game's boot refuses it.
  EXPECT_EQ(m["link"].refused, "its folder is a symbolic link: a plugin holds its own files and folders, not links to them");
  EXPECT_EQ(m["typed"].author, "");
  EXPECT_EQ(m["typed"].version, "");
  EXPECT_EQ(m["typed"].refused, "missing name or version");
  EXPECT_FALSE(m["Foo"].enabled);  // plugins.json names "foo"
  EXPECT_FALSE(a.enabled);
}

TEST(InstalledPlugins, OnePerKindAndConflictNotes) {
  struct row {
    const char* what;
    std::vector<std::pair<std::string, nlohmann::json>> plugins;  // folder = id, manifest extras
    std::vector<std::string> enabled;
    std::map<std::string, std::string> notes;  // enabled folders' expected notes
  };
  const nlohmann::json none = nlohmann::json::object();
  const nlohmann::json refused = {{"format", 2}};
  const nlohmann::json pack = {{"kind", "texture-pack"}};
  const std::string second = "not used: only one gameplay plugin applies (a-pack is first)";
  const row rows[] = {
      {"two gameplay", {{"a-pack", none}, {"b-pack", none}}, {"a-pack", "b-pack"}, {{"a-pack", ""}, {"b-pack", second}}},
      {"first refused", {{"a-pack", refused}, {"b-pack", none}}, {"a-pack", "b-pack"}, {{"a-pack", ""}, {"b-pack", ""}}},
      {"first disabled", {{"a-pack", none}, {"b-pack", none}}, {"b-pack"}, {{"a-pack", ""}, {"b-pack", ""}}},
      {"texture packs", {{"a-pack", pack}, {"b-pack", pack}, {"c-pack", none}}, {"a-pack", "b-pack", "c-pack"},
       {{"b-pack", "not used: only one texture pack applies (a-pack is first)"}, {"c-pack", ""}}},
      {"conflict both ways", {{"a-pack", {{"conflicts", {"b-pack", 3}}}}, {"b-pack", pack}}, {"a-pack", "b-pack"},
       {{"a-pack", "conflicts with b-pack"}, {"b-pack", "conflicts with a-pack"}}},
      {"conflict with a disabled one", {{"a-pack", {{"conflicts", {"b-pack"}}}}, {"b-pack", pack}}, {"a-pack"},
       {{"a-pack", ""}, {"b-pack", ""}}},
      {"refused still conflicts", {{"a-pack", {{"conflicts", {"b-pack"}}, {"format", 2}}}, {"b-pack", pack}},
       {"a-pack", "b-pack"}, {{"a-pack", "conflicts with b-pack"}, {"b-pack", "conflicts with a-pack"}}},
      {"conflicts not a list", {{"a-pack", {{"conflicts", "b-pack"}}}, {"b-pack", pack}}, {"a-pack", "b-pack"},
       {{"a-pack", ""}, {"b-pack", ""}}},
      {"self", {{"a-pack", {{"conflicts", {"a-pack"}}}}}, {"a-pack"}, {{"a-pack", ""}}},
      {"both notes", {{"a-pack", none}, {"b-pack", none}, {"c-pack", {{"conflicts", {"b-pack", "a-pack"}}, {"kind", "texture-pack"}}}},
       {"a-pack", "b-pack", "c-pack"},
       {{"a-pack", "conflicts with c-pack"}, {"b-pack", second + "; conflicts with c-pack"},
        {"c-pack", "conflicts with a-pack, b-pack"}}},
  };
  for (const row& r : rows) {
    std::string save = fixture::temp_folder();
    for (const auto& [id, extra] : r.plugins) fixture::install(save, id, fixture::manifest(id, "gameplay", extra));
    fixture::enable(save, r.enabled);
    auto m = by_folder(listed(save));
    for (const auto& [folder, note] : r.notes) EXPECT_EQ(m[folder].note, note) << r.what << ": " << folder;
    for (const auto& [folder, info] : m)
      if (!info.enabled) EXPECT_EQ(info.note, "") << r.what << ": " << folder;
  }
}

// A pack the game would drop at start shows as refused, with the game's reason, and leaves the
// one-pack rule to the next.
TEST(InstalledPlugins, TexturePacksTheGameRefuses) {
  const std::pair<const char*, const char*> files[] = {
      {"manifest.json", ""}, {"manifest.json", "{}"}, {"manifest.json", R"({"schema": 2, "entries": {}})"},
      {"manifest.json", R"({"schema": 1, "entries": {"a.png": {}}})"}, {"index.json", R"({"schema": 1})"}};
  const char* reasons[] = {"its manifest is missing or not valid JSON", "its manifest has no schema",
                           "its manifest is newer than this game: update the game",
                           "a manifest entry has no valid post_sha256", "its index has an unknown schema or hash"};
  for (size_t i = 0; i < std::size(files); i++) {
    std::string save = fixture::temp_folder();
    fixture::install(save, "a-pack", fixture::manifest("a-pack", "texture-pack"));
    fixture::install(save, "b-pack", fixture::manifest("b-pack", "texture-pack"));
    fixture::write(save + "/plugins/a-pack/" + files[i].first, files[i].second);
    fixture::enable(save, {"a-pack", "b-pack"});
    auto m = by_folder(listed(save));
    EXPECT_EQ(m["a-pack"].refused, reasons[i]) << files[i].second;
    EXPECT_EQ(m["b-pack"].refused, "");
    EXPECT_EQ(m["b-pack"].note, "") << "the refused pack is not the one in use";
  }
}

// Packs placed by hand were never looked through at import: one holding a link, or folders too deep
// to be looked through, shows the refusal the game's boot gives it, and leaves the one-pack rule
// to the next.
TEST(InstalledPlugins, HandPlacedPacksHoldingALinkAreRefusedAsTheGameDoes) {
  const std::string words = " is a symbolic link: a plugin holds its own files and folders, not links to them";
  std::string deep = "d";
  for (int i = 1; i < 65; i++) deep += "/d";
  struct row {
    const char* what;
    std::string link;    // made in a-first, to a file outside the pack
    std::string folder;  // made in a-first
    std::string refused;
  };
  const row rows[] = {
      {"a link to a file outside", "afs03/7.bin", "", "its afs03/7.bin" + words},
      {"a link beside plugin.json", "notes.txt", "", "its notes.txt" + words},
      {"folders nested too deep", "", deep, "its " + deep + " is nested more than 64 folders deep"},
  };
  for (const row& r : rows) {
    std::string save = fixture::temp_folder();
    fixture::write(save + "/outside.bin", "bytes");
    for (const char* id : {"a-first", "b-second"}) fixture::install(save, id, fixture::manifest(id));
    const std::string pack = save + "/plugins/a-first/";
    if (!r.link.empty()) {
      std::filesystem::create_directories(std::filesystem::path(pack + r.link).parent_path());
      std::filesystem::create_symlink(save + "/outside.bin", pack + r.link);
    }
    if (!r.folder.empty()) std::filesystem::create_directories(pack + r.folder);
    fixture::enable(save, {"a-first", "b-second"});
    auto m = by_folder(listed(save));
    EXPECT_EQ(m["a-first"].refused, r.refused) << r.what;
    EXPECT_TRUE(m["a-first"].enabled) << r.what;
    EXPECT_EQ(m["b-second"].refused + "|" + m["b-second"].note, "|") << r.what << ": the refused pack is not first";
  }
}

TEST(InstalledPlugins, ConflictTestIsSymmetric) {
  const std::vector<ConflictList> lists = {{"a", {"b"}}, {"b", {}}, {"c", {}}, {"a", {"c"}}};
  EXPECT_TRUE(plugins_conflict("b", lists[0], lists));  // a names b
  EXPECT_TRUE(plugins_conflict("a", lists[1], lists));  // and so b conflicts with a
  EXPECT_TRUE(plugins_conflict("a", lists[2], lists));  // through the second record of id a
  EXPECT_FALSE(plugins_conflict("a", lists[3], lists));  // never with the same id
  EXPECT_EQ(conflicting_ids("a", lists), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(conflicting_ids("c", lists), (std::vector<std::string>{"a"}));  // only the record that names c
}

// A list the game does not read: its error, and every pack listed off, not used, and why.
TEST(InstalledPlugins, APluginsJsonTheGameDoesNotReadListsEveryPackNotUsed) {
  std::string save = fixture::temp_folder();
  fixture::install(save, "a-pack", fixture::manifest("a-pack"));
  fixture::install(save, "b-skin", fixture::manifest("b-skin", "texture-pack"));
  const std::string invalid = save + "/plugins.json is not valid JSON";
  const std::string newer = save + "/plugins.json is of a newer format than this game reads: update the game";
  const std::pair<const char*, std::string> rows[] = {
      {"{\"enabled\": [", invalid}, {"", invalid}, {"\xEF\xBB\xBF{}", invalid},
      {R"({"enabled": ["a-pack", "b-skin"], "format": 2})", newer}};
  for (const auto& [text, why] : rows) {
    SCOPED_TRACE(text);
    fixture::write(save + "/plugins.json", text);
    std::vector<PluginInfo> list;
    EXPECT_EQ(list_plugins(save, &list).value_or(""), why);
    ASSERT_EQ(list.size(), 2u);
    for (const PluginInfo& p : list) {
      EXPECT_FALSE(p.enabled) << p.folder;
      EXPECT_EQ(p.note, "not used: " + why) << p.folder;
    }
    EXPECT_EQ(list[0].folder + list[1].folder, "a-packb-skin");
  }
}

// What is no plain file in a pack or at plugins.json is never waited on, and said as the game says
// it: a rule module that is a FIFO is there, not missing, and refuses the pack by its path before
// any file of it is read, as the game's boot does; a list that is one is not read.
TEST(InstalledPlugins, WhatIsNoPlainFileIsSaidAsTheGameSaysIt) {
  const std::string with_rules = "plugins/a-pack/rules.wasm";
  const std::pair<const char*, std::string> rows[] = {
      {"fifo", "its rules.wasm is refused: it is no plain file"},
      {"socket", "its rules.wasm is refused: it is no plain file"},
      {"missing", "it has no rules.wasm, the rule module its plugin.json names"}};
  for (const auto& [kind, refused] : rows) {
    std::string save = fixture::temp_folder();
    fixture::install(save, "a-pack", fixture::manifest("a-pack", "gameplay", {{"gameplay", {{"rules", "rules.wasm"}}}}));
    if (std::string(kind) != "missing") ASSERT_TRUE(fixture::plant_not_plain(save + "/" + with_rules, kind));
    fixture::enable(save, {"a-pack"});
    EXPECT_EQ(by_folder(listed(save))["a-pack"].refused, refused) << kind;
  }
  for (const char* kind : {"fifo", "socket"}) {
    std::string save = fixture::temp_folder();
    fixture::install(save, "a-pack", fixture::manifest("a-pack"));
    ASSERT_TRUE(fixture::plant_not_plain(save + "/plugins.json", kind));
    const std::string why = save + "/plugins.json cannot be read: it is no plain file";
    std::vector<PluginInfo> list;
    EXPECT_EQ(list_plugins(save, &list).value_or(""), why) << kind;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].note, "not used: " + why);
  }
}

// A manifest's shown texts reach the page as the game prints them: a byte that is not UTF-8 as
// \xNN (not the U+FFFD the page's JSON would make of it), a C1 CSI and an override escaped.
TEST(InstalledPlugins, ShownTextsAreTheGamesForm) {
  std::string save = fixture::temp_folder();
  fixture::write(save + "/plugins/odd/plugin.json",
                 "{\"format\": 1, \"game\": \"QXPT-90417\", \"id\": \"odd\", \"name\": \"Caf\xC3\xA9 \xFF\", "
                 "\"version\": \"2\xC2\x9B" "1m\", \"kind\": \"gameplay\", \"gameplay\": {}, "
                 "\"author\": \"\xE2\x80\xAE" "evil\", \"description\": \"cut \xE2\x80\", \"url\": \"u\\u001b]8\"}");
  std::vector<PluginInfo> list = listed(save);
  ASSERT_EQ(list.size(), 1u);
  const PluginInfo& p = list[0];
  EXPECT_EQ(p.refused, "");
  EXPECT_EQ(p.name, "Caf\xC3\xA9 \\xff");
  EXPECT_EQ(p.version, "2\\u{9b}1m");
  EXPECT_EQ(p.author, "\\u{202e}evil");
  EXPECT_EQ(p.description, "cut \\xe2\\x80");
  EXPECT_EQ(p.url, "u\\x1b]8");
}

TEST(InstalledPlugins, JsonFormKeepsKeyOrder) {
  PluginInfo p{"f", "i", "n", "v", "k", "a", "d", "u", true, "r", "o", "loaded", "w"};
  EXPECT_EQ(nlohmann::ordered_json(p).dump(),
            R"({"folder":"f","id":"i","name":"n","version":"v","kind":"k","author":"a","description":"d","url":"u",)"
            R"("enabled":true,"refused":"r","note":"o","last_run":"loaded","last_run_reason":"w"})");
}

// Sets a file's or folder's change time to a whole second.
void stamp(const std::string& path, time_t when) {
  struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// The game's status file of its last start, written at second `when`; the packs were there before.
void last_start(const std::string& save, const std::string& text, time_t when = 1000000) {
  fixture::write(save + "/plugin-status.json", text);
  stamp(save + "/plugin-status.json", when);
  for (const auto& e : std::filesystem::directory_iterator(save + "/plugins")) {
    for (const auto& f : std::filesystem::directory_iterator(e.path())) stamp(f.path(), when - 10);
    stamp(e.path(), when - 10);
  }
}

std::string report(const std::vector<std::tuple<const char*, const char*, const char*>>& packs) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, state, reason] : packs) list.push_back({{"id", id}, {"state", state}, {"reason", reason}});
  return nlohmann::json({{"format", 1}, {"packs", list}}).dump();
}

// A rule module the launcher takes: one function (i32) -> () of an empty body bound to the hook
// gc_init; its code section, which modules made from it end in too.
const std::string empty_body("\x0A\4\1\2\0\x0B", 6);
const std::string side_module = std::string("\0asm\1\0\0\0"
                                            "\0\x0F\x08" "dylink.0" "\1\4\0\0\0\0"
                                            "\1\5\1\x60\1\x7F\0"
                                            "\3\2\1\0"
                                            "\7\x0B\1\7" "gc_init" "\0\0",
                                            49) + empty_body;

TEST(InstalledPlugins, TheGamesReportOfItsLastStart) {
  const char* garbage = "not a wasm module (version 1)";
  const char* active = "gameplay plugin b-good is already active";
  const char* slow = "the game ran at 4.2 frames a second with this pack on (over 12.5 s, since ended; 2.5 at its slowest 3 s)";
  struct row {
    const char* what;
    std::vector<std::string> enabled;
    std::string status;  // empty: no file
    // folder: last_run | refused | note
    std::map<std::string, std::string> wanted;
  };
  const std::string all = report({{"a-bad", "refused", garbage}, {"b-good", "loaded", ""}, {"c-late", "not used", active}});
  const row rows[] = {
      {"no report: the launcher's guess puts the broken pack first", {"a-bad", "b-good", "c-late"}, "",
       {{"a-bad", "||"}, {"b-good", "||not used: only one gameplay plugin applies (a-bad is first)"},
        {"c-late", "||not used: only one gameplay plugin applies (a-bad is first)"}}},
      {"the game's report: the refused pack is never first", {"a-bad", "b-good", "c-late"}, all,
       {{"a-bad", std::string("refused|") + garbage + "|"}, {"b-good", "loaded||"}, {"c-late", "not used||"}}},
      // The next start takes the new one: what the last start did with the others is no longer so.
      {"enabled since: the guess stands for it", {"a-bad", "b-good", "c-late", "0-new"}, all,
       {{"0-new", "||"}, {"a-bad", std::string("refused|") + garbage + "|"},
        {"b-good", "||not used: only one gameplay plugin applies (0-new is first)"},
        {"c-late", "||not used: only one gameplay plugin applies (0-new is first)"}}},
      {"the loaded one turned off: the next one is first now", {"a-bad", "c-late"}, all,
       {{"a-bad", std::string("refused|") + garbage + "|"}, {"b-good", "||"}, {"c-late", "||"}}},
      {"a newer format says nothing", {"a-bad", "b-good"}, R"({"format":2,"packs":[{"id":"a-bad","state":"refused"}]})",
       {{"a-bad", "||"}, {"b-good", "||not used: only one gameplay plugin applies (a-bad is first)"}}},
      {"not JSON says nothing", {"a-bad", "b-good"}, "{\"format\":1,\"packs\":[",
       {{"a-bad", "||"}, {"b-good", "||not used: only one gameplay plugin applies (a-bad is first)"}}},
      // How the last start ended: the pack stays first for the next start, which takes it again.
      {"its rule code stopped the game", {"a-bad", "b-good"},
       report({{"a-bad", "stopped", "rule call ran too long (hook atck_calc)"}, {"b-good", "not used", active}}),
       {{"a-bad", "stopped||"}, {"b-good", "||not used: only one gameplay plugin applies (a-bad is first)"}}},
      {"its rule code ran before the stop", {"a-bad"}, report({{"a-bad", "ran before stop", "guest called abort()"}}),
       {{"a-bad", "ran before stop||"}}},
      {"it was on when the game stopped, its rule code never run", {"a-bad"},
       report({{"a-bad", "on at stop", "guest called abort()"}}), {{"a-bad", "on at stop||"}}},
      // Loaded, with the frames of the game's own that it slowed.
      {"it slowed the game's frames", {"a-bad"}, report({{"a-bad", "loaded", slow}}), {{"a-bad", "loaded||"}}},
      {"unknown states and entries are passed over", {"a-bad", "b-good"},
       R"({"format":1,"packs":[7,{"id":"a-bad","state":"broken","reason":"x"},{"id":"b-good","state":"loaded"}]})",
       {{"a-bad", "||"}, {"b-good", "||not used: only one gameplay plugin applies (a-bad is first)"}}},
  };
  for (const row& r : rows) {
    std::string save = fixture::temp_folder();
    for (const char* id : {"0-new", "a-bad", "b-good", "c-late"}) {
      nlohmann::json extra = {{"gameplay", {{"rules", "rules.wasm"}}}};
      fixture::install(save, id, fixture::manifest(id, "gameplay", extra));
      fixture::write(save + "/plugins/" + id + "/rules.wasm", side_module);
    }
    fixture::enable(save, r.enabled);
    if (!r.status.empty()) last_start(save, r.status);
    auto m = by_folder(listed(save));
    for (const auto& [folder, wanted] : r.wanted) {
      const PluginInfo& p = m[folder];
      EXPECT_EQ(p.last_run + "|" + p.refused + "|" + p.note, wanted) << r.what << ": " << folder;
      if (p.last_run == "not used") EXPECT_EQ(p.last_run_reason, active) << r.what;
      if (p.last_run == "stopped") EXPECT_EQ(p.last_run_reason, "rule call ran too long (hook atck_calc)") << r.what;
      if (p.last_run == "ran before stop" || p.last_run == "on at stop")
        EXPECT_EQ(p.last_run_reason, "guest called abort()") << r.what;
      if (p.last_run == "loaded") EXPECT_EQ(p.last_run_reason, r.status.find(slow) != std::string::npos ? slow : "") << r.what;
    }
  }
}

// Texture packs get the game's report as gameplay packs do: on the GPU path one is loaded and the
// next not used for it; on the software path none acts, so the first keeps its "not used".
TEST(InstalledPlugins, TheGamesReportOnTexturePacks) {
  const char* scale = "texture_pack.scale must be a whole number 2-8";
  const char* software = "the game draws on the processor, where no texture pack acts";
  const char* active = "texture pack b-tex is already active";
  struct row {
    const char* what;
    std::vector<std::string> enabled;
    std::string status;
    std::map<std::string, std::string> wanted;  // folder: last_run | last_run_reason | note
  } rows[] = {
      {"GPU path", {"a-tex", "b-tex", "c-tex"}, report({{"a-tex", "refused", scale}, {"b-tex", "loaded", ""}, {"c-tex", "not used", active}}),
       {{"a-tex", std::string("refused|") + scale + "|"}, {"b-tex", "loaded||"},
        {"c-tex", std::string("not used|") + active + "|"}}},
      {"software path", {"b-tex", "c-tex"}, report({{"b-tex", "not used", software}, {"c-tex", "not used", software}}),
       {{"a-tex", "||"}, {"b-tex", std::string("not used|") + software + "|"},
        {"c-tex", "||not used: only one texture pack applies (b-tex is first)"}}},
      {"the active one turned off since", {"c-tex"}, report({{"c-tex", "not used", "texture pack a-tex is already active"}}),
       {{"c-tex", "||"}}},
  };
  for (const row& r : rows) {
    std::string save = fixture::temp_folder();
    for (const char* id : {"a-tex", "b-tex", "c-tex"}) fixture::install(save, id, fixture::manifest(id, "texture-pack"));
    fixture::enable(save, r.enabled);
    last_start(save, r.status);
    auto m = by_folder(listed(save));
    for (const auto& [folder, wanted] : r.wanted) {
      const PluginInfo& p = m[folder];
      EXPECT_EQ(p.last_run + "|" + p.last_run_reason + "|" + p.note, wanted) << r.what << ": " << folder;
    }
  }
}

// Gameplay packs copied into the plugins folder by hand, never judged at import, before any start:
// each shown with the game's verdict on its rule module, and the one used is the first the game
// will take in the order of the ids.
TEST(InstalledPlugins, HandCopiedPacksShowTheGamesVerdictBeforeAStart) {
  const std::string bad_export = side_module.substr(0, 36) + std::string("\7\x0A\1\6" "helper" "\0\0", 12) + empty_body;
  const std::string imports_nothing_offered = side_module.substr(0, 8 + 17 + 7) +
                                              std::string("\2\x0F\1\3" "env" "\7" "no_such" "\0\0", 17) +
                                              std::string("\3\2\1\0", 4) +
                                              std::string("\7\x0B\1\7" "gc_init" "\0\1", 13) + empty_body;
  const std::string first_used = "not used: only one gameplay plugin applies (a-first is first)";
  const std::string second_used = "not used: only one gameplay plugin applies (b-second is first)";
  struct row {
    const char* what;
    std::string first;  // rules.wasm of a-first
    std::string refused;  // a-first's refusal, in the game's words
    std::string second_note, third_note;
  };
  const row rows[] = {
      {"both taken: the first is used", side_module, "", first_used, first_used},
      {"the first exports a function that is no hook", bad_export,
       "its rules.wasm is not a rule module: rules module exports helper, which is not a rule hook of this game", "", second_used},
      {"the first imports what the game does not offer", imports_nothing_offered,
       "its rules.wasm is refused by the game: unknown import env.no_such (the game offers nothing of that name to rule "
       "modules)",
       "", second_used},
  };
  for (const row& r : rows) {
    std::string save = fixture::temp_folder();
    for (const char* id : {"a-first", "b-second", "c-third"}) {
      fixture::install(save, id, fixture::manifest(id, "gameplay", {{"gameplay", {{"rules", "rules.wasm"}}}}));
      fixture::write(save + "/plugins/" + id + "/rules.wasm", id[0] == 'a' ? r.first : side_module);
    }
    fixture::enable(save, {"c-third", "b-second", "a-first"});
    auto m = by_folder(listed(save));
    EXPECT_EQ(m["a-first"].refused, r.refused) << r.what;
    EXPECT_EQ(m["a-first"].note, "") << r.what;
    EXPECT_EQ(m["b-second"].refused + "|" + m["b-second"].note, "|" + r.second_note) << r.what;
    EXPECT_EQ(m["c-third"].refused + "|" + m["c-third"].note, "|" + r.third_note) << r.what;
  }
}

TEST(InstalledPlugins, AReportIsForgottenWhenThePackChanged) {
  std::string save = fixture::temp_folder();
  fixture::install(save, "a-bad", fixture::manifest("a-bad"));
  fixture::install(save, "b-good", fixture::manifest("b-good"));
  fixture::enable(save, {"a-bad", "b-good"});
  last_start(save, report({{"a-bad", "refused", "unknown import env.nope"}, {"b-good", "loaded", ""}}));
  EXPECT_EQ(by_folder(listed(save))["a-bad"].refused, "unknown import env.nope");
  // Its rule module replaced by hand, or the whole pack installed anew, after that start.
  fixture::write(save + "/plugins/a-bad/rules.wasm", "new");
  stamp(save + "/plugins/a-bad/rules.wasm", 1000001);
  auto m = by_folder(listed(save));
  EXPECT_EQ(m["a-bad"].last_run + m["a-bad"].refused, "");
  EXPECT_EQ(m["b-good"].last_run, "");
  EXPECT_EQ(m["b-good"].note, "not used: only one gameplay plugin applies (a-bad is first)");
  // A change elsewhere in the plugins folder is not a change of the pack.
  last_start(save, report({{"a-bad", "refused", "unknown import env.nope"}}));
  fixture::install(save, "c-other", fixture::manifest("c-other"));
  stamp(save + "/plugins", 1000005);
  EXPECT_EQ(by_folder(listed(save))["a-bad"].last_run, "refused");
}

}  // namespace

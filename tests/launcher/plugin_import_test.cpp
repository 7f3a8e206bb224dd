// Importing plugins from zips and folders into staging folders: the lift, the checks of hostile
// archives, the limits, the progress events and the guard against a second import.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "launcher/operations.h"
#include "launcher/plugin_import.h"
#include "tests/launcher/fake_shell.h"
#include "tests/launcher/plugin_fixture.h"

namespace {

const std::string tools = VEXA_LAUNCHER_FIXTURES "/../../tools";

// Zips made by tools/make_plugin_zip.py from their entry lists, in one run (python starts slowly).
void make_zips(const std::string& folder, const nlohmann::json& archives) {
  std::string listing = folder + "/zips.json";
  fixture::write(listing, archives.dump());
  std::string out = fixture::run("python3 " + tools + "/make_plugin_zip.py - '" + listing + "' 2>&1");
  EXPECT_EQ(out, "");
  std::filesystem::remove(listing);
}

std::string make_zip(const std::string& path, const nlohmann::json& entries) {
  make_zips(std::filesystem::path(path).parent_path(), {{path, entries}});
  return path;
}

nlohmann::json file(const std::string& name, const std::string& data) { return {{"name", name}, {"data", data}}; }
nlohmann::json manifest_entry(const std::string& name, const std::string& id = "my-pack") {
  return file(name, fixture::manifest(id).dump());
}

struct result {
  op_error error;
  StagedPlugin staged;
  std::vector<ImportProgressEvent> events;
};

result import(const std::string& save, const std::string& source, const import_limits& limits = {}) {
  result r;
  import_progress progress(import_event_name(source), [&](const ImportProgressEvent& e) { r.events.push_back(e); });
  r.error = import_plugin(save, source, std::ref(progress), &r.staged, limits);
  return r;
}

std::vector<std::string> listing(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code e;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, e))
    names.push_back(std::filesystem::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PluginImport, ZipWithOneFolderIsLiftedAndMacosxDropped) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  std::string zip = make_zip(dir + "/cool-pack.vexaplugin",
                             {manifest_entry("MyPack/plugin.json"), file("MyPack/tex/a.png", std::string(5000, 'a')),
                              {{"name", "MyPack/empty/"}, {"dir", true}}, file("__MACOSX/._plugin.json", "junk")});
  result r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  std::string staging = save + "/plugins/.staging-0";
  EXPECT_EQ(r.staged.staging, staging);
  EXPECT_EQ(r.staged.id, "my-pack");
  EXPECT_EQ(r.staged.name, "my-pack name");
  EXPECT_EQ(r.staged.kind, "gameplay");
  EXPECT_FALSE(r.staged.replaces);
  // MyPack's contents only, the empty folder kept.
  EXPECT_EQ(listing(save + "/plugins"), (std::vector<std::string>{".staging-0", ".staging-0/empty",
                                                                   ".staging-0/plugin.json", ".staging-0/tex",
                                                                   ".staging-0/tex/a.png"}));
  nlohmann::ordered_json j = r.staged;
  EXPECT_EQ(j.dump(), R"({"id":"my-pack","name":"my-pack name","version":"1","kind":"gameplay","replaces":null,)"
                      R"("staging":")" + staging + R"("})");
  // Rising whole percents, ending at 100; the callback's first one is a number.
  ASSERT_FALSE(r.events.empty());
  EXPECT_LE(r.events.size(), 101u);
  for (size_t i = 0; i < r.events.size(); i++) {
    EXPECT_EQ(r.events[i].name, "cool-pack.vexaplugin");
    ASSERT_TRUE(r.events[i].percent);
    if (i) EXPECT_GT(*r.events[i].percent, *r.events[i - 1].percent);
  }
  EXPECT_EQ(*r.events.back().percent, 100u);
}

TEST(PluginImport, RefusedArchivesLeaveNoStagingFolder) {
  std::string dir = fixture::temp_folder();
  fixture::write(dir + "/x.zip", "just some text\n");
  struct row {
    const char* bad;  // an entry name, or a file already made
    nlohmann::json entries;
    std::string message;
  };
  const row rows[] = {
      {"deep", nlohmann::json::array({manifest_entry("a/b/plugin.json")}), "no plugin.json at the top of the plugin"},
      {"two", {manifest_entry("a/plugin.json"), file("b/x", "")}, "no plugin.json at the top of the plugin"},
      {"empty", nlohmann::json::array(), "no plugin.json at the top of the plugin"},
      {"format", nlohmann::json::array({file("plugin.json", fixture::manifest("my-pack", "gameplay", {{"format", 2}}).dump())}),
       "format is newer than this game: update the game"},
      {"json", nlohmann::json::array({file("plugin.json", "{")}), "plugin.json is not valid JSON"},
  };
  nlohmann::json archives = nlohmann::json::object();
  for (const row& r : rows) archives[dir + "/" + r.bad + ".zip"] = r.entries;
  make_zips(dir, archives);
  for (const row& r : rows) {
    std::string save = fixture::temp_folder();
    result got = import(save, dir + "/" + r.bad + ".zip");
    EXPECT_EQ(got.error.value_or(""), r.message) << r.bad;
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << r.bad;
  }
  std::string save = fixture::temp_folder();
  EXPECT_EQ(import(save, dir + "/x.zip").error.value_or(""), dir + "/x.zip is not a plugin folder or zip");
  EXPECT_EQ(import(save, dir + "/none.zip").error.value_or(""), "cannot open " + dir + "/none.zip: No such file or directory");
  EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{});
}

TEST(PluginImport, NamesThatLeaveTheStagingFolderAreRefused) {
  std::string dir = fixture::temp_folder(), zips = dir + "/zips";
  const char* const bad_names[] = {"../x", "/abs", "C:x", "c:", "a\\..\\..\\x", "a/../x", "./x", "\\x"};
  nlohmann::json archives = nlohmann::json::object();
  for (size_t i = 0; i < std::size(bad_names); i++)
    archives[zips + "/" + std::to_string(i) + ".zip"] = {manifest_entry("plugin.json"), file(bad_names[i], "escaped"),
                                                         file("later", "")};
  std::filesystem::create_directories(zips);
  make_zips(zips, archives);
  for (size_t i = 0; i < std::size(bad_names); i++) {
    std::string save = dir + "/save";
    result r = import(save, zips + "/" + std::to_string(i) + ".zip");
    EXPECT_EQ(r.error.value_or(""), std::string("unsafe path in zip: ") + bad_names[i]);
    EXPECT_EQ(listing(dir + "/save"), (std::vector<std::string>{"plugins"})) << bad_names[i];
    EXPECT_FALSE(fixture::exists(dir + "/x") || fixture::exists("/abs") || fixture::exists(dir + "/escaped"));
    std::filesystem::remove_all(save);
  }
  // A "." between names is dropped, a code-page-437 name is read as such, a link is skipped.
  std::string save = dir + "/save";
  std::string zip = make_zip(dir + "/ok.zip", {manifest_entry("plugin.json"), file("a/./b", "1"),
                                               {{"name", "X.txt"}, {"raw_hex", "812e747874"}, {"data", "2"}},
                                               {{"name", "link"}, {"link", "/etc/passwd"}}});
  result r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(fixture::read(save + "/plugins/.staging-0/a/b"), "1");
  EXPECT_EQ(fixture::read(save + "/plugins/.staging-0/\xC3\xBC.txt"), "2");
  EXPECT_FALSE(fixture::exists(save + "/plugins/.staging-0/link"));
}

TEST(PluginImport, NextFreeStagingNumberAndReplacedVersion) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  std::filesystem::create_directories(save + "/plugins/.staging-0");
  fixture::write(save + "/plugins/.staging-2", "");
  fixture::install(save, "my-pack", fixture::manifest("my-pack", "gameplay", {{"version", "1.2"}}));
  std::string zip = make_zip(dir + "/p.zip", nlohmann::json::array({manifest_entry("plugin.json")}));
  result r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.staged.staging, save + "/plugins/.staging-1");
  EXPECT_EQ(r.staged.replaces, "1.2");
  fixture::write(save + "/plugins/my-pack/plugin.json", "not json");
  r = import(save, zip);
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(r.staged.staging, save + "/plugins/.staging-3");
  EXPECT_FALSE(r.staged.replaces);
}

TEST(PluginImport, StreamedZipHasNoTotal) {
  // zip writing to a pipe keeps each entry's sizes in a data descriptor.
  std::string dir = fixture::temp_folder();
  fixture::write(dir + "/src/plugin.json", fixture::manifest("my-pack").dump());
  fixture::write(dir + "/src/big.bin", std::string(100000, 'z'));
  fixture::run("cd '" + dir + "/src' && zip -q - plugin.json big.bin | cat > '" + dir + "/streamed.zip'");
  result r = import(dir + "/save", dir + "/streamed.zip");
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_TRUE(r.events.empty());  // only the guard's first, null event would have gone out
  EXPECT_EQ(fixture::read(dir + "/save/plugins/.staging-0/big.bin").size(), 100000u);
}

TEST(PluginImport, LimitsStopLargeArchivesAndLyingDirectories) {
  std::string dir = fixture::temp_folder();
  std::string message = " is too large to import (more than 65536 entries or 4 GiB)";
  import_limits small;
  small.entries = 3;
  small.bytes = 1 << 20;
  struct row {
    const char* name;
    nlohmann::json entries;
  };
  nlohmann::json big = {{"name", "big.bin"}, {"data", "0123456789abcdef"}, {"repeat", 70000}};
  nlohmann::json forged = big;
  forged["declare"] = 100;
  const row rows[] = {
      {"many", {manifest_entry("plugin.json"), file("a", ""), file("b", ""), file("c", "")}},
      {"true", {manifest_entry("plugin.json"), big}},
      {"forged", {manifest_entry("plugin.json"), forged}},
  };
  nlohmann::json archives = nlohmann::json::object();
  for (const row& r : rows) archives[dir + "/" + r.name + ".zip"] = r.entries;
  make_zips(dir, archives);
  for (const row& r : rows) {
    std::string save = dir + "/save";
    std::string zip = dir + "/" + r.name + ".zip";
    result got = import(save, zip, small);
    EXPECT_EQ(got.error.value_or(""), zip + message) << r.name;
    EXPECT_EQ(listing(save + "/plugins"), std::vector<std::string>{}) << r.name;
    std::filesystem::remove_all(save);
  }
  // Under the limits the same archive imports.
  small.entries = 4;
  EXPECT_FALSE(import(dir + "/save", dir + "/many.zip", small).error);
}

TEST(PluginImport, FolderCopy) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  std::string src = dir + "/MyPack";
  fixture::write(src + "/plugin.json", fixture::manifest("my-pack").dump());
  fixture::write(src + "/tex/a.png", std::string(3000, 'p'));
  std::filesystem::create_directories(src + "/empty");
  symlink("/etc", (src + "/etc-link").c_str());
  symlink("/etc/passwd", (src + "/tex/passwd").c_str());
  mkfifo((src + "/pipe").c_str(), 0600);
  result r = import(save, src + "/");
  ASSERT_FALSE(r.error) << *r.error;
  EXPECT_EQ(listing(save + "/plugins"), (std::vector<std::string>{".staging-0", ".staging-0/empty",
                                                                   ".staging-0/plugin.json", ".staging-0/tex",
                                                                   ".staging-0/tex/a.png"}));
  ASSERT_FALSE(r.events.empty());
  EXPECT_EQ(r.events[0].name, "MyPack");
  EXPECT_EQ(*r.events.back().percent, 100u);

  // A folder that holds the plugins folder is refused before anything is made.
  std::string fresh = dir + "/fresh";
  for (const std::string& holder : {fresh, dir, std::string("/")}) {
    std::filesystem::create_directories(fresh);
    EXPECT_EQ(import(fresh, holder).error.value_or(""), holder + " holds the plugins folder: choose the plugin's own folder");
    EXPECT_FALSE(fixture::exists(fresh + "/plugins")) << holder;
  }
  std::filesystem::create_directories(fresh + "/plugins");
  EXPECT_EQ(import(fresh, fresh + "/plugins/").error.value_or(""),
            fresh + "/plugins/ holds the plugins folder: choose the plugin's own folder");

  // Too deep, and a folder of zero bytes sends no percentage.
  std::string deep = dir + "/deep";
  fixture::write(deep + "/plugin.json", fixture::manifest("my-pack").dump());
  std::filesystem::create_directories(deep + "/1/2/3");
  import_limits shallow;
  shallow.depth = 2;
  EXPECT_EQ(import(save, deep, shallow).error.value_or(""), deep + "/1/2/3 is nested too deep to import");
  EXPECT_EQ(listing(save + "/plugins").size(), 5u);  // the first import's staging folder alone
  std::string empty_folder = dir + "/nothing";
  std::filesystem::create_directories(empty_folder);
  r = import(save, empty_folder);
  EXPECT_EQ(r.error.value_or(""), "no plugin.json at the top of the plugin");
  EXPECT_TRUE(r.events.empty());
}

TEST(PluginImport, GuardedEntrySendsEventsAndRefusesASecondImport) {
  std::string dir = fixture::temp_folder();
  setenv("PORT_SAVE_DIR", (dir + "/save").c_str(), 1);
  std::string zip = make_zip(dir + "/cool-pack.vexaplugin", nlohmann::json::array({manifest_entry("plugin.json")}));
  fake_shell app;
  StagedPlugin staged;
  ASSERT_FALSE(import_guarded(app, zip, &staged));
  ASSERT_GE(app.events.size(), 2u);
  EXPECT_EQ(app.events[0].first, "import-progress");
  EXPECT_EQ(app.events[0].second.dump(), R"({"name":"cool-pack.vexaplugin","percent":null})");
  EXPECT_EQ(app.events.back().second.dump(), R"({"name":"cool-pack.vexaplugin","percent":100})");
  EXPECT_FALSE(plugin_importing);

  app.events.clear();
  plugin_importing = true;  // as while another import runs
  EXPECT_EQ(import_guarded(app, zip, &staged).value_or(""), "Another plugin is still being imported.");
  EXPECT_TRUE(app.events.empty());
  EXPECT_TRUE(plugin_importing);
  plugin_importing = false;

  // A failed import releases the guard too.
  EXPECT_TRUE(import_guarded(app, dir + "/none.zip", &staged));
  EXPECT_FALSE(plugin_importing);
  unsetenv("PORT_SAVE_DIR");
}

TEST(PluginImport, EventNamesAndProgressSteps) {
  const std::pair<const char*, const char*> names[] = {
      {"/a/cool-pack.vexaplugin", "cool-pack.vexaplugin"}, {"/a/MyPack/", "MyPack"}, {"/a/MyPack/.", "MyPack"},
      {"/a/..", "/a/.."}, {"/", "/"}, {"rel", "rel"}};
  for (const auto& [path, name] : names) EXPECT_EQ(import_event_name(path), name) << path;

  std::vector<std::optional<uint64_t>> sent;
  import_progress p("n", [&](const ImportProgressEvent& e) { sent.push_back(e.percent); });
  p(0, 0);  // nothing sent yet and no total: nothing
  p(0, 1000);
  p(5, 1000);
  p(10, 1000);
  p(UINT64_MAX, 1000);  // saturates, never past 100
  p(UINT64_MAX, 1000);
  p(0, 0);
  EXPECT_EQ(sent, (std::vector<std::optional<uint64_t>>{0, 1, 100, std::nullopt}));
}

// A shell whose page goes away at the first progress event that has a percentage.
class losing_shell : public fake_shell {
 public:
  explicit losing_shell(std::string save) : save_(std::move(save)) {}
  bool emit(const std::string& event, const nlohmann::json& payload) override {
    if (event == "import-progress" && !payload["percent"].is_null() && !lost_) {
      lost_ = true;
      page_lost(save_);
    }
    return fake_shell::emit(event, payload);
  }

 private:
  std::string save_;
  bool lost_ = false;
};

bool has_staging(const std::string& plugins) {
  for (const std::string& name : listing(plugins))
    if (name.rfind(".staging-", 0) == 0) return true;
  return false;
}

TEST(PluginImport, ALostPageCancelsTheImportAndKeepsNothing) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  setenv("PORT_SAVE_DIR", save.c_str(), 1);
  nlohmann::json entries = nlohmann::json::array({manifest_entry("plugin.json")});
  for (int i = 0; i < 20; i++) {
    entries.push_back(file("tex/" + std::to_string(i) + ".png", std::string(40000, 'a' + i)));
    fixture::write(dir + "/folder/tex/" + std::to_string(i) + ".png", std::string(40000, 'a' + i));
  }
  fixture::write(dir + "/folder/plugin.json", fixture::manifest("my-pack").dump());
  for (const std::string& source : {make_zip(dir + "/pack.zip", entries), dir + "/folder"}) {
    losing_shell app(save);
    StagedPlugin staged;
    EXPECT_EQ(import_guarded(app, source, &staged).value_or(""), import_cancelled) << source;
    EXPECT_FALSE(has_staging(save + "/plugins")) << source;
    EXPECT_FALSE(plugin_importing);
  }

  // Staged plugins the page was asking about go with it; an installed one stays.
  fake_shell app;
  StagedPlugin kept, dropped;
  ASSERT_FALSE(import_guarded(app, dir + "/folder", &kept));
  ASSERT_FALSE(import_guarded(app, dir + "/pack.zip", &dropped));
  ASSERT_TRUE(install_plugin_task(kept.staging, false).ok);
  page_lost(save);
  EXPECT_TRUE(fixture::exists(save + "/plugins/my-pack/plugin.json"));
  EXPECT_FALSE(fixture::exists(dropped.staging));
  EXPECT_FALSE(has_staging(save + "/plugins"));
  // The next page imports as before.
  ASSERT_FALSE(import_guarded(app, dir + "/pack.zip", &dropped));
  EXPECT_TRUE(fixture::exists(dropped.staging + "/plugin.json"));
  unsetenv("PORT_SAVE_DIR");
}

TEST(PluginImport, ALargeZipAsksFirst) {
  std::string dir = fixture::temp_folder(), save = dir + "/save";
  setenv("PORT_SAVE_DIR", save.c_str(), 1);
  std::string zip = make_zip(dir + "/big.zip", {manifest_entry("plugin.json"), file("a.bin", std::string(2000000, 'a'))});
  fixture::write(dir + "/folder/plugin.json", fixture::manifest("my-pack").dump());
  fixture::write(dir + "/folder/a.bin", std::string(2000000, 'a'));
  import_limits limits;
  limits.ask_above = 1000000;

  fake_shell app;
  StagedPlugin staged;
  ASSERT_FALSE(import_guarded(app, zip, &staged, limits));  // declined
  ASSERT_EQ(app.message_requests.size(), 1u);
  EXPECT_EQ(app.message_requests[0].message, "This plugin unpacks to 2.0 MB. Import it?");
  EXPECT_EQ(app.message_requests[0].confirm, "Import");
  EXPECT_EQ(staged.staging, "");
  EXPECT_TRUE(app.events.empty());
  EXPECT_FALSE(fixture::exists(save + "/plugins") && has_staging(save + "/plugins"));
  EXPECT_FALSE(plugin_importing);

  app.confirm = true;
  ASSERT_FALSE(import_guarded(app, zip, &staged, limits));
  EXPECT_TRUE(fixture::exists(staged.staging + "/a.bin"));
  // A folder is not asked about, nor a zip the limits refuse anyway.
  ASSERT_FALSE(import_guarded(app, dir + "/folder", &staged, limits));
  limits.bytes = 1500000;
  EXPECT_TRUE(import_guarded(app, zip, &staged, limits));
  EXPECT_EQ(app.message_requests.size(), 2u);
  unsetenv("PORT_SAVE_DIR");
}

TEST(PluginImport, SizesAsAPlayerReadsThem) {
  const std::pair<uint64_t, const char*> rows[] = {
      {0, "0 bytes"},          {1, "1 byte"},          {999, "999 bytes"},       {2100, "2.1 kB"},
      {999949, "999.9 kB"},    {999950, "1.0 MB"},     {2147483648, "2.1 GB"},   {UINT64_MAX, "18.4 EB"},
  };
  for (const auto& [bytes, text] : rows) EXPECT_EQ(size_text(bytes), text) << bytes;
}

}  // namespace

// Installing staged plugins, discarding and removing them, and the task commands with their
// dialogs, through the command table as the page calls them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "launcher/dispatch.h"
#include "launcher/installed_plugins.h"
#include "launcher/plugin_install.h"
#include "launcher/plugins_json.h"
#include "tests/launcher/fake_shell.h"
#include "tests/launcher/plugin_fixture.h"

namespace {

// A per-user folder in PORT_SAVE_DIR for one test, removed from the environment afterwards.
struct user_folder {
  std::string dir = fixture::temp_folder();
  std::string plugins = dir + "/plugins";
  user_folder() { setenv("PORT_SAVE_DIR", dir.c_str(), 1); }
  ~user_folder() { unsetenv("PORT_SAVE_DIR"); }
  std::string stage(const std::string& name, const nlohmann::json& m) {
    fixture::write(plugins + "/" + name + "/plugin.json", m.dump());
    return plugins + "/" + name;
  }
};

command_answer call(fake_shell& app, const std::string& name, nlohmann::json args) {
  command_answer answer;
  command_call c;
  c.name = name;
  c.args = std::move(args);
  c.respond = [&](const command_answer& a) { answer = a; };
  EXPECT_TRUE(invoke_handler(app, c));
  return answer;
}

std::vector<std::string> enabled(const std::string& save) {
  std::vector<std::string> ids;
  EXPECT_FALSE(read_plugins_json(save, &ids));
  return ids;
}

TEST(PluginInstall, StagingFolderTest) {
  user_folder u;
  std::filesystem::create_directories(u.plugins);
  const std::pair<std::string, bool> rows[] = {
      {u.plugins + "/.staging-1", true},     {u.plugins + "/.staging-", true},
      {u.plugins + "//.staging-7/", true},   {u.plugins + "/./.staging-7", true},
      {u.plugins + "/.staging", false},      {u.dir + "/.staging-1", false},
      {u.plugins + "/x/.staging-1", false},  {u.plugins + "/../plugins/.staging-1", false},
      {u.plugins + "/.staging-1/..", false}, {u.plugins + "/.staging-\xFF", false},
      {u.plugins + "/my-pack", false},
  };
  for (const auto& [path, staging] : rows) EXPECT_EQ(is_staging_folder(u.dir, path), staging) << path;
  std::string id;
  EXPECT_EQ(install_staged(u.dir, u.plugins + "/.staging", &id).value_or(""), "not a staging folder");
}

TEST(PluginInstall, InstallReplacesAndKeepsNothingOld) {
  user_folder u;
  fake_shell app;
  fixture::install(u.dir, "my-pack", fixture::manifest("my-pack", "gameplay", {{"version", "1"}}));
  fixture::write(u.plugins + "/.old-my-pack/stale", "x");
  std::string staging = u.stage(".staging-4", fixture::manifest("my-pack", "gameplay", {{"version", "2"}}));
  fixture::write(staging + "/extra", "new");
  command_answer a = call(app, "install_plugin", {{"staging", staging}, {"enable", false}});
  ASSERT_TRUE(a.ok) << a.value;
  EXPECT_EQ(a.value, "my-pack");
  EXPECT_EQ(fixture::read(u.plugins + "/my-pack/extra"), "new");
  EXPECT_FALSE(fixture::exists(u.plugins + "/.old-my-pack"));
  EXPECT_FALSE(fixture::exists(staging));
  EXPECT_FALSE(fixture::exists(u.dir + "/plugins.json"));  // enable false leaves it alone

  // A bad id is refused and the staging folder stays.
  staging = u.stage(".staging-5", fixture::manifest("Bad"));
  a = call(app, "install_plugin", {{"staging", staging}, {"enable", true}});
  EXPECT_EQ(a.value, "bad id (lower-case letters, digits, - _ . only)");
  EXPECT_TRUE(fixture::exists(staging));

  // While the game cannot read plugins.json, nothing is installed that it would neither show nor
  // use, with or without turning it on, and the file stays byte for byte.
  const std::pair<const char*, const char*> unread[] = {
      {"{broken", " is not valid JSON"},
      {"{\"enabled\": [\"my-pack\"], \"format\": 2, \"x\": 1}\n", " is of a newer format than this game reads: update the game"}};
  for (const auto& [text, why] : unread) {
    SCOPED_TRACE(text);
    staging = u.stage(".staging-6", fixture::manifest("other"));
    fixture::write(u.dir + "/plugins.json", text);
    for (bool enable : {true, false}) {
      a = call(app, "install_plugin", {{"staging", staging}, {"enable", enable}});
      EXPECT_FALSE(a.ok);
      EXPECT_EQ(a.value, "No plugin can be installed or turned on: " + u.dir + "/plugins.json" + why +
                             ". The game uses no plugin while it cannot read that file; it is left as it is.");
      EXPECT_FALSE(fixture::exists(u.plugins + "/other"));
      EXPECT_EQ(fixture::read(u.dir + "/plugins.json"), text);
    }
  }

  // And with a sound file it is turned on.
  std::filesystem::remove(u.dir + "/plugins.json");
  staging = u.stage(".staging-7", fixture::manifest("third"));
  a = call(app, "install_plugin", {{"staging", staging}, {"enable", true}});
  ASSERT_TRUE(a.ok) << a.value;
  EXPECT_EQ(enabled(u.dir), std::vector<std::string>{"third"});
}

// "Install and turn on" of a gameplay pack turns the other gameplay packs off, so it is the one the
// game uses, never one left "not used"; "Install" and a texture pack leave them on.
TEST(PluginInstall, TurningOnAGameplayPackTurnsTheOthersOff) {
  user_folder u;
  fake_shell app;
  fixture::install(u.dir, "zz-rules", fixture::manifest("zz-rules", "gameplay"));
  fixture::install(u.dir, "a-skin", fixture::manifest("a-skin", "texture-pack"));
  fixture::enable(u.dir, {"a-skin", "zz-rules"});
  std::string staging = u.stage(".staging-1", fixture::manifest("bb-rules", "gameplay"));
  command_answer a = call(app, "install_plugin", {{"staging", staging}, {"enable", false}});
  ASSERT_TRUE(a.ok) << a.value;
  EXPECT_EQ(enabled(u.dir), (std::vector<std::string>{"a-skin", "zz-rules"}));
  staging = u.stage(".staging-2", fixture::manifest("mm-skin", "texture-pack"));
  a = call(app, "install_plugin", {{"staging", staging}, {"enable", true}});
  ASSERT_TRUE(a.ok) << a.value;
  EXPECT_EQ(enabled(u.dir), (std::vector<std::string>{"a-skin", "mm-skin", "zz-rules"}));
  staging = u.stage(".staging-3", fixture::manifest("aa-rules", "gameplay"));
  a = call(app, "install_plugin", {{"staging", staging}, {"enable", true}});
  ASSERT_TRUE(a.ok) << a.value;
  EXPECT_EQ(a.value, "aa-rules");
  EXPECT_EQ(enabled(u.dir), (std::vector<std::string>{"a-skin", "aa-rules", "mm-skin"}));
  std::vector<PluginInfo> plugins;
  ASSERT_EQ(list_plugins(u.dir, &plugins), std::nullopt);
  for (const PluginInfo& p : plugins) EXPECT_EQ(p.note, "") << p.folder;

  // The row's switch does the same; turning one off leaves the rest as they are.
  a = call(app, "set_enabled", {{"id", "zz-rules"}, {"on", true}});
  ASSERT_TRUE(a.ok) << a.value;
  EXPECT_EQ(enabled(u.dir), (std::vector<std::string>{"a-skin", "mm-skin", "zz-rules"}));
  a = call(app, "set_enabled", {{"id", "mm-skin"}, {"on", false}});
  ASSERT_TRUE(a.ok) << a.value;
  EXPECT_EQ(enabled(u.dir), (std::vector<std::string>{"a-skin", "zz-rules"}));
}

TEST(PluginInstall, DiscardOnlyTouchesStagingFolders) {
  user_folder u;
  fake_shell app;
  std::string staging = u.stage(".staging-0", fixture::manifest("my-pack"));
  fixture::install(u.dir, "kept", fixture::manifest("kept"));
  EXPECT_TRUE(call(app, "discard_plugin", {{"staging", u.plugins + "/kept"}}).ok);
  EXPECT_TRUE(fixture::exists(u.plugins + "/kept/plugin.json"));
  command_answer a = call(app, "discard_plugin", {{"staging", staging}});
  EXPECT_TRUE(a.ok);
  EXPECT_TRUE(a.value.is_null());
  EXPECT_FALSE(fixture::exists(staging));
}

TEST(PluginInstall, Removal) {
  user_folder u;
  fake_shell app;
  app.confirm = true;
  fixture::install(u.dir, "my-pack", fixture::manifest("my-pack"));
  fixture::install(u.dir, "other", fixture::manifest("other"));
  fixture::enable(u.dir, {"my-pack", "other"});
  const std::pair<const char*, std::string> refused[] = {{"Foo", "bad id Foo"}, {"x", "x is not installed"}};
  for (const auto& [id, message] : refused) {
    command_answer a = call(app, "remove_plugin", {{"id", id}, {"name", "N"}});
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.value, message);
  }
  // Declined (the box closed): nothing changes.
  app.confirm = false;
  command_answer a = call(app, "remove_plugin", {{"id", "my-pack"}, {"name", "<b>My\xE2\x80\xAE Pack</b>\x1b[2J"}});
  EXPECT_EQ(a.value, false);
  ASSERT_FALSE(app.message_requests.empty());
  const message_dialog& box = app.message_requests.back();
  EXPECT_EQ(box.title, "Remove plugin");
  // The name as the game prints a pack's texts: no override reorders the question around it.
  EXPECT_EQ(box.message, "Remove <b>My\\u{202e} Pack</b>\\x1b[2J? Its folder is deleted; import it again to get it back.");
  EXPECT_EQ(box.confirm, "Remove");
  EXPECT_EQ(box.cancel, "Cancel");
  EXPECT_TRUE(fixture::exists(u.plugins + "/my-pack"));

  // A plugins.json the game cannot read is left as it is: the folder goes, the file stays.
  app.confirm = true;
  std::string good = fixture::read(u.dir + "/plugins.json");
  fixture::write(u.dir + "/plugins.json", "[");
  a = call(app, "remove_plugin", {{"id", "my-pack"}, {"name", "My Pack"}});
  EXPECT_EQ(a.value, true);
  EXPECT_FALSE(fixture::exists(u.plugins + "/my-pack"));
  EXPECT_EQ(fixture::read(u.dir + "/plugins.json"), "[");

  // A readable one loses the removed pack's id, and the ids of packs that are gone.
  fixture::install(u.dir, "third", fixture::manifest("third"));
  fixture::write(u.dir + "/plugins.json", good.substr(0, good.find(']')) + ", \"third\"]}");
  a = call(app, "remove_plugin", {{"id", "other"}, {"name", "Other"}});
  EXPECT_EQ(a.value, true);
  EXPECT_FALSE(fixture::exists(u.plugins + "/other"));
  EXPECT_EQ(enabled(u.dir), std::vector<std::string>{"third"});
}

TEST(PluginInstall, PickersAndTheirDialogs) {
  user_folder u;
  fake_shell app;
  fixture::write(u.dir + "/game.ini", "disc=/old.iso\n");
  command_answer a = call(app, "pick_disc", {{"folder", false}});
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(a.value, false);
  EXPECT_EQ(fixture::read(u.dir + "/game.ini"), "disc=/old.iso\n");
  a = call(app, "pick_disc", {{"folder", true}});
  EXPECT_EQ(a.value, false);
  a = call(app, "pick_plugin", {{"folder", false}});
  EXPECT_TRUE(a.ok);
  EXPECT_TRUE(a.value.is_null());
  a = call(app, "pick_plugin", {{"folder", true}});
  EXPECT_TRUE(a.value.is_null());
  EXPECT_TRUE(app.events.empty());

  ASSERT_EQ(app.file_requests.size(), 4u);
  const file_dialog& image = app.file_requests[0];
  EXPECT_EQ(image.title, "Choose your Vexa Clash disc (QXPT-90417)");
  EXPECT_FALSE(image.folder);
  ASSERT_EQ(image.filters.size(), 1u);
  EXPECT_EQ(image.filters[0].name, "Disc image");
  EXPECT_EQ(image.filters[0].extensions, (std::vector<std::string>{"iso", "ISO"}));
  EXPECT_TRUE(app.file_requests[1].folder);
  EXPECT_TRUE(app.file_requests[1].filters.empty());
  const file_dialog& plugin = app.file_requests[2];
  EXPECT_EQ(plugin.title, "Choose a plugin");
  ASSERT_EQ(plugin.filters.size(), 1u);
  EXPECT_EQ(plugin.filters[0].name, "Plugin");
  EXPECT_EQ(plugin.filters[0].extensions, (std::vector<std::string>{"vexaplugin", "zip"}));
  EXPECT_TRUE(app.file_requests[3].folder && app.file_requests[3].filters.empty());
  for (const file_dialog& d : app.file_requests) EXPECT_EQ(d.start_folder, "/") << d.title;

  // A chosen disc that fails its check answers the check's message; game.ini keeps its disc.
  app.picked = u.dir + "/missing.iso";
  a = call(app, "pick_disc", {{"folder", false}});
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(fixture::read(u.dir + "/game.ini"), "disc=/old.iso\n");

  // A chosen plugin folder is imported and staged.
  std::string src = fixture::temp_folder();
  fixture::write(src + "/plugin.json", fixture::manifest("my-pack").dump());
  app.picked = src;
  a = call(app, "pick_plugin", {{"folder", true}});
  ASSERT_TRUE(a.ok) << a.value;
  EXPECT_EQ(a.value["staging"], u.plugins + "/.staging-0");
  EXPECT_EQ(app.events.front().second["percent"], nullptr);
  a = call(app, "stage_plugin", {{"path", src}});
  EXPECT_EQ(a.value["staging"], u.plugins + "/.staging-1");
}

// Never the toolkit's "Recent" view: the disc's folder, else home.
TEST(PluginInstall, PickersOpenWhereTheDiscIs) {
  user_folder u;
  std::string home = fixture::temp_folder();
  std::string old_home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", home.c_str(), 1);
  std::filesystem::create_directories(u.dir + "/discs/copied");
  struct row {
    const char* ini;
    std::string expected;
  } rows[] = {
      {"disc={}/discs/vexa.iso\n", u.dir + "/discs"},  // the image need not exist
      {"disc={}/discs/copied/\n", u.dir + "/discs"},   // a copied disc shows in its parent
      {"disc={}/gone/vexa.iso\n", home},
      {"", home},
  };
  for (const row& r : rows) {
    std::string ini = r.ini;
    if (size_t at = ini.find("{}"); at != std::string::npos) ini.replace(at, 2, u.dir);
    fixture::write(u.dir + "/game.ini", ini);
    fake_shell app;
    call(app, "pick_plugin", {{"folder", false}});
    call(app, "pick_disc", {{"folder", true}});
    ASSERT_EQ(app.file_requests.size(), 2u);
    EXPECT_EQ(app.file_requests[0].start_folder, r.expected) << ini;
    EXPECT_EQ(app.file_requests[1].start_folder, r.expected) << ini;
  }
  setenv("HOME", old_home.c_str(), 1);
}

}  // namespace

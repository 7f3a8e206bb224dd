// The state answer as the page receives it: its keys in order, and each field from its source.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "launcher/game_running.h"
#include "launcher/launcher_state.h"
#include "tests/launcher/plugin_fixture.h"

namespace {

// The answer as JSON text, the way the shell hands it to the page.
std::string answer_text() {
  command_answer a = state();
  EXPECT_TRUE(a.ok);
  return a.value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string jq(const std::string& folder, const std::string& filter, const std::string& text) {
  fixture::write(folder + "/answer.json", text);
  return fixture::run("jq -r '" + filter + "' '" + folder + "/answer.json'");
}

struct state_env {
  std::string root = fixture::temp_folder();
  state_env(const std::string& user = "user") {
    std::filesystem::create_directories(root + "/" + user);
    setenv("PORT_SAVE_DIR", (root + "/" + user).c_str(), 1);
    setenv("VEXA_GAME_BIN", (root + "/no-game").c_str(), 1);
  }
  ~state_env() {
    unsetenv("PORT_SAVE_DIR");
    unsetenv("VEXA_GAME_BIN");
    game_running = false;
  }
};

TEST(LauncherState, FreshFolder) {
  state_env env;
  std::string text = answer_text();
  EXPECT_EQ(jq(env.root, "keys_unsorted | join(\",\")", text),
            "ini_dir,save_dir,disc,disc_error,disc_digest,disc_warning,plugins,plugins_error,plugins_stray,game,running,keys,"
            "pads,input,rumble\n");
  nlohmann::json s = nlohmann::json::parse(text);
  EXPECT_EQ(s["ini_dir"], env.root + "/user");
  EXPECT_EQ(s["save_dir"], env.root + "/user");
  EXPECT_TRUE(s["disc"].is_null());
  EXPECT_EQ(s["disc_error"], "No disc chosen yet.");
  EXPECT_EQ(s["plugins"], nlohmann::json::array());
  EXPECT_EQ(s["plugins_error"], "");
  EXPECT_TRUE(s["game"].is_null());
  EXPECT_EQ(s["running"], false);
  EXPECT_EQ(s["input"], "");
  EXPECT_EQ(s["rumble"], nlohmann::json({100, 100}));
  for (const char* device : {"keys", "pads"}) {
    ASSERT_EQ(s[device].size(), 17u) << device;
    for (const nlohmann::json& row : s[device]) {
      EXPECT_TRUE(row["action"].is_string());
      ASSERT_EQ(row["inputs"].size(), 2u);
      EXPECT_TRUE(row["inputs"][0].is_array() && row["inputs"][1].is_array());
    }
  }
  EXPECT_EQ(s["keys"][0]["action"], "up");
}

TEST(LauncherState, FieldsFollowTheirFiles) {
  state_env env;
  std::string user = env.root + "/user";
  fixture::write(user + "/game.ini", "disc=\ninput=split\np2_rumble=40\np1_key_lp=Q\n");
  fixture::write(env.root + "/vexa-game", "");
  setenv("VEXA_GAME_BIN", (env.root + "/vexa-game").c_str(), 1);
  game_running = true;
  fixture::install(user, "a-pack", fixture::manifest("a-pack"));
  fixture::enable(user, {"a-pack"});
  nlohmann::json s = nlohmann::json::parse(answer_text());
  EXPECT_TRUE(s["disc"].is_null());  // "disc=" counts as no disc
  EXPECT_EQ(s["disc_error"], "No disc chosen yet.");
  EXPECT_EQ(s["input"], "split");
  EXPECT_EQ(s["rumble"], nlohmann::json({100, 40}));
  EXPECT_EQ(s["game"], env.root + "/vexa-game");
  EXPECT_EQ(s["running"], true);
  ASSERT_EQ(s["plugins"].size(), 1u);
  EXPECT_EQ(s["plugins"][0]["enabled"], true);
  EXPECT_EQ(s["plugins"][0]["refused"], "");
  EXPECT_EQ(s["keys"][4]["action"], "lp");
  EXPECT_EQ(s["keys"][4]["inputs"][0], nlohmann::json({"Q"}));
  EXPECT_EQ(s["plugins"][0]["last_run"], "");
  // The game's report of its last start, written in the save folder after the pack was installed.
  fixture::write(user + "/plugin-status.json",
                 R"({"format":1,"packs":[{"id":"a-pack","state":"refused","reason":"why"}]})");
  s = nlohmann::json::parse(answer_text());
  EXPECT_EQ(s["plugins"][0]["last_run"], "refused");
  EXPECT_EQ(s["plugins"][0]["last_run_reason"], "why");
  EXPECT_EQ(s["plugins"][0]["refused"], "why");
  EXPECT_EQ(s["plugins_stray"], "");
  // A list made by hand in the plugins folder: the game does not read it, and the tab says so.
  fixture::write(user + "/plugins/plugins.json", R"({"enabled": ["a-pack"]})");
  s = nlohmann::json::parse(answer_text());
  EXPECT_EQ(s["plugins_stray"], "The plugins folder's plugins.json is not read: packs are turned on in the save folder's "
                                "plugins.json, with the switches here.");
  EXPECT_EQ(s["plugins"][0]["enabled"], true);  // the save folder's own list still stands

  // A missing disc has the check's message; a broken plugins.json turns every pack off.
  fixture::write(user + "/game.ini", "disc=" + env.root + "/none.iso\n");
  fixture::write(user + "/plugins.json", "{");
  s = nlohmann::json::parse(answer_text());
  EXPECT_EQ(s["disc"], env.root + "/none.iso");
  EXPECT_NE(s["disc_error"], "");
  EXPECT_NE(s["disc_error"], "No disc chosen yet.");
  ASSERT_EQ(s["plugins"].size(), 1u);
  EXPECT_EQ(s["plugins"][0]["enabled"], false);
  EXPECT_EQ(s["plugins"][0]["note"], "not used: " + user + "/plugins.json is not valid JSON");
  EXPECT_EQ(s["plugins_error"], user + "/plugins.json is not valid JSON");
  EXPECT_EQ(s["input"], "");
}

TEST(LauncherState, PathsRoundTripAsText) {
  state_env env("back\\slash \"quoted\"");
  std::string user = env.root + "/back\\slash \"quoted\"";
  EXPECT_EQ(jq(env.root, ".ini_dir", answer_text()), user + "\n");
  EXPECT_EQ(jq(env.root, ".save_dir", answer_text()), user + "\n");
}

}  // namespace

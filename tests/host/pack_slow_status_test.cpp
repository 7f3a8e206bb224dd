// The slow frames a pack caused, kept in plugin-status.json: the pack's entry says how slow the
// frames ran and stays "loaded"; the other packs' entries stay as the load wrote them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/guest_memory.h"
#include "host/guest_runtime.h"
#include "host/imports.h"
#include "host/json.h"
#include "host/pack_stop_status.h"
#include "host/rules_frame_bound.h"
#include "host/rules_game_walks.h"
#include "host/stop_words.h"
#include "tests/host/temp_folder.h"

HOST_IMPORT(port_host_rules_begin)(Z_env_instance_t*, uint32_t pack, uint32_t data_end) -> void;
HOST_IMPORT(port_host_rules_refused)(Z_env_instance_t*) -> void;

namespace {

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The pack's entry in the status file: "state|reason".
std::string entry_of(const std::filesystem::path& save, const char* pack) {
  std::string bytes = read_all(save / "plugin-status.json");
  host_json* file = host_json_parse(bytes.data(), bytes.size());
  std::string seen = "none";
  const host_json* packs = file ? host_json_member(file, "packs") : nullptr;
  for (const host_json* e = packs && packs->type == host_json_array ? packs->child : nullptr; e; e = e->next)
    if (std::string(host_json_text(e, "id")) == pack)
      seen = std::string(host_json_text(e, "state")) + "|" + host_json_text(e, "reason");
  host_json_free(file);
  return seen;
}

// A save folder whose status has the loaded pack b-crawl, b-crawl's rule code begun, and the
// folder the run's status is written in.
void loaded_crawl(const std::filesystem::path& save) {
  {
    std::ofstream out(save / "plugin-status.json");
    out << R"({"format":1,"packs":[{"id":"b-crawl","state":"loaded","reason":""}]})";
  }
  host_instantiate_module();
  uint32_t id = static_cast<uint32_t>(host_guest_size() - 4096);
  memcpy(host_guest_ptr(id, 8), "b-crawl", 8);
  Z_envZ_port_host_rules_begin(nullptr, id, 0);
  setenv("PORT_SAVE_DIR", save.c_str(), 1);
}

}  // namespace

TEST(PackSlowStatus, ThePacksEntrySaysHowSlowTheFramesRan) {
  temp_folder save("pack_slow_status");
  {
    std::ofstream out(save.path / "plugin-status.json");
    out << R"({"format":1,"packs":[{"id":"a-bad","state":"refused","reason":"unknown import env.nope"},)"
        << R"({"id":"b-crawl","state":"loaded","reason":""}]})";
  }
  setenv("PORT_SAVE_DIR", save.path.c_str(), 1);
  host_pack_status_note("b-crawl",
                        "the game ran at 4.2 frames a second with this pack on (over 12.5 s, since ended, frames 2513 "
                        "to 2565; 2.5 at its slowest 2.8 s, frames 2530 to 2536)");
  unsetenv("PORT_SAVE_DIR");
  std::string bytes = read_all(save.path / "plugin-status.json");
  host_json* file = host_json_parse(bytes.data(), bytes.size());
  ASSERT_TRUE(file != nullptr) << bytes;
  EXPECT_EQ(host_json_int(file, "format", 0), 1);
  const host_json* packs = host_json_member(file, "packs");
  ASSERT_TRUE(packs && packs->type == host_json_array) << bytes;
  std::string seen;
  for (const host_json* e = packs->child; e; e = e->next) {
    seen += std::string(host_json_text(e, "id")) + "|" + host_json_text(e, "state") + "|" + host_json_text(e, "reason") +
            ";";
  }
  EXPECT_EQ(seen,
            "a-bad|refused|unknown import env.nope;b-crawl|loaded|"
            "the game ran at 4.2 frames a second with this pack on (over 12.5 s, since ended, frames 2513 to 2565; 2.5 at "
            "its slowest 2.8 s, frames 2530 to 2536);");
  host_json_free(file);
}

// Each slow-frame line the watcher says rewrites the pack's entry when the module's thread settles
// it, so the launcher's row ends with the span's last words, not its first.
TEST(PackSlowStatus, EachLineSaidRewritesTheEntry) {
  temp_folder save("pack_slow_lines");
  loaded_crawl(save.path);
  const char* first = "the game ran at 20 frames a second with this pack on (over 2.1 s so far, frames 2513 to 2554)";
  const char* last =
      "the game ran at 7.2 frames a second with this pack on (over 11.7 s, since ended, frames 2513 to 2596; 1.0 at "
      "its slowest 2.0 s, frames 2580 to 2581)";
  host_pack_slow_named("(the line)", first);
  host_pack_slow_settle();
  EXPECT_EQ(entry_of(save.path, "b-crawl"), std::string("loaded|") + first);
  host_pack_slow_named("(the line)", last);
  host_pack_slow_settle();
  EXPECT_EQ(entry_of(save.path, "b-crawl"), std::string("loaded|") + last);
  unsetenv("PORT_SAVE_DIR");
  Z_envZ_port_host_rules_refused(nullptr);
}

// While a span lasts the watcher hands the status its figures so far without a line (no terminal
// line), and the run's end hands it the closing figures, as the watcher kept them.
TEST(PackSlowStatus, TheStatusFollowsTheSpanAndTakesItsClosingFigures) {
  temp_folder save("pack_slow_close");
  loaded_crawl(save.path);
  const char* so_far = "the game ran at 0.95 frames a second with this pack on (over 9.5 s so far, frames 2513 to 2521; 0.92 at its "
      "slowest 2.17 s, frames 2514 to 2515)";
  testing::internal::CaptureStderr();
  host_pack_slow_named(nullptr, so_far);
  host_pack_slow_settle();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(entry_of(save.path, "b-crawl"), std::string("loaded|") + so_far);
  const char* closing =
      "the game ran at 0.94 frames a second with this pack on (over 35.2 s until the run ended, frames 2513 to 2545; "
      "0.88 at its slowest 2.27 s, frames 2520 to 2521)";
  host_pack_slow_closing_keep(closing);
  char kept[256];
  ASSERT_TRUE(host_pack_slow_closing(kept, sizeof kept));
  EXPECT_STREQ(kept, closing);
  host_pack_slow_close();
  EXPECT_EQ(entry_of(save.path, "b-crawl"), std::string("loaded|") + closing);
  host_pack_slow_closing_keep("");
  EXPECT_FALSE(host_pack_slow_closing(kept, sizeof kept));
  unsetenv("PORT_SAVE_DIR");
  Z_envZ_port_host_rules_refused(nullptr);
}

// A set-up the pack brought the game to, refused, stands in the entry ahead of the slow figures
// that follow it: neither hides the other.
TEST(PackSlowStatus, AStandingNoteStaysAheadOfTheSlowFigures) {
  temp_folder save("pack_slow_standing");
  loaded_crawl(save.path);
  const char* refused = "it brought the game to set up its graphics again: the game refused and went on";
  const char* slow = "the game ran at 4.2 frames a second with this pack on (over 6.0 s so far, frames 2513 to 2537)";
  host_pack_status_note_standing("b-crawl", refused);
  EXPECT_EQ(entry_of(save.path, "b-crawl"), std::string("loaded|") + refused);
  host_pack_slow_named("(the line)", slow);
  host_pack_slow_settle();
  EXPECT_EQ(entry_of(save.path, "b-crawl"), std::string("loaded|") + refused + "; " + slow);
  unsetenv("PORT_SAVE_DIR");
  Z_envZ_port_host_rules_refused(nullptr);
  host_pack_stop_prepare();  // as the next run's first frame does: the note is this run's alone
}

// The game's own checks' stops in a player's words; any other line has none.
TEST(PackSlowStatus, TheGamesOwnChecksAreToldInPlainWords) {
  struct {
    const char* line;
    const char* pack;
    const char* words;
  } rows[] = {
      {"[boot] frame 3034: write below 0x1000 at 0x0", "Crawl (b-crawl)",
       "the game wrote to address 0 at frame 3034 while Crawl (b-crawl) was on"},
      {"[boot] frame 12: write below 0x1000 at 0x800", "",
       "the game wrote to address 0x800 (in the first 4 KB of its memory, which it never writes) at frame 12"},
      {"[boot] frame 7: stack pointer moved by -16 bytes", "Crawl (b-crawl)",
       "the game's stack was left 16 bytes below where it belongs at frame 7 while Crawl (b-crawl) was on"},
      {"[boot] frame 7: write below 0x1000 at 0x0 and more", "b-crawl", nullptr},
      {"[load] cannot open entry 0 of AFS01.AFS", "b-crawl", nullptr},
  };
  for (const auto& r : rows) {
    char out[256];
    EXPECT_EQ(host_stop_plain_words(r.line, r.pack, out, sizeof out), r.words != nullptr) << r.line;
    EXPECT_STREQ(out, r.words ? r.words : "") << r.line;
  }
}

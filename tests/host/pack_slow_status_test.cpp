// The slow frames a pack caused, kept in plugin-status.json: the pack's entry says how slow the
// frames ran and stays "loaded"; the other packs' entries stay as the load wrote them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/json.h"
#include "host/pack_stop_status.h"
#include "tests/host/temp_folder.h"

namespace {

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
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
  host_pack_status_note("b-crawl", "the game ran at 4.2 frames a second with this pack on (over 12.5 s, since ended; 2.5 at its slowest 3 s)");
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
            "the game ran at 4.2 frames a second with this pack on (over 12.5 s, since ended; 2.5 at its slowest 3 s);");
  host_json_free(file);
}

// The stop status written past a link someone else put at the name of its part: the file the link
// leads to keeps its bytes, plugin-status.json holds the entry.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/pack_stop_status.h"
#include "tests/host/temp_folder.h"

namespace {

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(PackStatusLinks, TheStatusIsWrittenPastALinkAtItsPart) {
  const std::string parts[] = {"plugin-status.json.tmp", ".plugin-status.json.part-" + std::to_string(getpid())};
  for (const std::string& part : parts) {
    SCOPED_TRACE(part);
    temp_folder root("pack_status_links");
    const std::filesystem::path save = root.path / "save", sentinel = root.path / "elsewhere";
    std::filesystem::create_directories(save);
    std::ofstream(sentinel) << "the player's own file\n";
    std::ofstream(save / "plugin-status.json") << R"({"format":1,"packs":[{"id":"c-links","state":"loaded","reason":""}]})";
    ASSERT_EQ(symlink(sentinel.c_str(), (save / part).c_str()), 0);
    setenv("PORT_SAVE_DIR", save.c_str(), 1);
    host_pack_status_note("c-links", "the game ran at 4.2 frames a second with this pack on (over 12.5 s so far)");
    unsetenv("PORT_SAVE_DIR");
    EXPECT_EQ(read_all(sentinel), "the player's own file\n");
    struct stat st;
    ASSERT_EQ(lstat((save / "plugin-status.json").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(read_all(save / "plugin-status.json"),
              "{\"format\":1,\"packs\":[{\"id\":\"c-links\",\"state\":\"loaded\",\"reason\":\"the game ran at 4.2 frames a "
              "second with this pack on (over 12.5 s so far)\"}]}\n");
  }
}

// The stop status written past a link, symbolic or hard, someone else put at plugin-status.json or
// at the name of its part: the file the link leads to keeps its bytes and its inode,
// plugin-status.json is a file of its own holding the entry.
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
  const std::string status = R"({"format":1,"packs":[{"id":"c-links","state":"loaded","reason":""}]})";
  const std::string parts[] = {"plugin-status.json", "plugin-status.json.tmp",
                               ".plugin-status.json.part-" + std::to_string(getpid())};
  for (const std::string& part : parts)
    for (bool hard : {false, true}) {
      SCOPED_TRACE(part + (hard ? ", a hard link" : ", a symbolic link"));
      temp_folder root("pack_status_links");
      const std::filesystem::path save = root.path / "save", sentinel = root.path / "elsewhere";
      std::filesystem::create_directories(save);
      // A link at plugin-status.json is what the entries are read from.
      const std::string sentinel_bytes = part == "plugin-status.json" ? status : "the player's own file\n";
      std::ofstream(sentinel) << sentinel_bytes;
      if (part != "plugin-status.json") std::ofstream(save / "plugin-status.json") << status;
      ASSERT_EQ((hard ? link : symlink)(sentinel.c_str(), (save / part).c_str()), 0);
      struct stat outside, now, st;
      ASSERT_EQ(stat(sentinel.c_str(), &outside), 0);
      setenv("PORT_SAVE_DIR", save.c_str(), 1);
      host_pack_status_note("c-links", "the game ran at 4.2 frames a second with this pack on (over 12.5 s so far)");
      unsetenv("PORT_SAVE_DIR");
      EXPECT_EQ(read_all(sentinel), sentinel_bytes);
      ASSERT_EQ(stat(sentinel.c_str(), &now), 0);
      EXPECT_EQ(now.st_ino, outside.st_ino);
      ASSERT_EQ(lstat((save / "plugin-status.json").c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_nlink, 1u);
      EXPECT_NE(st.st_ino, outside.st_ino);
      EXPECT_EQ(read_all(save / "plugin-status.json"),
                "{\"format\":1,\"packs\":[{\"id\":\"c-links\",\"state\":\"loaded\",\"reason\":\"the game ran at 4.2 frames a "
                "second with this pack on (over 12.5 s so far)\"}]}\n");
    }
}

// The lines of the save layer's lists as their reader takes them: CR LF ends read as the lines the
// game wrote, in each of the three lists, and a line past the bound told as too long, never as too
// many files; and no writer puts a list past the bound its reader holds.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/saves/files_at.h"
#include "host/saves/journal.h"
#include "host/saves/kept_lists.h"
#include "host/saves/points.h"
#include "tests/host/report/files.h"
#include "tests/host/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using report_test::read_file;
using report_test::write_file;

std::string crlf(const std::string& lf) {
  std::string out;
  for (char c : lf) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

const std::string digest_a(64, 'a'), digest_b = std::string(63, '0') + "7", digest_c(64, 'c');

// A save folder with its keep folder open.
struct keep_folder {
  temp_folder folder{"vexa-kept-lines"};
  int save = -1;
  host_keep_dirs dirs;
  keep_folder() {
    save = open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(host_keep_open(save, true, &dirs), 0);
  }
  ~keep_folder() {
    host_keep_close(&dirs);
    close(save);
  }
  fs::path keep() const { return folder.path / host_keep_folder_name; }
};

std::string points_seen(const keep_folder& k) {
  std::vector<host_keep_unread> unread;
  std::string seen;
  for (const host_point& p : host_points_read(k.dirs.keep, &unread)) {
    seen += p.name + " " + std::to_string(static_cast<int>(p.kind)) + " " + p.pack + ";";
    for (const auto* list : {&p.files, &p.versions})
      for (const host_point_entry& e : *list) seen += e.rel + "=" + e.digest + (e.player ? "*" : "") + ";";
  }
  for (const host_keep_unread& u : unread) seen += "unread " + u.file + ": " + u.why + ";";
  return seen;
}

TEST(KeptLines, CrLfEndsReadAsTheLinesTheGameWrote) {
  struct {
    const char* list;
    // Writes the list as the game does (LF ends); its path below the keep folder.
    std::function<std::string(keep_folder&)> write;
    std::function<std::string(keep_folder&)> read;
    const char* seen_lf;  // the read of the LF form, which the CR LF form must equal
  } rows[] = {
      {"point.txt",
       [](keep_folder& k) {
         host_point p;
         p.pack = "crlf\tpack";
         p.files = {{"system.sav", digest_a, "", true}, {"mc0/new\rfile", "", "", false}};
         p.versions = {{"system.sav", digest_b, "", false}};
         EXPECT_EQ(host_point_make(k.dirs, 1798761600, &p), 0);
         return p.name + "/" + host_point_manifest_name;
       },
       points_seen,
       "2027-01-01_000000 0 crlf\tpack;system.sav=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa*;"
       "mc0/new\rfile=;system.sav=0000000000000000000000000000000000000000000000000000000000000007;"},
      {"player.txt",
       [](keep_folder& k) {
         write_file(k.keep() / host_player_list_name,
                    "vexa player files 1\n" + digest_c + "\tgame.ini\n" + digest_a + "\tsave\\x0d.sav\n");
         return std::string(host_player_list_name);
       },
       [](keep_folder& k) {
         std::vector<host_keep_unread> unread;
         std::string seen;
         for (const auto& v : host_player_versions(k.dirs.keep, {}, &unread)) seen += v.first + "=" + v.second + ";";
         for (const host_keep_unread& u : unread) seen += "unread: " + u.why + ";";
         return seen;
       },
       "game.ini=cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc;"
       "save\r.sav=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa;"},
      {"restore.txt",
       [](keep_folder& k) {
         host_journal j;
         j.point = "2027-01-01_000000";
         j.before = "2027-01-02_030405-2";
         j.items = {{"system.sav", digest_a, digest_b}, {"mc0/card", "", digest_c}};
         j.folders = {"mc0"};
         write_file(k.keep() / host_journal_name, host_journal_text(j));
         return std::string(host_journal_name);
       },
       [](keep_folder& k) {
         host_journal j;
         std::string why;
         host_journal_state state = host_journal_read(k.dirs.keep, &j, &why);
         std::string seen = std::to_string(static_cast<int>(state)) + " " + j.point + " " + j.before + ";";
         for (const host_journal_item& i : j.items) seen += i.rel + "=" + i.before + ">" + i.after + ";";
         for (const std::string& f : j.folders) seen += "folder " + f + ";";
         return seen + why;
       },
       "1 2027-01-01_000000 2027-01-02_030405-2;"
       "system.sav=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa>"
       "0000000000000000000000000000000000000000000000000000000000000007;"
       "mc0/card=>cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc;folder mc0;"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.list);
    keep_folder k;
    const fs::path file = k.keep() / r.write(k);
    EXPECT_EQ(r.read(k), r.seen_lf);
    const std::string lf = read_file(file);
    ASSERT_EQ(lf.find('\r'), std::string::npos);
    write_file(file, crlf(lf));
    EXPECT_EQ(r.read(k), r.seen_lf);
  }
}

struct read_result {
  int error;
  size_t stopped;
  std::vector<std::string> lines;
};

read_result read_lines(const fs::path& folder, const std::string& text, size_t lines_max, size_t line_max) {
  write_file(folder / "list.txt", text);
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  read_result r{0, 0, {}};
  r.error = host_at_read_lines(
      dir, "list.txt", lines_max, line_max,
      [&r](const std::string& line, size_t number) {
        r.lines.push_back(std::to_string(number) + ":" + line);
        return line != "stop";
      },
      &r.stopped);
  close(dir);
  return r;
}

TEST(KeptLines, ALineOverTheBoundIsTooLongNotTooMany) {
  temp_folder folder("vexa-kept-lines");
  const std::string eight = "abcdefgh", nine = "abcdefghi";
  struct {
    const char* label;
    std::string text;
    int error;
    size_t stopped;
    std::vector<std::string> lines;
  } rows[] = {
      {"a line of the bound, CR LF after it", eight + "\r\nxy\r\n", 0, 0, {"1:" + eight, "2:xy"}},
      {"one CR taken, another kept", "x\r\r\n\ry\n", 0, 0, {"1:x\r", "2:\ry"}},
      {"a line one past the bound", "a\nb\n" + nine + "\nc\n", EMSGSIZE, 3, {"1:a", "2:b"}},
      {"its CR is no part of a line past the bound", "a\n" + nine + "\r\n", EMSGSIZE, 2, {"1:a"}},
      {"a long line never ended", "a\n" + std::string(1 << 20, 'x'), EMSGSIZE, 2, {"1:a"}},
      {"one line too many", "a\nb\nc\nd\n", EFBIG, 4, {"1:a", "2:b", "3:c"}},
      {"a line refused", "a\nstop\nc\n", ECANCELED, 2, {"1:a", "2:stop"}},
      {"a last line cut", "a\nb\r", EBADMSG, 2, {"1:a"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    read_result got = read_lines(folder.path, r.text, 3, 8);
    EXPECT_EQ(got.error, r.error);
    EXPECT_EQ(got.stopped, r.stopped);
    EXPECT_EQ(got.lines, r.lines);
  }
  EXPECT_EQ(host_kept_lines_why(EMSGSIZE, 7, "first", "entry", "lists"), "its line 7 is longer than 32768 bytes");
  EXPECT_EQ(host_kept_lines_why(EFBIG, 0, "first", "entry", "lists"), "it lists more than 100000 files");

  // A point whose third line is past the bound, as the list of points tells it.
  keep_folder k;
  fs::create_directories(k.keep() / "2027-01-01_000000");
  write_file(k.keep() / "2027-01-01_000000" / host_point_manifest_name,
             "vexa restore point 2\nkind boot\npack " + std::string(host_keep_line_max, 'p') + "\nfile\t" + digest_a +
                 "\tsystem.sav\tplayer\t-\n");
  const std::string seen = points_seen(k);
  EXPECT_NE(seen.find("unread 2027-01-01_000000/point.txt: "), std::string::npos) << seen;
  EXPECT_NE(seen.find(": its line 3 is longer than 32768 bytes;"), std::string::npos) << seen;
}

// A digest no other n shares: n in hex, zero-padded.
std::string digest_of(size_t n) {
  char hex[65];
  snprintf(hex, sizeof hex, "%064zx", n * 2654435761u);
  return hex;
}

// A name of plain bytes and control bytes whose escaped form is `escaped` bytes long.
std::string name_escaping_to(size_t escaped) {
  const size_t controls = 8000;
  return std::string(escaped - 4 * controls, 'n') + std::string(controls, '\x01');
}

// Each writer of a kept list stops at the bound its reader holds, to the entry and the byte: the
// list of the bound is written and read back whole, one past it is refused and the list stays as it
// was.
TEST(KeptLines, NoListIsWrittenPastItsReadersBound) {
  // "file\t" digest "\t" name "\t-\t-" in a point, digest "\t" name in player.txt.
  const size_t point_line_rest = 74, player_line_rest = 65;
  struct {
    const char* label;
    bool point;          // else player.txt
    size_t entries;      // entries of plain names
    size_t long_name;    // a further entry whose escaped name is this long, 0 for none
    bool written;
  } rows[] = {
      {"a point of the bound", true, host_point_entries_max, 0, true},
      {"a point of one entry more", true, host_point_entries_max + 1, 0, false},
      {"a point's line of the bound", true, 1, host_keep_line_max - point_line_rest, true},
      {"a point's line one byte longer", true, 1, host_keep_line_max - point_line_rest + 1, false},
      {"player.txt of the bound", false, host_point_entries_max, 0, true},
      {"player.txt of one entry more", false, host_point_entries_max + 1, 0, false},
      {"player.txt's line of the bound", false, 1, host_keep_line_max - player_line_rest, true},
      {"player.txt's line one byte longer", false, 1, host_keep_line_max - player_line_rest + 1, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.label);
    keep_folder k;
    std::vector<host_point_entry> entries;
    for (size_t n = 0; n < r.entries; n++) entries.push_back({"mc0/" + std::to_string(n), digest_of(n), "", false});
    if (r.long_name) entries.push_back({name_escaping_to(r.long_name), digest_a, "", false});
    fs::path file;
    int error = 0;
    if (r.point) {
      host_point p;
      p.files = {{"system.sav", digest_b, "", true}};
      ASSERT_EQ(host_point_make(k.dirs, 1798761600, &p), 0);
      file = k.keep() / p.name / host_point_manifest_name;
      const std::string before = read_file(file);
      p.files.pop_back();
      p.files.insert(p.files.end(), entries.begin(), entries.end());
      EXPECT_EQ(host_point_unwritable(p).empty(), r.written) << host_point_unwritable(p);
      error = host_point_write(k.dirs, p);
      // Compared whole, never told apart line by line: the lists are megabytes long.
      if (!r.written) {
        EXPECT_TRUE(read_file(file) == before);
      }
      std::vector<host_keep_unread> unread;
      std::vector<host_point> read = host_points_read(k.dirs.keep, &unread);
      EXPECT_TRUE(unread.empty()) << unread[0].why;
      EXPECT_EQ(read.empty() ? 0 : read[0].files.size(), r.written ? entries.size() : 1u);
    } else {
      // All but the last entry there already; the last one added.
      host_versions there, add, read;
      for (size_t n = 0; n + 1 < entries.size(); n++) there.insert({entries[n].rel, entries[n].digest});
      add.insert({entries.back().rel, entries.back().digest});
      ASSERT_EQ(host_player_list_add(k.dirs.keep, there), 0);
      file = k.keep() / host_player_list_name;
      const std::string before = read_file(file);
      std::string unwritable;
      error = host_player_list_add(k.dirs.keep, add, nullptr, &unwritable);
      EXPECT_EQ(unwritable.empty(), r.written) << unwritable;
      if (!r.written) {
        EXPECT_TRUE(read_file(file) == before);
      }
      EXPECT_EQ(host_player_list_read(k.dirs.keep, &read), host_kept_state::whole);
      EXPECT_EQ(read.size(), entries.size() - (r.written ? 0 : 1));
    }
    EXPECT_EQ(error, r.written ? 0 : EOVERFLOW);
  }
  EXPECT_EQ(host_kept_list_unwritable(100011, "", "name"), "it would name 100011 files, more than the 100000 a list may");
  EXPECT_EQ(host_kept_list_unwritable(2, "head\n" + std::string(host_keep_line_max + 1, 'x') + "\n", "list"),
            "its line 2 would be longer than the 32768 bytes a line of it may hold");
}

}  // namespace

// A restore's journal, before-packs/restore.txt: written first as begun, naming the point restored
// and the second its own point will be named by, before that point exists; then, whole before the
// restore changes any file, naming the point made just before (which keeps the folder's bytes as
// they stood) and every file the restore changes, with the digests it held and is given. A restore cut
// off is undone from it by the next restore, preview or boot. Its words are trusted only as far as
// the store holds the bytes they name (host/saves/restore.cpp), and only for the files a restore
// may touch at all.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "host/saves/run_files.h"

inline constexpr const char host_journal_name[] = "restore.txt";

struct host_journal_item {
  std::string rel, before, after;  // digests, "" absent: what the folder held, what the restore puts there
};
struct host_journal {
  std::string point, before;  // the point restored and the one made just before
  // A restore that has begun but made no point yet: the second its point is named by, and the
  // highest "-N" of that second then (1 for the plain name, 0 for none). A point of that second
  // past it is the restore's own; no file is changed before the journal names it.
  std::string making;
  int making_after = 0;
  std::vector<host_journal_item> items;
  std::vector<std::string> folders;  // made by the restore: an undo takes them away again
  bool closed = true;  // read to its closing line (the first layout had none)
};

std::string host_journal_text(const host_journal& j);

enum class host_journal_state : uint8_t {
  absent,
  whole,
  unreadable,
  // Read whole, but it names a file no restore touches: never undone, kept, and no restore starts
  // over it. *j holds what it says (the copies it names stay kept).
  refused,
};
// The journal under keep_fd: absent, read whole into *j, or unreadable or refused with the words
// why on *why ("it is cut short", "its line 7 is no entry of a restore's list", "its line 4 names
// before-packs/store/..., among the game's kept copies, which no restore touches").
host_journal_state host_journal_read(int keep_fd, host_journal* j, std::string* why);
// Why j could not be read back whole once written ("it names more than 100000 files"), "" when it can.
std::string host_journal_unwritable(const host_journal& j);

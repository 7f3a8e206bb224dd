// A restore's journal, before-packs/restore.txt: written whole before the restore changes any file,
// it names the point restored, the point made just before (which keeps the folder's bytes as they
// stood) and every file the restore changes, with the digests it held and is given. A restore cut
// off is undone from it by the next restore, preview or boot. Its words are trusted only as far as
// the store holds the bytes they name (host/saves/restore.cpp).
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

inline constexpr const char host_journal_name[] = "restore.txt";

struct host_journal_item {
  std::string rel, before, after;  // digests, "" absent: what the folder held, what the restore puts there
};
struct host_journal {
  std::string point, before;  // the point restored and the one made just before
  std::vector<host_journal_item> items;
  std::vector<std::string> folders;  // made by the restore: an undo takes them away again
};

std::string host_journal_text(const host_journal& j);

enum class host_journal_state : uint8_t { absent, whole, unreadable };
// The journal under keep_fd: absent, read whole into *j, or unreadable with the words why on *why
// ("it is cut short", "its line 7 is no entry of a restore's list", ...).
host_journal_state host_journal_read(int keep_fd, host_journal* j, std::string* why);

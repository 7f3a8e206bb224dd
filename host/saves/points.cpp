#include "host/saves/points.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/saves/files_at.h"
#include "host/saves/journal.h"
#include "port/plugins/pack_text.h"

namespace {

constexpr const char host_manifest_head[] = "vexa restore point 2";
constexpr const char host_manifest_head_files[] = "vexa restore point 1";
constexpr const char host_manifest_head_any[] = "vexa restore point ";
constexpr const char host_player_head[] = "vexa player files 1";
// An unlisted copy this young may be one a running boot is about to list.
constexpr time_t host_blob_grace_seconds = 60;

// point.txt's history line, by host_point_history; unknown writes none.
constexpr const char* host_history_lines[] = {"", "history first", "history after none", "history after pack",
                                              "history unsure"};

bool host_point_older(const host_point& a, const host_point& b) { return host_point_name_older(a.name, b.name); }

// The older layout: every regular file below the folder is a copy of what the boot found. False
// when it holds more than a point may.
bool host_read_copies(int dir, host_point* point) {
  bool within = true;
  host_at_walk(dir, "", host_keep_depth_max, [&](int at, const std::string& n, const std::string& below, const struct stat& st) {
    if (n[0] == '.' || !within) return false;  // a copy being made when the boot ended
    if (point->files.size() >= host_point_entries_max) within = false;
    std::string digest = within && S_ISREG(st.st_mode) ? host_at_digest(at, n) : "";
    if (!digest.empty()) point->files.push_back({below, digest, below, false});
    return within;
  });
  return within;
}

// point.txt of the point folder dir, read whole into point: "" or why it cannot be.
std::string host_read_manifest(int dir, host_point* point) {
  int head = 0;
  size_t bad = 0;
  bool too_many = false;
  std::string later;
  int error = host_at_read_lines(
      // The entries, and the head, kind, pack and history lines.
      dir, host_point_manifest_name, host_point_entries_max + 4, host_keep_line_max,
      [&](const std::string& line, size_t number) {
        if (number == 1) {
          head = line == host_manifest_head ? 2 : line == host_manifest_head_files ? 1 : 0;
          point->older = head == 1;
          if (!head && line.compare(0, strlen(host_manifest_head_any), host_manifest_head_any) == 0) later = line;
          bad = head ? 0 : 1;
          return head != 0;
        }
        if (line == "kind boot") {
          point->kind = host_point_kind::boot;
        } else if (line == "kind restore") {
          point->kind = host_point_kind::restore;
        } else if (line == "kind older boot") {
          point->kind = host_point_kind::old_boot;
        } else if (line.compare(0, 5, "pack ") == 0) {
          point->pack = host_point_unescape(line.substr(5));
        } else if (line.compare(0, 8, "history ") == 0) {
          // A word of a later build is no history this one knows: the line is refused as no entry.
          const auto* found = std::find(std::begin(host_history_lines) + 1, std::end(host_history_lines), line);
          if (found == std::end(host_history_lines)) {
            bad = number;
            return false;
          }
          point->history = static_cast<host_point_history>(found - std::begin(host_history_lines));
        } else {
          std::vector<std::string> p = host_split_tabs(line);
          bool entry = p.size() == (head == 1 ? 4u : 5u) && (p[0] == "file" || p[0] == "version");
          host_point_entry e;
          if (entry) {
            e.rel = host_point_unescape(p[2]);
            e.digest = p[1] == "absent" ? "" : p[1];
            std::string content = head == 1 ? p[3] : p[4];
            e.content = content == "-" ? "" : host_point_unescape(content);
            e.player = head == 2 && p[3] == "player";
            entry = !e.rel.empty() && (e.digest.empty() || host_is_digest(e.digest)) &&
                    (head == 2 || e.digest.empty() == e.content.empty()) &&
                    (head == 1 || p[3] == "player" || p[3] == "-");
          }
          if (!entry) {
            bad = number;
            return false;
          }
          if (point->files.size() + point->versions.size() >= host_point_entries_max) {
            too_many = true;
            return false;
          }
          (p[0] == "file" ? point->files : point->versions).push_back(e);
        }
        return true;
      },
      &bad);
  if (error == ECANCELED && !later.empty()) return "it is of a later kind (\"" + port_pack_text(later) + "\")";
  if (error || too_many)
    return host_kept_lines_why(too_many ? EFBIG : error, bad, "its first line is no restore point's",
                               "is no entry of a restore point", "lists");
  if (!head) return "it is empty";
  if (point->files.empty()) return "it lists no file";
  return "";
}

void host_entries_each(host_point& p, const auto& each) {
  for (auto* list : {&p.files, &p.versions})
    for (host_point_entry& e : *list) each(e);
}

// Removes what a keeper or restore that died left: what they build is dot-named and ends in its
// maker's pid (".part-PID" in the store, ".new-TIME-PID" points, ".NAME.part-PID" manifests and
// lists, ".drop-NAME-PID" points being removed).
void host_keep_litter(const host_keep_dirs& dirs) {
  auto remove_in = [](int dir) {
    for (const std::string& n : host_at_names(dir)) {
      if (n[0] == '.' && !host_at_part_maker_alive(n)) host_at_remove_all(dir, n);
    }
  };
  if (dirs.store >= 0) remove_in(dirs.store);
  remove_in(dirs.keep);
  for (const std::string& n : host_at_names(dirs.keep)) {
    if (!host_point_sequence(n)) continue;
    int dir = host_at_folder(dirs.keep, n, false);
    if (dir >= 0) remove_in(dir);
    if (dir >= 0) close(dir);
  }
}

}  // namespace

std::string host_files_count(size_t n) { return std::to_string(n) + (n == 1 ? " file" : " files"); }

std::string host_bytes_text(uint64_t bytes) {
  char text[32];
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
    snprintf(text, sizeof text, "%llu MiB", static_cast<unsigned long long>(bytes >> 20));
  else if (bytes >= (1u << 20))
    snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1u << 20));
  else
    snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  return text;
}

int host_keep_open(int save_fd, bool make, host_keep_dirs* out) {
  host_keep_close(out);
  out->save = save_fd;
  int keep = host_at_folder(save_fd, host_keep_folder_name, make);
  if (keep < 0) return -keep;
  // Without make, a store that is missing or no folder (a link) still leaves the points to read:
  // their copies are then refused file by file.
  int store = host_at_folder(keep, host_store_folder_name, make);
  if (store < 0 && make) {
    close(keep);
    return -store;
  }
  out->keep = keep;
  out->store = store;
  return 0;
}

void host_keep_close(host_keep_dirs* dirs) {
  if (dirs->keep >= 0) close(dirs->keep);
  if (dirs->store >= 0) close(dirs->store);
  dirs->keep = dirs->store = -1;
}

std::string host_unread_text(const std::vector<host_keep_unread>& unread) {
  if (unread.empty()) return "";
  std::string text = port_pack_text(std::string(host_keep_folder_name) + "/" + unread[0].file) + " cannot be read (" +
                     unread[0].why + ")";
  if (unread.size() > 1) text += " and " + std::to_string(unread.size() - 1) + " more";
  return text;
}

std::vector<host_point> host_points_read(int keep_fd, std::vector<host_keep_unread>* unread) {
  std::vector<host_point> points;
  if (keep_fd < 0) return points;
  auto refuse = [unread](const std::string& file, const std::string& why) {
    if (unread) unread->push_back({file, why});
  };
  for (const std::string& name : host_at_names(keep_fd)) {
    if (!host_point_sequence(name)) continue;
    const std::string manifest = name + "/" + host_point_manifest_name;
    int dir = host_at_folder(keep_fd, name, false);
    if (dir < 0) {
      refuse(name, host_keep_why(-dir));
      continue;
    }
    host_point p;
    p.name = name;
    struct stat st;
    std::string why;
    if (host_at_stat(dir, host_point_manifest_name, &st)) {
      why = host_read_manifest(dir, &p);
    } else {
      p.kind = host_point_kind::old_boot;
      p.older = true;
      if (!host_read_copies(dir, &p))
        why = "it holds more than " + std::to_string(host_point_entries_max) + " copies";
      else if (p.files.empty())
        why = "it is not there, and the folder holds no copies";
    }
    close(dir);
    if (!why.empty())
      refuse(manifest, why);
    else
      points.push_back(std::move(p));
  }
  std::sort(points.begin(), points.end(),
            [](const host_point& a, const host_point& b) { return host_point_older(b, a); });
  return points;
}

std::string host_point_when(const std::string& name) {
  if (name.size() < 17) return name;
  return name.substr(0, 10) + " " + name.substr(11, 2) + ":" + name.substr(13, 2) + ":" + name.substr(15, 2) + " UTC";
}

std::string host_point_what(const host_point& point) {
  switch (point.kind) {
    case host_point_kind::boot:
      if (point.pack.empty()) return "start of a boot with a gameplay pack";
      return "start of a boot with gameplay pack " + port_pack_text(point.pack);
    case host_point_kind::restore:
      return "just before a restore";
    case host_point_kind::old_boot:
      return "start of a boot with a gameplay pack";
  }
  return "";
}

int host_point_copy_at(const host_keep_dirs& dirs, const host_point& point, const host_point_entry& entry,
                       std::string* leaf) {
  if (!host_is_digest(entry.digest)) return -EINVAL;
  if (!entry.content.empty()) {
    if (!host_rel_plain(entry.content)) return -EINVAL;
    int dir = host_at_folder(dirs.keep, point.name, false);
    if (dir < 0) return dir;
    int at = host_at_parent(dir, entry.content, false, leaf);
    close(dir);
    struct stat st;
    if (at >= 0 && host_at_stat(at, *leaf, &st)) return at;
    if (at >= 0) close(at);
    if (at == -ELOOP || at == -ENOTDIR || at == -EINVAL) return at;
  }
  // Moved into the store, or stored there from the start.
  if (dirs.store < 0) return -ENOENT;
  *leaf = entry.digest;
  return host_at_folder(dirs.store, "", false);
}

// The whole of point.txt for point.
static std::string host_point_text(const host_point& point) {
  std::string text = std::string(host_manifest_head) + "\n";
  text += point.kind == host_point_kind::restore    ? "kind restore\n"
          : point.kind == host_point_kind::old_boot ? "kind older boot\n"
                                                    : "kind boot\n";
  if (!point.pack.empty()) text += "pack " + host_point_escape(point.pack) + "\n";
  if (point.history != host_point_history::unknown)
    text += std::string(host_history_lines[static_cast<size_t>(point.history)]) + "\n";
  auto add = [&](const char* word, const host_point_entry& e) {
    text += std::string(word) + "\t" + (e.digest.empty() ? "absent" : e.digest) + "\t" + host_point_escape(e.rel) +
            "\t" + (e.player ? "player" : "-") + "\t" + (e.content.empty() ? "-" : host_point_escape(e.content)) + "\n";
  };
  for (const host_point_entry& e : point.files) add("file", e);
  for (const host_point_entry& e : point.versions) add("version", e);
  return text;
}

std::string host_point_unwritable(const host_point& point) {
  return host_kept_list_unwritable(point.files.size() + point.versions.size(), host_point_text(point), "list");
}

int host_point_write(const host_keep_dirs& dirs, const host_point& point) {
  const std::string text = host_point_text(point);
  // A list its reader would refuse is never written: the point keeps the list it had.
  if (!host_kept_list_unwritable(point.files.size() + point.versions.size(), text, "list").empty()) return EOVERFLOW;
  int dir = host_at_folder(dirs.keep, point.name, false);
  if (dir < 0) return -dir;
  int e = host_at_write_whole(dir, host_point_manifest_name, text);
  close(dir);
  return e;
}

int host_point_make(const host_keep_dirs& dirs, time_t at, host_point* point) {
  struct tm utc;
  char stem[32] = "1970-01-01_000000";
  if (gmtime_r(&at, &utc)) strftime(stem, sizeof stem, "%Y-%m-%d_%H%M%S", &utc);
  const std::string building = ".new-" + std::string(stem) + "-" + std::to_string(getpid());
  host_at_remove_all(dirs.keep, building);
  if (mkdirat(dirs.keep, building.c_str(), 0777) != 0) return errno;
  point->name = building;
  int error = host_point_write(dirs, *point);
  // After every point of that second: a new point whose name sorted first would be the next to go.
  int after = 0;
  for (const std::string& n : host_at_names(dirs.keep))
    if (n.compare(0, 17, stem) == 0) after = std::max(after, host_point_sequence(n));
  for (int n = after + 1; !error; n++) {
    if (n > after + 1000) error = EEXIST;
    std::string name = std::string(stem) + (n == 1 ? "" : "-" + std::to_string(n));
    // RENAME_NOREPLACE: a point another process made that instant is never replaced.
    if (!error && renameat2(dirs.keep, building.c_str(), dirs.keep, name.c_str(), RENAME_NOREPLACE) == 0) {
      point->name = name;
      return host_at_sync(dirs.keep);
    }
    if (!error && errno != EEXIST) error = errno;
  }
  host_at_remove_all(dirs.keep, building);
  point->name.clear();
  return error;
}

int host_store_put(const host_keep_dirs& dirs, int dir, const std::string& name, std::string* digest, uint64_t* added) {
  *added = 0;
  // Made read-only from the start: a stored copy is never changed in place.
  std::string got, part;
  int error = host_at_copy(dir, name, dirs.store, ".part", "", &got, 0444, &part);
  if (error) return error;
  // Held already only by a plain file of exactly these bytes that is the store's alone: a link, a
  // copy changed by hand, or a file with a second name somewhere (a hard link from outside, whose
  // bytes or mode anyone could change) is replaced by the new copy.
  int fd = openat(dirs.store, got.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat st;
  bool held = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
              host_at_digest(dirs.store, got) == got;
  if (held) {
    // The stored one is touched (its own inode, no other name) so no prune takes it for unlisted.
    fchmod(fd, 0444);
    unlinkat(dirs.store, part.c_str(), 0);
  } else if (renameat(dirs.store, part.c_str(), dirs.store, got.c_str()) != 0) {
    error = errno;
    unlinkat(dirs.store, part.c_str(), 0);
  } else if (host_at_stat(dirs.store, got, &st)) {
    *added = static_cast<uint64_t>(st.st_size);
  }
  if (fd >= 0) close(fd);
  if (error) return error;
  *digest = got;
  return host_at_sync(dirs.store);
}

int host_point_remove(const host_keep_dirs& dirs, const std::string& name) {
  // Out of the points' names first: a kill part way leaves litter under a dot-name the next sweep
  // takes, never an emptied folder with a point's name.
  const std::string dropping = ".drop-" + name + "-" + std::to_string(getpid());
  host_at_remove_all(dirs.keep, dropping);
  if (renameat(dirs.keep, name.c_str(), dirs.keep, dropping.c_str()) != 0) return errno;
  host_at_sync(dirs.keep);
  return host_at_remove_all(dirs.keep, dropping);
}

int host_point_hold(int keep_fd, const std::string& name, bool alone) {
  int fd = host_at_folder(keep_fd, name, false);
  if (fd < 0) return -1;
  if (flock(fd, (alone ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

host_kept_state host_digest_list_read(int keep_fd, const char* name, const char* head, const char* not_head,
                                      const std::vector<std::string>& words, std::vector<host_digest_line>* out,
                                      std::vector<host_keep_unread>* unread) {
  struct stat st;
  if (keep_fd < 0 || !host_at_stat(keep_fd, name, &st)) return host_kept_state::absent;
  size_t bad = 0;
  std::vector<host_digest_line> read;
  int error = host_at_read_lines(keep_fd, name, host_point_entries_max + 1, host_keep_line_max,
                                 [&](const std::string& line, size_t number) {
                                   if (number == 1) {
                                     bad = line == head ? 0 : 1;
                                     return !bad;
                                   }
                                   std::vector<std::string> p = host_split_tabs(line);
                                   const bool word = words.empty() ? p.size() == 2
                                                                   : p.size() == 3 && std::find(words.begin(), words.end(),
                                                                                                p[2]) != words.end();
                                   if (!word || !host_is_digest(p[0]) || p[1].empty()) {
                                     bad = number;
                                     return false;
                                   }
                                   read.push_back({p[0], host_point_unescape(p[1]), words.empty() ? "" : p[2]});
                                   return true;
                                 },
                                 &bad);
  std::string why = error ? host_kept_lines_why(error, bad, not_head, "names no file", "names")
                    : st.st_size == 0 ? "it is empty"
                                      : "";
  if (!why.empty()) {
    if (unread) unread->push_back({name, why});
    return host_kept_state::unreadable;
  }
  out->insert(out->end(), read.begin(), read.end());
  return host_kept_state::whole;
}

int host_digest_list_write(int keep_fd, const char* name, const char* head, const std::vector<host_digest_line>& lines,
                           std::string* unwritable) {
  std::string text = std::string(head) + "\n";
  for (const host_digest_line& l : lines)
    text += l.digest + "\t" + host_point_escape(l.rel) + (l.word.empty() ? "" : "\t" + l.word) + "\n";
  const std::string why = host_kept_list_unwritable(lines.size(), text, "name");
  if (!why.empty()) {
    if (unwritable) *unwritable = why;
    return EOVERFLOW;
  }
  return host_at_write_whole(keep_fd, name, text);
}

host_kept_state host_player_list_read(int keep_fd, host_versions* out, std::vector<host_keep_unread>* unread) {
  std::vector<host_digest_line> lines;
  const host_kept_state state = host_digest_list_read(
      keep_fd, host_player_list_name, host_player_head, "its first line is no list of the player's files", {}, &lines, unread);
  for (const host_digest_line& l : lines) out->insert({l.rel, l.digest});
  return state;
}

int host_player_list_add(int keep_fd, const host_versions& versions, std::vector<host_keep_unread>* unread,
                         std::string* unwritable) {
  host_versions all;
  if (host_player_list_read(keep_fd, &all, unread) == host_kept_state::unreadable) return EBADMSG;
  const size_t before = all.size();
  all.insert(versions.begin(), versions.end());
  struct stat st;
  if (all.size() == before && host_at_stat(keep_fd, host_player_list_name, &st)) return 0;
  std::vector<host_digest_line> lines;
  for (const auto& [rel, digest] : all) lines.push_back({digest, rel, ""});
  // Written past its reader's bound, the list would put every later boot in doubt and stop every
  // prune: it stays as it is, and the caller keeps the versions flagged in their points.
  return host_digest_list_write(keep_fd, host_player_list_name, host_player_head, lines, unwritable);
}

host_versions host_flagged_versions(const std::vector<host_point>& points) {
  host_versions out;
  for (const host_point& p : points)
    for (const auto* list : {&p.files, &p.versions})
      for (const host_point_entry& e : *list)
        if (e.player && !e.digest.empty()) out.insert({e.rel, e.digest});
  return out;
}

host_versions host_player_versions(int keep_fd, const std::vector<host_point>& points,
                                   std::vector<host_keep_unread>* unread) {
  host_versions out = host_flagged_versions(points);
  host_player_list_read(keep_fd, &out, unread);
  return out;
}

host_mark_state host_pack_mark_read(int keep_fd) {
  struct stat st;
  if (keep_fd < 0) return host_mark_state::doubt;
  if (fstatat(keep_fd, host_pack_mark_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? host_mark_state::none : host_mark_state::doubt;
  return S_ISREG(st.st_mode) ? host_mark_state::had : host_mark_state::doubt;
}

int host_kept_set_aside(int keep_fd, const char* name, time_t at, std::string* aside) {
  // No name a point, a list, a journal or a sweep reads: it stays until the player takes it away.
  const std::string stem = std::string(name) + ".set-aside-" + host_point_stem(at);
  // After every one set aside in that second, as a point's name: taken names never put a boot in
  // doubt of a mark it could not move.
  int after = 0;
  for (const std::string& n : host_at_names(keep_fd)) {
    if (n == stem) after = std::max(after, 1);
    if (n.size() > stem.size() + 1 && n.compare(0, stem.size() + 1, stem + "-") == 0 &&
        n.find_first_not_of("0123456789", stem.size() + 1) == std::string::npos && n.size() - stem.size() < 10)
      after = std::max(after, atoi(n.c_str() + stem.size() + 1));
  }
  for (int n = after + 1; n <= after + 1000; n++) {
    const std::string to = stem + (n == 1 ? "" : "-" + std::to_string(n));
    // The link, folder or FIFO itself is moved, never what it leads to; nothing is ever replaced.
    if (renameat2(keep_fd, name, keep_fd, to.c_str(), RENAME_NOREPLACE) == 0) {
      *aside = to;
      return host_at_sync(keep_fd);
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int host_store_lock(const host_keep_dirs& dirs, bool alone) {
  if (dirs.store < 0) return ENOENT;
  // Held for a few file steps at a time: a holder that keeps it longer is stuck, and then the
  // caller does nothing rather than wait on it for ever. A prune gives up sooner than a keeper: a
  // prune that does not run removes nothing, while a keeper that gives up refuses the game's save.
  const int tries_max = alone ? 200 : 1000;
  for (int tries = 0;; tries++) {
    if (flock(dirs.store, (alone ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK || tries >= tries_max) return errno == EWOULDBLOCK ? EBUSY : errno;
    struct timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
  }
}

void host_store_unlock(const host_keep_dirs& dirs) {
  if (dirs.store >= 0) flock(dirs.store, LOCK_UN);
}

host_versions host_older_player_versions(const std::vector<host_point>& points) {
  host_versions out;
  std::set<std::string> seen;
  for (auto p = points.rbegin(); p != points.rend(); ++p) {  // oldest first
    if (!p->older) continue;
    for (const host_point_entry& e : p->files)
      if (seen.insert(e.rel).second && !e.digest.empty()) out.insert({e.rel, e.digest});
  }
  return out;
}

void host_points_migrate(const host_keep_dirs& dirs, FILE* out) {
  std::vector<host_point> points = host_points_read(dirs.keep);
  const auto player = host_older_player_versions(points);
  for (host_point& p : points) {
    if (!p.older) continue;
    std::vector<std::string> moved;  // the copies' paths whose bytes the store now holds
    host_entries_each(p, [&](host_point_entry& e) {
      if (e.digest.empty()) return;
      if (player.count({e.rel, e.digest})) e.player = true;
      if (e.content.empty()) return;
      std::string leaf, got;
      uint64_t added = 0;
      int at = host_point_copy_at(dirs, p, e, &leaf);
      int error = at < 0 ? -at : host_store_put(dirs, at, leaf, &got, &added);
      if (at >= 0) close(at);
      // Bytes that are not what the manifest says stay where they are, listed as they were.
      if (!error && got == e.digest) {
        moved.push_back(e.content);
        e.content.clear();
      }
    });
    p.older = false;
    if (host_point_write(dirs, p) != 0) continue;
    int dir = host_at_folder(dirs.keep, p.name, false);
    if (dir < 0) continue;
    // Only what was moved goes: anything else in the folder was never read, and may be a copy.
    std::set<std::string> folders;
    for (const std::string& rel : moved) {
      std::string leaf;
      int at = host_at_parent(dir, rel, false, &leaf);
      if (at >= 0) unlinkat(at, leaf.c_str(), 0);
      if (at >= 0) close(at);
      for (size_t slash = rel.rfind('/'); slash != std::string::npos && slash > 0; slash = rel.rfind('/', slash - 1))
        folders.insert(rel.substr(0, slash));
    }
    // Deepest first, and only once emptied.
    for (auto f = folders.rbegin(); f != folders.rend(); ++f) {
      std::string leaf;
      int at = host_at_parent(dir, *f, false, &leaf);
      if (at >= 0) unlinkat(at, leaf.c_str(), AT_REMOVEDIR);
      if (at >= 0) close(at);
    }
    size_t left = 0;
    for (const std::string& n : host_at_names(dir)) left += n != host_point_manifest_name;
    close(dir);
    if (left && out)
      fprintf(out,
              "[saves] %s/%s is in the store now but for what its list did not name or could not be moved (%zu "
              "name%s in its folder): it stays where it was\n",
              host_keep_folder_name, port_pack_text(p.name).c_str(), left, left == 1 ? "" : "s");
  }
}

uint64_t host_keep_bytes(const host_keep_dirs& dirs) {
  return dirs.keep < 0 ? 0 : host_at_bytes(dirs.keep, host_keep_depth_max + 2);
}

namespace {

// What a prune knows of before-packs: read whole once, then changed pass by pass.
struct host_prune_state {
  std::vector<host_point> points;                               // newest first
  std::map<std::string, size_t> refs;                           // stored digest -> entries naming it
  host_versions player;                                         // as read at this prune, from every root
  std::map<std::pair<std::string, std::string>, size_t> flags;  // player's version -> points keeping it
  std::set<std::string> players;  // the player's copies stay whether or not an entry names them
  std::set<std::string> spared;   // points never dropped nor trimmed
  std::string undo;               // the point that undoes the newest restore
  uint64_t total = 0;
  size_t count = 0;
};

// One pass of the prune over state. Without act it only reckons: every write and removal is taken
// as done, nothing is touched, and the bytes it would leave are returned; with act it does them,
// with a line for each point changed, and a step that fails leaves what it would have freed.
uint64_t host_prune_pass(const host_keep_dirs& dirs, const host_prune_spare& spare, host_prune_state st, uint64_t need,
                         uint64_t bytes_max, struct timespec scan, bool act, FILE* out) {
  // A stored copy no entry names goes, unless it was touched since this prune began looking (a
  // boot that is listing it); an unreferenced one found at the start needs to be older still.
  auto drop_blob = [&](const std::string& digest, struct timespec older_than) {
    struct stat bs;
    if (st.players.count(digest) || dirs.store < 0 || !host_at_stat(dirs.store, digest, &bs)) return;
    bool young = bs.st_ctim.tv_sec != older_than.tv_sec ? bs.st_ctim.tv_sec > older_than.tv_sec
                                                        : bs.st_ctim.tv_nsec >= older_than.tv_nsec;
    if (!spare.alone && young) return;
    if (!act || unlinkat(dirs.store, digest.c_str(), 0) == 0)
      st.total -= std::min<uint64_t>(st.total, static_cast<uint64_t>(bs.st_size));
  };
  if (dirs.store >= 0)
    for (const std::string& n : host_at_names(dirs.store))
      if (host_is_digest(n) && !st.refs.count(n))
        drop_blob(n, {scan.tv_sec - host_blob_grace_seconds, scan.tv_nsec});
  auto over = [&] { return st.count > host_points_max || st.total + need > bytes_max; };
  auto deref = [&](const host_point_entry& e) {
    if (e.digest.empty()) return;
    if (--st.refs[e.digest] == 0) drop_blob(e.digest, scan);
  };
  auto is_player = [&](const host_point_entry& e) { return !e.digest.empty() && st.player.count({e.rel, e.digest}) > 0; };
  auto running = [&](const host_point& p) { return spare.running && p.name == spare.running->name; };
  auto held_elsewhere = [&](const host_point& p) {
    if (running(p)) return false;
    int fd = host_point_hold(dirs.keep, p.name, true);
    if (fd < 0) return true;
    close(fd);
    return false;
  };
  auto write = [&](const host_point& p) { return !act || host_point_write(dirs, p) == 0; };
  // Versions of a boot's point other than each file's last.
  for (size_t i = st.points.size(); i-- > 0 && st.total + need > bytes_max;) {
    host_point& p = st.points[i];
    if (p.kind == host_point_kind::restore || st.spared.count(p.name) || held_elsewhere(p)) continue;
    std::vector<host_point_entry> kept, dropped;
    for (size_t k = 0; k < p.versions.size(); k++) {
      const host_point_entry& e = p.versions[k];
      bool later = false;
      for (size_t j = k + 1; j < p.versions.size() && !later; j++) later = p.versions[j].rel == e.rel;
      (later && !is_player(e) ? dropped : kept).push_back(e);
    }
    if (dropped.empty()) continue;
    // Taken from the point only once its list without them is written: the running boot writes its
    // list again from its own copy, and a version dropped there alone would be lost without a line.
    host_point shorter = p;
    shorter.versions = kept;
    if (!write(shorter)) continue;
    p.versions = kept;
    if (act && running(p)) spare.running->versions = kept;
    for (const host_point_entry& e : dropped) deref(e);
    if (act)
      fprintf(out,
              "[saves] dropped %s between the first and last of their boot from the restore point of %s: %s keeps "
              "at most %s\n",
              dropped.size() == 1 ? "1 version" : (std::to_string(dropped.size()) + " versions").c_str(),
              host_point_when(p.name).c_str(), host_keep_folder_name, host_bytes_text(bytes_max).c_str());
  }
  // The oldest points: all their entries but the player's.
  for (size_t i = st.points.size(); i-- > 0 && over();) {
    host_point& p = st.points[i];
    if (st.spared.count(p.name) || p.name == st.undo || running(p) || held_elsewhere(p)) continue;
    uint64_t before = st.total;
    size_t dropped = 0;
    std::vector<host_point_entry> gone;
    host_point left = p;
    // The first boot's point gives back the saves from before any pack together, and is tagged so:
    // its copies of them stay though later points name the same bytes, which cost no more.
    const bool first = p.history == host_point_history::first;
    for (auto* list : {&left.files, &left.versions}) {
      std::vector<host_point_entry> kept;
      for (const host_point_entry& e : *list) {
        if (is_player(e) && (first || st.flags[{e.rel, e.digest}] <= 1)) {
          // Flagged in the point too, so it says whose bytes it keeps should player.txt be lost.
          kept.push_back(e);
          kept.back().player = true;
          continue;
        }
        gone.push_back(e);
        dropped++;
      }
      *list = kept;
    }
    // A player's version kept after its file's own entry went stands for the file: a point is listed
    // and restored by its files, and a version alone would be dropped with its point.
    for (auto it = left.versions.begin(); it != left.versions.end();)
      if (std::none_of(left.files.begin(), left.files.end(), [&](const host_point_entry& f) { return f.rel == it->rel; })) {
        left.files.push_back(*it);
        it = left.versions.erase(it);
      } else {
        ++it;
      }
    // A point that stays for the player's bytes still says which files it found absent: they cost
    // nothing, and a restore sets those aside.
    if (!left.files.empty()) {
      for (auto it = gone.begin(); it != gone.end();) {
        if (it->digest.empty() && it->content.empty() &&
            std::none_of(left.files.begin(), left.files.end(), [&](const host_point_entry& f) { return f.rel == it->rel; })) {
          left.files.push_back(*it);
          it = gone.erase(it);
          dropped--;
        } else {
          ++it;
        }
      }
    }
    if (!dropped) continue;
    if (left.files.empty()) {
      int dir = host_at_folder(dirs.keep, p.name, false);
      uint64_t own = dir >= 0 ? host_at_bytes(dir, host_keep_depth_max) : 0;
      if (dir >= 0) close(dir);
      if (act && host_point_remove(dirs, p.name) != 0) continue;
      st.total -= std::min(st.total, own);
      st.count--;
    } else if (!write(left)) {
      continue;
    }
    p = left;
    for (const host_point_entry& e : gone)
      if (is_player(e)) st.flags[{e.rel, e.digest}]--;
    for (const host_point_entry& e : gone) deref(e);
    if (!act) continue;
    const std::string when = host_point_when(p.name), what = host_point_what(p);
    // The lines count kept copies: a file the point found absent held no bytes.
    const size_t copies = std::count_if(gone.begin(), gone.end(), [](const host_point_entry& e) { return !e.digest.empty(); });
    if (p.files.empty())
      fprintf(out,
              "[saves] dropped the restore point of %s (%s, %s, %s freed): %s keeps at most %zu points and %s\n",
              when.c_str(), what.c_str(), host_files_count(copies).c_str(), host_bytes_text(before - st.total).c_str(),
              host_keep_folder_name, host_points_max, host_bytes_text(bytes_max).c_str());
    else
      fprintf(out,
              "[saves] the restore point of %s (%s) now keeps only the saves from before any pack (%s): %s dropped, "
              "%s freed\n",
              when.c_str(), what.c_str(),
              host_files_count(std::count_if(p.files.begin(), p.files.end(),
                                             [](const host_point_entry& e) { return !e.digest.empty(); }) +
                               p.versions.size())
                  .c_str(),
              host_files_count(copies).c_str(), host_bytes_text(before - st.total).c_str());
  }
  return st.total;
}

}  // namespace

uint64_t host_points_prune(const host_keep_dirs& dirs, const host_prune_spare& spare, uint64_t need, uint64_t bytes_max,
                           FILE* out) {
  if (dirs.keep < 0) return 0;
  // Alone on the store while it reads what names a copy and removes: no keeper names a copy
  // between the two.
  if (dirs.store >= 0 && host_store_lock(dirs, true) != 0) {
    fprintf(out, "[saves] nothing is removed from %s now: another game on this save folder is keeping a copy\n",
            host_keep_folder_name);
    return host_keep_bytes(dirs);
  }
  struct store_unlock {
    const host_keep_dirs& dirs;
    ~store_unlock() { host_store_unlock(dirs); }
  } unlock{dirs};
  struct timespec scan;
  clock_gettime(CLOCK_REALTIME, &scan);
  // Everything that may name a copy is read whole first, or nothing is removed: a point, the
  // player's list or a restore's journal that cannot be read now (damaged, moved away and back, a
  // sync tool's half copy) may name the only copy of a file.
  host_prune_state st;
  std::vector<host_keep_unread> unread;
  st.points = host_points_read(dirs.keep, &unread);
  const auto player = host_player_versions(dirs.keep, st.points, &unread);
  host_journal journal;
  std::string why;
  if (host_journal_read(dirs.keep, &journal, &why) == host_journal_state::unreadable)
    unread.push_back({host_journal_name, why});
  if (!unread.empty()) {
    if (!spare.unread_said || !*spare.unread_said)
      fprintf(out, "[saves] nothing is removed from %s while %s\n", host_keep_folder_name,
              host_unread_text(unread).c_str());
    if (spare.unread_said) *spare.unread_said = true;
    return host_keep_bytes(dirs);
  }
  host_keep_litter(dirs);
  st.total = host_keep_bytes(dirs);
  st.count = st.points.size();
  if (spare.running)
    for (host_point& p : st.points)
      if (p.name == spare.running->name) p = *spare.running;
  for (const host_point& p : st.points)
    if (p.kind == host_point_kind::restore) {
      st.undo = p.name;
      break;
    }
  st.spared = spare.names;
  // A restore cut off and not yet undone needs its two points and every copy its journal names.
  if (!journal.point.empty()) st.spared.insert({journal.point, journal.before});
  for (const host_journal_item& item : journal.items)
    for (const std::string* d : {&item.before, &item.after})
      if (!d->empty()) st.refs[*d]++;
  // Whose bytes an entry keeps is read now, from player.txt and every point's flags, never taken
  // from what a boot decided when it began.
  st.player = player;
  for (host_point& p : st.points) {
    std::set<std::pair<std::string, std::string>> flagged;
    host_entries_each(p, [&](host_point_entry& e) {
      if (!e.digest.empty()) st.refs[e.digest]++;  // an older copy's path falls back to the store too
      if (!e.digest.empty() && player.count({e.rel, e.digest})) flagged.insert({e.rel, e.digest});
    });
    for (const auto& f : flagged) st.flags[f]++;
  }
  for (const auto& v : player) st.players.insert(v.second);
  // A need it cannot make room for is refused by the caller anyway: nothing goes for it.
  if (need > 0 && host_prune_pass(dirs, spare, st, need, bytes_max, scan, false, out) + need > bytes_max)
    return st.total;
  return host_prune_pass(dirs, spare, st, need, bytes_max, scan, true, out);
}

host_point_history host_point_history_now(int keep_fd, const std::vector<host_point>& points) {
  switch (host_pack_mark_read(keep_fd)) {
    // A mark alone says a boot with a pack came, not what it left: only its list does.
    case host_mark_state::had:
    case host_mark_state::doubt:
      return host_point_history::unsure;
    case host_mark_state::none:
      break;
  }
  // The older layouts and earlier builds' points may come of a boot that made no mark.
  if (!points.empty())
    return points[0].older || points[0].history == host_point_history::unknown ? host_point_history::unsure
                                                                             : host_point_history::after_none;
  std::vector<host_keep_unread> unread;
  host_points_read(keep_fd, &unread);
  host_versions known;
  host_player_list_read(keep_fd, &known, &unread);
  return unread.empty() && known.empty() ? host_point_history::first : host_point_history::after_none;
}

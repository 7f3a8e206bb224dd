#include "host/save_restore.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/file_sandbox.h"
#include "host/save_files_at.h"
#include "host/save_lock.h"
#include "host/save_points.h"
#include "port/plugins/pack_text.h"

namespace {

constexpr const char host_journal_name[] = "restore.txt";
constexpr const char host_journal_head[] = "vexa restore journal 1";
constexpr const char host_restoring_prefix[] = ".vexa-restoring-";

enum class host_restore_action : uint8_t { put_back, set_aside, left };

struct host_restore_item {
  std::string rel;
  std::string digest;  // what the point held, "" absent
  size_t point = 0;    // the point whose entry it is
  host_point_entry entry;
  host_restore_action action = host_restore_action::left;
  std::string before;  // what the folder holds just before the restore, "" absent
};

struct host_restore_plan {
  std::vector<host_restore_item> items;  // by name
  std::vector<std::string> folders;      // made since the point, emptied by setting their files aside
  std::vector<std::string> refused;      // lines of the files the restore leaves alone
  std::set<std::string> making;          // folders a file is put back into that are not there now
  size_t put_back = 0, set_aside = 0;
};

// The step a test stops a restore at (SIGKILL), to show that whatever is cut off is undone; 0 is
// no step.
void host_restore_step(int step) {
  const char* at = getenv("VEXA_RESTORE_KILL_AT_STEP");
  if (step > 0 && at && atoi(at) == step) raise(SIGKILL);
}

std::string host_restoring_name() { return host_restoring_prefix + std::to_string(getpid()); }

// The kept copy from in from_dir put at leaf in parent, when it holds the bytes of digest: copied
// whole beside the file first, then renamed onto it, so a restore or undo cut off leaves the file as
// it was or as it is meant to be, and a .vexa-restoring copy the next one takes away. kill_step is
// the test's step between the copy and the rename. 0 or the errno (EIO for a copy changed since).
int host_put_back(int from_dir, const std::string& from, int parent, const std::string& leaf,
                  const std::string& digest, int kill_step) {
  const std::string restoring = host_restoring_name();
  std::string got;
  int error = host_at_copy(from_dir, from, parent, restoring + ".part", restoring, &got);
  if (!error && got != digest) error = EIO;
  host_restore_step(kill_step);
  if (!error && renameat(parent, restoring.c_str(), parent, leaf.c_str()) != 0) error = errno;
  if (error) unlinkat(parent, restoring.c_str(), 0);
  return error ? error : host_at_sync(parent);
}

// The regular files below the folder rel, and rel with the folders below it, each after those it
// holds (the order they can be removed in once emptied).
void host_files_below(int dir, const std::string& rel, std::vector<std::string>* out, std::vector<std::string>* folders) {
  std::vector<std::string> found = {rel};
  host_at_walk(dir, rel, host_keep_depth_max, [&](int, const std::string&, const std::string& below, const struct stat& st) {
    if (S_ISREG(st.st_mode)) out->push_back(below);
    if (S_ISDIR(st.st_mode)) found.push_back(below);
    return true;
  });
  // Walked before what they hold: the other way round, each comes after everything below it.
  folders->insert(folders->end(), found.rbegin(), found.rend());
}

// The folder rel below the save folder taken away when it holds nothing (a folder holding anything
// now is no longer the restore's alone, and stays).
void host_remove_emptied(int save_fd, const std::string& rel) {
  std::string leaf;
  int parent = host_at_parent(save_fd, rel, false, &leaf);
  if (parent >= 0) unlinkat(parent, leaf.c_str(), AT_REMOVEDIR);
  if (parent >= 0) close(parent);
}

// What rel holds now: its digest, "" when absent; *other when something that is no file stands
// there, *walk the errno of the way to it (0 when its folder was reached).
std::string host_now(int save_fd, const std::string& rel, bool* other, int* walk) {
  std::string leaf;
  int parent = host_at_parent(save_fd, rel, false, &leaf);
  *walk = parent < 0 ? -parent : 0;
  *other = false;
  if (parent < 0) return "";
  struct stat st;
  std::string digest;
  if (host_at_stat(parent, leaf, &st)) {
    if (S_ISREG(st.st_mode))
      digest = host_at_digest(parent, leaf);
    else
      *other = true;
  }
  close(parent);
  return digest;
}

// What restoring points[number - 1] does to the save folder.
// checked: the digests of kept copies read so far (a list plans every point, and reads each copy once).
host_restore_plan host_plan(const host_keep_dirs& dirs, const std::vector<host_point>& points, size_t number,
                            std::map<std::string, std::string>* checked = nullptr) {
  std::map<std::string, host_restore_item> targets;
  host_restore_plan plan;
  // Newest first up to the point: the oldest entry at or after the point is what it found.
  for (size_t k = 0; k < number; k++)
    for (const host_point_entry& e : points[k].files) {
      host_restore_item item;
      item.rel = e.rel;
      item.digest = e.digest;
      item.point = k;
      item.entry = e;
      targets[e.rel] = item;
    }
  for (auto it = targets.begin(); it != targets.end();) {
    const std::string& rel = it->first;
    if (!host_rel_plain(rel) || host_path_within(rel, host_keep_folder_name)) {
      plan.refused.push_back("[saves] " + port_pack_text(rel) +
                             " is left alone: the point names it outside the save folder");
      it = targets.erase(it);
    } else {
      ++it;
    }
  }
  // A folder made since (a rename onto a new name) goes aside file by file.
  std::vector<std::string> made;
  for (const auto& [rel, item] : targets) {
    int dir = item.digest.empty() ? host_at_folder(dirs.save, rel, false) : -1;
    if (dir >= 0) made.push_back(rel);
    if (dir >= 0) close(dir);
  }
  for (const std::string& rel : made) {
    targets.erase(rel);
    int dir = host_at_folder(dirs.save, rel, false);
    std::vector<std::string> below;
    if (dir >= 0) host_files_below(dir, rel, &below, &plan.folders);
    if (dir >= 0) close(dir);
    for (const std::string& b : below)
      if (!targets.count(b)) targets[b] = {b, "", 0, {b, "", "", false}, host_restore_action::left, ""};
  }
  for (auto& [rel, item] : targets) {
    int walk = 0;
    bool other = false;
    item.before = host_now(dirs.save, rel, &other, &walk);
    const std::string name = port_pack_text(rel);
    if (walk == ELOOP || walk == ENOTDIR || walk == EINVAL) {
      plan.refused.push_back("[saves] " + name +
                             " is left alone: a link or a file stands on the way to it in the save folder");
      continue;
    }
    if (item.digest.empty()) {
      if (item.before.empty()) continue;
      item.action = host_restore_action::set_aside;
      plan.set_aside++;
    } else if (item.before != item.digest || other) {
      std::string leaf;
      const std::string key = item.entry.content.empty() ? item.digest
                                                         : points[item.point].name + "/" + item.entry.content + "/" +
                                                               item.digest;
      std::string kept;
      if (checked && checked->count(key)) {
        kept = (*checked)[key];
      } else {
        int at = host_point_copy_at(dirs, points[item.point], item.entry, &leaf);
        kept = at >= 0 ? host_at_digest(at, leaf) : "";
        if (at >= 0) close(at);
        if (checked) (*checked)[key] = kept;
      }
      if (kept != item.digest) {
        std::string where = item.entry.content.empty() ? std::string(host_store_folder_name) + "/" + item.digest
                                                       : points[item.point].name + "/" + item.entry.content;
        plan.refused.push_back("[saves] " + name + " could not be put back (its kept copy " + host_keep_folder_name +
                               "/" + port_pack_text(where) + " is gone, changed or no copy inside its point)");
        continue;
      }
      item.action = host_restore_action::put_back;
      for (size_t slash = rel.find('/'); slash != std::string::npos; slash = rel.find('/', slash + 1)) {
        int dir = host_at_folder(dirs.save, rel.substr(0, slash), false);
        if (dir >= 0) close(dir);
        if (dir == -ENOENT) plan.making.insert(rel.substr(0, slash));
      }
      plan.put_back++;
    }
    plan.items.push_back(item);
  }
  return plan;
}

struct host_journal_item {
  std::string rel, before, after;  // digests, "" absent: what the folder held, what the restore puts there
};
struct host_journal {
  std::string point, before;  // the point restored and the one made just before
  std::vector<host_journal_item> items;
  std::vector<std::string> folders;  // made by the restore: an undo takes them away again
};

// The journal of restoring point as the plan does it, the point made just before named before.
host_journal host_journal_of(const std::string& point, const std::string& before, const host_restore_plan& plan) {
  host_journal j{point, before, {}, {plan.making.begin(), plan.making.end()}};
  for (const host_restore_item& item : plan.items)
    if (item.action != host_restore_action::left) j.items.push_back({item.rel, item.before, item.digest});
  return j;
}

std::string host_journal_text(const host_journal& j) {
  auto digest = [](const std::string& d) { return d.empty() ? std::string("absent") : d; };
  std::string text = std::string(host_journal_head) + "\npoint " + j.point + "\nbefore " + j.before + "\n";
  for (const host_journal_item& item : j.items)
    text += "item\t" + digest(item.before) + "\t" + digest(item.after) + "\t" + host_point_escape(item.rel) + "\n";
  for (const std::string& f : j.folders) text += "folder\t" + host_point_escape(f) + "\n";
  return text;
}

bool host_journal_read(int keep_fd, host_journal* j) {
  std::string text;
  if (host_at_read(keep_fd, host_journal_name, 64ull << 20, &text) != 0) return false;
  size_t at = 0;
  bool head = false;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) break;
    std::string line = text.substr(at, nl - at);
    at = nl + 1;
    if (!head) {
      if (line != host_journal_head) return false;
      head = true;
    } else if (line.compare(0, 6, "point ") == 0) {
      j->point = line.substr(6);
    } else if (line.compare(0, 7, "before ") == 0) {
      j->before = line.substr(7);
    } else if (line.compare(0, 5, "item\t") == 0) {
      size_t a = line.find('\t', 5), b = a == std::string::npos ? a : line.find('\t', a + 1);
      if (b == std::string::npos) continue;
      std::string before = line.substr(5, a - 5), after = line.substr(a + 1, b - a - 1);
      j->items.push_back({host_point_unescape(line.substr(b + 1)), before == "absent" ? "" : before,
                          after == "absent" ? "" : after});
    } else if (line.compare(0, 7, "folder\t") == 0) {
      j->folders.push_back(host_point_unescape(line.substr(7)));
    }
  }
  return head;
}

std::string host_point_named(const std::string& name) {
  return "the restore point of " + port_pack_text(host_point_when(name)) + " (" + port_pack_text(name) + ")";
}

// Puts every file the journal names back as it was before the restore (its bytes in the store,
// kept there by the point made just before): the files that could not be, on out, and on *put_back
// the count of those it changed (copied back, or taken away again where there was none). A file that
// holds neither what it held before the restore nor what the restore puts there was changed since
// (a game that ran while an undo could not be finished): it is newer than both and stays. The
// journal is taken away once every file is done. Returns the files that could not be.
size_t host_undo(const host_keep_dirs& dirs, const host_journal& j, FILE* out, size_t* put_back) {
  size_t failed = 0;
  *put_back = 0;
  for (const auto& [rel, before, after] : j.items) {
    std::string leaf;
    int parent = host_at_parent(dirs.save, rel, !before.empty(), &leaf);
    if (parent < 0) {
      if (!before.empty()) failed++;
      if (!before.empty())
        fprintf(out, "[saves] %s could not be put back (%s)\n", port_pack_text(rel).c_str(), strerror(-parent));
      continue;
    }
    for (const std::string& n : host_at_names(parent))
      if (n.compare(0, strlen(host_restoring_prefix), host_restoring_prefix) == 0) unlinkat(parent, n.c_str(), 0);
    struct stat st;
    bool there = host_at_stat(parent, leaf, &st);
    std::string now = there && S_ISREG(st.st_mode) ? host_at_digest(parent, leaf) : "";
    int error = 0;
    if (now != before && now != after) {
      fprintf(out, "[saves] %s is left as it is: it changed after the restore was cut off (what it held before the "
              "restore is kept in %s)\n", port_pack_text(rel).c_str(), host_point_named(j.before).c_str());
    } else if (before.empty()) {
      // A file the restore brought back is put back as it was by taking it away again.
      if (!now.empty()) error = unlinkat(parent, leaf.c_str(), 0) == 0 ? 0 : errno;
      if (!now.empty() && !error) ++*put_back;
    } else if (now != before) {
      error = dirs.store < 0 ? ENOENT : host_put_back(dirs.store, before, parent, leaf, before, 0);
      if (!error) ++*put_back;
    }
    close(parent);
    if (error) {
      failed++;
      fprintf(out, "[saves] %s could not be put back as it was before the restore (%s)\n", port_pack_text(rel).c_str(),
              strerror(error));
    }
  }
  // Deepest first: the folders are listed in name order.
  for (auto f = j.folders.rbegin(); f != j.folders.rend(); ++f) host_remove_emptied(dirs.save, *f);
  host_at_sync(dirs.save);
  // Done whole, the journal goes; else it stays for the next restore or boot to try again.
  if (!failed) unlinkat(dirs.keep, host_journal_name, 0);
  host_at_sync(dirs.keep);
  return failed;
}

std::string host_folder_of(const char* save, bool* ok) {
  char cwd[PATH_MAX], real[PATH_MAX];
  *ok = getcwd(cwd, sizeof cwd) && host_resolve_path(save, cwd, real, sizeof real) == 0;
  return *ok ? std::string(real) : std::string(save);
}

// The point POINT names among points: its index, or -1 after the line saying why.
long host_point_index(const std::vector<host_point>& points, const std::string& which, const std::string& folder) {
  bool number = !which.empty() && which.size() < 10 && which[0] != '0';
  for (char c : which) number = number && c >= '0' && c <= '9';
  if (number) {
    long n = atol(which.c_str());
    if (n >= 1 && static_cast<size_t>(n) <= points.size()) return n - 1;
    printf("[saves] no point %ld: %s has %zu restore point%s (vexa-game --restore-points lists them)\n", n,
           port_pack_text(folder).c_str(), points.size(), points.size() == 1 ? "" : "s");
    return -1;
  }
  if (host_point_sequence(which)) {
    for (size_t i = 0; i < points.size(); i++)
      if (points[i].name == which) return static_cast<long>(i);
    printf("[saves] %s is gone: %s holds no such point now (vexa-game --restore-points lists them)\n",
           host_point_named(which).c_str(), port_pack_text(folder).c_str());
    return -1;
  }
  printf(
      "[saves] %s is no restore point: give its number (1 is the newest) or its name, as vexa-game "
      "--restore-points lists them\n",
      port_pack_text(which).c_str());
  return -1;
}

// The files the restore replaces or sets aside, kept as a point of their own: 0 or the errno.
int host_keep_before_restore(const host_keep_dirs& dirs, host_restore_plan* plan, bool mark,
                             const std::set<std::pair<std::string, std::string>>& player, host_point* point) {
  point->kind = host_point_kind::restore;
  for (host_restore_item& item : plan->items) {
    if (item.action == host_restore_action::left) continue;
    host_point_entry e{item.rel, "", "", false};
    if (!item.before.empty()) {
      std::string leaf;
      int parent = host_at_parent(dirs.save, item.rel, false, &leaf);
      if (parent < 0) return -parent;
      uint64_t added = 0;
      int error = host_store_put(dirs, parent, leaf, &e.digest, &added);
      close(parent);
      if (error) return error;
      item.before = e.digest;
      // Without the mark the last boot had no pack: these bytes may be the player's own.
      e.player = !mark || player.count({e.rel, e.digest}) > 0;
    }
    point->files.push_back(e);
  }
  host_restore_step(1);
  return host_point_make(dirs, time(nullptr), point);
}

int host_restore_run(const char* save, const char* which, bool preview) {
  bool resolved;
  const std::string folder = host_folder_of(save, &resolved);
  if (!resolved) {
    printf("[saves] the save folder %s cannot be resolved\n", port_pack_text(std::string(save)).c_str());
    return 1;
  }
  int lock = host_save_lock_restore(folder);
  if (lock == -2) return 1;
  host_keep_dirs dirs;
  if (lock >= 0) host_keep_open(lock, false, &dirs);
  auto finish = [&](int status) {
    host_keep_close(&dirs);
    host_save_lock_release(lock);
    return status;
  };
  if (dirs.keep >= 0) host_restore_recover(lock, stdout);
  std::vector<host_point> points = host_points_read(dirs.keep);
  long index = host_point_index(points, which ? which : "", folder);
  if (index < 0) return finish(1);
  const host_point chosen = points[static_cast<size_t>(index)];
  const std::string named = host_point_named(chosen.name);
  host_restore_plan plan = host_plan(dirs, points, static_cast<size_t>(index) + 1);
  for (const std::string& line : plan.refused) printf("%s\n", line.c_str());
  if (preview) {
    for (const host_restore_item& item : plan.items) {
      const std::string name = port_pack_text(item.rel);
      if (item.action == host_restore_action::put_back) printf("[saves] would put back %s\n", name.c_str());
      if (item.action == host_restore_action::set_aside)
        printf("[saves] would set aside %s (made since the point)\n", name.c_str());
    }
    printf("[saves] %s: %zu %s be put back, %zu set aside; the files there now are kept as a point\n", named.c_str(),
           plan.put_back, plan.put_back == 1 ? "file would" : "files would", plan.set_aside);
    return finish(0);
  }
  // The older layouts go into the store first, so every copy the restore keeps lies there.
  if (plan.put_back + plan.set_aside > 0) {
    host_keep_close(&dirs);
    if (int e = host_keep_open(lock, true, &dirs)) {
      printf("[saves] %s was not restored, nothing changed: %s cannot be made (%s)\n", named.c_str(),
             port_pack_text(folder + "/" + host_keep_folder_name).c_str(), strerror(e));
      return finish(1);
    }
    host_points_migrate(dirs);
    points = host_points_read(dirs.keep);
  }
  host_point before;
  host_journal journal;  // as written: a restore that fails part way undoes it
  if (plan.put_back + plan.set_aside > 0) {
    struct stat st;
    bool mark = host_at_stat(dirs.keep, host_pack_mark_name, &st);
    if (int e = host_keep_before_restore(dirs, &plan, mark, host_player_versions(dirs.keep, points), &before)) {
      printf("[saves] %s was not restored, nothing changed: the files in %s now could not be kept in %s (%s)\n",
             named.c_str(), port_pack_text(folder).c_str(),
             port_pack_text(folder + "/" + host_keep_folder_name).c_str(), strerror(e));
      return finish(1);
    }
    host_restore_step(2);
    journal = host_journal_of(chosen.name, before.name, plan);
    if (int e = host_at_write_whole(dirs.keep, host_journal_name, host_journal_text(journal))) {
      // Nothing was restored: the point made for it would only stand as a newer undo of nothing.
      host_point_remove(dirs, before.name);
      printf("[saves] %s was not restored, nothing changed: its list could not be written in %s (%s)\n", named.c_str(),
             port_pack_text(folder + "/" + host_keep_folder_name).c_str(), strerror(e));
      return finish(1);
    }
    printf("[saves] the folder as it stands now is kept as %s, just before a restore\n",
           host_point_named(before.name).c_str());
    fflush(stdout);
    host_restore_step(3);
  }
  int step = 4;
  for (const host_restore_item& item : plan.items) {
    const std::string name = port_pack_text(item.rel);
    if (item.action == host_restore_action::left) {
      printf("[saves] left %s (as the point found it)\n", name.c_str());
      continue;
    }
    std::string leaf;
    int parent = host_at_parent(dirs.save, item.rel, item.action == host_restore_action::put_back, &leaf);
    int error = parent < 0 ? -parent : 0;
    if (!error && item.action == host_restore_action::set_aside) {
      if (unlinkat(parent, leaf.c_str(), 0) != 0) error = errno;
    } else if (!error) {
      std::string from;
      const int kill_step = step++;
      int at = host_point_copy_at(dirs, points[item.point], item.entry, &from);
      error = at < 0 ? -at : host_put_back(at, from, parent, leaf, item.digest, kill_step);
      if (at >= 0) close(at);
    }
    if (parent >= 0) close(parent);
    host_restore_step(step++);
    if (error) {
      printf("[saves] %s could not be %s (%s)\n", name.c_str(),
             item.action == host_restore_action::set_aside ? "set aside" : "put back", strerror(error));
      size_t undone = 0, failed = host_undo(dirs, journal, stdout, &undone);
      printf("[saves] %s was not restored: %s could not be %s, and %s\n", named.c_str(), name.c_str(),
             item.action == host_restore_action::set_aside ? "set aside" : "put back",
             failed
                 ? "some files could not be put back as they were (named above; the next restore or boot tries again)"
                 : "every file is as it was before, no restore point dropped");
      return finish(1);
    }
    printf("[saves] %s %s%s\n", item.action == host_restore_action::set_aside ? "set aside" : "put back", name.c_str(),
           item.action == host_restore_action::set_aside ? " (made since the point)" : "");
  }
  // Deepest first: a folder was listed after what it holds.
  for (const std::string& f : plan.folders) host_remove_emptied(dirs.save, f);
  host_at_sync(dirs.save);
  if (!before.name.empty()) {
    unlinkat(dirs.keep, host_journal_name, 0);
    host_at_sync(dirs.keep);
    host_prune_spare spare;
    spare.names = {chosen.name, before.name};
    spare.alone = true;
    host_points_prune(dirs, spare, 0, host_points_bytes_max, stdout);
  }
  const std::string undo = before.name.empty() ? "" : "; vexa-game --restore-saves " + before.name + " undoes it";
  if (!plan.refused.empty()) {
    printf("[saves] %s is restored in %s but for %s (named above): %zu %s put back, %zu set aside%s\n", named.c_str(),
           port_pack_text(folder).c_str(), host_files_count(plan.refused.size()).c_str(), plan.put_back,
           plan.put_back == 1 ? "file" : "files", plan.set_aside, undo.c_str());
    return finish(1);
  }
  printf("[saves] %s is restored in %s: %zu %s put back, %zu set aside%s\n", named.c_str(),
         port_pack_text(folder).c_str(), plan.put_back, plan.put_back == 1 ? "file" : "files", plan.set_aside,
         undo.c_str());
  return finish(0);
}

}  // namespace

void host_restore_recover(int save_fd, FILE* out) {
  host_keep_dirs dirs;
  if (host_keep_open(save_fd, false, &dirs) != 0) return;
  host_keep_litter(dirs, true);
  host_journal journal;
  struct stat st;
  if (host_at_stat(dirs.keep, host_journal_name, &st)) {
    if (!host_journal_read(dirs.keep, &journal)) {
      unlinkat(dirs.keep, host_journal_name, 0);
      host_at_sync(dirs.keep);
      fprintf(out, "[saves] a restore was cut off before its list of files was whole: nothing of it had changed\n");
    } else {
      size_t undone = 0, failed = host_undo(dirs, journal, out, &undone);
      fprintf(out, "[saves] a restore of %s was cut off: %s, %s put back as they were before it\n",
              host_point_named(journal.point).c_str(),
              failed ? "some files could not be put back (named above)" : "the folder is as it was before it",
              host_files_count(undone).c_str());
    }
  }
  host_keep_close(&dirs);
}

int host_restore_points_list(const char* save) {
  bool resolved;
  const std::string folder = host_folder_of(save, &resolved);
  // A list is no change: it runs beside a game, and undoes a restore cut off only when alone.
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) host_restore_recover(fd, stdout);
  host_keep_dirs dirs;
  if (fd >= 0) host_keep_open(fd, false, &dirs);
  std::vector<host_point> points = host_points_read(dirs.keep);
  if (points.empty())
    printf("[saves] no restore points: %s holds no saves kept while a gameplay pack was loaded\n",
           port_pack_text(folder).c_str());
  std::map<std::string, std::string> checked;
  for (size_t n = 1; n <= points.size(); n++) {
    host_restore_plan plan = host_plan(dirs, points, n, &checked);
    const size_t differ = plan.put_back + plan.set_aside;
    printf("[saves] point %zu (%s): %s, %s, %zu %s from the folder now\n", n, points[n - 1].name.c_str(),
           host_point_when(points[n - 1].name).c_str(), host_point_what(points[n - 1]).c_str(), differ,
           differ == 1 ? "file differs" : "files differ");
  }
  host_keep_close(&dirs);
  if (fd >= 0) close(fd);
  return 0;
}

int host_saves_restore(const char* save, const char* point) { return host_restore_run(save, point, false); }
int host_saves_preview(const char* save, const char* point) { return host_restore_run(save, point, true); }

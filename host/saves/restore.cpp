#include "host/saves/restore.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/resolve_path.h"
#include "host/saves/files_at.h"
#include "host/saves/journal.h"
#include "host/saves/pack_left.h"
#include "host/saves/points.h"
#include "port/plugins/pack_text.h"

namespace {

constexpr const char host_restoring_prefix[] = ".vexa-restoring";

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

void host_restore_step(int step) {
  if (step > 0 && host_restore_step_reached) host_restore_step_reached(step);
}

// The kept copy from in from_dir put at leaf in parent, when it holds the bytes of digest: copied
// whole beside the file first, into a part made new, then renamed onto it, so a restore or undo cut
// off leaves the file as it was or as it is meant to be, and a .vexa-restoring copy the next one
// takes away. kill_step is the step between the copy and the rename. 0 or the errno (EIO for a copy
// changed since).
int host_put_back(int from_dir, const std::string& from, int parent, const std::string& leaf,
                  const std::string& digest, int kill_step) {
  std::string got, restoring;
  int error = host_at_copy(from_dir, from, parent, host_restoring_prefix, "", &got, 0666, &restoring);
  if (!error && got != digest) error = EIO;
  host_restore_step(kill_step);
  if (!error && renameat(parent, restoring.c_str(), parent, leaf.c_str()) != 0) error = errno;
  if (error && !restoring.empty()) unlinkat(parent, restoring.c_str(), 0);
  return error ? error : host_at_sync(parent);
}

// The store holds digest's bytes: its own plain file of that name, read and checked.
bool host_store_holds(const host_keep_dirs& dirs, const std::string& digest) {
  return dirs.store >= 0 && host_is_digest(digest) && host_at_digest(dirs.store, digest) == digest;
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
std::string host_now_read(int save_fd, const std::string& rel, bool* other, int* walk) {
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

// What the list has read of the folder and the store so far: it plans every point, and reads each
// file and each kept copy once.
struct host_plan_seen {
  std::map<std::string, std::string> kept;  // a kept copy's place -> its digest
  struct now {
    std::string digest;
    bool other;
    int walk;
  };
  std::map<std::string, now> files;  // a file of the folder -> what it holds
};

std::string host_now(int save_fd, const std::string& rel, bool* other, int* walk, host_plan_seen* seen) {
  if (!seen) return host_now_read(save_fd, rel, other, walk);
  auto it = seen->files.find(rel);
  if (it == seen->files.end()) {
    host_plan_seen::now n{"", false, 0};
    n.digest = host_now_read(save_fd, rel, &n.other, &n.walk);
    it = seen->files.emplace(rel, n).first;
  }
  *other = it->second.other;
  *walk = it->second.walk;
  return it->second.digest;
}

// What restoring points[number - 1] does to the save folder.
host_restore_plan host_plan(const host_keep_dirs& dirs, const std::vector<host_point>& points, size_t number,
                            host_plan_seen* seen = nullptr) {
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
  // What no restore touches: a name outside the folder or among the kept copies is said, the run's
  // own files are no saves and go unsaid.
  auto judge = [&plan](std::map<std::string, host_restore_item>& all) {
    for (auto it = all.begin(); it != all.end();) {
      const host_restore_name judged = host_restore_name_of(it->first);
      if (judged != host_restore_name::file && judged != host_restore_name::run_file)
        plan.refused.push_back("[saves] " + port_pack_text(it->first) + " is left alone: the point names it " +
                               host_restore_name_why(judged));
      it = judged == host_restore_name::file ? std::next(it) : all.erase(it);
    }
  };
  judge(targets);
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
  judge(targets);
  for (auto& [rel, item] : targets) {
    int walk = 0;
    bool other = false;
    item.before = host_now(dirs.save, rel, &other, &walk, seen);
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
      if (seen && seen->kept.count(key)) {
        kept = seen->kept[key];
      } else {
        int at = host_point_copy_at(dirs, points[item.point], item.entry, &leaf);
        kept = at >= 0 ? host_at_digest(at, leaf) : "";
        if (at >= 0) close(at);
        if (seen) seen->kept[key] = kept;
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

// The journal of restoring point as the plan does it, the point made just before named before.
host_journal host_journal_of(const std::string& point, const std::string& before, const host_restore_plan& plan) {
  host_journal j;
  j.point = point;
  j.before = before;
  j.folders = {plan.making.begin(), plan.making.end()};
  for (const host_restore_item& item : plan.items)
    if (item.action != host_restore_action::left) j.items.push_back({item.rel, item.before, item.digest});
  return j;
}

std::string host_point_named(const std::string& name) {
  return "the restore point of " + port_pack_text(host_point_when(name)) + " (" + port_pack_text(name) + ")";
}

// A journal of the first layout has no closing line, so one cut at a line's end reads as whole: the
// point made just before lists every file the restore changes, and each the journal does not name
// must hold what that point found, or the folder is not as it was. The files that do not, on out.
size_t host_undo_unnamed(const host_keep_dirs& dirs, const host_journal& j, FILE* out) {
  if (j.closed) return 0;
  const std::vector<host_point> points = host_points_read(dirs.keep);
  const host_point* before = nullptr;
  for (const host_point& p : points)
    if (p.name == j.before) before = &p;
  if (!before) {
    fprintf(out, "[saves] %s, the point a restore's list of an older kind names as made just before it, cannot be "
            "read, so nothing tells whether its list is whole\n", host_point_named(j.before).c_str());
    return 1;
  }
  std::set<std::string> named;
  for (const host_journal_item& item : j.items) named.insert(item.rel);
  size_t differ = 0;
  for (const host_point_entry& e : before->files) {
    if (named.count(e.rel)) continue;
    bool other = false;
    int walk = 0;
    if (host_now_read(dirs.save, e.rel, &other, &walk) == e.digest && !other) continue;
    differ++;
    fprintf(out, "[saves] %s is not as it was before the restore: its list, of an older kind, ends before naming it "
            "(what it held is kept in %s)\n", port_pack_text(e.rel).c_str(), host_point_named(j.before).c_str());
  }
  return differ;
}

// The .vexa-restoring parts in dir that a restore or undo cut off left: those of this process or
// of one that is gone. Another restore's part, still at work, is its own to finish or take away.
void host_restoring_litter(int dir) {
  for (const std::string& n : host_at_names(dir))
    if (n.compare(0, strlen(host_restoring_prefix), host_restoring_prefix) == 0 &&
        (host_at_part_maker(n) == getpid() || !host_at_part_maker_alive(n)))
      unlinkat(dir, n.c_str(), 0);
}

// The bytes an undo takes out of the folder, kept where the promise finds them: the restore put
// them there from a kept copy, and the point that kept it may have been removed by hand since
// (the folder alone held them then). Bytes no readable point names are named as a version in the
// restore's own point, flagged the player's as the restore flags what it sets aside.
class host_undo_keeping {
 public:
  host_undo_keeping(const host_keep_dirs& dirs, const host_journal& j) : dirs_(dirs) {
    const std::vector<host_point> points = host_points_read(dirs.keep);
    player_ = host_player_versions(dirs.keep, points);
    for (const auto& v : player_) named_.insert(v.second);
    for (const host_point& p : points) {
      for (const auto* list : {&p.files, &p.versions})
        for (const host_point_entry& e : *list) named_.insert(e.digest);
      if (p.name == j.before) own_ = p;
    }
    view_ = host_left_view_read(dirs.keep);
  }
  // Whether a point names digest, once it is named in the restore's own point if none did.
  bool named(const std::string& rel, const std::string& digest) {
    if (named_.count(digest)) return true;
    if (own_.name.empty()) return false;
    own_.versions.push_back({rel, digest, "", !host_left_by_pack(view_, rel, digest) || player_.count({rel, digest}) > 0});
    if (host_point_write(dirs_, own_) != 0) {
      own_.versions.pop_back();
      return false;
    }
    named_.insert(digest);
    return true;
  }

 private:
  const host_keep_dirs& dirs_;
  host_versions player_;
  std::set<std::string> named_;
  host_point own_;
  host_left_view view_;
};

// Puts every file the journal names back as it was before the restore (its bytes in the store,
// kept there by the point made just before): the files that could not be, on out, and on *put_back
// the count of those it changed (copied back, or taken away again where there was none). A file that
// holds neither what it held before the restore nor what the restore puts there was changed since
// (a game that ran while an undo could not be finished): it is newer than both and stays. The
// journal's words are taken for bytes only as far as the store holds them: a file whose bytes are in
// no kept copy is neither removed nor replaced, and bytes no point names are first named in the
// restore's own point (or, when it cannot be written, stay too). All stay with a line (*kept counts them). The
// journal is taken away once every file is done. Returns the files that could not be.
size_t host_undo(const host_keep_dirs& dirs, const host_journal& j, FILE* out, size_t* put_back, size_t* kept) {
  size_t failed = 0;
  *put_back = *kept = 0;
  host_undo_keeping keeping(dirs, j);
  for (const auto& [rel, before, after] : j.items) {
    const std::string name = port_pack_text(rel);
    std::string leaf;
    int parent = host_at_parent(dirs.save, rel, !before.empty(), &leaf);
    if (parent < 0) {
      if (!before.empty()) failed++;
      if (!before.empty()) fprintf(out, "[saves] %s could not be put back (%s)\n", name.c_str(), strerror(-parent));
      continue;
    }
    host_restoring_litter(parent);
    struct stat st;
    bool there = host_at_stat(parent, leaf, &st);
    std::string now = there && S_ISREG(st.st_mode) ? host_at_digest(parent, leaf) : "";
    int error = 0;
    if (now != before && now != after) {
      ++*kept;
      fprintf(out, "[saves] %s is left as it is: it changed after the restore was cut off (what it held before the "
              "restore is kept in %s)\n", name.c_str(), host_point_named(j.before).c_str());
    } else if (now == before) {
      // as it was
    } else if (!now.empty() && !host_store_holds(dirs, now)) {
      ++*kept;
      fprintf(out,
              "[saves] %s is left as it is: the bytes it holds are in no kept copy, so the undo neither removes nor "
              "replaces it\n",
              name.c_str());
    } else if (!now.empty() && !keeping.named(rel, now)) {
      ++*kept;
      fprintf(out,
              "[saves] %s is left as it is: no restore point names the bytes it holds, and %s cannot be made to, so "
              "the undo neither removes nor replaces it\n",
              name.c_str(), host_point_named(j.before).c_str());
    } else if (before.empty()) {
      // A file the restore brought back is put back as it was by taking it away again.
      error = unlinkat(parent, leaf.c_str(), 0) == 0 ? 0 : errno;
      if (!error) ++*put_back;
    } else {
      error = dirs.store < 0 ? ENOENT : host_put_back(dirs.store, before, parent, leaf, before, 0);
      if (!error) ++*put_back;
    }
    close(parent);
    if (error) {
      failed++;
      fprintf(out, "[saves] %s could not be put back as it was before the restore (%s)\n", name.c_str(),
              strerror(error));
    }
  }
  // Deepest first: the folders are listed in name order.
  for (auto f = j.folders.rbegin(); f != j.folders.rend(); ++f) host_remove_emptied(dirs.save, *f);
  host_at_sync(dirs.save);
  failed += host_undo_unnamed(dirs, j, out);
  // Done whole, the journal goes; else it stays for the next restore or boot to try again.
  if (!failed) unlinkat(dirs.keep, host_journal_name, 0);
  host_at_sync(dirs.keep);
  return failed;
}

std::string host_folder_of(const char* save, bool* ok) {
  char cwd[PATH_MAX], real[PATH_MAX];
  *ok = getcwd(cwd, sizeof cwd) && host_resolve_path(save, cwd, real, sizeof real) == 0;
  // The packs' folder the game reads is among what no restore touches, as for the keeper.
  if (*ok) host_save_packs_folder_from_environment(real);
  return *ok ? std::string(real) : std::string(save);
}

// The point POINT names among points: its name, or "" after the line saying why.
std::string host_point_chosen(const std::vector<host_point>& points, const std::vector<host_keep_unread>& unread,
                              const std::string& which, const std::string& folder) {
  bool number = !which.empty() && which.size() < 10 && which[0] != '0';
  for (char c : which) number = number && c >= '0' && c <= '9';
  if (number) {
    long n = atol(which.c_str());
    if (n >= 1 && static_cast<size_t>(n) <= points.size()) return points[static_cast<size_t>(n - 1)].name;
    printf("[saves] no point %ld: %s has %zu restore point%s (vexa-game --restore-points lists them)\n", n,
           port_pack_text(folder).c_str(), points.size(), points.size() == 1 ? "" : "s");
    return "";
  }
  if (host_point_name_form(which)) {
    for (const host_point& p : points)
      if (p.name == which) return p.name;
    for (const host_keep_unread& u : unread)
      if (u.file == which || u.file.compare(0, which.size() + 1, which + "/") == 0) {
        printf("[saves] the restore point %s cannot be restored now: %s (vexa-game --restore-points lists what can)\n",
               port_pack_text(which).c_str(), host_unread_text({u}).c_str());
        return "";
      }
    // Never read as a time: a name no point has may be no time at all (2026-12-31_999999).
    printf("[saves] no restore point is named %s: %s holds no such point now (vexa-game --restore-points lists them)\n",
           port_pack_text(which).c_str(), port_pack_text(folder).c_str());
    return "";
  }
  printf(
      "[saves] %s is no restore point: give its number (1 is the newest) or its name, as vexa-game "
      "--restore-points lists them\n",
      port_pack_text(which).c_str());
  return "";
}

// The files the restore replaces or sets aside, kept as a point of their own: 0 or the errno.
int host_keep_before_restore(const host_keep_dirs& dirs, host_restore_plan* plan, const host_left_view& view,
                             const std::set<std::pair<std::string, std::string>>& player, time_t at,
                             host_point* point) {
  point->kind = host_point_kind::restore;
  // As a boot's point: a folder not as the last boot with a pack left it had a run between.
  const bool differs = view.state == host_kept_state::whole &&
                       host_pack_left_differs(view.left, host_save_versions(dirs.save, "", host_keep_files_max));
  point->history = host_pack_left_history(view.state, differs, view.mark,
                                          host_point_history_now(dirs.keep, host_points_read(dirs.keep)));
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
      // Bytes no boot with a pack left are the player's own.
      e.player = !host_left_by_pack(view, e.rel, e.digest) || player.count({e.rel, e.digest}) > 0;
    }
    point->files.push_back(e);
  }
  host_restore_step(1);
  return host_point_make(dirs, at, point);
}

// The points a cut-off restore made of its own, among points: the one its journal names as made
// just before, or, for a restore begun whose journal names none yet, the restore point of the
// second it was begun in that came after every point of that second then.
std::set<std::string> host_cut_off_own(const host_journal& j, const std::vector<host_point>& points) {
  std::set<std::string> own;
  for (const host_point& p : points) {
    if (!j.before.empty() && p.name == j.before) own.insert(p.name);
    if (j.before.empty() && !j.making.empty() && p.kind == host_point_kind::restore &&
        p.name.compare(0, 17, j.making) == 0 && host_point_sequence(p.name) > j.making_after)
      own.insert(p.name);
  }
  return own;
}

// A restore begun and cut off before its list named any file changed nothing: its own point, when
// it made one, holds the folder as it is and is taken away with the list, so no point is left that
// nothing calls a cut-off restore's. A point whose files no longer hold what it kept stays a point.
bool host_recover_begun(const host_keep_dirs& dirs, const host_journal& journal, FILE* out) {
  const std::vector<host_point> points = host_points_read(dirs.keep);
  const std::set<std::string> own = host_cut_off_own(journal, points);
  for (const host_point& point : points) {
    if (!own.count(point.name)) continue;
    const std::string& name = point.name;
    bool same = true;
    for (const host_point_entry& e : point.files) {
      bool other = false;
      int walk = 0;
      same = same && host_now_read(dirs.save, e.rel, &other, &walk) == e.digest && !other;
    }
    if (!same) {
      fprintf(out, "[saves] a restore of %s was cut off before it changed any file; %s, the point it made just "
              "before, stays a restore point: the folder no longer holds what it kept\n",
              host_point_named(journal.point).c_str(), host_point_named(name).c_str());
      continue;
    }
    if (int e = host_point_remove(dirs, name)) {
      fprintf(out, "[saves] a restore of %s was cut off before it changed any file, and %s, the point it made just "
              "before, cannot be taken away (%s): %s/%s keeps its list, and the next restore, preview or boot tries "
              "again\n", host_point_named(journal.point).c_str(), host_point_named(name).c_str(), strerror(e),
              host_keep_folder_name, host_journal_name);
      return false;
    }
    fprintf(out, "[saves] %s, made just before a restore of %s that was cut off before it changed any file, is taken "
            "away again: it held the folder as it is\n", host_point_named(name).c_str(),
            host_point_named(journal.point).c_str());
  }
  unlinkat(dirs.keep, host_journal_name, 0);
  host_at_sync(dirs.keep);
  fprintf(out, "[saves] a restore of %s was cut off before it changed any file: the folder is as it was before it\n",
          host_point_named(journal.point).c_str());
  return true;
}

// Finishes a restore cut off on the save folder dirs.save (the caller holds it alone): true when no
// journal stands in the way afterwards. *undone: the journal it undid, when it undid one.
bool host_recover(const host_keep_dirs& dirs, FILE* out, host_journal* undone) {
  host_journal journal;
  std::string why;
  switch (host_journal_read(dirs.keep, &journal, &why)) {
    case host_journal_state::absent:
      return true;
    case host_journal_state::unreadable:
      // Its words may be all that says which files a cut-off restore changed: it is never dropped.
      fprintf(out,
              "[saves] %s/%s, the list of a restore that was cut off, cannot be read (%s): it is kept, and no restore "
              "starts until it can be read or is taken away by hand\n",
              host_keep_folder_name, host_journal_name, why.c_str());
      return false;
    case host_journal_state::refused:
      // No restore wrote it: what it names is no file a restore changes, and undoing it would.
      fprintf(out,
              "[saves] %s/%s, the list of a restore that was cut off, cannot be finished (%s): it is kept, and no "
              "restore starts until it is taken away by hand\n",
              host_keep_folder_name, host_journal_name, why.c_str());
      return false;
    case host_journal_state::whole:
      break;
  }
  if (journal.before.empty()) {
    if (!host_recover_begun(dirs, journal, out)) return false;
    if (undone) *undone = journal;
    return true;
  }
  size_t undone_files = 0, kept = 0, failed = host_undo(dirs, journal, out, &undone_files, &kept);
  if (failed) {
    fprintf(out,
            "[saves] a restore of %s was cut off, and some files could not be put back as they were before it (named "
            "above): %s/%s keeps its list, and the next restore, preview or boot tries again\n",
            host_point_named(journal.point).c_str(), host_keep_folder_name, host_journal_name);
    return false;
  }
  fprintf(out, "[saves] a restore of %s was cut off: %s, %s put back as they were before it\n",
          host_point_named(journal.point).c_str(),
          kept ? ("the folder is as it was before it but for " + host_files_count(kept) + " left as they are (named above)").c_str()
               : "the folder is as it was before it",
          host_files_count(undone_files).c_str());
  if (undone) *undone = journal;
  return true;
}

// The line for a before-packs that cannot be opened as a folder of the save folder's own (a link,
// a file, no permission): nothing is read or done through it.
std::string host_keep_unopened(const std::string& folder, int error) {
  return "[saves] " + port_pack_text(folder + "/" + host_keep_folder_name) + " cannot be read (" +
         host_keep_why(error) + "): the restore points there are neither listed nor restored, and nothing is done " +
         "through it";
}

// The journal of a restore begun for point, before it makes anything: the second its own point
// is named by, past every point of that second now.
host_journal host_journal_begun(const host_keep_dirs& dirs, const std::string& point, time_t at) {
  host_journal j;
  j.point = point;
  j.making = host_point_stem(at);
  for (const std::string& n : host_at_names(dirs.keep))
    if (n.compare(0, 17, j.making) == 0) j.making_after = std::max(j.making_after, host_point_sequence(n));
  return j;
}

int host_restore_run(const char* save, const char* which, bool preview) {
  // Every line is out as it is said: a restore killed part way still told what it did.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  bool resolved;
  const std::string folder = host_folder_of(save, &resolved);
  if (!resolved) {
    printf("[saves] the save folder %s cannot be resolved\n", port_pack_text(std::string(save)).c_str());
    return 1;
  }
  int lock = host_save_lock_restore(folder);
  if (lock == -2) return 1;
  host_keep_dirs dirs;
  const int opened = lock >= 0 ? host_keep_open(lock, false, &dirs) : 0;
  auto finish = [&](int status) {
    host_keep_close(&dirs);
    host_save_lock_release(lock);
    return status;
  };
  if (opened && opened != ENOENT) {
    printf("%s\n", host_keep_unopened(folder, opened).c_str());
    return finish(1);
  }
  // The word means the point the player read it as, before a recovery makes or moves anything.
  std::vector<host_keep_unread> unread;
  const std::vector<host_point> read = host_points_read(dirs.keep, &unread);
  const std::string word = which ? which : "";
  const std::string chosen_name = host_point_chosen(read, unread, word, folder);
  if (chosen_name.empty()) return finish(1);
  host_journal cut;
  std::string why;
  const bool cut_off = host_journal_read(dirs.keep, &cut, &why) == host_journal_state::whole;
  const std::set<std::string> own = cut_off ? host_cut_off_own(cut, read) : std::set<std::string>();
  if (dirs.keep >= 0 && !host_recover(dirs, stdout, nullptr)) {
    printf("[saves] %s was not %s: a restore cut off before stands in the way (named above), and no other starts "
           "over it\n",
           host_point_named(chosen_name).c_str(), preview ? "looked at" : "restored");
    return finish(1);
  }
  const char* verb = preview ? "looked at" : "restored";
  if (own.count(chosen_name)) {
    // The cut-off restore's own point holds the folder as the undo just left it: restoring it does nothing.
    printf("[saves] %s is the point the cut-off restore of %s made just before it, and the folder is as it holds it "
           "now: nothing was %s (to restore %s, give its name %s)\n",
           host_point_named(chosen_name).c_str(), host_point_named(cut.point).c_str(), verb,
           host_point_when(cut.point).c_str(), cut.point.c_str());
    return finish(1);
  }
  if (!own.empty() && !host_point_name_form(word)) {
    // Its point came first in the list: a number read before it was made means the next point now.
    printf("[saves] point %s was not %s: the restore of %s that was cut off had made %s, which moved every number "
           "by one; give the point's name, or the number vexa-game --restore-points lists now\n",
           port_pack_text(word).c_str(), verb, host_point_named(cut.point).c_str(),
           host_point_named(*own.begin()).c_str());
    return finish(1);
  }
  std::vector<host_point> points = host_points_read(dirs.keep);
  size_t index = points.size();
  for (size_t i = 0; i < points.size(); i++)
    if (points[i].name == chosen_name) index = i;
  if (index == points.size()) {
    printf("[saves] no restore point is named %s: %s holds no such point now (vexa-game --restore-points lists them)\n",
           port_pack_text(chosen_name).c_str(), port_pack_text(folder).c_str());
    return finish(1);
  }
  const host_point chosen = points[index];
  const std::string named = host_point_named(chosen.name);
  host_restore_plan plan = host_plan(dirs, points, index + 1);
  for (const std::string& line : plan.refused) printf("%s\n", line.c_str());
  const std::string unwritable = host_journal_unwritable(host_journal_of(chosen.name, chosen.name, plan));
  if (!unwritable.empty()) {
    printf("[saves] %s was not %s, nothing changed: the list a restore keeps of the files it changes could not be "
           "read back (%s)\n", named.c_str(), verb, unwritable.c_str());
    return finish(1);
  }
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
    host_points_migrate(dirs, stdout);
    points = host_points_read(dirs.keep);
  }
  host_point before;
  // Read before anything moves: whose the bytes the restore replaces are, and what it leaves.
  const host_left_view left_view = host_left_view_read(dirs.keep);
  host_journal journal;  // as written: a restore that fails part way undoes it
  if (plan.put_back + plan.set_aside > 0) {
    // Begun before its point exists: a restore cut off from here on is told as one, its point
    // never taken for a point to restore.
    const time_t at = time(nullptr);
    journal = host_journal_begun(dirs, chosen.name, at);
    if (int e = host_at_write_whole(dirs.keep, host_journal_name, host_journal_text(journal))) {
      printf("[saves] %s was not restored, nothing changed: its list could not be written in %s (%s)\n", named.c_str(),
             port_pack_text(folder + "/" + host_keep_folder_name).c_str(), strerror(e));
      return finish(1);
    }
    if (int e = host_keep_before_restore(dirs, &plan, left_view, host_player_versions(dirs.keep, points), at, &before)) {
      unlinkat(dirs.keep, host_journal_name, 0);
      // A point its reader would refuse is never written: the words say which bound it passes.
      const std::string why = e == EOVERFLOW ? host_point_unwritable(before) : strerror(e);
      printf("[saves] %s was not restored, nothing changed: the files in %s now could not be kept in %s (%s)\n",
             named.c_str(), port_pack_text(folder).c_str(),
             port_pack_text(folder + "/" + host_keep_folder_name).c_str(), why.c_str());
      return finish(1);
    }
    host_restore_step(2);
    journal = host_journal_of(chosen.name, before.name, plan);
    if (int e = host_at_write_whole(dirs.keep, host_journal_name, host_journal_text(journal))) {
      // Nothing was restored: the point made for it would only stand as a newer undo of nothing.
      host_point_remove(dirs, before.name);
      unlinkat(dirs.keep, host_journal_name, 0);
      printf("[saves] %s was not restored, nothing changed: its list could not be written in %s (%s)\n", named.c_str(),
             port_pack_text(folder + "/" + host_keep_folder_name).c_str(), strerror(e));
      return finish(1);
    }
    printf("[saves] the folder as it stands now is kept as %s, just before a restore\n",
           host_point_named(before.name).c_str());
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
      size_t undone_files = 0, kept = 0, failed = host_undo(dirs, journal, stdout, &undone_files, &kept);
      printf("[saves] %s was not restored: %s could not be %s, and %s\n", named.c_str(), name.c_str(),
             item.action == host_restore_action::set_aside ? "set aside" : "put back",
             failed ? "some files could not be put back as they were (named above; the next restore or boot tries again)"
             : kept ? "every file is as it was before but those left as they are (named above), no restore point dropped"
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
    // What the restore left is no run's doing: the next boot with a pack tells a run between by
    // bytes no boot with a pack nor this restore left.
    std::map<std::string, std::string> changed;
    for (const host_restore_item& item : plan.items)
      if (item.action != host_restore_action::left)
        changed[item.rel] = item.action == host_restore_action::set_aside ? "" : item.digest;
    // A list the restore could not bring up to date no longer says what the folder holds: it goes,
    // so the next boot with a pack is in doubt and takes every save for the player's, as after a
    // boot that could not write it.
    std::string unwritable;
    if (int e = host_left_note_restored(dirs.keep, left_view, changed,
                                        host_player_versions(dirs.keep, host_points_read(dirs.keep)), &unwritable)) {
      const int gone = unlinkat(dirs.keep, host_pack_left_name, 0) == 0 || errno == ENOENT ? 0 : errno;
      const std::string why = unwritable.empty() ? strerror(e) : unwritable;
      if (!gone)
        printf("[saves] %s/%s could not be written (%s): it is removed, and the next boot with a gameplay pack "
               "takes every save for yours\n",
               host_keep_folder_name, host_pack_left_name, why.c_str());
      else
        printf("[saves] %s/%s could not be written (%s) nor removed (%s): the next boot with a gameplay pack takes "
               "the files this restore put back for yours but for those the list names as a pack's\n",
               host_keep_folder_name, host_pack_left_name, why.c_str(), strerror(gone));
    }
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

// The stored copies that no readable point, the player's list nor the journal (as read whole, else
// empty) names.
size_t host_unnamed_copies(const host_keep_dirs& dirs, const std::vector<host_point>& points,
                           const std::set<std::pair<std::string, std::string>>& player, const host_journal& journal) {
  std::set<std::string> named;
  for (const auto& v : player) named.insert(v.second);
  for (const host_point& p : points)
    for (const auto* list : {&p.files, &p.versions})
      for (const host_point_entry& e : *list) named.insert(e.digest);
  for (const host_journal_item& item : journal.items) named.insert({item.before, item.after});
  size_t n = 0;
  if (dirs.store >= 0)
    for (const std::string& name : host_at_names(dirs.store)) n += host_is_digest(name) && !named.count(name);
  return n;
}

}  // namespace

int host_save_lock_restore(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Boots share the hold, a restore has it alone: a shared hold that can be had now means a game.
    bool game = flock(fd, LOCK_SH | LOCK_NB) == 0;
    close(fd);
    printf(game ? "[saves] the game is running on this save folder: quit it first\n"
                : "[saves] another restore is running on this save folder: try again when it is done\n");
    return -2;
  }
  return fd;
}

void host_save_lock_release(int fd) {
  if (fd >= 0) close(fd);
}

void (*host_restore_step_reached)(int step) = nullptr;

void host_restore_recover(int save_fd, FILE* out) {
  host_keep_dirs dirs;
  if (host_keep_open(save_fd, false, &dirs) != 0) return;
  host_recover(dirs, out, nullptr);
  host_keep_close(&dirs);
}

// The words beside a point whose restore is known to give back the saves of a moment the player
// knows: its own history decides, never a match over the bytes of files the launcher rewrites.
constexpr const char host_tag_before_any[] = "your saves from before any pack";
constexpr const char host_tag_without[] = "your saves as you last played without a pack";

// Of the points of unknown history (older layouts, earlier builds), the oldest one marked: the
// oldest whose restore gives every file of the player's list that a boot with a pack changed
// (some boot's point lists it) a player's version and puts back no other bytes. Its index among
// plans, or plans.size() for none. A file no boot's point lists (plugins.json, which the launcher
// rewrites between runs) is no pack's doing, and says nothing.
size_t host_players_point(const host_keep_dirs& dirs, const std::vector<host_point>& points,
                          const std::vector<host_restore_plan>& plans, const std::vector<bool>& may,
                          const host_versions& player, host_plan_seen* seen) {
  std::set<std::string> packs_changed;
  for (const host_point& p : points)
    for (const auto* list : {&p.files, &p.versions})
      for (const host_point_entry& e : *list)
        if (p.kind != host_point_kind::restore) packs_changed.insert(e.rel);
  std::set<std::string> files;
  for (const auto& v : player)
    if (host_restore_name_of(v.first) == host_restore_name::file && packs_changed.count(v.first)) files.insert(v.first);
  for (size_t n = plans.size(); n-- > 0 && !files.empty();) {
    if (!may[n]) continue;
    std::map<std::string, std::string> after;  // what the restore leaves each file it plans holding
    bool others = false;
    for (const host_restore_item& item : plans[n].items) {
      after[item.rel] = item.action == host_restore_action::set_aside ? "" : item.digest;
      others = others || (item.action == host_restore_action::put_back && !player.count({item.rel, item.digest}));
    }
    bool every = !others;
    for (auto f = files.begin(); every && f != files.end(); ++f) {
      auto it = after.find(*f);
      bool other = false;
      int walk = 0;
      const std::string bytes = it != after.end() ? it->second : host_now(dirs.save, *f, &other, &walk, seen);
      every = !bytes.empty() && !other && player.count({*f, bytes});
    }
    if (every) return n;
  }
  return plans.size();
}

// A tag withheld because a point that cannot be read crosses it: the tag, the point it would
// stand on, and the unread point's file.
struct host_tag_doubt {
  std::string tag;
  size_t point;
  host_keep_unread unread;
};

// The words beside each point of plans (points 1..N, newest first), "" for none. Restoring a point
// gives each file the bytes the oldest point at or after it that lists the file found: the folder
// as it stood at the point's start, unless a point between was made after a boot that may have
// changed the file unseen (one without a pack, or one nothing says of). So "from before any pack"
// is the first boot with a pack whose restore is so whole; "as you last played without a pack" the
// newest point made after a boot without one, while the last boot had a pack and its restore is
// whole. A tag stands only where every point it depends on was read: a point newer than it may list
// files its restore leaves as a pack left them, or follow a run without a pack, and the match over
// points of unknown history reads every point's list. A tag such a point crosses is withheld, on
// doubts.
std::vector<std::string> host_point_tags(const host_keep_dirs& dirs, const std::vector<host_point>& points,
                                         const std::vector<host_restore_plan>& plans, const host_versions& player,
                                         const std::vector<host_keep_unread>& unread,
                                         std::vector<host_tag_doubt>* doubts, host_plan_seen* seen) {
  const size_t none = static_cast<size_t>(-1);
  std::vector<std::string> tags(points.size());
  std::vector<bool> whole(points.size()), whole_by_sure(points.size()), unknown(points.size());
  std::map<std::string, size_t> oldest_listing;  // a file -> the oldest point so far that lists it
  size_t any_unseen = none, sure_unseen = none;  // the oldest point so far made after a boot that may have changed a file
  bool first_known = false;
  for (size_t i = 0; i < points.size(); i++) {
    for (const host_point_entry& e : points[i].files)
      if (host_restore_name_of(e.rel) == host_restore_name::file) oldest_listing[e.rel] = i;
    size_t newest_kept = none;  // the newest point whose bytes the restore of points[i] puts back
    for (const auto& [rel, k] : oldest_listing) newest_kept = std::min(newest_kept, k);
    // Points newer than i that may follow unseen changes: the restore is whole unless one is at
    // or older than a point whose bytes it puts back.
    const bool refused = !plans[i].refused.empty();
    whole[i] = !refused && (any_unseen == none || any_unseen < newest_kept);
    whole_by_sure[i] = !refused && (sure_unseen == none || sure_unseen < newest_kept);
    const host_point_history h = points[i].history;
    unknown[i] = h == host_point_history::unknown;
    first_known = first_known || h == host_point_history::first;
    if (h != host_point_history::after_pack) any_unseen = i;
    if (h == host_point_history::after_none || h == host_point_history::first) sure_unseen = i;
  }
  // The unread point that crosses the tag of points[i] (newer than it, or any for a match), or none.
  auto crossing = [&](size_t i, bool any) -> const host_keep_unread* {
    for (const host_keep_unread& u : unread) {
      const std::string name = u.file.substr(0, u.file.find('/'));
      if (host_point_sequence(name) && (any || host_point_name_older(points[i].name, name))) return &u;
    }
    return nullptr;
  };
  auto give = [&](size_t i, const char* tag, bool any) {
    if (const host_keep_unread* u = crossing(i, any))
      doubts->push_back({tag, i, *u});
    else
      tags[i] = tag;
  };
  for (size_t i = points.size(); i-- > 0;)
    if (points[i].history == host_point_history::first && whole[i]) {
      give(i, host_tag_before_any, false);
      break;
    }
  // Where the first boot with a pack came before this build, the points that may be it are judged
  // by the bytes their restore gives, and by no point made after a boot without a pack.
  if (!first_known) {
    std::vector<bool> may(points.size());
    for (size_t i = 0; i < points.size(); i++) may[i] = unknown[i] && whole_by_sure[i];
    const size_t n = host_players_point(dirs, points, plans, may, player, seen);
    if (n < points.size()) give(n, host_tag_before_any, true);
  }
  // "Last" holds only while no run without a pack came after it: the folder is as the last boot
  // with a pack (or a restore since) left it.
  if (host_left_standing(host_left_view_read(dirs.keep), host_save_versions(dirs.save, "", host_keep_files_max)))
    for (size_t i = 0; i < points.size(); i++) {
      const host_point_history h = points[i].history;
      if (h == host_point_history::after_pack) continue;
      if (h == host_point_history::after_none && whole[i] && tags[i].empty()) give(i, host_tag_without, false);
      break;
    }
  return tags;
}

int host_restore_points_list(const char* save) {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  bool resolved;
  const std::string folder = host_folder_of(save, &resolved);
  // A list is no change: it runs beside a game, and finishes a restore cut off only when alone.
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool alone = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
  host_keep_dirs dirs;
  const int opened = fd >= 0 ? host_keep_open(fd, false, &dirs) : 0;
  if (opened && opened != ENOENT) {
    printf("%s\n", host_keep_unopened(folder, opened).c_str());
    close(fd);
    return 0;
  }
  if (alone && dirs.keep >= 0) host_recover(dirs, stdout, nullptr);
  std::vector<host_keep_unread> unread;
  std::vector<host_point> points = host_points_read(dirs.keep, &unread);
  const auto player = host_player_versions(dirs.keep, points, &unread);
  host_journal journal;
  std::string why;
  host_journal_state journal_state = host_journal_read(dirs.keep, &journal, &why);
  if (!alone && journal_state != host_journal_state::absent)
    printf("[saves] a restore was cut off on %s, and is finished once no game runs on the folder (by the next "
           "restore, preview or boot)\n",
           port_pack_text(folder).c_str());
  // Its own points, told as the cut-off restore's until it is finished: none is one to restore.
  const std::set<std::string> own =
      journal_state == host_journal_state::whole ? host_cut_off_own(journal, points) : std::set<std::string>();
  host_plan_seen seen;
  std::vector<host_restore_plan> plans;
  for (size_t n = 1; n <= points.size(); n++) plans.push_back(host_plan(dirs, points, n, &seen));
  std::vector<host_tag_doubt> doubts;
  const std::vector<std::string> tags = host_point_tags(dirs, points, plans, player, unread, &doubts, &seen);
  for (const host_keep_unread& u : unread)
    printf("[saves] %s: %s\n", host_unread_text({u}).c_str(),
           u.file == host_player_list_name
               ? "the copies of the player's saves stay kept"
               : "its point is not listed, and the copies it names stay kept");
  for (const host_tag_doubt& d : doubts)
    printf("[saves] no point is marked as %s: point %zu (%s) would be, but %s, and what it lists may change "
           "what restoring point %zu gives\n",
           d.tag.c_str(), d.point + 1, points[d.point].name.c_str(), host_unread_text({d.unread}).c_str(), d.point + 1);
  const size_t unnamed = host_unnamed_copies(dirs, points, player, journal);
  if (unnamed)
    printf("[saves] %s/%s holds %s that no point listed here names: %s\n", host_keep_folder_name,
           host_store_folder_name, unnamed == 1 ? "1 kept copy" : (std::to_string(unnamed) + " kept copies").c_str(),
           unread.empty() ? "the next prune takes those no point needs" : "they stay while any point cannot be read");
  if (points.empty() && unread.empty() && !unnamed)
    printf("[saves] no restore points: %s holds no saves kept while a gameplay pack was loaded\n",
           port_pack_text(folder).c_str());
  else if (points.empty())
    printf("[saves] no restore point can be read in %s: what %s holds is named above, and stays kept\n",
           port_pack_text(folder).c_str(), host_keep_folder_name);
  for (size_t n = 1; n <= points.size(); n++) {
    const host_restore_plan& plan = plans[n - 1];
    // A file whose kept copy is gone or changed differs all the same: it cannot be put back.
    const size_t refused = plan.refused.size(), differ = plan.put_back + plan.set_aside + refused;
    const std::string cannot = refused ? " (" + std::to_string(refused) + " cannot be put back)" : "";
    const std::string tag = tags[n - 1].empty() ? "" : "; " + tags[n - 1];
    const std::string what = own.count(points[n - 1].name)
                                 ? "just before a restore of " + port_pack_text(journal.point) + " that was cut off"
                                 : host_point_what(points[n - 1]);
    printf("[saves] point %zu (%s): %s, %s, %zu %s from the folder now%s%s\n", n, points[n - 1].name.c_str(),
           host_point_when(points[n - 1].name).c_str(), what.c_str(), differ,
           differ == 1 ? "file differs" : "files differ", cannot.c_str(), tag.c_str());
  }
  host_keep_close(&dirs);
  if (fd >= 0) close(fd);
  return 0;
}

int host_saves_restore(const char* save, const char* point) { return host_restore_run(save, point, false); }
int host_saves_preview(const char* save, const char* point) { return host_restore_run(save, point, true); }

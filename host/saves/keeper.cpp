#include "host/saves/keeper.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/resolve_path.h"
#include "host/saves/files_at.h"
#include "host/saves/lock.h"
#include "host/saves/pack_left.h"
#include "host/saves/run_files.h"
#include "port/plugins/pack_text.h"

namespace {

// What the boot's first change finds, judged before anything is kept and written once the
// boot's point stands (host_record_found): a boot that keeps no change leaves the mark and the
// lists as it found them, so the boot after it judges the folder as this one did.
struct host_found {
  host_versions add;     // for player.txt
  host_versions theirs;  // the player's among the saves now
  host_versions now;
  host_mark_state mark = host_mark_state::none;
  host_kept_state left_state = host_kept_state::absent;
  std::vector<host_keep_unread> left_unread;
};
struct host_keeper_state {
  std::string save;     // resolved
  std::string plugins;  // resolved
  std::string keep;     // save + "/before-packs"
  std::string pack;     // the gameplay pack the boot keeps for, "" when none
  time_t boot = 0;      // names the boot's point
  uint64_t bytes_max = host_points_bytes_max;
  int save_fd = -1;
  host_keep_dirs dirs;  // opened at the boot's first change
  bool opened = false;
  bool refused = false;      // the module's packs are read with none taken: the boot plays without one
  bool made = false;   // the point exists
  bool unread_said = false;  // a prune said it removes nothing while a kept list cannot be read
  host_pack_left left;       // what the boot leaves, as pack-left.txt says once written
  bool left_kept = false;    // the boot records what it leaves (its first change is past, its pack not refused)
  bool left_said = false;    // pack-left.txt could not be written, said once
  bool drop_said = false;    // an earlier boot's pack-left.txt could not be removed, said once
  bool mark_due = false;     // the mark this boot leaves waits for its list, or for its first kept change
  std::map<int, std::string> writing;  // descriptors opened for writing -> the path the module gave
  uint64_t total = 0;  // bytes under before-packs, this boot's growth included
  int hold = -1;       // on the point's folder, against another game's prune
  host_point point;
  host_point_history history = host_point_history::unknown;  // of the boot's point, read at its first change
  std::set<std::pair<std::string, std::string>> listed;  // (file, digest or "") the point lists
  host_versions player;  // the player's versions, player.txt's and those the boot takes for the player's
  host_found found;      // at the boot's first change
};
host_keeper_state host_keeper;

// One judgement with the restore's plan and the journal's reader: what no restore touches (the kept
// copies, the packs' folder, the run's own files) is never kept either.
bool host_not_kept(const std::string& real) {
  if (real.size() <= host_keeper.save.size() || !host_path_within(real, host_keeper.save)) return false;
  return host_restore_name_of(real.substr(host_keeper.save.size() + 1)) != host_restore_name::file;
}

// Every regular file below dir (rel below the save folder), as the keeper's walk sees them.
void host_list_files(int dir, const std::string& rel, std::vector<std::string>* out) {
  host_at_walk(dir, rel, host_keep_depth_max, [out](int, const std::string&, const std::string& below, const struct stat& st) {
    if (out->size() >= host_keep_files_max || host_not_kept(host_keeper.save + "/" + below)) return false;
    if (S_ISREG(st.st_mode)) out->push_back(below);
    return true;
  });
}

const char* host_change_words(host_save_change change) {
  switch (change) {
    case host_save_change::write:
      return "written";
    case host_save_change::remove:
      return "removed";
    case host_save_change::rename_from:
      return "renamed";
    case host_save_change::rename_onto:
      return "replaced";
  }
  return "changed";
}

bool host_open_save() {
  if (host_keeper.save_fd < 0) host_keeper.save_fd = open(host_keeper.save.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return host_keeper.save_fd >= 0;
}

// A name of the keep folder that cannot be read for sure (why) is said and set aside, so that only
// this boot is in doubt of it: what this boot makes of it (then), and whether it was set aside. A
// folder set aside counts toward the kept copies' bound until the player removes it, and its line
// says so.
bool host_set_aside_kept(int keep, const char* name, const std::string& why, const char* then) {
  const std::string named = std::string(host_keep_folder_name) + "/" + name;
  int dir = host_at_folder(keep, name, false);
  const std::string holds = dir >= 0 ? " (it holds " + host_bytes_text(host_at_bytes(dir, host_keep_depth_max)) +
                                           ", which count toward the " + host_bytes_text(host_keeper.bytes_max) +
                                           " the kept copies may hold until you remove it)"
                                     : "";
  if (dir >= 0) close(dir);
  std::string aside;
  int error = host_kept_set_aside(keep, name, host_keeper.boot, &aside);
  if (error)
    fprintf(stderr, "[saves] %s cannot be read for sure (%s) nor set aside (%s): %s, and so does every boot until it is "
            "removed\n", named.c_str(), why.c_str(), strerror(error), then);
  else
    fprintf(stderr, "[saves] %s cannot be read for sure (%s): %s; it is set aside as %s/%s, as it stood%s\n",
            named.c_str(), why.c_str(), then, host_keep_folder_name, port_pack_text(aside).c_str(), holds.c_str());
  return !error;
}

// Why the mark is in doubt.
std::string host_mark_why(int keep) {
  struct stat st;
  return host_keep_why(fstatat(keep, host_pack_mark_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ? errno
                       : S_ISDIR(st.st_mode)                                          ? EISDIR
                       : S_ISLNK(st.st_mode)                                          ? ELOOP
                                                                                      : EINVAL);
}

// The mark that this boot has a pack, once it is due.
void host_write_mark(int keep) {
  if (!host_keeper.mark_due) return;
  host_keeper.mark_due = false;
  if (int e = host_at_write_whole(keep, host_pack_mark_name, ""))
    fprintf(stderr,
            "[saves] %s/%s cannot be written (%s): the next boot with a gameplay pack takes this one for a boot "
            "without a pack, and what it leaves for yours\n",
            host_keep_folder_name, host_pack_mark_name, host_keep_why(e).c_str());
}

// A boot that changes saves while its list cannot be written leaves its mark with no list beside
// it, which the next boot with a pack reads as the doubt it is: a list an earlier boot wrote would
// be read as this one's word. The list goes before the change does.
void host_drop_left(int keep) {
  if (unlinkat(keep, host_pack_left_name, 0) != 0 && errno != ENOENT) {
    const int error = errno;
    host_pack_left earlier;
    if (!host_keeper.drop_said && host_pack_left_read(keep, &earlier) == host_kept_state::whole) {
      host_keeper.drop_said = true;
      fprintf(stderr,
              "[saves] %s/%s, as an earlier boot left it, cannot be removed (%s): the next boot with a gameplay pack "
              "takes what this boot changes for yours, and what that list names a pack's for a pack's\n",
              host_keep_folder_name, host_pack_left_name, strerror(error));
    }
  }
  host_write_mark(keep);
}

// pack-left.txt as the boot keeps it, then the mark that waits for it; a write that fails is said
// once.
void host_write_left(int keep) {
  std::string unwritable;
  int error = host_pack_left_write(keep, host_keeper.left, &unwritable);
  if (!error) {
    host_write_mark(keep);
    return;
  }
  // Only reached once the boot's point stands, so its change goes through: no earlier list may
  // stand for what this boot leaves.
  host_drop_left(keep);
  if (host_keeper.left_said) return;
  host_keeper.left_said = true;
  fprintf(stderr,
          "[saves] %s/%s cannot be written (%s): once this boot changes a save, the next boot with a gameplay pack "
          "cannot tell what it left, and takes every save for yours\n",
          host_keep_folder_name, host_pack_left_name, unwritable.empty() ? strerror(error) : unwritable.c_str());
}

// Called at the boot's first change, when no file has changed yet. After a boot without a pack
// (no mark, or one in doubt) the save folder's files are the player's, as that run left them; after
// a boot with a pack, those whose bytes no boot with a pack wrote (pack-left.txt: changed by a run
// that could not remove the mark, the launcher or by hand) are. Where that list cannot be read, or
// none stands beside the mark (a folder of an earlier build, or a boot that could not write it),
// they all are: the boot before is in doubt. All of them go to player.txt. The older layouts made
// no mark: where they kept a file, their oldest copy is what the player had, and the folder may
// hold what their packs left; both count. Versions a boot in doubt flagged in its point are added
// too, now that the list can be written. The point's history is judged here, by the folder as it
// stands.
void host_judge_found(int keep, const std::vector<host_point>& points) {
  host_found& f = host_keeper.found;
  f = {};
  f.add = host_older_player_versions(points);
  const host_versions flagged = host_flagged_versions(points);
  f.add.insert(flagged.begin(), flagged.end());
  const host_point_history by_mark = host_point_history_now(keep, points);
  const host_left_view view = host_left_view_read(keep, &f.left_unread);
  f.mark = view.mark;
  f.left_state = view.state;
  f.now = host_save_versions(host_keeper.save_fd, "", host_keep_files_max);
  for (const auto& v : f.now)
    if (!host_left_by_pack(view, v.first, v.second)) f.theirs.insert(v);
  const bool listed = f.left_state == host_kept_state::whole;
  host_keeper.history =
      host_pack_left_history(f.left_state, listed && host_pack_left_differs(view.left, f.now), f.mark, by_mark);
  f.add.insert(f.theirs.begin(), f.theirs.end());
}

// Once the boot's first point stands, before its change goes through: what the judgement found is
// written. Versions player.txt cannot take stay the player's for this boot's point (flagged there)
// and in pack-left.txt, so the next boot counts them so again. Then pack-left.txt is written as the
// folder stands, and once it is, the mark that this boot has a pack, whatever became of player.txt.
// A boot whose list cannot be written leaves its mark with no list beside it (host_drop_left).
void host_record_found(int keep) {
  const host_found& f = host_keeper.found;
  const bool set_aside = f.mark == host_mark_state::doubt &&
                         host_set_aside_kept(keep, host_pack_mark_name, host_mark_why(keep),
                                             "this boot takes the saves as they are now for yours");
  if (f.left_state == host_kept_state::unreadable)
    fprintf(stderr, "[saves] %s: every save counts as yours at this boot, and the list is written anew\n",
            host_unread_text(f.left_unread).c_str());
  else if (f.mark == host_mark_state::had && f.left_state == host_kept_state::absent)
    fprintf(stderr,
            "[saves] %s/%s stands without %s/%s (a folder of an earlier build, or a boot that could not write it): "
            "every save counts as yours at this boot, and the list is written anew\n",
            host_keep_folder_name, host_pack_mark_name, host_keep_folder_name, host_pack_left_name);
  std::vector<host_keep_unread> unread;
  std::string unwritable;
  int error = host_player_list_add(keep, f.add, &unread, &unwritable);
  const std::string list = std::string(host_keep_folder_name) + "/" + host_player_list_name;
  if (error)
    fprintf(stderr,
            "[saves] %s: while it cannot be written, the saves this boot takes for yours (%s) stay yours: the restore "
            "point of this boot flags each it keeps, and the next boot with a pack counts them yours again\n",
            !unread.empty()       ? host_unread_text(unread).c_str()
            : error == EOVERFLOW ? (list + " is not added to (" + unwritable + ")").c_str()
                                 : (list + " cannot be written (" + host_keep_why(error) + ")").c_str(),
            host_files_count(f.theirs.size()).c_str());
  // A boot whose pack was refused plays without it: what it leaves is the player's, and the next
  // boot with one looks again.
  if (host_keeper.refused) return;
  host_keeper.left.clear();
  for (const auto& [rel, digest] : f.now) host_keeper.left[rel] = {digest, f.theirs.count({rel, digest}) > 0};
  host_keeper.left_kept = true;
  // A folder at the list's name is no list, and no write replaces it.
  struct stat st;
  if (f.left_state == host_kept_state::unreadable &&
      fstatat(keep, host_pack_left_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
    host_set_aside_kept(keep, host_pack_left_name, host_keep_why(EISDIR), "every save counts as yours at this boot");
  host_keeper.mark_due = f.mark != host_mark_state::had || set_aside;
  host_write_left(keep);
}

// The keep folder at the boot's first change: the older layouts moved into the store, the
// player's versions read, the bytes there counted. Litter waits for a prune that reads all.
int host_open_keep() {
  if (host_keeper.opened) return 0;
  if (!host_open_save()) return errno;
  if (int e = host_keep_open(host_keeper.save_fd, true, &host_keeper.dirs)) return e;
  host_judge_found(host_keeper.dirs.keep, host_points_read(host_keeper.dirs.keep));
  host_points_migrate(host_keeper.dirs, stderr);
  host_keeper.player = host_player_versions(host_keeper.dirs.keep, host_points_read(host_keeper.dirs.keep));
  host_keeper.player.insert(host_keeper.found.add.begin(), host_keeper.found.add.end());
  host_keeper.total = host_keep_bytes(host_keeper.dirs);
  host_keeper.opened = true;
  return 0;
}

uint64_t host_keeper_prune(uint64_t need) {
  host_prune_spare spare;
  spare.running = host_keeper.made ? &host_keeper.point : nullptr;
  spare.unread_said = &host_keeper.unread_said;
  uint64_t total = host_points_prune(host_keeper.dirs, spare, need, host_keeper.bytes_max, stderr);
  // A version the prune dropped from the boot's point is kept again when the file holds it again.
  host_keeper.listed.clear();
  for (const auto* list : {&host_keeper.point.files, &host_keeper.point.versions})
    for (const host_point_entry& e : *list) host_keeper.listed.insert({e.rel, e.digest});
  return total;
}

// Keeps what rel below the save folder holds now, unless the point lists exactly that: 0 or the
// errno, after the line saying so.
int host_keep_one(const std::string& rel, host_save_change change) {
  const std::string pack = port_pack_text(host_keeper.pack), name = port_pack_text(rel);
  std::string leaf;
  int parent = host_open_save() ? host_at_parent(host_keeper.save_fd, rel, false, &leaf) : -ENOENT;
  struct stat st;
  bool present = parent >= 0 && host_at_stat(parent, leaf, &st);
  if (present && !S_ISREG(st.st_mode)) {
    close(parent);
    return 0;
  }
  uint64_t size = 0;
  std::string digest = present ? host_at_digest(parent, leaf, &size) : "";
  int error = present && digest.empty() ? EIO : 0;
  auto done = [&](int e) {
    if (parent >= 0) close(parent);
    return e;
  };
  if (!error && host_keeper.listed.count({rel, digest})) return done(0);
  const host_point_entry* found = nullptr;
  for (const host_point_entry& e : host_keeper.point.files)
    if (e.rel == rel) found = &e;
  const bool first = !found;
  // A file that changes for the first time states what the point found; its later bytes are
  // versions. A file that is absent once it has been seen leaves nothing to keep, and a file made
  // during the boot that leaves its name (the game's NAME.tmp renamed onto NAME) lives on in the
  // file it became, which is kept when that changes.
  if (!error && !present && !first) return done(0);
  if (!error && change == host_save_change::rename_from && found && found->digest.empty()) return done(0);
  if (!error) error = host_open_keep();
  // Shared on the store from the copy's put until its point names it: another game's prune, alone
  // on the store, sees either no copy or a named one.
  bool locked = false;
  if (!error && present) {
    struct stat stored;
    bool held = host_keeper.dirs.store >= 0 && host_at_stat(host_keeper.dirs.store, digest, &stored);
    // A pack that writes a file every frame fills no disk: past the bound, after the prune, its
    // changes are refused. A file bigger than the bound can never be kept: no point goes for it.
    if (!held && size > host_keeper.bytes_max) error = EFBIG;
    if (!error && !held && host_keeper.total + size > host_keeper.bytes_max)
      host_keeper.total = host_keeper_prune(size);
    if (!held && host_keeper.total + size > host_keeper.bytes_max) error = EFBIG;
    uint64_t added = 0;
    if (!error) error = host_store_lock(host_keeper.dirs, false);
    locked = !error;
    if (!error) error = host_store_put(host_keeper.dirs, parent, leaf, &digest, &added);
    host_keeper.total += added;
  }
  host_point_entry entry{rel, digest, "", !digest.empty() && host_keeper.player.count({rel, digest}) > 0};
  // An entry that would put the point's list past its reader's bound is never written (EOVERFLOW):
  // the change is refused, as one whose bytes cannot be kept, and the point keeps the list it had.
  std::string unwritable;
  bool made_now = false;
  if (!error && !host_keeper.made) {
    host_keeper.point = {};
    host_keeper.point.kind = host_point_kind::boot;
    host_keeper.point.pack = host_keeper.pack;
    host_keeper.point.history = host_keeper.history;
    host_keeper.point.files.push_back(entry);
    error = host_point_make(host_keeper.dirs, host_keeper.boot, &host_keeper.point);
    if (error == EOVERFLOW) unwritable = host_point_unwritable(host_keeper.point);
    if (error) host_keeper.point = {};
    host_keeper.made = made_now = !error;
    // A save folder made during the boot is held from its first point on.
    if (!error) host_save_lock_boot_late();
    if (!error) host_keeper.hold = host_point_hold(host_keeper.dirs.keep, host_keeper.point.name, false);
    // The change goes through: what the boot found is the folder's word from now on.
    if (!error) host_record_found(host_keeper.dirs.keep);
  } else if (!error) {
    auto& list = first ? host_keeper.point.files : host_keeper.point.versions;
    list.push_back(entry);
    error = host_point_write(host_keeper.dirs, host_keeper.point);
    if (error == EOVERFLOW) unwritable = host_point_unwritable(host_keeper.point);
    if (error) list.pop_back();
  }
  if (locked) host_store_unlock(host_keeper.dirs);
  if (error) {
    std::string why = strerror(error);
    if (error == ELOOP) why = "a link stands where a folder of it should be, and nothing is kept through a link";
    if (!unwritable.empty()) why = "the list of the boot's restore point would be refused by the game's reader: " + unwritable;
    if (error == EFBIG && size > host_keeper.bytes_max)
      why = "it holds " + host_bytes_text(size) + ", more than the " + host_bytes_text(host_keeper.bytes_max) +
            " the kept copies may hold";
    else if (error == EFBIG)
      why = "the kept copies hold " + host_bytes_text(host_keeper.total) + " of the " +
            host_bytes_text(host_keeper.bytes_max) +
            " they may, and what is left are the saves from before any pack and the points in use";
    fprintf(stderr,
            "[saves] %s was not %s: gameplay pack %s is loaded, and the bytes the file holds could not be kept in %s "
            "(%s)\n",
            name.c_str(), host_change_words(change), pack.c_str(), port_pack_text(host_keeper.keep).c_str(),
            why.c_str());
    return done(error);
  }
  host_keeper.listed.insert({rel, digest});
  // Once the new point is listed it counts among the points, and the oldest may go.
  if (made_now) host_keeper.total = host_keeper_prune(0);
  if (!present) return done(0);
  const std::string where = std::string(host_keep_folder_name) + "/" + host_store_folder_name + "/" + digest;
  if (first)
    fprintf(stderr,
            "[saves] %s %s while gameplay pack %s is loaded: the boot's copy is kept in %s, in the restore point of %s "
            "(vexa-game --restore-saves %s puts it back)\n",
            name.c_str(), host_change_words(change), pack.c_str(), where.c_str(),
            host_point_when(host_keeper.point.name).c_str(), host_keeper.point.name.c_str());
  else
    fprintf(stderr,
            "[saves] %s %s while gameplay pack %s is loaded: the version it held is kept in %s (copy it back to have "
            "it again)\n",
            name.c_str(), host_change_words(change), pack.c_str(), where.c_str());
  return done(0);
}

}  // namespace

bool host_save_keeper_setup(const char* save, const char* plugins, uint64_t bytes_max) {
  host_save_keeper_reset();
  char cwd[PATH_MAX], real[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return false;
  if (!save || host_resolve_path(save, cwd, real, sizeof real) != 0) return false;
  host_keeper.save = real;
  host_keeper.keep = host_keeper.save + "/" + host_keep_folder_name;
  if (plugins && host_resolve_path(plugins, cwd, real, sizeof real) == 0) host_keeper.plugins = real;
  host_save_packs_folder(host_keeper.save, host_keeper.plugins);
  host_keeper.boot = time(nullptr);
  host_keeper.bytes_max = bytes_max;
  return true;
}

void host_save_keeper_reset() {
  if (host_keeper.hold >= 0) close(host_keeper.hold);
  host_keep_close(&host_keeper.dirs);
  if (host_keeper.save_fd >= 0) close(host_keeper.save_fd);
  host_keeper = {};
}

const char* host_save_keeper_folder() { return host_keeper.keep.c_str(); }

void host_save_keeper_pack(const char* id, const char* ran) {
  if (host_keeper.save.empty()) return;
  if (id && id[0]) {
    // The pack tried now is the boot's until it is refused: one refused before it left nothing.
    host_keeper.pack = id;
    return;
  }
  // None taken. Rule code that ran, or a change kept while a pack was tried, made it a boot with
  // that pack: what it changed stays kept, and what comes after is kept for it too.
  if (ran && ran[0])
    host_keeper.pack = ran;
  else if (host_keeper.made)
    host_keeper.pack = host_keeper.point.pack;
  else
    host_keeper.pack.clear();
  host_keeper.refused = true;
  // The boot plays without a pack (none enabled, or every one tried refused): the next boot with
  // one finds the saves as the player left them. Reached through the keep folder's own
  // descriptor: a before-packs that is a link leads nowhere.
  if (!host_open_save()) return;
  const std::string keep_name = port_pack_text(host_keeper.keep);
  int keep = host_at_folder(host_keeper.save_fd, host_keep_folder_name, false);
  if (keep == -ENOENT) return;
  if (keep < 0) {
    fprintf(stderr, "[saves] %s cannot be opened (%s): nothing is done in it\n", keep_name.c_str(),
            host_keep_why(-keep).c_str());
    return;
  }
  const host_mark_state mark = host_pack_mark_read(keep);
  // A mark that is no plain file goes aside, leaving none: the next boot with a pack takes the
  // saves as they are then for the player's, and the one after it trusts its own mark again.
  if (mark == host_mark_state::doubt)
    host_set_aside_kept(keep, host_pack_mark_name, host_mark_why(keep),
                        "it counts as no mark, and the next boot with a gameplay pack takes the saves as they are then "
                        "for yours");
  int error = mark == host_mark_state::had && unlinkat(keep, host_pack_mark_name, 0) != 0 ? errno : 0;
  host_pack_left left;
  const bool listed = error && host_pack_left_read(keep, &left) == host_kept_state::whole;
  close(keep);
  if (error && listed)
    fprintf(stderr,
            "[saves] %s/%s cannot be removed (%s): the next boot with a gameplay pack still takes the saves you make "
            "until then for yours, by what the last boot with a pack left, but is unsure whether a boot without a "
            "pack came before it\n",
            keep_name.c_str(), host_pack_mark_name, strerror(error));
  else if (error)
    fprintf(stderr,
            "[saves] %s/%s cannot be removed (%s): without a list of what the last boot with a pack left beside it, "
            "the next boot with a gameplay pack takes every save for yours, unsure whether a boot without a pack came "
            "before it\n",
            keep_name.c_str(), host_pack_mark_name, strerror(error));
}

namespace {

// path as the module gave it, below the save folder and kept: its name there.
bool host_kept_rel(const char* path, std::string* rel) {
  char cwd[PATH_MAX], buffer[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd) || host_resolve_path(path, cwd, buffer, sizeof buffer) != 0) return false;
  const std::string real = buffer;
  if (!host_path_within(real, host_keeper.save) || real == host_keeper.save || host_not_kept(real)) return false;
  *rel = real.substr(host_keeper.save.size() + 1);
  return true;
}

}  // namespace

int host_save_keep(const char* path, host_save_change change) {
  std::string rel;
  if (host_keeper.pack.empty() || host_keeper.save.empty() || !host_kept_rel(path, &rel)) return 0;
  // The file, or every file below a folder (a folder renamed or removed takes them along); a file
  // that does not exist yet is made by a write or a rename onto it.
  std::vector<std::string> due;
  struct stat st;
  std::string leaf;
  int parent = host_open_save() ? host_at_parent(host_keeper.save_fd, rel, false, &leaf) : -ENOENT;
  bool there = parent >= 0 && host_at_stat(parent, leaf, &st);
  if (parent >= 0) close(parent);
  if (!there) {
    if (change == host_save_change::write || change == host_save_change::rename_onto) due.push_back(rel);
  } else if (S_ISDIR(st.st_mode)) {
    int dir = host_at_folder(host_keeper.save_fd, rel, false);
    if (dir >= 0) host_list_files(dir, rel, &due);
    if (dir >= 0) close(dir);
  } else {
    due.push_back(rel);
  }
  for (const std::string& file : due)
    if (int e = host_keep_one(file, change)) return e;
  return 0;
}

void host_save_changed(const char* path) {
  std::string rel;
  if (!host_keeper.left_kept || host_keeper.refused || !host_kept_rel(path, &rel)) return;
  host_pack_left left;
  for (const auto& e : host_keeper.left)
    if (!host_path_within(e.first, rel)) left.insert(e);
  for (const auto& [file, digest] : host_save_versions(host_keeper.save_fd, rel, host_keep_files_max)) left[file] = {digest, false};
  if (left.size() == host_keeper.left.size() &&
      std::equal(left.begin(), left.end(), host_keeper.left.begin(), [](const auto& a, const auto& b) {
        return a.first == b.first && a.second.digest == b.second.digest && a.second.player == b.second.player;
      }))
    return;
  host_keeper.left = std::move(left);
  host_write_left(host_keeper.dirs.keep);
}

void host_save_opened(int fd, const char* path) {
  if (!host_keeper.pack.empty() && !host_keeper.save.empty()) host_keeper.writing[fd] = path;
}

void host_save_closed(int fd) {
  auto it = host_keeper.writing.find(fd);
  if (it == host_keeper.writing.end()) return;
  const std::string path = it->second;
  host_keeper.writing.erase(it);
  host_save_changed(path.c_str());
}

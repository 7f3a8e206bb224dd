/*
 * Records what a boot with a pack left in the save folder, a digest and an owner (player or pack)
 * for each path, and compares it with what lies there now. host_left_view_read gathers the pack
 * mark and the list into one view; the functions that take that view act on it only when the mark
 * says a pack was had and the list was read whole. host_save_versions supplies the digests of the
 * present files.
 */
#include "host/saves/pack_left.h"

#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "host/saves/files_at.h"
#include "host/saves/run_files.h"

namespace {

constexpr const char host_pack_left_head[] = "vexa pack left 1";
constexpr const char host_left_player[] = "player";
constexpr const char host_left_pack[] = "pack";
// Written by the launcher alone (the packs turned on), never by the game.
constexpr const char host_launcher_list_name[] = "plugins.json";

// What a run between could have changed: the save folder's files but plugins.json, by digest.
std::map<std::string, std::string> host_run_changed(const host_versions& versions) {
  std::map<std::string, std::string> out;
  for (const auto& [rel, digest] : versions)
    if (rel != host_launcher_list_name && host_restore_name_of(rel) == host_restore_name::file) out[rel] = digest;
  return out;
}

}  // namespace

// Adds to what out already holds, replacing the entry of a path the list names. The state is
// returned beside the entries, so a caller must look at it before relying on them.
host_kept_state host_pack_left_read(int keep_fd, host_pack_left* out, std::vector<host_keep_unread>* unread) {
  std::vector<host_digest_line> lines;
  const host_kept_state state =
      host_digest_list_read(keep_fd, host_pack_left_name, host_pack_left_head,
                            "its first line is no list of what a boot with a pack left",
                            {host_left_player, host_left_pack}, &lines, unread);
  // The game writes each path once; a list that gives one more than once (damaged, or edited by
  // hand) cannot say whose its bytes are, so they are the player's.
  std::set<std::string> seen;
  for (const host_digest_line& l : lines) {
    const bool again = !seen.insert(l.rel).second;
    host_left_entry& e = (*out)[l.rel];
    // A repeated path keeps the digest of its first line and becomes the player's, even when both
    // lines say pack.
    if (!again) e = {l.digest, l.word == host_left_player};
    e.player = e.player || again;
  }
  return state;
}

int host_pack_left_write(int keep_fd, const host_pack_left& left, std::string* unwritable) {
  std::vector<host_digest_line> lines;
  for (const auto& [rel, e] : left) lines.push_back({e.digest, rel, e.player ? host_left_player : host_left_pack});
  return host_digest_list_write(keep_fd, host_pack_left_name, host_pack_left_head, lines, unwritable);
}

// Both sides go through the same filter, so a changed plugins.json alone is no difference, while a
// file added, removed or holding other bytes is one.
bool host_pack_left_differs(const host_pack_left& left, const host_versions& now) {
  host_versions listed;
  for (const auto& [rel, e] : left) listed.insert({rel, e.digest});
  return host_run_changed(listed) != host_run_changed(now);
}

// Takes one file, a folder with what lies below it, or the whole save folder for an empty rel. A
// file whose digest cannot be had is left out, so a missing path does not prove that the file is
// gone.
host_versions host_save_versions(int save_fd, const std::string& rel, size_t files_max) {
  host_versions out;
  auto add = [&](int dir, const std::string& name, const std::string& below) {
    std::string digest = host_at_digest(dir, name);
    if (!digest.empty()) out.insert({below, digest});
  };
  std::string leaf;
  struct stat st;
  int parent = rel.empty() ? -1 : host_at_parent(save_fd, rel, false, &leaf);
  if (parent >= 0 && host_at_stat(parent, leaf, &st) && S_ISREG(st.st_mode)) {
    if (host_restore_name_of(rel) == host_restore_name::file) add(parent, leaf, rel);
    close(parent);
    return out;
  }
  if (parent >= 0) close(parent);
  int dir = host_at_folder(save_fd, rel, false);
  if (dir < 0) return out;
  size_t files = 0;
  host_at_walk(dir, rel, host_keep_depth_max, [&](int at, const std::string& name, const std::string& below,
                                                   const struct stat& entry) {
    if (files >= files_max || host_restore_name_of(below) != host_restore_name::file) return false;
    if (S_ISREG(entry.st_mode)) {
      // Counted before the digest is tried, so an unreadable file uses up a place under files_max
      // too.
      files++;
      add(at, name, below);
    }
    return true;
  });
  close(dir);
  return out;
}

// The order of the tests decides. Without a list the mark alone answers; a list that cannot be
// read, or a mark in doubt, is unsure whatever the files hold. With no mark the answer is
// after_none even if the files differ, since differs counts only once a pack is known to have run.
host_point_history host_pack_left_history(host_kept_state left, bool differs, host_mark_state mark,
                                          host_point_history by_mark) {
  if (left == host_kept_state::absent) return by_mark;
  if (left == host_kept_state::unreadable || mark == host_mark_state::doubt) return host_point_history::unsure;
  if (mark == host_mark_state::none) return host_point_history::after_none;
  return differs ? host_point_history::unsure : host_point_history::after_pack;
}

host_left_view host_left_view_read(int keep_fd, std::vector<host_keep_unread>* unread) {
  host_left_view view;
  view.mark = host_pack_mark_read(keep_fd);
  view.state = host_pack_left_read(keep_fd, &view.left, unread);
  return view;
}

// The digest must match as well as the path: a file listed as the pack's but holding other bytes
// now is not put down to the pack.
bool host_left_by_pack(const host_left_view& view, const std::string& rel, const std::string& digest) {
  if (view.mark != host_mark_state::had || view.state != host_kept_state::whole) return false;
  auto it = view.left.find(rel);
  return it != view.left.end() && it->second.digest == digest && !it->second.player;
}

bool host_left_standing(const host_left_view& view, const host_versions& now) {
  return view.mark == host_mark_state::had && view.state == host_kept_state::whole &&
         !host_pack_left_differs(view.left, now);
}

// Carries a restore's changes into the list, so that the files it put back do not look like
// changes made since the boot. In changed, an empty digest means the path is gone. Returns 0
// without writing when there is no whole list to amend.
int host_left_note_restored(int keep_fd, const host_left_view& view, const std::map<std::string, std::string>& changed,
                            const host_versions& player, std::string* unwritable) {
  if (view.mark != host_mark_state::had || view.state != host_kept_state::whole || changed.empty()) return 0;
  host_pack_left left = view.left;
  for (const auto& [rel, digest] : changed) {
    if (digest.empty())
      left.erase(rel);
    else
      left[rel] = {digest, player.count({rel, digest}) > 0};
  }
  return host_pack_left_write(keep_fd, left, unwritable);
}

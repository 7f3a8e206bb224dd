// What the last boot with a gameplay pack left in the save folder: before-packs/pack-left.txt, the
// digest of each save as that boot last left it, and whether those bytes are the player's (found
// so by a boot with a pack and changed by none since) or a pack's (written while one was loaded). A
// boot with a pack writes it whole at its first kept change (the folder as it stood then) and again
// after each change it completes. So the next boot with a pack, whose mark says the last boot had one,
// still knows which bytes are the player's: any a file holds that no boot with a pack wrote (changed
// by a run without a pack that could not remove the mark, by the launcher or by hand), whatever
// player.txt or before-packs' mode were at any boot between. A boot without a pack never writes it;
// a boot with one that cannot write it leaves none beside its mark, which is then a doubt.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/saves/points.h"

inline constexpr const char host_pack_left_name[] = "pack-left.txt";
// A folder the module moves or removes fuller than this is the player's own business: what lies
// past it is not kept, nor walked to tell the saves as they stand.
inline constexpr size_t host_keep_files_max = 65536;

struct host_left_entry {
  std::string digest;
  bool player = false;  // the player's bytes, which no pack wrote
};
using host_pack_left = std::map<std::string, host_left_entry>;  // by the file's path below the save folder

// pack-left.txt as it stands: absent (a folder of an earlier build, or a boot that could not write
// it), whole into *out (a path it gives more than once as the player's), or unreadable.
host_kept_state host_pack_left_read(int keep_fd, host_pack_left* out, std::vector<host_keep_unread>* unread = nullptr);
// Writes it whole. 0 or the errno: EOVERFLOW (nothing written, why on unwritable) for a list its
// reader would refuse.
int host_pack_left_write(int keep_fd, const host_pack_left& left, std::string* unwritable = nullptr);

// The saves now (every save file's digest) are not all as the list says the last boot with a pack
// left them: a file holds other bytes, is made or is gone since. plugins.json says nothing of a run
// between: the launcher writes it anew whenever packs are switched, and the game never does.
bool host_pack_left_differs(const host_pack_left& left, const host_versions& now);

// Every save file below rel in the save folder (rel "" for all of them, or one file) with its
// digest, never through a link: what no restore touches is left out (host/saves/run_files.h), and
// at most files_max of them are walked.
host_versions host_save_versions(int save_fd, const std::string& rel, size_t files_max);

// The history of a boot's point, from the list (its state, and whether the saves differ from it),
// the mark as the boot found it, and by_mark (host_point_history_now) for a folder without the
// list, where a mark alone is a doubt. The list unreadable or the mark in doubt: unsure. The mark
// gone: after_none, a run without a pack came between (one that changed nothing leaves the folder
// as the pack did, which is then also how the player last played without one). The mark there:
// after_pack when the saves are as the list says; when they are not, a run without a pack that
// could not remove the mark, the launcher or the player's hand came between, which no file tells
// apart: unsure, so no tag says more than is known.
host_point_history host_pack_left_history(host_kept_state left, bool differs, host_mark_state mark,
                                          host_point_history by_mark);

// What the boots with packs tell of the save folder, read once: the mark and pack-left.txt. One
// judgement for the keeper at a boot's first change and for a restore, which keeps what it
// replaces and moves the folder itself.
struct host_left_view {
  host_mark_state mark = host_mark_state::none;
  host_kept_state state = host_kept_state::absent;
  host_pack_left left;
};
host_left_view host_left_view_read(int keep_fd, std::vector<host_keep_unread>* unread = nullptr);
// Whether the bytes rel holds (digest) are a pack's: only where the last boot had a pack for sure
// (a plain mark) and a pack-left.txt that reads whole says it left them so, not as the player's.
// After a run without a pack every save is the player's, as that run left it; a list that cannot
// be read, or none beside the mark (a folder of an earlier build, which wrote none, or a boot that
// could not write it), leaves them all the player's: the mark alone is a doubt.
bool host_left_by_pack(const host_left_view& view, const std::string& rel, const std::string& digest);
// The folder (now) is as the last boot with a pack left it, so no run without a pack came since:
// the mark is there and nothing differs from the list, which reads whole.
bool host_left_standing(const host_left_view& view, const host_versions& now);
// After a restore moved files, the list says what the save layer left them holding (changed: each
// file's digest, "" for one set aside), a player's version as the player's, so a run between is
// still told by bytes no boot with a pack nor restore left. Only a whole list after a boot with a
// pack is so kept; 0 or the errno: EOVERFLOW (nothing written, why on unwritable) for a list its
// reader would refuse.
int host_left_note_restored(int keep_fd, const host_left_view& view, const std::map<std::string, std::string>& changed,
                            const host_versions& player, std::string* unwritable = nullptr);

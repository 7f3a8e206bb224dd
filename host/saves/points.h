// Restore points of the player's save folder, as they lie in SAVE/before-packs/. Every kept
// version of a file is stored once, by its SHA-256, as store/<64 hex digits>; a point is a folder
// named by its UTC time (2026-12-30_194107, "-2" for a second one of that second) holding
// "point.txt", which lists file by file what the folder held at the point (a digest, or "absent"
// for a file made since) and after that the later versions kept under the point. Two older
// layouts are still read: manifests whose kept bytes lie in the point's own files/ folder, and
// folders of plain copies without a manifest; both are moved into the store when the keeper or a
// restore next writes. The versions a file held before any pack touched it are the player's
// (player.txt) and are flagged so in the points that keep them: the bound never drops their last
// copy. Every file is reached from the save folder's descriptor (host/saves/files_at.h).
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <time.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/saves/kept_lists.h"
#include "host/saves/point_name.h"

inline constexpr const char host_point_manifest_name[] = "point.txt";
inline constexpr const char host_store_folder_name[] = "store";
// The digests of the save folder's files at the start of the first boot with a pack after a boot
// without one, and the mark that the last boot had a pack.
inline constexpr const char host_player_list_name[] = "player.txt";
inline constexpr const char host_pack_mark_name[] = "last-boot-had-a-pack";

// The bound on what before-packs keeps.
inline constexpr size_t host_points_max = 16;
inline constexpr uint64_t host_points_bytes_max = 256ull << 20;
// Deeper than this below a point or the save folder is no folder of the game's.
inline constexpr int host_keep_depth_max = 16;

enum class host_point_kind : uint8_t {
  boot,      // the start of a boot with a gameplay pack
  restore,   // the folder just before a restore
  old_boot,  // the older layout's boot folder, whose pack is not recorded
};

// What a point knows of the boot before it. A boot's or a restore's point reads it from what the
// last boot with a pack left (host/saves/pack_left.h) and the mark that the last boot had a pack; a
// mark with no such list beside it puts that boot in doubt. Only a point made right after a boot
// without a pack for sure holds the saves as the player left them without one; a run without a
// pack before a point may change files no point sees. Points of earlier builds say nothing
// (unknown).
enum class host_point_history : uint8_t {
  unknown,     // written by an earlier build
  first,       // the first boot with a pack the folder knew: no point, no player's version before it
  after_none,  // made after a boot without a pack: the mark gone
  after_pack,  // made after a boot with a pack: the mark there, and every save as that boot left it
  // The mark could not be read for sure, the list of what the last boot with a pack left could not
  // be, the saves are not what that boot left though the mark says no boot without a pack came
  // between (one that could not remove it, or the launcher or the player's hand between two boots
  // with packs), or the point before it made none.
  unsure,
};

struct host_point_entry {
  std::string rel;      // the file's path below the save folder
  std::string digest;   // SHA-256 of the kept bytes, "" when the file was absent
  std::string content;  // older layouts: the kept bytes' path below the point folder; "" for the store
  bool player = false;  // the bytes the file held before any pack
};

struct host_point {
  std::string name;  // the folder's name under before-packs
  host_point_kind kind = host_point_kind::boot;
  std::string pack;
  host_point_history history = host_point_history::unknown;
  std::vector<host_point_entry> files;     // the folder as the point found it
  std::vector<host_point_entry> versions;  // later versions of files, kept under the point
  bool older = false;                      // read from an older layout
};

// The keep folder and its store, opened below the save folder (-1 when not there).
struct host_keep_dirs {
  int save = -1, keep = -1, store = -1;
};
// Opens them below save_fd (a descriptor of the save folder, kept by the caller); with make, they
// are made when missing. 0 or the errno; without make, a store that cannot be opened is -1.
int host_keep_open(int save_fd, bool make, host_keep_dirs* out);
void host_keep_close(host_keep_dirs* dirs);

// A file under before-packs that could not be read whole: its path below before-packs
// ("2026-12-30_194107/point.txt", "player.txt", "restore.txt") and why ("it is cut short").
struct host_keep_unread {
  std::string file, why;
};
// "before-packs/2026-12-30_194107/point.txt cannot be read (it is cut short)", and " and N more".
std::string host_unread_text(const std::vector<host_keep_unread>& unread);

// The points, newest first. One that cannot be read whole is left out, and said on unread.
std::vector<host_point> host_points_read(int keep_fd, std::vector<host_keep_unread>* unread = nullptr);
// "2026-12-30 19:41:07 UTC" from a point's name.
std::string host_point_when(const std::string& name);
// The point's WHAT words, printable: "start of a boot with gameplay pack ID", ...
std::string host_point_what(const host_point& point);

// The folder and name of an entry's kept copy: store/<digest>, or for older layouts its path inside
// its point's folder (store/<digest> once that path is gone). A descriptor, or -errno: EINVAL for a
// digest or path that is no plain one.
int host_point_copy_at(const host_keep_dirs& dirs, const host_point& point, const host_point_entry& entry,
                       std::string* leaf);

// Writes a point's manifest whole into its folder. 0 or the errno: EOVERFLOW (nothing written) for
// a list its reader would refuse, whose words host_point_unwritable gives.
int host_point_write(const host_keep_dirs& dirs, const host_point& point);
// Why point's manifest would not be read back whole ("it would list 100001 files, ...", "its line
// 5 would be longer than ..."), "" when it would.
std::string host_point_unwritable(const host_point& point);
// Makes a new point for the UTC time at: built under a dot-name with its manifest, then renamed to
// its time, so no half-made point is ever listed. point->name is set. 0 or the errno.
int host_point_make(const host_keep_dirs& dirs, time_t at, host_point* point);
// The regular file name in dir stored by its content: *digest is the SHA-256 of what was stored,
// *added the bytes the store grew by (0 when it held them already). 0 or the errno.
int host_store_put(const host_keep_dirs& dirs, int dir, const std::string& name, std::string* digest,
                   uint64_t* added);
// Removes a point whole: renamed to a dot-name first, so no kill leaves a half-removed folder
// under a point's name. 0 or the errno.
int host_point_remove(const host_keep_dirs& dirs, const std::string& name);
// A hold on a point's folder: shared by the boot that keeps into it, alone by a prune that drops
// it. The descriptor, or -1 when it cannot be had now.
int host_point_hold(int keep_fd, const std::string& name, bool alone);

using host_versions = std::set<std::pair<std::string, std::string>>;  // (file, digest)

// A list of digests the keep folder holds (player.txt, pack-left.txt): its first line head, then a
// "DIGEST<tab>NAME" line for each entry, or "DIGEST<tab>NAME<tab>WORD" with one of words when words
// are given. Absent, read whole into *out, or unreadable (of a later kind, cut, a folder, a FIFO, a
// link, ...), said on unread (not_head: the words for a first line that is not head).
enum class host_kept_state : uint8_t { absent, whole, unreadable };
struct host_digest_line {
  std::string digest, rel, word;
};
host_kept_state host_digest_list_read(int keep_fd, const char* name, const char* head, const char* not_head,
                                      const std::vector<std::string>& words, std::vector<host_digest_line>* out,
                                      std::vector<host_keep_unread>* unread = nullptr);
// Writes such a list whole. 0 or the errno: EOVERFLOW (nothing written, why on unwritable) for a
// list its reader would refuse.
int host_digest_list_write(int keep_fd, const char* name, const char* head, const std::vector<host_digest_line>& lines,
                           std::string* unwritable = nullptr);
host_kept_state host_player_list_read(int keep_fd, host_versions* out, std::vector<host_keep_unread>* unread = nullptr);
// Adds versions to player.txt, which keeps every version it held: a list is added to, never
// swapped. EBADMSG (and nothing written, why on unread) when player.txt is there but cannot be read
// whole: it may be a later version's, and only it knows what it holds. EOVERFLOW (and nothing
// written, why on unwritable) when the list with them would pass its reader's bound. 0 or the errno.
int host_player_list_add(int keep_fd, const host_versions& versions, std::vector<host_keep_unread>* unread = nullptr,
                         std::string* unwritable = nullptr);
// The versions the points flag as the player's.
host_versions host_flagged_versions(const std::vector<host_point>& points);
// The player's versions: player.txt and every entry flagged in a point. A player.txt there that
// cannot be read whole is said on unread.
host_versions host_player_versions(int keep_fd, const std::vector<host_point>& points,
                                   std::vector<host_keep_unread>* unread = nullptr);
// The older layouts knew no player's list: the start of the first boot with a pack is their
// oldest point, so each file's copy in the oldest older point that lists it is the player's.
// (file, digest) of those, among points as read.
host_versions host_older_player_versions(const std::vector<host_point>& points);
// Moves the older layouts' copies into the store: the bytes first, then the manifest (flagging the
// player's copies as such), then each copy moved is removed. What the move did not read (a
// copy whose bytes are not what its manifest says, a dot-name, a folder deeper than the walk, a
// file that cannot be read) stays where it was, with a line on out.
void host_points_migrate(const host_keep_dirs& dirs, FILE* out);

// The mark that the last boot had a pack, as it stands: sure only of a plain file (had) or of
// nothing at its name (none). A folder, a link, a FIFO or an error is doubt, which counts as no
// mark: the saves are then the player's.
enum class host_mark_state : uint8_t { none, had, doubt };
host_mark_state host_pack_mark_read(int keep_fd);
// A name of the keep folder that is not what it should be (a mark that is no plain file, a list
// that is a folder), moved aside as it stands (never followed) to a name of its own in the keep
// folder, NAME.set-aside-TIME (at's UTC time; "-2", "-3" ... after every one of that second), that
// nothing the game reads or sweeps takes: a doubt lasts one boot, and nothing that stood there is
// lost. 0 (its name on *aside) or the errno.
int host_kept_set_aside(int keep_fd, const char* name, time_t at, std::string* aside);
// The history of a point made now, before the boot or restore writes the mark or the player's
// list, by the mark alone (host_pack_left_history weighs what the last boot with a pack left): from
// the mark (which, without the list beside it, is a doubt: unsure), the points as read (newest
// first) and, when there are none, whether any point or player's version was there at all.
host_point_history host_point_history_now(int keep_fd, const std::vector<host_point>& points);

// The store's lock (flock on the store folder): shared while a keeper stores a copy and names it
// in its point, alone while a prune reads what names copies and removes those nothing names, so
// no copy goes between being found stored and being named. 0 or the errno.
int host_store_lock(const host_keep_dirs& dirs, bool alone);
void host_store_unlock(const host_keep_dirs& dirs);

// What a prune must leave alone.
struct host_prune_spare {
  std::set<std::string> names;    // during a restore: the point it restores and the one it made
  host_point* running = nullptr;  // the running boot's point, as it stands in memory
  bool alone = false;             // the caller holds the save folder alone (a restore)
  bool* unread_said = nullptr;    // the line that a file cannot be read was said already this run
};
// Bytes under before-packs as they lie.
uint64_t host_keep_bytes(const host_keep_dirs& dirs);
// Frees room until at most host_points_max points are listed and need more bytes fit under
// bytes_max, in this order: litter and unreferenced copies; versions of a boot's point other than
// each file's last; the oldest points' entries that are not the player's (the first boot's point
// keeps all of the player's, so the point that gives them back together stays). A line on out for
// each point changed. It removes nothing unless it has read every point, player.txt and the journal
// whole (one line naming what it could not read), and nothing for a need it cannot make room for.
// Returns the bytes under before-packs afterwards.
uint64_t host_points_prune(const host_keep_dirs& dirs, const host_prune_spare& spare, uint64_t need,
                           uint64_t bytes_max, FILE* out);

// "1 file", "14 files"; "3.2 MiB", "256 MiB", "512 bytes".
std::string host_files_count(size_t n);
std::string host_bytes_text(uint64_t bytes);

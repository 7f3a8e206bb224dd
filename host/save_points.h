// Restore points of the player's save folder, as they lie in SAVE/before-packs/: one folder a
// point, named by its UTC time (2026-12-30_194107, "-2" for a second one of that second), holding
// "point.txt" and the kept bytes under "files/". The manifest lists, file by file, what the folder
// held at the point (the digest of the kept bytes, or "absent" for a file made since), and after
// that the later versions kept under the point. A folder without a manifest is the older layout:
// plain copies of a boot's files, each one what that boot found.
#pragma once
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

// The folder under the save folder that holds the kept copies. The module never reaches it.
inline constexpr const char host_keep_folder_name[] = "before-packs";
inline constexpr const char host_point_manifest_name[] = "point.txt";

// The bound on what before-packs keeps; past it the oldest points go first.
inline constexpr size_t host_points_max = 16;
inline constexpr uint64_t host_points_bytes_max = 256ull << 20;

enum class host_point_kind : uint8_t {
  boot,      // the start of a boot with a gameplay pack
  restore,   // the folder just before a restore
  old_boot,  // the older layout's boot folder, whose pack is not recorded
};

struct host_point_entry {
  std::string rel;      // the file's path below the save folder
  std::string digest;   // SHA-256 of the kept bytes, "" when the file was absent
  std::string content;  // the kept bytes' path below the point folder, "" when absent
};

struct host_point {
  std::string name;    // the folder's name under before-packs
  std::string folder;  // its path
  host_point_kind kind = host_point_kind::boot;
  std::string pack;
  std::vector<host_point_entry> files;     // the folder as the point found it
  std::vector<host_point_entry> versions;  // later versions of files, kept under the point
};

// The points under keep, newest first (an unreadable or empty one is left out).
std::vector<host_point> host_points_read(const std::string& keep);
// "2026-12-30 19:41:07 UTC" from a point's name.
std::string host_point_when(const std::string& name);
// The point's WHAT words: "start of a boot with gameplay pack ID", ...
std::string host_point_what(const host_point& point);

// Makes a new point's folder for the UTC time at and writes its empty manifest: 0 or the errno.
int host_point_create(const std::string& keep, time_t at, host_point_kind kind, const std::string& pack,
                      host_point* out);
// Writes the point's manifest whole: a temporary file renamed over it, both synced.
int host_point_write(const host_point& point);
// Copies the bytes of file into the point as the kept bytes of rel: *content is their path below
// the point folder. 0 or the errno; nothing is left of a copy that failed.
int host_point_keep_bytes(const host_point& point, const std::string& file, const std::string& rel,
                          std::string* content);
// A hold on a point's folder: shared by the boot that keeps into it, alone by a prune that drops
// it. The descriptor, or -1 when it cannot be had now.
int host_point_hold(const std::string& folder, bool alone);
// Drops the oldest points while more than the bound is kept, never spare nor the newest point made
// just before a restore; a line on out for each one dropped.
void host_points_prune(const std::string& keep, const std::string& spare, FILE* out);

// Shared file helpers of the keeper and the restore.
int host_make_folders(const std::string& path);
int host_sync_folder(const std::string& folder);
// from copied to to through the temporary part, synced, with its times: 0 or the errno.
int host_copy_whole(const std::string& from, const std::string& part, const std::string& to);
// The file's SHA-256, "" when it is no regular file or cannot be read.
std::string host_file_digest(const std::string& path);
// A file name with control characters escaped (\n, \t, \x1b, ...) and backslashes doubled.
std::string host_saves_printable(const std::string& name);
bool host_path_within(const std::string& path, const std::string& folder);

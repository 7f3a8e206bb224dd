/*
 * Keeps restore points as folders on disk: makes them, copies files' bytes into them, writes and
 * parses their manifests, and drops the oldest. A point is worked on as a host_point value, and
 * host_point_write puts the whole value down again, so bytes copied by host_point_keep_bytes are
 * listed only once their entry is added to the value and written. host_points_read turns the
 * folders back into values, newest first, and host_points_prune relies on that order. The escaping
 * and line layout are shared by the writing and reading sides and must change together.
 */
#include "host/save_points.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/sha256.h"

namespace {

// A point's folder deeper than this is no folder the keeper made: what lies past it is not read.
constexpr int host_point_depth_max = 16;
// host_read_manifest refuses a file whose first line differs from this, so changing the text makes
// the manifests already on disk unreadable.
constexpr const char host_manifest_head[] = "vexa restore point 1";

// The path must hold a slash: without one the whole path comes back.
std::string host_parent_of(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The range runs up to but not including to, and an empty one is false, so a name that ends in a
// bare "-" is no point.
bool host_is_digits(const std::string& s, size_t from, size_t to) {
  if (to > s.size() || from >= to) return false;
  for (size_t i = from; i < to; i++)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// "2026-12-30_194107", then "-N" for a later point of that second; N is 1 without it, 0 for no name
// of a point.
int host_point_sequence(const std::string& name) {
  if (name.size() < 17 || !host_is_digits(name, 0, 4) || name[4] != '-' || !host_is_digits(name, 5, 7) ||
      name[7] != '-' || !host_is_digits(name, 8, 10) || name[10] != '_' || !host_is_digits(name, 11, 17))
    return 0;
  if (name.size() == 17) return 1;
  // The limit of 24 characters leaves at most six digits, which fit an int. "-0" yields 0 and so
  // counts as no point name.
  if (name[17] != '-' || !host_is_digits(name, 18, name.size()) || name.size() > 24) return 0;
  return atoi(name.c_str() + 18);
}

// The first 17 characters sort as text in time order, but the suffix has to be compared as a
// number: as text "-10" would come before "-9". Both names must be valid point names.
bool host_point_older(const host_point& a, const host_point& b) {
  int c = a.name.compare(0, 17, b.name, 0, 17);
  if (c != 0) return c < 0;
  return host_point_sequence(a.name) < host_point_sequence(b.name);
}

// Reverses host_saves_printable. A doubled backslash reaches the last branch and gives a single
// one; a lone backslash at the end is kept as it is.
std::string host_unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    if (c == 'n') out += '\n';
    else if (c == 't') out += '\t';
    else if (c == 'r') out += '\r';
    else if (c == 'x' && i + 2 < s.size()) {
      // i stands on the x here, so the two digits follow it: "\x1b" gives the byte 27, and i then
      // moves past both.
      out += static_cast<char>(strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else out += c;
  }
  return out;
}

// Empty fields are kept, so the caller can test for an exact count. Names are escaped before they
// are written, so a tab in a line can only be a separator.
std::vector<std::string> host_split_tabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    size_t tab = line.find('\t', at);
    parts.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) return parts;
    at = tab + 1;
  }
}

// The older layout: every regular file below the folder is a copy of what the boot found.
void host_read_copies(const std::string& folder, const std::string& rel, int depth, host_point* point) {
  if (depth > host_point_depth_max) return;
  DIR* d = opendir(folder.c_str());
  if (!d) return;
  std::vector<std::string> names;
  while (const dirent* e = readdir(d))
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  closedir(d);
  // readdir gives no fixed order; sorting makes the entries come out the same on each read.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    std::string path = folder + "/" + n, below = rel.empty() ? n : rel + "/" + n;
    struct stat st;
    // lstat does not follow links, so a link is neither copied from nor descended into, and cannot
    // lead the walk out of the folder.
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      host_read_copies(path, below, depth + 1, point);
    } else if (S_ISREG(st.st_mode)) {
      std::string digest = host_file_digest(path);
      // In this layout the copy lies directly below the point folder, so its content path is the
      // same as its rel, with no "files/" before it.
      if (!digest.empty()) point->files.push_back({below, digest, below});
    }
  }
}

// Fills point from the manifest; false when it cannot be opened or has no valid first line. The
// caller then drops the point, so entries already added do no harm.
bool host_read_manifest(const std::string& path, host_point* point) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string text;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  fclose(f);
  size_t at = 0;
  bool head = false;
  while (at < text.size()) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) break;  // a manifest is written whole: a cut last line is no line
    std::string line = text.substr(at, nl - at);
    at = nl + 1;
    if (!head) {
      if (line != host_manifest_head) return false;
      head = true;
    } else if (line == "kind boot") {
      point->kind = host_point_kind::boot;
    } else if (line == "kind restore") {
      point->kind = host_point_kind::restore;
    } else if (line.compare(0, 5, "pack ") == 0) {
      point->pack = host_unescape(line.substr(5));
    } else {
      std::vector<std::string> p = host_split_tabs(line);
      // Lines of another shape are passed over and do not fail the whole manifest.
      if (p.size() != 4 || (p[0] != "file" && p[0] != "version")) continue;
      // "file", "absent", "a.sav", "-" becomes an entry with rel "a.sav" and empty digest and
      // content; with a digest and "files/a.sav" the same name has kept bytes.
      host_point_entry e{host_unescape(p[2]), p[1] == "absent" ? "" : p[1], p[3] == "-" ? "" : host_unescape(p[3])};
      // Digest and content are both empty or both set; an entry with only one of them could not be
      // restored or recognised as absent.
      if (e.rel.empty() || (e.digest.empty() != e.content.empty())) continue;
      (p[0] == "file" ? point->files : point->versions).push_back(e);
    }
  }
  // Still false for an empty file or one whose first line was never finished.
  return head;
}

// Adds up the file sizes below the folder, the manifest included. What cannot be read counts as 0,
// and links are not counted.
uint64_t host_folder_bytes(const std::string& folder, int depth) {
  if (depth > host_point_depth_max) return 0;
  DIR* d = opendir(folder.c_str());
  if (!d) return 0;
  uint64_t total = 0;
  while (const dirent* e = readdir(d)) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    std::string path = folder + "/" + e->d_name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) total += host_folder_bytes(path, depth + 1);
    else if (S_ISREG(st.st_mode)) total += static_cast<uint64_t>(st.st_size);
  }
  closedir(d);
  return total;
}

std::string host_bytes_text(uint64_t bytes) {
  char text[32];
  if (bytes >= (1u << 20)) snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1u << 20));
  else snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  return text;
}

}  // namespace

// The character after the prefix must be a slash, so "/save2" is not within "/save". The
// equal-size test comes first, so that character is only read when there is one.
bool host_path_within(const std::string& path, const std::string& folder) {
  return path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

// Also the manifest's encoding: a raw tab or newline in a name would split its line, and an
// undoubled backslash would be read back as an escape. Bytes from 0x80 up pass unchanged, so UTF-8
// names stay readable.
std::string host_saves_printable(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else out += static_cast<char>(c);
  }
  return out;
}

// Makes each prefix that ends at a slash, then the full path: "/a/b" makes "/a" and "/a/b".
// Starting at 1 skips the leading slash.
int host_make_folders(const std::string& path) {
  for (size_t at = 1; at <= path.size(); at++) {
    if (at != path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0777) == 0) continue;
    // Something already there is fine if it is a folder; stat follows links, so a link to a folder
    // is accepted too.
    if (errno != EEXIST) return errno;
    struct stat st;
    if (stat(part.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  }
  return 0;
}

// A rename is only sure to outlast a crash once the folder that holds the name is synced, which is
// why the writers here end with this call.
int host_sync_folder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int r = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return r;
}

// part and to must be on the same file system for the rename. Until that rename, to keeps whatever
// it held, so a failed read or write never shows as a short copy.
int host_copy_whole(const std::string& from, const std::string& part, const std::string& to) {
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st;
  if (fstat(in, &st) != 0) {
    int e = errno;
    close(in);
    return e;
  }
  int out = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) {
    int e = errno;
    close(in);
    return e;
  }
  int error = 0;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    // write may take fewer bytes than asked, so the loop goes on from done; a result of 0 becomes
    // EIO, or it would spin forever.
    for (ssize_t done = 0; done < n && !error;) {
      ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) error = w < 0 ? errno : EIO;
      else done += w;
    }
    if (error) break;
  }
  close(in);
  if (!error) {
    // The times are set after the last write, which would change them, and before fsync. A failure
    // to set them does not fail the copy.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    futimens(out, times);
    if (fsync(out) != 0) error = errno;
  }
  // close can report a write error too, so it is checked before the rename; an earlier error is
  // kept over this one.
  if (close(out) != 0 && !error) error = errno;
  if (!error && rename(part.c_str(), to.c_str()) != 0) error = errno;
  if (error) {
    unlink(part.c_str());
    return error;
  }
  return host_sync_folder(host_parent_of(to));
}

std::string host_file_digest(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  char hex[65];
  return host_sha256_file(path.c_str(), 0, host_sha256_to_end, hex) == 0 ? std::string(hex) : "";
}

std::vector<host_point> host_points_read(const std::string& keep) {
  std::vector<host_point> points;
  DIR* d = opendir(keep.c_str());
  if (!d) return points;
  std::vector<std::string> names;
  while (const dirent* e = readdir(d)) names.push_back(e->d_name);
  closedir(d);
  for (const std::string& name : names) {
    // This also drops "." and "..", and whatever else lies in the folder.
    if (!host_point_sequence(name)) continue;
    host_point p;
    p.name = name;
    p.folder = keep + "/" + name;
    struct stat st;
    if (lstat(p.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    std::string manifest = p.folder + "/" + host_point_manifest_name;
    if (lstat(manifest.c_str(), &st) == 0) {
      // A manifest that is there but cannot be parsed leaves the point out; reading it as the
      // older layout would list the manifest itself as a save.
      if (!host_read_manifest(manifest, &p)) continue;
    } else {
      p.kind = host_point_kind::old_boot;
      host_read_copies(p.folder, "", 0, &p);
    }
    // A point just made by host_point_create has no files yet, so it is not seen here until
    // entries are written.
    if (!p.files.empty()) points.push_back(std::move(p));
  }
  // The arguments are swapped to put the newest first.
  std::sort(points.begin(), points.end(), [](const host_point& a, const host_point& b) { return host_point_older(b, a); });
  return points;
}

std::string host_point_when(const std::string& name) {
  if (name.size() < 17) return name;
  return name.substr(0, 10) + " " + name.substr(11, 2) + ":" + name.substr(13, 2) + ":" + name.substr(15, 2) + " UTC";
}

std::string host_point_what(const host_point& point) {
  switch (point.kind) {
    case host_point_kind::boot: return "start of a boot with gameplay pack " + host_saves_printable(point.pack);
    case host_point_kind::restore: return "just before a restore";
    case host_point_kind::old_boot: return "start of a boot with a gameplay pack";
  }
  return "";
}

int host_point_create(const std::string& keep, time_t at, host_point_kind kind, const std::string& pack,
                      host_point* out) {
  if (int e = host_make_folders(keep)) return e;
  struct tm utc;
  char stem[32] = "1970-01-01_000000";
  if (gmtime_r(&at, &utc)) strftime(stem, sizeof stem, "%Y-%m-%d_%H%M%S", &utc);
  // After every point of that second: a new point whose name sorted first would be the next to go.
  int after = 0;
  if (DIR* d = opendir(keep.c_str())) {
    while (const dirent* e = readdir(d))
      if (strncmp(e->d_name, stem, 17) == 0) after = std::max(after, host_point_sequence(e->d_name));
    closedir(d);
  }
  // With no point of that second, n starts at 1 and the name has no suffix; if "-2" is the
  // highest, the next is "-3".
  for (int n = after + 1; n < after + 1000; n++) {
    std::string name = std::string(stem) + (n == 1 ? "" : "-" + std::to_string(n));
    std::string folder = keep + "/" + name;
    if (mkdir(folder.c_str(), 0777) != 0) {
      // Another process may have taken the name since the folder was listed; mkdir settles it, and
      // the next number is tried.
      if (errno == EEXIST) continue;
      return errno;
    }
    *out = {};
    out->name = name;
    out->folder = folder;
    out->kind = kind;
    out->pack = pack;
    int e = host_point_write(*out);
    if (!e) e = host_sync_folder(keep);
    if (e) {
      // rmdir only removes an empty folder, so the manifest has to go first.
      unlink((folder + "/" + host_point_manifest_name).c_str());
      rmdir(folder.c_str());
    }
    return e;
  }
  return EEXIST;
}

int host_point_write(const host_point& point) {
  std::string text = std::string(host_manifest_head) + "\n";
  text += point.kind == host_point_kind::restore ? "kind restore\n" : "kind boot\n";
  if (!point.pack.empty()) text += "pack " + host_saves_printable(point.pack) + "\n";
  auto add = [&](const char* word, const host_point_entry& e) {
    text += std::string(word) + "\t" + (e.digest.empty() ? "absent" : e.digest) + "\t" + host_saves_printable(e.rel) +
            "\t" + (e.content.empty() ? "-" : host_saves_printable(e.content)) + "\n";
  };
  // Order is kept within files and within versions, and the word in front tells the reader which
  // list an entry belongs to.
  for (const host_point_entry& e : point.files) add("file", e);
  for (const host_point_entry& e : point.versions) add("version", e);
  std::string part = point.folder + "/." + host_point_manifest_name + ".part";
  std::string path = point.folder + "/" + host_point_manifest_name;
  int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  for (size_t done = 0; done < text.size() && !error;) {
    ssize_t w = write(fd, text.data() + done, text.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) error = w < 0 ? errno : EIO;
    else done += static_cast<size_t>(w);
  }
  if (!error && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && !error) error = errno;
  if (!error && rename(part.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    unlink(part.c_str());
    return error;
  }
  return host_sync_folder(point.folder);
}

// Does not touch the manifest: the caller records *content in an entry and writes the point.
int host_point_keep_bytes(const host_point& point, const std::string& file, const std::string& rel,
                          std::string* content) {
  // The file's own name, with "~2", "~3", ... for its later versions.
  std::string name = "files/" + rel;
  struct stat st;
  // An existing copy is never overwritten: if "files/a.sav" and "files/a.sav~2" are there, the new
  // one is "files/a.sav~3".
  for (int n = 2; lstat((point.folder + "/" + name).c_str(), &st) == 0; n++) {
    if (n > 100000) return EEXIST;
    name = "files/" + rel + "~" + std::to_string(n);
  }
  std::string to = point.folder + "/" + name;
  if (int e = host_make_folders(host_parent_of(to))) return e;
  // The temporary copy lies outside "files/", so it cannot take the name of a kept file.
  if (int e = host_copy_whole(file, point.folder + "/.copying", to)) return e;
  *content = name;
  return 0;
}

// The lock never waits, and it lasts until the returned descriptor is closed, so the caller must
// keep that open as long as it needs the hold.
int host_point_hold(const std::string& folder, bool alone) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && flock(fd, (alone ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void host_points_prune(const std::string& keep, const std::string& spare, FILE* out) {
  std::vector<host_point> points = host_points_read(keep);  // newest first
  // The first restore point met is the newest, as the list is newest first; it is spared because
  // it lets the last restore be undone.
  std::string undo;
  for (const host_point& p : points)
    if (p.kind == host_point_kind::restore) {
      undo = p.name;
      break;
    }
  std::vector<uint64_t> bytes;
  uint64_t total = 0;
  for (const host_point& p : points) total += bytes.emplace_back(host_folder_bytes(p.folder, 0));
  size_t count = points.size();
  // Walks from the oldest and stops as soon as both bounds are met: with 18 small points the two
  // oldest that may go are dropped. Spared or held points can leave the total above the bound.
  for (size_t i = points.size(); i-- > 0 && (count > host_points_max || total > host_points_bytes_max);) {
    const host_point& p = points[i];
    if (p.name == spare || p.name == undo) continue;
    // A point a boot still keeps into (another game on this folder) stays.
    int fd = host_point_hold(p.folder, true);
    if (fd < 0) continue;
    std::error_code ignored;
    std::filesystem::remove_all(p.folder, ignored);
    // Closed only after the removal, so no boot can take its shared hold while the files are
    // going.
    close(fd);
    count--;
    total -= bytes[i];
    fprintf(out, "[saves] dropped the restore point of %s (%s, %zu files, %s): %s keeps at most %zu points and %llu MiB\n",
            host_point_when(p.name).c_str(), host_point_what(p).c_str(), p.files.size(), host_bytes_text(bytes[i]).c_str(),
            host_keep_folder_name, host_points_max, static_cast<unsigned long long>(host_points_bytes_max >> 20));
  }
}

/*
 * Decides whether a path is a disc the game can play, and stores an accepted one in game.ini. The
 * path text is judged first, then a folder or an image is searched for the executable and the four
 * archives, and the costly SHA-256 of the executable comes last. Checks return the first problem
 * as text for the player, or nothing when all is well. The digest of a whole image is a separate
 * question that does not affect acceptance; its result is kept under a lock between calls.
 */
#include "launcher/disc_check.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <vector>

#include "host/disc.h"
#include "host/iso9660.h"
#include "host/plain_file.h"
#include "host/sha256.h"
#include "launcher/path_text.h"
#include "launcher/settings_store.h"
#include "port/runtime/sha256_core.h"

// Looked up in this order, so with several archives missing the first one here is the one
// reported.
static const char* const disc_archives[4] = {"PS2/AFS00.AFS", "PS2/AFS01.AFS", "PS2/AFS02.AFS", "PS2/AFS03.AFS"};
static const size_t hash_piece = 1 << 20;

std::string display_path(const std::string& path) { return path; }

// The limit counts bytes, not characters: 600 two-byte letters make 1,200 bytes and are refused.
bool disc_path_storable(const std::string& path) {
  if (path.size() > 1023 || !is_utf8(path) || trim_unicode(path) != path) return false;
  for (unsigned char c : path)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

static std::string unstorable(const std::string& path) {
  return path_text(path) +
         ": the game cannot use this path (control characters, spaces at its ends, not UTF-8, or over 1,023 bytes): "
         "rename or move the disc";
}

// stat follows links, so a link to a folder counts as a folder. A path that cannot be examined is
// of no kind and gives false.
static bool is_kind(const std::string& path, mode_t kind) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

// Hashes length bytes of fd from offset in pieces, into a buffer of the caller's own; 0 or an errno
// (-1 when the file ends first).
static int hash_range(int fd, uint64_t offset, uint64_t length, char hex[65]) {
  std::vector<uint8_t> buffer(hash_piece);
  sha256_core s;
  sha256_core_init(&s);
  while (length > 0) {
    // With 1 MiB pieces, a range of 2.5 MiB asks for 1, 1 and 0.5 MiB. A short read is fine, as
    // offset and length advance by what was really read.
    size_t want = length < hash_piece ? static_cast<size_t>(length) : hash_piece;
    ssize_t n = pread(fd, buffer.data(), want, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // The range is longer than the file. Without this exit the loop would spin, since a read at
    // the end keeps giving 0; -1 cannot be mistaken for an errno, which is positive.
    if (n == 0) return -1;
    sha256_core_update(&s, buffer.data(), static_cast<uint64_t>(n));
    offset += static_cast<uint64_t>(n);
    length -= static_cast<uint64_t>(n);
  }
  sha256_core_final_hex(&s, hex);
  return 0;
}

static std::string error_text(int e) { return e == -1 ? "the file ends before the executable does" : strerror(e); }

static std::optional<std::string> digest_verdict(const std::string& shown, const char* digest) {
  if (strlen(digest) == 64 && strcmp(digest, host_retail_elf_sha256) == 0) return std::nullopt;
  return shown + ": its QXPT_904.17 is not the retail QXPT-90417 executable (SHA-256 " + digest +
         "). Patched or other-region discs are not supported";
}

static std::optional<std::string> check_folder(const std::string& path, const std::string& shown) {
  if (!is_kind(join_path(path, "PS2"), S_IFDIR))
    return shown + " has no PS2 folder: pick the disc image (.iso) or the folder the disc was copied to";
  // A FIFO, a device or a socket there is named in the game's words, never opened.
  auto not_plain = [](const std::string& file) {
    const std::string named = path_text(file);
    // Room for the path plus the whole format with its terminator, which is more than the result
    // needs; the resize then cuts the string to the length snprintf reports.
    std::string words(named.size() + sizeof HOST_DISC_FILE_NOT_PLAIN_FORMAT, '\0');
    words.resize(snprintf(words.data(), words.size(), HOST_DISC_FILE_NOT_PLAIN_FORMAT, named.c_str()));
    return words;
  };
  std::string executable = join_path(path, "QXPT_904.17");
  host_file_kind kind = host_file_kind_at(executable.c_str());
  if (kind == host_file_kind::not_plain) return not_plain(executable);
  if (kind != host_file_kind::plain)
    return shown + " has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported";
  for (const char* archive : disc_archives) {
    kind = host_file_kind_at(join_path(path, archive).c_str());
    if (kind == host_file_kind::not_plain) return not_plain(join_path(path, archive));
    if (kind != host_file_kind::plain) return shown + " has no " + archive + ": incomplete copy of the disc";
  }
  int fd = host_open_plain_file(executable.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    // Saved before close, which may overwrite errno.
    int e = errno;
    if (fd >= 0) close(fd);
    return "cannot read " + path_text(executable) + ": " + open_error_text(e);
  }
  char digest[65];
  // The size comes from the open descriptor, so it belongs to the same file that is hashed, even
  // if the name has since been given to another.
  int e = hash_range(fd, 0, static_cast<uint64_t>(st.st_size), digest);
  close(fd);
  if (e != 0) return "cannot read " + path_text(executable) + ": " + error_text(e);
  return digest_verdict(shown, digest);
}

static std::optional<std::string> check_image(const std::string& path, const std::string& shown) {
  std::string not_image = shown + " is not a disc image (ISO 9660) or cannot be read";
  struct stat st;
  // A pipe or a device in the image's place is judged at its open, never waited on, and refused
  // in the game's words for it.
  FILE* image = host_fopen_plain(path.c_str());
  if (!image && errno == ENXIO) return not_image;
  if (!image) return "cannot open " + shown + ": " + strerror(errno);
  std::optional<std::string> verdict;
  uint32_t sector = 0, length = 0;
  int found = host_iso_lookup_in(image, "QXPT_904.17", &sector, &length);
  // These two results mean the image itself could not be read as ISO 9660; other nonzero results
  // are taken as a missing file. The archive loop below reads them the same way.
  if (found == -2 || found == -3) verdict = not_image;
  else if (found != 0) verdict = shown + " has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported";
  // Stops at the first verdict. Only presence matters for the archives, so no position or length
  // is asked for.
  for (int i = 0; i < 4 && !verdict; i++) {
    int r = host_iso_lookup_in(image, disc_archives[i], nullptr, nullptr);
    if (r == -2 || r == -3) verdict = not_image;
    else if (r != 0) verdict = shown + " has no " + disc_archives[i] + ": incomplete image";
  }
  if (!verdict) {
    // The extent is checked against the image's size first, so a forged length reads nothing.
    uint64_t offset = uint64_t{sector} * host_iso_sector_size;
    char digest[65];
    int e = fstat(fileno(image), &st) != 0 ? errno
            : offset + length > static_cast<uint64_t>(st.st_size) ? -1
                                                                   : hash_range(fileno(image), offset, length, digest);
    verdict = e != 0 ? "cannot read QXPT_904.17 in " + shown + ": " + error_text(e) : digest_verdict(shown, digest);
  }
  fclose(image);
  return verdict;
}

// Refuses relative and unstorable paths before touching the disk. Whatever is not a folder goes to
// check_image, so a path that does not exist is reported by the failed open there.
std::optional<std::string> check_disc(const std::string& path) {
  std::string shown = path_text(path);
  if (path.empty() || path[0] != '/')
    return "game.ini names the disc as '" + shown + "', relative to another player's folder: choose your disc image";
  if (!disc_path_storable(path)) return unstorable(path);
  if (is_kind(path, S_IFDIR)) return check_folder(path, shown);
  return check_image(path, shown);
}

// The image digest is kept for the file as it stands (its identity, size and change time): a
// retail image is several gigabytes, and the page asks for the state at every focus.
struct image_digest_memo {
  std::string path;
  dev_t dev = 0;
  ino_t ino = 0;
  // No file has this size, so the memo matches nothing until a first digest is stored.
  off_t size = -1;
  timespec changed{};
  std::string digest;
};

// The lock is held only to read or replace the single memo, not during the hash, so a caller whose
// image is remembered does not wait for another's. Two callers may hash the same image at once;
// the last to finish is kept. Failures return an empty text and are not remembered.
static std::string image_digest(const std::string& path) {
  // Never destroyed: a worker may still be hashing as the process ends and its exit handlers run.
  static std::mutex& lock = *new std::mutex;
  static image_digest_memo& memo = *new image_digest_memo;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  {
    std::lock_guard<std::mutex> hold(lock);
    if (memo.path == path && memo.dev == st.st_dev && memo.ino == st.st_ino && memo.size == st.st_size &&
        memo.changed.tv_sec == st.st_ctim.tv_sec && memo.changed.tv_nsec == st.st_ctim.tv_nsec)
      return memo.digest;
  }
  char digest[65];
  if (host_sha256_file(path.c_str(), 0, host_sha256_to_end, digest) != 0) return "";
  std::lock_guard<std::mutex> hold(lock);
  // Stores the state seen before hashing. If the image changes meanwhile, its change time no
  // longer matches and the next call hashes again.
  memo = {path, st.st_dev, st.st_ino, st.st_size, st.st_ctim, digest};
  return memo.digest;
}

// Empty also covers an image that could not be read or hashed, so an empty answer alone does not
// prove a retail image.
std::string unrecognised_image_digest(const std::string& path) {
  if (!is_kind(path, S_IFREG)) return "";
  std::string digest = image_digest(path);
  return digest == host_retail_image_sha256 ? "" : digest;
}

std::string unrecognised_image_line(const std::string& digest) {
  char text[256];
  snprintf(text, sizeof text, HOST_UNRECOGNISED_IMAGE_FORMAT, digest.c_str());
  return text;
}

// Nothing is written until every check has passed. The resolved path is what gets stored, so a
// relinked shortcut later does not change the disc: choosing a link "/home/disc.iso" to
// "/media/a.iso" stores the latter.
op_error set_disc(const std::string& ini_folder, const std::string& path) {
  if (std::optional<std::string> problem = check_disc(path)) return problem;
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path_text(path) + ": " + strerror(errno);
  std::string canonical = resolved;
  // realpath allocated this text, so it is freed once copied.
  free(resolved);
  // The stored text is what the game reads back; a link may resolve to a name it cannot use.
  if (!disc_path_storable(canonical)) return unstorable(canonical);
  IniFile ini = ini_read(ini_folder);
  ini_set(ini, "disc", display_path(path_text(canonical)));
  return ini_write(ini);
}

/*
 * Decides whether a path holds a usable disc, stopping at the first thing wrong and leaving its
 * message in the caller's buffer. A folder and an image take separate routes, but both look for
 * the executable and the archives first and hash last, so an incomplete disc is refused before any
 * digest work. Both routes end in the same digest verdict. Only the executable's bytes are hashed:
 * the archives need only be present, and the digest of a whole image plays no part.
 */
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "host/disc.h"
#include "host/iso9660.h"
#include "host/platform/platform.h"
#include "host/sha256.h"

// Each name serves both as a lookup path inside an image and as a suffix to a folder's path, so it
// stays relative to the disc's root.
const char* const host_disc_archives[4] = {"PS2/AFS00.AFS", "PS2/AFS01.AFS", "PS2/AFS02.AFS", "PS2/AFS03.AFS"};

namespace {

// A failed stat gives false, so a missing path counts as not being of that kind.
bool host_is_kind(const char* path, mode_t kind) {
  host_stat_record record;
  return host_stat(path, &record) == 0 && (record.mode & S_IFMT) == kind;
}

// path only fills the message. The comparison is exact, so digest must use the same letter case as
// the built-in one.
int host_disc_digest_verdict(const char* path, const char* digest, char* message, size_t size) {
  if (strcmp(digest, host_retail_elf_sha256) != 0) {
    snprintf(message, size,
             "%s: its QXPT_904.17 is not the retail QXPT-90417 executable (SHA-256 %s). Patched or "
             "other-region discs are not supported",
             path, digest);
    return -1;
  }
  snprintf(message, size, "retail QXPT-90417 executable");
  return 0;
}

int host_disc_check_image(const char* path, char* message, size_t size) {
  uint32_t sector = 0, length = 0;
  // -2 means the image itself could not be read; any other nonzero result is taken as a missing
  // file.
  int found = host_iso_find(path, "QXPT_904.17", &sector, &length);
  if (found == -2) {
    snprintf(message, size, HOST_NOT_IMAGE_FORMAT, path);
    return -1;
  }
  if (found != 0) {
    snprintf(message, size, "%s has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported", path);
    return -1;
  }
  for (const char* archive : host_disc_archives) {
    int archive_found = host_iso_find(path, archive, nullptr, nullptr);
    // An image that stops reading between lookups is unreadable, not incomplete (the launcher's
    // check says the same).
    if (archive_found == -2) {
      snprintf(message, size, HOST_NOT_IMAGE_FORMAT, path);
      return -1;
    }
    if (archive_found != 0) {
      snprintf(message, size, "%s has no %s: incomplete image", path, archive);
      return -1;
    }
  }
  char digest[65];
  // Hashes just the executable's extent within the image. The cast widens before multiplying: with
  // 2048-byte sectors, sector 2097152 starts at 4 GiB, which 32 bits would wrap to 0.
  if (host_sha256_file(path, uint64_t(sector) * host_iso_sector_size, length, digest) != 0) {
    snprintf(message, size, "cannot read QXPT_904.17 in %s", path);
    return -1;
  }
  return host_disc_digest_verdict(path, digest, message, size);
}

int host_disc_check_folder(const char* path, char* message, size_t size) {
  char buffer[2048];
  snprintf(buffer, sizeof buffer, "%s/PS2", path);
  if (!host_is_kind(buffer, S_IFDIR)) {
    snprintf(message, size,
             "%s has no PS2 folder: pick the disc image (.iso) or the folder the disc was copied to", path);
    return -1;
  }
  char executable[2048];
  snprintf(executable, sizeof executable, "%s/QXPT_904.17", path);
  host_file_kind kind = host_file_kind_at(executable);
  // Judged before the hash below opens the file, since opening a FIFO can block until a writer
  // comes.
  if (kind == host_file_kind::not_plain) {
    snprintf(message, size, HOST_DISC_FILE_NOT_PLAIN_FORMAT, executable);
    return -1;
  }
  if (kind != host_file_kind::plain) {
    snprintf(message, size, "%s has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported", path);
    return -1;
  }
  for (const char* archive : host_disc_archives) {
    snprintf(buffer, sizeof buffer, "%s/%s", path, archive);
    kind = host_file_kind_at(buffer);
    if (kind == host_file_kind::not_plain) {
      snprintf(message, size, HOST_DISC_FILE_NOT_PLAIN_FORMAT, buffer);
      return -1;
    }
    if (kind != host_file_kind::plain) {
      snprintf(message, size, "%s has no %s: incomplete copy of the disc", path, archive);
      return -1;
    }
  }
  char digest[65];
  if (host_sha256_file(executable, 0, host_sha256_to_end, digest) != 0) {
    snprintf(message, size, "cannot read %s", executable);
    return -1;
  }
  return host_disc_digest_verdict(path, digest, message, size);
}

}  // namespace

int host_disc_check(const char* path, char* message, size_t size) {
  // Whatever is no folder, a missing path included, goes to the image check.
  if (host_is_kind(path, S_IFDIR)) return host_disc_check_folder(path, message, size);
  return host_disc_check_image(path, message, size);
}

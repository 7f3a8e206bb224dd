// The module's own disc check and identification, reachable by name from plugins and
// diagnostics (the host runs its own before the module starts).
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "disc_digests.h"
#include "port/disc/disc.h"
#include "port/runtime/sha256.h"

extern "C" {
const char port_retail_elf_sha256[] = VEXA_ELF_SHA256;
const char port_redump_image_sha256[] = VEXA_IMAGE_SHA256;
}

namespace {

// A failed stat counts as no folder, so a path that does not exist sends port_disc_check down its
// image branch, where port_iso_find answers -2.
bool port_is_dir(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool port_is_file(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

extern "C" {

// Returns 0 for the supported disc and -1 otherwise, and writes one line to message either way.
// The presence tests come first, so that a missing file gets its own message before the executable
// is hashed; the archives are tested for presence here, not for content.
int32_t port_disc_check(const char* path, char* message, uint32_t size) {
  char digest[port_sha256_text_size];
  char at[1024];
  if (port_is_dir(path)) {
    snprintf(at, sizeof at, "%s/PS2", path);
    if (!port_is_dir(at)) {
      snprintf(message, size,
               "%s has no PS2 folder: pick the disc image (.iso) or the folder the disc was copied to", path);
      return -1;
    }
    snprintf(at, sizeof at, "%s/QXPT_904.17", path);
    if (!port_is_file(at)) {
      snprintf(message, size, "%s has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported", path);
      return -1;
    }
    for (const char* archive : port_disc_archives) {
      snprintf(at, sizeof at, "%s/%s", path, archive);
      if (!port_is_file(at)) {
        snprintf(message, size, "%s has no %s: incomplete copy of the disc", path, archive);
        return -1;
      }
    }
    // The archive loop reused this buffer for its own paths, so the executable's path has to be
    // built again before hashing.
    snprintf(at, sizeof at, "%s/QXPT_904.17", path);
    if (port_sha256_file(at, 0, -1, digest) != 0) {
      snprintf(message, size, "cannot read %s", at);
      return -1;
    }
  } else {
    uint32_t sector, length;
    // sector and length are written only when the result is 0, so both failure returns below must
    // stay ahead of the hashing that uses them.
    int32_t found = port_iso_find(path, "QXPT_904.17", &sector, &length);
    if (found == -2) {
      snprintf(message, size, "%s is not a disc image (ISO 9660) or cannot be read", path);
      return -1;
    }
    if (found != 0) {
      snprintf(message, size, "%s has no QXPT_904.17: only Vexa Clash (QXPT-90417, NTSC-U) is supported", path);
      return -1;
    }
    for (const char* archive : port_disc_archives) {
      int32_t archive_found = port_iso_find(path, archive, nullptr, nullptr);
      // An image that stops reading between lookups is unreadable, not incomplete: the host's
      // check says the same of the same image.
      if (archive_found == -2) {
        snprintf(message, size, "%s is not a disc image (ISO 9660) or cannot be read", path);
        return -1;
      }
      if (archive_found != 0) {
        snprintf(message, size, "%s has no %s: incomplete image", path, archive);
        return -1;
      }
    }
    // The executable is hashed as a byte range of the image. Widening before the multiplication
    // matters: sector 2097152 times 2048 is 4294967296, which would wrap to 0 in 32 bits.
    if (port_sha256_file(path, uint64_t{sector} * port_disc_sector, length, digest) != 0) {
      snprintf(message, size, "cannot read QXPT_904.17 in %s", path);
      return -1;
    }
  }
  if (strcmp(digest, port_retail_elf_sha256) != 0) {
    snprintf(message, size,
             "%s: its QXPT_904.17 is not the retail QXPT-90417 executable (SHA-256 %s). "
             "Patched or other-region discs are not supported",
             path, digest);
    return -1;
  }
  snprintf(message, size, "retail QXPT-90417 executable");
  return 0;
}

// Returns 1 only for an image whose digest is the known one, 0 for a folder or another image, and
// -1 when hashing fails. It does not look at the executable, so its words about a retail one hold
// only after port_disc_check has returned 0 for the same path.
int32_t port_disc_identify(const char* path, char* message, uint32_t size) {
  if (port_is_dir(path)) {
    snprintf(message, size, "QXPT-90417 disc folder (retail executable)");
    return 0;
  }
  char digest[port_sha256_text_size];
  if (port_sha256_file(path, 0, -1, digest) != 0) {
    snprintf(message, size, "cannot read %s", path);
    return -1;
  }
  if (strcmp(digest, port_redump_image_sha256) == 0) {
    snprintf(message, size, "QXPT-90417 retail image (Redump)");
    return 1;
  }
  snprintf(message, size,
           "unrecognised QXPT-90417 image (retail executable, image SHA-256 %s; data may differ, behaviour "
           "UNVERIFIED)",
           digest);
  return 0;
}

}  // extern "C"

/*
 * Names the disc for the log by hashing the whole image, where a mismatch is still an answer (0)
 * and only a failed read gives -1.
 */
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "host/disc.h"
#include "host/platform/platform.h"
#include "host/sha256.h"

char host_identify_path[1024];

int host_disc_identify(const char* path, char* message, size_t size) {
  host_stat_record record;
  // Nothing is hashed for a folder: its wording rests on host_disc_check having passed, as
  // host_disc_select ensures before starting the thread.
  if (host_stat(path, &record) == 0 && (record.mode & S_IFMT) == S_IFDIR) {
    snprintf(message, size, "QXPT-90417 disc folder (retail executable)");
    return 0;
  }
  char digest[65];
  if (host_sha256_file(path, 0, host_sha256_to_end, digest) != 0) {
    snprintf(message, size, "cannot read %s", path);
    return -1;
  }
  if (strcmp(digest, host_retail_image_sha256) == 0) {
    snprintf(message, size, "QXPT-90417 retail image (Redump)");
    return 1;
  }
  snprintf(message, size, HOST_UNRECOGNISED_IMAGE_FORMAT, digest);
  return 0;
}

// Hashing a whole image takes seconds, so it runs beside the game's start; its verdict is only
// logged.
void host_disc_identify_thread(void*) {
  char message[2048];
  // The result can be dropped because every path fills message.
  host_disc_identify(host_identify_path, message, sizeof message);
  fprintf(stderr, "[host] disc: %s\n", message);
}

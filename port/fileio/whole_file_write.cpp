/*
 * Replaces a file's contents by writing a temporary file beside it and renaming that over the
 * target, so that a failed write leaves the earlier contents in place. The writer hands back an
 * outcome and a C library error number, and a second function turns that number into words for a
 * message. The folder helpers serve that wording, telling a folder without write bits from other
 * refusals.
 */
#include "port/fileio/whole_file_write.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

namespace {
constexpr uint32_t temp_path_size = 1040;  // a 1,024-byte path, ".tmp" and the end

// True when the folder that holds path exists and no one may write in it.
bool folder_read_only(const char* path) {
  char folder[temp_path_size];
  port_folder_of(path, folder, sizeof folder);
  struct stat st;
  return stat(folder, &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0222) == 0;
}

}  // namespace

// Gives the part before the last slash: a/b gives a, a bare b gives a dot, and /b keeps its slash,
// since cutting there would leave an empty string.
void port_folder_of(const char* path, char* folder, uint32_t size) {
  snprintf(folder, size, "%s", path);
  char* slash = strrchr(folder, '/');
  if (slash == nullptr) {
    snprintf(folder, size, ".");
  } else if (slash == folder) {
    slash[1] = 0;
  } else {
    *slash = 0;
  }
}

port_file_written port_write_whole_file(const char* path, const void* data, uint32_t n, int* error) {
  char temp[temp_path_size];
  int length = snprintf(temp, sizeof temp, "%s.tmp", path);
  // snprintf returns the length it wanted, so a path of 1035 bytes still fits with .tmp and the
  // end, and one of 1036 is refused.
  if (length < 0 || static_cast<uint32_t>(length) >= sizeof temp) {
    // A cut name would be another file's.
    *error = ENAMETOOLONG;
    return port_file_written::not_opened;
  }
  errno = 0;
  FILE* f = fopen(temp, "wb");
  if (f == nullptr) {
    *error = errno;
    return port_file_written::not_opened;
  }
  // Successful calls need not reset errno, so it is cleared first; a failure that sets none then
  // reports 0, which port_write_failure_cause words as a short write.
  errno = 0;
  bool ok = fwrite(data, 1, n, f) == n;
  ok = ok && fflush(f) == 0;
  *error = errno;
  // The file is closed whatever happened before, but the error of closing is taken only when
  // nothing failed earlier, so the first cause is kept.
  if (fclose(f) != 0 && ok) {
    ok = false;
    *error = errno;
  }
  if (ok && rename(temp, path) != 0) {
    ok = false;
    *error = errno;
  }
  if (!ok) {
    remove(temp);
    return port_file_written::failed;
  }
  *error = 0;
  return port_file_written::whole;
}

void port_write_failure_cause(const char* path, const char* failed_at, int error, char* out, uint32_t size) {
  switch (error) {
    case 0:
      snprintf(out, size, "short write");
      return;
    case EISDIR:
      if (strcmp(failed_at, path) != 0) {
        snprintf(out, size, "its temporary file %s is a folder", failed_at);
      } else {
        snprintf(out, size, "it is a folder");
      }
      return;
    case ENOSPC:
      snprintf(out, size, "no space left on the disk");
      return;
    case EDQUOT:
      snprintf(out, size, "no space left in the disk quota");
      return;
    case EROFS:
      snprintf(out, size, "the disk is read-only");
      return;
    case EACCES:
    case EPERM:
      snprintf(out, size, folder_read_only(path) ? "its folder is read-only" : "permission denied");
      return;
    case EFBIG:
      snprintf(out, size, "the file would be larger than allowed");
      return;
    case ENOTDIR:
      snprintf(out, size, "a part of its path is not a folder");
      return;
    case ENOENT:
      snprintf(out, size, "its folder does not exist");
      return;
    case EIO:
      snprintf(out, size, "the disk reported an input/output error");
      return;
    default:
      snprintf(out, size, "%s", strerror(error));
  }
}

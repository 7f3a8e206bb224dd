#include "port/fileio/whole_file_write.h"

#include <errno.h>
#include <stdio.h>

namespace {
constexpr uint32_t temp_path_size = 1040;  // a 1,024-byte path, ".tmp" and the end
}

port_file_written port_write_whole_file(const char* path, const void* data, uint32_t n, int* error) {
  char temp[temp_path_size];
  int length = snprintf(temp, sizeof temp, "%s.tmp", path);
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
  errno = 0;
  bool ok = fwrite(data, 1, n, f) == n;
  ok = ok && fflush(f) == 0;
  *error = errno;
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

#pragma once
#include <stdint.h>
// An entry as the host's getdents import writes it (280 bytes).
struct dirent {
  uint64_t d_ino;
  int64_t d_off;
  uint16_t d_reclen;
  uint8_t d_type;
  char d_name[256];
};
#define DT_UNKNOWN 0
#define DT_DIR 4
#define DT_REG 8
typedef struct port_libc_dir DIR;
#ifdef __cplusplus
extern "C" {
#endif
DIR* opendir(const char* path);
DIR* fdopendir(int fd);
struct dirent* readdir(DIR* dir);
void rewinddir(DIR* dir);
int closedir(DIR* dir);
int dirfd(DIR* dir);
#ifdef __cplusplus
}
#endif

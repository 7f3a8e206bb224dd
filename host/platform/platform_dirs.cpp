// Directory listings: one entry at a time, or gathered, filtered and sorted.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include "host/platform/platform.h"

// An open listing with the one entry that host_dir_read fills anew and hands out. A pointer from
// an earlier read therefore shows the newer name, and dangles after host_dir_close.
struct host_dir {
  DIR* dir;
  host_dir_entry entry;
};

host_dir* host_dir_open(const char* path) {
  DIR* d = opendir(path);
  if (!d) {
    // Whatever opendir's own cause was (EACCES, ENOTDIR), the caller sees ENOENT.
    errno = ENOENT;
    return nullptr;
  }
  host_dir* dir = static_cast<host_dir*>(malloc(sizeof(host_dir)));
  if (!dir) {
    closedir(d);
    errno = ENOMEM;
    return nullptr;
  }
  dir->dir = d;
  return dir;
}

const host_dir_entry* host_dir_read(host_dir* dir) {
  struct dirent* e = readdir(dir->dir);
  if (!e) return nullptr;
  bool directory = e->d_type == DT_DIR;
  // Links count by what they point at, and some file systems leave the type unknown.
  if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
    struct stat st;
    // Flags of 0 make fstatat follow the link, and the listing's own descriptor is the base, so no
    // full path is built. A link to nothing fails here and counts as other.
    directory = fstatat(dirfd(dir->dir), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
  }
  dir->entry.inode = 1;
  dir->entry.type = directory ? host_dir_type_directory : host_dir_type_other;
  snprintf(dir->entry.name, sizeof dir->entry.name, "%s", e->d_name);
  return &dir->entry;
}

void host_dir_close(host_dir* dir) {
  if (!dir) return;
  closedir(dir->dir);
  free(dir);
}

int host_scandir(const char* path, host_dir_entry*** list, int (*filter)(const host_dir_entry*),
                 int (*compare)(const host_dir_entry**, const host_dir_entry**)) {
  *list = nullptr;
  host_dir* dir = host_dir_open(path);
  if (!dir) return -1;
  host_dir_entry** items = nullptr;
  int count = 0, capacity = 0;
  while (const host_dir_entry* e = host_dir_read(dir)) {
    // The filter sees the listing's reused entry, so it must not keep the pointer.
    if (filter && !filter(e)) continue;
    // Out of memory: keep what was gathered so far.
    if (count == capacity) {
      int grown = capacity ? capacity * 2 : 32;
      void* p = realloc(items, sizeof(host_dir_entry*) * grown);
      // A failed realloc leaves the old block valid, so items is replaced only after success.
      // Capacity goes 0, 32, 64 and so on.
      if (!p) break;
      items = static_cast<host_dir_entry**>(p);
      capacity = grown;
    }
    host_dir_entry* copy = static_cast<host_dir_entry*>(malloc(sizeof(host_dir_entry)));
    if (!copy) break;
    *copy = *e;
    items[count++] = copy;
  }
  host_dir_close(dir);
  if (compare && count > 1) {
    // The comparison takes pointers to pointers, as qsort would pass them. Equal names give 0 and
    // so false, as std::sort requires.
    std::sort(items, items + count, [compare](host_dir_entry* a, host_dir_entry* b) {
      const host_dir_entry* pa = a;
      const host_dir_entry* pb = b;
      return compare(&pa, &pb) < 0;
    });
  }
  *list = items;
  // When nothing was gathered the count is 0 and the list nullptr, which host_scandir_free
  // accepts.
  return count;
}

void host_scandir_free(host_dir_entry** list, int count) {
  if (!list) return;
  for (int i = 0; i < count; i++) free(list[i]);
  free(list);
}

int host_dir_entry_compare(const host_dir_entry** a, const host_dir_entry** b) {
  return strcmp((*a)->name, (*b)->name);
}

#include "port/plugins/afs_entry_files.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace {

bool has_kind(const char* path, bool folder) {
  struct stat st;
  if (stat(path, &st) != 0) return false;
  return folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

}  // namespace

const char* port_afs_record_files(const port_json_node* record, const char* pack, char* reason, uint32_t size) {
  const char* dir = port_json_str(record, "dir");
  // "PACK/DIR/2147483647.bin" and its NUL.
  size_t room = strlen(pack) + strlen(dir) + sizeof "//2147483647.bin";
  char* path = static_cast<char*>(malloc(room));
  if (!path) {
    snprintf(reason, size, "out of memory");
    return reason;
  }
  const char* refused = nullptr;
  snprintf(path, room, "%s/%s", pack, dir);
  if (!has_kind(path, true)) {
    snprintf(reason, size, "it has no folder %s, the archive entries its plugin.json names", dir);
    refused = reason;
  }
  const port_json_node* entries = port_json_member(record, "entries");
  for (const port_json_node* e = entries ? entries->first : nullptr; e && !refused; e = e->next) {
    // The manifest's rules took only whole numbers below 2^31 here.
    int32_t number = static_cast<int32_t>(e->number);
    snprintf(path, room, "%s/%s/%d.bin", pack, dir, number);
    if (has_kind(path, false)) continue;
    snprintf(reason, size, "it has no %s/%d.bin, the archive entry its plugin.json replaces", dir, number);
    refused = reason;
  }
  free(path);
  return refused;
}

const char* port_pack_file_not_plain(const char* path, const char* name, const char* role, char* reason, uint32_t size) {
  struct stat st;
  bool refused = stat(path, &st) == 0 && !S_ISREG(st.st_mode);
  // The record holds the file's size and times: cleared, so that nothing of the file stays in the
  // game's memory before a rule module's load (a refused module leaves it as a twin's refusal does).
  volatile unsigned char* record = reinterpret_cast<volatile unsigned char*>(&st);
  for (size_t i = 0; i < sizeof st; i++) record[i] = 0;
  if (!refused) return nullptr;
  snprintf(reason, size, "it has no %s, %s", name, role);
  return reason;
}

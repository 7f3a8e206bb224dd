/*
 * Checks that a plugin pack really holds the files its plugin.json names, and words the refusal
 * when it does not. Paths are classified by one stat helper, and both checks build their file
 * messages through port_pack_file_refusal. Null means accepted; any other result is the caller's
 * own reason buffer, so it lasts only as long as that buffer.
 */
#include "port/plugins/afs_entry_files.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "port/fileio/not_plain_words.h"

namespace {

enum class found { missing, plain, folder, not_plain };

// stat follows links, so a link is judged by its target, and any failure of stat counts as
// missing.
found kind_of(const char* path) {
  struct stat st;
  found kind = stat(path, &st) != 0      ? found::missing
               : S_ISREG(st.st_mode) ? found::plain
               : S_ISDIR(st.st_mode) ? found::folder
                                     : found::not_plain;
  // The record holds the file's size and times: cleared, so that nothing of the file stays in the
  // game's memory before a rule module's load (a refused module leaves it as a twin's refusal does).
  volatile unsigned char* record = reinterpret_cast<volatile unsigned char*>(&st);
  // The volatile writes keep the compiler from dropping the clearing of a local that is never read
  // again.
  for (size_t i = 0; i < sizeof st; i++) record[i] = 0;
  return kind;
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
  if (kind_of(path) != found::folder) {
    snprintf(reason, size, "it has no folder %s, the archive entries its plugin.json names", dir);
    refused = reason;
  }
  const port_json_node* entries = port_json_member(record, "entries");
  // The first refusal ends the loop, so the reason names the first bad entry. Without an entries
  // member, the folder alone is enough.
  for (const port_json_node* e = entries ? entries->first : nullptr; e && !refused; e = e->next) {
    // The manifest's rules took only whole numbers below 2^31 here.
    int32_t number = static_cast<int32_t>(e->number);
    snprintf(path, room, "%s/%s/%d.bin", pack, dir, number);
    found kind = kind_of(path);
    if (kind == found::plain) continue;
    // The path buffer is reused for the name without the pack's own path, and the reason is
    // formatted from it before the free below. A folder in an entry's place is reported as absent.
    snprintf(path, room, "%s/%d.bin", dir, number);
    refused = port_pack_file_refusal(path, "the archive entry its plugin.json replaces", kind == found::not_plain,
                                     reason, size);
  }
  free(path);
  return refused;
}

const char* port_pack_file_refusal(const char* name, const char* role, bool not_plain, char* reason, uint32_t size) {
  if (not_plain) snprintf(reason, size, "its %s, %s, is refused: " PORT_NOT_PLAIN_WORDS, name, role);
  else snprintf(reason, size, "it has no %s, %s", name, role);
  return reason;
}

const char* port_pack_file_not_plain(const char* path, const char* name, const char* role, char* reason, uint32_t size) {
  found kind = kind_of(path);
  // A missing file is no objection here; a folder is refused with the same words as an absent
  // file.
  if (kind == found::missing || kind == found::plain) return nullptr;
  return port_pack_file_refusal(name, role, kind == found::not_plain, reason, size);
}

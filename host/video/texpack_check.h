// Checking a texture pack as the game does before it loads one: its description's fields, its
// texture_pack object, its manifest and its index. The game loads what the check read; the launcher
// shows a pack the check refuses as refused, with the same reason.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "host/json.h"
#include "host/video/texpack_state.h"

struct host_texpack_pending_picture {
  std::string name;
  std::string digest;
};

struct host_texpack_tile_entry {
  host_texpack_tile tile;
  size_t picture;  // index into the sorted picture list until the records exist
};

// What the check read of a pack it accepts.
struct host_texpack_checked {
  std::string version;
  int scale = 0;
  std::vector<host_texpack_pending_picture> pictures;  // sorted by name, one per name
  std::vector<int32_t> sizes;                           // (w, h) of each picture's texture
  std::vector<host_texpack_tile_entry> tiles;
  std::vector<int> tile_sizes;                          // descending
  std::vector<std::pair<int32_t, int32_t>> whole_sizes;
};

// The pack of that id in folder, described by plugin (its plugin.json): the refusal reason, or null.
const char* host_texpack_check(const char* id, const std::string& folder, const host_json* plugin,
                               host_texpack_checked* out);
bool host_texpack_valid_id(const char* s);
// A number member that is a whole number, as host_json_int would take it.
bool host_json_whole_number(const host_json* node, const char* name, int* out);

// A small tree-building JSON reader for the plugin list, plugin descriptions and pack files.
// Standard JSON and a few liberal forms; no state between calls; no message on refusal.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

struct host_json {
  int type;  // 0 null, 1 boolean, 2 number, 3 string, 4 array, 5 object
  double number;       // booleans: 1.0 true, 0.0 false
  char* text;          // strings only
  char* key;           // the member name inside an object, else null
  host_json* child;    // first element or member
  host_json* next;     // next sibling, in document order
};

constexpr int host_json_null = 0, host_json_bool = 1, host_json_number = 2, host_json_string = 3,
              host_json_array = 4, host_json_object = 5;

// The whole file plus a terminating zero; null when it cannot be read whole.
char* host_file_read(const char* path, size_t* size);
// game_reader reads the plugin files (plugin.json, plugins.json) with the game's own reader
// (port/plugins/json_reader.h), as the launcher does, so that all three see one tree: its number
// length, its nesting limit, non-ASCII escapes as "?", no member name twice in an object. Other
// files are read here, keeping the first member of a name.
// Parses "%s/%s" (folder, name); null when unreadable or not one valid document.
host_json* host_json_read_file(const char* folder, const char* name, bool game_reader = false);
// Parses size bytes; null when they are not one valid document.
host_json* host_json_parse(const char* bytes, size_t size, bool game_reader = false);
struct port_json_node;
// The tree as the game's reader's nodes (for the rules they share, port/plugins/manifest_rules.h);
// null when out of memory. Freed with port_json_free.
port_json_node* host_json_game_tree(const host_json* tree);
// "plugins.json" in the folder as the game reads it: false when there is none to read; else true,
// with the enabled ids the game takes from it in list order (none when it ignores the list).
bool host_plugin_list_read(const char* folder, std::vector<std::string>* ids);
// The first member of that name when it is an integral number, else fallback.
int host_json_int(const host_json* node, const char* name, int fallback);
// The first member of that name when it is a string, else "".
const char* host_json_text(const host_json* node, const char* name);
// The first member of that name, or null.
const host_json* host_json_member(const host_json* node, const char* name);
// Frees a node, its children and its siblings.
void host_json_free(host_json* tree);

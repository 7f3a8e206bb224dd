// A small tree-building JSON reader for the plugin list, plugin descriptions and pack files.
// Standard JSON and a few liberal forms; no state between calls; no message on refusal.
#pragma once
#include <stddef.h>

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
// unique_names refuses a document with a member name twice in one object: the plugin files,
// which the launcher and the module's reader refuse alike, so that no two readers take different
// members of one file. Other files keep the first member of a name.
// Parses "%s/%s" (folder, name); null when unreadable or not one valid document.
host_json* host_json_read_file(const char* folder, const char* name, bool unique_names = false);
// Parses size bytes; null when they are not one valid document.
host_json* host_json_parse(const char* bytes, size_t size, bool unique_names = false);
// The first member of that name when it is an integral number, else fallback.
int host_json_int(const host_json* node, const char* name, int fallback);
// The first member of that name when it is a string, else "".
const char* host_json_text(const host_json* node, const char* name);
// The first member of that name, or null.
const host_json* host_json_member(const host_json* node, const char* name);
// Frees a node, its children and its siblings.
void host_json_free(host_json* tree);

// The module's own JSON reader for plugin lists and manifests: a tree of zero-filled nodes in the
// module heap, strict about the whole text being one value and about nesting, plain elsewhere
// (strings are bytes; escapes of non-ASCII characters become "?"). Also the whole-file reader the
// plugin loader uses and the small lookups it needs.
#pragma once
#include <stddef.h>
#include <stdint.h>

constexpr uint32_t port_json_null = 0;
constexpr uint32_t port_json_boolean = 1;
constexpr uint32_t port_json_number = 2;
constexpr uint32_t port_json_text = 3;
constexpr uint32_t port_json_array = 4;
constexpr uint32_t port_json_object = 5;

// Containers nest at most this deep below the root (the root is depth 0).
constexpr int32_t port_json_depth_max = 32;

struct port_json_cursor {
  const char* position;  // the next byte
  const char* end;       // one past the last byte
  uint32_t error;        // 1 after a failure
};

struct port_json_node {
  uint32_t type;
  // 1 when a string value held a byte below 0x20, escaped or not: a zero byte among them, which
  // the text cannot show (it would end it), so no file name is read short.
  uint32_t control;
  double number;  // a number; 1.0 or 0.0 for a boolean
  char* string;   // the text of a string value
  char* key;      // the member name when the node is an object member
  port_json_node* first;  // first element or member of a container
  port_json_node* next;   // the following element or member of the same container
};

// The module's layout (32-bit pointers); the reader also builds natively for fuzzing.
#if defined(__wasm32__)
static_assert(offsetof(port_json_cursor, position) == 0);
static_assert(offsetof(port_json_cursor, end) == 4);
static_assert(offsetof(port_json_cursor, error) == 8);
static_assert(sizeof(port_json_cursor) == 12);
static_assert(offsetof(port_json_node, type) == 0);
static_assert(offsetof(port_json_node, control) == 4);
static_assert(offsetof(port_json_node, number) == 8);
static_assert(offsetof(port_json_node, string) == 16);
static_assert(offsetof(port_json_node, key) == 20);
static_assert(offsetof(port_json_node, first) == 24);
static_assert(offsetof(port_json_node, next) == 28);
static_assert(sizeof(port_json_node) == 32);
#endif

// How a bounded file read ended (port_read_file_bounded).
constexpr int32_t port_read_ok = 0;
constexpr int32_t port_read_not_opened = 1;
constexpr int32_t port_read_too_large = 2;
constexpr int32_t port_read_failed = 3;
// Not opened: it is no plain file (a FIFO, a device, a socket), which the host refuses.
constexpr int32_t port_read_not_plain = 4;

// The launcher's limit for the JSON files it writes; the loader reads nothing larger.
constexpr uint64_t port_plugin_file_max = 16u * 1024 * 1024;

extern "C" {
// A new zero-terminated buffer with the whole file and its size, or 0 (not opened, size not
// taken or 2 GiB or more, no memory, short read). The caller frees it.
char* port_read_file(const char* path, uint32_t* size);
// The same for files of at most `limit` bytes; `status` (may be 0) says why it gave 0.
char* port_read_file_bounded(const char* path, uint64_t limit, uint32_t* size, int32_t* status);

port_json_node* port_json_parse(port_json_cursor* cursor, int32_t depth);
char* port_json_string(port_json_cursor* cursor);
void port_json_free(port_json_node* node);
port_json_node* port_json_member(const port_json_node* object, const char* key);
const char* port_json_str(const port_json_node* object, const char* key);
int32_t port_json_int(const port_json_node* object, const char* key, int32_t fallback);
int32_t port_pack_name_ok(const char* text);
int32_t port_plugin_id_cmp(const void* a, const void* b);
}

// A string at the cursor, as port_json_string reads it; *control becomes 1 when it held a byte
// below 0x20 (port_json_node's control).
char* port_json_text_read(port_json_cursor* c, uint32_t* control);
// A whole text as one JSON value with nothing but white space after it, or 0 (all freed).
port_json_node* port_json_parse_text(const char* text, uint32_t size);
// True when the number has no fractional part (infinities count as whole).
bool port_json_whole(double value);

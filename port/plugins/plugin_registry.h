// The in-module plugin interface: plugins built into the game module subscribe callbacks to seven
// kinds of port events and may name function overrides; the port layer asks them at each of those
// points (the dispatchers, declared with their callers). The start-up never registers anything,
// so in a normal run each dispatcher falls through to its default.
#pragma once
#include <stddef.h>
#include <stdint.h>

constexpr uint32_t port_plugin_kind_frame_begin = 0;
constexpr uint32_t port_plugin_kind_frame_end = 1;
constexpr uint32_t port_plugin_kind_render_scale = 2;
constexpr uint32_t port_plugin_kind_tex_upload = 3;
constexpr uint32_t port_plugin_kind_file_open = 4;
constexpr uint32_t port_plugin_kind_hle_override = 5;
constexpr uint32_t port_plugin_kind_input = 6;
constexpr uint32_t port_plugin_kinds = 7;
constexpr uint32_t port_plugin_slots = 64;
constexpr uint32_t port_plugin_builtin_max = 32;
constexpr uint32_t port_hle_override_max = 128;

// One subscription: the callback's function-table slot gets the user word first.
struct port_plugin_subscriber {
  uint32_t callback;
  uint32_t user;
  uint32_t extra;
  uint8_t in_use;
};

// What a built-in plugin says of itself; registration copies it whole and nothing reads it after.
struct port_plugin_info {
  char name[64];
  char version[32];
  uint32_t words[2];
  uint8_t reserved[256];
  float scale;
};

struct port_plugin_builtin {
  port_plugin_info info;
  uint32_t shutdown;  // function-table slot, 0: none
  uint8_t in_use;
};

struct port_hle_override {
  char name[64];
  uint32_t id;
  uint32_t replacement;  // function-table slot
  uint8_t in_use;
};

// The table a built-in plugin's init gets: the interface version and the calls it may make.
struct port_plugin_api_table {
  uint32_t version;
  int32_t (*subscribe)(uint32_t kind, uint32_t callback, uint32_t user, uint32_t extra);
  int32_t (*unsubscribe)(uint32_t kind, uint32_t callback);
  int32_t (*add_overlay)(const char* prefix, const char* folder);
  int32_t (*set_override)(const char* name, uint32_t id, uint32_t replacement);
  int32_t (*log)(const char* format, ...);
};

#if defined(__wasm32__)
static_assert(sizeof(port_plugin_subscriber) == 16);
static_assert(offsetof(port_plugin_info, version) == 64);
static_assert(offsetof(port_plugin_info, words) == 96);
static_assert(offsetof(port_plugin_info, reserved) == 104);
static_assert(offsetof(port_plugin_info, scale) == 360);
static_assert(sizeof(port_plugin_info) == 364);
static_assert(offsetof(port_plugin_builtin, shutdown) == 364);
static_assert(offsetof(port_plugin_builtin, in_use) == 368);
static_assert(offsetof(port_hle_override, id) == 64);
static_assert(offsetof(port_hle_override, replacement) == 68);
static_assert(offsetof(port_hle_override, in_use) == 72);
static_assert(offsetof(port_plugin_api_table, subscribe) == 4);
static_assert(offsetof(port_plugin_api_table, log) == 20);
static_assert(sizeof(port_plugin_api_table) == 24);
#endif

extern "C" {
extern port_plugin_subscriber port_plugin_subscribers[port_plugin_kinds][port_plugin_slots];
extern port_plugin_builtin port_plugin_builtins[port_plugin_builtin_max];
extern port_hle_override port_hle_overrides[port_hle_override_max];
extern const port_plugin_api_table port_plugin_api;
extern float port_plugin_scale;

int32_t port_plugin_subscribe(uint32_t kind, uint32_t callback, uint32_t user, uint32_t extra);
int32_t port_plugin_unsubscribe(uint32_t kind, uint32_t callback);
int32_t port_hle_set_override(const char* name, uint32_t id, uint32_t replacement);
uint32_t port_hle_get_override(const char* name, uint32_t id);
// Prints "[port_plugin] ", the text (at most 1,023 characters, shown as a pack's text,
// port/plugins/pack_text.h) and a newline to standard error.
int32_t port_plugin_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

int32_t port_plugin_system_init();
int32_t port_plugin_system_shutdown();
int32_t port_plugin_register_builtin(const port_plugin_info* info, uint32_t init, uint32_t shutdown);

// The built-in scale plugin, "builtin_scale".
float port_plugin_scale_get();
void port_plugin_scale_set(float scale);
int32_t port_plugin_scale_init(const port_plugin_api_table* api);
float port_render_scale_query(uint32_t user, float scale);
}

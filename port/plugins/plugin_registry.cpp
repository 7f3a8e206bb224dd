// The plugin registry: subscriber slots by kind, built-in plugin records, named function
// overrides, the built-in scale plugin, and the dispatchers the port layer calls at its seven
// event points. Slots are visited in order; each callback gets the slot's user word first.
#include "port/plugins/plugin_registry.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "port/disc/disc.h"
#include "port/hal/graphics_entries.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/runtime/clocks.h"
#include "port/runtime/module_address.h"
#include "port/runtime/slot_call.h"

extern "C" {

// All three tables are fixed storage that starts zeroed, and a zero in_use marks a free entry, so
// wiping a table with memset empties it. Nothing is allocated, and a full table shows only as a 0
// from the call that wanted an entry.
port_plugin_subscriber port_plugin_subscribers[port_plugin_kinds][port_plugin_slots];
port_plugin_builtin port_plugin_builtins[port_plugin_builtin_max];
port_hle_override port_hle_overrides[port_hle_override_max];
float port_plugin_scale = 1.0f;

// The initialisers follow the member order of port_plugin_api_table: the 1 is its version, then
// the five calls. The 32-bit build asserts some of these offsets, so a new call has to go into
// both places in the same position.
const port_plugin_api_table port_plugin_api = {1,
                                               port_plugin_subscribe,
                                               port_plugin_unsubscribe,
                                               port_vfs_add_overlay,
                                               port_hle_set_override,
                                               port_plugin_log};

}  // extern "C"

namespace {

// Every dispatcher hands port_slot_call this one name together with the callback's slot.
constexpr const char* subscriber_hole = "port_plugin_subscribers";

// A name copied into a 64-byte field, cut at 63 characters.
void copy_name(char (&field)[64], const char* name) {
  // Zeroing first keeps byte 63 at zero whatever strncpy copies, so the field is always
  // terminated; a null name leaves it empty.
  memset(field, 0, sizeof field);
  if (name) strncpy(field, name, sizeof field - 1);
}

// Null and the empty string both count as having no name.
bool named(const char* name) { return name && name[0]; }

// Either key is enough, and an id of 0 stands for no id. An entry with name "f" and id 5 answers
// to (null, 5), to ("f", 0) and also to ("f", 9), since the name still matches when the ids
// differ.
bool override_matches(const port_hle_override& o, const char* name, uint32_t id) {
  if (!o.in_use) return false;
  if (id != 0 && o.id == id) return true;
  return named(name) && o.name[0] && strcmp(o.name, name) == 0;
}

void clear_subscribers() { memset(port_plugin_subscribers, 0, sizeof port_plugin_subscribers); }

}  // namespace

extern "C" {

// Takes the first free slot of the kind and answers 0 when the kind is out of range, the callback
// is 0 or all 64 slots are taken. Duplicates are not looked for, so a callback subscribed twice
// runs twice. The extra word is stored, but the dispatchers below pass on only the user word.
int32_t port_plugin_subscribe(uint32_t kind, uint32_t callback, uint32_t user, uint32_t extra) {
  if (kind >= port_plugin_kinds || callback == 0) return 0;
  for (port_plugin_subscriber& s : port_plugin_subscribers[kind]) {
    if (s.in_use) continue;
    s = {callback, user, extra, 1};
    return 1;
  }
  return 0;
}

// Frees every slot of the kind that holds this callback, whatever its user word, and answers 0 in
// every case. The gap is filled by the next subscription: with A, B and C in slots 0 to 2,
// removing B and adding D makes D run between A and C.
int32_t port_plugin_unsubscribe(uint32_t kind, uint32_t callback) {
  if (kind >= port_plugin_kinds || callback == 0) return 0;
  for (port_plugin_subscriber& s : port_plugin_subscribers[kind]) {
    if (s.in_use && s.callback == callback) s = {};
  }
  return 0;
}

int32_t port_hle_set_override(const char* name, uint32_t id, uint32_t replacement) {
  // A lookup answers 0 for "no override", so 0 cannot be stored as a replacement.
  if (replacement == 0) return 0;
  // Existing entries are searched before a free one is taken, so setting the same name or id again
  // changes the entry in place.
  for (port_hle_override& o : port_hle_overrides) {
    if (!o.in_use) continue;
    if (!((id != 0 && o.id == id) || (named(name) && strcmp(o.name, name) == 0))) continue;
    o.replacement = replacement;
    // Only a key that was given is overwritten: an entry known as "f" with id 0, set again as
    // ("f", 7), keeps its name and gains the id.
    if (named(name)) copy_name(o.name, name);
    if (id != 0) o.id = id;
    return 1;
  }
  for (port_hle_override& o : port_hle_overrides) {
    if (o.in_use) continue;
    // A null name leaves the field empty, and the entry can then be found only by its id.
    copy_name(o.name, name);
    o.id = id;
    o.replacement = replacement;
    o.in_use = 1;
    return 1;
  }
  return 0;
}

uint32_t port_hle_get_override(const char* name, uint32_t id) {
  // The first match in table order wins, even if a later entry would match on the other key.
  for (const port_hle_override& o : port_hle_overrides) {
    if (override_matches(o, name, id)) return o.replacement;
  }
  return 0;
}

int32_t port_plugin_log(const char* format, ...) {
  // Starts empty so that a null format still prints a line, with no text after the prefix.
  char text[1024] = "";
  if (format) {
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
  }
  // The plugin chooses these bytes: shown as a pack's text, so they cannot forge lines.
  char shown[port_pack_text_max(sizeof text) + 1];
  port_pack_text(text, shown, sizeof shown);
  fprintf(stderr, "[port_plugin] %s\n", shown);
  return 0;
}

// Empties every table and the file overlays before registering the scale plugin, so the order
// matters: a subscription made earlier would be wiped. Built-ins still registered are dropped
// without their shutdown being called.
int32_t port_plugin_system_init() {
  clear_subscribers();
  memset(port_plugin_builtins, 0, sizeof port_plugin_builtins);
  memset(port_hle_overrides, 0, sizeof port_hle_overrides);
  port_vfs_clear();
  // The scale plugin is registered directly, not through the api table.
  port_plugin_builtin& scale = port_plugin_builtins[0];
  copy_name(scale.info.name, "builtin_scale");
  strncpy(scale.info.version, "1.0.0", sizeof scale.info.version - 1);
  scale.info.words[0] = 1;
  scale.info.words[1] = 0;
  scale.info.scale = 1.0f;
  // With no shutdown slot, port_plugin_system_shutdown just marks this record free.
  scale.shutdown = 0;
  scale.in_use = 1;
  port_plugin_subscribe(port_plugin_kind_render_scale, port_slot_of(port_render_scale_query), 0, 0);
  return 1;
}

// Each built-in's shutdown runs while its own record and all subscriptions are still in place; the
// subscribers and overlays are cleared only after the loop. The function overrides are left alone
// here and are wiped by the next port_plugin_system_init.
int32_t port_plugin_system_shutdown() {
  for (port_plugin_builtin& b : port_plugin_builtins) {
    if (!b.in_use) continue;
    if (b.shutdown) port_slot_call<void()>(b.shutdown, "port_plugin_builtins shutdown");
    b.in_use = 0;
  }
  clear_subscribers();
  port_vfs_clear();
  return 0;
}

int32_t port_plugin_register_builtin(const port_plugin_info* info, uint32_t init, uint32_t shutdown) {
  if (!info || init == 0) return 0;
  for (port_plugin_builtin& b : port_plugin_builtins) {
    if (b.in_use) continue;
    memcpy(&b.info, info, sizeof b.info);
    b.shutdown = shutdown;
    // The record is complete and marked before init runs, so an init that registers another
    // built-in gets the next free record. The record stays in use whatever init answers, and that
    // answer is what the caller gets.
    b.in_use = 1;
    return port_slot_call<int32_t(const port_plugin_api_table*)>(init, "port_plugin_builtins init", &port_plugin_api);
  }
  return 0;
}

float port_plugin_scale_get() { return port_plugin_scale; }

// The comparison is false for zero, negative numbers and NaN alike, so all of them give 1.0.
void port_plugin_scale_set(float scale) { port_plugin_scale = scale > 0.0f ? scale : 1.0f; }

// Makes through the api table the same subscription that port_plugin_system_init makes directly;
// its signature is the one port_plugin_register_builtin calls an init with.
int32_t port_plugin_scale_init(const port_plugin_api_table* api) {
  if (!api) return 0;
  api->subscribe(port_plugin_kind_render_scale, port_slot_of(port_render_scale_query), 0, 0);
  return 1;
}

// Both arguments are ignored, so in the render-scale chain this replaces whatever earlier
// subscribers returned: with port_plugin_scale at 1.5, an incoming 2.0 goes on as 1.5.
float port_render_scale_query(uint32_t, float) { return port_plugin_scale; }

// ---- Dispatchers --------------------------------------------------------------------------------

void port_plugin_dispatch_frame_begin(uint32_t frame) {
  // Free slots can lie between used ones after an unsubscribe, so all 64 are looked at rather than
  // stopping at the first gap.
  for (const port_plugin_subscriber& s : port_plugin_subscribers[port_plugin_kind_frame_begin]) {
    if (s.in_use) port_slot_call<void(uint32_t, uint32_t)>(s.callback, subscriber_hole, s.user, frame);
  }
}

void port_plugin_dispatch_frame_end(uint32_t frame) {
  for (const port_plugin_subscriber& s : port_plugin_subscribers[port_plugin_kind_frame_end]) {
    if (s.in_use) port_slot_call<void(uint32_t, uint32_t)>(s.callback, subscriber_hole, s.user, frame);
  }
}

float port_plugin_dispatch_render_scale(float scale) {
  for (const port_plugin_subscriber& s : port_plugin_subscribers[port_plugin_kind_render_scale]) {
    // Each subscriber receives the previous one's result, so the last one in slot order has the
    // final say; with no subscriber the caller's scale comes back unchanged.
    if (s.in_use) scale = port_slot_call<float(uint32_t, float)>(s.callback, subscriber_hole, s.user, scale);
  }
  return scale;
}

int32_t port_plugin_dispatch_tex_upload(uint32_t key, uint32_t b, uint32_t c, uint32_t e, uint32_t* result) {
  for (const port_plugin_subscriber& s : port_plugin_subscribers[port_plugin_kind_tex_upload]) {
    if (!s.in_use) continue;
    // The callback can answer through result, which it gets as a module address. The first
    // non-zero answer ends the walk, later subscribers are not asked, and the caller sees 1
    // whatever the non-zero value was.
    int32_t answer = port_slot_call<int32_t(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)>(
        s.callback, subscriber_hole, s.user, key, b, c, e, port_addr(result));
    if (answer != 0) return 1;
  }
  return 0;
}

const char* port_plugin_dispatch_file_open(const char* path) {
  for (const port_plugin_subscriber& s : port_plugin_subscribers[port_plugin_kind_file_open]) {
    if (!s.in_use) continue;
    uint32_t answer = port_slot_call<uint32_t(uint32_t, const char*)>(s.callback, subscriber_hole, s.user, path);
    // The answer is the address of a path string and is returned without a copy, so the
    // subscriber's string has to stay valid for as long as the caller uses it.
    if (answer != 0) return port_at<const char>(answer);
  }
  // The overlays are consulted only when no subscriber answered.
  return port_vfs_resolve(path);
}

uint32_t port_plugin_dispatch_hle_override(const char* name, uint32_t id) {
  for (const port_plugin_subscriber& s : port_plugin_subscribers[port_plugin_kind_hle_override]) {
    if (!s.in_use) continue;
    uint32_t answer =
        port_slot_call<uint32_t(uint32_t, const char*, uint32_t)>(s.callback, subscriber_hole, s.user, name, id);
    if (answer != 0) return answer;
  }
  // Subscribers come before the table, so a callback can override a replacement set with
  // port_hle_set_override.
  return port_hle_get_override(name, id);
}

uint32_t port_plugin_dispatch_input(uint32_t port, uint32_t word) {
  for (const port_plugin_subscriber& s : port_plugin_subscribers[port_plugin_kind_input]) {
    if (!s.in_use) continue;
    // Chained like the render scale: each subscriber sees the word as the one before it left it,
    // along with the same port number.
    word = port_slot_call<uint32_t(uint32_t, uint32_t, uint32_t)>(s.callback, subscriber_hole, s.user, port, word);
  }
  return word;
}

}  // extern "C"

// The in-module plugin registry: dispatch defaults with nobody subscribed, the built-in scale
// plugin, slot limits, override matching and built-in registration.
#include "port/plugins/plugin_registry.h"

#include <string.h>

#include "port/disc/disc.h"
#include "port/hal/graphics_entries.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/runtime/clocks.h"
#include "port/runtime/slot_call.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"

namespace {

// Drives the plugin registry through small recording callbacks, handed over as 32-bit slots from
// port_slot_of. Each callback's answer depends on its user word or its arguments, so the value a
// dispatch returns shows which subscribers ran and in what order. The registry's tables and the
// counters here are shared by the tests, so each test starts from fresh_registry and resets the
// counters it reads.
uint32_t add_user(uint32_t user, uint32_t, uint32_t word) { return word + user; }
uint32_t times_two(uint32_t, uint32_t port, uint32_t word) { return word * 2 + port; }
int32_t tex_calls;
int32_t tex_no(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return tex_calls++, 0; }
// The answer goes out through result, which arrives as a 32-bit address. The return of 5 is any
// nonzero value: the dispatcher reports 1 for it.
int32_t tex_yes(uint32_t user, uint32_t key, uint32_t, uint32_t, uint32_t, uint32_t result) {
  tex_calls++;
  *reinterpret_cast<uint32_t*>(static_cast<uintptr_t>(result)) = key + user;
  return 5;
}
const char* own_path = "/elsewhere/file";
uint32_t open_none(uint32_t, const char*) { return 0; }
uint32_t open_own(uint32_t, const char*) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(own_path)); }
uint32_t frames_seen;
// Scaling by user tells the two frame events apart in one sum: 3 * 1 from the begin and 2 * 100
// from the end make 203.
void frame_seen(uint32_t user, uint32_t frame) { frames_seen += frame * user; }
uint32_t hle_user(uint32_t user, const char*, uint32_t) { return user; }
uint32_t fake_clock() { return 77; }
uint32_t other_clock() { return 78; }
int32_t init_calls;
const port_plugin_api_table* init_api;
// The 9 is there to show that registration passes on what init returned.
int32_t init_rec(const port_plugin_api_table* api) {
  init_calls++;
  init_api = api;
  return 9;
}
int32_t shutdown_calls;
void shutdown_rec() { shutdown_calls++; }

// Shutdown comes first because the built-in records hold the shutdown callbacks, which clearing
// the table would lose. It also empties the subscriber slots, which nothing else here does.
void fresh_registry() {
  port_plugin_system_shutdown();
  memset(port_hle_overrides, 0, sizeof port_hle_overrides);
  memset(port_plugin_builtins, 0, sizeof port_plugin_builtins);
  port_plugin_scale = 1.0f;
}

}  // namespace

TEST(PluginRegistry, DefaultsWithNobody) {
  fresh_registry();
  // With no subscriber the word comes back unchanged, as does the scale; a file open falls back to
  // the disc lookup.
  EXPECT_EQ(port_plugin_dispatch_input(1, 0x1234), 0x1234u);
  EXPECT_EQ(port_plugin_dispatch_render_scale(2.5f), 2.5f);
  uint32_t result = 0;
  EXPECT_EQ(port_plugin_dispatch_tex_upload(1, 2, 3, 4, &result), 0);
  EXPECT_EQ(port_plugin_dispatch_file_open("cdrom0:\\A.BIN;1"), port_vfs_resolve("cdrom0:\\A.BIN;1"));
  EXPECT_EQ(port_plugin_dispatch_hle_override("flMISCGetMicroSecond", 1264440), 0u);
}

TEST(PluginRegistry, ScalePlugin) {
  fresh_registry();
  EXPECT_EQ(port_plugin_system_init(), 1);
  EXPECT_STREQ(port_plugin_builtins[0].info.name, "builtin_scale");
  EXPECT_STREQ(port_plugin_builtins[0].info.version, "1.0.0");
  EXPECT_EQ(port_plugin_builtins[0].info.words[0], 1u);
  EXPECT_EQ(port_plugin_builtins[0].info.scale, 1.0f);
  // The plugin answers with its own scale and disregards the 3.0 it is offered.
  EXPECT_EQ(port_plugin_dispatch_render_scale(3.0f), 1.0f);
  port_plugin_scale_set(1.5f);
  EXPECT_EQ(port_plugin_dispatch_render_scale(3.0f), 1.5f);
  EXPECT_EQ(port_plugin_scale_get(), 1.5f);
  // Zero and negative scales are stored as 1.0, so the getter and the dispatch agree afterwards.
  port_plugin_scale_set(0.0f);
  EXPECT_EQ(port_plugin_dispatch_render_scale(3.0f), 1.0f);
  port_plugin_scale_set(-2.0f);
  EXPECT_EQ(port_plugin_scale_get(), 1.0f);
  // Through the api table, as a built-in plugin's init would.
  EXPECT_EQ(port_plugin_scale_init(nullptr), 0);
  port_plugin_scale_set(2.0f);
  EXPECT_EQ(port_plugin_scale_init(&port_plugin_api), 1);
  // Slot 0 of the render scale kind was taken by port_plugin_system_init, so this second init
  // lands in slot 1.
  EXPECT_EQ(port_plugin_subscribers[2][1].in_use, 1);
  EXPECT_EQ(port_plugin_dispatch_render_scale(3.0f), 2.0f);
  EXPECT_EQ(port_plugin_system_shutdown(), 0);
  // The offered scale coming back shows that shutdown dropped the plugin's subscriptions too.
  EXPECT_EQ(port_plugin_dispatch_render_scale(3.0f), 3.0f);
  fresh_registry();
}

TEST(PluginRegistry, SubscribersInOrder) {
  fresh_registry();
  // Each answer becomes the next one's word.
  EXPECT_EQ(port_plugin_subscribe(6, port_slot_of(add_user), 5, 0), 1);
  EXPECT_EQ(port_plugin_subscribe(6, port_slot_of(times_two), 0, 0), 1);
  // 10 + 5 is 15, then 15 * 2 + 1 is 31. The other order would give 26.
  EXPECT_EQ(port_plugin_dispatch_input(1, 10), 31u);
  // The first texture subscriber that answers ends the asking.
  tex_calls = 0;
  port_plugin_subscribe(3, port_slot_of(tex_no), 0, 0);
  port_plugin_subscribe(3, port_slot_of(tex_yes), 4, 0);
  port_plugin_subscribe(3, port_slot_of(tex_yes), 4, 0);
  uint32_t result = 0;
  EXPECT_EQ(port_plugin_dispatch_tex_upload(10, 0, 0, 0, &result), 1);
  EXPECT_EQ(result, 14u);
  // tex_no passes and the first tex_yes answers, so the third subscriber is never called. The
  // result is key 10 plus user 4.
  EXPECT_EQ(tex_calls, 2);
  port_plugin_subscribe(4, port_slot_of(open_none), 0, 0);
  // An answer of 0 means no path, so the open still goes to the disc lookup.
  EXPECT_EQ(port_plugin_dispatch_file_open("x"), port_vfs_resolve("x"));
  port_plugin_subscribe(4, port_slot_of(open_own), 0, 0);
  EXPECT_EQ(port_plugin_dispatch_file_open("x"), own_path);
  frames_seen = 0;
  port_plugin_subscribe(0, port_slot_of(frame_seen), 1, 0);
  port_plugin_subscribe(1, port_slot_of(frame_seen), 100, 0);
  port_plugin_dispatch_frame_begin(3);
  port_plugin_dispatch_frame_end(2);
  EXPECT_EQ(frames_seen, 203u);

  // 64 slots a kind; unsubscribing frees every slot of that callback.
  fresh_registry();
  for (uint32_t k = 0; k < 64; k++) EXPECT_EQ(port_plugin_subscribe(6, port_slot_of(add_user), 1, k), 1);
  EXPECT_EQ(port_plugin_subscribe(6, port_slot_of(add_user), 1, 0), 0);
  // A full kind takes nothing from the others: kind 5 still has room. Kind 7 is past the last one,
  // and a callback of 0 is refused.
  EXPECT_EQ(port_plugin_subscribe(5, port_slot_of(add_user), 1, 0), 1);
  EXPECT_EQ(port_plugin_subscribe(7, port_slot_of(add_user), 1, 0), 0);
  EXPECT_EQ(port_plugin_subscribe(6, 0, 1, 0), 0);
  // All 64 slots run, each adding 1 to a word that starts at 0.
  EXPECT_EQ(port_plugin_dispatch_input(0, 0), 64u);
  // The 64 subscriptions differ in their last argument, yet one call frees them all. The same
  // callback under kind 5 stays.
  EXPECT_EQ(port_plugin_unsubscribe(6, port_slot_of(add_user)), 0);
  EXPECT_EQ(port_plugin_dispatch_input(0, 0), 0u);
  for (const port_plugin_subscriber& s : port_plugin_subscribers[6]) EXPECT_EQ(s.in_use, 0);
  EXPECT_EQ(port_plugin_subscribers[5][0].in_use, 1);
  fresh_registry();
}

TEST(PluginRegistry, Overrides) {
  fresh_registry();
  uint32_t fake = port_slot_of(fake_clock), other = port_slot_of(other_clock);
  EXPECT_EQ(port_hle_set_override("flMISCGetMicroSecond", 0, 0), 0);
  EXPECT_EQ(port_hle_set_override("flMISCGetMicroSecond", 0, fake), 1);
  // The record was stored with id 0, so a lookup by this id alone finds nothing; the dispatch
  // below succeeds through the name.
  EXPECT_EQ(port_hle_get_override(nullptr, 1264440), 0u);
  EXPECT_EQ(port_hle_get_override("flMISCGetMicroSecond", 0), fake);
  EXPECT_EQ(port_plugin_dispatch_hle_override("flMISCGetMicroSecond", 1264440), fake);
  // The clock calls the override instead of reading the time.
  EXPECT_EQ(flMISCGetMicroSecond(), 77u);
  // The same name again replaces, and gives the record an id.
  EXPECT_EQ(port_hle_set_override("flMISCGetMicroSecond", 5, other), 1);
  EXPECT_EQ(port_hle_get_override(nullptr, 5), other);
  // The second record is still free, so the call updated the first one and did not add another.
  EXPECT_EQ(port_hle_overrides[1].in_use, 0);
  // A long name is cut at 63 characters.
  char long_name[80];
  memset(long_name, 'n', 79);
  long_name[79] = 0;
  EXPECT_EQ(port_hle_set_override(long_name, 0, fake), 1);
  EXPECT_EQ(strlen(port_hle_overrides[1].name), 63u);
  // A subscriber's answer comes before the table.
  port_plugin_subscribe(5, port_slot_of(hle_user), 0, 0);
  port_plugin_subscribe(5, port_slot_of(hle_user), other, 0);
  // The first hle_user answers with its user word, 0, which does not end the asking; the second
  // one gives the slot.
  EXPECT_EQ(port_plugin_dispatch_hle_override("flMISCGetMicroSecond", 1264440), other);
  port_plugin_unsubscribe(5, port_slot_of(hle_user));
  // 128 records, then no room.
  memset(port_hle_overrides, 0, sizeof port_hle_overrides);
  for (uint32_t k = 1; k <= 128; k++) EXPECT_EQ(port_hle_set_override(nullptr, k, fake), 1);
  EXPECT_EQ(port_hle_set_override(nullptr, 129, fake), 0);
  // A full table refuses new ids only; the search for a match comes before the need for a free
  // record.
  EXPECT_EQ(port_hle_set_override(nullptr, 7, other), 1);  // an existing id still updates
  EXPECT_EQ(port_hle_get_override(nullptr, 7), other);
  EXPECT_EQ(port_hle_get_override("", 0), 0u);
  fresh_registry();
}

TEST(PluginRegistry, BuiltinRegistration) {
  fresh_registry();
  port_plugin_info info = {};
  strcpy(info.name, "test");
  info.scale = 2.0f;
  init_calls = 0;
  shutdown_calls = 0;
  EXPECT_EQ(port_plugin_register_builtin(nullptr, port_slot_of(init_rec), 0), 0);
  EXPECT_EQ(port_plugin_register_builtin(&info, 0, 0), 0);
  // A missing info or init is refused before any callback runs.
  EXPECT_EQ(init_calls, 0);
  EXPECT_EQ(port_plugin_register_builtin(&info, port_slot_of(init_rec), port_slot_of(shutdown_rec)), 9);
  EXPECT_EQ(init_calls, 1);
  EXPECT_TRUE(init_api == &port_plugin_api);
  EXPECT_EQ(port_plugin_api.version, 1u);
  EXPECT_EQ(memcmp(&port_plugin_builtins[0].info, &info, sizeof info), 0);
  // These 31 fill the table's 32 records. They carry no shutdown callback, so the count after
  // shutdown is 1.
  for (uint32_t k = 1; k < 32; k++) port_plugin_register_builtin(&info, port_slot_of(init_rec), 0);
  EXPECT_EQ(init_calls, 32);
  EXPECT_EQ(port_plugin_register_builtin(&info, port_slot_of(init_rec), 0), 0);
  // The count has not moved: with no record free, init is not called at all.
  EXPECT_EQ(init_calls, 32);
  // Shutdown calls each shutdown callback once and frees every record.
  port_plugin_system_shutdown();
  EXPECT_EQ(shutdown_calls, 1);
  for (const port_plugin_builtin& b : port_plugin_builtins) EXPECT_EQ(b.in_use, 0);
  fresh_registry();
}

// A plugin's log line, for the whole-program test to read on standard error: its text, chosen by
// the plugin, is shown as a pack's text.
SCENARIO(plugin_log_line) {
  // The literals are split because a hex escape takes every hex digit that follows: without the
  // breaks, the 1 of "1m" and the e of "evil" would join the escape before them.
  port_plugin_api.log("%s %d", "a\n[host] forged\x1b[2J\xc2\x9b" "1m\xe2\x80\xae" "evil", 7);
  port_test::scenario_finish("plugin log line");
}

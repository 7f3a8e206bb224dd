// What one boot made of the enabled gameplay packs, kept for the launcher in "plugin-status.json"
// of the save folder: one entry per pack the loader looked at, in the order it tried them, with
// the reason it gave. The file always describes the latest boot: every boot that finds a list
// (the save folder's "plugins.json", or one made by hand in its plugins folder, which turns
// nothing on) writes it, with no entry when it enabled nothing; a boot without any list removes
// it, so an older run's verdicts never stand for this one's.
#pragma once
#include <stdint.h>

constexpr const char* port_pack_loaded = "loaded";
constexpr const char* port_pack_refused = "refused";
constexpr const char* port_pack_not_used = "not used";
// Written by the host when the run ended abnormally with the pack loaded: the pack's rule code
// stopped it, ran before the stop, or never ran (the pack was on all the same).
constexpr const char* port_pack_stopped = "stopped";
constexpr const char* port_pack_ran_before_stop = "ran before stop";
constexpr const char* port_pack_on_at_stop = "on at stop";
// The game was ended by a signal while the pack was on, with no stop of the pack's: written by the
// host when a signal it catches ends it from outside (SIGTERM), and by the launcher over a
// "loaded" entry when the game it started was ended by one it cannot answer (SIGKILL), so its own
// closing words never came. The reason says which signal and keeps what the game had said of the pack.
constexpr const char* port_pack_ended_by_signal = "ended by signal";
// The kinds of the game's stop on the active pack's own bytes (port_host_pack_stop): its data
// patches do not fit (the boot refuses it), or a reader cannot use an archive entry of it.
enum : int32_t { port_pack_stop_patches = 0, port_pack_stop_entry = 1 };
// The reason of a pack refused as the boot stops on it: its data patches do not fit.
constexpr const char* port_pack_patches_outside = "its data patches reach outside the game data: the boot stopped";

// Forgets the entries of an earlier load.
void port_plugin_status_clear();
// Adds a pack's verdict: one of the states above, and the reason as the loader prints it
// (empty when loaded; the host gives a loaded pack the slow frames it caused, host/pack_stop_status.h);
// a second verdict on the same id replaces the first. The id and the reason are kept as the
// pack-text rule shows them (port/plugins/pack_text.h), so the file is valid UTF-8 holding no
// control, the reason cut at 255 bytes; entries past the loader's 32 are dropped.
void port_plugin_status_add(const char* id, const char* state, const char* reason);
// A kept text as a JSON string of the file, put at out[at] on (nothing past `size`): its quotes
// and backslashes escaped, a control byte as \u00NN. Returns where it ends, past `size` when it
// did not fit. Async-signal-safe, for the host's stop writer.
uint32_t port_plugin_status_string(char* out, uint32_t at, uint32_t size, const char* text);
// Writes the entries to "plugin-status.json" of the base folder through a temporary sibling.
// false when it could not be written: the reason is on standard error and an older file is
// removed.
bool port_plugin_status_write(const char* base);
// Removes the base folder's status file, when there is one.
void port_plugin_status_remove(const char* base);

// The boot's gameplay pack as the host knows it, whether or not it has a rule module, and the stop
// the game makes on the pack's own bytes (its data patches outside the game data, an archive entry
// of it a reader cannot use). The module names the pack before any of its rule code runs; what
// rule code writes afterwards into the module's copies of the id renames nothing here, so every
// line, report and status entry of a stop names the pack the boot took.
#pragma once

// The gameplay pack of this run: the one whose rule module was loaded (host/rules_record.h), else
// the one the module named last while no kept pack's rule module was loaded; "" when none (none
// enabled, or every one named was refused). Async-signal-safe.
const char* host_gameplay_pack();
// The module names the pack it tries (the port_host_gameplay_pack import), or "" once its packs
// are read without one taken. Ignored while a kept pack's rule module is loaded: its code may have
// made the call.
void host_gameplay_pack_named(const char* id);
// The pack as the end words name it (a signal from outside, a stop in a player's words), as the
// launcher does: "NAME (ID)" (port_pack_name_words) for the pack the module named with the name its
// manifest gives (the port_host_gameplay_pack_name import), else PACK's shown id. Made when the
// pack is named, not read: async-signal-safe. The words fit host_gameplay_pack_words_size bytes with
// their terminator (a long name is cut, never inside a character, the id kept whole).
const char* host_gameplay_pack_words(const char* pack);
constexpr unsigned host_gameplay_pack_words_size = 320;
// The game's stop on the pack's bytes, once said: its line ("plugins: ID refused: REASON" or
// "plugins: ID stopped the game: REASON"), the pack's state (port_pack_refused, port_pack_stopped)
// and its reason, as the status entry and the report give them; false before any. Async-signal-safe.
bool host_gameplay_stop(const char** line, const char** state, const char** reason);
// Forgets the pack and its stop (the state before the boot), for tests.
void host_gameplay_pack_reset();

// The game's own walks over the lists rule code can lengthen (the work lists, the hit-check chain),
// as the host sees them while a gameplay pack is loaded: a walk that finds more works than the
// list's pool holds ends the run naming the pack, as a rule call over such a list does, and the
// time spent in walks over pack-made lists (holding works outside their pool, which only rule code
// links in, or pool records rule code wrote, handed to a game routine or took from the pool, which
// the host keeps here) is what the slow frames' watch weighs with rule code's own time
// (host/rules_frame_bound.h). The module asks through
// the port_host_rules_game_* imports; whether a pack is loaded is the host's record, which rule
// code cannot write.
#pragma once

// True while the module's thread is inside a game walk over a pack-made list (any thread may ask).
bool host_pack_walk_running();
// A line on the slow span, from the watcher's thread: printed now ("[rules] PACK: LINE"; none for a
// null LINE, the status's figures so far alone); the pack's entry in plugin-status.json gets WORDS
// on the module's thread, at the next walk's end or frame, each time, so it follows the span.
void host_pack_slow_named(const char* line, const char* words);
// Called on the module's thread: writes the latest words the watcher said since the last call.
void host_pack_slow_settle();
// The run's end, whatever ends it but a stop (which keeps the figures with its own reason,
// host/pack_stop_status.h): the pack's entry gets the slow span's closing words, when one was
// named. Run as an exit handler once the first frame came; not for a signal handler.
void host_pack_slow_close();

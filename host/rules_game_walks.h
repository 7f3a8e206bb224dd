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
// The slow frames' verdict, from the watcher's thread: the line naming the pack is printed now
// ("[rules] PACK: the game ran at 6 frames a second with this pack on (DETAIL)"); the pack's entry
// in plugin-status.json gets the words on the module's thread, at the next walk's end or frame.
void host_pack_slow_named(const char* words, const char* detail);
// Called on the module's thread: writes a verdict the watcher named since the last call.
void host_pack_slow_settle();

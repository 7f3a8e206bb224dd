// The slow frames a pack caused, kept in the save folder's plugin-status.json: the pack's entry
// stays "loaded" and its reason says how slow the frames ran ("the game ran at 6 frames a second
// with this pack on"), which the launcher's Plugins line shows. A stop later in the run writes
// its own verdict over it.
#pragma once

// Nothing is written without a pack id or a save folder; the other packs' entries stay as the load
// wrote them. Not for a signal handler.
void host_pack_slow_record(const char* pack, const char* words);

// The game's own checks' stop lines in a player's words. The module's frame loop ends a run whose
// game code wrote into the first 4 KB of its memory ("[boot] frame 3034: write below 0x1000 at
// 0x0") or left its stack moved ("[boot] frame 12: stack pointer moved by -16 bytes"), exit code
// 3: the port's terms, kept in the log and the report. What the player reads (the terminal's
// host line, the pack's status entry, the launcher's row) says what happened instead: "the game
// wrote to address 0 at frame 3034 while NAME (ID) was on".
#pragma once
#include <cstddef>

// The plain words for the module's line LINE with the gameplay pack PACK names on ("NAME (ID)" as
// host_gameplay_pack_words gives it; "" or null: none), in OUT; false for a line that is none of
// those checks' (OUT then empty).
bool host_stop_plain_words(const char* line, const char* pack, char* out, size_t size);

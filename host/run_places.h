// The places of the port's routines (port/runtime/run_places.h) as the host's own imports ask
// them. The set-up of the picture is armed by the host alone: the GPU start once a boot, for the
// game's own start of its renderer, and the VIDEO settings' changes and the quit for the player's
// own presses, read from the host's record of its input.
#pragma once
#include <cstdint>

// 1 when the routine of the place may run now; otherwise its refusal's line (once a place, naming
// the pack when one is on), and for the set-up of the picture the pack's status entry, and 0.
bool host_place_due(int32_t place);

// The buttons of both players as the host handed them to the module this frame (the devices, a
// replay or a script), with their sticks when it has them (the pad record's eight bytes), or as a
// pad test aid of the module gave them in a run whose environment names one. What arms the VIDEO
// settings' changes and the quit.
void host_place_input(uint32_t player1, uint32_t player2, const uint8_t* sticks = nullptr);
// The VIDEO page's reading of the settings as it opens: the page counts as open when the reading
// follows a fresh press of a key that confirms, outside rule code, until its save is taken.
void host_video_page_read();
// Whether a change of the VIDEO settings (1 apply, 2 save) or the quit (4) follows the player's
// own press as the page or the exit box acts on it; otherwise host_place_due's refusal.
bool host_video_change_due(uint32_t operation);

// What the attract cycle, its demo sequencer and the demo's objects share: the bytes of the system
// record they use, the routines of other areas they reach by name, and the small steps several
// of them repeat.
#pragma once
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"

// Start on either pad (new-press word).
constexpr uint16_t attract_start_button = 0x8000;
// The cycle owns the game while +48 holds this; the title hands over with attract_to_menus.
constexpr uint8_t attract_owns_game = 0x40;
constexpr uint8_t attract_to_menus = 0x80;
constexpr uint32_t attract_white = 0xFFFFFFFFu;
constexpr uint32_t attract_black = 0xFF000000u;
constexpr uint32_t attract_fade_in = 0;
constexpr uint32_t attract_fade_out = 1;

// The system record as bytes, for the fields the record names only as padding.
inline uint8_t* sys_bytes() { return reinterpret_cast<uint8_t*>(sys_work()); }
// +8: countdown of the title, the play demo, the still picture and the demo's scenes.
inline int16_t& attract_timer() { return sys_work()->gameover_timer; }
// +12: the demo's section frame counter.
inline int16_t& attract_section_frames() { return *reinterpret_cast<int16_t*>(sys_bytes() + 12); }
// +3 .. +7, cleared at most step changes.
inline void attract_clear_bytes_3_to_7() { memset(sys_bytes() + 3, 0, 5); }

// Background number 0 and its colour word.
void attract_background_reset();
// Either player newly pressed start this frame.
bool attract_start_pressed();
// A draw callback queued in the game's draw queue; a callback reached by name and missing is a
// hole under its name.
void attract_queue_draw(void (*callback)());
// One line of the game's text print: a format of the game data and up to two numbers.
void attract_print(int32_t x, int32_t y, uint32_t format, int32_t a = 0, int32_t b = 0);

// Routines of other areas reached by name until they are built.
namespace attract_call {
extern port_routine<void()> TitleLogoDispInit;
extern port_routine<void()> TitleLogoCamMove;
extern port_routine<void()> copyright_disp;
extern port_routine<int32_t()> demo_credit_disp;
// Built routines that set up the game, read the disc or run the fight, behind pointers the tests
// may replace.
extern port_routine<void(int32_t)> CS_ConfigSet;
extern port_routine<void(int32_t)> CS_GameConfigSet;
extern port_routine<void(int32_t)> load_sub;
extern port_routine<int32_t()> sdOpenVoiceLoadN;
extern port_routine<void()> PlDemoMove;
extern port_routine<int32_t(uint32_t, int32_t)> flCreateSSHandle;
}  // namespace attract_call

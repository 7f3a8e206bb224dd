// The game's entry points that the port's start-up, frame loop, pacing, loaders, pads and boot aids
// call: declared here, by their caller, and defined by the game.
#pragma once
#include <stdint.h>

#include "port/records/command.h"

struct PLW;

extern "C" {

// Start-up: the graphics library, then the game's system start and its first loads.
int32_t flInitialize();
uint32_t flAllocMemory(int32_t size);
void CS_System_Init();
void CS_InitLoad();

// One displayed frame, in the order the frame loop runs them.
void VBlankInIrq();
void SysTransReset();
void Main_Loop();
int32_t sdSoundServerN();
void GameTrans();
void SysTrans();
void Reload_set();

// What the pacing runs while it waits out a vertical blank.
void Work_move(uint32_t list);
void draw_net_mode();

// What the player and face loaders hand their data to.
int32_t flMeltTransChangeData(uint32_t melt);
void vorqsprpltset(uint32_t source, int32_t first, int32_t count);

// The mixer's once-a-frame hand-over to the host, and the sound driver's trace hooks (function-table
// slots, 0 = none) for a sound request and for a music stream start.
void port_snd_pump();
extern uint32_t port_sd_request_hook;
extern uint32_t port_sd_stream_hook;

}  // extern "C"

// How a driver treats the record before the report rule: the reset flag clears it, or (charge)
// nothing clears it and parry and just defend hold its count.
enum cmd_drive_rule : uint32_t {
  cmd_rule_reset,
  cmd_rule_none,
  cmd_rule_charge_hold,
};

// The command recognizers' shared driver, which the pads' button drivers run too: reset rule, two-frame report, then the handler of the record's state in
// `table` (module memory, `states` cells). A state outside the table or an empty cell is a hole
// ("name[state]", or the function the cell waits for).
int32_t cmd_drive(PLW* player, CMD_REC* rec, uint32_t arg, const uint32_t* table, uint32_t states,
                  const char* name, cmd_drive_rule rule);

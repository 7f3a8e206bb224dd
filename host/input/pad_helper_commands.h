// The lines the gamepad helper ("--pads") reads on its standard input from the launcher.
#pragma once
#include <stdio.h>

// "rumble <player> <off|on|percent[%]>": the request (player 0 or 1, percent 0-100), or false for
// any other line.
bool host_pads_command(const char* line, int* player, int* percent);
// Reads lines from `in` until it ends, handing each rumble request to `request`. A line longer
// than a command can be is no command, and no piece of it is taken as one.
void host_pads_read_commands(FILE* in, void (*request)(int player, int percent));

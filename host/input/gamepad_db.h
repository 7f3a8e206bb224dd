// gamecontrollerdb.txt, the player's own gamepad mappings next to game.ini, held to the controller
// library's line format before any of it is handed over: "GUID,name,key:value,...", the GUID 32
// hex digits, a name, at least one mapping field, within a line length and a file size. A line
// that is not one is left out with a line naming the file, its line number and what is wrong; the
// others go on to SDL.
#pragma once
#include <stddef.h>
#include <stdio.h>

#include <string>

// The longest mapping line taken (the library's own lines are a few hundred bytes).
constexpr size_t host_gamepad_db_line_max = 1024;
// The largest file read (the library's whole list is under a megabyte).
constexpr size_t host_gamepad_db_file_max = 4u << 20;
// At most this many refused lines are named one by one; the rest are counted.
constexpr int host_gamepad_db_said_max = 8;

// Why one line (without its line end) is not a mapping, or nullptr when it is one.
const char* host_gamepad_db_line_problem(const char* line, size_t size);
// The mapping lines of text, each ended by "\n"; blank lines and "#" comments are left out
// unsaid, every other line that is not a mapping with "[pad] PATH:LINE: ..." into log.
std::string host_gamepad_db_mappings(const char* path, const char* text, size_t size, FILE* log);
// The file's text, of path, filtered as above and its mapping lines handed to SDL: the number of
// mappings SDL took, or -1 with a "[pad]" line when SDL refused them all.
int host_gamepad_db_hand_over(const char* path, const char* text, size_t size, FILE* log);
// Reads the file at path and hands its mapping lines to SDL (its game controller subsystem
// started): the number of mappings SDL took, or -1 with a "[pad]" line when the file cannot be
// read or is too large.
int host_gamepad_db_load(const char* path, FILE* log);

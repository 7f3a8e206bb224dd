// gamecontrollerdb.txt, the player's own gamepad mappings next to game.ini, held to what the
// controller library (SDL 2) takes before any of it is handed over: "GUID,name,key:value,...,
// platform:Linux,", the GUID 32 hex digits, a name, mapping fields each ended by a comma, within
// a line length and a file size. SDL drops a line without its Linux platform field (or with
// another platform's) without a word, and its parser keeps each key and value in a 20-byte buffer
// it reads past when a pad with that GUID opens, and it reads a hint from the first "hint:" in the
// line, its name too, dropping the line while it says it took it; such a line is left out here
// with a line naming the file, its line number and what is wrong. The others go on to SDL one by
// one.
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
// The longest key or value SDL's parser holds (its buffers are 20 bytes, with no room kept for
// the end of the text).
constexpr size_t host_gamepad_db_field_max = 19;

// Why one line (without its line end) is not a mapping, or nullptr when it is one.
const char* host_gamepad_db_line_problem(const char* line, size_t size);
// The mapping lines of text as SDL gets them, each ended by "\n": blank lines and "#" comments
// left out unsaid, every other line that is not a mapping with "[pad] PATH:LINE: ..." into log.
// A line's "hint:" field (a mapping that holds only while an SDL hint is on or off, as in SDL's
// own list) is judged here and taken out, since SDL's parser cannot hold its hint's name: the
// line goes on without it while the hint allows it, and is left out unsaid otherwise.
std::string host_gamepad_db_mappings(const char* path, const char* text, size_t size, FILE* log);
// The file's text, of path, filtered as above and its mapping lines handed to SDL one by one: the
// number of lines SDL took (a new pad's or one replacing the mapping SDL had for it), or -1 with a
// "[pad]" line when SDL refused them all.
int host_gamepad_db_hand_over(const char* path, const char* text, size_t size, FILE* log);
// Reads the file at path and hands its mapping lines to SDL (its game controller subsystem
// started): the number of mappings SDL took, or -1 with a "[pad]" line when the file cannot be
// read (a FIFO or a device at its name is refused with the boot's line for it) or is too large.
int host_gamepad_db_load(const char* path, FILE* log);

// The two memory cards of the card flow, each a folder of the save folder: the card services that
// carry a request out at once on the host folder and post its result, the card library's
// constants, and the state the services keep per port and per open file.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/saves/card_records.h"
#include "port/runtime/direct_routine.h"
#include "port/runtime/routine_pointer.h"

// Card-service command numbers.
constexpr int32_t mc_cmd_get_info = 1;
constexpr int32_t mc_cmd_open = 2;
constexpr int32_t mc_cmd_close = 3;
constexpr int32_t mc_cmd_seek = 4;
constexpr int32_t mc_cmd_read = 5;
constexpr int32_t mc_cmd_write = 6;
constexpr int32_t mc_cmd_flush = 10;
constexpr int32_t mc_cmd_mkdir = 11;
constexpr int32_t mc_cmd_chdir = 12;
constexpr int32_t mc_cmd_get_dir = 13;
constexpr int32_t mc_cmd_delete = 15;
constexpr int32_t mc_cmd_format = 16;
constexpr int32_t mc_cmd_get_ent_space = 18;

// Card-service results.
constexpr int32_t mc_new_formatted = -1;
constexpr int32_t mc_new_unformatted = -2;
constexpr int32_t mc_failed = -2;
constexpr int32_t mc_no_entry = -4;
constexpr int32_t mc_not_empty = -6;
constexpr int32_t mc_no_descriptor = -7;

// Open modes as the game gives them.
constexpr int32_t mc_read = 1;
constexpr int32_t mc_create_rw = 0x203;

constexpr int32_t mc_card_type_ps2 = 2;
constexpr int32_t mc_free_units = 8000;
constexpr int32_t mc_tries = 5;
constexpr uint32_t mc_files = 8;
constexpr uint32_t mc_path_size = 512;
constexpr uint32_t mc_cwd_size = 256;
constexpr uint32_t mc_entry_size = 64;

struct port_mc_open_files {
  uint32_t used[mc_files];
  int32_t fd[mc_files];  // host descriptor
};
struct port_mc_posted {
  uint8_t pending;
  uint32_t command;
  int32_t result;
};

extern "C" {
extern char port_mc_cwd[2][mc_cwd_size];  // each port's current directory as a card path
extern port_mc_open_files port_mc_files;
extern port_mc_posted port_mc_pending;
}

// The card information of a port; a port outside 0-1 reads as an empty slot.
PS2_SLOT_WORK& mc_slot_info(int32_t port);

// The get-information service the library calls: tests point it at a card of their own (a new,
// unformatted, missing or full card, which the emulated card never is).
extern port_direct<int32_t(int32_t, int32_t, uint32_t, uint32_t, uint32_t), ::sceMcGetInfo> mc_service_get_info;

// Posts a service's result for the next poll.
void mc_post(int32_t command, int32_t result);

// The disc loader as the card save reads the icon files with it; tests stand a disc of their own in.
extern port_routine<void(uint32_t, uint32_t)> mc_load_request;
extern port_routine<int32_t()> mc_load_busy;

// Card paths of a kind: the name and icon operations fill target_name with them.
constexpr uint32_t mc_icon_sets = 4;
constexpr uint32_t mc_icon_files = 4;  // per set; sets 3 and above use three
constexpr uint32_t mc_icon_file_base = 0x30000;  // AFS03 entry 0
// The index into the icon tables of file n of the kind's set; -1 outside them.
int32_t mc_icon_index(int32_t kind, int32_t n);
// The icon files of the kind's set: four for sets 0-2, three for the others.
int32_t mc_icon_count(int32_t kind);

// The backup interface: the operations the game's screens save, load and examine their data
// with. The plain form asks the save-flow switch on each call: with saves in host files it works
// at once on the files of the save folder, where port 0 always holds a formatted card with room
// and any other port holds none; with the card screens it runs the game's own card form, kept
// beside it under the __matched suffix.
#include "game/saves/backup.h"

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include "data_symbols.h"
#include "game/saves/save_files.h"

namespace card_op {
// These pointers are bound at start-up to the game's card routines, and every card form below
// calls through them instead of naming the routine directly, so a test can swap one without
// touching the callers.
port_routine<int32_t(int32_t, int32_t)> Vms_save_data{::Vms_save_data, ::Vms_save_data};
port_routine<int32_t(int32_t, int32_t)> Vms_load_data{::Vms_load_data, ::Vms_load_data};
port_routine<int32_t(int32_t)> Vms_check_block{::Vms_check_block, ::Vms_check_block};
// The argument order is not uniform: this one takes port then kind, while Vms_save_data,
// Vms_load_data and vms_file_exist_ck2 take kind then port. Both are int32_t, so the compiler
// accepts a swapped call without a word.
port_routine<int32_t(int32_t, int32_t)> Vms_check_block2{::Vms_check_block2, ::Vms_check_block2};
port_routine<int32_t(int32_t)> vms_file_exist_ck{::vms_file_exist_ck, ::vms_file_exist_ck};
port_routine<int32_t(int32_t, int32_t)> vms_file_exist_ck2{::vms_file_exist_ck2, ::vms_file_exist_ck2};
// From here on the pointers name the __matched forms, because the plain names are defined below
// and call through these same pointers in the card flow. Bound to the plain name, Vms_exist_check
// would call itself without end.
port_routine<int32_t(int32_t, int32_t)> Vms_exist_check__matched{::Vms_exist_check__matched, ::Vms_exist_check__matched};
port_routine<int32_t()> Vms_check_unit__matched{::Vms_check_unit__matched, ::Vms_check_unit__matched};
port_routine<int32_t(int32_t)> Vms_drive_check_unit__matched{::Vms_drive_check_unit__matched, ::Vms_drive_check_unit__matched};
port_routine<int32_t(int32_t)> Vms_drive_check_unit2__matched{::Vms_drive_check_unit2__matched, ::Vms_drive_check_unit2__matched};
port_routine<int32_t(int32_t)> Vms_format__matched{::Vms_format__matched, ::Vms_format__matched};
port_routine<int32_t(int32_t, int32_t, uint32_t)> bupGetTimestamp2__matched{::bupGetTimestamp2__matched, ::bupGetTimestamp2__matched};
}  // namespace card_op

namespace {

constexpr int32_t free_both_ports_card_and_room = 17;  // bit 4: a card in port 0; bit 0: room

// port_save_card_flow settles its answer on the first call and keeps it, so asking on each
// operation is cheap and the flow cannot change halfway through a save.
bool card_flow() { return port_save_card_flow() != 0; }

// A save kind's host file exists and holds at least one byte.
bool file_there(int32_t kind) {
  char path[save_path_size];
  port_save_path(kind, path);
  struct stat st;
  // The size is read only after stat has succeeded, since st holds nothing before that. A file of
  // zero bytes counts as no save.
  return stat(path, &st) == 0 && st.st_size > 0;
}

// A port other than 0 is turned away before the kind is looked at. On port 0 the kind goes on
// unchecked, so the -1 that replay_kind gives for a bad slot reaches the file routine as it is.
int32_t write_on_port(int32_t port, int32_t kind) {
  return port != 0 ? bup_no_card : port_save_file_write(kind);
}
int32_t read_on_port(int32_t port, int32_t kind) {
  return port != 0 ? bup_no_card : port_save_file_read(kind);
}

// Same as read_on_port except for the other ports, which answer 0 here instead of bup_no_card.
int32_t edit_read(int32_t port, int32_t kind) { return port == 0 ? port_save_file_read(kind) : 0; }

// The kind of replay slot `slot` from `first`, or -1 (no kind) for a slot outside 0-9.
int32_t replay_kind(int32_t first, int32_t slot) { return slot >= 0 && slot < replay_slots ? first + slot : -1; }

// The edit operations store their selector before anything else; the kind passes through.
int32_t colour_kind(int32_t id, int32_t kind) {
  // The kind is the same for every id, so this global is the only way the id leaves the function.
  // It is written even if the port is then refused.
  edit_pl_type = id;
  return kind;
}
int32_t groove_kind(int32_t record, int32_t kind) {
  // Only the first entry carries the record; Vms_init__matched clears the whole array.
  edit_grv_type[0] = record;
  return kind;
}

// The date as it is laid out in module memory: a two-byte year and six single bytes, 8 in all with
// no padding. bupGetTimestamp2 copies it there as a block, so the order and the sizes must stay as
// they are.
struct save_date {
  uint16_t year;
  uint8_t month, day, hour, minute, second, weekday;
};
static_assert(sizeof(save_date) == 8);
static_assert(offsetof(save_date, month) == 2);
static_assert(offsetof(save_date, weekday) == 7);

}  // namespace

extern "C" {

// ---- The game's card forms ----
int32_t bupSaveData__matched(int32_t port) { return card_op::Vms_save_data(kind_system, port); }
int32_t bupSaveNetfile__matched(int32_t port) { return card_op::Vms_save_data(kind_network, port); }
// The card form adds the slot without a range test; only the host-file form goes through
// replay_kind.
int32_t bupSaveReplay__matched(int32_t port, int32_t slot) { return card_op::Vms_save_data(kind_replay + slot, port); }
// Saving uses kind_colour_load as well, so that kind stands for the colour data in both
// directions. kind_colour_merge is used only by the Buff load.
int32_t bupSaveEditColor__matched(int32_t port, int32_t id) { return card_op::Vms_save_data(colour_kind(id, kind_colour_load), port); }
int32_t bupSaveEditGroove__matched(int32_t port, int32_t record) {
  return card_op::Vms_save_data(groove_kind(record, kind_groove_load), port);
}
int32_t bupLoadData__matched(int32_t port) { return card_op::Vms_load_data(kind_system, port); }
int32_t bupLoadNetfile__matched(int32_t port) { return card_op::Vms_load_data(kind_network, port); }
int32_t bupLoadReplay__matched(int32_t port, int32_t slot) { return card_op::Vms_load_data(kind_replay + slot, port); }
// Replay information has its own run of kinds, one per slot, beside the kinds of the replays
// themselves.
int32_t bupLoadReplayInfo__matched(int32_t port, int32_t slot) {
  return card_op::Vms_load_data(kind_replay_info + slot, port);
}
int32_t bupLoadEditColor__matched(int32_t port, int32_t id) { return card_op::Vms_load_data(colour_kind(id, kind_colour_load), port); }
int32_t bupLoadEditColorBuff__matched(int32_t port, int32_t id) {
  return card_op::Vms_load_data(colour_kind(id, kind_colour_merge), port);
}
int32_t bupLoadEditGroove__matched(int32_t port, int32_t record) {
  return card_op::Vms_load_data(groove_kind(record, kind_groove_load), port);
}
int32_t bupLoadEditGrooveBuff__matched(int32_t port, int32_t record) {
  return card_op::Vms_load_data(groove_kind(record, kind_groove_merge), port);
}
int32_t bupCheckDatafile__matched() { return card_op::vms_file_exist_ck(kind_system); }
int32_t bupCheckNetfile__matched() { return card_op::vms_file_exist_ck(kind_network); }
int32_t bupCheckDatafile2__matched(int32_t port) { return card_op::vms_file_exist_ck2(kind_system, port); }
int32_t bupCheckNetfile2__matched(int32_t port) { return card_op::vms_file_exist_ck2(kind_network, port); }
int32_t bupCheckFreeData__matched() { return card_op::Vms_check_block(kind_system); }
int32_t bupCheckFreeData2__matched(int32_t port) { return card_op::Vms_check_block2(port, kind_system); }
int32_t bupCheckFreeNetfile2__matched(int32_t port) { return card_op::Vms_check_block2(port, kind_network); }
// No slot is passed, so room is asked for with the first replay information kind whatever slot
// will be written later.
int32_t bupCheckFreeReplay2__matched(int32_t port) { return card_op::Vms_check_block2(port, kind_replay_info); }

int32_t Vms_init__matched() {
  current_drive = -1;
  vms_busy_control = 0;
  memset(vms_routine, 0, sizeof vms_routine);
  vms_busy_flag = 0;
  memset(edit_grv_type, 0, sizeof edit_grv_type);
  edit_pl_type = 0;
  return 0;
}

// ---- The forms the game calls ----
int32_t bupSaveData(int32_t port) {
  return card_flow() ? bupSaveData__matched(port) : write_on_port(port, kind_system);
}
int32_t bupSaveNetfile(int32_t port) {
  return card_flow() ? bupSaveNetfile__matched(port) : write_on_port(port, kind_network);
}
int32_t bupSaveReplay(int32_t port, int32_t slot) {
  // With saves in host files slot 3 becomes kind_replay + 3, while slot 10 or -1 becomes kind -1.
  return card_flow() ? bupSaveReplay__matched(port, slot) : write_on_port(port, replay_kind(kind_replay, slot));
}
int32_t bupSaveEditColor(int32_t port, int32_t id) {
  // Computed before the flow is asked, so edit_pl_type is set on both paths. In the card flow the
  // card form then stores the same id a second time, which changes nothing.
  int32_t kind = colour_kind(id, kind_colour_load);
  return card_flow() ? bupSaveEditColor__matched(port, id) : write_on_port(port, kind);
}
int32_t bupSaveEditGroove(int32_t port, int32_t record) {
  int32_t kind = groove_kind(record, kind_groove_load);
  return card_flow() ? bupSaveEditGroove__matched(port, record) : write_on_port(port, kind);
}
int32_t bupLoadData(int32_t port) {
  return card_flow() ? bupLoadData__matched(port) : read_on_port(port, kind_system);
}
// The answer is 0 in both flows and on every port: what the load returned is dropped, so a caller
// cannot learn from it whether data arrived.
int32_t bupLoadNetfile(int32_t port) {
  if (card_flow()) {
    bupLoadNetfile__matched(port);
  } else if (port == 0) {
    port_save_file_read(kind_network);
  }
  return 0;
}
int32_t bupLoadReplay(int32_t port, int32_t slot) {
  return card_flow() ? bupLoadReplay__matched(port, slot) : read_on_port(port, replay_kind(kind_replay, slot));
}
int32_t bupLoadReplayInfo(int32_t port, int32_t slot) {
  return card_flow() ? bupLoadReplayInfo__matched(port, slot) : read_on_port(port, replay_kind(kind_replay_info, slot));
}
// The edit loads answer what the load answers (the memory-card screen waits on them); another
// port than 0 with saves in host files loads nothing and answers 0.
int32_t bupLoadEditColor(int32_t port, int32_t id) {
  int32_t kind = colour_kind(id, kind_colour_load);
  return card_flow() ? bupLoadEditColor__matched(port, id) : edit_read(port, kind);
}
// The Buff loads go through read_on_port, so with host files a port other than 0 answers
// bup_no_card here and not the 0 of the plain edit load.
int32_t bupLoadEditColorBuff(int32_t port, int32_t id) {
  int32_t kind = colour_kind(id, kind_colour_merge);
  return card_flow() ? bupLoadEditColorBuff__matched(port, id) : read_on_port(port, kind);
}
int32_t bupLoadEditGroove(int32_t port, int32_t record) {
  int32_t kind = groove_kind(record, kind_groove_load);
  return card_flow() ? bupLoadEditGroove__matched(port, record) : edit_read(port, kind);
}
int32_t bupLoadEditGrooveBuff(int32_t port, int32_t record) {
  int32_t kind = groove_kind(record, kind_groove_merge);
  return card_flow() ? bupLoadEditGrooveBuff__matched(port, record) : read_on_port(port, kind);
}
// The conditionals nest to the right: the file is looked at only outside the card flow, and gives
// 1 or 0.
int32_t bupCheckDatafile() { return card_flow() ? bupCheckDatafile__matched() : file_there(kind_system) ? 1 : 0; }
int32_t bupCheckNetfile() { return card_flow() ? bupCheckNetfile__matched() : file_there(kind_network) ? 1 : 0; }
int32_t bupCheckDatafile2(int32_t port) {
  if (card_flow()) return bupCheckDatafile2__matched(port);
  return port != 0 ? bup_no_card : file_there(kind_system) ? 1 : 0;
}
int32_t bupCheckNetfile2(int32_t port) {
  if (card_flow()) return bupCheckNetfile2__matched(port);
  return port != 0 ? bup_no_card : file_there(kind_network) ? 1 : 0;
}
int32_t Vms_exist_check(int32_t kind, int32_t port) {
  if (card_flow()) return card_op::Vms_exist_check__matched(kind, port);
  if (port != 0) return bup_no_card;
  // The kind is tested first because file_there builds a path from it. An invalid kind therefore
  // answers the same as a missing file. The result is final at once, so bup_busy does not come
  // from this path.
  return save_kind_valid(kind) && file_there(kind) ? bup_done : bup_no_file;
}
// The fixed answer is 16 + 1; the free space of the host disk is not measured.
int32_t bupCheckFreeData() { return card_flow() ? bupCheckFreeData__matched() : free_both_ports_card_and_room; }
// Here 0 is the good answer for port 0, unlike bupCheckFreeData, which answers with bits set.
int32_t bupCheckFreeData2(int32_t port) {
  if (card_flow()) return bupCheckFreeData2__matched(port);
  return port != 0 ? bup_no_card : 0;
}
int32_t bupCheckFreeNetfile2(int32_t port) {
  if (card_flow()) return bupCheckFreeNetfile2__matched(port);
  return port != 0 ? bup_no_card : 0;
}
// The card form is run only for its effects; its answer is dropped, and the result is 0 in both
// flows for any port.
int32_t bupCheckFreeReplay2(int32_t port) {
  if (card_flow()) bupCheckFreeReplay2__matched(port);
  return 0;
}
int32_t Vms_check_unit() { return card_flow() ? card_op::Vms_check_unit__matched() : 1; }
int32_t Vms_drive_check_unit(int32_t port) {
  return card_flow() ? card_op::Vms_drive_check_unit__matched(port) : port == 0 ? 1 : 0;
}
int32_t Vms_drive_check_unit2(int32_t port) {
  return card_flow() ? card_op::Vms_drive_check_unit2__matched(port) : port == 0 ? 1 : 0;
}
// With host files formatting port 0 reports success and does nothing, so the existing save files
// stay.
int32_t Vms_format(int32_t port) {
  if (card_flow()) return card_op::Vms_format__matched(port);
  return port != 0 ? bup_no_card : 0;
}

// Writes the last modification time of a save file, in local time, to the module address out. It
// answers 0 when done and 1 on failure, and a host-file failure leaves the memory at out
// untouched.
int32_t bupGetTimestamp2(int32_t kind, int32_t port, uint32_t out) {
  if (card_flow()) return card_op::bupGetTimestamp2__matched(kind, port, out);
  // All 8 bytes must lie in module memory, not just the first, since the whole record is copied
  // there.
  if (port != 0 || !save_kind_valid(kind) || !port_in_module(out, sizeof(save_date))) return 1;
  char path[save_path_size];
  port_save_path(kind, path);
  struct stat st;
  // Only existence counts here, so an empty file still has a time although file_there calls it
  // missing.
  if (stat(path, &st) != 0) return 1;
  time_t t = st.st_mtime;
  struct tm local;
  if (localtime_r(&t, &local) == nullptr) return 1;
  save_date d;
  // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 become year 2000 and month 1. The
  // weekday needs no shift and keeps 0 for Sunday.
  d.year = static_cast<uint16_t>(local.tm_year + 1900);
  d.month = static_cast<uint8_t>(local.tm_mon + 1);
  d.day = static_cast<uint8_t>(local.tm_mday);
  d.hour = static_cast<uint8_t>(local.tm_hour);
  d.minute = static_cast<uint8_t>(local.tm_min);
  d.second = static_cast<uint8_t>(local.tm_sec);
  d.weekday = static_cast<uint8_t>(local.tm_wday);
  // The record is built in a local first and copied in one go, which also puts no alignment demand
  // on out.
  memcpy(port_at<void>(out), &d, sizeof d);
  return 0;
}

// No flow switch here: the edit selectors it clears are written in both flows.
int32_t Vms_init() { return Vms_init__matched(); }

}  // extern "C"

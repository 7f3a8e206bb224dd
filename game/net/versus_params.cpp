// The versus parameter record that carries the local player's settings to the other side of a
// network match, and the selection of a message set in the loaded message file.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "port/records/module_range.h"
#include "port/runtime/absent_services.h"

namespace {

// The record's layout, fixed by the exchange with the other side.
constexpr uint32_t at_lines = 0, at_names = 96, at_colours = 480, at_players = 488, at_options = 496,
                   at_grooves = 512, at_groove_kind = 2, groove_bytes = 20, at_option31 = 552;
constexpr uint32_t record_bytes = at_option31 + 1;
constexpr uint32_t options_copied = 32, options_copied_bytes = 16, option_groove_kind = 10, option_31 = 31;
constexpr uint8_t groove_kind_set = 2;
static_assert(at_names == at_lines + sizeof SerifuWork);
static_assert(at_colours == at_names + sizeof PlayerName);
static_assert(at_players == at_colours + sizeof ColPlayer);
static_assert(at_options == at_players + sizeof UsePlayer);
static_assert(at_grooves + sizeof CS_Groove_Work == at_option31);
static_assert(record_bytes <= sizeof VS_GAME_PARAM);

constexpr uint32_t message_file_offset = 0x300000;

uint64_t message_file() { return uint64_t{RAM_FREE_WORK_START} + message_file_offset; }

// The u32 at file + offset + 4 x index, when it lies in module memory.
bool file_word(uint64_t offset, int64_t index, uint32_t* out) {
  int64_t at = static_cast<int64_t>(message_file()) + static_cast<int64_t>(offset) + 4 * index;
  if (at < 0 || at > UINT32_MAX || !port_in_module(static_cast<uint32_t>(at), 4)) return false;
  *out = port_read32(static_cast<uint32_t>(at));
  return true;
}

// file + offset, when it and `length` bytes after it lie in module memory; else 0.
uint32_t file_address(uint32_t offset, uint32_t length) {
  uint64_t at = message_file() + offset;
  if (at > UINT32_MAX || !port_in_module(static_cast<uint32_t>(at), length)) return 0;
  return static_cast<uint32_t>(at);
}

}  // namespace

extern "C" {

int32_t set_net_vsconf(uint32_t record) {
  if (!port_in_module(record, record_bytes)) {
    port_asm_hole("set_net_vsconf: record outside module memory");
    return 0;
  }
  CS_net_vsconf = record;
  uint8_t* r = port_at<uint8_t>(record);
  memcpy(r + at_lines, SerifuWork, sizeof SerifuWork);
  memcpy(r + at_names, PlayerName, sizeof PlayerName);
  memcpy(r + at_colours, ColPlayer, sizeof ColPlayer);
  memcpy(r + at_players, UsePlayer, sizeof UsePlayer);
  memcpy(r + at_options, CS_Option_Work + options_copied, options_copied_bytes);
  memcpy(r + at_grooves, CS_Groove_Work, sizeof CS_Groove_Work);
  if (CS_Option_Work[option_groove_kind] != 0) {
    r[at_grooves + at_groove_kind] = groove_kind_set;
    r[at_grooves + groove_bytes + at_groove_kind] = groove_kind_set;
  }
  r[at_option31] = CS_Option_Work[option_31];
  return 0;
}

int32_t get_net_vsconf(uint32_t record) {
  CS_net_vsconf = record;
  return 0;
}

uint32_t set_mess_adrs(int32_t group, int32_t set) {
  mes_adrs = 0;
  mes_cnt = 0;
  uint32_t groups, counts, sets, table, count_bytes;
  if (!file_word(0, 0, &groups) || !file_word(4, 0, &counts) || !file_word(groups, group, &sets) ||
      !file_word(sets, set, &table) || !file_word(counts, group, &count_bytes)) {
    return RAM_FREE_WORK_START;
  }
  uint32_t messages = file_address(table, 4);
  int64_t count_at = int64_t{count_bytes} + set;
  if (messages == 0 || count_at < 0 || count_at > UINT32_MAX) return RAM_FREE_WORK_START;
  uint32_t count = file_address(static_cast<uint32_t>(count_at), 1);
  if (count == 0) return RAM_FREE_WORK_START;
  mes_adrs = messages;
  mes_cnt = *port_at<uint8_t>(count);
  return RAM_FREE_WORK_START;
}

uint32_t get_mess_adrs(int32_t index) {
  if (mes_adrs == 0) return 0;
  int64_t at = int64_t{mes_adrs} + 4 * int64_t{index};
  if (at < 0 || at > UINT32_MAX || !port_in_module(static_cast<uint32_t>(at), 4)) return 0;
  return file_address(port_read32(static_cast<uint32_t>(at)), 1);
}

}  // extern "C"

// Network data patches: byte changes to the fighters' loaded data and to the game's memory, with
// a version shown during the fight. The received patch (PATCH_AREA) is only ever cleared here,
// so a game runs with an empty patch unless its replay brings one. The patch fields are
// big-endian. A replay file brings its own patch copy, so every record is checked against the
// area it may change: a record that reaches outside it is skipped as one hole.
// Also the default rule record of network matches.
#include <string.h>

#include "data_symbols.h"
#include "port/records/module_range.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/scene_loaders.h"

namespace {

constexpr uint32_t patch_area_size = 2048;
constexpr uint32_t game_patch_size = 512;  // the patch in effect: block 1 and what follows
constexpr uint32_t replay_patch_offset = 500;  // the replay head's copy of the patch in effect
constexpr uint8_t mode_replay = 7;
constexpr uint8_t scene_title = 64;  // SystemWork +48 while no game is being played

constexpr uint32_t block1_records = 4, fighter_record = 6;
constexpr uint32_t memory_record = 8;
constexpr uint8_t kind_fighter = 1, kind_memory = 2;

constexpr int32_t version_x = 490, version_y_title = 60, version_y_game = 110, version_colour = 9;

constexpr uint32_t rule_size = 48;

uint32_t be16(const uint8_t* b) { return static_cast<uint32_t>(b[0]) << 8 | b[1]; }
uint32_t be24(const uint8_t* b) { return static_cast<uint32_t>(b[0]) << 16 | static_cast<uint32_t>(b[1]) << 8 | b[2]; }

void skipped(const char* table, uint32_t offset) {
  port_asm_hole(port_hole_name_at(table, static_cast<int32_t>(offset)));
}

}  // namespace

extern "C" {

void net_patch_init() {
  SYSTEM_WORK* s = sys_work();
  if (s->game_mode == mode_replay) {
    memcpy(GAM_PATCH_AREA, ReplayWork + replay_patch_offset, game_patch_size);
    s->patch_ver2[0] = GAM_PATCH_AREA[2];
    s->patch_ver2[1] = GAM_PATCH_AREA[3];
  } else {
    memcpy(GAM_PATCH_AREA, PATCH_AREA, game_patch_size);
    s->patch_ver2[0] = s->patch_ver[0];
    s->patch_ver2[1] = s->patch_ver[1];
  }
}

void net_patch_start() {
  SYSTEM_WORK* s = sys_work();
  s->patch_ver[0] = PATCH_AREA[2];
  s->patch_ver[1] = PATCH_AREA[3];
  uint32_t block2 = be16(PATCH_AREA);
  if (block2 + 2 > patch_area_size) {
    skipped("PATCH_AREA", block2);
    return;
  }
  int32_t size = static_cast<int32_t>(be16(PATCH_AREA + block2));
  if (size < 3) return;
  // The game's own count: a block of 2 + 8n bytes holds n records.
  uint32_t at = block2 + 2;
  for (int32_t left = size + 6; left > 8; left -= 8, at += memory_record) {
    if (at + memory_record > patch_area_size) {
      skipped("PATCH_AREA", at);
      return;
    }
    const uint8_t* r = PATCH_AREA + at;
    if (r[0] != kind_memory) continue;
    uint32_t address = be24(r + 1);
    if (address < port_game_data_start || address >= port_game_data_end) {
      skipped("PATCH_AREA", at);
      continue;
    }
    *port_at<uint8_t>(address) = r[7];
  }
}

void net_patch_overlay_tbl(uint32_t base, int32_t fighter) {
  int32_t size = static_cast<int32_t>(be16(GAM_PATCH_AREA));
  if (size < 5) return;
  uint8_t number = static_cast<uint8_t>(fighter);
  uint32_t at = block1_records;
  // A block of 4 + 6n bytes holds n records.
  for (int32_t left = size + 2; left > 6; left -= 6, at += fighter_record) {
    if (at + fighter_record > game_patch_size) {
      skipped("GAM_PATCH_AREA", at);
      return;
    }
    const uint8_t* r = GAM_PATCH_AREA + at;
    if (r[0] != kind_fighter || r[1] != number) continue;
    uint32_t offset = be24(r + 3);
    // Only the player's own loaded data may change.
    uint64_t target = uint64_t{base} + offset;
    if (offset >= player_data_stride || target > UINT32_MAX || !port_in_module(static_cast<uint32_t>(target), 1)) {
      skipped("GAM_PATCH_AREA", at);
      continue;
    }
    *port_at<uint8_t>(static_cast<uint32_t>(target)) = r[2];
  }
}

void patch_version_disp() {
  const SYSTEM_WORK* s = sys_work();
  bool title = s->entry_code == scene_title;
  const uint8_t* v = title ? s->patch_ver : s->patch_ver2;
  if (v[0] == 0) return;
  // The format is disc data: printed only up to its own size.
  char format[sizeof dm_patch_format + 1];
  memcpy(format, dm_patch_format, sizeof dm_patch_format);
  format[sizeof dm_patch_format] = 0;
  GTrPrint(version_x, title ? version_y_title : version_y_game, version_colour, format, int32_t{v[0]}, int32_t{v[1]});
}

void net_rule_default(uint32_t rule) {
  CS_net_rule = port_data_addr_NET_NETRULE_WORK;
  if (!port_in_module(rule, rule_size)) {
    port_asm_hole("net_rule_default: rule record outside memory");
    return;
  }
  uint8_t* r = port_at<uint8_t>(rule);
  static const uint8_t head[4] = {1, 1, 2, 2};
  memcpy(r, head, sizeof head);
  memset(r + 4, 0, 9);  // bytes 4-12
  r[16] = r[17] = 0;    // an s16
  r[18] = 0;
  r[26] = 0;
  static const uint8_t tail[5] = {11, 7, 16, 28, 40};
  memcpy(r + 27, tail, sizeof tail);
  static const uint32_t masks[4] = {0xFFFFFFFFu, 0x00009FFFu, 0xFFFFFFFFu, 0x00009FFFu};
  memcpy(r + 32, masks, sizeof masks);
  memmove(NET_NETRULE_WORK, r, rule_size);
}

}  // extern "C"

// The save images: each save kind's block of bytes built from the game's records in the work
// buffer, and an image just read checked and copied back. The system image is sealed with a byte
// sum, a scramble by the game's two xor tables and a pair sum; a replay image carries a plain
// seal that nothing checks.
#include <string.h>

#include "data_symbols.h"
#include "game/saves/saves.h"

namespace {

// The system image's layout.
constexpr uint32_t at_options = 0;
constexpr uint32_t at_ranking = 128;
constexpr uint32_t ranking_bytes = 2816;  // eight blocks of 352 bytes, whatever the record holds beyond
constexpr uint32_t at_grooves = 2944;
constexpr uint32_t groove_bytes = 20;
constexpr uint32_t at_use_player = 2984;
constexpr uint32_t at_col_player = 2992;
constexpr uint32_t at_edit_color = 3000;
constexpr uint32_t colour_bytes = 32;
constexpr uint32_t at_player_name = 4536;
constexpr uint32_t name_bytes = 8;
constexpr uint32_t at_serifu = 4920;
constexpr uint32_t at_version = 5016;
constexpr uint32_t at_seal = 5020;
constexpr uint32_t system_version = 5;
constexpr int32_t characters = 48;

static_assert(sizeof CS_Option_Work == 128);
static_assert(sizeof RankingWork >= ranking_bytes);
static_assert(sizeof CS_Groove_Work == 2 * groove_bytes);
static_assert(sizeof UsePlayer == 8 && sizeof ColPlayer == 8);
static_assert(sizeof EditColor == characters * colour_bytes);
static_assert(sizeof PlayerName == characters * name_bytes);
static_assert(sizeof SerifuWork == 96);
static_assert(at_serifu + sizeof SerifuWork == at_version);

struct field {
  uint32_t at;
  uint8_t* record;
  uint32_t size;
};
const field system_fields[] = {
    {at_options, CS_Option_Work, sizeof CS_Option_Work},
    {at_ranking, RankingWork, ranking_bytes},
    {at_grooves, CS_Groove_Work, sizeof CS_Groove_Work},
    {at_use_player, UsePlayer, sizeof UsePlayer},
    {at_col_player, ColPlayer, sizeof ColPlayer},
    {at_edit_color, EditColor, sizeof EditColor},
    {at_player_name, PlayerName, sizeof PlayerName},
    {at_serifu, SerifuWork, sizeof SerifuWork},
};

// The network image's layout.
constexpr uint32_t at_friends = 0;
constexpr uint32_t at_black = 1600;
constexpr uint32_t at_black2 = 2560;
constexpr uint32_t at_tone = 3520;
constexpr uint32_t at_outside_flag = 3521;
constexpr uint32_t at_outside_number = 3522;
static_assert(sizeof CS_net_Tomodachi == 1600 && sizeof CS_net_BlackList == 960 && sizeof CS_net_BlackList2 == 960);
static_assert(sizeof CS_outside_number == 16 && at_outside_number + 16 + 2 == network_image_size);

// The replay seal's place.
constexpr uint32_t replay_seal = 14710;
static_assert(sizeof ReplayWork == replay_image_size);
static_assert(sizeof ReplayInfo == replay_slots * replay_info_size);

uint8_t byte_sum(const uint8_t* b, uint32_t n) {
  uint32_t s = 0;
  for (uint32_t i = 0; i < n; i++) s += b[i];
  return static_cast<uint8_t>(s);
}

// Each byte at an even offset once, each at an odd offset twice.
uint8_t pair_sum(const uint8_t* b, uint32_t n) {
  uint32_t s = 0;
  for (uint32_t i = 0; i < n; i++) s += (i & 1) ? 2u * b[i] : b[i];
  return static_cast<uint8_t>(s);
}

void put32(uint8_t* b, uint32_t at, uint32_t v) { memcpy(b + at, &v, 4); }
uint32_t get32(const uint8_t* b, uint32_t at) {
  uint32_t v;
  memcpy(&v, b + at, 4);
  return v;
}

void scramble(uint8_t* b, uint8_t first, uint8_t second) {
  uint8_t x = static_cast<uint8_t>(xor_tbl00[first] ^ xor_tbl01[second]);
  for (uint32_t i = 0; i < at_seal; i++) b[i] ^= x;
}

// The four seal bytes at `at` start as 00 FF 00 FF; the byte sum S of everything up to and with
// the first two goes in with its complement. Returns S.
uint8_t seal_byte_sum(uint8_t* b, uint32_t at) {
  b[at] = 0x00;
  b[at + 1] = 0xFF;
  b[at + 2] = 0x00;
  b[at + 3] = 0xFF;
  uint8_t s = byte_sum(b, at + 2);
  b[at] = s;
  b[at + 1] = static_cast<uint8_t>(255 - s);
  return s;
}

// The pair sum P of the first n bytes and its complement into the seal's last two bytes.
void seal_pair_sum(uint8_t* b, uint32_t at, uint32_t n) {
  uint8_t p = pair_sum(b, n);
  b[at + 2] = p;
  b[at + 3] = static_cast<uint8_t>(255 - p);
}

void seal_system(uint8_t* b) {
  uint8_t s = seal_byte_sum(b, at_seal);
  scramble(b, s, static_cast<uint8_t>(255 - s));
  seal_pair_sum(b, at_seal, at_seal + 2);
}

// The check of a system image as read; the buffer is unscrambled once the pair sum holds.
bool check_system(uint8_t* b) {
  if (pair_sum(b, at_seal + 2) != b[at_seal + 2]) return false;
  scramble(b, b[at_seal], b[at_seal + 1]);
  if (byte_sum(b, at_seal + 2) != b[at_seal]) return false;
  return get32(b, at_version) == system_version;
}

void build_system(uint8_t* b) {
  memset(b, 0, system_image_size);
  for (const field& f : system_fields) memcpy(b + f.at, f.record, f.size);
  put32(b, at_version, system_version);
  seal_system(b);
}

void load_system(const uint8_t* b) {
  uint8_t sound = CS_Option_Work[option_sound];
  for (const field& f : system_fields) memcpy(f.record, b + f.at, f.size);
  CS_Option_Work[option_sound] = sound;
}

// Mask word and bit of a character's colour edit in ColPlayer or the image.
uint32_t mask_word(int32_t id) { return id < 32 ? 0 : 4; }
uint32_t mask_bit(int32_t id) { return 1u << (id & 31); }

void load_colours(const uint8_t* b) {
  int32_t id = edit_pl_type;
  if (id < 0) {
    memcpy(EditColor, b + at_edit_color, sizeof EditColor);
    memcpy(PlayerName, b + at_player_name, sizeof PlayerName);
    memcpy(ColPlayer, b + at_col_player, sizeof ColPlayer);
    return;
  }
  if (id >= characters) return;  // names no character: nothing to take
  memcpy(EditColor + colour_bytes * id, b + at_edit_color + colour_bytes * id, colour_bytes);
  memcpy(PlayerName + name_bytes * id, b + at_player_name + name_bytes * id, name_bytes);
  uint32_t bit = mask_bit(id);
  if (get32(b, at_col_player + mask_word(id)) & bit) put32(ColPlayer, mask_word(id), get32(ColPlayer, mask_word(id)) | bit);
}

void merge_colours(uint8_t* b) {
  int32_t id = edit_pl_type;
  if (id < 0) {
    memcpy(b + at_edit_color, EditColor, sizeof EditColor);
    memcpy(b + at_player_name, PlayerName, sizeof PlayerName);
    memcpy(b + at_col_player, ColPlayer, sizeof ColPlayer);
  } else if (id < characters) {
    memcpy(b + at_edit_color + colour_bytes * id, EditColor + colour_bytes * id, colour_bytes);
    memcpy(b + at_player_name + name_bytes * id, PlayerName + name_bytes * id, name_bytes);
    uint32_t at = at_col_player + mask_word(id);
    put32(b, at, get32(b, at) | mask_bit(id));
  }
  put32(b, at_version, system_version);
}

// Groove edit records 0 and 1, or both for a negative selector; false for any other number.
bool groove_span(uint32_t& first, uint32_t& bytes) {
  int32_t record = edit_grv_type[0];
  if (record < 0) {
    first = 0;
    bytes = 2 * groove_bytes;
    return true;
  }
  if (record > 1) return false;
  first = groove_bytes * static_cast<uint32_t>(record);
  bytes = groove_bytes;
  return true;
}

void load_grooves(const uint8_t* b) {
  uint32_t first, bytes;
  if (groove_span(first, bytes)) memcpy(CS_Groove_Work + first, b + at_grooves + first, bytes);
}

void merge_grooves(uint8_t* b) {
  uint32_t first, bytes;
  if (groove_span(first, bytes)) memcpy(b + at_grooves + first, CS_Groove_Work + first, bytes);
  put32(b, at_version, system_version);
}

void build_network(uint8_t* b) {
  memset(b, 0, network_image_size);
  memcpy(b + at_friends, CS_net_Tomodachi, sizeof CS_net_Tomodachi);
  memcpy(b + at_black, CS_net_BlackList, sizeof CS_net_BlackList);
  memcpy(b + at_black2, CS_net_BlackList2, sizeof CS_net_BlackList2);
  b[at_tone] = static_cast<uint8_t>(CS_tone_pulse);
  b[at_outside_flag] = static_cast<uint8_t>(CS_outside_flag);
  memcpy(b + at_outside_number, CS_outside_number, sizeof CS_outside_number);
}

void load_network(const uint8_t* b) {
  memcpy(CS_net_Tomodachi, b + at_friends, sizeof CS_net_Tomodachi);
  memcpy(CS_net_BlackList, b + at_black, sizeof CS_net_BlackList);
  memcpy(CS_net_BlackList2, b + at_black2, sizeof CS_net_BlackList2);
  CS_tone_pulse = (CS_tone_pulse & ~0xFFu) | b[at_tone];
  CS_outside_flag = (CS_outside_flag & ~0xFFu) | b[at_outside_flag];
  memcpy(CS_outside_number, b + at_outside_number, sizeof CS_outside_number);
}

void build_replay(uint8_t* b) {
  memcpy(b, ReplayWork, replay_image_size);
  seal_byte_sum(b, replay_seal);
  // The pair sum stops at S: its complement does not count.
  seal_pair_sum(b, replay_seal, replay_seal + 1);
}

}  // namespace

extern "C" {

int32_t make_savedata(int32_t kind) {
  uint32_t size = save_image_size(kind);
  uint8_t* b = save_buffer(size);
  if (size == 0 || b == nullptr) return 0;  // 26 and 27 store the buffer as it stands
  if (kind == kind_system) {
    build_system(b);
  } else if (kind == kind_colour_load || kind == kind_groove_load) {
    seal_system(b);
  } else if (kind == kind_network) {
    build_network(b);
  } else if (kind >= kind_replay && kind < kind_replay + replay_slots) {
    build_replay(b);
  }
  return 0;
}

int32_t anal_vms_image(int32_t kind) {
  uint32_t size = save_image_size(kind);
  if (size == 0) return 0;
  uint8_t* b = save_buffer(size);
  if (b == nullptr) return system_kind(kind) ? -1 : 0;
  if (system_kind(kind)) {
    if (!check_system(b)) return -1;
    switch (kind) {
      case kind_system: load_system(b); break;
      case kind_colour_load: load_colours(b); break;
      case kind_colour_merge: merge_colours(b); break;
      case kind_groove_load: load_grooves(b); break;
      default: merge_grooves(b); break;
    }
  } else if (kind == kind_network) {
    load_network(b);
  } else if (kind < kind_replay_info) {
    memcpy(ReplayWork, b, replay_image_size);
  } else {
    memcpy(ReplayInfo + replay_info_size * (kind - kind_replay_info), b, replay_info_size);
  }
  return 0;
}

}  // extern "C"

// The replay record's layout shared by recording, playback and the result screens: where the key
// streams lie, how a key entry carries the pad bits, and the system-record fields the head copies.
#pragma once
#include <stdint.h>

constexpr uint32_t replay_stream_start = 1042;  // P1's stream; P2's follows it
constexpr uint32_t replay_stream_words = 3417;  // 16-bit words of a side's area
constexpr uint32_t replay_last_short = 3415;    // a side records while its position is at most this
constexpr uint16_t replay_long_run = 0x10;      // the count is the next word
constexpr uint16_t replay_count_bits = 0x0F;
constexpr int32_t replay_characters = 48;
constexpr uint32_t replay_team_text = 317;   // P1's; P2's fields lie 64 bytes further on
constexpr uint32_t replay_team_names = 330;

// Pad bit and the entry bit that records it; the other pad bits are not recorded.
struct replay_bit {
  uint8_t pad, entry;
};
inline constexpr replay_bit replay_bits[11] = {{0, 15}, {1, 14}, {2, 12}, {3, 13}, {4, 8},  {5, 7},
                                               {6, 6},  {8, 11}, {9, 10}, {10, 9}, {15, 5}};

// System-record bytes the head copies.
constexpr uint32_t replay_sys_cpu_level = 84;
constexpr uint32_t replay_sys_human_sides = 259;
constexpr uint32_t replay_sys_match_count = 298;
constexpr uint32_t replay_sys_match_rule = 299;
constexpr uint32_t replay_sys_start_vitality = 352;  // + side
constexpr uint32_t replay_sys_option77 = 314;
constexpr uint32_t replay_sys_edit_bits = 468;  // u16, + 4 side + 2 edit
constexpr uint32_t replay_sys_edit_base = 476;  // + 2 side + edit
// The copies of option bytes 68-75, in that order.
inline constexpr uint32_t replay_option_copy[8] = {306, 307, 302, 303, 304, 305, 344, 345};

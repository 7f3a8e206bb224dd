// The game's pad library: each read turns the four converted console pads into the read records
// (flpad_root) and, through each pad's configuration, the configured records (flpad_conf).
// The game's own versions (__matched) stand beside the port's; nothing calls them.
#include <string.h>

#include "data_symbols.h"
#include "port/pads/game_pad.h"
#include "port/pads/pad_library.h"
#include "port/pads/pad_stick.h"

// Data flows one way on each read: the console layer refreshes tarpad_root, read_records copies it
// into flpad_root, and configure derives flpad_conf from that. Both record sets must survive
// between reads, because button edges and hold counters are worked out against the word left by
// the previous read. A pad's settings live in two places: mapping and flips in flpad_config,
// applied here, and thresholds in ps2pad_config, which this code only writes.
const FLPAD_CONFIG_REC fltpad_config_basic = {
    {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
     16, 17, 18, 19, 20, 21, 22, 23, 24, 24, 24, 24, 24, 24, 24, 24},
    0, 0, 0, 0, 1, 1, 1, 0,
};

// The 25th entry lets configure look up flpad_map_none like a real destination and OR in nothing.
const uint32_t flpad_io_map[25] = {
    1u << 0,  1u << 1,  1u << 2,  1u << 3,  1u << 4,  1u << 5,  1u << 6,  1u << 7,  1u << 8,
    1u << 9,  1u << 10, 1u << 11, 1u << 12, 1u << 13, 1u << 14, 1u << 15, 1u << 16, 1u << 17,
    1u << 18, 1u << 19, 1u << 20, 1u << 21, 1u << 22, 1u << 23, 0,
};

namespace {

constexpr int pad_count = 4;
constexpr uint32_t source_bits = 24;

using flip_table = const uint8_t (*)[16];
using depth_table = const uint8_t (*)[4];

void clear_records() {
  memset(&flpad_root, 0, sizeof flpad_root);
  memset(&flpad_conf, 0, sizeof flpad_conf);
}

void set_thresholds(int pad, const FLPAD_CONFIG_REC& c, bool through_entry) {
  if (through_entry) {
    mlPADConfigSetACRtoXX(pad, c.threshold, c.left_dead_zone, c.right_dead_zone);
    return;
  }
  ps2pad_config[pad].threshold = c.threshold;
  ps2pad_config[pad].left_dead_zone = c.left_dead_zone;
  ps2pad_config[pad].right_dead_zone = c.right_dead_zone;
}

// Since the records start at zero, a button already held at the first read counts as newly
// pressed.
void initialize(bool matched) {
  tarPADInit();
  clear_records();
  flpad_adr[0] = port_data_addr_flpad_root;
  flpad_adr[1] = port_data_addr_flpad_conf;
  for (int n = 0; n < pad_count; n++) {
    flpad_config[n] = fltpad_config_basic;
    set_thresholds(n, fltpad_config_basic, matched);
  }
}

// The configuration is copied, so the caller's record need not outlive the call. The result is 0
// even when the pad is rejected.
int32_t config_set(const FLPAD_CONFIG_REC* config, int32_t pad, bool matched) {
  // A pad past the four records changes nothing.
  if (pad < 0 || pad >= pad_count) return 0;
  flpad_config[pad] = *config;
  set_thresholds(pad, *config, matched);
  return 0;
}

// The read records from the converted pads.
void read_records() {
  NumOfValidPads = 0;
  for (int n = 0; n < pad_count; n++) {
    const TARPAD_REC& t = tarpad_root.pads[n];
    FLPAD_REC* r = &flpad_root[n];
    r->state = t.state;
    r->mode = t.mode;
    r->kind = t.kind;
    r->port = t.port;
    r->slot = t.slot;
    r->motors_ready = t.motors_ready;
    r->pad = t.pad;
    // The mask drops the unsupported flag: kind 1 counts, while 0x8000 & 0x7FFF is 0 and does not.
    if (t.kind & 0x7FFF) NumOfValidPads = static_cast<uint8_t>(NumOfValidPads + 1);
    memcpy(r->pressure, t.pressure, sizeof r->pressure);
    r->left = t.left;
    r->right = t.right;
    // The button words come first, because the hold counters are driven by the new r->sw.
    flupdate_pad_button_data(r, t.buttons);
    flupdate_pad_on_cnt(r);
    r->sw_new_copy = r->sw_new;
  }
}

// A flip past the four tables acts as none.
uint32_t flip_index(uint8_t flip) { return flip > 3 ? 0 : flip; }

// One pad's configured record. The game's version reads the tables from its data and treats a
// mapping byte above 24 as a mask of destination bits 0..7.
void configure(int n, flip_table flips, depth_table depths, bool combined_masks) {
  const FLPAD_REC& s = flpad_root[n];
  FLPAD_REC* d = &flpad_conf[n];
  const FLPAD_CONFIG_REC& c = flpad_config[n];
  uint32_t b = s.sw;
  uint32_t fd = flip_index(c.flip_dpad);
  // The same flip index later picks the pressure order, so each direction's pressure moves with
  // its bit.
  uint32_t dpad = flips[fd][b & 0xF];
  uint32_t left = flips[flip_index(c.flip_left)][b >> 16 & 0xF];
  uint32_t right = flips[flip_index(c.flip_right)][b >> 20 & 0xF];
  uint32_t source = (b & 0xFFF0) | dpad | left << 16 | right << 20;

  // Entries 16 to 23 stay 0, so a stick direction mapped to a button presses it without giving any
  // pressure.
  uint8_t press[source_bits] = {};
  for (int i = 0; i < 4; i++) press[i] = s.pressure[depths[fd][i]];
  memcpy(press + 4, s.pressure + 4, 12);

  memset(d->pressure, 0, sizeof d->pressure);
  uint32_t word = 0;
  for (uint32_t l = 0; l < source_bits; l++) {
    uint8_t m = c.map[l];
    bool held = source & 1u << l;
    if (m <= flpad_map_none) {
      if (held) word |= flpad_io_map[m];
      // When several sources share a destination, the strongest pressure wins: 40 and 90 give 90,
      // in either order. Destinations 16 to 23 have no pressure byte.
      if (m <= 15 && press[l] > d->pressure[m]) d->pressure[m] = press[l];
    } else if (combined_masks) {
      // For example, m = 48 (0x30) sets destination bits 4 and 5 together.
      if (held) word |= m;
      padconf_setup_depth(d->pressure, press[l], m);
    }
  }
  // Edges compare with this record's own last configured word, so changing the mapping while a
  // button is held shows up as a release and a press.
  flupdate_pad_button_data(d, word);
  flupdate_pad_on_cnt(d);
  d->sw_new_copy = d->sw_new;

  // The configured sticks start from the read ones, so that their flips mean something.
  d->left = s.left;
  d->right = s.right;
  pad_stick_flip(&d->left, c.flip_left);
  pad_stick_flip(&d->right, c.flip_right);
  // Radians are recomputed from x and y, so this has to follow the flips, which leave radians
  // alone.
  flupdate_pad_stick_dir(&d->left);
  flupdate_pad_stick_dir(&d->right);
}

// Whole words go first, then the remainder: n = 10 clears two words and then the 2 bytes at offset
// 8.
void clear_bytes(uint8_t* p, uint32_t n) {
  uint32_t words = n / 4;
  for (uint32_t i = 0; i < words; i++) memset(p + 4 * i, 0, 4);
  memset(p + 4 * words, 0, n & 3);
}

}  // namespace

extern "C" {

int32_t mlPADInitialize() {
  initialize(false);
  return 1;
}

int32_t mlPADGetALL() {
  tarPADRead();
  read_records();
  flPADACRConf();
  return 0;
}

int32_t flPADACRConf() {
  for (int n = 0; n < pad_count; n++) configure(n, pad_lever_flip, pad_depth_flip, false);
  return 0;
}

int32_t mlPADConfigSet(const FLPAD_CONFIG_REC* config, int32_t pad) { return config_set(config, pad, false); }

int32_t mlPADConfigSetACRtoXX(int32_t pad, int32_t threshold, int32_t left_dead_zone, int32_t right_dead_zone) {
  if (pad < 0 || pad >= pad_count) return 0;
  ps2pad_config[pad].threshold = static_cast<int16_t>(threshold);
  ps2pad_config[pad].left_dead_zone = static_cast<int16_t>(left_dead_zone);
  ps2pad_config[pad].right_dead_zone = static_cast<int16_t>(right_dead_zone);
  return 0;
}

// Only the low byte is passed on, so 256 acts as 0.
int32_t mlPADFixedAnalogSelectSwitch(int32_t value) { return tarPADFixedAnalogSelectSwitch(value & 0xFF); }

// Call it once per read: a second call with the same word makes old equal sw and wipes the edges.
// Going from 0x11 to 0x30 gives sw_chg 0x21, sw_off 0x01 and sw_new 0x20.
FLPAD_REC* flupdate_pad_button_data(FLPAD_REC* r, uint32_t w) {
  uint32_t old = r->sw;
  r->old = old;
  r->sw = w;
  r->sw_chg = w ^ old;
  r->sw_off = old & ~w;
  r->sw_new = w & ~old;
  return r;
}

int32_t flupdate_pad_on_cnt(FLPAD_REC* r) {
  for (uint32_t k = 0; k < source_bits; k++) {
    if (r->sw & 1u << k) {
      // Only the low byte counts; it stops at 255.
      if ((r->hold[k] & 0xFF) != 255) r->hold[k] = static_cast<uint16_t>((r->hold[k] & 0xFF00) | ((r->hold[k] + 1) & 0xFF));
    } else {
      r->hold[k] = 0;
    }
  }
  return 0;
}

int32_t flPADWorkClear() {
  clear_records();
  return 0;
}

int32_t flpad_ram_clear(uint8_t* address, int32_t n) {
  if (n > 0) memset(address, 0, static_cast<uint32_t>(n));
  return 0;
}

// Raises the bytes selected by the mask to the value and never lowers one, so repeated calls keep
// the maximum.
int32_t padconf_setup_depth(uint8_t* address, int32_t value, uint32_t mask) {
  uint8_t v = static_cast<uint8_t>(value);
  for (uint32_t k = 0; k < 16; k++) {
    uint32_t bit = 1u << k;
    if (mask & bit && v > address[k]) address[k] = v;
    // Stops at the highest set bit: mask 0x30 ends at k = 5. A zero mask runs all 16 rounds
    // without writing.
    if (mask == bit) break;
    mask &= ~bit;
  }
  return 0;
}

int32_t mlPADInitialize__matched() {
  initialize(true);
  return 1;
}

int32_t mlPADGetALL__matched() {
  tarPADRead__as__void();
  read_records();
  flPADACRConf__matched();
  return 0;
}

int32_t flPADACRConf__matched() {
  // The casts view the game's tables as rows of 16 flipped direction values and rows of 4 pressure
  // positions, one row per flip.
  for (int n = 0; n < pad_count; n++) configure(n, reinterpret_cast<flip_table>(fllever_flip_data),
                                        reinterpret_cast<depth_table>(fllever_depth_flip_data), true);
  return 0;
}

int32_t mlPADConfigSet__matched(const FLPAD_CONFIG_REC* config, int32_t pad) { return config_set(config, pad, true); }

int32_t flPADWorkClear__matched() {
  clear_bytes(reinterpret_cast<uint8_t*>(&flpad_root), sizeof flpad_root);
  clear_bytes(reinterpret_cast<uint8_t*>(&flpad_conf), sizeof flpad_conf);
  return 0;
}

// Word by word; a negative count still clears its low two bits' worth of bytes.
int32_t flpad_ram_clear__matched(uint8_t* address, int32_t n) {
  if (n > 0) {
    clear_bytes(address, static_cast<uint32_t>(n));
  } else if (n < 0) {
    // In two's complement, -1 & 3 is 3 and clears three bytes, while -4 & 3 is 0 and clears none.
    memset(address, 0, static_cast<uint32_t>(n) & 3);
  }
  return 0;
}

}  // extern "C"

// The game's own pad records, built from the converted console pads of tarpad_root: the read
// records (flpad_root) and the configured ones (flpad_conf), each pad's configuration, the
// connection bytes of CS_PadInfo, the menu pad words Psw and the rumble records. Rule modules
// and the state hashes read all of them by offset, so every field sits at a fixed place.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/pads/pad_records.h"
#include "port/records/command.h"

// One pad in the game's library: header bytes as the converted record has them, the button
// words (internal bits 0-15, left-stick direction 16-19, right-stick direction 20-23), pressure,
// sticks and one hold counter per button bit.
struct FLPAD_REC {
  uint8_t state;  // 1 = valid data
  uint8_t mode;
  uint16_t kind;  // 0 none, 1 standard pad, 0x8000 unsupported
  uint8_t port;
  uint8_t slot;
  uint8_t motors_ready;
  uint8_t pad;
  uint32_t sw;      // current
  uint32_t old;     // previous
  uint32_t sw_new;  // newly pressed
  uint32_t sw_off;  // released
  uint32_t sw_chg;  // changed
  uint8_t pressure[16];
  PAD_STICK left;
  PAD_STICK right;
  uint32_t sw_new_copy;
  uint16_t hold[24];  // 1..255 while held, stays at 255; 0 once released
  uint8_t x120[16];
};
static_assert(sizeof(FLPAD_REC) == 136);
static_assert(offsetof(FLPAD_REC, motors_ready) == 6);
static_assert(offsetof(FLPAD_REC, sw) == 8);
static_assert(offsetof(FLPAD_REC, sw_chg) == 24);
static_assert(offsetof(FLPAD_REC, pressure) == 28);
static_assert(offsetof(FLPAD_REC, left) == 44);
static_assert(offsetof(FLPAD_REC, right) == 56);
static_assert(offsetof(FLPAD_REC, sw_new_copy) == 68);
static_assert(offsetof(FLPAD_REC, hold) == 72);

constexpr uint8_t flpad_map_none = 24;  // mapping byte: the source bit reaches no button

// A pad's configuration: where each source bit goes, the direction flips and the thresholds.
struct FLPAD_CONFIG_REC {
  uint8_t map[32];  // destination bit (0..23, 24 none) of source bit l; 0..23 are used
  uint8_t flip_dpad;
  uint8_t flip_left;
  uint8_t flip_right;
  uint8_t x35;
  int16_t threshold;
  int16_t left_dead_zone;
  int16_t right_dead_zone;
  int16_t x42;
};
static_assert(sizeof(FLPAD_CONFIG_REC) == 44);
static_assert(offsetof(FLPAD_CONFIG_REC, flip_dpad) == 32);
static_assert(offsetof(FLPAD_CONFIG_REC, threshold) == 36);
static_assert(offsetof(FLPAD_CONFIG_REC, right_dead_zone) == 40);

// A pad's connection as the menus see it.
struct CS_PAD_INFO {
  uint8_t connected;
  uint8_t was_connected;  // at the previous read
  uint8_t type;           // always written 0
  uint8_t x3;
};
static_assert(sizeof(CS_PAD_INFO) == 4);

// A player's menu pad words: internal bits without L3 and R3.
struct PSW_REC {
  uint16_t sw;
  uint16_t old;
  uint16_t sw_new;
  uint16_t sw_off;
  uint8_t x8[4];
  int16_t stick_x;  // left stick; 0 unless the pad reports sticks
  int16_t stick_y;
  uint16_t repeat;
  int16_t repeat_ctr;
};
static_assert(sizeof(PSW_REC) == 20);
static_assert(offsetof(PSW_REC, stick_x) == 12);
static_assert(offsetof(PSW_REC, repeat) == 16);
static_assert(offsetof(PSW_REC, repeat_ctr) == 18);

// Menu confirm (cross) and cancel (circle) in the Psw word.
constexpr uint16_t psw_ok = 0x10;
constexpr uint16_t psw_cancel = 0x20;

// A player's rumble: timer negative while a request waits, 0 idle, else frames left.
struct VIB_REC {
  int32_t timer;
  int32_t pattern;
};
static_assert(sizeof(VIB_REC) == 8);

// One rumble pattern of the game data; only the low byte of each motor value counts.
struct VIB_PATTERN {
  int32_t frames;
  int32_t small_motor;
  int32_t large_motor;
};
static_assert(sizeof(VIB_PATTERN) == 12);
constexpr uint32_t vib_pattern_count = 10;

// Default configuration: identity mapping, no flips, threshold and dead zones 1.
extern const FLPAD_CONFIG_REC fltpad_config_basic;
// 1 << n for destination bit n, 0 for 24 (none).
extern const uint32_t flpad_io_map[25];
// Direction flips 0..3 indexed by the four direction bits, and for each flip the source of the
// four direction pressure bytes.
extern const uint8_t pad_lever_flip[4][16];
extern const uint8_t pad_depth_flip[4][4];

// Mirrors a stick's fields by a direction flip (0..3); degrees end in 0..359.
void pad_stick_flip(PAD_STICK* stick, uint32_t flip);

struct PLW;

extern "C" {

// The pad library.
int32_t mlPADInitialize();
int32_t mlPADGetALL();
int32_t flPADACRConf();
int32_t mlPADConfigSet(const FLPAD_CONFIG_REC* config, int32_t pad);
int32_t mlPADConfigSetACRtoXX(int32_t pad, int32_t threshold, int32_t left_dead_zone, int32_t right_dead_zone);
int32_t mlPADFixedAnalogSelectSwitch(int32_t value);
FLPAD_REC* flupdate_pad_button_data(FLPAD_REC* rec, uint32_t word);
int32_t flupdate_pad_on_cnt(FLPAD_REC* rec);
int32_t flPADWorkClear();
int32_t flpad_ram_clear(uint8_t* address, int32_t n);
int32_t padconf_setup_depth(uint8_t* address, int32_t value, uint32_t mask);
int32_t mlPADInitialize__matched();
int32_t mlPADGetALL__matched();
int32_t flPADACRConf__matched();
int32_t mlPADConfigSet__matched(const FLPAD_CONFIG_REC* config, int32_t pad);
int32_t flPADWorkClear__matched();
int32_t flpad_ram_clear__matched(uint8_t* address, int32_t n);

// Sticks and flips.
int32_t flupdate_pad_stick_dir(PAD_STICK* stick);

// Menu keys.
int32_t CS_IORead();
int32_t CS_key_repeat(PSW_REC* psw);
int32_t joy_ok_ck();
int32_t joy_cancel_ck();
int32_t joy_ok_ck_each(int32_t player);
int32_t joy_cancel_ck_each(int32_t player);
int32_t joy_ok_ck_sub();

// Button configuration and default options.
int32_t key_cfg_def(int32_t player);
int32_t key_cfg_ld();
int32_t key_cfg_st();
int32_t CS_ConfDefault();
int32_t get_pad_type(int32_t pad);
int32_t button_conf_pad_check(int32_t pad, int16_t* timer);

// Button-command recognizer drivers.
int32_t button0_check(PLW* player, CMD_REC* cmd, uint32_t pattern);
int32_t button1_check(PLW* player, CMD_REC* cmd, uint32_t pattern);

// Rumble.
int32_t Vib_init();
int32_t Vib_execute();
int32_t Vib_stop();
int32_t vib_connect_ck(int32_t pad);

// Calls whose declared types differ from the callee's.
int32_t mlPADGetALL__as__i32();
void tarPADRead__as__void();
int32_t CS_ConfigSet__as__i32();
int32_t pl_com_clr__as_i32_i32(int32_t cmd);

}  // extern "C"

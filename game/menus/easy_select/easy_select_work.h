// The easy select's shared state: its meanings of the 32-byte SelectWork record, the player-record
// and system-record fields its steps keep, the step lists and the routines its units share.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"

struct ESEL_WORK {
  uint8_t phase;            // +0: index into easy_sel_main_jmp__66
  uint8_t x1[3];            // cleared with +0
  uint8_t step[2];          // +4 + side: the side's index in its step list
  uint8_t cell[2];          // +6 + side: cell value under the cursor; the handicap level in its step
  uint8_t stage_chooser;    // +8: the side that chooses the network stage
  uint8_t x9;
  int16_t timer;            // +10: selection timer, -1 without a limit
  uint8_t x12[2];
  int8_t cursor[2][2];      // +14 + 2 side: the side's grid cell {column, row}
  uint8_t groove_crs[2];    // +18 + side: cursor in the offered groove list
  uint8_t decided[2];       // +20 + side
  uint8_t ratio[2];         // +22 + side: ratio pattern, or the training ratio level
  uint8_t team_need;        // +24: members a team must hold; 0 one to three
  uint8_t rnd_ctr[2];       // +25 + side: roulette period counter
  uint8_t stage_cand;       // +27: the network stage's random candidate
  uint8_t sides;            // +28: bits of the players taking part
  uint8_t roulette[2];      // +29 + side: groove roulette switch, or the roulette's last character
  int8_t type;              // +31: easy select type 0-7
};
static_assert(sizeof(ESEL_WORK) == 32);
static_assert(offsetof(ESEL_WORK, step) == 4);
static_assert(offsetof(ESEL_WORK, cell) == 6);
static_assert(offsetof(ESEL_WORK, stage_chooser) == 8);
static_assert(offsetof(ESEL_WORK, timer) == 10);
static_assert(offsetof(ESEL_WORK, cursor) == 14);
static_assert(offsetof(ESEL_WORK, groove_crs) == 18);
static_assert(offsetof(ESEL_WORK, decided) == 20);
static_assert(offsetof(ESEL_WORK, ratio) == 22);
static_assert(offsetof(ESEL_WORK, team_need) == 24);
static_assert(offsetof(ESEL_WORK, rnd_ctr) == 25);
static_assert(offsetof(ESEL_WORK, stage_cand) == 27);
static_assert(offsetof(ESEL_WORK, sides) == 28);
static_assert(offsetof(ESEL_WORK, roulette) == 29);
static_assert(offsetof(ESEL_WORK, type) == 31);

inline ESEL_WORK* esel_work() { return reinterpret_cast<ESEL_WORK*>(SelectWork); }

// The kind of a side's running step (PLW +148).
enum esel_step_kind : int32_t {
  esel_kind_groove = 0,
  esel_kind_char = 1,
  esel_kind_ratio = 2,
  esel_kind_stage = 3,
  esel_kind_tr_ratio = 4,
  esel_kind_handicap = 5,
  esel_kind_returning = 6,
  esel_kind_none = 7,
};

// The easy select's fields of the player record's work header.
inline int32_t& esel_kind(PLW* p) { return p->wk.speed_y; }       // +148
inline int32_t& esel_rnd_left(PLW* p) { return p->wk.accel_x; }   // +152: random cell the cursor left
inline int32_t& esel_arrows(PLW* p) { return p->wk.accel_y; }     // +156: handicap arrow state
inline uint8_t& esel_phase(PLW* p) { return p->wk.phase; }        // +4
inline int16_t& esel_ptimer(PLW* p) { return p->wk.timer0; }      // +28
inline uint8_t& esel_cur_char(PLW* p) { return p->wk.char_id; }   // +1
inline PLW* esel_opponent(PLW* p) { return port_at<PLW>(p->opponent); }
inline uint32_t esel_side(const PLW* p) { return p->side_no & 1u; }
inline PLW* esel_player(uint32_t side) { return &player_work[side & 1u]; }

// A byte or a signed byte of the system record by offset, for the fields its record leaves
// unnamed.
inline uint8_t& sys_byte(uint32_t offset) { return reinterpret_cast<uint8_t*>(sys_work())[offset]; }

// The side's pad record words (PLW +1260): held +0, newly pressed +4, repeated +16.
struct ESEL_PAD {
  uint16_t held, press, repeat;
};
ESEL_PAD esel_pad(const PLW* p);

constexpr uint16_t esel_up = 0x1, esel_down = 0x2, esel_left = 0x4, esel_right = 0x8;
constexpr uint16_t esel_decide = 0x8770;
constexpr uint8_t esel_cell_end = 48;
constexpr uint8_t esel_cell_rnd0 = 49;
constexpr uint8_t esel_cell_rnd1 = 50;
inline bool esel_random_cell(uint32_t v) { return v == esel_cell_rnd0 || v == esel_cell_rnd1; }

// True when the 64-bit set (two words, low word first) holds bit n; n above 63 reads as clear.
inline bool esel_bit64(const uint32_t* set, uint32_t n) { return n < 64 && ((set[n >> 5] >> (n & 31)) & 1u); }
inline bool esel_unlocked(uint32_t id) { return id < 48 && esel_bit64(sys_work()->unlock_bits, id); }

// The easy select type, 0 for a byte outside 0-7 (reported once as a hole).
uint32_t esel_type();
// Both players take part (the bits of play | the taking-part bits = 3).
bool esel_both_human();
// The decided wait's tick: true when the timer's value before the decrement was 1 or less.
bool esel_tick(PLW* p);

// Side sounds.
void esel_snd_ok(uint32_t side);
void esel_snd_cur(uint32_t side);
void esel_snd_value(uint32_t side);
void esel_snd_chr(uint32_t side);

extern "C" {
int32_t EasySelectMainMove();
int32_t EasySelectMainMove__matched();
void esel_init();
void esel_wait();
void esel_main();
void esel_exit();
void esel_ewait();
int32_t esel_sub_main(int32_t a);
void esel_pl_main(PLW* p);
void esel_init_sub();
uint32_t esel_sanka_ini(PLW* p, int32_t side);
int32_t esel_end(PLW* p, int32_t step, int32_t side);
int32_t esel_cng(PLW* p, int32_t step, int32_t side);

int32_t esel_char(PLW* p, int32_t step, int32_t side);
void esel_sel_crs(PLW* p);
void esel_char_rnd(PLW* p);
void esel_same_char_ck(PLW* p);
void esel_crsini_set(int32_t side);
int32_t esel_crsini_sub(int32_t side, int32_t row_step, int32_t column_step);
int32_t esel_crs_seek(int32_t side, int32_t ch);
int32_t esel_rnd_same_char_ck(PLW* p, int32_t start, int32_t excluded, int32_t keep);
int32_t esel_char_exit_ck(PLW* p);
void esel_sel_col(PLW* p, uint32_t bits);
int32_t esel_color_set(PLW* p, int32_t wanted);
void send_col_setbuffer(int32_t side, int32_t member, int32_t colour);
void copy_col_setbuffer(int32_t side);

int32_t esel_gr(PLW* p, int32_t step, int32_t side);
int32_t esel_ratio(PLW* p, int32_t step, int32_t side);
int32_t esel_tr_ratio(PLW* p, int32_t step, int32_t side);
int32_t esel_handi(PLW* p, int32_t step, int32_t side);
int32_t esel_stg(PLW* p, int32_t step, int32_t side);
int32_t esel_netstg(PLW* p, int32_t step, int32_t side);
void esel_sel_gv(PLW* p);
void esel_sel_gv_sub0(uint8_t* list, uint8_t* count, int32_t side);
int32_t esel_sel_gv_inick(PLW* p);
void esel_sel_ratio(PLW* p);
void esel_sel_handi(PLW* p);
void esel_sel_stg(PLW* p);

void esel_cur_blink_ini(WORK* w, int32_t entry);
void esel_cur_blink_mov(WORK* w, int32_t entry);
void esel_com_blink00_ini(WORK* w, int32_t from, int32_t to, int32_t frames);
void esel_com_blink00_mov(WORK* w);

void esel_work_set();
}

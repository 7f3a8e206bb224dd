// The object records: WORK (pool objects), HITCK_WORK (shells with hit data) and the draw stacks.
// Game data, rule modules and the state hashes read these records by offset, so every field
// below sits at a fixed place.
#pragma once
#include <stddef.h>
#include <stdint.h>

// Work-list numbers and the list byte (+3) of records outside the ten lists.
constexpr uint32_t work_list_count = 10;
constexpr uint8_t work_list_hitck = 128;  // hit-check chain 0, high bit set
constexpr uint8_t work_list_player = 255;

constexpr uint32_t work_pool_size = 300;
constexpr uint32_t hitck_pool_size = 32;

// Object phases (+4): init, move, die, erase.
constexpr uint8_t work_phase_init = 0;
constexpr uint8_t work_phase_move = 1;
constexpr uint8_t work_phase_die = 2;
constexpr uint8_t work_phase_erase = 3;

struct WORK {
  uint8_t live;       // +0: work_kill acts only when set
  uint8_t char_id;    // +1: owner's character 0x00-0x2f
  uint8_t shown;      // +2: put on its draw stack by the transfer step
  uint8_t list;       // +3: 0-9, 128 hit-check, 255 player
  uint8_t phase;      // +4: 0 init, 1 move, 2 die, 3 erase (players: routine bytes +4..+7)
  uint8_t rtn[3];     // +5..+7
  uint32_t prev;      // +8: previous in its list; while free, the next free record
  uint32_t next;      // +12: next in its list; kept when the record is released
  uint32_t move;      // +16: slot called with the work each time its list runs
  uint32_t target;  // +20: record or parent piece a screen piece shows
  uint32_t owner;     // +24: creating work or player
  int16_t timer0;     // +28
  int16_t timer1;     // +30
  uint8_t kind[4];    // +32..+35: kind and index bytes from the creator
  int8_t stack;       // +36: draw stack 0-7
  int8_t colour;      // +37: colour number
  uint8_t trans_type;   // +38: translucency type of the sprite transfer
  uint8_t trans_no;     // +39: translucency number
  uint32_t disp_flags;  // +40
  uint32_t model;       // +44: model or sprite record
  float pos[3];         // +48..+56
  union {               // +60: 16.16 x; integer part at +62
    int32_t x;
    struct {
      uint16_t x_frac;
      int16_t x_int;
    };
  };
  union {  // +64: 16.16 y; integer part at +66
    int32_t y;
    struct {
      uint16_t y_frac;
      int16_t y_int;
    };
  };
  int32_t z;        // +68: 16.16
  float scale_x;    // +72: players: 1.0 after the set-up
  float scale_y;    // +76: players: 1.0 after the set-up
  float scale_z;    // +80: players: 1.0 after the set-up
  float rate[3];  // +84..+92: per-frame rates of screen pieces
  float alpha;      // +96: colour factors 0..1 of the sprite transfers; players: 1.0 after the set-up
  float rgb[3];     // +100..+108: players' three colour factors
  uint8_t data112[12];
  float angle[3];  // +124..+132
  int16_t frame_no;  // +136: effect models: index into the model's root-node table
  uint8_t data138;
  int8_t prio;  // +139: draw priority within the stack, higher first
  uint8_t side;  // +140: 0 player 1, 1 player 2
  uint8_t data141;
  uint8_t wide_flag;  // +142: non-zero draws with scale x undoubled; players: pl_square_tbl[character]
  uint8_t count143;  // +143: screen pieces' delay or highest-count byte
  int32_t speed_x;  // +144: 16.16
  int32_t speed_y;  // +148
  int32_t accel_x;  // +152
  int32_t accel_y;  // +156
  uint32_t char_data;  // +160: character data record
  uint8_t facing;      // +164
  uint8_t set_up;  // +165: players: 1 after the set-up
  int16_t pal_base;  // +166: players 0 for side 0, 8 for side 1
  uint8_t data168[4];
  uint16_t roll;  // +172: 65,536 units a turn; players: 0 after the set-up
  uint8_t data174;
  uint8_t player_no;  // +175: players: equal to the side
  union {
    uint8_t frame_copy[8];  // +176..+183: the current animation frame's bytes
    struct {
      uint8_t frame_b3;     // +176: frame byte 3
      uint8_t frame_b2;     // +177: frame byte 2
      uint8_t frame_timer;  // +178
      uint8_t frame_flags;  // +179
      int16_t ss_char;      // +180: frame bytes 4-5; sprite-system character, -1 draws nothing
      uint8_t frame_b14;    // +182: frame byte 14
      uint8_t data183;
    };
  };
  uint32_t frame;         // +184: current CHAR_FRAME
  uint8_t data188[68];
  float tex_scroll[2];  // +256, +260: texture scroll of effect models
  uint8_t data264[56];
};

static_assert(sizeof(WORK) == 320);
static_assert(offsetof(WORK, live) == 0);
static_assert(offsetof(WORK, char_id) == 1);
static_assert(offsetof(WORK, shown) == 2);
static_assert(offsetof(WORK, list) == 3);
static_assert(offsetof(WORK, phase) == 4);
static_assert(offsetof(WORK, rtn) == 5);
static_assert(offsetof(WORK, prev) == 8);
static_assert(offsetof(WORK, next) == 12);
static_assert(offsetof(WORK, move) == 16);
static_assert(offsetof(WORK, target) == 20);
static_assert(offsetof(WORK, owner) == 24);
static_assert(offsetof(WORK, timer0) == 28);
static_assert(offsetof(WORK, timer1) == 30);
static_assert(offsetof(WORK, kind) == 32);
static_assert(offsetof(WORK, stack) == 36);
static_assert(offsetof(WORK, colour) == 37);
static_assert(offsetof(WORK, trans_type) == 38);
static_assert(offsetof(WORK, trans_no) == 39);
static_assert(offsetof(WORK, disp_flags) == 40);
static_assert(offsetof(WORK, model) == 44);
static_assert(offsetof(WORK, pos) == 48);
static_assert(offsetof(WORK, x) == 60);
static_assert(offsetof(WORK, x_int) == 62);
static_assert(offsetof(WORK, y) == 64);
static_assert(offsetof(WORK, y_int) == 66);
static_assert(offsetof(WORK, scale_x) == 72);
static_assert(offsetof(WORK, scale_y) == 76);
static_assert(offsetof(WORK, rate) == 84);
static_assert(offsetof(WORK, alpha) == 96);
static_assert(offsetof(WORK, rgb) == 100);
static_assert(offsetof(WORK, angle) == 124);
static_assert(offsetof(WORK, frame_no) == 136);
static_assert(offsetof(WORK, prio) == 139);
static_assert(offsetof(WORK, side) == 140);
static_assert(offsetof(WORK, wide_flag) == 142);
static_assert(offsetof(WORK, count143) == 143);
static_assert(offsetof(WORK, speed_x) == 144);
static_assert(offsetof(WORK, speed_y) == 148);
static_assert(offsetof(WORK, accel_x) == 152);
static_assert(offsetof(WORK, accel_y) == 156);
static_assert(offsetof(WORK, char_data) == 160);
static_assert(offsetof(WORK, facing) == 164);
static_assert(offsetof(WORK, pal_base) == 166);
static_assert(offsetof(WORK, z) == 68);
static_assert(offsetof(WORK, scale_z) == 80);
static_assert(offsetof(WORK, set_up) == 165);
static_assert(offsetof(WORK, roll) == 172);
static_assert(offsetof(WORK, player_no) == 175);
static_assert(offsetof(WORK, frame_copy) == 176);
static_assert(offsetof(WORK, frame_b3) == 176);
static_assert(offsetof(WORK, frame_b2) == 177);
static_assert(offsetof(WORK, frame_timer) == 178);
static_assert(offsetof(WORK, frame_flags) == 179);
static_assert(offsetof(WORK, ss_char) == 180);
static_assert(offsetof(WORK, frame_b14) == 182);
static_assert(offsetof(WORK, frame) == 184);
static_assert(offsetof(WORK, tex_scroll) == 256);

// A shell: the WORK header, then hit data that belong to the shell code.
struct HITCK_WORK {
  WORK wk;
  union {
    uint8_t hit_data[3];  // +320
    struct {
      uint8_t no_clash;  // +320: two shells that both have it never clash
      uint8_t data321;
      uint8_t strength;  // +322: the owner's strength at creation
    };
  };
  uint8_t hit_bits;  // +323: bit k set = its attack touched hurt box k this frame
  int16_t hit_count;  // +324: hits left, the index of the current hit record
  int16_t hit_count_start;  // +326
  uint8_t data328[2];
  uint8_t stays;  // +330: stays after a hit
  uint8_t hit_data331[1];
  uint8_t no_more_hits;  // +332
  union {
    uint8_t hit_data333[3];
    struct {
      uint8_t hit_stop;  // +333: written by the fight resolution when the shell hits
      uint8_t freeze;    // +334: frames the shell stands still
      uint8_t data335;
    };
  };
  uint8_t flag336;  // +336: the next clash ends it whatever its hits left
  uint8_t reflected;  // +337: counts among the opponent's live shells
  uint8_t data338;
  int8_t hit_result;  // +339
  int8_t reflect_class;  // +340: 1 can be reflected, negative reflects class 1, 0 neither
  uint8_t counter_flags[2];  // +341, +342
  uint8_t data343[3];
  int16_t cc_timer;  // +346: the owner's custom-combo timer at creation
  uint8_t vitality_level;  // +348: the owner's +348 at creation
  uint8_t data349[3];
  uint32_t vs_boxes;  // +352: box table of the shell-against-shell test
  uint8_t data356[12];
  uint32_t atck_boxes;  // +368: attack-box table (32-byte records)
  uint32_t box_sets;  // +372: box-set table of the current hit record
  uint32_t box_set;  // +376: the current frame's box-set entry
  uint8_t flag380;  // +380
  uint8_t hit_data381[3];
};
static_assert(sizeof(HITCK_WORK) == 384);
static_assert(offsetof(HITCK_WORK, hit_data) == 320);
static_assert(offsetof(HITCK_WORK, no_clash) == 320);
static_assert(offsetof(HITCK_WORK, strength) == 322);
static_assert(offsetof(HITCK_WORK, hit_bits) == 323);
static_assert(offsetof(HITCK_WORK, hit_count) == 324);
static_assert(offsetof(HITCK_WORK, hit_count_start) == 326);
static_assert(offsetof(HITCK_WORK, stays) == 330);
static_assert(offsetof(HITCK_WORK, no_more_hits) == 332);
static_assert(offsetof(HITCK_WORK, hit_stop) == 333);
static_assert(offsetof(HITCK_WORK, freeze) == 334);
static_assert(offsetof(HITCK_WORK, flag336) == 336);
static_assert(offsetof(HITCK_WORK, reflected) == 337);
static_assert(offsetof(HITCK_WORK, hit_result) == 339);
static_assert(offsetof(HITCK_WORK, reflect_class) == 340);
static_assert(offsetof(HITCK_WORK, counter_flags) == 341);
static_assert(offsetof(HITCK_WORK, cc_timer) == 346);
static_assert(offsetof(HITCK_WORK, vitality_level) == 348);
static_assert(offsetof(HITCK_WORK, vs_boxes) == 352);
static_assert(offsetof(HITCK_WORK, atck_boxes) == 368);
static_assert(offsetof(HITCK_WORK, box_sets) == 372);
static_assert(offsetof(HITCK_WORK, box_set) == 376);
static_assert(offsetof(HITCK_WORK, flag380) == 380);

// One draw stack: the module addresses of the works to draw, highest priority first.
constexpr uint32_t draw_stack_count = 8;
constexpr uint32_t draw_stack_slots = 128;
typedef uint32_t DRAW_STACK[draw_stack_slots];

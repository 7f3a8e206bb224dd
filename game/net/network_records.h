// The records the network screens' pieces read: the piece itself (a WORK seen through the fields
// the network screens give it), the menu screens' step record, the two small screen records of
// the terms of use and the network menu, and the one-line bar's data block.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "game/text_input/kb_work.h"
#include "port/records/work.h"

// A network screen piece: a WORK on list 3 whose move routine animates one model part.
struct NET_EFF {
  uint8_t live;      // +0
  uint8_t pad1;      // +1
  uint8_t shown;     // +2: drawn while nonzero
  uint8_t list;      // +3
  uint8_t step;      // +4: 0 on the first frame
  uint8_t sub_step;  // +5
  uint8_t step6;     // +6
  uint8_t hold;      // +7: message windows: 1 keeps the window open
  uint32_t prev, next;  // +8, +12: list links
  uint32_t move;        // +16
  uint32_t link;        // +20: the screen record, byte or float that drives the piece
  uint32_t parent;      // +24
  int16_t timer;        // +28
  int16_t timer2;       // +30: second timer, frame counter or frame bit
  int8_t kind;          // +32
  uint8_t pad33;        // +33
  int8_t key;           // +34
  uint8_t handler;      // +35
  uint8_t pad36[4];
  uint32_t flags;       // +40: draw flags
  uint32_t model;       // +44: module address of the model set
  float x, y, z;        // +48..+56
  uint8_t pad60[12];
  float sx, sy, sz;     // +72..+80
  float pad84;
  float speed;          // +88: slide speed
  float pad92;
  float alpha;          // +96
  float r, g, b;        // +100..+108
  float scale_speed[2];  // +112, +116
  float spin;            // +120
  float rot[3];          // +124..+132: degrees about x, y, z
  int16_t part;          // +136
  uint8_t pad138[2];
  int8_t item;           // +140
  uint8_t pad141[3];
  int16_t counter;       // +144: pulse and blink counter
  uint8_t state;         // +146: 0 not started, 1 running, 2 blink finished
  uint8_t pad147[19];
  int16_t delay;         // +166
  uint8_t pad168[152];
};
static_assert(sizeof(NET_EFF) == sizeof(WORK));
static_assert(offsetof(NET_EFF, shown) == 2);
static_assert(offsetof(NET_EFF, step) == 4);
static_assert(offsetof(NET_EFF, sub_step) == 5);
static_assert(offsetof(NET_EFF, hold) == 7);
static_assert(offsetof(NET_EFF, move) == offsetof(WORK, move));
static_assert(offsetof(NET_EFF, link) == 20);
static_assert(offsetof(NET_EFF, parent) == 24);
static_assert(offsetof(NET_EFF, timer) == 28);
static_assert(offsetof(NET_EFF, timer2) == 30);
static_assert(offsetof(NET_EFF, kind) == 32);
static_assert(offsetof(NET_EFF, key) == 34);
static_assert(offsetof(NET_EFF, handler) == 35);
static_assert(offsetof(NET_EFF, flags) == 40);
static_assert(offsetof(NET_EFF, model) == 44);
static_assert(offsetof(NET_EFF, x) == 48);
static_assert(offsetof(NET_EFF, z) == 56);
static_assert(offsetof(NET_EFF, sx) == 72);
static_assert(offsetof(NET_EFF, sz) == 80);
static_assert(offsetof(NET_EFF, speed) == 88);
static_assert(offsetof(NET_EFF, alpha) == 96);
static_assert(offsetof(NET_EFF, r) == 100);
static_assert(offsetof(NET_EFF, b) == 108);
static_assert(offsetof(NET_EFF, scale_speed) == 112);
static_assert(offsetof(NET_EFF, spin) == 120);
static_assert(offsetof(NET_EFF, rot) == 124);
static_assert(offsetof(NET_EFF, part) == 136);
static_assert(offsetof(NET_EFF, item) == 140);
static_assert(offsetof(NET_EFF, counter) == 144);
static_assert(offsetof(NET_EFF, state) == 146);
static_assert(offsetof(NET_EFF, delay) == 166);

inline NET_EFF* net_eff(WORK* w) { return reinterpret_cast<NET_EFF*>(w); }
inline WORK* net_work(NET_EFF* e) { return reinterpret_cast<WORK*>(e); }

// Draw flags of a piece.
constexpr uint32_t eff_placed = 0x1;  // placed at its position, list sorted by z
constexpr uint32_t eff_rot_x = 0x2, eff_rot_y = 0x4, eff_rot_z = 0x8;
constexpr uint32_t eff_scaled = 0x10;
constexpr uint32_t eff_alpha = 0x20;
constexpr uint32_t eff_coloured = 0x400;

// The step record of a network menu screen; the menus' pieces reach it through their link. The
// entry, database, lobby-top and handle screens use the same bytes.
struct NW_MENU_WORK {
  int16_t timer;         // +0
  uint8_t step;          // +2
  uint8_t sub_step;      // +3
  uint8_t sub_step2;     // +4
  uint8_t result;        // +5
  uint8_t mode;          // +6
  uint8_t page;          // +7
  uint8_t cursor;        // +8
  uint8_t cursor2;       // +9: second cursor, field or sub-dialog choice
  uint8_t answer;        // +10: 0 yes, 1 no
  uint8_t spare;         // +11
  uint8_t decided;       // +12
  uint8_t decided2;      // +13: second decided, sub-dialog state
  uint8_t view;          // +14
  uint8_t failure;       // +15
};
static_assert(offsetof(NW_MENU_WORK, mode) == 6);
static_assert(offsetof(NW_MENU_WORK, page) == 7);
static_assert(offsetof(NW_MENU_WORK, cursor) == 8);
static_assert(offsetof(NW_MENU_WORK, cursor2) == 9);
static_assert(offsetof(NW_MENU_WORK, answer) == 10);
static_assert(offsetof(NW_MENU_WORK, spare) == 11);
static_assert(offsetof(NW_MENU_WORK, decided) == 12);
static_assert(offsetof(NW_MENU_WORK, decided2) == 13);
static_assert(offsetof(NW_MENU_WORK, view) == 14);
static_assert(sizeof(NW_MENU_WORK) == 16);

// The terms-of-use screen's record, as its choice cursor reads it.
struct NW_TERMS_WORK {
  uint8_t head[11];
  uint8_t decided;  // +11
  uint8_t pad12;
  uint8_t choice;   // +13: nonzero on the right-hand answer
};
static_assert(offsetof(NW_TERMS_WORK, decided) == 11);
static_assert(offsetof(NW_TERMS_WORK, choice) == 13);

// The network menu's record, as its cursor reads it.
struct NW_NETMENU_WORK {
  uint8_t head[10];
  uint8_t row;      // +10
  uint8_t decided;  // +11
};
static_assert(offsetof(NW_NETMENU_WORK, row) == 10);
static_assert(offsetof(NW_NETMENU_WORK, decided) == 11);

// The one-line bar's data block at NET_PUB_PTR: two entries' texts, headers and flags.
struct NET_PUB_BLOCK {
  uint8_t head[4096];
  uint8_t text[2][768];  // +4096
  struct {
    uint8_t b0;
    uint8_t style;      // +1: 0 scrolling, 1 paged
    uint8_t b2;
    uint8_t page_time;  // +3
    uint8_t rest[252];
  } header[2];           // +5632
  struct {
    uint8_t icon;  // +0: icon shown
    uint8_t wall;  // +1: wall shown
    uint8_t rest[2];
  } flags[2];            // +6144
};
static_assert(offsetof(NET_PUB_BLOCK, text) == 4096);
static_assert(offsetof(NET_PUB_BLOCK, header) == 5632);
static_assert(offsetof(NET_PUB_BLOCK, flags) == 6144);
static_assert(sizeof(NET_PUB_BLOCK) == 6152);

// One room of the floor page shown (RoomInfo holds ten).
struct NET_ROOM {
  uint8_t pad0[2];
  uint16_t users;  // +2
  uint8_t state;   // +4: 3 open
  uint8_t pad5[3];
  uint8_t name[64];  // +8: ends within the record
};
static_assert(offsetof(NET_ROOM, users) == 2);
static_assert(offsetof(NET_ROOM, state) == 4);
static_assert(offsetof(NET_ROOM, name) == 8);
static_assert(sizeof(NET_ROOM) == 72);
constexpr uint32_t net_room_records = 10;

// One friend of the friend list (Friend_data holds fifty).
struct NET_FRIEND {
  uint8_t name[8];   // +0
  uint8_t text[20];  // +8
  int32_t value;     // +28
};
static_assert(offsetof(NET_FRIEND, text) == 8);
static_assert(offsetof(NET_FRIEND, value) == 28);
static_assert(sizeof(NET_FRIEND) == 32);

// A model object of the network menu: a WORK on list 3 run by net_menu_mv, which dispatches on
// its kind byte. mdl_blink_sub reads the same offsets (second timer, size and colour steps,
// scale and colour run).
struct NET_MENU_MODEL {
  uint8_t live;         // +0
  uint8_t pad1;         // +1
  uint8_t shown;        // +2
  uint8_t list;         // +3
  uint8_t phase;        // +4
  uint8_t sub_phase;    // +5
  uint8_t remembered;   // +6: kind 5: the watched byte's last value
  uint8_t pad7;         // +7
  uint32_t prev, next;  // +8, +12
  uint32_t move;        // +16
  uint32_t watched;     // +20: module address of the watched byte (kinds 4 and 5)
  uint32_t parent;      // +24
  int16_t timer;        // +28
  int16_t timer2;       // +30: the blink's second timer
  uint8_t index;        // +32
  uint8_t pad33[2];     // +33
  uint8_t kind;         // +35: cell of net_menu_jmp
  uint8_t pad36[4];     // +36
  uint32_t flags;       // +40: draw flags
  uint32_t model;       // +44: model set
  float pos[3];         // +48..+56
  uint8_t pad60[12];    // +60
  float scale[3];       // +72..+80
  float size_step;      // +84
  float growth_step;    // +88
  float colour_step;    // +92
  float colour[4];      // +96..+108: colour factors 1 to 4
  uint8_t pad112[24];   // +112
  int16_t number;       // +136: model number
  uint8_t pad138[182];  // +138
};
static_assert(sizeof(NET_MENU_MODEL) == sizeof(WORK));
static_assert(offsetof(NET_MENU_MODEL, watched) == 20);
static_assert(offsetof(NET_MENU_MODEL, timer2) == 30);
static_assert(offsetof(NET_MENU_MODEL, index) == 32);
static_assert(offsetof(NET_MENU_MODEL, kind) == offsetof(NET_EFF, handler));
static_assert(offsetof(NET_MENU_MODEL, flags) == 40);
static_assert(offsetof(NET_MENU_MODEL, pos) == 48);
static_assert(offsetof(NET_MENU_MODEL, scale) == 72);
static_assert(offsetof(NET_MENU_MODEL, size_step) == 84);
static_assert(offsetof(NET_MENU_MODEL, colour_step) == 92);
static_assert(offsetof(NET_MENU_MODEL, colour) == 96);
static_assert(offsetof(NET_MENU_MODEL, number) == 136);

inline NET_MENU_MODEL* net_menu_model(WORK* w) { return reinterpret_cast<NET_MENU_MODEL*>(w); }

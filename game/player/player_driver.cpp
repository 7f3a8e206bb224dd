// The players' part of a fight update: who faces whom, both players' input, one step of each
// player's state machine in an order decided each frame, the KO sequence and the draw order.
#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/module_range.h"
#include "game/player/char_cell.h"
#include "game/player/player_calls.h"
#include "game/player/player_input.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"
#include "port/runtime/table_call.h"

namespace player_call {

// Runs both fighters through one frame. player_move settles which side each opponent is on, reads
// input, steps both players through player_move_main and finally ranks them for drawing. A
// player's first step goes to pl_init; later ones go through pl_move_00267DC0 for distance, gauges
// and guard state, then pl_move_2 for commands, timers and the state routine picked by rtn[0]. The
// two records are coupled throughout, since a step of one can write the other's priority or hit
// state, which is why the order of steps matters.
port_routine<void(PLW*)> pl_special_ck{::pl_special_ck, ::pl_special_ck};
port_named<int32_t(PLW*)> em_eye_ck{"em_eye_ck"};
port_named<int32_t(PLW*)> em_eye_set{"em_eye_set__as_i32_i32"};
port_routine<void(PLW*)> enemy_read{::enemy_read, ::enemy_read};
port_routine<void(PLW*)> pl_range_ck{::pl_range_ck, ::pl_range_ck};
port_routine<void(PLW*)> oricom_atck_ck{::oricom_atck_ck, ::oricom_atck_ck};

}  // namespace player_call

namespace {

constexpr uint8_t stack_behind = 4;
constexpr uint8_t stack_front = 3;
constexpr uint8_t mode_super = 8;
constexpr uint8_t ko_registered = 2;
constexpr uint8_t ko_slow = 3;
constexpr uint8_t ko_voiced = 4;
constexpr int8_t hit_kind_ko_voice = 34;
constexpr uint8_t char_silent_ko = 0x2d;
constexpr int32_t voice_ko_special = 23;
constexpr int32_t voice_ko = 0;
constexpr uint8_t frame_byte_hit = 9;

// Draw priority of each character, added to the class of its state: 16 times a rank of its own.
constexpr uint16_t char_draw_value[pl_char_count] = {
    352, 336, 112, 384, 720, 528, 640, 608, 560, 704, 544, 80,  64,  304, 128, 256,
    320, 368, 480, 448, 48,  464, 624, 656, 736, 688, 224, 432, 16,  208, 0,   240,
    496, 176, 272, 592, 144, 512, 32,  752, 576, 400, 96,  416, 160, 288, 672, 192};

PLW* p1() { return &player_work[0]; }
PLW* p2() { return &player_work[1]; }
PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }

int16_t abs16(int16_t v) { return static_cast<int16_t>(v < 0 ? -v : v); }

// A byte or word of character data read from the disc's records; outside module memory it reads 0.
template <typename T>
T data_at(uint32_t address, const char* what) {
  if (!port_in_module(address, sizeof(T))) {
    port_asm_hole(what);
    return T();
  }
  T v;
  // Copied bytewise, so the address need not be aligned for T.
  __builtin_memcpy(&v, port_at<uint8_t>(address), sizeof(T));
  return v;
}

// The opponent's reference point: its x moved by the push box of its current box set.
int16_t opponent_point(const PLW* p, const PLW* o) {
  int16_t c = o->wk.x_int;
  uint8_t b = data_at<uint8_t>(o->box_set + 3, "pl_move_00267DC0: box set outside module memory");
  // Index 0 means no push box, and the plain x is used. Otherwise the index picks an 8-byte
  // record, so index 3 lies 24 bytes into the table.
  if (b == 0) return c;
  uint32_t rec = o->box_tables[3] + 8u * b;
  int16_t d = data_at<int16_t>(rec, "pl_move_00267DC0: push box outside module memory");
  uint16_t e = data_at<uint16_t>(rec + 4, "pl_move_00267DC0: push box outside module memory");
  // The two branches mirror each other. With x 100, first word 5 and third word 20, side 1 gives
  // 85 and side 0 gives 115.
  return p->opponent_side == 1 ? static_cast<int16_t>(c + d - e) : static_cast<int16_t>(c - d + e);
}

void step_player(PLW* x) {
  if (x->wk.phase != 0) {
    pl_move_00267DC0(x);
    return;
  }
  // Phase 0 spends the whole step on set-up. pl_init raises the phase, so the next step takes the
  // branch above.
  pl_init(x);
  x->wk.shown = 1;
  x->wk.facing = static_cast<uint8_t>(x->side_no ^ 1);
}

void put_on_stacks(PLW* behind, PLW* front) {
  behind->wk.stack = stack_behind;
  front->wk.stack = stack_front;
}

void ko_sequence(PLW* p, PLW* o) {
  // There is no return here, so the countdown starts in the same call: 3 becomes 2 now, 1 on the
  // second call, and the voice request comes on the third.
  if (p->ko_sequence == ko_registered) {
    p->ko_voice_frames = 3;
    p->ko_sequence = ko_slow;
    slow_time_set(p, 0);
  }
  if (p->ko_sequence != ko_slow) return;
  uint8_t was = p->ko_voice_frames--;
  if (was != 1) return;
  // The state moves on before the voice is chosen, so a KO that stays silent is not tried again.
  p->ko_sequence = ko_voiced;
  if (p->hit_kind == hit_kind_ko_voice) {
    VorqSnd_pl_vo_Req(p, voice_ko_special);
  } else if (!(o->wk.char_id == char_silent_ko && o->char_work[1] != 0)) {
    VorqSnd_pl_vo_Req(p, voice_ko);
  }
}

// The class of the player's state for the draw order; -1 keeps +510.
int32_t draw_class(const PLW* p) {
  auto by_pose = [p](int32_t air, int32_t crouch, int32_t stand) {
    // Airborne is tested first and wins over crouching.
    return p->airborne != 0 ? air : p->crouching != 0 ? crouch : stand;
  };
  switch (p->wk.rtn[0]) {
    case 1:
    case 5:
    case 6:
      return 0xE000;
    case 4:
    case 7:
      return by_pose(0xB000, 0xC000, 0xD000);
    case 0:
      break;
    default:
      return -1;
  }
  // Reached only with rtn[0] equal to 0; the other routines are settled above by rtn[0] alone.
  switch (p->wk.rtn[1]) {
    case 0x00: case 0x01: case 0x02: case 0x03: case 0x04: case 0x09: case 0x10:
      return by_pose(0xB000, 0xC000, 0xD000);
    case 0x05:
      return by_pose(0x8000, 0x9000, 0xA000);
    case 0x06: case 0x12: case 0x13:
      return 0xE000;
    case 0x07: case 0x0B:
      return by_pose(0x5000, 0x6000, 0x7000);
    case 0x08: case 0x0F: case 0x11:
      return by_pose(0x2000, 0x3000, 0x4000);
    case 0x0A: case 0x0C:
      return 0x0000;
    case 0x0D:
      return 0x1000;
    case 0x0E:
      return p->wk.rtn[2] == 4 ? by_pose(0x8000, 0x9000, 0xA000) : 0xF000;
    default:
      return -1;
  }
}

void draw_order() {
  PLW* a = p1();
  PLW* b = p2();
  if (a->throw_draw != 0 || b->throw_draw != 0) {
    a->draw_priority = 0;
    b->draw_priority = 0;
    // Player 1 goes behind when its value is below player 2's in sign, as with 0 against 1 or -1
    // against 0. Equal signs fall to the other branch, which puts player 2 behind.
    if ((a->throw_draw == 0 && b->throw_draw > 0) || (a->throw_draw < 0 && b->throw_draw >= 0)) {
      a->draw_priority = 8;
      put_on_stacks(a, b);
    } else {
      b->draw_priority = 8;
      put_on_stacks(b, a);
    }
    return;
  }
  pl_yusen_set(a);
  pl_yusen_set(b);
  if (a->move_priority == 0 && b->move_priority == 0) {
    // The larger priority goes to the back; on a tie player 1 does.
    if (a->draw_priority >= b->draw_priority) {
      put_on_stacks(a, b);
    } else {
      put_on_stacks(b, a);
    }
  } else if (a->move_priority == 1) {
    if (b->throw_relation != 0) {
      put_on_stacks(b, a);
    } else {
      put_on_stacks(a, b);
    }
  } else if (a->throw_relation != 0) {
    put_on_stacks(a, b);
  } else {
    put_on_stacks(b, a);
  }
}

}  // namespace

extern "C" {

int32_t player_move() {
  PLW* a = p1();
  PLW* b = p2();
  int16_t d = static_cast<int16_t>(a->wk.x_int - b->wk.x_int);
  // Within 8 units both keep their old sides, so overlapping players do not flip every frame. At x
  // 100 and 120 the difference is -20, giving player 1 side 1 and player 2 side 0. This must
  // precede pl_lever_set, which turns the opponent-relative input by this side.
  if (abs16(d) >= 9) {
    a->opponent_side = d < 0 ? 1 : 0;
    b->opponent_side = static_cast<int16_t>(-d) < 0 ? 1 : 0;
  }
  a->reaction_end = 0;
  a->airborne_prev = a->airborne;
  b->reaction_end = 0;
  b->airborne_prev = b->airborne;
  if (sys_work()->frozen == 0) {
    pl_lever_set(a);
    pl_lever_set(b);
    player_move_main();
  }
  draw_order();
  return 0;
}

int32_t player_move_main() {
  PLW* a = p1();
  PLW* b = p2();
  if (a->move_priority != 0 || b->move_priority != 0) {
    // Only player 1's value decides: a grab sets both, the thrower's positive.
    if (a->move_priority > 0) {
      step_player(a);
      step_player(b);
    } else {
      step_player(b);
      step_player(a);
    }
    return 0;
  }
  // A fresh random bit each frame decides who goes first, so neither player holds a lasting
  // advantage.
  if (Rnd() & 1) {
    step_player(b);
    step_player(a);
    // Both priorities were 0 on entry, so a negative value here was set during these steps. The
    // player who moved first is stepped again and answers the grab in the same frame.
    if (b->move_priority < 0) step_player(b);
  } else {
    step_player(a);
    step_player(b);
    if (a->move_priority < 0) step_player(a);
  }
  return 0;
}

int32_t pl_move_00267DC0(PLW* p) {
  PLW* o = opponent(p);
  if (p->wk.live != 0) p->distance = abs16(static_cast<int16_t>(opponent_point(p, o) - p->wk.x_int));
  if (p->wk.rtn[1] != mode_super && !(p->cc_flash != 0 && o->cc_flash != 0)) sp_gauge_sub(p);
  vit_rcv_sub(p);
  uint8_t g = sys_work()->guard_hold[p->side_no & 1];
  if (g == 1 && p->guard_value > 0) {
    p->guard_value = 0;
  } else if (g == 0 && p->guard_crush_setting == 1) {
    gc_init(p);
  }
  if (p->guard_crush_setting != g) {
    gc_ctr_set(p);
    p->guard_crush_setting = g;
  }
  pl_move_2(p);
  return 0;
}

int32_t pl_move_2(PLW* p) {
  PLW* o = opponent(p);
  // During the opponent's custom-combo flash this player stands still, but its KO goes on.
  if (!(p->cc_flash == 0 && o->cc_flash != 0)) {
    if (p->cpu == 0) {
      player_call::pl_special_ck(p);
    } else if (player_call::em_eye_ck(p) != 0) {
      player_call::em_eye_set(p);
    }
    timer_dec_sub(p);
    port_table_call<void(PLW*)>(pl_move_tbl, static_cast<int8_t>(p->wk.rtn[0]), "pl_move_tbl", p);
  }
  ko_sequence(p, o);
  if (p->wk.live != 0) {
    // Read after the state routine, so it looks at the frame the player has now. A zero byte
    // clears the hit type kept on the opponent.
    uint8_t hit = data_at<uint8_t>(p->wk.frame + frame_byte_hit, "pl_move_2: frame outside module memory");
    if (hit == 0) o->hit_type = 0;
  }
  return 0;
}

int32_t pl_yusen_set(PLW* p) {
  if (p->draw_lock != 0) return 0;
  int32_t c = draw_class(p);
  if (c >= 0) p->draw_priority = static_cast<uint16_t>(c);
  uint8_t id = p->wk.char_id;
  uint16_t v = id < pl_char_count ? char_draw_value[id] : 0;
  // Character values are 16 apart, so 8 separates two players using the same character without
  // reaching the next rank. The largest sum, 760, stays below the 0x1000 between classes. Player 2
  // standing as character 0 in class 0xD000 gets 53248 + 352 + 8 = 53608.
  if (p->side_no != 0) v = static_cast<uint16_t>(v + 8);
  p->draw_priority = static_cast<uint16_t>(p->draw_priority + v);
  return 0;
}

}  // extern "C"

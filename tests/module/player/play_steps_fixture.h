// Shared set-up of the play-step tests: two players facing each other on a small character whose
// every animation is two frames long (the second holds), walk and jump records, and the routines
// the steps call by name pointed at recorders that log their names and answer what a test asks.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_frame.h"
#include "game/player/effect_objects.h"
#include "game/player/play_steps.h"
#include "port/plugins/rule_hook_call.h"
#include "tests/module/flow/flow_fixture.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"

namespace play_test {

constexpr uint32_t anim_count = 73;  // up to 72, the dodge kick
constexpr uint8_t test_char = 0x05;
constexpr int32_t walk_toward = 0x18000;
constexpr int32_t walk_away = -0x10000;

struct test_character {
  CHAR_DATA record;
  int32_t group_list[4];     // offsets of the groups' animation lists: all four share one
  int32_t anims[anim_count];  // offsets of each animation's first frame
  CHAR_FRAME frames[anim_count][2];
  uint8_t attrs[4];
  int32_t walk[2];   // toward, away
  int32_t jump[12];  // vertical, forward, back: speed x, speed y, accel x, accel y
};

alignas(16) inline test_character character;

inline void build_character() {
  test_character& c = character;
  memset(&c, 0, sizeof c);
  // Offsets are taken from the record, which is block A.
  c.record.anim = port_addr(&c);
  for (int32_t& g : c.group_list) g = offsetof(test_character, anims);
  for (uint32_t n = 0; n < anim_count; n++) {
    c.anims[n] = static_cast<int32_t>(offsetof(test_character, frames) + sizeof(CHAR_FRAME) * 2 * n);
    c.frames[n][0].time = 2;
    c.frames[n][0].event = char_frame_no_event;
    c.frames[n][1].time = 1;
    c.frames[n][1].flags = char_frame_hold;
    c.frames[n][1].event = char_frame_no_event;
  }
  c.walk[0] = walk_toward;
  c.walk[1] = walk_away;
  const int32_t jump[12] = {0, 0x70000, 0, -0x8000, 0x20000, 0x68000, 0x100, -0x8000, -0x18000, 0x60000, -0x100, -0x7000};
  memcpy(c.jump, jump, sizeof jump);
}

// The log of the by-name calls, names joined by blanks; some carry their argument after ':'.
struct call_log {
  char text[1024];
  void clear() { text[0] = 0; }
  void add(const char* name, int32_t arg = -1) {
    size_t n = strlen(text);
    char item[64];
    size_t k = strlen(name);
    if (k > 40) k = 40;
    memcpy(item, name, k);
    if (arg >= 0) {
      item[k++] = ':';
      char digits[12];
      int d = 0;
      uint32_t v = static_cast<uint32_t>(arg);
      do {
        digits[d++] = static_cast<char>('0' + v % 10);
        v /= 10;
      } while (v != 0);
      while (d > 0) item[k++] = digits[--d];
    }
    item[k] = 0;
    if (n + k + 2 >= sizeof text) return;
    if (n != 0) text[n++] = ' ';
    memcpy(text + n, item, k + 1);
  }
  bool has(const char* name) const {
    size_t k = strlen(name);
    for (const char* s = text; (s = strstr(s, name)) != nullptr; s += k) {
      bool starts = s == text || s[-1] == ' ';
      bool ends = s[k] == 0 || s[k] == ' ' || s[k] == ':';
      if (starts && ends) return true;
    }
    return false;
  }
};
inline call_log calls;

// By-name callees of type int32_t(PLW*), each answering its own result.
using plain_fn = port_named<int32_t(PLW*)>;
struct stub {
  plain_fn* callee;
  int32_t result;
};
inline stub stubs[] = {
    {&play_call::pl_lplk_ck, 0},    {&play_call::pl_escape_set, 0},
    {&play_call::em_jatck_ck, 0},           {&play_call::em_delta_ck, 0},
    {&play_call::em_guard_ck, 0},   {&play_call::em_mv20, 0},
    {&play_call::em_mv22, 0},       {&play_call::touroku_nando, 0},
};
constexpr int stub_count = sizeof stubs / sizeof stubs[0];

// The built movement routines of the same type the steps call through their pointers: logged and
// answered the same way, not run.
using routine_fn = port_routine<int32_t(PLW*)>;
struct routine_stub {
  routine_fn* callee;
  const char* name;
  int32_t result;
};
inline routine_stub routine_stubs[] = {
    {&play_call::pl_jump_set, "pl_jump_set", 0}, {&play_call::pl_to_normal, "pl_to_normal", 0},
    {&play_call::pl_to_sit, "pl_to_sit", 0},     {&play_call::pl_to_ochi, "pl_to_ochi", 0},
    {&play_call::land_pos_ck, "land_pos_ck", 0}, {&play_call::pl_atck_ck, "pl_atck_ck", 0},
    {&play_call::pl_touroku, "pl_touroku", 0},   {&play_call::pl_escape_ck, "pl_escape_ck", 0},
    {&play_call::pl_nage_ck, "pl_nage_ck", 0},
};
constexpr int routine_stub_count = sizeof routine_stubs / sizeof routine_stubs[0];

inline PLW* last_player;

template <int N>
int32_t record(PLW* p) {
  calls.add(stubs[N].callee->name);
  last_player = p;
  return stubs[N].result;
}

using port_test::bind;
using port_test::unbind;

template <int N>
int32_t record_routine(PLW* p) {
  calls.add(routine_stubs[N].name);
  last_player = p;
  return routine_stubs[N].result;
}

template <int N>
void bind_stubs() {
  if constexpr (N < stub_count) {
    bind(*stubs[N].callee, &record<N>);
    stubs[N].result = 0;
  }
  if constexpr (N < routine_stub_count) {
    bind(*routine_stubs[N].callee, &record_routine<N>);
    routine_stubs[N].result = 0;
  }
  if constexpr (N + 1 < stub_count || N + 1 < routine_stub_count) bind_stubs<N + 1>();
}

inline void answer(plain_fn& callee, int32_t result) {
  for (stub& s : stubs) {
    if (s.callee == &callee) s.result = result;
  }
}
inline void answer(routine_fn& callee, int32_t result) {
  for (routine_stub& s : routine_stubs) {
    if (s.callee == &callee) s.result = result;
  }
}

inline int32_t round_end_result;
inline int32_t rec_round_end(PLW*, int32_t with_pose) {
  calls.add("pl_round_end_ck", with_pose);
  return round_end_result;
}
inline int32_t rec_land_pos_set(PLW*) { calls.add("land_pos_set"); return 0; }
inline void rec_enemy_reset(PLW*) { calls.add("enemy_reset"); }
inline void rec_jump_sd(PLW*) { calls.add("pl_jump_sd"); }
inline void rec_land_sd(PLW*) { calls.add("pl_land_sd"); }
inline void rec_trijump_sd(PLW*) { calls.add("pl_trijump_sd"); }
// The built starters the steps call through their pointers: logged, not run.
inline int32_t rec_jatck_set(PLW*) {
  calls.add("pl_jatck_set");
  return 0;
}
inline int32_t rec_escape_set_vanilla(PLW*) {
  calls.add("pl_escape_set_vanilla");
  return 0;
}
inline void rec_gauge_up_set(PLW*) { calls.add("sp_gauge_up_set"); }
inline void rec_atck_set(PLW*) { calls.add("pl_atck_set"); }
inline void rec_nage_set(PLW*) { calls.add("pl_nage_set"); }
inline int32_t rec_smoke(PLW*, int32_t direction) {
  calls.add("ef_smoke_dash_set", direction);
  return 0;
}
inline int32_t rec_zanzo(PLW*, int32_t kind) {
  calls.add("ef_zanzo_set", kind);
  return 0;
}
inline void rec_gr_set(PLW*, int32_t a, int32_t b) { calls.add("ef_gr_set", a * 10 + b); }
inline WORK* rec_jmp_set(PLW*) {
  calls.add("ef_jmp_set");
  return nullptr;
}
inline uint64_t rules_frame0;
inline int64_t rec_rules_call(int32_t hook, uint32_t frame) {
  calls.add("port_rules_call", hook);
  memcpy(&rules_frame0, port_at<uint8_t>(frame), 8);
  return 0;
}

inline PLW* p1() { return &player_work[0]; }
inline PLW* p2() { return &player_work[1]; }

// Both players standing in neutral (routine word (0, 0, 1), animation 0), human, side 0 at the
// left facing larger x, side 1 facing it; every by-name callee recorded and answering 0.
inline PLW* fresh() {
  build_character();
  memset(player_work, 0, sizeof player_work);
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  Hitck_chain_top = 0;
  memset(gp_guard_timer, 0, sizeof gp_guard_timer);
  memset(auto_grd_timer, 0, sizeof auto_grd_timer);
  memset(pl_action_flag, 0, sizeof pl_action_flag);
  memset(pl_delta_tbl, 0, sizeof pl_delta_tbl);
  port_rule_hook_on[0] = 0;
  for (uint32_t s = 0; s < 2; s++) {
    PLW* p = &player_work[s];
    p->wk.char_id = test_char;
    p->wk.char_data = port_addr(&character.record);
    p->wk.player_no = static_cast<uint8_t>(s);
    p->side_no = static_cast<uint8_t>(s);
    p->opponent = port_addr(&player_work[s ^ 1]);
    p->anim_groups = port_addr(character.group_list);
    p->frame_attrs = port_addr(character.attrs);
    p->rates[0] = port_addr(character.jump);
    p->rates[1] = port_addr(character.walk);
    p->wk.facing = static_cast<uint8_t>(s ^ 1);
    p->opponent_side = static_cast<uint8_t>(s ^ 1);
    p->groove_kind = 255;
    pl_routine_set(p, 0, 0, 1);
    pl_char_set(p, 0, 0);
  }
  bind_stubs<0>();
  bind(play_call::pl_round_end_ck, &rec_round_end);
  bind(play_call::land_pos_set, &rec_land_pos_set);
  bind(play_call::enemy_reset, &rec_enemy_reset);
  bind(play_call::pl_jump_sd, &rec_jump_sd);
  bind(play_call::pl_land_sd, &rec_land_sd);
  bind(play_call::pl_trijump_sd, &rec_trijump_sd);
  bind(play_call::pl_jatck_set, &rec_jatck_set);
  bind(play_call::pl_escape_set_vanilla, &rec_escape_set_vanilla);
  bind(play_call::sp_gauge_up_set, &rec_gauge_up_set);
  bind(play_call::pl_atck_set, &rec_atck_set);
  bind(play_call::pl_nage_set, &rec_nage_set);
  bind(play_call::ef_smoke_dash_set, &rec_smoke);
  bind(play_call::ef_zanzo_set, &rec_zanzo);
  bind(play_call::ef_gr_set, &rec_gr_set);
  bind(play_call::ef_jmp_set, &rec_jmp_set);
  bind(rule_hook::port_rules_call, &rec_rules_call);
  round_end_result = 0;
  rules_frame0 = 0;
  last_player = nullptr;
  calls.clear();
  return p1();
}

// The routine bytes +5..+7 as one number 0xRRMMSS.
inline uint32_t routine(const PLW* p) {
  return static_cast<uint32_t>(p->wk.rtn[0]) << 16 | static_cast<uint32_t>(p->wk.rtn[1]) << 8 | p->wk.rtn[2];
}

// Animation n just started (pl_char_set), or stepped once since (the first frame lasts 2).
inline bool started(const PLW* p, uint32_t n) { return p->anim_no == n && p->wk.frame_timer == 2; }
inline bool advanced(const PLW* p, uint32_t n) { return p->anim_no == n && p->wk.frame_timer == 1; }

// Lever words: held facing-relative (+1268), held opponent-relative (+1280), this frame's and the
// previous frame's presses.
inline void lever(PLW* p, uint16_t held, uint16_t toward_opponent = 0) {
  p->lever_face[lever_current] = held;
  p->lever_opponent[lever_current] = toward_opponent;
}
inline void presses(PLW* p, uint16_t now, uint16_t before) {
  p->lever_face[lever_pressed] = now;
  p->lever_face[lever_previous_pressed] = before;
}

using flow_test::hole_calls;

// Held by every test: at its end the by-name callees go back to the lookup by name and the rule
// hook off, so later tests meet the module as it is.
template <typename Callee>
void release(Callee& callee) {
  unbind(callee);
}
// The effects' own routines are not in the module: the objects the steps make get one that
// leaves them as they are, so a test finds them on their lists.
inline void effect_stays(WORK*) {}
inline effect_call::move_fn* effect_moves[] = {
    &effect_call::move.ef_smoke_dash_move, &effect_call::move.ef_fire_move, &effect_call::move.ef_piyo_move,
    &effect_call::move.ef_power_max_move, &effect_call::move.set04_mv,
};
struct session {
  session() {
    for (effect_call::move_fn* m : effect_moves) bind(*m, effect_stays);
  }
  ~session() {
    for (effect_call::move_fn* m : effect_moves) release(*m);
    for (stub& s : stubs) release(*s.callee);
    for (routine_stub& s : routine_stubs) release(*s.callee);
    release(play_call::pl_round_end_ck);
    release(play_call::land_pos_set);
    release(play_call::enemy_reset);
    release(play_call::pl_jump_sd);
    release(play_call::pl_land_sd);
    release(play_call::pl_trijump_sd);
    release(play_call::pl_jatck_set);
    release(play_call::pl_escape_set_vanilla);
    release(play_call::sp_gauge_up_set);
    release(play_call::pl_atck_set);
    release(play_call::pl_nage_set);
    release(play_call::ef_smoke_dash_set);
    release(play_call::ef_zanzo_set);
    release(play_call::ef_gr_set);
    release(play_call::ef_jmp_set);
    release(rule_hook::port_rules_call);
    port_rule_hook_on[0] = 0;
  }
};

}  // namespace play_test

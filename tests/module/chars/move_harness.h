// Plays fighters' move chains frame by frame on a synthetic character of
// tools/make_synth_character.py: both players set up on the image, the services the steps call
// pointed at recorders (those the chains rely on still run), one frame = one call of the
// character's dispatcher, and each frame written as a JSON line (routine bytes, position,
// speeds, airborne +343, freeze +420, the calls and holes of the frame) to a trace file.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/chars/move_framework.h"
#include "game/chars/pl00.h"
#include "game/chars/pl01.h"
#include "game/chars/pl03.h"
#include "game/player/char_frame.h"
#include "game/player/down_steps.h"
#include "game/flow/sys.h"
#include "tests/module/framework/call_log.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/dispatch_fixture.h"
#include "tests/module/player/player_fixture.h"

namespace move_test {

// ---- Calls of a frame and of a whole chain ----

struct call {
  char text[40];  // name(arguments)
};
constexpr int32_t frame_call_capacity = 16;
inline call frame_calls[frame_call_capacity];
inline int32_t frame_call_count;
inline char chain_calls[4096];  // every call of the chain, one "text;" each

inline void note(const char* name, int32_t n = 0, const int32_t* args = nullptr) {
  char text[40];
  int32_t at = snprintf(text, sizeof text, "%s", name);
  if (n > 0) {
    for (int32_t i = 0; i < n && at < static_cast<int32_t>(sizeof text); i++) {
      at += snprintf(text + at, sizeof text - at, "%s%d", i == 0 ? "(" : ",", args[i]);
    }
    if (at < static_cast<int32_t>(sizeof text) - 1) strcat(text, ")");
  }
  if (frame_call_count < frame_call_capacity) strcpy(frame_calls[frame_call_count++].text, text);
  size_t used = strlen(chain_calls);
  snprintf(chain_calls + used, sizeof chain_calls - used, "%s;", text);
}

// How many calls of the chain were exactly `text` ("super_add(4)", "pl_to_normal").
inline int32_t calls_of(const char* text) { return port_test::call_log_count(chain_calls, text); }
inline bool frame_called(const char* text) {
  for (int32_t i = 0; i < frame_call_count; i++) {
    if (strcmp(frame_calls[i].text, text) == 0) return true;
  }
  return false;
}

// ---- Recorders ----

// The shell creator's answer: the address it leaves at +940 (0: the pool was empty).
inline uint32_t shell_answer;

inline void rec_super_add(PLW*, int32_t n) { note("super_add", 1, &n); }
inline void rec_combo_calc(PLW*) { note("combo_calc"); }
inline void rec_spcom_ef(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("pl_spcom_ef", 2, a);
}
inline void rec_super_time_set(PLW*) { note("super_time_set"); }
inline void rec_shl_super_time_set(PLW*) { note("shl_super_time_set"); }
inline void rec_provoke(PLW*) { note("provoke_gauge_up"); }
inline void rec_atck_nml(PLW* p, int32_t n) {
  note("pl_atck_nml", 1, &n);
  move_call::pl_atck_nml.real(p, n);
}
inline void rec_catch_out(PLW*, int32_t row) { note("catch_out", 1, &row); }
inline void rec_voice(PLW*, int32_t id) { note("VorqSnd_pl_vo_Req", 1, &id); }
inline int32_t rec_speech(PLW*, int32_t line) {
  note("pl_speech", 1, &line);
  return 0;
}
inline void rec_score_wait(PLW*) { note("score_wait_wait"); }
inline int32_t rec_to_normal(PLW* p) {
  note("pl_to_normal");
  return play_call::pl_to_normal.real(p);
}
inline int32_t rec_to_sit(PLW* p) {
  note("pl_to_sit");
  return play_call::pl_to_sit.real(p);
}
inline int32_t rec_land_pos_set(PLW* p) {
  note("land_pos_set");
  return play_call::land_pos_set.real(p);
}
inline void rec_ef_gr_set(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_gr_set", 2, a);
}
inline WORK* rec_ef_jmp_set(PLW*) {
  note("ef_jmp_set");
  return nullptr;
}
inline void rec_jump_sd(PLW*) { note("pl_jump_sd"); }
inline void rec_land_sd(PLW*) { note("pl_land_sd"); }
inline HITCK_WORK* rec_pshl00_set(PLW* p, int32_t kind) {
  note("pshl00_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}
inline void rec_pls00_set(PLW*, int32_t flag) { note("pls00_set", 1, &flag); }
inline HITCK_WORK* rec_pshl01_set(PLW* p, int32_t kind) {
  note("pshl01_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}
inline void rec_pls01_set(PLW*, int32_t kind) { note("pls01_set", 1, &kind); }
inline HITCK_WORK* rec_pshl03_00_set(PLW* p, int32_t kind) {
  note("pshl03_00_set", 1, &kind);
  p->registered_work = shell_answer;
  return nullptr;
}
inline WORK* rec_smoke_attack(PLW*, int32_t t) {
  note("ef_smoke_attack_set", 1, &t);
  return nullptr;
}
inline int32_t rec_smoke_dash(PLW*, int32_t flag) {
  note("ef_smoke_dash_set", 1, &flag);
  return 0;
}
inline void rec_sp_gr_hit(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_sp_gr_hit_set", 2, a);
}
inline void rec_phit(PLW*, int32_t dx, int32_t dy) {
  int32_t a[2] = {dx, dy};
  note("ef_phit_set", 2, a);
}
inline int32_t rec_catch_dm_calc(PLW*, int32_t row) {
  note("catch_dm_calc", 1, &row);
  return 0;
}
inline void rec_cam_shake(int32_t kind) { note("cam_shake_set", 1, &kind); }
inline void rec_down1_sd(PLW*) { note("pl_down1_sd"); }

inline void bind_recorders() {
  using port_test::bind;
  namespace m = move_call;
  namespace c = play_call;
  bind(m::super_add, rec_super_add);
  bind(m::combo_calc, rec_combo_calc);
  bind(m::pl_spcom_ef, rec_spcom_ef);
  bind(m::super_time_set, rec_super_time_set);
  bind(m::shl_super_time_set, rec_shl_super_time_set);
  bind(m::provoke_gauge_up, rec_provoke);
  bind(m::pl_atck_nml, rec_atck_nml);
  bind(m::catch_out, rec_catch_out);
  bind(m::VorqSnd_pl_vo_Req, rec_voice);
  bind(m::pl_speech, rec_speech);
  bind(m::score_wait_wait, rec_score_wait);
  bind(c::pl_to_normal, rec_to_normal);
  bind(c::pl_to_sit, rec_to_sit);
  bind(c::land_pos_set, rec_land_pos_set);
  bind(c::ef_gr_set, rec_ef_gr_set);
  bind(c::ef_jmp_set, rec_ef_jmp_set);
  bind(c::pl_jump_sd, rec_jump_sd);
  bind(c::pl_land_sd, rec_land_sd);
  bind(pl00_call::pshl00_set, rec_pshl00_set);
  bind(pl00_call::pls00_set, rec_pls00_set);
  bind(pl01_call::pshl01_set, rec_pshl01_set);
  bind(pl01_call::pls01_set, rec_pls01_set);
  bind(pl03_call::pshl03_00_set, rec_pshl03_00_set);
  bind(m::ef_smoke_attack_set, rec_smoke_attack);
  bind(m::ef_sp_gr_hit_set, rec_sp_gr_hit);
  bind(m::ef_phit_set, rec_phit);
  bind(c::ef_smoke_dash_set, rec_smoke_dash);
  bind(down_call::catch_dm_calc, rec_catch_dm_calc);
  bind(down_call::cam_shake_set, rec_cam_shake);
  bind(down_call::pl_down1_sd, rec_down1_sd);
}

inline void unbind_recorders() {
  using port_test::unbind;
  namespace m = move_call;
  namespace c = play_call;
  unbind(m::super_add);
  unbind(m::combo_calc);
  unbind(m::pl_spcom_ef);
  unbind(m::super_time_set);
  unbind(m::shl_super_time_set);
  unbind(m::provoke_gauge_up);
  unbind(m::pl_atck_nml);
  unbind(m::catch_out);
  unbind(m::VorqSnd_pl_vo_Req);
  unbind(m::pl_speech);
  unbind(m::score_wait_wait);
  unbind(c::pl_to_normal);
  unbind(c::pl_to_sit);
  unbind(c::land_pos_set);
  unbind(c::ef_gr_set);
  unbind(c::ef_jmp_set);
  unbind(c::pl_jump_sd);
  unbind(c::pl_land_sd);
  unbind(pl00_call::pshl00_set);
  unbind(pl00_call::pls00_set);
  unbind(pl01_call::pshl01_set);
  unbind(pl01_call::pls01_set);
  unbind(pl03_call::pshl03_00_set);
  unbind(m::ef_smoke_attack_set);
  unbind(m::ef_sp_gr_hit_set);
  unbind(m::ef_phit_set);
  unbind(c::ef_smoke_dash_set);
  unbind(down_call::catch_dm_calc);
  unbind(down_call::cam_shake_set);
  unbind(down_call::pl_down1_sd);
}

// ---- The trace ----

inline FILE* trace;
inline const char* trace_case = "";
inline int32_t trace_frame;

inline void write_row(const PLW* p, const char* hole) {
  if (!trace) return;
  fprintf(trace,
          "{\"case\":\"%s\",\"frame\":%d,\"r\":[%u,%u,%u,%d],\"x\":%d,\"y\":%d,\"vx\":%d,\"vy\":%d,"
          "\"ax\":%d,\"ay\":%d,\"air\":%d,\"freeze\":%u,\"calls\":[",
          trace_case, trace_frame, p->wk.phase, p->wk.rtn[0], p->wk.rtn[1], mv_step(p), p->wk.x, p->wk.y,
          p->wk.speed_x, p->wk.speed_y, p->wk.accel_x, p->wk.accel_y, p->airborne, p->super_freeze);
  for (int32_t i = 0; i < frame_call_count; i++) fprintf(trace, "%s\"%s\"", i ? "," : "", frame_calls[i].text);
  if (hole) fprintf(trace, "%s\"hole %s\"", frame_call_count ? "," : "", hole);
  fprintf(trace, "]}\n");
}

// ---- The object lists ----

// The work lists as the fight update runs them after the players: 1, 4, 7 (not while either
// player's +420 is set), 0, 3, then 2, 5, 6 in every frame.
inline void run_object_lists() {
  if (player_work[0].super_freeze == 0 && player_work[1].super_freeze == 0) {
    Work_move(1);
    Work_move(4);
    Work_move(7);
  }
  Work_move(0);
  Work_move(3);
  Work_move(2);
  Work_move(5);
  Work_move(6);
}

// One line per work of list 0: shown +2, phase +4, step +5, draw stack +36, priority +139,
// position and scale x +72.
inline void write_objects() {
  if (!trace) return;
  for (uint32_t a = Work_chain_top[0]; a != 0; a = work_at(a)->next) {
    const WORK* w = work_at(a);
    fprintf(trace,
            "{\"case\":\"%s\",\"frame\":%d,\"object\":%u,\"shown\":%u,\"phase\":%u,\"step\":%u,"
            "\"stack\":%d,\"prio\":%d,\"x\":%d,\"y\":%d,\"scale_x\":%g}\n",
            trace_case, trace_frame, a, w->shown, w->phase, w->rtn[0], w->stack, w->prio, w->x, w->y,
            static_cast<double>(w->scale_x));
  }
}

// ---- Playing a chain ----

alignas(16) inline uint8_t image[16384];

// The frame-list cell of animation g/n of the image; an animation pointed at another's frames;
// the module address of an animation's first frame.
inline int32_t* anim_cell(uint32_t g, uint32_t n) {
  uint32_t a = port_at<const CHAR_DATA>(port_addr(image))->anim;
  int32_t groups = *port_at<const int32_t>(a);
  int32_t list = port_at<const int32_t>(a + static_cast<uint32_t>(groups))[g];
  return port_at<int32_t>(a + static_cast<uint32_t>(list)) + n;
}
inline void alias(uint32_t g, uint32_t n, uint32_t to_g, uint32_t to_n) { *anim_cell(g, n) = *anim_cell(to_g, to_n); }
inline uint32_t first_frame(uint32_t g, uint32_t n) {
  return port_at<const CHAR_DATA>(port_addr(image))->anim + static_cast<uint32_t>(*anim_cell(g, n));
}

// Both players of character c on the image, set up as the round set-up leaves them, facing each
// other on the floor (y 0) in their stance, the recorders bound and the logs empty.
inline PLW* set_up(uint8_t c, uint8_t facing) {
  PLW* p = player_test::fresh_players(port_addr(image), c);
  for (int s = 0; s < 2; s++) pl_type_set(&player_work[s]);
  for (int s = 0; s < 2; s++) {
    PLW& q = player_work[s];
    q.wk.live = 1;
    q.wk.list = work_list_player;
    q.wk.y = 0;
    q.floor_y = 0;
    q.wk.x = (s == 0 ? -60 : 60) * 0x10000;
    pl_char_set(&q, 0, 0);  // the stance, as the round set-up leaves it
  }
  p->wk.facing = facing;
  p->opponent_side = facing;
  sys_work()->winner = -1;  // no side's intro skipped
  bind_recorders();
  shell_answer = 0;
  chain_calls[0] = 0;
  trace_frame = 0;
  return p;
}

// ---- The world the later fighters' steps read ----

// The round's end as SYSTEM_WORK holds it: the finishing blow +283 and the knock-out +318.
inline void set_round_end(uint8_t finish_kind, uint8_t ko) {
  sys_work()->finish_kind = finish_kind;
  sys_work()->ko = ko;
}
// The camera's x (16.16) at scroll_work +4, whose integer part is the word at +6.
inline void set_camera_x(int32_t x) { memcpy(&scroll_work[4], &x, sizeof x); }
inline int16_t camera_x_int() {
  int16_t v;
  memcpy(&v, &scroll_work[6], sizeof v);
  return v;
}
inline void set_stage_type(uint32_t type) { stage_type = type; }

// Takes every free work record, so the creators find the pool empty; the records taken.
// refill_pools fills both pools (and empties the lists), before or after.
inline int32_t empty_work_pool() {
  int32_t n = 0;
  while (Pull_work(nullptr, 0, pull_end) != nullptr) n++;
  return n;
}
inline int32_t empty_hitck_pool() {
  int32_t n = 0;
  while (Pull_hitck(nullptr, 0, pull_end) != nullptr) n++;
  return n;
}
inline void refill_pools() {
  Work_init();
  Hitck_init();
}

// Character c's voice lines as pl_speech reads them through Player_words: line n plays voice
// `voice[n]` and lasts `frames[n]` frames (a voice 255 plays nothing).
constexpr int32_t voice_line_capacity = 32;
alignas(4) inline uint8_t voice_lines[48][voice_line_capacity * 4];
inline void set_voice_lines(uint8_t c, const uint8_t* voice, const uint16_t* frames, int32_t count) {
  uint8_t* rec = voice_lines[c];
  memset(rec, 0, sizeof voice_lines[c]);
  for (int32_t n = 0; n < count && n < voice_line_capacity; n++) {
    rec[4 * n] = voice[n];
    memcpy(&rec[4 * n + 2], &frames[n], 2);
  }
  Player_words[c] = port_addr(rec);
}

// The start of a move: the routine bytes as its starter leaves them, the step 0.
inline void start(PLW* p, uint8_t routine, uint8_t mode) { pl_routine_set(p, routine, mode, 0); }

// One frame: the dispatcher once; the hole it reached, or nullptr.
inline const char* frame(PLW* p, int32_t (*dispatcher)(PLW*)) {
  frame_call_count = 0;
  const char* hole = dispatch_test::hole_reached([&] { dispatcher(p); });
  write_row(p, hole);
  trace_frame++;
  return hole;
}

// One frame with the objects: the dispatcher, then the object lists, the player's row and one
// row per object; the first hole the frame reached, or nullptr.
inline const char* frame_with_objects(PLW* p, int32_t (*dispatcher)(PLW*)) {
  frame_call_count = 0;
  const char* hole = dispatch_test::hole_reached([&] {
    dispatcher(p);
    run_object_lists();
  });
  write_row(p, hole);
  write_objects();
  trace_frame++;
  return hole;
}

// Frames until the routine bytes leave (routine, mode), at most `limit`; the frames played, or
// -1 when the chain did not hand back. `hole` keeps the first hole a frame reached.
inline int32_t play_until_back(PLW* p, int32_t (*dispatcher)(PLW*), uint8_t routine, uint8_t mode,
                               int32_t limit, const char** hole) {
  for (int32_t n = 1; n <= limit; n++) {
    const char* h = frame(p, dispatcher);
    if (h && hole && !*hole) *hole = h;
    if (p->wk.rtn[0] != routine || p->wk.rtn[1] != mode) return n;
  }
  return -1;
}

// A fighter's dispatchers, chosen by the routine bytes: the intro (7), throw (2) and win (4)
// routines, else the normals (mode 5) or the special table.
struct fighter_dispatch {
  int32_t (*atck)(PLW*);
  int32_t (*special)(PLW*);
  int32_t (*nage)(PLW*);
  int32_t (*appear)(PLW*);
  int32_t (*win)(PLW*);
};
inline int32_t (*dispatcher_of(const fighter_dispatch& f, const PLW* p))(PLW*) {
  switch (p->wk.rtn[0]) {
    case 7:
      return f.appear;
    case 2:
      return f.nage;
    case 4:
      return f.win;
    default:
      return p->wk.rtn[1] == 5 ? f.atck : f.special;
  }
}
// Frames until the step byte is `step` (at most 400); true once it is.
inline bool play_to_step(const fighter_dispatch& f, PLW* p, int32_t step) {
  for (int32_t n = 0; n < 400 && mv_step(p) != step; n++) frame(p, dispatcher_of(f, p));
  return mv_step(p) == step;
}
// Frames until the routine bytes leave the ones the chain is in; false after 600.
inline bool play_to_hand_back(const fighter_dispatch& f, PLW* p) {
  uint8_t r = p->wk.rtn[0], m = p->wk.rtn[1];
  return play_until_back(p, dispatcher_of(f, p), r, m, 600, nullptr) > 0;
}

// ---- The sweep: every chain of a character's tables from step 0 hands back ----

// A chain to start: its routine and mode (7/1 intro, 2/3 throw, 0/5 normal, 0/7 or 0/8 special),
// the move number, the kick or throw kind, the stance (an air throw starts 40 above the floor)
// and the opponent's character id.
struct sweep_chain {
  const char* label;
  uint8_t routine, mode;
  uint16_t number;
  uint8_t kind, stance, opponent;
};

// A character's dispatchers, its count of special moves and which of them are supers.
struct sweep_fighter {
  uint8_t c;
  int32_t (*atck)(PLW*);
  int32_t (*special)(PLW*);
  int32_t (*nage)(PLW*);
  int32_t (*appear)(PLW*);
  int32_t specials;
  bool (*super)(uint16_t number);
  PLW* (*set_up)(uint8_t c, uint8_t facing);  // the harness's set_up, or the test's own
};

// Every chain and every special move at each strength, facing and lever (forward or not) plays
// to its hand-back to neutral without a hole; the count of chains played.
inline int32_t sweep_character(const sweep_fighter& f, const sweep_chain* chains, int32_t count) {
  int32_t played = 0;
  auto run = [&](const sweep_chain& ch, uint8_t s, uint8_t facing, uint8_t forward) {
    trace_case = ch.label;
    PLW* p = f.set_up(f.c, facing);
    p->strength = s;
    p->special_no = ch.number;
    p->attack_kind = ch.kind;
    p->throw_kind = ch.kind;
    p->attack_stance = ch.stance;
    p->input_copy = forward ? pl_lever_forward : 0;
    if (ch.routine == 2 && ch.stance) {
      p->airborne = 1;
      p->wk.y_int = 40;
      p->wk.accel_y = -0x6000;
    }
    pl_opponent(p)->wk.char_id = ch.opponent;
    start(p, ch.routine, ch.mode);
    int32_t (*d)(PLW*) = ch.routine == 7 ? f.appear : ch.routine == 2 ? f.nage : ch.mode == 5 ? f.atck : f.special;
    const char* hole = nullptr;
    int32_t n = play_until_back(p, d, ch.routine, ch.mode, 600, &hole);
    EXPECT_TRUE(n > 0);
    EXPECT_TRUE(hole == nullptr);
    if (hole) port_test::write(hole);
    EXPECT_TRUE(p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0);
    played++;
  };
  for (uint8_t s = 0; s < 3; s++) {
    for (uint8_t facing = 0; facing < 2; facing++) {
      for (uint8_t forward = 0; forward < 2; forward++) {
        for (int32_t i = 0; i < count; i++) {
          CASE(chains[i].label, f.c * 10000 + s * 100 + facing * 10 + forward);
          run(chains[i], s, facing, forward);
        }
        for (uint16_t m = 0; m < f.specials; m++) {
          CASE("special", f.c * 10000 + m * 1000 + s * 100 + facing * 10 + forward);
          run(sweep_chain{"special", 0, static_cast<uint8_t>(f.super(m) ? 8 : 7), m, 0, 0, 0}, s, facing, forward);
        }
      }
    }
  }
  CASE(nullptr, 0);
  return played;
}

}  // namespace move_test

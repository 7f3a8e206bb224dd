// The training set-up: the settings record CS_Train_Work filled from its defaults, and its rules
// put on the dummy's and the player's sides of the system record whenever they change.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "game/menus/option_record.h"

namespace {

// CS_Train_Work: the dummy's settings, the player's, the system page and the control state.
constexpr uint32_t train_size = 64;
constexpr uint32_t train_defaults = 24;
constexpr uint32_t dummy_opt = 0;
constexpr uint32_t player_opt = 8;
constexpr uint32_t damage_display = 16;
constexpr uint32_t cpu_level = 18;
constexpr uint32_t damage_level = 19;
constexpr uint32_t speed_choice = 20;
constexpr uint32_t rec_state = 24;
constexpr uint32_t cleared_from = 24;
constexpr uint32_t cleared_to = 52;
constexpr uint32_t damage_stats = 32;
constexpr uint32_t damage_stats_end = 47;
constexpr uint32_t stat_copies = 49;
constexpr uint32_t stat_copies_end = 52;
constexpr int8_t vitality_groove = 3;  // the groove kind that may use the vitality switch

// The vitality rule of a side's settings: 1 while its switch is on and the side's groove allows
// it; a switch the groove refuses is turned off and the rule is 2.
uint8_t vitality_rule(uint8_t& vitality_switch, const PLW& p) {
  if (vitality_switch != 0 && static_cast<int8_t>(p.groove_kind) == vitality_groove) return 1;
  vitality_switch = 0;
  return 2;
}

// The game-speed step of a training speed choice; a choice beyond the table is normal speed.
uint8_t speed_step(uint8_t choice) { return choice < sizeof turbo_tbl__237 ? turbo_tbl__237[choice] : 0; }

}  // namespace

extern "C" {

void CS_TrainInit() {
  memset(CS_Train_Work, 0, train_size);
  train_def_tbl[speed_choice] = option_record()->game_speed;
  memcpy(CS_Train_Work, train_def_tbl, train_defaults);
}

void TrainingInit() {
  CS_TrainInit();
  memset(CS_Train_Work + cleared_from, 0, cleared_to - cleared_from + 1);
  TrainingWorkSet();
}

void TrainingWorkSet() {
  SYSTEM_WORK* s = sys_work();
  if (s->game_mode != mode_training) return;
  uint8_t* t = CS_Train_Work;
  uint32_t dummy = s->input_disp & 1;
  uint32_t own = dummy ^ 1;

  const uint8_t* d = t + dummy_opt;
  s->recovery[dummy] = vitality_rule(t[dummy_opt], player_work[dummy]);
  s->gauge_rule[dummy] = d[1];
  s->control[dummy] = d[2];
  s->guard_action[dummy] = d[3];
  s->guard_hold[dummy] = d[4];
  s->down_recovery[dummy] = d[6];
  s->counter_setting[dummy] = d[5];

  const uint8_t* o = t + player_opt;
  s->recovery[own] = vitality_rule(t[player_opt], player_work[own]);
  s->gauge_rule[own] = o[1];
  s->control[own] = o[2];
  s->guard_action[own] = o[3];
  s->guard_hold[own] = o[4];
  s->down_recovery[own] = 0;
  s->counter_setting[own] = 0;
  t[rec_state] = 0;

  s->speed_set = t[speed_choice];
  s->speed = speed_step(t[speed_choice]);
  s->step_now = 1;
  s->extra_due = 0;
  s->extra_wait = s->extra_reload = s->speed != 0 ? static_cast<uint8_t>(9 - s->speed) : 0;

  s->boss_set = t[cpu_level];
  s->damage_level = t[damage_level];
  scene_call::nando_init();
  memset(cmd_buff, 0, sizeof cmd_buff);

  if (t[damage_display] == 0) {
    memset(t + damage_stats, 0, damage_stats_end - damage_stats + 1);
    memset(t + stat_copies, 0, stat_copies_end - stat_copies + 1);
    memset(vital_total, 0, sizeof vital_total);
    memset(vital_buff0, 0, sizeof vital_buff0);
  }
}

}  // extern "C"

// The game configuration at mode entry: the standing options and the per-game rules copied into
// the system record, the network match's rule record, the hand-over of the main loop to the game,
// the player records' set-up and the boss-mode check.
#include "game/menus/game_config.h"

#include <string.h>

#include "data_symbols.h"
#include "game/flow/match_calls.h"
#include "game/flow/sys.h"
#include "game/menus/option_record.h"
#include "port/records/module_range.h"

namespace config_call {
port_named<void()> AdjustScreen{"AdjustScreen"};
}  // namespace config_call

namespace {

constexpr uint32_t net_rule_size = 48;
constexpr uint32_t pl_table_record = 64;
constexpr uint32_t score_at_start = 100000;
constexpr uint8_t entered_from_menu = 0x60;

// The network versus record's bytes the rules read.
constexpr uint32_t vs_masks = 488;
constexpr uint32_t vs_grooves = 512;
constexpr uint32_t vs_stages = 552;
constexpr uint32_t vs_read_size = vs_stages + 1;

uint8_t* sys_bytes() { return reinterpret_cast<uint8_t*>(sys_work()); }

uint32_t word_at(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}

// Both players' rule bytes cleared: control type, guard, super gauge, vitality, down escape and
// guard crush.
void clear_side_rules(SYSTEM_WORK* s) {
  for (uint32_t side = 0; side < 2; side++) {
    s->control[side] = 0;
    s->guard_action[side] = 0;
    s->gauge_rule[side] = 0;
    s->recovery[side] = 0;
    s->down_recovery[side] = 0;
    s->guard_hold[side] = 0;
  }
}

// The edited grooves of one side (0 or 1) from two records laid out 20 bytes apart or not.
void put_grooves(SYSTEM_WORK* s, uint32_t side, const uint8_t* groove6, const uint8_t* groove7) {
  s->edit_groove_flags[2 * side] = groove_ability_word(groove6);
  s->edit_groove_flags[2 * side + 1] = groove_ability_word(groove7);
  s->edit_groove_kind[2 * side] = groove6[groove_gauge_byte];
  s->edit_groove_kind[2 * side + 1] = groove7[groove_gauge_byte];
}

PLW* side_record(uint32_t side) { return &player_work[side & 1]; }

// Both initialisers end alike: the record belongs to no list, shows the chosen character and
// colour and knows its palette base, its data record and its opponent.
void player_record_links(PLW* p) {
  uint32_t side = p->side_no & 1;
  p->wk.list = 255;
  p->wk.char_id = p->sel_char;
  p->wk.colour = static_cast<int8_t>(p->sel_colour);
  p->wk.pal_base = side != 0 ? 8 : 0;
  p->wk.char_data = port_data_addr_pl_table_bin + pl_table_record * side;
  p->opponent = port_addr(side_record(side ^ 1));
}

}  // namespace

uint16_t groove_ability_word(const uint8_t* record) {
  uint16_t word = 0;
  for (uint32_t k = 0; k < 16; k++) word |= static_cast<uint16_t>((record[4 + k] & 1u) << k);
  return word;
}

extern "C" {

void CS_ConfigSet(int32_t) {
  SYSTEM_WORK* s = sys_work();
  const CS_OPTION* o = option_record();
  s->continue_ok = 1;
  s->flag60 = 1;
  s->sound_out = o->stereo;
  s->timer_speed = 1;
  s->base_level = o->difficulty;
  s->timer_type = static_cast<int8_t>(o->round_time);
  s->flag64 = 0;
  s->flag65 = 1;
  s->damage_level = o->damage_level;
  s->match_format = 0;
  s->join_prompt = 0;
  s->no_part = 0;
  s->speed_set = o->game_speed;
  s->word52 = 0;
  s->option29 = o->option29;
  config_call::AdjustScreen();
}

void CS_GameConfigSet(int32_t) {
  SYSTEM_WORK* s = sys_work();
  const CS_OPTION* o = option_record();
  s->rounds_to_win = 0;
  if (s->match_format == 1) {
    s->ratio_rule = 2;
    s->team_style = 1;
    s->rounds_to_win = 2;
  } else if (s->match_format == 2) {
    s->ratio_rule = 2;
    s->team_style = 3;
    s->rounds_to_win = 0;
  }
  s->not_arcade = o->select_kind;
  s->flag308 = 0;
  s->continue_opt = o->continue_kind;
  s->hide_hud = o->hide_cockpit;
  s->same_char_ok = o->same_char;
  s->speech_338 = 0;
  s->rebattle = 0;
  s->edit_colours = 1;
  s->edit_grooves = o->edit_grooves;
  s->net_481 = 0;
  s->net_482 = 0;
  s->count355 = 0;
  s->stage_unlock = o->stage_unlock;
  s->boss_set = s->base_level;
  s->training = 0;

  static const uint8_t speed_steps[4] = {3, 5, 6, 7};
  s->speed = s->speed_set >= 1 && s->speed_set <= 4 ? speed_steps[s->speed_set - 1] : 0;

  clear_side_rules(s);
  if (s->game_mode != mode_network) {
    for (uint32_t side = 0; side < 2; side++) {
      s->recovery[side] = o->vitality_rule[side];
      s->guard_action[side] = o->guard_rule[side];
      s->gauge_rule[side] = o->gauge_rule[side];
      s->guard_hold[side] = o->crush_rule[side];
    }
  }

  s->unlock_bits[0] = use_player_word(0);
  s->edit_colour_bits[0] = word_at(ColPlayer);
  s->unlock_bits[1] = use_player_word(1);
  s->edit_colour_bits[1] = word_at(ColPlayer + 4);

  if (s->edit_grooves != 0) {
    put_grooves(s, 0, CS_Groove_Work, CS_Groove_Work + groove_edit_size);
  } else {
    memset(s->edit_groove_flags, 0, 4);
    s->edit_groove_kind[0] = s->edit_groove_kind[1] = 0;
  }
  s->edit_groove_flags[2] = s->edit_groove_flags[0];
  s->edit_groove_kind[2] = s->edit_groove_kind[0];
  s->edit_groove_flags[3] = s->edit_groove_flags[1];
  s->edit_groove_kind[3] = s->edit_groove_kind[1];

  if (s->game_mode == mode_survival) s->timer_type = 2;
  else if (s->game_mode == mode_training) s->timer_type = 3;
  else s->timer_type = static_cast<int8_t>(o->round_time);

  net_patch_init();

  if (s->game_mode == mode_network) net_rule_set(port_data_addr_NET_NETRULE_WORK);
}

int32_t net_rule_set(uint32_t rule) {
  // The record comes from the peer: its bytes are used as they are, but an address outside
  // memory leaves the record in place rather than trapping.
  if (port_in_module(rule, net_rule_size)) memmove(NET_NETRULE_WORK, port_at<const void>(rule), net_rule_size);
  CS_net_rule = port_data_addr_NET_NETRULE_WORK;
  const uint8_t* r = NET_NETRULE_WORK;
  SYSTEM_WORK* s = sys_work();
  s->damage_level = r[0];
  s->timer_speed = static_cast<int8_t>(r[1]);
  s->timer_type = static_cast<int8_t>(r[2]);
  s->speed_set = r[3];
  s->same_char_ok = r[5];
  s->edit_colours = r[6];
  s->edit_grooves = r[7];
  s->hide_hud = 0;
  s->speech_338 = r[8];
  s->rebattle = 0;
  s->team_style = r[9];
  s->rounds_to_win = static_cast<int8_t>(r[10]);
  s->net_grooves = r[11];
  s->ratio_rule = r[12];
  s->count355 = static_cast<int8_t>(r[16]);
  s->net_481 = r[17];
  s->boss_set = 2;
  s->net_482 = r[18];

  if (r[9] == 0) s->match_format = 0;
  else if (r[10] == 0) s->match_format = 2;
  else if (r[9] == 1) s->match_format = 1;
  else s->match_format = 0;

  clear_side_rules(s);
  s->gauge_rule[0] = s->gauge_rule[1] = r[4];

  // The versus record is read through a copy: an address outside memory reads as zeros.
  uint8_t vs[vs_read_size] = {};
  if (port_in_module(CS_net_vsconf, vs_read_size)) memcpy(vs, port_at<const void>(CS_net_vsconf), vs_read_size);
  s->stage_unlock = vs[vs_stages] | option_record()->stage_unlock;
  s->unlock_bits[0] = (word_at(vs + vs_masks) | use_player_word(0) | word_at(r + 40)) & word_at(r + 32);
  s->unlock_bits[1] = (word_at(vs + vs_masks + 4) | use_player_word(1) | word_at(r + 44)) & word_at(r + 36);

  // The remote player's edited grooves go to the side that is not the local user's.
  put_grooves(s, (USER_PL_ID & 1) ^ 1, vs + vs_grooves, vs + vs_grooves + groove_edit_size);
  return 4;
}

void GameEntrance(int32_t players) {
  SYSTEM_WORK* s = sys_work();
  s->entry_code = entered_from_menu;
  uint8_t entered = s->no_part != 0 ? 3 : static_cast<uint8_t>(players);
  s->challenger = entered;
  s->joined = entered;
  Player_work_init_sys(0);
  Player_work_init_sys(1);
  for (uint32_t side = 0; side < 2; side++) {
    if (s->joined & (1u << side)) player_work[side].participation = 1;
  }
  player_work[0].side_bit = 1;
  player_work[1].side_bit = 2;
  s->main_mode = 2;
  memset(sys_bytes() + 1, 0, 15);
}

int32_t Player_work_init(int32_t side) {
  PLW* p = side_record(static_cast<uint32_t>(side));
  memset(p, 0, plw_persist_start);
  player_record_links(p);
  return static_cast<int32_t>(port_addr(p));
}

void Player_work_init_sys(int32_t side) {
  PLW* p = side_record(static_cast<uint32_t>(side));
  memset(p, 0, sizeof(PLW));
  p->side_no = static_cast<uint8_t>(side & 1);
  player_record_links(p);
}

void to_game_init(PLW* p) {
  p->continues = 0;
  p->new_player = 1;
  p->wins = 0;
  p->clear_bonus = 0;
  p->extra_stage = 0;
  p->stages_cleared = 0;
  p->score = score_at_start;
  memset(p->arcade_state, 0, sizeof p->arcade_state);
  p->survival_wins = 0;
  p->side_flags = 0;
  p->game_over[0] = p->game_over[1] = 10;
  memset(p->gap1368, 0, sizeof p->gap1368);
  uint32_t side = p->side_no & 1;
  SYSTEM_WORK* s = sys_work();
  s->arcade330[side] = 0;
  s->arcade332[side] = 0;
  s->arcade380[side] = 0;
  s->arcade378[side] = 0;
  BossModeCk(p);
}

void BossModeCk(PLW* p) {
  uint16_t held = Psw[p->side_no & 1].sw;
  if (option_record()->boss_mode != 0 && (held & attack_buttons) == boss_mode_buttons) p->extra_stage = 1;
  if (sys_work()->game_mode != mode_arcade) p->extra_stage = 0;
}

}  // extern "C"

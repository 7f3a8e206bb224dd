// The system record: the state of the game flow every scene reads. The port hashes it and rule
// modules read it by offset, so its 516 bytes keep a fixed layout. Game code reaches it only
// through the pointer Sys (sys_work()).
#pragma once
#include <stddef.h>
#include <stdint.h>

struct SYSTEM_WORK {
  uint8_t main_mode;    // +0: main_loop_jmp__50 index
  uint8_t main_step;    // +1: step within the mode
  uint8_t root_step;    // +2: game root step
  uint8_t scene_step;   // +3: step of the game, continue or game-over scene
  uint8_t body_step;    // +4: fight body step
  uint8_t sub_step[3];  // +5..+7
  uint8_t x8[6];
  int16_t seq_clock;    // +14
  int16_t screen_step;  // +16
  uint8_t x18[2];
  int16_t screen_sub;  // +20
  uint8_t x22[14];
  uint8_t skip;  // +36: Main_Loop skips one scene step
  uint8_t x37;
  uint8_t flag38;  // +38
  uint8_t x39;
  uint32_t drawn;  // +40: objects the draw-stack transfers drew this frame
  uint8_t joined;  // +44: human sides, bit 0 side 0, bit 1 side 1
  uint8_t x45;
  uint8_t flag46;  // +46
  uint8_t x47;
  uint8_t entry_code;     // +48
  uint8_t config_choice;  // +49: 1 selects configuration set 20
  int16_t join_hold;      // +50: a side joined during the game
  uint8_t x52[2];
  uint8_t no_part;  // +54: training, network and replay entries
  uint8_t x55;
  int8_t timer_speed;  // +56: round_timer_tbl index
  int8_t timer_type;   // +57: round_timer_type_tbl index; 3 no timer
  uint8_t x58[12];
  uint8_t game_mode;  // +70: 0 arcade, 1 survival, 3 training, 5 network, 7 replay
  uint8_t x71[6];
  uint8_t replay_state;  // +77: 1 playing back, 2 recording
  uint8_t match_format;  // +78: 1 rounds won, 0 and 2 team members
  uint8_t x79[5];
  uint8_t boss_set;  // +84
  uint8_t flag85;    // +85
  uint8_t x86[2];
  uint8_t flag88;     // +88
  uint8_t load_flag;  // +89
  uint8_t flag90;     // +90
  uint8_t x91[165];
  uint8_t stage_no;  // +256: bytes 256-511 are cleared at each game start
  uint8_t round_no;  // +257
  uint8_t x258;
  uint8_t sides_in;    // +259
  uint8_t challenger;  // +260
  uint8_t x261;
  uint8_t match_won;      // +262
  uint8_t round_over;     // +263
  uint8_t past_limit;     // +264
  uint8_t boss_beaten;    // +265: 0, or 1-4
  uint8_t challenger_in;  // +266
  uint8_t cont_side;      // +267
  int16_t round_timer;    // +268
  int16_t timer_frames;   // +270
  uint8_t versus;         // +272
  int8_t winner;          // +273: 0, 1, or -1 for a draw
  uint8_t x274;
  uint8_t config_set;  // +275: 20 or 8
  uint8_t x276;
  uint8_t first_hit;     // +277
  uint8_t step_now;      // +278: game-speed gate
  uint8_t speed;         // +279: 0 normal
  uint8_t extra_due;     // +280
  uint8_t extra_wait;    // +281
  uint8_t extra_reload;  // +282: 9 - speed
  uint8_t finish_kind;   // +283: finishing blow 0-5
  int16_t ko_hold;       // +284
  uint8_t cpu_challenger;  // +286
  uint8_t boss_no;         // +287
  uint32_t round_frames;   // +288
  uint8_t frozen;       // +292: slow-motion frozen frame
  uint8_t slow_cycles;  // +293
  uint8_t slow_frames;  // +294
  uint8_t slow_len;     // +295
  uint8_t not_arcade;   // +296
  uint8_t x297;
  int8_t rounds_to_win;  // +298
  uint8_t x299[11];
  uint8_t training;  // +310
  uint8_t x311[4];
  uint8_t time_over;    // +315
  uint8_t time_over2;   // +316: cleared with +315 as one word
  uint8_t flag317;      // +317
  uint8_t ko;           // +318
  int8_t demo_winner;   // +319
  uint8_t finished;     // +320: sides done with the round end, bit 0 side 0, bit 1 side 1
  uint8_t x321[2];
  uint8_t result;  // +323: 0 KO, 1 double KO, 2 equal vitality, 3 time-over decision
  uint8_t x324;
  int8_t straight_wins;  // +325
  uint8_t straight_win;  // +326
  uint8_t x327;
  uint8_t boss_kind;  // +328
  uint8_t x329;
  int8_t arcade330[2];  // +330 per side
  int8_t arcade332[2];  // +332 per side
  uint8_t x334[4];
  uint8_t speech_338;  // +338: the network fight's speech windows are on
  uint8_t x339[9];
  int32_t fight_frames;  // +348: saturating
  uint8_t x352[2];
  int8_t edit_player;  // +354: the edit screens' player file
  int8_t count355;  // +355
  uint8_t x356[22];
  int8_t arcade378[2];  // +378 per side
  int8_t arcade380[2];  // +380 per side
  uint8_t line_choice;  // +382
  uint8_t no_boss;      // +383
  uint8_t saved_stage;  // +384
  uint8_t x385[3];
  uint8_t edit_palette[92];  // +388: the edited colour palette
  uint8_t recover_level;  // +480
  uint8_t x481[35];
};

static_assert(sizeof(SYSTEM_WORK) == 516);
static_assert(offsetof(SYSTEM_WORK, main_mode) == 0);
static_assert(offsetof(SYSTEM_WORK, drawn) == 40);
static_assert(offsetof(SYSTEM_WORK, main_step) == 1);
static_assert(offsetof(SYSTEM_WORK, root_step) == 2);
static_assert(offsetof(SYSTEM_WORK, scene_step) == 3);
static_assert(offsetof(SYSTEM_WORK, body_step) == 4);
static_assert(offsetof(SYSTEM_WORK, sub_step) == 5);
static_assert(offsetof(SYSTEM_WORK, seq_clock) == 14);
static_assert(offsetof(SYSTEM_WORK, screen_step) == 16);
static_assert(offsetof(SYSTEM_WORK, screen_sub) == 20);
static_assert(offsetof(SYSTEM_WORK, skip) == 36);
static_assert(offsetof(SYSTEM_WORK, flag38) == 38);
static_assert(offsetof(SYSTEM_WORK, joined) == 44);
static_assert(offsetof(SYSTEM_WORK, flag46) == 46);
static_assert(offsetof(SYSTEM_WORK, entry_code) == 48);
static_assert(offsetof(SYSTEM_WORK, config_choice) == 49);
static_assert(offsetof(SYSTEM_WORK, join_hold) == 50);
static_assert(offsetof(SYSTEM_WORK, no_part) == 54);
static_assert(offsetof(SYSTEM_WORK, timer_speed) == 56);
static_assert(offsetof(SYSTEM_WORK, timer_type) == 57);
static_assert(offsetof(SYSTEM_WORK, game_mode) == 70);
static_assert(offsetof(SYSTEM_WORK, replay_state) == 77);
static_assert(offsetof(SYSTEM_WORK, match_format) == 78);
static_assert(offsetof(SYSTEM_WORK, boss_set) == 84);
static_assert(offsetof(SYSTEM_WORK, flag85) == 85);
static_assert(offsetof(SYSTEM_WORK, flag88) == 88);
static_assert(offsetof(SYSTEM_WORK, load_flag) == 89);
static_assert(offsetof(SYSTEM_WORK, flag90) == 90);
static_assert(offsetof(SYSTEM_WORK, stage_no) == 256);
static_assert(offsetof(SYSTEM_WORK, round_no) == 257);
static_assert(offsetof(SYSTEM_WORK, sides_in) == 259);
static_assert(offsetof(SYSTEM_WORK, challenger) == 260);
static_assert(offsetof(SYSTEM_WORK, match_won) == 262);
static_assert(offsetof(SYSTEM_WORK, round_over) == 263);
static_assert(offsetof(SYSTEM_WORK, past_limit) == 264);
static_assert(offsetof(SYSTEM_WORK, boss_beaten) == 265);
static_assert(offsetof(SYSTEM_WORK, challenger_in) == 266);
static_assert(offsetof(SYSTEM_WORK, cont_side) == 267);
static_assert(offsetof(SYSTEM_WORK, round_timer) == 268);
static_assert(offsetof(SYSTEM_WORK, timer_frames) == 270);
static_assert(offsetof(SYSTEM_WORK, versus) == 272);
static_assert(offsetof(SYSTEM_WORK, winner) == 273);
static_assert(offsetof(SYSTEM_WORK, config_set) == 275);
static_assert(offsetof(SYSTEM_WORK, first_hit) == 277);
static_assert(offsetof(SYSTEM_WORK, step_now) == 278);
static_assert(offsetof(SYSTEM_WORK, speed) == 279);
static_assert(offsetof(SYSTEM_WORK, extra_due) == 280);
static_assert(offsetof(SYSTEM_WORK, extra_wait) == 281);
static_assert(offsetof(SYSTEM_WORK, extra_reload) == 282);
static_assert(offsetof(SYSTEM_WORK, finish_kind) == 283);
static_assert(offsetof(SYSTEM_WORK, ko_hold) == 284);
static_assert(offsetof(SYSTEM_WORK, cpu_challenger) == 286);
static_assert(offsetof(SYSTEM_WORK, boss_no) == 287);
static_assert(offsetof(SYSTEM_WORK, round_frames) == 288);
static_assert(offsetof(SYSTEM_WORK, frozen) == 292);
static_assert(offsetof(SYSTEM_WORK, slow_cycles) == 293);
static_assert(offsetof(SYSTEM_WORK, slow_frames) == 294);
static_assert(offsetof(SYSTEM_WORK, slow_len) == 295);
static_assert(offsetof(SYSTEM_WORK, not_arcade) == 296);
static_assert(offsetof(SYSTEM_WORK, rounds_to_win) == 298);
static_assert(offsetof(SYSTEM_WORK, speech_338) == 338);
static_assert(offsetof(SYSTEM_WORK, training) == 310);
static_assert(offsetof(SYSTEM_WORK, time_over) == 315);
static_assert(offsetof(SYSTEM_WORK, time_over2) == 316);
static_assert(offsetof(SYSTEM_WORK, flag317) == 317);
static_assert(offsetof(SYSTEM_WORK, ko) == 318);
static_assert(offsetof(SYSTEM_WORK, demo_winner) == 319);
static_assert(offsetof(SYSTEM_WORK, finished) == 320);
static_assert(offsetof(SYSTEM_WORK, result) == 323);
static_assert(offsetof(SYSTEM_WORK, straight_wins) == 325);
static_assert(offsetof(SYSTEM_WORK, straight_win) == 326);
static_assert(offsetof(SYSTEM_WORK, boss_kind) == 328);
static_assert(offsetof(SYSTEM_WORK, arcade330) == 330);
static_assert(offsetof(SYSTEM_WORK, arcade332) == 332);
static_assert(offsetof(SYSTEM_WORK, fight_frames) == 348);
static_assert(offsetof(SYSTEM_WORK, edit_player) == 354);
static_assert(offsetof(SYSTEM_WORK, count355) == 355);
static_assert(offsetof(SYSTEM_WORK, arcade378) == 378);
static_assert(offsetof(SYSTEM_WORK, arcade380) == 380);
static_assert(offsetof(SYSTEM_WORK, line_choice) == 382);
static_assert(offsetof(SYSTEM_WORK, no_boss) == 383);
static_assert(offsetof(SYSTEM_WORK, saved_stage) == 384);
static_assert(offsetof(SYSTEM_WORK, edit_palette) == 388);
static_assert(offsetof(SYSTEM_WORK, recover_level) == 480);

extern "C" {
uint32_t Rnd();
void RndInit();
}

// The system record: the state of the game flow every scene reads. The port hashes it and rule
// modules read it by offset, so its 516 bytes keep a fixed layout.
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
  int16_t gameover_timer;  // +8: sub-step timer of the game-over screen
  uint8_t x10[4];
  int16_t seq_clock;    // +14
  int16_t screen_step;  // +16
  int16_t wait_long;  // +18: second timer of the body waits
  int16_t screen_sub;  // +20
  int16_t screen_sub2;  // +22: companion of +20
  uint8_t lamp;  // +24: bit 2 colours the guard-crush lamp
  uint8_t x25[3];
  uint32_t fight_frame;  // +28: +1 each fight-body frame
  uint8_t x32[4];
  uint8_t skip;  // +36: Main_Loop skips one scene step
  uint8_t x37;
  uint8_t flag38;  // +38
  uint8_t attract39;  // +39: attract-cycle byte
  uint32_t drawn;  // +40: objects the draw-stack transfers drew this frame
  uint8_t joined;  // +44: human sides, bit 0 side 0, bit 1 side 1
  uint8_t input_disp;  // +45: bits 0 and 1 show each side's input
  uint8_t flag46;  // +46
  uint8_t blocking_kind;  // +47: a blocking shows sign kind 21 instead of 20
  uint8_t entry_code;     // +48
  uint8_t config_choice;  // +49: 1 selects configuration set 20
  union {
    int16_t join_hold;  // +50: a side joined during the game
    struct {
      uint8_t here_flag;  // +50: a challenger interrupts the game
      uint8_t here_step;  // +51: step of the challenger arrival
    };
  };
  uint16_t word52;  // +52: cleared with the standing options
  uint8_t no_part;  // +54: training, network and replay entries
  uint8_t base_level;  // +55: difficulty from the options
  int8_t timer_speed;  // +56: round_timer_tbl index
  int8_t timer_type;   // +57: round_timer_type_tbl index; 3 no timer
  uint8_t damage_level;  // +58: damage setting: 0 low, 1 normal, 2 and 3 higher
  uint8_t sound_out;  // +59: option byte 5
  uint8_t flag60;  // +60
  uint8_t speed_set;  // +61: game-speed setting 0-4
  uint8_t continue_ok;  // +62
  int8_t join_prompt;  // +63: 0 prompt, >0 other text, <0 nothing
  uint8_t flag64;  // +64
  uint8_t flag65;  // +65
  uint8_t reset_off;  // +66: soft reset disabled
  uint8_t sound_paused;  // +67: the sounds are held by the pause
  uint8_t x68;
  uint8_t cont_count;  // +69: count shown on the continue screen
  uint8_t game_mode;  // +70: 0 arcade, 1 survival, 3 training, 5 network, 7 replay
  uint8_t option29;  // +71: option byte 29
  int16_t here_timer;  // +72: countdown of the challenger arrival's step
  uint8_t x74[3];
  uint8_t replay_state;  // +77: 1 playing back, 2 recording
  uint8_t match_format;  // +78: 1 rounds won, 0 and 2 team members
  uint8_t x79[5];
  uint8_t boss_set;  // +84
  uint8_t flag85;    // +85
  uint8_t x86[2];
  uint8_t flag88;     // +88
  uint8_t load_flag;  // +89
  uint8_t flag90;     // +90
  uint8_t x91;
  uint8_t patch_ver[2];  // +92: data-patch version shown with +48 = 64
  uint8_t x94[162];
  uint8_t stage_no;  // +256: bytes 256-511 are cleared at each game start
  uint8_t round_no;  // +257
  uint8_t x258;
  uint8_t sides_in;    // +259
  uint8_t challenger;  // +260
  uint8_t sides_at_stage;  // +261: +259 at stage start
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
  uint8_t rank_hold;  // +274: the ranking name entry does not advance
  uint8_t config_set;  // +275: 20 or 8
  uint8_t final_round;  // +276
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
  uint8_t continue_opt;  // +297
  int8_t rounds_to_win;  // +298
  uint8_t team_style;  // +299: 0 ratio select, 1 one character repeated, 2 two members, 3 three members
  uint8_t control[2];  // +300 + side: the training dummy's control type
  uint8_t guard_action[2];  // +302 + side: auto-guard setting (0 off, 1 after a guard, 2 always)
  uint8_t gauge_rule[2];  // +304 + side: 1 the round starts with a full gauge, 3 the gauge does not drain
  uint8_t recovery[2];    // +306 + side: vitality recovery setting
  uint8_t flag308;  // +308
  uint8_t network;  // +309: 1 in network mode
  uint8_t training;  // +310
  uint8_t same_char_ok;  // +311: the same character may be picked twice in a team
  uint8_t edit_colours;  // +312: the edit colour (9th) may be chosen
  uint8_t edit_grooves;  // +313: the edited grooves 6 and 7 may be chosen
  uint8_t hide_hud;  // +314: non-zero hides cockpit, names and gauges
  uint8_t time_over;    // +315
  uint8_t time_over2;   // +316: cleared with +315 as one word
  uint8_t flag317;      // +317
  uint8_t ko;           // +318
  int8_t demo_winner;   // +319
  uint8_t finished;     // +320: sides done with the round end, bit 0 side 0, bit 1 side 1
  uint8_t x321;
  uint8_t intro_hold;  // +322: the intros wait while it is set
  uint8_t result;  // +323: 0 KO, 1 double KO, 2 equal vitality, 3 time-over decision
  uint8_t end_sound;  // +324: round-end sound played
  int8_t straight_wins;  // +325
  uint8_t straight_win;  // +326
  uint8_t winner_char;  // +327: current member's character id, noted at round end
  uint8_t boss_kind;  // +328
  uint8_t clear329;  // +329: cleared each frame of the body waits
  int8_t arcade330[2];  // +330 per side
  int8_t arcade332[2];  // +332 per side
  uint8_t counter_setting[2];  // +334 + side: counter hits: 1 every hit, 2 at random
  int16_t na_timer;  // +336: narration cool-down in frames
  uint8_t speech_338;  // +338: the network fight's speech windows are on
  uint8_t rebattle;  // +339: network re-battle answer
  uint8_t x340[4];
  uint8_t guard_hold[2];  // +344 + side: 1 holds the guard-crush gauge at 0
  uint8_t rival_pending;  // +346: bit 0 a rival presentation is due
  uint8_t x347;
  int32_t fight_frames;  // +348: saturating
  int8_t vital_eighths[2];  // +352 + side: vitality in eighths of the maximum, game modes 2 and 7
  int8_t edit_player;  // +354: the edit screens' player file
  int8_t count355;  // +355
  uint32_t unlock_bits[2];  // +356: usable characters, bit id for 0-31, then bit id - 32 for 32-47
  uint32_t edit_colour_bits[2];  // +364: characters with an edited colour, same bit order
  uint8_t net_grooves;  // +372: groove rule bits of a network match
  uint8_t ratio_rule;  // +373
  uint8_t unlock_events;  // +374: pending unlock events, applied by the auto save
  uint8_t demo_cut_taken;  // +375: a demo skip was granted; the scenes clear it
  uint8_t name_sides;  // +376: sides still entering a ranking name
  uint8_t stage_unlock;  // +377: bits 0-1 make stages 8 and 9 selectable
  int8_t arcade378[2];  // +378 per side
  int8_t arcade380[2];  // +380 per side
  uint8_t line_choice;  // +382
  uint8_t no_boss;      // +383
  uint8_t saved_stage;  // +384
  uint8_t boss_voice;  // +385
  uint8_t down_recovery[2];  // +386 + side: knock-down recovery setting
  uint8_t edit_palette[64];  // +388: the edited colour set of each side, 32 bytes a side
  uint8_t side_name[2][8];   // +452: each side's entered name
  uint16_t edit_groove_flags[4];  // +468 + 4 side + 2 e: property bits of edited groove 6 + e
  uint8_t edit_groove_kind[4];    // +476 + 2 side + e: its gauge kind, 6 none
  uint8_t recover_level;  // +480
  uint8_t net_481;  // +481: the low byte of a u16 the network rules set
  uint8_t net_482;  // +482
  uint8_t x483;
  uint8_t patch_ver2[2];  // +484: data-patch version shown otherwise
  uint8_t x486[30];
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
static_assert(offsetof(SYSTEM_WORK, here_flag) == 50);
static_assert(offsetof(SYSTEM_WORK, here_step) == 51);
static_assert(offsetof(SYSTEM_WORK, here_timer) == 72);
static_assert(offsetof(SYSTEM_WORK, no_part) == 54);
static_assert(offsetof(SYSTEM_WORK, timer_speed) == 56);
static_assert(offsetof(SYSTEM_WORK, timer_type) == 57);
static_assert(offsetof(SYSTEM_WORK, damage_level) == 58);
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
static_assert(offsetof(SYSTEM_WORK, team_style) == 299);
static_assert(offsetof(SYSTEM_WORK, same_char_ok) == 311);
static_assert(offsetof(SYSTEM_WORK, edit_colours) == 312);
static_assert(offsetof(SYSTEM_WORK, edit_grooves) == 313);
static_assert(offsetof(SYSTEM_WORK, unlock_bits) == 356);
static_assert(offsetof(SYSTEM_WORK, edit_colour_bits) == 364);
static_assert(offsetof(SYSTEM_WORK, guard_action) == 302);
static_assert(offsetof(SYSTEM_WORK, gauge_rule) == 304);
static_assert(offsetof(SYSTEM_WORK, recovery) == 306);
static_assert(offsetof(SYSTEM_WORK, speech_338) == 338);
static_assert(offsetof(SYSTEM_WORK, training) == 310);
static_assert(offsetof(SYSTEM_WORK, hide_hud) == 314);
static_assert(offsetof(SYSTEM_WORK, time_over) == 315);
static_assert(offsetof(SYSTEM_WORK, intro_hold) == 322);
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
static_assert(offsetof(SYSTEM_WORK, counter_setting) == 334);
static_assert(offsetof(SYSTEM_WORK, na_timer) == 336);
static_assert(offsetof(SYSTEM_WORK, guard_hold) == 344);
static_assert(offsetof(SYSTEM_WORK, fight_frames) == 348);
static_assert(offsetof(SYSTEM_WORK, vital_eighths) == 352);
static_assert(offsetof(SYSTEM_WORK, edit_player) == 354);
static_assert(offsetof(SYSTEM_WORK, count355) == 355);
static_assert(offsetof(SYSTEM_WORK, arcade378) == 378);
static_assert(offsetof(SYSTEM_WORK, arcade380) == 380);
static_assert(offsetof(SYSTEM_WORK, line_choice) == 382);
static_assert(offsetof(SYSTEM_WORK, no_boss) == 383);
static_assert(offsetof(SYSTEM_WORK, saved_stage) == 384);
static_assert(offsetof(SYSTEM_WORK, down_recovery) == 386);
static_assert(offsetof(SYSTEM_WORK, edit_palette) == 388);
static_assert(offsetof(SYSTEM_WORK, side_name) == 452);
static_assert(offsetof(SYSTEM_WORK, edit_groove_flags) == 468);
static_assert(offsetof(SYSTEM_WORK, edit_groove_kind) == 476);
static_assert(offsetof(SYSTEM_WORK, recover_level) == 480);
static_assert(offsetof(SYSTEM_WORK, gameover_timer) == 8);
static_assert(offsetof(SYSTEM_WORK, wait_long) == 18);
static_assert(offsetof(SYSTEM_WORK, screen_sub2) == 22);
static_assert(offsetof(SYSTEM_WORK, lamp) == 24);
static_assert(offsetof(SYSTEM_WORK, fight_frame) == 28);
static_assert(offsetof(SYSTEM_WORK, attract39) == 39);
static_assert(offsetof(SYSTEM_WORK, input_disp) == 45);
static_assert(offsetof(SYSTEM_WORK, base_level) == 55);
static_assert(offsetof(SYSTEM_WORK, speed_set) == 61);
static_assert(offsetof(SYSTEM_WORK, continue_ok) == 62);
static_assert(offsetof(SYSTEM_WORK, join_prompt) == 63);
static_assert(offsetof(SYSTEM_WORK, reset_off) == 66);
static_assert(offsetof(SYSTEM_WORK, sound_paused) == 67);
static_assert(offsetof(SYSTEM_WORK, cont_count) == 69);
static_assert(offsetof(SYSTEM_WORK, patch_ver) == 92);
static_assert(offsetof(SYSTEM_WORK, sides_at_stage) == 261);
static_assert(offsetof(SYSTEM_WORK, rank_hold) == 274);
static_assert(offsetof(SYSTEM_WORK, final_round) == 276);
static_assert(offsetof(SYSTEM_WORK, continue_opt) == 297);
static_assert(offsetof(SYSTEM_WORK, network) == 309);
static_assert(offsetof(SYSTEM_WORK, end_sound) == 324);
static_assert(offsetof(SYSTEM_WORK, winner_char) == 327);
static_assert(offsetof(SYSTEM_WORK, clear329) == 329);
static_assert(offsetof(SYSTEM_WORK, rebattle) == 339);
static_assert(offsetof(SYSTEM_WORK, rival_pending) == 346);
static_assert(offsetof(SYSTEM_WORK, demo_cut_taken) == 375);
static_assert(offsetof(SYSTEM_WORK, name_sides) == 376);
static_assert(offsetof(SYSTEM_WORK, boss_voice) == 385);
static_assert(offsetof(SYSTEM_WORK, patch_ver2) == 484);
static_assert(offsetof(SYSTEM_WORK, blocking_kind) == 47);
static_assert(offsetof(SYSTEM_WORK, word52) == 52);
static_assert(offsetof(SYSTEM_WORK, sound_out) == 59);
static_assert(offsetof(SYSTEM_WORK, flag64) == 64);
static_assert(offsetof(SYSTEM_WORK, option29) == 71);
static_assert(offsetof(SYSTEM_WORK, control) == 300);
static_assert(offsetof(SYSTEM_WORK, flag308) == 308);
static_assert(offsetof(SYSTEM_WORK, net_grooves) == 372);
static_assert(offsetof(SYSTEM_WORK, unlock_events) == 374);
static_assert(offsetof(SYSTEM_WORK, stage_unlock) == 377);
static_assert(offsetof(SYSTEM_WORK, net_481) == 481);

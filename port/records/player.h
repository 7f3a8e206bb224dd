// The player record (PLW) and its input-word groups.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "port/records/command.h"
#include "port/records/work.h"

// A player record begins with the WORK header; the player's own fields follow from +320. Every
// field the game is known to use has its name and place; the gaps are the characters' moves,
// the fight resolution's and the CPU player's, and keep their places.
constexpr uint32_t plw_size = 1488;
constexpr uint32_t plw_persist_start = 1228;  // bytes from here on survive a scene reset

// The three groups of input words (facing-relative, opponent-relative, raw), six u16 each.
enum plw_lever_word : uint32_t {
  lever_current = 0,
  lever_previous = 1,
  lever_pressed = 2,
  lever_previous_pressed = 3,
  lever_released = 4,
  lever_changed = 5,
};

struct PLW {
  WORK wk;
  uint8_t round_flag;  // +320: end-of-round and reaction flag
  uint8_t countdown_321;  // +321: countdown byte
  uint8_t strength;  // +322: attack strength: 0 light, 1 medium, 2 heavy
  uint8_t hit_bits;  // +323: bit k set = this frame's attack touched the opponent's hurt box k
  int16_t vitality;  // +324: negative means knocked out
  int16_t vitality_round;  // +326: set equal to +324 when the round starts
  int16_t vitality_max;  // +328: maximum vitality
  uint8_t gap330[1];
  uint8_t step_331;  // +331: step state, cleared by pl_to_clr
  union {
    uint8_t step_332;  // +332: step state, cleared by pl_to_clr
    uint8_t hits_spent;  // +332 in the move code: the hit check skips this attacker while set
  };
  uint8_t hit_stop;  // +333: hit-stop counter with animation
  uint8_t hit_stop_still;  // +334: hit-stop counter without animation
  uint8_t evasion;  // +335: 27 in a roll, 3 in a dodge
  uint8_t gap336[2];
  uint8_t throw_relation;  // +338: written by the throw position corrections
  union {
    uint8_t step_339;  // +339: step state, cleared by pl_to_clr
    uint8_t attack_result;  // +339 in the move code: 0 none yet, 1 hit, 255 guarded, 254 parried
  };
  uint8_t gap340[3];
  int8_t airborne;  // +343: 0 on the ground, -1 in the air
  int8_t airborne_prev;  // +344: +343 of the previous frame
  uint8_t jump_kind;  // +345: 0 normal, 1 super jump requested, 255 short hop
  int16_t cc_timer;  // +346: custom-combo timer
  uint8_t vitality_level;  // +348: 0-3, copy of +1381
  uint8_t clear_349;  // +349: cleared together with +350
  int8_t move_priority;  // +350: positive moves first, negative asks for a second step
  uint8_t counter_hit;  // +351: counter hit of this frame
  uint32_t box_tables[5];  // +352: the character's five box tables; +364 holds push boxes
  uint32_t box_sets;  // +372: the character's box-set table
  uint32_t box_set;  // +376: the current frame's box-set record
  uint8_t gap380[1];
  uint8_t state_381;  // +381: move and reaction state, cleared by pl_to_clr
  uint8_t gap382[2];
  uint8_t round_result;  // +384: 1 win, 2 lose, 255 draw
  uint8_t reaction_385;  // +385: reaction counter
  uint8_t shell_hit;  // +386: hit by a shell this frame
  uint8_t air_reactions;  // +387: airborne reactions
  uint8_t reaction_388;  // +388: reaction counter
  uint8_t push_direction;  // +389: of the last hit: nonzero toward larger x
  uint8_t damage_mode;  // +390
  int8_t hit_kind;  // +391: 0-49, -1 for a guarded hit
  uint8_t pushback_kind;  // +392: from the hit record
  uint8_t hold_index;  // +393: hold record index, from the hit record
  uint8_t element_running;  // +394: element effect kind now running
  uint8_t down_kind;  // +395: from the hit record
  uint8_t reaction_state;  // +396
  uint8_t no_turn;  // +397: while the opponent has it set this player does not turn
  uint8_t ko_pause;  // +398: written by the damage code; first pause of the KO slow motion
  uint8_t state_399;  // +399: move and reaction state, cleared by pl_to_clr
  uint8_t step_countdown;  // +400: jump take-off, air guard
  uint8_t hits_landed;  // +401: hits landed in the fight
  uint8_t reaction_402[4];  // +402: reaction state; +405 element kind of the reaction
  uint8_t variant;  // +406: character variant flag
  union {
    uint8_t state_407;  // +407: move and reaction state, cleared by pl_to_clr
    uint8_t cpu_guard_hint;  // +407 in the move code: a CPU opponent guards while set
  };
  union {
    uint8_t air_step;  // +408: step byte of the air attacks
    uint8_t attack_attribute;  // +408 in the move code: 1 for air specials, the defender guards crouching
  };
  uint8_t state_409;  // +409: move and reaction state, cleared by pl_to_clr
  uint8_t dizzy_pending;  // +410
  uint8_t pushing;  // +411: the push boxes touch
  uint8_t roll_mark;  // +412: set on the opponent every frame of a roll, on the player by MAX activation
  uint8_t hit_type;  // +413: cleared by hit_type_clr
  uint8_t stun;  // +414: stun points
  uint8_t piyo;  // +415: pl_piyo_tbl[character]
  uint8_t state_416;  // +416: move and reaction state, cleared by pl_to_clr
  uint8_t crush_417;  // +417: cleared together with +418
  uint8_t crush_stun;  // +418: guard-crush stun timer: guard blocked while nonzero
  uint8_t countdown_419;  // +419: countdown byte
  union {
    uint8_t cc_flash;  // +420: custom-combo flash
    uint8_t super_freeze;  // +420 in the move code: a super's flash freezes the other player
  };
  uint8_t reaction_end;  // +421: cleared each frame by player_move
  uint8_t reaction_end2;  // +422: reaction-end flag
  uint8_t guard_delay;  // +423: guard-crush gauge: frames before the refill starts
  int8_t guard_size;  // +424: guard-crush gauge: size
  int8_t guard_value;  // +425: guard-crush gauge: value, negative when crushed
  uint8_t guard_refill;  // +426: guard-crush gauge: frames to the next refill point
  union {
    uint8_t rolls;  // +427: roll counter
    uint8_t cancel_count;  // +427 in the attack code: cancels left of the current normal attack
  };
  uint8_t dash_forward_seen;  // +428: forward-dash command seen this frame
  uint8_t dash_back_seen;  // +429: back-dash command seen this frame
  uint8_t fall_attack;  // +430: a registered attack started in a fall
  uint8_t attacking;  // +431: an attack of this player is in progress
  int8_t lying_frames;  // +432
  uint8_t state_433;  // +433: move and reaction state, cleared by pl_to_clr
  uint8_t scroll_hold;  // +434: non-zero holds the screen scroll
  int8_t pushback_steps;  // +435: push-back step counter
  union {
    uint8_t state_436;  // +436: move and reaction state, cleared by pl_to_clr
    uint8_t intro_state;  // +436 in the move code: cleared when an intro ends
  };
  union {
    uint8_t clear_437;  // +437: cleared by modes 0x07 and 0x08
    uint8_t chained;  // +437 in the move code: the normal was entered by a chain
  };
  uint8_t opponent_side;  // +438: 1 when the opponent stands at larger x
  uint8_t crouching;  // +439
  uint8_t clear_440;  // +440: cleared at the set-up
  uint8_t throw_ranges[4];  // +441: nage_no_tbl[character]
  uint8_t countdown_445[6];  // +445: decremented each frame
  uint8_t gap451[3];
  uint8_t countdown_454[6];  // +454: decremented each frame; +457, +459 cleared during a just defend
  uint8_t draw_lock;  // +460: keeps +510 from being recomputed
  uint8_t step_461;  // +461: step state, cleared by pl_to_clr
  uint8_t countdown_462;  // +462: decremented each frame
  uint8_t hit_snapshot[3];  // +463..+465: routine, mode and step before the hit
  union {
    uint8_t state_466;  // +466: move and reaction state, cleared by pl_to_clr
    uint8_t caught_or_out;  // +466 in the move code: set on a player knocked out, caught or thrown
  };
  uint8_t pushback_taken;  // +467: push-back step taken
  uint8_t lying;  // +468: lying flag
  uint8_t guard_cancel;  // +469: set by a guard cancel, cleared by the battle signs
  union {
    uint8_t clear_470;  // +470: cleared at the set-up
    uint8_t live_shells;  // +470 in the move code: this player's live shells
  };
  uint8_t groove;  // +471: 0-7, copy of +1324
  int8_t blocking;  // +472: positive a blocking, negative a just defend; cleared by the signs
  uint8_t win_random;  // +473: 0-5, drawn when the round-end check sends the player to routine 4
  uint8_t rolls2;  // +474: roll counter
  uint8_t shake;  // +475: shake counter
  uint8_t throw_kind;  // +476
  uint8_t cpu_difficulty;  // +477: CPU level 0-31, the difficulty points / 8
  uint8_t escape_block;  // +478: throw-escape block flag
  uint8_t fall_attack2;  // +479: a registered attack started in a fall
  uint8_t edge_pushed;  // +480: screen edge the player is pushed against
  uint8_t sex;  // +481: pl_sex_tbl[character]
  int16_t groove_gauge;  // +482
  uint8_t charge_484;  // +484: cleared when the gauge charge starts
  uint8_t groove_props[4];  // +485..+488: groove properties
  uint8_t groove_kind;  // +489: groove property: its kind 0..5, 255 none
  uint8_t groove_props490[10];  // +490..+499: groove properties
  uint8_t state_500;  // +500: move and reaction state, cleared by pl_to_clr
  int8_t throw_draw;  // +501: draw request of a throw
  uint8_t state_502;  // +502: no stun build-up on the opponent while set
  uint8_t ko_sequence;  // +503: 0 none, 1 KO sound, 2 knock-out registered, 3 slow motion, 4 KO voice
  uint8_t attack_stance;  // +504: 0 standing, 1 crouching, 2 airborne
  uint8_t attack_kind;  // +505: 0 punch, nonzero kick
  uint8_t state_506;  // +506: move and reaction state, cleared by pl_to_clr
  uint8_t step_507;  // +507: step state byte
  int16_t step_timer;  // +508: take-off, landing lag, parry freeze, dizzy
  uint16_t draw_priority;  // +510
  uint16_t special_no;  // +512: special move number
  int16_t distance;  // +514: to the opponent
  uint16_t stored_presses;  // +516: presses stored during hit-stop and parry
  int16_t input_copy;  // +518: copy of the facing-relative input word
  int16_t max_timer;  // +520: nonzero while MAX is active
  int16_t stun_decay;  // +522: stun decay timer
  int16_t shake_offset;  // +524: -1, 0 or +1
  int16_t floor_y;  // +526: y integer part of the start position
  int16_t anim_group;  // +528: current animation group
  uint8_t ko_voice_frames;  // +530: frames to the KO voice
  uint8_t state_531;  // +531: move and reaction state, cleared by pl_to_clr
  int16_t contact_centre[4];  // +532: attack x, hurt x, attack y, hurt y of the last box test
  int16_t contact_box[3][4];  // +540: per hurt box 0-2: attack x, attack y, hurt x, hurt y
  int16_t hit_choice[3];  // +564: per hurt box 0-2: |dx| + |dy| of the contact, -1 none
  int16_t cc_subcounter;  // +570: sub-counter of the custom-combo timer
  uint32_t anim_no;  // +572: current animation number
  uint8_t gap576[4];
  uint8_t state_580;  // +580: move and reaction state, cleared by pl_to_clr
  uint8_t cc_jump_check;  // +581: read by the custom-combo jump-attack check
  int16_t vitality_threshold;  // +582: 3/10 of the maximum
  uint8_t gauge_counter;  // +584: gauge drain and charge counter
  uint8_t state_585;  // +585: while set, a new reaction keeps the invincibility bytes
  uint8_t countdown_586[2];  // +586: decremented each frame
  int16_t mark_x;  // +588: hit mark position x
  int16_t mark_y;  // +590: hit mark position y
  uint8_t guard_special;  // +592: set by parries, just defends and counters
  int8_t recovery_593;  // +593: positive or negative asks for a recovery sign
  uint8_t sign_594;  // +594: asks for sign kind 1
  uint8_t win_lose_595;  // +595: written by the win and lose steps
  uint8_t parry_596;  // +596: cleared in every frame of a parry
  uint8_t countdown_597;  // +597: decremented each frame
  uint8_t guard_crush_setting;  // +598: copy of the side's guard-crush setting
  uint8_t guard_tries;  // +599: cleared by the guard, parry and just-defend tests
  CMD_REC common_cmd[12];  // +600: the system commands' records (dashes, super jump, pairs)
  CMD_REC start_cmd;  // +696: only +701, the start-button check's report counter, is used
  CMD_REC char_cmd[24];  // +704: the character's command records
  int16_t zero_896;  // +896: 0 after the set-up
  uint8_t gap898[2];
  uint32_t rates[5];  // +900: jump, walk, dash, roll and run rates
  uint32_t zero_920;  // +920: the attack-box record that hit this frame, 0 none
  uint32_t hit_by;  // +924: the work that hit this frame
  uint32_t anim_groups;  // +928: the character's animation group list
  uint32_t frame_attr;  // +932: the current frame's attribute entry
  uint32_t frame_attrs;  // +936: the character's frame attribute table
  uint32_t registered_work;  // +940: the work object last registered by the player's move
  uint32_t opponent;  // +944: the other side's PLW
  uint8_t gap948[12];
  uint8_t char_work[40];  // +960: work bytes of the character's own moves
  uint8_t gap1000[168];
  // The CPU script reader's fields (+1168..+1223).
  uint8_t cpu_loaded;  // +1168: 0 the stance loads its script when it next runs, 1 loaded
  uint8_t cpu_reading_done;  // +1169: 0 the stance reads when it next runs, 1 an action runs
  uint8_t cpu_action;  // +1170: action family; set with +1171 as one 16-bit store
  uint8_t cpu_action_kind;  // +1171: action kind within the family
  uint8_t cpu_stance;  // +1172: 0 wait, 1 attack, 2 avoid, 3 watch
  uint8_t cpu_level;  // +1173: script level 0-3
  int16_t cpu_reset_kind;  // +1174: header word of the current script
  uint16_t cpu_word;  // +1176: current instruction word
  uint16_t cpu_operand;  // +1178: last word operand an operation kept
  uint16_t cpu_jump_control;  // +1180: a jump's control word (timing mode, triangle request, direction)
  uint16_t cpu_jump_param;  // +1182: a jump's attack parameter (wait, distance or height window)
  uint8_t cpu_jump_mode;  // +1184: the control word's low seven bits
  uint8_t cpu_direction;  // +1185: bit 3 of the attack word, the direction the script wants
  uint8_t gap1186[1];
  uint8_t cpu_row;  // +1187: offset of the player's choice row in attack and avoid blocks
  uint8_t gap1188[1];
  uint8_t cpu_if_depth;  // +1189
  uint8_t cpu_1190;  // +1190
  uint8_t cpu_flags;  // +1191: set and cleared by the flag operations
  int16_t cpu_saved_reset_kind;  // +1192: restored into +1174 on the return to the level script
  int16_t cpu_timer;  // +1194: action timer, kept within 0..255
  uint8_t cpu_watch_script;  // +1196
  uint8_t cpu_choice;  // +1197: the last attack choice byte
  uint8_t cpu_attack_flag;  // +1198: 1 while a chained normal attack waits for its hit
  uint8_t gap1199[1];
  uint8_t cpu_attack_bits;  // +1200: written by the attack word decoding
  uint8_t cpu_avoid_lock;  // +1201: while set the actions do not switch to the avoid stance
  uint8_t cpu_switch_depth;  // +1202
  uint8_t gap1203[1];
  // +1204: saved read position of stances 0-3; the player set-up starts them as copies of the
  // character data's +32..+44 words.
  uint32_t cpu_saved_pos[4];
  uint32_t cpu_read_pos;  // +1220: module address of the next instruction word
  uint32_t cpu_script_start;  // +1224: the wait script's first instruction after a reset to it
  int16_t participation;  // +1228: 1 playing, 2 continue, 3 entry
  uint8_t name_step;  // +1230: name-entry step or letter position
  uint8_t name_shown;  // +1231: entered name visible (blink)
  int16_t continue_count;  // +1232
  int16_t continue_frames;  // +1234: frames of the current count
  int16_t name_cursor;  // +1236: name-entry letter 0-49
  int16_t blink_timer;  // +1238
  uint8_t side_bit;  // +1240: 1 or 2
  uint8_t continues;  // +1241: continue count
  uint8_t new_player;  // +1242: 1 once the game-over message has emptied the side
  uint8_t wins;  // +1243: win count
  uint8_t gap1244[8];
  int32_t clear_bonus;  // +1252: clear-bonus total
  uint32_t saved_score;  // +1256: a saved score of the run
  uint32_t psw;  // +1260: the side's Psw record
  uint32_t csw;  // +1264: the side's Csw record
  uint16_t lever_face[6];  // +1268: facing-relative input words (lever_current ... lever_changed)
  uint16_t lever_opponent[6];  // +1280: opponent-relative input words
  uint16_t lever_raw[6];  // +1292: raw input words
  int16_t vitality_max_27;  // +1304: maximum vitality of game modes 2 and 7
  uint8_t extra_stage;  // +1306: copied to SYSTEM_WORK +383 at stage start
  uint8_t gap1307[1];
  uint8_t team_char[4];  // +1308: the team's character ids
  uint8_t team_colour[4];  // +1312: the team's colours
  uint8_t team_order[4];  // +1316: the team's order
  uint8_t team_extra[4];  // +1320: the team's extra bytes
  uint8_t team_groove;  // +1324: groove
  uint8_t team_count;  // +1325: team members
  uint8_t team_member;  // +1326: current member
  uint8_t stages_cleared;  // +1327
  uint32_t score;  // +1328
  int16_t groove_carried;  // +1332: groove gauge carried over
  int16_t vitality_carried;  // +1334: vitality carried over
  uint8_t draw_1336;  // +1336: Rnd & 7 at game start
  uint8_t draw_1337;  // +1337: Rnd & 7 at game start
  uint8_t line_choice;  // +1338
  uint8_t sign_1339;  // +1339: written by the battle signs
  uint8_t rounds_won;  // +1340: rounds won in the match
  int8_t face_variant;  // +1341
  int16_t vitality_restore;  // +1342: vitality still to restore (survival)
  int16_t speech_timer;  // +1344: frames the speech window still shows
  uint8_t speech_no;  // +1346: speech message 1-6, 0 none
  uint8_t arcade_state[3];  // +1347: bit 0 of +1349 set for a human player when time runs out
  int16_t survival_wins;  // +1350: win count of survival
  uint8_t side_no;  // +1352: 0 player 1, 1 player 2 (read signed by the drawing code)
  uint8_t cpu;  // +1353: CPU-controlled when nonzero
  uint8_t sel_char;  // +1354: selected character
  uint8_t side_flags;  // +1355: bit 0x10: vitality carried over in game mode 1
  uint32_t char_data_start;  // +1356: the loaded character data
  uint8_t survival_place;  // +1360: ranking place in survival, 10 not ranked
  uint8_t game_over[2];  // +1361: set by the game-over step
  uint8_t name_letters;  // +1363: ranking-name letters set, bits 0-2
  uint8_t clear_1364;  // +1364: cleared by the set-up of character 0x1e
  uint8_t gap1365[1];
  int16_t gauge_hold;  // +1366: 120 when super_calc lowers the gauge with SYSTEM_WORK +304 + side set
  uint8_t gap1368[12];
  uint8_t sel_colour;  // +1380: selected colour number
  uint8_t side_vitality_level;  // +1381: vitality level of the side
  uint8_t gap1382[2];
  uint8_t result_team[4];  // +1384: result record: team characters, '0' for no member
  uint8_t gap1388[1];
  uint8_t result_groove;  // +1389
  uint8_t continue_1390;  // +1390: cleared when a continue starts
  uint8_t rank_boss;  // +1391: boss mark of the result
  uint8_t rank_name[4];  // +1392: three letters and an end mark
  int32_t result_score;  // +1396: result record: score (the game-over screen's groove points)
  uint32_t result_time;  // +1400: result record: play time
  int32_t rank_rule;  // +1404: 1 when the game's rules were away from their defaults
  int16_t result_wins;  // +1408: result record: survival wins
  uint8_t gap1410[78];
};

static_assert(sizeof(PLW) == plw_size);
static_assert(offsetof(PLW, round_flag) == 320);
static_assert(offsetof(PLW, countdown_321) == 321);
static_assert(offsetof(PLW, strength) == 322);
static_assert(offsetof(PLW, hit_bits) == 323);
static_assert(offsetof(PLW, vitality) == 324);
static_assert(offsetof(PLW, vitality_round) == 326);
static_assert(offsetof(PLW, vitality_max) == 328);
static_assert(offsetof(PLW, step_331) == 331);
static_assert(offsetof(PLW, step_332) == 332);
static_assert(offsetof(PLW, hits_spent) == 332);
static_assert(offsetof(PLW, hit_stop) == 333);
static_assert(offsetof(PLW, hit_stop_still) == 334);
static_assert(offsetof(PLW, evasion) == 335);
static_assert(offsetof(PLW, throw_relation) == 338);
static_assert(offsetof(PLW, step_339) == 339);
static_assert(offsetof(PLW, attack_result) == 339);
static_assert(offsetof(PLW, airborne) == 343);
static_assert(offsetof(PLW, airborne_prev) == 344);
static_assert(offsetof(PLW, jump_kind) == 345);
static_assert(offsetof(PLW, cc_timer) == 346);
static_assert(offsetof(PLW, vitality_level) == 348);
static_assert(offsetof(PLW, clear_349) == 349);
static_assert(offsetof(PLW, move_priority) == 350);
static_assert(offsetof(PLW, counter_hit) == 351);
static_assert(offsetof(PLW, box_tables) == 352);
static_assert(offsetof(PLW, box_sets) == 372);
static_assert(offsetof(PLW, box_set) == 376);
static_assert(offsetof(PLW, state_381) == 381);
static_assert(offsetof(PLW, round_result) == 384);
static_assert(offsetof(PLW, reaction_385) == 385);
static_assert(offsetof(PLW, shell_hit) == 386);
static_assert(offsetof(PLW, air_reactions) == 387);
static_assert(offsetof(PLW, reaction_388) == 388);
static_assert(offsetof(PLW, push_direction) == 389);
static_assert(offsetof(PLW, damage_mode) == 390);
static_assert(offsetof(PLW, hit_kind) == 391);
static_assert(offsetof(PLW, pushback_kind) == 392);
static_assert(offsetof(PLW, hold_index) == 393);
static_assert(offsetof(PLW, element_running) == 394);
static_assert(offsetof(PLW, down_kind) == 395);
static_assert(offsetof(PLW, reaction_state) == 396);
static_assert(offsetof(PLW, no_turn) == 397);
static_assert(offsetof(PLW, ko_pause) == 398);
static_assert(offsetof(PLW, state_399) == 399);
static_assert(offsetof(PLW, step_countdown) == 400);
static_assert(offsetof(PLW, hits_landed) == 401);
static_assert(offsetof(PLW, reaction_402) == 402);
static_assert(offsetof(PLW, variant) == 406);
static_assert(offsetof(PLW, state_407) == 407);
static_assert(offsetof(PLW, cpu_guard_hint) == 407);
static_assert(offsetof(PLW, air_step) == 408);
static_assert(offsetof(PLW, attack_attribute) == 408);
static_assert(offsetof(PLW, state_409) == 409);
static_assert(offsetof(PLW, dizzy_pending) == 410);
static_assert(offsetof(PLW, pushing) == 411);
static_assert(offsetof(PLW, roll_mark) == 412);
static_assert(offsetof(PLW, hit_type) == 413);
static_assert(offsetof(PLW, stun) == 414);
static_assert(offsetof(PLW, piyo) == 415);
static_assert(offsetof(PLW, state_416) == 416);
static_assert(offsetof(PLW, crush_417) == 417);
static_assert(offsetof(PLW, crush_stun) == 418);
static_assert(offsetof(PLW, countdown_419) == 419);
static_assert(offsetof(PLW, cc_flash) == 420);
static_assert(offsetof(PLW, super_freeze) == 420);
static_assert(offsetof(PLW, reaction_end) == 421);
static_assert(offsetof(PLW, reaction_end2) == 422);
static_assert(offsetof(PLW, guard_delay) == 423);
static_assert(offsetof(PLW, guard_size) == 424);
static_assert(offsetof(PLW, guard_value) == 425);
static_assert(offsetof(PLW, guard_refill) == 426);
static_assert(offsetof(PLW, rolls) == 427);
static_assert(offsetof(PLW, cancel_count) == 427);
static_assert(offsetof(PLW, dash_forward_seen) == 428);
static_assert(offsetof(PLW, dash_back_seen) == 429);
static_assert(offsetof(PLW, fall_attack) == 430);
static_assert(offsetof(PLW, attacking) == 431);
static_assert(offsetof(PLW, lying_frames) == 432);
static_assert(offsetof(PLW, state_433) == 433);
static_assert(offsetof(PLW, scroll_hold) == 434);
static_assert(offsetof(PLW, pushback_steps) == 435);
static_assert(offsetof(PLW, state_436) == 436);
static_assert(offsetof(PLW, intro_state) == 436);
static_assert(offsetof(PLW, clear_437) == 437);
static_assert(offsetof(PLW, chained) == 437);
static_assert(offsetof(PLW, opponent_side) == 438);
static_assert(offsetof(PLW, crouching) == 439);
static_assert(offsetof(PLW, clear_440) == 440);
static_assert(offsetof(PLW, throw_ranges) == 441);
static_assert(offsetof(PLW, countdown_445) == 445);
static_assert(offsetof(PLW, countdown_454) == 454);
static_assert(offsetof(PLW, draw_lock) == 460);
static_assert(offsetof(PLW, step_461) == 461);
static_assert(offsetof(PLW, countdown_462) == 462);
static_assert(offsetof(PLW, hit_snapshot) == 463);
static_assert(offsetof(PLW, state_466) == 466);
static_assert(offsetof(PLW, caught_or_out) == 466);
static_assert(offsetof(PLW, pushback_taken) == 467);
static_assert(offsetof(PLW, lying) == 468);
static_assert(offsetof(PLW, guard_cancel) == 469);
static_assert(offsetof(PLW, clear_470) == 470);
static_assert(offsetof(PLW, live_shells) == 470);
static_assert(offsetof(PLW, groove) == 471);
static_assert(offsetof(PLW, blocking) == 472);
static_assert(offsetof(PLW, win_random) == 473);
static_assert(offsetof(PLW, rolls2) == 474);
static_assert(offsetof(PLW, shake) == 475);
static_assert(offsetof(PLW, throw_kind) == 476);
static_assert(offsetof(PLW, cpu_difficulty) == 477);
static_assert(offsetof(PLW, escape_block) == 478);
static_assert(offsetof(PLW, fall_attack2) == 479);
static_assert(offsetof(PLW, edge_pushed) == 480);
static_assert(offsetof(PLW, sex) == 481);
static_assert(offsetof(PLW, groove_gauge) == 482);
static_assert(offsetof(PLW, charge_484) == 484);
static_assert(offsetof(PLW, groove_props) == 485);
static_assert(offsetof(PLW, groove_kind) == 489);
static_assert(offsetof(PLW, groove_props490) == 490);
static_assert(offsetof(PLW, state_500) == 500);
static_assert(offsetof(PLW, throw_draw) == 501);
static_assert(offsetof(PLW, state_502) == 502);
static_assert(offsetof(PLW, ko_sequence) == 503);
static_assert(offsetof(PLW, attack_stance) == 504);
static_assert(offsetof(PLW, attack_kind) == 505);
static_assert(offsetof(PLW, state_506) == 506);
static_assert(offsetof(PLW, step_507) == 507);
static_assert(offsetof(PLW, step_timer) == 508);
static_assert(offsetof(PLW, draw_priority) == 510);
static_assert(offsetof(PLW, special_no) == 512);
static_assert(offsetof(PLW, distance) == 514);
static_assert(offsetof(PLW, stored_presses) == 516);
static_assert(offsetof(PLW, input_copy) == 518);
static_assert(offsetof(PLW, max_timer) == 520);
static_assert(offsetof(PLW, stun_decay) == 522);
static_assert(offsetof(PLW, shake_offset) == 524);
static_assert(offsetof(PLW, floor_y) == 526);
static_assert(offsetof(PLW, anim_group) == 528);
static_assert(offsetof(PLW, ko_voice_frames) == 530);
static_assert(offsetof(PLW, state_531) == 531);
static_assert(offsetof(PLW, contact_centre) == 532);
static_assert(offsetof(PLW, contact_box) == 540);
static_assert(offsetof(PLW, hit_choice) == 564);
static_assert(offsetof(PLW, cc_subcounter) == 570);
static_assert(offsetof(PLW, anim_no) == 572);
static_assert(offsetof(PLW, state_580) == 580);
static_assert(offsetof(PLW, cc_jump_check) == 581);
static_assert(offsetof(PLW, vitality_threshold) == 582);
static_assert(offsetof(PLW, gauge_counter) == 584);
static_assert(offsetof(PLW, state_585) == 585);
static_assert(offsetof(PLW, countdown_586) == 586);
static_assert(offsetof(PLW, mark_x) == 588);
static_assert(offsetof(PLW, mark_y) == 590);
static_assert(offsetof(PLW, guard_special) == 592);
static_assert(offsetof(PLW, recovery_593) == 593);
static_assert(offsetof(PLW, sign_594) == 594);
static_assert(offsetof(PLW, win_lose_595) == 595);
static_assert(offsetof(PLW, parry_596) == 596);
static_assert(offsetof(PLW, countdown_597) == 597);
static_assert(offsetof(PLW, guard_crush_setting) == 598);
static_assert(offsetof(PLW, guard_tries) == 599);
static_assert(offsetof(PLW, common_cmd) == 600);
static_assert(offsetof(PLW, start_cmd) == 696);
static_assert(offsetof(PLW, start_cmd.report) == 701);
static_assert(offsetof(PLW, char_cmd) == 704);
static_assert(offsetof(PLW, zero_896) == 896);
static_assert(offsetof(PLW, rates) == 900);
static_assert(offsetof(PLW, zero_920) == 920);
static_assert(offsetof(PLW, hit_by) == 924);
static_assert(offsetof(PLW, anim_groups) == 928);
static_assert(offsetof(PLW, frame_attr) == 932);
static_assert(offsetof(PLW, frame_attrs) == 936);
static_assert(offsetof(PLW, opponent) == 944);
static_assert(offsetof(PLW, registered_work) == 940);
static_assert(offsetof(PLW, char_work) == 960);
static_assert(offsetof(PLW, cpu_loaded) == 1168);
static_assert(offsetof(PLW, cpu_reading_done) == 1169);
static_assert(offsetof(PLW, cpu_action) == 1170);
static_assert(offsetof(PLW, cpu_action_kind) == 1171);
static_assert(offsetof(PLW, cpu_stance) == 1172);
static_assert(offsetof(PLW, cpu_level) == 1173);
static_assert(offsetof(PLW, cpu_reset_kind) == 1174);
static_assert(offsetof(PLW, cpu_word) == 1176);
static_assert(offsetof(PLW, cpu_operand) == 1178);
static_assert(offsetof(PLW, cpu_jump_control) == 1180);
static_assert(offsetof(PLW, cpu_jump_param) == 1182);
static_assert(offsetof(PLW, cpu_jump_mode) == 1184);
static_assert(offsetof(PLW, cpu_direction) == 1185);
static_assert(offsetof(PLW, cpu_row) == 1187);
static_assert(offsetof(PLW, cpu_if_depth) == 1189);
static_assert(offsetof(PLW, cpu_1190) == 1190);
static_assert(offsetof(PLW, cpu_flags) == 1191);
static_assert(offsetof(PLW, cpu_saved_reset_kind) == 1192);
static_assert(offsetof(PLW, cpu_timer) == 1194);
static_assert(offsetof(PLW, cpu_watch_script) == 1196);
static_assert(offsetof(PLW, cpu_choice) == 1197);
static_assert(offsetof(PLW, cpu_attack_flag) == 1198);
static_assert(offsetof(PLW, cpu_attack_bits) == 1200);
static_assert(offsetof(PLW, cpu_avoid_lock) == 1201);
static_assert(offsetof(PLW, cpu_switch_depth) == 1202);
static_assert(offsetof(PLW, cpu_saved_pos) == 1204);
static_assert(offsetof(PLW, cpu_read_pos) == 1220);
static_assert(offsetof(PLW, cpu_script_start) == 1224);
static_assert(offsetof(PLW, participation) == 1228);
static_assert(offsetof(PLW, name_step) == 1230);
static_assert(offsetof(PLW, name_shown) == 1231);
static_assert(offsetof(PLW, continue_count) == 1232);
static_assert(offsetof(PLW, continue_frames) == 1234);
static_assert(offsetof(PLW, name_cursor) == 1236);
static_assert(offsetof(PLW, blink_timer) == 1238);
static_assert(offsetof(PLW, side_bit) == 1240);
static_assert(offsetof(PLW, continues) == 1241);
static_assert(offsetof(PLW, new_player) == 1242);
static_assert(offsetof(PLW, wins) == 1243);
static_assert(offsetof(PLW, clear_bonus) == 1252);
static_assert(offsetof(PLW, saved_score) == 1256);
static_assert(offsetof(PLW, psw) == 1260);
static_assert(offsetof(PLW, csw) == 1264);
static_assert(offsetof(PLW, lever_face) == 1268);
static_assert(offsetof(PLW, lever_opponent) == 1280);
static_assert(offsetof(PLW, lever_raw) == 1292);
static_assert(offsetof(PLW, vitality_max_27) == 1304);
static_assert(offsetof(PLW, extra_stage) == 1306);
static_assert(offsetof(PLW, team_char) == 1308);
static_assert(offsetof(PLW, team_colour) == 1312);
static_assert(offsetof(PLW, team_order) == 1316);
static_assert(offsetof(PLW, team_extra) == 1320);
static_assert(offsetof(PLW, team_groove) == 1324);
static_assert(offsetof(PLW, team_count) == 1325);
static_assert(offsetof(PLW, team_member) == 1326);
static_assert(offsetof(PLW, stages_cleared) == 1327);
static_assert(offsetof(PLW, score) == 1328);
static_assert(offsetof(PLW, groove_carried) == 1332);
static_assert(offsetof(PLW, vitality_carried) == 1334);
static_assert(offsetof(PLW, draw_1336) == 1336);
static_assert(offsetof(PLW, draw_1337) == 1337);
static_assert(offsetof(PLW, line_choice) == 1338);
static_assert(offsetof(PLW, sign_1339) == 1339);
static_assert(offsetof(PLW, rounds_won) == 1340);
static_assert(offsetof(PLW, face_variant) == 1341);
static_assert(offsetof(PLW, vitality_restore) == 1342);
static_assert(offsetof(PLW, speech_timer) == 1344);
static_assert(offsetof(PLW, speech_no) == 1346);
static_assert(offsetof(PLW, arcade_state) == 1347);
static_assert(offsetof(PLW, survival_wins) == 1350);
static_assert(offsetof(PLW, side_no) == 1352);
static_assert(offsetof(PLW, cpu) == 1353);
static_assert(offsetof(PLW, sel_char) == 1354);
static_assert(offsetof(PLW, side_flags) == 1355);
static_assert(offsetof(PLW, char_data_start) == 1356);
static_assert(offsetof(PLW, survival_place) == 1360);
static_assert(offsetof(PLW, game_over) == 1361);
static_assert(offsetof(PLW, name_letters) == 1363);
static_assert(offsetof(PLW, clear_1364) == 1364);
static_assert(offsetof(PLW, gauge_hold) == 1366);
static_assert(offsetof(PLW, sel_colour) == 1380);
static_assert(offsetof(PLW, side_vitality_level) == 1381);
static_assert(offsetof(PLW, result_team) == 1384);
static_assert(offsetof(PLW, result_groove) == 1389);
static_assert(offsetof(PLW, continue_1390) == 1390);
static_assert(offsetof(PLW, rank_name) == 1392);
static_assert(offsetof(PLW, result_score) == 1396);
static_assert(offsetof(PLW, result_time) == 1400);
static_assert(offsetof(PLW, rank_boss) == 1391);
static_assert(offsetof(PLW, rank_rule) == 1404);
static_assert(offsetof(PLW, result_wins) == 1408);

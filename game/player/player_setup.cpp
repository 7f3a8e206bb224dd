// The round set-up of a fighter: its start position and intro routine, and everything that
// depends on the character, the groove and the game mode (animation and box data, vitality,
// groove properties, the gauges); the common reset of move state; the command-record clears.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_cell.h"
#include "game/player/char_frame.h"
#include "game/player/player_calls.h"
#include "game/player/routine_word.h"
#include "game/sound/sound_requests.h"
#include "port/pads/game_pad.h"
#include "port/plugins/rule_hook_call.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/routine_pointer.h"
#include "port/runtime/module_address.h"

namespace {

// Builds a fighter's record for a new round. pl_init clears the old move state, has pl_type_set
// load everything tied to character and groove, then places the fighter and settles its starting
// vitality. Later stages read what earlier ones wrote: box and rate addresses come from the
// character data, the gauge start follows the groove properties, and vitality follows the level
// copied from the side. Guard gauge and groove properties pass through rule hooks that a plugin
// may take over. The reset and command clears can also be called on their own.
constexpr int32_t hook_gc_init = 4;
constexpr int32_t hook_pl_ism_set = 5;
constexpr uint8_t entry_reduced = 64;

int32_t side(const PLW* p) { return static_cast<int8_t>(p->side_no); }
bool last_winner(const PLW* p) { return sys_work()->winner == side(p); }
uint8_t* byte_at(PLW* p, uint32_t offset) { return reinterpret_cast<uint8_t*>(p) + offset; }

// A hooked call with the player as its one argument: the rule module's function when the hook is
// switched on, else the game's default.
void hook_or(int32_t hook, PLW* p, void (*vanilla)(PLW*)) {
  if (!port_rule_hook_set(hook)) {
    vanilla(p);
    return;
  }
  port_rule_hook_run(hook, port_addr(p));
}

// Character data come from the disc: a word that cannot be read reads 0 and is reported.
int32_t data_word(uint32_t address) {
  if (!port_in_module(address, 4)) {
    port_asm_hole("pl_type_set: character data outside module memory");
    return 0;
  }
  int32_t v;
  __builtin_memcpy(&v, port_at<uint8_t>(address), 4);
  return v;
}

void load_character_data(PLW* p) {
  uint32_t rec = p->wk.char_data;
  uint32_t a = static_cast<uint32_t>(data_word(rec + offsetof(CHAR_DATA, anim)));
  uint32_t b = static_cast<uint32_t>(data_word(rec + offsetof(CHAR_DATA, boxes)));
  // The words at b, b + 4 and b + 8 are offsets from b, and so are the entries of the table found
  // through b + 8. With b at 0x1000 and 0x40 stored at b + 8, the table is at 0x1040; a first
  // entry of 0x200 then makes box_tables[0] 0x1200, not 0x1240.
  uint32_t x = b + static_cast<uint32_t>(data_word(b + 8));
  for (uint32_t i = 0; i < char_box_table_count; i++) {
    p->box_tables[i] = b + static_cast<uint32_t>(data_word(x + 4 * i));
  }
  // The base and the current pointer start out equal, as do frame_attrs and frame_attr below.
  p->box_sets = p->box_set = b + static_cast<uint32_t>(data_word(b + 4));
  p->anim_groups = a + static_cast<uint32_t>(data_word(a));
  p->frame_attrs = p->frame_attr = b + static_cast<uint32_t>(data_word(b));
}

// The full gauge a start may ask for, by the gauge kind; `reduced` is the entry-code-64 form.
void full_gauge(PLW* p, int8_t k, bool reduced) {
  switch (k) {
    case 0: super_calc(p, 168); break;
    case 1: super_calc(p, 144); break;
    case 2: super_calc(p, 192); break;
    case 3:
      // pl_type_set can ask for a full gauge twice in one set-up. Testing for the full value first
      // keeps sp_gauge_up_sub from running again when the gauge already stands at 100; kind 5 does
      // the same with 72.
      if (p->groove_gauge != 100) {
        super_calc(p, 100);
        sp_gauge_up_sub(p);
      }
      break;
    case 4:
      if (!reduced || p->max_timer == 0) {
        super_calc(p, 216);
      } else if (p->groove_gauge <= 215) {
        p->groove_gauge = 216;
        pl_gauge_max_sd(p);
        pl_n_stock_sd(p);
      }
      break;
    case 5:
      if (p->groove_gauge != 72) {
        super_calc(p, 72);
        sp_gauge_up_sub(p);
      }
      break;
    default: break;
  }
}

// The groove gauge carried over from the last round, where the gauge kind keeps it.
void start_gauge(PLW* p, int8_t k) {
  SYSTEM_WORK* s = sys_work();
  bool carried;
  switch (k) {
    case 0:
    case 1:
    case 2:
    case 4: carried = true; break;
    case 3: carried = last_winner(p); break;
    // Kind 5 carries the gauge for the last winner, for any odd match format, or in game mode 1.
    case 5: carried = last_winner(p) || (s->match_format & 1) != 0 || s->game_mode == 1; break;
    case -1: carried = false; break;
    // An unlisted kind leaves the gauge as it was, unlike -1, which sets it to 0.
    default: return;
  }
  p->groove_gauge = carried ? p->groove_carried : 0;
}

// Maximum vitality: the character's base, the human handicaps of three characters, then the
// side's level. 32-bit arithmetic, quotients truncated, each result stored as s16.
void set_vitality(PLW* p) {
  int32_t v = pl_char_entry(pl_vital_tbl, p);
  p->vitality_max = static_cast<int16_t>(v);
  // The handicap replaces v, so the level below builds on the reduced figure. A base of 1000 for a
  // human 0x2e becomes 600, and level 3 then gives 7 * 600 / 5 = 840. A CPU player skips this and
  // would get 1400.
  if (p->cpu == 0) {
    uint8_t c = p->wk.char_id;
    if (c == 0x2e) v = static_cast<int16_t>(3 * v / 5);
    if (c == 0x2d) v = static_cast<int16_t>(v / 2);
    if (c == 0x0f || c == 0x1f) v = static_cast<int16_t>(4 * v / 5);
    p->vitality_max = static_cast<int16_t>(v);
  }
  switch (p->vitality_level) {
    case 0: p->vitality_max = static_cast<int16_t>(4 * v / 5); break;
    case 1:
      if (sys_work()->match_format == 2) p->vitality_max = static_cast<int16_t>(4 * v / 5);
      break;
    case 2: p->vitality_max = static_cast<int16_t>(117 * v / 100); break;
    case 3: p->vitality_max = static_cast<int16_t>(7 * v / 5); break;
    default: break;
  }
  // Taken after the level, so it is three tenths of the final maximum: 840 gives 252.
  p->vitality_threshold = static_cast<int16_t>(3 * p->vitality_max / 10);
  if (sys_work()->entry_code == entry_reduced) p->vitality = p->vitality_threshold;
}

// pl_to_clr's clears, by offset and width.
struct clear_field {
  uint16_t offset;
  uint8_t width;
};
// These are raw byte positions in PLW, so moving a field of that record means changing this list
// too. Some two-byte entries sit at odd offsets, which is why the clear goes through memset rather
// than a typed store.
constexpr clear_field to_clr_fields[] = {
    {331, 1}, {332, 1}, {335, 1}, {339, 1}, {343, 1}, {345, 1}, {381, 1}, {387, 1}, {397, 1}, {399, 1},
    {409, 1}, {416, 1}, {420, 1}, {422, 1}, {431, 1}, {460, 1}, {461, 1}, {474, 1}, {478, 1}, {479, 1},
    {500, 1}, {531, 1}, {320, 2}, {349, 2}, {407, 2}, {417, 2}, {433, 2}, {436, 2}, {466, 2}, {501, 2},
    {506, 2}, {516, 2}, {524, 2}, {580, 2}, {402, 4}, {427, 4},
};

constexpr uint32_t char_cmd_offset = 704;
constexpr uint32_t cmd_rec_size = 8;

// Clears the character's command records whose offsets are listed, through pl_com_clr.
template <size_t N>
void clear_records(PLW* p, const uint16_t (&offsets)[N]) {
  for (uint16_t off : offsets) pl_com_clr__as_i32_i32(static_cast<int32_t>(port_addr(p) + off));
}

}  // namespace

extern "C" {

void gc_init(PLW* p) { hook_or(hook_gc_init, p, gc_init_vanilla); }
void pl_ism_set(PLW* p) { hook_or(hook_pl_ism_set, p, pl_ism_set_vanilla); }

int32_t pl_to_clr(PLW* p) {
  // Must run before the opponent is looked at, because the nested pl_to_clr below tests this
  // player's priority.
  for (const clear_field& f : to_clr_fields) memset(byte_at(p, f.offset), 0, f.width);
  PLW* o = port_at<PLW>(p->opponent);
  // An opponent holding move priority (a throw) is let go and put back to neutral on its floor;
  // this player's priority is cleared above, so the opponent's own reset stops there.
  if (p->opponent != 0 && o->move_priority != 0) {
    // The routine and priority are put back before the nested reset, and the floor position is set
    // again once the neutral animation is in place.
    pl_routine_set(o, 0, 0, 0);
    o->move_priority = 0;
    land_pos_set(o);
    pl_to_clr(o);
    o->crouching = 0;
    pl_char_set(o, 0, 0);
    land_pos_set(o);
  }
  // Only these two characters lose cells of char_work here; for the others its contents outlive
  // the reset.
  if (p->wk.char_id == 0x08) {
    p->char_work[2] = 0;
    p->char_work[3] = 0;
  } else if (p->wk.char_id == 0x05) {
    p->char_work[3] = 0;
  }
  return 0;
}

int32_t pl_command_clr(PLW* p) {
  // 24 records of 8 bytes cover +704 to +895 and stop just short of the field at +896.
  memset(byte_at(p, char_cmd_offset), 0, 24 * cmd_rec_size);
  return 0;
}

int32_t pl18_command_clr(PLW* p) {
  // Not a full run: the records at 736, 792 and 808 are left alone, as is everything past 816, so
  // progress held there survives.
  static const uint16_t records[] = {704, 712, 720, 728, 744, 752, 760, 768, 776, 784, 800, 816};
  clear_records(p, records);
  return 0;
}

int32_t pl20_command_clr(PLW* p) {
  // Leaves out the record at 744 and those after 768.
  static const uint16_t records[] = {704, 712, 720, 728, 736, 752, 760, 768};
  clear_records(p, records);
  return 0;
}

void pl_ism_set_vanilla(PLW* p) {
  // Rows: +485 .. +499 for grooves 0-5.
  static const int8_t fixed[15][6] = {
      {1, 1, 1, -1, -1, -1}, {0, 1, 0, 0, 1, 1}, {1, 0, 1, 1, 0, 0}, {1, 1, 0, -1, 1, 0}, {0, 1, 2, 3, 4, 5},
      {0, 0, 0, 0, 0, 0},    {0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 0},  {0, 0, 1, 1, 1, 1},
      {0, 0, 0, 0, 0, 0},    {0, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 0},  {0, 0, 0, 0, 0, 0},
  };
  uint8_t g = p->groove;
  uint8_t* f = byte_at(p, 485);
  if (g <= 5) {
    // The row is the byte, the column the groove: groove 3 gets 3 at +489 from row 4. A -1 is
    // stored as 255, so row 0 gives grooves 3 to 5 the run value at +485.
    for (int i = 0; i < 15; i++) f[i] = static_cast<uint8_t>(fixed[i][g]);
    // Character 0x0e gets this property in grooves 0 to 5 whatever the table says; the editable
    // grooves below do not force it.
    if (p->wk.char_id == 0x0e) f[490 - 485] = 1;
    return;
  }
  // Grooves 6 and 7 are the editable ones. A higher number leaves all fifteen bytes untouched.
  if (g > 7) return;
  SYSTEM_WORK* s = sys_work();
  // Two slots per side: side 0 uses 0 and 1, side 1 uses 2 and 3. Side 1 with groove 7 therefore
  // reads slot 3.
  uint32_t e = 2u * static_cast<uint32_t>(side(p)) + (g - 6u);
  uint32_t w = s->edit_groove_flags[e];
  uint8_t kind = s->edit_groove_kind[e];
  auto bit = [w](int n) { return static_cast<uint8_t>((w >> n) & 1); };
  // Folds two flag bits into one byte: 1 for the first, 0xFF for the second, 0 for neither. The
  // first wins if both are set.
  auto either = [w](int plus, int minus) { return static_cast<uint8_t>((w >> plus) & 1 ? 1 : (w >> minus) & 1 ? 0xFF : 0); };
  f[485 - 485] = either(6, 7);
  f[486 - 485] = bit(15);
  f[487 - 485] = bit(14);
  f[488 - 485] = either(8, 9);
  // 0xFF reads as -1 when taken as a signed byte.
  f[489 - 485] = kind == 6 ? 0xFF : kind;
  f[490 - 485] = bit(2);
  f[491 - 485] = bit(0);
  f[492 - 485] = bit(1);
  f[493 - 485] = bit(12);
  f[494 - 485] = bit(13);
  f[495 - 485] = bit(5);
  f[496 - 485] = bit(4);
  f[497 - 485] = bit(10);
  f[498 - 485] = bit(11);
  f[499 - 485] = bit(3);
}

int32_t pl_type_set(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  int32_t sd = side(p);
  // Copied first, because pl_ism_set picks its properties by groove and set_vitality scales by
  // level.
  p->groove = p->team_groove;
  p->vitality_level = p->side_vitality_level;

  load_character_data(p);
  p->wk.wide_flag = pl_char_entry(pl_square_tbl, p);
  p->wk.scale_x = p->wk.scale_y = p->wk.scale_z = 1.0f;
  p->rates[0] = pl_char_entry(jump_rate_tbl, p);
  p->rates[1] = pl_char_entry(walk_rate_tbl, p);
  p->rates[2] = pl_char_entry(dash_rate_tbl, p);
  p->rates[3] = pl_char_entry(escape_rate_tbl, p);
  p->rates[4] = pl_char_entry(run_rate_tbl, p);
  p->zero_920 = 0;

  hit_keeper[sd] = p->box_tables[4];
  p->cpu_stance = 0;
  memset(&p->cpu_loaded, 0, 4);  // +1168..+1171
  uint8_t* keep = sd == 0 ? keep_p1 : keep_p2;
  memset(keep, 0, 6);

  for (uint32_t i = 0; i < 4; i++) {
    p->cpu_saved_pos[i] = static_cast<uint32_t>(data_word(p->wk.char_data + offsetof(CHAR_DATA, words) + 4 * i));
  }

  land_pos_set(p);
  pl_to_clr(p);

  p->ko_voice_frames = 0;
  p->ko_sequence = 0;
  p->variant = 0;
  p->zero_896 = 0;
  p->crouching = 0;
  p->wk.set_up = 1;
  p->anim_no = 0;
  p->input_copy = 0;
  memset(byte_at(p, 504), 0, 2);  // a 16-bit store: the attack kind +505 goes with it
  p->anim_group = 0;
  p->wk.roll = 0;
  p->strength = 0;
  p->guard_crush_setting = 0;
  p->wk.rgb[2] = 1.0f;
  p->wk.disp_flags = 9;
  p->wk.player_no = p->wk.side = static_cast<uint8_t>(sd);
  p->opponent_side = p->wk.facing = static_cast<uint8_t>(sd ^ 1);
  p->wk.alpha = p->wk.rgb[0] = p->wk.rgb[1] = 1.0f;

  memset(p->common_cmd, 0, sizeof p->common_cmd);
  pl_char_cell_call(pl_sp_clr_jmp, p, "pl_sp_clr_jmp");

  p->jump_kind = 0;
  p->dash_forward_seen = p->dash_back_seen = 0;

  pl_ism_set(p);

  // Read only after pl_ism_set has filled in the groove properties, and taken as signed so that -1
  // can match in start_gauge.
  int8_t k = static_cast<int8_t>(p->groove_kind);
  start_gauge(p, k);
  // Cleared before the gauge requests, because full_gauge tests it for kind 4 in the reduced form.
  p->max_timer = 0;
  if (s->gauge_rule[sd] == 1) full_gauge(p, k, false);

  p->element_running = 0;
  p->reaction_402[3] = 0;
  p->reaction_end = p->reaction_end2 = 0;

  if (s->entry_code == entry_reduced) full_gauge(p, k, true);

  gc_init(p);

  p->state_436 = 1;
  p->piyo = pl_char_entry(pl_piyo_tbl, p);
  p->sex = pl_char_entry(pl_sex_tbl, p);

  set_vitality(p);

  p->fall_attack2 = 0;
  // Four bytes per character, so character 5 takes bytes 20 to 23. An id past the table leaves the
  // old ranges in place.
  if (p->wk.char_id < pl_char_count) memcpy(p->throw_ranges, &nage_no_tbl[4 * p->wk.char_id], 4);
  p->clear_470 = 0;
  p->clear_440 = 0;

  // The character's own set-up comes last, so it finds the common fields filled in and has the
  // final word on them.
  pl_char_cell_call(pl_init_jmp, p, "pl_init_jmp");
  return 0;
}

int32_t pl_init(PLW* p) {
  SYSTEM_WORK* s = sys_work();
  int32_t sd = side(p);
  land_pos_set(p);
  pl_to_clr(p);

  p->wk.live = 1;
  p->wk.rtn[2] = 0;
  p->wk.rtn[0] = 7;
  p->wk.rtn[1] = 0;
  // Leaves phase 0, so step_player runs the state machine from the next step instead of coming
  // back here.
  p->wk.phase++;

  pl_type_set(p);
  ::oni_tbl_set();

  const uint8_t* start = reinterpret_cast<const uint8_t*>(&pl_init_pos_tbl[3 * sd]);
  memcpy(&p->wk.x, start, 8);
  memcpy(&p->wk.z, start + 8, 4);
  // Has to follow the position copy, since the start height becomes the floor.
  p->floor_y = p->wk.y_int;

  pl_action_flag[sd] = 0;
  gp_guard_timer[sd] = 0;
  gp_penalty[sd] = 0;
  gp_hp_max[sd] = 0;
  gp_hp_min[sd] = 0;
  // The gauge timers start from the current round timer rather than from 0.
  gp_jmark_timer[sd] = gp_penalty_timer[sd] = gp_hp_max_timer[sd] = gp_hp_min_timer[sd] = s->round_timer;

  p->reaction_388 = 0;
  p->round_result = 0;
  p->dizzy_pending = 0;

  // The start vitality; the reduced start's threshold vitality of pl_type_set gives way here.
  int16_t v = last_winner(p) ? p->vitality_carried : p->vitality_max;
  p->vitality = p->vitality_round = v;
  if (s->match_format == 1) p->vitality = p->vitality_round = p->vitality_max;
  if (s->game_mode == 1) {
    p->vitality = p->vitality_round = (p->side_flags & 0x10) ? p->vitality_carried : p->vitality_max;
  }
  if ((s->game_mode == 7 || s->game_mode == 2) && !(last_winner(p) && s->rounds_to_win == 0)) {
    // The division comes first and drops the remainder: a maximum of 1001 gives 125 per eighth, so
    // five eighths make 625 and all eight make 1000.
    int32_t w = p->vitality_max / 8 * s->vital_eighths[sd];
    p->vitality_max_27 = p->vitality = p->vitality_round = static_cast<int16_t>(w);
  }

  pl_char_set(p, 0, 0);

  if (s->flag317 != 0) pl_to_normal(p);
  return 0;
}

}  // extern "C"

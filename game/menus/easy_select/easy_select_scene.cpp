// The easy select's scene machine: the body that starts, runs and ends the scene, its five
// phases, the per-side step lists read from the game data, joining, the end and training change
// steps, and the hand-off of the choices to the fight.
#include <string.h>

#include "data_symbols.h"
#include "game/menus/easy_select/easy_select_work.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "game/graphics/screen_work.h"
#include "port/hal/widescreen.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/module_address.h"
#include "port/runtime/table_call.h"

namespace {

constexpr uint32_t all_white = 0xFFFFFFFFu;  // the fades' colour argument -1
constexpr uint32_t type_colour_edit = 4;
constexpr uint32_t type_network = 5;
constexpr uint32_t type_training = 3;
constexpr uint32_t mode_training = 3;
constexpr uint32_t mode_network = 5;
constexpr uint32_t mode_cells = 36;    // esel_mode_tbl: 16 type bytes, then the list cells 4-35
constexpr uint32_t first_list_cell = 4;

// Chain 5 is the one esel_work_set pulls its items from, so this call is what animates them. The
// phases that run after loading call it to keep the board alive through the fades.
void board_frame() {
  Work_move(5);
  GameTransSet(port_slot_of(&draw_dm00));
}

// One shared byte that esel_cng toggles; esel_init_sub and esel_exit clear it, so it starts and
// ends a scene at 0.
uint8_t* train_swap() { return &CS_Train_Work[27]; }

// The slot of the side's current step, or 0 when the type's list address or the cell it reaches
// does not lie on the list cells of esel_mode_tbl.
uint32_t step_slot(uint32_t type, uint32_t step) {
  uint32_t base = port_data_addr_esel_mode_tbl;
  uint32_t list = esel_type_jmp[type & 7];
  uint32_t address = list + 4 * step;
  // Refuses a list that starts before the table, is not on a 4-byte boundary, or whose step
  // address wraps around. For a list at base + 16, step 3 gives base + 28, which is cell 7.
  if (list < base || (list - base) % 4 != 0 || address < list) return 0;
  uint32_t cell = (address - base) / 4;
  if (cell < first_list_cell || cell >= mode_cells) return 0;
  uint32_t slot = esel_mode_tbl[cell];
  return port_slot_valid(slot) ? slot : 0;
}

// The player's team fields as a side starts choosing.
void team_defaults(PLW* p, uint32_t side) {
  // The 255 ends the order after three members.
  static const uint8_t order[4] = {0, 1, 2, 255};
  p->draw_1337 = 0;
  p->side_bit = static_cast<uint8_t>(1u << side);
  p->side_no = static_cast<uint8_t>(side);
  p->face_variant = 0;
  p->team_groove = 0;
  p->team_count = 0;
  esel_arrows(p) = 0;
  esel_kind(p) = esel_kind_none;
  esel_rnd_left(p) = 0;
  memset(&p->wk.phase, 0, 4);
  // 255 marks a slot as not yet filled.
  memset(p->team_char, 255, 4);
  memset(p->team_colour, 255, 3);
  memcpy(p->team_order, order, 4);
  memset(p->team_extra, 1, 3);
}

// Resets one side for a fresh choice, both at scene start and when a player joins midway.
void side_setup(PLW* p, uint32_t side) {
  ESEL_WORK* e = esel_work();
  esel_crsini_set(static_cast<int32_t>(side));
  e->rnd_ctr[side] = 4;
  e->ratio[side] = 0;
  e->roulette[side] = 0;
  e->decided[side] = 0;
  sys_work()->vital_eighths[side] = 8;
  cursor_point[2 * side] = 24;
  cursor_point[2 * side + 1] = 24;
  team_defaults(p, side);
  esel_cur_char(p) = e->cell[side];
  // Must come after team_defaults, which fills team_char with 255.
  p->team_char[0] = e->cell[side];
  sys_work()->frozen = 0;
  sys_work()->here_flag = 0;
}

// Both players' step fields cleared as the scene hands on (order 0, 1, 2, end).
void players_clear() {
  static const uint8_t order[4] = {0, 1, 2, 255};
  for (uint32_t side = 0; side < 2; side++) {
    PLW* p = esel_player(side);
    esel_arrows(p) = 0;
    esel_kind(p) = 0;
    esel_rnd_left(p) = 0;
    memset(&p->wk.phase, 0, 4);
    p->team_member = 0;
    memcpy(p->team_order, order, 4);
    esel_work()->ratio[side] = 0;
  }
}

}  // namespace

// A player without a pad record reads as having no button held, pressed or repeating.
ESEL_PAD esel_pad(const PLW* p) {
  ESEL_PAD r{};
  if (p->psw == 0) return r;
  const SEL_PSW* s = port_at<SEL_PSW>(p->psw);
  r.held = s->held;
  r.press = s->press;
  r.repeat = s->repeat;
  return r;
}

// A type outside 0-7 is reported and becomes 0, so the result can index the per-type tables.
uint32_t esel_type() {
  int8_t t = esel_work()->type;
  if (t < 0 || t > 7) {
    port_asm_hole("esel_mode_tbl");
    return 0;
  }
  return static_cast<uint32_t>(t);
}

bool esel_both_human() { return (sys_work()->sides_in | esel_work()->sides) == 3; }

// Returns true when the count before the decrement is 1 or less: a timer of 3 gives false, false,
// true. Calls right after that stay true until the timer is set again.
bool esel_tick(PLW* p) {
  int16_t t = esel_ptimer(p);
  esel_ptimer(p) = static_cast<int16_t>(t - 1);
  return t <= 1;
}

void esel_snd_ok(uint32_t side) { cs_snd_ok2(static_cast<int32_t>(side & 1)); }
void esel_snd_cur(uint32_t side) { cs_snd_cur3(static_cast<int32_t>(side & 1)); }
void esel_snd_value(uint32_t side) { cs_snd_cur4(static_cast<int32_t>(side & 1)); }
void esel_snd_chr(uint32_t side) { cs_snd_chrcur(static_cast<int32_t>(side & 1), static_cast<int32_t>(side & 1)); }

extern "C" {

int32_t EasySelectMainMove() {
  port_wide.select_countdown = 2;
  return EasySelectMainMove__matched();
}

// Step 0 picks the type, step 1 runs the phases, and any later step closes the scene and returns
// 1. The caller gets 0 until then.
int32_t EasySelectMainMove__matched() {
  SYSTEM_WORK* s = sys_work();
  ESEL_WORK* e = esel_work();
  if (s->scene_step == 0) {
    s->scene_step = 1;
    s->flag85 = 0;
    memset(e, 0, 6);
    sys_byte(362) = 0;
    sys_byte(363) = 0;
    uint32_t mode = s->game_mode;
    // The first 16 bytes of the table map game modes to types, read as signed. A mode of 16 or
    // more becomes -1 and is refused below.
    int8_t type = mode < 16 ? reinterpret_cast<const int8_t*>(esel_mode_tbl)[mode] : -1;
    if (type < 0 || type > 7) {
      port_asm_hole("esel_mode_tbl");
      type = 0;
    }
    e->type = type;
    return 0;
  }
  if (s->scene_step == 1) {
    esel_sub_main(0);
    return 0;
  }
  if (s->root_step == 1) s->root_step = 2;
  // Rewinds the machine so that the next visit starts from step 0.
  s->scene_step = 0;
  // Covers the case where esel_wait did not queue the faces itself, which it does when load_flag
  // is set.
  if (esel_type() != type_colour_edit && s->load_flag == 0) load_player_face(3);
  return 1;
}

int32_t esel_sub_main(int32_t a) {
  // The phase is moved on by the phase functions: esel_init sets 1, esel_wait 2, esel_end goes
  // from 2 to 3, esel_exit sets 4 and esel_ewait returns it to 0.
  port_table_call<void()>(easy_sel_main_jmp__66, esel_work()->phase, "easy_sel_main_jmp__66");
  return a;
}

void esel_init() {
  SYSTEM_WORK* s = sys_work();
  esel_work()->phase = 1;
  s->flag46 = 1;
  sel_call::Work_init_all();
  sel_call::Palette_Init();
  sel_call::Texture_Init();
  sel_call::LoadReqKill();
  sel_call::camera_init(0);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  fog_init(0);
  light_set(0);
  // The loads started here are waited for in esel_wait, which does nothing while load_w.busy is
  // set.
  sel_call::load(48);
  sel_call::load_set(7);
  if (esel_type() != type_colour_edit) {
    sel_call::sdStreamStopN();
    sel_call::sdSelVoiceLoadN();
    sel_call::Sound_Heart_SYSTEM(0, 123);
  }
  esel_init_sub();
}

void esel_init_sub() {
  SYSTEM_WORK* s = sys_work();
  ESEL_WORK* e = esel_work();
  uint32_t type = esel_type();
  e->sides = 0;
  e->team_need = s->team_style;
  *train_swap() = 0;
  if (type == 1 || type == 5) {
    // Types 1 and 5 bring in both sides, types 2-4 the sides in input_disp, and type 0 keeps the
    // challenger mask it was entered with.
    s->challenger = 3;
  } else if (type >= 2 && type <= 4) {
    s->challenger = s->input_disp;
    e->team_need = 1;
  }
  PLW* p0 = esel_player(0);
  PLW* p1 = esel_player(1);
  p1->opponent = port_addr(p0);
  p0->opponent = port_addr(p1);
  e->sides = s->challenger;
  p0->side_bit = 1;
  p1->side_bit = 2;
  p0->side_no = 0;
  p1->side_no = 1;
  stage_type = 0;
  if (type == type_colour_edit) {
    p0->psw = port_data_addr_Psw;
    p1->psw = port_data_addr_Psw + sizeof(PSW_REC);
  }
  // Only the network type counts this down; for the others it stays at -1.
  e->timer = type == type_network ? 600 : -1;
  for (uint32_t side = 0; side < 2; side++) {
    // Training prepares both sides even if only one is choosing, because esel_cng can bring in the
    // other one later.
    if ((s->challenger >> side & 1) == 0 && type != type_training) continue;
    PLW* p = esel_player(side);
    side_setup(p, side);
    if ((s->sides_in | e->sides) != 3 && type != type_training) sel_call::next_stage_set(p);
  }
  // A side already in play does not choose again from the start but enters at step 3. With both in
  // play, side 0 is taken. This has to follow the loop above, since side_setup would set the kind
  // back to none.
  if (type == 0 && s->sides_in != 0) {
    uint32_t side = (s->sides_in & 1) ? 0 : 1;
    PLW* p = esel_player(side);
    esel_phase(p) = 0;
    esel_kind(p) = esel_kind_returning;
    e->step[side] = 3;
    stage_type = sel_call::Rnd() % 7;
  }
}

uint32_t esel_sanka_ini(PLW* p, int32_t side) {
  side_setup(p, static_cast<uint32_t>(side) & 1);
  return port_addr(sys_work());
}

void esel_wait() {
  SYSTEM_WORK* s = sys_work();
  uint32_t type = esel_type();
  if (load_w.busy != 0) return;
  esel_work()->phase = 2;
  if (type == 0) s->flag46 = 0;
  sel_call::sel_item00_set();
  // Runs only after loading has finished, and runs each item's first move.
  esel_work_set();
  s->screen_step = 30;
  sel_call::screen_fade_set(all_white, 30, 0);
  // Alternates between two streams by the parity of the frame counter: even gives 15, odd 14.
  if (type != type_colour_edit) sel_call::VorqSnd_stream_play(s->fight_frame % 2 == 0 ? 15 : 14);
  // Starts loading early for what follows while the player is still choosing.
  if (s->load_flag != 0) {
    sel_call::LoadReqKill();
    sel_call::load_req(s->game_mode == 1 ? 49 : 6);
    sel_call::load_req(2);
    sel_call::load_req(1);
    sel_call::load_req(11);
    sel_call::load_req_player_face(3);
    if (s->game_mode == 0) sel_call::load_req(0);
  }
  if (s->game_mode == mode_network) com_load_set(0);
  board_frame();
}

void esel_main() {
  SYSTEM_WORK* s = sys_work();
  ESEL_WORK* e = esel_work();
  // In the network mode this call replaces the frame: the timer, the side steps and the item moves
  // below are skipped, and only the drawing is queued here.
  if (s->game_mode == mode_network) {
    match_IO_read();
    GameTransSet(port_slot_of(&draw_dm00));
    return;
  }
  uint32_t type = esel_type();
  s->fight_frame++;
  if (type == type_network && e->timer != 0) e->timer--;
  if (e->sides & 1) esel_pl_main(esel_player(0));
  if (e->sides & 2) esel_pl_main(esel_player(1));
  // A new challenger has joined in type 0. Each side already choosing causes the other one to be
  // set up: with sides 1 and challenger 3, side 1 is prepared and sides becomes 3. The joiner runs
  // its first step on the next frame, as the step calls are above.
  if (type == 0 && e->sides != s->challenger) {
    if (e->sides & 1) {
      esel_sanka_ini(esel_player(1), 1);
      esel_snd_ok(1);
    }
    if (e->sides & 2) {
      esel_sanka_ini(esel_player(0), 0);
      esel_snd_ok(0);
    }
    e->sides |= s->challenger;
  }
  board_frame();
}

// The side's step number selects an entry in its type's step list, and the step functions advance
// that number themselves.
void esel_pl_main(PLW* p) {
  uint32_t side = esel_side(p);
  uint32_t step = esel_work()->step[side];
  uint32_t slot = step_slot(esel_type(), step);
  port_slot_call<int32_t(PLW*, int32_t, int32_t)>(slot, "esel_type_jmp", p, static_cast<int32_t>(step),
                                                  static_cast<int32_t>(side));
}

// Holds the finished side for 32 frames after the call that loads the timer, then tries to leave
// the main phase.
int32_t esel_end(PLW* p, int32_t, int32_t) {
  SYSTEM_WORK* s = sys_work();
  ESEL_WORK* e = esel_work();
  uint8_t& phase = p->wk.rtn[2];
  if (phase == 0) {
    esel_ptimer(p) = 32;
    phase = 1;
    return 0;
  }
  int16_t t = --esel_ptimer(p);
  if (t > 1) return 0;
  // Reached with t at 1 and again at 0, so the flag is raised one frame before the phase can
  // change.
  s->flag46 = 1;
  if (t > 0) return 0;
  if (e->sides == 3) {
    // Both sides must stand on the same step. If not, the phase reset below starts another wait.
    // When both finish in one frame, the test for phase 2 stops the second from advancing it
    // again.
    if (e->step[0] == e->step[1] && e->phase == 2) e->phase = 3;
  } else {
    e->phase++;
  }
  phase = 0;
  if (s->game_mode == mode_network) com_load_set(1);
  return 0;
}

int32_t esel_cng(PLW* p, int32_t, int32_t side) {
  ESEL_WORK* e = esel_work();
  uint32_t s = static_cast<uint32_t>(side) & 1;
  e->step[s]++;
  *train_swap() = *train_swap() == 0 ? 1 : 0;
  PLW* o = esel_opponent(p);
  // Adds the opponent to the choosing sides. If side 0 does this, side 1 already runs in the same
  // frame, because esel_main reads the mask again before the second call.
  e->sides |= o->side_bit;
  // Moves the opponent off step 0 only; one that is already further on keeps its place.
  if (e->step[s ^ 1] == 0) e->step[s ^ 1] = 1;
  return 0;
}

void esel_exit() {
  SYSTEM_WORK* s = sys_work();
  ESEL_WORK* e = esel_work();
  *train_swap() = 0;
  e->phase = 4;
  for (uint32_t side = 0; side < 2; side++) {
    PLW* p = esel_player(side);
    if ((p->side_bit & e->sides) == 0) continue;
    // The first team slot becomes the active character and colour.
    p->sel_colour = p->team_colour[0];
    p->wk.colour = static_cast<int8_t>(p->team_colour[0]);
    p->sel_char = p->team_char[0];
    p->wk.char_id = p->team_char[0];
    int32_t n = s->rounds_to_win;
    // For style 1 one pick fills the whole team. With rounds_to_win at 2, slot 1 copies slot 0 and
    // slot 2 gets the 255 end mark.
    if (s->team_style == 1 && n > 1) {
      // Keeps the end mark at index 3 at most, the last entry of team_char and team_order.
      if (n > 3) n = 3;
      for (int32_t k = 1; k < n; k++) {
        p->team_char[k] = p->team_char[0];
        p->team_colour[k] = p->team_colour[0];
        p->team_extra[k] = p->team_extra[0];
      }
      p->team_char[n] = 255;
      p->team_order[n] = 255;
    }
  }
  // In the network mode the colour slots go to the other console.
  trading_data_set();
  s->screen_step = 40;
  sel_call::screen_fade_set(all_white, 40, esel_type() == type_colour_edit ? 1 : 6);
  board_frame();
}

void esel_ewait() {
  SYSTEM_WORK* s = sys_work();
  ESEL_WORK* e = esel_work();
  if (esel_type() != type_colour_edit) {
    // Counts down the 40 set by esel_exit and stops the music once, on the call that finds 1.
    int16_t t = s->screen_step--;
    if (t == 1) {
      s->screen_step = 0;
      sel_call::sdStreamStopN();
    }
  }
  // The scene stays on screen, still animated, until the screen effect's counter runs out.
  if (screen_work()->counter != 0) {
    board_frame();
    return;
  }
  // Raises the step to 2, so the next call of the main move takes the closing path.
  s->scene_step++;
  e->sides = 0;
  e->phase = 0;
  // The challengers now count as in play. This must come before the test below, which looks for a
  // side left without a player.
  s->sides_in |= s->challenger;
  s->challenger = 0;
  if (s->sides_in != 3 && s->game_mode != mode_training) {
    uint32_t side = (s->sides_in & 1) ? 1 : 0;
    PLW* cpu = esel_player(side);
    for (int32_t k = 0; k < 3; k++) {
      // The side without a player gets its three team colours here, since nobody chose them.
      cpu->team_colour[k] = static_cast<uint8_t>(sel_call::Pl_color_set(static_cast<int32_t>(side), k));
    }
  }
  players_clear();
  // Comes last, as it resets the chain that holds the select's items.
  sel_call::Work_chain_init(5);
}

}  // extern "C"

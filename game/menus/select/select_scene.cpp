// The select screen's scene machine: its three scene steps, the twelve phases of the groove,
// character and ratio choice, and the hand-over of the teams to the fight.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/player_side_calls.h"
#include "game/graphics/fl_render_state.h"
#include "game/menus/select/select_calls.h"
#include "game/menus/select/select_work.h"
#include "port/runtime/module_address.h"
#include "port/runtime/table_call.h"

namespace {

// Runs the select screen in three scene steps: sel_init prepares the sides and queues the loads,
// sel_main calls the current phase, and sel_exit hands the teams to the fight. Phases pass control
// on through sel_phase, and a closing phase loads phase_timer for its successor to count down.
// frame_ctr times the openings and restarts at 0 for the groove, character and ratio screens. If
// challenger no longer matches the copy taken in sel_init, the phases stand still and the arrival
// scene runs instead.
constexpr uint32_t all_white = 0xFFFFFFFFu;  // the fades' colour argument -1

SEL_PSW read_psw(uint32_t address) {
  SEL_PSW r{};
  if (address != 0) memcpy(&r, port_at<uint8_t>(address), sizeof r);
  return r;
}

void queue_select_draw() { GameTransSet(port_slot_of(&draw_dm00)); }

// The works run before frame_ctr rises here, but after it in opening_tail. The first frame after
// an opening therefore shows them the same count as the last opening frame, so a work that tests
// for one exact count could match twice.
void frame_tail() {
  Work_move(5);
  sel_work()->frame_ctr++;
  queue_select_draw();
}

void opening_tail() {
  sel_work()->frame_ctr++;
  Work_move(5);
  queue_select_draw();
}

// One tick of the phase countdown; true on the frame it runs out (from 1, or from below when a
// phase was entered with nothing left).
bool phase_tick() {
  SELECT_WORK* sw = sel_work();
  int16_t old = sw->phase_timer;
  sw->phase_timer = static_cast<int16_t>(old - 1);
  // The value before the decrement decides: a timer of 60 gives true on the 60th call, a timer of
  // 1 on the first.
  return old <= 1;
}

void select_timer_tick() {
  SYSTEM_WORK* s = sys_work();
  if (s->seq_clock > 0) s->seq_clock--;
}

void set_clear_colour(uint32_t type) {
  bg_type = type;
  flSetRenderState(20, bg_color_tbl[type]);
}

void scene_reset() {
  sel_call::Work_init_all();
  sel_call::Palette_Init();
  sel_call::Texture_Init();
  sel_call::camera_init(0);
  set_clear_colour(0);
}

// A side's team fields as a visit that chooses them starts.
void team_reset(PLW* p, uint8_t first, uint8_t size) {
  // Three member slots and a closing 255. The shown character is set to the same first one below,
  // so display and team agree from the start.
  const uint8_t chars[4] = {first, 0, 0, 255};
  const uint8_t order[4] = {0, 1, 2, 255};
  memcpy(p->team_char, chars, 4);
  memset(p->team_colour, 255, 3);
  memcpy(p->team_order, order, 4);
  memset(p->team_extra, 1, 3);
  p->team_count = size;
  p->face_variant = 0;
  p->wk.char_id = first;
}

}  // namespace

SEL_PSW sel_psw(const PLW* p) { return read_psw(p->psw); }

// Called after the phase has run, so that sel_old_psw yields the previous frame's pads during the
// next phase; sel_init fills the copy for the first frame. Each side has 20 bytes, which SEL_PSW
// must not exceed.
void sel_keep_pads() {
  for (uint32_t side = 0; side < 2; side++) {
    SEL_PSW r = sel_psw(sel_player(side));
    memcpy(old_sw_data + 20 * side, &r, sizeof r);
  }
}

const SEL_PSW* sel_old_psw(uint32_t side) { return reinterpret_cast<const SEL_PSW*>(old_sw_data + 20 * (side & 1)); }

void sel_sound(uint32_t side, int32_t k) { sel_call::VorqSnd_sl_vo_Req(static_cast<int32_t>(4 * (side & 1)) + k, 0); }

extern "C" {

void SelectMainMove() {
  port_table_call<void()>(sel_main_jmp__38, sys_work()->scene_step, "sel_main_jmp__38");
}

void sel_init() {
  SYSTEM_WORK* s = sys_work();
  SELECT_WORK* sw = sel_work();
  sel_call::Work_init_all();
  sel_call::Palette_Init();
  sel_call::Texture_Init();
  sel_call::sdStreamStopN();
  sel_call::Sound_Heart_SYSTEM(0, 123);
  light_set(1);
  sel_call::camera_init(0);
  set_clear_colour(1);
  memset(ScreenWork, 0, 32);
  sel_call::Work_chain_init(9);
  sel_call::load(3);
  sel_call::load_set(7);
  sel_call::sdSelVoiceLoadN();

  // Bits above the two sides are not sides; with none set both sides finish their steps on
  // their second frame and the screen runs through.
  uint32_t choosing = s->challenger & 3u;
  PLW* p0 = sel_player(0);
  PLW* p1 = sel_player(1);
  // With one side choosing, the value less 1 is its index. Its team_count starts at 0, whereas two
  // choosing sides start at 1.
  if (choosing == 1 || choosing == 2) {
    uint32_t side = choosing - 1;
    sw->team_slot[side] = 0;
    sw->ratio_pattern[side] = 0;
    PLW* p = sel_player(side);
    team_reset(p, side == 0 ? 0 : 16, 0);
    p->team_groove = 0;
  } else if (choosing == 3) {
    for (uint32_t side = 0; side < 2; side++) {
      PLW* p = sel_player(side);
      sw->team_slot[side] = 0;
      sw->ratio_pattern[side] = 0;
      team_reset(p, side == 0 ? 0 : 16, 1);
      // A side keeps its groove only when the last visit had finished the groove phase with it.
      bool kept = sw->sel_progress == 1 && (sw->sel_sides >> side & 1u) != 0;
      // The test relies on sel_progress and sel_sides as the previous visit left them, so it has
      // to come before both are overwritten below.
      if (!kept) p->team_groove = 0;
    }
  }
  sw->side_step[0] = 0;
  sw->side_step[1] = 0;
  sw->done_bits = 0;
  sw->full_bits = 0;
  sw->frame_ctr = 0;
  sw->sel_progress = 0;
  sw->sel_phase = 0;
  sw->sel_sides = s->challenger;
  sel_keep_pads();

  uint32_t playing = (s->sides_in | s->challenger) & 3u;
  if (playing == 1) {
    sel_call::next_stage_set(p0);
    // The side nobody plays loses its colours here and gets new ones in sel_exit.
    memset(p1->team_colour, 255, 3);
  } else if (playing == 2) {
    sel_call::next_stage_set(p1);
    memset(p0->team_colour, 255, 3);
  } else if (playing == 3) {
    if (s->game_mode == 5) {
      stage_type = 0;
    } else if (s->game_mode == 3) {
      stage_type = 10;
    } else {
      stage_type = sel_call::Rnd() % 7;
    }
  }
  s->scene_step++;

  sel_call::LoadReqKill();
  sel_call::load_req(4);
  if (s->match_format == 0) sel_call::load_req(5);
  sel_call::load_req(0);
  sel_call::load_req(2);
  sel_call::load_req(1);
  sel_call::load_req(11);
  sel_call::load_req_player_face(3);
}

void sel_main() {
  SYSTEM_WORK* s = sys_work();
  SELECT_WORK* sw = sel_work();
  if (s->challenger == sw->sel_sides) {
    port_table_call<void()>(sel_main_main__157, sw->sel_phase, "sel_main_main__157");
    sel_keep_pads();
    return;
  }
  // A waiting player joined: only the arrival scene runs; it restarts the screen at sel_init.
  sel_call::HereDemoMain(0);
  queue_select_draw();
  Work_move(8);
  GameTransSet(port_slot_of(&draw_here));
}

void sel_exit() {
  SYSTEM_WORK* s = sys_work();
  const uint8_t order[4] = {0, 1, 2, 255};
  for (uint32_t side = 0; side < 2; side++) {
    PLW* p = sel_player(side);
    memcpy(p->team_order, order, 4);
    p->team_member = 0;
  }
  s->root_step = 2;
  s->scene_step = 0;
  s->body_step = 0;
  memset(s->sub_step, 0, sizeof s->sub_step);
  s->join_hold = 0;
  uint32_t merged = s->sides_in | s->challenger;
  s->sides_in = static_cast<uint8_t>(merged);
  s->challenger = 0;
  if (merged != 3) {
    // The side not in play belongs to the CPU: merged 1 gives side 1, merged 2 gives side 0. Its
    // colours must be set before the style 1 branch, which copies the colour of slot 0 to the
    // other slots.
    uint32_t cpu = (merged & 1u) != 0 ? 1 : 0;
    PLW* p = sel_player(cpu);
    for (int32_t m = 0; m < 3; m++) {
      p->team_colour[m] = static_cast<uint8_t>(sel_call::Pl_color_set(static_cast<int32_t>(cpu), m));
    }
  }
  uint32_t style = sel_team_style();
  if (style == 2 || style == 3) {
    for (uint32_t side = 0; side < 2; side++) {
      PLW* p = sel_player(side);
      // Styles 2 and 3 level the members in use to 1, while style 0 keeps what team_extra holds,
      // such as the levels from ratio_sub_dec.
      for (uint32_t i = 0; i < p->team_count && i < 3; i++) p->team_extra[i] = 1;
    }
  } else if (style == 1) {
    // One character fills a slot for each round to win: with 2, slots 0 and 1 both carry the
    // character and colour of slot 0.
    uint32_t n = static_cast<uint8_t>(s->rounds_to_win);
    if (n > 3) n = 3;  // three members at most
    if (n == 0) {
      sel_player(0)->team_extra[0] = 1;
      sel_player(1)->team_extra[0] = 1;
    }
    for (uint32_t i = 0; i < n; i++) {
      for (uint32_t side = 0; side < 2; side++) {
        PLW* p = sel_player(side);
        p->team_char[i] = p->team_char[0];
        p->team_colour[i] = p->team_colour[0];
        p->team_extra[i] = 1;
      }
    }
  }
}

// ---- The phases ----

void gr_sel_init() {
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  sel_call::sel_item00_set();
  sel_item01_set();
  sel_item02_set();
  sel_item03_set();
  sel_item04_set();
  sel_item05_set();
  sw->full_bits = 1;
  sw->frame_ctr = 0;
  reload_flag = 7;
  sel_call::VorqSnd_stream_play(13);
  // Loaded here but first counted down in gr_sel_main, so the opening does not use up choosing
  // time.
  s->seq_clock = 1200;
  sel_call::screen_fade_set(all_white, 10, 0);
  s->flag46 = 0;
  sw->sel_phase++;
}

void gr_sel_demo() {
  SELECT_WORK* sw = sel_work();
  // Read before opening_tail raises it. Counting from 0, the phase moves on in the 152nd frame,
  // when the old count is 151.
  uint16_t before = sw->frame_ctr;
  opening_tail();
  if (before > 150) sw->sel_phase++;
}

void gr_sel_main() {
  SELECT_WORK* sw = sel_work();
  select_timer_tick();
  // 3 means both side bits are set. The test precedes the side steps, so the phase closes one
  // frame after the second side has finished.
  if (sw->done_bits < 3) {
    pl_select_grv_sub(sel_player(0));
    pl_select_grv_sub(sel_player(1));
  } else {
    sw->phase_timer = 60;
    sys_work()->flag46 = 1;
    // Lets a later sel_init keep the groove of a side that took part in this visit.
    sw->sel_progress = 1;
    sw->sel_phase++;
  }
  frame_tail();
}

void gr_sel_wait() {
  SELECT_WORK* sw = sel_work();
  bool out = phase_tick();
  frame_tail();
  if (!out) return;
  sel_call::Sound_Heart_SYSTEM(0, 124);
  sel_call::VorqSnd_sl_vo_Req(8, 0);
  sel_call::sdStreamStopN();
  sw->phase_timer = 12;
  sel_call::screen_fade_set(all_white, 10, 1);
  sw->sel_progress = 1;
  sw->sel_phase++;
}

void pl_sel_init1() {
  SELECT_WORK* sw = sel_work();
  if (!phase_tick()) {
    frame_tail();
    return;
  }
  // The character phase needs the face archive, the last of the reads queued at entry.
  if (LoadBusyCheckOnce(229) != 0) {
    // Puts the countdown back on its edge, so the load is checked again next frame while the
    // screen keeps running. Left to fall, the 16-bit timer would wrap to a positive value in a
    // very long wait and stall the phase.
    sw->phase_timer = 1;
    frame_tail();
    return;
  }
  scene_reset();
  sel_call::load_set(4);
  sel_call::load_set(7);
  sel_call::load_req(6);
  sel_call::VorqSnd_stream_play((sel_call::Rnd() & 1u) == 0 ? 15 : 14);
  sel_call::Sound_Heart_SYSTEM(0, 123);
  sw->frame_ctr = 0;
  sw->full_bits = 0;
  sw->sel_phase++;
}

void pl_sel_init2() {
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  sel_call::sel_item00_set();
  sel_item10_set();
  sel_item14_set();
  sel_item05_set();
  sw->done_bits = 0;
  sw->side_step[0] = 0;
  sw->side_step[1] = 0;
  // pl_sel_demo lowers this before testing it and leaves once it is below 0, so 140 gives 141
  // frames.
  s->screen_step = 140;
  static const uint8_t start_cell[2][2] = {{1, 5}, {14, 2}};
  for (uint32_t side = 0; side < 2; side++) {
    if ((s->challenger >> side & 1u) == 0) continue;
    sw->roulette_idx[side] = 0;
    sw->delay_ctr[side] = 4;
    sw->x18[side] = 0;
    sw->team_slot[side] = 0;
    // The name plates react to a new character only at pick_state 0, which pl_sel_demo sets when
    // the opening ends.
    sw->pick_state[side] = 255;
    sw->cursor_cell[side][0] = start_cell[side][0];
    sw->cursor_cell[side][1] = start_cell[side][1];
  }
  cursor_point[0] = 96;
  cursor_point[1] = 224;
  cursor_point[2] = 512;
  cursor_point[3] = 384;
  for (uint32_t side = 0; side < 2; side++) sel_player(side)->wk.char_id = sel_player(side)->team_char[0];
  s->seq_clock = 3600;
  s->flag46 = 0;
  sel_call::screen_fade_set(all_white, 10, 0);
  reload_flag = 3;
  sel_cursor_maps_build();
  sw->sel_phase++;
}

void pl_sel_demo() {
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  s->screen_step--;
  opening_tail();
  if (s->screen_step >= 0) return;
  sw->pick_state[0] = 0;
  sw->pick_state[1] = 0;
  s->seq_clock = 3600;
  sw->sel_phase++;
}

void pl_sel_main() {
  SELECT_WORK* sw = sel_work();
  select_timer_tick();
  if (sw->done_bits < 3) {
    pl_select_pl_sub(sel_player(0));
    pl_select_pl_sub(sel_player(1));
  } else {
    sw->phase_timer = 60;
    sys_work()->flag46 = 1;
    sw->sel_phase++;
  }
  frame_tail();
}

void pl_sel_wait() {
  SELECT_WORK* sw = sel_work();
  bool out = phase_tick();
  frame_tail();
  if (!out) return;
  sw->phase_timer = 12;
  sel_call::screen_fade_set(all_white, 10, 1);
  // Style 0 goes on to the ratio choice at phase 9; other styles pass over 9 and 10. Either way
  // the next phase counts down the 12 set above.
  sw->sel_phase = sys_work()->team_style == 0 ? 9 : 11;
}

void rs_sel_init() {
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  // Taken before the tick, so the music stops one frame before the timer runs out. Waiting for a
  // load resets the timer to 1, not 2, which keeps this from happening again.
  int16_t before = sw->phase_timer;
  bool out = phase_tick();
  if (before == 2) {
    sel_call::Sound_Heart_SYSTEM(0, 124);
    sel_call::VorqSnd_sl_vo_Req(9, 0);
    sel_call::sdStreamStopN();
  }
  if (!out) {
    frame_tail();
    return;
  }
  // The ratio phase starts once every queued read is done.
  if (load_w.busy != 0) {
    sw->phase_timer = 1;
    frame_tail();
    return;
  }
  sw->sel_phase++;
  scene_reset();
  sel_call::load_set(5);
  sel_call::load_set(7);
  // Must be emptied, because a leftover 48 would end rs_sel_main at once. ratio_state 0 below
  // makes the first ratio_select call do its setup.
  sw->ratio_bits = 0;
  sw->delay_ctr[0] = 0;
  sw->delay_ctr[1] = 0;
  sw->frame_ctr = 0;
  sw->ratio_state = 0;
  sw->x3 = 0;
  sw->side_step[0] = 0;
  sw->side_step[1] = 0;
  sel_call::Sound_Heart_SYSTEM(0, 123);
  sel_call::VorqSnd_stream_play(16);
  s->flag46 = 0;
  sel_call::screen_fade_set(all_white, 10, 0);
}

void rs_sel_main() {
  SELECT_WORK* sw = sel_work();
  // ratio_select stores 48 when its closing fade is over. The two side bits add up to 3 at most,
  // so the values cannot be confused.
  if (sw->ratio_bits == 48) {
    sw->phase_timer = 40;
    sys_work()->flag46 = 1;
    sw->sel_phase++;
  } else {
    ratio_select();
  }
  frame_tail();
}

void rs_sel_end() {
  SELECT_WORK* sw = sel_work();
  SYSTEM_WORK* s = sys_work();
  bool out = phase_tick();
  frame_tail();
  if (!out) return;
  s->scene_step++;
  sel_call::Sound_Heart_SYSTEM(0, 124);
  sel_call::Sound_Heart_SYSTEM(0, 125);
  sel_call::sdStreamStopN();
  s->flag46 = 1;
  // sel_init looks for 1, so after a completed visit the choosing sides start with their groove
  // reset.
  sw->sel_progress = 255;
}

}  // extern "C"

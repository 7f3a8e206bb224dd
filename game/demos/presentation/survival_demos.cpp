// Survival's own start and clear demos, in place of the start demo and the win demo. The start
// demo shows the survival scene with the running record while the next opponent loads, for at
// most 600 frames after its fade-in. The clear demo sends the player straight on to the next
// opponent, or at the end of a complete run (and after a demo play) shows the result scene and
// leaves for root step 5. Both step by SYSTEM_WORK +4 and draw their objects of list 5.
#include "data_symbols.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/demos/presentation/survival_demo_calls.h"
#include "game/flow/first_members.h"
#include "game/flow/match_calls.h"
#include "game/flow/scene_calls.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/graphics/resource_lists.h"
#include "game/graphics/screen_work.h"
#include "game/sound/sound_requests.h"

namespace {

namespace mc = match_call;
namespace am = after_match_call;
namespace sd = survival_demo_call;

constexpr int32_t scene_set = 49;     // the survival scene's textures and models
constexpr int32_t present_set = 7;    // the presentation model set
constexpr int16_t demo_frames = 600;  // the start demo's length, and the clear scene's roulette start
constexpr int16_t banner_wait = 16;
constexpr int16_t clear_wait = 120;
constexpr int16_t record_wait = 300;  // after a complete run or a team run of 100 wins
constexpr int16_t roulette_banners = 2;

constexpr uint8_t opt_music = 11;
constexpr uint8_t opt_effects = 12;
constexpr uint8_t opt_13 = 13;
constexpr uint8_t opt_clear_seen = 79;
constexpr uint8_t team_seen = 0x08;    // PLW +1355: the team run's start demo has been shown
constexpr uint8_t clear_notice = 0x10;  // SYSTEM_WORK +374
constexpr uint8_t root_after_run = 5;
constexpr int32_t start_voice = 123;

PLW* side_record(bool first) { return &player_work[first ? 0 : 1]; }
PLW* in_play(const SYSTEM_WORK* s) { return side_record(s->sides_in == 1); }

// The clear demo's countdown, the s16 at SYSTEM_WORK +12.
int16_t& clear_count(SYSTEM_WORK* s) { return *reinterpret_cast<int16_t*>(&s->x10[2]); }

// Both scenes set the fade record as screen_fade_set writes it; the wipe modes queue its
// system draw callback as well.
void fade_in() { screen_fade_set(0xFFFFFFFFu, 16, screen_mode_wipe_in); }
void fade_out() { screen_fade_set(0, 32, screen_mode_wipe_out); }
bool fading() { return screen_work()->counter != 0; }

// Palettes, textures, works, camera, background, light and fog of a new scene.
void scene_reset() {
  Palette_Init();
  Texture_Init();
  Work_init_all();
  camera_init(0);
  bg_set(0);
  mc::light_set(0);
  mc::fog_init(0);
}

// Step 1 of both scenes: the 600-frame count starts once the fade-in has ended.
void after_fade_in(SYSTEM_WORK* s) {
  if (fading()) return;
  s->seq_clock = demo_frames;
  s->body_step = 2;
}

const uint32_t* scene_entry() { return &load_adrs_tbl[2 * scene_set]; }

// A human side's opponent's data, then its own while it has not won yet.
void queue_players(const SYSTEM_WORK* s) {
  for (uint32_t side = 0; side < 2; side++) {
    if ((s->input_disp & (1u << side)) == 0) continue;
    PLW* own = &player_work[side];
    PLW* other = &player_work[1 - side];
    am::load_req_player(other, other->team_char[0], 0);
    if (own->survival_wins == 0) am::load_req_player(own, own->team_char[0], 0);
  }
}

void start_set_up(SYSTEM_WORK* s) {
  fade_in();
  scene_reset();
  if (s->load_flag != 0) {
    scene_call::load_player_face(3 - s->input_disp);
    sd::load_tex_dc13(scene_entry());
    am::load_tex_dm05();
    am::load_req(0);
    queue_players(s);
  } else {
    sd::load_sub(scene_set);
    mc::load_set(scene_set);
    am::load_tex_dm05();
  }
  mc::sdStVoiceLoadN();
  s->seq_clock = 0;
  s->screen_step = 0;
  s->wait_long = 0;
  s->screen_sub = 0;
  s->sub_step[0] = s->sub_step[1] = s->sub_step[2] = 0;
  s->screen_sub2 = 0;
  s->body_step = 1;
  if (s->match_format != 0) {
    // The first start demo of a team run marks itself; later ones turn the opponent cards
    // at every tenth win.
    PLW* p = in_play(s);
    if ((p->side_flags & team_seen) == 0) {
      p->side_flags |= team_seen;
    } else if (p->stages_cleared % 10 == 0) {
      s->screen_sub2 = 1;
    }
  }
  if (CS_Option_Work[opt_effects] != 0) VorqSnd_cm_sd_Req2(start_voice, 8);
  if (CS_Option_Work[opt_music] != 0) mc::VorqSnd_stream_play(17);
  Dc13_model_set();
}

// One step of the start demo; false when the frame ends before the scene's own work.
bool start_step(SYSTEM_WORK* s) {
  switch (s->body_step) {
    case 0:
      if (load_w.busy != 0) return false;
      start_set_up(s);
      break;
    case 1:
      after_fade_in(s);
      break;
    case 2:
      // A skip counts only once the next opponent has loaded.
      if (mc::Game_demo_cut() != 0 && load_w.busy == 0) s->body_step = 3;
      s->seq_clock--;
      if (s->seq_clock < 0) s->body_step = 3;
      break;
    case 3:
      fade_out();
      s->body_step = 4;
      break;
    case 4:
      if (fading()) break;
      first_members();
      Work_init_all();
      s->scene_step++;
      s->body_step = 0;
      mc::sdStreamStopN();
      break;
    default:
      break;
  }
  return true;
}

// The clear scene's set-up, after a complete run or with no player in play.
void clear_set_up(SYSTEM_WORK* s) {
  s->rank_hold = 1;
  s->flag46 = 1;
  s->body_step = 1;
  fade_in();
  scene_reset();
  mc::sdStVoiceLoadN();
  if (s->load_flag != 0) {
    sd::load_tex_dc13(scene_entry());
    am::load_tex_dm05();
    am::load_req(8);
    am::load_req(22);
  } else {
    mc::load(scene_set);
    mc::load_set(present_set);
  }
  Dc13_result_set();
  if (CS_Option_Work[opt_music] != 0) mc::VorqSnd_stream_play(37);
  if (s->match_format == 1 || s->past_limit == 0 || CS_Option_Work[opt_clear_seen] != 0) return;
  if (CS_Option_Work[opt_13] == 0) {
    CS_Option_Work[opt_clear_seen] = 1;
    s->unlock_events &= static_cast<uint8_t>(~clear_notice);
  } else {
    s->unlock_events |= clear_notice;
  }
}

// The run goes on: back to the game's first phase for the next opponent.
void next_opponent(SYSTEM_WORK* s) {
  Work_init_all();
  s->scene_step = 0;
  s->flag46 = 1;
  s->wait_long = 0;
  s->seq_clock = 0;
  s->screen_step = 0;
  s->body_step = 0;
  s->sub_step[0] = 0;
  mc::sdStreamStopN();
}

// One step of the clear demo; false when the frame ends before the scene's own work.
bool clear_step(SYSTEM_WORK* s) {
  int16_t& count = clear_count(s);
  switch (s->body_step) {
    case 0:
      if (load_w.busy != 0) return false;
      req_flag = 0;
      if (s->sides_in != 0 && s->past_limit == 0) {
        next_opponent(s);
        return false;
      }
      clear_set_up(s);
      break;
    case 1:
      after_fade_in(s);
      break;
    case 2:
      if (s->screen_sub == 0) break;  // the roulette has not ended
      s->screen_sub2 = banner_wait;
      s->body_step = 3;
      break;
    case 3:
      s->screen_sub2--;
      if (s->screen_sub2 >= 0) break;
      s->body_step = 6;
      s->screen_sub = roulette_banners;
      count = clear_wait;
      if (s->past_limit != 0 || (s->match_format != 0 && side_record(s->joined == 1)->survival_wins > 99)) {
        req_flag = 1;
        count = record_wait;
      }
      break;
    case 6:
      count--;
      if (count < 0) {
        s->body_step = 4;
        count = record_wait;
      }
      break;
    case 4:
      count--;
      if (am::Clear_demo_cut() != 0 || count < 0) {
        count = 0;
        if (load_w.busy == 0) s->body_step = 5;
      }
      break;
    case 5:
      Work_init_all();
      s->root_step = root_after_run;
      s->scene_step = 0;
      s->body_step = 0;
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

extern "C" {

void SurvivalDemoMain() {
  if (!start_step(sys_work())) return;
  Work_move(5);
  GameTransSet(port_slot_of(&draw_dm00));
}

void SurvivalClearDemo() {
  if (!clear_step(sys_work())) return;
  Work_move(5);
  Work_move(6);
  GameTransSet(port_slot_of(&draw_dm23));
}

}  // extern "C"

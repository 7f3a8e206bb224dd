// Fighter 0x2f's wire grab super and its throws, on a small character built here: the catch
// test's refusals, parries, escapes and training dummy, the 16-bit range test, the catch's jump
// into the pull animation by distance and the victim's pose, the wire's reach and segments, the
// hold played to the slam, both throws, and a mutation run over the catch test.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "game/chars/grapple.h"
#include "game/chars/pl17.h"
#include "game/chars/pl19.h"
#include "game/chars/pl2f_common.h"
#include "game/chars/pl2f_specials.h"
#include "game/chars/pl2f_grab.h"
#include "game/player/catch_position.h"
#include "game/player/damage_calls.h"
#include "game/player/down_steps.h"
#include "game/player/hit_boxes.h"
#include "game/player/throw_calls.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/dispatch_fixture.h"

using dispatch_test::hole_reached;
using namespace pl2f_grab;

namespace {

constexpr uint32_t anim_slots = 72;
constexpr uint32_t frame_slots = 256;
constexpr uint8_t victim_char = 0x05;

// One character data set for both players: every group shares one animation list, the catch
// records (one per pull frame, chosen by frame byte 16) and the box tables follow.
struct grab_image {
  CHAR_DATA record;  // block A is the record itself
  int32_t groups[4];
  int32_t anims[anim_slots];
  CHAR_FRAME frames[frame_slots];
  HURT_SET sets[2];  // 0: hurt box 1, hurt record 0; 1: no hurt boxes
  HIT_BOX hurt[2];
  ATCK_BOX attacks[68];
  uint8_t attrs[16];
  struct {
    uint32_t head[5];  // [4]: the table's offset from the block
    uint32_t table[48];
    CATCH_POS records[64];
  } block;
};
alignas(16) grab_image img;
uint32_t frames_used;

// Animation n: one frame a character of `markers` ('0' none, '1', '2', 'x' 0x80), one call
// each, the last holding; frame byte 16 numbers the frames.
void anim(uint32_t n, const char* markers) {
  img.anims[n] = static_cast<int32_t>(offsetof(grab_image, frames) + sizeof(CHAR_FRAME) * frames_used);
  uint32_t count = static_cast<uint32_t>(strlen(markers));
  for (uint32_t i = 0; i < count; i++) {
    CHAR_FRAME& f = img.frames[frames_used++];
    f.time = 1;
    f.marker = markers[i] == 'x' ? 0x80 : static_cast<uint8_t>(markers[i] - '0');
    f.event = char_frame_no_event;
    f.b15[1] = static_cast<uint8_t>(i);
    if (i + 1 == count) f.flags = char_frame_hold;
  }
}

void build_image() {
  memset(&img, 0, sizeof img);
  frames_used = 0;
  img.record.anim = port_addr(&img.record);
  img.record.boxes = port_addr(&img.block);
  for (int32_t& g : img.groups) g = offsetof(grab_image, anims);
  anim(0, "0100");  // also the stance 0/0 and throw 0
  for (uint32_t n = 1; n < anim_slots; n++) img.anims[n] = img.anims[0];
  anim(1, "11011110000");           // throw 1
  anim(50, "0120");                 // the flash on frame 1, the launch on frame 3
  anim(51, "10000");
  anim(52, "1000");
  for (uint32_t l = 0; l < 3; l++) anim(53 + l, "x0000000000000000000000000000000000000000");
  anim(56, "00");
  anim(65, "0000000000000000000000000000000000000000000000");  // 46 frames: the pull's 45 and a hold
  img.sets[0].hurt[0] = 1;
  img.hurt[0] = {0, 40, 8, 40};
  for (ATCK_BOX& a : img.attacks) a.box = {0, 40, 8, 40};
  img.block.head[4] = offsetof(decltype(img.block), table);
  for (uint32_t& t : img.block.table) t = offsetof(decltype(img.block), records);
  for (uint32_t i = 0; i < 64; i++) {
    img.block.records[i] = {0, 0, static_cast<uint8_t>(i & 1), static_cast<uint8_t>(i == 5 ? 1 : 0), 2,
                            static_cast<uint8_t>(i + 1)};
  }
}

// ---- Recorders ----

char log_text[2048];
void note(const char* name, int32_t a = -1000, int32_t b = -1000) {
  size_t n = strlen(log_text);
  char item[64];
  if (a == -1000) {
    snprintf(item, sizeof item, "%s;", name);
  } else if (b == -1000) {
    snprintf(item, sizeof item, "%s(%d);", name, a);
  } else {
    snprintf(item, sizeof item, "%s(%d,%d);", name, a, b);
  }
  if (n + strlen(item) < sizeof log_text) strcat(log_text, item);
}
bool logged(const char* item) { return strstr(log_text, item) != nullptr; }
int32_t count_of(const char* item) {
  int32_t n = 0;
  for (const char* s = log_text; (s = strstr(s, item)) != nullptr; s += strlen(item)) n++;
  return n;
}

int32_t parry_kind, jd_kind;
uint32_t parry_box, jd_box;
int32_t rec_blocking_ok(PLW*, ATCK_BOX* b) {
  parry_box = port_addr(b);
  return parry_kind;
}
int32_t rec_jd_ok(PLW*, ATCK_BOX* b) {
  jd_box = port_addr(b);
  return jd_kind;
}
void rec_blocking_set(PLW*, PLW*, int32_t k) { note("blocking_set", k); }
void rec_jd_set(PLW* v, PLW*, int32_t k, ATCK_BOX* b) {
  note("jd_set", k);
  EXPECT_EQ(v->zero_920, port_addr(b));  // the box is kept before the set-up runs
}
PLW* rec_ok_catch(PLW* t) {
  note("ok_catch");
  PLW* v = pl_opponent(t);
  t->move_priority = 1;
  v->move_priority = -1;
  return v;
}
void rec_punch2(PLW*, int32_t) { note("pl_punch2_sd"); }
void rec_combo_calc(PLW*) { note("combo_calc"); }
void rec_spcom(PLW*, int32_t dx, int32_t dy) { note("pl_spcom_ef", dx, dy); }
void rec_super_time(PLW*) { note("super_time_set"); }
void rec_voice(PLW*, int32_t id) { note("voice", id); }
void rec_cm_voice(PLW* v, int32_t id) { note(v == &player_work[1] ? "victim_voice" : "cm_voice", id); }
void rec_guard_spark(PLW*, int32_t dx, int32_t dy) { note("ef_pguard_sp_set", dx, dy); }
void rec_hit_spark(PLW*, int32_t dx, int32_t dy) { note("ef_phit_sup_set", dx, dy); }
void rec_gr_hit(PLW*, int32_t dx, int32_t dy) { note("ef_sp_gr_hit_set", dx, dy); }
void rec_catch_out(PLW*, int32_t r) { note("catch_out", r); }
int32_t rec_catch_dm(PLW*, int32_t r) {
  note("catch_dm_calc", r);
  return 0;
}
void rec_shake(int32_t k) { note("cam_shake_set", k); }
void rec_land_sd(PLW*) { note("pl_land_sd"); }
int32_t rec_to_normal(PLW* p) {
  note("pl_to_normal");
  return play_call::pl_to_normal.real(p);
}
uint32_t rec_pls2f(PLW*, int32_t kind, int32_t sub) {
  note("pls2f_set", kind, sub);
  return 0;
}
void rec_hosei1(PLW*) { note("catch_hosei1"); }
void rec_hosei4(PLW*) { note("catch_hosei4"); }
void segment_move(WORK*) {}

void bind_all() {
  using port_test::bind;
  bind(damage_call::calls.blocking_ok_ck, rec_blocking_ok);
  bind(damage_call::calls.jd_ok_ck, rec_jd_ok);
  bind(damage_call::calls.blocking_set, rec_blocking_set);
  bind(damage_call::calls.jd_set, rec_jd_set);
  bind(throw_call::ok_catch, rec_ok_catch);
  bind(pl2f_call::pl_punch2_sd, rec_punch2);
  bind(move_call::combo_calc, rec_combo_calc);
  bind(move_call::pl_spcom_ef, rec_spcom);
  bind(move_call::super_time_set, rec_super_time);
  bind(move_call::VorqSnd_pl_vo_Req, rec_voice);
  bind(grab_call::VorqSnd_cm_vo_Req, rec_cm_voice);
  bind(pl19_call::ef_pguard_sp_set, rec_guard_spark);
  bind(pl17_call::ef_phit_sup_set, rec_hit_spark);
  bind(move_call::ef_sp_gr_hit_set, rec_gr_hit);
  bind(move_call::catch_out, rec_catch_out);
  bind(down_call::catch_dm_calc, rec_catch_dm);
  bind(down_call::cam_shake_set, rec_shake);
  bind(play_call::pl_land_sd, rec_land_sd);
  bind(play_call::pl_to_normal, rec_to_normal);
  bind(pl2f_call::pls2f_set, rec_pls2f);
  bind(pl2f_call::pls2f_move, segment_move);
  bind(throw_call::catch_hosei1, rec_hosei1);
  bind(pl2f_call::catch_hosei4, rec_hosei4);
}

void unbind_all() {
  using port_test::unbind;
  unbind(damage_call::calls.blocking_ok_ck);
  unbind(damage_call::calls.jd_ok_ck);
  unbind(damage_call::calls.blocking_set);
  unbind(damage_call::calls.jd_set);
  unbind(throw_call::ok_catch);
  unbind(pl2f_call::pl_punch2_sd);
  unbind(move_call::combo_calc);
  unbind(move_call::pl_spcom_ef);
  unbind(move_call::super_time_set);
  unbind(move_call::VorqSnd_pl_vo_Req);
  unbind(grab_call::VorqSnd_cm_vo_Req);
  unbind(pl19_call::ef_pguard_sp_set);
  unbind(pl17_call::ef_phit_sup_set);
  unbind(move_call::ef_sp_gr_hit_set);
  unbind(move_call::catch_out);
  unbind(down_call::catch_dm_calc);
  unbind(down_call::cam_shake_set);
  unbind(play_call::pl_land_sd);
  unbind(play_call::pl_to_normal);
  unbind(pl2f_call::pls2f_set);
  unbind(pl2f_call::pls2f_move);
  unbind(throw_call::catch_hosei1);
  unbind(pl2f_call::catch_hosei4);
}

void set_camera(int32_t x) { memcpy(&scroll_work[4], &x, sizeof x); }

// The tables of game data the move reads, set here and put back afterwards.
struct level_tables {
  int32_t speed[3];
  uint8_t muteki[3];
  level_tables() {
    memcpy(speed, sp01_rate_tbl__651, sizeof speed);
    memcpy(muteki, sp6_muteki_tbl__652, sizeof muteki);
    for (int32_t l = 0; l < 3; l++) {
      sp01_rate_tbl__651[l] = 0x80000;  // 8 pixels a frame
      sp6_muteki_tbl__652[l] = static_cast<uint8_t>(10 + l);
    }
  }
  ~level_tables() {
    memcpy(sp01_rate_tbl__651, speed, sizeof speed);
    memcpy(sp6_muteki_tbl__652, muteki, sizeof muteki);
  }
};

// The fighter (player 1, 0x2f) at x 0 facing +x, the victim standing at `victim_x` facing it,
// both in neutral, the recorders bound and the pools full.
PLW* set_up(int16_t victim_x = 100) {
  build_image();
  PLW* p = dispatch_test::fresh(0x2f);
  for (int s = 0; s < 2; s++) {
    PLW& q = player_work[s];
    q.wk.live = 1;
    q.wk.list = work_list_player;
    q.wk.player_no = static_cast<uint8_t>(s);
    q.wk.char_data = port_addr(&img.record);
    q.anim_groups = port_addr(img.groups);
    q.box_sets = port_addr(img.sets);
    q.frame_attrs = port_addr(img.attrs);
    q.box_tables[push_box_table] = port_addr(img.hurt);
    q.box_tables[atck_box_table] = port_addr(img.attacks);
    pl_routine_set(&q, 0, 0, 0);
    pl_char_set(&q, 0, 0);
  }
  PLW* v = &player_work[1];
  v->wk.char_id = victim_char;
  p->wk.facing = 1;
  p->opponent_side = 1;
  v->wk.x_int = victim_x;
  v->opponent_side = 0;
  auto_grd_timer[0] = auto_grd_timer[1] = 0;
  set_camera(0);
  Work_init();
  bind_all();
  log_text[0] = 0;
  parry_kind = jd_kind = 0;
  return p;
}

PLW* victim() { return &player_work[1]; }

// The wire out at `tip` (16.16, from the fighter), its step 2 with the launch frame passed.
void wire_out(PLW* p, int32_t tip_at, int32_t speed = 0x80000) {
  p->strength = 0;
  pl_routine_set(p, 0, 8, 2);
  pl_char_set(p, 2, 53);
  pl_char_move(p);
  tip::set(p, tip_at - speed);
  p->wk.speed_x = speed;
}

uint32_t frame_index(const PLW* p) {
  return (p->wk.frame - (port_addr(&img.record) + static_cast<uint32_t>(img.anims[65]))) / sizeof(CHAR_FRAME);
}

int32_t list0_works(uint8_t kind34) {
  int32_t n = 0;
  for (uint32_t a = Work_chain_top[0]; a != 0; a = work_at(a)->next) {
    if (work_at(a)->move == port_slot_of(segment_move) && work_at(a)->kind[work_kind34_byte] == kind34) n++;
  }
  return n;
}

}  // namespace

// ---- The catch test ----

// A victim beyond a catch gives 0 and is left alone; the states that the refusals name aside, a
// victim being hit in damage modes 0, 1 and 6 and one in a guard-crush stun are caught.
TEST(pl2f_grab, the_catch_test_refuses_victims_that_cannot_be_caught) {
  struct row {
    const char* label;
    void (*state)(PLW* v);
    int32_t result;
  } rows[] = {
      {"standing", [](PLW*) {}, caught},
      {"in the air", [](PLW* v) { v->airborne = 1; }, missed},
      {"already held", [](PLW* v) { v->move_priority = -1; }, missed},
      {"+320", [](PLW* v) { v->round_flag = 1; }, missed},
      {"invulnerable +321", [](PLW* v) { v->countdown_321 = 3; }, missed},
      {"throw immunity +400", [](PLW* v) { v->step_countdown = 1; }, missed},
      {"rolling +335", [](PLW* v) { v->evasion = 27; }, missed},
      {"+597", [](PLW* v) { v->countdown_597 = 1; }, missed},
      {"no hurt boxes", [](PLW* v) { v->box_set = port_addr(&img.sets[1]); }, missed},
      {"hurt set outside memory", [](PLW* v) { v->box_set = 0xFFFFFFF0u; }, missed},
      {"in a throw routine", [](PLW* v) { pl_routine_set(v, 3, 0, 0); }, missed},
      {"hit in mode 2", [](PLW* v) { pl_routine_set(v, 1, 2, 0), v->damage_mode = 2; }, missed},
      {"hit in mode 6", [](PLW* v) { pl_routine_set(v, 1, 2, 0), v->damage_mode = 6; }, caught},
      {"in a throw routine, stunned", [](PLW* v) { pl_routine_set(v, 3, 0, 0), v->crush_stun = 1; }, caught},
      {"not in play", [](PLW* v) { v->wk.phase = 0; }, missed},
      {"not in play, stunned", [](PLW* v) { v->wk.phase = 0, v->crush_stun = 1; }, caught},
      {"round over", [](PLW*) { sys_work()->ko = 1; }, missed},
      {"out of reach", [](PLW* v) { v->wk.x_int = 117; }, missed},
      {"reach", [](PLW* v) { v->wk.x_int = 116; }, caught},
      {"above the box", [](PLW* v) { v->wk.y_int = 81; }, missed},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = set_up(100);
    PLW* v = victim();
    r.state(v);
    EXPECT_EQ(fesmar_catch_ck(p, 62, 100 << 16), r.result);
    EXPECT_EQ(logged("ok_catch;pl_punch2_sd;"), r.result == caught);
    if (r.result == missed) EXPECT_EQ(v->hit_stop, 0);
  }
  CASE(nullptr, 0);
  unbind_all();
}

// A parry gives -2 after blocking_set, a just defend -2 with +920 = the box; both are asked with
// the thrower's attack record `box`.
TEST(pl2f_grab, a_parry_or_a_just_defend_turns_the_catch_away) {
  PLW* p = set_up(100);
  parry_kind = 2;
  EXPECT_EQ(fesmar_catch_ck(p, 63, 100 << 16), parried);
  EXPECT_STREQ(log_text, "blocking_set(2);");
  EXPECT_EQ(parry_box, port_addr(&img.attacks[63]));
  p = set_up(100);
  jd_kind = 1;
  p->guard_tries = 5;
  EXPECT_EQ(fesmar_catch_ck(p, 64, 100 << 16), parried);
  EXPECT_STREQ(log_text, "jd_set(1);");
  EXPECT_EQ(victim()->zero_920, port_addr(&img.attacks[64]));
  EXPECT_EQ(p->guard_tries, 5);  // cleared only once no defence took the catch
  unbind_all();
}

// An escape gives -1 with the throw immunity and hit-stop; the timer escape also poses the
// victim. Training setting 3 escapes on an even draw; 8-12 always; 13 never, whatever the timer.
TEST(pl2f_grab, the_victim_escapes_by_its_frame_or_the_training_dummy) {
  struct row {
    const char* label;
    uint8_t setting, frame_byte, crouching, timer;
    int32_t draws_before;
    int32_t result;
  } rows[] = {
      {"frame byte 2", 0, 2, 0, 0, 0, escaped},
      {"frame byte 1 crouching", 0, 1, 1, 0, 0, escaped},
      {"frame byte 1 standing", 0, 1, 0, 0, 0, caught},
      {"frame byte 200 crouching", 0, 200, 1, 0, 0, escaped},
      {"frame byte 4 crouching", 0, 4, 1, 0, 0, caught},
      {"setting 3, draw 200", 3, 0, 0, 0, 0, escaped},
      {"setting 3, draw 217", 3, 0, 0, 0, 1, caught},
      {"setting 8", 8, 0, 0, 0, 0, escaped},
      {"setting 12", 12, 0, 0, 0, 0, escaped},
      {"setting 13, timer armed", 13, 0, 0, 1, 0, caught},
      {"setting 1, timer armed", 1, 0, 0, 1, 0, escaped},
      {"setting 0", 0, 0, 0, 0, 0, caught},
  };
  for (const row& r : rows) {
    CASE(r.label, r.setting);
    PLW* p = set_up(100);
    PLW* v = victim();
    sys_work()->guard_action[1] = r.setting;
    auto_grd_timer[1] = r.timer;
    CHAR_FRAME f = *port_at<CHAR_FRAME>(v->wk.frame);
    f.b13 = r.frame_byte;
    v->wk.frame = port_addr(&f);
    v->crouching = r.crouching;
    RndInit();
    for (int32_t i = 0; i < r.draws_before; i++) Rnd();
    EXPECT_EQ(fesmar_catch_ck(p, 62, 100 << 16), r.result);
    if (r.result == escaped) {
      EXPECT_EQ(v->step_countdown, 20);
      EXPECT_EQ(v->hit_stop, 14);
      EXPECT_FALSE(logged("ok_catch"));
    }
    bool posed = r.result == escaped && r.frame_byte == 0;
    EXPECT_EQ(v->wk.phase == 1 && v->wk.rtn[0] == 0 && v->wk.rtn[1] == 6 && v->wk.rtn[2] == 2, posed);
    if (posed) {
      EXPECT_EQ(v->crouching, 1);
      EXPECT_EQ(v->anim_group, 1);
      EXPECT_EQ(v->anim_no, 15u);
      EXPECT_EQ(v->wk.facing, v->opponent_side);
    }
  }
  CASE(nullptr, 0);
  // The dummy is armed only in the listed states: a victim walking (mode 1) is, one in a
  // throw's mode 3 is not; a stunned or custom-combo victim never escapes.
  struct state_row {
    uint8_t routine, mode;
    uint8_t crush, cc;
    int32_t result;
  } states[] = {{0, 1, 0, 0, escaped}, {0, 3, 0, 0, caught}, {0, 13, 0, 0, escaped}, {1, 2, 0, 0, escaped},
                {0, 0, 1, 0, caught},  {0, 0, 0, 1, caught}};
  for (const state_row& s : states) {
    CASE("dummy state", s.routine * 100 + s.mode * 10 + s.crush * 2 + s.cc);
    PLW* p = set_up(100);
    PLW* v = victim();
    sys_work()->guard_action[1] = 8;
    pl_routine_set(v, s.routine, s.mode, 0);
    v->damage_mode = 0;
    v->crush_stun = s.crush;
    v->cc_timer = s.cc;
    EXPECT_EQ(fesmar_catch_ck(p, 62, 100 << 16), s.result);
  }
  CASE(nullptr, 0);
  unbind_all();
}

// Boxes are compared in 16-bit arithmetic: x 32,752 and -32,752 lie 32 apart.
TEST(pl2f_grab, the_range_test_wraps_in_sixteen_bits) {
  struct row {
    const char* label;
    int16_t tip_x, victim_x;
    uint8_t thrower_facing, victim_facing;
    int16_t box_dx, hurt_dx, victim_y;
    int32_t hit;
  } rows[] = {
      {"across the wrap", 32752, -32752, 0, 0, 0, 0, 0, 1},
      {"one more across the wrap", 32752, -32751, 0, 0, 0, 0, 0, 0},
      {"the box offset turns with the thrower", 100, 90, 1, 0, 26, 0, 0, 1},
      {"the box offset ahead", 100, 90, 0, 0, 26, 0, 0, 0},
      {"the hurt offset turns with the victim", 100, 140, 0, 1, 0, 10, 0, 1},
      {"the hurt offset ahead", 100, 140, 0, 0, 0, 10, 0, 0},
      {"heights apart", 0, 0, 0, 0, 0, 0, 21, 0},
      {"heights touching", 0, 0, 0, 0, 0, 0, 20, 1},
  };
  for (const row& r : rows) {
    CASE(r.label, 0);
    PLW* p = set_up();
    PLW* v = victim();
    p->wk.facing = r.thrower_facing;
    v->wk.facing = r.victim_facing;
    v->wk.x_int = r.victim_x;
    v->wk.y_int = r.victim_y;
    HIT_BOX box = {r.box_dx, 10, 16, 20};
    HIT_BOX hurt = {r.hurt_dx, 22, 16, 12};  // 12 above the box at y 0, 32 apart at most
    EXPECT_EQ(hit_range_ck3(p, v, &box, &hurt, static_cast<int32_t>(static_cast<uint32_t>(r.tip_x) << 16)), r.hit);
  }
  CASE(nullptr, 0);
  unbind_all();
}

// ---- The wire ----

// The catch enters the pull animation 8 pixels a frame from 16; nearer than 16 and from 368 on
// it enters the last frame. The victim is posed from byte 16 of the frame reached.
TEST(pl2f_grab, the_catch_jumps_into_the_pull_by_the_distance) {
  struct row {
    int16_t d;
    uint32_t k;
  } rows[] = {{15, 44}, {16, 0}, {23, 0}, {24, 1}, {367, 43}, {368, 44}, {-40, 3}, {0, 44}};
  for (const row& r : rows) {
    CASE("distance", r.d);
    EXPECT_EQ(pull_frame_index(0, r.d), r.k);
    EXPECT_EQ(pull_frame_index(r.d, 0), r.k);
  }
  CASE(nullptr, 0);
  const int16_t distances[] = {15, 24, 100, 368};
  for (int16_t d : distances) {
    CASE("catch at", d);
    level_tables levels;
    PLW* p = set_up(d);
    PLW* v = victim();
    set_camera(d << 16);  // the tip in reach however far it flies
    wire_out(p, d << 16);
    p->strength = 1;
    pl2f_sp0(p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->anim_no, 65u);
    uint32_t k = pull_frame_index(0, d);
    EXPECT_EQ(frame_index(p), k);
    EXPECT_EQ(p->countdown_321, 255);
    EXPECT_EQ(p->scroll_hold, 1);
    EXPECT_EQ(pl2f_field::sub_step::get(p), 0u);
    EXPECT_TRUE(logged("pls2f_set(0,0);"));
    // Record k: flip k & 1, relation only at 5, pose 2, rotation (k + 1) x 256.
    EXPECT_EQ(static_cast<uint32_t>(v->wk.facing), (k & 1) ^ 1);
    EXPECT_EQ(static_cast<uint32_t>(v->wk.roll), (k + 1) << 8);
    EXPECT_EQ(static_cast<uint32_t>(static_cast<uint16_t>(v->zero_896)), (k + 1) << 8);
    EXPECT_EQ(v->throw_relation, k == 5 ? 1 : 0);
    EXPECT_EQ(v->anim_group, 1);
    EXPECT_EQ(v->anim_no, 2u);
  }
  CASE(nullptr, 0);
  unbind_all();
}

// A pull record outside module memory is refused: one hole, the frame kept.
TEST(pl2f_grab, a_frame_jump_outside_module_memory_is_refused) {
  PLW* p = set_up();
  uint32_t before = p->wk.frame;
  uint8_t timer = p->wk.frame_timer;
  EXPECT_STREQ(hole_reached([&] { char_set3(p, 0xFFFFFFF0u); }), "char_set3: frame outside module memory");
  EXPECT_EQ(p->wk.frame, before);
  EXPECT_EQ(p->wk.frame_timer, timer);
  // A victim id past the catch table leaves the pose as it was.
  PLW* v = victim();
  v->wk.char_id = 48;
  p->move_priority = 1;
  v->wk.facing = 7;
  pl_routine_set(p, 0, 8, 3);
  pl2f_field::sub_step::set(p, 1);
  p->wk.timer0 = 10;
  EXPECT_STREQ(hole_reached([&] { pl2f_sp0(p); }), "catch_hosei: victim character above 0x2f");
  EXPECT_EQ(v->wk.facing, 7);
  unbind_all();
}

// The tip flies on up to 192 pixels either side of the screen centre and misses one unit past;
// a miss sets the step 4 recovery on animation 56 with a last segment.
TEST(pl2f_grab, the_wire_misses_past_its_reach) {
  struct row {
    int32_t camera, tip;
    bool flies;
  } rows[] = {{0, 0xC00000, true}, {0, 0xC00001, false}, {0x1000000, 0x400000, true}, {0x1000000, 0x3FFFFF, false}};
  for (const row& r : rows) {
    CASE("tip", r.tip);
    PLW* p = set_up(1000);
    set_camera(r.camera);
    wire_out(p, r.tip);
    pl2f_sp0(p);
    EXPECT_EQ(mv_step(p), r.flies ? 2 : 4);
    EXPECT_EQ(p->anim_no, r.flies ? 53u : 56u);
    EXPECT_EQ(list0_works(75), r.flies ? 0 : 1);
  }
  CASE(nullptr, 0);
  // The end of the launch animation is a miss too.
  PLW* p = set_up(1000);
  wire_out(p, 0x100000);
  p->wk.frame_flags = 0xFF;
  pl2f_sp0(p);
  EXPECT_EQ(mv_step(p), 4);
  unbind_all();
}

// A segment comes on each frame that brings +992 to a multiple of 8; not while the launch
// frame (marker 0x80) still shows; without the segments' move entry none is made.
TEST(pl2f_grab, the_flying_wire_puts_out_a_segment_every_eight_frames) {
  level_tables levels;
  PLW* p = set_up(1000);
  segments::set(p, 5);
  p->strength = 0;
  pl_routine_set(p, 0, 8, 2);
  pl_char_set(p, 2, 53);
  p->wk.speed_x = 0x10000;
  pl2f_sp0(p);  // the launch frame
  EXPECT_EQ(segments::get(p), 5);
  EXPECT_EQ(tip::get(p), 0);
  int32_t made_on[4], made = 0;
  for (int32_t f = 1; f <= 20; f++) {
    int32_t before = list0_works(78);
    pl2f_sp0(p);
    if (list0_works(78) > before && made < 4) made_on[made++] = f;
  }
  EXPECT_EQ(made, 3);
  EXPECT_EQ(made_on[0], 3);  // +992 6, 7, 8
  EXPECT_EQ(made_on[1], 11);
  EXPECT_EQ(made_on[2], 19);
  EXPECT_EQ(tip::get(p), 20 << 16);
  WORK* w = pl2f_wire_efct(p, 1);
  ASSERT_TRUE(w != nullptr);
  EXPECT_EQ(w->kind[work_kind_byte], 1);
  EXPECT_EQ(w->kind[work_kind34_byte], 75);
  EXPECT_EQ(w->x, p->wk.x + (20 << 16));
  EXPECT_EQ(w->y_int, p->floor_y);
  EXPECT_EQ(w->owner, port_addr(p));
  EXPECT_EQ(w->stack, 5);
  EXPECT_EQ(w->side, p->side_no);
  EXPECT_EQ(w->prio, p->wk.prio + 1);
  EXPECT_EQ(w->wide_flag, 1);
  port_test::unbind(pl2f_call::pls2f_move);
  segments::set(p, 7);
  WORK* built = pl2f_wire_efct(p, 0);
  ASSERT_TRUE(built != nullptr);
  EXPECT_EQ(built->move, port_slot_of(pls2f_move));
  EXPECT_EQ(segments::get(p), 8);
  unbind_all();
}

// An escape shows the guard spark at the tip and the victim's voice 44 before the miss; a
// parry neither.
TEST(pl2f_grab, an_escaped_catch_sparks_at_the_tip) {
  for (int parry = 0; parry < 2; parry++) {
    CASE(parry ? "parried" : "escaped", parry);
    PLW* p = set_up(100);
    PLW* v = victim();
    parry_kind = parry;
    sys_work()->guard_action[1] = 8;
    wire_out(p, 96 << 16);
    pl2f_sp0(p);
    EXPECT_EQ(mv_step(p), 4);
    EXPECT_EQ(p->anim_no, 56u);
    const char* want = parry ? "blocking_set(1);" : "ef_pguard_sp_set(-96,0);victim_voice(44);";
    EXPECT_STREQ(log_text, want);
    EXPECT_EQ(v->step_countdown, parry ? 0 : 20);
  }
  CASE(nullptr, 0);
  unbind_all();
}

// ---- The whole super ----

// Flash, launch, wire, catch, the hold's eight sub-steps and the slam: sub-step 1 lasts 33
// frames, sub-step 4 starts the pull at a sixteenth of the distance, the slam deals the wire's
// record and the victim's landing releases it.
TEST(pl2f_grab, the_super_catches_holds_and_slams) {
  level_tables levels;
  PLW* p = set_up(120);
  PLW* v = victim();
  p->strength = 2;
  pl_routine_set(p, 0, 8, 0);
  pl2f_sp0(p);
  EXPECT_EQ(mv_step(p), 1);
  EXPECT_EQ(p->attack_attribute, 1);
  EXPECT_STREQ(log_text, "combo_calc;");
  pl2f_sp0(p);
  EXPECT_EQ(p->super_freeze, 1);
  EXPECT_EQ(count_of("pl_spcom_ef(-29,5);"), 1);
  pl2f_sp0(p);  // marker 2: nothing more
  EXPECT_EQ(p->super_freeze, 1);
  pl2f_sp0(p);  // the launch
  EXPECT_EQ(p->super_freeze, 0);
  EXPECT_EQ(mv_step(p), 2);
  EXPECT_TRUE(logged("super_time_set;voice(46);"));
  EXPECT_EQ(p->countdown_321, 12);
  EXPECT_EQ(p->wk.speed_x, 0x80000);
  EXPECT_EQ(p->anim_no, 55u);
  int32_t n = 0;
  while (mv_step(p) == 2 && n++ < 40) pl2f_sp0(p);
  ASSERT_EQ(mv_step(p), 3);
  EXPECT_EQ(count_of("ok_catch;"), 1);
  EXPECT_EQ(v->move_priority, -1);
  // Sub-step 0 sparks at the tip and pauses.
  log_text[0] = 0;
  pl2f_sp0(p);
  EXPECT_EQ(hold_step::get(p), 1);
  EXPECT_TRUE(logged("ef_phit_sup_set(-"));
  uint32_t held_frame = p->wk.frame;
  int32_t pause = 0;
  while (hold_step::get(p) == 1 && pause < 50) {
    pl2f_sp0(p);
    pause++;
    if (hold_step::get(p) == 1) EXPECT_EQ(p->wk.frame, held_frame);
  }
  EXPECT_EQ(pause, 33);
  EXPECT_EQ(p->countdown_321, 0);
  EXPECT_EQ(p->anim_no, 51u);
  int32_t frames = 0;
  while (hold_step::get(p) < 5 && frames++ < 100) pl2f_sp0(p);
  EXPECT_TRUE(logged("voice(47);"));
  EXPECT_EQ(pl2f_field::held_speed_x::get(p), (p->wk.x - v->wk.x) >> 4);
  EXPECT_EQ(pl2f_field::held_accel_y::get(p), 0xA800);
  while (hold_step::get(p) == 5 && frames++ < 200) pl2f_sp0(p);
  EXPECT_EQ(hold_step::get(p), 6);
  EXPECT_EQ(p->airborne, 0);
  EXPECT_TRUE(logged("pl_land_sd;voice(29);"));
  while (hold_step::get(p) == 6 && frames++ < 300) pl2f_sp0(p);
  EXPECT_TRUE(logged("cam_shake_set(0);catch_dm_calc(64);"));
  EXPECT_EQ(pl2f_field::held_speed_y::get(p), -0x80000);
  EXPECT_EQ(p->anim_no, 52u);
  while (mv_step(p) == 3 && frames++ < 400) pl2f_sp0(p);
  EXPECT_EQ(mv_step(p), 4);
  EXPECT_TRUE(logged("ef_sp_gr_hit_set(0,0);catch_out(67);"));
  EXPECT_EQ(count_of("cam_shake_set(0);"), 2);
  EXPECT_EQ(slammed::get(p), 1);
  EXPECT_EQ(v->caught_or_out, 1);
  EXPECT_EQ(v->wk.x_frac, 0);
  EXPECT_EQ(v->wk.y_int, v->floor_y);
  EXPECT_EQ(hold_step::get(p), 0);
  unbind_all();
}

// ---- Throws ----

// Throw 0 turns about, releases with record 38 on its first marked frame and turns back at its
// end; a computer faces by the scroll position instead.
TEST(pl2f_throws, throw_0_releases_on_its_marker_and_turns_back) {
  for (uint8_t facing = 0; facing < 2; facing++) {
    CASE("facing", facing);
    PLW* p = set_up();
    p->wk.facing = facing;
    pl_routine_set(p, 2, 3, 0);
    pl2f_nage00(p);
    EXPECT_EQ(p->wk.facing, facing ^ 1);
    EXPECT_EQ(mv_step(p), 1);
    pl2f_nage01(p);
    EXPECT_FALSE(logged("catch_out"));
    pl2f_nage01(p);
    EXPECT_STREQ(log_text, "catch_out(38);");
    EXPECT_EQ(mv_step(p), 2);
    for (int32_t f = 0; f < 10 && p->wk.rtn[0] == 2; f++) pl2f_nage02(p);
    EXPECT_TRUE(logged("pl_to_normal;"));
    EXPECT_EQ(p->wk.facing, facing);
  }
  CASE(nullptr, 0);
  struct row {
    int16_t scroll, x;
    uint8_t facing;
  } rows[] = {{-1, 0, 1}, {0, 0, 0}, {1, 0, 0}};
  for (const row& r : rows) {
    CASE("computer, scroll", r.scroll);
    PLW* p = set_up();
    p->cpu = 1;
    p->wk.facing = r.facing ^ 1;
    memcpy(&scroll_work[6], &r.scroll, 2);
    p->wk.x_int = r.x;
    pl2f_nage00(p);
    EXPECT_EQ(p->wk.facing, r.facing);
    p->wk.facing = r.facing ^ 1;
    pl2f_nage10(p);
    EXPECT_EQ(p->wk.facing, r.facing);
  }
  CASE(nullptr, 0);
  unbind_all();
}

// Throw 1 puts out its three parts in the first unmarked frame of step 1, leaps, and lets go in
// the air: with the opponent's +466 set at both markers voice 26 and record 39, clear record 40
// and no voice; it lands with the frame timer at 1 and turns back at its end.
TEST(pl2f_throws, throw_1_leaps_and_releases_by_the_opponents_state) {
  for (uint8_t down = 0; down < 2; down++) {
    CASE("opponent +466", down);
    PLW* p = set_up();
    PLW* o = victim();
    o->caught_or_out = down;
    o->scroll_hold = 1;
    thrown_up::set(p, 9);
    pl_routine_set(p, 2, 3, 0);
    int32_t (*steps[7])(PLW*) = {pl2f_nage10, pl2f_nage11, pl2f_nage12, pl2f_nage13,
                                 pl2f_nage14, pl2f_nage15, pl2f_nage16};
    steps[0](p);
    EXPECT_EQ(p->wk.facing, 0);
    EXPECT_EQ(thrown_up::get(p), 0);
    EXPECT_STREQ(log_text, "catch_hosei1;");
    steps[1](p);  // still marked
    EXPECT_EQ(mv_step(p), 1);
    steps[1](p);
    EXPECT_EQ(mv_step(p), 2);
    EXPECT_EQ(o->scroll_hold, 0);
    EXPECT_STREQ(log_text, "catch_hosei1;catch_hosei1;pls2f_set(5,0);pls2f_set(5,1);pls2f_set(5,2);");
    steps[2](p);
    EXPECT_EQ(mv_step(p), 3);
    EXPECT_EQ(p->airborne, 1);
    EXPECT_EQ(p->wk.speed_x, -0xA0000);  // forward, facing -x
    EXPECT_EQ(p->wk.accel_x, 0x2000);
    EXPECT_EQ(p->wk.speed_y, 0x28000);
    EXPECT_EQ(p->wk.frame_b3, 0);
    int32_t frames = 0;
    while (p->wk.rtn[0] == 2 && frames++ < 100) steps[mv_step(p)](p);
    EXPECT_EQ(count_of("voice(26);"), down);
    EXPECT_EQ(thrown_up::get(p), down);
    EXPECT_TRUE(logged(down ? "catch_out(39);" : "catch_out(40);"));
    EXPECT_EQ(count_of("catch_out"), 1);
    EXPECT_EQ(count_of("pl_land_sd;"), 1);
    EXPECT_TRUE(logged("pl_to_normal;"));
    EXPECT_EQ(p->wk.facing, 1);
    EXPECT_EQ(p->airborne, 0);
  }
  CASE(nullptr, 0);
  // The built attached object: the throw sticks its three charges (kind 5, sub-kinds 0-2).
  PLW* p = set_up();
  port_test::unbind(pl2f_call::pls2f_set);
  pl_routine_set(p, 2, 3, 1);
  pl_char_set(p, 2, 1);
  pl_char_move(p);  // the last marked frame; the step's advance reaches the unmarked one
  int32_t before = Work_chain_ctr[0];
  pl2f_nage11(p);
  ASSERT_EQ(Work_chain_ctr[0], before + 3);
  EXPECT_EQ(work_at(Work_chain_top[0])->kind[0], 5);
  EXPECT_EQ(work_at(Work_chain_top[0])->kind[1], 2);
  EXPECT_EQ(mv_step(p), 2);
  unbind_all();
}

// ---- Bad input ----

// Random victim bytes +320 ... +597 (its box tables and hurt set among them), frame byte 13,
// hurt sets and training settings: the catch test answers 1, 0, -1 or -2 and never traps.
TEST(pl2f_grab, a_mutation_run_over_the_catch_test) {
  uint32_t state = 0x2f2f;
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  int32_t seen[4] = {0, 0, 0, 0};
  for (int32_t i = 0; i < 3000; i++) {
    CASE("mutation", i);
    PLW* p = set_up(static_cast<int16_t>(next() % 200));
    unbind_all();
    port_test::bind(throw_call::ok_catch, rec_ok_catch);
    PLW* v = victim();
    uint8_t* bytes = reinterpret_cast<uint8_t*>(v);
    int32_t changes = static_cast<int32_t>(next() % 12);
    for (int32_t c = 0; c < changes; c++) bytes[320 + next() % (598 - 320)] = static_cast<uint8_t>(next());
    if (next() % 4 == 0) v->box_set = port_addr(&img.sets[0]) + next() % 64;
    if (next() % 8 == 0) v->box_tables[push_box_table] = next() % 2 ? 0xFFFFFFF8u : next() << 8;
    if (next() % 8 == 0) p->box_tables[atck_box_table] = next() % 2 ? 0xFFFFFFF8u : next() << 8;
    img.sets[0].rest[0] = static_cast<uint8_t>(next() % 4);
    img.sets[0].hurt[next() % 3] = static_cast<uint8_t>(next() % 2);
    CHAR_FRAME f = *port_at<CHAR_FRAME>(v->wk.frame);
    f.b13 = static_cast<uint8_t>(next());
    v->wk.frame = port_addr(&f);
    sys_work()->guard_action[1] = static_cast<uint8_t>(next());
    if (next() % 4 == 0) v->side_no = static_cast<uint8_t>(next());
    if (next() % 4 == 0) v->wk.player_no = static_cast<uint8_t>(next());
    // Mostly a tip at the victim, so that the later tests are reached too.
    uint32_t tip_at = next() % 4 == 0 ? next() << 8 : static_cast<uint32_t>(v->wk.x_int + 20 - static_cast<int32_t>(next() % 40)) << 16;
    int32_t r = 0;
    hole_reached([&] { r = fesmar_catch_ck(p, static_cast<int32_t>(62 + next() % 3), static_cast<int32_t>(tip_at)); });
    EXPECT_TRUE(r >= -2 && r <= 1);
    if (r >= -2 && r <= 1) seen[r + 2]++;
  }
  CASE(nullptr, 0);
  // The run reaches a catch, a miss and an escape (a parry needs a victim state it rarely draws).
  EXPECT_TRUE(seen[caught + 2] > 0);
  EXPECT_TRUE(seen[missed + 2] > 0);
  EXPECT_TRUE(seen[escaped + 2] > 0);
  unbind_all();
}

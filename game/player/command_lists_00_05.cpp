// The command lists of characters 0x00-0x05 and the checks only these lists call. A list tests
// its rows in order once a frame; the first row that starts a move ends it (but for 0x03's first
// row), so of two commands completed on one frame the earlier row wins.
#include "game/player/command_lists_00_0f.h"

using namespace lists00;

namespace {

// ---- 0x00 ----
constexpr Row fire_fanop_00 = shell_special(cmd_41236p_check, 776, 9, Strength::sp_punch);
// Its 236 motion is also the tail of 41236, so the list must test fire_fanop_00 first or this row
// could take the longer command's input.
constexpr Row fanop_00 = shell_special(cmd_236p_check, 712, 1, Strength::sp_punch);
constexpr Row mufar_00 = kick_214(720);

// ---- 0x01 ----
constexpr Row abise_01 = special(cmd_421k_check, 784, 10, Strength::sp_kick);
constexpr Row soto_01 = special(cmd_41236k_check, 792, 11, Strength::sp_kick);
constexpr Row zenten_01 = special(cmd_214p_check, 752, 6, Strength::sp_punch);
// Same arguments as fanop_00, but a separate row, so a change for one character leaves the other
// alone.
constexpr Row fanop_01 = shell_special(cmd_236p_check, 712, 1, Strength::sp_punch);
constexpr Row mufar_01 = kick_214(720);

// ---- 0x02, 0x04 ----
constexpr Row hyaku_02 = special(rapid_k_check, 736, 4, Strength::sp_kick);
// Used by 0x04's list only, as hyaku_02 is by 0x02's.
constexpr Row flat_04 = special(cmd_623p_check, 720, 2, Strength::sp_punch);

// ---- 0x05: the teleports (a motion, then the button pair), their air flag and the fireballs ----
void punch_version(PLW* p) { p->attack_kind = 0; }
// Runs as the row's after step. The punch and kick forms of a teleport share a move number, so
// attack_kind is what tells them apart: terepo_05 and terepo_f_05 both start 3, with 0 and 1 here.
void kick_version(PLW* p) { p->attack_kind = 1; }
// Builds one teleport from a motion and the button pair that completes it. Ground and air have
// different gates but the same number. The caller passes the record, and each of the four
// teleports has its own (728, 792, 760, 800), so a half-entered motion does not disturb the
// others.
constexpr Row teleport_05(Motion m, uint16_t record, Window pair, int16_t number, bool kick) {
  return {.motion = m, .record = record, .window = pair, .gates = {gate::S}, .air_gates = {gate::S2},
          .number = number, .counter = Counter::clear, .faces = Faces::ground_only,
          .strength = kick ? Strength::sp_kick : Strength::sp_punch, .strength_after = 0,
          .after = kick ? kick_version : punch_version};
}
// In the air a teleport or the provoke starts only once until the flag is cleared.
bool air_flag_free(PLW* p) { return p->airborne == 0 || air_teleport_used(p) == 0; }
// Sets the air flag only after the row has started, so a refused attempt does not use it up. A
// teleport from the ground leaves the flag as it was. The matching test, air_flag_free, is part of
// the row itself.
int32_t teleport(PLW* p, const Row& row) {
  if (run(p, row) == 0) return 0;
  if (p->airborne != 0) air_teleport_used(p) = 1;
  return 1;
}
constexpr Row terepo_05 = tested(teleport_05(cmd_623p_check, 728, cmd_PP_check, 3, false), air_flag_free);
constexpr Row terepo_f_05 = tested(teleport_05(cmd_623k_check, 792, cmd_KK_check, 3, true), air_flag_free);
constexpr Row terepo0_05 = tested(teleport_05(cmd_421p_check, 760, cmd_PP_check, 7, false), air_flag_free);
constexpr Row terepo0_f_05 = tested(teleport_05(cmd_421k_check, 800, cmd_KK_check, 7, true), air_flag_free);
// The three fireball rows are not wrapped in air_flag_free, so a used air teleport does not hold
// them back.
constexpr Row flame_05 = shell_special(cmd_63214p_check, 712, 1, Strength::sp_punch);
constexpr Row blast_05 = shell_special(cmd_63214k_check, 720, 2, Strength::sp_kick);
constexpr Row fire_05 = shell_special(cmd_236p_check, 704, 0, Strength::sp_punch);
// Has a button check but no motion before it. Unlike the teleports it names a separate move for
// the air, 5 instead of 4, and keeps the counter instead of clearing it.
constexpr Row provoke_05 = tested({.window = cmd_start_check, .gates = {gate::S}, .air_gates = {gate::S2}, .number = 4,
                                   .air_number = 5, .counter = Counter::kept},
                                  air_flag_free);

}  // namespace

extern "C" {

// These wrappers give a file-local row a C name, which lets a list refer to it through .check.
int32_t cmd_fire_fanop_ck(PLW* p) { return run(p, fire_fanop_00); }
int32_t cmd_fanop_ck(PLW* p) { return run(p, fanop_00); }
int32_t cmd_mufar_ck(PLW* p) { return run(p, mufar_00); }

int32_t cmd_abise_ck(PLW* p) { return run(p, abise_01); }
int32_t cmd_soto_ck(PLW* p) { return run(p, soto_01); }
int32_t cmd_zenten_ck(PLW* p) { return run(p, zenten_01); }
// C linkage allows no overloads, so the suffix keeps this apart from 0x00's cmd_fanop_ck, which
// runs a different row.
int32_t cmd_fanop_ck_001C6490(PLW* p) { return run(p, fanop_01); }
int32_t cmd_mufar_ck_001C6530(PLW* p) { return run(p, mufar_01); }

int32_t com_hyaku(PLW* p) { return run(p, hyaku_02); }
int32_t com_flat(PLW* p) { return run(p, flat_04); }

// The four teleports must go through teleport and not run, or the air flag would never be set by
// them.
int32_t com_terepo(PLW* p) { return teleport(p, terepo_05); }
int32_t com_terepo_f(PLW* p) { return teleport(p, terepo_f_05); }
int32_t com_terepo0(PLW* p) { return teleport(p, terepo0_05); }
int32_t com_terepo0_f(PLW* p) { return teleport(p, terepo0_f_05); }
int32_t com_flame(PLW* p) { return run(p, flame_05); }
int32_t com_blast(PLW* p) { return run(p, blast_05); }
int32_t com_fire(PLW* p) { return run(p, fire_05); }
int32_t com_provoke_001D2B40(PLW* p) { return run(p, provoke_05); }

// Longer motions stand above the shorter ones they contain: 214214 before mufar's 214, and 236236
// and 41236 before 236. Put the other way round, the short command could start first and end the
// list. The return value is 0 whether or not a move started, and pl_special_ck ignores it.
int32_t pl00_special_ck(PLW* p) {
  // The table is constant and shared by both sides; anything that changes during play belongs to
  // the player passed in.
  static const Entry list[] = {
      {.row = super_row(cmd_214214k_check, 744, U, 5, Strength::combo_kick)},
      {.row = super_row(cmd_23623k_check, 784, U3, 10, Strength::level3)},
      {.row = shell_super(cmd_236236p_check, 736, gate::super, 4, Strength::combo_punch)},
      {.row = special(cmd_623p_check, 704, 0, Strength::sp_punch)},
      {.check = cmd_fire_fanop_ck},
      {.check = cmd_fanop_ck},
      {.check = cmd_mufar_ck},
      {.row = provoke(6, Counter::clear)},
      {.check = cmd_gc00_ck},
  };
  run_list(p, list);
  return 0;
}

// The three supers come first for the same reason: 214214k contains the 214k of the mufar row, and
// 23623p contains the 236p of the fanop row.
int32_t pl01_special_ck(PLW* p) {
  static const Entry list[] = {
      {.row = super_row(cmd_214214k_check, 776, U3, 9, Strength::level3)},
      {.row = super_row(cmd_23623k_check, 736, U, 4, Strength::combo_kick)},
      {.row = super_row(cmd_23623p_check, 744, U, 5, Strength::combo_punch)},
      {.row = special(cmd_623p_check, 704, 0, Strength::sp_punch)},
      {.check = cmd_abise_ck},
      {.check = cmd_soto_ck},
      {.check = cmd_zenten_ck},
      {.check = cmd_fanop_ck_001C6490},
      {.check = cmd_mufar_ck_001C6530},
      {.row = provoke(7, Counter::clear)},
      {.check = cmd_gc01_ck},
  };
  run_list(p, list);
  return 0;
}

// Built from checks alone. cmd_gc02_ck stands last, as the matching entry does in each of these
// lists, so it gets its turn only when nothing above has ended the list.
int32_t pl02_special_ck(PLW* p) {
  static const Entry list[] = {
      {.check = com_damplin},
      {.check = com_wimals},
      {.check = com_wimal},
      {.check = com_spin_k},
      {.check = com_hyaku},
      {.check = com_provoke},
      {.check = cmd_gc02_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t pl03_special_ck(PLW* p) {
  static const Entry list[] = {
      // Starting this super does not end the list: the next row steps on the cleared records and
      // is tested against the started super.
      {.check = [](PLW* q) {
         // The result is dropped on purpose: passing a nonzero one on would end the list here.
         com_sss_ck(q);
         return 0;
       }},
      {.check = com_cfb_ck},
      {.check = com_sp_dulpo_ck},
      {.check = com_ssk_ck},
      {.check = com_snc_ck},
      {.check = com_prv_ck},
      {.check = cmd_gc03_ck},
  };
  run_list(p, list);
  return 0;
}

// com_flat runs flat_04 from above. A new entry's place in the list decides which commands it
// beats when two complete together.
int32_t pl04_special_ck(PLW* p) {
  static const Entry list[] = {
      {.check = com_f_plorv},
      {.check = com_aerial},
      {.check = com_plorv},
      {.check = com_falmo},
      {.check = com_flat},
      {.check = com_rally},
      {.check = com_qrally},
      {.check = com_provoke_001CE870},
      {.check = cmd_gc04_ck},
  };
  run_list(p, list);
  return 0;
}

// The teleports stand above flame, blast and fire because a button pair also contains the single
// punch or kick those rows ask for; tested later, a teleport could lose to a fireball.
int32_t pl05_special_ck(PLW* p) {
  static const Entry list[] = {
      {.check = com_gorvalt},
      {.check = com_ground},
      {.check = com_shandrip},
      {.check = com_terepo},
      {.check = com_terepo_f},
      {.check = com_terepo0},
      {.check = com_terepo0_f},
      {.check = com_flame},
      {.check = com_blast},
      {.check = com_fire},
      {.check = com_provoke_001D2B40},
      {.check = cmd_gc05_ck},
  };
  run_list(p, list);
  return 0;
}

}  // extern "C"

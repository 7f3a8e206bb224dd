// The named special-move, provoke and empty checks. A special starts through pl_special_set and
// takes its strength from the buttons of its own record; a provoke fires on the start button held
// with light kick and leaves strength and command records alone.
#include "game/player/per_move_checks.h"

using namespace command_row;
using namespace command_row::gate;

namespace {

// The two warp specials' move reads +34 as the side the opponent stands on; +505 restarts it.
void warp_writes(PLW* p) {
  p->wk.kind[2] = p->opponent_side;
  p->attack_kind = 0;
}

// The back form of the two-kick special: the lever held back when the kicks came.
void spr_fb_back(PLW* p) {
  if ((p->input_copy & cmd_back) != 0) p->special_no = 9;
}

// The move code of characters 0x19 and 0x2e counts its follow-up in +966 from 0.
void gortun_writes(PLW* p) { p->char_work[966 - 960] = 0; }

}  // namespace

// Specials: recognizer and record (or a button window), gate, +512, +431, facing, strength.
// 0x00, 0x01, 0x1f, 0x2b
PER_MOVE_SPECIAL(cmd_bevint_ck, .motion = cmd_623p_check, .record = 704, .gates = {S}, .number = 0,
                 .strength = Strength::sp_punch)
PER_MOVE_SAME(cmd_bevint_ck_001C62E0, cmd_bevint_ck)
PER_MOVE_SAME(cmd_gabreth_ck_0022E9C0, cmd_bevint_ck)
PER_MOVE_SAME(cmd_bevint_ck_00254000, cmd_bevint_ck)
// 0x07: two kicks together; special 9 with the lever back, else 8; strength 0.
PER_MOVE_SPECIAL(cmd_spr_fb_ck, .window = cmd_KKK_check, .gates = {S}, .number = 8, .counter = Counter::clear,
                 .strength_after = 0, .after = spr_fb_back)
// 0x0a: the motion, then two punches (or kicks) in a frame it reports; strength always 0.
PER_MOVE_SPECIAL(cmd_warp_CL_ck, .motion = cmd_421p_check, .record = 728, .window = cmd_PP_check, .gates = {S},
                 .number = 3, .counter = Counter::clear, .strength = Strength::sp_punch, .strength_after = 0,
                 .after = warp_writes)
PER_MOVE_SPECIAL(cmd_warp_LL_ck, .motion = cmd_421k_check, .record = 712, .window = cmd_KK_check, .gates = {S},
                 .number = 1, .counter = Counter::clear, .strength = Strength::sp_kick, .strength_after = 0,
                 .after = warp_writes)
// 0x0c, 0x22
PER_MOVE_SPECIAL(cmd_csp_ck, .motion = cmd_623k_check, .record = 704, .gates = {S}, .number = 0,
                 .strength = Strength::sp_kick)
PER_MOVE_SAME(cmd_yorpi_ck, cmd_csp_ck)
PER_MOVE_SPECIAL(cmd_fgc_ck, .motion = cmd_1239p_check, .record = 728, .gates = {S}, .number = 3,
                 .strength = Strength::sp_punch)
// 0x10
PER_MOVE_SPECIAL(cmd_oni_ck, .motion = cmd_623p_check, .record = 712, .gates = {S}, .number = 1,
                 .strength = Strength::sp_punch)
PER_MOVE_SPECIAL(cmd_pulvemar_ck, .motion = cmd_63214k_check, .record = 736, .gates = {S}, .number = 4,
                 .strength = Strength::sp_kick)
// 0x11, 0x1f
PER_MOVE_SPECIAL(cmd_pulvemar_ck_001FFD10, .motion = cmd_63214k_check, .record = 744, .gates = {S}, .number = 5,
                 .strength = Strength::sp_kick)
PER_MOVE_SAME(cmd_pulvemar_ck_0022E930, cmd_pulvemar_ck_001FFD10)
PER_MOVE_SPECIAL(cmd_tebrolin_ck, .motion = cmd_632146p_check, .record = 728, .gates = {S}, .number = 3,
                 .counter = Counter::kept, .strength = Strength::sp_punch)
// 0x12, 0x14
PER_MOVE_SPECIAL(cmd_dumet_ck, .motion = cmd_236p_check, .record = 704, .gates = {no_shell, S}, .number = 0,
                 .strength = Strength::sp_punch)
PER_MOVE_SAME(cmd_libdam_ck, cmd_dumet_ck)
PER_MOVE_SPECIAL(cmd_muzelan_ck, .motion = chg_28p_check, .record = 720, .gates = {S}, .number = 2,
                 .strength = Strength::sp_punch)
// 0x15
PER_MOVE_SPECIAL(cmd_wesdolk_ck, .motion = cmd_214k_check, .record = 712, .gates = {S}, .number = 1,
                 .strength = Strength::sp_kick)
// 0x18
PER_MOVE_SPECIAL(cmd_dr_bomb_ck, .motion = round1_k_check, .record = 752, .gates = {S}, .number = 6,
                 .strength = Strength::sp_kick)
// 0x19, 0x2e
PER_MOVE_SPECIAL(cmd_jcut_ck, .motion = cmd_623k_check, .record = 728, .gates = {S}, .number = 3,
                 .strength = Strength::sp_kick)
PER_MOVE_SPECIAL(cmd_gortun_ck, .motion = cmd_641236p_check, .record = 712, .gates = {no_shell, S}, .number = 1,
                 .strength = Strength::sp_punch, .after = gortun_writes)
PER_MOVE_SAME(cmd_gortun_ck_0025DD10, cmd_gortun_ck)
// 0x1a
PER_MOVE_SPECIAL(cmd_black_ck, .motion = cmd_41236p_check, .record = 752, .gates = {ground, S}, .number = 6,
                 .strength = Strength::sp_punch)
PER_MOVE_SPECIAL(cmd_dezmo_ck, .motion = cmd_632146p_check, .record = 744, .gates = {ground, S}, .number = 5,
                 .strength = Strength::sp_punch)
// 0x20
PER_MOVE_SPECIAL(cmd_dshs_ck, .motion = chg_46p_check, .record = 704, .gates = {S}, .number = 0,
                 .strength = Strength::sp_punch)
PER_MOVE_SPECIAL(cmd_dshu_ck, .motion = chg_46k_check, .record = 712, .gates = {S}, .number = 1,
                 .strength = Strength::sp_kick)
// 0x21: start-button motions keep the previous strength and every record.
PER_MOVE_SPECIAL(cmd_fgoro_ck, .motion = cmd_236s_check, .record = 768, .gates = {S}, .number = 8)
PER_MOVE_SPECIAL(cmd_bgoro_ck, .motion = cmd_214s_check, .record = 776, .gates = {S}, .number = 9)
// 0x23
PER_MOVE_SPECIAL(cmd_golf_ck, .motion = cmd_623p_check, .record = 728, .gates = {S}, .number = 3,
                 .strength = Strength::sp_punch)
PER_MOVE_SPECIAL(cmd_guard_ck, .motion = cmd_236p_check, .record = 736, .gates = {S}, .number = 4,
                 .strength = Strength::sp_punch)
// 0x26: in the air the airborne start test, and the facing kept.
PER_MOVE_SPECIAL(cmd_sword_ck, .motion = cmd_623p_check, .record = 712, .gates = {S}, .air_gates = {S2}, .number = 1,
                 .faces = Faces::ground_only, .strength = Strength::sp_punch)
// 0x27
PER_MOVE_SPECIAL(cmd_brintal_ck, .motion = cmd_632146p_check, .record = 720, .gates = {S}, .number = 2,
                 .strength = Strength::sp_punch)
PER_MOVE_SPECIAL(cmd_wolvik_ck, .motion = chg_46p_check, .record = 712, .gates = {S}, .number = 1,
                 .strength = Strength::sp_punch)
// 0x28
PER_MOVE_SPECIAL(cmd_vsa_ate_ck, .motion = cmd_623p_check, .record = 712, .gates = {no_shell, S}, .number = 1,
                 .strength = Strength::sp_punch)
// 0x2a: two kicks together.
PER_MOVE_SPECIAL(cmd_sake_ck, .window = cmd_KKK_check, .gates = {S}, .number = 4)
// 0x2b
PER_MOVE_SPECIAL(cmd_fanop_ck_00254090, .motion = cmd_236p_check, .record = 712, .gates = {no_shell, S}, .number = 1,
                 .strength = Strength::sp_punch)
// 0x2f; the second on two punches together.
PER_MOVE_SPECIAL(cmd_stinger_ck, .motion = cmd_623k_check, .record = 736, .gates = {no_shell, S}, .number = 4,
                 .strength = Strength::sp_kick)
PER_MOVE_SPECIAL(cmd_delta_atck_ck, .window = cmd_PPP_check, .gates = {S}, .number = 5)

// Provokes: the start-button window, the start test, +512 and +431.
PER_MOVE_SPECIAL(cmd_provoke_ck, .window = cmd_start_check, .gates = {S}, .number = 6, .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_001C66A0, .window = cmd_start_check, .gates = {S}, .number = 7,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke, .window = cmd_start_check, .gates = {S}, .number = 2, .counter = Counter::kept)
PER_MOVE_SAME(cmd_proboke_ck, cmd_provoke)
PER_MOVE_SPECIAL(cmd_provoke_ck_001E0190, .window = cmd_start_check, .gates = {S}, .number = 4,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_prv_ck, .window = cmd_start_check, .gates = {S}, .number = 4, .counter = Counter::kept)
PER_MOVE_SPECIAL(cmd_provoke_ck_001EF520, .window = cmd_start_check, .gates = {S}, .number = 12,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_001F35D0, .window = cmd_start_check, .gates = {S}, .number = 10,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_001FBAF0, .window = cmd_start_check, .gates = {S}, .number = 0,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_001FFFF0, .window = cmd_start_check, .gates = {S}, .number = 2,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00203080, .window = cmd_start_check, .gates = {S}, .number = 4,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_002089E0, .window = cmd_start_check, .gates = {S}, .number = 1,
                 .counter = Counter::clear)
PER_MOVE_ROW(cmd_provoke_ck_002160C0, .window = cmd_start_check, .gates = {S}, .number = 2, .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00219970, .window = cmd_start_check, .gates = {S}, .number = 10,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_0021D110, .window = cmd_start_check, .gates = {S}, .number = 2,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_0022EC10, .window = cmd_start_check, .gates = {S}, .number = 2,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_hk, .window = cmd_start_check, .gates = {S}, .number = 6, .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00237070, .window = cmd_start_check, .gates = {S}, .number = 5,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00239CE0, .window = cmd_start_check, .gates = {S}, .number = 7,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_0023CA10, .window = cmd_start_check, .gates = {S}, .number = 8,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_002414D0, .window = cmd_start_check, .gates = {S}, .number = 8,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00244860, .window = cmd_start_check, .gates = {S}, .number = 9,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00248090, .window = cmd_start_check, .gates = {S}, .number = 8,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_0024A500, .window = cmd_start_check, .gates = {S}, .number = 6,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_0024C920, .window = cmd_start_check, .gates = {S}, .number = 10,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00250FC0, .window = cmd_start_check, .gates = {S}, .number = 8,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00254260, .window = cmd_start_check, .gates = {S}, .number = 6,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00257380, .window = cmd_start_check, .gates = {S}, .number = 7,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_0025A5A0, .window = cmd_start_check, .gates = {S}, .number = 18,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_0025E2B0, .window = cmd_start_check, .gates = {S}, .number = 10,
                 .counter = Counter::clear)
PER_MOVE_SPECIAL(cmd_provoke_ck_00262EB0, .window = cmd_start_check, .gates = {S}, .number = 9)

extern "C" {

// Answers for its window, started or not: its list then ends for the frame without trying the
// guard cancel even though nothing started. Kept as the game has it.
int32_t cmd_provoke_ck_002160C0(PLW* p) {
  const Row& row = cmd_provoke_ck_002160C0_row;
  if (row.window(p) != 1) return 0;
  if (gates_pass(p, row.gates)) begin(p, row, false);
  return 1;
}

// Members whose move has no command: they read and write nothing.
int32_t cmd_shell_ck(PLW*) { return 0; }
int32_t cmd_kemlas_ck(PLW*) { return 0; }

}  // extern "C"

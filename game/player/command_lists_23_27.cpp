// The command lists of characters 0x23-0x27 and the checks only they call: the chained specials
// of 0x24 and 0x25, moves with an air and a ground form, the follow-up super of 0x26 and the
// moves of 0x27 its object holds back.
#include "data_symbols.h"
#include "game/player/command_entry.h"
#include "game/player/command_lists_1e_2f.h"
#include "port/runtime/module_address.h"

using namespace command_row;
using namespace lists_1e_2f;

namespace {

// The gate list for checks that test their own motion and call begin themselves. Such a check has
// to ask gates_pass first, because the rows it hands to begin carry no gates of their own.
constexpr Gate only_S[] = {gate::S, gate::end};
// The air counterpart of only_S. cmd_kick_ck asks it when the player is airborne, and cmd_delta_ck
// asks it when the player touches a screen edge.
constexpr Gate only_S2[] = {gate::S2, gate::end};

// +34: 1 when the special was chained out of the other one.
void chained(PLW* p) { p->wk.kind[2] = 1; }
// Writes the 0 explicitly, because a 1 left in kind[2] by an earlier chained start would otherwise
// still mark this one as chained.
void not_chained(PLW* p) { p->wk.kind[2] = 0; }

// ---- 0x23 ----
const Row zamrel = {.motion = cmd_214p_check, .record = 704, .gates = {gate::S}, .number = 0,
                    .strength = Strength::sp_punch};
// Record and number go together in most rows of these lists: record = 704 + 8 * number, so 712
// here belongs to special 1 and 752 to super 6. Keep the pair in step when changing a row. The
// exceptions are delta2 with 792, the forms of number 10 on record 728, and the air numbers, which
// share the record of their ground form.
const Row fardoz = {.motion = cmd_214k_check, .record = 712, .gates = {gate::no_shell, gate::S}, .number = 1,
                    .strength = Strength::sp_kick};
const Row quenby = {.motion = cmd_41236k_check, .record = 720, .gates = {gate::S}, .number = 2,
                    .strength = Strength::sp_kick};

// ---- 0x24 ----
const Row sp_frupa = {.motion = round2_p_check, .record = 752, .gates = {gate::super, gate::super_ok},
                      .air_gates = {gate::super, gate::super_ok2}, .start = Start::super, .number = 6,
                      .faces = Faces::ground_only, .strength = Strength::combo_punch};
// Has neither motion nor gates, since cmd_temblofu_ck has already matched the motion on record 712
// before it picks this row. Passing it to run instead of begin would bypass that check's
// conditions.
const Row temblofu_chain = {.record = 712, .number = 1, .faces = Faces::no, .strength = Strength::sp_kick,
                            .after = chained};
const Row temblofu = {.record = 712, .number = 1, .strength = Strength::sp_kick, .after = not_chained};
// Used as a window, so the field is reduced to 1 or 0. cmd_delta_ck reads the same edge_pushed
// directly to choose its air form.
int32_t touches_edge(PLW* p) { return p->edge_pushed != 0 ? 1 : 0; }
const Row tonfa = {.motion = cmd_236p_check, .record = 704, .gates = {gate::no_shell, gate::S}, .number = 0,
                   .strength = Strength::sp_punch};
// Starts the same special 3 as delta_air, from a punch motion instead of a kick. The value in
// attack_kind tells the two apart: 0 here, 1 there. It has its own record, 792, so its progress
// stays separate from the kick motion on 728.
const Row delta2 = {.motion = cmd_214p_check, .record = 792, .window = touches_edge, .gates = {gate::S2}, .number = 3,
                    .faces = Faces::no, .strength = Strength::sp_punch,
                    .after = [](PLW* p) { p->attack_kind = 0; }};
// S2 is its one start gate, so it has no ground form, and the facing is left as it is in the air.
const Row frupa = {.motion = cmd_41236p_check, .record = 720, .gates = {gate::S2}, .number = 2, .faces = Faces::no,
                   .strength = Strength::sp_punch};
// Special 10 entered out of special 1. It differs from delta in keeping the facing and in leaving
// 1 in kind[2] instead of 0.
const Row delta_chain = {.record = 728, .number = 10, .counter = Counter::clear, .faces = Faces::no,
                         .strength = Strength::sp_kick, .after = chained};
// The kick form of special 3. It leaves kind[2] alone and marks itself through attack_kind, which
// delta2 sets to 0 for the same special number.
const Row delta_air = {.record = 728, .number = 3, .faces = Faces::no, .strength = Strength::sp_kick,
                       .after = [](PLW* p) { p->attack_kind = 1; }};
const Row delta = {.record = 728, .number = 10, .counter = Counter::clear, .strength = Strength::sp_kick,
                   .after = not_chained};
// No motion and no record: the window does the whole input test. The three-kick check must return
// exactly 1 and vitality must be above 0, so a player at 0 cannot start it even with the buttons
// right.
const Row nidel = {.window = [](PLW* p) { return cmd_KKK_check(p) == 1 && p->vitality > 0 ? 1 : 0; },
                   .gates = {gate::S}, .number = 4};

// ---- 0x25 ----
const Row sp_kick = {.motion = cmd_236236k_check, .record = 752, .gates = {gate::super, gate::super_ok},
                     .air_gates = {gate::super, gate::super_ok2}, .start = Start::super, .number = 6,
                     .air_number = 11, .faces = Faces::ground_only, .strength = Strength::combo_kick};
// Clears the shell contact as the move starts. cmd_kick_ck lets special 1 chain only while that
// contact is nonzero, so a value left from an earlier hit would open the chain before this move
// has touched anything.
const Row upper = {.motion = cmd_623p_check, .record = 712, .gates = {gate::no_shell, gate::S}, .number = 1,
                   .strength = Strength::sp_punch, .after = [](PLW* p) { entry::shell_contact(p) = 0; }};
// In the air only more than 48 above the ground level.
bool high_enough(const PLW* p) { return int32_t{p->wk.y_int} > int32_t{p->floor_y} + 48; }
// One motion gives special 0 on the ground and special 2 in the air. The window passes at once
// when airborne is 0; otherwise the height decides: with floor_y at 0, a y_int of 48 is refused
// and 49 is accepted.
const Row cross = {.motion = cmd_236p_check, .record = 704,
                   .window = [](PLW* p) { return p->airborne == 0 || high_enough(p) ? 1 : 0; },
                   .gates = {gate::no_shell, gate::S}, .air_gates = {gate::no_shell, gate::S2}, .number = 0,
                   .air_number = 2, .faces = Faces::ground_only, .strength = Strength::sp_punch};
const Row break_row = {.motion = cmd_214p_check, .record = 728, .gates = {gate::S}, .number = 3,
                       .strength = Strength::sp_punch};

// ---- 0x26 ----
const Row sp_bit = {.motion = cmd_6321463214p_check, .record = 752, .gates = {gate::super, gate::super_ok},
                    .air_gates = {gate::super, gate::super_ok2}, .start = Start::super, .number = 6,
                    .faces = Faces::ground_only, .strength = Strength::combo_punch,
                    .after = [](PLW* p) { pl_com_clr(record_at(p, 760)); }};
// The follow-up super's strength word from the punch that changed: heavy 2, medium 1, else 0.
void follow_up_strength(PLW* p) {
  // Reads the buttons that changed, not those held, so the strength comes from the press that
  // completed the motion.
  uint16_t w = p->lever_face[lever_changed];
  // Heavy is tested before medium, so the stronger punch wins when both change together: 0x600
  // gives 2, 0x200 gives 1, and 0x100 gives 0.
  p->wk.timer1 = (w & 0x400) != 0 ? 2 : (w & 0x200) != 0 ? 1 : 0;
}
// Has no gates because the list entry in pl26_special_ck asks for super 6 at step 3 before it runs
// this row. sp_bit clears record 760 when it starts, so a 214P entered before the super does not
// count towards this follow-up.
const Row shoot = {.motion = cmd_214p_check, .record = 760, .start = Start::super, .number = 7,
                   .counter = Counter::kept, .after = follow_up_strength};
const Row teleport = {.motion = cmd_236k_check, .record = 744, .gates = {gate::S}, .number = 5,
                      .strength = Strength::sp_kick};
const Row reflect = {.motion = cmd_63214k_check, .record = 720, .gates = {gate::S}, .number = 2,
                     .strength = Strength::sp_kick};
// Uses the same motion as shoot but on record 704 instead of 760, so the normal special and the
// follow-up super keep separate progress.
const Row ball = {.motion = cmd_214p_check, .record = 704, .gates = {gate::no_shell, gate::S}, .number = 0,
                  .strength = Strength::sp_punch};
const Row through = {.motion = cmd_41236p_check, .record = 736, .gates = {gate::S}, .number = 4,
                     .strength = Strength::sp_punch};
// Its one gate is S2, so this is an air move, and it keeps the facing it had.
const Row arrow = {.motion = cmd_214k_check, .record = 728, .gates = {gate::S2}, .number = 3, .faces = Faces::no,
                   .strength = Strength::sp_kick};

// ---- 0x27 ----
// The object's byte +34 (signed) at most 1; a player with no object in memory reads 0.
int32_t object_allows(PLW* p) {
  // The object is held as a 32-bit address, so it must be nonzero and lie in memory for a whole
  // WORK before port_at may read it. Without an object the answer is 1, the same as for a byte of
  // 0.
  uint32_t object = p->registered_work;
  if (object == 0 || !port_in_memory(object, sizeof(WORK))) return 1;
  // The signed cast matters: 0 and 1 allow the move and 2 to 127 hold it back, while 0xff reads as
  // -1 and allows it.
  return static_cast<int8_t>(port_at<WORK>(object)->kind[2]) <= 1 ? 1 : 0;
}
const Row wibre = {.motion = cmd_63214k_check, .record = 728, .window = object_allows, .gates = {gate::S},
                   .number = 3, .strength = Strength::sp_kick};
// Shares the object window with wibre and kuretu, but is the one of the three that keeps the
// facing.
const Row hisyo = {.motion = cmd_623k_check, .record = 736, .window = object_allows, .gates = {gate::S},
                   .number = 4, .faces = Faces::no, .strength = Strength::sp_kick};
const Row kuretu = {.motion = cmd_41236k_check, .record = 744, .window = object_allows, .gates = {gate::S},
                    .number = 5, .strength = Strength::sp_kick};
// Has no object window, so the rapid punch stays available while the object holds wibre, hisyo and
// kuretu back.
const Row zamrel_27 = {.motion = rapid_p_check, .record = 704, .gates = {gate::S}, .number = 0,
                       .strength = Strength::sp_punch};

}  // namespace

extern "C" {

// Rows with a named check enter the list through that function, while rows without one are written
// straight into the list. A change to the zamrel row therefore reaches both the list and any
// direct caller.
int32_t cmd_zamrel_ck(PLW* p) { return run(p, zamrel); }
int32_t cmd_fardoz_ck(PLW* p) { return run(p, fardoz); }
int32_t cmd_quenby_ck(PLW* p) { return run(p, quenby); }
int32_t cmd_gc23_ck(PLW* p) { return entry::gc_attack_entry(p, 8); }

// Returns 0 whether or not a move started, since the result of the list is dropped; a caller has
// to look at the player's state instead. The table is static and const, so nothing that depends on
// the player may be stored in it.
int32_t pl23_special_ck(PLW* p) {
  static const Entry list[] = {
      {.row = {.motion = cmd_23623p_check, .record = 752, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 6, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_214214p_check, .record = 744, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 5, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_623p_check, .record = 728, .gates = {gate::S}, .number = 3,
               .strength = Strength::sp_punch}},
      {.row = {.motion = cmd_236p_check, .record = 736, .gates = {gate::S}, .number = 4,
               .strength = Strength::sp_punch}},
      {.check = cmd_zamrel_ck},
      {.check = cmd_fardoz_ck},
      {.check = cmd_quenby_ck},
      {.row = provoke(7)},
      {.check = cmd_gc23_ck},
  };
  run_list(p, list);
  return 0;
}

// The air form only at exactly +343 = 1; super_ck is asked in both forms.
int32_t cmd_sp_frupa_ck(PLW* p) {
  // The motion is tested before any gate, so its record is worked on even while a start is not
  // allowed. Swapping the two would stop the input from being followed during other moves.
  if (round2_p_check(p, record_at(p, 752)) != 1) return 0;
  bool air = p->airborne == 1;
  // The air form asks super_ok2 where the ground form asks super_ok. The same air flag then goes
  // to begin, so the gates and the form started cannot disagree.
  if (!gates_pass(p, air ? sp_frupa.air_gates : sp_frupa.gates)) return 0;
  begin(p, sp_frupa, air);
  return 1;
}

// Out of special 10 at step 1 it chains without a start check and keeps the facing.
int32_t cmd_temblofu_ck(PLW* p) {
  // Comes before the chain test and the gate, so the record is updated in either case and both
  // starts demand the same complete motion.
  if (cmd_236k_check(p, record_at(p, 712)) != 1) return 0;
  // The mirror of the test in cmd_delta_ck: special 10 leads to special 1 here, and special 1
  // leads to special 10 there. Each chain is open at step 1 alone; at step 0 or 2 the motion falls
  // through to the S gate.
  if (in_special(p, 10) && step(p) == 1) {
    begin(p, temblofu_chain, false);
    return 1;
  }
  if (!gates_pass(p, only_S)) return 0;
  begin(p, temblofu, false);
  return 1;
}

int32_t cmd_tonfa_ck(PLW* p) { return run(p, tonfa); }
int32_t cmd_delta2_ck(PLW* p) { return run(p, delta2); }
int32_t cmd_frupa_ck(PLW* p) { return run(p, frupa); }

// Out of special 1 at step 1 it chains; at a screen edge it takes the air special 3; else S.
int32_t cmd_delta_ck(PLW* p) {
  if (cmd_214k_check(p, record_at(p, 728)) != 1) return 0;
  // Tested ahead of the edge, so a chain out of special 1 takes special 10 even when the player is
  // touching the screen edge.
  if (in_special(p, 1) && step(p) == 1) {
    begin(p, delta_chain, false);
    return 1;
  }
  // Both halves must hold. A player at the edge whom S2 refuses falls through to S below and can
  // still get the ground special 10.
  if (p->edge_pushed != 0 && gates_pass(p, only_S2)) {
    begin(p, delta_air, true);
    return 1;
  }
  if (!gates_pass(p, only_S)) return 0;
  begin(p, delta, false);
  return 1;
}

int32_t cmd_nidel_ck_0023C990(PLW* p) { return run(p, nidel); }
int32_t cmd_gc24_ck(PLW* p) { return entry::gc_attack_entry(p, 9); }

// The supers on records 752, 744 and 760 come ahead of the specials. The chain partners
// cmd_temblofu_ck and cmd_delta_ck need no fixed order between them, as they match different
// motions on different records.
int32_t pl24_special_ck(PLW* p) {
  static const Entry list[] = {
      {.check = cmd_sp_frupa_ck},
      {.row = {.motion = cmd_236236p_check, .record = 744, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 5, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_236236k_check, .record = 760, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 7, .strength = Strength::combo_kick}},
      {.check = cmd_temblofu_ck},
      {.check = cmd_tonfa_ck},
      {.check = cmd_delta2_ck},
      {.check = cmd_frupa_ck},
      {.check = cmd_delta_ck},
      {.check = cmd_nidel_ck_0023C990},
      {.row = provoke(8)},
      {.check = cmd_gc24_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t cmd_sp_kick_ck_00240D90(PLW* p) { return run(p, sp_kick); }
int32_t cmd_upper_ck_00240FE0(PLW* p) { return run(p, upper); }
// The run through the row covers both forms; the height limit is in the row's window, not here.
int32_t cmd_cross_ck(PLW* p) { return run(p, cross); }
int32_t cmd_break_ck(PLW* p) { return run(p, break_row); }

// Always special 4; +28 tells the move code how it came: 2 out of an air super that connected, 1
// out of special 1 that connected (both without a start check, facing kept), 3 in the air, 0 on
// the ground.
int32_t cmd_kick_ck(PLW* p) {
  CMD_REC* r = record_at(p, 736);
  if (cmd_236k_check(p, r) != 1) return 0;
  // Stays -1 unless one of the two chains applies, and so doubles as the flag that picks the
  // unchecked start below.
  int16_t variant = -1;
  // A chain needs a running move of routine 0, a recorded contact and a nonzero frame_b2, all at
  // once. If any is missing, the input is treated as a fresh start and must pass a gate.
  if (p->wk.phase == 1 && p->wk.rtn[0] == 0 && entry::shell_contact(p) != 0 && p->wk.frame_b2 != 0) {
    int16_t n = static_cast<int16_t>(p->special_no);
    // 6 and 11 are the ground and air numbers of sp_kick. A super begun on the ground as 6 also
    // qualifies once the player has left the ground.
    if (p->wk.rtn[1] == mode_super && p->airborne != 0 && (n == 6 || n == 11)) variant = 2;
    if (p->wk.rtn[1] == mode_special && n == 1) variant = 1;
  }
  // The variant had to be settled before this point, because every branch below overwrites
  // special_no, the number that decided it.
  if (variant >= 0) {
    row_call::pl_special_set(p);
    p->attacking = 1;
    p->special_no = 4;
    // Done for the two chained starts alone; the fresh air and ground starts leave the opponent's
    // air_reactions as they are.
    entry::opponent(p)->air_reactions = 0;
    p->wk.timer0 = variant;
  } else if (p->airborne != 0) {
    // The height limit is the one cross uses, more than 48 above floor_y, and S2 must pass as
    // well. Returning here leaves the player untouched apart from the motion record.
    if (!high_enough(p) || !gates_pass(p, only_S2)) return 0;
    row_call::pl_special_set(p);
    p->attacking = 1;
    p->special_no = 4;
    p->wk.timer0 = 3;
  } else {
    if (!gates_pass(p, only_S)) return 0;
    row_call::pl_special_set(p);
    p->attacking = 1;
    p->special_no = 4;
    // Of the four variants, this is the one that turns the player to the opponent's side; the air
    // start and both chains keep the facing.
    p->wk.facing = p->opponent_side;
    p->wk.timer0 = 0;
  }
  // Shared by all the starts and reached after timer0 is set. It receives the record matched at
  // the top, so any new branch must either fall through to here or return 0 before changing the
  // player.
  row_call::pl_sp_kick(p, r);
  return 1;
}

int32_t cmd_gc25_ck(PLW* p) { return entry::gc_attack_entry(p, 10); }

// The rows for the doubled 236 motion come ahead of cross and kick, whose single 236 is the tail
// of the longer input. sp_kick runs through its named check because it has both a ground and an
// air form.
int32_t pl25_special_ck(PLW* p) {
  static const Entry list[] = {
      {.row = {.motion = cmd_6321463214k_check, .record = 760, .gates = {gate::super3, gate::super_ok},
               .start = Start::super, .number = 7, .strength = Strength::level3}},
      {.row = {.motion = cmd_214214p_check, .record = 776, .gates = {gate::super, gate::no_shell, gate::super_ok},
               .start = Start::super, .number = 9, .strength = Strength::combo_punch}},
      {.check = cmd_sp_kick_ck_00240D90},
      {.row = {.motion = cmd_236236p_check, .record = 744, .gates = {gate::super, gate::no_shell, gate::super_ok},
               .start = Start::super, .number = 5, .strength = Strength::combo_punch}},
      {.check = cmd_upper_ck_00240FE0},
      {.check = cmd_cross_ck},
      {.check = cmd_break_ck},
      {.check = cmd_kick_ck},
      {.row = provoke(8)},
      {.check = cmd_gc25_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t cmd_sp_bit_ck(PLW* p) { return run(p, sp_bit); }
int32_t cmd_teleport_ck(PLW* p) { return run(p, teleport); }
int32_t cmd_reflect_ck(PLW* p) { return run(p, reflect); }
int32_t cmd_ball_ck(PLW* p) { return run(p, ball); }
int32_t cmd_through_ck(PLW* p) { return run(p, through); }
int32_t cmd_arrow_ck(PLW* p) { return run(p, arrow); }
int32_t cmd_gc26_ck(PLW* p) { return entry::gc_attack_entry(p, 10); }

// cmd_ball_ck comes after the follow-up entry although both match 214P. Outside super 6 at step 3,
// that entry returns 0 without running shoot, so its record 760 is not worked on.
int32_t pl26_special_ck(PLW* p) {
  static const Entry list[] = {
      {.check = cmd_sp_bit_ck},
      {.row = {.motion = cmd_236236k_check, .record = 768, .gates = {gate::super, gate::super_ok2},
               .start = Start::super, .number = 8, .faces = Faces::no, .strength = Strength::combo_kick}},
      // The follow-up super: its record steps only at step 3 of super 6 while the move code allows it.
      {.check = [](PLW* q) { return in_super(q, 6) && q->step_timer == 1 && step(q) == 3 ? run(q, shoot) : 0; }},
      {.row = {.motion = cmd_623p_check, .record = 712, .gates = {gate::S}, .air_gates = {gate::S2}, .number = 1,
               .faces = Faces::ground_only, .strength = Strength::sp_punch}},
      {.check = cmd_teleport_ck},
      {.check = cmd_reflect_ck},
      {.check = cmd_ball_ck},
      {.check = cmd_through_ck},
      {.check = cmd_arrow_ck},
      {.row = provoke(9)},
      {.check = cmd_gc26_ck},
  };
  run_list(p, list);
  return 0;
}

int32_t cmd_wibre_ck_00247E90(PLW* p) { return run(p, wibre); }
int32_t cmd_hisyo_ck_00247F40(PLW* p) { return run(p, hisyo); }
int32_t cmd_kuretu_ck(PLW* p) { return run(p, kuretu); }
int32_t cmd_zamrel_ck_00247CE0(PLW* p) { return run(p, zamrel_27); }
int32_t cmd_gc27_ck(PLW* p) { return entry::gc_attack_entry(p, 9); }

// object_allows is used in two ways: as a window in wibre, hisyo and kuretu, and as the own gate
// of the first super. The second super and the rows on records 720, 712 and 704 do not depend on
// the object.
int32_t pl27_special_ck(PLW* p) {
  static const Entry list[] = {
      // The object test sits between the halves of U.
      {.row = {.motion = cmd_6321463214k_check, .record = 760, .gates = {gate::super, gate::own, gate::super_ok},
               .start = Start::super, .number = 7, .strength = Strength::combo_kick,
               .test = [](PLW* q) { return object_allows(q) == 1; }}},
      {.row = {.motion = cmd_2363214p_check, .record = 752, .gates = {gate::super, gate::super_ok},
               .start = Start::super, .number = 6, .strength = Strength::combo_punch}},
      {.row = {.motion = cmd_632146p_check, .record = 720, .gates = {gate::S}, .number = 2,
               .strength = Strength::sp_punch}},
      {.row = {.motion = chg_46p_check, .record = 712, .gates = {gate::S}, .number = 1,
               .strength = Strength::sp_punch}},
      {.check = cmd_wibre_ck_00247E90},
      {.check = cmd_hisyo_ck_00247F40},
      {.check = cmd_kuretu_ck},
      {.check = cmd_zamrel_ck_00247CE0},
      {.row = provoke(8)},
      {.check = cmd_gc27_ck},
  };
  run_list(p, list);
  return 0;
}

}  // extern "C"

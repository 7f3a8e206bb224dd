#!/usr/bin/env python3
"""Writes the command-recognition fixtures: synthetic pattern tables and input scripts.

Usage: make_command_fixture.py OUT_DIR

OUT_DIR/patterns.txt  one line per table: "pattern NAME W0 W1 ..." (u16 words, hex), and
                      "table NAME W0 ..." for game-data tables the recognizers read.
OUT_DIR/scripts.txt   scripts of frames, each run on one fresh player record:
                      "script NAME CHECK PATTERN", then one "f" line a frame, then "end".
                      PATTERN names a pattern, or is a number for the double tap (its
                      direction) and "-" for the checks that take no pattern; a named check
                      reads the table of its name filled by a "table" line.

A frame line gives the raw pad word with the facing (+164) and the opponent side (+438), the
player bytes written before the check (+4 set-up, +5 routine, +6 mode, +346 custom combo,
+596 reset flag, the record's flag byte), the wanted result of the check and, where a case
pins them, the record's state and result ("-" where it does not), then the 18 input words:

  f RAW FACING SIDE SETUP ROUTINE MODE CC RESET FLAG WANT STATE RESULT W0 .. W17

The 18 words are this generator's own forming of the raw words: pressed, released, changed,
and the relative groups with 0x4 and 0x8 exchanged only when exactly one of them is set.
The wanted results are the cases' own, written by hand below.
"""
import os
import sys

UP, DOWN, FWD, BACK = 0x1, 0x2, 0x4, 0x8
LEFT, RIGHT = 0x4, 0x8
LK, MK, HK, LP, MP, HP = 0x10, 0x20, 0x40, 0x100, 0x200, 0x400
START = 0x8000
LAST = 0x2000

PATTERNS = {
    "cmd_236p": [DOWN, DOWN | FWD, LAST | FWD, 0x0700],
    "cmd_236s": [DOWN, DOWN | FWD, LAST | FWD, 0x0000],
    "cmd_6k": [LAST | FWD, 0x0070],
    "cmd_26x": [DOWN, LAST | FWD, 0x4000],
    "cmd_236ppp": [DOWN, DOWN | FWD, LAST | FWD, 0x8700],
    "cmd_236hp": [DOWN, DOWN | FWD, LAST | FWD, 0x0400],
    # Byte 0 the charge time (45), byte 1 unread; the charge word takes any back direction.
    "chg_46p": [45, 0x1000 | BACK, LAST | FWD, 0x0700],
    "round_k1": [1, 0x0700],
    "round_k2": [2, 0x0700],
    "round_k3": [3, 0x0700],
    # Button holds: the buttons that must all be held.
    "hold_lmp": [LP | MP],
    # Rapid presses: buttons, window and threshold of counter A (light), then of counter B (heavy).
    "rapid_lp_w8_t3": [LP, 8, 3, 0, 0],
    "rapid_lphp_a_first": [LP | HP, 8, 2, 8, 3],
    "rapid_lphp_b_short_window": [LP | HP, 20, 3, 4, 2],
    "rapid_lp_t126": [LP, 8, 126, 0, 0],
    "rapid_lp_t127": [LP, 8, 127, 0, 0],
    # Sequences: elements in order, the last marked; 0x1000 lets any of an element's bits match.
    "seq_28": [DOWN, LAST | UP],
    "seq_28_any": [DOWN, LAST | 0x1000 | UP],
    "seq_pp6hk": [LP, LP, FWD, LAST | HK],
}
DHC = [FWD, DOWN | FWD, DOWN, DOWN | BACK, FWD, DOWN | FWD, DOWN, DOWN | BACK, LAST | BACK, 0x0700]
TABLES = {"rnd_check_tbl": [UP, LEFT, DOWN, RIGHT], "cmd_632163214p_tbl": DHC}


def turn(w):
    h = w & 0xC
    return w ^ 0xC if h in (0x4, 0x8) else w


class Pad:
    """The eighteen words of one player from frame to frame."""

    def __init__(self):
        self.face = [0] * 6
        self.opp = [0] * 6
        self.raw = [0] * 6

    def frame(self, r, facing, side):
        o = self.raw[0]
        pressed = r & ~o & 0xFFFF
        released = o & ~r & 0xFFFF
        self.raw = [r, o, pressed, self.raw[2], released, o ^ r]
        for name, swap in (("face", facing != 0), ("opp", side != 0)):
            g = getattr(self, name)
            t = turn if swap else (lambda w: w)
            cur = t(r)
            setattr(self, name, [cur, g[0], t(pressed), g[2], t(released), g[0] ^ cur])
        return self.face + self.opp + self.raw


class Script:
    def __init__(self, name, check, pattern, facing=1, side=1):
        self.name, self.check, self.pattern = name, check, pattern
        self.facing, self.side = facing, side
        self.setup, self.routine, self.mode, self.cc = 1, 0, 0, 0
        self.frames = []

    def f(self, raw, want=0, state=None, result=None, reset=0, flag=0, n=1):
        for _ in range(n):
            self.frames.append((raw, self.facing, self.side, self.setup, self.routine, self.mode,
                                self.cc, reset, flag, want, state, result))
        return self


def scripts():
    out = []

    def s(*a, **k):
        out.append(Script(*a, **k))
        return out[-1]

    # Player at the left facing right: raw right is forward in both relative groups.
    R, DR = RIGHT, DOWN | RIGHT
    s("motion_completes_and_reports_twice", "command_check", "cmd_236p").f(DOWN, state=1).f(DR).f(
        R | LP, 1, 2, LP).f(R | LP, 1, 2).f(R | LP, 0, 2)
    t = s("motion_button_on_the_tenth_call", "command_check", "cmd_236p").f(DOWN).f(DR).f(R, 0, 2)
    t.f(0, 0, 2, n=9).f(LP, 1, 2, LP)
    t = s("motion_button_on_the_eleventh_call", "command_check", "cmd_236p").f(DOWN).f(DR).f(R, 0, 2)
    t.f(0, 0, 2, n=10).f(LP, 0, 0)
    s("motion_ignores_strays", "command_check", "cmd_236p").f(R, 0, 0).f(DOWN, 0, 1).f(
        DOWN | LEFT, 0, 1).f(DR).f(R, 0, 2).f(R | LP, 1, 2, LP)
    s("motion_release_completes", "command_check", "cmd_236p").f(LP).f(DOWN | LP).f(DR | LP).f(
        R | LP, 0, 2).f(R, 1, 2, LP)
    t = s("motion_release_in_custom_combo", "command_check", "cmd_236p")
    t.cc = 1
    t.f(LP).f(DOWN | LP).f(DR | LP).f(R | LP, 0, 2).f(R, 0, 2)
    s("motion_diagonal_is_not_straight", "command_check", "cmd_236p").f(DOWN).f(DR).f(
        R | UP | LP, 0, 1)
    s("one_direction_motion", "command_check", "cmd_6k").f(R | LK, 1, 2, LK).f(R | LK, 1).f(
        R | LK, 0, 2)
    t = s("no_button_motion_runs_out", "command_check", "cmd_26x").f(DOWN).f(R | LP, 0, 2)
    t.f(R | LP | HP, 0, 2, n=10).f(R, 0, 0)
    s("three_punches_together", "command_check", "cmd_236ppp").f(DOWN).f(DR).f(
        R | LP | MP | HP, 1, 2, LP | MP | HP)
    s("two_of_three_punches", "command_check", "cmd_236ppp").f(DOWN).f(DR).f(R | LP | HP, 0, 2)
    s("result_holds_every_button", "command_check", "cmd_236hp").f(DOWN).f(DR).f(
        R | LP | HP, 1, 2, LP | HP)
    s("reset_restarts_from_this_call", "command_check", "cmd_236p").f(DOWN).f(DR).f(
        DOWN, 0, 1, reset=1).f(R | LP, 0, 1).f(DR).f(R | MP, 1, 2, MP)
    t = s("report_waits_out_a_parry", "command_check", "cmd_236p").f(DOWN).f(DR).f(R | LP, 1, 2)
    t.mode = 0x0D
    t.f(R | LP, 0, 2, n=3)
    t.mode = 0
    t.f(R | LP, 1, 2).f(R | LP, 0, 2)
    # Crossed over: facing right (+164 = 1) but the opponent on the smaller-x side (+438 = 0).
    s("crossed_over_judged_toward_the_opponent", "command_check", "cmd_236p", facing=1, side=0).f(
        DOWN).f(DOWN | LEFT).f(LEFT | LP, 1, 2)
    t = s("flag_in_a_special_judges_toward_the_facing", "command_check", "cmd_236p", facing=1, side=0)
    t.mode = 7
    t.f(DOWN, flag=1).f(DR, flag=1).f(R | LP, 1, 2, flag=1)
    s("flag_while_standing_set_up_keeps_the_opponent", "command_check", "cmd_236p", facing=1,
      side=0).f(DOWN, flag=1).f(DR, 0, 1, flag=1).f(R | LP, 0, 1, flag=1)
    s("start_button_with_light_kick_held", "command_st_check", "cmd_236s").f(DOWN | LK).f(DR | LK).f(
        R | LK | START, 1, 2, START | DOWN)
    s("start_button_without_light_kick", "command_st_check", "cmd_236s").f(DOWN).f(DR).f(
        R | START, 0, 2)

    # Player at the right facing left: raw right is back in both groups.
    B, F = RIGHT, LEFT
    s("charge_one_call_short", "charge_check", "chg_46p", 0, 0).f(B, n=44).f(F | LP, 0, 0)
    s("charge_complete", "charge_check", "chg_46p", 0, 0).f(B, n=44).f(B, 0, 2).f(
        F | LP, 1, 4, LP).f(F | LP, 1).f(F | LP, 0, 4)
    s("charge_any_back_direction", "charge_check", "chg_46p", 0, 0).f(B | DOWN, n=20).f(
        B | UP, n=25).f(F | HP, 1, 4, HP)
    s("charge_stays_while_held", "charge_check", "chg_46p", 0, 0).f(B, n=300).f(F | MP, 1, 4, MP)
    s("charge_release_to_neutral_then_forward", "charge_check", "chg_46p", 0, 0).f(B, n=45).f(
        0, 0, 3).f(B, 0, 3, n=8).f(F, 0, 4).f(F | LP, 1, 4)
    s("charge_release_waits_out", "charge_check", "chg_46p", 0, 0).f(B, n=45).f(0, 0, 3).f(
        B, 0, 3, n=10).f(F | LP, 0, 0)
    for n, want in ((34, 0), (35, 1)):
        t = s(f"charge_held_through_just_defend_{n}", "charge_check", "chg_46p", 0, 0).f(B, n=10)
        t.mode = 0x12
        t.f(B, n=30)
        t.mode = 0
        t.f(B, n=n).f(F | LP, want)
    t = s("charge_in_custom_combo", "charge_check", "chg_46p", 0, 0)
    t.cc = 1
    t.f(B, 0, 2).f(F | LP, 1, 4, LP)

    # Circles on the raw lever.
    L, D, Rt, U = LEFT, DOWN, RIGHT, UP
    for facing in (1, 0):
        s(f"circle_three_quarters_facing_{facing}", "round_check", "round_k2", facing, facing).f(
            L, 0, 1).f(D, 0, 2).f(Rt, 0, 3).f(U, 0, 4).f(LP, 1, 4, LP)
    s("circle_other_sense", "round_check", "round_k2").f(Rt).f(D).f(L).f(U | LP, 1, 4, LP)
    s("circle_one_short", "round_check", "round_k2").f(L).f(D).f(Rt | LP, 0, 3).f(LP, 0, 3)
    s("circle_through_diagonals", "round_check", "round_k2").f(L).f(L | D, 0, 1).f(D).f(
        D | Rt, 0, 2).f(Rt).f(Rt | U, 0, 3).f(U | LP, 1, 4)
    s("circle_starts_on_a_straight", "round_check", "round_k2").f(D | L, 0, 0).f(D, 0, 1).f(
        Rt).f(U).f(L | LP, 1, 4)
    s("circle_turn_back_is_ignored", "round_check", "round_k3").f(L).f(D, 0, 2).f(L, 0, 2).f(
        Rt).f(U).f(L | MP, 1, 4, MP)
    s("circle_full_turn_one_short", "round_check", "round_k3").f(L).f(D).f(Rt).f(U | LP, 0, 3)
    # Below 2 the middle state counts down past zero: the circle never completes.
    s("circle_below_two_never_completes", "round_check", "round_k1").f(L).f(D).f(Rt).f(U).f(L).f(
        D | LP, 0, 2)
    t = s("circle_stalls_out", "round_check", "round_k2").f(L).f(D, 0, 2)
    t.f(0, 0, 2, n=11).f(Rt, 0, 0)

    # Double taps; the player at the left facing right, raw right is forward.
    DL = DOWN | LEFT
    s("dash_at_the_window_edges", "dash_check", "4").f(0, 0, 1).f(R, 0, 2, n=9).f(0, 0, 3, n=9).f(
        R, 1, 3, 4).f(R, 1).f(R | LP, 0, 0)
    s("dash_first_tap_held_ten_calls", "dash_check", "4").f(0).f(R, 0, 2, n=10).f(0, 0, 0).f(R, 0, 0)
    s("dash_second_tap_too_late", "dash_check", "4").f(0).f(R).f(0, 0, 3, n=10).f(R, 0, 0)
    s("dash_second_tap_diagonal", "dash_check", "4").f(0).f(R).f(0).f(DR, 0, 0)
    s("dash_first_tap_diagonal", "dash_check", "4").f(0).f(DR, 0, 0).f(R, 0, 0)
    s("dash_back", "dash_check", "8").f(0).f(LEFT).f(0).f(LEFT, 1, 3, 8).f(DL, 1).f(DL, 0, 0)
    s("dash_held_reports_until_the_window_ends", "dash_check", "4").f(0).f(R).f(0).f(
        R, 1, 3, n=18).f(R, 0, 0)
    s("dash_keeps_through_the_reset_flag", "dash_check", "4").f(0).f(R).f(0, reset=1).f(
        R, 1, 3, reset=1)

    # Button holds of light and medium punch.
    B2 = LP | MP
    s("hold_60_frames_gives_nothing", "button_hold", "hold_lmp").f(B2, 0, 1, n=60).f(0, 0, 0).f(0)
    s("hold_61_frames_gives_level_1", "button_hold", "hold_lmp").f(B2, 0, 1, n=60).f(
        B2, 0, 2, 60).f(0, 1, 0, 0).f(0, 1).f(0, 0, 0)
    s("hold_121_frames_gives_level_1", "button_hold", "hold_lmp").f(B2, n=121).f(0, 1)
    s("hold_122_frames_gives_level_2", "button_hold", "hold_lmp").f(B2, n=121).f(B2, 0, 2, 121).f(
        0, 2).f(0, 1).f(0, 0)
    s("hold_one_button_let_go_is_the_release", "button_hold", "hold_lmp").f(B2, n=61).f(
        MP, 1).f(MP, 1).f(MP, 0, 0)
    s("hold_third_button_changes_nothing", "button_hold", "hold_lmp").f(B2 | HP, n=61).f(
        B2, 0, 2).f(0, 1)
    t = s("hold_in_custom_combo", "button_hold", "hold_lmp")
    t.cc = 1
    t.f(B2, 0, 1, n=30).f(0, 0, 0).f(B2, n=31).f(0, 1).f(0, 1).f(B2, n=62).f(0, 2)

    # Rapid presses: a press needs the button up on the frame before.
    t = s("rapid_fourth_press_completes", "rapid_check", "rapid_lp_w8_t3")
    t.f(LP).f(0).f(LP).f(0).f(LP).f(0).f(LP, 1, 1, LP).f(0, 1).f(LP, 1).f(0, 1).f(0, 0)
    t = s("rapid_presses_at_the_window_edge", "rapid_check", "rapid_lp_w8_t3")
    t.f(LP).f(0, n=7).f(LP).f(0, n=7).f(LP).f(0, n=7).f(LP, 1)
    t = s("rapid_window_runs_out", "rapid_check", "rapid_lp_w8_t3")
    t.f(LP).f(0).f(LP).f(0).f(LP).f(0, n=8).f(LP, 0).f(0).f(LP).f(0).f(LP).f(0).f(LP, 1)
    s("rapid_held_is_one_press", "rapid_check", "rapid_lp_w8_t3").f(LP, n=20).f(0).f(LP).f(0).f(
        LP).f(0).f(LP, 0).f(0).f(LP, 1)
    s("rapid_other_buttons_do_not_count", "rapid_check", "rapid_lp_w8_t3").f(LP).f(0).f(MP).f(
        0).f(LP).f(0).f(LK).f(0).f(LP, 0).f(0).f(LP, 1)
    s("rapid_reset_flag_starts_over", "rapid_check", "rapid_lp_w8_t3").f(LP).f(0).f(LP).f(0).f(
        LP).f(0).f(LP, 0, 1, reset=1)
    s("rapid_both_counters_first_past_completes", "rapid_check", "rapid_lphp_a_first").f(LP).f(
        0).f(HP).f(0).f(LP | HK, 1, 1, LP | HK)
    t = s("rapid_counters_keep_their_own_windows", "rapid_check", "rapid_lphp_b_short_window")
    t.f(HP).f(0, n=4).f(HP).f(0, n=4).f(HP, 0).f(0, n=4).f(HP, 1)
    t = s("rapid_threshold_126_passes", "rapid_check", "rapid_lp_t126")
    for _ in range(126):
        t.f(LP).f(0)
    t.f(LP, 1)
    t = s("rapid_threshold_127_never_passes", "rapid_check", "rapid_lp_t127")
    for _ in range(260):
        t.f(LP, 0).f(0, 0)

    # Sequences. button0 follows whole inputs, button1 presses.
    s("seq_down_straight_to_up", "button0_check", "seq_28").f(DOWN, 0, 1).f(UP, 0, 1).f(
        UP, 1).f(UP, 0, 1).f(UP, 0)
    s("seq_through_neutral_resets", "button0_check", "seq_28").f(DOWN).f(0, 0, 0).f(UP, 0, 0)
    s("seq_through_neutral_with_any_bit", "button0_check", "seq_28_any").f(DOWN).f(0, 0, 1).f(
        UP, 0, 1).f(UP, 1).f(UP, 0)
    s("seq_any_bit_takes_a_diagonal", "button0_check", "seq_28_any").f(DOWN).f(UP | R, 0, 1).f(
        UP | R, 1)
    s("seq_whole_input_refuses_a_diagonal", "button0_check", "seq_28").f(DOWN).f(UP | R, 0, 0)
    s("seq_first_element_is_the_whole_input", "button0_check", "seq_28").f(DOWN | LP, 0, 0).f(
        LP, 0, 0)
    s("seq_window_edge", "button0_check", "seq_28").f(DOWN).f(DOWN, 0, 1, n=10).f(UP, 0, 1).f(UP, 1)
    s("seq_window_runs_out", "button0_check", "seq_28").f(DOWN).f(DOWN, 0, 1, n=11).f(UP, 0, 0)
    t = s("seq_presses_in_order", "button1_check", "seq_pp6hk").f(LP, 0, 1).f(0).f(LP).f(0).f(R)
    t.f(R | HK, 0, 1).f(R | HK, 1).f(0, 0, 1)
    t = s("seq_refuses_a_second_bit_on_the_same_frame", "button1_check", "seq_pp6hk")
    t.f(LP, 0, 1).f(0).f(LP | LK, 0, 1).f(0).f(LP).f(0).f(R | DOWN, 0, 1).f(0).f(R).f(
        R | HK | LP, 0, 1).f(R).f(R | HK, 0, 1).f(R | HK, 1).f(R | HK, 0)
    s("seq_press_window_runs_out", "button1_check", "seq_pp6hk").f(LP).f(0, 0, 1, n=11).f(
        LP, 0, 0)
    s("seq_reset_flag_clears", "button1_check", "seq_pp6hk").f(LP).f(0).f(LP).f(0).f(
        R, 0, 0, reset=1)

    # Pairs and the start button.
    s("pair_hh_one_frame_apart", "cmd_HH_check", "-").f(HP, 0).f(HP | HK, 1).f(HP | HK, 0)
    s("pair_hh_same_frame", "cmd_HH_check", "-").f(HP | HK, 1).f(HP | HK, 1).f(HP | HK, 0)
    s("pair_hh_two_frames_apart", "cmd_HH_check", "-").f(HP).f(HP).f(HP | HK, 0).f(HP | HK | LP, 0)
    t = s("pair_during_a_parry_answers_after_it", "cmd_HH_check", "-")
    t.mode = 0x0D
    t.f(HP | HK, 0).f(HP | HK, 0).f(HP | HK, 0)
    t.mode = 0
    t.f(HP | HK, 1).f(HP | HK, 0)
    s("pair_ll", "cmd_LL_check", "-").f(LK).f(LK | LP, 1).f(LK | LP | MP | MK, 0)
    s("pair_mm", "cmd_MM_check", "-").f(MP | MK | LP, 1).f(MP | MK, 1).f(0, 0)
    s("pair_pp_press_and_release", "cmd_PP_check", "-").f(LP | MP, 1).f(0, 1).f(0, 0).f(LP, 0).f(
        LP | HP, 0).f(0, 1)
    s("pair_ppp_three_punches", "cmd_PPP_check", "-").f(LP | MP | HP, 1).f(LP | MP | HP, 0)
    s("pair_pp_one_punch", "cmd_PP_check", "-").f(HP, 0).f(0, 0).f(HK | MK, 0)
    s("pair_kk", "cmd_KK_check", "-").f(LK | HK, 1).f(LK | HK | MK, 0).f(LK, 1).f(LK, 0)
    s("pair_kkk", "cmd_KKK_check", "-").f(MK | HK, 1).f(MK | HK | LP | HP, 0)
    s("start_with_light_kick_held", "cmd_start_check", "-").f(LK).f(LK | START, 1).f(
        LK | START, 0).f(START, 0).f(0).f(START, 0)
    s("gacha_bits", "lever_gacha_ck", "-").f(R | LP, 3).f(R, 0).f(0, 2).f(LP, 1).f(LP | HK, 1).f(
        HK | DOWN, 2).f(HK | DOWN, 0)

    # The named double half-circle checks: the two spellings read one table.
    for check in ("cmd_632163214p_check", "cmd_6321463214p_check"):
        t = s(f"named_{check}", check, "cmd_632163214p_tbl", 0, 0)
        t.f(LEFT).f(DOWN | LEFT).f(DOWN).f(DOWN | RIGHT).f(LEFT).f(DOWN | LEFT).f(DOWN).f(
            DOWN | RIGHT).f(RIGHT | HP, 1, 2, HP)
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_command_fixture.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "patterns.txt.tmp"), "w") as f:
        for name, words in PATTERNS.items():
            f.write(f"pattern {name} " + " ".join(f"0x{w:04X}" for w in words) + "\n")
        for name, words in TABLES.items():
            f.write(f"table {name} " + " ".join(f"0x{w:04X}" for w in words) + "\n")
    with open(os.path.join(out, "scripts.txt.tmp"), "w") as f:
        for sc in scripts():
            pad = Pad()
            f.write(f"script {sc.name} {sc.check} {sc.pattern}\n")
            for (raw, facing, side, setup, routine, mode, cc, reset, flag, want, state,
                 result) in sc.frames:
                words = pad.frame(raw, facing, side)
                st = "-" if state is None else str(state)
                rs = "-" if result is None else f"0x{result:04X}"
                f.write(f"f 0x{raw:04X} {facing} {side} {setup} {routine} 0x{mode:02X} {cc} {reset} "
                        f"{flag} {want} {st} {rs} " + " ".join(f"0x{w:04X}" for w in words) + "\n")
            f.write("end\n")
    for n in ("patterns.txt", "scripts.txt"):
        os.replace(os.path.join(out, n + ".tmp"), os.path.join(out, n))


if __name__ == "__main__":
    main()

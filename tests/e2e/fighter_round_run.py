#!/usr/bin/env python3
"""Whole-program rounds against one fighter's move: the arcade road on the synthetic disc with a
gameplay pack (tests/e2e/fighter_round_disc.py) that makes fighter C the first opponent and has
its CPU script do one move over and over, with player 1 standing in the fight.

    fighter_round_run.py GAME IMAGE SYMBOL_MAP WORKDIR ROW [--frames N] [--wasm MODULE] [--rules DIR]

A row (ROWS below; "frames" the least run length) names the fighter, the attack words of the CPU operation SPECIAL, the last of
which starts the move, what to watch and the routines the move reaches. Watching "shell": the run reads
the hit-check chain every fight frame ("r" over the pad pipe) to find the first frame a shell of
the CPU player is shown, and its position, and there has the game write the pictures it holds of
that frame's flip and the one before it ("s", PORT_PAD_PIPE_HELD, software path). Watching
"object" is the same with the attached objects of the CPU player in the work lists 0-3, found
once one is shown with a cell (the synthetic fighters draw them as a square of their own colour). Within 48
pixels of the shell's screen position the shot must hold a colour the shot before it has
nowhere (new_in_window: nowhere in that window): neither the stage nor the fighters' bodies draw it. The screen position comes from the
two fighter shapes of the shot; where something drawn across the bodies hides them, from those
of an earlier frame of the same view (the fight camera only moved sideways), with every x taken
from the camera's; an earlier frame the game no longer holds is shot by a second run with the
same presses (the same state hashes) up to the find. The run of a "shell" or "clear" row plays on to the first fight's end:
the CPU's live-shell count (+470) at the end of each of its rounds must be the count it started
the fight with, every shell it counted having given its count back. A run fails when a
"[boot] frame N hole NAME" line names one of the row's routines.

Rows may have player 1 press (by the round's fight frames). Watching "dash": player 1 dashes at
the CPU, and the run follows its dash smoke (list-3 works of ef_smoke_dash_move, the
function slot read from --wasm): one work, shown 7 frames with models 81-87, then gone; the
shot of its third frame holds the effect set's pure green within 48 pixels of its place, and a
shot early in the fight holds none. Watching "palette": for 1,200 fight frames, each frame a
side shows a status colour, its palette work must hold the colours of tests/e2e/palette_model.py;
no shots.

Later issues add rows: a row is (fighter, CPU move, what to watch, the routines whose holes fail
it); a new kind of watch is a new entry of WATCHES.
"""
import argparse
import os
import re
import shutil
import struct
import sys

import fighter_round_disc
import palette_model
from hole_lines import index_holes
from fight_effects_run import effect_pixels, function_slots
from make_synth_fighters import OBJECT as OBJECT_CHARACTER, RESIDENT as RESIDENT_CHARACTER  # fighter_round_disc puts tools/ on the path
from make_bat_data import BAT as BAT_CHARACTER
from make_residents_14_2f import OWN_2D as RESIDENT_2D
from make_fighters_1e_15 import FIGURE as FIGURE_CHARACTER
from main_road_run import RIGHT, SQUARE, Game, picture, press_for, read_ppm, scene_name
from pad_pipe_run import Failure, expect

HERE = os.path.dirname(os.path.abspath(__file__))
PLW_SIZE = 1488
HITCK_SIZE = 384
P1, CPU_SIDE = 0, 1    # player 1 plays, player 2 is the CPU opponent
WINDOW = 48            # pixels round the watched object's screen position
OBJECT_LISTS = 4       # the work lists the attached objects live in
WORK_COUNT = 300       # works in the pool
WORK_READ = 184        # the part of a work the object watch reads, up to its character +180
CAMERAS = 256          # cam_w: four scene cameras of 64 bytes
REFERENCES = 8         # earlier frames of the same view shot to place the object by
REFERENCE_SPACING = 20  # frames between two of them at the least
WHOLE_SHAPES = 0.75    # two fighter shapes place by their centres when the narrower is this share of the wider
WORK_MODEL = 136       # a work's effect model frame
PLW_OPPONENT = 944     # a player's opponent record
PLW_STOPPED = 420      # a player's stop byte: the opponent's palette effect waits while set
STATUS_RECORDS = 16    # status_col_tbl
COLOR_RAM, COLOURS_AT = 48, 16  # a ColorRam record and its 16 colours
EARLY = 20             # the dash row's control shot, frames into the fight
SYS_FIGHT_FRAMES = 348  # SYSTEM_WORK: frames of the round's fight so far, 0 before it begins
SYS_EDIT_PALETTE = 388  # SYSTEM_WORK: the edited colour sets, 32 bytes a side
PLW_SIDE = 1352        # a player's side
PALETTE_BANK = 192     # the character data's palettes of one colour number
CLEAR_OF_OWNER = 48    # units between a shell and its owner's x before the 'clear' watch takes it
PLW_LIVE_SHELLS = 470  # a player's count of its live shells, u8
PLW_ROUTINE = 4        # a player's routine bytes +4..+7, all 0 while its round is set up
COUNTED_WATCHES = ('shell', 'clear')  # the rows whose fight must give every shell's count back
AFTERIMAGE_KINDS = 11        # ef_zanzo_move00 ... ef_zanzo_move0A
AFTERIMAGE_ALPHAS = (0.35, 0.6)  # make_afterimage_data's far and near copies
BLEND_TOLERANCE = 4          # per channel, for the renderer's rounding
PET_WALK, PET_BACK_WITHIN = 150, 60  # the owner's walk, the frames its pet has to stand home again
PET_HOME, PET_STRIP = 64, 63         # 0x27's home point behind its owner, the strip round it
PET_MOVED = 100                      # units the pet must have gone with its owner
CHARGE_PRIOS = (-1, 1)               # the hand charge's two pieces, behind the fighter and in front
CHARGE_END_VOICE = 67                # each piece asks for it as the charge ends
HOLE = re.compile(r'^\[boot\] frame (\d+) hole (\S+)')


def special(number, strength=0):
    """The attack word of a special move: bits 4-9 the special number with bit 11 set, bits
    13-15 the strength."""
    return 0x0800 | (number & 0x3F) << 4 | (strength & 7) << 13


def super_move(number, strength=0):
    """The attack word of a super: a special's with bit 12 set."""
    return special(number, strength) | 0x1000


STRAIGHT_SHOTS = r'^(pshl(00|01|09|0d|0f|13)_\w+|pshl13_(die|ers)\w*|range13_tbl\S*|pshl(00|01|09|0d|0f|13)\w*_tbl\S*)$'

HELD_SHELLS = (r'^(pshl0[2-6]_\w+|type0[0-5]_(move|int|mov|die|jmp|spd|time|tama)\w*|move_(free|damg)|die_chr_t'
               r'|pshl0[2-6]\w*_tbl\S*|type00_mov_jp__62\S*|type0[0-5]_(jmp_tbl|die_tbl|move_jmp_tbl)\S*)$')
SHELLS_19_21_23 = r'^pshl(19|21|23)\S*$'

ATTACHED = r'^(pls1d|pls1f|pl20_eff|eff_move_tbl__58|eff_jmp_tbl__45|type_[0-7]000_jp__)\S*$'

SHELLS_14_22 = (r'^(pshl(14|16|17|18|22)_\w+|pshl(14|16|17|18|22)\w*_tbl\S*|type0[0-4]_\w+_002A\w+|'
                r'type0[0-4]_move_jmp_tbl\S*|ty0[01]_rate_t\S*|range17_tbl\S*|pshl2200_time_tbl\S*)$')

COMMON_EFFECTS = (r'^(efct_set\w*|efct_char_set\w*|free_set_\w+|free_mv_tbl__53\S*|elec_set\S*|ef_comn_set|set0[349]_\w+'
                  r'|set04_type_jmp__107\S*|ef_smoke_\w+|ef_jmp_\w+|ef_gr_hit_\w+|set_col_\w+|calc_col_\w+'
                  r'|status_col_tbl\S*)$')

DASH_TAPS = (10, 11, 14, 15)  # fight frames of player 1's two forward taps
DASH_SHOWN = 7                # frames the dash smoke shows, models 81-87
WALK_FROM = 60


def dash_then_walk(t):
    """Two forward taps (a dash toward the CPU, who stands to player 1's right), then walking in
    with a punch now and then, so that hits, counters and guards colour the fighters."""
    if t in DASH_TAPS:
        return RIGHT
    if t < WALK_FROM:
        return 0
    return RIGHT | (SQUARE if t % 30 == 0 else 0)


# name -> fighter, attack word, what to watch, the routines whose holes fail the row; "presses"
# player 1's pad word by the round's fight frames (SYSTEM_WORK +348; standing without), "after"
# the frames played on after the watched frame; "patches" data patches of the pack, "marks" frame
# bytes over the fighter's own animations; "then" a (mode, step) of the CPU's move the run
# must see in the fight (a counted row's); "steps" the shell's sub-steps (+7) it is watched at;
# "raised" the count must rise above its start in the fight; "effect" (function, kind) the work
# of list 0 the shell's vanish must leave after it
ROWS = {
    'shells.round_0x00': dict(fighter=0x00, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x01': dict(fighter=0x01, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x09': dict(fighter=0x09, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x0d': dict(fighter=0x0D, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x0f': dict(fighter=0x0F, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    'shells.round_0x13': dict(fighter=0x13, words=[special(1)], watch='shell', routines=STRAIGHT_SHOTS),
    # The shots and held objects of 0x02-0x06 ("kinds": the shell kinds watched).
    'shells.round_0x02': dict(fighter=0x02, words=[special(2)], watch='shell', routines=HELD_SHELLS, kinds=(0,)),
    'shells.round_0x04': dict(fighter=0x04, words=[special(2)], watch='shell', routines=HELD_SHELLS),
    'shells.round_0x05': dict(fighter=0x05, words=[special(0)], watch='shell', routines=HELD_SHELLS, kinds=(0,)),
    # 0x1d's intro throws its prop (its win pose drops another).
    'objects.round_0x1d': dict(fighter=0x1D, words=[special(1)], watch='object', routines=ATTACHED),
    # 0x20's win pose brings its two props: its CPU wins the round first.
    'objects.round_0x20': dict(fighter=0x20, words=[special(1)], watch='object', routines=ATTACHED, frames=6000),
    # 0x1f's jumping rush super makes its type-4 pair (the move routines of type 4's two
    # records); the super needs a gauge of 56, which its rising attack fills by 4 a time: the
    # pack's rounds last 150 counts (1,500 frames) instead of the disc's 20, long enough for the
    # fourteen it takes.
    'objects.round_0x1f': dict(fighter=0x1F, words=[special(0), super_move(7)], watch='object', routines=ATTACHED,
                               frames=6000, moves=[('free_mv_tbl__61_00393470', 4), ('free_mv_tbl__68', 1)],
                               patches=[('round_timer_type_tbl', 0, struct.pack('<4h', *[150] * 4))]),
    # Player 1's dash smoke, shot in its third frame; the status colours of the same fight.
    'effects.round_dash': dict(fighter=0x00, words=[special(1)], watch='dash', routines=COMMON_EFFECTS,
                               presses=dash_then_walk, after=DASH_SHOWN + 1),
    # Player 1's counter hits colour the CPU with status 5, which the pack's record makes the
    # saturation operation under the to-and-fro colour: the float steps of both come into play.
    'effects.round_palette': dict(fighter=0x00, words=[special(1)], watch='palette', routines=COMMON_EFFECTS,
                                  presses=dash_then_walk, after=0,
                                  patches=[('status_col_tbl', 4 * 5, struct.pack('<HBB', 0x8000, 6, 1))]),
    # 0x19's projectile (special 0, kind 0) and 0x21's shot (special 1, kind 0).
    'shells.round_0x19': dict(fighter=0x19, words=[special(0)], watch='shell', routines=SHELLS_19_21_23),
    'shells.round_0x21': dict(fighter=0x21, words=[special(1)], watch='shell', routines=SHELLS_19_21_23),
    # 0x14's projectile (its move 0, shell kind 0) and 0x22's (its special 1, behaviour 00).
    'shells.round_0x14': dict(fighter=0x14, words=[special(0)], watch='shell', routines=SHELLS_14_22),
    'shells.round_0x22': dict(fighter=0x22, words=[special(1)], watch='shell', routines=SHELLS_14_22),
}

# The shells of 0x0a, 0x0b, 0x10 and 0x12: 0x0a's rider (move 9, riding the frames marked 1),
# 0x0b's standing object (kind 4: its CPU's special 0 runs move 10 while it has no shell live) and
# 0x12's shot (move 0). 0x0b's slow shot and 0x10's rush object come from supers (below).
OWNER_SHELLS = r'^pshl(0a|0b|10|12)\w*(\[\d+\])?$'
ROWS.update({
    'shells.round_0x0a': dict(fighter=0x0A, words=[special(9)], watch='shell', routines=OWNER_SHELLS),
    # "then": the move's step that waits for the object's end (+963) goes on to step 4.
    'shells.round_0x0b': dict(fighter=0x0B, words=[special(0)], watch='shell', routines=OWNER_SHELLS, kinds=(4,),
                              then=(7, 4)),
    'shells.round_0x12': dict(fighter=0x12, words=[special(0)], watch='shell', routines=OWNER_SHELLS),
})

# Fighter 0x0e's shots and mirror image, fighter 0x11's shots, hit objects and spawner.
SHOTS_0E_11 = (r'^(pshl0e_\w+|dark_(move|int|mov|die|ers|jmp_tbl__44\S*)|pshl11_\w+|bemorithal_\w+'
               r'|pls11_bemorithal_jmp_tbl__44\S*)$')
ROWS.update({
    # The ground shot (special 1), thrown from within the fighter's body.
    'shells.round_0x0e': dict(fighter=0x0E, words=[special(1)], watch='clear', routines=SHOTS_0E_11),
    # The kind-0 shot of special 1 with its trail.
    'shells.round_0x11': dict(fighter=0x11, words=[special(1)], watch='clear', routines=SHOTS_0E_11),
})

# Fighters 0x24, 0x25, 0x28 and 0x2a's effects and frame overlays: 0x24 and 0x2a show their
# overlays on their standing frames, 0x28 its intro sprite, 0x25 its contact effect when its
# jumping strike (special 3) lands.
OVERLAYS = (r'^(pls2[458a]\S*|efct2[48a]_set|(free|efct)_(move|int|mov|die|ers)_002(87|8A|8D)\w+'
            r'|type0[0-3]_(move|int|mov)_002(87|8A|8D)\w+|(free|efct)_jmp_tbl__\S+|type0[01]_jmp_tbl__\S+'
            r'|type03_tbl__160\S*)$')
ROWS.update({
    'objects.round_0x24': dict(fighter=0x24, words=[special(1)], watch='object', routines=OVERLAYS),
    'objects.round_0x28': dict(fighter=0x28, words=[special(1)], watch='object', routines=OVERLAYS),
    'objects.round_0x2a': dict(fighter=0x2A, words=[special(1)], watch='object', routines=OVERLAYS),
    # The strike's hit spark cuts player 1's body in two on the effect's first frame, which is
    # placed by the fighters of the frame before (the same view). The spark lands on the body
    # some 100 pixels above the effect at the floor: the colour must be new within the effect's
    # own box (its 16-unit cell, some 32 pixels across in this view), not the 48 pixels of the
    # others.
    'objects.round_0x25': dict(fighter=0x25, words=[special(3)], watch='object', routines=OVERLAYS, window=16),
})


# Fighter 0x26's special effect, 0x2a's placed one and 0x2b's spawned one; fighters 0x2c and 0x2d's
# resident effects on their standing frames, which carry an effect byte: 0x2c's player of the
# frames' effects (kind 4), 0x2d's resident effect (kind 0, by its move routine; its CPU intro's
# growing effect comes first and starts at scale 0).
RESIDENT = (r'^(pls2[cd]\S*|type0[0-5]_(move|int|mov|die)_0028[EF]\w+|type0[45]_(pos|chr)_tbl__\d+\S*'
            r'|free_mv_tbl__53\S*)$')
SPAWNING = r'^pls2b\S*$'
SPECIAL_EFFECTS = (r'^(pls26\S*|type0[0-5]_(move|int|mov)_002(87F|88)\w+|type0[6-9A-D]_(move|int|mov)|ty0[02]_m0\w*'
                   r'|type0[02]_mov_tbl__(66|130)\S*|ty01_pos_tbl__110\S*|type0C_tbl__313\S*)$')
ROWS.update({
    # 0x26's special 2 makes its effects of kinds 0 and 2 with its projectile at the move's marker.
    'objects.round_0x26': dict(fighter=0x26, words=[special(2)], watch='object', routines=SPECIAL_EFFECTS,
                               object_kinds=(0, 2)),
    # 0x2b's hop (special 2) makes its effect (kind 0) on landing, the one shot; the copy it
    # spawns at its marked frame (kind 1) must show within the frames after.
    'objects.round_0x2b': dict(fighter=0x2B, words=[special(2)], watch='object', routines=SPAWNING, object_kinds=(0,),
                               spawns=(1,), after=12),
    'objects.round_0x2c': dict(fighter=0x2C, words=[special(1)], watch='object', routines=RESIDENT, object_kinds=(4,)),
    'objects.round_0x2d': dict(fighter=0x2D, words=[special(1)], watch='object', routines=RESIDENT,
                               entries=('pls2d_move',)),
    # The CPU's intro effect (kind 3) grows from nothing: shot 40 frames on, at about 0.4 of its
    # size and alpha, its colour new against the flip before it first showed.
    # 0x2a's special 0 places its kind 1 effect (variant 4) at the frame value its frame names;
    # its frame overlays, which come first, have move routines of their own.
    'objects.round_0x2a_variant': dict(fighter=0x2A, words=[special(0)], watch='object', routines=OVERLAYS,
                                       entries=('pls2a_move',), object_kinds=(1,)),
    'objects.round_0x2d_intro': dict(fighter=0x2D, words=[special(1)], watch='object', routines=RESIDENT,
                                     entries=('pls2d_fr2_move',), grown=40),
})


# The shells that come from supers. The pack sets the extra options' super-gauge rule of player 2
# (option byte 73) to 1, which starts each of the CPU's rounds with a full gauge: a super needs
# 56 and some only start on a full gauge, which the CPU's specials (4 each) do not reach before
# its round ends.
FULL_GAUGE_P2 = [('option_init_tbl', 73, b'\x01')]
ROWS.update({
    # 0x03's standing object (kind 1) of its heavy projectile super, move 5.
    'shells.round_0x03': dict(fighter=0x03, words=[super_move(5, 2)], watch='shell', routines=HELD_SHELLS,
                              kinds=(1,), patches=FULL_GAUGE_P2, marks={(2, 22): {3: {'marker': 2}}}),
    'shells.round_0x05_kind3': dict(fighter=0x05, words=[super_move(8)], watch='shell', routines=HELD_SHELLS,
                                    kinds=(3,), patches=FULL_GAUGE_P2, marks={(2, 37): {3: {'marker': 2}}}),
    'shells.round_0x06': dict(fighter=0x06, words=[super_move(4)], watch='shell', routines=HELD_SHELLS,
                              patches=FULL_GAUGE_P2, marks={(2, 33): {i: {'marker': 2} for i in (3, 4, 5)}}),
    'shells.round_0x12_standing': dict(fighter=0x12, words=[super_move(5)], watch='shell', routines=OWNER_SHELLS,
                                       kinds=(0, 1, 2), patches=FULL_GAUGE_P2, marks={(2, 21): {1: {'marker': 2}}}),
    'shells.round_0x0e_mirror': dict(fighter=0x0E, words=[super_move(6, 2)], watch='shell', routines=SHOTS_0E_11,
                                     shown_for=30, patches=FULL_GAUGE_P2, marks={(2, 29): {i: {'opp_clear': 1} for i in (2, 3, 4, 5)}}),
    'shells.round_0x11_spawner': dict(fighter=0x11, words=[super_move(7, 2)], watch='shell', routines=SHOTS_0E_11,
                                      patches=FULL_GAUGE_P2),
    # 0x10's rush object of its super 5: the flash waits for +177 on the first animation (2/43),
    # the shell for marker 255 on the rush (2/48).
    # 0x0b's slow shot (kind 1 + strength) of its super 5: the flash waits for a marker of its
    # first animation (2/28).
    'shells.round_0x0b_slow': dict(fighter=0x0B, words=[super_move(5)], watch='shell', routines=OWNER_SHELLS,
                                   kinds=(1, 2, 3), patches=FULL_GAUGE_P2, marks={(2, 28): {1: {'marker': 1}}}),
    'shells.round_0x10': dict(fighter=0x10, words=[super_move(5)], watch='shell', routines=OWNER_SHELLS,
                              patches=FULL_GAUGE_P2, marks={(2, 43): {1: {'shift': 1}}, (2, 48): {1: {'marker': 0xFF}}}),
})


# Fighters 0x1b, 0x1c and 0x1d's shells. 0x1d's straight shot (move 0, kind 0); 0x1c's arcing
# shot (move 0, family 1: kind 3 + strength) and the standing shell of family 4 (kind 12 +
# strength) it leaves where it lands; 0x1b's pinned hit object of move 1 (kind 1), made at the
# frame whose +177 is set, standing while its owner's frames carry the marker 255. The moves wait
# for marked frames the fighters' own animations do not have (0x1d's 2/0, 0x1c's 2/3, 0x1b's
# 2/5): the pack's frames carry them.
SHELLS_1B_1C_1D = r'^(pshl1[bcd]\w*|pls1b_pos_set_002AA7C0|adrs1c_tbl__38\S*|chr1c_tbl\S*|range1c_tbl\S*)$'
ROWS.update({
    'shells.round_0x1d': dict(fighter=0x1D, words=[special(0)], watch='shell', routines=SHELLS_1B_1C_1D, kinds=(0,),
                              marks={(2, 0): {1: {'marker': 2}}}),
    'shells.round_0x1c': dict(fighter=0x1C, words=[special(0)], watch='shell', routines=SHELLS_1B_1C_1D,
                              kinds=(3, 4, 5), marks={(2, 3): {1: {'marker': 1}}}),
    # On the disc's speeds the arcing shot leaves the screen or meets player 1 before it comes
    # down: the pack's kind 3 comes down steeply, short of player 1, and leaves kind 12 there.
    'shells.round_0x1c_landed': dict(fighter=0x1C, words=[special(0)], watch='shell', routines=SHELLS_1B_1C_1D,
                                     kinds=(12, 13, 14), marks={(2, 3): {1: {'marker': 1}}},
                                     patches=[('pshl1c_00_spd_tbl', 8 * 3, struct.pack('<2i', 0x10000, -0x30000))]),
    'shells.round_0x1b': dict(fighter=0x1B, words=[special(1)], watch='shell', routines=SHELLS_1B_1C_1D, kinds=(1,),
                              marks={(2, 5): dict([(1, {'shift': 1, 'marker': 0xFF})]
                                                  + [(i, {'marker': 0xFF}) for i in (2, 3, 4)])}),
})


LEFT, DOWN = 0x80, 0x40
# Player 1 (fighter 0x02) throws its straight shot (special 2: back, down-back, down,
# down-forward, forward and a punch, the CPU to its right) every SHOT_EVERY fight frames.
SHOT_MOTION = [LEFT, LEFT, LEFT | DOWN, LEFT | DOWN, DOWN, DOWN, DOWN | RIGHT, DOWN | RIGHT, RIGHT, RIGHT | SQUARE]
SHOT_EVERY = 80


# The disc leaves the motion patterns empty: the pack's has the special's (lever words back 8,
# down 2, forward 4 relative to the facing, the last flagged 0x2000, then any punch 0x0700).
SHOT_PATTERN = ('cmd_41236p_tbl', 0, struct.pack('<6H', 0x8, 0xA, 0x2, 0x6, 0x2004, 0x0700))
# The shot's speeds are negated for an owner facing +x: forward is a negative table value (the
# disc's are positive, and its shot flies backward).
SHOT_FORWARD = ('pshl02_00_spd_tbl', 0, struct.pack('<4i', *[-(3 + s) << 16 for s in range(4)]))


def throws_shots(t):
    return SHOT_MOTION[t % SHOT_EVERY] if t >= 20 and t % SHOT_EVERY < len(SHOT_MOTION) else 0


# 0x23's returned shell: its counter stance (special 4) takes player 1's shot on frames of counter
# kind 11 (frame byte 13; the pack's stance and return animations 2/18 and 2/21 carry it, the
# fighter's own do not) and sends a shell of its own back.
# 0x17's absorber (special 6 at strength 1) takes player 1's shot on frames of counter kind 6
# (frame byte 13) and at its marker 1 returns one of its own (kind = strength) at the return's
# marker: the pack's absorbing animation (2/32) counters over ten frames and marks the eleventh,
# the return (2/35) marks its second. Player 1's (0x02's) intro against 0x17 waits in its last
# pose for a marker on its held frame (0/83), which the fighter's own animation does not carry:
# the pack's does, or player 1 never leaves its intro.
ROWS.update({
    'shells.round_0x17': dict(fighter=0x17, words=[special(6, 1)], watch='shell', routines=SHELLS_14_22,
                              presses=throws_shots, patches=[SHOT_PATTERN, SHOT_FORWARD],
                              marks={(2, 32): dict([(i, {'b13': 6}) for i in range(10)] + [(10, {'marker': 1})]),
                                     (2, 35): {1: {'marker': 1}}},
                              player_marks={0x02: {(0, 83): {-1: {'marker': 1}}}}),
})

ROWS.update({
    # 0x19's reflector (special 2, kind 2), shot once it has grown to its owner's size (ten frames
    # from a tenth of it).
    'shells.round_0x19_reflector': dict(fighter=0x19, words=[special(2)], watch='shell', routines=SHELLS_19_21_23,
                                        kinds=(2,), shown_for=10),
    'shells.round_0x23': dict(fighter=0x23, words=[special(4)], watch='shell', routines=SHELLS_19_21_23,
                              presses=throws_shots, marks={(2, n): {i: {'b13': 11} for i in range(5)} for n in (18, 21)},
                              patches=[SHOT_PATTERN, SHOT_FORWARD]),
})

# Fighter 0x2e's shot (special 0, kind 0) found flying at 4.0 pixels a frame (strength 0), and its
# reflector (special 2, kind 2) shot once it has grown to twice its owner's size (ten frames); the
# reflector's colours are new against the flip before it first showed, since at 1.8 and 2.0 times
# the owner's size its filtered texels are the same.
SHELLS_2E = r'^pshl2e\S*$'
ROWS.update({
    'shells.round_0x2e': dict(fighter=0x2E, words=[special(0)], watch='shell', routines=SHELLS_2E, kinds=(0,),
                              speed=4 * 65536),
    'shells.round_0x2e_reflector': dict(fighter=0x2E, words=[special(2)], watch='shell', routines=SHELLS_2E,
                                        kinds=(2,), shown_for=10, grown=10),
})

# The CPU walks up to player 1 and punches before each move, so that it leads when the round's
# time runs out and wins it.
WINS_ON_TIME = [('WALK_CLOSER', 40), ('NORMAL', 0x0001)]

# The resident effects of fighters 0x01-0x13 (the synthetic fighters name them on their attacks'
# middle frames; make_resident_fighters), 0x0c's intro effect and 0x0b's thrown win-pose effect
# (watched by its move entry: the fighter's residents are drawn with the same cell).
RESIDENTS = (r'^((efct|free)\w*_(set|set2|move|move2|main|int|int2|mov|mov2|die|ers|char_set)(_[0-9A-F]{8})?'
             r'|(efct|free)\w*_jmp_tbl2?__\d+\S*|efct13_mov_jp__56\S*|type_0000(_001815E0)?|pl0c_eff_\w+'
             r'|eff_(jmp_tbl__44|move_tbl__58)(\[\d+\])?)$')
ROWS.update({
    # The pair on the attack frames of its special (both numbers named).
    'effects.round_0x01': dict(fighter=0x01, words=[special(1)], watch='resident', routines=RESIDENTS),
    # Number 13, drawn on stack 0 (its special 0's attack frames; special 1 never reaches one).
    'effects.round_0x10': dict(fighter=0x10, words=[special(0)], watch='resident', routines=RESIDENTS),
    # The intro effect in flight: the CPU fighter's intro.
    'effects.round_0x0c': dict(fighter=0x0C, words=[special(1)], watch='resident', routines=RESIDENTS),
    # 0x0b's thrown win-pose effect (its move entry efct0b_move2): the CPU wins the round on time
    # and the pack's rule module makes its win pose pose 2 (a random draw of the game), which
    # throws the effect at the pose's marker.
    'effects.round_0x0b': dict(fighter=0x0B, words=[special(0)], watch='resident', routines=RESIDENTS,
                               entries=('efct0b_move2',), rules='cpu_win_pose_2', ops=WINS_ON_TIME),
})

# Fighter 0x08's worn mask and nails, fighters 0x14's and 0x23's numbered effects (named on their
# attacks' middle frames; make_item_fighters) and 0x0e's darkness effect of its CPU-started special
# (its mirror image's darkness, watched by its move routine): each shown with the synthetic
# fighters' resident cell.
ITEM_EFFECTS = (r'^(efct08\w*|(mask|nail)_\w+|darkness_eff_\w+|dark_set_pos|efct14_\w+|free14\w*'
                r'|efct23\w*|smoke23\w*)$')
ROWS.update({
    'effects.round_0x08': dict(fighter=0x08, words=[special(1)], watch='resident', routines=ITEM_EFFECTS),
    'effects.round_0x14': dict(fighter=0x14, words=[special(1)], watch='resident', routines=ITEM_EFFECTS),
    'effects.round_0x23': dict(fighter=0x23, words=[special(1)], watch='resident', routines=ITEM_EFFECTS),
    'effects.round_0x0e': dict(fighter=0x0E, words=[super_move(6, 2)], watch='resident', routines=ITEM_EFFECTS,
                               entries=('darkness_eff_main',), patches=FULL_GAUGE_P2,
                               marks={(2, 29): {i: {'opp_clear': 1} for i in (2, 3, 4, 5)}}),
})

# Fighter 0x08's mask knocked off: player 1 walks in punching every PUNCH_EVERY frames; the pack's
# rule module makes every hit light, so the CPU is not knocked out before the mask has counted its
# 16 hits and one of the hits after has knocked it off (one in four), and its rounds last 150
# counts, so that one round holds them all. The worn mask must have counted its 16 hits down to 0
# before it falls, and count 16 again after; the dropped mask (a list-0 work of mask_move, drawn
# with the attached-object cell, make_item_fighters) is found lying on the floor (its step +5 is 1)
# and shot; its colour must be new near its place against the flip before it first showed, while
# the mask was still worn.
PUNCH_EVERY = 12
LYING = 1           # the dropped item's step once it has landed
ITEM_COUNTDOWN = 16  # the hits the worn mask counts before one may knock it off


def punches(t):
    return RIGHT | (SQUARE if t % PUNCH_EVERY == 0 else 0)


ROWS.update({
    'effects.round_0x08_drop': dict(fighter=0x08, words=[special(1)], watch='object', routines=ITEM_EFFECTS,
                                    entries=('mask_move',), lists=1, object_steps=(LYING,), presses=punches,
                                    countdown='efct08_mask_move',
                                    rules='light_hits', frames=6000,
                                    patches=[('round_timer_type_tbl', 0, struct.pack('<4h', *[150] * 4))]),
})


# The shells of fighters 0x25, 0x26, 0x28, 0x29, 0x2b and 0x2d, thrown by their CPU's specials
# and 0x29's held super. Each move throws at a marked frame (+176) of its first animation, which
# the fighters' own animations do not carry: the pack's do. 0x25's pair (special 0, kind 0) is
# watched once merged into one (its sub-step 1 or 2), its colour new against the flip before the
# pair first showed; 0x28's row of three (special 0) and 0x29's shot (special 0, thrown at marker
# 1, the move ending at marker 4) must raise the count they give back. 0x29's held super 6 (kind
# 3) flashes at a marker, fires at the next unmarked frame, makes the shell at a marker and
# takes its two hits at the two marked frames after; the shell's vanish then leaves its deletion
# effect (a list-0 work of kind 7 moved by pls29_move). Left out: 0x2c's dive (kind 0) comes only
# from its super 8, which its CPU's special rules never allow.
SHELLS_25_2D = (r'^(pshl2[5-9bd]\w*|type0[0-3]_(move|int|mov)_002B\w+|ef_delshl29_set|shl_slow_ck|nidel_rate_tbl__57'
                r'|die_type_tbl__168)(\[\d+\])?$')
ROWS.update({
    'shells.round_0x25': dict(fighter=0x25, words=[special(0)], watch='shell', routines=SHELLS_25_2D, kinds=(0,),
                              steps=(1, 2), marks={(2, 3): {1: {'marker': 2}}}),
    'shells.round_0x26': dict(fighter=0x26, words=[special(0)], watch='shell', routines=SHELLS_25_2D, kinds=(0,),
                              marks={(2, 6): {1: {'marker': 2}}}),
    'shells.starts_0x28': dict(fighter=0x28, words=[special(0)], watch='shell', routines=SHELLS_25_2D, kinds=(0,),
                               raised=True, marks={(2, 3): {1: {'marker': 2}}}),
    'shells.starts_0x29': dict(fighter=0x29, words=[special(0)], watch='shell', routines=SHELLS_25_2D, kinds=(0,),
                               raised=True, marks={(2, 3): {1: {'marker': 1}, 2: {'marker': 4}}}),
    'shells.round_0x29_held': dict(fighter=0x29, words=[super_move(6)], watch='shell', routines=SHELLS_25_2D,
                                   kinds=(3,), patches=FULL_GAUGE_P2, effect=('pls29_move', 7),
                                   marks={(2, 47): {1: {'marker': 1}, 3: {'marker': 1}, 4: {'marker': 1},
                                                    5: {'marker': 1}}}),
    'shells.round_0x2b': dict(fighter=0x2B, words=[special(1)], watch='shell', routines=SHELLS_25_2D, kinds=(0,),
                              marks={(2, 3): {1: {'marker': 2}}}),
    'shells.round_0x2d': dict(fighter=0x2D, words=[special(1)], watch='shell', routines=SHELLS_25_2D, kinds=(0,),
                              marks={(2, 6): {1: {'marker': 2}}}),
})

# 0x22's intro pair (kind 3): its intro against 0x14 (0/80) brings a pair at each marked frame,
# so player 1 is 0x14 here.
PLS22 = r'^(pls22\S*|type0[0-5]_(move|int|mov)_0028[56]\w+|type01_die)$'
# The select screen's map cell under player 1's first cursor point (96, 224: column 3, row 7 of
# the 20-column map of 32-unit cells) names 0x14, whom the road's presses then pick.
PLAYER_0X14 = ('map_id_tbl', 7 * 20 + 3, b'\x14')
# 0x27's elliptic mover (kind 4) of its rush super 6: the rush (2/20) flashes at a marker and runs
# with the attack box of the pack's frames after it, catches player 1 and plays the catch (2/24),
# whose marker makes the mover; it circles while the owner's frames carry bit 7 of +177.
PLS27 = r'^(pls27\S*|type0[1-5]_(move|int|mov|die)_0028[9A]\w+|type02_die)$'
ROWS.update({
    'objects.round_0x22': dict(fighter=0x22, words=[special(1)], watch='object', routines=PLS22, object_kinds=(3,),
                               patches=[PLAYER_0X14], marks={(0, 80): {1: {'marker': 1}}}),
    'objects.round_0x27': dict(fighter=0x27, words=[super_move(6)], watch='object', routines=PLS27, object_kinds=(4,),
                               patches=FULL_GAUGE_P2,
                               marks={(2, 20): dict([(1, {'marker': 1})] + [(i, {'opp_clear': 1}) for i in range(2, 6)]),
                                      (2, 24): dict([(1, {'marker': 1, 'shift': -0x80})]
                                                    + [(i, {'shift': -0x80}) for i in range(2, 12)])}),
})

# Fighter 0x27's companion, started by its initialiser and shown from the round's start 64 units
# behind its owner's back ("behind": the units between it and its owner at its first shown frame).
PET_AND_2F = r'^(pshl27_0[01]_move|pshl27_00_0[07][01]|pet_\w+_ck|pshl27_(char_set|hit_ck|hosei)|pshl2f\w*|exp_rnd_tbl\S*)$'


def walks_back(t):
    return LEFT


EM2F_ALWAYS_FIRES = 2  # the attack word's bits 0-3: 0x2f's CPU variant that fires at once
ROWS.update({
    'shells.round_0x27': dict(fighter=0x27, words=[special(0)], watch='shell', routines=PET_AND_2F, kinds=(0,),
                              behind=64),
    # The CPU walks forward between its specials while player 1 walks back out of its way (both
    # stay on screen); the pet follows and stands in its home strip again soon after.
    'shells.round_0x27_walk': dict(fighter=0x27, words=[special(0)], watch='pet_walk', routines=PET_AND_2F,
                                   ops=[('WALK_FOR', 120)], presses=walks_back),
    # Fighter 0x2f's air shot (special 4, kind 0): the CPU fires it in the jump when its attack
    # word's low bits name variant 2, which always fires; the take-off (2/12) and the throw (2/15)
    # wait for markers the pack's frames carry. Its taunt (special 9) lobs the bomb with the
    # follower shell (kind 2) bound to it, at the marker the disc's taunt (2/46) carries.
    'shells.round_0x2f': dict(fighter=0x2F, words=[special(4) | EM2F_ALWAYS_FIRES], watch='shell', routines=PET_AND_2F,
                              kinds=(0,), marks={(2, 12): {1: {'marker': 1}}, (2, 15): {1: {'marker': 1}}}),
    'shells.round_0x2f_bomb': dict(fighter=0x2F, words=[special(9)], watch='shell', routines=PET_AND_2F, kinds=(2,)),
    # Its drifting super (special 1, level 0 on a full gauge) throws a bomb (kind 1) as it starts
    # and one more at each marker-1 frame of its next animation (2/48), until the count runs out:
    # the pack's frames mark two, the second bomb's and the one that ends the move. Each bomb
    # counts up its owner's live shells and gives its count back.
    'shells.round_0x2f_super': dict(fighter=0x2F, words=[super_move(1)], watch='shell', routines=PET_AND_2F,
                                    kinds=(1,), patches=FULL_GAUGE_P2, raised=True,
                                    marks={(2, 48): {1: {'marker': 1}, 2: {'marker': 1}}}),
    # Its rapid attack (special 0, 2/3 at the CPU's strength) throws the circling object (kind 1)
    # at the animation's marked frame, which the pack's frames carry. Another square of the shells'
    # colour stands on the screen from the round's start, so the colour must be new in the
    # object's window, against the same window of the shot before.
    'shells.round_0x27_circle': dict(fighter=0x27, words=[special(0)], watch='shell', routines=SHELLS_25_2D,
                                     kinds=(1,), marks={(2, 3): {1: {'marker': 1}}}, new_in_window=True),
})

# The resident effects of fighters 0x16-0x2e (make_residents_14_2f): 0x17's pair with both numbers
# named on its special's attack frames, 0x1f's number 9 (translucent and doubled) on its special
# 0's, 0x2d's first-frame effect on its attack frames (the pack names the number there) and the
# afterimage pair of a CPU rush (the copies' blend of the CPU's body colour with the stage's).
RESIDENTS_14_2F = (r'^((efct|free)\w*_(set|move|int|mov|die|ers|char_set)(_[0-9A-F]{8})?'
                   r'|(efct|free)\w*_jmp_tbl__\d+\S*|pet1e_set)$')
ROWS.update({
    # 0x0d's rush (special 8) trails its afterimage pair (kind 3): found once both copies show,
    # the far one over the stage behind it.
    'effects.round_afterimage': dict(fighter=0x0D, words=[special(8)], watch='afterimage',
                                     routines=r'^(ef_zanzo_\S+|ef_get_pl_data|init_pl_bak_data|add_tbl__38\S*|dt_tbl\S*'
                                              r'|level_col_tbl\S*)$'),
    'effects.round_0x17': dict(fighter=0x17, words=[special(1)], watch='resident', routines=RESIDENTS_14_2F),
    'effects.round_0x1f': dict(fighter=0x1F, words=[special(0)], watch='resident', routines=RESIDENTS_14_2F),
    # 0x2d's first-frame effect: the pack's attack frames name its own number (the disc's name none).
    'effects.round_0x2d': dict(fighter=0x2D, words=[special(1)], watch='resident', routines=RESIDENTS_14_2F,
                               marks={(2, 0): {1: {'rest': [0, 0, 0, RESIDENT_2D, 0]}}}),
})


# The CPU's hand charge of its gauge (the CPU operation CHARGE, 40 frames before each special):
# the pack's rule module gives the CPU groove 3, whose gauge charges by hand (the game draws the
# CPU's groove at random). Found once both pieces show on the CPU's draw stack, shot there, and
# as the charge ends each piece asks for voice 67 in the same flip.
GAUGE_EFFECTS = r'^(ef_tame_\w+|ef_power_max_\w+|ef_pewto_\w+|ef_mark_comn\w*|ef_work_comn|pl_tame_pos_tbl\S*)$'
ROWS.update({
    'effects.round_charge': dict(fighter=0x00, words=[special(1)], ops=[('CHARGE', 40)], watch='charge',
                                 routines=GAUGE_EFFECTS, rules='cpu_charge_groove',
                                 voices=(CHARGE_END_VOICE, 2), after=70),
})


# Fighter 0x0e's bats: its standing frames pick the hovering kind, so the first bat of the CPU's
# drawn with its own bar (list 0, move entry pl0e_bat_main) is shot; the same run must see the
# intro's four more (eight at once), the run played on long enough for them. The bats show from
# the fight's first flip, whose shot before is empty: the shot must hold the bars' own colour (as
# the shots give make_bat_data's BAT_COLOUR, red and blue the other way round) near the bat.
BATS = r'^(pl0e_bat_\S+|bat_\S+|BAT_b00_data\S*|PRIO_BAT_FR00_jp__323\S*)$'
ROWS.update({
    'effects.round_bats': dict(fighter=0x0E, words=[special(1)], watch='object', routines=BATS,
                               entries=('pl0e_bat_main',), character=BAT_CHARACTER, lists=1, most_works=8,
                               after=150, colour=(248, 0, 128)),
})

# Fighter 0x1e's attached object, drawn with a sheet character of its own
# (make_fighters_1e_15): the intro figure (kind 4, made when the CPU's intro draws the figure's
# pose) or the overlay of its dash (special 1, kind 2, made at the move's marked frame, which
# make_fighters_1e_15's frames carry), whichever shows first. The shells of fighters 0x1e and
# 0x15: 0x1e's reflector (special 10, kind 3, at bit 0 of its animation's marker, 2/42) and
# 0x15's hit object over its special 3 (2/26, made at marker 2).
PLS1E = (r'^(pls1e\S*|type0[0-5]_(move|int|mov)_0028[23]\w+|type05_(int|mov|move)|ty0[015]_m0\w*'
         r'|type0[0-5]_(jmp|mov)_tbl__(44|51|65|98|110|131|152|173|197|213)\S*)$')
SHELLS_1E_15 = (r'^(pshl1e\w*|pshl15\w*|type0[0-4]_(move|int|mov|die|pos_set)_002A[CD]\w+|type04_die'
                r'|type0[0-4]_jmp_tbl__(58|83|109|154|189)\S*|type00_(move|int|mov)_002DA\w+|move_(free|damg)_002DA\w+'
                r'|type00_move_jmp_tbl__52_0039B930\S*|type00_mov_jp__62_0039B940\S*)$')
ROWS.update({
    'objects.round_0x1e': dict(fighter=0x1E, words=[special(1)], watch='object', routines=PLS1E, object_kinds=(2, 4),
                               character=FIGURE_CHARACTER),
    'shells.round_0x1e': dict(fighter=0x1E, words=[special(10)], watch='shell', routines=SHELLS_1E_15, kinds=(3,),
                              marks={(2, 42): {1: {'marker': 1}}}),
    'shells.round_0x15': dict(fighter=0x15, words=[special(3)], watch='shell', routines=SHELLS_1E_15, kinds=(0,),
                              marks={(2, 26): {1: {'marker': 2}}}),
    # 0x1e's order to its companion (special 3, 2/12), which its CPU may give only while the
    # companion perches on it (+969), is given at the animation's marker. The companion flies in
    # with the intro (0/36) and perches again once the intro's frames carry marker 2 after a frame
    # without one. The fighter's own frames carry neither marker: the pack's do. The companion
    # then dives with its shell.
    'shells.round_0x1e_companion': dict(fighter=0x1E, words=[special(3)], watch='shell', routines=SHELLS_1E_15,
                                        marks={(2, 12): {1: {'marker': 1}}, (0, 36): {1: {'marker': 2}}}),
})

# 0x1e's intro is a random draw: the pack's rule module has every draw give 0 while the CPU's
# first intro is chosen, the even draw, which is the intro with the figure
# (kind 4, behind the fighter and sliding off). Having played it, the fighter's win pose in the
# match's final round (the third, the CPU winning each on time) is the scene in which the figure
# (kind 5) walks in from 430 behind it, off screen: it is shot 70 frames after it was first shown
# (+2 set), some 245 units on, within the screen.
ROWS.update({
    'objects.round_0x1e_intro': dict(fighter=0x1E, words=[special(1)], watch='object', routines=PLS1E,
                                     object_kinds=(4,), character=FIGURE_CHARACTER, rules='cpu_intro_draws_zero'),
    'objects.round_0x1e_win': dict(fighter=0x1E, words=[special(1)], watch='object', routines=PLS1E,
                                   object_kinds=(5,), character=FIGURE_CHARACTER, rules='cpu_intro_draws_zero',
                                   ops=WINS_ON_TIME, grown=70),
})

# 0x29's win pose after a knock-out by its super 7 in a round after the first (the second here)
# throws its prop (kind 2) in an arc to player 1; the prop's landing animation ends the pose
# (+970). The CPU walks up to player 1 and starts the super on a full gauge, whose hit knocks
# player 1 out (the pack's rule module), in each round; the super's flash, take-off and landing
# (2/56, 2/59) and the pose's throw (0/46) wait for markers the pack's frames carry.
PLS29 = (r'^(pls29\S*|type0[0-9a]_(move|int|mov)_0028[BC]\w+|ty0[12]_m0\w*|type03_(pos_set|die)'
         r'|type0[0-9a]_jmp_tbl__\d+\S*|type0[12]_mov_tbl__\d+\S*|type01_(e_)?char_tbl__\d+\S*|pl2903_ofs_tbl\S*'
         r'|pls2906\w*|pls2902_offset\S*)$')
PLW_WIN_END = 970
ROWS.update({
    'objects.round_0x29_win': dict(fighter=0x29, words=[super_move(7)], ops=[('WALK_CLOSER', 40)], watch='object',
                                   routines=PLS29, entries=('pls29_move',), object_kinds=(2,),
                                   rules='cpu_heavy_hits', signal=PLW_WIN_END, after=120,
                                   patches=FULL_GAUGE_P2,
                                   marks={(2, 56): {1: {'marker': 1}, 3: {'marker': 1, 'opp_clear': 1}},
                                          (2, 59): {1: {'marker': 1}}, (0, 46): {1: {'marker': 1}}}),
})

# Fighters 0x2e and 0x2f's attached objects. 0x2e's grab dash (special 8) puts its riding figure
# (kind 5) on the CPU. 0x2f's companion picture, made at its set-up, shows behind it on the
# standing frames that name it (make_object_data_2e_2f). 0x2f's taunt (special 9, 2/46) lobs its
# bomb (kind 6) at the marker 1 of the disc's own frames; the bomb is watched from its first shown frame, and after its
# third landing (its step 3) the follower shell bound to it (kind 2) must stand at its place.
PLS2F = (r'^(pls2f\S*|type0[0-7]_(move|int|mov)_0029\w+|type0[0256]_mv(0\d|_jmp__\d+)\S*|type0[07]_move_jmp_tbl__\d+\S*'
         r'|type05_(char|ofs)_tbl__\d+\S*|ef2f_fire\S*|efct2f_set|free_(move|int|mov)_00293\w+|efct_die_00293360'
         r'|free_jmp_tbl__369\S*)$')
PLS2E = r'^pls2e\S*$'
BOUND_STEP = 3  # the bomb's step after its third landing, where its follower shell hits
ROWS.update({
    'objects.round_0x2f_companion': dict(fighter=0x2F, words=[special(1)], watch='object', routines=PLS2F,
                                         entries=('free_move_002931F0',)),
    'objects.round_0x2e': dict(fighter=0x2E, words=[special(8)], watch='object', routines=PLS2E,
                               entries=('pls2e_move',), object_kinds=(5,)),
    'objects.round_0x2f_bomb': dict(fighter=0x2F, words=[special(9)], watch='object', routines=PLS2F,
                                    entries=('pls2f_move',), object_kinds=(6,), linked=(2,), after=90),
})

def symbol_sizes(path):
    """name -> (module address, size) from the build's data-symbol map."""
    out = {}
    for line in open(path):
        parts = line.split()
        if len(parts) >= 4 and not line.startswith('#'):
            out[parts[0]] = (int(parts[2], 0), int(parts[3], 0))
    return out


def s16(b, at):
    return struct.unpack_from('<h', b, at)[0]


def u32(b, at):
    return struct.unpack_from('<I', b, at)[0]


def cpu_shell_records(g, sym, kinds=None, steps=None):
    """The shown hit-check records of the CPU player, (address, bytes); of one of KINDS (+32)
    when given, and at one of the sub-steps STEPS (+7) when given."""
    owner = g.players + CPU_SIDE * PLW_SIZE
    at = u32(g.read(sym['Hitck_chain_top'], 4), 0)
    for _ in range(32):
        if at == 0:
            break
        rec = g.read(at, HITCK_SIZE)
        if (u32(rec, 24) == owner and rec[2] != 0 and (kinds is None or rec[32] in kinds)
                and (steps is None or rec[7] in steps)):
            yield at, rec
        at = u32(rec, 12)


def cpu_shells(g, sym, kinds=None, steps=None):
    """The shown hit-check records of the CPU player, as bytes; of one of KINDS (+32) and at one of
    the sub-steps STEPS (+7) when given."""
    return (rec for _, rec in cpu_shell_records(g, sym, kinds, steps))


def shown_shell(g, sym, kinds=None, steps=None, speed=None):
    """The first shown shell of the CPU player in the hit-check chain (of one of KINDS and at one
    of the sub-steps STEPS when given, flying at x speed +-SPEED (+144, 16.16) when given): (x, y),
    or None."""
    for rec in cpu_shells(g, sym, kinds, steps):
        if speed is None or abs(struct.unpack_from('<i', rec, 144)[0]) == speed:
            return s16(rec, 62), s16(rec, 66)
    return None


def shown_object(g, sym, moves=(), entries=(), kinds=None, lists=OBJECT_LISTS, character=OBJECT_CHARACTER,
                 steps=None):
    """The first attached object of the CPU player shown with a cell in the work lists 0-3: the
    first work whose +24 is the player's record, with +2 set and the synthetic fighters' object
    character at +180 (the player's dust and smoke effects share list 3 with other cells). With
    MOVES, (table, cell) pairs of the game's move tables, or ENTRIES, function slots, only a work
    whose move routine (+16) is one of those counts; with KINDS, only one of those kinds (+32).
    LISTS and CHARACTER: the first lists read, the character looked for (the resident effects:
    list 0 and their own character). With STEPS, only a work at one of those steps (+5)."""
    owner = g.players + CPU_SIDE * PLW_SIZE
    wanted = {u32(g.read(sym[table] + 4 * cell, 4), 0) for table, cell in moves} | set(entries)
    for lst in range(lists):
        at = u32(g.read(sym['Work_chain_top'] + 4 * lst, 4), 0)
        for _ in range(WORK_COUNT):
            if at == 0:
                break
            w = g.read(at, WORK_READ)
            if (u32(w, 24) == owner and w[2] != 0 and s16(w, 180) == character
                    and (not wanted or u32(w, 16) in wanted) and (kinds is None or w[32] in kinds)
                    and (steps is None or w[5] in steps)):
                return s16(w, 62), s16(w, 66)
            at = u32(w, 12)
    return None


def cpu_works(g, sym, entries):
    """The works of list 0 that belong to the CPU player and run one of ENTRIES (function slots)."""
    owner = g.players + CPU_SIDE * PLW_SIZE
    at, n = u32(g.read(sym['Work_chain_top'], 4), 0), 0
    for _ in range(WORK_COUNT):
        if at == 0:
            break
        w = g.read(at, 28)
        n += u32(w, 24) == owner and u32(w, 16) in entries
        at = u32(w, 12)
    return n


class DashSmoke:
    """Player 1's dash smoke in list 3 (works of ef_smoke_dash_move owned by player 1, shown),
    followed frame by frame from its first shown frame to the frame after it is gone. Called
    with a fight frame, gives the smoke's (x, y) in its third shown frame, else None."""

    SHOWN = DASH_SHOWN
    FIRST_MODEL = 81
    LIST = 3

    def __init__(self, slots):
        self.slot = slots.get('ef_smoke_dash_move')
        expect(self.slot, 'no function slot of ef_smoke_dash_move (the row needs --wasm)')
        self.seen = []    # per frame from the first shown one: [(address, model, x, y)]

    def __call__(self, g, sym):
        owner = g.players + P1 * PLW_SIZE
        works = []
        at = u32(g.read(sym['Work_chain_top'] + 4 * self.LIST, 4), 0)
        for _ in range(WORK_COUNT):
            if at == 0:
                break
            w = g.read(at, WORK_MODEL + 2)
            if u32(w, 16) == self.slot and u32(w, 24) == owner and w[2] != 0:
                works.append((at, s16(w, WORK_MODEL), s16(w, 62), s16(w, 66)))
            at = u32(w, 12)
        if works or self.seen:
            self.seen.append(works)
        if len(self.seen) == 3 and len(works) == 1:
            return works[0][2], works[0][3]
        return None

    def faults(self):
        """What the followed frames break of the smoke's life: one work, shown SHOWN frames in a
        row with models 81-87, then gone."""
        out = []
        shown = [w for w in self.seen if w]
        if any(len(w) > 1 for w in self.seen):
            out.append('list 3 holds %s dash smokes in one frame' % max(len(w) for w in self.seen))
        models = [w[0][1] for w in shown]
        if models != list(range(self.FIRST_MODEL, self.FIRST_MODEL + self.SHOWN)):
            out.append('the dash smoke showed models %s' % models)
        if len({w[0][0] for w in shown}) != 1:
            out.append('the dash smoke was more than one work')
        if len(self.seen) <= len(shown) or self.seen[len(shown)]:
            out.append('the dash smoke did not end after its shown frames')
        return out


def clear_shell(g, sym):
    """The first shown shell of the CPU player that has left its owner's body (a shell thrown
    from within it would split the body's shape in the shot)."""
    owner_x = s16(g.read(g.players + CPU_SIDE * PLW_SIZE + 62, 2), 0)
    for rec in cpu_shells(g, sym):
        if abs(s16(rec, 62) - owner_x) >= CLEAR_OF_OWNER:
            return s16(rec, 62), s16(rec, 66)
    return None


class StatusColours:
    """Each fight frame, each side whose palette effect ran (shown, opponent not stopped) with a
    status (plt_ctr_work +0) other than 0: its palette entries 1-15 (ColorRam[+166]) must be the
    model's colours of that status over its source palette (the character data's palettes by
    colour number, or the side's edited set for colours past 7). Gives (0, 0) once the fight has
    run FRAMES frames."""

    FRAMES = 1200

    def __init__(self):
        self.fight = 0
        self.checked = {}     # status -> frames checked
        self.wrong = []       # (frame, side, status, game's colours, model's)
        self.records = None

    def __call__(self, g, sym):
        if self.records is None:
            self.records = g.read(sym['status_col_tbl'], STATUS_RECORDS * 4)
        self.fight += 1
        control = g.read(sym['plt_ctr_work'], 8)
        timer = u32(g.read(sym['palette_timer'], 4), 0)
        for side in range(2):
            current, _, hold, requested = control[4 * side:4 * side + 4]
            if current == 0:
                continue
            p = g.players + side * PLW_SIZE
            head = g.read(p, 168)
            opponent = u32(g.read(p + PLW_OPPONENT, 4), 0)
            if head[2] == 0 or (opponent and g.read(opponent + PLW_STOPPED, 1)[0] != 0):
                continue
            colour, base = struct.unpack_from('<b', head, 37)[0], s16(head, 166)
            expect(0 <= base < 16, 'side %d: palette %d' % (side, base))
            if colour <= 7:
                first = u32(g.read(u32(head, 160) + 8, 4), 0) + PALETTE_BANK * colour
            else:  # an edited colour: the side's set in the system record
                first = g.sys + SYS_EDIT_PALETTE + 32 * (g.read(p + PLW_SIDE, 1)[0] & 1)
            source = struct.unpack('<15H', g.read(first + 2, 30))
            game = list(struct.unpack('<15H', g.read(sym['ColorRam'] + COLOR_RAM * base + COLOURS_AT + 2, 30)))
            want = palette_model.status_palette(self.records[4 * current:4 * current + 4], source, timer, hold, requested)
            self.checked[current] = self.checked.get(current, 0) + 1
            if game != want:
                self.wrong.append((g.frame, side, current, game, want))
        return (0, 0) if self.fight >= self.FRAMES else None


class ShownFor:
    """The first shown shell of the CPU player (of one of KINDS when given) that has been shown
    FRAMES fight frames in a row: a shell that fades in is watched once it can be seen."""

    def __init__(self, frames, kinds=None):
        self.frames, self.kinds = frames, kinds
        self.shown = {}    # record address -> frames shown in a row
        self.since = {}    # record address -> the fight frame it was first shown in this row
        self.first = None  # that frame of the shell found

    def __call__(self, g, sym):
        now = {}
        for at, rec in cpu_shell_records(g, sym, self.kinds):
            now[at] = self.shown.get(at, 0) + 1
            if now[at] == 1:
                self.since[at] = g.frame
            if now[at] >= self.frames:
                # The run watches on after the find: the first find's shell is the one kept.
                if self.first is None:
                    self.first = self.since[at]
                return s16(rec, 62), s16(rec, 66)
        self.shown = now
        return None


class ShellAtStep:
    """The first shown shell of the CPU player of one of KINDS at one of the sub-steps STEPS (+7):
    a shell that changes its look at a later step (0x25's pair merged into one) is watched there.
    `first` keeps the first fight frame a shell of KINDS was shown at all, so that the colour is
    new against the flip before any of them showed."""

    def __init__(self, kinds, steps):
        self.kinds, self.steps, self.first = kinds, steps, None

    def __call__(self, g, sym):
        if self.first is None and shown_shell(g, sym, self.kinds) is not None:
            self.first = g.frame
        return shown_shell(g, sym, self.kinds, self.steps)


class ShellThenEffect:
    """The shell watch of ROW, and after it the effect its vanish leaves: a work of list 0 owned by
    the CPU player whose move routine (+16) is the function ENTRY's slot and whose kind (+32) is
    KIND, the frame one is first there kept as `effect`."""

    def __init__(self, slots, row, entry, kind):
        expect(entry in slots, 'no function slot of %s (the row needs --wasm)' % entry)
        self.shell, self.slot, self.kind = shell_watch(row), slots[entry], kind
        self.found, self.effect = False, None

    def __call__(self, g, sym):
        if not self.found:
            where = self.shell(g, sym)
            self.found = where is not None
            return where
        if self.effect is None and self.made(g, sym):
            self.effect = g.frame
        return None

    def made(self, g, sym):
        owner = g.players + CPU_SIDE * PLW_SIZE
        at = u32(g.read(sym['Work_chain_top'], 4), 0)
        for _ in range(WORK_COUNT):
            if at == 0:
                return False
            w = g.read(at, 36)
            if u32(w, 24) == owner and u32(w, 16) == self.slot and w[32] == self.kind:
                return True
            at = u32(w, 12)
        return False


class Afterimages:
    """The CPU player's afterimage pair: the works of list 0 it owns whose move routine (+16) is
    one of ef_zanzo_move00 ... ef_zanzo_move0A, shown with a cell (+180 not -1), the far copy
    +35 = 0 and the near one 1. Found in the first frame both copies are shown, the far one
    standing CLEAR_OF_OWNER units or more from its owner (over the stage, not the body): the far
    copy's place."""

    def __init__(self, slots):
        self.slots = set()
        for n in range(AFTERIMAGE_KINDS):
            name = 'ef_zanzo_move%02X' % n
            expect(name in slots, 'no function slot of %s (the row needs --wasm)' % name)
            self.slots.add(slots[name])
        self.first = None  # the first fight frame a copy was shown

    def __call__(self, g, sym):
        owner = g.players + CPU_SIDE * PLW_SIZE
        owner_x = s16(g.read(owner + 62, 2), 0)
        copies = {}
        for _, w in list_works(g, sym, 0):
            if u32(w, 24) == owner and u32(w, 16) in self.slots and w[2] != 0 and s16(w, 180) != -1:
                copies.setdefault(w[35], (s16(w, 62), s16(w, 66)))
        if copies and self.first is None:
            self.first = g.frame
        far = copies.get(0)
        if 1 in copies and far is not None and abs(far[0] - owner_x) >= CLEAR_OF_OWNER:
            return far
        return None


def list_works(g, sym, lst):
    """The works of work list LST, (address, its first WORK_READ bytes), in chain order."""
    at = u32(g.read(sym['Work_chain_top'] + 4 * lst, 4), 0)
    for _ in range(WORK_COUNT):
        if at == 0:
            return
        w = g.read(at, WORK_READ)
        yield at, w
        at = u32(w, 12)


def blends(own, body, stage, alphas=AFTERIMAGE_ALPHAS, tolerance=BLEND_TOLERANCE):
    """The colours of OWN that are a blend a * B + (1 - a) * S of the body colour B and a colour S
    of STAGE, for one of ALPHAS, each channel within TOLERANCE: [(colour, stage colour, a)]."""
    out = []
    for c in sorted(own):
        for s in sorted(stage):
            for a in alphas:
                if all(abs(c[i] - (a * body[i] + (1 - a) * s[i])) <= tolerance for i in range(3)):
                    out.append((tuple(c), tuple(s), a))
                    break
            else:
                continue
            break
    return out


def body_colour(path, spans, players):
    """The flat body colour of the CPU's fighter shape in the shot: the colour of the longest
    one-colour run of its shape's middle column other than the background. Its shape is the one
    next to player 1's, at the far side: the CPU's afterimages trail behind it and may show as
    shapes of their own."""
    w, h, px = read_ppm(path)
    counts = {}
    for i in range(0, len(px), 3):
        counts[px[i:i + 3]] = counts.get(px[i:i + 3], 0) + 1
    background = max(counts, key=counts.get)
    (ax, _), (bx, _) = players
    start, end = spans[1] if bx > ax else spans[-2]
    x = (start + end) // 2
    best, run, last = (0, None), 0, None
    for y in range(h):
        c = px[3 * (y * w + x):3 * (y * w + x) + 3]
        run = run + 1 if c == last else 1
        last = c
        if c != background and run > best[0]:
            best = (run, c)
    return best[1]


class PetWalk:
    """Fighter 0x27's pet (the CPU's kind-0 shell) while its owner walks: found in the first
    frame, within PET_BACK_WITHIN frames of the owner's having walked PET_WALK units from where it
    stood at the fight's start, that the pet stands (x speed +144 0) in its home strip, the units
    within PET_STRIP of the point PET_HOME units behind its owner's back, having itself moved
    PET_MOVED units or more."""

    def __init__(self):
        self.start = None      # (owner x, pet x) at the fight's first frame with the pet shown
        self.walked = None     # the fight frame the owner had walked PET_WALK units
        self.first = None      # the fight frame the pet first showed

    def __call__(self, g, sym):
        owner = g.read(g.players + CPU_SIDE * PLW_SIZE, 168)
        x, facing = s16(owner, 62), owner[164]
        pet = next(cpu_shells(g, sym, (0,)), None)
        if pet is None:
            return None
        if self.start is None:
            self.start = (x, s16(pet, 62))
            self.first = g.frame
        if self.walked is None:
            if abs(x - self.start[0]) >= PET_WALK:
                self.walked = g.frame
                print('the CPU walked %d units (x %d to %d) by frame %d' % (PET_WALK, self.start[0], x, g.frame))
            return None
        if g.frame - self.walked > PET_BACK_WITHIN:
            return None
        home = x - PET_HOME if facing else x + PET_HOME
        at = s16(pet, 62)
        if (abs(at - home) <= PET_STRIP and struct.unpack_from('<i', pet, 144)[0] == 0
                and abs(at - self.start[1]) >= PET_MOVED):
            print('the pet stands at %d, home point %d, %d frames after the walk' % (at, home, g.frame - self.walked))
            return at, s16(pet, 66)
        return None


class GaugeCharge:
    """The CPU's hand charge of its gauge: the works of list 3 it owns whose move routine (+16) is
    ef_tame_move. Found in the first frame two are shown on the CPU fighter's draw stack (+36) at
    the priorities (+139) CHARGE_PRIOS, behind it and in front: the fighter's place."""

    LIST = 3

    def __init__(self, slots):
        expect('ef_tame_move' in slots, 'no function slot of ef_tame_move (the row needs --wasm)')
        self.slot = slots['ef_tame_move']

    def __call__(self, g, sym):
        owner = g.players + CPU_SIDE * PLW_SIZE
        head = g.read(owner, 168)
        prios = [struct.unpack_from('<b', w, 139)[0] for _, w in list_works(g, sym, self.LIST)
                 if u32(w, 24) == owner and u32(w, 16) == self.slot and w[2] != 0 and w[36] == head[36]]
        return (s16(head, 62), s16(head, 66)) if sorted(prios) == sorted(CHARGE_PRIOS) else None


def voice_requests(out, voice, side):
    """The flips in which the run's sound log ("[snd] req" lines, PORT_SOUND_LOG) shows a voice
    request (code 0x11) of VOICE for SIDE: {flip: requests}."""
    out_flips = {}
    line = re.compile(r'^\[snd\] req code 0x11 id (0x[0-9a-f]+) pan -?\d+ prio (-?\d+) flip (\d+)')
    for m in map(line.match, out.splitlines()):
        if m and int(m.group(1), 16) == voice and int(m.group(2)) == side:
            out_flips[int(m.group(3))] = out_flips.get(int(m.group(3)), 0) + 1
    return out_flips


def shell_watch(row):
    if 'shown_for' in row:
        return ShownFor(row['shown_for'], row.get('kinds'))
    if 'steps' in row:
        return ShellAtStep(row.get('kinds'), row['steps'])
    return lambda g, sym: shown_shell(g, sym, row.get('kinds'), speed=row.get('speed'))


# watch -> a maker of the function that finds the watched object in a fight frame (its (x, y),
# or None), given the data symbols, the module's function slots and the row
WATCHES = {'shell': lambda sym, slots, row: (ShellThenEffect(slots, row, *row['effect']) if 'effect' in row
                                             else shell_watch(row)),
           'object': lambda sym, slots, row: ObjectWatch(slots, row),
           'resident': lambda sym, slots, row: lambda g, sym: shown_object(
               g, sym, entries=[slots[n] for n in row.get('entries', ())], lists=1, character=RESIDENT_CHARACTER),
           'afterimage': lambda sym, slots, row: Afterimages(slots),
           'pet_walk': lambda sym, slots, row: PetWalk(),
           'charge': lambda sym, slots, row: GaugeCharge(slots),
           'dash': lambda sym, slots, row: DashSmoke(slots),
           'palette': lambda sym, slots, row: StatusColours(),
           'clear': lambda sym, slots, row: clear_shell}


class ObjectWatch:
    """The object watch of ROW: its "entries" (function names, slots from --wasm) are move
    routines of the works it takes, its "object_kinds" their kinds. With "spawns" (kinds), it
    also keeps the first fight frame an object of those kinds is shown (`spawned`), for the row
    whose watched object makes them. With "grown" (frames), an object that starts too small to
    see is taken that many frames after its first shown frame (`first`), which stays the frame
    its colour must be new against. With "character" (a sheet character) and "lists", the objects
    looked for are drawn with that character in those first lists. With "most_works", it keeps
    the most works of the CPU player with those move routines seen in list 0 in one frame
    (`most`). With "signal" (a byte of the CPU's player record), it keeps the first fight frame
    after the object first showed at which that byte is set (`signalled`). With "object_steps",
    the object is taken at one of those steps (+5), `first` staying the first frame it was shown
    at any. With "countdown" (a move entry), it keeps the hit countdown (+34) of the CPU's list-0
    work of that entry (its worn item) frame by frame (`countdowns`, None while there is none)."""

    def __init__(self, slots, row):
        self.entries = []
        for name in row.get('entries', ()):
            expect(name in slots, 'no function slot of %s (the row needs --wasm)' % name)
            self.entries.append(slots[name])
        self.row, self.spawned, self.first, self.most = row, None, None, 0
        self.linked = self.signalled = None
        self.countdowns = []
        if 'countdown' in row:
            expect(row['countdown'] in slots, 'no function slot of %s (the row needs --wasm)' % row['countdown'])
            self.counted = slots[row['countdown']]

    def linked_hit(self, g, sym):
        """True when a shown shell of the CPU's of the row's "linked" kinds, bound (+20) to one of
        its watched objects at that object's step (+5) BOUND_STEP, stands at the object's place."""
        owner = g.players + CPU_SIDE * PLW_SIZE
        places = {at: (s16(w, 62), s16(w, 66)) for lst in range(OBJECT_LISTS) for at, w in list_works(g, sym, lst)
                  if u32(w, 24) == owner and u32(w, 16) in self.entries and w[5] == BOUND_STEP
                  and w[32] in self.row.get('object_kinds', (w[32],))}
        return any(places.get(u32(rec, 20)) == (s16(rec, 62), s16(rec, 66))
                   for rec in cpu_shells(g, sym, self.row['linked']))

    def __call__(self, g, sym):
        if self.row.get('linked') and self.linked is None and self.linked_hit(g, sym):
            self.linked = g.frame
        if self.row.get('signal') and self.signalled is None and self.first is not None:
            if g.read(g.players + CPU_SIDE * PLW_SIZE + self.row['signal'], 1)[0] != 0:
                self.signalled = g.frame
        if self.row.get('spawns') and self.spawned is None and shown_object(g, sym, kinds=self.row['spawns']):
            self.spawned = g.frame
        if self.row.get('most_works'):
            self.most = max(self.most, cpu_works(g, sym, set(self.entries)))
        if 'countdown' in self.row:
            owner = g.players + CPU_SIDE * PLW_SIZE
            self.countdowns.append(next((w[34] for _, w in list_works(g, sym, 0)
                                         if u32(w, 24) == owner and u32(w, 16) == self.counted), None))
        args = (g, sym, self.row.get('moves', ()), self.entries, self.row.get('object_kinds'),
                self.row.get('lists', OBJECT_LISTS), self.row.get('character', OBJECT_CHARACTER))
        shown = shown_object(*args)
        if shown is not None and self.first is None:
            self.first = g.frame
        steps = self.row.get('object_steps')
        where = shown if steps is None or shown is None else shown_object(*args, steps=steps)
        return where if where is not None and g.frame - self.first >= self.row.get('grown', 0) else None


def players_at(g):
    return [(s16(g.read(g.players + s * PLW_SIZE + 62, 2), 0), s16(g.read(g.players + s * PLW_SIZE + 66, 2), 0))
            for s in range(2)]


def view(g, sym):
    """What places a fight frame's pictures on the screen: (the view, the camera's x in units).
    The fight camera (cam_w's first) follows the scroll sideways, its eye and target x moving
    together at the drawer's 1.625 screen units a unit; the view is everything else of the four
    scene cameras and the scroll's shake (scroll_work +82..+85). Two frames of one view show a
    picture at the same place on the screen when its x less the camera's is the same."""
    cams = g.read(sym['cam_w'], CAMERAS)
    eye_x, target_x = struct.unpack_from('<f', cams, 0)[0], struct.unpack_from('<f', cams, 12)[0]
    if eye_x != target_x:
        return None, 0.0  # a turned camera: no view another frame could stand for
    return cams[4:12] + cams[16:] + g.read(sym['scroll_work'] + 82, 4), eye_x / 1.625


def from_camera(points, camera_x):
    return [(x - camera_x, y) for x, y in points]


class LiveCount:
    """The CPU player's live-shell count (+470) through the first fight: its value on the fight's
    first frame and on the last frame of each round (before the next round's set-up clears the
    player's routine bytes, or the fight's last frame)."""

    def __init__(self):
        self.start = None
        self.ends = []
        self.last = None    # (routine bytes, count) of the frame before
        self.steps = set()  # the CPU's (mode, step) pairs seen in the fight
        self.peak = None    # the highest count of the fight

    def __call__(self, g, in_fight):
        if not in_fight:
            if self.last is not None:
                self.ends.append(self.last[1])
                self.last = None
            return
        head = g.read(g.players + CPU_SIDE * PLW_SIZE + PLW_ROUTINE, 4)
        count = g.read(g.players + CPU_SIDE * PLW_SIZE + PLW_LIVE_SHELLS, 1)[0]
        self.steps.add((head[2], head[3]))
        self.peak = count if self.peak is None else max(self.peak, count)
        if self.start is None:
            self.start = count
        elif not any(head) and any(self.last[0]):
            self.ends.append(self.last[1])
        self.last = (head, count)

    def faults(self):
        if not self.ends:
            return ['no round of the first fight ended within the run']
        if any(n != self.start for n in self.ends):
            return ['the CPU\'s live-shell count was %s at the rounds\' ends, %d at the start' % (self.ends, self.start)]
        return []


def unseen_by_first(row):
    """True for the rows whose colour must be new against the flip before the watched object's
    first shown one (the watch's `first`), not the flip before the shot."""
    return bool(row.get('grown') or row.get('steps') or row.get('object_steps')
                or row['watch'] in ('afterimage', 'pet_walk'))


def held_flips(row):
    """The flips the row's run has the game hold: the shot and the ones back to the second
    reference of its view (the first is the frame before the find), which is as far as the
    shot's bodies hidden by the watched object have needed to look; for a shell watched once
    shown SHOWN_FOR frames whose first shown flip counts, the flips back to the one before that
    as well."""
    return 3 + REFERENCE_SPACING + (row.get('shown_for', 0) if unseen_by_first(row) else 0)


def play(game, image, sym, work, tag, frames, row, find_until=None, shots=(), watch=None, live=None):
    """The arcade road into the first fight, where player 1 does the row's presses (by fight
    frame; standing without). Without FIND_UNTIL: returns the first fight frame at which WATCH
    finds the watched object, its position, the players' (x, y), every fight frame's view and
    players' (x, y) up to it and the shots it took; with LIVE (a LiveCount) it plays on to the
    first fight's end, LIVE following the CPU's live-shell count. The shots come from the pictures
    the game holds of its last flips, taken as the run goes: at the find the flip of the frame
    before it (what the pipe read shows) and the one before that or, for the rows that need it,
    the flip before the object's first shown one; the references of the same view that are still
    held; for the dash row the flip EARLY frames into the fight. With FIND_UNTIL: plays to that
    frame with PORT_BOOT_SHOTS of SHOTS and returns None. The run's output comes second."""
    env = {'PORT_PLUGIN_DIR': os.path.join(work, 'plugins')}
    if row.get('voices'):
        env['PORT_SOUND_LOG'] = '1'
    held = 0
    if find_until is None:
        held = held_flips(row)
        env['PORT_PAD_PIPE_HELD'] = str(held)
    g = Game(game, image, work, tag, frames, shots, env, packs=[fighter_round_disc.PACK])
    scene, since, fights, found = None, 0, 0, None
    presses = row.get('presses', lambda t: 0)
    views = {}
    taken = {}   # flip -> shot path
    fight_start = None
    try:
        while find_until is None or g.frame < find_until:
            name = scene_name(g.read(g.sys, 4))
            if name != scene:
                scene, since = name, g.frame
                fights += name == 'fight'
            if live is not None:
                live(g, scene == 'fight' and fights == 1)
                if found and fights >= 1 and scene != 'fight':
                    break
            if find_until is None and scene == 'fight':
                if fight_start is None:
                    fight_start = g.frame
                if row['watch'] == 'dash' and g.frame == fight_start + EARLY + 1:
                    taken[g.frame - 1] = g.shoot(g.frame - 1)
                first = getattr(watch, 'first', None)
                where = watch(g, sym)
                if first is None and getattr(watch, 'first', None) is not None and unseen_by_first(row) and not found:
                    taken[watch.first - 2] = g.shoot(watch.first - 2)
                if not found:
                    key, camera_x = view(g, sym)
                    views[g.frame] = (key, from_camera(players_at(g), camera_x))
                    if where is not None:
                        found = (g.frame, from_camera([where], camera_x)[0], views[g.frame][1], views, taken)
                        wanted = [g.frame - 1] + ([] if unseen_by_first(row) else [g.frame - 2])
                        wanted += [f - 1 for f in references(views, g.frame) if f - 1 >= g.frame - held]
                        for flip in wanted:
                            if flip not in taken:
                                taken[flip] = g.shoot(flip)
            # A few frames on, for the watch to see the object's end.
            if found and live is None and g.frame >= found[0] + row.get('after', 3):
                break
            if scene == 'fight' and fights == 1:
                g.play(presses(struct.unpack('<i', g.read(g.sys + SYS_FIGHT_FRAMES, 4))[0]))
            else:
                g.play(press_for(scene, g.frame, since, fights, stand_from=1))
    except EOFError:
        pass
    return found, g.end()


def routine_holes(out, routines):
    pattern = re.compile(routines)
    return sorted({m.group(2) for m in map(HOLE.match, out.splitlines()) if m and pattern.match(m.group(2))} |
                  set(index_holes(out)))


def colours_near(path, cx, cy, radius):
    w, h, px = read_ppm(path)
    near = set()
    for y in range(max(0, cy - radius), min(h, cy + radius + 1)):
        for x in range(max(0, cx - radius), min(w, cx + radius + 1)):
            near.add(px[3 * (y * w + x):3 * (y * w + x) + 3])
    every = {px[i:i + 3] for i in range(0, len(px), 3)}
    return near, every, (w, h)


def feet_row(path, spans):
    """The lowest row of the longest run of one colour other than the most common one in the
    middle column of each fighter shape: where the bodies stand."""
    w, h, px = read_ppm(path)
    counts = {}
    for i in range(0, len(px), 3):
        counts[px[i:i + 3]] = counts.get(px[i:i + 3], 0) + 1
    background = max(counts, key=counts.get)
    feet = 0
    for start, end in spans:
        x = (start + end) // 2
        best, run, last = (0, 0), 0, None
        for y in range(h):
            c = px[3 * (y * w + x):3 * (y * w + x) + 3]
            run = run + 1 if c == last else 1
            last = c
            if c != background:
                best = max(best, (run, y))
        feet = max(feet, best[1])
    return feet


def screen_position(path, players, where):
    """The watched object's place in the shot, from the two fighters' shapes: x scaled between
    their centres, y up from the row their bodies stand on at the same scale. None when the shot
    does not show two fighter shapes (or the fighters stand at one x), or when one of them is much
    narrower than the other: a fighter's arm drawn across the other's body splits that shape."""
    _, spans = picture(path)
    (ax, ay), (bx, by) = players
    if len(spans) != 2 or ax == bx:
        return None
    widths = [e - s + 1 for s, e in spans]
    if min(widths) < WHOLE_SHAPES * max(widths):
        return None
    feet = feet_row(path, spans)
    ca, cb = [(s + e) / 2 for s, e in spans]
    if ax > bx:
        ca, cb = cb, ca
    scale = (cb - ca) / (bx - ax)
    x = ca + (where[0] - ax) * scale
    y = feet - (where[1] - min(ay, by)) * abs(scale)
    return int(round(x)), int(round(y))


def references(views, frame, spacing=REFERENCE_SPACING):
    """Up to REFERENCES earlier fight frames of FRAME's view, latest first, SPACING frames apart at
    the least, whose fighters stand at two x."""
    out = []
    for f in sorted(views, reverse=True):
        if f >= frame or (out and out[-1] - f < spacing):
            continue
        if views[f][0] is not None and views[f][0] == views[frame][0] and views[f][1][0][0] != views[f][1][1][0]:
            out.append(f)
            if len(out) == REFERENCES:
                break
    return out


def status_colours(watch, frames):
    """The palette row's verdict: some status was shown, and every checked frame agreed."""
    bad = palette_model.self_check()
    expect(not bad, 'the palette model fails its own cases %s' % bad)
    print('statuses checked (status: frames): %s' % ', '.join('%d: %d' % kv for kv in sorted(watch.checked.items())))
    for frame, side, status, game, want in watch.wrong[:4]:
        print('frame %d side %d status %d: game %s, model %s'
              % (frame, side, status, ' '.join('%04x' % c for c in game), ' '.join('%04x' % c for c in want or [])))
    expect(watch.fight >= watch.FRAMES, 'the fight ran %d of %d frames within %d' % (watch.fight, watch.FRAMES, frames))
    expect(watch.checked, 'no status colour in %d fight frames' % watch.fight)
    expect(not watch.wrong, '%d frames of status colours differ from the model' % len(watch.wrong))
    print('ok')
    return 0


def rules_module(folder, name):
    """The rule module NAME of the fixtures' FOLDER (None for a row without one)."""
    if name is None:
        return None
    path = os.path.join(folder or '', name + '.wasm')
    expect(folder and os.path.exists(path), 'the row needs the rule module %s (--rules)' % path)
    return path


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('game')
    ap.add_argument('image')
    ap.add_argument('map')
    ap.add_argument('work')
    ap.add_argument('row', choices=sorted(ROWS))
    ap.add_argument('--frames', type=int, default=5000)
    ap.add_argument('--wasm', help='the game module, for the function slots of the rows that watch by move routine')
    ap.add_argument('--rules', help='the folder of the test rule modules, for the rows whose pack carries one')
    a = ap.parse_args()
    row = ROWS[a.row]
    a.frames = max(a.frames, row.get('frames', 0))
    a.game, a.image, a.map, a.work = (os.path.abspath(p) for p in (a.game, a.image, a.map, a.work))
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    sizes = symbol_sizes(a.map)
    sym = {name: at for name, (at, _) in sizes.items()}
    fighter_round_disc.pack(os.path.join(a.work, 'plugins'), sizes, row['fighter'], row['words'], row.get('patches', ()),
                            row.get('marks'), row.get('player_marks'), row.get('ops', ()),
                            rules_module(a.rules, row.get('rules')))
    image = a.image
    try:
        slots = function_slots(a.wasm) if a.wasm else {}
        watch = WATCHES[row['watch']](sym, slots, row)
        live = LiveCount() if row['watch'] in COUNTED_WATCHES else None
        found, out1 = play(a.game, image, sym, a.work, 'run1', a.frames, row, watch=watch, live=live)
        holes = routine_holes(out1, row['routines'])
        expect(not holes, 'holes of the row\'s routines: %s' % ', '.join(holes))
        if row.get('voices'):
            # Every piece of the charge asks for its voice as the charge ends: both in one flip.
            voice, count = row['voices']
            flips = voice_requests(out1, voice, CPU_SIDE)
            print('voice %d of the CPU requested (flip: requests) %s' % (voice, sorted(flips.items())[:8]))
            expect(any(n >= count for n in flips.values()), 'voice %d never requested %d times in one flip'
                   % (voice, count))
        if live is not None and found:
            print('the CPU\'s live-shell count: %d at the start, %s at the rounds\' ends' % (live.start, live.ends))
            faults = live.faults()
            expect(not faults, '; '.join(faults))
            if 'effect' in row:
                expect(watch.effect is not None, 'no effect of %s, kind %d, after the shell' % row['effect'])
                print('its vanish effect made by frame %d' % watch.effect)
            if row.get('raised'):
                expect(live.peak > live.start, 'the CPU\'s live-shell count never rose above its start, %d' % live.start)
            if 'then' in row:
                expect(tuple(row['then']) in live.steps, 'the CPU\'s move never reached mode %d step %d' % row['then'])
        if row['watch'] == 'palette':
            return status_colours(watch, a.frames)
        expect(found, 'no %s of fighter 0x%02x shown within %d frames' % (row['watch'], row['fighter'], a.frames))
        frame, where, players, views, taken = found
        if row['watch'] == 'dash':
            faults = watch.faults()
            expect(not faults, '; '.join(faults))
        # What the pipe reads before playing frame N is what the shot of flip N - 1 shows.
        shot = frame - 1
        print("%s (against fighter 0x%02x) shown in the flip of frame %d at x %d y %d (x from the camera's); "
              "players at %s" % (row['watch'], row['fighter'], shot, where[0], where[1], players))
        if row.get('behind') is not None:
            # A shell that keeps a place behind its owner's back (the players face each other).
            gap = abs(where[0] - players[CPU_SIDE][0])
            expect(gap == row['behind'], 'the shell stands %d from its owner, not %d' % (gap, row['behind']))
        if row.get('grown'):
            print('(taken %d frames after its first shown flip, %d)' % (row['grown'], watch.first - 1))
        if row.get('steps'):
            print('(at its sub-step %s; a shell of its kinds first shown in the flip of frame %d)'
                  % (row['steps'], watch.first - 1))
        if row.get('spawns'):
            # Played on "after" frames past the watched one.
            expect(watch.spawned is not None and watch.spawned > frame,
                   'no object of kinds %s shown after the watched one within %d frames' % (row['spawns'], row['after']))
            print('an object of kinds %s shown %d frames after it' % (row['spawns'], watch.spawned - frame))
        if row.get('linked'):
            expect(watch.linked is not None and watch.linked > frame,
                   'no shell of kinds %s at its object\'s place after the object\'s last landing within %d frames'
                   % (row['linked'], row['after']))
            print('its shell of kinds %s at its place %d frames after it first showed'
                  % (row['linked'], watch.linked - frame))
        if row.get('signal'):
            # Played on "after" frames past the watched one.
            expect(watch.signalled is not None, 'the CPU\'s +%d never set within %d frames of the object'
                   % (row['signal'], row['after']))
            print('the CPU\'s +%d set %d frames after the object first showed' % (row['signal'], watch.signalled - frame))
        if row.get('countdown'):
            # The worn item counts its hits down to 0 and only then falls, its count restarting.
            counts = [n for n in watch.countdowns if n is not None]
            expect(counts and counts[-1] == ITEM_COUNTDOWN and 0 in counts[:-1],
                   'the worn item\'s countdown went %s before it fell, not %d down to 0 and %d again'
                   % (sorted(set(counts), reverse=True), ITEM_COUNTDOWN, ITEM_COUNTDOWN))
            print('the worn item counted its %d hits down to 0 before it fell' % ITEM_COUNTDOWN)
        if row.get('most_works'):
            expect(watch.most >= row['most_works'], 'at most %d works of %s at once, not %d'
                   % (watch.most, ', '.join(row['entries']), row['most_works']))
            print('%d works of %s at once at the most' % (watch.most, ', '.join(row['entries'])))
        refs = references(views, frame)
        early = min(views) + EARLY
        # The shot the colour must be new against: the flip before the object's first shown one.
        # (the pet shows from the round's start: the flip before it first showed)
        unseen = watch.first - 2 if unseen_by_first(row) else shot - 1
        before = os.path.join(a.work, 'shot_%04d.ppm' % unseen)
        at = os.path.join(a.work, 'shot_%04d.ppm' % shot)
        expect(shot in taken and unseen in taken, 'no shots of frames %d and %d' % (unseen, shot))
        placed = screen_position(at, players, where)
        for f in refs:
            if placed is not None:
                break
            if f - 1 not in taken:
                # The earlier references are no longer held: a second run with the same presses
                # (the same state hashes) shoots them.
                rest = [r - 1 for r in refs if r - 1 not in taken]
                _, out2 = play(a.game, image, sym, a.work, 'run2', shot + 2, row, find_until=shot + 1, shots=rest)
                expect(not routine_holes(out2, row['routines']), 'the second run reached holes of the row\'s routines')
                hashes = [open(os.path.join(a.work, t + '.hash')).read().splitlines() for t in ('run1', 'run2')]
                common = min(len(hashes[0]), len(hashes[1]))
                expect(common > shot and hashes[0][:common] == hashes[1][:common], 'the two runs\' state hashes differ')
                taken.update((r, os.path.join(a.work, 'shot_%04d.ppm' % r)) for r in rest)
            # The shot's own bodies are hidden (a translucent effect across them): a frame of the
            # same view places the pictures of this one where that one's are.
            placed = screen_position(taken[f - 1], views[f][1], where)
            if placed is not None:
                print('placed by the flip of frame %d, of the same view, players at %s' % (f - 1, views[f][1]))
        expect(placed is not None, 'neither the shot nor %d earlier ones of its view show two fighter shapes' % len(refs))
        cx, cy = placed
        if row['watch'] == 'dash':
            # The smoke shows in its frame before too: its colour is the effect set's green,
            # which the shot early in the fight holds nowhere.
            expect(early in taken, 'no shot %d frames into the fight' % EARLY)
            stray = effect_pixels(taken[early])
            expect(not stray, 'the shot %d frames into the fight holds the effect colour at %s' % (EARLY, stray[:4]))
            near = [(x, y) for x, y in effect_pixels(at) if abs(x - cx) <= WINDOW and abs(y - cy) <= WINDOW]
            print('screen position %d, %d; %d effect pixels within %d' % (cx, cy, len(near), WINDOW))
            expect(near, 'no effect colour within %d pixels of the dash smoke at %d, %d' % (WINDOW, cx, cy))
            print('ok')
            return 0
        window = row.get('window', WINDOW)
        near, _, size = colours_near(at, cx, cy, window)
        near_before, every_before, _ = colours_near(before, cx, cy, window)
        seen_before = near_before if row.get('new_in_window') else every_before
        own = near - seen_before
        print('screen position %d, %d of %s; %d colours within %d pixels, %d of them new'
              % (cx, cy, size, len(near), window, len(own)))
        expect(own, 'no colour of its own within %d pixels of the %s at %d, %d' % (window, row['watch'], cx, cy))
        if row['watch'] == 'afterimage':
            # The translucent copy over the stage: a new colour that blends the CPU's body colour
            # with a colour the window shows unblended.
            _, spans = picture(at)
            expect(len(spans) >= 2, 'the shot shows %d fighter shapes, not 2 or more' % len(spans))
            body = body_colour(at, spans, players)
            mixed = blends(own, body, near - own)
            print('body colour %s; %d new colours blend it with the stage, e.g. %s'
                  % (tuple(body), len(mixed), mixed[:3]))
            expect(mixed, 'no colour within %d pixels of the afterimage blends the body colour %s with the stage'
                   % (window, tuple(body)))
        if row.get('colour'):
            # The object's own colour, where the shot before it shows nothing to tell it apart by.
            expect(bytes(row['colour']) in own, 'no pixel of %s within %d pixels of the %s at %d, %d'
                   % (row['colour'], window, row['watch'], cx, cy))
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())

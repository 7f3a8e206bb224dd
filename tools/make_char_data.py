#!/usr/bin/env python3
"""Synthetic tables of the fighters' move code.

Fills the win-pose offsets of fighters 0x02 and 0x09 (win-pose index i, 0-5, plays group 0
animation 44 + i; the bytes past the six poses are 0) and the hop speeds of fighter 0x09's
super 5, one row per strength 0-3: x speed 3.0 + 0.5 x strength forward, y speed 5.0, x
acceleration -0.5, y acceleration -0.375, so that the hop's forward motion runs out before it
lands and the chain goes on.

Fighter 0x0a: its 8 win-pose offsets (index i plays 0/44 + i); the eight spark positions of its
intro against 0x16 (10 i, 20 + 5 i); and its strength tables, one row per strength 0-2: the
jumping attack's take-off (forward x speed 3.0 + 0.5 s, y speed 6.0, gravity -0.375), the two
flights of move 6 and the dashes, whose x speeds are written for a player facing negative x (so
negative: the moves go forward), dash times and hit budgets that end the dashes before the
synthetic animations do, slow-downs that decelerate (speed and acceleration of opposite signs)
and the hold's four-step shake.

Fighter 0x08's tables, one row per strength 0-2 (records of x speed, x acceleration, y speed, y
acceleration unless said): special 4's glide, 6.0 + strength forward slowing by 0.25 a frame so
the glide ends once it is below 5.0, and a slow sink (y speed 0, y acceleration -0.0625); special
5's jump and super 8's leap, written for a player facing 0 (the step negates x for facing 1):
3.0 + 0.5 x strength forward with y speed 7.0 under -0.5; super 8's rush (x speed, x
acceleration), 6.0 + strength slowing by 0.25; the throw super's four attack rows, 120 + 4 x
strength + hit; super 10's hop counts, 1 + strength.

Fighter 0x0b's tables by strength 0-2: move 0's power-up mask, the punch button of the strength
(0x100 << strength); move 6's leap, x speed 4.0 + strength forward and y speed 6.0.

Fighter 0x0c: its 8 win-pose offsets (index i plays 0/44 + i); by strength 0-2, move 2's
rates (x speed 3.0 + 0.5 s forward, y speed 4.0, x acceleration 0, y acceleration -0.375),
move 6's dash speed 6.0 + s and move 7's rise (y speed 8.0 + s, y acceleration -0.375); and
move 3's catch limit against every opponent id, 40.

Fighter 0x0d: its 8 win-pose offsets (index i plays 0/44 + i); move 7's leap by strength 0-2,
x speed 3.0 + 0.5 x strength forward and y speed 6.0.

Fighter 0x0e: its 16 win-pose offsets (index i plays 0/44 + i); the hopping slash's speeds by
strength 0-2, written for a player facing positive x: x speed 2.0 + 0.5 x strength, x
acceleration -1/16, y speed 6.0 + strength, y acceleration -0.375 (it rises, then falls to land).
Its effect object's marks stand 24 + 8 k units beside the fighter for kind k (0-3), and the table
flash of sub-kind i (0-5) at (16 + 4 i, 8 + 2 i) units, all 16.16.

Fighter 0x0f: its 16 win-pose offsets (index i plays 0/44 + i); the CPU's 24 attack records,
record r standing (r even) or crouching, punch or kick by bit 1, strength (r / 4) mod 3 and as
input high byte the punch button of that strength (0 for a kick); its reach table, entry i
naming record i mod 24 but every fourth entry (i mod 4 = 3) -1, no attack; the lunging super's
leap by strength 0-3, x speed 3.0 + 0.5 x strength forward and y speed 6.0.

Fighters 0x12 and 0x13: their 16 win-pose offsets each (index i plays 0/44 + i); 0x13's flying
grab by strength 0-2: y speed 3.0 + 0.5 x strength under -0.25 (it lands before its time is up),
and a flight time of 20 + 4 x strength frames; the fourth rows are 0.

Fighters 0x10 and 0x11: their win-pose offsets (16 and 8 bytes; index i plays 0/44 + i); 0x10's
dash of move 4, 20 + 4 x strength frames (minus one); 0x11's run of move 5, 24 + 4 x strength
frames, and its dash rates of move 4 by strength, x speed 5.0 + 0.5 x strength forward slowing by
1/8 a frame (it stays forward over the parts' frames). 0x10's attached parts' offsets {dx, dy} by the
owner's frame marker: the super's front part at marker m (10 + 4 m, 30 + 6 m), m 0-3, the
win-pose and intro parts at marker m (8 + m, 40 + 2 m), m 0-27; 0x11's intro part at marker m
(6 + m, 20 + 3 m), m 0-55.

Fighters 0x14 and 0x15: their 16 win-pose offsets (index i plays 0/44 + i); 0x15's strength tables
0-2: move 6's take-off, x speed 3.0 + 0.5 x strength and y speed 6.0; move 7's launch, y speed
7.0 + 0.5 x level; move 7's dash time, 12 + 2 x level frames.

Fighter 0x16: its 16 win-pose offsets (index i plays 0/44 + i); by strength 0-2 the air leap's
rates (x speed 2.0 + 0.5 s forward, x acceleration 0, y speed 4.0, y acceleration -0.375), the
dash's speed 6.0 + s and length 10 + 2 s frames, the firing loop's 2 + s markers; the level-3
chain's stage animations 32-39 and its button words (light, medium, heavy punch, then the end).

Fighter 0x17: its 8 win-pose values (index i plays 0/44 + i, so poses 2 and 5 hold the opponent
and pose 1 makes its object); super 9's hit lengths 20 + 4 s by level; super 10's animation
lists by level and mash level, each ending in 0, so that every list visits its level's grab,
keep and (levels 1 and 2) leap entries; level 2's highest mash lists the grab-and-throw entry
93 first; the voice flag is set for the highest mash level only.

Fighters 0x18 and 0x19: their 16 win-pose offsets each (index i plays 0/44 + i).

Fighters 0x1a and 0x1b: their 16 win-pose offsets (index i plays 0/44 + i, so 0x1a's poses 0, 2
and 4 first walk to the opponent), and the end poses of 0x1a's walk (index i plays 0/50 + i);
0x1b's super 7 dashes 24 + 4 x strength frames, super 10 holds 60 + 10 x strength frames with a
hit every 12 - 2 x strength frames (strengths 0-3). 0x1b's attached object: the cells' offsets
{dx, dy} by sub-kind k (10 + 2 k, 20 + 3 k), k 0-11; the lightning's by row r (24 + 4 r, 60 + 2 r),
r 0-25; the companion figure's animations, row r of every column 23 + r watching the owner and
30 + r watching the opponent (rows 0-4, the last four bytes 0); its stage offsets by stage type t
(96 + 8 t, 40 + 4 t), t 0-15; its idle waits 60, 90, 120 and 150 frames.

Fighters 0x1c and 0x1d: their 16 win-pose offsets (index i plays 0/44 + i, so 0x1d's poses 1, 3
and 5 bring its attached object); by strength 0-3 0x1c's rising finish of super 8 (x speed 2.0 +
0.5 s, a forward magnitude, y speed 6.0 + 0.5 s) and 0x1d's rise of super 7 (y speed 7.0 + 0.5 s,
y acceleration -0.375); by strength 0-2 0x1d's leap of super 8 (x speed 3.0 + 0.5 s forward, the
second word 0) and its grab sequences, rows of ten animation numbers of group 2 ending in the
finishing leap 61 (the places after it 0).

Fighter 0x1e: its 8 win-pose offsets (index i plays 0/44 + i). By strength 0-2 the x speeds of
its specials and of its companion's dives, written for facing 0 (the steps negate them for
facing 1, so they are negative: the moves go forward): the dash 4.0 + s for 8 + 2 s frames; the
dive off the ride 2.0 + s, the diving super 4.0 + s, both falling at 6.0; the companion's dive
3.0 + 0.5 s falling at 4.0, its second dive 4.0 + 0.5 s at 5.0, the pecking dive 3.0 falling at
4.0 slowed by 0.25 a frame (it stops descending and returns after 16 frames without a hit), held
30 + 10 s frames on a hit, and the glide 6.0 + s for 20 + 4 s frames. The leap of special 4 goes
forward (its step turns it) at 3.0 + 0.5 s and up at 5.0 for 6 + s frames. The ride's lever
directions for facing 0 (up 0, forward 24, down 16, back 8 and the diagonals; -1 for none), its
sway (0, 1, 1, 0, 0, -1, -1, 0 twice); the perch points (dx, dy) 0 (24, 80), 2 (-24, 40), 4 on the fighter (10,
96), 6 the intro start (-100, 160), 8 the feet (30, 0); the sway at the feet by pairs; the idle
draws i mod 6 (4 and 5 draw again).

Fighters 0x23 and 0x27: their 16 win-pose offsets each (index i, 0-5, plays 0/44 + i); 0x23's
stance keys by strength, the punch button of that strength (0x100, 0x200, 0x400), so that the
stance is held while that button stays down.

Fighters 0x1f and 0x20: their 8 win-pose offsets each (index i plays 0/44 + i); 0x1f's rush
dashes at 5.0 + 0.5 s under -0.125 and its dashing grab runs 20 + 4 s frames, its jumping super
leaps at x 6.0 + 0.5 s, y 6.0 + s; 0x20's short dash starts at 6.0 + 0.25 s for the ten strengths
of the two-button charges, the level-3 super's shell dash at 8.0 + s.

Fighter 0x2f's CPU follow-ups: the base delays by difficulty 0-31, 40 - difficulty frames (a
harder CPU follows up sooner), and the strengths drawn for them, 0, 1 and 2 (the places after
them 0). Its random win-pose choice by Rnd & 15, pose (i mod 6) + 1, and the objects of its win
poses 0 and 2-4 by frame value k: x 32 + 20 k from the screen's left edge, kind 3 + (k mod 2)
with +34 = k.

Fighter 0x21: its 16 win-pose offsets (index i plays 0/44 + i) and the poses' lengths by offset,
24 + 4 i frames; by strength 0-2 the x speeds of special 5's dash, 6.0 + s (slowing by 0.5 to
below 0), and special 7's leap, 3.0 + 0.5 s; special 10's rows (x speed 2.0 + 0.5 s, x
acceleration 0, y speed 4.0, y acceleration -0.375); by loop 0-4 the gauge super's voices 40 + i,
waits of 8 frames and groove points 100 (i + 1).

Fighters 0x2a and 0x2d: by frame value v (0-15) 0x2a's win-pose x shifts, v pixels, and its
intro's, far medium kick's, throw's and counter's x speeds, 0.5 v; its chain sequences'
animations 40 + i at position i (0, 2: positions 0-8 and 39 at 9; 1: positions 0-6 and 39 from 7,
so that a computer player's sequence 1 ends after seven blows) and the table of their three
addresses; 0x2d's high jump by strength 0-2, x speed 3.0 + 0.5 s forward and y speed 6.0, and its
grab super's blows by blows left b (0-31): 2 frames apart, hit record 89 + (b mod 4).

Fighter 0x22: its intro variant by random row r, r mod 4 (3 the silent intro), with voices
30 + v and waits 20 + 4 v for variants 0-2; special 6's speeds by strength, x speed 2.0 + 0.5 s
slowing by 0.25.

Fighters 0x25 and 0x26: their 16 win-pose offsets each (index i plays 0/44 + i); 0x26's x speeds
of its kick step by frame value 0-3, forward 0, 1.0, 2.0 and 3.0.

Fighter 0x2f's wire grab by level 0-2: the wire tip's speed 6.0 + level pixels a frame and the
invulnerability at the launch, 8 + 4 level frames.

Fighters 0x2b and 0x2c: by frame value 0-3 0x2b's slide speeds, forward 0, 1.0, 2.0 and 3.0 for
the far heavy punch and 0, 2.0, 4.0 and 6.0 for the far kicks and super 5, and 0x2c's hop kick
and crouching heavy kick, forward 0, 1.0, 2.0 and 3.0; by frame value 0-7 0x2c's rising attack,
forward 1.0 each; 0x2c's 16 win-pose offsets (index i plays 0/44 + i, so pose 2 holds its frame
with the attached object before 0/46).

Fighters 0x28 and 0x29: 0x28's x speeds of its moving punch and kick by frame value v, 0-7,
forward 0.5 + v and 0.25 + 2 v; 0x29's run by strength s: run times 30 + 6 s, least run times
4 + 2 s, stopping distances 60 + 10 s; its stance super's hit counts 2 + s and times 20 + 4 s by
level; its rush super's sequence, the buttons light, medium and heavy punch and light kick and
then the 0 word that ends it, and the poses 69 + i that each entry i plays.

Fighter 0x2b: the x speeds of its strike by frame value 0-7, forward 0.5 v (entry 0, on the
frames without a value, stands still).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""

import struct

WIN_POSES = 6


def win_offsets():
    return bytes(range(WIN_POSES)) + bytes(16 - WIN_POSES)


def hop_rows():
    rows = b""
    for s in range(4):
        rows += struct.pack("<4i", 0x30000 + 0x8000 * s, 0x50000, -0x8000, -0x6000)
    return rows


def rows(values):
    return b"".join(struct.pack("<i", v) for v in values)


def halves(values):
    return b"".join(struct.pack("<h", v) for v in values)


def write_0a(disc):
    disc.symbol("win_chr_tbl__57_003F06F0", bytes(range(WIN_POSES)) + bytes(8 - WIN_POSES))
    disc.symbol("mark_pos_t", halves(v for i in range(8) for v in (10 * i, 20 + 5 * i)))
    disc.symbol("sp0_rate_t", rows(v for s in range(3) for v in (0x30000 + 0x8000 * s, 0, 0x60000, -0x6000)))
    disc.symbol("sp63_rate_t_0038D3D0",
                rows(v for s in range(3) for v in (-0x40000 - 0x10000 * s, 0, 0x50000, -0x6000)))
    disc.symbol("sp64_rate_t_0038D400", rows(v for s in range(3) for v in (-0x20000, 0, 0x40000, -0x6000)))
    disc.symbol("sp51_rate_t", rows(-0x60000 - 0x10000 * s for s in range(3)))
    disc.symbol("sp51_time_t", halves(20 + 4 * s for s in range(3)))
    disc.symbol("sp51_hit_cnt_t", halves(2 + s for s in range(3)))
    disc.symbol("spa0_rate_t", rows(v for s in range(3) for v in (-0x60000 - 0x10000 * s, 0)))
    disc.symbol("spa1_rate_t", rows(v for s in range(3) for v in (-0x40000, 0x4000)))
    disc.symbol("spb0_rate_t", rows(v for s in range(3) for v in (-0x80000 - 0x10000 * s, 0x8000)))
    disc.symbol("spa0_time_t", bytes(10 + 2 * s for s in range(3)))
    disc.symbol("spb0_time_t", bytes(16 + 4 * s for s in range(3)))
    disc.symbol("heart_buru_t", halves((2, -2, 1, -1)))


def records(*rs):
    return b"".join(struct.pack("<%di" % len(r), *r) for r in rs)


def pl08_tables():
    glide = records(*[(0x60000 + 0x10000 * s, -0x4000, 0, -0x1000) for s in range(3)])
    jump = records(*[(-(0x30000 + 0x8000 * s), 0, 0x70000, -0x8000) for s in range(3)])
    rush = records(*[(-(0x60000 + 0x10000 * s), 0x4000) for s in range(3)])
    hits = bytes(120 + 4 * s + k for s in range(3) for k in range(4))
    hops = bytes(1 + s for s in range(3))
    return {"sp4_rate_t_0038CEA0": glide, "sp5_rate_t_0038CEE0": jump, "sp8_rate_t_0038CFD0": jump,
            "sp8_irate_t": rush, "sp7_hit_dt_t": hits, "korogari_t": hops}


def pl0b_tables():
    masks = struct.pack("<3H", *[0x100 << s for s in range(3)])
    leaps = records(*[(0x40000 + 0x10000 * s, 0x60000) for s in range(3)])
    return {"sp01_tbl": masks, "sp62_tbl": leaps}


def pl0c_tables():
    return {"win_chr_tbl__57_0038D7B0": bytes(range(WIN_POSES)) + bytes(8 - WIN_POSES),
            "sp21_rate_tbl": records(*[(0x30000 + 0x8000 * s, 0x40000, 0, -0x6000) for s in range(3)]),
            "pl0e_sp50_tbl": halves([40] * 48),
            "pl0c_sp62_tbl": rows(0x60000 + 0x10000 * s for s in range(3)),
            "sp73_tbl": records(*[(0x80000 + 0x10000 * s, -0x6000) for s in range(3)])}


def pl0d_tables():
    leaps = records(*[(0x30000 + 0x8000 * s, 0x60000) for s in range(3)])
    poses = bytes(range(WIN_POSES)) + bytes(8 - WIN_POSES)
    return {"pl0d_sp072_tbl__730": leaps, "win_chr_tbl__57_0038DAC0": poses}


def pl0e_tables():
    blade = records(*[(0x20000 + 0x8000 * s, -0x1000, 0x60000 + 0x10000 * s, -0x6000) for s in range(3)])
    marks = rows((24 + 8 * k) << 16 for k in range(4))
    flashes = rows(v << 16 for i in range(6) for v in (16 + 4 * i, 8 + 2 * i))
    return {"win_chr_tbl__62": win_offsets(), "blade_rate_tbl__629": blade, "pos_00_tbl": marks,
            "move_07_pos": flashes}


def pl0f_tables():
    attacks = b""
    for r in range(24):
        kick, s = (r >> 1) & 1, (r // 4) % 3
        attacks += bytes((r & 1, kick, s, 0 if kick else 1 << s))
    reach = struct.pack("<48b", *[-1 if i % 4 == 3 else i % 24 for i in range(48)])
    leaps = records(*[(0x30000 + 0x8000 * s, 0x60000) for s in range(4)])
    return {"win_chr_tbl__57_0038DFA0": win_offsets(), "auto_atck_tbl__1418": attacks,
            "pl0f_reach_tbl__1419": reach, "pl0f_sp0b2_tbl": leaps}


def pl12_pl13_tables():
    flight = records(*[(0x30000 + 0x8000 * s, -0x4000) for s in range(3)], (0, 0))
    return {"win_chr_tbl__57_0038E5C0": win_offsets(), "win_chr_tbl__57_0038E730": win_offsets(),
            "pl13_sp73_sp": flight, "pl13_sp73_tbl": halves([20 + 4 * s for s in range(3)] + [0])}


def pl10_pl11_tables():
    rates = records(*[(0x50000 + 0x8000 * s, -0x2000) for s in range(3)])
    return {"win_chr_tbl__57_0038E1C0": win_offsets(), "sp4_time_tbl": halves(20 + 4 * s for s in range(3)),
            "win_chr_tbl__62_003F08A0": bytes(range(WIN_POSES)) + bytes(8 - WIN_POSES),
            "sp5_time_tbl__743": halves(24 + 4 * s for s in range(3)), "dusmarl11_rate_tbl": rates,
            "pls10_fr_1_pos_tbl": halves(v for m in range(4) for v in (10 + 4 * m, 30 + 6 * m)),
            "pls10_fr_5_pos_tbl": halves(v for m in range(28) for v in (8 + m, 40 + 2 * m)),
            "pls11_fr_1_pos_tbl": halves(v for m in range(56) for v in (6 + m, 20 + 3 * m))}


def pl14_15_tables():
    take_off = records(*[(0x30000 + 0x8000 * s, 0x60000) for s in range(3)])
    return {"win_chr_tbl__57_0038E920": win_offsets(), "win_chr_tbl__57_0038EA70": win_offsets(),
            "pl15_sp61_tbl": take_off, "pl15_sp76_tbl": rows(0x70000 + 0x8000 * s for s in range(3)),
            "pl15_sp73_tbl": halves(12 + 2 * s for s in range(3))}


def pl16_tables():
    leap = records(*[(0x20000 + 0x8000 * s, 0, 0x40000, -0x6000) for s in range(3)])
    chain = struct.pack("<16h", 0x100, 0x200, 0x400, *([0] * 13))
    return {"win_chr_tbl__57_0038ECA0": win_offsets(), "sp21_rate_t": leap,
            "sp41_rate_t": rows(0x60000 + 0x10000 * s for s in range(3)),
            "sp41_time_t": halves(10 + 2 * s for s in range(3)), "sp33_tamacnt_t": bytes(2 + s for s in range(3)),
            "dead_chr_t": bytes(range(32, 40)), "dead_sw_t": chain}


DANCES = [[[60, 67, 68, 61]] * 4,
          [[79, 70, 81, 82, 71]] * 4,
          [[86, 72, 90, 91, 73]] * 3 + [[93]]]


def pl17_tables():
    lists = b"".join(rows((d + [0] * 13)[:13]) for level in DANCES for d in level)
    return {"win_chr_tbl": bytes(range(WIN_POSES)) + bytes(8 - WIN_POSES),
            "pl17_sp94_tbl0": halves(20 + 4 * s for s in range(3)), "dancing_tbl": lists,
            "fessin_tbl": rows(1 if m == 3 else 0 for level in range(3) for m in range(4))}


def pl18_pl19_tables():
    return {"win_chr_tbl__57_0038F0D0": win_offsets(), "win_chr_tbl__57_0038F380": win_offsets()}


def pl1a_1b_tables():
    return {"win_chr_tbl__57_0038F4F0": win_offsets(), "win_chr_tbl2": bytes(6 + i for i in range(16)),
            "win_chr_tbl__62_0038F710": win_offsets(), "pl1b_sp72_tbl": halves(24 + 4 * s for s in range(3)),
            "pl1b_spa2_tbl": halves(60 + 10 * s for s in range(4)),
            "pl1b_spa3_tbl": halves(12 - 2 * s for s in range(4))}


def pls1b_tables():
    def cells(first):
        return bytes(v for r in range(5) for _ in range(3) for v in (first + r, 0, 0, 0)) + bytes(4)
    return {"pls1b_pos_tbl": halves(v for k in range(12) for v in (10 + 2 * k, 20 + 3 * k)),
            "sobvel_pos_tbl": halves(v for r in range(26) for v in (24 + 4 * r, 60 + 2 * r)),
            "lupeth_tbl__393": cells(23), "s_lupeth_tbl__399": cells(30),
            "lupeth_pos_tbl__496": halves(v for t in range(16) for v in (96 + 8 * t, 40 + 4 * t)),
            "pls1b_mov7_01_tbl__343": halves((60, 90, 120, 150))}


SEQUENCES_1D = [[62, 63, 61], [64, 65, 66, 61], [62, 64, 66, 68, 61]]


def pl1c_1d_tables():
    return {"win_chr_tbl__57_0038F8E0": win_offsets(),
            "pl1c_sp82_tbl": rows(v for s in range(4) for v in (0x20000 + 0x8000 * s, 0x60000 + 0x8000 * s)),
            "win_chr_tbl__57_0038FAE0": win_offsets(),
            "pl1d_sp72_spy": rows(v for s in range(4) for v in (0x70000 + 0x8000 * s, -0x6000)),
            "anon_751": rows(v for s in range(3) for v in (0x30000 + 0x8000 * s, 0)),
            "dancing_tbl_003CF870": rows(v for seq in SEQUENCES_1D for v in (seq + [0] * 10)[:10])}


def signed_bytes(values):
    return b"".join(struct.pack("<b", v) for v in values)


# The ride's lever directions by the lever's low four bits, for facing 0 (toward -x; the step
# mirrors them for facing 1): 0 up, 16 down, 24 forward, 8 back and the diagonals between.
LEVER_DIRECTIONS = {1: 0, 2: 16, 4: 24, 8: 8, 5: 28, 6: 20, 9: 4, 10: 12}


def pl1e_tables():
    return {"win_chr_tbl__53": bytes(range(WIN_POSES)) + bytes(8 - WIN_POSES),
            "sp11_rate_t": rows(-(0x40000 + 0x10000 * s) for s in range(3)),
            "sp11_time_t": bytes(8 + 2 * s for s in range(3)),
            "sp41_rate_t_003CF990": rows(v for s in range(3) for v in (0x30000 + 0x8000 * s, 0x50000)),
            "sp41_time_t_003CF9A8": bytes(6 + s for s in range(3)),
            "sefol_rate_t": rows(v for s in range(3) for v in (-(0x20000 + 0x10000 * s), -0x60000)),
            "spb2_rate_tbl__881": rows(v for s in range(3) for v in (-(0x40000 + 0x10000 * s), -0x60000)),
            "lever_dir_t": signed_bytes(LEVER_DIRECTIONS.get(i, -1) for i in range(16)),
            "yurayura_t": halves((0, 1, 1, 0, 0, -1, -1, 0) * 2),
            "tomari_pos_t": halves((24, 80, -24, 40, 10, 96, -100, 160, 30, 0) + (0,) * 6),
            "foot_yure_t": signed_bytes((0, 0, 1, 0, 2, 1, 1, 0, 0, 0, -1, 0, -2, 1, -1, 0)),
            "foot_char_t": bytes(i % 6 for i in range(32)),
            "mv01_00_rate_t": rows(v for s in range(3) for v in (-(0x30000 + 0x8000 * s), -0x40000)),
            "mv0b_00_rate_t": rows(v for s in range(3) for v in (-(0x40000 + 0x8000 * s), -0x50000)),
            "mv03_00_rate_t": rows(v for s in range(3) for v in (-0x30000, 0, -0x40000, 0x4000)),
            "mv03_time_t": bytes(30 + 10 * s for s in range(3)),
            "mv05_01_rate_t": rows(-(0x60000 + 0x10000 * s) for s in range(3)),
            "mv05_01_time_t": halves(20 + 4 * s for s in range(3))}


def pl23_27_tables():
    return {"win_chr_tbl__57_00390610": win_offsets(), "win_chr_tbl__57_00390D50": win_offsets(),
            "sp4key_tbl__525": struct.pack("<3H", *[0x100 << s for s in range(3)])}


def pl1f_pl20_tables():
    poses = bytes(range(WIN_POSES)) + bytes(8 - WIN_POSES)
    return {"win_chr_tbl__57_003F0C28": poses,
            "brimsa1f_rate_tbl__553": records(*[(0x50000 + 0x8000 * s, -0x2000) for s in range(3)]),
            "sp5_time_tbl__571": halves(20 + 4 * s for s in range(3)),
            "pl1f_sp72_tbl__761": records(*[(0x60000 + 0x8000 * s, 0x60000 + 0x10000 * s) for s in range(3)]),
            "win_chr_tbl__57_003900E0": poses,
            "sp51_tbl": rows(0x60000 + 0x4000 * s for s in range(10)),
            "sp73_tbl_003901D8": rows(0x80000 + 0x10000 * s for s in range(3))}


def pl2f_tables():
    return {"rnd_time_tbl__1667": halves(40 - level for level in range(32)),
            "rnd_atck_tbl__1672": bytes((0, 1, 2)) + bytes(5),
            "sp2_type_tbl__849": bytes(range(7)),
            "sp2_data_tbl__848": records(*[(0x10000 * (k - 3), 0x30000 + 0x8000 * k) for k in range(7)]),
            "sp3_rate_tbl__922": records(*[(0x40000 + 0x10000 * s, -0x8000) for s in range(3)]),
            "pl2f_sp41_tbl__968": rows([0x70000, 0x78000, 0x80000, -0x4000, -0x4800, -0x5000, 0, 0]),
            "sp53_time_tbl__1074": bytes((8, 12, 16, 0)),
            "sp72_rate_tbl__1290": records(*[(-(0x40000 + 0x8000 * s), 0x1000, 0x50000 + 0x8000 * s, -0x5000)
                                             for s in range(3)])}


def pl2f_grab_tables():
    return {"sp01_rate_tbl__651": rows(0x60000 + 0x10000 * level for level in range(3)),
            "sp6_muteki_tbl__652": bytes(8 + 4 * level for level in range(3))}


def pl2f_pose_tables():
    return {"pl2f_win_tbl__57": bytes(1 + i % WIN_POSES for i in range(16)),
            "pl2f_win30_tbl__86": halves(v for k in range(16) for v in (32 + 20 * k, (k << 8) | (3 + k % 2)))}


def pl21_pl22_tables():
    return {"win_chr_tbl__57_00390240": win_offsets(),
            "win_chr_time__58": halves(24 + 4 * i for i in range(8)),
            "sp50_rate__617": rows(0x60000 + 0x10000 * s for s in range(3)),
            "sp74_rate__719": rows(0x30000 + 0x8000 * s for s in range(3)),
            "spa0_rate__781": records(*((0x20000 + 0x8000 * s, 0, 0x40000, -0x6000) for s in range(3))),
            "spb_voice__825": bytes(40 + i for i in range(5)),
            "spb_time__826": bytes(8 for i in range(5)),
            "spb_gp__827": rows(100 * (i + 1) for i in range(5)),
            "pl22_ap_tbl": bytes(r % 4 for r in range(16)),
            "pl22_ap_tbl0__92": bytes(30 + v for v in range(3)),
            "pl22_ap_tbl1__93": halves(20 + 4 * v for v in range(3)),
            "sp6_spd_tbl__657": records(*((0x20000 + 0x8000 * s, -0x4000) for s in range(3)))}


def pl25_26_tables():
    return {"win_chr_tbl__57_003909F0": win_offsets(), "pl26_win_chr_tbl": win_offsets(),
            "pl26_k02_tbl__184": rows(0x10000 * i for i in range(4))}


def pl2b_2c_tables():
    steps, kicks = rows(0x10000 * i for i in range(4)), rows(0x20000 * i for i in range(4))
    return {"pl2b_p02_tbl__207": steps, "pl2b_k02_tbl__234": kicks, "pl2b_k03_tbl__244": kicks,
            "pl2b_sp54_tbl__605": kicks, "pl2c_k02_tbl__353": steps, "pl2c_sit_k02_tbl__420": steps,
            "pl2c_sp01_tbl__682": rows(0x10000 for _ in range(8)), "win_chr_tbl__57_00391690": win_offsets()}


def pl28_29_tables():
    return {"pl28_p02_tbl__168": rows(0x8000 + 0x10000 * v for v in range(8)),
            "pl28_k02_tbl__202": rows(0x4000 + 0x20000 * v for v in range(8)),
            "pl29sp3_runtime_tbl0__674": halves(30 + 6 * s for s in range(3)),
            "pl29sp3_runtime_tbl1__675": halves(4 + 2 * s for s in range(3)),
            "hit_range__685": struct.pack("<3H", *[60 + 10 * s for s in range(3)]),
            "pl29_sp6_hit_tbl__984": bytes(2 + s for s in range(3)),
            "pl29_sp6_time_tbl__983": bytes(20 + 4 * s for s in range(3)),
            "kelbu_sw_tbl": halves([0x100, 0x200, 0x400, 0x10] + [0] * 12),
            "kelbu_char_tbl": bytes(69 + i for i in range(8))}


def pl29_2d_tables():
    return {"pl2b_sp11_tbl__472": rows(0x8000 * v for v in range(8))}


def pl2a_2d_tables():
    chain = [bytes(40 + i for i in range(9)) + bytes([39]), bytes(40 + i for i in range(7)) + bytes([39] * 3),
             bytes(40 + i for i in range(9)) + bytes([39])]
    tables = {"pl2a_win3_tbl__61": halves(range(16)), "pl2a_win5_tbl__91": halves(range(16)),
              "pl2d_sp072_tbl__785": records(*[(0x30000 + 0x8000 * s, 0x60000) for s in range(3)]),
              "sp0b_time_tbl__998": bytes([2] * 32), "sp0b_cnt_tbl__999": bytes(b % 4 for b in range(32))}
    for name in ("pl2a_app_tbl__140", "pl2a_k02_tbl__265", "pl2a_nage1_tbl__1109", "pl2a_sp34_tbl__736"):
        tables[name] = rows(0x8000 * v for v in range(16))
    for i, c in enumerate(chain):
        tables["pl2a_sp74_tbl%d" % i] = c
    return tables


def write(disc):
    write_0a(disc)
    disc.symbol("win_chr_tbl__57", win_offsets())
    disc.symbol("win_chr_tbl__57_0038D0B0", win_offsets())
    disc.symbol("pl09_sp56_tbl__568", hop_rows())
    for tables in (pl08_tables, pl0b_tables, pl0c_tables, pl0d_tables, pl0e_tables, pl0f_tables, pl10_pl11_tables,
                   pl12_pl13_tables, pl14_15_tables, pl16_tables, pl17_tables, pl18_pl19_tables,
                   pl1a_1b_tables, pl1c_1d_tables, pl1e_tables, pl1f_pl20_tables, pl23_27_tables,
                   pl2f_tables, pl21_pl22_tables, pl25_26_tables, pl2f_grab_tables, pl2b_2c_tables,
                   pl28_29_tables, pl2f_pose_tables, pl29_2d_tables):
        for name, data in tables().items():
            disc.symbol(name, data)
    for name, data in pl2a_2d_tables().items():
        disc.symbol(name, data)
    for name, data in pls1b_tables().items():
        disc.symbol(name, data)
    disc.symbol("pl2a_sp74_tbls", struct.pack("<3I", *(disc.address("pl2a_sp74_tbl%d" % i) for i in range(3))))

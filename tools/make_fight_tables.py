#!/usr/bin/env python3
"""The synthetic disc's tables of a fight's buttons and of a landed hit: damage, hit-stop, the victim's shake, push-back
and knock-down arcs, judge and score points, the damage voices, the sparks and the parry flash, so that a
hit of the stand-in fighters (make_synth_fighters' arm) hurts, stops both players a moment and
pushes the victim back, and twelve of them knock a fighter of 14,400 out.

- Buttons: init_key_tbl's eight assignable buttons are square, triangle, R1, cross, circle, R2,
  L1 and L2 (pad bits 0x100, 0x200, 0x400, 0x10, 0x20, 0x40, 0x800, 0x80), which the default
  assignment (option_init_tbl: button i does function i) makes light, medium and heavy punch,
  light, medium and heavy kick, light punch and kick together, heavy punch and kick together;
  key_data_tbl's functions 8-15 are all punches, all kicks, medium punch and kick, and five
  with no bits.
- Damage: atck_level_tbl is 12 points (1,200 vitality) for every attack level and CPU level.
- Hit-stop: every row of hs_timer_tbl stops the attacker and the victim 6 frames on a hit and 4
  on a guard; pl_yure_tbl shakes the victim by 2 on odd counts and 0 on even ones.
- Reactions: damage_tbl names animation 0 of group 1 (the stand-in's hit pose) for every kind,
  and so does dm_down0_tbl for every airborne down kind.
- Push-back: hit_back_kind picks list k mod 2 for entry k, so a hit (variant 0) takes the hit
  list and a guard (variant 1) the guard list; every cell of hit_back_tbl is one of the two:
  hit 4, 4, 3, 3, 2, 2, 1, 1 units, guard 3, 3, 2, 2, 1, 1, each ended by 0x8000.
- Knock-downs: every down kind of dm_bound_tbl launches with vector 0 and bounces with vector 1;
  even rows of dm_vector_tbl are the launch (2.0 across, 6.0 up, -0.5 a frame), odd rows the
  bounce (1.0 across, 3.0 up, -0.5 a frame).
- Gauges: the charge intervals sp_gauge_tbl 8 frames and, at low vitality, sp_gauge_tbl2 4;
  judge points gp_at_tbl 30, 20, 10 and gp_guard_tbl 10, 5, 2 in every row.
- Cancels: cancel_cnt_tbl's class 0 (a normal's first frame flags, low 4 bits) opens no cancel
  window; class c of 1-15 opens one of 4 + 2c frames (+427) and one of 4 + c (+474).
- Sounds: Cos_Player_tbl 1 for every character (the first jump sound of each pair);
  damage_level_tbl__198 gives hit sound k the damage voice level k mod 3.
- Sparks: set02_set_tbl's kinds are model k, stack 1, priority 0, scale 1.0; particle_num 1, 2
  and 3 particles in groups 0, 1 and 2 of every strength; model_tbl__242 0; scale_tbl__243 1.0; set03_mdl_tbl 0-5; the parry flash stands
  40 units ahead at 48 up standing, 24 crouching and 56 in the air.

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).
"""
import struct

CHARACTERS = 48
DAMAGE_POINTS = 12
HIT_STOP = (6, 6, 4, 4)  # attacker and victim on a hit, then on a guard
HIT_LIST = [4, 4, 3, 3, 2, 2, 1, 1]
GUARD_LIST = [3, 3, 2, 2, 1, 1]
LIST_END = 0x8000


def fix(v):
    return int(round(v * 65536))


LAUNCH = [fix(2.0), 0, fix(6.0), fix(-0.5)]
BOUNCE = [fix(1.0), 0, fix(3.0), fix(-0.5)]


def fill(disc, name, fmt, values):
    disc.symbol(name, struct.pack("<%d%s" % (len(values), fmt), *values))


def count(disc, name, width):
    return disc.size(name) // width


BUTTONS = [0x100, 0x200, 0x400, 0x10, 0x20, 0x40, 0x800, 0x80]
FUNCTIONS = [0x100, 0x200, 0x400, 0x10, 0x20, 0x40, 0x110, 0x440, 0x700, 0x070, 0x220, 0, 0, 0, 0, 0]


# The pad's vibration patterns by number: (frames, small motor, large motor), the motors' low bytes
# only; the table has room for VIBRATION_ROOM patterns.
VIBRATIONS = [(6, 1, 0), (10, 0, 120), (14, 1, 200), (8, 0, 60), (20, 1, 255), (4, 1, 30), (12, 0, 90),
              (16, 1, 160), (24, 0, 220), (30, 1, 250)]
VIBRATION_ROOM = 10


def write(disc):
    fill(disc, "vib_req_tbl__138", "i", [v for p in VIBRATIONS[:VIBRATION_ROOM] for v in p]
         + [0] * (count(disc, "vib_req_tbl__138", 4) - 3 * VIBRATION_ROOM))
    fill(disc, "init_key_tbl", "H", BUTTONS)
    fill(disc, "key_data_tbl", "H", FUNCTIONS)
    fill(disc, "atck_level_tbl", "B", [DAMAGE_POINTS] * count(disc, "atck_level_tbl", 1))
    fill(disc, "hs_timer_tbl", "B", list(HIT_STOP) * (count(disc, "hs_timer_tbl", 1) // 4))
    fill(disc, "pl_yure_tbl", "h", [2 * (n & 1) for n in range(count(disc, "pl_yure_tbl", 2))])
    fill(disc, "damage_tbl", "B", [0] * count(disc, "damage_tbl", 1))
    fill(disc, "dm_down0_tbl", "B", [0] * count(disc, "dm_down0_tbl", 1))

    lists = []
    for name, steps in (("hit", HIT_LIST), ("guard", GUARD_LIST)):
        data = struct.pack("<%dH" % (len(steps) + 1), *(steps + [LIST_END]))
        at = disc.alloc(len(data), "push-back list " + name, 4)
        disc.block(at, data, "push-back list " + name)
        lists.append(at)
    fill(disc, "hit_back_kind", "B", [k % 2 for k in range(count(disc, "hit_back_kind", 1))])
    fill(disc, "hit_back_tbl", "I", [lists[k % 2] for k in range(count(disc, "hit_back_tbl", 4))])

    fill(disc, "dm_bound_tbl", "B", [k % 2 for k in range(count(disc, "dm_bound_tbl", 1))])
    rows = count(disc, "dm_vector_tbl", 16)
    fill(disc, "dm_vector_tbl", "i", [v for r in range(rows) for v in (BOUNCE if r % 2 else LAUNCH)])

    fill(disc, "sp_gauge_tbl", "B", [8] * count(disc, "sp_gauge_tbl", 1))
    fill(disc, "sp_gauge_tbl2", "B", [4] * count(disc, "sp_gauge_tbl2", 1))
    fill(disc, "gp_at_tbl", "i", [30, 20, 10] * (count(disc, "gp_at_tbl", 4) // 3))
    fill(disc, "gp_guard_tbl", "i", [10, 5, 2] * (count(disc, "gp_guard_tbl", 4) // 3))
    fill(disc, "cancel_cnt_tbl", "B", [0, 0] + [w for c in range(1, count(disc, "cancel_cnt_tbl", 2))
                                                for w in (4 + 2 * c, 4 + c)])

    # Palette tints by fighter status: {u16 colour, colour operation 0-6, parameter source 0-3}.
    tints = count(disc, "status_col_tbl", 4)
    disc.symbol("status_col_tbl", b"".join(struct.pack("<HBB", 0x001F << (5 * (s % 3)), s % 7, s % 4)
                                           for s in range(tints)))
    fill(disc, "Cos_Player_tbl", "B", [1] * CHARACTERS)
    fill(disc, "damage_level_tbl__198", "B", [k % 3 for k in range(count(disc, "damage_level_tbl__198", 1))])

    sparks = count(disc, "set02_set_tbl", 12)
    disc.symbol("set02_set_tbl", b"".join(struct.pack("<hBbff", k, 1, 0, 1.0, 1.0) for k in range(sparks)))
    fill(disc, "particle_num", "H", [1 + k % 3 for k in range(count(disc, "particle_num", 2))])
    fill(disc, "model_tbl__242", "B", [0] * count(disc, "model_tbl__242", 1))
    fill(disc, "scale_tbl__243", "f", [1.0] * count(disc, "scale_tbl__243", 4))
    fill(disc, "set03_mdl_tbl", "B", list(range(count(disc, "set03_mdl_tbl", 1))))
    for name, up in (("pl_blocking_pos_stand", 48), ("pl_blocking_pos_sit", 24), ("pl_blocking_pos_air", 56)):
        fill(disc, name, "h", [40, up] * count(disc, name, 4))

#!/usr/bin/env python3
"""The synthetic disc's fighters: every character id 0x00-0x2f as files the player loader reads,
and the per-character tables a fight's set-up reads, so that a fight on the synthetic disc loads
two fighters that stand, walk, jump, crouch and are drawn.

A fighter is four entries of AFS02 (file ids are entry numbers):
  PAK_FIRST + c   the sprite sheet: header words +4 cell table, +12 character table, +20 size S
                  of the sprite block, +28 the palette bank (= S); at S the palette bank, eight
                  colours of six 16-colour palettes (192 bytes a colour)
  TBL_FIRST + c   the animation block (make_synth_character's layout, offsets from its start)
  HIT_FIRST + c   the box block (the same)
  the CPU file    make_synth_cpu's (em_tbl_tbl)

Every fighter is the same stand-in with its own colours: a flat body of palette index 1 with a
border of index 2, 32 x 64 texels standing (drawn twice as large), whose push and hurt boxes are
the body's rectangle, so a shot shows where each fighter is. Every attack animation's middle
frames carry one attack box, the arm's: 16 to 80 units ahead at arm height (record 1 of box
table 4; its bytes are at ARM_HIT below). Its sheet characters, chosen by a
frame's +4 word, are the poses:
  0 standing   1 crouching (32 x 32)   2 attacking (the body and an arm of index 3)
  3 in the air (32 x 48)   4 hit (the body in colour index 4)
  5 a shell: a 24 x 24 square of palette index 5, a colour no fighter body uses
  6 an attached object: a 16 x 16 square of palette index 6 (cyan), a colour of its own
  7 a resident effect: a 16 x 16 square of palette index 7 (magenta), a colour of its own, just
    below the origin (make_resident_fighters)
  8 fighter 0x0e's bats only: a 16 x 8 bar of palette index 8 in a colour of its own (make_bat_data);
    fighter 0x1e's figures and overlays only: a 16 x 16 square of palette index 8 in a colour of
    its own (make_fighters_1e_15)
The guard poses (group 0's 21 and 24, group 1's 12 and 15) carry the standing or crouching guard
state in frame byte 13. Every animation of a group the move code names ends on a frame that holds
(flag 0x40), so a move that waits for its animation's end goes on; the numbers past those
described start at the group's animation 0. Groups: 0 ordinary (128 animations), 1 caught poses
and reactions (64), 2 normal attacks (160), 3 special moves (96). The block's object animation
table holds 80 attached-object animations, each one frame that holds on cell -1 (nothing drawn),
but for the fighters whose objects are built (OBJECT_FIGHTERS below), whose objects' animations
show character 6 and whose own animations carry the frame bytes those objects wait for. The box
block's body-point table holds one record: four points around the body, where burning flames sit.

Shells: the block's shell animation table holds 96 animations: 0-47 flights, two 4-frame frames
of character 5 with the shell's box and attack record 1 that loop; 48-95 vanish animations, two
2-frame frames of character 5 without box or attack and a hold on cell -1 (animation 48's first
frame requests sound 1 of bank 17, event 0x1001). Fighters 0x00-0x06, 0x09, 0x0d, 0x0f, 0x13,
0x14, 0x16-0x19, 0x21, 0x22, 0x23 and 0x2e have their shells' vanish numbers below 48 in the vanish form too (SHELL_VANISH_OWN), and their
attack and special-move animations (groups 2 and 3) mark their second frame (marker 2), where
the moves make the shell; 0x04's marked frames carry its second marker (+177) too (SHELL_SHIFT),
which its held shell stands on; fighters 0x0e and 0x11 mark theirs too, with 0x11's shots marking the
trail and its hit objects' animations striking and then ending (SHELL_FORMS), and 0x0e's
special 6 carrying the frame bytes its mirror image reads and 0x2e's charged-shot release marker 1
(SHELL_MOVE_FRAMES); 0x18's riding shells (0-5) play ten
frames with box and attack and then hold, so that they end with their animation. The box block's shell hit data give kinds 0-15
a hit record for each hits-left value 0-11, all naming one box-set table (entry 1: box 1), one box
table (box 1: 12 x 12 half sizes round the shell's position) and one attack table (record 1: that
box with the arm's hit bytes).

Tables (character-indexed where named so): pl_pak_tbl, pl_tbl_tbl, pl_hit_tbl; the five rate
tables, addresses of rate records in the data block (jump straight/forward/back 8.0 up with
-0.375 a frame and 3.0 across; walk 3.0 forward, 2.5 back; dashes 6.0 forward, 5.0 back with
3.0 up; escape 4.0; run 6.0; every x stored toward smaller x, so forward is negative);
pl_vital_tbl 14400; pl_square_tbl 0; pl_piyo_tbl 40 (pl_sex_tbl is the win demo writer's,
pl_delta_tbl the CPU writer's); nage_no_tbl four zero bytes; Player_words, the
address of a table of voice numbers 255 (none); pl_gc_sub_tbl, the address of 32 guard-crush
steps of 1; the start positions pl_init_pos_tbl (x -64.0 for side 0, 64.0 for side 1, on the
floor).

A writer of the synthetic disc's registry (make_synth_disc.WRITERS): write(disc).

    make_synth_fighters.py OUTDIR    writes one fighter's three files (c = 0) for a look
"""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_attached_fighters  # noqa: E402
import make_bat_data  # noqa: E402
import make_fighters_1e_15  # noqa: E402
import make_item_fighters  # noqa: E402
import make_object_data_2e_2f  # noqa: E402
import make_overlay_fighters  # noqa: E402
import make_resident_fighters  # noqa: E402
import make_residents_14_2f  # noqa: E402
import make_ss  # noqa: E402
import make_synth_character  # noqa: E402

CHARACTERS = 48
PAK_FIRST = 496
TBL_FIRST = PAK_FIRST + CHARACTERS
HIT_FIRST = TBL_FIRST + CHARACTERS

COLOURS = 8          # colour numbers 0-7 of a fighter
PALETTES = 6         # palettes of one colour
GROUP_SIZES = [128, 64, 160, 96]

STAND, CROUCH, ATTACK, AIR, HIT, SHELL, OBJECT, RESIDENT = range(8)

# (width, height) of the body cell of each pose, in texels.
POSE_CELLS = {STAND: (32, 64), CROUCH: (32, 32), ATTACK: (32, 64), AIR: (32, 32), HIT: (32, 64)}
ARM = (32, 8)
SHELL_CELL = (24, 24)
SHELL_INDEX = 5
OBJECT_CELL = (16, 16)
OBJECT_INDEX = 6
OBJECT_COLOUR = (0, 31, 31)  # no body colour has a red of 0
RESIDENT_CELL = (16, 16)
RESIDENT_INDEX = 7
RESIDENT_COLOUR = (31, 0, 31)  # no body colour has a green below 4


def rgb(r, g, b, opaque=True):
    return r | g << 5 | b << 10 | (0x8000 if opaque else 0)


def cell_pixels(w, h, fill, border):
    """4-bit pixels, low nibble first: FILL inside a one-texel BORDER, laid out as the sheet's
    blocks (square z x z blocks, stacked along the longer side)."""
    rows = [[border if x in (0, w - 1) or y in (0, h - 1) else fill for x in range(w)] for y in range(h)]
    z = min(w, h)
    out = bytearray()
    for k in range(max(w, h) // z):
        x0, y0 = (k * z, 0) if w > h else (0, k * z)
        for r in range(z):
            row = rows[y0 + r][x0:x0 + z]
            out += bytes(row[i] | row[i + 1] << 4 for i in range(0, z, 2))
    return bytes(out)


def add_cell(sheet, w, h, fill, border):
    return sheet.add_cell(w, h, make_ss.encode(make_ss.compress(cell_pixels(w, h, fill, border))))


def palette_bank(c):
    """Eight colours of six palettes: index 1 the body, 2 its border, 3 the arm, 4 the hit body,
    6 the attached objects, 7 the resident effects, 8 fighter 0x0e's bats or fighter 0x1e's
    figures."""
    bank = b""
    extra = rgb(16, 16, 16)
    if c == make_bat_data.FIGHTER:
        extra = rgb(*make_bat_data.BAT_COLOUR)
    elif c == make_fighters_1e_15.FIGHTER:
        extra = rgb(*make_fighters_1e_15.FIGURE_COLOUR)
    for k in range(COLOURS):
        hue = (c * 5 + k * 3) % 24
        body = rgb(8 + hue % 24, 4 + (hue * 7) % 20, 31 - hue)
        for _ in range(PALETTES):
            pal = [0, body, rgb(31, 31, 31), rgb(31, 24, 0), rgb(31, 0, 0), rgb(16, 16, 16),
                   rgb(*OBJECT_COLOUR), rgb(*RESIDENT_COLOUR), extra] + [rgb(16, 16, 16)] * 7
            bank += struct.pack("<16H", *pal)
    return bank


def sheet_file(c):
    sheet = make_ss.Sheet()
    cells = {pose: add_cell(sheet, w, h, 4 if pose == HIT else 1, 2) for pose, (w, h) in POSE_CELLS.items()}
    arm = add_cell(sheet, ARM[0], ARM[1], 3, 2)
    for pose in range(5):
        w, h = POSE_CELLS[pose]
        # A part's offset runs from its top left corner back to the place before it (the origin
        # for the first part): the body stands on the origin, centred, and the arm reaches
        # forward from its chest. The sheet draws a fighter of facing 0, which looks toward
        # smaller x and is mirrored only for facing 1, so forward is to the left: the arm's top
        # left corner lies its own width left of the body's.
        parts = [(w // 2, h, 0, cells[pose])]
        if pose == ATTACK:
            parts.append((ARM[0], -16, 0, arm))
        sheet.chars.append(parts)
    # The shell is centred on its position.
    w, h = SHELL_CELL
    sheet.chars.append([(w // 2, h // 2, 0, add_cell(sheet, w, h, SHELL_INDEX, SHELL_INDEX))])
    # So is an attached object.
    w, h = OBJECT_CELL
    sheet.chars.append([(w // 2, h // 2, 0, add_cell(sheet, w, h, OBJECT_INDEX, OBJECT_INDEX))])
    # A resident effect stands just below its fighter's feet, where it never cuts the body.
    w, h = RESIDENT_CELL
    sheet.chars.append([(w // 2, -4, 0, add_cell(sheet, w, h, RESIDENT_INDEX, RESIDENT_INDEX))])
    if c == make_bat_data.FIGHTER:
        # A bat is centred on its position.
        w, h = make_bat_data.BAT_CELL
        index = make_bat_data.BAT_INDEX
        sheet.chars.append([(w // 2, h // 2, 0, add_cell(sheet, w, h, index, index))])
    elif c == make_fighters_1e_15.FIGHTER:
        # Fighter 0x1e's figures and overlays are centred on their position.
        w, h = make_fighters_1e_15.FIGURE_CELL
        index = make_fighters_1e_15.FIGURE_INDEX
        sheet.chars.append([(w // 2, h // 2, 0, add_cell(sheet, w, h, index, index))])
    block = bytearray(sheet.build())
    size = struct.unpack_from("<I", block, 20)[0]
    struct.pack_into("<I", block, 28, size)
    return bytes(block[:size]) + palette_bank(c)


def held(pose, frames=2, time=6, active=()):
    """An animation of FRAMES frames of POSE that holds on its last; the frames numbered in
    ACTIVE carry the attack box."""
    anim = [{"time": time, "b4": pose, "box_set": 1} for _ in range(frames)]
    for n in active:
        anim[n]["opp_clear"] = ATTACK_BOX  # frame byte 9: the attack record
    anim[-1]["flags"] = 0x40
    return anim


# The attached objects' animations (numbers 0-79, the highest an object starts): one frame that
# holds on cell -1, so an object of the synthetic fighters stands still and draws nothing.
OBJECT_ANIMATIONS = [[{"flags": 0x40, "cell": -1}] for _ in range(80)]


def shown(*frames):
    """An object animation of character 6: each frame's time and extra bytes, the last held."""
    out = [dict({"time": t, "cell": OBJECT}, **extra) for t, extra in frames]
    out[-1]["flags"] = 0x40
    return out


# The fighters whose attached objects are built: {character: {object animation: frames}} and
# the frame bytes of their own animations that the objects wait for, {(group, animation): {frame
# index: bytes}} ("shift" is frame byte 2, the player's +177; "marker" byte 3, its +176; "voice"
# byte 12, the object animation the 0x1f overlays play).
OBJECT_FIGHTERS = {
    # 0x1d's prop: 5 drops (its own +177 starts the fall), 6 is thrown on its first frame, 7 is
    # lit (marked, then unmarked, then its end), 8 lands.
    0x1d: {"objects": {5: shown((4, {}), (4, {"b2": 1})), 6: shown((1, {})),
                       7: shown((4, {"marker": 1}), (20, {}), (1, {})), 8: shown((4, {}), (1, {}))},
           # The intro (0/80) and the win poses (0/44-49) mark their second frame (+177); the lit
           # prop's move (2/39-44) makes it on a marked frame whose +177 is 2.
           "frames": dict([((0, 80), {1: {"shift": 1}})] + [((0, n), {1: {"shift": 1}}) for n in range(44, 50)]
                          + [((2, n), {1: {"marker": 1, "shift": 2}}) for n in range(39, 45)])},
    # 0x1f's layers (1, 2) last 60 frames; 4-6 and the height overlay's animations run 30.
    0x1f: {"objects": dict([(n, shown((60, {}), (1, {}))) for n in (1, 2)]
                           + [(n, shown((30, {}), (1, {}))) for n in (4, 5, 6)]),
           # The super's run-up (2/62-64): flash on the first frame's marker, the pair on the
           # third frame's +177 of 2; every frame names object animation 5 in byte 12 with a byte
           # 3 below 122; the specials (group 3) name it too.
           "frames": dict([((2, n), {0: {"marker": 1, "voice": 5}, 1: {"voice": 5},
                                     2: {"shift": 2, "voice": 5, "marker": 3}}) for n in range(62, 65)]
                          + [((3, 0), {i: {"voice": 5} for i in range(4)})])},
    # 0x20's props (0, 1) hold a marked frame in the air; 2 and 3 play three frames; 4, the
    # overlay, loops three frames with its middle one marked 4.
    0x20: {"objects": dict([(n, shown((4, {}), (4, {"marker": 1}), (4, {}), (1, {}))) for n in (0, 1)]
                           + [(n, shown((4, {}), (4, {}), (1, {}))) for n in (2, 3)]
                           + [(4, [{"time": 2, "cell": OBJECT}, {"time": 2, "cell": OBJECT, "marker": 4},
                                   {"time": 2, "cell": OBJECT, "link": 0}])]),
           # The win poses make the props on marker 9 and mark +177; the super (2/49) flashes on
           # its first frame's marker bit 7 and marks +177 for the overlay.
           "frames": dict([((0, n), {1: {"marker": 9, "shift": 1}}) for n in range(44, 50)]
                          + [((2, 49), {0: {"marker": 0x80}, 1: {"shift": 1}, 2: {"shift": 1}})])},
    # 0x29's prop, thrown in its win pose after a knock-out by super 7: 20 flies, 21 lands and
    # ends, which ends the pose.
    0x29: {"objects": {20: shown((4, {}), (1, {})), 21: shown((4, {}), (4, {}), (1, {}))}, "frames": {}},
}

OBJECT_FIGHTERS.update(make_overlay_fighters.FIGHTERS)
OBJECT_FIGHTERS.update(make_attached_fighters.FIGHTERS)
OBJECT_FIGHTERS.update(make_bat_data.FIGHTERS)
make_resident_fighters.merge_into(OBJECT_FIGHTERS)
make_item_fighters.merge_into(OBJECT_FIGHTERS)
make_residents_14_2f.merge_into(OBJECT_FIGHTERS)
make_resident_fighters.merge_into(OBJECT_FIGHTERS, make_fighters_1e_15.FIGHTERS)
make_object_data_2e_2f.merge_into(OBJECT_FIGHTERS)

# Intros that wait for a mark of their own animation: {character: {(group, animation): {frame
# index: bytes}}}. 0x02's intro against 0x1f (0/88) goes on at a marked frame (+176), as do its
# two posing steps against 0x14 (0/80, 0/81) and against 0x2c (0/85, 0/86), 0x22's voiced intro
# (0/81) and 0x2c's against 0x02 (0/84), which goes on only while 0x02's poses count.
INTRO_MARKS = {0x02: {(0, 88): {0: {"marker": 1}}, (0, 80): {0: {"marker": 1}}, (0, 81): {0: {"marker": 1}},
                      (0, 85): {0: {"marker": 1}}, (0, 86): {0: {"marker": 1}}},
               0x22: {(0, 81): {0: {"marker": 1}}}, 0x2C: {(0, 84): {0: {"marker": 1}}}}


SHELL_ANIMATIONS = 96
SHELL_VANISH_FIRST = 48
SHELL_EVENT = 0x1001

# The straight shots' own vanish animations by fighter (their die steps start these numbers):
# in these fighters' tables they take the vanish form in place of a flight.
SHELL_VANISH_OWN = {
    0x00: (7, 8, 9),
    0x01: (3,),
    0x02: (3, 5),
    0x03: (6,),
    0x04: (),
    0x05: (7,),
    0x06: (),
    0x09: (9, 10),
    0x0D: (15, 16, 17, 18, 19),
    0x0F: (7, 8, 9, 11),
    0x13: (11, 12, 13),
    # 0x0e's four shots vanish by how they ended; 0x11's kind 0 vanishes with 7.
    0x0E: (9, 10, 14, 19, 20, 21),
    0x11: (7,),
    # 0x19's kinds 0 and 1 vanish with 14 and 15, its reflector shrinks with 9; 0x21's shot brakes
    # with 6 or 7 and bursts with 8 or 9; 0x23's returned shell vanishes with 1. Their moves
    # throw at the marked frame, and kinds 3 and 4 of 0x19 end on the unmarked frame after it.
    0x19: (9, 14, 15),
    0x21: (6, 7, 8, 9),
    0x23: (1,),
    0x14: (),
    0x16: (13, 14),
    0x17: (3,),
    0x18: (),
    0x22: (10,),
    # 0x2e's shots vanish with 14 and 15 and its reflector shrinks with 9; its moves make the
    # shot, the reflector and the reach at the marked frame, the charged shot at marker 1 of the
    # release (SHELL_MOVE_FRAMES).
    0x2E: (9, 14, 15),
}
SHELL_MARKER = 2
# Fighters whose held shell stands while the owner's frame carries its second marker (+177): the
# marked frames carry it too.
SHELL_SHIFT = (0x04,)

# Shell animations of a form of their own: {character: {animation: form}}. "trail" a flight whose
# first frame marks the trail (+176); "strike" two frames with the box and attack, then a hold on
# cell -1, so a stationary hit object hits while it plays and then ends (drawn as character 6,
# so that it shows apart from the shots that leave it). 0x11's shots fly 0-3
# with the trail; its hit objects play 4 and 6 (5 is the one held on the opponent).
SHELL_FORMS = {0x11: dict([(n, "trail") for n in range(4)] + [(4, "strike"), (6, "strike")]),
               # 0x2c's dive flies off at a marked frame of its landing (2) and floor attacks
               # (8-10), and its thrown end (4) holds.
               0x2C: {2: "marked", 4: "vanish", 8: "marked", 9: "marked", 10: "marked"},
               # 0x28's rows of shells (0-17, every kind's) stand where they start and end with
               # their animation: two frames with the box and attack, then the end.
               0x28: {n: "standing" for n in range(18)}}
SHELL_FORMS.update(make_fighters_1e_15.SHELL_FORMS)
TRAIL_MARKER = 1

# Frame bytes of the fighters' own animations their shells read: {character: {(group, animation):
# {frame index: bytes}}}. 0x0e's special 6 plays 29 (ground) or 34 (air), the grab 30/35 with
# attack bytes that change (the mirror image strikes anew at each change), the throw 31/36, whose
# second marker (+177) starts the darkness once the image has faded in and whose marker 0x80 later
# lets the image go.
SHELL_MOVE_FRAMES = {
    0x0E: dict([((2, base + 1), {0: {"opp_clear": 1}, 1: {"opp_clear": 1}, 2: {"opp_clear": 2}})
                for base in (29, 34)]
               + [((2, base + 2), {7: {"shift": 1}, 8: {"shift": 1, "opp_clear": 1}, 10: {"marker": 0x80}})
                  for base in (29, 34)]),
    # 0x11's super 7 goes on from its first animation at the second marker.
    0x11: {(2, 53): {0: {"shift": 1}}},
    # 0x2e's special 1 lets the charged shot go at marker 1 of its release animation (2, 7).
    0x2E: {(2, 7): {1: {"marker": 1}}},
}
# Shells that ride on their owner for as long as their own animation lasts (0x18's kinds 0 and
# 1, kind x 3 + strength): ten 6-frame frames with the shell's box and attack, then a hold.
SHELL_RIDING_OWN = {0x18: range(6)}
RIDING_FRAMES = 10


def shell_animations(c=None):
    flight = [{"time": 4, "b4": SHELL, "box_set": 1, "attack": ATTACK_BOX},
              {"time": 4, "b4": SHELL, "box_set": 1, "attack": ATTACK_BOX, "link": 0}]
    vanish = [{"time": 2, "b4": SHELL}, {"time": 2, "b4": SHELL}, {"flags": 0x40, "b4": -1}]
    riding = [{"time": 6, "b4": SHELL, "box_set": 1, "attack": ATTACK_BOX} for _ in range(RIDING_FRAMES)]
    riding.append({"flags": 0x40, "b4": SHELL, "box_set": 1})
    strike = [{"time": 4, "b4": OBJECT, "box_set": 1, "attack": ATTACK_BOX},
              {"time": 4, "b4": OBJECT, "box_set": 1, "attack": ATTACK_BOX}, {"flags": 0x40, "b4": -1}]
    trail = [dict(flight[0], marker=TRAIL_MARKER), dict(flight[1])]
    marked = [dict(flight[0]), dict(flight[1], marker=1)]
    standing = [dict(flight[0]), dict(flight[0]), {"flags": 0x40, "b4": -1}]
    forms = {"vanish": vanish, "flight": flight, "strike": strike, "trail": trail, "riding": riding,
             "marked": marked, "standing": standing}
    own, special = SHELL_VANISH_OWN.get(c, ()), SHELL_FORMS.get(c, {})
    rides = SHELL_RIDING_OWN.get(c, ())
    out = [[dict(f) for f in forms[special.get(n, "vanish" if n in own else "riding" if n in rides else "flight")]]
           for n in range(SHELL_VANISH_FIRST)]
    out += [[dict(f) for f in vanish] for _ in range(SHELL_VANISH_FIRST, SHELL_ANIMATIONS)]
    out[SHELL_VANISH_FIRST][0]["event"] = SHELL_EVENT
    return out


def animation_file(c=None, shells=None, marks=None):
    """Fighter C's animation block; SHELLS in place of its shell animations and MARKS ({(group,
    animation): {frame index: bytes}}) over its marked frames, for a writer that varies it.
    Fighter 0x08 has no shells: its block holds the mask's and nails' tables
    (make_item_fighters)."""
    attacks, special = held(ATTACK, 3, active=[1]), held(ATTACK, 4, active=[1, 2])
    if c in SHELL_VANISH_OWN:
        # The move steps throw the shot at a marked frame (the projectile moves play animations
        # of both attack groups).
        attacks[1]["marker"] = special[1]["marker"] = SHELL_MARKER
    if c in SHELL_SHIFT:
        attacks[1]["shift"] = special[1]["shift"] = SHELL_MARKER
    groups = [[held(STAND)], [held(HIT)], [attacks], [special]]
    # Group 0's named ordinary animations with their own poses: crouching 4-10, the jumps 16-20,
    # hit reactions 40-59.
    g0 = groups[0]
    for n in range(1, 60):
        pose = CROUCH if 4 <= n <= 10 else AIR if 16 <= n <= 20 else HIT if 40 <= n <= 59 else STAND
        g0.append(held(pose))
    # The guard poses carry their guard state (frame byte 13): standing (group 0's 21, the guard
    # start, and group 1's 12, the guard reaction) 1, crouching (24 and 15) 2, so that a fighter
    # holding back guards the hit that comes.
    g1 = groups[1]
    g1.extend(held(HIT) for _ in range(len(g1), 16))
    for group, n, state in ((g0, 21, 1), (g0, 24, 2), (g1, 12, 1), (g1, 15, 2)):
        for frame in group[n]:
            frame["b13"] = state
    objects = OBJECT_ANIMATIONS
    fighter = OBJECT_FIGHTERS.get(c)
    marked = dict(INTRO_MARKS.get(c, {}))
    marked.update(SHELL_MOVE_FRAMES.get(c, {}))
    item_desc = None
    if c == make_item_fighters.ITEM_FIGHTER:
        item_desc = make_item_fighters.items(ARM_HIT, BODY_BOX, NO_BOX)
        marked.update(make_item_fighters.ITEM_FRAMES)
    marked.update(marks or {})
    if fighter:
        objects = [list(a) for a in OBJECT_ANIMATIONS]
        for n, frames in fighter["objects"].items():
            # Fighter 0x2f's objects play animations past the common 80.
            while len(objects) <= n:
                objects.append(list(OBJECT_ANIMATIONS[0]))
            objects[n] = frames
        marked.update(fighter["frames"])
    for (g, n), marks in marked.items():
        group = groups[g]
        # Animations past a group's list are its animation 0 until written.
        while len(group) <= n:
            group.append([dict(f) for f in group[0]])
        group[n] = [dict(f) for f in group[n]]
        # A marked frame is never the held last one: a move that ends with its animation
        # leaves on that frame, before an object could see the mark.
        while len(group[n]) <= max(marks) + 1:
            group[n].insert(-1, dict(group[n][0], flags=0))
        for i, extra in marks.items():
            group[n][i].update(extra)
    # Bytes of an animation's held last frame (the marks above never reach it).
    for (g, n), extra in (fighter or {}).get("held", {}).items():
        groups[g][n] = [dict(f) for f in groups[g][n]]
        groups[g][n][-1].update(extra)
    if item_desc:
        return make_synth_character.animation_block(groups, GROUP_SIZES, objects, None,
                                                    {"dropped": item_desc["dropped_items"],
                                                     "worn": item_desc["worn_items"]})
    return make_synth_character.animation_block(groups, GROUP_SIZES, objects,
                                                shells if shells is not None else shell_animations(c))


# The arm's attack record: a box from 16 to 80 units ahead at arm height (x offsets, like the
# rates' x, point toward smaller x for a fighter of facing 0, so ahead is negative), level 0, no
# stun, hit reaction 0, attack id 1, hit-stop row 0, juggle limit 3, spark switch 0 (a landed
# hit shows sparks, a guarded one guard marks); no sound, guard-gauge damage, screen shake or
# chip damage.
ATTACK_BOX = 1
ARM_HIT = {"box": [-48, 40, 32, 8],
           "attack": {"11": 0, "12": 255, "13": 0, "14": 1, "15": -1, "16": 0, "17": 0, "20": 0,
                      "26": -1, "27": -1, "31": 3}}


# The one body-point record (every frame's byte 17 is 0): four points around the 32 x 64 body,
# where burning flames sit.
BODY_POINTS = [[-12, 16], [12, 24], [-8, 40], [10, 52]]

SHELL_KINDS = 16
SHELL_HITS = 12
SHELL_BOX = [0, 0, 12, 12]
SHELL_HIT = {"box": SHELL_BOX, "attack": ARM_HIT["attack"]}


def shell_hit_data():
    table = {"sets": [[0] * 8, [1, 0, 0, 0, 0, 0, 0, 0]], "boxes": [[0] * 8, {"box": SHELL_BOX}],
             "attacks": [[0] * 32, SHELL_HIT]}
    return {"tables": [table], "kinds": [[0] * SHELL_HITS for _ in range(SHELL_KINDS)]}


BODY_BOX = {"box": [0, 32, 16, 32]}
NO_BOX = [0] * 8


def box_file(arm_hit=None, c=None):
    """The box block; ARM_HIT by default for the arm's attack record (a test disc's variant gives
    its own). Fighter C = 0x08's also holds the nail-less box set and the frame lookup of its
    mask and nails."""
    arm_hit = arm_hit or ARM_HIT
    body, none = BODY_BOX, NO_BOX
    items = None
    positions = make_object_data_2e_2f.HOLD_POINTS if c == make_object_data_2e_2f.HOLD_FIGHTER else None
    if c == make_item_fighters.ITEM_FIGHTER:
        d = make_item_fighters.items(ARM_HIT, BODY_BOX, NO_BOX)
        items = {"nail_less": d["nail_less_boxes"], "lookup": d["item_lookup"]}
    return make_synth_character.box_block(
        attributes=[[0, 0, 0, 0], [0, 0, 0, 0]],
        box_sets=[[0] * 8, [1, 1, 1, 1, 0, 0, 0, 0]],
        box_tables=[[none, body], [none, body], [none, body], [none, body], [[0] * 32, arm_hit]],
        positions=positions, body_points=[BODY_POINTS], shell_hits=shell_hit_data(), items=items)


VITALITY = 14400  # twelve of the arm's hits (make_fight_tables: 1,200 a hit)


def fix(v):
    return int(round(v * 65536))


# The five rate records (s32 16.16): jump, walk, dash, escape, run.
# A rate's x is toward smaller x, the way a fighter of facing 0 looks; the game turns it for a
# fighter facing larger x. So forward speeds are negative and backward ones positive.
RATES = [
    [fix(0), fix(8), 0, fix(-0.375), fix(-3), fix(8), 0, fix(-0.375), fix(3), fix(8), 0, fix(-0.375)],
    [fix(-3), fix(2.5)],
    [fix(-6), fix(3), fix(0.25), fix(-0.375), fix(5), fix(3), fix(-0.25), fix(-0.375)],
    [fix(-4)],
    [fix(-6)],
]
RATE_TABLES = ["jump_rate_tbl", "walk_rate_tbl", "dash_rate_tbl", "escape_rate_tbl", "run_rate_tbl"]


def per_character(disc, name, fmt, values):
    disc.symbol(name, struct.pack("<%d%s" % (len(values), fmt), *values))


def write(disc):
    anim, boxes = animation_file(), box_file()
    own = {c: animation_file(c) for c in set(SHELL_VANISH_OWN) | set(OBJECT_FIGHTERS) | set(INTRO_MARKS)
           | {make_item_fighters.ITEM_FIGHTER}}
    for c in range(CHARACTERS):
        disc.entry(2, PAK_FIRST + c, sheet_file(c))
        disc.entry(2, TBL_FIRST + c, own.get(c, anim))
        own_boxes = c in (make_item_fighters.ITEM_FIGHTER, make_object_data_2e_2f.HOLD_FIGHTER)
        disc.entry(2, HIT_FIRST + c, box_file(c=c) if own_boxes else boxes)
    per_character(disc, "pl_pak_tbl", "H", [PAK_FIRST + c for c in range(CHARACTERS)])
    per_character(disc, "pl_tbl_tbl", "H", [TBL_FIRST + c for c in range(CHARACTERS)])
    per_character(disc, "pl_hit_tbl", "H", [HIT_FIRST + c for c in range(CHARACTERS)])
    for name, record in zip(RATE_TABLES, RATES):
        at = disc.alloc(64, name + " record", 4)
        disc.block(at, struct.pack("<16i", *(record + [0] * (16 - len(record)))), name + " record")
        per_character(disc, name, "I", [at] * CHARACTERS)
    per_character(disc, "pl_vital_tbl", "h", [VITALITY] * CHARACTERS)
    per_character(disc, "pl_square_tbl", "B", [0] * CHARACTERS)
    per_character(disc, "pl_piyo_tbl", "B", [40] * CHARACTERS)
    disc.symbol("nage_no_tbl", bytes(4 * CHARACTERS))
    words = disc.alloc(4 * 256, "fighters' voice words", 4)
    disc.block(words, b"\xff" * (4 * 256), "fighters' voice words")
    per_character(disc, "Player_words", "I", [words] * CHARACTERS)
    steps = disc.alloc(32, "guard-crush steps", 4)
    disc.block(steps, bytes([1] * 32), "guard-crush steps")
    per_character(disc, "pl_gc_sub_tbl", "I", [steps] * CHARACTERS)
    disc.symbol("pl_init_pos_tbl", struct.pack("<6i", fix(-64), 0, 0, fix(64), 0, 0))


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name, data in (("pak.bin", sheet_file(0)), ("tbl.bin", animation_file()), ("hit.bin", box_file())):
        with open(os.path.join(argv[1], name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The synthetic disc's tables of the common battle effects: the keyframe curves of sparks,
guard marks and defence flashes with their key counts and age limits, the guard marks' model
animations, the hit particles' motion, the dizzy stars' orbit and the burn types' flames.

Curves are lists of 4-byte keys {s16 value, s16 time}; a value of 16 is 1.0. Every curve the
effects read is one of two shapes, so the pieces visibly grow and fade:
- a scale curve: 1.0 at time 0, 2.0 at half the age limit, 1.5 at the limit (three keys);
- a colour or alpha curve: 1.0 at time 0, 0.0 at the age limit (two keys).
Angle curves (the parry's piece 1, the throw escape's kind 1) run from 0 to 1/16 degree-units.

- Ages: every age limit (set06_time_tbl, set03_time_tbl, set02_alp_mot's last ages) lies in
  8-20 frames; curves take their kind's limit.
- Guard marks: type05_char_tbl's elements are 3-frame model animations (2 game frames each)
  ending on a frame with 0x80; element k shows models 60 + 3k .. 62 + 3k.
- Particles: particle_data's groups 0-2 start at 4.0, 6.0 and 8.0, lose 0.5 a frame after a
  hold of 3 frames.
- Stars: piyo_pos_tbl puts the orbit 96 above every character; sdt_tbl's four stars start at
  angles 0, 0x4000, 0x8000 and 0xC000 and draw models 200-203.
- Flames: dt_tbl_00387DC0's burn types 1-4 (fire, psycho, electric, poison) each have a flame
  table of four records, the burning loop starting at model 160 + 8k, the ending at 192, and the
  colours below; types 0 and 5 repeat type 1, so nothing the table names is left random.

- Common sets: set04's ten kinds grow (two keys, 1.0 to 2.0) and fade over lives of 12-20
  frames, kind k drawing models 136 + 4k (type 3 steps through four); delays by sub-kind 0-3;
  type 3's base angles a ninth of a turn apart; the two four-key angle curves (g = 0, 16, 32,
  48 sixteenths over 16 frames, the second pair turning the other way). set09's two kinds
  play 3 model frames of 4 game frames (models 180-182 and 183-185, the last with 0x80) and
  hold their curves after 12 frames; set09_mdl_tbl names their first models.
- Ground hits: ef_gr_hit_tbl's 11 kinds show 2-4 pictures of 2-3 frames from model 90 + 3k
  (kind 4 with drawing mode 5); pos_dt01_tbl's eight back-dust offsets.

Later effect issues add their tables here. A writer of the synthetic disc's registry
(make_synth_disc.WRITERS): write(disc).
"""
import struct

SCALE, FADE, TURN, GROW = "scale", "fade", "turn", "grow"

# Burn types 1-4: (red, green, blue) of the flames.
BURN_COLOURS = [(255, 128, 0), (255, 128, 0), (160, 64, 255), (255, 255, 96), (96, 255, 96), (255, 128, 0)]
FLAME_MODELS = 160
FLAME_END_MODEL = 192
STAR_MODELS = 200
GUARD_ANIM_MODELS = 60
PARTICLES = [(4.0, 0.5, 3.0), (6.0, 0.5, 3.0), (8.0, 0.5, 3.0)]
CHARACTERS = 48
STAR_HEIGHT = 96


def keys(shape, age):
    """The keys of a curve of `shape` over an age limit."""
    if shape == SCALE:
        return [(16, 0), (32, age // 2), (24, age)]
    if shape == FADE:
        return [(16, 0), (0, age)]
    if shape == GROW:
        return [(16, 0), (32, age)]
    return [(0, 0), (1, age)]


class Curves:
    """Lays curves out in the data block, one per (shape, age), shared by every table."""

    def __init__(self, disc):
        self.disc = disc
        self.at = {}

    def address(self, shape, age):
        if (shape, age) not in self.at:
            k = keys(shape, age)
            data = b"".join(struct.pack("<hh", v, t) for v, t in k)
            label = "effect curve %s %d" % (shape, age)
            at = self.disc.alloc(len(data), label, 4)
            self.disc.block(at, data, label)
            self.at[(shape, age)] = at
        return self.at[(shape, age)]

    def table(self, curves_name, counts_name, shapes, age):
        """Fills a curve table and its count table (None: no count table) from shapes by cell;
        `age` is one limit or a list by cell."""
        ages = age if isinstance(age, list) else [age] * len(shapes)
        fill(self.disc, curves_name, "I", [self.address(s, a) for s, a in zip(shapes, ages)])
        if counts_name:
            fill(self.disc, counts_name, "b", [len(keys(s, a)) for s, a in zip(shapes, ages)])


def s16(v):
    """A 16-bit angle as the signed word the tables hold."""
    return v - 0x10000 if v >= 0x8000 else v


def fill(disc, name, fmt, values):
    disc.symbol(name, struct.pack("<%d%s" % (len(values), fmt), *values))


def count(disc, name, width):
    return disc.size(name) // width


def write_guard_marks(disc, curves):
    ages = [12, 14, 16, 10, 18, 8]  # set03_time_tbl by guard kind
    fill(disc, "set03_time_tbl", "B", ages)
    curves.table("mot_data_tbl", "set03_mot_cnt", [SCALE] * 6 + [FADE] * 6, ages + ages)
    anims = []
    for k in range(count(disc, "type05_char_tbl", 4)):
        frames = [(2, 0x80 if i == 2 else 0, GUARD_ANIM_MODELS + 3 * k + i) for i in range(3)]
        data = b"".join(struct.pack("<BBh", *f) for f in frames)
        label = "guard mark model animation %d" % k
        at = disc.alloc(len(data), label, 4)
        disc.block(at, data, label)
        anims.append(at)
    fill(disc, "type05_char_tbl", "I", anims)


def write_type_steps(disc, curves):
    ages = [16, 20]
    fill(disc, "set06_time_tbl", "B", ages)
    curves.table("mot_dataX_tbl", "set06_scl_cnt", [SCALE, SCALE], ages)
    curves.table("mot_dataY_tbl", None, [SCALE, SCALE], ages)
    curves.table("mot_dataA_tbl", "set06_alp_cnt", [FADE, FADE], ages)
    fill(disc, "init_time_tbl__62", "h", [0, 3])
    fill(disc, "init_ang_tbl__63", "h", [s16(0x2000 * k) for k in range(6)])


def write_sparks(disc, curves):
    kinds = count(disc, "set02_e149_scl", 4)
    age = 12
    curves.table("set02_e149_scl", None, [SCALE] * kinds, age)
    curves.table("set02_e149_alp", None, [FADE] * kinds, age)
    # Routine 2 reads kinds 6 and 7 only: scale counts at [k + 2], colour counts at [k + 6], last
    # ages at [k + 10]; the cells between hold 2 so that none is left random.
    mot = [2] * count(disc, "set02_alp_mot", 1)
    for k in (6, 7):
        mot[k + 2] = len(keys(SCALE, age))
        mot[k + 6] = len(keys(FADE, age))
        mot[k + 10] = age
    fill(disc, "set02_alp_mot", "B", mot)
    # Blade pieces: small 8, middle 19, large 11 frames; cell 6 the large piece's alpha.
    curves.table("set02_mot_tbl4", "set02_cnt_tbl4", [SCALE] * 6 + [FADE, FADE], [8, 8, 19, 19, 11, 11, 11, 11])
    disc.symbol("particle_data", b"".join(struct.pack("<fff", *p) for p in PARTICLES))


def write_defence(disc, curves):
    # Just defend: 13 frames; kind 0 scale x/y, kinds 1 and 2 scale x/y and brightness.
    curves.table("set01_mot_tbl", "set01_cnt_tbl", [SCALE, SCALE, SCALE, SCALE, FADE, SCALE, SCALE, FADE], 12)
    # Parry: 22 frames; piece 1 also turns.
    curves.table("set07_mot_tbl2", "set07_cnt_tbl2", [SCALE, FADE, SCALE, TURN, FADE, SCALE, FADE], 21)
    # Guard cancel: 11 frames, scale and brightness by piece.
    curves.table("set07_mot_tbl5", "set07_cnt_tbl5", [SCALE, FADE] * 3, 10)
    # Throw escape: 16 frames; kind 1 adds its colour and turn.
    curves.table("set07_mot_tbl", "set07_cnt_tbl", [SCALE, SCALE, SCALE, SCALE, FADE, TURN], 15)


def write_stars(disc):
    fill(disc, "piyo_pos_tbl", "h", [0, STAR_HEIGHT] * CHARACTERS)
    disc.symbol("sdt_tbl", b"".join(struct.pack("<BBh", STAR_MODELS + i, 0, s16(0x4000 * i))
                                    for i in range(4)))


def write_flames(disc):
    models = {}

    def model_byte(m):
        if m not in models:
            label = "flame model %d" % m
            at = disc.alloc(1, label, 1)
            disc.block(at, bytes([m]), label)
            models[m] = at
        return models[m]

    tables = []
    for t in range(1, 5):
        rec = b"".join(struct.pack("<II", model_byte(FLAME_MODELS + 8 * (t - 1)), model_byte(FLAME_END_MODEL))
                       for _ in range(4))
        label = "flame table of burn type %d" % t
        at = disc.alloc(len(rec), label, 4)
        disc.block(at, rec, label)
        tables.append(at)
    tables = [tables[0]] + tables + [tables[0]]
    disc.symbol("dt_tbl_00387DC0", b"".join(struct.pack("<IBBBB", at, b, g, r, 0)
                                            for at, (r, g, b) in zip(tables, BURN_COLOURS)))


SET04_MODELS = 136
SET09_MODELS = 180
GROUND_HIT_MODELS = 90


def model_animation(disc, label, frames):
    """An EF_MDL_FRAME run {u8 duration, u8 flags, s16 model} in the data block; its address."""
    data = b"".join(struct.pack("<BBh", *f) for f in frames)
    at = disc.alloc(len(data), label, 4)
    disc.block(at, data, label)
    return at


def write_common_sets(disc, curves):
    kinds = count(disc, "set04_time_tbl", 1)
    ages = [12 + (k * 3) % 9 for k in range(kinds)]
    fill(disc, "set04_time_tbl", "b", ages)
    curves.table("set04_scl_mot_x", "set04_scl_cnt", [GROW] * kinds, ages)
    curves.table("set04_scl_mot_y", None, [GROW] * kinds, ages)
    curves.table("set04_alp_mot", "set04_alp_cnt", [FADE] * kinds, ages)
    fill(disc, "set04_mdl_tbl", "B", [SET04_MODELS + 4 * k for k in range(kinds)])
    subs = count(disc, "timer_tbl__124", 1)
    for name in ("timer_tbl__124", "timer_tbl__163", "timer_tbl__192"):
        fill(disc, name, "b", [s % 4 for s in range(subs)])
    fill(disc, "type03_ang_tbl__149", "h", [s16(s * 0x10000 // subs) for s in range(subs)])
    fill(disc, "set04_e139_ang__150", "h", [0, 0, 16, 16, 32, 32, 48, 48])
    fill(disc, "set04_e138_ang__164", "h", [0, 0, 16, 16, 0, 0, -16, 16])
    anims, firsts = [], []
    for k in range(count(disc, "set09_char_tbl", 4)):
        first = SET09_MODELS + 3 * k
        frames = [(4, 0x80 if i == 2 else 0, first + i) for i in range(3)]
        anims.append(model_animation(disc, "set09 model animation %d" % k, frames))
        firsts.append(first)
    fill(disc, "set09_char_tbl", "I", anims)
    fill(disc, "set09_mdl_tbl", "B", firsts)
    set09_age = 12
    curves.table("mot_data_tbl_00395FC0", "set09_mot_cnt", [GROW, FADE] * len(anims), set09_age)
    fill(disc, "set09_time_tbl", "B", [set09_age] * len(anims))


def write_ground_hits(disc):
    recs = []
    for k in range(disc.size("ef_gr_hit_tbl") // 16):
        pictures, frames = 2 + k % 3, 2 + k % 2
        trans = 5 if k == 4 else 1
        recs.append(struct.pack("<bBBBBbhff", GROUND_HIT_MODELS + 3 * k, 0, 2, trans, pictures, frames, 0, 2.0, 2.0))
    disc.symbol("ef_gr_hit_tbl", b"".join(recs))
    offsets = [(-16, 0), (-8, -4), (0, 0), (8, -4), (16, 0), (-12, -8), (12, -8), (0, -6)]
    fill(disc, "pos_dt01_tbl", "h", [v for dx, dy in offsets for v in (dx, dy, 0, 0)])


def write(disc):
    curves = Curves(disc)
    write_guard_marks(disc, curves)
    write_type_steps(disc, curves)
    write_sparks(disc, curves)
    write_defence(disc, curves)
    write_stars(disc)
    write_flames(disc)
    write_common_sets(disc, curves)
    write_ground_hits(disc)

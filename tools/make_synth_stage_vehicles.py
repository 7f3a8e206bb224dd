#!/usr/bin/env python3
"""The synthetic disc's stages 0x02, 0x04 and 0x06: their set records' objects and tables.

Run by make_synth_stage.write (the "stages" writer), which adds OBJECTS to its own list of
objects after the kind-0 ones. Every value below is chosen, none is random:

Stage 0x02, the growing vehicle (variant 0: a 2,000-frame cycle, variant 1: 1,800):
- the body sits 2 units above the vehicle, the wheels 3 units to either side and 1 below;
- keyed channels (value, frame), values in 1/16384 of a turn for angles and 1/16 unit for places:
  variant 0 sways about x by up to 4 degrees, turns about y from 0 to 90 degrees, rolls about z
  by 2 degrees either way, rises from y 10 to 12 and comes from z -30 to -20; variant 1 the same
  mirrored about y and in 1,500 frames;
- smoke: variant 0 puffs at frames 60, 120 ... 420 (puffs 0-6), 1,150, 1,250 (puffs 7 and 8, its
  flag moments) and 1,400; variant 1 at 50, 150 ... 650, 1,120 and 1,300; puff i lives 30 + 4i
  frames;
- pans: variant 0 goes left to right (pan = index), variant 1 right to left (15 - index); the
  two outermost indices of each side are marked (bit 7) to play at three quarters of the volume;
- kind 6 swings by 0, 10, -10 degrees, then 0, 6, -6, 3, -3; kind 10 pulses its z scale from 1.0
  to 1.35 and back; kind 11 steps through picture offsets 0, 1, 2, 3, 2, 1, 0, 1.

Stage 0x04, the vehicle on its course (one key every 100 frames): x from 144 down to -144 by 24
a key (keys 0-12; it passes x 25, 0.77 and -5 near frames 500-600) and back through -96, 0, 96
(keys 13-15, the end of the course); z -19 on the way out, out to -40 in the middle; the angle
about y 180 on the way out and 0 on the way back. The wheels sit 2 units to either side and 1
below; both take the first angle record (0, 0, 0), the second (0, 180, 0) is never read.

Stage 0x06: the carrier's parts are models 1, 2 and 3 running kinds 0, 8 and 0, kind 6's part is
model 2 of kind 0; the carrier sways by 30 degrees about y over its 2,688 frames; the vessel's
seven channels: a sway about x of 8 degrees either way, a constant -90 degrees about y (one key),
a roll about z of 4 degrees, x from -30 to 30, y from 2 to 3 and back, z from -100 to -40 and
back (volumes 98 to 38), scale 1.0; its second part sits 1.5 above and 3 behind it; the swings:
kind 6 15 degrees about x, kind 7 30 about y, kind 8 45 about y and 5 about x, kind 9 10 about x
and 8 about z, all closed triangle waves.
"""
import struct

# Stage -> (kind, parameter +34, base model, position[, counter +28]) of the objects after the
# kind-0 ones; together they use every kind of the three stages' kind tables (kinds 5, 7 and 8
# of 0x02, 2 and 5 of 0x04 and 4 and 5 of 0x06 are made by other objects).
OBJECTS = {
    0x02: [(0x01, 0, 1, (-20.0, 9.0, -24.0)), (0x02, 0, 2, (-14.0, 14.0, -26.0)), (0x02, 1, 3, (-8.0, 14.0, -26.0)),
           (0x03, 4, 1, (-2.0, 6.0, -26.0)), (0x04, 0, 0, (-6.0, 0.0, 0.0)), (0x04, 1, 2, (6.0, 0.0, 0.0), 100),
           (0x06, 5, 3, (4.0, 12.0, -26.0)), (0x09, 4, 1, (10.0, 6.0, -26.0)), (0x0a, 1, 2, (16.0, 12.0, -26.0)),
           (0x0a, 0, 3, (20.0, 6.0, -24.0)), (0x0b, 0, 1, (0.0, 18.0, -30.0))],
    0x04: [(0x01, 0, 1, (0.0, 0.0, 0.0)), (0x03, 0, 2, (-16.0, 12.0, -28.0)), (0x04, 0, 3, (-10.0, 14.0, -26.0)),
           (0x04, 1, 1, (-4.0, 14.0, -26.0), 8), (0x06, 0, 2, (4.0, 12.0, -28.0)), (0x07, 0, 3, (10.0, 6.0, -26.0)),
           (0x08, 0, 0, (0.0, 0.0, 0.0)), (0x09, 0, 1, (16.0, 6.0, -26.0))],
    0x06: [(0x01, 0, 1, (-16.0, 6.0, -28.0)), (0x02, 0, 2, (-8.0, 14.0, -26.0), 299), (0x03, 0, 0, (0.0, 0.0, 0.0)),
           (0x06, 0, 3, (8.0, 12.0, -26.0), 40), (0x07, 0, 1, (0.0, 0.0, 0.0)), (0x08, 0, 2, (14.0, 6.0, -24.0), 100),
           (0x09, 0, 3, (0.0, 0.0, 0.0))],
}


def floats(values, cells):
    """`values` as f32 in a table of `cells` cells, the rest zero."""
    return struct.pack("<%df" % cells, *(list(values) + [0.0] * (cells - len(values))))


def triangle(count, amplitude):
    """`count` values of one closed triangle wave about 0 that starts at 0 and rises first."""
    out = []
    for n in range(count):
        q = 4.0 * n / count
        out.append(amplitude * (q if q <= 1 else 2 - q if q <= 3 else q - 4))
    return out


def keyed(disc, label, channels):
    """Each channel's {s16 value, s16 frame} keys in free block bytes: (addresses, counts)."""
    addresses, counts = [], []
    for k, keys in enumerate(channels):
        payload = b"".join(struct.pack("<hh", v, f) for v, f in keys)
        at = disc.alloc(len(payload), "%s channel %d" % (label, k), align=4)
        disc.block(at, payload, "%s channel %d" % (label, k))
        addresses.append(at)
        counts.append(len(keys))
    return addresses, counts


def s16_list(disc, label, values):
    payload = struct.pack("<%dh" % len(values), *values)
    at = disc.alloc(len(payload), label, align=4)
    disc.block(at, payload, label)
    return at


def write_st02(disc):
    disc.symbol("st02_04_pos", floats([0.0, 2.0, 0.0], 4))
    disc.symbol("st02_s007_pos", floats([-3.0, -1.0, 0.0, 3.0, -1.0, 0.0], 24))
    variants = [
        [[(0, 0), (182, 800), (0, 1600)], [(0, 0), (4096, 1600)], [(0, 0), (-91, 400), (91, 1200), (0, 1600)],
         [(160, 0), (192, 800), (160, 1600)], [(-480, 0), (-320, 1600)]],
        [[(0, 0), (182, 750), (0, 1500)], [(0, 0), (-4096, 1500)], [(0, 0), (91, 375), (-91, 1125), (0, 1500)],
         [(160, 0), (192, 750), (160, 1500)], [(-480, 0), (-320, 1500)]],
    ]
    for v, (mot, cnt) in enumerate((("st02_s005_mot", "st02_s005_cnt"), ("st02_s006_mot", "st02_s006_cnt"))):
        addresses, counts = keyed(disc, "stage 02 vehicle %d" % v, variants[v])
        disc.symbol(mot, struct.pack("<5I", *addresses))
        disc.symbol(cnt, struct.pack("<8b", *(counts + [0, 0, 0])))
    smoke = [[60 * (n + 1) for n in range(7)] + [1150, 1250, 1400],
             [50 + 100 * n for n in range(7)] + [1120, 1300]]
    disc.symbol("smoke_num_tbl", struct.pack("<4h", len(smoke[0]), len(smoke[1]), 0, 0))
    lists = [s16_list(disc, "stage 02 smoke frames %d" % v, frames) for v, frames in enumerate(smoke)]
    disc.symbol("smoke_tbl_adrs", struct.pack("<2I", *lists))
    disc.symbol("st02_08_timer", struct.pack("<16h", *[30 + 4 * i for i in range(16)]))
    rows = []
    for v in range(2):
        row = [(p if v == 0 else 15 - p) | (0x80 if p in (0, 1, 14, 15) else 0) for p in range(16)]
        rows += row + [0]
    disc.symbol("st02_pan_tbl", bytes(rows + [0] * (40 - len(rows))))
    disc.symbol("st02_car_ang", floats([0.0, 10.0, -10.0], 6))
    disc.symbol("st02_car_ang2", floats([0.0, 6.0, -6.0, 3.0, -3.0], 8))
    disc.symbol("st02_10_scl", floats([1.0 + abs(v) for v in triangle(16, 0.35)], 16))
    disc.symbol("st02_s016_chr", struct.pack("<8h", 0, 1, 2, 3, 2, 1, 0, 1))


def write_st04(disc):
    out = [144.0 - 24.0 * k for k in range(13)]
    disc.symbol("st04_s001_pos_x", floats(out + [-96.0, 0.0, 96.0], 16))
    disc.symbol("st04_s001_pos_z", floats([-19.0, -19.0, -25.0, -30.0, -35.0, -40.0, -40.0, -40.0, -35.0, -30.0,
                                           -25.0, -19.0, -19.0, -19.0, -19.0, -19.0], 16))
    disc.symbol("st04_s001_ang_y", floats([180.0] * 13 + [0.0, 0.0, 0.0], 16))
    disc.symbol("st04_s026_pos", floats([-2.0, -1.0, 0.0, 2.0, -1.0, 0.0], 6))
    disc.symbol("st04_s026_ang", floats([0.0, 0.0, 0.0, 0.0, 180.0, 0.0], 6))


def write_st06(disc):
    disc.symbol("st06_01_pull_type_tbl", bytes([1, 0, 2, 8, 3, 0, 2, 0]))
    disc.symbol("st06_s001_ang", floats(triangle(64, 30.0), 168))
    channels = [[(0, 0), (364, 400), (-364, 1200), (0, 1600)], [(-4096, 0)], [(0, 0), (182, 800), (0, 1600)],
                [(-480, 0), (480, 1600)], [(32, 0), (48, 800), (32, 1600)], [(-1600, 0), (-640, 800), (-1600, 1600)],
                [(16, 0), (16, 1600)]]
    addresses, counts = keyed(disc, "stage 06 vessel", channels)
    disc.symbol("st06_s005_mot", struct.pack("<8I", *(addresses + [0])))
    disc.symbol("st06_s005_cnt", struct.pack("<8b", *(counts + [0])))
    disc.symbol("st06_s007_pos", floats([0.0, 1.5, -3.0], 4))
    disc.symbol("st06_s002_ang", floats(triangle(64, 15.0), 68))
    disc.symbol("st06_s009_ang", floats(triangle(16, 30.0), 16))
    disc.symbol("st06_s010_ang", floats(triangle(64, 45.0), 64))
    disc.symbol("st06_s010_angx", floats(triangle(64, 5.0), 64))
    disc.symbol("st06_s008_ang", floats(triangle(64, 10.0), 68))
    disc.symbol("st06_s008_angz", floats(triangle(64, 8.0), 64))


def write(disc):
    write_st02(disc)
    write_st04(disc)
    write_st06(disc)

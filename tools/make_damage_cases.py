#!/usr/bin/env python3
"""Writes the damage cases: hits whose damage and guard cost this generator works out itself.

Usage: make_damage_cases.py OUT_DIR [COUNT]

OUT_DIR/calc.txt   one hit a line through calc_main (attacker player, defender player):
  c SIDE LEVEL CHIP KIND E SKILL CC CLASS GTYPE GAUGE MAX THROWER ACHAR ACPU AV AM
    OCLASS COMBO COUNTER GUARDED DGTYPE DMAX D961 DCHAR DV DM DTHROW
    SETTING ENTRY RECOVERY TRAINING NA TOTAL STOP
    = V DMBUFF TOTAL NA
  LEVEL, CHIP, KIND: attack-record bytes 8, 18 and 19; E the damage table's value at the
  attack's row and the attacker's difficulty SKILL (+477); CC, CLASS, GTYPE, GAUGE, MAX,
  THROWER, ACHAR, ACPU, AV, AM: the attacker's +346, +348, +489, +482, +520, +350, +1, +1353,
  +324, +328; OCLASS .. DTHROW: the defender's +348, +388, +351, +391 (1 = 255), +489, +520,
  +961, +1, +324, +328, +350; SETTING, ENTRY, RECOVERY, TRAINING, NA: the system record's +58,
  +48, +306 + side, +310, +336; TOTAL the side's vital_total before; STOP 0, or 1, 2, 3 to set
  +315, +318 or +50. After "=": the defender's vitality, dm_buff, vital_total and +336.

OUT_DIR/guard.txt  one guarded hit a line through damage_set (the defender's frame guards
  standing, so the hit is guarded whatever the rest):
  g SIDE GDAMAGE LEVEL KIND GTYPE GAUGE MAX CC FALL AIR GAUGE425 HOLD
    = GAUGE425 ORG BUFF CRUSH COUNTDOWN GUARDED
  GDAMAGE, LEVEL, KIND: bytes 26 (signed), 8 and 19; GTYPE, GAUGE, MAX, CC, FALL: the
  attacker's +489, +482, +520, +346, +430; AIR, GAUGE425: the defender's +343 and +425 (signed);
  HOLD: the system record's +344 + side. After "=": +425, grd_at_org, grd_at_buff, +417, +321
  and +398.

The expected values are this generator's own reading of the rules, worked out in Python with
16-bit narrowing; the seed is fixed, so the files are the same every build.
"""
import os
import random
import sys


def s16(v):
    return ((v + 0x8000) & 0xFFFF) - 0x8000


def s8(v):
    return ((v + 0x80) & 0xFF) - 0x80


def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def pct(v, n, d=100):
    return s16(tdiv(v * n, d))


def floor100(v):
    return 100 if v <= 100 else v


def small100(v):
    return 100 if 1 <= v <= 100 else v


def groove(gtype, gauge, maxt, kind, v):
    if gtype == 0:
        if gauge < 56:
            return v
        if gauge <= 111:
            return pct(v, 101)
        return pct(v, 105 if gauge == 168 else 102)
    if gtype == 3:
        return pct(v, 115) if maxt else v
    if gtype == 4:
        return pct(v, 120) if maxt else v
    if gtype == 5:
        if kind == 2:
            return pct(v, 110)
        if not maxt:
            return v
        return {1: pct(v, 130), 0: pct(v, 135)}.get(kind, v)
    return v


def low_vit(vit, vmax, v, a, b):
    if pct(vmax, 15) >= vit:
        return pct(v, a)
    if pct(vmax, 30) >= vit:
        return pct(v, b)
    return v


def attack_side(c, d):
    """The hook-7 default: the attacker's class, characters, vitality, setting, custom combo."""
    cls = c["CLASS"]
    if cls == 3:
        d = pct(d, 130)
        if c["OCLASS"] == 3:
            d = pct(d, 80)
    elif cls == 2:
        d = pct(d, 117)
    elif cls == 0:
        d = pct(d, 82)
    free = c["D961"] == 0
    if c["DCHAR"] == 8 and free:
        d = pct(d, 5, 4)
    if c["ACHAR"] == 8 and free:
        d = pct(d, 105)
    elif c["ACHAR"] in (45, 46) and c["ACPU"]:
        d = pct(d, 3, 2)
    d = low_vit(c["AV"], c["AM"], d, 110, 105)
    d = {3: pct(d, 140), 2: pct(d, 6, 5), 0: pct(d, 80)}.get(c["SETTING"], d)
    if c["CC"]:
        d = pct(d, 80)
    if c["ACHAR"] == 8:
        d = pct(d, 95)
    return small100(d)


def calc(c):
    vit, total, na = c["DV"], c["TOTAL"], c["NA"]
    if c["STOP"] or vit < 0:
        return vit, c["DMBUFF0"], total, na
    e = c["E"]
    dm = s16(e * 100)
    if e and c["KIND"] != 2:
        n = c["COMBO"]
        if c["CC"]:
            dm = floor100(pct(10 - n, dm, 10))
        elif n >= 6:
            dm = floor100(pct(29 - n, dm, 24))
    if c["COUNTER"]:
        dm = s16((dm & 0xFFFF) * 6 // 5)
    dm = groove(c["GTYPE"], c["GAUGE"], c["MAX"], c["KIND"], dm)
    buf = 0
    if dm != 0:
        buf = floor100(s16(dm - tdiv(dm, 8))) if c["DGTYPE"] == 5 and c["DMAX"] else dm
        buf = attack_side(c, buf)
        buf = small100(low_vit(vit, c["DM"], buf, 75, 90))
        if c["GUARDED"] and not c["THROWER"]:
            if c["CHIP"] == 0:
                buf = 0
            elif buf != 0:
                buf = 100 if buf < 808 else s16(tdiv(buf, 8))
    if c["ENTRY"] != 64 and c["RECOVERY"] != 3:
        vit = s16(vit - buf)
    t = (total + buf) & 0xFFFFFFFF
    total = 0x7FFF if t > 0x7FFF else t
    if total > tdiv(c["DM"], 4) and na == 0:
        na = 300
    no_ko = c["LEVEL"] & 0x80 or c["TRAINING"] or 1 <= c["RECOVERY"] <= 3 or c["KIND"] == 3
    if no_ko and vit < 0:
        vit = 0
    if vit < 0 and c["DTHROW"] == 0:
        vit = -1
    return vit, buf, total, na


def guard(g):
    b = g["GDAMAGE"]
    gauge = g["GAUGE425"]
    if b < 0:
        return gauge, 0, 0, 0, 0, 1
    if b == 0:
        b = g["LEVEL"] & 0x7F
    org = b
    b = groove(g["GTYPE"], g["GAUGE"], g["MAX"], g["KIND"], b)
    c = (b + (((b >> 1) & 0x3F) if g["AIR"] else 0)) & 0x7F
    c -= c >> 1
    d = c if g["CC"] == 0 else (c >> 2) & 0x1F
    if g["KIND"] == 2:
        d >>= 2
    if g["FALL"]:
        d >>= 1
    if d == 0:
        d = 1
    if g["HOLD"] != 2:
        gauge = s8(gauge - d)
    if gauge & 0x80 or gauge < 0:
        return gauge, org, d, 1, 2, 0
    return gauge, org, d, 0, 0, 1


CALC_IN = ("SIDE LEVEL CHIP KIND E SKILL CC CLASS GTYPE GAUGE MAX THROWER ACHAR ACPU AV AM "
           "OCLASS COMBO COUNTER GUARDED DGTYPE DMAX D961 DCHAR DV DM DTHROW "
           "SETTING ENTRY RECOVERY TRAINING NA TOTAL STOP").split()
GUARD_IN = "SIDE GDAMAGE LEVEL KIND GTYPE GAUGE MAX CC FALL AIR GAUGE425 HOLD".split()


def vitality_pair(r):
    m = r.choice([r.randint(1, 32767), 10000, 12000, 100, 1, r.randint(1, 2000)])
    v = r.choice([m, pct(m, 15), pct(m, 15) + 1, pct(m, 30), pct(m, 30) + 1, r.randint(0, m), 0,
                  r.randint(1, 300), r.randint(-5, -1) if r.random() < 0.05 else m])
    return v, m


def calc_case(r):
    c = {
        "SIDE": r.randint(0, 1),
        "LEVEL": r.randint(0, 255),
        "CHIP": r.randint(0, 1),
        "KIND": r.choice([0, 0, 1, 1, 2, 3, 4]),
        "E": r.choice([0, r.randint(1, 255), r.randint(1, 40), 20, 9, 7, 10, 255]),
        "SKILL": r.randint(0, 31),
        "CC": r.choice([0, 0, 0, r.randint(1, 300), -1]),
        "CLASS": r.randint(0, 4),
        "GTYPE": r.choice([0, 1, 2, 3, 4, 5, 255]),
        "GAUGE": r.choice([0, 55, 56, 111, 112, 167, 168, 169, r.randint(-200, 400)]),
        "MAX": r.choice([0, 0, 1]),
        "THROWER": r.choice([0, 0, 0, 1]),
        "ACHAR": r.choice([0, 3, 8, 13, 45, 46, r.randint(0, 47)]),
        "ACPU": r.randint(0, 1),
        "OCLASS": r.randint(0, 3),
        "COMBO": r.choice([0, 1, 2, 5, 6, 7, 9, 10, 11, 24, 28, 29, 30, 40, 100, r.randint(0, 255)]),
        "COUNTER": r.choice([0, 0, 1]),
        "GUARDED": r.choice([0, 0, 1]),
        "DGTYPE": r.choice([0, 1, 5, 5]),
        "DMAX": r.choice([0, 1]),
        "D961": r.choice([0, 0, 1]),
        "DCHAR": r.choice([0, 8, 8, 25, r.randint(0, 47)]),
        "DTHROW": r.choice([0, 0, 0, 1]),
        "SETTING": r.randint(0, 4),
        "ENTRY": r.choice([0, 0, 0, 64, 1]),
        "RECOVERY": r.choice([0, 0, 0, 0, 1, 2, 3, 4]),
        "TRAINING": r.choice([0, 0, 0, 1]),
        "NA": r.choice([0, 0, 5]),
        "TOTAL": r.choice([0, 0, r.randint(0, 0x7FFF), 0x7FFF, 0x7F00]),
        "STOP": r.choice([0] * 12 + [1, 2, 3]),
    }
    c["AV"], c["AM"] = vitality_pair(r)
    c["DV"], c["DM"] = vitality_pair(r)
    c["DMBUFF0"] = 0x1234
    return c


def guard_case(r):
    return {
        "SIDE": r.randint(0, 1),
        "GDAMAGE": r.choice([0, 0, -1, -128, r.randint(1, 127), r.randint(1, 12)]),
        "LEVEL": r.randint(0, 255),
        "KIND": r.choice([0, 1, 2, 3]),
        "GTYPE": r.choice([0, 1, 2, 3, 4, 5, 255]),
        "GAUGE": r.choice([0, 55, 56, 111, 112, 168, 169, r.randint(-100, 300)]),
        "MAX": r.choice([0, 1]),
        "CC": r.choice([0, 0, r.randint(1, 200)]),
        "FALL": r.choice([0, 0, 1]),
        "AIR": r.choice([0, 0, 1]),
        "GAUGE425": r.choice([3, 4, 1, 0, 48, 38, -1, r.randint(-128, 127)]),
        "HOLD": r.choice([0, 1, 2]),
    }


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    os.makedirs(out, exist_ok=True)
    r = random.Random(0x6D5F4A7)
    lines = []
    for _ in range(count):
        c = calc_case(r)
        want = calc(c)
        lines.append("c " + " ".join(str(c[k]) for k in CALC_IN) + " = " + " ".join(map(str, want)))
    with open(os.path.join(out, "calc.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    lines = []
    for _ in range(count):
        g = guard_case(r)
        want = guard(g)
        lines.append("g " + " ".join(str(g[k]) for k in GUARD_IN) + " = " + " ".join(map(str, want)))
    with open(os.path.join(out, "guard.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The soak's synthetic fighters: from a seed, one character image for each of the fighters FIRST
to LAST (0x0b-0x27 unless given; and the opponents of PAIR_ONLY, met only in intros) and the
game-data tables their moves read, for the test module's character_soak and its paired-intro
tests.

usage: make_soak_fighters.py --symbols MAP SEED OUTDIR [FIRST LAST]

Writes into OUTDIR:
  fighter_CC.bin       make_synth_character's image (made for address 0) of character CC, two hex
                       digits: groups 0-3 of 128, 64, 160 and 96 animations, every one described.
                       An animation walks through the markers 1, 2, 3, 0x80, 4, 0x81, 5, 6, 7 in
                       that order (the few whose markers a move relies on: OWN_MARKERS), with
                       unmarked frames put between them at random; its frames
                       last 1-3 frames, some marked ones carry a frame value of 1-3 and the last
                       marked one (7) the value 0xFF, and it ends on a frame
                       that holds (flag 0x40) for 1-6 frames, or (one in eight) on a frame that
                       goes on at group 0's animation 0, which holds. Poses and boxes are those of
                       the synthetic disc's fighters (make_synth_fighters): group 0's crouching,
                       air and hit numbers take their poses, group 1 is hit poses (its animation 0
                       the caught poses, without jumps), groups 2 and 3 attack with the arm's
                       attack box on their marked middle frames. The rate records are the disc
                       fighters', and so are the shell animations and hit data of the fighters
                       whose shells ride on them (make_synth_fighters.SHELL_RIDING_OWN); every
                       victim is held at CATCH_POSITION.
  tables.bin           the data the fights read, as patches of module memory: "SOAK", a u32
                       count, then per patch a u32 address, a u32 length and the bytes, padded to
                       4. They are the synthetic disc's writers for the fighters' move tables, the
                       fighters themselves and a fight's buttons and hits (make_char_data,
                       make_synth_fighters, make_fight_tables), then Player_words pointed at
                       seeded voice lines of the soak's own: 32 lines per character, voice 255
                       (none) or 0-15, lasting 0, 1-120 or 40,000 frames (above 32,767), and
                       nage_no_tbl rows that give THROWERS their two ground throws, and the
                       command lists' motion patterns (cmd_236p_tbl and the others).
  tables_damaged.bin   the same, then the damaged lists: every dancing_tbl list without its 0,
                       dancing_tbl_003CF870's rows without the finishing 61, sp33_tamacnt_t 0,
                       dead_sw_t without its 0 and every voice line lasting 0 frames.

A later patch over an earlier one wins, so the damaged file only adds patches.
"""
import os
import random
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_char_data  # noqa: E402
import make_command_tables as command_tables  # noqa: E402
import make_fight_tables  # noqa: E402
import make_item_fighters  # noqa: E402
import make_synth_character  # noqa: E402
import make_synth_fighters as fighters  # noqa: E402
import synth_registry  # noqa: E402

FIRST, LAST = 0x0B, 0x27  # the default range; the build passes its own
# Opponents never drawn by the soak, for the intros their rivals play against them: 0x03 meets
# 0x19 in a pair of intros, and 0x02, 0x04, 0x09 and 0x2f have rivals among 0x1e-0x2d.
PAIR_ONLY = [0x02, 0x03, 0x04, 0x09, 0x2F]
MARKERS = [1, 2, 3, 0x80, 4, 0x81, 5, 6, 7]
VOICE_LINES = 32
LONG_LINE = 40000  # frames: past an s16
# The throws: every hurt set names the body (push-box record 1) as the box a throw takes, and
# the ground throws of the fighters whose scripted rounds play them (THROWERS) reach with the
# arm's attack box (record 1): a hand's reach in front.
THROW_BOX = 1
THROW_RANGES = [1, 1, 0, 0]  # nage_no_tbl row: punch, kick on the ground; none in the air
THROWERS = range(0x1E, 0x2E)
# Where a thrower holds any victim (frames carry catch byte 0, so record 0 serves every frame):
# a hand's reach in front, facing the thrower, upright in its caught pose 0.
CATCH_POSITION = [40, 0, 1, 0, 0, 0]  # dx, dy, flip, relation, pose, rotation


def pose_of(group, number):
    if group == 0:
        if 4 <= number <= 10:
            return fighters.CROUCH
        if 16 <= number <= 20:
            return fighters.AIR
        if 40 <= number <= 59:
            return fighters.HIT
        return fighters.STAND
    return fighters.HIT if group == 1 else fighters.ATTACK


# Animations whose markers a move relies on, by (character, group, number): their own marker
# sequences (0: an unmarked frame). 0x1e's super 11 flashes from the end of the mounted animation's
# marker 2 and dives at its next one, so that one has marker 2 twice, and the jump up to the mount
# must carry no marker 2 of its own, or the super would take it for the mounted one's.
# 0x13's special 2 takes the first marker its hold animation shows after the grab and lets go at
# the next marker 2; shown for one frame each, markers 1 and 2 come too close together, and the
# take would fall on 2. So the hold shows a lift (3) between them.
OWN_MARKERS = {(0x1E, 2, 24): [m for m in MARKERS if m != 2],
               (0x1E, 2, 48): [1, 2, 0, 2] + MARKERS[2:]}
OWN_MARKERS.update({(0x13, 2, 17 + s): [1, 3, 2] + MARKERS[3:] for s in range(3)})
# An item (marker, value[, time]) is a frame that also carries that frame value (0 or None for
# none), shown for that many frames. 0x1d's super
# 5 throws a shell on a marker, raises dust on a value, and does both once more: the four in
# turn, each value on a frame of its own.
OWN_MARKERS.update({(0x1D, 2, 21 + s): [1, (0, 1), 2, (0, 2)] + MARKERS[2:] for s in range(3)})
# Its super 8 flashes on a frame value, dashes back on the next, and jumps at marker 2; the jump
# moves only on marked frames, so a long one after it carries the jump down to the ground.
OWN_MARKERS[(0x1D, 2, 45)] = [(0, 1), (0, 2), 1, 2, (3, None, 60)] + MARKERS[3:]
# 0x23's super 5 flashes on a frame value, waits for a frame without one, then counts its hits
# by marker 1, three to five of them by strength, with the smoke on each marker 2 between.
OWN_MARKERS.update({(0x23, 2, 28 + s): [(0, 1), (0, 0), 1, 2, 1, 2, 1, 2, 1, 2, 1] + MARKERS[2:]
                    for s in range(3)})
# 0x23's special 2 runs on from the first unmarked frame and stops at the next marker 1.
OWN_MARKERS.update({(0x23, 2, 12 + s): [2, 0, 1] + MARKERS[2:] for s in range(3)})
# 0x21's super 5 flashes on a marker, dashes through unmarked frames until its speed is spent,
# and only then looks for the marker with bit 0x80 that lifts it.
OWN_MARKERS.update({(0x21, 2, 13 + s): [1, (0, None, 120), 0x80, 2, 3, 4, 0x81, 5, 6, 7] for s in range(3)})
# 0x1b's shell supers 3 and 4 flash on a frame value, end the flash on a frame without one and
# fire on the next value.
OWN_MARKERS.update({(0x1B, 2, a + s): [(0, 1), (0, 0), (0, 2)] + MARKERS for a in (11, 15) for s in range(3)})
# 0x29's super 6 at strength 2 charges while marker 2 shows and ends at a marker 2 once the
# charge's 60 frames are over: one marker 2 frame that lasts longer.
OWN_MARKERS[(0x29, 2, 49)] = [1, 0, (2, None, 100)] + MARKERS[2:]
# 0x22's super 4 looks for marker 1 only from the frame after its set-up, flashes on it, ends the
# flash on an unmarked frame and then dashes over s + 1 more frames with marker 1.
OWN_MARKERS.update({(0x22, 2, 34 + s): [0, 1, 0] + [1] * (s + 1) + MARKERS[1:] for s in range(3)})
# A move that animates before it looks at the frame never sees frame 0 when that lasts one
# frame, so the animations below open on an unmarked frame.
# 0x23's super 6 flashes on frame value 1 and ends the flash on a frame without one; its lunge
# starts and stops on two more frames of value 1.
OWN_MARKERS.update({(0x23, 2, 35 + s): [0, (0, 1), (0, 0)] + MARKERS for s in range(3)})
OWN_MARKERS.update({(0x23, 2, 38 + s): [0, (0, 1), (0, 0), (0, 1)] + MARKERS for s in range(3)})
# Supers that flash on a marker, end the flash on an unmarked frame and go on at a later marker:
# 0x24's 5 (its charge stops at marker 2), 0x29's 6 below level 2 and 7 (marker 1), 0x2d's 9
# (marker 1, one animation for every level).
OWN_MARKERS.update({(0x24, 2, 49 + s): [0, 1, 0, 2] + MARKERS[2:] for s in range(3)})
OWN_MARKERS.update({(0x29, 2, 47 + s): [0, 1, 0, 1] + MARKERS[1:] for s in range(2)})
OWN_MARKERS.update({(0x29, 2, 56 + s): [0, 1, 0, 1] + MARKERS[1:] for s in range(3)})
OWN_MARKERS[(0x2D, 2, 35)] = [0, 1, 0, 1] + MARKERS[1:]
# 0x26's special 2 makes its object on marker 1, above light hops on frame value 3, holds the hop's
# frame (value 4) in the air and, landed, shoots on a later marker 2.
OWN_MARKERS.update({(0x26, 2, 18 + s): [0, 1, (0, 3), (0, 4), 0, 2] + MARKERS[2:] for s in range(3)})
# 0x29's heavy slide fades on markers 1 and 2, stops on 3, may turn into the throw on 4 and only
# ends on marker 8; its counter stance waits for marker 1.
OWN_MARKERS[(0x29, 2, 27)] = [0, 1, 2, 3, 4, 8]
OWN_MARKERS.update({(0x29, 2, 38 + s): [0] + MARKERS for s in range(3)})
# 0x2b's super 4 flashes on a frame value, ends the flash on a frame without one and then counts
# s + 1 marked frames.
OWN_MARKERS.update({(0x2B, 2, 21 + s): [0, (0, 1), (0, 0)] + MARKERS for s in range(3)})

# 0x1e's super 11 counts its hits (2, 2, 4 by strength) on marker 1 of animation 52 + s.
OWN_MARKERS.update({(0x1E, 2, 52 + s): [0] + [1, 0] * n + MARKERS[1:] for s, n in enumerate((2, 2, 4))})
# 0x22's super 8 flashes on a frame value, ends the flash on a frame without one and only then
# throws its shell at marker 1; 0x29's super 8 flashes on a marker, ends it on an unmarked frame
# and dashes at the next marker 1.
OWN_MARKERS[(0x22, 2, 49)] = [0, (0, 1), (0, 0), 1] + MARKERS[1:]
OWN_MARKERS[(0x29, 2, 65)] = [0, 1, 0, 1] + MARKERS[1:]

# 0x22's medium and far heavy kicks follow up on a marked frame while their first hit has
# connected; the follow-up animations carry no marker, or each marker would start them again.
OWN_MARKERS.update({(0x22, 3, n): [0, 0, 0] for n in (30, 31)})
# 0x23's walk-in against 0x04 counts 47 frames with a frame value (22, 5 bouncing back, 20).
OWN_MARKERS[(0x23, 2, 0)] = [(0, 1)] * 48 + MARKERS
# 0x29's rival intro against 0x16 goes on once its 194 frames are over and marker 1 shows: the
# marked frame lasts past them. Its win pose 0 counts three frames with marker 1.
OWN_MARKERS[(0x29, 0, 81)] = [(1, None, 240)] + MARKERS[1:]
OWN_MARKERS[(0x29, 0, 44)] = [1, 0, 1, 0, 1] + MARKERS[1:]
# 0x10's super 5 fires its shell at marker 255 of its release.
OWN_MARKERS.update({(0x10, 2, 48 + s): [0, 255] + MARKERS for s in range(3)})
# 0x14's super 5 flashes on marker 2, ends the flash on an unmarked frame and leaps at the next 2.
OWN_MARKERS.update({(0x14, 2, 16 + s): [0, 2, 0, 2] + MARKERS[2:] for s in range(3)})
# 0x18's super 12 flashes on a marker, ends the flash on an unmarked frame, rushes at marker 9
# and strikes at the next marker.
OWN_MARKERS.update({(0x18, 2, 46 + s): [1, 0, 9] + MARKERS for s in range(3)})
# 0x1c's leaps (special 4, special 5) rise only on marked frames, until their rise is spent.
OWN_MARKERS.update({(0x1C, 2, 33 + s): [(1, None, 40)] + MARKERS[1:] for s in range(3)})
OWN_MARKERS[(0x1C, 2, 42)] = [(1, None, 40)] + MARKERS[1:]
# Its super 9 flashes on a marker and then animates before it looks for marker 2, which must
# not come on the very next frame.
OWN_MARKERS.update({(0x17, 2, 40 + s): [1, 0, 2] + MARKERS[2:] for s in (1, 2)})
# 0x17's special 8 charges on marked frames: at heavy strength, to the full 480.
OWN_MARKERS.update({(0x17, 2, 38 + s): [(1, None, 250), (1, None, 250)] + MARKERS[1:] for s in range(3)})
# Animations whose frames take another hurt set than 1 (set 0 has no boxes at all): 0x0e's
# fly-off super leaves the screen past the opponent, which a push box of its flight would stop.
OWN_BOX_SETS = {(0x0E, 2, 18): 0}

def animation(rng, group, number, markers=None, box_set=1):
    pose = pose_of(group, number)
    frames = []
    for marker in markers or MARKERS:
        value = time = None
        if isinstance(marker, tuple):
            marker, value, time = (marker + (None,))[:3]
        for _ in range(rng.choice((0, 0, 1, 2))):
            frames.append({"time": rng.randint(1, 3), "b4": pose, "box_set": box_set})
        f = {"time": time or rng.randint(1, 3), "b4": pose, "box_set": box_set}
        if marker:
            f["marker"] = marker
        if value is not None:
            f["shift"] = value
        elif rng.random() < 0.25:
            f["shift"] = rng.randint(1, 3)
        if group >= 2 and marker in (2, 3, 4):
            f["opp_clear"] = fighters.ATTACK_BOX
        frames.append(f)
    frames[-1]["shift"] = -1  # frame value 0xFF: the last marked frame, where intros move on
    end = {"time": rng.randint(1, 6), "b4": pose, "box_set": box_set}
    if group == 1 and number == 0:
        end["flags"] = 0x40  # the caught poses take no jump
    elif rng.random() < 0.125 and (group, number) != (0, 0):
        end["jump"] = [0, 0, 0]
    else:
        end["flags"] = 0x40
    frames.append(end)
    return frames


# Fighters whose moves wait for a shell that ends only with the disc's shell animations: 0x2c's
# dive and double (special 8) end with their animations, never by leaving the screen.
DISC_SHELLS = {0x2C}


def fighter_image(seed, c):
    rng = random.Random(seed * 256 + c)
    groups = [[animation(rng, g, n, OWN_MARKERS.get((c, g, n)), OWN_BOX_SETS.get((c, g, n), 1)) for n in range(size)]
              for g, size in enumerate(fighters.GROUP_SIZES)]
    none = [0] * 8
    body = {"box": [0, 32, 16, 32]}
    desc = {"groups": groups, "group_sizes": fighters.GROUP_SIZES, "objects": fighters.OBJECT_ANIMATIONS,
            "rates": fighters.RATES, "attributes": [[0, 0, 0, 0], [0, 0, 0, 0]],
            "box_sets": [[0] * 8, [1, 1, 1, 1, THROW_BOX, 0, 0, 0]],
            "box_tables": [[none, body], [none, body], [none, body], [none, body], [[0] * 32, fighters.ARM_HIT]],
            "catch_positions": {str(o): [CATCH_POSITION] for o in range(48)}}
    if c in fighters.SHELL_RIDING_OWN or c in DISC_SHELLS:
        # A shell that rides on its owner until its animation ends, and a move that waits for
        # it: the disc's shell animations and hit data, so that it ends there as on the disc.
        desc["shells"] = dict(fighters.shell_hit_data(), animations=fighters.shell_animations(c))
    if c == make_item_fighters.ITEM_FIGHTER:
        # The mask and nails read their tables through the block headers, as on the disc.
        desc.update(make_item_fighters.items(fighters.ARM_HIT, body, none))
    return make_synth_character.character(desc, 0)


def voice_lines(rng, damaged):
    out = b""
    for _ in range(VOICE_LINES):
        voice = 255 if rng.random() < 0.5 else rng.randint(0, 15)
        frames = rng.choice((0, LONG_LINE, rng.randint(1, 120), rng.randint(1, 120)))
        out += struct.pack("<BBH", voice, 0, 0 if damaged else frames)
    return out


def patches(disc, seed, damaged, first, last):
    out = [(address, payload) for address, payload in sorted(disc.data.items())]
    rng = random.Random(seed)
    words = list(struct.unpack("<48I", bytes(out_symbol(disc, "Player_words"))))
    lines = disc.alloc(VOICE_LINES * 4 * (last - first + 1), "soak voice lines", 4)
    for i, c in enumerate(range(first, last + 1)):
        at = lines + VOICE_LINES * 4 * i
        out.append((at, voice_lines(rng, damaged)))
        words[c] = at
    out.append((disc.address("Player_words"), struct.pack("<48I", *words)))
    # The command lists' motion patterns with the button word of a motion that never completes:
    # the soak's specials come from the CPU stand-in, and motions completed by the random pads
    # would make the mutation run three times as long.
    for name in sorted(n for n in disc.symbols if command_tables.MOTION_TABLE.match(n)):
        out.append((disc.address(name), command_tables.motion_pattern(name, disc.size(name),
                                                                      command_tables.NEVER_COMPLETES)))
    ranges = bytearray(out_symbol(disc, "nage_no_tbl"))
    for c in THROWERS:
        if first <= c <= last:
            ranges[4 * c:4 * c + 4] = bytes(THROW_RANGES)
    out.append((disc.address("nage_no_tbl"), bytes(ranges)))
    if damaged:
        out.append((disc.address("dancing_tbl"), struct.pack("<%di" % (disc.size("dancing_tbl") // 4),
                                                              *[60 + i % 30 for i in range(disc.size("dancing_tbl") // 4)])))
        rows = disc.size("dancing_tbl_003CF870") // 4
        out.append((disc.address("dancing_tbl_003CF870"), struct.pack("<%di" % rows, *[62 + i % 6 for i in range(rows)])))
        out.append((disc.address("sp33_tamacnt_t"), bytes(disc.size("sp33_tamacnt_t"))))
        halves = disc.size("dead_sw_t") // 2
        out.append((disc.address("dead_sw_t"), struct.pack("<%dh" % halves, *[0x100 << (i % 3) for i in range(halves)])))
    return out


def out_symbol(disc, name):
    """The bytes a writer put at symbol NAME (its size, zero where nothing was written)."""
    address, size = disc.address(name), disc.size(name)
    out = bytearray(size)
    for at, payload in disc.data.items():
        lo, hi = max(at, address), min(at + len(payload), address + size)
        if lo < hi:
            out[lo - address:hi - address] = payload[lo - at:hi - at]
    return out


def patch_file(items):
    out = b"SOAK" + struct.pack("<I", len(items))
    for address, payload in items:
        out += struct.pack("<II", address, len(payload)) + payload + bytes(-len(payload) % 4)
    return out


def main(argv):
    if len(argv) not in (5, 7) or argv[1] != "--symbols":
        sys.stderr.write(__doc__)
        return 2
    seed, outdir = int(argv[3], 0), argv[4]
    first, last = (int(argv[5], 0), int(argv[6], 0)) if len(argv) == 7 else (FIRST, LAST)
    if not 0 <= first <= last < 48:
        sys.stderr.write("make_soak_fighters: fighters %s-%s: not a range of 0-0x2f\n" % (argv[5], argv[6]))
        return 2
    os.makedirs(outdir, exist_ok=True)
    for c in PAIR_ONLY + list(range(first, last + 1)):
        make_synth_character.write(os.path.join(outdir, "fighter_%02x.bin" % c), fighter_image(seed, c))
    disc = synth_registry.Disc(synth_registry.read_map(argv[2]))
    try:
        for name, module in (("fighters' move tables", make_char_data), ("fighters on the disc", fighters),
                             ("a fight's buttons and hits", make_fight_tables)):
            disc.run(name, module.write)
        disc.writer = "soak"
        for damaged, name in ((False, "tables.bin"), (True, "tables_damaged.bin")):
            make_synth_character.write(os.path.join(outdir, name), patch_file(patches(disc, seed, damaged, first, last)))
    except synth_registry.RegistryError as e:
        sys.stderr.write("make_soak_fighters: %s\n" % e)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""A replay played back into the fight, and copied from the replay result, on the synthetic disc
over the pad pipe, in file flow.

    replay_play_run.py GAME IMAGE MAP WORKDIR     MAP: the build's data-symbol map

replay0.sav is written here from the replay record's layout (not by the game's code): both sides
human, characters 0 and 1 on stage 0, short streams of held directions and buttons. Replay mode
loads it; from the first frame in which the playback runs (Sys +77 = 1) both sides' Csw words
are the streams decoded here, frame by frame, then 0. At the data's end the pause opens on the
replay's end; its third item leads to the replay result, whose copy item writes the new-file
panel's slot 1: replay1.sav is the played ReplayWork with the image seal computed here. A second
run lists two replays. A third run is killed (SIGKILL, through strace) at the write of
replay1.sav.tmp: then there is no replay1.sav or a whole one, and replay0.sav is untouched.

    replay_play_run.py patch GAME IMAGE MAP WORKDIR

The same replay played twice, the second time with a recorded patch of version 1.5: in the played
fight character 0's patched byte holds the new value, its byte that a kind-3 record names and
character 1's data are as without the patch, and the shot of the same fight frame shows the
version line at x 490, y 110.
"""
import os
import struct
import sys

from main_road_run import Game, CROSS, kept_shot, read_ppm
from pad_pipe_run import expect
from replay_mode_run import Run, RECORD_SIZE, FILE_CHOOSE, MODE_MAIN, SHOTS, run_cases
from soft_reset_run import Road

DOWN, RIGHT = 0x40, 0x20
STATE = 77                         # Sys +77: replay_state
GAME_MAIN_STEP = 3                 # Sys +3 within the game's main
REPLAY_RESAVE = 8                  # the game step of the replay result
SAVE_CHOOSE, SAVE_QUESTION, SAVE_DONE = 6, 7, 11   # the save screen's steps (Sys +5)

# Pad bit -> key entry bit.
ENTRY_BIT = {0: 15, 1: 14, 2: 12, 3: 13, 4: 8, 5: 7, 6: 6, 8: 11, 9: 10, 10: 9, 15: 5}

# (pad word, frames held) of each side.
P1_RUNS = [(0, 20), (0x0008, 40), (0x0018, 3), (0x0008, 25), (0x0100, 6), (0, 18), (0x0002, 30), (0x0022, 5), (0, 12)]
P2_RUNS = [(0, 35), (0x0004, 22), (0x0044, 4), (0, 10), (0x0001, 16), (0x0201, 9), (0, 60)]


def entry_of(word):
    e = 0
    for pad, bit in ENTRY_BIT.items():
        if word >> pad & 1:
            e |= 1 << bit
    return e


def stream(runs):
    out = []
    for word, frames in runs:
        n = frames - 1
        if n < 16:
            out.append(entry_of(word) | n)
        else:
            out += [entry_of(word) | 0x10, n]
    return out


def decoded(runs):
    return [word for word, frames in runs for _ in range(frames)]


def replay_record():
    b = bytearray(RECORD_SIZE)
    struct.pack_into('<H', b, 0, 2026)
    b[2:8] = bytes([12, 18, 9, 45, 30, 0])
    b[8] = 0              # format 0, both sides human
    b[9] = 1
    b[10] = b[11] = 1
    b[12:15] = bytes([0x00, 0xFF, 0xFF])
    b[15:18] = bytes([0x01, 0xFF, 0xFF])
    b[18] = 0xFF
    b[21], b[22] = 3, 3
    b[32:38] = bytes([0, 1, 2, 0, 1, 2])
    b[498] = b[499] = 8
    p1, p2 = stream(P1_RUNS), stream(P2_RUNS)
    struct.pack_into('<HH', b, 44, len(p1), len(p2))
    b[48], b[49] = 5, 11
    struct.pack_into('<%dH' % len(p1), b, 1042, *p1)
    struct.pack_into('<%dH' % len(p2), b, 7876, *p2)
    return bytes(b)


def sealed(record):
    """The replay image: the record with its seal at 14710-14713."""
    b = bytearray(record)
    b[14710], b[14711] = 0, 0xFF
    s = sum(b[:14712]) & 0xFF
    b[14710], b[14711] = s, 255 - s
    p = sum(v if i % 2 == 0 else 2 * v for i, v in enumerate(b[:14711])) & 0xFF
    b[14712], b[14713] = p, 255 - p
    return bytes(b)


def to_list(r):
    r.to_replay_mode()
    r.wait(lambda: r.sys()[4] == FILE_CHOOSE and r.sys()[1] == MODE_MAIN, 300, 'replay list')


def play_to_result(r, sym, check):
    """Loads the replay on slot 0, checks the playback's words, and goes on to the replay result
    through the pause's replay end."""
    to_list(r)
    r.press(CROSS, 30)
    r.press(CROSS, 0)
    r.wait(lambda: r.sys(78)[STATE] == 1, 3000, 'playback running')
    p1, p2 = decoded(P1_RUNS), decoded(P2_RUNS)
    frames = max(len(p1), len(p2))
    wrong = []
    for i in range(frames + 2):
        r.road.step(0)
        if not check:
            continue
        c = r.g.read(sym['Csw'], 40)
        got = (struct.unpack_from('<H', c, 0)[0], struct.unpack_from('<H', c, 20)[0])
        want = (p1[i] if i < len(p1) else 0, p2[i] if i < len(p2) else 0)
        if got != want and len(wrong) < 5:
            wrong.append((i, got, want))
    expect(not wrong, 'replayed words differ (frame, got, decoded): %s' % wrong)
    # The replay's end: its third item leads to the replay result.
    r.wait(lambda: r.g.read(sym['CS_Pause_Work'], 3) == bytes([1, 1, 1]), 300, "the replay's end page")
    for _ in range(20):
        r.road.step(0)
    for _ in range(2):
        r.press(DOWN, 10)
    r.press(CROSS, 0)
    r.wait(lambda: r.sys(4)[GAME_MAIN_STEP] == REPLAY_RESAVE and r.sys()[4] == 2, 600, 'replay result menu')


def copy_to_slot1(r):
    r.press(DOWN, 10)
    r.press(CROSS, 0)
    r.wait(lambda: r.sys(6)[5] == SAVE_CHOOSE, 600, 'the copy list')
    r.press(DOWN, 12)
    r.press(CROSS, 12)
    expect(r.sys(6)[5] == SAVE_QUESTION, 'no save question (save step %d)' % r.sys(6)[5])
    r.press(RIGHT, 12)
    r.press(CROSS, 0)


def copied(game, image, sym, work):
    data = replay_record()
    save = os.path.join(work, 'copy-save')
    os.makedirs(save)
    open(os.path.join(save, 'replay0.sav'), 'wb').write(sealed(data))
    r = Run(game, image, work, 'copy', sym, 'file')
    try:
        play_to_result(r, sym, True)
        copy_to_slot1(r)
        r.wait(lambda: r.sys(6)[5] == SAVE_DONE, 300, 'the copy written')
        played = r.g.read(sym['ReplayWork'], RECORD_SIZE)
        path = os.path.join(save, 'replay1.sav')
        expect(os.path.exists(path), 'no replay1.sav')
        expect(open(path, 'rb').read() == sealed(played), 'replay1.sav is not the played record with its seal')
        expect(played[:14710] == data[:14710], 'the played record is not the loaded one')
    finally:
        r.end()
    r = Run(game, image, work, 'copy', sym, 'file')
    try:
        to_list(r)
        expect(r.byte('gr_data_num') == 2, '%d replays listed, not 2' % r.byte('gr_data_num'))
    finally:
        r.end()


class KilledRun(Run):
    def __init__(self, game, image, work, tag, sym, temp):
        self.sym = sym
        strace = ['strace', '-f', '-qq', '-o', '/dev/null', '-P', temp, '-e', 'trace=write,writev,pwrite64',
                  '-e', 'inject=write,writev,pwrite64:signal=KILL']
        self.g = Game(game, image, work, tag, 6000, extra_env={'PORT_SAVE_FLOW': 'file'}, prefix=strace)
        self.road = Road(self.g, sym)


def killed(game, image, sym, work):
    save = os.path.join(work, 'kill-save')
    os.makedirs(save)
    first = sealed(replay_record())
    open(os.path.join(save, 'replay0.sav'), 'wb').write(first)
    r = KilledRun(game, image, work, 'kill', sym, os.path.join(save, 'replay1.sav.tmp'))
    try:
        play_to_result(r, sym, False)
        copy_to_slot1(r)
        for _ in range(200):
            r.road.step(0)
    except EOFError:
        pass
    finally:
        try:
            r.g.end()
        except (BrokenPipeError, EOFError):
            pass
    code = r.g.proc.returncode
    expect(code in (-9, 137), 'the kill did not fall (exit %s)' % code)
    path = os.path.join(save, 'replay1.sav')
    expect(not os.path.exists(path) or len(open(path, 'rb').read()) == RECORD_SIZE,
           'the kill left a part of replay1.sav')
    expect(open(os.path.join(save, 'replay0.sav'), 'rb').read() == first, 'replay0.sav changed')


# The replay's patch copy (record bytes 500-1011): version 1.5 and three fighter changes at the
# last byte of character 0's sprite file (its palette bank's end, which nothing but a colour
# reads): a kind-1 record for character 0, one for fighter 9 (not in the fight) and one of kind
# 3, one byte before.
PATCH_COPY = 500
PATCH_FIRST_DATA = 0x200000        # a side's loaded data from its share of the free work area
SIDE_SHARE = 0x180000
VERSION_BOX = (480, 100, 600, 125)  # the version line at x 490, y 110, in the game's 640 x 448


def patch_offset():
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
    import make_synth_fighters
    return len(make_synth_fighters.sheet_file(0)) - 1


def patch_copy(offset, value):
    records = [(1, 0, value, offset), (1, 9, value, offset), (3, 0, value, offset - 1)]
    b = struct.pack('>HBB', 4 + 6 * len(records), 1, 5)
    for kind, number, v, at in records:
        b += bytes([kind, number, v]) + at.to_bytes(3, 'big')
    return b


def fight_bytes(r, sym, offset):
    """Character 0's bytes at OFFSET - 1 and OFFSET and character 1's at OFFSET, once the
    playback runs, and a shot of the fight some frames on."""
    to_list(r)
    r.press(CROSS, 30)
    r.press(CROSS, 0)
    r.wait(lambda: r.sys(78)[STATE] == 1, 3000, 'playback running')
    free = struct.unpack('<I', r.g.read(sym['RAM_FREE_WORK_START'], 4))[0]
    first, second = free + PATCH_FIRST_DATA, free + SIDE_SHARE + PATCH_FIRST_DATA
    got = (r.g.read(first + offset - 1, 2), r.g.read(second + offset, 1)[0])
    px = kept_shot(r.g, r.work, lambda: r.road.step(0), SHOTS, 40, 'fight_%s.ppm' % r.tag)
    return got[0][0], got[0][1], got[1], px, r.g.frame


def box_pixels(path):
    w, h, px = read_ppm(path)
    x0, y0, x1, y1 = (VERSION_BOX[0] * w // 640, VERSION_BOX[1] * h // 448, VERSION_BOX[2] * w // 640,
                      VERSION_BOX[3] * h // 448)
    return [px[3 * (y * w + x):3 * (y * w + x) + 3] for y in range(y0, y1) for x in range(x0, x1)]


def patched(game, image, sym, work):
    offset = patch_offset()
    runs = {}
    for tag in ('plain', 'patched'):
        record = bytearray(replay_record())
        if tag == 'patched':
            value = runs['plain'][1] ^ 0x5A
            copy = patch_copy(offset, value)
            record[PATCH_COPY:PATCH_COPY + len(copy)] = copy
        save = os.path.join(work, tag + '-save')
        os.makedirs(save)
        open(os.path.join(save, 'replay0.sav'), 'wb').write(sealed(bytes(record)))
        r = Run(game, image, work, tag, sym, 'file', SHOTS)
        r.tag = tag
        try:
            runs[tag] = fight_bytes(r, sym, offset)
        finally:
            r.end()
    plain, new = runs['plain'], runs['patched']
    expect(plain[4] == new[4], 'the two shots are of frames %d and %d' % (plain[4], new[4]))
    expect(new[1] == plain[1] ^ 0x5A, "character 0's byte is %d, not the patch's %d" % (new[1], plain[1] ^ 0x5A))
    expect(new[0] == plain[0], "the kind-3 record changed character 0's byte %d to %d" % (plain[0], new[0]))
    expect(new[2] == plain[2], "character 1's byte changed from %d to %d" % (plain[2], new[2]))
    a = box_pixels(os.path.join(work, 'fight_plain.ppm'))
    b = box_pixels(os.path.join(work, 'fight_patched.ppm'))
    changed = sum(1 for p, q in zip(a, b) if p != q)
    expect(changed >= 20, 'the version line changed %d pixels at x 490, y 110' % changed)


if __name__ == '__main__':
    if len(sys.argv) > 1 and sys.argv[1] == 'patch':
        del sys.argv[1]
        sys.exit(run_cases((patched,), __doc__))
    sys.exit(run_cases((copied, killed), __doc__))

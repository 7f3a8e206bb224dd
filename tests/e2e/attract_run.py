#!/usr/bin/env python3
"""Whole-program runs of the attract cycle on the synthetic disc, read back from the state-hash
table (the first four bytes of the system record each frame: mode, step, sub-step, +3).

    attract_run.py boot GAME IMAGE WORKDIR     the boot chain, the cycle, a start press to the title
    attract_run.py menus GAME IMAGE WORKDIR    past the title: a second press hands over to mode 3,
                                               the mode select, which loads its sets cleanly and
                                               runs to its list and the frame limit
    attract_run.py ranking GAME IMAGE WORKDIR  no press: the cycle's first ranking runs its four
                                               steps and hands over to the advertisement demo
    attract_run.py logo GAME IMAGE WORKDIR MAP past the title: RAM dumps of two title frames show
                                               the logo's objects placed, its turning pieces
                                               0.6 degrees on, above 360 and at most 720
"""
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import synth_registry  # noqa: E402

FIRST_PRESS = 400
SECOND_PRESS = 500


class Failure(Exception):
    pass


def expect(cond, what, out=''):
    if not cond:
        raise Failure(what + ('\n--- output\n' + out[-4000:] if out else ''))


def run(game, image, work, extra):
    env = {k: os.environ[k] for k in ('PATH', 'HOME') if k in os.environ}
    table = os.path.join(work, 'state.csv')
    if os.path.exists(table):
        os.remove(table)
    env.update({'PORT_DISC_IMAGE': image, 'PORT_HEADLESS': '1', 'PORT_NO_DIALOG': '1', 'PORT_NO_PACE': '1',
                'PORT_FIXED_CLOCK': '1', 'PORT_SAVE_FLOW': 'file', 'PORT_SAVE_DIR': os.path.join(work, 'save'),
                'PORT_BOOT_FRAMES': '600', 'PORT_BOOT_STATE_HASH': table})
    env.update(extra)
    p = subprocess.run([game], env=env, cwd=work, capture_output=True, timeout=300)
    out = p.stdout.decode('utf-8', 'replace') + p.stderr.decode('utf-8', 'replace')
    states = []
    for line in open(table).read().splitlines()[1:]:
        cols = line.split(',')
        word = int(cols[2], 16)
        states.append((int(cols[0]), word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF))
    return p.returncode, out, states


def step_runs(states):
    """(step, frames) of the attract cycle, in order, from the first frame of mode 1."""
    runs = []
    for _, mode, step, _ in states:
        if mode != 1:
            if runs:
                break
            continue
        if runs and runs[-1][0] == step:
            runs[-1][1] += 1
        else:
            runs.append([step, 1])
    return runs


def check_boot(game, image, work):
    rc, out, states = run(game, image, work, {'PORT_BOOT_PAD': '%d:8:1' % FIRST_PRESS})
    expect(rc == 0, 'exit %d' % rc, out)
    expect(not re.search(r'hole main_loop_jmp__50', out), 'the main loop still has a hole', out)
    runs = step_runs(states)
    # The boot chain, the still picture's 1 + 300 frames, then the cycle's reset and a ranking.
    expect([r[0] for r in runs[:8]] == [0, 6, 11, 7, 8, 9, 0, 1], 'steps %r' % runs[:9])
    expect([r[1] for r in runs[:7]] == [1, 1, 1, 1, 1, 301, 1], 'step lengths %r' % runs[:9])
    # The press moves the cycle to the title, whose first frame is the title-entry check.
    m = re.search(r'^\[boot\] frame (\d+) title entry \(demo_wait00\): Sys [0-9a-f]{16} Psw [0-9a-f]{16}$', out, re.M)
    expect(m and int(m.group(1)) == FIRST_PRESS + 1, 'the title entry after the press', out)
    expect(runs[-1][0] == 5, 'the last step %r' % runs[-3:])


def check_menus(game, image, work):
    rc, out, states = run(game, image, work, {'PORT_BOOT_PAST_TITLE': '1',
                                               'PORT_BOOT_PAD': '%d:8:1,%d:8:1' % (FIRST_PRESS, SECOND_PRESS)})
    expect(rc == 1, 'exit %d (the frame limit)' % rc, out)
    leaving = [s for s in states if s[1:4] == (1, 5, 2)]
    expect(len(leaving) == 11, '%d frames of the title fade-out' % len(leaving))
    after = [s for s in states if s[0] == leaving[-1][0] + 1]
    expect(after and after[0][1:3] == (3, 0), 'mode 3 after the fade-out: %r' % after)
    # The menus' cell is built: mode 3 runs from then on, never a hole of the scene table.
    expect(not re.search(r'^\[boot\] frame \d+ hole main_loop_jmp__50$', out, re.M), 'the menus\' cell is a hole', out)
    expect(after[0][0] == SECOND_PRESS + 12, 'the menus after 11 frames: %r' % after)
    expect(all(s[1] == 3 for s in states if s[0] >= after[0][0]), 'the run leaves the menus', out)
    # The mode select's set-up loads its scene set and the presentation set from the disc: every
    # stream expands, every entry reads, every material finds its texture and every tree fits.
    for fault in (r'Meltw: damaged stream', r'^\[load\] ', r'^AR_set_(material|model|effect_model): '):
        expect(not re.search(fault, out, re.M), 'the mode select\'s loads report /%s/' % fault, out)
    # Its set-up then fades in for 40 frames and the mode list takes over.
    steps = [(s[0], s[2]) for s in states if s[1] == 3]
    fade = [f for f, step in steps if step == 2]
    listing = [f for f, step in steps if step == 3]
    expect(len(fade) == 40 and listing and listing[0] == fade[-1] + 1,
           'the mode select\'s fade-in then its list: %r' % steps[:4], out)


# The ranking's frames with no new entry: set-up, 13 row periods less 31 frames, the pause of 121,
# the hold of 780 and the hand-back.
RANKING_FRAMES = 1 + 385 + 121 + 780 + 1


def ranking_steps(states):
    """(ranking step, frames) while the cycle is at its step 1, in order."""
    runs = []
    for _, mode, step, sub in states:
        if mode != 1 or step != 1:
            if runs:
                break
            continue
        if runs and runs[-1][0] == sub:
            runs[-1][1] += 1
        else:
            runs.append([sub, 1])
    return runs


def check_ranking(game, image, work):
    rc, out, states = run(game, image, work, {'PORT_BOOT_FRAMES': '1700'})
    expect(rc == 1, 'exit %d (the frame limit)' % rc, out)
    for step in range(4):
        expect(not re.search(r'hole rank_demo0%d\b' % step, out), 'the ranking step %d is a hole' % step, out)
    runs = step_runs(states)
    expect([r[0] for r in runs[:9]] == [0, 6, 11, 7, 8, 9, 0, 1, 2], 'steps %r' % runs[:10])
    # The state row's third byte is the cycle's sub-step, the ranking step (+2).
    expect(runs[7][1] == RANKING_FRAMES, 'the ranking took %d frames, not %d' % (runs[7][1], RANKING_FRAMES))
    steps = ranking_steps(states)
    expect([r[0] for r in steps] == [0, 1, 2, 3], 'the ranking steps %r' % steps)
    expect([r[1] for r in steps] == [1, 385 + 121, 780, 1], 'the ranking steps\' lengths %r' % steps)
    for fault in (r'Meltw: damaged stream', r'^\[load\] ', r'^AR_set_(material|model|effect_model): '):
        expect(not re.search(fault, out, re.M), 'the ranking\'s loads report /%s/' % fault, out)


REGION_START = 3655552
LOGO_FRAMES = (450, 451)


def logo_objects(ram, symbols):
    """The works of lists 0 and 1 as (type +32, spin flag +152, y angle +128, shown +2)."""
    def word(address, fmt='<I'):
        return struct.unpack_from(fmt, ram, address - REGION_START)[0]
    top = symbols['Work_chain_top'][1]
    found = []
    for lst in (0, 1):
        a, seen = word(top + 4 * lst), 0
        while a != 0 and seen < 300:
            found.append((ram[a - REGION_START + 32], word(a + 152), word(a + 128, '<f'), ram[a - REGION_START + 2]))
            a, seen = word(a + 12), seen + 1
    return found


def check_logo(game, image, work, map_path):
    prefix = os.path.join(work, 'logo')
    rc, out, _ = run(game, image, work, {'PORT_BOOT_PAST_TITLE': '1', 'PORT_BOOT_FRAMES': '460',
                                         'PORT_BOOT_PAD': '%d:8:1' % FIRST_PRESS, 'PORT_BOOT_RAMDUMP': prefix,
                                         'PORT_BOOT_RAMDUMP_FRAMES': ','.join(str(f) for f in LOGO_FRAMES)})
    expect(rc == 1, 'exit %d (the frame limit)' % rc, out)
    expect(not re.search(r'hole dm15_00_00\b', out), 'the logo\'s move routine is a hole', out)
    symbols = synth_registry.read_map(map_path)
    dumps = [logo_objects(open('%s_%d.ram' % (prefix, f), 'rb').read(), symbols) for f in LOGO_FRAMES]
    # The disc's logo: one object of each type 0-7 (the variant flag set at start-up erases type
    # 5); the odd types turn.
    types = sorted(t for t, _, _, shown in dumps[0] if shown)
    expect(types == [0, 1, 2, 3, 4, 6, 7], 'the logo objects shown: types %r' % types)
    turning = [(a, b) for (_, spin, a, _), (_, _, b, _) in zip(dumps[0], dumps[1]) if spin]
    expect(len(turning) == 3, '%d turning pieces, not 3' % len(turning))
    for a, b in turning:
        expect(360.0 < a <= 720.0 and 360.0 < b <= 720.0, 'y angles %r, %r outside 360..720' % (a, b))
        expect(abs((a - b) % 360.0 - 0.6) < 1e-3, 'a turn of %r to %r is not 0.6 degrees' % (a, b))


def main(argv):
    checks = {'boot': check_boot, 'menus': check_menus, 'ranking': check_ranking, 'logo': check_logo}
    if len(argv) != (6 if argv[1:2] == ['logo'] else 5) or argv[1] not in checks:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(argv[4], exist_ok=True)
    try:
        checks[argv[1]](*argv[2:])
    except Failure as e:
        print('FAIL ' + str(e))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

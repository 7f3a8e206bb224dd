#!/usr/bin/env python3
"""Whole-program checks of the frame loop's diagnostics that need several runs or files.

    frame_loop_checks.py title TEST_MODULE WORKDIR
    frame_loop_checks.py dumps GAME IMAGE WORKDIR
    frame_loop_checks.py hash_dump TEST_MODULE WORKDIR
    frame_loop_checks.py adapters GAME IMAGE WORKDIR
    frame_loop_checks.py wall GAME IMAGE WORKDIR
    frame_loop_checks.py scene_start GAME IMAGE WORKDIR

Hashes are recomputed here from the files the runs write, independently of the module.
"""
import os
import re
import subprocess
import sys

REGION_START = 3655552
REGION_SIZE = 2026368
SYS_AT = 0x49D370
KRND1_AT = 4138112
KRND0_AT = 4138116


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def run(cmd, env, cwd=None):
    base = {k: os.environ[k] for k in ('PATH', 'HOME') if k in os.environ}
    base.update(env)
    p = subprocess.run(cmd, env=base, cwd=cwd, capture_output=True, timeout=120)
    return p.returncode, p.stdout.decode('utf-8', 'replace'), p.stderr.decode('utf-8', 'replace')


class Failure(Exception):
    pass


def expect(cond, what, out=''):
    if not cond:
        raise Failure(what + ('\n--- output\n' + out if out else ''))


def check_title(module, work):
    dump = os.path.join(work, 'title_dump.txt')
    env = {'PORT_HEADLESS': '1', 'PORT_BOOT_DUMP': dump}
    rc, out, err = run([module, 'title_entry'], env)
    expect(rc == 0, 'title entry without a capture exits %d' % rc, out + err)
    m = re.search(r'^\[boot\] frame 0 title entry \(demo_wait00\): Sys ([0-9a-f]{16}) Psw ([0-9a-f]{16})$', out, re.M)
    expect(m, 'no title-entry line', out)
    expect(re.search(r'^\[boot\] stopped at frame 0 \(title entry\); \d+ holes reached:$', out, re.M), 'no report', out)
    expect('returned' not in out, 'the check returned to the game', out)
    text = open(dump).read()
    dm = re.fullmatch(r'sys_hex=([0-9a-f]{1032})\npsw_hex=([0-9a-f]{160})\n', text)
    expect(dm, 'dump file layout: %r' % text[:80])
    sys_hash = fnv1a64(bytes.fromhex(dm.group(1)))
    psw_hash = fnv1a64(bytes.fromhex(dm.group(2)))
    expect(int(m.group(1), 16) == sys_hash and int(m.group(2), 16) == psw_hash, 'printed hashes differ from the dump')

    cap = os.path.join(work, 'capture.txt')
    env = {'PORT_HEADLESS': '1'}
    # Upper-case digits read alike; a near-miss name and a blank before "=" are not the name; a
    # value hidden past 4,095 characters of one line is not a line of its own.
    long_line = 'x' * 4095 + 'sys_hash=%016x\n' % (sys_hash ^ 1)
    with open(cap, 'w') as f:
        f.write(long_line + 'sys_hashes=0\nsys_hash =0\nsys_hash=%016X\npsw_hash=%016x\n' % (sys_hash, psw_hash ^ 1))
    rc, out, err = run([module, 'title_entry', cap], env)
    expect(rc == 0, 'capture run exits %d' % rc, out + err)
    want = '[boot] guest P70 hashes: Sys %016x match, Psw %016x DIFFER' % (sys_hash, psw_hash ^ 1)
    expect(want in out, 'expected %r' % want, out)

    for name, content in (('missing', 'sys_hash=%016x\n' % sys_hash),
                          ('not_hex', 'sys_hash=%016x\npsw_hash=zz12\n' % sys_hash),
                          ('too_long', 'sys_hash=%016x\npsw_hash=%s\n' % (sys_hash, '1' * 17))):
        path = os.path.join(work, 'capture_%s.txt' % name)
        with open(path, 'w') as f:
            f.write(content)
        rc, out, err = run([module, 'title_entry', path], env)
        expect(rc == 2 and 'vexa_game: %s has no sys_hash/psw_hash\n' % path in err,
               '%s capture: exit %d' % (name, rc), out + err)
    rc, out, err = run([module, 'title_entry', os.path.join(work, 'no_such_capture')], env)
    expect(rc == 2 and 'vexa_game: cannot open %s/no_such_capture\n' % work in err, 'unopenable capture', out + err)


def check_dumps(game, image, work):
    prefix = os.path.join(work, 'out')
    table = os.path.join(work, 'hashes.csv')
    env = {'PORT_DISC_IMAGE': image, 'PORT_BOOT_PAST_TITLE': '1', 'PORT_BOOT_FRAMES': '12', 'PORT_NO_PACE': '1',
           'PORT_BOOT_RAMDUMP': prefix, 'PORT_BOOT_RAMDUMP_FRAMES': '1,junk,,10', 'PORT_BOOT_STATE_HASH': table,
           'PORT_BOOT_SHOTS': '0,2'}
    rc, out, err = run([game], env, cwd=work)
    expect(rc == 1, 'exit %d' % rc, out + err)
    for tag in ('init', '1', '10'):
        expect(os.path.getsize('%s_%s.ram' % (prefix, tag)) == REGION_SIZE, 'size of %s' % tag)
    expect(not os.path.exists(prefix + '_2.ram'), 'a dump of an unlisted frame')
    # Shots at flip counts 0 and 2: a P6 header and three bytes a pixel.
    # Without a framebuffer of a frame's size there is nothing to write, and the run says so.
    for n in (0, 2):
        path = os.path.join(work, 'shot_%04d.ppm' % n)
        if os.path.exists(path):
            shot = open(path, 'rb').read()
            sm = re.match(rb'P6\n(\d+) (\d+)\n255\n', shot)
            expect(sm and len(shot) == sm.end() + int(sm.group(1)) * int(sm.group(2)) * 3, 'shot %d' % n)
        else:
            expect(re.search(r'^\[boot\] shot_%04d\.ppm: no -?\d+ x -?\d+ framebuffer to write$' % n, err, re.M),
                   'no shot %d and no word why' % n, err)
    expect(not os.path.exists(os.path.join(work, 'shot_0001.ppm')), 'a shot of an unlisted frame')
    shadows = open(prefix + '_shadows.txt').read().splitlines()
    expect(shadows and all(re.fullmatch(r'[0-9a-f]+ [0-9a-f]+ [0-9a-f]+', s) for s in shadows), 'shadow lines')
    expect(shadows[0].startswith('49d370 204 '), 'SystemWork shadow line: %r' % shadows[0])
    lines = open(table).read().splitlines()
    expect(lines[0] == 'flip,sys_ptr,sys_mode,fight_nodes,sys_hash,plw0_hash,plw1_hash,frame_hash', 'header')
    expect(len(lines) == 13, '%d state-hash lines for 12 frames' % (len(lines) - 1))
    for flip in (1, 10):
        cols = lines[flip].split(',')
        expect(cols[0] == str(flip) and cols[1] == '0049d370' and cols[7] == '-', 'line %d: %r' % (flip, lines[flip]))
        ram = open('%s_%d.ram' % (prefix, flip), 'rb').read()
        sys_bytes = ram[SYS_AT - REGION_START:SYS_AT - REGION_START + 346]
        expect(int(cols[4], 16) == fnv1a64(sys_bytes), 'sys_hash of frame %d' % flip)
        expect(int(cols[2], 16) == int.from_bytes(sys_bytes[:4], 'little'), 'sys_mode of frame %d' % flip)


def check_scene_start(game, image, work):
    # The scene machine's two start-up frames, then the attract cycle's cell of the main loop.
    prefix = os.path.join(work, 'out')
    frames = range(1, 7)
    env = {'PORT_DISC_IMAGE': image, 'PORT_BOOT_PAST_TITLE': '1', 'PORT_BOOT_FRAMES': '8', 'PORT_NO_PACE': '1',
           'PORT_SAVE_DIR': os.path.join(work, 'save'), 'PORT_BOOT_RAMDUMP': prefix,
           'PORT_BOOT_RAMDUMP_FRAMES': ','.join(str(f) for f in frames)}
    rc, out, err = run([game], env, cwd=work)
    expect(rc == 1, 'exit %d' % rc, out + err)
    state = {}
    for f in frames:
        path = '%s_%d.ram' % (prefix, f)
        ram = open(path, 'rb').read()
        os.remove(path)
        sys_bytes = ram[SYS_AT - REGION_START:SYS_AT - REGION_START + 64]
        state[f] = (sys_bytes[0], sys_bytes[1], sys_bytes[2], sys_bytes[48], ram[KRND1_AT - REGION_START],
                    ram[KRND0_AT - REGION_START])
    first = [f for f in frames if state[f][1] == 1]
    expect(first, 'no frame leaves Sys+1 = 1: %r' % state)
    k = first[0]
    expect(state[k][4:] == (195, 1), 'Krnd1, Krnd0 after the first start-up frame: %r' % (state[k],))
    expect(k + 1 in state and state[k + 1][:4] == (1, 0, 0, 64), 'the second start-up frame: %r' % (state.get(k + 1),))
    # The frame after the second the attract cycle's first step runs: it resumes at +39 = 6.
    expect(k + 2 in state and state[k + 2][:4] == (1, 6, 0, 64), 'the attract cycle after the start-up: %r'
           % (state.get(k + 2),), out)
    expect(not re.search(r'^\[boot\] frame \d+ hole main_loop_jmp__50$', out, re.M), 'a main loop hole', out)


def check_hash_dump(module, work):
    # A system record full of bytes, so the hash and the dump's copy of it really are compared.
    prefix = os.path.join(work, 'scenario')
    table = os.path.join(work, 'scenario.csv')
    env = {'PORT_HEADLESS': '1', 'PORT_BOOT_RAMDUMP': prefix, 'PORT_BOOT_RAMDUMP_FRAMES': '5'}
    rc, out, err = run([module, 'state_hash_dump', table], env)
    expect(rc == 0, 'exit %d' % rc, out + err)
    cols = open(table).read().split(',')
    ram = open(prefix + '_5.ram', 'rb').read()
    sys_bytes = ram[SYS_AT - REGION_START:SYS_AT - REGION_START + 346]
    expect(sys_bytes[:8] == bytes((i * 7 + 3) & 0xFF for i in range(8)), 'the dump holds the port copy of SystemWork')
    expect(cols[0] == '5' and int(cols[4], 16) == fnv1a64(sys_bytes), 'line %r' % cols)
    expect(int(cols[2], 16) == int.from_bytes(sys_bytes[:4], 'little'), 'sys_mode')


def check_adapters(game, image, work):
    log = os.path.join(work, 'adapters.txt')
    env = {'PORT_DISC_IMAGE': image, 'PORT_BOOT_PAST_TITLE': '1', 'PORT_BOOT_FRAMES': '3', 'PORT_NO_PACE': '1',
           'PORT_BOOT_ADAPTERS': log}
    rc, out, err = run([game], env)
    expect(rc == 1, 'exit %d' % rc, out + err)
    names = ['CS_InitLoad', 'SysTransReset', 'Main_Loop', 'sdSoundServerN', 'GameTrans', 'SysTrans', 'Reload_set',
             'LoadTask']
    got = open(log).read()
    lines = got.splitlines()
    # The game's own routines log their adapters among the loop's: the loop's must come in frame
    # order, and no adapter may log its first use twice.
    expect(all(re.fullmatch(r'0 \S+', line) for line in lines), 'adapter log:\n' + got)
    expect(len(set(lines)) == len(lines), 'an adapter logged twice:\n' + got)
    loop = [line for line in lines if line in {'0 %s__as__i32' % n for n in names}]
    expect(loop == ['0 %s__as__i32' % n for n in names], 'adapter log:\n' + got)


def check_wall(game, image, work):
    series = os.path.join(work, 'series.txt')
    env = {'PORT_DISC_IMAGE': image, 'PORT_BOOT_PAST_TITLE': '1', 'PORT_BOOT_FRAMES': '3000', 'PORT_NO_PACE': '1',
           'PORT_BOOT_TIMING': '1', 'PORT_BOOT_TIMING_FROM': '100', 'PORT_SAVE_DIR': work,
           'PORT_BOOT_TIMING_SERIES': series}
    rc, out, err = run([game], env)
    expect(rc == 1, 'exit %d' % rc, out + err)
    expect(re.search(r'^\[boot\] timing: 1024 frames, ', out, re.M), 'samples stop at 1,024', out)
    m = re.search(r'^\[boot\] timing: wall ([0-9.]+) ms from frame 100 \(([0-9.]+) ms a frame', out, re.M)
    expect(m, 'no wall line', out)
    wall, each = float(m.group(1)), float(m.group(2))
    expect(abs(each - wall / 2899) <= 0.0005 + wall / 2899 * 0.01, 'wall %s over 2,899 frames is not %s a frame' % (wall, each))
    # The series holds the same samples as the report, in frame order from the first counted frame.
    with open(series) as f:
        rows = [line.split() for line in f]
    expect([int(r[0]) for r in rows] == list(range(101, 1125)), 'series frames are not 101..1124', str(rows[:3]))
    ms = sorted(float(r[1]) for r in rows)
    m = re.search(r'^\[boot\] timing: 1024 frames, [0-9.]+ ms total, ms of work a frame median ([0-9.]+) ', out, re.M)
    expect(m and abs(ms[512] - float(m.group(1))) <= 0.00011, 'series median %s is not the report\'s' % ms[512], out)


def main(argv):
    checks = {'wall': check_wall, 'title': check_title, 'dumps': check_dumps, 'hash_dump': check_hash_dump, 'adapters': check_adapters,
              'scene_start': check_scene_start}
    if len(argv) < 3 or argv[1] not in checks:
        sys.stderr.write(__doc__)
        return 2
    work = argv[-1]
    os.makedirs(work, exist_ok=True)
    try:
        checks[argv[1]](*argv[2:])
    except Failure as e:
        print('FAILED:', e)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

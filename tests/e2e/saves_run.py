#!/usr/bin/env python3
"""Whole-program runs of the boot load with saves in host files, on the synthetic disc, read back
from the save folder, standard error (PORT_SAVE_LOG=1) and a memory dump after the boot load.

    saves_run.py boot GAME IMAGE MAP WORKDIR     empty folder, second boot, an option changed by
                                                 the seal oracle, damaged files kept aside
    saves_run.py kept GAME IMAGE MAP WORKDIR     damaged files kept past .bad99 and, past
                                                 .bad999, over the oldest copy; a folder in
                                                 system.sav's place named so when the write fails
    saves_run.py disks GAME IMAGE MAP WORKDIR    the save folder on a full and on a read-only
                                                 disk: the failed write says which (exit 77,
                                                 skipped, without a mount namespace)
    saves_run.py kill GAME IMAGE MAP WORKDIR     SIGKILL at each write, fsync and rename of
                                                 system.sav.tmp; the next boot ends valid

The seal oracle is the synthetic disc's own (tools/make_save_data.py), not the game's code.
"""
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
import make_save_data  # noqa: E402
import synth_registry  # noqa: E402
from hole_lines import index_holes  # noqa: E402

FRAMES = 30
REGION = 3655552
SIZE = make_save_data.SIZES[0]
# Routines of the save code: a hole under one of these names means the boot reached a piece of
# it that is not there.
OWN = re.compile(r'^\[boot\] frame \d+ hole (port_save_\w+|AutoSave\w*|auto_load\w*|auto_save\w*|'
                 r'auto_mes_disp|yes_no_check|next_auto_load|make_savedata|anal_vms_image|bup\w+|Vms_\w+|'
                 r'save_reset_dialog|psw_bit[45]_ck|mc_data_size|anon_20[1-7]\w*|anon_18(1[89]|2[0-5]))$', re.M)


class Failure(Exception):
    pass


def expect(cond, what, out=''):
    if not cond:
        raise Failure(what + ('\n--- output\n' + out[-4000:] if out else ''))


class Runner:
    def __init__(self, game, image, symbols, work):
        self.game, self.image, self.work = game, image, work
        self.options = symbols['CS_Option_Work'][1] - REGION
        self.save = os.path.join(work, 'save')
        self.file = os.path.join(self.save, 'system.sav')

    def env(self, extra=None):
        env = {k: os.environ[k] for k in ('PATH', 'HOME') if k in os.environ}
        env.update({'PORT_DISC_IMAGE': self.image, 'PORT_HEADLESS': '1', 'PORT_NO_DIALOG': '1',
                    'PORT_NO_PACE': '1', 'PORT_FIXED_CLOCK': '1', 'PORT_SAVE_FLOW': 'file',
                    'PORT_SAVE_DIR': self.save, 'PORT_SAVE_LOG': '1', 'PORT_BOOT_FRAMES': str(FRAMES),
                    'PORT_BOOT_RAMDUMP': os.path.join(self.work, 'dump'),
                    'PORT_BOOT_RAMDUMP_FRAMES': str(FRAMES)})
        env.update(extra or {})
        return env

    def boot(self, prefix=()):
        dump = os.path.join(self.work, 'dump_%d.ram' % FRAMES)
        if os.path.exists(dump):
            os.remove(dump)
        p = subprocess.run(list(prefix) + [self.game], env=self.env(), cwd=self.work, capture_output=True,
                           timeout=300)
        out = p.stdout.decode('utf-8', 'replace')
        err = p.stderr.decode('utf-8', 'replace')
        options = None
        if os.path.exists(dump):
            with open(dump, 'rb') as f:
                f.seek(self.options)
                options = f.read(128)
        return p.returncode, out, err, options

    def checked_boot(self):
        code, out, err, options = self.boot()
        both = out + err
        expect(code in (0, 1), 'boot ended with %d' % code, both)
        expect(not OWN.search(out), 'a hole names a routine of the save code', both)
        expect(not index_holes(out), 'index holes: %s' % index_holes(out), both)
        expect(options is not None, 'no memory dump after the boot load', both)
        return err, options

    def image_now(self):
        with open(self.file, 'rb') as f:
            return f.read()

    def fresh(self, contents=None):
        shutil.rmtree(self.save, ignore_errors=True)
        os.makedirs(self.save)
        if contents is not None:
            with open(self.file, 'wb') as f:
                f.write(contents)


SAVE_LINE = re.compile(r'^\[save\] save kind 0 -> 0 options ([0-9a-f]{256})$', re.M)
LOAD_LINE = re.compile(r'^\[save\] load kind 0 -> 0 options [0-9a-f]{256}$', re.M)


def valid_image(data, what):
    expect(len(data) == SIZE, '%s: %d bytes, not %d' % (what, len(data), SIZE))
    clear = make_save_data.check(data)
    expect(clear is not None, '%s: the seal oracle refuses it' % what)
    return clear


def boot_case(r):
    r.fresh()
    err, options = r.checked_boot()
    first = r.image_now()
    clear = valid_image(first, 'first system.sav')
    expect(int.from_bytes(clear[5016:5020], 'little') == 5, 'version is not 5')
    expect(clear[:128] == options, 'the file\'s options differ from the running ones', err)
    m = SAVE_LINE.search(err)
    expect(m is not None, 'no save line', err)
    expect(bytes.fromhex(m.group(1)) == options, 'the save line\'s options differ from the running ones', err)

    err, _ = r.checked_boot()
    expect(LOAD_LINE.search(err), 'the second boot did not load', err)
    expect(not SAVE_LINE.search(err), 'the second boot wrote', err)
    expect(r.image_now() == first, 'the second boot changed system.sav')

    # An option changed and resealed by the oracle shows in the next boot's memory.
    changed = bytearray(clear)
    changed[40] ^= 0x5A
    r.fresh(make_save_data.seal(bytes(changed)))
    err, options = r.checked_boot()
    expect(LOAD_LINE.search(err), 'the resealed file did not load', err)
    expect(options[40] == changed[40], 'the changed option byte is not in memory', err)

    damaged_line = re.compile(r'^\[save\] (.*/system\.sav): damaged \((short|failed check)\), kept as (.*)$', re.M)
    cases = [('flip', i) for i in (0, 100, 5016, 5020, 5021, 5022)] + [('cut', 1)]
    for how, i in cases:
        if how == 'flip':
            damaged = bytearray(first)
            damaged[i] ^= 0x01
            damaged = bytes(damaged)
        else:
            damaged = first[:-1]
        r.fresh(damaged)
        err, options = r.checked_boot()
        m = damaged_line.search(err)
        expect(m is not None, '%s %d: no damage line' % (how, i), err)
        expect(m.group(2) == ('short' if how == 'cut' else 'failed check'), '%s %d: wrong reason' % (how, i), err)
        expect(os.path.samefile(m.group(1), r.file) and m.group(3) == r.file + '.bad',
               '%s %d: the line names %s, %s' % (how, i, m.group(1), m.group(3)), err)
        with open(r.file + '.bad', 'rb') as f:
            expect(f.read() == damaged, '%s %d: the .bad copy differs from the damaged bytes' % (how, i))
        expect(r.image_now() == first, '%s %d: the new system.sav is not the first boot\'s defaults' % (how, i), err)
        expect(options == clear[:128], '%s %d: the running options are not the defaults' % (how, i), err)
        expect(not LOAD_LINE.search(err), '%s %d: a damaged file loaded' % (how, i), err)
        # A second boot on the same damaged bytes adds no copy.
        with open(r.file, 'wb') as f:
            f.write(damaged)
        r.checked_boot()
        expect(not os.path.exists(r.file + '.bad2'), '%s %d: a second copy of the same bytes' % (how, i))

    last = bytearray(first)
    last[5023] ^= 0xFF
    r.fresh(bytes(last))
    err, _ = r.checked_boot()
    expect(LOAD_LINE.search(err), 'byte 5023 alone was refused', err)
    expect(not damaged_line.search(err), 'byte 5023 alone was called damaged', err)


def kept_case(r):
    """Damaged files kept when the numbered copies run out, and a write's cause said."""
    r.fresh()
    r.checked_boot()
    good = r.image_now()

    def damaged(i):
        d = bytearray(good)
        d[100 + i] ^= 0x01
        return bytes(d)

    def fill(first, last, stamp=None):
        for i in range(first, last + 1):
            name = r.file + ('.bad' if i == 1 else '.bad%d' % i)
            with open(name, 'wb') as f:
                f.write(damaged(i)[:5000])
            if stamp is not None:
                os.utime(name, (stamp, stamp))

    # .bad to .bad99 taken: the damaged bytes go to .bad100, said so.
    r.fresh(damaged(1000))
    fill(1, 99)
    err, _ = r.checked_boot()
    copy = r.file + '.bad100'
    expect(re.search(r'^\[save\] .*/system\.sav: damaged \(failed check\), kept as .*/system\.sav\.bad100$', err, re.M),
           'no line naming system.sav.bad100', err)
    expect(os.path.exists(copy) and open(copy, 'rb').read() == damaged(1000), '.bad100 does not hold the damaged bytes')
    expect(r.image_now() == good, 'the boot did not go on with the defaults', err)

    # Every name up to .bad999 taken: the oldest copy (.bad500 by its time) is given up for them.
    r.fresh(damaged(1001))
    fill(1, 999, stamp=2000000000)
    os.utime(r.file + '.bad500', (1000000000, 1000000000))
    err, _ = r.checked_boot()
    m = re.search(r'^\[save\] .*/system\.sav: damaged \(failed check\), kept as (.*/system\.sav\.bad\d+): every name '
                  r'up to \.bad999 was taken, so the oldest copy, which that name held, is given up$', err, re.M)
    expect(m is not None, 'no line giving up the oldest copy', err)
    expect(m.group(1) == r.file + '.bad500', 'the line gives up %s, not the oldest' % m.group(1), err)
    expect(open(r.file + '.bad500', 'rb').read() == damaged(1001), '.bad500 does not hold the damaged bytes')
    expect(open(r.file + '.bad499', 'rb').read() == damaged(499)[:5000], 'another copy was given up too')
    expect(not os.path.exists(r.file + '.bad1000'), 'a copy past .bad999 was made')

    # A folder where system.sav belongs: the write says so and the folder stays.
    r.fresh()
    os.makedirs(os.path.join(r.file, 'inside'))
    code, out, err, _ = r.boot()
    expect(re.search(r'^\[save\] cannot write .*/system\.sav: it is a folder$', err, re.M),
           'no line naming system.sav a folder', out + err)
    expect(os.path.isdir(os.path.join(r.file, 'inside')), 'the folder in system.sav\'s place was touched')


SKIP = 77
MOUNT = 'mount -t tmpfs -o "$1" tmpfs "$0" && shift && exec "$@"'


def disks_case(r):
    """A save folder on a full disk and on a read-only one (tmpfs mounts of a namespace of the
    run's own): the failed write says which. Skipped where no such namespace can be made."""
    r.fresh()
    try:
        probe = subprocess.run(['unshare', '-rm', 'sh', '-c', MOUNT, r.save, 'size=4k', 'true'], capture_output=True)
        why = probe.stderr.decode('utf-8', 'replace').strip() if probe.returncode != 0 else None
    except OSError as e:
        why = str(e)
    if why is not None:
        print('skipped: no mount namespace here (%s)' % why)
        return SKIP
    for options, words in (('size=4k', 'no space left on the disk'), ('ro', 'the disk is read-only')):
        r.fresh()
        code, out, err, _ = r.boot(['unshare', '-rm', 'sh', '-c', MOUNT, r.save, options])
        expect(re.search(r'^\[save\] cannot write .*/system\.sav: %s$' % words, err, re.M),
               '%s: no line saying "%s"' % (options, words), out + err)
    return 0


def kill_case(r):
    # A known good image, then a damaged one that the boot keeps aside and replaces: the write
    # of the replacement is where the kills fall.
    r.fresh()
    r.checked_boot()
    good = r.image_now()
    damaged = bytearray(good)
    damaged[100] ^= 1
    damaged = bytes(damaged)
    temp = r.file + '.tmp'
    families = [('write', 'write,writev,pwrite64,pwritev'), ('fsync', 'fsync,fdatasync'),
                ('rename', 'rename,renameat,renameat2')]
    for name, calls in families:
        r.fresh(damaged)
        strace = ['strace', '-f', '-qq', '-o', '/dev/null', '-P', temp, '-e', 'trace=' + calls,
                  '-e', 'inject=%s:signal=KILL' % calls]
        code, out, err, _ = r.boot(strace)
        expect(code in (-9, 137), '%s: the kill did not fall (exit %d)' % (name, code), out + err)
        now = r.image_now() if os.path.exists(r.file) else None
        expect(now == damaged or (now is not None and make_save_data.check(now) is not None),
               '%s: the kill left neither the old bytes nor a whole image' % name)
        err, _ = r.checked_boot()
        expect(make_save_data.check(r.image_now()) is not None, '%s: the next boot did not end valid' % name, err)
        expect(not os.path.exists(temp), '%s: the stale temporary file was left' % name)


def main(argv):
    if len(argv) != 6 or argv[1] not in ('boot', 'kept', 'disks', 'kill'):
        print(__doc__)
        return 2
    _, case, game, image, symbols_map, work = argv
    os.makedirs(work, exist_ok=True)
    r = Runner(game, image, synth_registry.read_map(symbols_map), work)
    try:
        if {'boot': boot_case, 'kept': kept_case, 'disks': disks_case, 'kill': kill_case}[case](r) == SKIP:
            return SKIP
    except Failure as e:
        print('FAILED:', e)
        return 1
    print('saves %s ok' % case)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The mode select's models in the whole program on the synthetic disc, driven over the pad pipe:
start presses past the attract cycle and the title, then, on the mode list, work list 3 read
back from module memory against the objects the creation rules make from the tables in memory,
the cursor's pulse, the backdrop items of list 5, and the play-style panels of entry 0 sliding
in on a confirm and gone after a cancel.

With "exit" last, the player's EXIT GAME instead: SELECT on the mode list opens the exit box on NO,
right moves to YES, and the confirm ends the game by itself after the box's fade, with exit 0 and
the host's quit line.

    mode_models_run.py GAME IMAGE SYMBOL_MAP WORKDIR [exit]
"""
import os
import re
import shutil
import struct
import subprocess
import sys

from pad_pipe_run import Failure, expect, symbol_addresses

START, CROSS, CIRCLE = 0x8, 0x4000, 0x2000
SELECT, RIGHT = 0x1, 0x20
WORK_SIZE = 320


class Game:
    def __init__(self, game, image, work, extra_env=None):
        game, image, work = os.path.abspath(game), os.path.abspath(image), os.path.abspath(work)
        self.work = work
        base = os.path.join(work, 'pipe')
        os.mkfifo(base + '.in')
        os.mkfifo(base + '.out')
        env = {k: os.environ[k] for k in ('PATH', 'HOME') if k in os.environ}
        env.update({'PORT_HEADLESS': '1', 'PORT_NO_DIALOG': '1', 'PORT_DISC_IMAGE': image, 'PORT_BOOT_PAST_TITLE': '1',
                    'PORT_NO_PACE': '1', 'PORT_FIXED_CLOCK': '1', 'PORT_BOOT_FRAMES': '3000',
                    'PORT_STALL_SECONDS': '0', 'PORT_PAD_PIPE': base, 'PORT_SAVE_FLOW': 'file',
                    'PORT_SAVE_DIR': os.path.join(work, 'save')})
        env.update(extra_env or {})
        # The game's report goes to files: a pipe nobody reads before the fifos open would fill
        # with the boot report and stop the game.
        self.logs = [open(os.path.join(work, 'game.' + end), 'w+b') for end in ('out', 'err')]
        # In the work folder: the shots PORT_BOOT_SHOTS asks for land there.
        self.proc = subprocess.Popen([game], cwd=work, env=env, stdout=self.logs[0], stderr=self.logs[1])
        self.out = open(base + '.out', 'r')
        self.inp = open(base + '.in', 'w')
        hello = self.line()
        m = re.match(r'hello Sys=([0-9a-f]+) .* Work_chain_top=([0-9a-f]+)$', hello)
        expect(m, 'hello line %r' % hello)
        self.sys, self.chain_top = int(m.group(1), 16), int(m.group(2), 16)
        self.frame = int(self.line().split()[1])

    def line(self):
        line = self.out.readline()
        expect(line, 'the game ended early')
        return line.rstrip('\n')

    def read(self, address, size):
        self.inp.write('r %x %x\n' % (address, size))
        self.inp.flush()
        return bytes.fromhex(self.line())

    def play(self, word=0, frames=1):
        for _ in range(frames):
            self.inp.write('p %x 0\n' % word)
            self.inp.flush()
            self.frame = int(self.line().split()[1])

    def run_out(self, most):
        """Frames without a press until the game ends its pipe, at most MOST; how many it ran."""
        lived = 0
        while lived < most:
            try:
                self.inp.write('p 0 0\n')
                self.inp.flush()
            except BrokenPipeError:
                break
            line = self.out.readline()
            if not line:
                break
            self.frame = int(line.split()[1])
            lived += 1
        return lived

    def end(self):
        try:
            self.inp.write('q\n')
            self.inp.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=60)
        self.out.close()
        text = ''
        for log in self.logs:
            log.seek(0)
            text += log.read().decode('utf-8', 'replace')
            log.close()
        return text

    def to_mode_list(self):
        """Start presses until the mode select's list runs (mode 3, step 3), then 5 frames."""
        while True:
            mode, step = self.sys_bytes(0, 2)
            if mode == 3 and step == 3:
                break
            expect(self.frame < 2000, 'no mode list by frame %d (mode %d step %d)' % (self.frame, mode, step))
            self.play(START if self.frame % 50 == 0 and mode != 3 else 0)
        self.play(0, 5)

    def sys_bytes(self, offset, size):
        return self.read(self.sys + offset, size)

    def works(self, lst):
        """The works of a list from its head: (address, 320 bytes)."""
        out = []
        a = struct.unpack('<I', self.read(self.chain_top + 4 * lst, 4))[0]
        while a and len(out) < 300:
            w = self.read(a, WORK_SIZE)
            out.append((a, w))
            a = struct.unpack_from('<I', w, 12)[0]
        return out


def f32(w, offset):
    return struct.unpack_from('<f', w, offset)[0]


def fields(w):
    """(kind +35, part +136, +32, +33) of a model."""
    return (w[35], struct.unpack_from('<h', w, 136)[0], w[32], w[33])


def expected_models(records, enable, option13):
    out = [(r[0], r[1], r[2], r[3]) for r in records]
    out += [(1, 3, 0, 0), (2, 4, 0, 0), (3, 5, 0, 0), (4, 6, 0, 0)]
    if option13 == 0:
        out.append((0, 2, 0, 4))
    for e in enable:
        if e == 0xFF:
            break
        if e != 5:
            out.append((0, 2, 0, e))
    out.append((0, 13, 0, 5))
    return sorted(out)


def check(g, symbols):
    g.to_mode_list()

    records = g.read(symbols['menu_model_set00_tbl'], 15)
    records = [records[5 * i:5 * i + 5] for i in range(3)]
    enable = g.read(symbols['enable_mode_tbl'], 8)
    option13 = g.read(symbols['CS_Option_Work'] + 13, 1)[0]
    models = g.works(3)
    got = sorted(fields(w) for _, w in models)
    want = expected_models(records, enable, option13)
    expect(got == want, 'list 3 holds %s, the rules make %s' % (got, want))
    record = symbols['model_work'] + 64
    expect(all(struct.unpack_from('<I', w, 44)[0] == record for _, w in models), 'a model record other than +64')
    slots = {struct.unpack_from('<I', w, 16)[0] for _, w in models}
    expect(len(slots) == 1 and 0 not in slots, 'move slots %s' % slots)

    # The cursor's scale step changes sign every 60 frames.
    cursor = [a for a, w in models if w[35] == 1][0]
    signs, flips = [], []
    for _ in range(130):
        step = f32(g.read(cursor, WORK_SIZE), 84)
        signs.append(step > 0)
        if len(signs) > 1 and signs[-1] != signs[-2]:
            flips.append(len(signs))
        g.play(0)
    expect(len(flips) >= 2 and all(b - a == 60 for a, b in zip(flips, flips[1:])), 'cursor flips at %s' % flips)

    backdrop = g.works(5)
    expect(len(backdrop) == 3, '%d works in list 5' % len(backdrop))
    for _, w in backdrop:
        expect(0.8 <= f32(w, 100) <= 1.0, 'backdrop colour %f' % f32(w, 100))

    # Entry 0's sub-menu: three panels and three labels; the panels at x 0 after 31 frames.
    entry = g.sys_bytes(70, 1)[0]
    expect(entry == 0, 'the cursor starts on entry %d' % entry)
    g.play(CROSS)
    g.play(0)
    opened = g.sys_bytes(10, 2)
    expect(struct.unpack('<h', opened)[0] != 0, 'no sub-menu after the confirm')
    kinds = [w[35] for _, w in g.works(3)]
    expect(kinds.count(5) == 3 and kinds.count(6) == 3, 'kinds after the confirm %s' % kinds)
    g.play(0, 30)
    panels = [w for _, w in g.works(3) if w[35] == 5]
    expect(all(abs(f32(w, 48)) < 0.5 for w in panels), 'panel x %s' % [f32(w, 48) for w in panels])
    g.play(0, 10)
    g.play(CIRCLE)
    g.play(0, 36)
    kinds = [w[35] for _, w in g.works(3)]
    expect(kinds.count(5) == 0 and kinds.count(6) == 0, 'kinds 36 frames after the cancel %s' % kinds)
    expect(len(kinds) == len(models), 'list 3 after the cancel: %s' % kinds)


ROUTINES = ('cs_menu_', 'menu_model_set0', 'mode_cover_set', 'sel_item00', 'lozenge_', 'mdl_blink', 'mdl_pos_set',
            'mdl_rot_set', 'dm09_dist_calc', 'dm09_sp_calc', 'dm09_pos_add')


def run(check, routines, what='these routines', unresolved=False, extra_env=None, refused=()):
    """Runs check(game, symbols) on a fresh game (with EXTRA_ENV), then looks for holes (and, when
    asked, unresolved cells) naming any of the routines and for lines holding any REFUSED text;
    prints ok or the failure and returns the exit code."""
    game, image, symbol_map, work = sys.argv[1:5]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    g = Game(game, image, work, extra_env)
    try:
        check(g, symbol_addresses(symbol_map))
        out = g.end()
        holes = [l for l in out.splitlines() if ' hole ' in l and any(r in l for r in routines)]
        expect(not holes, 'holes of %s: %s' % (what, holes))
        if unresolved:
            cells = [l for l in out.splitlines() if 'unresolved' in l and any(r in l for r in routines)]
            expect(not cells, 'unresolved cells of %s: %s' % (what, cells))
        refusals = [l for l in out.splitlines() if any(r in l for r in refused)]
        expect(not refusals, 'the run reports %s' % refusals)
    except Failure as e:
        print('FAIL %s' % e)
        if g.proc.poll() is None:
            g.proc.kill()
        return 1
    finally:
        if g.proc.poll() is None:
            g.proc.kill()
    print('ok')
    return 0


def quits_on_exit_game(game, image, work):
    """The exit box's YES confirmed over the pad pipe; the frames the game lived past the confirm."""
    g = Game(game, image, work)
    try:
        g.to_mode_list()
        # Each press past the box's input delay of 8 frames.
        for word in (SELECT, RIGHT):
            g.play(word)
            g.play(0, 12)
        g.play(CROSS)
        # The box's fade is 21 frames; a refused quit leaves the box open and the game running.
        lived = g.run_out(60)
        expect(lived < 60, 'the game still runs %d frames after YES in the exit box' % lived)
        g.proc.wait(timeout=60)
        err = open(os.path.join(g.work, 'game.err')).read()
        expect(g.proc.returncode == 0, 'the game ended with %d' % g.proc.returncode)
        expect('[host] quit: EXIT GAME on the mode select\n' in err, 'no quit line: %s' % err[-400:])
        return lived
    finally:
        if g.proc.poll() is None:
            g.proc.kill()
            g.proc.wait()


def main():
    if sys.argv[5:] == ['exit']:
        game, image, _symbols, work = sys.argv[1:5]
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        try:
            quits_on_exit_game(game, image, work)
        except Failure as e:
            print('FAIL %s' % e)
            return 1
        print('ok')
        return 0
    return run(check, ROUTINES)


if __name__ == '__main__':
    sys.exit(main())

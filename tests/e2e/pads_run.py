#!/usr/bin/env python3
"""Whole-program runs of the pad import, pad recording and replay, and the --pads helper.

    pads_run.py CASE PROGRAM [ARG...]

Each case runs PROGRAM (vexa-game, or the test module's host for the pad scenarios) in a fresh
temporary folder with only PATH, HOME and the variables the case gives, and prints what differed.
"""
import glob
import os
import select
import subprocess
import sys
import tempfile
import time

problems = []


def check(cond, what):
    if not cond:
        problems.append(what)


def run(cmd, env, cwd, timeout=60):
    base = {k: os.environ[k] for k in ('PATH',) if k in os.environ}
    base['HOME'] = cwd
    base.update(env)
    p = subprocess.run(cmd, env=base, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
    return p.returncode, p.stdout.decode('utf-8', 'replace'), p.stderr.decode('utf-8', 'replace')


def put(path, text):
    os.makedirs(os.path.dirname(path) or '.', exist_ok=True)
    with open(path, 'w', newline='') as f:
        f.write(text)


def read(path):
    with open(path, newline='') as f:
        return f.read()


# Frames 10-14 player 1, 15-19 both different, 20-24 player 2, 30-32 both the same.
SCRIPT = '10:8010:10:0,15:20:10:1,30:4000:3'
RECORDED = '10:8010:5:0,15:8010:5:0,15:20:5:1,20:20:5:1,30:4000:3'


def frame_lines(out):
    return [l for l in out.splitlines() if l and l[0].isdigit()]


def case_record_replay(program, tmp):
    """PORT_PAD_RECORD saves what the module read; the saved file replays it frame for frame."""
    record = os.path.join(tmp, 'rec.txt')
    env = {'PORT_HEADLESS': '1', 'PORT_STALL_SECONDS': '0', 'PORT_PAD_RECORD_TEST': SCRIPT, 'PORT_PAD_RECORD': record}
    code, out, err = run(program + ['pad_frames', '40'], env, tmp)
    check(code == 0, 'recording run exit %d' % code)
    check('[pad-host] recording input to %s\n' % record in err, 'no recording line')
    check('[pad-host] recorded flips 1-40: 5 entries in %s\n' % record in err, 'no saved line:\n' + err)
    check(os.path.exists(record) and read(record) == RECORDED, 'recording %r' % (os.path.exists(record) and read(record)))
    check(not os.path.exists(record + '.tmp'), 'temporary file left')
    recorded = frame_lines(out)
    check(len(recorded) == 40 and 'differs' not in out, 'frames:\n' + out)
    check(recorded[11] == '12 0x0 0x8010 0x80808080 0x0 0x80808080', 'frame 12: ' + recorded[11])
    check(recorded[30] == '31 0x0 0x4000 0x80808080 0x4000 0x80808080', 'frame 31: ' + recorded[30])
    code, out2, err2 = run(program + ['pad_frames', '40'], {'PORT_HEADLESS': '1', 'PORT_PAD_REPLAY': record}, tmp)
    check(code == 0, 'replay run exit %d' % code)
    check('[pad-host] replaying %s\n' % record in err2, 'no replaying line')
    check(frame_lines(out2) == recorded, 'replay differs:\n' + out2)


def case_record_failures(program, tmp):
    """A recording that cannot be saved says so and leaves no temporary file or partial target."""
    os.makedirs(os.path.join(tmp, 'taken'))
    env = {'PORT_HEADLESS': '1', 'PORT_STALL_SECONDS': '0', 'PORT_PAD_RECORD_TEST': SCRIPT, 'PORT_PAD_RECORD': 'taken'}
    code, out, err = run(program + ['pad_frames', '3'], env, tmp)
    check(code == 0 and err.endswith('[pad-host] cannot save taken\n'), 'over a folder: exit %d %r' % (code, err))
    check(not os.path.exists(os.path.join(tmp, 'taken.tmp')), 'temporary file left')
    env['PORT_PAD_RECORD'] = 'missing/rec.txt'
    code, out, err = run(program + ['pad_frames', '3'], env, tmp)
    check(code == 0 and err.endswith('[pad-host] cannot write missing/rec.txt.tmp\n'), 'no folder: %d %r' % (code, err))
    env['PORT_BOOT_PAD'] = '1:1:1'
    env['PORT_PAD_RECORD'] = 'rec.txt'
    code, out, err = run(program + ['pad_frames', '3'], env, tmp)
    check('[pad-host] PORT_PAD_RECORD ignored: PORT_BOOT_PAD drives the pads\n' in err and
          not os.path.exists(os.path.join(tmp, 'rec.txt')), 'PORT_BOOT_PAD: %r' % err)


def case_report_replay(program, tmp):
    """A player run's report holds pad.txt; given back as PORT_PAD_REPLAY it replays the run."""
    user = os.path.join(tmp, 'user')
    env = {'PORT_HEADLESS': '1', 'PORT_STALL_SECONDS': '0', 'PORT_SAVE_DIR': user, 'PORT_DISC_DIR': '',
           'PORT_PAD_RECORD_TEST': SCRIPT}
    code, out, err = run(program + ['--play', 'pad_frames_then_trap', '40'], env, tmp)
    check(code == 134, 'player run exit %d' % code)
    reports = glob.glob(os.path.join(user, 'reports', '*-trap'))
    check(len(reports) == 1, 'reports %r' % reports)
    if len(reports) != 1:
        return
    pad = os.path.join(reports[0], 'pad.txt')
    check(os.path.exists(pad) and read(pad) == RECORDED, 'pad.txt %r' % (os.path.exists(pad) and read(pad)))
    check(not os.path.exists(os.path.join(reports[0], 'sticks.txt')), 'sticks.txt with centred sticks')
    code, out2, _ = run(program + ['pad_frames', '40'], {'PORT_HEADLESS': '1', 'PORT_PAD_REPLAY': pad}, tmp)
    check(frame_lines(out2) == frame_lines(out), 'replay of the report differs:\n' + out2)


def case_sticks_replay(program, tmp):
    """sticks.txt beside the replay moves the sticks; after the replay's end all is released."""
    put(os.path.join(tmp, 'r', 'pad.txt'), '1:1000:2:1\n')
    put(os.path.join(tmp, 'r', 'sticks.txt'), '2:1:2:00ff1080\n')
    code, out, err = run(program + ['pad_frames', '4'], {'PORT_HEADLESS': '1', 'PORT_PAD_REPLAY': 'r/pad.txt'}, tmp)
    want = ['1 0x0 0x0 0x80808080 0x1000 0x80808080', '2 0x0 0x0 0x80808080 0x1000 0x8010ff00',
            '3 0x0 0x0 0x80808080 0x0 0x8010ff00', '4 0x0 0x0 0x80808080 0x0 0x80808080']
    check(code == 0 and frame_lines(out) == want, 'exit %d frames:\n%s%s' % (code, out, err))


def case_headless(program, tmp):
    """A headless run without replay: 0xFFFFFFFF and the record untouched."""
    code, out, err = run(program + ['pad_frames', '2'], {'PORT_HEADLESS': '1'}, tmp)
    check(code == 0 and frame_lines(out) == ['1 0xffffffff 0x1 0x2 0x3 0x4', '2 0xffffffff 0x1 0x2 0x3 0x4'],
          'frames:\n' + out + err)


def case_replay_errors(program, tmp):
    """Every refusal stops the run at start with exit code 2, before the module runs."""
    rows = [
        ('missing.txt', None, None, 'missing.txt', 'cannot open'),
        ('a.txt', '0:1:10368001', None, 'a.txt', 'flip out of range'),
        ('b.txt', '10:ff:5\t', None, 'b.txt', 'not a pad script'),
        ('c.txt', '10:ff:5:x', None, 'c.txt', 'bad port'),
        ('d/pad.txt', '10:ff:5', '1:2:3:00ff1080\n', 'd/sticks.txt', 'bad port'),
        ('e/pad.txt', '10:ff:5', '1:0:3:00ff1080\nnot a line\n', 'e/sticks.txt', 'bad line'),
        ('f/pad.txt', '10:ff:5', '10367999:0:2:00ff1080\n', 'f/sticks.txt', 'flip out of range'),
    ]
    for replay, pads, sticks, named, reason in rows:
        if pads is not None:
            put(os.path.join(tmp, replay), pads)
        if sticks is not None:
            put(os.path.join(tmp, os.path.dirname(replay), 'sticks.txt'), sticks)
        code, out, err = run(program + ['exit_code'], {'PORT_HEADLESS': '1', 'PORT_PAD_REPLAY': replay}, tmp)
        line = '[pad-host] PORT_PAD_REPLAY %s: %s\n' % (named, reason)
        check(code == 2 and err.endswith(line), '%s: exit %d, stderr %r' % (replay, code, err))
    # The last frame that may be named: accepted, and the module runs (its scenario exits 7).
    put(os.path.join(tmp, 'edge.txt'), '0:1:10368000\r\n ')
    code, out, err = run(program + ['exit_code'], {'PORT_HEADLESS': '1', 'PORT_PAD_REPLAY': 'edge.txt'}, tmp)
    check(code == 7 and '[pad-host] replaying edge.txt\n' in err, 'edge: exit %d %r' % (code, err))


def case_rumble_once(program, tmp):
    """No gamepad: the rumble failure is said once for the run; headless runs never rumble."""
    code, out, err = run(program + ['rumble_twice', '1'], {'PORT_NO_DIALOG': '1'}, tmp)
    check(code == 0 and err.count('rumble: no gamepad') == 1 and
          '[pad-host] P2 rumble: no gamepad with motors on this port\n' in err, 'exit %d %r' % (code, err))
    code, out, err = run(program + ['rumble_twice', '1'], {'PORT_HEADLESS': '1'}, tmp)
    check(code == 0 and 'rumble' not in err, 'headless: exit %d %r' % (code, err))


def case_read_outside(program, tmp):
    """A record past the end of memory ends the run as a crash."""
    code, out, err = run(program + ['pad_read_at_end'], {'PORT_HEADLESS': '1', 'PORT_NO_REPORTS': '1'}, tmp)
    check(code == 134 and '[pad-host] read outside memory\n' in err and 'not reached' not in out,
          'exit %d %r' % (code, err))


class helper:
    def __init__(self, program, tmp):
        env = {'PATH': os.environ.get('PATH', ''), 'HOME': tmp, 'PORT_SAVE_DIR': os.path.join(tmp, 'user'),
               'SDL_VIDEODRIVER': 'dummy'}
        self.p = subprocess.Popen(program + ['--pads'], env=env, cwd=tmp, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.buffer = b''

    def send(self, text):
        self.p.stdin.write(text.encode())
        self.p.stdin.flush()

    # A wait for the helper's answer: far past its milliseconds, on a loaded machine too.
    def line(self, timeout=60.0):
        end = time.time() + timeout
        while b'\n' not in self.buffer:
            left = end - time.time()
            if left <= 0 or not select.select([self.p.stdout], [], [], left)[0]:
                return None
            chunk = os.read(self.p.stdout.fileno(), 4096)
            if not chunk:
                return None
            self.buffer += chunk
        line, _, self.buffer = self.buffer.partition(b'\n')
        return line.decode()


def case_pads_protocol(program, tmp):
    """The helper answers rumble commands, ignores every other line, and ends with its input."""
    h = helper(program, tmp)
    got = h.line()
    check(got == 'pads', 'first line %r: the list, even with no gamepad' % got)
    h.send('rumble 2 50%\n')
    got = h.line()
    check(got == 'rumbled\t2\t50\t', 'answer %r' % got)
    # Ignored lines give no answer: the next answer is the valid command's after them.
    h.send('rumble 3 on\nrumble 1 101\nrumble 1\nrumble  1 on\nrumble 1 on \n')
    h.send('x' * 63 + 'rumble 1 on\n')  # a valid command after the first 63 characters of a line
    h.send('RUMBLE 1 OFF\r\n')
    got = h.line()
    check(got == 'rumbled\t1\t0\t', 'answer after ignored lines %r' % got)
    check(h.line(0.5) is None, 'more answers than commands')
    h.send('rumble 1 on\n')
    time.sleep(0.05)
    h.p.stdin.close()
    try:
        code = h.p.wait(60)
    except subprocess.TimeoutExpired:
        h.p.kill()
        code = 'still running'
    check(code == 0, 'exit after the end of input: %s' % code)


def case_pads_game_ini(program, tmp):
    """--pads applies game.ini's input lines, says which it ignored, and ends with its input. Started
    as the launcher starts it (--settings after --pads, inside a folder whose portable.txt and ./save
    hold another game.ini), it reads the named folder's."""
    user = os.path.join(tmp, 'user')
    put(os.path.join(user, 'game.ini'), '# Vexa Clash game settings\np1_rumble=50%\np1_key_up=F11\n'
        'p2_pad_lp = a | x\np2_pad_lp=b\nscale=fit\np1_size=3\n')
    put(os.path.join(user, 'portable.txt'), '')
    put(os.path.join(user, 'save', 'game.ini'), 'p1_key_up=F12\n')
    for how, args, env, cwd in (('PORT_SAVE_DIR', [], {'PORT_SAVE_DIR': user}, tmp),
                                ('--settings', ['--settings', user], {}, user)):
        env['SDL_VIDEODRIVER'] = 'dummy'
        code, out, err = run(program + ['--pads'] + args, env, cwd)
        check(code == 0, '%s: exit %d' % (how, code))
        for line in ['[host] game.ini p1_key_up=F11 ignored ("F11" is not a key that can be bound)\n',
                     '[host] game.ini p1_size=3 ignored (no such input setting)\n',
                     '[host] 3 input settings from game.ini\n']:
            check(line in err, '%s: stderr lacks %r: %r' % (how, line, err))
        check(out == 'pads\n', '%s: stdout %r' % (how, out))


CASES = {name[5:]: f for name, f in globals().items() if name.startswith('case_')}


def main():
    case, program = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory() as tmp:
        CASES[case](program, tmp)
    for p in problems:
        print('FAILED:', p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())

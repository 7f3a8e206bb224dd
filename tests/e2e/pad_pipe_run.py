#!/usr/bin/env python3
"""A driver of the pad pipe over two FIFOs, against the game on the synthetic disc.

    pad_pipe_run.py CASE GAME IMAGE SYMBOL_MAP WORKDIR     CASE: exchange, eof, bogus, long, shot

The driver opens "N.out" for reading first, then "N.in" for writing, as the module opens them.
"""
import os
import re
import shutil
import subprocess
import sys

REGION_START = 0x37C780
SYS_AT = 0x49D370


class Failure(Exception):
    pass


def expect(cond, what):
    if not cond:
        raise Failure(what)


SHOT_FLIPS = (20, 21)  # the flips the "shot" case has the game keep and shoot


class Game:
    def __init__(self, game, image, work, extra_env=None):
        base = os.path.join(work, 'pipe')
        os.mkfifo(base + '.in')
        os.mkfifo(base + '.out')
        env = {k: os.environ[k] for k in ('PATH', 'HOME') if k in os.environ}
        env.update({'PORT_HEADLESS': '1', 'PORT_NO_DIALOG': '1', 'PORT_DISC_IMAGE': image, 'PORT_BOOT_PAST_TITLE': '1',
                    'PORT_NO_PACE': '1', 'PORT_BOOT_FRAMES': '100', 'PORT_STALL_SECONDS': '0', 'PORT_PAD_PIPE': base,
                    'PORT_BOOT_RAMDUMP': os.path.join(work, 'dump'), 'PORT_BOOT_RAMDUMP_FRAMES': '1',
                    'PORT_SAVE_DIR': os.path.join(work, 'save')})
        env.update(extra_env or {})
        # The game's report goes to files: a pipe nobody reads before the fifos open would fill
        # with the boot report and stop the game.
        self.logs = [open(os.path.join(work, 'game.' + end), 'w+b') for end in ('out', 'err')]
        self.proc = subprocess.Popen([game], env=env, cwd=work, stdout=self.logs[0], stderr=self.logs[1])
        self.out = open(base + '.out', 'r')
        self.inp = open(base + '.in', 'w')

    def line(self):
        return self.out.readline().rstrip('\n')

    def send(self, text):
        self.inp.write(text + '\n')
        self.inp.flush()

    def end(self):
        try:
            self.inp.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=60)
        self.out.close()
        texts = []
        for log in self.logs:
            log.seek(0)
            texts.append(log.read().decode('utf-8', 'replace'))
            log.close()
        return self.proc.returncode, texts[0], texts[1]


def symbol_addresses(path):
    out = {}
    for line in open(path):
        if not line.startswith('#'):
            name, _kind, address = line.split()[:3]
            out[name] = int(address, 16)
    return out


def case_exchange(g, work, symbols):
    hello = g.line()
    m = re.fullmatch(r'hello Sys=([0-9a-f]+) player_work=([0-9a-f]+) SelectWork=([0-9a-f]+) '
                     r'CS_Option_Work=([0-9a-f]+) cursor_point=([0-9a-f]+) stage_type=([0-9a-f]+) '
                     r'UsePlayer=([0-9a-f]+) Work_chain_top=([0-9a-f]+)', hello)
    expect(m, 'hello line %r' % hello)
    names = ['player_work', 'SelectWork', 'CS_Option_Work', 'cursor_point', 'stage_type', 'UsePlayer', 'Work_chain_top']
    for name, value in zip(names, m.groups()[1:]):
        expect(int(value, 16) == symbols[name], '%s at %s, the registry says %x' % (name, value, symbols[name]))
    expect(g.line() == 'flip 1', 'first flip line')
    dump = open(os.path.join(work, 'dump_1.ram'), 'rb').read()
    g.send('r 37c780 40')
    expect(g.line() == dump[:64].hex(), 'the first 64 bytes of the region')
    # The system record's port copy, which the dump shows at the game's own address.
    g.send('r %s 10' % m.group(1))
    expect(g.line() == dump[SYS_AT - REGION_START:SYS_AT - REGION_START + 16].hex(), 'the system record')
    g.send('r 0 0')
    expect(g.line() == '', 'an empty answer for length 0')
    g.send('p 0 0')
    expect(g.line() == 'flip 2', 'flip 2 after a play')
    g.send('r fffffff0 20')
    expect(g.line() == '', 'a refused read answers an empty line')
    g.send('r 37c780 ffffffff')
    expect(g.line() == '', 'a read ending past the memory answers an empty line')
    g.send('p 0 0')
    expect(g.line() == 'flip 3', 'the next play goes on')
    g.send('q')
    rc, out, err = g.end()
    expect(rc == 0, 'quit exits %d\n%s' % (rc, err))
    expect('pad_pipe: read outside module memory: r fffffff0 20\n' in err, 'refusal line:\n' + err)
    expect('pad_pipe: read outside module memory: r 37c780 ffffffff\n' in err, 'refusal line:\n' + err)


def case_eof(g, work, symbols):
    expect(g.line().startswith('hello '), 'hello')
    expect(g.line() == 'flip 1', 'flip 1')
    rc, out, err = g.end()
    expect(rc == 0, 'end of input exits %d\n%s' % (rc, err))


def case_bogus(g, work, symbols):
    g.line()
    g.line()
    g.send('bogus')
    rc, out, err = g.end()
    expect(rc == 2 and 'pad_pipe: bad command bogus\n' in err, 'exit %d\n%s' % (rc, err))


def case_long(g, work, symbols):
    g.line()
    g.line()
    # Split at 127 characters this would be a play command followed by a quit.
    g.send('p 0 0' + ' ' * 122 + 'q')
    rc, out, err = g.end()
    expect(rc == 2 and 'pad_pipe: bad command p 0 0' in err, 'exit %d\n%s' % (rc, err))


def case_shot(g, work, symbols):
    """The held pictures of the last two flips, written by "s", are byte for byte the screenshots
    PORT_BOOT_SHOTS writes of the same flips; a flip not held and a path that cannot be written
    each answer an error line and the game goes on."""
    first, last = SHOT_FLIPS
    g.line()
    while g.line() != 'flip %d' % (last + 1):
        g.send('p 0 0')
    # At the prompt of frame F the latest flip is F - 1: this one and the one before are held.
    for flip in (last, first):
        g.send('s %d held_%d.ppm' % (flip, flip))
        expect(g.line() == 'ok', 'the shot of flip %d' % flip)
    g.send('s %d held.ppm' % (first - 1))
    answer = g.line()
    expect(answer == 'error flip %d is not held: flips %d-%d are' % (first - 1, first, last), 'answer %r' % answer)
    g.send('s %d held.ppm' % (last + 1))
    expect(g.line().startswith('error flip %d is not held' % (last + 1)), 'a flip not played yet')
    g.send('s %d no_such_folder/held.ppm' % last)
    answer = g.line()
    expect(answer == 'error no_such_folder/held.ppm: No such file or directory', 'answer %r' % answer)
    g.send('p 0 0')
    expect(g.line() == 'flip %d' % (last + 2), 'the game goes on after refused shots')
    # The flip now held with the last: the slots pass on in turn.
    g.send('s %d held_next.ppm' % (last + 1))
    expect(g.line() == 'ok', 'the shot of flip %d' % (last + 1))
    g.send('s %d held.ppm' % first)
    expect(g.line().startswith('error flip %d is not held' % first), 'the oldest flip given up')
    g.send('q')
    rc, out, err = g.end()
    expect(rc == 0, 'quit exits %d\n%s' % (rc, err))
    expect('pad_pipe: no_such_folder/held.ppm: No such file or directory\n' in err, 'refusal line:\n' + err)
    shots = {}
    for flip in SHOT_FLIPS + (last + 1,):
        shots[flip] = open(os.path.join(work, 'shot_%04d.ppm' % flip), 'rb').read()
        expect(shots[flip].startswith(b'P6\n'), 'shot_%04d.ppm is no picture' % flip)
    # Different pictures, or a held copy of the wrong flip could pass.
    expect(shots[first] != shots[last] != shots[last + 1], 'flips %s show the same picture' % list(shots))
    for flip, name in ((first, 'held_%d.ppm' % first), (last, 'held_%d.ppm' % last), (last + 1, 'held_next.ppm')):
        expect(open(os.path.join(work, name), 'rb').read() == shots[flip], '%s differs from shot_%04d.ppm' % (name, flip))


CASE_ENV = {'shot': {'PORT_PAD_PIPE_HELD': '2', 'PORT_BOOT_SHOTS': ','.join(map(str, SHOT_FLIPS + (SHOT_FLIPS[1] + 1,)))}}


def main():
    case, game, image, symbol_map, work = sys.argv[1:6]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    cases = {'exchange': case_exchange, 'eof': case_eof, 'bogus': case_bogus, 'long': case_long, 'shot': case_shot}
    g = Game(game, image, work, CASE_ENV.get(case))
    try:
        cases[case](g, work, symbol_addresses(symbol_map))
    except Failure as e:
        print('FAIL %s: %s' % (case, e))
        if g.proc.poll() is None:
            g.proc.kill()
        return 1
    finally:
        if g.proc.poll() is None:
            g.proc.kill()
        shutil.rmtree(work, ignore_errors=True)
    print('ok %s' % case)
    return 0


if __name__ == '__main__':
    sys.exit(main())

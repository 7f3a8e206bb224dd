#!/usr/bin/env python3
"""The game drawing on the processor (PORT_GPU=0) as a player starts it, under an X display: its
window opens, and what the window shows is the game's own frame.

    software_window_run.py GAME IMAGE

The window is as large as the frame and stretched to it (4:3 would narrow the 640 x 448 frame to
597 x 448), so each window pixel is one frame pixel. The pad pipe holds the game between frames:
at the prompt of frame F the window shows flip F - 1, whose picture the pipe's "s" command writes.
A grab of the window is compared with it at the still picture of the boot and again at the title,
so a window left at its first frame fails as well as a blank one.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from main_road_run import read_ppm
from pad_pipe_run import Failure, expect

TITLE = '^Vexa Clash \\(native\\)$'
CHECKED_FLIPS = (100, 420)  # the boot's still picture (stripes of 5 colours), then the title
FRAME = (640, 448)


def window_ids():
    r = subprocess.run(['xdotool', 'search', '--name', TITLE], capture_output=True, text=True)
    return r.stdout.split()


def first_difference(a, b, width):
    for i in range(0, min(len(a), len(b)), 3):
        if a[i:i + 3] != b[i:i + 3]:
            return 'pixel %d,%d: window %s, frame %s' % (i // 3 % width, i // 3 // width, a[i:i + 3].hex(),
                                                         b[i:i + 3].hex())
    return 'sizes %d and %d' % (len(a), len(b))


def run(game, image, tmp):
    base = os.path.join(tmp, 'pipe')
    os.mkfifo(base + '.in')
    os.mkfifo(base + '.out')
    home = os.path.join(tmp, 'home')
    os.mkdir(home)
    env = {k: os.environ[k] for k in ('PATH', 'DISPLAY', 'XAUTHORITY') if k in os.environ}
    env.update({'HOME': home, 'PORT_GPU': '0', 'PORT_WINDOW_SIZE': '%dx%d' % FRAME, 'PORT_ASPECT': 'stretch',
                'PORT_NO_PACE': '1', 'PORT_STALL_SECONDS': '0', 'PORT_NO_DIALOG': '1', 'PORT_PAD_PIPE': base,
                'PORT_PAD_PIPE_HELD': '1'})
    err_path = os.path.join(tmp, 'stderr.txt')
    with open(err_path, 'wb') as err, open(os.path.join(tmp, 'stdout.txt'), 'wb') as out:
        started = time.time()
        proc = subprocess.Popen([game, '--disc', image], env=env, cwd=tmp, stdout=out, stderr=err)
        try:
            pipe_out = open(base + '.out', 'r')
            pipe_in = open(base + '.in', 'w')

            def line():
                text = pipe_out.readline()
                expect(text, 'the game ended early')
                return text.rstrip('\n')

            def send(text):
                pipe_in.write(text + '\n')
                pipe_in.flush()

            expect(line().startswith('hello '), 'no hello line')
            # The first frame opened the window before the game waits at its first prompt. A loaded
            # machine may take long; the player's few seconds are a benchmark's matter.
            deadline = started + 120
            while not window_ids():
                expect(time.time() < deadline, 'no window named /%s/' % TITLE)
                time.sleep(0.1)
            wid = window_ids()[-1]
            print('window after %.1f s' % (time.time() - started))
            pictures = []
            for flip in CHECKED_FLIPS:
                while True:
                    prompt = line()
                    if prompt == 'flip %d' % (flip + 1):
                        break
                    send('p 0 0')
                held = os.path.join(tmp, 'held_%d.ppm' % flip)
                send('s %d %s' % (flip, held))
                expect(line() == 'ok', 'the picture of flip %d' % flip)
                fw, fh, frame = read_ppm(held)
                expect((fw, fh) == FRAME, 'flip %d is %dx%d' % (flip, fw, fh))
                # A frame of one or two colours could not tell a shifted or miscoloured window.
                expect(len(set(frame[i:i + 3] for i in range(0, len(frame), 3))) >= 4,
                       'flip %d is nearly one colour' % flip)
                grab = os.path.join(tmp, 'window_%d.ppm' % flip)
                subprocess.run(['import', '-window', wid, '-depth', '8', grab], check=True, timeout=60)
                ww, wh, shown = read_ppm(grab)
                expect((ww, wh) == FRAME, 'the window is %dx%d' % (ww, wh))
                expect(shown == frame, 'the window does not show flip %d: %s' % (flip, first_difference(
                    shown, frame, fw)))
                pictures.append(frame)
                send('p 0 0')
            expect(pictures[0] != pictures[1], 'flips %s show the same picture' % (CHECKED_FLIPS,))
            send('q')
            rc = proc.wait(timeout=60)
            expect(rc == 0, 'exit code %d' % rc)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
    text = open(err_path, 'rb').read().decode('utf-8', 'replace')
    # The player chose the processor: the notice of a GPU that failed is not shown.
    expect('No graphics driver' not in text, 'the no-GPU notice:\n' + text)
    expect('[video] window %dx%d ' % FRAME in text, 'no window line:\n' + text)


def main():
    game, image = sys.argv[1:3]
    tmp = tempfile.mkdtemp(prefix='vexa-software-window-')
    try:
        run(game, image, tmp)
    except (Failure, subprocess.SubprocessError, OSError) as e:
        print('FAILED:', e)
        err = os.path.join(tmp, 'stderr.txt')
        if os.path.exists(err):
            print('--- stderr\n' + open(err, 'rb').read().decode('utf-8', 'replace'))
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())

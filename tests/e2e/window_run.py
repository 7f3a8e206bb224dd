#!/usr/bin/env python3
"""Run a program with a window (under Xvfb), act on it as a player would, and check the outcome.

    window_run.py [--exit N] [--env NAME=VALUE]... [--put PATH=TEXT]... [--do STEP]...
                  [--stdout RE]... [--stderr RE]... [--no-stderr RE]... [--check CHECK]... [--timeout S]
                  -- program args...

The program runs with only PATH, HOME, DISPLAY, XAUTHORITY and the --env variables, in an empty
folder "cwd" inside a temporary folder; "{tmp}" in values names that folder. Steps run in order
while the program runs:
    window:TITLE     wait until a window whose name matches TITLE (a regular expression) exists
    focus:TITLE      the same, then give it the keyboard focus
    key:KEYS         send keys (xdotool key names, blank-separated)
    sleep:S          wait S seconds
    log:RE           wait until standard error matches RE
    box:GEOMETRY     capture the screen until the box around what is not black is GEOMETRY (WxH+X+Y)
    place:NAME       note the last found window's size and position as NAME
    placed:NAME      wait until that window has the size and position noted as NAME
    screen           wait until that window fills the screen, at 0, 0
    whole:PATH       capture that window alone until every pixel of it is white (the program's white
                     frame scaled to the whole window: no black band of a picture zoomed past it or
                     letterboxed in it), keeping the capture at PATH
With --wm the run starts a window manager (openbox) on the display first and ends it last.
Checks after the end:
    sox:PATH         raw 48 kHz s16 stereo: length 1.000000 s, the left channel's rough frequency about 1000 Hz
    picture:GLOB     exactly one file: pngcheck passes, 640 x 448 and opaque
    absent:GLOB      no such file
    file:GLOB=RE     exactly one such file, and its text matches RE
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def wait_window(title, deadline):
    while time.time() < deadline:
        r = subprocess.run(['xdotool', 'search', '--name', title], capture_output=True, text=True)
        ids = r.stdout.split()
        if ids:
            return ids[-1]
        time.sleep(0.1)
    raise RuntimeError('no window named /%s/' % title)


def geometry(wid):
    """(width, height, x, y) of a window, its position on the screen (xwininfo's: xdotool's adds a
    window manager's frame to it once more)."""
    r = subprocess.run(['xwininfo', '-id', wid], capture_output=True, text=True, timeout=10)
    v = dict(re.findall(r'^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):\s*(-?\d+)', r.stdout, re.M))
    return tuple(int(v.get(k, -1)) for k in ('Width', 'Height', 'Absolute upper-left X', 'Absolute upper-left Y'))


def screen_size():
    r = subprocess.run(['xdotool', 'getdisplaygeometry'], capture_output=True, text=True, timeout=10, check=True)
    w, h = r.stdout.split()
    return int(w), int(h), 0, 0


def wait_geometry(wid, want, what, deadline):
    while True:
        have = geometry(wid)
        if have == want:
            return
        if time.time() > deadline:
            raise RuntimeError('%s: window at %dx%d+%d+%d, expected %dx%d+%d+%d' % ((what,) + have + want))
        time.sleep(0.2)


def start_wm(deadline):
    """A window manager on the display, once it has taken the screen (its check window is set)."""
    wm = subprocess.Popen(['openbox', '--sm-disable'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        r = subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], capture_output=True, text=True)
        if 'window id' in r.stdout:
            return wm
        if wm.poll() is not None or time.time() > deadline:
            wm.kill()
            raise RuntimeError('the window manager did not start')
        time.sleep(0.1)


def read(path):
    with open(path, 'rb') as f:
        return f.read().decode('utf-8', 'replace')


found = {'window': None, 'places': {}}


def step(s, err_path, tmp, deadline):
    kind, _, arg = s.partition(':')
    if kind == 'window':
        found['window'] = wait_window(arg, deadline)
    elif kind in ('place', 'placed', 'screen', 'whole'):
        wid = found['window']
        if wid is None:
            raise RuntimeError('%s: no window found before it' % kind)
        if kind == 'place':
            found['places'][arg] = geometry(wid)
        elif kind == 'placed':
            wait_geometry(wid, found['places'][arg], 'placed:' + arg, deadline)
        elif kind == 'screen':
            wait_geometry(wid, screen_size(), 'screen', deadline)
        else:
            os.makedirs(os.path.dirname(os.path.abspath(arg)), exist_ok=True)
            while True:
                try:
                    subprocess.run(['import', '-window', wid, arg], check=True, timeout=10)
                    info = subprocess.run(['convert', arg, '-format', '%w %h %[fx:minima]', 'info:'],
                                          capture_output=True, text=True, check=True).stdout.split()
                except subprocess.SubprocessError as e:
                    info = [str(e)]
                if len(info) == 3 and float(info[2]) == 1.0:
                    break
                if time.time() > deadline:
                    raise RuntimeError('window picture %s: not white all over' % ' '.join(info))
                time.sleep(0.5)
    elif kind == 'focus':
        # On a loaded machine the window found may still be mapping or already replaced (BadWindow):
        # look it up again until it takes the focus.
        while True:
            wid = found['window'] = wait_window(arg, deadline)
            try:
                r = subprocess.run(['xdotool', 'windowfocus', '--sync', wid], capture_output=True, text=True,
                                   timeout=10)
                if r.returncode == 0:
                    break
                why = r.stderr.strip()
            except subprocess.TimeoutExpired:
                why = 'no focus within 10 s'
            if time.time() > deadline:
                raise RuntimeError('window /%s/ never took the focus: %s' % (arg, why))
            time.sleep(0.2)
    elif kind == 'key':
        subprocess.run(['xdotool', 'key', '--delay', '50'] + arg.split(), check=True, timeout=10)
    elif kind == 'sleep':
        time.sleep(float(arg))
    elif kind == 'log':
        while not re.search(arg, read(err_path), re.M):
            if time.time() > deadline:
                raise RuntimeError('standard error never matched /%s/' % arg)
            time.sleep(0.1)
    elif kind == 'box':
        # Captured again until the first frames arrive (a loaded machine starts slowly).
        shot = os.path.join(tmp, 'screen.png')
        while True:
            subprocess.run(['import', '-window', 'root', shot], check=True, timeout=30)
            box = subprocess.run(['convert', shot, '-format', '%@', 'info:'], capture_output=True, text=True,
                                 check=True).stdout.strip()
            if box == arg:
                break
            if time.time() > deadline:
                raise RuntimeError('picture box %s, expected %s' % (box, arg))
            time.sleep(0.5)
    else:
        raise RuntimeError('unknown step ' + s)


def check(c, tmp):
    kind, _, arg = c.partition(':')
    if kind == 'sox':
        path = os.path.join(tmp, arg)
        # The left channel alone: over both channels interleaved, stat's delta sees equal neighbours and
        # reports 1/sqrt(2) of the frequency.
        r = subprocess.run(['sox', '-t', 'raw', '-r', '48000', '-e', 'signed', '-b', '16', '-c', '2', path, '-n',
                            'remix', '1', 'stat'], capture_output=True, text=True)
        length = re.search(r'Length \(seconds\):\s*([0-9.]+)', r.stderr)
        freq = re.search(r'Rough\s+frequency:\s*([0-9]+)', r.stderr)
        if not length or length.group(1) != '1.000000':
            return 'sox length: ' + r.stderr
        if not freq or abs(int(freq.group(1)) - 1000) > 10:
            return 'sox frequency: ' + r.stderr
    elif kind in ('picture', 'absent'):
        found = glob.glob(os.path.join(tmp, arg))
        if kind == 'absent':
            return 'unexpected %s' % found if found else None
        if len(found) != 1:
            return 'pictures %s' % found
        r = subprocess.run(['pngcheck', found[0]], capture_output=True, text=True)
        if r.returncode != 0:
            return 'pngcheck: ' + r.stdout + r.stderr
        info = subprocess.run(['identify', '-format', '%w %h %[opaque]', found[0]], capture_output=True,
                              text=True).stdout
        if info.lower() != '640 448 true':
            return 'picture: ' + info
    elif kind == 'file':
        path, _, pattern = arg.partition('=')
        found = glob.glob(os.path.join(tmp, path))
        if len(found) != 1 or not re.search(pattern, read(found[0]), re.M):
            return '%s (%s) lacks /%s/' % (path, found, pattern)
    else:
        return 'unknown check ' + c
    return None


# A loaded machine now and then never shows the window to xdotool at all; the run is then tried
# once more from the start, in a fresh folder. Any other failure counts at once.
WINDOW_NOT_SEEN = ('no window named', 'never took the focus')


def main():
    for attempt in range(2):
        rc, problems = run_once()
        if rc == 0 or attempt == 1 or not any(p.startswith(WINDOW_NOT_SEEN) for p in problems):
            return rc
        print('window not seen, running again:', '; '.join(problems))
    return rc


def run_once():
    ap = argparse.ArgumentParser()
    ap.add_argument('--exit', type=int, default=0)
    ap.add_argument('--env', action='append', default=[])
    ap.add_argument('--put', action='append', default=[])
    ap.add_argument('--do', action='append', default=[])
    ap.add_argument('--stdout', action='append', default=[])
    ap.add_argument('--stderr', action='append', default=[])
    ap.add_argument('--no-stderr', action='append', default=[])
    ap.add_argument('--check', action='append', default=[])
    ap.add_argument('--timeout', type=float, default=60)
    ap.add_argument('--wm', action='store_true')
    ap.add_argument('cmd', nargs=argparse.REMAINDER)
    a = ap.parse_args()
    cmd = a.cmd[1:] if a.cmd and a.cmd[0] == '--' else a.cmd

    tmp = tempfile.mkdtemp(prefix='vexa-window-')
    try:
        cwd = os.path.join(tmp, 'cwd')
        os.mkdir(cwd)
        env = {k: os.environ[k] for k in ('PATH', 'HOME', 'DISPLAY', 'XAUTHORITY') if k in os.environ}
        for kv in a.env:
            k, _, v = kv.partition('=')
            env[k] = v.replace('{tmp}', tmp)
        for kv in a.put:
            path, _, text = kv.partition('=')
            path = os.path.join(tmp, path)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as f:
                f.write(text.replace('\\n', '\n'))
        err_path = os.path.join(tmp, 'stderr.txt')
        deadline = time.time() + a.timeout
        problems = []
        found['window'] = None
        wm = start_wm(deadline) if a.wm else None
        with open(err_path, 'wb') as err:
            p = subprocess.Popen(cmd, env=env, cwd=cwd, stdout=subprocess.PIPE, stderr=err)
            try:
                for s in a.do:
                    step(s, err_path, tmp, deadline)
            except (RuntimeError, subprocess.SubprocessError) as e:
                problems.append(str(e))
            try:
                out, _ = p.communicate(timeout=max(1.0, deadline - time.time()))
            except subprocess.TimeoutExpired:
                p.kill()
                out, _ = p.communicate()
                problems.append('timed out')
        if wm:
            wm.terminate()
            wm.wait(timeout=10)
        text = read(err_path)
        if p.returncode != a.exit:
            problems.append('exit code %d, expected %d' % (p.returncode, a.exit))
        for r in a.stderr:
            if not re.search(r, text, re.M):
                problems.append('stderr lacks /%s/' % r)
        for r in a.stdout:
            if not re.search(r, out.decode('utf-8', 'replace'), re.M):
                problems.append('stdout lacks /%s/' % r)
        for r in a.no_stderr:
            if re.search(r, text, re.M):
                problems.append('stderr has /%s/' % r)
        for c in a.check:
            why = check(c, tmp)
            if why:
                problems.append(why)
        if problems:
            print('command:', ' '.join(cmd))
            print('--- stdout\n' + out.decode('utf-8', 'replace') + '--- stderr\n' + text + '---')
            for pr in problems:
                print('FAILED:', pr)
            return 1, problems
        return 0, problems
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""A player's windowed run to its quit, on the OpenGL path (Mesa's llvmpipe) and on the processor's,
under an X display: the window's line that the exit writes into game.ini, and what the next start
makes of it.

    window_exit_run.py GAME IMAGE SYMBOL_MAP WORKDIR CASE

CASE names a row of CASES:
    video_pack_*   a gameplay pack that does nothing is on; the player's VIDEO save (the options
                   scene test's own walk to it), then F12: exit 0, game.ini's window line written, the
                   game.ini the VIDEO save left kept in before-packs as any save is before the exit
                   rewrites it, no report, and plugin-status.json with no stop.
    resize_*       the window resized from the start's 960x720 to 800x600 (xdotool windowsize),
                   then F12: game.ini says window=800x600, and the next start opens its window at
                   800x600 (its line and the window's real size).
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import time

import options_scene_run
from enabled_packs import enable_packs, write_pack
from pad_pipe_run import Failure, expect, symbol_addresses

TITLE = '^Vexa Clash \\(native\\)$'
PACK = 'calm-rules'
START_SIZE, RESIZED = (960, 720), (800, 600)
CASES = {
    'video_pack_gl': (True, 'video'),
    'video_pack_software': (False, 'video'),
    'resize_gl': (True, 'resize'),
    'resize_software': (False, 'resize'),
}


def start(game, image, work, gl):
    for end in ('.in', '.out'):  # the pad pipe of a run before
        if os.path.exists(os.path.join(work, 'pipe' + end)):
            os.remove(os.path.join(work, 'pipe' + end))
    changes = {k: os.environ[k] for k in ('DISPLAY', 'XAUTHORITY') if k in os.environ}
    # One rasteriser thread, so that Mesa does not take every core from the tests beside it.
    changes.update({'PORT_HEADLESS': '0', 'PORT_GPU': '1', 'LIBGL_ALWAYS_SOFTWARE': '1', 'LP_NUM_THREADS': '1'}
                   if gl else {'PORT_HEADLESS': '0', 'PORT_GPU': '0'})
    g = options_scene_run.player_run(game, image, work, changes)
    g.work = work
    return g


def window(g):
    """The game's window, once it is there (its first frame opens it). A loaded machine may take
    long; the guard only keeps a run that never shows it from hanging."""
    deadline = time.time() + 600
    while time.time() < deadline:
        ids = subprocess.run(['xdotool', 'search', '--name', TITLE], capture_output=True, text=True).stdout.split()
        if ids:
            return ids[-1]
        g.play(0)
    raise Failure('no window named /%s/ by frame %d' % (TITLE, g.frame))


def size(wid):
    r = subprocess.run(['xwininfo', '-id', wid], capture_output=True, text=True, timeout=300)
    v = dict(re.findall(r'^\s*(Width|Height):\s*(\d+)', r.stdout, re.M))
    return int(v.get('Width', -1)), int(v.get('Height', -1))


def quit_with_f12(g, wid):
    """F12 in the focused window, as the player quits; frames go on until the game has ended.
    Its standard error and exit status."""
    # A window still mapping refuses the focus for a moment.
    deadline = time.time() + 600
    while subprocess.run(['xdotool', 'windowfocus', '--sync', wid], capture_output=True, timeout=300).returncode:
        expect(time.time() < deadline, 'the window never took the focus')
        g.play(0)
    subprocess.run(['xdotool', 'key', 'F12'], check=True, timeout=300)
    expect(g.run_out(600) < 600, 'F12 did not end the game by frame %d' % g.frame)
    text = g.end()
    return text, g.proc.returncode


def resized(g, wid):
    subprocess.run(['xdotool', 'windowsize', wid, str(RESIZED[0]), str(RESIZED[1])], check=True, timeout=300)
    for _ in range(600):
        if size(wid) == RESIZED:
            break
        g.play(0)
    expect(size(wid) == RESIZED, 'the window is %dx%d after the resize' % size(wid))
    # The next frames' event pumps take the new size in.
    g.play(0, 30)


def ini_window(save):
    text = open(os.path.join(save, 'game.ini')).read()
    m = re.search(r'^window=(\d+)x(\d+)$', text, re.M)
    return (int(m.group(1)), int(m.group(2))) if m else None


def run_case(game, image, symbol_map, work, gl, act):
    save = os.path.join(work, 'save')
    if act == 'video':
        write_pack(os.path.join(save, 'plugins', PACK), {'id': PACK, 'name': 'Calm rules', 'kind': 'gameplay',
                                                         'gameplay': {}})
        enable_packs(save, [PACK])
    path_line = '[hal-host] sdl3-gpu (opengl)' if gl else '[video] CPU frames scaled into '
    g = start(game, image, work, gl)
    try:
        wid = window(g)
        if act == 'video':
            options_scene_run.video_save(g, symbol_addresses(symbol_map), work)
            left = open(os.path.join(save, 'game.ini'), 'rb').read()
        else:
            resized(g, wid)
        text, status = quit_with_f12(g, wid)
    finally:
        if g.proc.poll() is None:
            g.proc.kill()
    tail = '\n--- its standard error, the end:\n' + text[-3000:]
    expect(path_line in text, 'not the path asked for: no %r' % path_line + tail)
    expect('[video] window %dx%d ' % START_SIZE in text, 'the window did not start at %dx%d' % START_SIZE + tail)
    expect(status == 0, 'the quit ended with status %d' % status + tail)
    reports = os.path.join(save, 'reports')
    expect(not os.path.isdir(reports) or not os.listdir(reports), 'reports: %s' % (
        os.listdir(reports) if os.path.isdir(reports) else None) + tail)
    want = RESIZED if act == 'resize' else START_SIZE
    expect(ini_window(save) == want, 'game.ini keeps window %s, expected %dx%d' % ((ini_window(save),) + want) + tail)
    expect('[host] saved window=%dx%d fullscreen=off' % want in text, 'no save line of the window' + tail)

    if act == 'video':
        kept = os.path.join(save, 'before-packs', 'store', hashlib.sha256(left).hexdigest())
        expect(os.path.isfile(kept) and open(kept, 'rb').read() == left,
               'the game.ini the VIDEO save left is not kept in before-packs/store' + tail)
        status_text = open(os.path.join(save, 'plugin-status.json')).read()
        states = [p.get('state') for p in json.loads(status_text).get('packs', []) if p.get('id') == PACK]
        expect(states == ['loaded'], 'plugin-status.json after a clean quit: %s' % status_text)
        return

    # The next start opens where the player left the window.
    g = start(game, image, work, gl)
    try:
        wid = window(g)
        g.play(0, 10)
        real = size(wid)
        text, status = quit_with_f12(g, wid)
    finally:
        if g.proc.poll() is None:
            g.proc.kill()
    tail = '\n--- its standard error, the end:\n' + text[-3000:]
    expect('[video] window %dx%d ' % RESIZED in text, 'the next start did not open at %dx%d' % RESIZED + tail)
    expect(real == RESIZED, 'the next start\'s window is %dx%d' % real + tail)
    expect(status == 0, 'the next start\'s quit ended with status %d' % status + tail)


def main():
    game, image, symbol_map, work, case = sys.argv[1:6]
    gl, act = CASES[case]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        run_case(game, image, symbol_map, work, gl, act)
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())

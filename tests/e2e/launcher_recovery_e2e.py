"""The launcher when things go wrong around it, under Xvfb: its page's web process killed once
(the page comes back with a banner) and twice (a message box, and the window still closes with
exit 0); a second launcher on the same per-user folder while the first one's game runs; no
xdg-open on PATH; and the keyboard focus ring on a tab and on a Controls cell, in the window's
pixels.
   launcher_recovery_e2e.py <vexa-launcher> <vexa-game> <synthetic image>"""
import atexit
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from launcher_driver import (Launcher, children, children_running, close_window, per_user_env,  # noqa: E402
                             web_processes, window_pixels, window_state)

launcher_bin, game_bin, image = sys.argv[1:4]
home = tempfile.mkdtemp(prefix='launcher-recovery-')
atexit.register(shutil.rmtree, home, True)
save = os.path.join(home, 'save')
os.makedirs(save)
with open(os.path.join(save, 'game.ini'), 'w') as f:
    f.write('disc=%s\n' % image)
env = per_user_env(home, save)
env['VEXA_GAME_BIN'] = game_bin
env['WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS'] = '1'
# A PATH where xdg-open cannot be found; the driver itself is found before.
empty_bin = os.path.join(home, 'bin')
os.makedirs(empty_bin)
env['PATH'] = empty_bin
log = os.path.join(save, 'last-run.log')
WHITE = b'\xff\xff\xff'
RED = b'\xe3\x17\x2d'  # the banner's rule


def shows(wid, at, colour):
    width, _, pixels = window_pixels(wid)
    x, y = at
    return pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] == colour


def until(check, seconds=150, what='condition'):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError('timed out waiting for ' + what)


def ring_around(app, selector):
    """Whether a white line 3 px wide runs around the element, 2 px outside its box."""
    app.settle()
    box = app.run('const r = document.querySelector(arguments[0]).getBoundingClientRect();'
                  'return [r.left, r.top, r.right, r.bottom];', selector)
    left, top, right, bottom = (round(v) for v in box)
    width, _, pixels = window_pixels(window_state()[1])

    def white(x, y):
        return pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] == WHITE
    middle_x, middle_y = (left + right) // 2, (top + bottom) // 2
    sides = [[(middle_x, top - 3 - i) for i in range(3)], [(middle_x, bottom + 2 + i) for i in range(3)],
             [(left - 3 - i, middle_y) for i in range(3)], [(right + 2 + i, middle_y) for i in range(3)]]
    return all(white(x, y) for side in sides for x, y in side)


def launcher_pid(app):
    return until(lambda: children(app.driver.pid) and children(app.driver.pid)[0], what='the launcher')


# ---- Focus, xdg-open, and one lost web process, through the driver -----------------------------
app = Launcher(launcher_bin, env)
try:
    app.wait(lambda: app.text('discmsg') == '✓ Vexa Clash (QXPT-90417)', what='the disc verdict')
    assert not ring_around(app, '#tab-play'), 'a ring before any key was pressed'
    app.press('Tab')  # from the page to its first control, the Play tab
    app.wait(lambda: app.run('return document.activeElement.id') == 'tab-play', what='the focus on the Play tab')
    assert ring_around(app, '#tab-play'), 'no white ring around the focused Play tab'

    app.click('#tab-controls')
    app.run('document.getElementById("reset").focus()')
    app.press('Tab')
    app.wait(lambda: app.run('return document.activeElement.dataset.cell') == '0:up', what='the focus on a cell')
    assert ring_around(app, '.bind[data-cell="0:up"]'), 'no white ring around the focused Controls cell'

    app.click('#tab-play')
    app.click('#show-save')
    app.wait(lambda: app.text('banner') == 'Cannot open the folder: xdg-open is not installed', what='the xdg-open banner')
    report = os.path.join(save, 'reports', '20261216-120000-crash')
    os.makedirs(report)
    app.run('window.dispatchEvent(new CustomEvent("vexa:game-exit", {detail: {code: 134, message: "The game '
            'stopped (crash).", report: arguments[0]}}))', report)
    app.click('#banner button')
    app.wait(lambda: app.text('banner') == 'Cannot open the folder: xdg-open is not installed. The report is in '
             '%s.' % report, what='the report banner')

    # Where the banner's red rule shows; the driver's session ends with the web process, so the
    # page that comes back is seen in the window's pixels.
    app.run('window.dispatchEvent(new CustomEvent("vexa:game-exit", {detail: {message: "x"}}))')
    rule = app.run('const r = document.getElementById("banner").getBoundingClientRect();'
                   'return [Math.round(r.left) + 2, Math.round(r.top + r.height / 2)];')
    app.run('window.dispatchEvent(new CustomEvent("vexa:game-exit", {detail: {message: ""}}))')
    app.click('#tab-plugins')
    app.settle()
    wid = window_state()[1]
    assert not shows(wid, rule, RED), 'a banner before the loss'
    pid = launcher_pid(app)
    [web] = until(lambda: web_processes(pid), what='the web process')
    # This WebKit's web process outlives a SIGSEGV sent from outside; a driver fault or the
    # kernel's out-of-memory killer ends it as SIGKILL does. The page coming back is waited for,
    # never timed: a busy machine takes longer, and the limit is only there to name a hang.
    os.kill(web, signal.SIGKILL)
    until(lambda: shows(wid, rule, RED), seconds=240, what='the reload banner')
    assert web_processes(pid) and web_processes(pid) != [web]
    print('ok: focus rings, xdg-open messages, the page back after its web process was lost')
finally:
    # The driver's session ended with the web process: the launcher it started is ended here.
    for p in children(app.driver.pid):
        os.kill(p, signal.SIGTERM)
    app.close()
until(lambda: window_state()[0] is None, what="the driven launcher's window gone")

# ---- A second lost web process while the page comes back: the message box, and the window still
# closes. "Soon" counts from the page being back, so a busy machine's slow reload still counts. ---
proc = subprocess.Popen([launcher_bin], env=env, stderr=subprocess.PIPE, text=True)
said = []  # the launcher's standard error, line by line, as it comes
reader = threading.Thread(target=lambda: said.extend(iter(proc.stderr.readline, '')), daemon=True)
reader.start()
GOLD = b'\xff\xc8\x14'  # the tab bar's rule: the page is painted


def painted(wid):
    _, _, pixels = window_pixels(wid)
    return any(pixels[i:i + 3] == GOLD for i in range(0, min(len(pixels), 3 * 720 * 80), 3))


try:
    wid = until(lambda: window_state()[0] == 'IsViewable' and window_state()[1], what='the window')
    # Each loss comes once the page stands: first painted, then back after the first loss. Waited
    # for, never timed, so a busy machine's slow start or reload still gives the same run.
    until(lambda: painted(wid), seconds=240, what='the page painted')
    for n in range(2):
        [web] = until(lambda: web_processes(proc.pid), seconds=240, what='web process %d' % (n + 1))
        os.kill(web, signal.SIGKILL)
        until(lambda: web not in web_processes(proc.pid), seconds=240, what='web process %d gone' % (n + 1))
        if n == 0:
            until(lambda: '[launcher] the page is back\n' in said, seconds=240, what='the page back')
    until(lambda: window_state('Vexa Clash: the page stopped')[0] == 'IsViewable', seconds=240, what='the message box')
    close_window(wid)
    proc.wait(timeout=120)
    reader.join(timeout=30)
    errors = ''.join(said)
    assert proc.returncode == 0, (proc.returncode, errors)
    assert errors.count('[launcher] the page stopped: its web process crashed') == 2, errors
    print('ok: the message box after a second loss, exit 0 on close')
finally:
    if proc.poll() is None:
        proc.kill()
        proc.wait()

# ---- Two launchers, one game -------------------------------------------------------------------
# Each plays by itself ~2 s after its start (VEXA_LAUNCHER_PLAY) and reports a refusal on stderr.
auto = dict(env, VEXA_LAUNCHER_PLAY='1')


def game_of(pid):
    return children_running(pid, game_bin)


first = subprocess.Popen([launcher_bin], env=auto, stderr=subprocess.DEVNULL)
second = None
try:
    [game] = until(lambda: game_of(first.pid), seconds=300, what="the first launcher's game")
    player_line = '[host] player: settings %s/game.ini' % save
    until(lambda: player_line in open(log, errors='replace').read(), seconds=300, what='the player line')
    before = open(log, 'rb').read()
    second = subprocess.Popen([launcher_bin], env=auto, stderr=subprocess.PIPE, text=True)
    line = second.stderr.readline()
    assert line == '[launcher] The game is already running.\n', line
    assert game_of(second.pid) == [], 'a second game'
    assert open(log, 'rb').read().startswith(before), 'last-run.log was emptied'
    second.terminate()
    second.wait(timeout=30)

    os.kill(game, signal.SIGKILL)
    until(lambda: window_state()[0] == 'IsViewable', what='the first window back')
    second = subprocess.Popen([launcher_bin], env=auto, stderr=subprocess.DEVNULL)
    [again] = until(lambda: game_of(second.pid), seconds=300, what="the second launcher's game")
    os.kill(again, signal.SIGKILL)
    print('ok: one game across two launchers')
finally:
    for p in (first, second):
        if p and p.poll() is None:
            p.terminate()
            p.wait(timeout=30)

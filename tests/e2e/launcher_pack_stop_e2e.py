"""After a run that a gameplay pack's rule code stopped, the real launcher window under Xvfb names
the pack where the player looks: the stop's message adds the pack and the way out, and the pack's
line in Plugins says, in the refusal colour, what stopped the game. Banners take their own room below
the Play and Import buttons, which stay where they were, and cover no row. The game is the stand-in of the launcher's
tests, ending as a stopped run ends (a report folder, the status the host writes, exit 134); the
game's own side of it is the host's tests'. A game ended from outside while a slow pack was on is
told so, with the figures its status kept and nothing asked of the pack: a SIGTERM it answers
with its line and entry, and a SIGKILL that leaves its figures as they stood.
   launcher_pack_stop_e2e.py <vexa-launcher> <stub game> <synthetic image> <picture folder>"""
import json
import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from launcher_driver import Launcher, children, per_user_env, window_pixels, window_state  # noqa: E402
from enabled_packs import launcher_home  # noqa: E402

launcher_bin, stub_game, image, pictures = sys.argv[1:5]
os.makedirs(pictures, exist_ok=True)
home, save = launcher_home('launcher-stop-', image, {'hook-loop': {'name': 'Hook loop', 'kind': 'gameplay', 'gameplay': {}}}, ['hook-loop'])
report = '20261230-131500-trap'
reason = 'rule call ran too long (hook atck_calc)'
env = per_user_env(home, save)
env['VEXA_GAME_BIN'] = stub_game
env['WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS'] = '1'
env['STUB_REPORT'] = report
env['STUB_STATUS'] = json.dumps({'format': 1, 'packs': [{'id': 'hook-loop', 'state': 'stopped', 'reason': reason}]})
env['STUB_EXIT'] = '134'

BAD = (255, 133, 144)      # --bad, the refusal colour
RED = (227, 23, 45)        # --red, the banner's edge
RECT = 'const r = document.querySelector(arguments[0]).getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];'


def near(pixel, colour, slack=24):
    return all(abs(a - b) <= slack for a, b in zip(pixel, colour))


def picture(app, wid, name):
    """The window as the X server shows it, kept as NAME.png, and its pixels."""
    app.settle()
    subprocess.run(['import', '-silent', '-window', wid, os.path.join(pictures, name + '.png')], check=True)
    return window_pixels(wid)


def count_in(pixels, box, colour):
    """Pixels of about the colour inside the page's box (CSS pixels, which are the window's here)."""
    width, height, raw = pixels
    left, top, right, bottom = (int(round(v)) for v in box)
    n = 0
    for y in range(max(top, 0), min(bottom, height)):
        for x in range(max(left, 0), min(right, width)):
            at = 3 * (y * width + x)
            n += near(raw[at:at + 3], colour)
    return n


app = Launcher(launcher_bin, env)
try:
    app.wait(lambda: app.text('discmsg') == '✓ Vexa Clash (QXPT-90417)', what='the disc verdict')
    wid = app.wait(lambda: window_state()[1], what='the window')
    app.wait(lambda: not app.run('return document.getElementById("play").disabled'), what='Play enabled')
    play_before = app.run(RECT, '#play')
    app.click('#tab-plugins')
    import_before = app.run(RECT, '#import-file')
    app.click('#tab-play')

    app.run('document.getElementById("play").click()')
    message = ('The game stopped (trap). A report was written to %s/reports/%s. Gameplay pack Hook loop (hook-loop) '
               'stopped it: %s; turn it off in Plugins to play without it.' % (save, report, reason))
    app.wait(lambda: app.text('banner').startswith(message), what='the stop banner')
    app.wait(lambda: window_state()[0] == 'IsViewable', what='the window shown again')
    assert app.run(RECT, '#play') == play_before, (app.run(RECT, '#play'), play_before)
    shot = picture(app, wid, 'play-after-stop')
    banner = app.run(RECT, '#banner')
    assert banner[3] <= shot[1] + 1 and banner[1] > play_before[3], (banner, play_before, shot[:2])
    # The banner's red edge is drawn where its box is.
    edge = [banner[0], banner[1], banner[0] + 6, banner[3]]
    assert count_in(shot, edge, RED) > 0.8 * 6 * (banner[3] - banner[1]), banner

    app.click('#tab-plugins')
    line = 'Stopped the game at its last start: ' + reason
    app.wait(lambda: app.run('return [...document.querySelectorAll("#plugins .plug .bad")].map((e) => e.textContent)')
             == [line], what='the stopped line')
    shot = picture(app, wid, 'plugins-after-stop')
    box = app.run(RECT, '#plugins .plug .bad')
    # Its text is drawn in the refusal colour; the rest of the row's lines are not.
    assert count_in(shot, box, BAD) > 40, box
    name = app.run(RECT, '#plugins .plug .name')
    assert count_in(shot, name, BAD) == 0, name

    # An import refused on this tab raises its banner below Import, which stays under the pointer;
    # the rows move down beneath it, none covered.
    row_before = app.run(RECT, '#plugins .plug')
    app.run('window.dispatchEvent(new CustomEvent("vexa:dropped", {detail: [arguments[0]]}))',
            os.path.join(home, 'none.zip'))
    app.wait(lambda: app.text('banner').startswith('cannot open %s/none.zip' % home), what='the import banner')
    assert app.run(RECT, '#import-file') == import_before, (app.run(RECT, '#import-file'), import_before)
    taken = app.run(RECT, '#banner')
    row = app.run(RECT, '#plugins .plug')
    height = app.run('return window.innerHeight')
    assert import_before[3] <= taken[1] and taken[3] <= row[1] and taken[3] <= height, (import_before, taken, row)
    assert row[1] > row_before[1], (row, row_before)
    picture(app, wid, 'plugins-banner')
    # It is the Plugins tab's: Play shows none, and back on Plugins its dismiss takes it away.
    app.click('#tab-play')
    assert not app.run('return document.getElementById("banner").getClientRects().length'), 'the banner on Play'
    app.click('#tab-plugins')
    app.click('#banner .x')
    app.wait(lambda: app.text('banner') == '', what='the banner dismissed')
    assert app.run(RECT, '#plugins .plug') == row_before, (app.run(RECT, '#plugins .plug'), row_before)
    print('ok')
finally:
    app.close()


# ---- Ended from outside. The stand-in plays on as a crawling game does, its status holding the
# figures so far; each end is sent once the run's status is in and waited for, never timed. ----
def status_of(state, reason):
    return json.dumps({'format': 1, 'packs': [{'id': 'hook-loop', 'state': state, 'reason': reason}]})


so_far = ('the game ran at 0.91 frames a second with this pack on (over 35.0 s so far, frames 2513 to 2544; 0.71 at '
          'its slowest 2.8 s, frames 2530 to 2531)')
closing = ('the game ran at 0.80 frames a second with this pack on (over 12.5 s until the run ended, frames 2513 to '
           '2522; 0.71 at its slowest 2.8 s, frames 2514 to 2515)')
# The game's own words after a SIGTERM name the pack as the launcher's after a kill do.
term = 'the game was ended from outside by signal 15 (SIGTERM) at frame 812 while Hook loop (hook-loop) was on'
killed = ('the game was ended from outside by signal 9 (SIGKILL) while Hook loop (hook-loop) was on; before it, the '
          'game ran at 0.91 frames a second with this pack on (over at least 35.0 s, until the game was ended, frames '
          '2513 to at least 2544; 0.71 at its slowest 2.8 s, frames 2530 to 2531)')
env = dict(env, STUB_SLEEP='3600', STUB_STATUS=status_of('loaded', so_far),
           STUB_TERM_STATUS=status_of('ended by signal', term + '; ' + closing), STUB_TERM_OUTPUT='[host] %s\\n' % term)
for name in ('STUB_REPORT', 'STUB_EXIT'):
    del env[name]
status_path = os.path.join(save, 'plugin-status.json')


def descendants(pid):
    out = []
    for child in children(pid):
        out += [child] + descendants(child)
    return out


def playing(app):
    """The stand-in's --play run and its waiting child, once its status is in."""
    for pid in descendants(app.driver.pid):
        try:
            with open('/proc/%d/cmdline' % pid, 'rb') as f:
                args = f.read().split(b'\0')
            with open(status_path) as f:
                written = f.read()
        except OSError:
            continue
        if stub_game.encode() in args and b'--play' in args and written == env['STUB_STATUS'] and children(pid):
            return pid, children(pid)[0]
    return None


app = Launcher(launcher_bin, env)
try:
    app.wait(lambda: app.text('discmsg') == '✓ Vexa Clash (QXPT-90417)', what='the disc verdict')
    wid = app.wait(lambda: window_state()[0] == 'IsViewable' and window_state()[1], what='the window')
    for sig, said in ((signal.SIGTERM, term + '; ' + closing), (signal.SIGKILL, killed)):
        app.click('#tab-play')
        app.wait(lambda: not app.run('return document.getElementById("play").disabled'), what='Play enabled')
        app.run('document.getElementById("play").click()')
        game, waiting = app.wait(lambda: playing(app), what='the run playing with its status in')
        os.kill(game, sig)
        if sig == signal.SIGKILL:
            os.kill(waiting, signal.SIGKILL)  # its child, which the kill left behind
        banner = 'T%s. Its output is in %s/last-run.log.' % (said[1:], save)
        app.wait(lambda: app.text('banner') == banner, what='the banner after %s' % sig.name)
        picture(app, wid, 'play-after-%s' % sig.name)
        app.click('#tab-plugins')
        line = 'At its last start, %s.' % said
        app.wait(lambda: app.run('return [...document.querySelectorAll("#plugins .plug .warn")]'
                                 '.map((e) => e.textContent)') == [line], what='the row after %s' % sig.name)
    print('ok: ended from outside')
finally:
    app.close()

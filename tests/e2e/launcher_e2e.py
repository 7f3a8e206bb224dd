"""The launcher as a player meets it, under Xvfb: the real window driven through WebKitWebDriver,
the real vexa-game of this build, game.ini between them. The game, played with a gameplay pack on,
is killed from outside (SIGKILL, which it cannot answer): the launcher tells it in the banner, the
pack's status and its Plugins row, never "loaded". Played again and ended by a SIGTERM, which it
answers, its own words name the pack as the launcher's did: "Calm rules (calm-rules)".
   launcher_e2e.py <vexa-launcher> <vexa-game> <synthetic image>"""
import atexit
import hashlib
import json
import os
import re
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from launcher_driver import Launcher, children, children_running, per_user_env, window_state  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from enabled_packs import enable_packs, write_pack  # noqa: E402

launcher_bin, game_bin, image = sys.argv[1:4]
home = tempfile.mkdtemp(prefix='launcher-e2e-')
atexit.register(shutil.rmtree, home, True)
save = os.path.join(home, 'save')
os.makedirs(save)
write_pack(os.path.join(save, 'plugins', 'calm-rules'), {'id': 'calm-rules', 'name': 'Calm rules', 'kind': 'gameplay',
                                                         'gameplay': {}})
enable_packs(save, ['calm-rules'])
status_path = os.path.join(save, 'plugin-status.json')
ini = os.path.join(save, 'game.ini')
# First an image with one byte changed: it plays, with a warning that must stay inside its card.
changed = os.path.join(home, 'QXPT-90417 copy with one byte changed.iso')
with open(image, 'rb') as f:
    data = bytearray(f.read())
data[-1] ^= 1
with open(changed, 'wb') as f:
    f.write(data)
changed_digest = hashlib.sha256(data).hexdigest()
with open(ini, 'w') as f:
    f.write('disc=%s\n' % changed)
env = per_user_env(home, save)
env['VEXA_GAME_BIN'] = game_bin
# The web process sandbox may not start as root in CI.
env['WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS'] = '1'


def ini_lines():
    with open(ini) as f:
        return f.read().splitlines()


# The box of the Disc card and those of the disc message's lines of text (their glyphs, not their
# blocks, which keep the card's width whatever their text does), as laid out in the window.
BOXES = '''
  const box = (r) => [r.left, r.top, r.right, r.bottom];
  const glyphs = (e) => { const r = document.createRange(); r.selectNodeContents(e); return box(r.getBoundingClientRect()); };
  const msg = document.getElementById('discmsg');
  return {card: box(msg.closest('section').getBoundingClientRect()),
          parts: [...msg.children].map((e) => [e.className, e.textContent, glyphs(e)]),
          overflow: msg.scrollWidth - msg.clientWidth};
'''

app = Launcher(launcher_bin, env)
try:
    words = '⚠ This copy differs from the retail disc. It plays, but the game may behave differently.'
    app.wait(lambda: app.text('discmsg').startswith(words), what='the unknown-image warning')
    laid = app.run(BOXES)
    (_, first, _), (kind, second, _) = laid['parts']
    assert first == words and kind == 'digest' and second == 'Checksum (SHA-256): ' + changed_digest, laid
    left, top, right, bottom = laid['card']
    for _, _, (l, t, r, b) in laid['parts']:
        assert left <= l and r <= right and top <= t and b <= bottom, laid
    assert laid['overflow'] <= 0, laid
    assert not app.run('return document.getElementById("play").disabled'), 'an unknown image still plays'

    with open(ini, 'w') as f:
        f.write('disc=%s\n' % image)
    app.run('window.dispatchEvent(new Event("focus"))')
    app.wait(lambda: app.text('discmsg') == '✓ Vexa Clash (QXPT-90417)', what='the disc verdict')
    app.wait(lambda: not app.run('return document.getElementById("play").disabled'), what='Play enabled')

    app.click('#tab-controls')
    app.click('.bind[data-cell="0:lp"]')
    app.wait(lambda: app.text('bindmsg') == 'Press a key for Player 1 Square, or Escape to cancel.', what='the wait')
    app.press('ArrowUp')
    app.wait(lambda: app.text('bindmsg') == 'Arrow up was moved from Player 2 D-pad up.', what='the move message')
    lines = ini_lines()
    assert 'p1_key_lp=Up' in lines and 'p2_key_up=none' in lines, lines

    app.click('#dev-pad')
    # With no joystick the helper's first line is a bare "pads".
    app.wait(lambda: app.text('padlist') == 'No gamepad connected. Plug one in or pair it.', what='the gamepad line')
    app.click('#test-0')
    app.wait(lambda: app.text('bindmsg') ==
             'Player 1 has no gamepad. The first gamepad connected is Player 1, the second Player 2.',
             what='the rumbled line')

    app.click('#tab-play')
    launcher_pid = app.wait(lambda: children(app.driver.pid) and children(app.driver.pid)[0], what='the launcher')
    log = os.path.join(save, 'last-run.log')
    # The helper stops when the tab changes; Play then starts the player run.
    app.wait(lambda: not app.run('return document.getElementById("play").disabled'), what='Play enabled')
    # A script's click: the driver's own waits for a frame that a hidden window never draws.
    app.run('document.getElementById("play").click()')
    expected = '[host] player: settings %s/game.ini, saves ' % save
    app.wait(lambda: os.path.exists(log) and expected in open(log, errors='replace').read(), seconds=90,
             what='the player line in last-run.log')
    line = next(l for l in open(log, errors='replace').read().splitlines() if l.startswith(expected))
    assert line.endswith(', disc %s' % image), line
    app.wait(lambda: window_state()[0] == 'IsUnMapped', what='the launcher window hidden')

    games = app.wait(lambda: children_running(launcher_pid, game_bin), what='the game process')
    assert len(games) == 1, games
    def status():
        try:
            with open(status_path) as f:
                return json.load(f)['packs']
        except (OSError, ValueError, KeyError):
            return None
    # The boot's verdict on the pack is in before the kill: the run's own "loaded".
    app.wait(lambda: status() == [{'id': 'calm-rules', 'state': 'loaded', 'reason': ''}], seconds=120,
             what="the boot's verdict on the pack")
    time.sleep(1)
    assert window_state()[0] == 'IsUnMapped'  # the game keeps running until it is ended
    os.kill(games[0], signal.SIGKILL)  # SDL would turn SIGTERM into a quit
    app.wait(lambda: window_state()[0] == 'IsViewable', what='the window shown again')
    ended = 'the game was ended from outside by signal 9 (SIGKILL) while Calm rules (calm-rules) was on'
    banner = 'T%s. Its output is in %s/last-run.log.' % (ended[1:], save)
    app.wait(lambda: app.text('banner') == banner, what='the exit banner')
    assert status() == [{'id': 'calm-rules', 'state': 'ended by signal', 'reason': ended}], status()
    app.wait(lambda: not app.run('return document.getElementById("play").disabled'), what='Play enabled again')
    app.click('#tab-plugins')
    line = 'At its last start, %s.' % ended
    app.wait(lambda: app.run('return [...document.querySelectorAll("#plugins .plug .warn")].map((e) => e.textContent)')
             == [line], what="the pack's row")
    assert 'Loaded' not in app.run('return document.getElementById("plugins").textContent')

    # Played again and ended by a SIGTERM, which the game answers itself: its line and the pack's
    # entry name the pack as the launcher's words after the kill did.
    app.click('#tab-play')
    app.wait(lambda: not app.run('return document.getElementById("play").disabled'), what='Play enabled')
    app.run('document.getElementById("play").click()')
    app.wait(lambda: window_state()[0] == 'IsUnMapped', what='the launcher window hidden again')
    games = app.wait(lambda: children_running(launcher_pid, game_bin), what='the second game process')
    app.wait(lambda: status() == [{'id': 'calm-rules', 'state': 'loaded', 'reason': ''}], seconds=120,
             what="the second boot's verdict on the pack")
    os.kill(games[0], signal.SIGTERM)
    app.wait(lambda: window_state()[0] == 'IsViewable', what='the window shown after the SIGTERM')
    term = re.compile(r'the game was ended from outside by signal 15 \(SIGTERM\) at frame \d+ '
                      r'while Calm rules \(calm-rules\) was on$')
    app.wait(lambda: (status() or [{}])[0].get('state') == 'ended by signal', what='the entry after the SIGTERM')
    entry = status()
    assert len(entry) == 1 and term.match(entry[0]['reason']), entry
    said = entry[0]['reason']
    assert '[host] %s\n' % said in open(log, errors='replace').read(), said
    banner = 'T%s. Its output is in %s/last-run.log.' % (said[1:], save)
    app.wait(lambda: app.text('banner') == banner, what='the banner after the SIGTERM')
    print('ok')
finally:
    app.close()

"""The real launcher under Xvfb plays whatever its per-user folder holds: with a `portable.txt` there,
and then with a `save` folder there that game.ini's relative `save=save` names, its Play runs the
real vexa-game on that folder's game.ini and disc, its saves where the launcher shows them, and
nothing of the player's moved or made anew beside it.
   launcher_user_folder_e2e.py <vexa-launcher> <vexa-game> <synthetic image>"""
import atexit
import os
import shutil
import signal
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from launcher_driver import Launcher, children, children_running, per_user_env, window_state  # noqa: E402

launcher_bin, game_bin, image = sys.argv[1:4]
home = tempfile.mkdtemp(prefix='launcher-user-folder-')
atexit.register(shutil.rmtree, home, True)
user = os.path.join(home, 'data', 'vexa')
ini = os.path.join(user, 'game.ini')
os.makedirs(user)


def write(path, text):
    with open(path, 'w') as f:
        f.write(text)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def folders_line(log):
    if not os.path.exists(log):
        return None
    with open(log, errors='replace') as f:
        return next((line for line in f.read().splitlines() if line.startswith('[host] player: settings ')), None)


write(ini, 'disc=%s\n' % image)
write(os.path.join(user, 'portable.txt'), 'the player\'s own note\n')

# The launcher's per-user folder is XDG_DATA_HOME's: no variable of the game's names one.
env = per_user_env(home, user)
for name in [n for n in env if n.startswith('PORT_') or n == 'VEXA_PLUGIN_DIR']:
    del env[name]
env.update(VEXA_GAME_BIN=game_bin, WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS='1', SDL_AUDIODRIVER='dummy')
app = Launcher(launcher_bin, env)


def play(save, what):
    """Play, and the game's line of its folders once it has said it (or the banner of its end)."""
    app.click('#tab-play')
    app.wait(lambda: not app.run('return document.getElementById("play").disabled'), seconds=120, what='Play enabled')
    app.run('document.getElementById("play").click()')
    log = os.path.join(save, 'last-run.log')
    # A game that ends before it says its folders (no disc found) shows its words in the banner.
    said = app.wait(lambda: folders_line(log) or app.text('banner') or None, seconds=120,
                    what='the folders line in %s (%s)' % (log, what))
    assert said == '[host] player: settings %s/game.ini, saves %s, disc %s' % (user, save, image), (what, said)
    games = app.wait(lambda: children_running(launcher_pid, game_bin), seconds=120, what='the game running')
    os.kill(games[0], signal.SIGKILL)
    app.wait(lambda: window_state()[0] == 'IsViewable', seconds=120, what='the launcher shown again')
    # The end's banner in before the next Play, which clears it: a late one would read as that run's.
    ended = 'The game was ended from outside by signal 9 (SIGKILL). Its output is in %s.' % log
    app.wait(lambda: app.text('banner') == ended, seconds=120, what='the banner of the kill')


try:
    app.wait(lambda: app.text('discmsg') == '✓ Vexa Clash (QXPT-90417)', seconds=120, what="the per-user folder's disc")
    launcher_pid = app.wait(lambda: children(app.driver.pid) and children(app.driver.pid)[0], what='the launcher')

    ini_before, note_before = read(ini), read(os.path.join(user, 'portable.txt'))
    play(user, 'a portable.txt in the per-user folder')
    assert read(ini) == ini_before and read(os.path.join(user, 'portable.txt')) == note_before
    assert not os.path.exists(os.path.join(user, 'save')), os.listdir(user)
    print('ok: with a portable.txt in the per-user folder, Play plays its game.ini and disc')

    # A save folder that game.ini's relative save= names: the launcher shows it inside the per-user folder.
    os.remove(os.path.join(user, 'portable.txt'))
    save = os.path.join(user, 'save')
    os.makedirs(save)
    write(os.path.join(save, 'notes.txt'), 'kept\n')
    write(ini, 'disc=%s\nsave=save\n' % image)
    ini_before = read(ini)
    play(save, 'a save folder in the per-user folder')
    assert read(ini) == ini_before and read(os.path.join(save, 'notes.txt')) == b'kept\n'
    assert not os.path.exists(os.path.join(save, 'game.ini')), os.listdir(save)
    print('ok: with a save folder in the per-user folder, Play plays its game.ini, saves where the launcher shows')
finally:
    app.close()

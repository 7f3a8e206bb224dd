"""The real launcher under Xvfb, started in a portable copy of the game (the launcher and vexa-game
side by side, `portable.txt` and a `./save` of the copy's own with another disc and another pack),
keeps to the per-user folder: it shows that folder's disc and packs, and its Play runs the copy's
vexa-game on the per-user folder's settings and saves, with `./save` left as it was. vexa-game
started in the same copy takes `./save`, as its line of the folders says.
   launcher_portable_e2e.py <vexa-launcher> <vexa-game> <synthetic image> <refused image>"""
import atexit
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools'))
from launcher_driver import Launcher, children, children_running, per_user_env, window_state  # noqa: E402
from enabled_packs import enable_packs, write_pack  # noqa: E402

launcher_bin, game_bin, image, refused_image = sys.argv[1:5]
root = tempfile.mkdtemp(prefix='launcher-portable-')
atexit.register(shutil.rmtree, root, True)
copy, home = os.path.join(root, 'copy'), os.path.join(root, 'home')
user = os.path.join(home, 'data', 'vexa')
own = os.path.join(copy, 'save')


def place(binary):
    """The copy's own file of the binary: /proc/self/exe names it, so the launcher finds the copy's game."""
    target = os.path.join(copy, os.path.basename(binary))
    try:
        os.link(binary, target)
    except OSError:
        shutil.copy2(binary, target)
    return target


def listing(folder):
    return sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, files in os.walk(folder) for f in files)


def folders_line(log):
    with open(log, errors='replace') as f:
        return next((line for line in f.read().splitlines() if line.startswith('[host] player: settings ')), None)


os.makedirs(copy)
launcher, game = place(launcher_bin), place(game_bin)
open(os.path.join(copy, 'portable.txt'), 'w').close()
# The copy's save folder: a disc the launcher would refuse, and a pack of its own.
write_pack(os.path.join(own, 'plugins', 'copy-pack'), {'id': 'copy-pack', 'name': 'Copy pack', 'kind': 'gameplay',
                                                       'gameplay': {}})
enable_packs(own, ['copy-pack'])
with open(os.path.join(own, 'game.ini'), 'w') as f:
    f.write('disc=%s\n' % refused_image)
# The per-user folder: the disc that plays, and its own pack.
write_pack(os.path.join(user, 'plugins', 'user-pack'), {'id': 'user-pack', 'name': 'User pack', 'kind': 'texture-pack',
                                                        'texture_pack': {'scale': 2}})
with open(os.path.join(user, 'game.ini'), 'w') as f:
    f.write('disc=%s\n' % image)
before = {name: open(os.path.join(own, name), 'rb').read() for name in listing(own)}

env = per_user_env(home, user)
for name in [n for n in env if n.startswith('PORT_') or n in ('VEXA_GAME_BIN', 'VEXA_PLUGIN_DIR')]:
    del env[name]
env.update(WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS='1', SDL_AUDIODRIVER='dummy')
os.chdir(copy)
app = Launcher(launcher, env)
try:
    app.wait(lambda: app.text('discmsg') == '✓ Vexa Clash (QXPT-90417)', seconds=120, what="the per-user folder's disc")
    assert app.text('disc') == image, app.text('disc')
    app.click('#tab-plugins')
    names = app.wait(lambda: app.run('return [...document.querySelectorAll("#plugins .plug .name")].map((e) => e.textContent)'),
                     seconds=120, what='the pack list')
    assert names == ['User pack'], names
    print("ok: started in a portable copy, the launcher shows the per-user folder's disc and packs")

    app.click('#tab-play')
    launcher_pid = app.wait(lambda: children(app.driver.pid) and children(app.driver.pid)[0], what='the launcher')
    app.wait(lambda: not app.run('return document.getElementById("play").disabled'), seconds=120, what='Play enabled')
    app.run('document.getElementById("play").click()')
    log = os.path.join(user, 'last-run.log')
    line = app.wait(lambda: os.path.exists(log) and folders_line(log), seconds=120, what='the folders line in last-run.log')
    assert line == '[host] player: settings %s/game.ini, saves %s, disc %s' % (user, user, image), line
    games = app.wait(lambda: children_running(launcher_pid, game), seconds=120, what="the copy's game running")
    os.kill(games[0], signal.SIGKILL)
    app.wait(lambda: window_state()[0] == 'IsViewable', seconds=120, what='the launcher shown again')
    assert {name: open(os.path.join(own, name), 'rb').read() for name in listing(own)} == before, listing(own)
    print("ok: its Play runs the copy's game on the per-user folder, ./save left as it was")
finally:
    app.close()

# The game started in the copy takes ./save, and keeps the disc it is given there.
run = subprocess.Popen([game, '--disc', image], env=env, cwd=copy, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                       text=True, errors='replace')
said = []
# The hang guard: a game that never says its folders is ended well inside the test's time limit.
guard = threading.Timer(120, run.kill)
guard.start()
try:
    for line in run.stderr:
        said.append(line)
        if line.startswith('[host] player: '):
            break
finally:
    guard.cancel()
    run.kill()
    run.wait()
assert said and said[-1] == '[host] player: settings save/game.ini, saves save, disc %s\n' % image, said
with open(os.path.join(own, 'game.ini')) as f:
    assert 'disc=%s\n' % image in f.read()
print('ok: vexa-game started in the copy takes ./save')

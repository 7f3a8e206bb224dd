"""The real launcher window under Xvfb: its size and minimum size; without a display, exit 101; with
VEXA_LAUNCHER_PLAY and no disc chosen, the auto-play's message about 2 s after the start."""
import atexit, os, re, shutil, subprocess, sys, tempfile, time

launcher = sys.argv[1]
home = tempfile.mkdtemp(prefix='launcher-home-')
atexit.register(shutil.rmtree, home, True)
env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, 'data'), XDG_CONFIG_HOME=os.path.join(home, 'config'),
           XDG_CACHE_HOME=os.path.join(home, 'cache'))
env.pop('VEXA_LAUNCHER_PLAY', None)

if '--no-display' in sys.argv:
    env.pop('DISPLAY', None)
    env.pop('WAYLAND_DISPLAY', None)
    r = subprocess.run([launcher], env=env, capture_output=True, text=True, timeout=60)
    assert r.returncode == 101, r
    assert r.stderr.startswith('launcher failed to start: '), r.stderr
    print('ok:', r.stderr.strip())
    sys.exit(0)

if '--auto-play' in sys.argv:
    env['VEXA_LAUNCHER_PLAY'] = ''
    env['VEXA_GAME_BIN'] = sys.argv[sys.argv.index('--auto-play') + 1]
    env.pop('PORT_SAVE_DIR', None)
    env.pop('APPDATA', None)
    start = time.monotonic()
    proc = subprocess.Popen([launcher], env=env, stderr=subprocess.PIPE, text=True)
    try:
        line = ''
        while not line.startswith('[launcher] '):
            line = proc.stderr.readline()
            assert line, 'standard error closed without a [launcher] line'
        elapsed = time.monotonic() - start
        assert line == '[launcher] Choose your disc first.\n', line
        assert 1.9 <= elapsed < 60, elapsed
        assert proc.poll() is None, 'the launcher ended'
        r = subprocess.run(['xwininfo', '-name', 'Vexa Clash'], capture_output=True, text=True)
        assert r.returncode == 0 and 'IsViewable' in r.stdout, r.stdout
        print('ok: %r after %.2f s, window open' % (line.strip(), elapsed))
    finally:
        proc.terminate()
        proc.wait(timeout=30)
    sys.exit(0)

proc = subprocess.Popen([launcher], env=env, stderr=subprocess.PIPE, text=True)
try:
    info = ''
    deadline = time.time() + 60
    while time.time() < deadline:
        r = subprocess.run(['xwininfo', '-name', 'Vexa Clash'], capture_output=True, text=True)
        if r.returncode == 0 and 'IsViewable' in r.stdout:
            info = r.stdout
            break
        time.sleep(0.2)
    assert info, 'no viewable window "Vexa Clash"'
    size = (re.search(r'Width: (\d+)', info).group(1), re.search(r'Height: (\d+)', info).group(1))
    assert size == ('720', '700'), size
    wid = re.search(r'Window id: (0x[0-9a-f]+)', info).group(1)
    hints = subprocess.run(['xprop', '-id', wid, 'WM_NORMAL_HINTS'], capture_output=True, text=True).stdout
    assert 'minimum size: 680 by 480' in hints, hints
    assert 'maximum size' not in hints, hints
    print('ok: 720x700, minimum 680 by 480')
finally:
    proc.terminate()
    proc.wait(timeout=30)

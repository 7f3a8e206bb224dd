#!/usr/bin/env python3
"""Times vexa-launcher from its start to the first painted page under Xvfb: the window's pixels are
polled until any differs from the background #0D0A14. Prints each run and the median of 5.
   xvfb-run -a python3 tools/bench_launcher_start.py build/vexa-launcher"""
import atexit, os, shutil, statistics, subprocess, sys, tempfile, time

launcher = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
background = bytes([13, 10, 20])


def window_id():
    r = subprocess.run(['xwininfo', '-name', 'Vexa Clash'], capture_output=True, text=True)
    if r.returncode != 0 or 'IsViewable' not in r.stdout:
        return None
    return r.stdout.split('Window id: ')[1].split()[0]


def painted(wid):
    r = subprocess.run(['import', '-silent', '-window', wid, '-depth', '8', 'rgb:-'], capture_output=True)
    px = r.stdout
    return r.returncode == 0 and len(px) >= 3 and any(px[i:i + 3] != background for i in range(0, len(px), 3))


times = []
for n in range(runs):
    home = tempfile.mkdtemp(prefix='bench-launcher-')
    atexit.register(shutil.rmtree, home, True)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + '/data', XDG_CACHE_HOME=home + '/cache')
    env.pop('VEXA_LAUNCHER_PLAY', None)
    start = time.monotonic()
    proc = subprocess.Popen([launcher], env=env, stderr=subprocess.DEVNULL)
    try:
        wid = None
        while time.monotonic() - start < 60:
            wid = wid or window_id()
            if wid and painted(wid):
                break
            time.sleep(0.01)
        elapsed = time.monotonic() - start
    finally:
        proc.terminate()
        proc.wait()
    times.append(elapsed)
    print('run %d: %.3f s' % (n + 1, elapsed))
print('median start to first painted page: %.3f s (target under 1 s)' % statistics.median(times))

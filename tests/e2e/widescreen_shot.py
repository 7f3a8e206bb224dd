#!/usr/bin/env python3
"""The GPU path's frame width with and without widescreen, as the first frame's shot shows it.

    widescreen_shot.py GAME IMAGE WORKDIR

Runs the game on the synthetic disc with PORT_GPU=1 and PORT_BOOT_SHOTS=0, once with
PORT_WIDESCREEN=1 and once without, and reads shot_0000.ppm's width with ImageMagick's identify.
Needs a display (run under xvfb-run). A host whose render targets cannot take the wide frame says
"[video] widescreen on not applied"; the check is then skipped (exit 77), as nothing can be wide.
"""
import os
import shutil
import subprocess
import sys


def shot_width(game, image, work, wide):
    if os.path.isdir(work):
        shutil.rmtree(work)
    os.makedirs(work)
    env = {k: os.environ[k] for k in ('PATH', 'HOME', 'DISPLAY') if k in os.environ}
    env.update({'PORT_DISC_IMAGE': image, 'PORT_GPU': '1', 'PORT_BOOT_SHOTS': '0', 'PORT_BOOT_PAST_TITLE': '1',
                'PORT_BOOT_FRAMES': '3', 'PORT_NO_PACE': '1', 'PORT_SAVE_DIR': os.path.join(work, 'save'),
                'HOME': work, 'XDG_CONFIG_HOME': work, 'XDG_DATA_HOME': work})
    if wide:
        env['PORT_WIDESCREEN'] = '1'
    p = subprocess.run([game], env=env, cwd=work, capture_output=True, timeout=120)
    err = p.stderr.decode('utf-8', 'replace')
    if wide and '[video] widescreen on not applied' in err:
        print('skipped: the host cannot apply widescreen')
        shutil.rmtree(os.path.dirname(work), ignore_errors=True)
        sys.exit(77)
    shot = os.path.join(work, 'shot_0000.ppm')
    if not os.path.exists(shot):
        print('no shot (exit %d)\n%s%s' % (p.returncode, p.stdout.decode('utf-8', 'replace'), err))
        return None
    out = subprocess.run(['identify', '-format', '%w %h', shot], capture_output=True, text=True, check=True)
    w, h = (int(v) for v in out.stdout.split())
    print('widescreen %d: %d x %d' % (wide, w, h))
    return w, h


def main():
    game, image, work = sys.argv[1:4]
    failed = False
    for wide, want in ((1, 854), (0, 640)):
        got = shot_width(game, image, os.path.join(work, 'wide%d' % wide), wide)
        if got is None or got != (want, 448):
            print('FAIL widescreen %d: want %d x 448, got %s' % (wide, want, got))
            failed = True
    shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Screenshots of the real launcher window: Play, Plugins, Controls (keyboard) and Controls
(gamepad), taken with ImageMagick's import under Xvfb from a prepared per-user folder (a good disc
folder, two plugins of which the game refuses one).

   xvfb-run -a -s "-screen 0 1280x1024x24" python3 tools/launcher_screenshots.py OUT_DIR \
       build/vexa-launcher build/vexa-game build/synth_disc/synth
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from launcher_driver import Launcher, per_user_env, window_state  # noqa: E402


def manifest(**over):
    m = {'format': 1, 'game': 'QXPT-90417', 'id': 'x', 'name': 'x', 'version': '1.0', 'kind': 'texture-pack',
         'texture_pack': {'scale': 2}}
    m.update(over)
    return m


def main():
    out, launcher_bin, game_bin, disc = (os.path.abspath(a) for a in sys.argv[1:5])
    os.makedirs(out, exist_ok=True)
    home = tempfile.mkdtemp(prefix='launcher-shots-')
    try:
        save = os.path.join(home, 'save')
        plugins = {
            'sharp-hud': manifest(id='sharp-hud', name='Sharp HUD', version='1.2', author='Ada',
                                  description='Crisper life bars and round signs at twice the size.'),
            'turbo-rules': manifest(id='turbo-rules', name='Turbo Rules', version='0.3', kind='gameplay',
                                    gameplay={}, format=2, description='Faster rounds.'),
        }
        for folder, m in plugins.items():
            os.makedirs(os.path.join(save, 'plugins', folder))
            with open(os.path.join(save, 'plugins', folder, 'plugin.json'), 'w') as f:
                json.dump(m, f)
        with open(os.path.join(save, 'plugins.json'), 'w') as f:
            json.dump({'enabled': ['sharp-hud'], 'format': 1}, f)
        with open(os.path.join(save, 'game.ini'), 'w') as f:
            f.write('disc=%s\n' % disc)
        env = per_user_env(home, save)
        env['VEXA_GAME_BIN'] = game_bin
        env['WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS'] = '1'
        app = Launcher(launcher_bin, env)
        try:
            app.wait(lambda: app.text('discmsg') not in (None, ''), what='the first state')
            wid = app.wait(lambda: window_state()[1], what='the window')

            def shot(name):
                app.settle()
                subprocess.run(['import', '-window', wid, os.path.join(out, name)], check=True)
                print(os.path.join(out, name))

            shot('play.png')
            app.click('#tab-plugins')
            shot('plugins.png')
            app.click('#tab-controls')
            shot('controls-keyboard.png')
            app.click('#dev-pad')
            app.wait(lambda: app.text('padlist'), what='the gamepad line')
            shot('controls-gamepad.png')
        finally:
            app.close()
    finally:
        shutil.rmtree(home, True)


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""The example texture pack of docs/texture-packs.md, from its source to the title screen.

    texture_pack_example_run.py SOURCE GAME IMAGE PACK_SETUP WORKDIR

Run under Xvfb (the GPU back end needs a display). The commands of the page's section "The
example pack" run as they stand, in a folder laid out as the repository's top folder (its
examples/ and tools/, and a build/ holding GAME as build/vexa-game and IMAGE as
build/synth_disc/synth.iso): they dump the synthetic disc's textures, draw the picture and write
the manifest and index into build/texture-pack-example. The launcher's own import, install and
enable (PACK_SETUP) put that folder into a fresh save folder. The title screen at render scale 2
on the GPU path then shows "PRESS START BUTTON" in the picture's gold, where a run without the
pack draws it in the game's own colour, and the game says it took the pack.
"""
import os
import re
import shutil
import subprocess
import sys
from collections import Counter

import main_road_run as road
from example_pack_run import command_block
from pad_pipe_run import Failure, expect

PACK = 'texture-pack-example'
PICTURE = 'letters.png'
SHOTS = (560, 600, 640)  # "PRESS START BUTTON" blinks on the title screen from about frame 500
TEXT_ROWS = 600          # the line lies below this row of a 1280 x 896 shot


def build_example(source, game, image, work):
    top = os.path.join(work, 'clone')
    os.makedirs(os.path.join(top, 'build', 'synth_disc'))
    for folder in ('examples', 'tools'):
        os.symlink(os.path.join(source, folder), os.path.join(top, folder))
    os.symlink(game, os.path.join(top, 'build', 'vexa-game'))
    os.symlink(image, os.path.join(top, 'build', 'synth_disc', 'synth.iso'))
    env = {k: v for k, v in os.environ.items() if not k.startswith(('PORT_', 'VEXA_'))}
    page = os.path.join(source, 'docs', 'texture-packs.md')
    for command in command_block(page, 'The example pack', 'Build the example pack'):
        r = subprocess.run(['bash', '-e', '-c', command], cwd=top, env=env, capture_output=True, text=True,
                           timeout=300)
        expect(r.returncode == 0, 'the command %r failed (%d): %s' % (command, r.returncode, r.stderr[-2000:]))
    pack = os.path.join(top, 'build', PACK)
    held = sorted(os.listdir(pack))
    expect(held == ['index.json', PICTURE, 'manifest.json', 'plugin.json'], 'the built pack holds %r' % held)
    return pack


def picture_colours(path):
    """The colours of the opaque pixels of a pack picture, most common first."""
    rgba = subprocess.run(['convert', path, '-depth', '8', 'rgba:-'], check=True, capture_output=True).stdout
    return Counter(tuple(rgba[i:i + 3]) for i in range(0, len(rgba), 4) if rgba[i + 3] == 255).most_common()


def title(game, image, save, work, tag):
    """The game's standard error and {frame: text band pixels} of a title-screen run."""
    folder = os.path.join(work, tag)
    os.makedirs(folder)
    env = {k: os.environ[k] for k in ('PATH', 'HOME', 'DISPLAY', 'XAUTHORITY') if k in os.environ}
    env.update({'PORT_DISC_IMAGE': image, 'PORT_SAVE_DIR': save, 'PORT_GPU': '1', 'PORT_HEADLESS': '1',
                'PORT_BOOT_FRAMES': str(max(SHOTS) + 1), 'PORT_NO_PACE': '1', 'LIBGL_ALWAYS_SOFTWARE': '1',
                'PORT_RENDER_SCALE': '2', 'PORT_HAL_SHOTS': ','.join(map(str, SHOTS)),
                # The picture is decoded before the frame that needs it is drawn, however busy the machine.
                'VEXA_TEXPACK_SYNC': '1'})
    p = subprocess.run([game], env=env, cwd=folder, capture_output=True, timeout=300)
    err = p.stderr.decode('utf-8', 'replace')
    bands = {}
    for frame in SHOTS:
        path = os.path.join(folder, 'hal_%d.ppm' % frame)
        expect(os.path.exists(path), '%s: no shot of frame %d:\n%s' % (tag, frame, err[-2000:]))
        w, h, px = road.read_ppm(path)
        expect((w, h) == (1280, 896), '%s: the shot is %dx%d, not 1280x896 (render scale 2)' % (tag, w, h))
        bands[frame] = {(i // 3 % w, i // 3 // w): tuple(px[i:i + 3])
                        for i in range(TEXT_ROWS * w * 3, len(px), 3) if any(px[i:i + 3])}
    return err, bands


def main():
    source, game, image, setup, work = map(os.path.abspath, sys.argv[1:6])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    try:
        pack = build_example(source, game, image, work)
        save = os.path.join(work, 'save')
        r = subprocess.run([setup, save, pack, game, os.path.join(work, 'command.txt')], capture_output=True,
                           text=True)
        expect(r.returncode == 0, 'installing %s: %s' % (pack, r.stderr))
        colours = picture_colours(os.path.join(pack, PICTURE))
        gold = next((c for c, _ in colours if c != (0, 0, 0)), None)
        expect(gold, 'the picture has no colour but black: %r' % colours[:4])

        plain_err, plain = title(game, image, os.path.join(work, 'plain-save'), work, 'plain')
        packed_err, packed = title(game, image, save, work, 'packed')
        taken = r'^plugins: %s 1\.0 \(texture pack\): 1 images at 2x, 1 tiles$' % PACK
        expect(re.search(taken, packed_err, re.M), 'the game did not take the pack:\n%s' % packed_err[-2000:])
        expect(not re.search(r'^plugins: ', plain_err, re.M), 'the run without packs spoke of one:\n%s' % plain_err)
        frame = next((f for f in SHOTS if len(plain[f]) > 1000), None)
        expect(frame, 'no shot of the run without the pack shows the title line: %r'
               % {f: len(b) for f, b in plain.items()})
        # The game tints its letters: the line is drawn in its colour times the letters' white,
        # and with the pack in that colour times the picture's gold.
        own = Counter(plain[frame].values()).most_common(1)[0][0]
        tinted = tuple(round(g * o / 255) for g, o in zip(gold, own))
        expect(max(abs(a - b) for a, b in zip(own, tinted)) > 60, 'gold %r and %r look alike when tinted' % (gold, own))

        def near(c, want):
            return max(abs(a - b) for a, b in zip(c, want)) <= 4
        without = plain[frame]
        with_pack = packed[frame]
        expect(not any(near(c, tinted) for c in without.values()), 'the run without the pack shows the gold')
        expect(not any(near(c, own) for c in with_pack.values()),
               "the run with the pack still shows the game's own %r" % (own,))
        golden = {at for at, c in with_pack.items() if near(c, tinted)}
        # The picture's letters are the game's, doubled with Scale2x: they stand where the game's
        # stand, a few corners aside.
        letters = {at for at, c in without.items() if near(c, own)}
        overlap = len(golden & letters)
        expect(overlap >= 0.9 * len(letters) and overlap >= 0.9 * len(golden),
               'the gold letters (%d pixels) do not stand where the game draws its own (%d, %d in common)'
               % (len(golden), len(letters), overlap))
        print('frame %d: the game\'s %r letters (%d pixels) drawn in %r (%d pixels) with the pack'
              % (frame, own, len(letters), tinted, len(golden)))
    except Failure as e:
        print('FAIL %s' % e)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())

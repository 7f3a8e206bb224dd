#!/usr/bin/env python3
"""Harness runs of vexa-game on the synthetic disc with texture packs and a render scale.

    texpack_run.py CASE GAME ISO

Run under Xvfb (the GPU back end needs a display). Each case writes a settings folder with
plugins.json and packs into a temporary folder (pictures made by ImageMagick, digests by
sha256sum, as a pack author would), runs the game headless on the GPU path and checks its
standard error and the shot it writes. The folder is removed afterwards.

Cases:
  packs     "a" (scale 9) refused, "b" active, "c" not used; render scale 2 and a 1280 x 896 shot.
  software  the same packs with PORT_GPU=0: "a" refused, "b" and "c" not used, none acts.
  not_plain "d" holding a FIFO and "e" a socket, placed by hand, refused by that path; "b" active.
  format2   plugins.json of format 2: no pack is looked at (the game module says so once).
Each case but format2 also checks the save folder's plugin-status.json whole.
"""
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


def pack(plugins, pid, scale, colour):
    folder = os.path.join(plugins, pid)
    os.makedirs(folder)
    picture = os.path.join(folder, 'tex.png')
    subprocess.run(['convert', '-size', '%dx%d' % (8 * scale, 8 * scale), 'xc:' + colour, 'PNG32:' + picture],
                   check=True)
    digest = subprocess.run(['sha256sum', picture], check=True, capture_output=True, text=True).stdout.split()[0]
    write(os.path.join(folder, 'plugin.json'), json.dumps({
        'kind': 'texture-pack', 'format': 1, 'game': 'QXPT-90417', 'id': pid, 'name': pid.upper(),
        'version': '1.0', 'texture_pack': {'scale': scale}}))
    write(os.path.join(folder, 'manifest.json'), json.dumps({'schema': 1, 'entries': {'tex': {'post_sha256': digest}}}))
    write(os.path.join(folder, 'index.json'), json.dumps({
        'schema': 1, 'hash': 'fnv1a64', 'entries': {'tex': {'w': 8, 'h': 8, 'tiles': [[0, 0, 8, 8, 'cbf29ce484222325']]}}}))


def run(game, iso, save, work, extra):
    env = {k: os.environ[k] for k in ('PATH', 'HOME', 'DISPLAY', 'XAUTHORITY') if k in os.environ}
    env.update({'PORT_DISC_IMAGE': iso, 'PORT_SAVE_DIR': save, 'PORT_GPU': '1', 'PORT_HEADLESS': '1',
                'PORT_BOOT_PAST_TITLE': '1', 'PORT_BOOT_FRAMES': '121', 'PORT_NO_PACE': '1',
                'LIBGL_ALWAYS_SOFTWARE': '1'})
    env.update(extra)
    p = subprocess.run([game], env=env, cwd=work, capture_output=True, timeout=300)
    return p.stderr.decode('utf-8', 'replace')


SCALE = 'texture_pack.scale must be a whole number 2-8'
SOFTWARE = 'the game draws on the processor, where no texture pack acts'


def status_of(save):
    with open(os.path.join(save, 'plugin-status.json')) as f:
        return json.load(f)


def entries(*packs):
    return {'format': 1, 'packs': [{'id': i, 'state': s, 'reason': r} for i, s, r in packs]}


def main():
    case, game, iso = sys.argv[1:4]
    root = tempfile.mkdtemp(prefix='texpack_run_')
    problems = []
    try:
        save = os.path.join(root, 'save')
        plugins = os.path.join(save, 'plugins')
        os.makedirs(plugins)
        for pid, scale, colour in (('a', 9, 'red'), ('b', 2, 'lime'), ('c', 2, 'blue')):
            pack(plugins, pid, scale, colour)
        if case == 'packs':
            write(os.path.join(save, 'plugins.json'), json.dumps({'format': 1, 'enabled': ['c', 'a', 'b']}))
            err = run(game, iso, save, root, {'PORT_RENDER_SCALE': '2', 'PORT_HAL_SHOTS': '120'})
            wanted = [
                r'^plugins: a refused: texture_pack\.scale must be a whole number 2-8$',
                r'^plugins: b 1\.0 \(texture pack\): 1 images at 2x, 1 tiles$',
                r'^plugins: c not used: texture pack b is already active$',
                r'^\[video\] render scale 2x \(PORT_RENDER_SCALE\), textures sprite=native,poly=native \(default\)$',
            ]
            problems += ['stderr lacks /%s/' % w for w in wanted if not re.search(w, err, re.M)]
            want = entries(('a', 'refused', SCALE), ('b', 'loaded', ''), ('c', 'not used', 'texture pack b is already active'))
            if status_of(save) != want:
                problems.append('plugin-status.json holds %r' % status_of(save))
            shot = os.path.join(root, 'hal_120.ppm')
            if not os.path.exists(shot):
                problems.append('no hal_120.ppm')
            else:
                with open(shot, 'rb') as f:
                    data = f.read()
                if not data.startswith(b'P6\n1280 896\n255\n') or len(data) != 16 + 1280 * 896 * 3:
                    problems.append('hal_120.ppm is not a 1280 x 896 picture: %r' % data[:20])
        elif case == 'software':
            write(os.path.join(save, 'plugins.json'), json.dumps({'format': 1, 'enabled': ['c', 'a', 'b']}))
            err = run(game, iso, save, root, {'PORT_GPU': '0'})
            if re.search(r'^\[hal-host\] sdl3-gpu ', err, re.M) or re.search(r'\(texture pack\)', err):
                problems.append('a GPU back end or a texture pack was started')
            for w in (r'^plugins: a refused: %s$' % re.escape(SCALE), r'^plugins: b not used: %s$' % re.escape(SOFTWARE),
                      r'^plugins: c not used: %s$' % re.escape(SOFTWARE)):
                if len(re.findall(w, err, re.M)) != 1:
                    problems.append('stderr lacks /%s/ once' % w)
            want = entries(('a', 'refused', SCALE), ('b', 'not used', SOFTWARE), ('c', 'not used', SOFTWARE))
            if status_of(save) != want:
                problems.append('plugin-status.json holds %r' % status_of(save))
        elif case == 'not_plain':
            pack(plugins, 'd', 2, 'red')
            pack(plugins, 'e', 2, 'blue')
            os.mkfifo(os.path.join(plugins, 'd', 'pipe'))
            # Bound by its name in its own folder: a socket's path is short.
            here = os.getcwd()
            os.chdir(os.path.join(plugins, 'e'))
            try:
                socket.socket(socket.AF_UNIX, socket.SOCK_STREAM).bind('sock')
            finally:
                os.chdir(here)
            write(os.path.join(save, 'plugins.json'), json.dumps({'format': 1, 'enabled': ['e', 'd', 'b']}))
            err = run(game, iso, save, root, {})
            fifo, sock = 'its pipe is refused: it is no plain file', 'its sock is refused: it is no plain file'
            for w in (r'^plugins: d refused: %s$' % re.escape(fifo), r'^plugins: e refused: %s$' % re.escape(sock),
                      r'^plugins: b 1\.0 \(texture pack\): 1 images at 2x, 1 tiles$'):
                if len(re.findall(w, err, re.M)) != 1:
                    problems.append('stderr lacks /%s/ once' % w)
            want = entries(('d', 'refused', fifo), ('e', 'refused', sock), ('b', 'loaded', ''))
            if status_of(save) != want:
                problems.append('plugin-status.json holds %r' % status_of(save))
        elif case == 'format2':
            write(os.path.join(save, 'plugins.json'), json.dumps({'format': 2, 'enabled': ['b']}))
            err = run(game, iso, save, root, {})
            if not re.search(r'^\[hal-host\] sdl3-gpu ', err, re.M):
                problems.append('the GPU back end did not start')
            # The game module reports the list it ignores once; no pack is named.
            ignored = r'^plugins: %s ignored \(unreadable or newer format\): no plugins enabled$' % re.escape(
                os.path.join(save, 'plugins.json'))
            if len(re.findall(ignored, err, re.M)) != 1:
                problems.append('the ignored list was not reported once')
            if re.search(r'^plugins: (?!%s)' % re.escape(save), err, re.M):
                problems.append('a pack was looked at')
        else:
            problems.append('unknown case ' + case)
    finally:
        shutil.rmtree(root, ignore_errors=True)
    if problems:
        print('--- stderr\n' + (err if 'err' in dir() else '') + '---')
        for p in problems:
            print('FAIL:', p)
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())

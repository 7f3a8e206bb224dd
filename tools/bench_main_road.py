#!/usr/bin/env python3
"""Milliseconds a frame of each scene of the main road, unpaced, on the software path and on the
OpenGL path.

usage: bench_main_road.py BUILD_DIR SOURCE_DIR [FRAMES] [--gpu-only | --software-only]

Plays the main-road test's script (tests/e2e/main_road_run.py) on BUILD_DIR/synth_disc/synth.iso
for FRAMES frames (6,000 by default) with the game on one processor (taskset -c 0) and the driver
on another, once headless on the software path and once on the OpenGL path (PORT_GPU=1 on Mesa's
software GL under the X server of $DISPLAY; skipped, and said so, without one). A frame's time is
that from its press to the game's next frame line: the frame's work plus one pipe round trip.
Prints per scene and path the frames, the median and the 99th percentile; the last line gives,
for each path, the slowest scene's 99th percentile against the 16.7 ms a frame target.
"""
import os
import shutil
import sys
import tempfile

TARGET_MS = 16.7


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(round(p / 100.0 * (len(v) - 1))))]


def scenes_of(trace, timing):
    """Frame times grouped by the scene each frame was in."""
    out = {}
    at = 0
    for frame, seconds in timing:
        while at + 1 < len(trace) and trace[at + 1][0] <= frame:
            at += 1
        out.setdefault(trace[at][2], []).append(seconds * 1000.0)
    return out


def bench(road, game, image, frames, gpu):
    extra = {}
    if gpu:
        extra = {k: os.environ[k] for k in ('DISPLAY', 'XAUTHORITY') if k in os.environ}
        extra.update(PORT_GPU='1', LIBGL_ALWAYS_SOFTWARE='1')
    prefix = ['taskset', '-c', '0'] if shutil.which('taskset') and os.cpu_count() > 1 else []
    if prefix:
        os.sched_setaffinity(0, set(range(1, os.cpu_count())))
    with tempfile.TemporaryDirectory() as work:
        timing = []
        trace, out, _ = road.run(game, image, work, 'bench', frames, extra_env=extra, prefix=prefix, timing=timing)
    if gpu and '[gpu] backend create failed' in out:
        raise SystemExit('bench_main_road: the OpenGL back end did not start')
    return trace, scenes_of(trace, timing)


def main(argv):
    args = [a for a in argv[1:] if not a.startswith('--')]
    flags = {a for a in argv[1:] if a.startswith('--')}
    if len(args) not in (2, 3) or flags - {'--gpu-only', '--software-only'}:
        sys.stderr.write(__doc__)
        return 2
    build, source = args[0], args[1]
    frames = int(args[2]) if len(args) == 3 else 6000
    sys.path.insert(0, os.path.join(source, 'tests', 'e2e'))
    import main_road_run as road
    game = os.path.abspath(os.path.join(build, 'vexa-game'))
    image = os.path.abspath(os.path.join(build, 'synth_disc', 'synth.iso'))
    paths = []
    if '--gpu-only' not in flags:
        paths.append(('software', False))
    if '--software-only' not in flags:
        if os.environ.get('DISPLAY'):
            paths.append(('opengl', True))
        else:
            print('opengl: skipped, no X server ($DISPLAY unset; run under xvfb-run)')
    worst = []
    for name, gpu in paths:
        trace, scenes = bench(road, game, image, frames, gpu)
        print('%s: %d frames, road %s' % (name, sum(len(v) for v in scenes.values()),
                                           ' > '.join(n for _, _, n in trace)))
        slowest = (0.0, '-')
        for scene, ms in scenes.items():
            p99 = percentile(ms, 99)
            print('  %-12s %5d frames  median %7.3f ms  p99 %7.3f ms  (%.0f frames a second)'
                  % (scene, len(ms), percentile(ms, 50), p99, 1000.0 / max(percentile(ms, 50), 1e-6)))
            slowest = max(slowest, (p99, scene))
        worst.append('%s slowest p99 %.3f ms (%s)' % (name, slowest[0], slowest[1]))
    print('main road, %d frames: %s; target %.1f ms a frame on the software path' % (frames, '; '.join(worst), TARGET_MS))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Milliseconds a frame of each scene of the whole main road and of the whole unattended attract
cycle, unpaced, on the software path with the OpenGL path beside it.

usage: bench_main_road.py BUILD_DIR SOURCE_DIR [ROAD_FRAMES [ATTRACT_FRAMES]] [--gpu-only | --software-only]

Two runs a path on BUILD_DIR/synth_disc/synth.iso:
  - the road: the main-road test's script (tests/e2e/main_road_run.py) for ROAD_FRAMES frames
    (13,600 by default: the attract cycle, the title, the mode select, two fights with their
    presentation, the continue screen, game over and the attract cycle again);
  - the attract cycle: an unattended boot (no pad pressed) for ATTRACT_FRAMES frames (15,000 by
    default: the still picture, the ranking screens, the six scenes of the advertisement demo and
    the play demo, and round again).
The software path runs headless; the OpenGL path (PORT_GPU=1 on Mesa's software GL under the X
server of $DISPLAY) is skipped, and said so, without one. The game runs on one processor,
$VEXA_BENCH_CORE (0 by default), and this driver on the others it may use. A frame's time is the
game's processor time (all its threads, from /proc) from its press to its next frame line: on a
shared machine it leaves out the time the game waits for its processor. Where /proc does not say,
it is the wall time of that stretch (the frame's work plus one pipe round trip).

Prints per scene the frames, the median and the 99th percentile of each path, with marks for a
software-path 99th percentile over 16.7 ms (a missed frame) or over 8 ms (half the frame); the
attract cycle's scenes are named by its step and, in the advertisement demo, by scene. The last
line gives each path's slowest scene and how many scenes keep their 99th percentile under each
mark.
"""
import os
import shutil
import sys
import tempfile
import time

FRAME_MS = 16.7
HALF_MS = 8.0

# Steps of the attract cycle (system record +1) that last more than a frame or two.
ATTRACT_STEPS = {1: 'ranking', 3: 'ranking', 4: 'play demo', 5: 'title', 9: 'still picture'}


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(round(p / 100.0 * (len(v) - 1))))]


def scene_of(road, b):
    """The main road's scene name, with the attract cycle's own scenes told apart."""
    if b[0] != 1 or b[1] == 5:
        return road.scene_name(b)
    if b[1] == 2:  # the advertisement demo: two preparing phases, a set-up and a run a scene, the exit
        phase = b[2]
        return 'ad scene %d' % ((phase - 2) // 2) if 2 <= phase <= 13 else 'ad demo'
    return ATTRACT_STEPS.get(b[1], 'attract')


def affinity(core):
    """The game's processor prefix; moves this driver off that processor."""
    if not shutil.which('taskset') or not hasattr(os, 'sched_getaffinity'):
        return []
    others = os.sched_getaffinity(0) - {core}
    if others:
        os.sched_setaffinity(0, others)
    return ['taskset', '-c', str(core)]


def cpu_ms(pid):
    """Processor time of all the process's threads so far, in milliseconds; None where /proc does
    not say."""
    total = 0
    try:
        for t in os.listdir('/proc/%d/task' % pid):
            with open('/proc/%d/task/%s/schedstat' % (pid, t)) as f:
                total += int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return None
    return total / 1e6


def play(road, game, image, frames, extra, prefix, scripted):
    """One run; returns the scenes in order and each scene's frame times in milliseconds."""
    with tempfile.TemporaryDirectory() as work:
        g = road.Game(game, image, work, 'bench', frames, extra_env=extra, prefix=prefix)
        order, times, scene, since, fights = [], {}, None, 0, 0
        try:
            while True:
                b = g.read(g.sys, 4)
                name = scene_of(road, b)
                if name != scene:
                    if road.scene_name(b) == 'fight':
                        fights += 1
                    scene, since = name, g.frame
                    order.append(name)
                word = road.press_for(road.scene_name(b), g.frame, since, fights) if scripted else 0
                c0, t0 = cpu_ms(g.proc.pid), time.perf_counter()
                g.play(word)
                c1, t1 = cpu_ms(g.proc.pid), time.perf_counter()
                ms = c1 - c0 if c0 is not None and c1 is not None else (t1 - t0) * 1000.0
                times.setdefault(name, []).append(ms)
        except EOFError:
            pass
        out = g.end()
    if extra.get('PORT_GPU') and '[gpu] backend create failed' in out:
        raise SystemExit('bench_main_road: the OpenGL back end did not start')
    return order, times


def road_summary(order):
    """The scenes in order, runs of one scene kept once."""
    kept = [n for i, n in enumerate(order) if i == 0 or order[i - 1] != n]
    return ' > '.join(kept)


def main(argv):
    args = [a for a in argv[1:] if not a.startswith('--')]
    flags = {a for a in argv[1:] if a.startswith('--')}
    if len(args) not in (2, 3, 4) or flags - {'--gpu-only', '--software-only'}:
        sys.stderr.write(__doc__)
        return 2
    build, source = args[0], args[1]
    road_frames = int(args[2]) if len(args) > 2 else 13600
    attract_frames = int(args[3]) if len(args) > 3 else 15000
    sys.path.insert(0, os.path.join(source, 'tests', 'e2e'))
    import main_road_run as road
    game = os.path.abspath(os.path.join(build, 'vexa-game'))
    image = os.path.abspath(os.path.join(build, 'synth_disc', 'synth.iso'))
    prefix = affinity(int(os.environ.get('VEXA_BENCH_CORE', '0')))
    paths = []
    if '--gpu-only' not in flags:
        paths.append(('software', {}))
    if '--software-only' not in flags:
        if os.environ.get('DISPLAY'):
            gl = {k: os.environ[k] for k in ('DISPLAY', 'XAUTHORITY') if k in os.environ}
            gl.update(PORT_GPU='1', LIBGL_ALWAYS_SOFTWARE='1')
            paths.append(('opengl', gl))
        else:
            print('opengl: skipped, no X server ($DISPLAY unset; run under xvfb-run)')
    runs = [('road', road_frames, True), ('attract cycle', attract_frames, False)]
    results = {}  # (run, path) -> scene -> times
    names = [p for p, _ in paths]
    worst = {n: (0.0, '-') for n in names}
    under = {n: [0, 0, 0] for n in names}  # scenes, p99 under 16.7 ms, under 8 ms
    for run, frames, scripted in runs:
        for path, extra in paths:
            order, times = play(road, game, image, frames, extra, prefix, scripted)
            results[(run, path)] = times
            print('%s, %s path: %d frames: %s' % (run, path, sum(len(v) for v in times.values()),
                                                  road_summary(order)))
            sys.stdout.flush()
        print('%s: %-14s %6s  %s   (milliseconds a frame)'
              % (run, 'scene', 'frames', '  '.join('%-8s median p99' % n for n in names)))
        scenes = []
        for n in names:
            for s in results[(run, n)]:
                if s not in scenes:
                    scenes.append(s)
        for s in scenes:
            cells, count, mark = [], 0, ''
            for n in names:
                ms = results[(run, n)].get(s)
                if not ms:
                    cells.append('%7s %7s' % ('-', '-'))
                    continue
                count = max(count, len(ms))
                p99 = percentile(ms, 99)
                cells.append('%7.3f %7.3f' % (percentile(ms, 50), p99))
                worst[n] = max(worst[n], (p99, '%s: %s' % (run, s)))
                under[n][0] += 1
                under[n][1] += p99 < FRAME_MS
                under[n][2] += p99 < HALF_MS
                if n == 'software':
                    mark = '  over %.1f ms' % FRAME_MS if p99 >= FRAME_MS else '  over %.0f ms' % HALF_MS if p99 >= HALF_MS else ''
            print('  %-14s %6d  %s%s' % (s, count, '  '.join(cells), mark))
        sys.stdout.flush()
    summary = ['%s slowest p99 %.3f ms (%s), p99 under %.1f ms in %d of %d scenes, under %.0f ms in %d'
               % (n, worst[n][0], worst[n][1], FRAME_MS, under[n][1], under[n][0], HALF_MS, under[n][2])
               for n in names]
    print('main road %d frames and attract cycle %d frames: %s; targets p99 %.1f ms and %.0f ms a frame on the '
          'software path' % (road_frames, attract_frames, '; '.join(summary), FRAME_MS, HALF_MS))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

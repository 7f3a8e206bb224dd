#!/usr/bin/env python3
"""Frames a second of vexa-game's frame loop, unpaced, on the synthetic disc image.

usage: bench_frame_loop.py BUILD_DIR [FRAMES]

Runs BUILD_DIR/vexa-game on BUILD_DIR/synth_disc/synth.iso with PORT_NO_PACE=1 for FRAMES frames
(10,000 by default) on one processor (taskset, when present) and prints the frames a second from
the run-end report's wall line (the frames after the first, work and flip) and from the process time.
The first 1,024 frames' times go to $VEXA_BENCH_SERIES when it is set (tools/bench.sh --plot).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    build = argv[1]
    frames = int(argv[2]) if len(argv) == 3 else 10000
    game = os.path.join(build, 'vexa-game')
    image = os.path.join(build, 'synth_disc', 'synth.iso')
    with tempfile.TemporaryDirectory() as work:
        env = {'PATH': os.environ.get('PATH', ''), 'PORT_DISC_IMAGE': os.path.abspath(image),
               'PORT_NO_PACE': '1', 'PORT_BOOT_PAST_TITLE': '1', 'PORT_BOOT_FRAMES': str(frames),
               'PORT_BOOT_TIMING': '1', 'PORT_SAVE_DIR': work}
        if os.environ.get('VEXA_BENCH_SERIES'):
            env['PORT_BOOT_TIMING_SERIES'] = os.path.abspath(os.environ['VEXA_BENCH_SERIES'])
        cmd = [os.path.abspath(game)]
        if shutil.which('taskset'):
            cmd = ['taskset', '-c', '0'] + cmd
        start = time.monotonic()
        p = subprocess.run(cmd, env=env, cwd=work, capture_output=True, text=True)
        elapsed = time.monotonic() - start
    m = re.search(r'^\[boot\] timing: wall ([0-9.]+) ms from frame 0 \(([0-9.]+) ms a frame', p.stdout, re.M)
    if p.returncode != 1 or not m:
        sys.stderr.write('bench_frame_loop: the run did not end at its frame limit (exit %d)\n%s%s'
                         % (p.returncode, p.stdout[-2000:], p.stderr[-2000:]))
        return 1
    per_frame = float(m.group(1)) / (frames - 1)  # the wall runs from the end of frame 0
    print('frame loop, %d unpaced frames on the synthetic image: %.0f frames a second (%.4f ms a frame); '
          'whole process %.2f s, %.0f frames a second' % (frames, 1000.0 / per_frame, per_frame, elapsed,
                                                          frames / elapsed))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))

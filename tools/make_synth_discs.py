#!/usr/bin/env python3
"""Builds every synthetic disc a build lists, as one build step.

    make_synth_discs.py LIST [--jobs N]

LIST holds one disc a line: its name, then make_synth_disc.py's own options, separated by tabs
(the build writes it: cmake/parts/synth_disc.cmake). The writers run once for the discs that
pass --symbols MAP and once for those that do not (and once for each other set of --writer
options); each disc is then laid out and packed from a copy of that registry in a process of its
own, so the discs are made side by side. Every disc is the one make_synth_disc.py makes with the
same options alone.
"""
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_synth_disc  # noqa: E402
import synth_registry  # noqa: E402

_registries = {}


def _key(options):
    return (options.symbols, tuple(options.writer))


def _build(item):
    name, options = item
    try:
        if make_synth_disc.main(options.argv, registry=_registries[_key(options)]) != 0:
            return "%s: refused (see above)" % name
    except SystemExit as e:
        if e.code:
            return "%s: %s" % (name, e.code)
    except Exception as e:  # a fault while laying out a disc names the disc it broke
        return "%s: %s: %s" % (name, type(e).__name__, e)
    return None


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    jobs = os.cpu_count() or 1
    if "--jobs" in argv:
        jobs = int(argv[argv.index("--jobs") + 1])
    discs = []
    with open(argv[1]) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0]:
                options = make_synth_disc.parse_options(fields[1:])
                options.argv = fields[1:]
                discs.append((fields[0], options))
    for _, options in discs:
        key = _key(options)
        if key not in _registries:
            try:
                _registries[key] = make_synth_disc.run_writers(options.symbols, make_synth_disc.writer_list(options))
            except synth_registry.RegistryError as e:
                sys.stderr.write("make_synth_discs: %s\n" % e)
                return 1
    # Forked workers share the registries as they are; each disc's own entries go into its copy.
    with multiprocessing.get_context("fork").Pool(max(1, min(jobs, len(discs)))) as pool:
        failures = [f for f in pool.map(_build, discs) if f]
    for f in failures:
        sys.stderr.write("make_synth_discs: %s\n" % f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""tests.own_timeouts against small test folders of its own: a folder whose CTestTestfile.cmake
adds one test and includes, at test time, a file adding another, as gtest_discover_tests does.
The check passes when both have a TIMEOUT, and fails naming the case when the included one has
none, when the configure-time one had only the backstop, and when no test came from the include.

usage: own_timeouts_check_run.py CHECK CTEST WORK
"""
import os
import shutil
import subprocess
import sys

CONFIGURED = "made.at_configure"
DISCOVERED = "Suite.ListedAtTestTime"


def folder(work, name, discovered_timeout, discovered=True):
    path = os.path.join(work, name)
    os.makedirs(path)
    with open(os.path.join(path, "CTestTestfile.cmake"), "w") as f:
        f.write('add_test([=[%s]=] "true")\n' % CONFIGURED)
        f.write('set_tests_properties([=[%s]=] PROPERTIES TIMEOUT 600)\n' % CONFIGURED)
        f.write('include("%s/discovered.cmake")\n' % path)
    with open(os.path.join(path, "discovered.cmake"), "w") as f:
        if discovered:
            f.write('add_test([=[%s]=] "true")\n' % DISCOVERED)
            if discovered_timeout:
                f.write('set_tests_properties([=[%s]=] PROPERTIES TIMEOUT %d)\n' % (DISCOVERED, discovered_timeout))
    return path


def main():
    check, ctest, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    configured = os.path.join(work, "configured.txt")
    with open(configured, "w") as f:
        f.write(CONFIGURED + "\n")
    none, backstopped = os.path.join(work, "none.txt"), os.path.join(work, "backstopped.txt")
    open(none, "w").close()
    with open(backstopped, "w") as f:
        f.write(CONFIGURED + "\n")
    # (case, folder, backstopped list, exit, words the output must hold)
    rows = [
        ("both have one", folder(work, "both", 120), none, 0, "2 tests, each with a TIMEOUT of its own"),
        ("the discovered case lost its TIMEOUT", folder(work, "lost", 0), none, 1, DISCOVERED + ": no TIMEOUT"),
        ("the configure-time test has only the backstop", folder(work, "backstop", 120), backstopped, 1,
         CONFIGURED + ": no TIMEOUT of its own"),
        ("nothing listed at test time", folder(work, "unseen", 0, discovered=False), none, 1,
         "the discovered cases were not seen"),
    ]
    failed = False
    for case, path, listed, code, words in rows:
        r = subprocess.run([sys.executable, check, ctest, path, listed, configured], capture_output=True, text=True,
                           timeout=100)
        if r.returncode != code or words not in r.stdout:
            print("FAIL %s: exit %d, output:\n%s%s" % (case, r.returncode, r.stdout, r.stderr))
            failed = True
    shutil.rmtree(work, ignore_errors=True)
    if failed:
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())

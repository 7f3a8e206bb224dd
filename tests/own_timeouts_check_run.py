#!/usr/bin/env python3
"""tests.own_timeouts against small test folders of its own: a folder whose CTestTestfile.cmake
adds one test and includes, at test time, a file adding another, as gtest_discover_tests does.
The check passes when both have a TIMEOUT, and fails naming the case when the included one has
none, when the configure-time one had only the backstop, and when no test came from the include;
and a run of a folder whose tests include the check keeps every test's output in its log.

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


def log_kept(check, ctest, work, backstopped):
    """A ctest run whose tests are one that prints a word and then the check itself, on that same
    folder: the run's LastTest.log still holds the word and the check's line afterwards."""
    path = os.path.join(work, "run")
    os.makedirs(path)
    configured = os.path.join(work, "run_configured.txt")
    with open(configured, "w") as f:
        f.write("prints.a_word\nthe.check\n")
    with open(os.path.join(path, "CTestTestfile.cmake"), "w") as f:
        f.write('add_test([=[prints.a_word]=] "echo" "word-kept-in-the-log")\n')
        f.write('set_tests_properties([=[prints.a_word]=] PROPERTIES TIMEOUT 600)\n')
        f.write('add_test([=[the.check]=] "%s" "%s" "%s" "%s" "%s" "%s")\n'
                % (sys.executable, os.path.abspath(check), ctest, path, backstopped, configured))
        f.write('set_tests_properties([=[the.check]=] PROPERTIES TIMEOUT 900 DEPENDS prints.a_word)\n')
        f.write('add_test([=[%s]=] "true")\n' % DISCOVERED)
        f.write('set_tests_properties([=[%s]=] PROPERTIES TIMEOUT 600)\n' % DISCOVERED)
    r = subprocess.run([ctest, "--test-dir", path, "-j1"], cwd=path, capture_output=True, text=True, timeout=1200)
    try:
        with open(os.path.join(path, "Testing", "Temporary", "LastTest.log"), errors="replace") as f:
            log = f.read()
    except OSError as e:
        log = str(e)
    words = ["word-kept-in-the-log", "3 tests, each with a TIMEOUT of its own"]
    if r.returncode != 0 or any(w not in log for w in words):
        print("FAIL the run's log lost its tests' output (exit %d):\n%s\nLastTest.log:\n%s" % (r.returncode, r.stdout,
                                                                                               log[-2000:]))
        return False
    return True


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
    failed = not log_kept(check, ctest, work, none)
    for case, path, listed, code, words in rows:
        r = subprocess.run([sys.executable, check, ctest, path, listed, configured], capture_output=True, text=True,
                           timeout=900)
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

#!/usr/bin/env python3
"""Every test ctest runs has a TIMEOUT of its own: the ones added at configure time and the ones
GoogleTest lists at test time (gtest_discover_tests), which the configure-time list never sees.

usage: check_test_timeouts.py CTEST BUILD BACKSTOPPED CONFIGURED

The tests are those `CTEST --show-only=json-v1` lists, discovery included (a show-only run lists
without running anything, so no test, this one among them, runs again). It lists a copy of BUILD's
CTestTestfile.cmake files in a folder of its own: every ctest run, a listing too, rewrites
Testing/Temporary/LastTest.log in the folder it runs on, and BUILD's holds the log of the run this
check is part of. (The copies name the files GoogleTest's listings are read from by their full
paths, so those are read where they are.)
A test fails the check when it has no TIMEOUT, or when it is named in BACKSTOPPED (the
configure-time tests that set none and were given the backstop). CONFIGURED names every
configure-time test: a listing with no other test would mean the discovered cases went unseen,
and that fails too. Prints one line when all is well, else the names; exits 1 then.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


def names(path):
    with open(path) as f:
        return {line.strip() for line in f if line.strip()}


def problems(listing, backstopped, configured):
    """The check's findings on a json-v1 listing, one line each."""
    found = []
    tests = listing.get("tests", [])
    for test in tests:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        timeout = properties.get("TIMEOUT")
        if not isinstance(timeout, (int, float)) or timeout <= 0:
            found.append("%s: no TIMEOUT" % test["name"])
        elif test["name"] in backstopped:
            found.append("%s: no TIMEOUT of its own (the backstop's %g s)" % (test["name"], timeout))
    if not [t for t in tests if t["name"] not in configured]:
        found.append("no test listed at test time: the discovered cases were not seen")
    return found, len(tests)


def copy_test_files(build, copy, folder=""):
    """BUILD's CTestTestfile.cmake files under COPY, in their folders, from FOLDER down the
    subdirs() each names."""
    source = os.path.join(build, folder, "CTestTestfile.cmake")
    if not os.path.isfile(source):
        return
    os.makedirs(os.path.join(copy, folder), exist_ok=True)
    shutil.copyfile(source, os.path.join(copy, folder, "CTestTestfile.cmake"))
    with open(source) as f:
        for sub in re.findall(r'^subdirs\("([^"]*)"\)', f.read(), re.M):
            below = os.path.relpath(os.path.join(build, folder, sub), build)
            if not below.startswith(".."):
                copy_test_files(build, copy, below)


def listing(ctest, build):
    """ctest's run on the copy: (exit code, json text, error text)."""
    with tempfile.TemporaryDirectory(prefix="own_timeouts_") as copy:
        copy_test_files(build, copy)
        r = subprocess.run([ctest, "--test-dir", copy, "--show-only=json-v1"], cwd=copy, capture_output=True,
                           text=True, timeout=900)
    return r.returncode, r.stdout, r.stderr


def main():
    ctest, build, backstopped, configured = sys.argv[1:5]
    code, out, err = listing(ctest, build)
    if code != 0:
        print("ctest --show-only failed (%d): %s" % (code, err.strip()))
        return 1
    found, count = problems(json.loads(out), names(backstopped), names(configured))
    if found:
        print("tests without a TIMEOUT of their own:")
        print("\n".join(found))
        return 1
    print("%d tests, each with a TIMEOUT of its own" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())

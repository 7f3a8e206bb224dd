#!/usr/bin/env python3
"""Every test ctest runs has a TIMEOUT of its own: the ones added at configure time and the ones
GoogleTest lists at test time (gtest_discover_tests), which the configure-time list never sees.

usage: check_test_timeouts.py CTEST BUILD BACKSTOPPED CONFIGURED

The tests are those `CTEST --test-dir BUILD --show-only=json-v1` lists, discovery included
(a show-only run lists without running anything, so no test, this one among them, runs again).
A test fails the check when it has no TIMEOUT, or when it is named in BACKSTOPPED (the
configure-time tests that set none and were given the backstop). CONFIGURED names every
configure-time test: a listing with no other test would mean the discovered cases went unseen,
and that fails too. Prints one line when all is well, else the names; exits 1 then.
"""
import json
import subprocess
import sys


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


def main():
    ctest, build, backstopped, configured = sys.argv[1:5]
    r = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True,
                       timeout=100)
    if r.returncode != 0:
        print("ctest --show-only failed (%d): %s" % (r.returncode, r.stderr.strip()))
        return 1
    found, count = problems(json.loads(r.stdout), names(backstopped), names(configured))
    if found:
        print("tests without a TIMEOUT of their own:")
        print("\n".join(found))
        return 1
    print("%d tests, each with a TIMEOUT of its own" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main())

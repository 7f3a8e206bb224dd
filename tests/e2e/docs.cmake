# The README stays a front page over docs/: at most 300 lines, its two set-up-and-run commands as
# they stand, and every relative link in it and in docs/*.md leading to a file (and heading) there.
set(check ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_docs.py)
vexa_e2e_test(docs.front_page_and_links --stdout "the front page and its two commands hold$"
  -- ${check} ${CMAKE_SOURCE_DIR})

# A front page grown too long, with one command changed and a third set-up line, links to a page
# and a heading that are not there and a picture that is missing; beside them, links the check
# must take: a heading of another page, a heading of its own page, a heading written with code and
# punctuation, the second of two headings of one name, a web address, a link shown as code, and a
# link inside a code block.
set(F ${CMAKE_CURRENT_BINARY_DIR}/docs_fixture)
file(REMOVE_RECURSE ${F})
string(REPEAT "filler\n" 290 filler)
file(WRITE ${F}/README.md [=[# Front

    bash tools/install-deps.sh && cmake -S . -B build -G Ninja && cmake --build build && ./build/vexa-game --disc /path/to/QXPT-90417.iso

    bash tools/install-deps.sh && cmake -S . -B build -G Ninja && cmake --build build && ctest --test-dir build

    bash tools/install-deps.sh && make

See [the saves](docs/saves.md#getting-them-back), [the packs](docs/packs.md),
[a verdict](docs/saves.md#no-such-heading), [the site](https://example.org/missing.md),
`[not a link](docs/nowhere.md)` and [the top](#front).

    [in a code block](docs/nowhere-either.md)
]=] "${filler}")
file(WRITE ${F}/docs/saves.md [=[# Saves

## Getting them back

## When `plugins.json` cannot be read, or a point's list

## Twice

## Twice

Back to [the README](../README.md), [a picture](shot.png), [the second](#twice-1),
[the odd one](#when-pluginsjson-cannot-be-read-or-a-points-list).
]=])
vexa_e2e_test(docs.faults_named_by_file_and_line --exit 1
  --stderr "^README\\.md:303: 303 lines, more than the front page's 300$"
  --stderr "^README\\.md:1: the command \"bash tools/install-deps\\.sh .* ctest --test-dir build --output-on-failure -j \"\\$\\(nproc\\)\"\" is given 0 times, not once$"
  --stderr "^README\\.md:5: a set-up command other than the two: .*&& ctest --test-dir build$"
  --stderr "^README\\.md:7: a set-up command other than the two: bash tools/install-deps\\.sh && make$"
  --stderr "^README\\.md:9: link to docs/packs\\.md: no such file$"
  --stderr "^README\\.md:10: link to docs/saves\\.md#no-such-heading: the page has no heading \"no-such-heading\"$"
  --stderr "^docs/saves\\.md:11: link to shot\\.png: no such file$"
  --no-stderr "vexa-game --disc" --no-stderr "getting-them-back" --no-stderr "example\\.org"
  --no-stderr "nowhere" --no-stderr "#front" --no-stderr "twice" --no-stderr "README\\.md:[0-9]+: link to \\.\\./README"
  --no-stderr "pluginsjson"
  -- ${check} ${F})
vexa_e2e_test(docs.check_without_a_readme --exit 2 --stderr "a folder holding README\\.md" -- ${check} ${F}/docs)

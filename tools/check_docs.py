#!/usr/bin/env python3
"""Check that the README stays a front page over the pages under docs/.

    check_docs.py ROOT

ROOT/README.md has at most 300 lines and gives the two set-up-and-run commands as they stand (one
indented line each, and no other line that starts with the set-up), and every relative link in
README.md and docs/*.md leads to a file or folder that exists, to a heading of its page when it
names one. Prints one line per fault on stderr, "FILE:LINE: what is wrong", and exits 1; prints
what it checked and exits 0 when there is none; exits 2 without a ROOT holding README.md.
"""
import glob
import os
import re
import sys

LINES_MAX = 300
SETUP = 'bash tools/install-deps.sh && cmake -S . -B build -G Ninja && cmake --build build && '
COMMANDS = [
    SETUP + './build/vexa-game --disc /path/to/QXPT-90417.iso',
    SETUP + 'ctest --test-dir build --output-on-failure -j "$(nproc)"',
]
# A Markdown link or picture: [text](target) or [text](target "title"); code spans are taken out
# first, so a link written as an example is none.
LINK = re.compile(r'!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)')
CODE_SPAN = re.compile(r'`[^`]*`')
HEADING = re.compile(r'^#{1,6}\s+(.*?)\s*#*\s*$')


def slug(heading):
    """The anchor a heading gets: lower case, code marks and punctuation dropped, blanks to '-'."""
    text = heading.strip().lower().replace('`', '')
    text = re.sub(r'[^\w\- ]', '', text)
    return text.replace(' ', '-')


def prose_lines(text):
    """(number, line) of the lines outside fenced and indented code blocks."""
    fenced = False
    for n, line in enumerate(text.split('\n'), 1):
        if line.lstrip().startswith('```'):
            fenced = not fenced
            continue
        if fenced or line.startswith('    ') or line.startswith('\t'):
            continue
        yield n, line


def anchors(path):
    seen = {}
    found = set()
    with open(path, encoding='utf-8') as f:
        for _, line in prose_lines(f.read()):
            m = HEADING.match(line)
            if not m:
                continue
            base = slug(m.group(1))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else '%s-%d' % (base, count))
    return found


def check_front_page(root, faults):
    with open(os.path.join(root, 'README.md'), encoding='utf-8') as f:
        lines = f.read().split('\n')
    if lines and lines[-1] == '':
        lines.pop()
    if len(lines) > LINES_MAX:
        faults.append('README.md:%d: %d lines, more than the front page\'s %d' % (len(lines), len(lines), LINES_MAX))
    for command in COMMANDS:
        at = [n for n, line in enumerate(lines, 1) if line == '    ' + command]
        if len(at) != 1:
            faults.append('README.md:1: the command "%s" is given %d times, not once' % (command, len(at)))
    for n, line in enumerate(lines, 1):
        if line.strip().startswith(SETUP.split(' && ')[0]) and line[4:] not in COMMANDS:
            faults.append('README.md:%d: a set-up command other than the two: %s' % (n, line.strip()))


def check_links(root, page, faults):
    rel = os.path.relpath(page, root).replace(os.sep, '/')
    with open(page, encoding='utf-8') as f:
        text = f.read()
    count = 0
    for n, line in prose_lines(text):
        for m in LINK.finditer(CODE_SPAN.sub('', line)):
            target = m.group(1)
            if re.match(r'^[a-z][a-z0-9+.-]*:', target, re.I):
                continue  # a web address or another scheme: not a file of the tree
            count += 1
            path, _, anchor = target.partition('#')
            where = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            if not os.path.exists(where):
                faults.append('%s:%d: link to %s: no such file' % (rel, n, target))
            elif anchor and where.endswith('.md') and anchor not in anchors(where):
                faults.append('%s:%d: link to %s: the page has no heading "%s"' % (rel, n, target, anchor))
    return count


def main():
    if len(sys.argv) != 2 or not os.path.isfile(os.path.join(sys.argv[1], 'README.md')):
        print('usage: check_docs.py ROOT (a folder holding README.md)', file=sys.stderr)
        return 2
    root = sys.argv[1]
    faults = []
    check_front_page(root, faults)
    pages = [os.path.join(root, 'README.md')] + sorted(glob.glob(os.path.join(root, 'docs', '*.md')))
    links = sum(check_links(root, page, faults) for page in pages)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    print('%d pages, %d links, the front page and its two commands hold' % (len(pages), links))
    return 0


if __name__ == '__main__':
    sys.exit(main())

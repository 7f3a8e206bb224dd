// Long pack texts: the banner cuts a long name but keeps the pack's id whole. (What it looks like
// is the window's test under WebDriver; here, what the page builds.)
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { pageTest, state, plugin } = require('./harness');

const WORD = ('Unbreakable'.repeat(140)).slice(0, 1500);
const LONG_NAME = 'Pneumatic-hook-loop-'.repeat(15);
const packs = (over = {}) => [
  plugin({ folder: 'hook-loop', id: 'hook-loop', name: LONG_NAME, description: WORD, enabled: true,
           last_run: 'stopped', last_run_reason: 'rule call ran too long (hook atck_calc)' }),
  plugin(Object.assign({ folder: 'short', id: 'short', name: 'Short', description: 'Faster rounds.' }, over)),
];

// The stop's sentence: "Gameplay pack NAME (ID) stopped it: REASON; …". The name is cut (whole on
// hover), the id and the reason are not; a pack whose name is its id is not cut either.
pageTest(test, 'the banner cuts a long name but keeps the id and the reason whole', () => ({
  state: () => state({ plugins: packs({ name: 'short' }) }),
}), async (page) => {
  const say = () => page.$('banner').querySelector('.say');
  const pieces = () => [...say().childNodes].map((n) => (n.tagName ? (n.classList.contains('cut') ? 'cut ' : 'bdi ')
                                                                     : 'text ') + n.textContent);
  await page.fire('game-exit', { code: 134, report: '/u/saves/reports/x-trap', message: 'The game stopped (trap). '
    + 'Gameplay pack ' + LONG_NAME + ' (hook-loop) stopped it: rule call ran too long (hook atck_calc); turn it off '
    + 'in Plugins to play without it.' });
  assert.deepEqual(pieces(), ['text The game stopped (trap). Gameplay pack ', 'cut ' + LONG_NAME, 'text  (',
                              'bdi hook-loop', 'text ) stopped it: rule call ran too long (hook atck_calc); turn it off '
                              + 'in Plugins to play without it.']);
  assert.equal(say().querySelector('.cut').getAttribute('title'), LONG_NAME);
  await page.fire('game-exit', { code: 134, message: 'The game stopped (trap). Gameplay pack short stopped it.' });
  assert.deepEqual(pieces(), ['text The game stopped (trap). Gameplay pack ', 'bdi short', 'text  stopped it.']);
  assert.equal(say().querySelector('[title]'), null);
});

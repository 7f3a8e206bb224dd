// Long pack texts: a row folds them and keeps its switch and Remove beside the name; the banner
// cuts a long name but keeps the pack's id whole. (What the folding looks like is the window's
// test under WebDriver; here, what the page builds.)
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { pageTest, state, plugin, staged } = require('./harness');

const WORD = ('Unbreakable'.repeat(140)).slice(0, 1500);
const LONG_NAME = 'Pneumatic-hook-loop-'.repeat(15);
const packs = (over = {}) => [
  plugin({ folder: 'hook-loop', id: 'hook-loop', name: LONG_NAME, description: WORD, enabled: true,
           last_run: 'stopped', last_run_reason: 'rule call ran too long (hook atck_calc)' }),
  plugin(Object.assign({ folder: 'short', id: 'short', name: 'Short', description: 'Faster rounds.' }, over)),
];

pageTest(test, 'a long text folds in its row, More shows it whole, and a redraw keeps it open', () => ({
  state: () => state({ plugins: packs() }),
}), async (page) => {
  await page.click('tab-plugins');
  const rows = () => [...page.$('plugins').querySelectorAll('.plug')];
  const [long, short] = rows();
  // The switch, the texts and Remove are the row's three cells: the switch and Remove sit beside the
  // texts, whose first line is the name.
  for (const row of [long, short]) {
    assert.deepEqual([...row.children].map((c) => c.className || c.tagName), ['switch', 'info', 's']);
    assert.equal(row.lastChild.textContent, 'Remove');
    assert.ok(row.querySelector('.info').firstChild.querySelector('.name'));
  }
  // The name's line and the description's are folded, whole in the page (nothing is cut away); the
  // short lines and the short row are not, and the short row has no toggle.
  const folded = (row) => [...row.querySelectorAll('.info > [data-fold]')].map((l) => l.textContent.slice(0, 12));
  assert.deepEqual(folded(long), [LONG_NAME.slice(0, 12), WORD.slice(0, 12)]);
  assert.equal(long.querySelector('.info > [data-fold]:nth-child(2)').textContent, WORD);
  assert.deepEqual(folded(short), []);
  assert.equal(short.querySelector('.more'), null);
  const more = long.querySelector('button.more');
  assert.deepEqual([more.textContent, more.getAttribute('aria-expanded'), long.classList.contains('open')],
                   ['More', 'false', false]);
  await page.click(more);
  assert.deepEqual([more.textContent, more.getAttribute('aria-expanded'), long.classList.contains('open')],
                   ['Less', 'true', true]);
  // A new state redraws the rows: the open one stays open, the other stays folded.
  page.answers.state = () => state({ plugins: packs({ description: 'Faster rounds, and a longer line.' }) });
  await page.focus();
  const [again, other] = rows();
  assert.notEqual(again, long);
  assert.equal(other.querySelector('.info').textContent.includes('a longer line'), true);
  assert.deepEqual([again.querySelector('.more').textContent, again.classList.contains('open')], ['Less', true]);
  await page.click(again.querySelector('.more'));
  assert.deepEqual([again.querySelector('.more').getAttribute('aria-expanded'), again.classList.contains('open')],
                   ['false', false]);
});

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

// The import's card folds a long name as a row does, with its buttons after the fold.
pageTest(test, 'the import card folds a long name and keeps its buttons', () => ({
  pick_plugin: () => staged({ name: WORD, replaces: '1.0' }),
}), async (page) => {
  await page.click('import-file');
  const card = page.$('staged').querySelector('.sbox');
  assert.ok(card.classList.contains('folds'));
  const folded = [...card.querySelectorAll(':scope > [data-fold]')];
  assert.deepEqual(folded.map((l) => l.querySelector('.name').textContent), [WORD]);
  const more = card.querySelector('button.more');
  assert.deepEqual([...card.querySelectorAll('.row button')].map((b) => b.textContent),
                   ['Install and turn on', 'Install', 'Cancel']);
  await page.click(more);
  assert.deepEqual([more.textContent, card.classList.contains('open')], ['Less', true]);
});

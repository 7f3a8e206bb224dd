// The Plugins tab: imports under the busy lock, progress, the staged box, rows and their switches.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const { pageTest, state, plugin, staged, pending } = require('./harness');

const DROP = 'Drop a .vexaplugin, .zip or plugin folder here to import it';

pageTest(test, 'an import shows progress and stages the plugin', () => ({ pick_plugin: () => null }), async (page) => {
  assert.equal(page.$('droptext').textContent, DROP);
  const run = pending();
  page.answers.pick_plugin = () => run.promise;
  await page.click('import-folder');
  assert.equal(page.$('page-plugins').hidden, false);
  assert.ok(page.document.body.classList.contains('busy'));
  for (const id of ['adds', 'staged', 'plugins']) assert.ok(page.$(id).hasAttribute('inert'), id);
  await page.fire('import-progress', { name: 'cool-pack.vexaplugin', percent: null });
  assert.equal(page.$('droptext').textContent, 'Importing cool-pack.vexaplugin…');
  assert.equal(page.$('bar').hidden, false);
  assert.equal(page.$('bar').getAttribute('value'), null);
  await page.fire('import-progress', { name: 'cool-pack.vexaplugin', percent: 40 });
  assert.equal(page.$('droptext').textContent, 'Importing cool-pack.vexaplugin… 40%');
  assert.equal(page.$('bar').getAttribute('value'), '40');
  // Nothing else starts meanwhile: a second import, a drop, a switch.
  await page.click('import-file');
  await page.fire('dropped', ['/x.zip']);
  assert.equal(page.commands('pick_plugin').length, 1);
  assert.equal(page.commands('stage_plugin').length, 0);
  run.resolve(staged({ name: '<img src=x onerror=1>', replaces: '1.2', kind: '' }));
  await page.flush();
  assert.deepEqual(page.commands('pick_plugin'), [{ folder: true }]);
  assert.equal(page.document.body.classList.contains('busy'), false);
  assert.equal(page.$('droptext').textContent, DROP);
  assert.equal(page.$('bar').hidden, true);
  const box = page.$('staged');
  assert.equal(box.querySelector('img'), null);
  assert.ok(box.textContent.includes('<img src=x onerror=1>'));
  assert.ok(box.textContent.includes('Replaces the installed version 1.2.'));
  assert.equal(box.querySelector('.tag').textContent, '?');
  // Progress outside an import is ignored.
  await page.fire('import-progress', { name: 'late', percent: 50 });
  assert.equal(page.$('droptext').textContent, DROP);
});

pageTest(test, 'a new staged plugin discards the older one; a cancelled pick keeps it', {}, async (page) => {
  page.answers.pick_plugin = () => staged();
  await page.click('import-file');
  assert.ok(page.$('staged').textContent.includes('New plugin.'));
  page.answers.pick_plugin = null;
  await page.click('import-file');
  assert.deepEqual(page.commands('discard_plugin'), []);
  assert.ok(page.$('staged').textContent.includes('Cool Pack'));
  page.answers.stage_plugin = () => staged({ name: 'Second', staging: '/u/saves/plugins/.staging-1' });
  page.answers.discard_plugin = () => { throw 'not reported'; };
  await page.fire('dropped', ['/a.zip', '/b.zip']);
  assert.deepEqual(page.commands('stage_plugin'), [{ path: '/a.zip' }]);
  assert.deepEqual(page.commands('discard_plugin'), [{ staging: '/u/saves/plugins/.staging-0' }]);
  assert.ok(page.$('staged').textContent.includes('Second'));
  assert.equal(page.$('banner').textContent, '');
  await page.click(page.button('Cancel'));
  assert.deepEqual(page.commands('discard_plugin').pop(), { staging: '/u/saves/plugins/.staging-1' });
  assert.equal(page.$('staged').childNodes.length, 0);
});

pageTest(test, 'install from the staged box', {}, async (page) => {
  page.answers.pick_plugin = () => staged();
  await page.click('import-file');
  page.answers.install_plugin = () => { throw 'cannot install cool-pack: Permission denied'; };
  await page.click(page.button('Install and turn on'));
  assert.equal(page.$('banner').textContent, 'cannot install cool-pack: Permission denied');
  assert.ok(page.$('staged').textContent.includes('Cool Pack'));
  page.answers.install_plugin = 'cool-pack';
  page.answers.state = () => state({ plugins: [plugin({ folder: 'cool-pack', name: 'Cool Pack' })] });
  await page.click(page.button('Install'));
  const installs = page.commands('install_plugin');
  assert.deepEqual(installs, [{ staging: '/u/saves/plugins/.staging-0', enable: true },
                              { staging: '/u/saves/plugins/.staging-0', enable: false }]);
  assert.equal(page.$('staged').childNodes.length, 0);
  assert.equal(page.$('banner').textContent, '');
  assert.deepEqual(page.commands('discard_plugin'), []);  // installed, not discarded
  assert.equal(page.$('plugins').querySelectorAll('.plug').length, 1);
});

pageTest(test, 'plugin rows, switches and removal', () => ({
  state: () => state({ plugins: [
    plugin({ folder: 'refused-off', name: 'Off', refused: 'needs a newer engine: update the game' }),
    plugin({ folder: 'on-folder', id: 'other-id', name: 'On', enabled: true, refused: 'x', kind: '',
             author: '<i>me</i>', description: 'A <b>desc</b>', note: 'not used: y' }),
  ] }),
}), async (page) => {
  const rowsOf = () => [...page.$('plugins').querySelectorAll('.plug')];
  const [off, on] = rowsOf();
  assert.equal(off.querySelector('input').disabled, true);
  assert.equal(off.querySelector('input').checked, false);
  assert.equal(off.className, 'plug');
  assert.equal(off.querySelector('.bad').textContent, 'Refused by the game: needs a newer engine: update the game');
  assert.equal(on.className, 'plug on');
  assert.equal(on.querySelector('.tag').textContent, '?');
  assert.ok(on.textContent.includes('by <i>me</i>'));
  assert.ok(on.textContent.includes('A <b>desc</b>'));
  assert.equal(on.querySelector('.warn').textContent, 'not used: y');
  assert.equal(on.querySelector('i, b'), null);
  const toggle = on.querySelector('input');
  assert.equal(toggle.disabled, false);
  toggle.checked = false;
  page.answers.set_enabled = () => { throw 'plugins.json is not valid JSON'; };
  toggle.dispatchEvent(new page.window.Event('change'));
  await page.flush();
  assert.deepEqual(page.commands('set_enabled'), [{ id: 'on-folder', on: false }]);
  assert.equal(page.$('banner').textContent, 'plugins.json is not valid JSON');
  // Redrawn from the launcher's state: the switch snaps back.
  assert.notEqual(rowsOf()[1].querySelector('input'), toggle);
  assert.equal(rowsOf()[1].querySelector('input').checked, true);

  page.answers.remove_plugin = true;
  page.answers.state = () => state();
  await page.click(rowsOf()[1].querySelector('button'));
  assert.deepEqual(page.commands('remove_plugin'), [{ id: 'on-folder', name: 'On' }]);
  const empty = [...page.$('plugins').querySelectorAll('p')].map((e) => e.textContent);
  assert.equal(empty[0], 'No plugins installed.');
  assert.match(empty[1], /^A plugin is a folder or \.zip holding a plugin\.json: .*README's section "Gameplay packs"/);
  page.answers.state = () => state({ plugins_error: 'plugins.json is not valid JSON' });
  await page.focus();
  assert.equal(page.$('plugins').querySelector('.bad').textContent, 'plugins.json is not valid JSON. No plugin is used.');
  assert.equal(page.$('plugins').querySelectorAll('p').length, 1);  // not "No plugins installed." as well
});

// A list the game does not read: the packs still shown, each not used and why, no switch to turn
// on, and the Play tab saying that no plugin will be used.
pageTest(test, 'a plugins.json the game does not read', () => ({
  state: () => state({
    plugins_error: '/u/saves/plugins.json is of a newer format than this game reads: update the game',
    plugins: [plugin({ folder: 'a-pack', name: 'A', note: 'not used: /u/saves/plugins.json is of a newer format than '
                                                          + 'this game reads: update the game' }),
              plugin({ folder: 'b-pack', name: 'B', note: 'not used: newer' })],
  }),
}), async (page) => {
  const rows = [...page.$('plugins').querySelectorAll('.plug')];
  assert.deepEqual(rows.map((r) => r.querySelector('.name').textContent), ['A', 'B']);
  for (const r of rows) assert.equal(r.querySelector('input').disabled, true);
  assert.equal(rows[0].querySelector('.warn').textContent,
               'not used: /u/saves/plugins.json is of a newer format than this game reads: update the game');
  assert.equal(page.$('plugins').querySelector('p.bad').textContent,
               '/u/saves/plugins.json is of a newer format than this game reads: update the game. No plugin is used.');
  const msg = page.$('packsmsg');
  assert.equal(msg.hidden, false);
  assert.equal(msg.closest('section').parentNode.parentNode.id, 'page-play');
  assert.equal(msg.textContent,
               'The game will use no plugin: /u/saves/plugins.json is of a newer format than this game reads: update the game.');
  // Readable again: the Play tab's line goes.
  page.answers.state = () => state({ plugins: [plugin({ folder: 'a-pack', name: 'A' })] });
  await page.focus();
  assert.equal(page.$('packsmsg').hidden, true);
  assert.equal(page.$('plugins').querySelector('input').disabled, false);
});

pageTest(test, 'the drag look', {}, async (page) => {
  await page.fire('drag-enter', null);
  assert.ok(page.document.body.classList.contains('dragging'));
  await page.fire('drag-leave', null);
  assert.equal(page.document.body.classList.contains('dragging'), false);
  await page.fire('drag-enter', null);
  await page.fire('dropped', []);
  assert.equal(page.document.body.classList.contains('dragging'), false);
  assert.equal(page.commands('stage_plugin').length, 0);
  page.answers.stage_plugin = () => { throw 'Another plugin is still being imported.'; };
  await page.fire('dropped', ['/a.zip']);
  assert.equal(page.$('banner').textContent, 'Another plugin is still being imported.');
  assert.equal(page.$('staged').childNodes.length, 0);
});

pageTest(test, "the game's report of its last start", () => ({
  state: () => state({ plugins: [
    plugin({ folder: 'a-bad', enabled: true, refused: 'not a wasm module (version 1)', last_run: 'refused',
             last_run_reason: 'not a wasm module (version 1)' }),
    plugin({ folder: 'b-good', enabled: true, last_run: 'loaded' }),
    plugin({ folder: 'c-late', enabled: true, last_run: 'not used',
             last_run_reason: 'gameplay plugin b-good is <b>already</b> active' }),
    plugin({ folder: 'd-new', enabled: true, note: 'not used: only one gameplay plugin applies (b-good is first)' }),
    plugin({ folder: 'e-odd', enabled: true, refused: 'id does not match its folder', last_run: 'loaded' }),
    plugin({ folder: 'f-loop', enabled: true, last_run: 'stopped', last_run_reason: 'rule call ran too long (hook atck_calc)' }),
    plugin({ folder: 'g-near', enabled: true, last_run: 'ran before stop', last_run_reason: 'guest called abort()' }),
    plugin({ folder: 'h-slow', enabled: true, last_run: 'loaded',
             last_run_reason: 'the game ran at 6 frames a second with this pack on' }),
  ] }),
}), async (page) => {
  const lines = (row) => [...row.querySelectorAll('.ok, .bad, .warn')].map((e) => e.className + ' ' + e.textContent);
  const [bad, good, late, fresh, odd] = page.$('plugins').querySelectorAll('.plug');
  // The game's refusal once, in its words, and the switch still turns the pack off.
  assert.deepEqual(lines(bad), ['bad Refused by the game at its last start: not a wasm module (version 1)']);
  assert.equal(bad.querySelector('input').disabled, false);
  assert.deepEqual(lines(good), ['ok Loaded by the game at its last start.']);
  assert.deepEqual(lines(late), ["warn Not used at the game's last start: gameplay plugin b-good is <b>already</b> active"]);
  assert.equal(late.querySelector('b'), null);
  // Enabled since: the launcher's own prediction.
  assert.deepEqual(lines(fresh), ['warn not used: only one gameplay plugin applies (b-good is first)']);
  // The launcher's check refuses what the game loaded from these very files: the game's word stands, alone.
  assert.deepEqual(lines(odd), ['ok Loaded by the game at its last start.']);
  // How the last start ended for a pack whose rule code stopped it, or ran before the stop.
  const [loop, near, slow] = [...page.$('plugins').querySelectorAll('.plug')].slice(5);
  assert.deepEqual(lines(loop), ['bad Stopped the game at its last start: rule call ran too long (hook atck_calc)']);
  assert.equal(loop.querySelector('input').disabled, false);
  assert.deepEqual(lines(near), ['warn On when the game stopped at its last start (guest called abort()): turn it off '
                                 + 'to tell whether it is the cause.']);
  // Loaded, and the game's frames it slowed said.
  assert.deepEqual(lines(slow), ['warn Loaded by the game at its last start: the game ran at 6 frames a second with '
                                 + 'this pack on.']);
});

pageTest(test, "Restore saves runs the game's step once, under the busy lock, and shows its last line", {}, async (page) => {
  const run = pending();
  page.answers.restore_saves = () => run.promise;
  await page.click('restore-saves');
  assert.ok(page.document.body.classList.contains('busy'));
  await page.click('restore-saves');
  assert.equal(page.commands('restore_saves').length, 1);
  run.resolve('[saves] restored system.sav\n[saves] 1 files put back in /u/saves as the boot of 2026-12-30_125533 found them');
  await page.flush();
  assert.equal(page.$('restore-said').textContent, '1 files put back in /u/saves as the boot of 2026-12-30_125533 found them');
  assert.equal(page.document.body.classList.contains('busy'), false);
  page.answers.restore_saves = () => { throw 'The game is running: restore the saves after it ends.'; };
  await page.click('restore-saves');
  assert.equal(page.$('banner').textContent, 'The game is running: restore the saves after it ends.');
  assert.equal(page.$('restore-said').textContent, '');
});

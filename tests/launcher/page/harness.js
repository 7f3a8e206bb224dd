// Loads the launcher's page into jsdom with a mock bridge that records every command and answers
// from the test's table, and checks the page's own policy after each test.
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { JSDOM, VirtualConsole } = require('jsdom');

const PAGE = process.env.VEXA_PAGE || path.join(__dirname, '../../../launcher/page/ui/index.html');
const HTML = fs.readFileSync(PAGE, 'utf8');

const ACTIONS = ['up', 'down', 'left', 'right', 'lp', 'mp', 'lk', 'mk', 'hp', 'hk', 'ppp', 'kkk', 'start', 'select',
                 'lplk', 'mpmk', 'hphk'];
// BindingRows with nothing bound but the given {action: [p1 inputs, p2 inputs]}.
const rows = (bound = {}) => ACTIONS.map((action) => ({action, inputs: bound[action] || [[], []]}));

const state = (over = {}) => Object.assign({
  ini_dir: '/u', save_dir: '/u/saves', disc: '/discs/vexa.iso', disc_error: '', plugins: [], plugins_error: '',
  game: '/app/vexa-game', running: false, keys: rows(), pads: rows(), input: '', rumble: [100, 100],
}, over);

const plugin = (over = {}) => Object.assign({
  folder: 'my-pack', id: 'my-pack', name: 'My Pack', version: '1.0', kind: 'gameplay', author: '', description: '',
  url: '', enabled: false, refused: '', note: '', last_run: '', last_run_reason: '',
}, over);

const staged = (over = {}) => Object.assign({
  id: 'cool-pack', name: 'Cool Pack', version: '2.0', kind: 'texture-pack', replaces: null,
  staging: '/u/saves/plugins/.staging-0',
}, over);

// A promise the test settles by hand, for a command that is still running.
function pending() {
  let resolve, reject;
  const promise = new Promise((a, b) => { resolve = a; reject = b; });
  return { promise, resolve, reject };
}

async function load(answers = {}) {
  const calls = [];
  const listeners = {};
  const errors = [];
  const virtualConsole = new VirtualConsole();
  virtualConsole.on('jsdomError', (e) => errors.push(String(e && e.stack || e)));
  virtualConsole.on('error', (e) => errors.push(String(e)));
  const scrolled = [];  // the elements the page scrolled into view, in order
  const page = { calls, errors, scrolled, answers: Object.assign({ state: () => state() }, answers) };
  const dom = new JSDOM(HTML, {
    runScripts: 'dangerously',
    virtualConsole,
    beforeParse(window) {
      window.scrollTo = () => {};
      window.Element.prototype.scrollIntoView = function scrollIntoView() { scrolled.push(this); };
      window.vexa = Object.freeze({
        invoke(command, args) {
          calls.push({ command, args: JSON.parse(JSON.stringify(args)) });
          const a = page.answers[command];
          try {
            const v = typeof a === 'function' ? a(args) : a;
            return v && typeof v.then === 'function' ? v : Promise.resolve(v === undefined ? null : v);
          } catch (e) {
            return Promise.reject(e);
          }
        },
        listen(event, callback) {
          (listeners[event] = listeners[event] || []).push(callback);
          return () => {};
        },
      });
    },
  });
  const window = dom.window;
  const document = window.document;
  Object.assign(page, {
    window, document,
    $: (id) => document.getElementById(id),
    flush: async () => { for (let i = 0; i < 5; i++) await new Promise((r) => setImmediate(r)); },
    fire: async (event, payload) => {
      for (const f of listeners[event] || []) f(payload, event);
      await page.flush();
    },
    click: async (target) => {
      (typeof target === 'string' ? page.$(target) : target).click();
      await page.flush();
    },
    key: async (type, code, init = {}) => {
      const e = new window.KeyboardEvent(type, Object.assign({ code, key: code, bubbles: true, cancelable: true }, init));
      (document.activeElement || document.body).dispatchEvent(e);
      await page.flush();
      return e;
    },
    focus: async () => { window.dispatchEvent(new window.Event('focus')); await page.flush(); },
    commands: (name) => calls.filter((c) => c.command === name).map((c) => c.args),
    button: (textContent) => [...document.querySelectorAll('button')].find((b) => b.textContent === textContent),
  });
  // The page starts its work on a timer after the first paint: one later timer runs after it.
  await new Promise((r) => window.setTimeout(r, 0));
  await page.flush();
  return page;
}

// No element carries a style or an on* attribute, and nothing refers to another file or origin.
function checkPolicy(page) {
  for (const e of page.document.querySelectorAll('*')) {
    for (const a of e.attributes) {
      assert.ok(a.name !== 'style' && !a.name.startsWith('on'), `<${e.tagName}> has ${a.name}="${a.value}"`);
      if (['src', 'href', 'xlink:href', 'action', 'srcset', 'data', 'poster'].includes(a.name)) {
        assert.ok(a.value.startsWith('#'), `<${e.tagName}> refers to ${a.value}`);
      }
    }
  }
  for (const tag of ['img', 'iframe', 'link', 'object', 'embed', 'audio', 'video']) {
    assert.equal(page.document.querySelectorAll(tag).length, 0, `a <${tag}> element`);
  }
  assert.equal(page.document.querySelectorAll('script').length, 1);
  assert.equal(page.document.querySelector('script').getAttribute('src'), null);
  assert.deepEqual(page.errors, []);
}

// A test on a freshly loaded page, with the policy checked at its end.
function pageTest(test, name, answers, body) {
  test(name, async () => {
    const page = await load(typeof answers === 'function' ? answers() : answers);
    await body(page);
    await page.flush();
    checkPolicy(page);
  });
}

module.exports = { load, pageTest, checkPolicy, state, rows, plugin, staged, pending, ACTIONS };

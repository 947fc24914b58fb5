'use strict';
// The options page's choice, kept in the extension's storage, is what the next press converts
// with, also after the browser restarts with the same profile; an ending of the user's own is
// taken once the library takes it, and refused with the library's reason otherwise.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { converted, servePages, page, launchWithExtension, openInFront, press, workerOf } = require('./harness.js');

const text = '雨<b>なのです</b>。そうかしら？';
const plain = '雨なのです。そうかしら？';
let server;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'porope-extension-profile-'));

test.before(async () => {
  server = await servePages({ '/text': { body: page('text', `<p id="text">${text}</p>`) } });
});
test.after(async () => {
  await server?.close();
  fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
});

async function openOptions(browser, extension) {
  const options = await browser.newPage();
  await options.goto(`chrome-extension://${extension.id}/options.html`);
  await options.waitForSelector('html[data-ready]');
  return options;
}

const saved = (options) => options.waitForFunction(() => document.getElementById('status').textContent.startsWith('保存しました'));

async function convertedText(browser, extension) {
  const tab = await openInFront(browser, `${server.origin}/text`);
  await press(extension, tab);
  const result = await tab.$eval('#text', (element) => element.textContent);
  await tab.close();
  return result;
}

test('the chosen ending and form are used from the next press on, and after a restart', async () => {
  let { browser, extension, close } = await launchWithExtension({ userDataDir: profile });
  try {
    assert.equal(await convertedText(browser, extension), converted(plain));
    const options = await openOptions(browser, extension);
    assert.equal(await options.$eval('#ending', (element) => element.value), 'nya');
    // Without a style its own endings are no choice.
    assert.deepEqual(await options.$$eval('#ending option:not([hidden])', (items) => items.map((item) => item.value)),
      ['nya', 'nyah', 'nyano', 'nyan', 'nyu', 'nyo', 'mya', 'myah', 'custom']);
    await options.select('#ending', 'nyan');
    await saved(options);
    await options.click('#katakana');
    await options.waitForFunction(() => document.getElementById('status').textContent !== '');
    await saved(options);
    assert.equal(await convertedText(browser, extension), converted(plain, { ending: 'nyan', katakana: true }));
  } finally {
    await close();
  }
  ({ browser, extension, close } = await launchWithExtension({ userDataDir: profile }));
  try {
    const options = await openOptions(browser, extension);
    assert.equal(await options.$eval('#ending', (element) => element.value), 'nyan');
    assert.equal(await options.$eval('#katakana', (element) => element.checked), true);
    assert.equal(await convertedText(browser, extension), converted(plain, { ending: 'nyan', katakana: true }));
  } finally {
    await close();
  }
});

test('an ending of one\'s own is used once the library takes it, and refused with its reason', async () => {
  const { browser, extension, close } = await launchWithExtension();
  try {
    const options = await openOptions(browser, extension);
    assert.equal(await options.$eval('#custom-ending', (element) => element.disabled), true);
    await options.select('#ending', 'custom');
    await options.type('#custom-ending', 'ぴょん');
    await saved(options);
    assert.equal(await convertedText(browser, extension), converted(plain, { customEnding: 'ぴょん' }));
    await options.$eval('#custom-ending', (element) => {
      element.value = 'x'.repeat(20);
      element.dispatchEvent(new Event('input'));
    });
    await options.waitForFunction(() => document.getElementById('status').textContent.startsWith('この語尾は使えません'));
    assert.match(await options.$eval('#status', (element) => element.textContent), /customEnding/);
    // The refused text was not stored: the last ending taken still holds.
    assert.equal(await convertedText(browser, extension), converted(plain, { customEnding: 'ぴょん' }));
  } finally {
    await close();
  }
});

test('a stored ending that the library refuses leaves the page as it is, and the button says why', async () => {
  const { browser, extension, close } = await launchWithExtension();
  try {
    const worker = await workerOf(extension);
    await worker.evaluate(() => chrome.storage.local.set({ ending: 'custom', customEnding: 'x'.repeat(20) }));
    const tab = await openInFront(browser, `${server.origin}/text`);
    const button = () => worker.evaluate(async () => {
      const [active] = await chrome.tabs.query({ active: true, lastFocusedWindow: true });
      return { badge: await chrome.action.getBadgeText({ tabId: active.id }), title: await chrome.action.getTitle({ tabId: active.id }) };
    });
    let shown = null;
    for (let waited = 0; waited < 10000 && shown === null; waited += 100) {
      if (waited % 3000 === 0) await extension.triggerAction(tab);
      await new Promise((resolve) => setTimeout(resolve, 100));
      const state = await button();
      if (state.badge === '!') shown = state;
    }
    assert.ok(shown !== null, 'the button shows no failure');
    assert.match(shown.title, /customEnding "x+" is longer than 16 characters/);
    assert.equal(await tab.$eval('#text', (element) => element.textContent), plain);
    await worker.evaluate(() => chrome.storage.local.set({ ending: 'nya' }));
    await press(extension, tab);
    assert.equal(await tab.$eval('#text', (element) => element.textContent), converted(plain));
    assert.deepEqual(await button(), { badge: '', title: 'ぽろぺ: この頁を変換する・元に戻す' });
  } finally {
    await close();
  }
});

// The command's -u with -f, and an ending option only where one is chosen.
function convertedWithStyle(input, style, { ending, katakana = false } = {}) {
  const run = spawnSync(process.env.POROPE_NATIVE_COMMAND || path.join(__dirname, '../../build/porope'),
    ['-u', '-f', style, ...(ending ? [`-${ending}`] : []), ...(katakana ? ['-k'] : [])], { input: Buffer.from(input) });
  if (run.status !== 0 || run.error) throw new Error('porope failed');
  return run.stdout.toString();
}

const setText = (options, id, value) => options.$eval(`#${id}`, (element, value) => {
  element.value = value;
  element.dispatchEvent(new Event('input', { bubbles: true }));
}, value);

test('a style chosen on the options page is used from the next press on, and after a restart; a faulty one is not stored', async () => {
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'porope-extension-style-'));
  const own = 'ending ぴょん\nending-for ？ ぴょんか\nstrip なのです\nreplace そうかしら そうか\n';
  const ownFile = path.join(profileDir, 'own.style');
  fs.writeFileSync(ownFile, own);
  let { browser, extension, close } = await launchWithExtension({ userDataDir: path.join(profileDir, 'profile') });
  try {
    const options = await openOptions(browser, extension);
    assert.deepEqual(await options.$$eval('#style option', (items) => items.map((item) => item.textContent)),
      ['猫（標準）', 'チャット', '関西弁', 'お嬢様', '侍', '自分で書く…']);
    await options.select('#style', 'samurai');
    await saved(options);
    assert.equal(await options.$eval('#ending', (element) => element.value), 'style');
    assert.equal(await convertedText(browser, extension), convertedWithStyle(plain, 'samurai'));
    await options.select('#ending', 'nyan');
    await saved(options);
    assert.equal(await convertedText(browser, extension), convertedWithStyle(plain, 'samurai', { ending: 'nyan' }));
    await options.select('#ending', 'style');
    await saved(options);

    // One's own, started from the chosen style's text.
    await options.select('#style', 'own');
    assert.equal(await options.$eval('#style-text', (element) => element.value),
      fs.readFileSync(path.join(__dirname, '../../styles/samurai.style'), 'utf8'));
    await setText(options, 'style-text', own);
    await saved(options);
    assert.equal(await convertedText(browser, extension), convertedWithStyle(plain, ownFile));

    // A fault is shown beside the editor with its line, and nothing is stored.
    await options.$eval('#status', (element) => { element.textContent = ''; });
    await setText(options, 'style-text', `${own}bogus\n`);
    await options.waitForFunction(() => document.getElementById('style-fault').textContent.includes('5行目'));
    assert.match(await options.$eval('#style-fault', (element) => element.textContent), /5行目: 知らない指示/u);
    assert.equal(await options.$eval('#status', (element) => element.textContent), '');
    const stored = await (await workerOf(extension)).evaluate(() => chrome.storage.local.get(null));
    assert.equal(stored.styleText, own);
    assert.equal(await convertedText(browser, extension), convertedWithStyle(plain, ownFile));
  } finally {
    await close();
  }
  ({ browser, extension, close } = await launchWithExtension({ userDataDir: path.join(profileDir, 'profile') }));
  try {
    const options = await openOptions(browser, extension);
    assert.equal(await options.$eval('#style', (element) => element.value), 'own');
    assert.equal(await options.$eval('#style-text', (element) => element.value), own);
    assert.equal(await options.$eval('#ending', (element) => element.value), 'style');
    assert.equal(await convertedText(browser, extension), convertedWithStyle(plain, ownFile));
    // The give-back still restores the page's text exactly.
    const tab = await openInFront(browser, `${server.origin}/text`);
    await press(extension, tab);
    assert.equal(await tab.$eval('#text', (element) => element.textContent), convertedWithStyle(plain, ownFile));
    await press(extension, tab);
    assert.equal(await tab.$eval('#text', (element) => element.innerHTML), text);
    await tab.close();
  } finally {
    await close();
    fs.rmSync(profileDir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
});

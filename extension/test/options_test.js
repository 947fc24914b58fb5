'use strict';
// The options page's choice, kept in the extension's storage, is what the next press converts
// with, also after the browser restarts with the same profile; an ending of the user's own is
// taken once the library takes it, and refused with the library's reason otherwise; what the
// page says is stored is what is stored; Enter keeps the page.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {
  converted, servePages, page, launchWithExtension, openInFront, press, workerOf, message, languageOf,
} = require('./harness.js');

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

const statusIs = (options, expected) => options.waitForFunction((expected) =>
  document.getElementById('status').textContent === expected, { timeout: 5000 }, expected);
const inUse = (options) => options.$eval('#in-use', (element) => element.textContent);
const stored = (extension) => workerOf(extension).then((worker) => worker.evaluate(() => chrome.storage.local.get(null)));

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
    const language = await languageOf(extension);
    const saved = (options) => statusIs(options, message(language, 'saved'));
    const options = await openOptions(browser, extension);
    assert.equal(await options.$eval('#ending', (element) => element.value), 'nya');
    assert.equal(await inUse(options), message(language, 'inUse', 'にゃ'));
    assert.deepEqual(await options.$$eval('#ending option', (items) => items.map((item) => item.value)),
      ['nya', 'nyah', 'nyano', 'nyan', 'nyu', 'nyo', 'mya', 'myah', 'custom']);
    await options.select('#ending', 'nyan');
    await saved(options);
    await options.click('#katakana');
    await options.waitForFunction(() => document.getElementById('status').textContent !== '');
    await saved(options);
    await options.waitForFunction((expected) => document.getElementById('in-use').textContent === expected, {},
      message(language, 'inUse', message(language, 'inKatakana', 'にゃん')));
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

test('an ending of one\'s own is stored once the library takes it, an empty one on Enter only, and the page says what is stored', async () => {
  const { browser, extension, close } = await launchWithExtension();
  try {
    const language = await languageOf(extension);
    const options = await openOptions(browser, extension);
    const inUseIs = (expected) => options.waitForFunction((expected) =>
      document.getElementById('in-use').textContent === expected, { timeout: 5000 }, expected);
    const typeInto = (text) => options.$eval('#custom-ending', (element, text) => {
      element.value = text;
      element.dispatchEvent(new Event('input'));
    }, text);
    assert.equal(await options.$eval('#custom-ending', (element) => element.disabled), true);

    // Chosen before anything is typed: nothing is stored, and the page says so.
    await options.select('#ending', 'custom');
    await statusIs(options, message(language, 'notSavedEmpty'));
    assert.equal((await stored(extension)).ending, undefined);
    assert.equal(await inUse(options), message(language, 'inUse', 'にゃ'));

    await options.type('#custom-ending', 'ぴょん');
    await statusIs(options, message(language, 'saved'));
    await inUseIs(message(language, 'inUse', message(language, 'ownEnding', 'ぴょん')));
    assert.equal(await convertedText(browser, extension), converted(plain, { customEnding: 'ぴょん' }));

    // Refused: the reason is shown, nothing is stored, and the line says what the press uses.
    await typeInto('x'.repeat(20));
    await statusIs(options, message(language, 'refused', message(language, 'endingTooLong')));
    assert.equal((await stored(extension)).customEnding, 'ぴょん');
    assert.equal(await inUse(options), message(language, 'inUse', message(language, 'ownEnding', 'ぴょん')));
    assert.equal(await convertedText(browser, extension), converted(plain, { customEnding: 'ぴょん' }));

    // Emptied, it is not stored until Enter, which stores it and keeps the page.
    await typeInto('にゃ\t');
    await statusIs(options, message(language, 'refused', message(language, 'endingControl')));
    await typeInto('');
    await statusIs(options, message(language, 'notSavedEmpty'));
    assert.equal((await stored(extension)).customEnding, 'ぴょん');
    await options.evaluate(() => {
      window.stayed = true;
    });
    await options.focus('#custom-ending');
    await options.keyboard.press('Enter');
    await statusIs(options, message(language, 'saved'));
    await inUseIs(message(language, 'inUse', message(language, 'noEnding')));
    assert.equal(await options.evaluate(() => window.stayed), true);
    assert.equal(new URL(options.url()).search, '');
    assert.deepEqual(await stored(extension), { ending: 'custom', customEnding: '', katakana: false });
    assert.equal(await convertedText(browser, extension), converted(plain, { customEnding: '' }));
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
    const language = await languageOf(extension);
    assert.equal(shown.title, message(language, 'failure', message(language, 'storedRefused', message(language, 'endingTooLong'))));
    assert.equal(await tab.$eval('#text', (element) => element.textContent), plain);
    await worker.evaluate(() => chrome.storage.local.set({ ending: 'nya' }));
    await press(extension, tab);
    assert.equal(await tab.$eval('#text', (element) => element.textContent), converted(plain));
    assert.deepEqual(await button(), { badge: '', title: message(await languageOf(extension), 'actionTitle') });
  } finally {
    await close();
  }
});

// Chromium speaks only the languages whose resources it has; Debian's chromium-l10n brings
// Japanese.
const japaneseChromium = fs.existsSync(path.join(path.dirname(fs.realpathSync(process.env.POROPE_CHROMIUM || '/usr/bin/chromium')), 'locales', 'ja.pak')) ||
  fs.existsSync('/usr/lib/chromium/locales/ja.pak');

test('the extension\'s words follow the browser\'s language', async (t) => {
  for (const language of ['en', 'ja']) {
    if (language === 'ja' && !japaneseChromium) {
      t.diagnostic('Chromium has no Japanese here (apt-get install chromium-l10n): only English was tried');
      continue;
    }
    const { browser, extension, close } = await launchWithExtension({ language });
    try {
      assert.equal(await languageOf(extension), language, `Chromium started with LANGUAGE=${language} and --lang=${language}`);
      const worker = await workerOf(extension);
      assert.equal(await worker.evaluate(() => chrome.action.getTitle({})), message(language, 'actionTitle'));
      assert.equal(extension.name, message(language, 'extensionName'));
      const options = await openOptions(browser, extension);
      assert.deepEqual(await options.evaluate(() => ({
        lang: document.documentElement.lang,
        title: document.title,
        labels: [...document.querySelectorAll('label')].map((label) => label.textContent),
        custom: document.querySelector('option[value=custom]').textContent,
      })), {
        lang: message(language, 'htmlLanguage'),
        title: message(language, 'optionsTitle'),
        labels: ['endingLabel', 'customLabel', 'katakanaLabel'].map((name) => message(language, name)),
        custom: message(language, 'customChoice'),
      });
    } finally {
      await close();
    }
  }
});

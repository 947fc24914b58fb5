'use strict';
// The options page's choice, kept in the extension's storage, is what the next press converts
// with, also after the browser restarts with the same profile; an ending of the user's own is
// taken once the library takes it, and refused with the library's reason otherwise; what the
// page says is stored is what is stored; Enter keeps the page. A style, built-in or one's own
// written in the web page's editor, is stored once it parses and used by the next press as the
// command's -f uses it; a faulty one is not stored, and the page says why.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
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
    // Without a style its own endings are no choice.
    assert.deepEqual(await options.$$eval('#ending option:not([hidden])', (items) => items.map((item) => item.value)),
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
    assert.deepEqual(await stored(extension), { ending: 'custom', customEnding: '', katakana: false, style: '', styleText: '' });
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
        styles: [...document.querySelectorAll('#style option')].map((item) => item.textContent),
      })), {
        lang: message(language, 'htmlLanguage'),
        title: message(language, 'optionsTitle'),
        labels: ['styleLabel', 'styleTextLabel', 'styleOpen', 'endingLabel', 'customLabel', 'katakanaLabel']
          .map((name) => message(language, name)),
        custom: message(language, 'customChoice'),
        styles: [message(language, 'styleNone'), 'チャット', '関西弁', 'お嬢様', '侍', message(language, 'styleOwn')],
      });
    } finally {
      await close();
    }
  }
});

// The command's -u with -f, and an ending option only where one is chosen.
function convertedWithStyle(input, style, { ending, katakana = false } = {}) {
  const run = spawnSync(process.env.POROPE_NATIVE_COMMAND,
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
  const own = 'name ぴょん\nending ぴょん\nending-for ？ ぴょんか\nstrip なのです\nreplace そうかしら そうか\n';
  const ownFile = path.join(profileDir, 'own.style');
  fs.writeFileSync(ownFile, own);
  let { browser, extension, close } = await launchWithExtension({ userDataDir: path.join(profileDir, 'profile') });
  try {
    const language = await languageOf(extension);
    const saved = (options) => statusIs(options, message(language, 'saved'));
    const inUseIs = (options, expected) => options.waitForFunction((expected) =>
      document.getElementById('in-use').textContent === expected, { timeout: 5000 }, expected);
    const options = await openOptions(browser, extension);
    await options.select('#style', 'samurai');
    await saved(options);
    assert.equal(await options.$eval('#ending', (element) => element.value), 'style');
    await inUseIs(options, message(language, 'inUseStyled', '侍', message(language, 'styleEnding')));
    assert.equal((await stored(extension)).style, 'samurai');
    assert.equal(await convertedText(browser, extension), convertedWithStyle(plain, 'samurai'));
    await options.select('#ending', 'nyan');
    await saved(options);
    await inUseIs(options, message(language, 'inUseStyled', '侍', 'にゃん'));
    assert.equal(await convertedText(browser, extension), convertedWithStyle(plain, 'samurai', { ending: 'nyan' }));
    await options.select('#ending', 'style');
    await saved(options);

    // One's own, started from the chosen style's text.
    await options.select('#style', 'own');
    assert.equal(await options.$eval('#style-text', (element) => element.value),
      fs.readFileSync(path.join(__dirname, '../../styles/samurai.style'), 'utf8'));
    await setText(options, 'style-text', own);
    await saved(options);
    await inUseIs(options, message(language, 'inUseStyled', message(language, 'ownStyleNamed', 'ぴょん'),
      message(language, 'styleEnding')));
    assert.equal(await convertedText(browser, extension), convertedWithStyle(plain, ownFile));

    // A fault is shown beside the editor with its line, in the extension's words, and nothing
    // is stored; a change of the form meanwhile keeps the last good text.
    await options.$eval('#status', (element) => { element.textContent = ''; });
    await setText(options, 'style-text', `${own}bogus\n`);
    const reason = language === 'ja' ? '知らない指示' : 'unknown directive';
    const fault = message(language, 'styleNotSaved', message(language, 'styleFaultAt', '6', reason));
    await options.waitForFunction((fault) => document.getElementById('style-fault').textContent === fault, {}, fault);
    assert.equal(await options.$eval('#style-lines .fault', (element) => element.textContent), '6');
    assert.equal(await options.$eval('#status', (element) => element.textContent), '');
    assert.equal((await stored(extension)).styleText, own);
    await options.click('#katakana');
    await saved(options);
    assert.deepEqual(await stored(extension),
      { ending: 'style', customEnding: '', katakana: true, style: 'own', styleText: own });
    assert.equal(await convertedText(browser, extension), convertedWithStyle(plain, ownFile, { katakana: true }));
    await options.click('#katakana');
    await saved(options);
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

    // Back to no style: its endings are no choice again, and the press converts as before.
    await options.select('#style', '');
    await statusIs(options, message(await languageOf(extension), 'saved'));
    assert.equal(await options.$eval('#ending', (element) => element.value), 'nya');
    assert.equal(await convertedText(browser, extension), converted(plain));
  } finally {
    await close();
    fs.rmSync(profileDir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
});

test('a stored style with a fault leaves the page as it is, and the button says why', async () => {
  const { browser, extension, close } = await launchWithExtension();
  try {
    const worker = await workerOf(extension);
    await worker.evaluate(() => chrome.storage.local.set({ style: 'own', styleText: 'ending ぴょん\nbogus\n' }));
    const tab = await openInFront(browser, `${server.origin}/text`);
    let title = null;
    for (let waited = 0; waited < 10000 && title === null; waited += 100) {
      if (waited % 3000 === 0) await extension.triggerAction(tab);
      await new Promise((resolve) => setTimeout(resolve, 100));
      title = await worker.evaluate(async () => {
        const [active] = await chrome.tabs.query({ active: true, lastFocusedWindow: true });
        return await chrome.action.getBadgeText({ tabId: active.id }) === '!' ? chrome.action.getTitle({ tabId: active.id }) : null;
      });
    }
    const language = await languageOf(extension);
    const reason = language === 'ja' ? '知らない指示' : 'unknown directive';
    assert.equal(title, message(language, 'failure',
      message(language, 'storedStyleRefused', message(language, 'styleFaultAt', '2', reason))));
    assert.equal(await tab.$eval('#text', (element) => element.textContent), plain);
  } finally {
    await close();
  }
});

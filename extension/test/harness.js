'use strict';
// What the extension's tests share: test pages served over loopback, the command that tells
// what a text converts to, the built extension, and Chromium with it loaded.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { launch } = require('../../web/test/browser.js');

const extensionDir = process.env.POROPE_EXTENSION;
if (!extensionDir || !fs.existsSync(path.join(extensionDir, 'manifest.json'))) {
  throw new Error('POROPE_EXTENSION must name the built extension: run ctest --preset wasm');
}
const command = process.env.POROPE_NATIVE_COMMAND;
if (!command || !fs.existsSync(command)) {
  throw new Error(`the native command ${command} is missing: build it first (cmake --workflow --preset default)`);
}

// The command's output for a text, in UTF-8.
function converted(text, { ending = 'nya', customEnding, katakana = false } = {}) {
  const chosen = customEnding === undefined ? [`-${ending}`] : ['-e', customEnding];
  const run = spawnSync(command, ['-u', ...chosen, ...(katakana ? ['-k'] : [])],
    { input: Buffer.from(text), maxBuffer: 1 << 28 });
  if (run.status !== 0 || run.error) throw new Error(`${command} failed`);
  return run.stdout.toString();
}

// A server of the given pages, path to { body, policy }, on a loopback port of its own; it
// notes every request it is sent.
async function servePages(pages) {
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request.url);
    const page = pages[request.url];
    if (page === undefined) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'content-type': 'text/html; charset=utf-8', 'cache-control': 'no-store' };
    if (page.policy) headers['content-security-policy'] = page.policy;
    response.writeHead(200, headers).end(page.body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, requests, close: () => new Promise((resolve) => server.close(resolve)) };
}

const page = (title, body) =>
  `<!doctype html><html lang="ja"><head><meta charset="utf-8"><title>${title}</title></head><body>${body}</body></html>`;

// Chromium with the extension, and the extension as puppeteer sees it. The browser is asked to
// speak `language` (Japanese unless told), which it does where it has that language's
// resources; the extension's words follow what it speaks.
async function launchWithExtension({ language = 'ja', env = process.env, args = [], ...options } = {}) {
  const { browser, close } = await launch({
    extensions: [extensionDir], env: { ...env, LANGUAGE: language }, args: [`--lang=${language}`, ...args], ...options,
  });
  const extension = [...(await browser.extensions()).values()].find((found) => found.name.startsWith('ぽろぺ'));
  if (extension === undefined) throw new Error('the extension did not load');
  return { browser, close, extension };
}

// Opens a page in front (the button acts on the window's active tab) and lets it settle.
async function openInFront(browser, url) {
  const tab = await browser.newPage();
  await tab.goto(url, { waitUntil: 'load' });
  await tab.bringToFront();
  await tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
  return tab;
}

// Presses the button and waits until the page's text has stopped changing. A press that
// Chromium dropped (it happens after a start or a load) never reached the worker, or left the
// tab without the extension's scripts, and is made again.
async function press(extension, tab) {
  const before = await tab.evaluate(() => document.body.innerHTML);
  const changed = (timeout) =>
    tab.waitForFunction((before) => document.body.innerHTML !== before, { timeout }, before);
  const presses = await pressesSeen(extension);
  await extension.triggerAction(tab);
  try {
    await changed(2000);
  } catch {
    if (await pressesSeen(extension) === presses || !(await reached(extension))) await extension.triggerAction(tab);
    await changed(10000);
  }
  await settled(tab);
}

// How many presses the worker has heard of, by a listener of the test's own beside the
// extension's.
async function pressesSeen(extension) {
  const worker = await workerOf(extension);
  return worker.evaluate(() => {
    if (globalThis.pressesSeen === undefined) {
      globalThis.pressesSeen = 0;
      chrome.action.onClicked.addListener(() => {
        globalThis.pressesSeen += 1;
      });
    }
    return globalThis.pressesSeen;
  });
}

// The extension's worker, started if it was idle.
async function workerOf(extension) {
  for (let waited = 0; waited < 10000; waited += 100) {
    const [worker] = await extension.workers();
    if (worker !== undefined) return worker;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('the extension\'s worker did not start');
}

// Whether the extension's scripts are in the active tab; the extension may look only at a tab
// it was given.
async function reached(extension) {
  const worker = await workerOf(extension);
  return worker.evaluate(async () => {
    const [active] = await chrome.tabs.query({ active: true, lastFocusedWindow: true });
    try {
      const [{ result }] = await chrome.scripting.executeScript({
        target: { tabId: active.id }, func: () => globalThis[Symbol.for('porope')]?.tab !== undefined,
      });
      return result;
    } catch {
      return false;
    }
  });
}

// The extension's words in a language of its _locales, with the substitutions in place.
function message(language, name, ...substitutions) {
  const entry = JSON.parse(fs.readFileSync(path.join(__dirname, '../_locales', language, 'messages.json'), 'utf8'))[name];
  if (entry === undefined) throw new Error(`no message ${name} in ${language}`);
  return entry.message.replace(/\$([A-Z_]+)\$/g, (_, placeholder) =>
    substitutions[Number(entry.placeholders[placeholder.toLowerCase()].content.slice(1)) - 1]);
}

// The language the extension speaks in the browser, as its own messages name it.
async function languageOf(extension) {
  const worker = await workerOf(extension);
  return (await worker.evaluate(() => chrome.i18n.getMessage('htmlLanguage')));
}

// Waits for a quiet moment: no change to the page for a while.
async function settled(tab, quiet = 200) {
  await tab.evaluate((quiet) => new Promise((resolve) => {
    let timer = setTimeout(done, quiet);
    const observer = new MutationObserver(() => {
      clearTimeout(timer);
      timer = setTimeout(done, quiet);
    });
    function done() {
      observer.disconnect();
      resolve();
    }
    observer.observe(document, { childList: true, subtree: true, characterData: true, attributes: true });
  }), quiet);
}

module.exports = {
  extensionDir, converted, servePages, page, launchWithExtension, openInFront, press, settled, workerOf, reached,
  message, languageOf,
};

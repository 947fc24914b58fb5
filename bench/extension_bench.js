'use strict';
// The extension on a page of 5,000 paragraphs of 200 bytes of UTF-8 prose, in headless Chromium:
// the time from the press to the last change of a text node that the page's own
// MutationObserver sees, on an ordinary page (the module in the tab) and on one whose policy
// forbids WebAssembly (the module in the extension's worker), and the time the second press
// takes to give everything back. Beside them, in the same round, the floor: the page's own
// script writing the same converted texts into the same nodes. Then a page that takes every
// paragraph's text back at once: how long until the extension has left it be, and what share
// of one core the tab's main thread is busy in the two seconds after that.
//   node bench/extension_bench.js [ROUNDS]   (after the wasm preset and npm ci --prefix web)
const fs = require('node:fs');
const path = require('node:path');

const root = path.join(__dirname, '..');
process.env.POROPE_EXTENSION ??= path.join(root, 'build-wasm/extension-chromium');
process.env.POROPE_NATIVE_COMMAND ??= path.join(root, 'build/porope');
const { servePages, page, launchWithExtension, openInFront, press, settled, reached } = require('../extension/test/harness.js');

const rounds = Number(process.argv[2] ?? 5);
const paragraphs = 5000;
const paragraphBytes = 200;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The prose cut into pieces of at most 200 bytes, at characters, again and again as needed.
function proseParagraphs() {
  const prose = fs.readFileSync(path.join(root, 'tests/text/prose_utf8.txt'), 'utf8').replace(/\s+/g, '');
  const pieces = [];
  let piece = '';
  let bytes = 0;
  for (let at = 0; pieces.length < paragraphs; at = (at + 1) % prose.length) {
    const character = prose[at];
    const size = Buffer.byteLength(character);
    if (bytes + size > paragraphBytes) {
      pieces.push(piece);
      piece = '';
      bytes = 0;
    }
    piece += character;
    bytes += size;
  }
  return pieces;
}

const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// Notes the time of every change to a text node; the last one is when the work ended.
const watch = (tab) => tab.evaluate(() => {
  window.lastChange = 0;
  new MutationObserver(() => {
    window.lastChange = performance.now();
  }).observe(document.body, { characterData: true, subtree: true, childList: true });
});

// From just before the press to the page's last change, without the work of finding out when
// that was. A press that Chromium dropped (the tab shows no sign of the extension) is made again
// and timed afresh.
async function timedPress(extension, tab) {
  for (;;) {
    const start = await tab.evaluate(() => {
      window.lastChange = 0;
      return performance.now();
    });
    await extension.triggerAction(tab);
    try {
      await tab.waitForFunction(() => window.lastChange > 0, { timeout: 5000 });
    } catch (error) {
      if (await reached(extension)) throw error;
      continue;
    }
    await settled(tab);
    return (await tab.evaluate(() => window.lastChange)) - start;
  }
}

// The page writing the converted texts itself, then its own texts back.
const floor = (tab, converted) => tab.evaluate((converted) => {
  const nodes = [...document.querySelectorAll('p')].map((element) => element.firstChild);
  const original = nodes.map((node) => node.data);
  const start = performance.now();
  nodes.forEach((node, index) => {
    node.data = converted[index];
  });
  const time = performance.now() - start;
  nodes.forEach((node, index) => {
    node.data = original[index];
  });
  return time;
}, converted);

// Every paragraph's text node put back as it was whenever it changes, at once.
const fightBack = `<script>
  window.rewrites = 0;
  window.lastRewrite = 0;
  const nodes = [...document.querySelectorAll('p')].map((element) => element.firstChild);
  const texts = new Map(nodes.map((node) => [node, node.data]));
  new MutationObserver((records) => {
    for (const { target } of records) {
      const text = texts.get(target);
      if (text !== undefined && target.data !== text) {
        target.data = text;
        window.rewrites += 1;
        window.lastRewrite = performance.now();
      }
    }
  }).observe(document.body, { subtree: true, characterData: true });
</script>`;

// From the press to the page's last rewrite, and the main thread's busy share of the two
// seconds after the extension has left the page be (Chromium's own count of task time).
async function fight(extension, tab) {
  const client = await tab.createCDPSession();
  await client.send('Performance.enable');
  const busy = async () => (await client.send('Performance.getMetrics')).metrics.find((metric) => metric.name === 'TaskDuration').value;
  const start = await tab.evaluate(() => performance.now());
  await extension.triggerAction(tab);
  await tab.waitForFunction(() => window.rewrites > 0, { timeout: 10000 });
  let last = 0;
  for (;;) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const now = await tab.evaluate(() => window.lastRewrite);
    if (now === last) break;
    last = now;
  }
  const before = await busy();
  const wall = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const share = (await busy() - before) / ((Date.now() - wall) / 1000);
  await client.detach();
  return { settle: last - start, share };
}

async function main() {
  const body = proseParagraphs().map((text) => `<p>${escape(text)}</p>`).join('\n');
  const server = await servePages({
    '/small': { body: page('small', '<p>雨です。</p>') },
    '/plain': { body: page('plain', body) },
    '/strict': { body: page('strict', body), policy: "default-src 'none'" },
    '/fighting': { body: page('fighting', body + fightBack) },
  });
  const { browser, extension, close } = await launchWithExtension();
  const times = { plain: [], strict: [], restore: [], floor: [], settle: [], share: [] };
  try {
    // A first press on a small page, which makes sure that the button answers.
    const warm = await openInFront(browser, `${server.origin}/small`);
    await press(extension, warm);
    await press(extension, warm);
    await warm.close();
    for (let round = 0; round < rounds; round += 1) {
      for (const kind of ['plain', 'strict']) {
        const tab = await openInFront(browser, `${server.origin}/${kind}`);
        await watch(tab);
        times[kind].push(await timedPress(extension, tab));
        const converted = await tab.$$eval('p', (elements) => elements.map((element) => element.textContent));
        if (kind === 'plain') times.restore.push(await timedPress(extension, tab));
        else await press(extension, tab);
        if (kind === 'plain') times.floor.push(await floor(tab, converted));
        await tab.close();
      }
      const tab = await openInFront(browser, `${server.origin}/fighting`);
      const { settle, share } = await fight(extension, tab);
      times.settle.push(settle);
      times.share.push(share);
      await tab.close();
    }
  } finally {
    await close();
    await server.close();
  }
  const megabytes = (Buffer.byteLength(body) / 1e6).toFixed(2);
  const [plain, strict, restore, floorTime] = ['plain', 'strict', 'restore', 'floor'].map((kind) => median(times[kind]));
  console.log(`${paragraphs} paragraphs, ${megabytes} MB of page, median of ${rounds} rounds`);
  console.log(`press to last change, module in the tab:    ${plain.toFixed(1)} ms (at most 200)`);
  console.log(`press to last change, module in the worker: ${strict.toFixed(1)} ms (at most 300)`);
  console.log(`second press, everything given back:        ${restore.toFixed(1)} ms (at most 50)`);
  console.log(`the page writing the same texts itself:     ${floorTime.toFixed(1)} ms; press / floor ${(plain / floorTime).toFixed(1)}`);
  console.log(`a page taking every text back, left be after: ${median(times.settle).toFixed(0)} ms`);
  console.log(`  then its main thread busy:                  ${(median(times.share) * 100).toFixed(1)} % of one core`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});

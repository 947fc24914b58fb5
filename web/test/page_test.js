'use strict';
// The page in headless Chromium against the command: typed text, every ending and form, the
// copy button, files in both encodings and their downloads, an ending of the user's own and
// what is remembered of the choices, a too-long segment, a 64 MiB file with progress, the look
// on a phone and in the dark, and no request leaving the page.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { launch } = require('./browser.js');

const pagePath = process.env.POROPE_PAGE;
if (!pagePath || !fs.existsSync(pagePath)) throw new Error('POROPE_PAGE must name the built page: run ctest --preset wasm');
const pageUrl = pathToFileURL(pagePath).href;
const command = process.env.POROPE_NATIVE_COMMAND;
if (!command || !fs.existsSync(command)) {
  throw new Error(`the native command ${command} is missing: build it first (cmake --workflow --preset default)`);
}
const prose = fs.readFileSync(path.join(__dirname, '../../tests/text/prose_utf8.txt'), 'utf8');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'porope-page-test-'));
const downloads = path.join(scratch, 'downloads');
fs.mkdirSync(downloads);

const endings = ['nya', 'nyah', 'nyano', 'nyan', 'nyu', 'nyo', 'mya', 'myah'];
const labels = {
  false: ['にゃ', 'にゃ～', 'にゃの', 'にゃん', 'にゅ', 'にょ', 'みゃ', 'みゃ～'],
  true: ['ニャ', 'ニャ～', 'ニャノ', 'ニャン', 'ニュ', 'ニョ', 'ミャ', 'ミャ～'],
};

// The command's converted bytes (from -o) and its message.
function runCommand(bytes, { ending = 'nya', customEnding, katakana = false, encoding = 'utf-8' } = {}) {
  const output = path.join(scratch, 'command-output');
  const chosen = customEnding === undefined ? [`-${ending}`] : ['-e', customEnding];
  const args = [...(encoding === 'utf-8' ? ['-u'] : []), ...chosen, ...(katakana ? ['-k'] : []), '-o', output];
  const run = spawnSync(command, args, { input: bytes, maxBuffer: 1 << 30 });
  if (run.status !== 0) throw new Error(`${command} failed`);
  return { bytes: fs.readFileSync(output), message: run.stdout.toString() };
}

function shiftJis(text) {
  const run = spawnSync('iconv', ['-c', '-f', 'UTF-8', '-t', 'CP932'], { input: Buffer.from(text), maxBuffer: 1 << 30 });
  if (run.status > 1) throw new Error('iconv failed');
  return run.stdout;
}

let browser;
let closeBrowser;
const requests = [];
// Downloads by the browser's id for them: the name it saves under, and whether it has finished.
const downloaded = new Map();

test.before(async () => {
  ({ browser, close: closeBrowser } = await launch());
  const session = await browser.target().createCDPSession();
  await session.send('Browser.grantPermissions', { permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
  session.on('Browser.downloadWillBegin', ({ guid, suggestedFilename }) =>
    downloaded.set(guid, { name: suggestedFilename, state: 'inProgress' }));
  session.on('Browser.downloadProgress', ({ guid, state }) => {
    if (downloaded.has(guid)) downloaded.get(guid).state = state;
  });
});
test.after(async () => {
  await closeBrowser?.();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// A page in a new tab. Every test but those of what the page remembers starts from nothing
// remembered: the tab's first load empties the storage, a reload of the tab does not.
async function openPage({ remembering = false } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error));
  page.errors = errors;
  if (!remembering) {
    await page.evaluateOnNewDocument(() => {
      if (sessionStorage.getItem('loaded')) return;
      localStorage.clear();
      sessionStorage.setItem('loaded', 'yes');
    });
  }
  await page.goto(pageUrl);
  return page;
}

const value = (page, id) => page.$eval(`#${id}`, (element) => element.value);
const statusText = (page) => page.$eval('#status', (element) => element.textContent);

// Puts the text into the input box as a paste does: one input event.
async function enter(page, text) {
  await page.$eval('#input', (element, text) => {
    element.value = text;
    element.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

async function choose(page, { ending = 'nya', katakana = false }) {
  await page.select('#ending', ending);
  assert.equal(await page.$eval('#custom-field', (element) => element.hidden), ending !== 'custom');
  if (await page.$eval('#katakana', (element) => element.checked) !== katakana) await page.click('#katakana');
}

// A file rewritten while the page holds it can no longer be read there, so a test that opens
// one name again gives each its own folder.
async function openFile(page, name, bytes, folder = '') {
  const file = path.join(scratch, folder, name);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
  const picker = await page.$('#file');
  await picker.uploadFile(file);
}

// Types the text into the box of one's own ending, key by key, after emptying it.
async function typeEnding(page, text) {
  await page.$eval('#custom-ending', (element) => {
    element.value = '';
    element.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await page.click('#custom-ending');
  await page.keyboard.type(text);
}

// Puts the text into that box as a paste does.
async function pasteEnding(page, text) {
  await page.$eval('#custom-ending', (element, text) => {
    element.value = text;
    element.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

const resultReady = (page, timeout = 30000) =>
  page.waitForFunction(() => !document.getElementById('download').disabled, { timeout });

// Clicks the download button and gives the saved file's name and bytes.
async function saveDownload(page) {
  const before = new Set(downloaded.keys());
  await page.click('#download');
  for (let waited = 0; waited < 60000; waited += 50) {
    const added = [...downloaded].filter(([guid]) => !before.has(guid)).map(([, download]) => download);
    if (added.length === 1 && added[0].state === 'canceled') throw new Error('the download was canceled');
    if (added.length === 1 && added[0].state === 'completed') {
      const file = path.join(downloads, added[0].name);
      const bytes = fs.readFileSync(file);
      fs.rmSync(file);
      return { name: added[0].name, bytes };
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('no download arrived');
}

test('typed text is converted at each keystroke, as the command converts it', async () => {
  const page = await openPage();
  await page.click('#input');
  await page.keyboard.type('雨です。');
  assert.equal(await value(page, 'output'), '雨にゃ。');
  await page.keyboard.type('晴れですか？');
  assert.equal(await value(page, 'output'), runCommand(Buffer.from('雨です。晴れですか？')).bytes.toString());
  await enter(page, prose);
  assert.equal(await value(page, 'output'), runCommand(Buffer.from(prose)).bytes.toString());
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('every ending and form, with the choices labelled in the current form', async () => {
  const page = await openPage();
  await enter(page, prose);
  for (const katakana of [false, true]) {
    for (const ending of endings) {
      await choose(page, { ending, katakana });
      assert.equal(await value(page, 'output'), runCommand(Buffer.from(prose), { ending, katakana }).bytes.toString(),
        `${ending} ${katakana}`);
    }
    // Without a style the style's own endings are no choice.
    assert.deepEqual(await page.$$eval('#ending option:not([hidden])', (options) => options.map((option) => option.textContent)),
      [...labels[katakana], '自分で決める…']);
    assert.deepEqual(await page.$$eval('#ending option:not([hidden])', (options) => options.map((option) => option.value)),
      [...endings, 'custom']);
  }
  await page.close();
});

test('copy puts the result on the clipboard', async () => {
  const page = await openPage();
  const text = '猫です。魚が好きですか？';
  await enter(page, text);
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('コピー'));
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), runCommand(Buffer.from(text)).bytes.toString());
  await page.close();
});

test('a segment too long shows the command\'s message and keeps the text before it', async () => {
  const page = await openPage();
  const text = `雨です。${'あ'.repeat(9000)}です。`;
  await choose(page, { ending: 'myah', katakana: true });
  await enter(page, text);
  const expected = runCommand(Buffer.from(text), { ending: 'myah', katakana: true });
  assert.equal(await value(page, 'output'), expected.bytes.toString());
  assert.equal(await statusText(page), expected.message.replace(/\n$/, ''));
  await page.close();
});

const fileCases = [
  { name: 'nikki.txt', bytes: Buffer.from(prose), encoding: 'utf-8', shown: 'UTF-8' },
  { name: 'nikki-sjis.txt', bytes: shiftJis(prose), encoding: 'shift_jis', shown: 'Shift_JIS' },
  { name: 'bom.txt', bytes: Buffer.from('\ufeff雨です。'), encoding: 'utf-8', shown: 'UTF-8' },
  { name: 'cut', bytes: Buffer.concat([Buffer.from('雨です。晴れ'), Buffer.from([0xe3, 0x81])]), encoding: 'shift_jis', shown: 'Shift_JIS' },
  { name: 'a.b.txt', bytes: Buffer.from('犬でした！'), encoding: 'utf-8', shown: 'UTF-8' },
];

test('a file is converted as bytes in the encoding found, and downloaded under its new name', async (t) => {
  const page = await openPage();
  await choose(page, { ending: 'nyan' });
  for (const { name, bytes, encoding, shown } of fileCases) {
    await t.test(name, async () => {
      await openFile(page, name, bytes);
      await resultReady(page);
      const expected = runCommand(bytes, { ending: 'nyan', encoding });
      const saved = await saveDownload(page);
      assert.ok(saved.bytes.equals(expected.bytes), `${name} in ${encoding}`);
      const dot = name.lastIndexOf('.');
      assert.equal(saved.name, dot > 0 ? `${name.slice(0, dot)}.nyan${name.slice(dot)}` : `${name}.nyan`);
      assert.ok((await statusText(page)).includes(shown), await statusText(page));
      // Node decodes Shift_JIS a little differently from the browsers (byte 80), so the bytes
      // above are the check for it.
      if (encoding === 'utf-8') {
        assert.equal(await value(page, 'output'), new TextDecoder(encoding, { ignoreBOM: true }).decode(expected.bytes));
      }
    });
  }
  await page.close();
});

test('the encoding, ending and form chosen convert the open file again', async () => {
  const page = await openPage();
  const bytes = Buffer.from(prose);
  await openFile(page, 'prose.txt', bytes);
  await resultReady(page);
  await page.select('#encoding', 'shift_jis');
  await resultReady(page);
  assert.ok((await saveDownload(page)).bytes.equals(runCommand(bytes, { encoding: 'shift_jis' }).bytes));
  await choose(page, { ending: 'nyo', katakana: true });
  await resultReady(page);
  const saved = await saveDownload(page);
  assert.equal(saved.name, 'prose.nyo.txt');
  assert.ok(saved.bytes.equals(runCommand(bytes, { encoding: 'shift_jis', ending: 'nyo', katakana: true }).bytes));
  await page.close();
});

test('a file dropped on the page is opened; typing closes it', async () => {
  const page = await openPage();
  await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(['犬です。'], 'inu.txt'));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  });
  await resultReady(page);
  assert.equal(await value(page, 'output'), '犬にゃ。');
  await page.click('#input');
  await page.keyboard.type('猫です。');
  assert.equal(await value(page, 'output'), '猫にゃ。');
  assert.equal(await page.$eval('#download', (element) => element.disabled), true);
  assert.equal(await value(page, 'file'), '');
  await page.close();
});

test('a too-long segment in a file: the message, and the bytes before it downloaded', async () => {
  const page = await openPage();
  const bytes = shiftJis(`雨です。${'あ'.repeat(9000)}です。`);
  await openFile(page, 'long.txt', bytes);
  await resultReady(page);
  const expected = runCommand(bytes, { encoding: 'shift_jis' });
  assert.ok((await saveDownload(page)).bytes.equals(expected.bytes));
  assert.ok((await statusText(page)).includes('★ 異常終了したにゃ…。'), await statusText(page));
  await page.close();
});

test('a 64 MiB file shows progress, leaves the page responsive and ends with the right bytes', async () => {
  const page = await openPage();
  const unit = Buffer.from(prose);
  const bytes = Buffer.concat(Array(Math.ceil((64 << 20) / unit.length)).fill(unit));
  await page.evaluate(() => {
    window.longestFrame = 0;
    let last = performance.now();
    const frame = (now) => {
      window.longestFrame = Math.max(window.longestFrame, now - last);
      last = now;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
  await openFile(page, 'large.txt', bytes);
  assert.equal(await page.$eval('#download', (element) => element.disabled), true);
  await page.waitForFunction(() => {
    const progress = document.getElementById('progress');
    return !progress.hidden && progress.value > 0;
  }, { polling: 10, timeout: 30000 });
  await resultReady(page, 120000);
  assert.equal(await page.$eval('#progress', (element) => element.hidden), true);
  const expected = runCommand(bytes);
  const saved = await saveDownload(page);
  assert.ok(saved.bytes.equals(expected.bytes), `${saved.bytes.length} bytes against ${expected.bytes.length}`);
  assert.ok((await statusText(page)).includes('先頭'), 'the result box says it shows the beginning');
  const longestFrame = await page.evaluate(() => window.longestFrame);
  assert.ok(longestFrame < 1000, `the page stood still for ${longestFrame} ms`);
  await page.close();
});

test('every control is labelled and reached with the keyboard', async () => {
  const page = await openPage();
  const controls = ['input', 'output', 'style', 'style-text', 'style-file', 'style-save', 'ending', 'custom-ending', 'katakana',
    'encoding', 'file', 'copy', 'download', 'progress'];
  for (const id of controls) {
    assert.ok(await page.$eval(`#${id}`, (element) => element.labels.length > 0 && element.labels[0].textContent.trim() !== '' ||
      element.textContent.trim() !== ''), id);
  }
  const reached = new Set();
  for (let step = 0; step < 20; step += 1) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement.id));
  }
  for (const id of ['style', 'ending', 'katakana', 'encoding', 'input', 'file', 'output', 'copy']) assert.ok(reached.has(id), id);
  await page.close();
});

test('an ending of one\'s own: the choice shows a labelled box, and the result follows it as it is typed', async () => {
  const page = await openPage();
  const text = prose.split('\n').slice(0, 20).join('\n');
  await enter(page, text);
  assert.equal(await page.$eval('#custom-field', (element) => element.hidden), true);
  await choose(page, { ending: 'custom' });
  assert.equal(await page.$eval('#custom-ending', (element) => element.labels[0].textContent), '自分の語尾');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'custom-ending');
  for (const typed of ['だ', 'だワ', 'だワン']) {
    await page.keyboard.type([...typed].pop());
    assert.equal(await value(page, 'output'), runCommand(Buffer.from(text), { customEnding: typed }).bytes.toString(), typed);
  }
  await choose(page, { ending: 'custom', katakana: true });
  assert.equal(await value(page, 'output'),
    runCommand(Buffer.from(text), { customEnding: 'だワン', katakana: true }).bytes.toString());
  for (const ending of ['ぺこ〜', '🐈'.repeat(16), 'ﾆｬﾝ！', '']) {
    await typeEnding(page, ending);
    assert.equal(await value(page, 'output'),
      runCommand(Buffer.from(text), { customEnding: ending, katakana: true }).bytes.toString(), ending);
    assert.equal(await page.$eval('#custom-count', (element) => element.textContent), `${[...ending].length}/16文字`);
  }
  assert.equal(await statusText(page), '');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('an unusable ending says why in the status area and keeps the last result', async () => {
  const page = await openPage();
  await enter(page, '雨です。晴れです！');
  await choose(page, { ending: 'custom' });
  await typeEnding(page, 'ぺこ');
  const last = await value(page, 'output');
  assert.equal(last, '雨ぺこ。晴れぺこ！');
  for (const { ending, says } of [
    { ending: 'あいうえおかきくけこさしすせそたち', says: '16文字まで' },
    { ending: '🐱'.repeat(17), says: '16文字まで' },
    { ending: 'にゃ\t', says: '制御文字' },
  ]) {
    await pasteEnding(page, ending);
    assert.ok((await statusText(page)).includes(says), `${ending}: ${await statusText(page)}`);
    assert.equal(await value(page, 'output'), last, ending);
  }
  assert.equal(await page.$eval('#custom-count', (element) => element.classList.contains('over')), false);
  await pasteEnding(page, 'あ'.repeat(17));
  assert.equal(await page.$eval('#custom-count', (element) => element.classList.contains('over')), true);
  // Typing stops at 16 characters, emoji too.
  for (const [typed, kept] of [['あいうえおかきくけこさしすせそたち', 'あいうえおかきくけこさしすせそた'], ['🐱'.repeat(17), '🐱'.repeat(16)]]) {
    await typeEnding(page, typed);
    assert.equal(await value(page, 'custom-ending'), kept);
    assert.equal(await value(page, 'output'), `雨${kept}。晴れ${kept}！`);
    assert.equal(await statusText(page), '');
    // The key that was not taken is not dropped silently: the count says why.
    assert.equal(await page.$eval('#custom-count', (element) => element.textContent), '16/16文字: 語尾は16文字までです。');
    assert.equal(await page.$eval('#custom-count', (element) => element.classList.contains('over')), true);
  }
  await typeEnding(page, 'にゃ🐱');
  assert.equal(await value(page, 'output'), '雨にゃ🐱。晴れにゃ🐱！');
  assert.equal(await statusText(page), '');

  // A Shift_JIS file lacks the emoji: the file's last result stays, and saves as it was.
  const bytes = shiftJis('犬です。猫です！');
  await typeEnding(page, 'ぺこ');
  await openFile(page, 'inu.txt', bytes);
  await resultReady(page);
  await page.keyboard.type('🐱');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('Shift_JIS'));
  assert.equal(await value(page, 'output'), '犬ぺこ。猫ぺこ！');
  const saved = await saveDownload(page);
  assert.equal(saved.name, 'inu.ぺこ.txt');
  assert.ok(saved.bytes.equals(runCommand(bytes, { customEnding: 'ぺこ', encoding: 'shift_jis' }).bytes));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the download name carries the ending, with what a file name cannot hold made _', async (t) => {
  const page = await openPage();
  const bytes = Buffer.from('犬です。');
  const names = [
    { file: 'nikki.txt', ending: 'だワン', saved: 'nikki.だワン.txt' },
    { file: 'nikki.txt', ending: 'ぺこ', katakana: true, saved: 'nikki.ペコ.txt' },
    { file: 'nikki.txt', ending: '', saved: 'nikki.plain.txt' },
    { file: 'nikki.txt', ending: 'a/b\\c:d*e?', saved: 'nikki.a_b_c_d_e_.txt' },
    { file: 'nikki.txt', ending: '"<だ>|', saved: 'nikki.__だ__.txt' },
    { file: 'memo', ending: 'ワン. .', saved: 'memo.ワン___' },
    { file: 'memo', ending: 'ワン！', saved: 'memo.ワン！' },
  ];
  for (const [row, { file, ending, katakana = false, saved }] of names.entries()) {
    await t.test(`${JSON.stringify(ending)}${katakana ? ' in katakana' : ''}`, async () => {
      await choose(page, { ending: 'custom', katakana });
      await typeEnding(page, ending);
      await openFile(page, file, bytes, `names-${row}`);
      await resultReady(page);
      const got = await saveDownload(page);
      assert.equal(got.name, saved);
      assert.ok(got.bytes.equals(runCommand(bytes, { customEnding: ending, katakana }).bytes));
    });
  }
  await page.close();
});

test('the page remembers the ending, one\'s own ending and the form across visits, and nothing else', async () => {
  const page = await openPage();
  await choose(page, { ending: 'custom', katakana: true });
  await typeEnding(page, 'ぺこ');
  await enter(page, '秘密です。');
  const stored = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
  assert.deepEqual(stored, { 'porope.ending': 'custom', 'porope.customEnding': 'ぺこ', 'porope.katakana': 'true',
    'porope.style': '', 'porope.styleText': '' });
  await page.close();

  for (const visit of ['a new visit', 'a reload']) {
    const again = await openPage({ remembering: true });
    if (visit === 'a reload') await again.reload();
    assert.equal(await value(again, 'ending'), 'custom', visit);
    assert.equal(await again.$eval('#custom-field', (element) => element.hidden), false, visit);
    assert.equal(await value(again, 'custom-ending'), 'ぺこ', visit);
    assert.equal(await again.$eval('#katakana', (element) => element.checked), true, visit);
    assert.equal(await value(again, 'input'), '', visit);
    await enter(again, '雨です。');
    assert.equal(await value(again, 'output'), '雨ペコ。', visit);
    await again.close();
  }

  const builtIn = await openPage({ remembering: true });
  await choose(builtIn, { ending: 'nyo', katakana: false });
  await builtIn.close();
  const last = await openPage({ remembering: true });
  assert.equal(await value(last, 'ending'), 'nyo');
  assert.equal(await last.$eval('#custom-field', (element) => element.hidden), true);
  assert.equal(await last.$eval('#katakana', (element) => element.checked), false);
  await last.evaluate(() => localStorage.clear());
  await last.close();
});

test('without storage the page works as before', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {
      get() { throw new DOMException('storage is off', 'SecurityError'); },
    });
  });
  await page.goto(pageUrl);
  await enter(page, '雨です。');
  assert.equal(await value(page, 'output'), '雨にゃ。');
  await choose(page, { ending: 'custom' });
  await typeEnding(page, 'ぺこ');
  assert.equal(await value(page, 'output'), '雨ぺこ。');
  assert.deepEqual(errors, []);
  await page.close();
});

test('readable on a phone\'s width, and dark when the system asks', async () => {
  const page = await openPage();
  await page.setViewport({ width: 360, height: 740 });
  await enter(page, prose);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  const background = () => page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
  const light = await background();
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
  assert.notEqual(await background(), light);
  await page.close();
});

test('the policy allows no connection, and nothing the page did went beyond its own file', async () => {
  const page = await openPage();
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (element) => element.content);
  assert.match(policy, /default-src 'none'/);
  assert.match(policy, /connect-src 'none'/);
  const refused = await page.evaluate(async () => {
    try {
      await fetch('https://example.org/');
      return false;
    } catch {
      return true;
    }
  });
  assert.equal(refused, true);
  await page.close();
  // Every page so far: the page itself and its worker from a blob: URL, nothing else.
  const outside = requests.filter((url) => url !== pageUrl && !url.startsWith('blob:') && !url.startsWith('data:'));
  assert.deepEqual(outside.filter((url) => url !== 'https://example.org/'), []);
});

test('the screenshot for the README', async () => {
  const page = await openPage();
  await page.setViewport({ width: 1100, height: 760 });
  await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'light' }]);
  await choose(page, { ending: 'nyan' });
  await enter(page, prose.split('\n').slice(0, 8).join('\n'));
  await page.screenshot({ path: process.env.POROPE_SCREENSHOT || path.join(scratch, 'web-page.png') });
  await page.close();
});

'use strict';
// The page's style choice and editor in headless Chromium against the command's -f: every
// built-in style with the ending choices and katakana, the editor prefilled and followed as it is
// typed, a fault with its line and reason and the mark on that line, random typing, a style file
// opened and saved, a Shift_JIS file, and what is remembered after a reload.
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
const stylesDir = path.join(__dirname, '../../styles');
const prose = fs.readFileSync(path.join(__dirname, '../../tests/text/prose_utf8.txt'), 'utf8').split('\n').slice(0, 40).join('\n');
const sentences = '本当なのです。行くのですか？そうだよね\nすごい！あの…ありがとう。行かない？\n';
const text = `${sentences}${prose}`;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'porope-style-page-test-'));
const downloads = path.join(scratch, 'downloads');
fs.mkdirSync(downloads);

let files = 0;
function styleFile(styleText) {
  files += 1;
  const file = path.join(scratch, `style-${files}.style`);
  fs.writeFileSync(file, styleText);
  return file;
}

// The command with -f and an ending option only where one is chosen: its converted bytes, or
// its message when it refuses the style (it then opens no file).
function runCommand(bytes, { style, ending, customEnding, katakana = false, encoding = 'utf-8' }) {
  const input = path.join(scratch, 'command-input');
  const output = path.join(scratch, 'command-output');
  fs.writeFileSync(input, bytes);
  fs.rmSync(output, { force: true });
  const args = [...(encoding === 'utf-8' ? ['-u'] : []), '-f', style, ...(ending ? [`-${ending}`] : []),
    ...(customEnding === undefined ? [] : ['-e', customEnding]), ...(katakana ? ['-k'] : []), '-i', input, '-o', output];
  const run = spawnSync(command, args);
  if (run.status !== 0) throw new Error(`${command} failed`);
  return fs.existsSync(output) ? { bytes: fs.readFileSync(output) } : { message: run.stdout.toString() };
}

let browser;
let closeBrowser;
const downloaded = new Map();

test.before(async () => {
  ({ browser, close: closeBrowser } = await launch());
  const session = await browser.target().createCDPSession();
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

// A tab whose first load empties the storage (a reload of it does not), unless remembering.
async function openPage({ remembering = false } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error));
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
const faultText = (page) => page.$eval('#style-fault', (element) => element.textContent);
const markedLines = (page) => page.$$eval('#style-lines .fault', (marks) => marks.map((mark) => Number(mark.textContent)));

async function setValue(page, id, text) {
  await page.$eval(`#${id}`, (element, text) => {
    element.value = text;
    element.dispatchEvent(new Event('input', { bubbles: true }));
  }, text);
}

async function saveFrom(page, button) {
  const before = new Set(downloaded.keys());
  await page.click(button);
  for (let waited = 0; waited < 60000; waited += 50) {
    const added = [...downloaded].filter(([guid]) => !before.has(guid)).map(([, download]) => download);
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

async function upload(page, id, name, bytes, folder) {
  const file = path.join(scratch, folder, name);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, bytes);
  await (await page.$(`#${id}`)).uploadFile(file);
}

const builtInNames = { chat: 'チャット', kansai: '関西弁', ojousama: 'お嬢様', samurai: '侍' };

test('the choice: 猫 as the default, the built-in styles by their names, and one\'s own', async () => {
  const page = await openPage();
  assert.deepEqual(await page.$$eval('#style option', (options) => options.map((option) => [option.value, option.textContent])),
    [['', '猫（標準）'], ...Object.entries(builtInNames), ['own', '自分で書く…']]);
  assert.equal(await page.$eval('#style', (element) => element.labels[0].textContent), '口調');
  assert.equal(await page.$eval('#style-editor', (element) => element.hidden), true);
  await page.close();
});

test('every built-in style converts as the command\'s -f, with the ending choices and katakana', async (t) => {
  const page = await openPage();
  await setValue(page, 'input', text);
  for (const id of Object.keys(builtInNames)) {
    await t.test(id, async () => {
      await page.select('#style', id);
      // A style first chosen speaks with its own endings, as -f without an ending option.
      assert.equal(await value(page, 'ending'), 'style');
      for (const katakana of [false, true]) {
        if (await page.$eval('#katakana', (element) => element.checked) !== katakana) await page.click('#katakana');
        for (const ending of [undefined, 'nyan', 'mya']) {
          await page.select('#ending', ending ?? 'style');
          const expected = runCommand(Buffer.from(text), { style: id, ending, katakana }).bytes.toString();
          assert.equal(await value(page, 'output'), expected, `${id} ${ending} ${katakana}`);
        }
        await page.select('#ending', 'custom');
        await setValue(page, 'custom-ending', 'ぺこ');
        assert.equal(await value(page, 'output'),
          runCommand(Buffer.from(text), { style: id, customEnding: 'ぺこ', katakana }).bytes.toString());
        // The choice names the ending the style gives, as the command's help screen shows it.
        await page.select('#ending', 'style');
        const label = await page.$eval('#ending', (element) => element.selectedOptions[0].textContent);
        const help = spawnSync(command, ['-u', '-f', id, ...(katakana ? ['-k'] : []), '-h'], { encoding: 'utf8' }).stdout;
        assert.equal(label, `口調の語尾（${/入力ファイル名を指定する(.*)。\n/u.exec(help)[1]}）`);
      }
    });
  }
  await page.select('#style', '');
  assert.equal(await page.$eval('#ending option[value="style"]', (option) => option.hidden), true);
  assert.equal(await value(page, 'ending'), 'nya');
  assert.equal(await value(page, 'output'), runCommand(Buffer.from(text), { style: 'cat', ending: 'nya', katakana: true }).bytes.toString());
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('one\'s own: the editor opens prefilled with the chosen style, and the result follows it as it is typed', async () => {
  const page = await openPage();
  await setValue(page, 'input', text);
  await page.select('#style', 'kansai');
  await page.select('#style', 'own');
  assert.equal(await page.$eval('#style-editor', (element) => element.hidden), false);
  assert.equal(await page.$eval('#style-text', (element) => element.labels[0].textContent.startsWith('自分の口調')), true);
  const kansai = fs.readFileSync(path.join(stylesDir, 'kansai.style'), 'utf8');
  assert.equal(await value(page, 'style-text'), kansai);
  assert.equal(await page.$$eval('#style-lines span', (lines) => lines.length), kansai.split('\n').length);
  assert.equal(await value(page, 'output'), runCommand(Buffer.from(text), { style: 'kansai' }).bytes.toString());

  // From nothing, key by key: each prefix that parses gives the command's result with it.
  await setValue(page, 'style-text', '');
  await page.click('#style-text');
  for (const line of ['ending ぞな', 'strip です', 'strip だよね', 'ending-for ？ ぞなか']) {
    await page.keyboard.type(`${line}\n`);
    const typed = await value(page, 'style-text');
    assert.equal(await faultText(page), '', typed);
    assert.equal(await value(page, 'output'),
      runCommand(Buffer.from(text), { style: styleFile(typed) }).bytes.toString(), typed);
  }
  assert.equal(await page.$$eval('#style-lines span', (lines) => lines.length), 5);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a fault shows its line and the reason in Japanese beside the editor, marks the line, and keeps the last result', async (t) => {
  const page = await openPage();
  await setValue(page, 'input', sentences);
  await page.select('#style', 'own');
  const good = 'ending ぺこ\nstrip です\n';
  await setValue(page, 'style-text', good);
  const last = await value(page, 'output');
  assert.equal(last, runCommand(Buffer.from(sentences), { style: styleFile(good) }).bytes.toString());
  const faults = [
    { text: `${good}bogus\n`, line: 3 },
    { text: `${good}\n\nreplace だ\n`, line: 5 },
    { text: `name a\n${good}name b\n`, line: 4 },
    { text: `ending ${'あ'.repeat(17)}\n`, line: 1 },
    { text: `${good}mark ♪\nstrip だ♪\n`, line: 4 },
  ];
  for (const fault of faults) {
    await t.test(JSON.stringify(fault.text), async () => {
      await setValue(page, 'style-text', fault.text);
      // The command's message names the same line and reason: "   3行目: 知らない指示にゃ。"
      const { message } = runCommand(Buffer.from('です。'), { style: styleFile(fault.text) });
      const [, line, reason] = /\n {3}(\d+)行目: (.+)にゃ。\n/u.exec(message);
      assert.equal(Number(line), fault.line);
      assert.equal(await faultText(page), `この口調は使えません。${line}行目: ${reason}。結果は前のままです。`);
      assert.deepEqual(await markedLines(page), [fault.line]);
      assert.equal(await page.$eval('#style-mark', (element) => element.hidden), false);
      assert.equal(await value(page, 'output'), last);
    });
  }
  await setValue(page, 'style-text', 'ending わん\nstrip です\n');
  assert.equal(await faultText(page), '');
  assert.deepEqual(await markedLines(page), []);
  assert.equal(await page.$eval('#style-mark', (element) => element.hidden), true);
  assert.equal(await value(page, 'output'), last.replaceAll('ぺこ', 'わん'));
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Random keys into the editor: whatever is typed, the page stays whole, and what it shows is
// what the command says of the same text.
test('random typing into the editor never breaks the page', async () => {
  const page = await openPage();
  await setValue(page, 'input', sentences);
  await page.select('#style', 'own');
  await setValue(page, 'style-text', '');
  await page.click('#style-text');
  const pieces = ['strip ', 'replace ', 'final ', 'ending ', 'ending-for ', 'mark ', 'line-end', 'name ', '#', ' ', '  ',
    '\t', '\n', '\n', 'です', 'だ', 'よね', '？', '。', '…', '♪', 'a', '🐱', 'あいうえおかきくけこさしすせそたち', 'Strip', 'ｱ', '～'];
  let seed = 20270104;
  const random = (count) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % count;
  };
  for (let step = 0; step < 60; step += 1) {
    const action = random(10);
    if (action < 7) {
      await page.keyboard.type(pieces[random(pieces.length)]);
    } else if (action < 9) {
      await page.keyboard.press('Backspace');
    } else {
      await page.keyboard.press('ArrowUp');
    }
    if (step % 6 !== 5) continue;
    const typed = await value(page, 'style-text');
    const expected = runCommand(Buffer.from(sentences), { style: styleFile(typed) });
    const shown = await faultText(page);
    if (expected.bytes) {
      assert.equal(shown, '', JSON.stringify(typed));
      assert.equal(await value(page, 'output'), expected.bytes.toString(), JSON.stringify(typed));
    } else {
      const line = Number(/\n {3}(\d+)行目/u.exec(expected.message)[1]);
      assert.ok(shown.includes(`${line}行目: `), `${JSON.stringify(typed)}: ${shown}`);
      assert.deepEqual(await markedLines(page), [line]);
    }
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a style file opens into the editor; the editor saves as NAME.style', async () => {
  const page = await openPage();
  await setValue(page, 'input', sentences);
  await page.select('#style', 'own');
  const own = '# 私の口調\nname 私/の:口調\nending ぺこ\nstrip です\n';
  await upload(page, 'style-file', 'mine.style', Buffer.from(own), 'open-1');
  await page.waitForFunction((own) => document.getElementById('style-text').value === own, {}, own);
  assert.equal(await value(page, 'output'), runCommand(Buffer.from(sentences), { style: styleFile(own) }).bytes.toString());
  let saved = await saveFrom(page, '#style-save');
  assert.equal(saved.name, '私_の_口調.style');
  assert.equal(saved.bytes.toString(), own);

  // Bytes that are no UTF-8, and a file too large, are said and leave the editor as it was.
  await upload(page, 'style-file', 'sjis.txt', Buffer.from([0x6e, 0x61, 0x6d, 0x65, 0x20, 0x82, 0xa0, 0x0a]), 'open-2');
  await page.waitForFunction(() => document.getElementById('style-fault').textContent.includes('sjis.txt'));
  assert.match(await faultText(page), /1行目: UTF-8 でない/u);
  assert.equal(await value(page, 'style-text'), own);
  await upload(page, 'style-file', 'big.style', Buffer.alloc(300 * 1024, 0x23), 'open-3');
  await page.waitForFunction(() => document.getElementById('style-fault').textContent.includes('big.style'));
  assert.equal(await value(page, 'style-text'), own);

  // A file with a fault opens, and shows it.
  await upload(page, 'style-file', 'faulty.txt', Buffer.from('strip です\nbogus\n'), 'open-4');
  await page.waitForFunction(() => document.getElementById('style-text').value.startsWith('strip です\nbogus'));
  assert.match(await faultText(page), /2行目/u);
  assert.deepEqual(await markedLines(page), [2]);
  await setValue(page, 'style-text', 'strip です\n');
  saved = await saveFrom(page, '#style-save');
  assert.equal(saved.name, 'my.style');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a Shift_JIS file with a style: as the command converts it, and a style Shift_JIS cannot use says so', async () => {
  const page = await openPage();
  const bytes = spawnSync('iconv', ['-f', 'UTF-8', '-t', 'CP932'], { input: Buffer.from('本当なのです。行くのですか？') }).stdout;
  await page.select('#style', 'samurai');
  await upload(page, 'file', 'nikki.txt', bytes, 'sjis-1');
  await page.waitForFunction(() => !document.getElementById('download').disabled, { timeout: 30000 });
  const saved = await saveFrom(page, '#download');
  assert.equal(saved.name, 'nikki.samurai.txt');
  assert.ok(saved.bytes.equals(runCommand(bytes, { style: 'samurai', encoding: 'shift_jis' }).bytes));

  await page.select('#style', 'own');
  await setValue(page, 'style-text', 'name ぺこ\nending ぺこ\nstrip です\n');
  await page.waitForFunction(() => document.getElementById('output').value.includes('ぺこ'), { timeout: 30000 });
  await page.waitForFunction(() => !document.getElementById('download').disabled, { timeout: 30000 });
  const last = await value(page, 'output');
  await setValue(page, 'style-text', 'name ぺこ\nending ぺこ🐱\nstrip です\n');
  await page.waitForFunction(() => document.getElementById('style-fault').textContent.includes('Shift_JIS'), { timeout: 30000 });
  const { message } = runCommand(bytes, { style: styleFile('name ぺこ\nending ぺこ🐱\nstrip です\n'), encoding: 'shift_jis' });
  assert.ok(message, 'the command takes the style for Shift_JIS');
  assert.match(await faultText(page), /2行目: Shift_JIS では使えない/u);
  assert.deepEqual(await markedLines(page), [2]);
  assert.equal(await value(page, 'output'), last);
  assert.equal((await saveFrom(page, '#download')).name, 'nikki.ぺこ.txt');
  // An ending chosen beside it wins, and Shift_JIS can write that.
  await page.select('#ending', 'nyan');
  await page.waitForFunction(() => document.getElementById('output').value.includes('にゃん'), { timeout: 30000 });
  assert.deepEqual(page.errors, []);
  await page.close();
});

// A tab's writes to the storage reach another tab once it closes; a reload right after the
// writes may still read what was there before them, so a visit is a new tab, and a reload
// waits until another tab reads what was written.
async function revisit(page) {
  await page.close();
  return openPage({ remembering: true });
}

async function reloadWhenStored(page, key, value) {
  const other = await browser.newPage();
  await other.goto(pageUrl);
  await other.waitForFunction((key, value) => localStorage.getItem(key) === value, {}, key, value);
  await other.close();
  await page.reload();
}

test('the chosen style and the editor\'s text are remembered across visits and a reload, the input never', async () => {
  let page = await openPage();
  await page.select('#style', 'own');
  const own = 'ending ぺこ\nstrip です\n';
  await setValue(page, 'style-text', own);
  await page.click('#katakana');
  await setValue(page, 'input', '秘密です。');
  const stored = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
  assert.equal(stored['porope.style'], 'own');
  assert.equal(stored['porope.styleText'], own);
  assert.ok(!Object.values(stored).some((item) => item.includes('秘密')));
  page = await revisit(page);
  assert.equal(await value(page, 'style'), 'own');
  assert.equal(await value(page, 'style-text'), own);
  assert.equal(await page.$eval('#style-editor', (element) => element.hidden), false);
  assert.equal(await value(page, 'ending'), 'style');
  assert.equal(await value(page, 'input'), '');
  await setValue(page, 'input', '雨です。');
  assert.equal(await value(page, 'output'), '雨ペコ。');
  // A remembered text with a fault shows it again, and converts with no style until it is mended.
  await setValue(page, 'style-text', 'bogus\n');
  page = await revisit(page);
  assert.match(await faultText(page), /1行目/u);
  assert.deepEqual(await markedLines(page), [1]);
  await page.select('#style', 'ojousama');
  await reloadWhenStored(page, 'porope.style', 'ojousama');
  assert.equal(await value(page, 'style'), 'ojousama');
  await setValue(page, 'input', '本当なのです。');
  assert.equal(await value(page, 'output'), runCommand(Buffer.from('本当なのです。'), { style: 'ojousama', katakana: true }).bytes.toString());
  assert.deepEqual(page.errors, []);
  await page.evaluate(() => localStorage.clear());
  await page.close();
});

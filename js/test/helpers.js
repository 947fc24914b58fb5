'use strict';
// What the package's tests share: the package under test, the native command to compare it
// with, and the texts both convert.
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function required(name, hint) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: ${hint}`);
  return value;
}

function loadPackage() {
  return require(path.resolve(required('POROPE_PACKAGE_DIR', 'run the tests with ctest --preset wasm')));
}

const command = (() => {
  const file = path.resolve(process.env.POROPE_NATIVE_COMMAND || path.join(__dirname, '../../build/porope'));
  if (!fs.existsSync(file)) {
    throw new Error(`the native command ${file} is missing: build it first ` +
      '(cmake --workflow --preset default) or point POROPE_NATIVE_COMMAND at one');
  }
  return file;
})();

const endingOptions = ['nya', 'nyah', 'nyano', 'nyan', 'nyu', 'nyo', 'mya', 'myah'];

// Every ending in both forms.
const everySetting = endingOptions.flatMap((ending) =>
  [false, true].map((katakana) => ({ ending, katakana })));

function commandArguments({ ending = 'nya', customEnding, katakana = false, encoding = 'utf-8' }) {
  const chosen = customEnding === undefined ? [`-${ending}`] : ['-e', customEnding];
  return [...(encoding === 'utf-8' ? ['-u'] : []), ...chosen, ...(katakana ? ['-k'] : [])];
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'porope-js-test-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));

// The command's run on the bytes: the converted text (written to a file, so that it stays
// apart from a message) and what it printed.
function runCommand(bytes, options = {}) {
  const output = path.join(scratch, 'output');
  const run = spawnSync(command, [...commandArguments(options), '-o', output], { input: bytes, maxBuffer: 1 << 30 });
  if (run.error) throw run.error;
  if (run.status !== 0) throw new Error(`${command} ended with status ${run.status}`);
  return { bytes: new Uint8Array(fs.readFileSync(output)), message: run.stdout };
}

// The command's message for options whose ending it refuses, when it refuses it; nothing is
// converted then.
function commandRefusal(options) {
  const output = path.join(scratch, 'refused');
  fs.rmSync(output, { force: true });
  // No input: a refusing command reads none.
  const run = spawnSync(command, [...commandArguments(options), '-o', output], { stdio: ['ignore', 'pipe', 'pipe'] });
  if (run.error) throw run.error;
  if (run.status !== 0) throw new Error(`${command} ended with status ${run.status}`);
  return fs.existsSync(output) ? null : run.stdout.toString();
}

// Shift_JIS bytes of a text, from iconv (Node has no Shift_JIS encoder), leaving out what code
// page 932 lacks (the prose's U+301C); iconv then ends with status 1.
function shiftJis(text) {
  const run = spawnSync('iconv', ['-c', '-f', 'UTF-8', '-t', 'CP932'], {
    input: Buffer.from(text), maxBuffer: 1 << 30 });
  if (run.error || run.status > 1) throw new Error(`iconv failed on ${JSON.stringify(text.slice(0, 40))}`);
  return new Uint8Array(run.stdout);
}

const prose = fs.readFileSync(path.join(__dirname, '../../tests/text/prose_utf8.txt'), 'utf8');

// Endings of the user's own that every encoding and form can write, or the one named ...
const customEndings = [
  { name: 'kana', text: 'ぺこ' },
  { name: 'hiragana and katakana', text: 'だワン' },
  { name: 'kanji', text: '也' },
  { name: 'ASCII, a dash first', text: '-desu' },
  { name: 'marks, a sentence mark among them', text: 'だワン！。' },
  { name: 'wave dash 〜', text: 'にゃ〜' },
  { name: 'fullwidth tilde ～', text: 'にゃ～' },
  { name: 'the empty ending', text: '' },
  { name: '16 characters', text: 'あいうえおかきくけこさしすせそた' },
  { name: 'half-width katakana', text: 'ﾆｬﾝ' },
  { name: 'small kana and iteration marks', text: 'ぁゝゞ' },
  { name: 'an emoji, in UTF-8', text: 'にゃ🐱', encoding: 'utf-8' },
  { name: '16 emoji, in UTF-8', text: '🐈'.repeat(16), encoding: 'utf-8' },
  { name: 'ゔ, which Shift_JIS writes as ヴ', text: 'ゔ', katakana: true },
  { name: 'ゖ, which Shift_JIS writes as ヶ', text: 'ゖ', katakana: true },
];
// ... and those that are refused, with the reason, where the command refuses them too (a lone
// surrogate cannot reach it as an argument).
const refusedEndings = [
  { name: '17 characters', text: 'あいうえおかきくけこさしすせそたち', reason: 'too_long' },
  { name: '17 emoji', text: '🐱'.repeat(17), reason: 'too_long' },
  { name: 'a line feed', text: 'にゃ\n', reason: 'control' },
  { name: 'a tab', text: '\tにゃ', reason: 'control' },
  { name: 'a C1 control', text: 'にゃ\u0085', reason: 'control' },
  { name: 'an emoji, for Shift_JIS', text: 'にゃ🐱', reason: 'not_in_encoding', encoding: 'shift_jis' },
  { name: 'ゔ in hiragana, for Shift_JIS', text: 'ゔ', reason: 'not_in_encoding', encoding: 'shift_jis', katakana: false },
  { name: 'a lone surrogate', text: 'にゃ\ud800', reason: 'not_utf8', command: false },
];

// Texts that the functions and the command must convert alike; the bytes of each case are its
// UTF-8 form unless it gives its own.
const utf8 = (text) => new Uint8Array(Buffer.from(text));
const join = (...parts) => new Uint8Array(Buffer.concat(parts.map((part) =>
  typeof part === 'string' ? Buffer.from(part) : Buffer.from(part))));
const textCases = [
  { name: 'one sentence', text: '雨です。\n' },
  { name: 'every mark', text: '行くのですか？本当ですよ！「そうだよ」まあね…終わりです。' },
  { name: 'no mark at the end', text: 'これは終わらないです' },
  { name: 'segments of 3 bytes and less', text: 'だ。a。。' },
  { name: 'line ends', text: 'です。\r\nだよ。\r\n\nでした！' },
  { name: 'a byte-order mark', text: '\ufeff雨です。' },
  { name: 'an emoji', text: '猫だ🐱です。🐈だよ！' },
  { name: 'a byte 00', text: 'です\0。でした\0' },
  { name: 'real prose', text: prose },
  { name: 'an ending after every character: the output twice the input', text: 'あ。'.repeat(5000) },
  { name: 'a segment too long, in ASCII', text: `です。${'a'.repeat(16300)}です。` },
  { name: 'a segment too long, in kana', text: `です。${'あ'.repeat(8200)}です。` },
];
const utf8Cases = [
  ...textCases.map(({ name, text }) => ({ name, bytes: utf8(text) })),
  { name: 'invalid bytes', bytes: join('です', [0xff, 0xc3], '。でした', [0xe3, 0x81], '。') },
  { name: 'a character cut at the end', bytes: join('です。でし', [0xe3, 0x81]) },
  { name: 'a surrogate encoded', bytes: join('です', [0xed, 0xa0, 0x80], '。') },
];
const shiftJisCases = [
  ...textCases.filter(({ text }) => !/[\ufeff🐱🐈]/u.test(text))
    .map(({ name, text }) => ({ name, bytes: shiftJis(text) })),
  { name: 'a lead byte at the end', bytes: join(shiftJis('です。'), [0x82]) },
  { name: 'half-width katakana', bytes: join(shiftJis('です'), [0xb1, 0xb2], shiftJis('。')) },
  { name: 'a mark\'s second byte after a lead byte', bytes: join(shiftJis('です'), [0x82, 0x81, 0x42]) },
];

// A byte-order mark is text too: decoding must not drop it.
const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
const text = (bytes) => decoder.decode(bytes);

// The command's message for a too-long segment, in UTF-8.
function abnormalEnd(endingText) {
  return `★ 異常終了した${endingText}…。\n`;
}

module.exports = {
  loadPackage, runCommand, commandRefusal, customEndings, refusedEndings, shiftJis, commandArguments, everySetting, endingOptions,
  utf8Cases, shiftJisCases, textCases, prose, text, utf8, join, abnormalEnd, scratch, command,
};

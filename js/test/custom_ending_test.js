'use strict';
// customEnding against the command's -e: every function, both encodings and both forms, the
// endings that are refused with their reason, and the option's wrong uses.
const test = require('node:test');
const assert = require('node:assert/strict');
const { Readable, Writable } = require('node:stream');
const { pipeline } = require('node:stream/promises');
const h = require('./helpers.js');

const porope = h.loadPackage();

const sentences = '本当なのです。そうかしら？「雨でした」行くのですか！まあね…終わりです';
const inputs = {
  'utf-8': h.utf8(sentences),
  shift_jis: h.shiftJis(sentences),
};

// Every setting of a table row: its encoding or both, its form or both.
function settingsOf(row) {
  return ['utf-8', 'shift_jis'].filter((encoding) => (row.encoding ?? encoding) === encoding)
    .flatMap((encoding) => [false, true].filter((katakana) => (row.katakana ?? katakana) === katakana)
      .map((katakana) => ({ customEnding: row.text, katakana, encoding })));
}

async function throughStream(chunks, options) {
  const output = [];
  await pipeline(Readable.from(chunks), porope.createConvertStream(options),
    new Writable({ write(chunk, encoding, done) { output.push(chunk); done(); } }));
  return Buffer.concat(output);
}

test('every function writes a custom ending as the command\'s -e does', async (t) => {
  for (const row of h.customEndings) {
    await t.test(row.name, async () => {
      for (const options of settingsOf(row)) {
        const described = JSON.stringify(options);
        const bytes = inputs[options.encoding];
        const expected = Buffer.from(h.runCommand(bytes, options).bytes);
        assert.ok(Buffer.from(porope.convertBytes(bytes, options).bytes).equals(expected), described);
        const chunks = Array.from(bytes, (byte) => Buffer.of(byte));
        assert.ok((await throughStream(chunks, options)).equals(expected), `${described} byte by byte`);
        if (options.encoding === 'utf-8') {
          const { encoding, ...textOptions } = options;
          assert.equal(porope.convert(sentences, textOptions), h.text(expected), described);
          const ending = h.text(h.runCommand(h.utf8('です。'), options).bytes).slice(0, -1);
          assert.equal(porope.endingText(options), ending, described);
          if (row.encoding === undefined) {
            assert.equal(porope.endingText({ ...options, encoding: 'shift_jis' }), ending,
              `${described}: the text whatever the encoding`);
          }
        }
      }
    });
  }
});

test('the examples of the README', () => {
  assert.equal(porope.convert('本当なのです。', { customEnding: 'でござる' }), '本当でござる。');
  assert.equal(porope.endingText({ customEnding: 'ぺこ', katakana: true }), 'ペコ');
  assert.equal(porope.convert('本当なのです。', { customEnding: '' }), '本当。');
  assert.equal(porope.convert('本当なのです。', { customEnding: 'だワン！' }), '本当だワン！。');
});

const calls = {
  convert: (options) => porope.convert('です。', options),
  convertBytes: (options) => porope.convertBytes(h.utf8('です。'), options),
  createConvertStream: (options) => porope.createConvertStream(options),
  endingText: (options) => porope.endingText(options),
};

// What the message says for each reason.
const reasonWords = {
  too_long: '16 characters', control: 'control', not_in_encoding: 'Shift_JIS', not_utf8: 'surrogate',
};

test('an ending that is refused throws its reason from every function, as the command refuses it', async (t) => {
  for (const row of h.refusedEndings) {
    await t.test(row.name, () => {
      for (const { encoding, ...options } of settingsOf(row)) {
        if (row.command !== false) assert.ok(h.commandRefusal({ ...options, encoding }), `the command takes ${row.name}`);
        for (const [name, call] of Object.entries(calls)) {
          if (name === 'convert' && encoding !== 'utf-8') continue;
          const given = name === 'convert' ? options : { ...options, encoding };
          assert.throws(() => call(given), (error) => {
            assert.ok(error instanceof TypeError, `${error}`);
            assert.equal(error.code, 'ERR_POROPE_INVALID_ENDING');
            assert.equal(error.reason, row.reason);
            assert.ok(error.message.includes(reasonWords[row.reason]), error.message);
            return true;
          }, `${name} ${JSON.stringify(given)}`);
        }
      }
    });
  }
});

test('a stream refuses its ending when it is made, before any chunk', () => {
  assert.throws(() => porope.createConvertStream({ customEnding: '🐱', encoding: 'shift_jis' }),
    { code: 'ERR_POROPE_INVALID_ENDING', reason: 'not_in_encoding' });
});

test('a refused ending leaves the package working', () => {
  assert.throws(() => porope.convert('です。', { customEnding: 'あ'.repeat(100000) }), { reason: 'too_long' });
  assert.equal(porope.convert('です。', { customEnding: 'ぺこ' }), 'ぺこ。');
});

test('customEnding: not with ending, a string, and undefined when not given', () => {
  for (const [name, call] of Object.entries(calls)) {
    for (const ending of ['nya', 'nyan']) {
      assert.throws(() => call({ ending, customEnding: 'ぺこ' }), (error) => error instanceof TypeError &&
        error.code === 'ERR_POROPE_INVALID_OPTION' && error.message.includes('customEnding'), name);
    }
    for (const customEnding of [null, 3, ['ぺこ'], { text: 'ぺこ' }, Symbol('ぺこ')]) {
      assert.throws(() => call({ customEnding }), (error) => error instanceof TypeError &&
        error.code === 'ERR_INVALID_ARG_TYPE' && error.message.includes('customEnding'),
      `${name} ${String(customEnding)}`);
    }
  }
  assert.equal(porope.convert('です。', { customEnding: undefined, ending: 'nyan' }), 'にゃん。');
  assert.equal(porope.convert('です。', { customEnding: 'ぺこ', ending: undefined }), 'ぺこ。');
});

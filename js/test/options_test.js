'use strict';
// Bad options and arguments: a TypeError with a code that names what was wrong, from every
// function, and never a conversion with a default in its place.
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./helpers.js');

const porope = h.loadPackage();

const calls = {
  convert: (options) => porope.convert('です。', options),
  convertBytes: (options) => porope.convertBytes(h.utf8('です。'), options),
  createConvertStream: (options) => porope.createConvertStream(options),
  endingText: (options) => porope.endingText(options),
};

const badOptions = [
  { options: { endng: 'nya' }, code: 'ERR_POROPE_UNKNOWN_OPTION', names: 'endng' },
  { options: { ending: 'nyaa' }, code: 'ERR_POROPE_INVALID_OPTION', names: 'nyaa' },
  { options: { ending: 'NYA' }, code: 'ERR_POROPE_INVALID_OPTION', names: 'NYA' },
  { options: { ending: 3 }, code: 'ERR_POROPE_INVALID_OPTION', names: 'ending' },
  { options: { ending: null }, code: 'ERR_POROPE_INVALID_OPTION', names: 'null' },
  { options: { katakana: 'yes' }, code: 'ERR_POROPE_INVALID_OPTION', names: 'katakana' },
  { options: { katakana: 1 }, code: 'ERR_POROPE_INVALID_OPTION', names: 'katakana' },
  { options: 'nyan', code: 'ERR_INVALID_ARG_TYPE', names: 'nyan' },
  { options: null, code: 'ERR_INVALID_ARG_TYPE', names: 'null' },
  { options: ['nya'], code: 'ERR_INVALID_ARG_TYPE', names: 'nya' },
];

const badEncodings = [
  { options: { encoding: 'utf8' }, code: 'ERR_POROPE_INVALID_OPTION', names: 'utf8' },
  { options: { encoding: 'sjis' }, code: 'ERR_POROPE_INVALID_OPTION', names: 'sjis' },
  { options: { encoding: 'Shift_JIS' }, code: 'ERR_POROPE_INVALID_OPTION', names: 'Shift_JIS' },
];

function assertTypeError(call, { options, code, names }) {
  assert.throws(() => call(options), (error) => {
    assert.ok(error instanceof TypeError, `${error}`);
    assert.equal(error.code, code);
    assert.ok(error.message.includes(names), error.message);
    return true;
  }, JSON.stringify(options));
}

for (const [name, call] of Object.entries(calls)) {
  test(`${name} refuses bad options`, () => {
    for (const bad of [...badOptions, ...(name === 'convert' ? [] : badEncodings)]) {
      assertTypeError(call, bad);
    }
  });
}

test('convert takes no encoding option: it converts a string', () => {
  for (const encoding of ['utf-8', 'shift_jis']) {
    assertTypeError(calls.convert, { options: { encoding }, code: 'ERR_POROPE_UNKNOWN_OPTION',
      names: 'encoding' });
  }
});

test('bad arguments are TypeErrors that say what was given', () => {
  const cases = [
    { call: () => porope.convert(h.utf8('です。')), names: 'string' },
    { call: () => porope.convert(undefined), names: 'undefined' },
    { call: () => porope.convertBytes('です。'), names: 'Uint8Array' },
    { call: () => porope.convertBytes([0x41]), names: 'Uint8Array' },
    { call: () => porope.convertBytes(new ArrayBuffer(4)), names: 'Uint8Array' },
  ];
  for (const { call, names } of cases) {
    assert.throws(call, (error) => error instanceof TypeError &&
      error.code === 'ERR_INVALID_ARG_TYPE' && error.message.includes(names));
  }
});

test('an option set to undefined is as if it were not given', () => {
  assert.equal(porope.convert('です。', { ending: undefined, katakana: undefined }), 'にゃ。');
  const { bytes } = porope.convertBytes(h.utf8('です。'), { encoding: undefined });
  assert.equal(h.text(bytes), 'にゃ。');
});

'use strict';
// convert against the command's -u: every text case, every ending and form.
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./helpers.js');

const porope = h.loadPackage();

test('convert as the command converts the UTF-8 form', async (t) => {
  for (const { name, text } of h.textCases) {
    await t.test(name, () => {
      for (const setting of h.everySetting) {
        const expected = h.runCommand(h.utf8(text), setting);
        if (expected.message.length === 0) {
          assert.equal(porope.convert(text, setting), h.text(expected.bytes), JSON.stringify(setting));
        } else {
          assert.throws(() => porope.convert(text, setting), (error) => {
            assert.ok(error instanceof Error);
            assert.equal(error.code, 'ERR_POROPE_SEGMENT_TOO_LONG');
            assert.equal(error.converted, h.text(expected.bytes));
            return true;
          }, JSON.stringify(setting));
        }
      }
    });
  }
});

test('convert with no options gives にゃ in hiragana', () => {
  assert.equal(porope.convert('雨です。'), '雨にゃ。');
  assert.equal(porope.convert('雨です。', {}), '雨にゃ。');
  assert.equal(porope.convert('雨です。', { ending: undefined }), '雨にゃ。');
});

test('convert turns a lone surrogate into U+FFFD, as TextEncoder does', () => {
  for (const text of ['です\ud800。', 'です\udc00。', '\udbffです。', 'です。\ud83d']) {
    const expected = h.runCommand(new TextEncoder().encode(text));
    assert.equal(porope.convert(text), h.text(expected.bytes), JSON.stringify(text));
  }
});

test('convert keeps a surrogate pair whole across its blocks', () => {
  // Emoji on every code unit position around the module's block ends.
  const text = `${'🐱です。'.repeat(200000)}🐈だ！`;
  const expected = h.runCommand(h.utf8(text), { ending: 'nyo' });
  assert.equal(porope.convert(text, { ending: 'nyo' }), h.text(expected.bytes));
  const shifted = `a${text}`;
  assert.equal(porope.convert(shifted, { ending: 'nyo' }),
    h.text(h.runCommand(h.utf8(shifted), { ending: 'nyo' }).bytes));
});

test('convert of the empty string', () => {
  assert.equal(porope.convert(''), '');
});

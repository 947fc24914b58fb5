'use strict';
// convertEdits against the command's -u: its text is the command's output, and the input with
// its edits applied is that text, on the text cases, the prose and random texts, with endings of
// the library's and of one's own, some of them holding marks.
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./helpers.js');

const porope = h.loadPackage();

// The input with the edits applied, after checking that they are in order, do not overlap and
// lie in the converted part; the part not converted follows as it is.
function applied(input, { edits, rest }) {
  let out = '';
  let at = 0;
  for (const edit of edits) {
    assert.deepEqual(Object.keys(edit), ['start', 'end', 'text']);
    assert.ok(Number.isInteger(edit.start) && at <= edit.start && edit.start <= edit.end &&
      edit.end <= rest, `edit ${JSON.stringify(edit)} after ${at}, part converted ${rest}`);
    out += input.slice(at, edit.start) + edit.text;
    at = edit.end;
  }
  return out + input.slice(at);
}

// convertEdits on text gives what the command gives for its UTF-8 form, and its edits give that.
function expectAsTheCommand(text, options = {}) {
  const described = `${JSON.stringify(options)} on ${JSON.stringify(text.slice(0, 60))}`;
  const expected = h.runCommand(new TextEncoder().encode(text), options);
  const result = porope.convertEdits(text, options);
  assert.equal(result.text, h.text(expected.bytes), described);
  assert.equal(result.end, expected.message.length === 0 ? 'normal' : 'segment_too_long', described);
  assert.equal(applied(text, result), result.text + text.slice(result.rest), described);
  if (result.end === 'normal') assert.equal(result.rest, text.length, described);
  return result;
}

test('convertEdits as the command converts the UTF-8 form', async (t) => {
  for (const { name, text } of h.textCases) {
    await t.test(name, () => {
      for (const setting of h.everySetting) expectAsTheCommand(text, setting);
    });
  }
});

test('convertEdits tells each change, in code units', () => {
  const cases = [
    { text: '雨です。', edits: [{ start: 1, end: 3, text: 'にゃ' }] },
    { text: '雨。', edits: [{ start: 1, end: 1, text: 'にゃ' }] },
    { text: 'そうかしら？', edits: [{ start: 3, end: 5, text: 'にゃ' }] },
    { text: '🐱です。🐈。', edits: [{ start: 2, end: 4, text: 'にゃ' }, { start: 7, end: 7, text: 'にゃ' }] },
    { text: 'で\0す。\0', edits: [{ start: 0, end: 3, text: 'にゃ' }, { start: 4, end: 5, text: '' }] },
    { text: 'a。', edits: [] },
    { text: '', edits: [] },
    // A lone surrogate becomes U+FFFD, as in convert; that is an edit too.
    { text: '\ud800です。\udc00', edits: [{ start: 0, end: 1, text: '\ufffd' }, { start: 1, end: 3, text: 'にゃ' },
      { start: 4, end: 5, text: '\ufffd' }] },
    // An ending of one's own may hold marks; they start no segment.
    { text: '雨です。雪。', options: { customEnding: 'だ。」' },
      edits: [{ start: 1, end: 3, text: 'だ。」' }, { start: 5, end: 5, text: 'だ。」' }] },
    { text: '雨です。', options: { ending: 'nyan', katakana: true }, edits: [{ start: 1, end: 3, text: 'ニャン' }] },
    // U+FEFF is text, at the start of the input and of an ending alike.
    { text: '\ufeff雨です。', options: { customEnding: '\ufeffだ' }, edits: [{ start: 2, end: 4, text: '\ufeffだ' }] },
  ];
  for (const { text, options, edits } of cases) {
    const result = porope.convertEdits(text, options);
    assert.deepEqual(result.edits, edits, JSON.stringify(text));
    assert.equal(result.text, porope.convert(text, options));
    assert.equal(result.end, 'normal');
    assert.equal(result.rest, text.length);
    assert.equal(applied(text, result), result.text);
  }
});

test('convertEdits stops in front of a segment too long and leaves the rest as it is', () => {
  const long = 'あ'.repeat(8200);
  const text = `🐱です。\0${long}です。雨です。`;
  const result = expectAsTheCommand(text);
  assert.equal(result.end, 'segment_too_long');
  assert.deepEqual(result.edits, [{ start: 2, end: 4, text: 'にゃ' }, { start: 5, end: 6, text: '' }]);
  assert.equal(result.rest, 6);
  assert.equal(result.text, '🐱にゃ。');
  assert.equal(applied(text, result), `🐱にゃ。${long}です。雨です。`);
  // A lone surrogate after the stop is not converted either.
  const lone = porope.convertEdits(`です。${long}\ud800`);
  assert.deepEqual([lone.edits.length, lone.rest, lone.end], [1, 3, 'segment_too_long']);
});

// Pieces of random texts: old endings, marks, surrogate pairs, 00, lone surrogates (as the
// command sees them: U+FFFD), line ends and ASCII.
const pieces = ['です', 'ます', 'そうかしら', 'だよ', 'ね', '雨', 'a', '\n', '。', '！', '」', '？', '…',
  '\0', '🐱', '𠮷', '\ud800', '\udc00', 'ｱ', 'にゃ'];

function randomText(random, count) {
  let text = '';
  for (let k = 0; k < count; k += 1) text += pieces[Math.floor(random() * pieces.length)];
  return text;
}

// A small generator with a seed, so that a failure can be run again.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

test('convertEdits on random texts, as the command converts them', () => {
  const random = generator(24);
  for (let round = 0; round < 60; round += 1) {
    const setting = h.everySetting[round % h.everySetting.length];
    expectAsTheCommand(randomText(random, Math.floor(random() * 400)), setting);
  }
});

test('convertEdits with endings of one\'s own, some holding marks, as the command\'s -e', () => {
  const random = generator(7);
  const texts = Array.from({ length: 20 }, () => randomText(random, 300));
  for (const { text: customEnding, encoding } of h.customEndings) {
    if (encoding === 'shift_jis') continue;
    for (const katakana of [false, true]) {
      const options = { customEnding, katakana };
      expectAsTheCommand(h.prose + texts[0], options);
      for (const text of texts) {
        const result = porope.convertEdits(text, options);
        assert.equal(result.text, porope.convert(text, options), JSON.stringify(options));
        assert.equal(applied(text, result), result.text, JSON.stringify(options));
      }
    }
  }
});

test('convertEdits on a large text in one call', () => {
  const text = `${h.prose}\n`.repeat(2000);
  const result = expectAsTheCommand(text, { ending: 'mya' });
  assert.ok(result.edits.length > 10000);
});

test('convertEdits refuses what is not a string and options it does not take', () => {
  assert.throws(() => porope.convertEdits(new Uint8Array(1)),
    { name: 'TypeError', code: 'ERR_INVALID_ARG_TYPE' });
  assert.throws(() => porope.convertEdits('です。', { encoding: 'utf-8' }),
    { name: 'TypeError', code: 'ERR_POROPE_UNKNOWN_OPTION' });
  assert.throws(() => porope.convertEdits('です。', { ending: 'meow' }),
    { name: 'TypeError', code: 'ERR_POROPE_INVALID_OPTION' });
  assert.throws(() => porope.convertEdits('です。', { customEnding: 'にゃ\n' }),
    { name: 'TypeError', code: 'ERR_POROPE_INVALID_ENDING', reason: 'control' });
});

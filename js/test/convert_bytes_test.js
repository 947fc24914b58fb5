'use strict';
// convertBytes against the command: every case in both encodings, every ending and form.
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./helpers.js');

const porope = h.loadPackage();

const encodings = [
  { encoding: 'utf-8', cases: h.utf8Cases },
  { encoding: 'shift_jis', cases: h.shiftJisCases },
];

for (const { encoding, cases } of encodings) {
  test(`convertBytes in ${encoding}`, async (t) => {
    for (const { name, bytes } of cases) {
      await t.test(name, () => {
        for (const setting of h.everySetting) {
          const options = { ...setting, encoding };
          const expected = h.runCommand(bytes, options);
          const result = porope.convertBytes(bytes, options);
          assert.ok(result.bytes instanceof Uint8Array);
          assert.deepEqual(Buffer.from(result.bytes), Buffer.from(expected.bytes),
            JSON.stringify(options));
          assert.equal(result.end, expected.message.length > 0 ? 'segment_too_long' : 'normal',
            JSON.stringify(options));
        }
      });
    }
  });
}

test('convertBytes takes a Buffer and leaves it as it was', () => {
  const input = Buffer.from('雨です。');
  const result = porope.convertBytes(input, { ending: 'nyan' });
  assert.equal(Buffer.from(result.bytes).toString(), '雨にゃん。');
  assert.equal(input.toString(), '雨です。');
});

test('convertBytes on no bytes', () => {
  const result = porope.convertBytes(new Uint8Array(0));
  assert.equal(result.bytes.length, 0);
  assert.equal(result.end, 'normal');
});

test('convertBytes of a view converts the view alone', () => {
  const whole = h.utf8('xxです。yy');
  const result = porope.convertBytes(whole.subarray(2, whole.length - 2));
  assert.equal(h.text(result.bytes), 'にゃ。');
});

test('convertBytes over several of its blocks', () => {
  // More than the module's block of 1 MiB, with sentences across the block ends.
  const text = h.prose.repeat(Math.ceil((3 << 20) / h.prose.length));
  for (const encoding of ['utf-8', 'shift_jis']) {
    const bytes = encoding === 'utf-8' ? h.utf8(text) : h.shiftJis(text);
    const expected = h.runCommand(bytes, { encoding, ending: 'myah' });
    const result = porope.convertBytes(bytes, { encoding, ending: 'myah' });
    assert.ok(Buffer.from(result.bytes).equals(Buffer.from(expected.bytes)), encoding);
  }
});

test('endingText gives the ending the command writes in its message', () => {
  const tooLong = h.utf8(`です。${'a'.repeat(16300)}`);
  for (const setting of h.everySetting) {
    const expected = h.runCommand(tooLong, setting);
    assert.equal(h.text(expected.message), h.abnormalEnd(porope.endingText(setting)),
      JSON.stringify(setting));
    assert.equal(porope.endingText({ ...setting, encoding: 'shift_jis' }),
      porope.endingText(setting));
  }
  assert.equal(porope.endingText(), 'にゃ');
  assert.equal(porope.endingText({ ending: 'myah', katakana: true }), 'ミャ～');
});

'use strict';
// createConvertStream against the command: any split of the input into chunks gives the
// command's bytes, and a too-long segment ends the stream with what came before it.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { Readable, Writable } = require('node:stream');
const { pipeline } = require('node:stream/promises');
const h = require('./helpers.js');

const porope = h.loadPackage();

// The stream's output for the chunks, and the error it ended with.
async function throughStream(chunks, options) {
  const output = [];
  const stream = porope.createConvertStream(options);
  stream.on('data', (chunk) => output.push(chunk));
  const ended = new Promise((resolve) => {
    stream.on('end', () => resolve(null));
    stream.on('error', resolve);
  });
  for (const chunk of chunks) stream.write(chunk);
  stream.end();
  const error = await ended;
  return { bytes: Buffer.concat(output), error };
}

function splitsInTwo(bytes) {
  return Array.from({ length: bytes.length + 1 }, (_, at) => [bytes.subarray(0, at), bytes.subarray(at)]);
}

function byteByByte(bytes) {
  return Array.from(bytes, (byte) => Uint8Array.of(byte));
}

const splitCases = [
  { name: 'a mark and an emoji, in UTF-8', encoding: 'utf-8', bytes: h.utf8('猫だ🐱です。🐈ですか？') },
  { name: 'invalid bytes, in UTF-8', encoding: 'utf-8', bytes: h.join('です', [0xe3, 0x81], '。', [0xf0, 0x9f]) },
  { name: 'marks and a half-width kana, in Shift_JIS', encoding: 'shift_jis',
    bytes: h.join(h.shiftJis('猫です。'), [0xb1], h.shiftJis('ですか？「だよ」')) },
];

test('every split of the input gives the command\'s bytes', async (t) => {
  for (const { name, encoding, bytes } of splitCases) {
    await t.test(name, async () => {
      for (const setting of [{ ending: 'nya' }, { ending: 'myah', katakana: true }]) {
        const options = { ...setting, encoding };
        const expected = Buffer.from(h.runCommand(bytes, options).bytes);
        for (const chunks of [...splitsInTwo(bytes), byteByByte(bytes)]) {
          const result = await throughStream(chunks, options);
          assert.equal(result.error, null);
          assert.ok(result.bytes.equals(expected),
            `${JSON.stringify(options)} split ${chunks.map((chunk) => chunk.length)}`);
        }
      }
    });
  }
});

test('a too-long segment: what came before it, then ERR_POROPE_SEGMENT_TOO_LONG', async (t) => {
  for (const encoding of ['utf-8', 'shift_jis']) {
    await t.test(encoding, async () => {
      const text = `雨です。晴れだ！${'あ'.repeat(9000)}です。`;
      const bytes = encoding === 'utf-8' ? h.utf8(text) : h.shiftJis(text);
      const options = { encoding, ending: 'nyan' };
      const expected = Buffer.from(h.runCommand(bytes, options).bytes);
      for (const size of [1000, bytes.length]) {
        const chunks = [];
        for (let at = 0; at < bytes.length; at += size) chunks.push(bytes.subarray(at, at + size));
        const result = await throughStream(chunks, options);
        assert.equal(result.error?.code, 'ERR_POROPE_SEGMENT_TOO_LONG');
        assert.ok(result.error instanceof Error);
        assert.ok(result.bytes.equals(expected), `chunks of ${size}`);
      }
    });
  }
});

test('a file piped through the stream', async () => {
  const input = path.join(h.scratch, 'prose.txt');
  const output = path.join(h.scratch, 'prose.nyan.txt');
  fs.writeFileSync(input, h.prose.repeat(100));
  await pipeline(fs.createReadStream(input, { highWaterMark: 4096 }),
    porope.createConvertStream({ ending: 'nyan' }), fs.createWriteStream(output));
  const expected = h.runCommand(fs.readFileSync(input), { ending: 'nyan' }).bytes;
  assert.ok(fs.readFileSync(output).equals(Buffer.from(expected)));
});

test('a pipeline with a too-long segment rejects with the code after what came before it', async () => {
  const input = Buffer.from(`雨です。${'a'.repeat(20000)}`);
  const received = [];
  const destination = new Writable({
    write(chunk, encoding, callback) {
      received.push(chunk);
      setTimeout(callback, 5);
    },
  });
  await assert.rejects(pipeline(Readable.from([input]), porope.createConvertStream(), destination),
    { code: 'ERR_POROPE_SEGMENT_TOO_LONG' });
  assert.equal(Buffer.concat(received).toString(), '雨にゃ。');
});

test('the stream on no input writes nothing', async () => {
  const result = await throughStream([], {});
  assert.equal(result.error, null);
  assert.equal(result.bytes.length, 0);
});

'use strict';
// 64 MiB of prose through the stream: the command's bytes, and memory that does not grow with
// the input. Neither side holds the text: it is made chunk by chunk and the output is hashed.
const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { spawn } = require('node:child_process');
const { Readable, Writable } = require('node:stream');
const { pipeline } = require('node:stream/promises');
const v8 = require('node:v8');
const vm = require('node:vm');
const h = require('./helpers.js');

const porope = h.loadPackage();
const totalBytes = 64 << 20;
const chunkBytes = 64 << 10;

function chunksOf(unit) {
  const chunk = Buffer.alloc(chunkBytes, unit);  // the unit repeated, cut anywhere
  return Readable.from((function* generate() {
    for (let sent = 0; sent < totalBytes; sent += chunkBytes) yield chunk;
  })(), { objectMode: false });
}

// Memory that is alive, the module's included (it is external to V8's heap): after a collection,
// so that chunks already thrown away do not count.
v8.setFlagsFromString('--expose-gc');
const collectGarbage = vm.runInNewContext('gc');
function liveMemory() {
  collectGarbage();
  const { heapUsed, external } = process.memoryUsage();
  return heapUsed + external;
}

// A sink that hashes what it gets, and samples live memory every few MiB.
function hashing(sample = () => {}) {
  const hash = crypto.createHash('sha256');
  let size = 0;
  let sampled = 0;
  const sink = new Writable({
    write(chunk, encoding, callback) {
      hash.update(chunk);
      size += chunk.length;
      if (size - sampled >= 4 << 20) {
        sampled = size;
        sample();
      }
      callback();
    },
  });
  return { sink, result: () => ({ size, digest: hash.digest('hex') }) };
}

async function commandHash(unit, options) {
  const run = spawn(h.command, h.commandArguments(options), { stdio: ['pipe', 'pipe', 'inherit'] });
  const output = hashing();
  await Promise.all([pipeline(chunksOf(unit), run.stdin), pipeline(run.stdout, output.sink)]);
  return output.result();
}

for (const encoding of ['utf-8', 'shift_jis']) {
  test(`64 MiB through the stream in ${encoding} with memory flat`, async () => {
    const unit = Buffer.from(encoding === 'utf-8' ? h.utf8(h.prose) : h.shiftJis(h.prose));
    const options = { encoding, ending: 'nyah' };
    // A first small run, so that what every run takes once is in the baseline.
    await pipeline(Readable.from([unit]), porope.createConvertStream(options), hashing().sink);
    const baseline = liveMemory();
    let peak = baseline;
    const output = hashing(() => { peak = Math.max(peak, liveMemory()); });
    await pipeline(chunksOf(unit), porope.createConvertStream(options), output.sink);
    const expected = await commandHash(unit, options);
    assert.deepEqual(output.result(), expected);
    assert.ok(expected.size > totalBytes);
    // Input and output of 64 MiB each went through; a stream that kept either would grow by that.
    assert.ok(peak - baseline < 8 << 20, `memory grew by ${((peak - baseline) / 2 ** 20).toFixed(1)} MiB`);
  });
}

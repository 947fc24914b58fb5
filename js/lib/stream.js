'use strict';
// A Transform of bytes over one incremental conversion: each chunk is converted as it comes,
// so memory holds one chunk and the unfinished segment, whatever the size of the input.
const { Transform } = require('node:stream');

function createConvertStream(engine, options) {
  const job = engine.createJob(options);
  // A too-long segment's error comes after the bytes converted before it have been pushed.
  function step(stream, convert, callback) {
    try {
      const end = convert((view) => stream.push(Buffer.from(view)));
      callback(end === 'normal' ? null : engine.segmentTooLong());
    } catch (error) {
      callback(error);
    }
  }
  return new Transform({
    transform(chunk, encoding, callback) {
      step(this, (sink) => job.feed(chunk, sink), callback);
    },
    flush(callback) {
      step(this, (sink) => job.finish(sink), callback);
    },
    destroy(error, callback) {
      job.close();
      callback(error);
    },
  });
}

module.exports = { createConvertStream };

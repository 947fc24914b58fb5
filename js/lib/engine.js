'use strict';
// The conversions on the WebAssembly module, for Node and for the page alike. Input goes into
// the module block by block through the library's incremental converter, so that the module's
// memory stays that of one block, whatever the size of the text.
const { settingsOf, typeError, describe } = require('./options.js');

const blockBytes = 1 << 20;
// A UTF-16 code unit takes at most 3 bytes of UTF-8 (a surrogate pair, two units, takes 4).
const blockUnits = blockBytes / 4;
const ends = ['normal', 'segment_too_long'];
const outOfMemory = -1;
const utf8 = 1;

function failure(code, message, properties) {
  return Object.assign(new Error(`porope: ${message}`), { code }, properties);
}

function segmentTooLong(properties) {
  return failure('ERR_POROPE_SEGMENT_TOO_LONG',
    'a segment grew past the read limit (16284 bytes) without a sentence-ending mark; ' +
    'the text after it was not converted', properties);
}

function createEngine(createModule) {
  const wasm = {};
  // The module reports a failure by throwing from the call that met it and by rejecting this
  // promise, which nobody awaits.
  const ready = createModule(wasm);
  if (ready && typeof ready.catch === 'function') ready.catch(() => {});

  function endOf(result) {
    if (result === outOfMemory) throw failure('ERR_POROPE_OUT_OF_MEMORY', 'memory ran out');
    if (result < 0 || result >= ends.length) {
      throw failure('ERR_POROPE_INTERNAL', `the converter ended with ${result}`);
    }
    return ends[result];
  }

  // One conversion. The sink gets each piece of output as a view into the module's memory,
  // valid until the next call; it copies what it keeps.
  class Job {
    constructor(settings) {
      this.handle = wasm._porope_job_new(settings.ending, settings.form, settings.encoding);
      if (this.handle === 0) throw failure('ERR_POROPE_OUT_OF_MEMORY', 'memory ran out');
    }

    input(size) {
      const pointer = wasm._porope_job_input(this.handle, size);
      if (pointer === 0) throw failure('ERR_POROPE_OUT_OF_MEMORY', 'memory ran out');
      return wasm.HEAPU8.subarray(pointer, pointer + size);
    }

    step(result, sink) {
      const end = endOf(result);
      const size = wasm._porope_job_output_size(this.handle);
      if (size > 0) {
        const pointer = wasm._porope_job_output(this.handle);
        sink(wasm.HEAPU8.subarray(pointer, pointer + size));
      }
      return end;
    }

    feed(bytes, sink) {
      for (let start = 0; start < bytes.length; start += blockBytes) {
        const block = bytes.subarray(start, start + blockBytes);
        this.input(block.length).set(block);
        const end = this.step(wasm._porope_job_feed(this.handle, block.length), sink);
        if (end !== 'normal') return end;
      }
      return 'normal';
    }

    // The text's UTF-8 form, as TextEncoder makes it: a lone surrogate becomes U+FFFD. A block
    // never ends between the two halves of a surrogate pair.
    feedText(text, sink) {
      const encoder = new TextEncoder();
      for (let start = 0; start < text.length;) {
        let stop = Math.min(start + blockUnits, text.length);
        if (stop < text.length && isHighSurrogate(text.charCodeAt(stop - 1))) stop -= 1;
        const part = text.slice(start, stop);
        const { written } = encoder.encodeInto(part, this.input(part.length * 3));
        const end = this.step(wasm._porope_job_feed(this.handle, written), sink);
        if (end !== 'normal') return end;
        start = stop;
      }
      return 'normal';
    }

    finish(sink) {
      return this.step(wasm._porope_job_finish(this.handle), sink);
    }

    close() {
      if (this.handle !== 0) wasm._porope_job_delete(this.handle);
      this.handle = 0;
    }
  }

  function withJob(settings, work) {
    const job = new Job(settings);
    try {
      return work(job);
    } finally {
      job.close();
    }
  }

  function convert(text, options) {
    if (typeof text !== 'string') {
      throw typeError('ERR_INVALID_ARG_TYPE', `convert takes a string, not ${describe(text)}`);
    }
    const settings = { ...settingsOf(options, ['ending', 'katakana']), encoding: utf8 };
    const decoder = new TextDecoder('utf-8');
    const parts = [];
    const sink = (view) => parts.push(decoder.decode(view, { stream: true }));
    const end = withJob(settings, (job) => {
      const fed = job.feedText(text, sink);
      return fed === 'normal' ? job.finish(sink) : fed;
    });
    parts.push(decoder.decode());
    const converted = parts.join('');
    if (end !== 'normal') throw segmentTooLong({ converted });
    return converted;
  }

  function convertBytes(bytes, options) {
    if (!(bytes instanceof Uint8Array)) {
      throw typeError('ERR_INVALID_ARG_TYPE',
        `convertBytes takes a Uint8Array or a Buffer, not ${describe(bytes)}`);
    }
    const settings = settingsOf(options, ['ending', 'katakana', 'encoding']);
    const collected = new ByteCollector(bytes.length);
    const sink = (view) => collected.add(view);
    const end = withJob(settings, (job) => {
      const fed = job.feed(bytes, sink);
      return fed === 'normal' ? job.finish(sink) : fed;
    });
    return { bytes: collected.bytes(), end };
  }

  function endingText(options) {
    const settings = { ...settingsOf(options, ['ending', 'katakana', 'encoding']), encoding: utf8 };
    const args = [settings.ending, settings.form, settings.encoding];
    const pointer = wasm._porope_ending_data(...args);
    const size = wasm._porope_ending_size(...args);
    return new TextDecoder('utf-8').decode(wasm.HEAPU8.subarray(pointer, pointer + size));
  }

  // For the stream and the page's worker, which feed a conversion piece by piece.
  function createJob(options) {
    return new Job(settingsOf(options, ['ending', 'katakana', 'encoding']));
  }

  return { convert, convertBytes, endingText, createJob, segmentTooLong };
}

function isHighSurrogate(unit) {
  return unit >= 0xd800 && unit <= 0xdbff;
}

// The converted bytes, copied once from the module into an array that the output of most texts
// fits (it is about as long as the input); a view of it is the result, as a Buffer often is of
// a larger ArrayBuffer, unless much of it would go unused.
class ByteCollector {
  constructor(inputSize) {
    this.array = new Uint8Array(inputSize + (inputSize >> 3) + 4096);
    this.size = 0;
  }

  add(view) {
    if (this.size + view.length > this.array.length) {
      const larger = new Uint8Array(Math.max(this.size + view.length, Math.ceil(this.array.length * 1.5)));
      larger.set(this.array.subarray(0, this.size));
      this.array = larger;
    }
    this.array.set(view, this.size);
    this.size += view.length;
  }

  bytes() {
    const unused = this.array.length - this.size;
    return unused > (this.size >> 2) + 4096 ? this.array.slice(0, this.size) : this.array.subarray(0, this.size);
  }
}

module.exports = { createEngine };

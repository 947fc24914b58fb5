'use strict';
// The conversions on the WebAssembly module, for Node and for the page alike. Input goes into
// the module block by block through the library's incremental converter, so that the module's
// memory stays that of one block, whatever the size of the text.
const { settingsOf, typeError, describe } = require('./options.js');
const { editsInUnits } = require('./edit_positions.js');
const { createStyles } = require('./style.js');

const blockBytes = 1 << 20;
// A UTF-16 code unit takes at most 3 bytes of UTF-8 (a surrogate pair, two units, takes 4).
const blockUnits = blockBytes / 4;
const ends = ['normal', 'segment_too_long'];
const outOfMemoryResult = -1;
const utf8 = 1;
const textOptions = ['ending', 'customEnding', 'katakana', 'style'];
const byteOptions = [...textOptions, 'encoding'];

function failure(code, message, properties) {
  return Object.assign(new Error(`porope: ${message}`), { code }, properties);
}

// Why the library refuses an ending of the user's own, in the order of its ending_fault values.
const endingFaults = [
  { reason: 'not_utf8', why: () => 'is not well-formed text: it holds a lone surrogate' },
  { reason: 'too_long', why: () => 'is longer than 16 characters' },
  { reason: 'control', why: () => 'holds a control character (U+0000 to U+001F, U+007F to U+009F), such as a line end' },
  { reason: 'not_in_encoding', why: (encoding) => `holds a character that ${encodingNames[encoding]} cannot write` },
];
const encodingNames = ['Shift_JIS (code page 932)', 'UTF-8'];

function invalidEnding(settings, fault) {
  const { reason, why } = endingFaults[fault];
  const shown = settings.custom.length > 40 ? `${settings.custom.slice(0, 32)}…` : settings.custom;
  const error = typeError('ERR_POROPE_INVALID_ENDING', `customEnding ${describe(shown)} ${why(settings.encoding)}`);
  error.reason = reason;
  return error;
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
    if (result === outOfMemoryResult) throw outOfMemory();
    if (result < 0 || result >= ends.length) {
      throw failure('ERR_POROPE_INTERNAL', `the converter ended with ${result}`);
    }
    return ends[result];
  }

  function outOfMemory() {
    return failure('ERR_POROPE_OUT_OF_MEMORY', 'memory ran out');
  }

  const styles = createStyles(wasm, { outOfMemory, utf8Of });

  // The module's settings for the checked options, while work runs; the library refuses an
  // unusable customEnding here, before anything is converted.
  function withSettings(settings, work) {
    const handle = wasm._porope_settings_new(settings.ending, settings.form, settings.encoding);
    if (handle === 0) throw outOfMemory();
    try {
      if (settings.custom !== undefined) setCustom(handle, settings);
      if (settings.style !== undefined) styles.setStyle(handle, settings.style, settings.endingWins);
      return work(handle);
    } finally {
      wasm._porope_settings_delete(handle);
    }
  }

  function setCustom(handle, settings) {
    const bytes = unitsAsUtf8(settings.custom);
    const pointer = wasm._malloc(Math.max(bytes.length, 1));
    if (pointer === 0) throw outOfMemory();
    let result;
    try {
      wasm.HEAPU8.set(bytes, pointer);
      result = wasm._porope_settings_custom(handle, pointer, bytes.length);
    } finally {
      wasm._free(pointer);
    }
    if (result === outOfMemoryResult) throw outOfMemory();
    if (result !== 0) throw invalidEnding(settings, result - 1);
  }

  // One conversion. The sink gets each piece of output as a view into the module's memory,
  // valid until the next call; it copies what it keeps.
  class Job {
    constructor(settings) {
      // The job keeps a copy of the settings.
      this.handle = withSettings(settings, (handle) => wasm._porope_job_new(handle));
      if (this.handle === 0) throw outOfMemory();
    }

    input(size) {
      const pointer = wasm._porope_job_input(this.handle, size);
      if (pointer === 0) throw outOfMemory();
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
    const settings = { ...settingsOf(options, textOptions), encoding: utf8 };
    // A byte-order mark at the start is text like any other, kept as the command keeps it.
    const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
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
    const settings = settingsOf(options, byteOptions);
    const collected = new ByteCollector(bytes.length);
    const sink = (view) => collected.add(view);
    const end = withJob(settings, (job) => {
      const fed = job.feed(bytes, sink);
      return fed === 'normal' ? job.finish(sink) : fed;
    });
    return { bytes: collected.bytes(), end };
  }

  // The whole text goes into the module at once (the edits' offsets are the library's, over the
  // whole text), so its memory grows to about four times the text's size in bytes.
  function convertEdits(text, options) {
    if (typeof text !== 'string') {
      throw typeError('ERR_INVALID_ARG_TYPE', `convertEdits takes a string, not ${describe(text)}`);
    }
    const settings = { ...settingsOf(options, textOptions), encoding: utf8 };
    return withSettings(settings, (handle) => withEditJob((job) => {
      const room = text.length * 3;
      const pointer = wasm._porope_edit_job_input(job, room);
      if (pointer === 0) throw outOfMemory();
      const { written } = new TextEncoder().encodeInto(text, wasm.HEAPU8.subarray(pointer, pointer + room));
      const end = endOf(wasm._porope_edit_job_run(job, handle, written));
      // An ending of one's own may start with U+FEFF, which is text here too.
      const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
      const texts = Array.from({ length: wasm._porope_edit_job_text_count(job) }, (_, index) => {
        const at = wasm._porope_edit_job_text(job, index);
        return decoder.decode(wasm.HEAPU8.subarray(at, at + wasm._porope_edit_job_text_size(job, index)));
      });
      const first = wasm._porope_edit_job_edits(job) >>> 2;
      const table = wasm.HEAPU32.subarray(first, first + 3 * wasm._porope_edit_job_edit_count(job));
      const edited = editsInUnits(text, table, texts, wasm._porope_edit_job_rest(job));
      return { text: edited.text, edits: edited.edits, end, rest: edited.rest };
    }));
  }

  function withEditJob(work) {
    const job = wasm._porope_edit_job_new();
    if (job === 0) throw outOfMemory();
    try {
      return work(job);
    } finally {
      wasm._porope_edit_job_delete(job);
    }
  }

  // The ending as a string; a custom one must also be one that the chosen encoding can write.
  function endingText(options) {
    const settings = settingsOf(options, byteOptions);
    const checked = settings.custom !== undefined || settings.style !== undefined;
    if (checked && settings.encoding !== utf8) withSettings(settings, () => {});
    return withSettings({ ...settings, encoding: utf8 }, (handle) => {
      const pointer = wasm._porope_ending_data(handle);
      const size = wasm._porope_ending_size(handle);
      return new TextDecoder('utf-8').decode(wasm.HEAPU8.subarray(pointer, pointer + size));
    });
  }

  // For the stream and the page's worker, which feed a conversion piece by piece.
  function createJob(options) {
    return new Job(settingsOf(options, byteOptions));
  }

  return {
    convert, convertBytes, convertEdits, endingText, createJob, segmentTooLong,
    Style: styles.Style, parseStyle: styles.parseStyle, builtInStyle: styles.builtInStyle,
    builtInStyles: styles.builtInStyles, styleReason: styles.reasonOf, releaseStyle: styles.releaseStyle,
  };
}

// The text's code units as UTF-8, a lone surrogate as the three bytes it would take as a
// character: the library then refuses it as not well-formed, where TextEncoder would put a
// U+FFFD in its place unasked.
function unitsAsUtf8(text) {
  const bytes = [];
  for (let at = 0; at < text.length; at += 1) {
    const code = text.codePointAt(at);
    if (code < 0x80) {
      bytes.push(code);
    } else if (code < 0x800) {
      bytes.push(0xc0 | (code >> 6), 0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
      bytes.push(0xe0 | (code >> 12), 0x80 | ((code >> 6) & 0x3f), 0x80 | (code & 0x3f));
    } else {
      bytes.push(0xf0 | (code >> 18), 0x80 | ((code >> 12) & 0x3f), 0x80 | ((code >> 6) & 0x3f), 0x80 | (code & 0x3f));
      at += 1;
    }
  }
  return Uint8Array.from(bytes);
}

// A string's UTF-8 form for the library to check: a lone surrogate as its three bytes.
function utf8Of(text) {
  return /[\ud800-\udfff]/.test(text) && /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/.test(text)
    ? unitsAsUtf8(text) : new TextEncoder().encode(text);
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

'use strict';
// Converts one file off the page's thread, block by block, reporting progress after each
// block. It holds the file's bytes and the converted bytes, not more: the latter go into a
// Blob every few MiB (a Blob made of Blobs copies nothing), and the page gets that Blob with
// the beginning decoded for the result box.
const blockBytes = 1 << 20;
const blobBytes = 16 << 20;
const previewBytes = 256 << 10;
const decoderLabels = { 'utf-8': 'utf-8', shift_jis: 'shift_jis' };

// Well-formed UTF-8 to its last byte; a file cut in the middle of its last character is not.
function isUtf8(bytes) {
  const decoder = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
  try {
    for (let start = 0; start < bytes.length; start += blockBytes) {
      decoder.decode(bytes.subarray(start, start + blockBytes), { stream: true });
    }
    decoder.decode();
    return true;
  } catch {
    return false;
  }
}

// The converted bytes as they come: a Blob of what has been gathered, and the first bytes
// decoded.
class Result {
  constructor(encoding) {
    this.parts = [];
    this.pending = [];
    this.pendingSize = 0;
    this.size = 0;
    this.decoder = new TextDecoder(decoderLabels[encoding], { ignoreBOM: true });
    this.preview = '';
  }

  add(view) {
    if (this.size < previewBytes) {
      const shown = view.subarray(0, previewBytes - this.size);
      this.preview += this.decoder.decode(shown, { stream: true });
    }
    this.pending.push(view.slice());
    this.pendingSize += view.length;
    this.size += view.length;
    if (this.pendingSize >= blobBytes) this.gather();
  }

  gather() {
    this.parts.push(new Blob(this.pending));
    this.pending = [];
    this.pendingSize = 0;
  }

  finish() {
    this.gather();
    if (this.size <= previewBytes) this.preview += this.decoder.decode();
    return new Blob(this.parts, { type: 'application/octet-stream' });
  }
}

// One's own style comes as its text (a Style does not cross to a worker) and is parsed here.
async function convert({ file, encoding, styleText, ...ending }) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const chosen = encoding === 'auto' ? (isUtf8(bytes) ? 'utf-8' : 'shift_jis') : encoding;
  const style = styleText === undefined ? {} : { style: poropeEngine.parseStyle(styleText) };
  const job = poropeEngine.createJob({ ...ending, ...style, encoding: chosen });
  const result = new Result(chosen);
  const sink = (view) => result.add(view);
  let end = 'normal';
  try {
    for (let start = 0; start < bytes.length && end === 'normal'; start += blockBytes) {
      end = job.feed(bytes.subarray(start, start + blockBytes), sink);
      self.postMessage({ type: 'progress', done: Math.min(start + blockBytes, bytes.length), total: bytes.length });
    }
    if (end === 'normal') end = job.finish(sink);
  } finally {
    job.close();
  }
  const blob = result.finish();
  const previewSize = Math.min(result.size, previewBytes);
  return {
    type: 'done', encoding: chosen, end, inputSize: bytes.length, outputSize: result.size,
    preview: result.preview, previewSize, previewOnly: previewSize < result.size, blob,
  };
}

self.onmessage = async ({ data }) => {
  try {
    self.postMessage(await convert(data));
  } catch (error) {
    // A refused ending's code and reason, and a refused style's line and fault, let the page
    // say why in its own words.
    self.postMessage({
      type: 'failed', message: error.message || String(error), code: error.code, reason: error.reason,
      line: error.line, fault: error.fault,
    });
  }
};

'use strict';
// Converts one file off the page's thread, block by block, reporting progress after each
// block. The file's bytes and the converted bytes are all it holds; the page gets the latter
// as a Blob, with the beginning decoded for the result box.
const blockBytes = 1 << 20;
const previewBytes = 1 << 20;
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

function preview(chunks, encoding) {
  const decoder = new TextDecoder(decoderLabels[encoding], { ignoreBOM: true });
  let text = '';
  let size = 0;
  for (const chunk of chunks) {
    if (size >= previewBytes) break;
    const part = chunk.subarray(0, previewBytes - size);
    size += part.length;
    text += decoder.decode(part, { stream: size < previewBytes });
  }
  return { text: size < previewBytes ? text + decoder.decode() : text, size };
}

async function convert({ file, ending, katakana, encoding }) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const chosen = encoding === 'auto' ? (isUtf8(bytes) ? 'utf-8' : 'shift_jis') : encoding;
  const job = poropeEngine.createJob({ ending, katakana, encoding: chosen });
  const chunks = [];
  const sink = (view) => chunks.push(view.slice());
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
  const outputSize = chunks.reduce((total, chunk) => total + chunk.length, 0);
  const shown = preview(chunks, chosen);
  return {
    type: 'done', encoding: chosen, end, inputSize: bytes.length, outputSize,
    preview: shown.text, previewSize: shown.size, previewOnly: shown.size < outputSize,
    blob: new Blob(chunks, { type: 'application/octet-stream' }),
  };
}

self.onmessage = async ({ data }) => {
  try {
    self.postMessage(await convert(data));
  } catch (error) {
    self.postMessage({ type: 'failed', message: error.message || String(error) });
  }
};

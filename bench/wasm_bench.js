'use strict';
// The figures of bench/wasm_bench.sh: node bench/wasm_bench.js LIBRARY_CONVERT_TIME PACKAGE_DIR PAGE
// PROSE_SJIS PROSE_UTF8 ROUNDS.
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const [libraryTime, packageDir, page, sjisFile, utf8File, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText);
const runsPerRound = 3;
const porope = require(path.resolve(packageDir));
const { launch } = require('../web/test/browser.js');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const mibPerSecond = (bytes, seconds) => bytes / 2 ** 20 / seconds;

function nativeRuns(file, encoding) {
  return execFileSync(libraryTime, [file, encoding, String(runsPerRound)], { encoding: 'utf8' })
    .trim().split(/\s+/).map(Number);
}

function wasmRuns(bytes, encoding) {
  const times = [];
  porope.convertBytes(bytes, { encoding });
  for (let run = 0; run < runsPerRound; run += 1) {
    const start = process.hrtime.bigint();
    porope.convertBytes(bytes, { encoding });
    times.push(Number(process.hrtime.bigint() - start) / 1e9);
  }
  return times;
}

// The best of five calls after a first one, each side in one go: the figure least moved by other
// work on the machine.
function bestOfFive(file, nativeName, bytes, encoding) {
  const native = execFileSync(libraryTime, [file, nativeName, '6'], { encoding: 'utf8' })
    .trim().split(/\s+/).map(Number).slice(1);
  porope.convertBytes(bytes, { encoding });
  const wasm = [];
  for (let call = 0; call < 5; call += 1) {
    const start = process.hrtime.bigint();
    porope.convertBytes(bytes, { encoding });
    wasm.push(Number(process.hrtime.bigint() - start) / 1e9);
  }
  return { bestNative: Math.min(...native), bestWasm: Math.min(...wasm) };
}

function compare(file, nativeName, encoding) {
  const bytes = fs.readFileSync(file);
  const native = [];
  const wasm = [];
  for (let round = 0; round < rounds; round += 1) {
    native.push(...nativeRuns(file, nativeName));
    wasm.push(...wasmRuns(bytes, encoding));
  }
  const nativeSeconds = median(native);
  const wasmSeconds = median(wasm);
  const { bestNative, bestWasm } = bestOfFive(file, nativeName, bytes, encoding);
  return {
    encoding, bytes: bytes.length, nativeSeconds, wasmSeconds, ratio: wasmSeconds / nativeSeconds,
    bestNative, bestWasm, bestRatio: bestWasm / bestNative,
  };
}

// The page's script from the input event to the result set in the output box: the listener
// runs synchronously inside dispatchEvent, so the time around it is the script's.
async function pageTime(text) {
  const { browser, close } = await launch();
  try {
    const tab = await browser.newPage();
    await tab.goto(pathToFileURL(path.resolve(page)).href);
    const times = await tab.evaluate((text, runs) => {
      const input = document.getElementById('input');
      const output = document.getElementById('output');
      const taken = [];
      for (let run = 0; run <= runs; run += 1) {
        input.value = run % 2 ? text : `${text} `;
        const start = performance.now();
        input.dispatchEvent(new Event('input', { bubbles: true }));
        const end = performance.now();
        if (output.value.length === 0) throw new Error('no result');
        if (run > 0) taken.push(end - start);
      }
      return taken;
    }, text, 20);
    return median(times);
  } finally {
    await close();
  }
}

async function main() {
  const rows = [compare(sjisFile, 'shift_jis', 'shift_jis'), compare(utf8File, 'utf8', 'utf-8')];
  console.log(`WebAssembly (the package's convertBytes in Node ${process.version}) against the native ` +
    `library (convert into a new string), medians of ${rounds * runsPerRound} runs each:`);
  console.log('encoding    MiB   native ms  MiB/s   wasm ms   MiB/s   wasm/native');
  for (const row of rows) {
    console.log([
      row.encoding.padEnd(9), (row.bytes / 2 ** 20).toFixed(1).padStart(6),
      (row.nativeSeconds * 1e3).toFixed(1).padStart(10), mibPerSecond(row.bytes, row.nativeSeconds).toFixed(0).padStart(6),
      (row.wasmSeconds * 1e3).toFixed(1).padStart(9), mibPerSecond(row.bytes, row.wasmSeconds).toFixed(0).padStart(7),
      row.ratio.toFixed(2).padStart(12),
    ].join(' '));
  }
  console.log('best of five calls after a first one, each side in one go:');
  console.log('encoding   native ms   wasm ms   wasm/native');
  for (const row of rows) {
    console.log([
      row.encoding.padEnd(9), (row.bestNative * 1e3).toFixed(1).padStart(10),
      (row.bestWasm * 1e3).toFixed(1).padStart(9), row.bestRatio.toFixed(2).padStart(13),
    ].join(' '));
  }
  // 100 KB of the prose, cut back to a line end.
  const prose = fs.readFileSync(utf8File);
  const cut = prose.lastIndexOf(0x0a, 100 * 1000) + 1;
  const text = prose.subarray(0, cut).toString('utf8');
  const milliseconds = await pageTime(text);
  console.log(`page in Chromium, input event to result set, ${cut} bytes of prose: ${milliseconds.toFixed(2)} ms ` +
    '(median of 20; the painting of the text boxes comes on top)');
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});

'use strict';
// convertEdits of the npm package on real prose, side by side with convert in one run: one call
// on paragraphs joined into one text, and one call per paragraph, as a page's blocks would come.
//   node bench/edits_bench.js PACKAGE_DIR PROSE_UTF8 [PARAGRAPHS [ROUNDS]]   defaults: 5000 15
// The paragraphs are the prose's lines put together to about 200 bytes of UTF-8 each. Prints the
// median time of each way and the medians of the rounds' ratios; figures are reported, never
// judged.
const fs = require('node:fs');
const path = require('node:path');

const [packageDir, proseFile, paragraphsText = '5000', roundsText = '15'] = process.argv.slice(2);
const porope = require(path.resolve(packageDir));

function paragraphsOf(prose, count) {
  const lines = prose.split('\n').filter((line) => line.length > 0);
  const paragraphs = [];
  let paragraph = '';
  for (let k = 0; paragraphs.length < count; k = (k + 1) % lines.length) {
    paragraph += lines[k];
    if (Buffer.byteLength(paragraph) >= 200) {
      paragraphs.push(paragraph);
      paragraph = '';
    }
  }
  return paragraphs;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function seconds(work) {
  const start = process.hrtime.bigint();
  work();
  return Number(process.hrtime.bigint() - start) / 1e9;
}

const paragraphs = paragraphsOf(fs.readFileSync(proseFile, 'utf8'), Number(paragraphsText));
const joined = paragraphs.join('\n');
const ways = {
  'convert, joined': () => porope.convert(joined),
  'convertEdits, joined': () => porope.convertEdits(joined),
  'convertEdits, a call per paragraph': () => paragraphs.forEach((text) => porope.convertEdits(text)),
  'convert, a call per paragraph': () => paragraphs.forEach((text) => porope.convert(text)),
};
const times = Object.fromEntries(Object.keys(ways).map((name) => [name, []]));
for (const work of Object.values(ways)) work();
for (let round = 0; round < Number(roundsText); round += 1) {
  for (const [name, work] of Object.entries(ways)) times[name].push(seconds(work));
}

const edits = porope.convertEdits(joined).edits.length;
console.log(`${paragraphs.length} paragraphs, ${Buffer.byteLength(joined)} bytes of UTF-8, ` +
  `${joined.length} code units, ${edits} edits; ${roundsText} rounds`);
for (const [name, values] of Object.entries(times)) {
  console.log(`${name.padEnd(36)} ${(median(values) * 1e3).toFixed(2)} ms`);
}
const ratio = (a, b) => median(times[a].map((value, k) => value / times[b][k])).toFixed(2);
console.log(`convertEdits / convert, joined: ${ratio('convertEdits, joined', 'convert, joined')}`);
console.log(`convertEdits, a call per paragraph / joined: ${ratio('convertEdits, a call per paragraph', 'convertEdits, joined')}`);

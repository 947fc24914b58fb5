'use strict';
// The npm package's calls with a style against the same calls without one, side by side in each
// round, on real prose: convertBytes of the whole text in both encodings, and convert a call per
// paragraph, where a cost of the style per call would show.
//   node bench/style_bench.js PACKAGE_DIR PROSE_SJIS PROSE_UTF8 [ROUNDS]   default: 15 rounds
// The style is the built-in cat (the same bytes as no style, so the work is the same) given as a
// Style made once; samurai, another table, is shown beside them. Prints the medians and the
// medians of the rounds' ratios to no style; figures are reported, never judged.
const fs = require('node:fs');
const path = require('node:path');

const [packageDir, sjisFile, utf8File, roundsText = '15'] = process.argv.slice(2);
const porope = require(path.resolve(packageDir));
const rounds = Number(roundsText);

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

// The prose's lines put together to about 200 bytes each, as a page's paragraphs would come.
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

const cat = porope.builtInStyle('cat');
const samurai = porope.builtInStyle('samurai');
const styles = { 'no style': undefined, 'cat (a Style)': cat, 'cat (by id)': 'cat', samurai };

function compare(title, call) {
  const times = Object.fromEntries(Object.keys(styles).map((name) => [name, []]));
  for (const style of Object.values(styles)) call(style);
  // Each round starts with the next way, so that no way always comes first.
  const ways = Object.entries(styles);
  for (let round = 0; round < rounds; round += 1) {
    for (let k = 0; k < ways.length; k += 1) {
      const [name, style] = ways[(round + k) % ways.length];
      times[name].push(seconds(() => call(style)));
    }
  }
  console.log(title);
  for (const [name, values] of Object.entries(times)) {
    const ratio = median(values.map((value, k) => value / times['no style'][k]));
    console.log(`  ${name.padEnd(16)} ${(median(values) * 1e3).toFixed(2).padStart(9)} ms  ` +
      `${ratio.toFixed(3)} of no style`);
  }
}

const withStyle = (style) => (style === undefined ? {} : { style });
const sjis = fs.readFileSync(sjisFile);
const utf8 = fs.readFileSync(utf8File);
const paragraphs = paragraphsOf(utf8.toString('utf8'), 5000);

console.log(`Styles in the npm package (Node ${process.version}), medians of ${rounds} rounds:`);
compare(`convertBytes, Shift_JIS, ${(sjis.length / 2 ** 20).toFixed(1)} MiB`,
  (style) => porope.convertBytes(sjis, { encoding: 'shift_jis', ...withStyle(style) }));
compare(`convertBytes, UTF-8, ${(utf8.length / 2 ** 20).toFixed(1)} MiB`,
  (style) => porope.convertBytes(utf8, { encoding: 'utf-8', ...withStyle(style) }));
compare(`convert, a call per paragraph, ${paragraphs.length} paragraphs of about 200 bytes`,
  (style) => paragraphs.forEach((text) => porope.convert(text, withStyle(style))));

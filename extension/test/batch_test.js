'use strict';
// Many texts in one call of convertEdits give each text the edits that converting it alone
// gives: texts that end without a mark, that start with one, that are empty, and texts with a
// segment past the read limit anywhere among them, with every ending and form, and with styles
// (built-in, and one's own as its text), which convert each text alone.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const packageDir = process.env.POROPE_PACKAGE_DIR ?? path.join(__dirname, '../../build-wasm/js/package');
const engine = require(packageDir);
require('../src/batch.js');
const { convertTexts } = globalThis[Symbol.for('porope')].batch;

const long = 'あ'.repeat(9000);
const prose = fs.readFileSync(path.join(__dirname, '../../tests/text/prose_utf8.txt'), 'utf8')
  .split('\n').filter((line) => line !== '').slice(0, 200);

const cases = [
  { name: 'sentences', texts: ['雨です。', 'そうかしら？', '本当なのです…'] },
  { name: 'a text without a mark before one that starts with a mark', texts: ['まだなのです', '。', 'です', '」です。'] },
  { name: 'short and empty texts', texts: ['', 'a。', '\n。', '。', 'な。', ''] },
  { name: 'line feeds', texts: ['なあ\nです。', 'ですよね\n', '\nです！'] },
  { name: 'a segment past the read limit in the middle', texts: ['です。', `です。${long}です。`, 'そうです。', long, 'なのです。'] },
  { name: 'a text that reaches the limit only with the join', texts: ['です。', 'a'.repeat(16284), 'です。'] },
  { name: 'prose', texts: prose },
];
const settings = [{}, { ending: 'nyan', katakana: true }, { ending: 'myah' }, { customEnding: 'です。' },
  { style: 'samurai' }, { style: 'chat', ending: 'nyan' }, { styleText: 'line-end\nstrip です\n', katakana: true },
  // Marks of its own without 。, and a row that strips 。: no join could end a segment here.
  { styleText: 'mark ♪\nmark ！\nstrip 。\nstrip です\nending ぺこ\n' }];

// One's own style goes to the batch as its text, to the library as a Style.
const parsed = ({ styleText, ...options }) =>
  (styleText === undefined ? options : { ...options, style: engine.parseStyle(styleText) });

test('each text gets the edits that it gets alone', () => {
  for (const { name, texts } of cases) {
    for (const options of settings) {
      const alone = texts.map((text) => engine.convertEdits(text, parsed(options)).edits);
      assert.deepEqual(convertTexts(engine, texts, options), alone, `${name}, ${JSON.stringify(options)}`);
    }
  }
});

test('no texts, no call', () => {
  const none = { convertEdits: () => assert.fail('called') };
  assert.deepEqual(convertTexts(none, [], {}), []);
});

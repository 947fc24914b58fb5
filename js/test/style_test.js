'use strict';
// Styles against the command's -f: every built-in style and a table of styles of one's own
// through every function, in both encodings and forms, with and without an ending option; the
// faults with their lines; Style objects and the option's wrong uses.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { Readable, Writable } = require('node:stream');
const { pipeline } = require('node:stream/promises');
const h = require('./helpers.js');

const porope = h.loadPackage();

// Sentences that the built-in styles' rows meet, then real prose.
const sentences = [
  '本当なのです。行くのですか？そうかしら？「雨でした」行くのですか！まあね…終わりです',
  'おはよう。ありがとう！知らないよ。行こう。美しい。行った。静かだね。そうだよね？',
  'あの…えっと…。今日は雨だよね\r\n明日は晴れるかな？\n\n  \nです。  \nまたね',
  'ですわ。でござる。ません。ました。でしょう。だろう？ください。待って。',
  'ちゃうねん。あかんで！ほんまや。せやな。行かない。食べない？',
].join('\n');
const text = `${sentences}\n${h.prose.slice(0, 20000)}`;
const inputs = { 'utf-8': h.utf8(text), shift_jis: h.shiftJis(text) };

// Styles of one's own, each with what it shows; `shiftJis: false` for one that Shift_JIS text
// cannot use (unless an ending wins over its ending lines, `unlessEndingWins`).
const ownStyles = [
  { name: 'no directive at all: the five marks, no rows, no ending', text: '# 何もない\n' },
  { name: 'strip, replace and final', text: 'ending ぞ\nstrip ね\nstrip よ\nreplace です であります\nfinal だ なのだ\nfinal ます\n' },
  { name: 'strip tried again from the first row', text: 'strip ね\nstrip よ\nreplace だ じゃ\n' },
  { name: 'endings for marks, and none before …', text: 'ending ッス\nending-for ？ ッスか\nending-for …\nstrip です\n' },
  { name: 'marks of its own', text: 'mark ♪\nmark 。\nending にゃ♪\nstrip だよ\n' },
  { name: 'line ends and marks', text: 'line-end\nmark 。\nending-for line-end にゃ\nending-for 。 にゃん\nstrip だよ\nstrip です\n' },
  { name: 'line ends alone, CR LF and a byte-order mark in the file', text: '\ufeffname 行末\r\nline-end\r\nstrip よね\r\n' },
  { name: '～ and 〜 in an old text', text: 'strip ～\nstrip だ\nending にゃ〜\n' },
  { name: 'a plain style: the empty ending', text: 'ending\nstrip です\n' },
  { name: 'a name with spaces, rows repeated word for word', text: 'name 私 の 口調\nstrip です\nstrip です\n' },
  { name: 'an ending Shift_JIS cannot write', text: 'ending にゃ🐱\nstrip です\n', shiftJis: false, unlessEndingWins: true },
  { name: 'a new text Shift_JIS cannot write', text: 'replace です 🐱\n', shiftJis: false },
  { name: 'a one-byte mark that can be a second byte', text: 'mark a\nmark 。\n', shiftJis: false },
  { name: 'an old text Shift_JIS cannot write is skipped there', text: 'strip 🐱\nstrip です\nending ぺこ\n' },
  { name: 'katakana turns the endings, not the rows', text: 'ending ぺこ\nfinal です でござる\n' },
];

// The faults of a style's text, with the line and the fault the library gives.
const faultyStyles = [
  { name: 'an unknown directive', text: 'name a\nbogus x\n', line: 2, fault: 'unknown_directive' },
  { name: 'a directive in capitals', text: 'Strip です\n', line: 1, fault: 'unknown_directive' },
  { name: 'a missing field', text: '\n\nreplace です\n', line: 3, fault: 'missing_field' },
  { name: 'an extra field', text: 'strip です ます\n', line: 1, fault: 'extra_field' },
  { name: 'a second name', text: 'name a\n# x\nname b\n', line: 3, fault: 'repeated' },
  { name: 'a second ending', text: 'ending a\nending b\n', line: 2, fault: 'repeated' },
  { name: 'an ending of 17 characters', text: `ending ${'あ'.repeat(17)}\n`, line: 1, fault: 'bad_ending' },
  { name: 'an old text of 17 characters', text: `strip ${'あ'.repeat(17)}\n`, line: 1, fault: 'bad_text' },
  { name: 'a mark of two characters', text: 'mark 。。\n', line: 1, fault: 'bad_mark' },
  { name: 'an old text holding a mark', text: 'mark ♪\nstrip だ♪\n', line: 2, fault: 'mark_in_old' },
  { name: 'ending-for a mark the style lacks', text: 'ending-for ♪ にゃ\n', line: 1, fault: 'unknown_mark' },
  { name: 'ending-for line-end without line-end', text: 'ending-for line-end にゃ\n', line: 1, fault: 'unknown_mark' },
  { name: 'a CR not followed by LF', text: 'strip です\rstrip だ\n', line: 1, fault: 'control' },
  { name: 'a tab in a name', text: 'strip だ\nname a\tb\n', line: 2, fault: 'bad_name' },
  { name: 'seventeen marks', text: Array.from('あいうえおかきくけこさしすせそたち', (mark) => `mark ${mark}\n`).join(''), line: 17, fault: 'too_many_marks' },
  { name: 'the earliest fault is the one reported', text: 'strip です\nstrip\nbogus\n', line: 2, fault: 'missing_field' },
  { name: 'a text over 256 KiB', text: `# ${'a'.repeat(256 * 1024)}\n`, line: 0, fault: 'too_large' },
];

let files = 0;
function styleFile(styleText) {
  files += 1;
  const file = path.join(h.scratch, `own-${files}.style`);
  fs.writeFileSync(file, styleText);
  return file;
}

// The command's arguments: -f, then the ending only when one is given, as it then wins.
function commandArguments({ style, ending, customEnding, katakana, encoding = 'utf-8' }) {
  return [...(encoding === 'utf-8' ? ['-u'] : []), '-f', style,
    ...(ending === undefined ? [] : [`-${ending}`]), ...(customEnding === undefined ? [] : ['-e', customEnding]),
    ...(katakana ? ['-k'] : [])];
}

// The command's output, or its message when it converts nothing.
function runCommand(bytes, options) {
  const input = path.join(h.scratch, 'style-input');
  const output = path.join(h.scratch, 'style-output');
  fs.writeFileSync(input, bytes);
  fs.rmSync(output, { force: true });
  // From a file: a command that refuses the style opens no input.
  const run = spawnSync(h.command, [...commandArguments(options), '-i', input, '-o', output], { maxBuffer: 1 << 30 });
  if (run.error) throw run.error;
  if (!fs.existsSync(output)) return { message: run.stdout.toString('latin1') };
  return { bytes: fs.readFileSync(output) };
}

// The line number of the command's message about a style: "   N行目: ...".
const messageLine = (message) => Number(/\n {3}(\d+)/.exec(message)?.[1]);

async function throughStream(chunks, options) {
  const output = [];
  await pipeline(Readable.from(chunks), porope.createConvertStream(options),
    new Writable({ write(chunk, encoding, done) { output.push(chunk); done(); } }));
  return Buffer.concat(output);
}

// Random splits, so that a segment and a line end fall across chunks.
function randomChunks(bytes, seed) {
  const chunks = [];
  let state = seed;
  for (let start = 0; start < bytes.length;) {
    state = (state * 1103515245 + 12345) % 2147483648;
    const size = 1 + (state % 700);
    chunks.push(Buffer.from(bytes.subarray(start, start + size)));
    start += size;
  }
  return chunks;
}

// Every setting: both encodings, both forms, no ending, a built-in and one of one's own.
const endingChoices = [{}, { ending: 'nyan' }, { customEnding: 'ぺこ' }];
const settings = ['utf-8', 'shift_jis'].flatMap((encoding) => [false, true].flatMap((katakana) =>
  endingChoices.map((ending) => ({ encoding, katakana, ...ending }))));

function assertRefused(call, described) {
  assert.throws(call, (error) => {
    assert.ok(error instanceof SyntaxError, `${error}`);
    assert.equal(error.code, 'ERR_POROPE_INVALID_STYLE');
    assert.equal(error.fault, 'not_in_shift_jis');
    assert.equal(error.reason, 'unusable in Shift_JIS');
    return true;
  }, described);
}

async function assertLikeCommand(style, commandStyle, row = {}) {
  for (const options of settings) {
    const given = { ...options, style };
    const described = `${JSON.stringify({ ...options, style: commandStyle })}`;
    const bytes = inputs[options.encoding];
    const expected = runCommand(bytes, { ...options, style: commandStyle });
    const endingWins = options.ending !== undefined || options.customEnding !== undefined;
    const refused = options.encoding === 'shift_jis' && row.shiftJis === false && !(endingWins && row.unlessEndingWins);
    if (refused) {
      assert.equal(expected.bytes, undefined, `the command converts with ${described}`);
      assertRefused(() => porope.convertBytes(bytes, given), described);
      assertRefused(() => porope.createConvertStream(given), `the stream, when made: ${described}`);
      assertRefused(() => porope.endingText(given), `endingText ${described}`);
      continue;
    }
    assert.ok(expected.bytes, `the command refuses ${described}: ${expected.message}`);
    assert.ok(Buffer.from(porope.convertBytes(bytes, given).bytes).equals(expected.bytes), `convertBytes ${described}`);
    const streamed = await throughStream(randomChunks(bytes, bytes.length + files), given);
    assert.ok(streamed.equals(expected.bytes), `the stream ${described}`);
    if (options.encoding === 'utf-8') {
      const { encoding, ...textOptions } = given;
      const expectedText = h.text(expected.bytes);
      assert.equal(porope.convert(text, textOptions), expectedText, `convert ${described}`);
      const edited = porope.convertEdits(text, textOptions);
      assert.equal(edited.text, expectedText, `convertEdits ${described}`);
      let applied = '';
      let at = 0;
      for (const edit of edited.edits) {
        applied += text.slice(at, edit.start) + edit.text;
        at = edit.end;
      }
      assert.equal(applied + text.slice(at), expectedText, `the edits of ${described}`);
    }
  }
}

test('every built-in style converts as the command\'s -f does', async (t) => {
  for (const { id } of porope.builtInStyles()) {
    await t.test(id, async () => {
      await assertLikeCommand(id, id);
      await assertLikeCommand(porope.builtInStyle(id), id);
    });
  }
});

test('styles of one\'s own convert as the command\'s -f does with their file', async (t) => {
  for (const row of ownStyles) {
    await t.test(row.name, async () => {
      await assertLikeCommand(porope.parseStyle(row.text), styleFile(row.text), row);
    });
  }
});

test('the same style from its bytes and from its text', () => {
  const style = ownStyles[1].text;
  const fromBytes = porope.parseStyle(h.utf8(style));
  assert.equal(fromBytes.text, style);
  assert.equal(porope.convert(text, { style: fromBytes }), porope.convert(text, { style: porope.parseStyle(style) }));
});

// The ending in front of each mark as the command's help screen shows it: the line of -i
// ends in "指定する", the ending and "。".
function helpEnding(options) {
  const run = spawnSync(h.command, [...commandArguments(options), '-h'], { encoding: 'utf8' });
  return /入力ファイル名を指定する(.*)。\n/.exec(run.stdout)[1];
}

test('endingText gives the ending the command shows with the style', () => {
  for (const { id } of porope.builtInStyles()) {
    for (const options of settings.filter(({ encoding }) => encoding === 'utf-8')) {
      const described = JSON.stringify({ ...options, style: id });
      const expected = helpEnding({ ...options, style: id });
      assert.equal(porope.endingText({ ...options, style: id }), expected, described);
      assert.equal(porope.endingText({ ...options, style: id, encoding: 'shift_jis' }), expected, `${described} in Shift_JIS`);
    }
  }
  assert.equal(porope.endingText({ style: 'samurai' }), 'でござる');
  assert.equal(porope.endingText({ style: 'samurai', ending: 'nyan' }), 'にゃん');
  assert.equal(porope.endingText({ style: porope.parseStyle('ending ぺこ\n'), katakana: true }), 'ペコ');
});

test('a fault in a style\'s text is a SyntaxError with the line the command names', async (t) => {
  for (const row of faultyStyles) {
    await t.test(row.name, () => {
      const { message } = runCommand(h.utf8('です。'), { style: styleFile(row.text) });
      assert.ok(message, 'the command takes the style');
      assert.equal(messageLine(message), row.line, message);
      for (const source of [row.text, h.utf8(row.text)]) {
        assert.throws(() => porope.parseStyle(source), (error) => {
          assert.ok(error instanceof SyntaxError, `${error}`);
          assert.equal(error.code, 'ERR_POROPE_INVALID_STYLE');
          assert.equal(error.line, row.line);
          assert.equal(error.fault, row.fault);
          assert.equal(typeof error.reason, 'string');
          assert.ok(error.message.includes(error.reason), error.message);
          if (row.line > 0) assert.ok(error.message.includes(`line ${row.line}: `), error.message);
          return true;
        });
      }
    });
  }
});

test('text that is not well-formed is a fault on its line', () => {
  const faults = [
    { source: 'strip です\nstrip \ud800\n', line: 2 },
    { source: h.join('strip です\n\n', [0xff, 0xfe], '\n'), line: 3 },
    { source: h.join('# ', [0x82, 0xa0], '\n'), line: 1 },
  ];
  for (const { source, line } of faults) {
    assert.throws(() => porope.parseStyle(source), { code: 'ERR_POROPE_INVALID_STYLE', fault: 'not_utf8', line });
  }
});

test('a Style: its name, its text, frozen, reused across calls and functions', () => {
  const source = 'name ぺこの口調\nending ぺこ\nstrip です\n';
  const style = porope.parseStyle(source);
  assert.ok(style instanceof porope.Style);
  assert.equal(style.name, 'ぺこの口調');
  assert.equal(style.text, source);
  assert.equal(porope.parseStyle('strip です\n').name, '');
  assert.ok(Object.isFrozen(style));
  assert.throws(() => { 'use strict'; style.name = 'x'; }, TypeError);
  assert.equal(style.name, 'ぺこの口調');
  for (let round = 0; round < 3; round += 1) {
    assert.equal(porope.convert('雨です。', { style }), '雨ぺこ。');
    assert.equal(h.text(porope.convertBytes(h.utf8('雨です。'), { style }).bytes), '雨ぺこ。');
  }
  assert.throws(() => new porope.Style(), { name: 'TypeError', code: 'ERR_ILLEGAL_CONSTRUCTOR' });
  assert.throws(() => new porope.Style(source), { name: 'TypeError', code: 'ERR_ILLEGAL_CONSTRUCTOR' });
});

test('the built-in styles: their ids and names, one Style each, their text their file\'s', () => {
  const listed = porope.builtInStyles();
  assert.deepEqual(listed.map(({ id }) => id).sort(), ['cat', 'chat', 'kansai', 'ojousama', 'samurai']);
  for (const { id, name } of listed) {
    const style = porope.builtInStyle(id);
    assert.equal(style, porope.builtInStyle(id));
    assert.equal(style.name, name);
    assert.equal(style.text, fs.readFileSync(path.join(__dirname, '../../styles', `${id}.style`), 'utf8'));
  }
  assert.equal(listed.find(({ id }) => id === 'cat').name, '猫');
  listed[0].name = 'changed';
  assert.equal(porope.builtInStyles()[0].name, porope.builtInStyle(listed[0].id).name);
});

test('cat converts as no style does, whatever the ending', () => {
  for (const options of [{}, { ending: 'myah', katakana: true }, { customEnding: 'だワン' }]) {
    assert.equal(porope.convert(text, { ...options, style: 'cat' }), porope.convert(text, options));
  }
});

const calls = {
  convert: (options) => porope.convert('です。', options),
  convertBytes: (options) => porope.convertBytes(h.utf8('です。'), options),
  convertEdits: (options) => porope.convertEdits('です。', options),
  createConvertStream: (options) => porope.createConvertStream(options),
  endingText: (options) => porope.endingText(options),
};

test('option style: an unknown id, a value of another type, and undefined as not given', () => {
  for (const [name, call] of Object.entries(calls)) {
    for (const id of ['Samurai', 'samurai.style', '', 'styles/samurai.style']) {
      assert.throws(() => call({ style: id }), (error) => error instanceof TypeError &&
        error.code === 'ERR_POROPE_INVALID_OPTION' && error.message.includes(JSON.stringify(id)) &&
        error.message.includes('samurai'), `${name} ${id}`);
    }
    for (const style of [null, 3, ['samurai'], { name: '侍', text: 'strip です\n' }, Symbol('侍'), porope.Style]) {
      assert.throws(() => call({ style }), (error) => error instanceof TypeError &&
        error.code === 'ERR_INVALID_ARG_TYPE' && error.message.includes('style'), `${name} ${String(style)}`);
    }
    assert.doesNotThrow(() => call({ style: undefined }), name);
  }
  assert.equal(porope.convert('です。', { style: undefined }), 'にゃ。');
});

test('parseStyle and builtInStyle refuse what is no style', () => {
  for (const source of [undefined, null, 3, ['strip です'], new ArrayBuffer(4)]) {
    assert.throws(() => porope.parseStyle(source), { name: 'TypeError', code: 'ERR_INVALID_ARG_TYPE' });
  }
  for (const id of [undefined, 'nya', 'SAMURAI', 3]) {
    assert.throws(() => porope.builtInStyle(id), { name: 'TypeError', code: 'ERR_POROPE_INVALID_OPTION' });
  }
});

test('an ending given beside a style wins in front of every mark, as on the command line', () => {
  const style = styleFile('ending や\nending-for ？ ですか\nending-for …\nstrip です\n');
  const sample = '雨です！行くです？あの…';
  assert.equal(porope.convert(sample, { style: porope.parseStyle(fs.readFileSync(style, 'utf8')) }), '雨や！行くですか？あの…');
  for (const options of [{ ending: 'nyan' }, { customEnding: 'ぺこ' }]) {
    const ending = porope.endingText(options);
    const converted = porope.convert(sample, { ...options, style: porope.parseStyle(fs.readFileSync(style, 'utf8')) });
    assert.equal(converted, h.text(runCommand(h.utf8(sample), { ...options, style }).bytes));
    assert.equal(converted, `雨${ending}！行く${ending}？あの${ending}…`);
  }
  assert.throws(() => porope.convert('です。', { style: 'kansai', ending: 'nyan', customEnding: 'ぺこ' }),
    { code: 'ERR_POROPE_INVALID_OPTION' });
});

test('a refused style leaves the package and the style working', () => {
  const style = porope.parseStyle('ending 🐱\nstrip です\n');
  for (let round = 0; round < 3; round += 1) {
    assertRefused(() => porope.convertBytes(h.utf8('です。'), { style, encoding: 'shift_jis' }), 'round');
    assert.equal(porope.convert('雨です。', { style }), '雨🐱。');
  }
  assert.throws(() => porope.parseStyle('bogus\n'), { code: 'ERR_POROPE_INVALID_STYLE' });
  assert.equal(porope.convert('雨です。', { style: porope.parseStyle('ending ぺこ\nstrip です\n') }), '雨ぺこ。');
});

test('the engine\'s releaseStyle, for the page\'s editor: the Style is refused afterwards, a built-in one stays', () => {
  const { createEngine } = require(path.join(process.env.POROPE_PACKAGE_DIR, 'lib', 'engine.js'));
  const engine = createEngine(require(path.join(process.env.POROPE_PACKAGE_DIR, 'lib', 'porope_wasm.js')));
  const style = engine.parseStyle('ending ぺこ\nstrip です\n');
  assert.equal(engine.convert('雨です。', { style }), '雨ぺこ。');
  engine.releaseStyle(style);
  engine.releaseStyle(style);
  assert.throws(() => engine.convert('雨です。', { style }), { name: 'TypeError', code: 'ERR_INVALID_ARG_TYPE' });
  assert.equal(style.name, '');
  const samurai = engine.builtInStyle('samurai');
  engine.releaseStyle(samurai);
  assert.equal(engine.convert('雨です。', { style: samurai }), engine.convert('雨です。', { style: 'samurai' }));
  // Made and given back many times, the module's memory is reused.
  const rows = Array.from({ length: 500 }, (_, k) => `strip ${String.fromCodePoint(0x3042 + (k % 80))}${k}`).join('\n');
  for (let round = 0; round < 300; round += 1) engine.releaseStyle(engine.parseStyle(`# ${round}\n${rows}\n`));
  assert.equal(engine.convert('雨です。', { style: engine.parseStyle('ending わん\nstrip です\n') }), '雨わん。');
});

'use strict';
// The package as npm packs it and as Node loads it: both entry points through "exports", one
// instance of the module, no process-wide handlers, and the version of the build.
const test = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./helpers.js');

const packageDir = path.resolve(process.env.POROPE_PACKAGE_DIR);
const packageFile = path.resolve(process.env.POROPE_PACKAGE_FILE);

// A project that has the package installed: node_modules/porope unpacked from the tarball.
const project = path.join(h.scratch, 'project');
fs.mkdirSync(path.join(project, 'node_modules', 'porope'), { recursive: true });
execFileSync('tar', ['-xzf', packageFile, '-C', path.join(project, 'node_modules', 'porope'),
  '--strip-components=1']);

function runInProject(file, source) {
  fs.writeFileSync(path.join(project, file), source);
  return execFileSync(process.execPath, [file], { cwd: project, encoding: 'utf8' });
}

test('the tarball holds the entry points, the types, the module and the licence', () => {
  const listed = execFileSync('tar', ['-tzf', packageFile], { encoding: 'utf8' }).split('\n');
  for (const file of ['package.json', 'README.md', 'LICENSE', 'lib/index.js', 'lib/index.mjs',
    'lib/index.d.ts', 'lib/index.d.mts', 'lib/porope_wasm.js']) {
    assert.ok(listed.includes(`package/${file}`), file);
  }
});

test('the version is the build\'s, in the file name and in package.json', () => {
  const { version, engines, dependencies } = JSON.parse(
    fs.readFileSync(path.join(packageDir, 'package.json'), 'utf8'));
  assert.equal(path.basename(packageFile), `porope-${version}.tgz`);
  const help = execFileSync(h.command, ['-u', '-h'], { encoding: 'utf8' });
  assert.ok(help.includes(`[ver ${version}]`), 'the command shows another version');
  assert.equal(engines.node, '>=18');
  assert.equal(dependencies, undefined);
});

test('require converts at once and installs no process handlers', () => {
  const output = runInProject('require.cjs', `
    const before = ['uncaughtException', 'unhandledRejection', 'exit'].map((e) => process.listenerCount(e));
    const porope = require('porope');
    const after = ['uncaughtException', 'unhandledRejection', 'exit'].map((e) => process.listenerCount(e));
    console.log(JSON.stringify({ text: porope.convert('雨です。'), same: String(before) === String(after),
      names: Object.keys(porope).sort() }));`);
  assert.deepEqual(JSON.parse(output), { text: '雨にゃ。', same: true,
    names: ['Style', 'builtInStyle', 'builtInStyles', 'convert', 'convertBytes', 'convertEdits',
      'createConvertStream', 'endingText', 'parseStyle'] });
});

test('import gives the same functions, from the same instance', () => {
  const output = runInProject('import.mjs', `
    import { createRequire } from 'node:module';
    import porope, { convert, convertBytes, convertEdits, createConvertStream, endingText, parseStyle, Style } from 'porope';
    const required = createRequire(import.meta.url)('porope');
    console.log(JSON.stringify({ text: convert('雨です。', { ending: 'nyan' }),
      same: required.convert === convert && porope.convertBytes === convertBytes &&
        required.createConvertStream === createConvertStream && required.endingText === endingText &&
        required.convertEdits === convertEdits && convertEdits('雨。').edits.length === 1 &&
        required.Style === Style && required.convert('雨です。', { style: parseStyle('ending ぺこ\\nstrip です\\n') }) === '雨ぺこ。' }));`);
  assert.deepEqual(JSON.parse(output), { text: '雨にゃん。', same: true });
});

test('a process that uses the package ends by itself, with its own exit status', () => {
  fs.writeFileSync(path.join(project, 'fails.cjs'),
    "require('porope').convert('です。'); process.exitCode = 3;");
  assert.throws(() => execFileSync(process.execPath, ['fails.cjs'], { cwd: project, stdio: 'pipe' }),
    (error) => error.status === 3);
});

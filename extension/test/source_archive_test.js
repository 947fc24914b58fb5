'use strict';
// The source archive for the stores' reviewers: built as its guide says, in a folder of its
// own, it gives both packages byte for byte; and packed again it is the same bytes itself.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const sourceZip = process.env.POROPE_EXTENSION_SOURCE_ZIP;
const packages = [process.env.POROPE_EXTENSION_ZIP, process.env.POROPE_EXTENSION_FIREFOX_ZIP];
const version = /porope-extension-(.+)-source\.zip$/.exec(sourceZip)[1];

function run(command, args, cwd) {
  const done = spawnSync(command, args, { cwd, encoding: 'utf8', maxBuffer: 1 << 26 });
  assert.equal(done.status, 0, `${command} ${args.join(' ')}: ${done.stdout}${done.stderr}`);
}

test('the sources build into the same packages, byte for byte, as the guide says', { timeout: 600000 }, () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'porope-extension-sources-'));
  try {
    run('unzip', ['-q', sourceZip], folder);
    const tree = path.join(folder, `porope-${version}`);
    assert.ok(fs.existsSync(path.join(tree, 'extension', 'BUILDING.md')));
    run('cmake', ['--preset', 'wasm'], tree);
    run('cmake', ['--build', '--preset', 'wasm', '--target', 'extension', '-j4'], tree);
    for (const archive of packages) {
      const rebuilt = path.join(tree, 'build-wasm', path.basename(archive));
      assert.ok(fs.readFileSync(rebuilt).equals(fs.readFileSync(archive)), path.basename(archive));
    }
    // The tree that came out of the archive packs into the same archive.
    const again = path.join(folder, 'again.zip');
    run(process.execPath, [path.join(tree, 'extension', 'build', 'source_archive.js'), tree, again, version], tree);
    assert.ok(fs.readFileSync(again).equals(fs.readFileSync(sourceZip)));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

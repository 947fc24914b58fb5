'use strict';
// web-ext lint, from the test folder's lockfile, finds nothing in the built extension: no error,
// no warning, no notice; and the packed archive holds the same files.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const extensionDir = process.env.POROPE_EXTENSION;
const archive = process.env.POROPE_EXTENSION_ZIP;
const webExt = path.join(__dirname, 'node_modules', '.bin', 'web-ext');

test('web-ext lint reports nothing', () => {
  assert.ok(fs.existsSync(webExt), 'web-ext is missing: npm ci --prefix extension/test');
  const run = spawnSync(webExt, ['lint', '--output=json', '--source-dir', extensionDir],
    { encoding: 'utf8', env: { ...process.env, WEB_EXT_NO_UPDATE_CHECK: '1' } });
  const report = JSON.parse(run.stdout);
  assert.deepEqual({ errors: report.errors, warnings: report.warnings, notices: report.notices },
    { errors: [], warnings: [], notices: [] });
  assert.equal(run.status, 0);
});

test('the archive holds the extension\'s files at its top', () => {
  const run = spawnSync('unzip', ['-Z1', archive], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const listed = (folder) => fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? listed(path.join(folder, entry.name)).map((name) => `${entry.name}/${name}`) : [entry.name]);
  assert.deepEqual(run.stdout.trim().split('\n').sort(), listed(extensionDir).sort());
  const manifest = JSON.parse(fs.readFileSync(path.join(extensionDir, 'manifest.json'), 'utf8'));
  assert.match(archive, new RegExp(`porope-extension-${manifest.version.replace(/\./g, '\\.')}\\.zip$`));
  assert.deepEqual(manifest.permissions, ['activeTab', 'scripting', 'contextMenus', 'storage']);
  assert.equal(manifest.host_permissions, undefined);
});

'use strict';
// The two packages as built: web-ext lint, from the test folder's lockfile, finds nothing in
// the Firefox one (no error, warning or notice); each zip holds its folder's files; each
// manifest has only its own browser's keys; every message the extension shows is there in
// Japanese and English; and packing the same source again gives the same bytes.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const packages = {
  chromium: { folder: process.env.POROPE_EXTENSION, archive: process.env.POROPE_EXTENSION_ZIP },
  firefox: { folder: process.env.POROPE_EXTENSION_FIREFOX, archive: process.env.POROPE_EXTENSION_FIREFOX_ZIP },
};
const extensionSource = path.join(__dirname, '..');
const webExt = path.join(__dirname, 'node_modules', '.bin', 'web-ext');
const manifestOf = (browser) => JSON.parse(fs.readFileSync(path.join(packages[browser].folder, 'manifest.json'), 'utf8'));

test('web-ext lint reports nothing against the Firefox package', () => {
  assert.ok(fs.existsSync(webExt), 'web-ext is missing: npm ci --prefix extension/test');
  const run = spawnSync(webExt, ['lint', '--output=json', '--source-dir', packages.firefox.folder],
    { encoding: 'utf8', env: { ...process.env, WEB_EXT_NO_UPDATE_CHECK: '1' } });
  const report = JSON.parse(run.stdout);
  assert.deepEqual({ errors: report.errors, warnings: report.warnings, notices: report.notices },
    { errors: [], warnings: [], notices: [] });
  assert.equal(run.status, 0);
});

const listed = (folder) => fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
  entry.isDirectory() ? listed(path.join(folder, entry.name)).map((name) => `${entry.name}/${name}`) : [entry.name]);

test('each archive holds its folder\'s files at its top, byte for byte, named after its browser and version', () => {
  for (const [browser, { folder, archive }] of Object.entries(packages)) {
    const run = spawnSync('unzip', ['-Z1', archive], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    assert.deepEqual(run.stdout.trim().split('\n').sort(), listed(folder).sort(), browser);
    const test = spawnSync('unzip', ['-tq', archive], { encoding: 'utf8' });
    assert.equal(test.status, 0, test.stdout);
    for (const name of listed(folder)) {
      const packed = spawnSync('unzip', ['-p', archive, name], { maxBuffer: 1 << 26 });
      assert.ok(packed.stdout.equals(fs.readFileSync(path.join(folder, name))), `${browser}: ${name}`);
    }
    const { version } = manifestOf(browser);
    assert.equal(path.basename(archive), `porope-extension-${browser}-${version}.zip`);
  }
});

test('each manifest has its own browser\'s background and shortcut, and the same permissions', () => {
  const chromium = manifestOf('chromium');
  const firefox = manifestOf('firefox');
  assert.deepEqual(chromium.background, { service_worker: 'background.js' });
  assert.deepEqual(firefox.background, { scripts: ['settings.js', 'engine.js', 'batch.js', 'background.js'] });
  assert.equal(chromium.browser_specific_settings, undefined);
  assert.equal(firefox.browser_specific_settings.gecko.id, 'porope@porope.invalid');
  assert.equal(chromium.commands._execute_action.suggested_key.default, 'Ctrl+Shift+Y');
  assert.equal(firefox.commands._execute_action.suggested_key.default, 'Ctrl+Shift+L');
  for (const manifest of [chromium, firefox]) {
    assert.deepEqual(manifest.permissions, ['activeTab', 'scripting', 'contextMenus', 'storage']);
    assert.equal(manifest.host_permissions, undefined);
    assert.equal(manifest.default_locale, 'ja');
  }
});

test('every message the extension shows is there in Japanese and English, with the same placeholders', () => {
  const messages = (language) => JSON.parse(fs.readFileSync(path.join(extensionSource, '_locales', language, 'messages.json'), 'utf8'));
  const [ja, en] = [messages('ja'), messages('en')];
  assert.deepEqual(Object.keys(en).sort(), Object.keys(ja).sort());
  for (const name of Object.keys(ja)) {
    assert.deepEqual(en[name].placeholders, ja[name].placeholders, name);
    assert.notEqual(ja[name].message, '', name);
  }
  assert.ok(en.extensionDescription.message.length <= 132 && ja.extensionDescription.message.length <= 132);
  const used = new Set();
  const manifestText = ['common', 'chromium', 'firefox'].map((name) =>
    fs.readFileSync(path.join(extensionSource, 'manifest', `${name}.json`), 'utf8')).join('');
  for (const [, name] of manifestText.matchAll(/__MSG_(\w+)__/g)) used.add(name);
  for (const file of fs.readdirSync(path.join(extensionSource, 'src'))) {
    const text = fs.readFileSync(path.join(extensionSource, 'src', file), 'utf8');
    for (const [, name] of text.matchAll(/(?:getMessage|message)\('(\w+)'/g)) used.add(name);
    for (const [, name] of text.matchAll(/data-message="(\w+)"/g)) used.add(name);
  }
  for (const name of used) assert.ok(name in ja, `${name} is used but has no message`);
});

test('packing the same source again gives the same bytes', () => {
  const moduleJs = process.env.POROPE_MODULE_JS;
  const again = fs.mkdtempSync(path.join(os.tmpdir(), 'porope-extension-again-'));
  try {
    const { version } = manifestOf('chromium');
    const run = spawnSync(process.execPath, [path.join(extensionSource, 'build', 'assemble.js'), again, version,
      extensionSource, moduleJs, path.join(extensionSource, '..', 'js', 'lib')], { encoding: 'utf8' });
    assert.equal(run.status, 0, run.stderr);
    for (const [browser, { archive }] of Object.entries(packages)) {
      assert.ok(fs.readFileSync(path.join(again, path.basename(archive))).equals(fs.readFileSync(archive)), browser);
    }
  } finally {
    fs.rmSync(again, { recursive: true, force: true });
  }
});

'use strict';
// Lays out the extension for each browser from the one source, to load unpacked, and packs
// each into a zip: the manifest (the shared part with the browser's own over it, the version
// and the icons filled in), the engine (the WebAssembly module with the package's engine) as
// one script, the scripts and pages of src/, the web page's style choice (one file that both
// use), the messages of _locales/, and the icons painted from the one drawing.
//   node assemble.js BUILD_DIR VERSION EXTENSION_DIR MODULE_JS ENGINE_DIR
const fs = require('node:fs');
const path = require('node:path');
const { bundled } = require('../../web/bundle.js');
const { drawing, size } = require('./icon/drawing.js');
const { iconPng } = require('./icon/raster.js');
const { zipArchive } = require('./zip.js');

const browsers = ['chromium', 'firefox'];
const iconSizes = [16, 32, 48, 96, 128];
const sources = ['background.js', 'settings.js', 'batch.js', 'blocks.js', 'placement.js', 'tab.js',
  'page_text.js', 'options.html', 'options.css', 'options.js'];
// The web page's own files that the options page uses as they are.
const webSources = ['style_choice.js'];
const locales = ['en', 'ja'];

// Objects merged key by key; anything else the browser's own replaces.
function merged(shared, own) {
  if (typeof shared !== 'object' || typeof own !== 'object' || Array.isArray(own)) return own;
  const result = { ...shared };
  for (const [key, value] of Object.entries(own)) result[key] = key in shared ? merged(shared[key], value) : value;
  return result;
}

function manifestFor(browser, extensionDir, version, icons) {
  const read = (name) => JSON.parse(fs.readFileSync(path.join(extensionDir, 'manifest', `${name}.json`), 'utf8'));
  const manifest = merged(read('common'), read(browser));
  manifest.version = version;
  manifest.icons = icons;
  manifest.action.default_icon = icons;
  return `${JSON.stringify(manifest, null, 2)}\n`;
}

// The engine is made on demand, as compiling the module fails in a tab whose policy forbids
// it: an empty module tells that first, and a first conversion shows that the engine runs.
// The module's script runs in a function of its own, where no name of the page's (an element's
// id, say) stands for the names it looks for.
function engineScript(moduleJs, engineDir) {
  const engine = bundled(engineDir, ['options.js', 'edit_positions.js', 'style.js', 'engine.js'],
    `const { createEngine } = require('./engine.js');
  return {
    create() {
      new WebAssembly.Module(new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]));
      const engine = createEngine(createPoropeModule);
      engine.convert('');
      return engine;
    },
  };`);
  return `(function (exports, module, define, process, require) {
${fs.readFileSync(moduleJs, 'utf8')}
const porope = (globalThis[Symbol.for('porope')] ??= {});
porope.engine ??= ${engine};
})();
`;
}

// Every file of the extension, name to contents, in the order the zip holds them.
function extensionFiles(browser, version, extensionDir, engine) {
  const files = new Map();
  const icons = Object.fromEntries(iconSizes.map((pixels) => [String(pixels), `icons/icon-${pixels}.png`]));
  files.set('manifest.json', Buffer.from(manifestFor(browser, extensionDir, version, icons)));
  files.set('engine.js', Buffer.from(engine));
  for (const file of sources) files.set(file, fs.readFileSync(path.join(extensionDir, 'src', file)));
  for (const file of webSources) files.set(file, fs.readFileSync(path.join(extensionDir, '..', 'web', file)));
  for (const locale of locales) {
    const name = `_locales/${locale}/messages.json`;
    const messages = fs.readFileSync(path.join(extensionDir, name));
    JSON.parse(messages);
    files.set(name, messages);
  }
  for (const [pixels, file] of Object.entries(icons)) files.set(file, iconPng(drawing, size, Number(pixels)));
  return files;
}

function main() {
  const [buildDir, version, extensionDir, moduleJs, engineDir] = process.argv.slice(2);
  const engine = engineScript(moduleJs, engineDir);
  for (const browser of browsers) {
    const files = extensionFiles(browser, version, extensionDir, engine);
    const output = path.join(buildDir, `extension-${browser}`);
    fs.rmSync(output, { recursive: true, force: true });
    for (const [name, data] of files) {
      fs.mkdirSync(path.dirname(path.join(output, name)), { recursive: true });
      fs.writeFileSync(path.join(output, name), data);
    }
    const archive = zipArchive([...files].map(([name, data]) => ({ name, data })));
    fs.writeFileSync(path.join(buildDir, `porope-extension-${browser}-${version}.zip`), archive);
  }
}

main();

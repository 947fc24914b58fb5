'use strict';
// Lays out the extension to load unpacked: the manifest with the version, the engine (the
// WebAssembly module with the package's engine) as one script, the scripts and pages of src/,
// and the icons painted from the one drawing.
//   node assemble.js OUTPUT_DIR VERSION EXTENSION_DIR MODULE_JS ENGINE_DIR
const fs = require('node:fs');
const path = require('node:path');
const { bundled } = require('../web/bundle.js');
const { drawing, size } = require('./icon/drawing.js');
const { iconPng } = require('./icon/raster.js');

const [output, version, extensionDir, moduleJs, engineDir] = process.argv.slice(2);
const iconSizes = [16, 32, 48, 96, 128];
const sources = ['background.js', 'settings.js', 'batch.js', 'blocks.js', 'placement.js', 'tab.js',
  'options.html', 'options.css', 'options.js'];

fs.rmSync(output, { recursive: true, force: true });
fs.mkdirSync(path.join(output, 'icons'), { recursive: true });

const icons = Object.fromEntries(iconSizes.map((pixels) => [String(pixels), `icons/icon-${pixels}.png`]));
for (const [pixels, file] of Object.entries(icons)) {
  fs.writeFileSync(path.join(output, file), iconPng(drawing, size, Number(pixels)));
}

const manifest = fs.readFileSync(path.join(extensionDir, 'manifest.json'), 'utf8')
  .replace(/@VERSION@/g, version).replace(/@ICONS@/g, JSON.stringify(icons));
JSON.parse(manifest);
fs.writeFileSync(path.join(output, 'manifest.json'), manifest);

// The engine is made on demand, as compiling the module fails in a tab whose policy forbids
// it: an empty module tells that first, and a first conversion shows that the engine runs.
const engineFiles = ['options.js', 'edit_positions.js', 'style.js', 'engine.js'];
const engine = bundled(engineDir, engineFiles, `const { createEngine } = require('./engine.js');
  return {
    create() {
      new WebAssembly.Module(new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]));
      const engine = createEngine(createPoropeModule);
      engine.convert('');
      return engine;
    },
  };`);
fs.writeFileSync(path.join(output, 'engine.js'),
  `${fs.readFileSync(moduleJs, 'utf8')}\nglobalThis.poropeEngine ??= ${engine};\n`);

for (const file of sources) fs.copyFileSync(path.join(extensionDir, 'src', file), path.join(output, file));
// The style choice and its editor are the web page's own file.
fs.copyFileSync(path.join(extensionDir, '..', 'web', 'style_choice.js'), path.join(output, 'style_choice.js'));

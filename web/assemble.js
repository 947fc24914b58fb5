'use strict';
// Makes the page one self-contained file: the style, the engine (the WebAssembly module with
// the package's engine), the worker's script and the page's script inline, and a
// Content-Security-Policy that allows those and nothing else: no connection, no outside file.
//   node assemble.js OUTPUT VERSION PAGE_DIR MODULE_JS ENGINE_DIR
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { bundled } = require('./bundle.js');

const [output, version, pageDir, moduleJs, engineDir] = process.argv.slice(2);
const read = (file) => fs.readFileSync(file, 'utf8');

// An inline script or style must not end its element early.
function inline(text, name) {
  if (/<\/(script|style)/i.test(text)) throw new Error(`${name} holds a closing tag`);
  return text;
}

const hash = (text) => `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;

const style = inline(read(path.join(pageDir, 'page.css')), 'page.css');
const engineBundle = bundled(engineDir, ['options.js', 'edit_positions.js', 'style.js', 'engine.js'],
  "return require('./engine.js').createEngine(createPoropeModule);");
const engine = inline(`${read(moduleJs)}\nconst poropeEngine = ${engineBundle};`, 'the engine');
const worker = inline(read(path.join(pageDir, 'worker.js')), 'worker.js');
// The style choice is its own file, which the extension's options page shares.
const page = inline(`${read(path.join(pageDir, 'style_choice.js'))}\n${read(path.join(pageDir, 'page.js'))}`, 'page.js');

// The worker runs from a blob: URL and inherits this policy, so it too may compile the module.
const policy = [
  "default-src 'none'",
  `script-src ${hash(engine)} ${hash(page)} 'wasm-unsafe-eval'`,
  `style-src ${hash(style)}`,
  'worker-src blob:',
  "connect-src 'none'",
  "img-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

const parts = { CSP: policy, VERSION: version, STYLE: style, ENGINE: engine, WORKER: worker, PAGE: page };
const html = read(path.join(pageDir, 'page.html')).replace(/@([A-Z]+)@/g, (match, name) => {
  if (!(name in parts)) throw new Error(`page.html names an unknown part ${match}`);
  return parts[name];
});
fs.mkdirSync(path.dirname(output), { recursive: true });
fs.writeFileSync(output, html);

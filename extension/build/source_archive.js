'use strict';
// The sources that the extension's packages are built from, for the stores' reviewers: the
// files of the tree that the WebAssembly build reads (the library, its binding, the page's
// bundler and the extension), under one folder, in sorted order, as a zip written as the
// packages are, so that the same tree gives the same bytes. The build guide is
// extension/BUILDING.md inside it.
//   node source_archive.js SOURCE_DIR OUTPUT_ZIP VERSION
const fs = require('node:fs');
const path = require('node:path');
const { zipArchive } = require('./zip.js');

// What the wasm preset reads to make the extension, from the top of the tree.
const parts = ['CMakeLists.txt', 'CMakePresets.json', 'LICENSE', 'README.md', 'cmake', 'include', 'src', 'styles', 'js',
  'web', 'extension'];
// Installed or built, never sources.
const skipped = new Set(['node_modules']);

function filesOf(sourceDir, part) {
  const full = path.join(sourceDir, part);
  if (!fs.statSync(full).isDirectory()) return [part];
  return fs.readdirSync(full, { withFileTypes: true })
    .filter((entry) => !skipped.has(entry.name) && !entry.name.startsWith('.'))
    .flatMap((entry) => filesOf(sourceDir, `${part}/${entry.name}`));
}

function main() {
  const [sourceDir, output, version] = process.argv.slice(2);
  const top = `porope-${version}`;
  const names = parts.flatMap((part) => filesOf(sourceDir, part)).sort();
  const entries = names.map((name) => ({ name: `${top}/${name}`, data: fs.readFileSync(path.join(sourceDir, name)) }));
  fs.writeFileSync(output, zipArchive(entries));
}

main();

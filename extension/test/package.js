'use strict';
// The npm package as built beside the extension, for what the command has no option for.
const path = require('node:path');

const packageDir = process.env.POROPE_PACKAGE_DIR ?? path.join(__dirname, '../../build-wasm/js/package');

function packageConvert(text, options) {
  return require(packageDir).convert(text, options);
}

module.exports = { packageConvert };

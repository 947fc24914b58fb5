'use strict';
// The porope package: the converter of the porope command on WebAssembly, ready as soon as
// it is required.
const createPoropeModule = require('./porope_wasm.js');
const { createEngine } = require('./engine.js');
const stream = require('./stream.js');

const engine = createEngine(createPoropeModule);

module.exports = {
  convert: engine.convert,
  convertBytes: engine.convertBytes,
  convertEdits: engine.convertEdits,
  createConvertStream: (options) => stream.createConvertStream(engine, options),
  endingText: engine.endingText,
  parseStyle: engine.parseStyle,
  builtInStyle: engine.builtInStyle,
  builtInStyles: engine.builtInStyles,
  Style: engine.Style,
};

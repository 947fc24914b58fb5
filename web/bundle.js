'use strict';
// The package's engine in one script for a browser: each CommonJS file in a function of its
// own, with a require for the others. `body` is the code that makes the bundle's value from
// them, with `require` in scope.
const fs = require('node:fs');
const path = require('node:path');

function bundled(engineDir, files, body) {
  const modules = files.map((file) =>
    `${JSON.stringify(`./${file}`)}: function (module, exports, require) {\n${fs.readFileSync(path.join(engineDir, file), 'utf8')}\n}`);
  return `(() => {
  const modules = {${modules.join(',\n')}};
  const loaded = {};
  const require = (name) => {
    if (!loaded[name]) {
      loaded[name] = { exports: {} };
      modules[name](loaded[name], loaded[name].exports, require);
    }
    return loaded[name].exports;
  };
  ${body}
})()`;
}

module.exports = { bundled };

'use strict';
// The TypeScript declarations, checked by tsc as a program that has the package installed
// sees them, through "exports" for both import and require.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./helpers.js');

test('tsc accepts the uses and refuses the misuses of the declarations', () => {
  const project = path.join(h.scratch, 'typescript');
  fs.cpSync(path.join(__dirname, 'types'), project, { recursive: true });
  fs.mkdirSync(path.join(project, 'node_modules'));
  fs.symlinkSync(path.resolve(process.env.POROPE_PACKAGE_DIR), path.join(project, 'node_modules', 'porope'));
  const tsc = process.env.POROPE_TSC || 'tsc';
  const run = spawnSync(tsc, ['-p', project], { encoding: 'utf8' });
  if (run.error) throw new Error(`${tsc} cannot be run (${run.error.code}): apt-get install node-typescript, or set POROPE_TSC`);
  assert.equal(run.status, 0, run.stdout + run.stderr);
});

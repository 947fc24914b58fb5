'use strict';
// A display of Xvfb's own for a browser with a window, and xdotool to give it keys and clicks
// as a person does.
const { spawn, execFileSync } = require('node:child_process');

// A display of Xvfb's own, whose number it picks and writes to the pipe.
async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const number = await new Promise((resolve, reject) => {
    let seen = '';
    xvfb.stdio[3].on('data', (data) => {
      seen += data;
      if (seen.endsWith('\n')) resolve(seen.trim());
    });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
  const env = { ...process.env, DISPLAY: `:${number}` };
  const xdotool = (...args) => execFileSync('xdotool', args, { env, encoding: 'utf8' }).trim();
  return { display: `:${number}`, env, xdotool, stop: () => xvfb.kill() };
}

module.exports = { startDisplay };

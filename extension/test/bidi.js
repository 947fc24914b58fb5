'use strict';
// Debian's Firefox driven over WebDriver BiDi: started headless (or on the display that `env`
// names) with its own profile, one session, commands awaited by id.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const WebSocket = require('ws');

async function launchFirefox({
  executable = process.env.POROPE_FIREFOX || '/usr/bin/firefox-esr', headless = true, env = process.env,
} = {}) {
  if (!fs.existsSync(executable)) throw new Error(`Firefox ${executable} is missing: apt-get install firefox-esr, or set POROPE_FIREFOX`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'porope-firefox-'));
  // Nothing of Firefox's own reaches out while the tests run.
  fs.writeFileSync(path.join(profile, 'user.js'), [
    'user_pref("app.update.enabled", false);',
    'user_pref("browser.shell.checkDefaultBrowser", false);',
    'user_pref("datareporting.policy.dataSubmissionEnabled", false);',
    'user_pref("toolkit.telemetry.enabled", false);',
    'user_pref("extensions.update.enabled", false);',
    'user_pref("browser.safebrowsing.malware.enabled", false);',
    'user_pref("browser.safebrowsing.phishing.enabled", false);',
    'user_pref("network.captive-portal-service.enabled", false);',
    'user_pref("network.connectivity-service.enabled", false);',
    'user_pref("browser.startup.homepage_override.mstone", "ignore");',
  ].join('\n'));
  const firefox = spawn(executable, [...(headless ? ['--headless'] : []), '--no-remote', '--profile', profile,
    '--remote-debugging-port=0', '--remote-allow-system-access', 'about:blank'],
  { stdio: ['ignore', 'ignore', 'pipe'], env: { ...env, MOZ_CRASHREPORTER_DISABLE: '1' } });
  const address = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`Firefox did not start: ${seen}`)), 60000);
    firefox.stderr.on('data', (data) => {
      seen += data;
      const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(seen);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    firefox.on('exit', (code) => reject(new Error(`Firefox ended with ${code}: ${seen}`)));
  });
  const socket = new WebSocket(`${address}/session`);
  await new Promise((resolve, reject) => {
    socket.once('open', resolve);
    socket.once('error', reject);
  });
  let next = 0;
  const waiting = new Map();
  socket.on('message', (data) => {
    const message = JSON.parse(data);
    const pending = waiting.get(message.id);
    if (pending === undefined) return;
    waiting.delete(message.id);
    if (message.type === 'error') pending.reject(new Error(`${message.error}: ${message.message}`));
    else pending.resolve(message.result);
  });
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    next += 1;
    waiting.set(next, { resolve, reject });
    socket.send(JSON.stringify({ id: next, method, params }));
  });
  await send('session.new', { capabilities: {} });
  const close = async () => {
    await send('browser.close').catch(() => {});
    socket.close();
    if (firefox.exitCode === null) await new Promise((resolve) => firefox.once('exit', resolve));
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
  return { send, close };
}

module.exports = { launchFirefox };

'use strict';
// Headless Chromium for the page's tests and benchmark: Debian's chromium, driven by
// puppeteer-core, with everything that would reach out to the network switched off.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function loadPuppeteer() {
  try {
    return require('puppeteer-core');
  } catch {
    throw new Error('puppeteer-core is missing: run npm ci in web/ (npm ci --prefix web)');
  }
}

const quietArguments = [
  '--disable-background-networking', '--disable-component-update', '--disable-default-apps',
  '--disable-sync', '--disable-domain-reliability', '--disable-client-side-phishing-detection',
  '--disable-breakpad', '--disable-extensions', '--no-first-run', '--no-default-browser-check',
  '--metrics-recording-only', '--safebrowsing-disable-auto-update', '--password-store=basic',
  '--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication,' +
    'CertificateTransparencyComponentUpdater,InterestFeedContentSuggestions',
];

// The browser, and a close that also removes its profile unless the caller brought one.
// `extensions` are folders of unpacked extensions, loaded over the pipe once the browser runs
// (Chromium takes them from the command line no more); `headless: false` needs a display.
async function launch({
  executablePath = process.env.POROPE_CHROMIUM || '/usr/bin/chromium', extensions = null,
  headless = true, userDataDir = null, env = process.env, args = [], defaultViewport,
} = {}) {
  if (!fs.existsSync(executablePath)) {
    throw new Error(`Chromium ${executablePath} is missing: apt-get install chromium, or set POROPE_CHROMIUM`);
  }
  const profile = userDataDir ?? fs.mkdtempSync(path.join(os.tmpdir(), 'porope-chromium-'));
  // Chromium's sandbox does not run as root; it stays on for everyone else.
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const quiet = extensions ? quietArguments.filter((flag) => flag !== '--disable-extensions') : quietArguments;
  const browser = await loadPuppeteer().launch({
    executablePath, headless, userDataDir: profile, env, args: [...sandbox, ...quiet, ...args], defaultViewport,
    ...(extensions ? { enableExtensions: true, pipe: true } : {}),
  });
  for (const folder of extensions ?? []) await browser.installExtension(folder);
  // Chromium may still be writing its profile as it goes, so the removal tries again.
  const close = async () => {
    await browser.close();
    if (userDataDir === null) fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
  return { browser, close };
}

module.exports = { launch };

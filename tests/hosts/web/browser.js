// Chromium for the web tests: Debian's browser, headless, with a fresh
// profile that is removed again, and a bound on how long anything may take.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// Firefox instead with `kind` 'firefox': Debian's firefox-esr over
// WebDriver BiDi, its profile as fresh.
async function launch(kind = 'chromium') {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'intro-web-'));
  if (kind === 'firefox') return launchFirefox(profile);
  const args = [
    '--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-extensions', '--mute-audio',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows', `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    protocolTimeout: 60000,
    defaultViewport: { width: 800, height: 600 },
  });
  const close = async () => {
    try {
      await browser.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
  return { browser, close };
}

async function launchFirefox(profile) {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profile,
    protocolTimeout: 60000,
    defaultViewport: { width: 800, height: 600 },
    extraPrefsFirefox: { 'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false },
  });
  const close = async () => {
    try {
      await browser.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
  return { browser, close };
}

// Polls `predicate` in the page until it holds; fails after `ms`.
async function waitFor(page, predicate, ms, what, arg) {
  try {
    await page.waitForFunction(predicate, { timeout: ms, polling: 20 }, arg);
  } catch (e) {
    const now = await page.evaluate(() => ({
      state: window.intro && window.intro.state, frames: window.intro && window.intro.frames,
      exitCode: window.intro && window.intro.exitCode,
    }));
    throw new Error(`timed out waiting for ${what}: ${JSON.stringify(now)}`);
  }
}

module.exports = { launch, waitFor };

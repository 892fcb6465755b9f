// The web benchmark's emulator page: INTRO_COM in DOSBox compiled to
// WebAssembly, from its loopback server, in Chromium. It shows the intro's
// picture and keeps animating, having asked for nothing beyond the loopback
// server; and its way out really is closed, or that could not be told.
'use strict';
const assert = require('assert/strict');
const { launch } = require('./browser.js');
const { startEmulatorServer, openEmulatorPage } = require('../../../bench/emulator_page.js');

(async () => {
  const server = await startEmulatorServer(process.env.INTRO_COM);
  let browser = null;
  try {
    browser = await launch();
    const { page, errors } = await openEmulatorPage(browser.browser, server, { width: 800, height: 600 }, 60000);
    // Animating, DOSBox sends a frame a refresh; a still screen (the DOS
    // prompt's cursor) about 7 a second.
    const frames = await page.evaluate(() => window.emulator.frames);
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const later = await page.evaluate(() => window.emulator.frames);
    assert.ok(later - frames >= 20, `DOSBox sent ${later - frames} frames in 2 s`);
    assert.deepEqual(errors, []);
    assert.deepEqual(server.refused, [], 'the emulator page asked for something beyond the loopback server');

    const outside = await page.evaluate(async () => {
      try {
        await fetch('http://emulator-page-check.invalid/');
        return 'fetched';
      } catch (e) {
        return 'failed';
      }
    });
    assert.equal(outside, 'failed');
    assert.deepEqual(server.refused, ['GET http://emulator-page-check.invalid/ HTTP/1.1']);
    console.log('emulator page: shows the intro, animates, offline');
  } finally {
    if (browser) await browser.close();
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

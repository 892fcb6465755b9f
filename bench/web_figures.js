// Figures of the web page in headless Chromium, side by side with the
// browser's own floor: the page's size, the CPU time of Chromium's whole
// process tree (from /proc) over 10 s of animation and 10 s of the closing
// screen, and the retraces per second; then, alternating with the page in
// the same browser, pages that show the browser's floor (below), the
// emulator page (our INTRO.COM in DOSBox compiled to WebAssembly,
// emulator_page.js), and the ratios.
//   NODE_PATH=build/tests/hosts/web/node_modules node bench/web_figures.js build/web/intro.html [WIDTHxHEIGHT] [ROUNDS] [#FRAGMENT]
// (a fragment such as '#look=crt&present=dos-rate' measures the page in that look and mode;
// INTRO_COM=FILE names the INTRO.COM, by default dos/INTRO.COM beside the page's folder)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch, waitFor } = require('../tests/hosts/web/browser.js');
const { startEmulatorServer, openEmulatorPage } = require('./emulator_page.js');
const { ticksPerSecond, processTree } = require('./chromium_processes.js');

// User and system CPU ticks of the tree, including children already reaped.
function cpuTicks(root) {
  let ticks = 0;
  for (const { ownTicks, reapedTicks } of processTree(root).values()) ticks += ownTicks + reapedTicks;
  return ticks;
}

async function measure(page, root, seconds, count = 'window.intro ? window.intro.retraces : 0') {
  const ticks0 = cpuTicks(root);
  const [r0, t0] = await page.evaluate(`[${count}, performance.now()]`);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const [r1, t1] = await page.evaluate(`[${count}, performance.now()]`);
  const ticks1 = cpuTicks(root);
  const wall = (t1 - t0) / 1000;
  return { core: (ticks1 - ticks0) / ticksPerSecond / wall, perSecond: (r1 - r0) / wall };
}

// The floor: what a page costs that does nothing, that draws at the
// display's rate, or that only blinks a cursor-sized rectangle at the
// closing screen's 8.7 changes a second (timers, no animation frames).
const baselines = {
  'idle page': '<body style="margin:0;background:#000"></body>',
  'canvas blink at 8.7/s': `<body style="margin:0;background:#000"><canvas width="800" height="600"></canvas><script>
    const context = document.querySelector('canvas').getContext('2d');
    let on = false;
    setInterval(() => {
      on = !on;
      context.fillStyle = on ? '#aaa' : '#000';
      context.fillRect(10, 580, 18, 4);
    }, 114);
  </script></body>`,
  'empty animation-frame loop': `<body style="margin:0;background:#000"><script>
    requestAnimationFrame(function frame() { requestAnimationFrame(frame); });
  </script></body>`,
  '320x200 ImageData a frame': `<body style="margin:0;background:#000">
    <canvas width="320" height="200" style="width:100vw;height:75vw"></canvas><script>
    const context = document.querySelector('canvas').getContext('2d');
    const image = context.createImageData(320, 200);
    let n = 0;
    requestAnimationFrame(function frame() {
      const pixels = new Uint32Array(image.data.buffer);
      for (let i = 0; i < pixels.length; ++i) pixels[i] = 0xff000000 | ((i + n) & 0xff) << 8;
      ++n;
      context.putImageData(image, 0, 0);
      requestAnimationFrame(frame);
    });
  </script></body>`,
};

const pct = (x) => `${(100 * x).toFixed(1)} %`;
const range = (xs) => xs.length === 1 ? pct(xs[0]) : `${pct(Math.min(...xs)).replace(' %', '')}-${pct(Math.max(...xs))}`;
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;

(async () => {
  const file = path.resolve(process.argv[2] || 'build/web/intro.html');
  const [width, height] = (process.argv[3] || '800x600').split('x').map(Number);
  const rounds = Number(process.argv[4] || 2);
  const fragment = process.argv[5] || '';
  const introCom = path.resolve(process.env.INTRO_COM || path.join(path.dirname(file), '..', 'dos', 'INTRO.COM'));
  const loadBefore = os.loadavg()[0];
  const server = await startEmulatorServer(introCom);
  const { browser, close } = await launch();
  try {
    const root = browser.process().pid;
    const figures = { animation: [], closing: [], rate: [], emulator: [], emulatorRate: [] };
    for (const name of Object.keys(baselines)) figures[name] = [];
    for (let round = 0; round < rounds; ++round) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      await page.goto(pathToFileURL(file).href + fragment);
      await waitFor(page, () => window.intro.frames > 100, 30000, 'the animation');
      const animation = await measure(page, root, 10);
      figures.animation.push(animation.core);
      figures.rate.push(animation.perSecond);
      await page.keyboard.press('Space');
      await waitFor(page, () => window.intro.state === 'ended', 10000, 'the end');
      await new Promise((resolve) => setTimeout(resolve, 1000));
      figures.closing.push((await measure(page, root, 10)).core);
      await page.close();

      const emulator = await openEmulatorPage(browser, server, { width, height });
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const emulated = await measure(emulator.page, root, 10, 'window.emulator.frames');
      await emulator.context.close();
      if (emulated.perSecond < 1) throw new Error(`the emulator page stopped while measured: ${emulated.perSecond.toFixed(2)} frames/s`);
      figures.emulator.push(emulated.core);
      figures.emulatorRate.push(emulated.perSecond);

      for (const [name, html] of Object.entries(baselines)) {
        const other = await browser.newPage();
        await other.setViewport({ width, height });
        await other.setContent(html);
        await new Promise((resolve) => setTimeout(resolve, 1000));
        figures[name].push((await measure(other, root, 10)).core);
        await other.close();
      }
    }
    const empty = mean(figures['empty animation-frame loop']);
    console.log(`page: ${fs.statSync(file).size} bytes`);
    console.log(`viewport: ${width}x${height}, ${rounds} rounds of 10 s each, alternating; ` +
                `load average ${loadBefore.toFixed(1)} at the start, ${os.loadavg()[0].toFixed(1)} at the end`);
    if (fragment) console.log(`fragment: ${fragment}`);
    console.log(`animation: ${range(figures.animation)} of a core, ${mean(figures.rate).toFixed(2)} retraces/s`);
    console.log(`closing screen: ${range(figures.closing)} of a core`);
    console.log(`emulator page, animating: ${range(figures.emulator)} of a core, ${mean(figures.emulatorRate).toFixed(2)} frames/s ` +
                `(${server.description})`);
    for (const name of Object.keys(baselines)) console.log(`${name}: ${range(figures[name])} of a core`);
    console.log(`ratio animation / empty loop: ${(mean(figures.animation) / empty).toFixed(2)} (target at most 2)`);
    console.log(`ratio animation / emulator page: ${(mean(figures.animation) / mean(figures.emulator)).toFixed(2)} (target at most 0.10)`);
    console.log(`ratio closing screen / empty loop: ${(mean(figures.closing) / empty).toFixed(2)} (target at most 0.15)`);
    if (server.refused.length) console.log(`the emulator page tried to leave the machine (refused): ${server.refused.join('; ')}`);
  } finally {
    await close();
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

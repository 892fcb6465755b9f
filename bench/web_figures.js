// Figures of the web page in headless Chromium: the page's size, the CPU
// time of Chromium's whole process tree (from /proc) over 10 s of animation
// and 10 s of the closing screen, and the retraces per second.
//   NODE_PATH=build/tests/hosts/web/node_modules node bench/web_figures.js build/web/intro.html [WIDTHxHEIGHT] [#FRAGMENT]
// (a fragment such as '#look=crt&present=dos-rate' measures that look and mode)
'use strict';
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch, waitFor } = require('../tests/hosts/web/browser.js');

const ticksPerSecond = 100;  // USER_HZ on Linux

function processTree(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch (e) {
      // gone meanwhile
    }
  }
  const tree = [root];
  for (let i = 0; i < tree.length; ++i) tree.push(...(children.get(tree[i]) || []));
  return tree;
}

// User and system CPU ticks of the tree, including children already reaped.
function cpuTicks(root) {
  let ticks = 0;
  for (const pid of processTree(root)) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14]);
    } catch (e) {
      // gone meanwhile
    }
  }
  return ticks;
}

async function measure(page, root, seconds) {
  const ticks0 = cpuTicks(root);
  const [r0, t0] = await page.evaluate(() => [window.intro.retraces, performance.now()]);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const [r1, t1] = await page.evaluate(() => [window.intro.retraces, performance.now()]);
  const ticks1 = cpuTicks(root);
  const wall = (t1 - t0) / 1000;
  return { core: (ticks1 - ticks0) / ticksPerSecond / wall, retracesPerSecond: (r1 - r0) / wall };
}

(async () => {
  const file = path.resolve(process.argv[2] || 'build/web/intro.html');
  const [width, height] = (process.argv[3] || '800x600').split('x').map(Number);
  const fragment = process.argv[4] || '';
  const { browser, close } = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    await page.goto(pathToFileURL(file).href + fragment);
    await waitFor(page, () => window.intro.frames > 100, 30000, 'the animation');
    const root = browser.process().pid;
    const animation = await measure(page, root, 10);
    await page.keyboard.press('Space');
    await waitFor(page, () => window.intro.state === 'ended', 10000, 'the end');
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const closing = await measure(page, root, 10);
    const pct = (x) => `${(100 * x).toFixed(1)} %`;
    console.log(`page: ${fs.statSync(file).size} bytes`);
    console.log(`viewport: ${width}x${height}${fragment ? `, ${fragment}` : ''}`);
    console.log(`present: ${await page.evaluate(() => window.intro.present)}, look: ${await page.evaluate(() => window.intro.look)}`);
    console.log(`animation: ${pct(animation.core)} of a core, ${animation.retracesPerSecond.toFixed(2)} retraces/s`);
    console.log(`closing screen: ${pct(closing.core)} of a core`);
  } finally {
    await close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

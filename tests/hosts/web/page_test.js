// The web page in Chromium. One case per run: node page_test.js CASE.
// INTRO_PAGE is the built page, INTRO_NATIVE the native intro whose
// headless pictures the page must match.
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch, waitFor } = require('./browser.js');
const { readIndexedPng } = require('./indexed_png.js');

const zlib = require('zlib');

const pageUrl = pathToFileURL(process.env.INTRO_PAGE).href;
const native = process.env.INTRO_NATIVE;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function openPage(browser, fragment = '') {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(pageUrl + fragment);
  page.errors = errors;
  return page;
}

// The displayed picture, with the byte arrays as base64 (puppeteer does not
// carry typed arrays).
async function capture(page) {
  return page.evaluate(() => {
    const shot = window.intro.capture();
    if (!shot) return null;
    const b64 = (bytes) => {
      let s = '';
      for (let i = 0; i < bytes.length; i += 4096) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
      return btoa(s);
    };
    if (shot.mode === 'text') return { mode: 'text', text: shot.text, cells: b64(shot.cells) };
    return { mode: 'graphics', pixels: b64(shot.pixels), dac: b64(shot.dac) };
  });
}

const expand6To8 = (v) => (v << 2) | (v >> 4);

function nativeRun(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'intro-native-'));
  try {
    const files = args(dir);
    // Its exit status is the program's exit code.
    const run = spawnSync(native, ['--headless', ...files.args], { stdio: ['ignore', 'ignore', 'pipe'], timeout: 60000 });
    if (run.error || run.signal) throw new Error(`${native}: ${run.error || run.signal} ${run.stderr}`);
    return files.read();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A truecolour PNG drawn here: stripes above and below the black rows
// 62-181, which the conversion reduces to the intro's palette.
function boardPng() {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xFFFFFFFF;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  const raw = Buffer.alloc(200 * (1 + 320 * 3));
  for (let y = 0; y < 200; ++y) {
    if (y >= 62 && y <= 181) continue;
    for (let x = 0; x < 320; ++x) {
      const at = y * (1 + 960) + 1 + 3 * x;
      raw[at] = (x * 255 / 319) | 0;
      raw[at + 1] = ((x + y) % 40) * 6;
      raw[at + 2] = (y * 255 / 199) | 0;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(320, 0);
  header.writeUInt32BE(200, 4);
  header[8] = 8;
  header[9] = 2;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

function nativeTextShot(extra) {
  return nativeRun((dir) => ({
    args: [...extra, '--text-shot', path.join(dir, 'end.txt')],
    read: () => fs.readFileSync(path.join(dir, 'end.txt'), 'utf8'),
  }));
}

function nativeShots(keyAfter, frames, extra = []) {
  return nativeRun((dir) => ({
    args: [...extra, '--key-after', String(keyAfter),
           ...frames.flatMap((k) => ['--shot', `${k}:${path.join(dir, `${k}.png`)}`])],
    read: () => new Map(frames.map((k) => [k, readIndexedPng(fs.readFileSync(path.join(dir, `${k}.png`)))])),
  }));
}

const cases = {
  // From file://, with every other request failed: a page that needed
  // anything beyond itself would break.
  async offline(browser) {
    const page = await browser.newPage();
    await page.setRequestInterception(true);
    const requests = [];
    let count = 0;
    page.on('request', (request) => {
      requests.push(request.url());
      if (count++ % 2 === 0) request.continue();
      else request.abort('failed');
    });
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(pageUrl);
    await waitFor(page, () => window.intro.capture() && window.intro.capture().mode === 'graphics', 20000, 'the picture');
    const first = await capture(page);
    const framesBefore = await page.evaluate(() => window.intro.frames);
    await waitFor(page, (n) => window.intro.frames > n + 20, 10000, 'more frames', framesBefore);
    const second = await capture(page);
    assert.notEqual(second.pixels, first.pixels, 'the picture moves');
    // The page's own WebAssembly comes as a data: URL, which is no request
    // to anywhere; failing it must not matter either.
    assert.deepEqual(requests.filter((url) => !url.startsWith('data:')), [pageUrl], 'nothing but the page');
    assert.deepEqual(errors, []);
  },

  // A page `intro make` wrote, from file:// with every other request
  // failed: the made picture, message and credit lines, pixel for pixel
  // and cell for cell what the native host shows with the same content.
  async made(browser) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'intro-made-'));
    try {
      fs.writeFileSync(path.join(dir, 'board.png'), boardPng());
      fs.writeFileSync(path.join(dir, 'credits.txt'), '\u2554\u2550 MY BOARD \u2557\nCall the Caf\u00e9\n   24h\n');
      const content = ['--picture', path.join(dir, 'board.png'), '--message', 'Made for the web!',
                       '--credits', path.join(dir, 'credits.txt')];
      const make = spawnSync(native, ['make', '--out', path.join(dir, 'MADE'), ...content],
                             { stdio: ['ignore', 'ignore', 'pipe'], timeout: 60000 });
      assert.equal(make.status, 0, `intro make: ${make.stderr}`);
      const madeUrl = pathToFileURL(path.join(dir, 'MADE.html')).href;
      const keyAfter = 120;
      const frames = [66, 100, 137];
      const expected = nativeShots(keyAfter, frames, content);
      for (const k of frames) {
        const page = await browser.newPage();
        await page.setRequestInterception(true);
        const requests = [];
        page.on('request', (request) => {
          requests.push(request.url());
          if (request.url().split('#')[0] === madeUrl) request.continue();
          else request.abort('failed');
        });
        const errors = [];
        page.on('pageerror', (e) => errors.push(e.message));
        page.on('console', (m) => { if (m.type() === 'warning') errors.push(m.text()); });
        await page.goto(madeUrl + `#key-after=${keyAfter}&hold-at=${k}`);
        await waitFor(page, (n) => window.intro.frames >= n, 20000, `frame ${k}`, k);
        const shot = await capture(page);
        assert.equal(shot.mode, 'graphics', `frame ${k}`);
        assert.ok(Buffer.from(shot.pixels, 'base64').equals(expected.get(k).pixels), `pixels of frame ${k}`);
        const dac = Buffer.from(Buffer.from(shot.dac, 'base64').map(expand6To8));
        assert.ok(dac.equals(expected.get(k).palette), `DAC of frame ${k}`);
        assert.deepEqual(requests.filter((url) => !url.startsWith('data:')).length, 1, 'nothing but the page');
        assert.deepEqual(errors, []);
        await page.close();
      }
      const page = await browser.newPage();
      await page.goto(madeUrl + `#key-after=${keyAfter}`);
      await waitFor(page, () => window.intro.state === 'ended', 20000, 'the end');
      const end = await capture(page);
      assert.equal(end.mode, 'text');
      assert.equal(end.text, nativeTextShot([...content, '--key-after', String(keyAfter)]));
      assert.match(end.text, /^\u2554\u2550 MY BOARD \u2557\n\nCall the Caf\u00e9\n   24h\n/);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  },

  // On the virtual clock, held at chosen frames: the native headless
  // pictures byte for byte, through the fade-in, the animation and the
  // fade-out; then the closing screen.
  async exact(browser) {
    const keyAfter = 120;
    const frames = [1, 2, 33, 65, 66, 100, 121, 150, 184];
    const expected = nativeShots(keyAfter, frames);
    for (const k of frames) {
      const page = await openPage(browser, `#key-after=${keyAfter}&hold-at=${k}`);
      await waitFor(page, (n) => window.intro.frames >= n, 20000, `frame ${k}`, k);
      assert.equal(await page.evaluate(() => window.intro.frames), k);
      assert.equal(await page.evaluate(() => window.intro.deterministic), true);
      const shot = await capture(page);
      assert.equal(shot.mode, 'graphics', `frame ${k}`);
      const want = expected.get(k);
      assert.ok(Buffer.from(shot.pixels, 'base64').equals(want.pixels), `pixels of frame ${k}`);
      const dac = Buffer.from(shot.dac, 'base64');
      assert.ok(dac.every((v) => v < 64), `6-bit DAC at frame ${k}`);
      assert.ok(Buffer.from(dac.map(expand6To8)).equals(want.palette), `DAC of frame ${k}`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
    const page = await openPage(browser, `#key-after=${keyAfter}`);
    await waitFor(page, () => window.intro.state === 'ended', 20000, 'the end');
    const end = await capture(page);
    assert.equal(end.mode, 'text');
    assert.equal(end.text, nativeTextShot(['--key-after', String(keyAfter)]));
    assert.equal(await page.evaluate(() => window.intro.exitCode), 0);
    // Held: no more frames, nothing painted again.
    const before = await page.evaluate(() => [window.intro.frames, window.intro.paints]);
    await sleep(300);
    assert.deepEqual(await page.evaluate(() => [window.intro.frames, window.intro.paints]), before);
  },

  // Real time: a key (a plain C, no Ctrl-Break) fades out to the credits;
  // the closing screen costs no painting; a second key plays it again from
  // the start screen.
  async key(browser) {
    const page = await openPage(browser);
    await waitFor(page, () => window.intro.frames > 80, 20000, 'the animation');
    await page.keyboard.press('KeyC');
    await waitFor(page, () => window.intro.state === 'ended', 10000, 'the end');
    assert.equal(await page.evaluate(() => window.intro.exitCode), 0);
    const end = await capture(page);
    assert.equal(end.text, nativeTextShot([]));
    // Drawn again only as its cursor blinks (8 refreshes on, 8 off), not at
    // every animation frame: at most one picture per phase in the page's
    // own time, and at least one. Nor does it wake between them: its timers
    // fire once a phase too.
    const [paints, t0] = await page.evaluate(() => {
      window.wakes = 0;
      const schedule = window.setTimeout;
      window.setTimeout = (fn, ...rest) => schedule((...args) => (++window.wakes, fn(...args)), ...rest);
      return [window.intro.paints, performance.now()];
    });
    await sleep(1000);
    const [paints1, wakes, t1] = await page.evaluate(() => [window.intro.paints, window.wakes, performance.now()]);
    const phases = (t1 - t0) / (8000 / 70.087);
    assert.ok(paints1 - paints <= Math.ceil(phases) + 1, `${paints1 - paints} pictures in ${phases} blink phases`);
    assert.ok(wakes <= Math.ceil(phases) + 1, `${wakes} timers in ${phases} blink phases`);
    await waitFor(page, (n) => window.intro.paints > n, 5000, 'the cursor blinking', paints);
    assert.equal(await page.evaluate(() => window.intro.state), 'ended', 'the closing screen stays');

    await page.keyboard.press('KeyA');
    await waitFor(page, () => window.intro.state === 'running', 5000, 'the replay');
    await waitFor(page, () => /^C:\\>INTRO\n/.test(window.intro.capture().text), 5000,
                  'the start screen, as the replay begins');
    await waitFor(page, () => window.intro.capture().mode === 'graphics' && window.intro.frames > 80, 20000,
                  'the animation again');
    await page.keyboard.press('Enter');
    await waitFor(page, () => window.intro.state === 'ended', 10000, 'the second end');
    assert.equal(await page.evaluate(() => window.intro.exitCode), 0);
    assert.deepEqual(page.errors, []);
  },

  // Fullscreen by the button, F11 or a double click, and out again; the
  // button is no key for the intro.
  async fullscreen(browser) {
    const page = await openPage(browser);
    await waitFor(page, () => window.intro.frames > 80, 20000, 'the animation');
    const isFullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
    await page.click('#fullscreen');
    await waitFor(page, () => document.fullscreenElement !== null, 5000, 'fullscreen by the button');
    await page.keyboard.press('F11');
    await waitFor(page, () => document.fullscreenElement === null, 5000, 'leaving fullscreen by F11');
    await page.keyboard.press('F11');
    await waitFor(page, () => document.fullscreenElement !== null, 5000, 'fullscreen by F11');
    await page.keyboard.press('F11');
    await waitFor(page, () => document.fullscreenElement === null, 5000, 'leaving fullscreen again');
    assert.equal(await page.evaluate(() => window.intro.state), 'running', 'neither the button nor F11 is a key');
    const frames = await page.evaluate(() => window.intro.frames);
    await waitFor(page, (n) => window.intro.frames > n + 70, 5000, 'the animation going on', frames);
    assert.equal(await page.evaluate(() => window.intro.capture().mode), 'graphics');
    // Escape leaves fullscreen and is no key either.
    await page.click('#fullscreen');
    await waitFor(page, () => document.fullscreenElement !== null, 5000, 'fullscreen for Escape');
    await page.keyboard.press('Escape');
    await waitFor(page, () => document.fullscreenElement === null, 5000, 'leaving fullscreen by Escape');
    await sleep(300);
    assert.equal(await page.evaluate(() => window.intro.state), 'running', 'Escape in fullscreen is no key');
    // A double click is fullscreen and no tap: the intro plays on.
    await page.mouse.click(400, 300, { clickCount: 1 });
    await page.mouse.click(400, 300, { clickCount: 2 });
    await waitFor(page, () => document.fullscreenElement !== null, 5000, 'fullscreen by a double click');
    const afterDouble = await page.evaluate(() => window.intro.frames);
    await waitFor(page, (n) => window.intro.frames > n + 70, 5000, 'the animation after a double click', afterDouble);
    assert.equal(await page.evaluate(() => window.intro.state), 'running', 'a double click is no key');
    // A single click is a key.
    await page.mouse.click(400, 300);
    await waitFor(page, () => window.intro.state === 'ended', 10000, 'the end, as a click is a key');
    assert.deepEqual(page.errors, []);
  },

  // The Fullscreen button beside the picture where the bands leave room,
  // else out of the way until the pointer moves.
  async button(browser) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(pageUrl + '#hold-at=100');
    await waitFor(page, () => window.intro.frames >= 100, 20000, 'frame 100');
    const overlap = () => page.evaluate(() => {
      const a = document.getElementById('screen').getBoundingClientRect();
      const b = document.getElementById('fullscreen').getBoundingClientRect();
      const visible = getComputedStyle(document.getElementById('fullscreen')).visibility === 'visible';
      const covers = b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom;
      return { visible, covers };
    });
    assert.deepEqual(await overlap(), { visible: false, covers: true }, 'at 4:3 hidden over the picture');
    await page.mouse.move(100, 100);
    await page.mouse.move(200, 200);
    assert.equal((await overlap()).visible, true, 'shown once the pointer moves');
    await page.setViewport({ width: 1000, height: 500 });
    await waitFor(page, () => document.getElementById('screen').width < 700, 5000, 'the wide layout');
    assert.deepEqual(await overlap(), { visible: true, covers: false }, 'beside the picture where there is room');
    assert.deepEqual(errors, []);
  },

  // Every fragment leaves the tab answering: the flat-out run yields to the
  // browser, and frames it could not reach in good time are refused.
  async answering(browser) {
    for (const fragment of ['#hold-at=0', '#hold-at=4294967295', '#key-after=4294967295', '#hold-at=252000']) {
      const page = await browser.newPage();
      const warnings = [];
      page.on('console', (m) => { if (m.type() === 'warn' || m.type() === 'warning') warnings.push(m.text()); });
      const errors = [];
      page.on('pageerror', (e) => errors.push(e.message));
      await page.goto(pageUrl + fragment);
      await waitFor(page, () => window.intro.frames > 200, 20000, `frames under ${fragment}`);
      for (let i = 0; i < 5; ++i) {
        const started = Date.now();
        const frames = await Promise.race([page.evaluate(() => window.intro.frames), sleep(1000).then(() => null)]);
        assert.notEqual(frames, null, `${fragment}: the page did not answer within a second`);
        assert.ok(Date.now() - started < 1000, fragment);
        await sleep(100);
      }
      if (fragment !== '#hold-at=252000') assert.match(warnings.join('\n'), /ignored in the URL fragment/, fragment);
      assert.deepEqual(errors, [], fragment);
      await page.close();
    }
    // A new fragment starts the run it describes.
    const page = await openPage(browser, '#key-after=100&hold-at=50');
    await waitFor(page, () => window.intro.frames === 50, 20000, 'the first hold');
    await page.evaluate(() => { location.hash = '#key-after=100&hold-at=120'; });
    await waitFor(page, () => window.intro && window.intro.frames === 120, 20000, 'the hold of the new fragment');
  },

  // Resizes before the WebAssembly is ready are taken once it is.
  async early(browser) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.evaluateOnNewDocument(() => {
      document.addEventListener('DOMContentLoaded', () => window.dispatchEvent(new Event('resize')));
    });
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                        userAgent: await browser.userAgent() });
    await page.goto(pageUrl + '#hold-at=100');
    await waitFor(page, () => window.intro.frames >= 100, 20000, 'frame 100');
    assert.equal(await page.evaluate(() => document.getElementById('screen').width), 1170);
    assert.deepEqual(errors, []);
  },

  // A tap is a key: phones have no keyboard.
  async tap(browser) {
    const page = await openPage(browser);
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                        userAgent: await browser.userAgent() });
    await waitFor(page, () => window.intro.frames > 80, 20000, 'the animation');
    await page.touchscreen.tap(200, 400);
    await waitFor(page, () => window.intro.state === 'ended', 10000, 'the end');
    assert.equal(await page.evaluate(() => window.intro.exitCode), 0);
    assert.equal((await capture(page)).text, nativeTextShot([]));
    await page.touchscreen.tap(200, 400);
    await waitFor(page, () => window.intro.state === 'running', 5000, 'the replay');
  },

  // Ctrl+C and Pause are Ctrl-Break: "^C" and exit code 255.
  async break(browser) {
    for (const press of [async (p) => {
      await p.keyboard.down('Control');
      await p.keyboard.press('KeyC');
      await p.keyboard.up('Control');
    }, async (p) => p.keyboard.press('Pause')]) {
      const page = await openPage(browser);
      await waitFor(page, () => window.intro.frames > 80, 20000, 'the animation');
      await press(page);
      await waitFor(page, () => window.intro.state === 'ended', 10000, 'the end');
      assert.equal(await page.evaluate(() => window.intro.exitCode), 255);
      const text = (await capture(page)).text;
      assert.match(text, /\^C/);
      assert.equal(text, nativeTextShot(['--break-after', '100']));
      await page.close();
    }
  },

  // Sharp and 4:3 at any size and pixel ratio: the canvas is the largest
  // 4:3 rectangle in device pixels, centred, and each source pixel's block
  // holds its exact colour (a blurred picture would lose it wherever the
  // neighbours differ).
  async layout(browser) {
    const page = await browser.newPage();
    const sizes = [{ width: 1000, height: 500, deviceScaleFactor: 2 }, { width: 640, height: 900, deviceScaleFactor: 1.5 },
                   { width: 800, height: 600, deviceScaleFactor: 1 }];
    await page.setViewport(sizes[0]);
    await page.goto(pageUrl + '#hold-at=100');
    await waitFor(page, () => window.intro.frames >= 100, 20000, 'frame 100');
    for (const size of sizes) {
      await page.setViewport(size);
      const output = [Math.round(size.width * size.deviceScaleFactor), Math.round(size.height * size.deviceScaleFactor)];
      const width = Math.min(output[0], Math.round(output[1] * 4 / 3));
      const height = Math.round(width * 3 / 4);
      await waitFor(page, (w) => document.getElementById('screen').width === w, 5000, `the canvas at ${size.width}`, width);
      const got = await page.evaluate((ratio) => {
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        const shot = window.intro.capture();
        const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let checked = 0, wrong = 0, coloured = 0;
        const [w, h] = [canvas.width, canvas.height];
        for (let sy = 0; sy < 200; sy += 2) {
          for (let sx = 0; sx < 320; sx += 3) {
            const index = shot.pixels[sy * 320 + sx];
            const want = [0, 1, 2].map((c) => { const v = shot.dac[index * 3 + c]; return (v << 2) | (v >> 4); });
            let found = false;
            for (let y = Math.floor(sy * h / 200); y < Math.ceil((sy + 1) * h / 200) && !found; ++y) {
              for (let x = Math.floor(sx * w / 320); x < Math.ceil((sx + 1) * w / 320) && !found; ++x) {
                const at = (y * w + x) * 4;
                found = pixels[at] === want[0] && pixels[at + 1] === want[1] && pixels[at + 2] === want[2] &&
                        pixels[at + 3] === 255;
              }
            }
            ++checked;
            if (want[0] !== want[2]) ++coloured;
            if (!found) ++wrong;
          }
        }
        return { width: canvas.width, height: canvas.height, box: [box.left * ratio, box.top * ratio, box.width * ratio, box.height * ratio],
                 checked, wrong, coloured };
      }, size.deviceScaleFactor);
      const where = `at ${JSON.stringify(size)}`;
      assert.deepEqual([got.width, got.height], [width, height], where);
      const expectBox = [Math.floor((output[0] - width) / 2), Math.floor((output[1] - height) / 2), width, height];
      got.box.forEach((v, i) => assert.ok(Math.abs(v - expectBox[i]) < 1, `${where}: box ${got.box} not ${expectBox}`));
      assert.ok(got.checked > 1000 && got.coloured > 100, `${where}: ${got.checked} pixels checked, ${got.coloured} coloured`);
      assert.equal(got.wrong, 0, `${where}: of ${got.checked}`);
    }
  },

  // The CRT look: every sampled pixel of the canvas is the look's formula,
  // computed here the slow way (the beam's bar seen through a box, averaged
  // over the pixel's row) from the shown picture and its DAC.
  async crt(browser) {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 720, deviceScaleFactor: 1 });
    await page.goto(pageUrl + '#hold-at=100&look=crt');
    await waitFor(page, () => window.intro.frames >= 100 && document.getElementById('screen').width === 960, 20000,
                  'frame 100');
    const got = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const shot = window.intro.capture();
      return { look: window.intro.look, width: canvas.width, height: canvas.height,
               canvas: Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data),
               pixels: Array.from(shot.pixels), dac: Array.from(shot.dac) };
    });
    assert.equal(got.look, 'crt');
    assert.deepEqual([got.width, got.height], [960, 720]);
    const gain = 2, edge = 0.25;
    const beam = (level, u) => {
      if (level <= 0) return 0;
      const peak = Math.min(1, gain * level), width = level / peak;
      return peak * Math.max(0, Math.min(u + edge / 2, width / 2) - Math.max(u - edge / 2, -width / 2)) / edge;
    };
    let checked = 0, wrong = 0;
    for (let y = 0; y < 720; y += 7) {
      for (let x = 0; x < 960; x += 37) {
        const sx = Math.floor((2 * x + 1) * 320 / (2 * 960));
        for (let c = 0; c < 3; ++c) {
          const level = (line) => expand6To8(got.dac[got.pixels[(line >> 1) * 320 + sx] * 3 + c]) / 255;
          const top = y * 400 / 720, bottom = (y + 1) * 400 / 720, samples = 400;
          let sum = 0;
          for (let i = 0; i < samples; ++i) {
            const v = top + (i + 0.5) * (bottom - top) / samples;
            for (let line = Math.max(0, Math.floor(v) - 1); line <= Math.min(399, Math.floor(v) + 1); ++line)
              sum += beam(level(line), v - (line + 0.5));
          }
          const want = 255 * Math.min(1, sum / samples), have = got.canvas[(y * 960 + x) * 4 + c];
          ++checked;
          if (Math.abs(have - want) > 1) ++wrong;
        }
      }
    }
    assert.equal(wrong, 0, `${wrong} of ${checked} channels off the formula`);
  },

  // The presentation modes in Chromium's 60 Hz animation frames: host-rate
  // (and auto, there) shows at most one refresh an animation frame, so it
  // skips about one in seven; dos-rate paints every refresh when it is due.
  // Every count is of the same 3 s, not of the page's irregular start.
  async present(browser) {
    for (const asked of ['host-rate', 'auto', 'dos-rate']) {
      const page = await openPage(browser, `#present=${asked}`);
      await waitFor(page, () => window.intro.frames > 80 && window.intro.displayHz !== null, 20000, 'the animation');
      const got = await page.evaluate(async () => {
        const before = window.intro.cadence, r0 = window.intro.retraces;
        await new Promise((resolve) => setTimeout(resolve, 3000));
        const after = window.intro.cadence;
        return { mode: window.intro.present, hz: window.intro.displayHz, retraces: window.intro.retraces - r0,
                 presented: after.presented - before.presented, skipped: after.skipped - before.skipped,
                 held: after.held.map((n, i) => n - before.held[i]) };
      });
      console.log(`${asked}: ${JSON.stringify(got)}`);
      assert.ok(got.hz > 20 && got.hz < 250, `display rate ${got.hz}`);
      const mode = asked === 'auto' ? (got.hz >= 70 ? 'dos-rate' : 'host-rate') : asked;
      assert.equal(got.mode, mode);
      assert.ok(got.retraces > 150, `${got.retraces} refreshes in 3 s`);
      if (mode === 'host-rate' && got.hz < 65) {
        assert.ok(got.skipped * 10 > got.retraces, `host-rate at ${got.hz} Hz skipped ${got.skipped} of ${got.retraces}`);
        assert.equal(got.held[3] + got.held[4], 0, 'no refresh held three animation frames');
      }
      if (mode === 'dos-rate')
        assert.ok(got.presented >= 0.9 * got.retraces, `dos-rate presented ${got.presented} of ${got.retraces}`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  },

  // A hidden page does nothing at all: no timer and no animation frame runs,
  // nothing is drawn, whether it animates at the display's rate, paints
  // each refresh from timers or shows the closing screen. Shown again, it
  // goes on, the closing screen's blink on the grid it kept before.
  async hidden(browser) {
    const period = 8000 / 70.086;  // a blink phase: 8 refreshes
    for (const [fragment, closing] of [['#present=host-rate', false], ['#present=dos-rate', false], ['', true]]) {
      const where = closing ? 'the closing screen' : fragment;
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        window.callbacks = 0;
        window.painted = [];
        const counted = (schedule) => function (fn, ...rest) {
          return schedule.call(window, function (...args) {
            ++window.callbacks;
            return fn.apply(this, args);
          }, ...rest);
        };
        window.setTimeout = counted(window.setTimeout);
        window.setInterval = counted(window.setInterval);
        window.requestAnimationFrame = counted(window.requestAnimationFrame);
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (...args) {
          window.painted.push(performance.now());
          return put.apply(this, args);
        };
      });
      await page.goto(pageUrl + fragment);
      await waitFor(page, () => window.intro.frames > 80 && window.intro.displayHz !== null, 20000, 'the animation');
      if (closing) {
        await page.keyboard.press('Space');
        await waitFor(page, () => window.intro.state === 'ended', 10000, 'the end');
        await sleep(600);
      }
      const before = await page.evaluate(() => window.painted.slice());
      const other = await browser.newPage();
      await other.bringToFront();
      await waitFor(page, () => document.hidden, 5000, 'the page hidden');
      const snapshot = () => page.evaluate(() => [window.callbacks, window.painted.length, window.intro.retraces]);
      const hidden = await snapshot();
      await sleep(1000);
      assert.deepEqual(await snapshot(), hidden, `${where}: callbacks, paints and retraces while hidden`);
      await page.bringToFront();
      await other.close();
      if (closing) {
        const shownAt = await page.evaluate(() => performance.now());
        await sleep(1000);
        const after = (await page.evaluate(() => window.painted.slice())).filter((t) => t > shownAt);
        assert.ok(after.length >= 6, `${where}: ${after.length} blinks in the second after showing`);
        // Timers may be late under load, the reference blink too; half a
        // phase off would be the wrong phase. The first after showing may
        // be at once (a phase that fell due while hidden).
        const reference = before[before.length - 1];
        for (const t of after.slice(1)) {
          const offset = ((t - reference) % period + 1.5 * period) % period - period / 2;
          assert.ok(Math.abs(offset) < 40, `${where}: a blink ${offset.toFixed(1)} ms off the grid it kept before`);
        }
      } else {
        const retraces = hidden[2];
        await waitFor(page, (n) => window.intro.retraces > n + 35, 5000, `${where}: going on`, retraces);
      }
      assert.equal(await page.evaluate(() => window.intro.state), closing ? 'ended' : 'running', where);
      await page.close();
    }
  },

  // 70 retraces a second of real time, measured with the page's own clock
  // at both ends, so that the test's own scheduling does not count.
  async rate(browser) {
    const page = await openPage(browser);
    await waitFor(page, () => window.intro.frames > 80, 20000, 'the animation');
    const rate = await page.evaluate(async () => {
      const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
      await frame();
      const r0 = window.intro.retraces, t0 = performance.now();
      await new Promise((resolve) => setTimeout(resolve, 5000));
      await frame();
      const r1 = window.intro.retraces, t1 = performance.now();
      return (r1 - r0) / ((t1 - t0) / 1000);
    });
    console.log(`retraces per second: ${rate.toFixed(2)}`);
    assert.ok(Math.abs(rate - 70.086) <= 2, `retraces per second: ${rate}`);
  },
};

(async () => {
  const name = process.argv[2];
  if (!cases[name]) throw new Error(`usage: page_test.js ${Object.keys(cases).join('|')}`);
  const { browser, close } = await launch();
  // Well inside CTest's timeout, so that the browser never outlives the test.
  const watchdog = setTimeout(() => {
    console.error(`${name}: no result after 150 s`);
    browser.process()?.kill('SIGKILL');
    close().finally(() => process.exit(1));
  }, 150000);
  try {
    await cases[name](browser);
  } finally {
    clearTimeout(watchdog);
    await close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

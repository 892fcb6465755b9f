// The maker page (maker.html) from file://, offline, in Chromium or
// Firefox: node maker_page_test.js BROWSER CASE. MAKER_PAGE is the built
// page, INTRO_NATIVE the native intro whose `intro make` output and
// headless pictures the page must match.
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');
const { launch, waitFor } = require('./browser.js');
const { readIndexedPng } = require('./indexed_png.js');

const pageUrl = pathToFileURL(process.env.MAKER_PAGE).href;
const native = process.env.INTRO_NATIVE;

// --- Pictures, written here ---------------------------------------------

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}
function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  body.copy(out, 4);
  out.writeUInt32BE(crc(body), 8 + data.length);
  return out;
}

// A PNG of colour type `type` and bit depth `depth`, interlaced or not,
// each pixel's samples at that depth from sample(x, y); `extra` chunks
// (PLTE, tRNS) before the data.
function encodePng({ type, depth, interlace = false, extra = [] }, sample) {
  const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 }[type];
  const passes = interlace ? [[0, 0, 8, 8], [4, 0, 8, 8], [0, 4, 4, 8], [2, 0, 4, 4], [0, 2, 2, 4], [1, 0, 2, 2], [0, 1, 1, 2]]
                           : [[0, 0, 1, 1]];
  const parts = [];
  for (const [x0, y0, dx, dy] of passes) {
    const columns = Math.ceil((320 - x0) / dx), rows = Math.ceil((200 - y0) / dy);
    if (columns <= 0 || rows <= 0) continue;
    const rowBytes = Math.ceil(columns * channels * depth / 8);
    for (let r = 0; r < rows; ++r) {
      const row = Buffer.alloc(1 + rowBytes);
      let bit = 0;
      for (let c = 0; c < columns; ++c)
        for (const v of sample(x0 + c * dx, y0 + r * dy)) {
          if (depth === 16) row.writeUInt16BE(v, 1 + bit / 8);
          else if (depth === 8) row[1 + bit / 8] = v;
          else row[1 + (bit >> 3)] |= v << (8 - depth - (bit & 7));
          bit += depth;
        }
      parts.push(row);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(320, 0);
  header.writeUInt32BE(200, 4);
  header[8] = depth;
  header[9] = type;
  header[12] = interlace ? 1 : 0;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]), chunk('IHDR', header),
                        ...extra.map(([t, data]) => chunk(t, data)),
                        chunk('IDAT', zlib.deflateSync(Buffer.concat(parts))), chunk('IEND', Buffer.alloc(0))]);
}

// An 8-bit PNG, truecolour (channels 3) or with alpha (4), of pixel(x, y).
function png(channels, pixel) {
  return encodePng({ type: channels === 4 ? 6 : 2, depth: 8 }, (x, y) => pixel(x, y).slice(0, channels));
}

const inBand = (y) => y >= 62 && y <= 181;
// Gradients above and below the band, far more than 229 colours.
const stripes = (x, y) => (inBand(y) ? [0, 0, 0, 255]
                                     : [(x * 255 / 319) | 0, ((x + y) % 40) * 6, (y * 255 / 199) | 0, 255]);

// An 8-bit PCX of 64 colours on the full 0-255 scale (a paint program's),
// so that it is converted, not embedded as it is.
function pcx() {
  const header = Buffer.alloc(128);
  header[0] = 10; header[1] = 5; header[2] = 1; header[3] = 8;
  header.writeUInt16LE(319, 8);
  header.writeUInt16LE(199, 10);
  header[65] = 1;
  header.writeUInt16LE(320, 66);
  const data = [];
  for (let y = 0; y < 200; ++y)
    for (let x = 0; x < 320; ++x) {
      const v = inBand(y) ? 0 : 1 + ((x >> 3) + (y >> 2)) % 63;
      if (v >= 192) data.push(0xC1);
      data.push(v);
    }
  const palette = Buffer.alloc(769);
  palette[0] = 12;
  for (let i = 1; i < 64; ++i) palette.set([i * 4 + 3, 255 - i * 3, (i * 37) & 255], 1 + 3 * i);
  return Buffer.concat([header, Buffer.from(data), palette]);
}

// --- The native intro ----------------------------------------------------

function tempDir(prefix) { return fs.mkdtempSync(path.join(os.tmpdir(), prefix)); }

function contentArgs(dir, content) {
  fs.writeFileSync(path.join(dir, content.pictureName), content.picture);
  fs.writeFileSync(path.join(dir, 'credits.txt'), content.credits.join('\n'));
  return ['--picture', path.join(dir, content.pictureName), `--message=${content.message}`,
          '--credits', path.join(dir, 'credits.txt')];
}

// What `intro make` writes, or its one-line refusal.
function introMake(content) {
  const dir = tempDir('intro-maker-');
  try {
    const run = spawnSync(native, ['make', '--out', path.join(dir, 'BOARD'), ...contentArgs(dir, content)],
                          { encoding: 'latin1', timeout: 60000 });
    if (run.status !== 0) return { refused: run.stderr };
    return { said: run.stderr, com: fs.readFileSync(path.join(dir, 'BOARD.COM')), html: fs.readFileSync(path.join(dir, 'BOARD.html')) };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

function nativeShots(content, keyAfter, frames) {
  const dir = tempDir('intro-maker-shots-');
  try {
    const args = [...contentArgs(dir, content), '--headless', '--key-after', String(keyAfter),
                  ...frames.flatMap((k) => ['--shot', `${k}:${path.join(dir, `${k}.png`)}`])];
    const run = spawnSync(native, args, { stdio: ['ignore', 'ignore', 'pipe'], timeout: 60000 });
    assert.equal(run.status, 0, `${native} --headless: ${run.stderr}`);
    return new Map(frames.map((k) => [k, readIndexedPng(fs.readFileSync(path.join(dir, `${k}.png`)))]));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// --- The page -------------------------------------------------------------

// The page from file:// with every other request failed: only the page
// itself and the blobs it makes are fetched.
async function openMaker(browser, fragment = '') {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url.split('#')[0] === pageUrl || /^(blob|data):/.test(url)) return request.continue();
    errors.push(`fetched ${url}`);
    return request.abort('failed');
  });
  await page.goto(pageUrl + fragment);
  await waitFor(page, () => window.maker && window.maker.ready, 20000, 'the maker page');
  return page;
}

// Sets the picture through the file input, as a user picks one.
async function pickPicture(page, dir, content) {
  const file = path.join(dir, content.pictureName);
  fs.writeFileSync(file, content.picture);
  const input = await page.$('#picture');
  await input.uploadFile(file);
  await page.waitForFunction((name) => document.getElementById('picture-check').textContent.startsWith(name),
                             { timeout: 20000, polling: 50 }, content.pictureName);
}

// Types into a field after emptying it, key by key.
async function typeInto(page, selector, text) {
  await page.$eval(selector, (field) => { field.value = ''; field.dispatchEvent(new Event('input')); });
  await page.focus(selector);
  await page.keyboard.type(text);
}

// Clicks the palette's button for `character`, the row last edited taking it.
async function paletteClick(page, character) {
  const buttons = await page.$$('#palette button');
  for (const button of buttons)
    if (await button.evaluate((b, c) => b.textContent === c, character)) return button.click();
  throw new Error(`no palette button for ${character}`);
}

async function fill(page, dir, content) {
  await pickPicture(page, dir, content);
  await typeInto(page, '#message', content.message);
  for (let i = 0; i < 3; ++i) {
    const line = content.credits[i] || '';
    // Box drawing from the palette, the rest typed.
    await typeInto(page, `#credit${i + 1}`, '');
    for (const part of line.split(/([\u2500-\u257F])/u).filter((s) => s)) {
      if (/^[\u2500-\u257F]$/u.test(part)) await paletteClick(page, part);
      else await page.keyboard.type(part);
    }
  }
  assert.deepEqual(await page.$$eval('.credit', (fields) => fields.map((f) => f.value)),
                   [0, 1, 2].map((i) => content.credits[i] || ''));
}

// What the two download buttons hand the browser, read back from their
// blobs.
async function downloads(page) {
  await page.evaluate(() => {
    window.taken = [];
    HTMLAnchorElement.prototype.click = function () { window.taken.push({ name: this.download, url: this.href }); };
  });
  await page.click('#download-com');
  await page.click('#download-html');
  const files = await page.evaluate(() => Promise.all(window.taken.map((d) => fetch(d.url).then((r) => r.arrayBuffer())
    .then((buffer) => {
      let s = '';
      const bytes = new Uint8Array(buffer);
      for (let i = 0; i < bytes.length; i += 4096) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
      return { name: d.name, bytes: btoa(s) };
    }))));
  return Object.fromEntries(files.map((f) => [f.name, Buffer.from(f.bytes, 'base64')]));
}

const credits = ['\u2554\u2550\u2550 THE BOARD \u2550\u2550\u2557', 'Call the Caf\u00e9 at 555-0100', '   24h, 2400-33600'];

async function sameBytes(browser, content) {
  const want = introMake(content);
  assert.ok(want.com, `intro make refused: ${want.refused}`);
  const dir = tempDir('intro-maker-page-');
  try {
    const page = await openMaker(browser);
    await fill(page, dir, content);
    // What intro make says of a converted PCX, else that it took the picture.
    const notice = want.said.split('\n').find((line) => / converted, /.test(line));
    assert.equal(await page.$eval('#picture-check', (e) => e.textContent),
                 notice ? notice.replace(/^intro make: .*\//, '') : `${content.pictureName}: accepted`);
    await waitFor(page, () => !document.getElementById('download-com').disabled, 10000, 'the downloads');
    const got = await downloads(page);
    assert.deepEqual(Object.keys(got).sort(), ['BOARD.COM', 'BOARD.html']);
    assert.ok(got['BOARD.COM'].equals(want.com), `BOARD.COM: ${got['BOARD.COM'].length} bytes, intro make ${want.com.length}`);
    assert.ok(got['BOARD.html'].equals(want.html), `BOARD.html: ${got['BOARD.html'].length} bytes, intro make ${want.html.length}`);
    assert.deepEqual(page.errors, []);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The check's words as intro make's one line, without "intro make: " and
// the file's folder.
function refusal(content) {
  const made = introMake(content);
  assert.ok(made.refused, 'intro make accepted it');
  return made.refused.trim().replace(/^intro make: /, '').replace(/^.*\//, '');
}

const cases = {
  // An 8-bit truecolour PNG reduced to the palette.
  async png(browser) {
    await sameBytes(browser, { pictureName: 'board.png', picture: png(3, stripes),
                               message: 'Call THE BOARD today!', credits });
  },

  // A PNG with partial transparency, laid over black as intro make does.
  async alpha(browser) {
    const picture = png(4, (x, y) => (inBand(y) ? [0, 0, 0, 0] : [200, (x * 7) & 255, y, (x * 255 / 319) | 0]));
    await sameBytes(browser, { pictureName: 'glass.png', picture, message: 'See-through', credits: credits.slice(0, 1) });
  },

  // Every other kind of PNG: palette with transparency, grey of 4 bits,
  // grey with alpha, 16-bit truecolour with alpha interlaced, truecolour
  // with a transparent colour; each as libpng decodes it.
  async kinds(browser) {
    const band = (x, y, v) => (inBand(y) ? 0 : v);
    const palette = Buffer.alloc(3 * 200), alphas = Buffer.alloc(100);
    for (let i = 1; i < 200; ++i) palette.set([(i * 5) & 255, 255 - i, (i * 13) & 255], 3 * i);
    for (let i = 0; i < 100; ++i) alphas[i] = i === 0 ? 255 : (i * 7) & 255;
    const red = Buffer.from([0, 200, 0, 10, 0, 20]);
    const kinds = [
      ['palette.png', encodePng({ type: 3, depth: 8, extra: [['PLTE', palette], ['tRNS', alphas]] },
                                (x, y) => [band(x, y, ((x >> 2) + y) % 200)])],
      ['grey4.png', encodePng({ type: 0, depth: 4 }, (x, y) => [band(x, y, (x + y) & 15)])],
      ['greyalpha.png', encodePng({ type: 4, depth: 8 }, (x, y) => [band(x, y, x & 255), inBand(y) ? 0 : y])],
      ['deep.png', encodePng({ type: 6, depth: 16, interlace: true },
                             (x, y) => (inBand(y) ? [0, 0, 0, 0] : [x * 204, y * 327, (x * y) & 0xFFFF, 65535 - x * 99]))],
      ['keyed.png', encodePng({ type: 2, depth: 8, extra: [['tRNS', red]] },
                              (x, y) => (inBand(y) ? [0, 0, 0] : (x + y) % 7 ? [x & 255, y, 90] : [200, 10, 20]))],
    ];
    for (const [pictureName, picture] of kinds)
      await sameBytes(browser, { pictureName, picture, message: pictureName, credits: credits.slice(1) });
  },

  // A paint program's PCX, converted.
  async pcx(browser) {
    await sameBytes(browser, { pictureName: 'paint.pcx', picture: pcx(), message: 'A PCX board', credits });
  },

  // Refusals shown at once beside their fields, worded as intro make
  // words them; nothing to download while one stands.
  async refusals(browser) {
    const bad = { pictureName: 'band.png', credits, message: 'fine',
                  picture: png(3, (x, y) => (y === 70 && x === 12 ? [90, 90, 90] : stripes(x, y))) };
    const long = 'x'.repeat(256);
    const dir = tempDir('intro-maker-page-');
    try {
      const page = await openMaker(browser);
      await pickPicture(page, dir, bad);
      const pictureCheck = await page.$eval('#picture-check', (e) => e.textContent);
      assert.equal(pictureCheck, refusal(bad));
      assert.match(pictureCheck, /row 70, column 12/);
      assert.equal(await page.$eval('#picture', (e) => e.getAttribute('aria-invalid')), 'true');
      assert.equal(await page.$eval('#download-com', (e) => e.disabled), true);

      await typeInto(page, '#message', long);
      const messageCheck = await page.$eval('#message-check', (e) => e.textContent);
      assert.equal(messageCheck, refusal({ ...bad, picture: png(3, stripes), message: long }));
      assert.match(messageCheck, /256 characters, at most 255/);
      // Both stand at once.
      assert.equal(await page.$eval('#picture-check', (e) => e.textContent), pictureCheck);

      await typeInto(page, '#credit2', 'tab\there');
      const creditCheck = await page.$eval('#credit2-check', (e) => e.textContent);
      assert.match(creditCheck, /^credits: line 2, column 4: /);
      assert.equal(await page.$eval('#credit2', (e) => e.getAttribute('aria-invalid')), 'true');
      assert.equal(await page.$eval('#download-html', (e) => e.disabled), true);

      // Mended, the downloads come back.
      await typeInto(page, '#message', 'fine');
      await typeInto(page, '#credit2', 'fine');
      await page.click('#built-in-picture');
      await waitFor(page, () => !document.getElementById('download-com').disabled, 10000, 'the downloads');
      assert.deepEqual(page.errors, []);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  },

  // A picture dropped on the page is taken as a picked one (the rows set
  // as a paste would).
  async drop(browser) {
    const content = { pictureName: 'dropped.pcx', picture: pcx(), message: 'Dropped', credits };
    const want = introMake(content);
    const page = await openMaker(browser);
    await typeInto(page, '#message', content.message);
    await page.$$eval('.credit', (fields, lines) => fields.forEach((f, i) => {
      f.value = lines[i];
      f.dispatchEvent(new Event('input'));
    }), credits);
    await page.evaluate((name, bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], name));
      document.getElementById('drop').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));
    }, content.pictureName, content.picture.toString('base64'));
    await page.waitForFunction((name) => document.getElementById('picture-check').textContent.startsWith(name),
                               { timeout: 20000, polling: 50 }, content.pictureName);
    const got = await downloads(page);
    assert.ok(got['BOARD.COM'].equals(want.com), 'BOARD.COM');
    assert.ok(got['BOARD.html'].equals(want.html), 'BOARD.html');
    assert.deepEqual(page.errors, []);
  },

  // By keyboard alone: every field labelled; Tab reaches the palette as one
  // stop, the arrow keys move in it and Enter puts its character into the
  // row last edited, at the cursor.
  async keyboard(browser) {
    const page = await openMaker(browser);
    const unlabelled = await page.$$eval('input, textarea', (fields) => fields
      .filter((f) => !document.querySelector(`label[for="${f.id}"]`) || !f.getAttribute('aria-describedby'))
      .map((f) => f.id || f.type));
    assert.deepEqual(unlabelled, []);
    await typeInto(page, '#credit3', 'ab');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.parentElement.id), 'palette');
    const first = await page.evaluate(() => document.activeElement.textContent);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    const chosen = await page.evaluate(() => document.activeElement.textContent);
    assert.notEqual(chosen, first);
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#credit3', (f) => f.value), `a${chosen}b`);
    // One tab stop: Tab leaves the palette for the next field.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'name');
    assert.deepEqual(page.errors, []);
  },

  // The preview is the made page itself: held at frames of the animation,
  // the headless host's pictures byte for byte.
  async preview(browser) {
    const content = { pictureName: 'board.png', picture: png(3, stripes), message: 'Previewed', credits };
    const keyAfter = 120;
    const frames = [66, 100];
    const expected = nativeShots(content, keyAfter, frames);
    const dir = tempDir('intro-maker-page-');
    try {
      for (const k of frames) {
        const page = await openMaker(browser, `#key-after=${keyAfter}&hold-at=${k}`);
        await fill(page, dir, content);
        // The preview of everything typed, loaded.
        await waitFor(page, () => window.maker.settled, 20000, 'the preview');
        const frame = page.frames().find((f) => f !== page.mainFrame());
        await waitFor(frame, (n) => window.intro.frames >= n, 20000, `frame ${k}`, k);
        const shot = await frame.evaluate(() => {
          const s = window.intro.capture();
          const b64 = (bytes) => {
            let t = '';
            for (let i = 0; i < bytes.length; i += 4096) t += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
            return btoa(t);
          };
          return { mode: s.mode, pixels: s.pixels && b64(s.pixels), dac: s.dac && b64(s.dac) };
        });
        assert.equal(shot.mode, 'graphics', `frame ${k}`);
        assert.ok(Buffer.from(shot.pixels, 'base64').equals(expected.get(k).pixels), `pixels of frame ${k}`);
        const dac = Buffer.from(Buffer.from(shot.dac, 'base64').map((v) => (v << 2) | (v >> 4)));
        assert.ok(dac.equals(expected.get(k).palette), `DAC of frame ${k}`);
        assert.deepEqual(page.errors, []);
        await page.close();
      }
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  },
};

async function main() {
  const [browserName, name] = process.argv.slice(2);
  if (!cases[name] || !['chromium', 'firefox'].includes(browserName)) {
    throw new Error(`usage: maker_page_test.js chromium|firefox ${Object.keys(cases).join('|')}`);
  }
  const { browser, close } = await launch(browserName);
  try {
    await cases[name](browser);
  } finally {
    await close();
  }
}

main().then(() => process.exit(0), (e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});

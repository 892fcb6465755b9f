// Where a page's CPU goes in headless Chromium: the CPU time of each of
// Chromium's processes over a measurement, summed by process type (the
// browser, the renderers, the GPU process, utilities), for the intro page
// animating and on its closing screen and for small pages that each try one
// way of putting a changing picture on the screen, measured in turns.
//   NODE_PATH=build/tests/hosts/web/node_modules node bench/web_process_split.js build/web/intro.html [WIDTHxHEIGHT] [ROUNDS] [SECONDS] [NAME...]
// NAME picks pages by name (default: all); "intro" and "closing" are the page,
// "intro@FILE" and "closing@FILE" another build of it, for side-by-side runs.
'use strict';
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch, waitFor } = require('../tests/hosts/web/browser.js');
const { ticksPerSecond, processTree } = require('./chromium_processes.js');

// Own ticks only: a parent's share of reaped children would count a closed
// page's renderer again.
function processes(root) {
  return new Map([...processTree(root)].map(([pid, { type, ownTicks }]) => [pid, { type, ticks: ownTicks }]));
}

// CPU per process type over `seconds`, of processes alive at both ends.
async function measure(root, seconds) {
  const before = processes(root);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = processes(root);
  const split = {};
  for (const [pid, { type, ticks }] of after) {
    if (before.has(pid)) split[type] = (split[type] || 0) + (ticks - before.get(pid).ticks) / ticksPerSecond / seconds;
  }
  return split;
}

// Pages that each animate a 320x200 picture (its band of rows 62-181 moving)
// one way, at every animation frame.
const frameLoop = (body) => `<body style="margin:0;background:#000;overflow:hidden">${body}</body>`;
const makeBand = `
    const band = new Uint32Array(320 * 120);
    let n = 0;
    function fillBand() {
      for (let i = 0; i < band.length; ++i) band[i] = 0xff000000 | (((i + n) & 0x3f) << 10);
      ++n;
    }`;
// Each animation frame, the band scaled to 800x360 at device pixels (2.5 by
// 3, nearest) and put on `context` at row `top`.
const putScaledBand = (top) => `
    const image = new ImageData(800, 360);
    const pixels = new Uint32Array(image.data.buffer);
    requestAnimationFrame(function frame() {
      fillBand();
      for (let y = 0; y < 360; ++y) for (let x = 0; x < 800; ++x) pixels[y * 800 + x] = band[((y / 3) | 0) * 320 + ((x / 2.5) | 0)];
      context.putImageData(image, 0, ${top});
      requestAnimationFrame(frame);
    });`;
// The cursor on `context` at (x, y), shown and hidden from a timer, 8.75
// changes a second.
const blinkRect = (x, y) => `
    let on = false;
    setInterval(() => { on = !on; context.fillStyle = on ? '#aaa' : '#000'; context.fillRect(${x}, ${y}, 18, 4); }, 114);`;
// An APNG of `colours.length` flat frames, each `num`/`den` s, looping.
const apngSource = `
    function animatedPng(w, h, colours, num, den) {
      const table = [];
      for (let n = 0; n < 256; ++n) { let c = n; for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1; table.push(c >>> 0); }
      const crc = (b) => { let c = 0xFFFFFFFF; for (const x of b) c = table[(c ^ x) & 255] ^ (c >>> 8); return (c ^ 0xFFFFFFFF) >>> 0; };
      const u32 = (v) => [v >>> 24, (v >>> 16) & 255, (v >>> 8) & 255, v & 255];
      const u16 = (v) => [v >>> 8, v & 255];
      const chunk = (type, data) => { const body = [...type].map((c) => c.charCodeAt(0)).concat(data); return [...u32(data.length), ...body, ...u32(crc(body))]; };
      const zlib = (raw) => { let a = 1, b = 0; for (const x of raw) { a = (a + x) % 65521; b = (b + a) % 65521; }
        return [0x78, 1, 1, ...u16(raw.length).reverse(), ...u16(~raw.length & 0xffff).reverse(), ...raw, ...u32(((b << 16) | a) >>> 0)]; };
      const frame = (c) => { const raw = []; for (let y = 0; y < h; ++y) { raw.push(0); for (let x = 0; x < w; ++x) raw.push((c >>> 16) & 255, (c >>> 8) & 255, c & 255); } return zlib(raw); };
      let out = [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, ...chunk('IHDR', [...u32(w), ...u32(h), 8, 2, 0, 0, 0]),
                 ...chunk('acTL', [...u32(colours.length), ...u32(0)])];
      let seq = 0;
      colours.forEach((c, i) => {
        out = out.concat(chunk('fcTL', [...u32(seq++), ...u32(w), ...u32(h), ...u32(0), ...u32(0), ...u16(num), ...u16(den), 0, 0]));
        out = out.concat(i === 0 ? chunk('IDAT', frame(c)) : chunk('fdAT', [...u32(seq++), ...frame(c)]));
      });
      out = out.concat(chunk('IEND', []));
      return URL.createObjectURL(new Blob([new Uint8Array(out)], { type: 'image/png' }));
    }`;
const pages = {
  'empty loop': frameLoop(`<script>requestAnimationFrame(function frame() { requestAnimationFrame(frame); });</script>`),
  // Today's way: the picture at device pixels, the band put each frame.
  'device canvas, band put': frameLoop(`<canvas width="800" height="600"></canvas><script>${makeBand}
    const context = document.querySelector('canvas').getContext('2d');
    ${putScaledBand(186)}</script>`),
  // 320x200 canvas scaled by the compositor, pixelated.
  'source canvas, pixelated': frameLoop(`<canvas width="320" height="200" style="width:800px;height:600px;image-rendering:pixelated"></canvas><script>${makeBand}
    const context = document.querySelector('canvas').getContext('2d');
    const image = new ImageData(new Uint8ClampedArray(band.buffer), 320, 120);
    requestAnimationFrame(function frame() {
      fillBand();
      context.putImageData(image, 0, 62);
      requestAnimationFrame(frame);
    });</script>`),
  // Prescaled by 3 (960x600) and filtered down by the compositor.
  'prescaled canvas, smooth': frameLoop(`<canvas width="960" height="600" style="width:800px;height:600px"></canvas><script>${makeBand}
    const context = document.querySelector('canvas').getContext('2d');
    const image = context.createImageData(960, 360);
    const pixels = new Uint32Array(image.data.buffer);
    requestAnimationFrame(function frame() {
      fillBand();
      for (let y = 0; y < 360; ++y) for (let x = 0; x < 960; ++x) pixels[y * 960 + x] = band[((y / 3) | 0) * 320 + ((x / 3) | 0)];
      context.putImageData(image, 0, 186);
      requestAnimationFrame(frame);
    });</script>`),
  // The same, on an opaque canvas: the compositor need not blend it.
  'device canvas, opaque': frameLoop(`<canvas width="800" height="600"></canvas><script>${makeBand}
    const context = document.querySelector('canvas').getContext('2d', { alpha: false });
    ${putScaledBand(186)}</script>`),
  'device canvas, desynchronized': frameLoop(`<canvas width="800" height="600"></canvas><script>${makeBand}
    const context = document.querySelector('canvas').getContext('2d', { alpha: false, desynchronized: true });
    ${putScaledBand(186)}</script>`),
  // A cursor-sized blink from a timer, 8.75 changes a second: on the whole
  // canvas, on a canvas of its own over it, and as an element shown and hidden.
  'blink on the canvas': frameLoop(`<canvas width="800" height="600"></canvas><script>
    const context = document.querySelector('canvas').getContext('2d');
    ${blinkRect(10, 580)}</script>`),
  'blink on a small canvas': frameLoop(`<canvas width="800" height="600" style="position:absolute"></canvas>
    <canvas id="c" width="18" height="4" style="position:absolute;left:10px;top:580px"></canvas><script>
    const context = document.getElementById('c').getContext('2d');
    ${blinkRect(0, 0)}</script>`),
  'blink as visibility': frameLoop(`<canvas width="800" height="600" style="position:absolute"></canvas>
    <canvas id="c" width="18" height="4" style="position:absolute;left:10px;top:580px"></canvas><script>
    const cursor = document.getElementById('c');
    cursor.getContext('2d').fillStyle = '#aaa';
    cursor.getContext('2d').fillRect(0, 0, 18, 4);
    let on = false;
    setInterval(() => { on = !on; cursor.style.visibility = on ? 'visible' : 'hidden'; }, 114);</script>`),
  'timer only': frameLoop(`<canvas width="800" height="600"></canvas><script>
    let on = false;
    setInterval(() => { on = !on; }, 114);</script>`),
  'blink as css steps': frameLoop(`<style>@keyframes b { 50% { visibility: hidden; } }</style>
    <canvas width="800" height="600" style="position:absolute"></canvas>
    <div style="position:absolute;left:10px;top:580px;width:18px;height:4px;background:#aaa;animation:b 228ms steps(1) infinite"></div>`),
  // An animated PNG of the blink's two phases: the image's own animation.
  'blink as animated png': frameLoop(`<canvas width="800" height="600" style="position:absolute"></canvas>
    <img id="c" style="position:absolute;left:10px;top:580px"><script>${apngSource}
    document.getElementById('c').src = animatedPng(18, 4, [0xffaaaaaa, 0xff000000], 4000, 35043);</script>`),
  'blink as opacity steps': frameLoop(`<style>@keyframes b { 50% { opacity: 0; } }</style>
    <canvas width="800" height="600" style="position:absolute"></canvas>
    <div style="position:absolute;left:10px;top:580px;width:18px;height:4px;background:#aaa;will-change:opacity;animation:b 228ms steps(1) infinite"></div>`),
  'blink on a desynchronized canvas': frameLoop(`<canvas width="800" height="600"></canvas><script>
    const context = document.querySelector('canvas').getContext('2d', { alpha: false, desynchronized: true });
    ${blinkRect(10, 580)}</script>`),
  'blink on a small desynchronized canvas': frameLoop(`<canvas width="800" height="600" style="position:absolute"></canvas>
    <canvas id="c" width="18" height="4" style="position:absolute;left:10px;top:580px"></canvas><script>
    const context = document.getElementById('c').getContext('2d', { alpha: false, desynchronized: true });
    ${blinkRect(0, 0)}</script>`),
  'blink as layer opacity': frameLoop(`<canvas width="800" height="600" style="position:absolute"></canvas>
    <div id="c" style="position:absolute;left:10px;top:580px;width:18px;height:4px;background:#aaa;will-change:opacity"></div><script>
    const cursor = document.getElementById('c');
    let on = false;
    setInterval(() => { on = !on; cursor.style.opacity = on ? '1' : '0'; }, 114);</script>`),
  'idle canvas': frameLoop(`<canvas width="800" height="600"></canvas>`),
  // The band on a canvas of its own over a static one: less to upload and
  // composite each frame.
  'band canvas over a static one': frameLoop(`<canvas width="800" height="600" style="position:absolute"></canvas>
    <canvas id="band" width="800" height="360" style="position:absolute;top:186px"></canvas><script>${makeBand}
    const context = document.getElementById('band').getContext('2d', { alpha: false, desynchronized: true });
    ${putScaledBand(0)}</script>`),
  // The desynchronized band put from a worker: the canvas handed to it as
  // an OffscreenCanvas, the frames the worker's own, the page's main thread
  // idle. And the blink so.
  'device canvas in a worker': frameLoop(`<canvas width="800" height="600"></canvas><script>
    const worker = new Worker(URL.createObjectURL(new Blob([\`${makeBand}
      onmessage = (e) => {
        const context = e.data.getContext('2d', { alpha: false, desynchronized: true });
        ${putScaledBand(186)}
      };\`])));
    const canvas = document.querySelector('canvas').transferControlToOffscreen();
    worker.postMessage(canvas, [canvas]);</script>`),
  'blink in a worker': frameLoop(`<canvas width="800" height="600"></canvas><script>
    const worker = new Worker(URL.createObjectURL(new Blob([\`
      onmessage = (e) => {
        const context = e.data.getContext('2d', { alpha: false, desynchronized: true });
        ${blinkRect(10, 580)}
      };\`])));
    const canvas = document.querySelector('canvas').transferControlToOffscreen();
    worker.postMessage(canvas, [canvas]);</script>`),
  // WebGL: the band as a texture, drawn by a fragment shader at device pixels.
  'webgl texture': frameLoop(`<canvas width="800" height="600"></canvas><script>${makeBand}
    const gl = document.querySelector('canvas').getContext('webgl', { antialias: false, alpha: false, preserveDrawingBuffer: false });
    const vs = gl.createShader(gl.VERTEX_SHADER);
    gl.shaderSource(vs, 'attribute vec2 p; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }');
    gl.compileShader(vs);
    const fs = gl.createShader(gl.FRAGMENT_SHADER);
    gl.shaderSource(fs, 'precision mediump float; varying vec2 uv; uniform sampler2D t; void main() { gl_FragColor = texture2D(t, uv); }');
    gl.compileShader(fs);
    const program = gl.createProgram();
    gl.attachShader(program, vs); gl.attachShader(program, fs); gl.linkProgram(program); gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
    gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 320, 200, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    const bytes = new Uint8Array(band.buffer);
    requestAnimationFrame(function frame() {
      fillBand();
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 62, 320, 120, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      requestAnimationFrame(frame);
    });</script>`),
};

const pct = (x) => `${(100 * x).toFixed(1)}`;

(async () => {
  const file = path.resolve(process.argv[2] || 'build/web/intro.html');
  const [width, height] = (process.argv[3] || '800x600').split('x').map(Number);
  const rounds = Number(process.argv[4] || 2);
  const seconds = Number(process.argv[5] || 8);
  const all = ['intro', 'closing', ...Object.keys(pages)];
  const names = process.argv.length > 6 ? process.argv.slice(6) : all;
  const pageOf = (name) => /^(intro|closing)(@|$)/.test(name) ? path.resolve(name.split('@')[1] || file) : null;
  for (const name of names) if (!pageOf(name) && !all.includes(name)) throw new Error(`no page "${name}": ${all.join(', ')}`);
  const { browser, close } = await launch();
  const figures = new Map(names.map((name) => [name, []]));
  try {
    const root = browser.process().pid;
    for (let round = 0; round < rounds; ++round) {
      for (const name of names) {
        const page = await browser.newPage();
        await page.setViewport({ width, height });
        if (pageOf(name)) {
          await page.goto(pathToFileURL(pageOf(name)).href);
          await waitFor(page, () => window.intro.frames > 100, 30000, 'the animation');
          if (name.startsWith('closing')) {
            await page.keyboard.press('Space');
            await waitFor(page, () => window.intro.state === 'ended', 10000, 'the end');
          }
        } else {
          await page.setContent(pages[name]);
        }
        await new Promise((resolve) => setTimeout(resolve, 1000));
        figures.get(name).push(await measure(root, seconds));
        await page.close();
      }
    }
  } finally {
    await close();
  }
  console.log(`viewport ${width}x${height}, ${rounds} rounds of ${seconds} s, in turns; load average ${os.loadavg()[0].toFixed(1)}`);
  console.log('% of a core per process type, each round');
  for (const [name, runs] of figures) {
    const types = [...new Set(runs.flatMap((r) => Object.keys(r)))].sort();
    const total = runs.map((r) => Object.values(r).reduce((a, b) => a + b, 0));
    const parts = types.map((t) => `${t} ${runs.map((r) => pct(r[t] || 0)).join('/')}`);
    console.log(`${name}: total ${total.map(pct).join('/')}; ${parts.join('; ')}`);
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});

// The emulator page: our INTRO.COM in DOSBox compiled to WebAssembly, played
// by npm js-dos's player with npm emulators' DOSBox core (the way js-dos's
// own guide puts them together), served from a loopback server on a private
// port so that the same browser can run it beside our own page. Nothing is
// fetched from anywhere else: the page's context gets a proxy that refuses
// every connection and records what tried.
'use strict';
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');

// DOSBox's own defaults but for the cycles: fixed 3000, what DOSBox's
// cycles=auto gives a real-mode program, so the figure does not depend on
// how this build's auto setting reacts to the host's speed.
const cycles = 'fixed 3000';
const dosboxConf = `[cpu]
cycles=${cycles}

[autoexec]
mount c .
c:
INTRO.COM
`;

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}

// A zip archive of `entries` ({name, data}; a name ending in '/' is a
// folder), stored uncompressed: all a .jsdos bundle needs.
function zip(entries) {
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const { name, data = Buffer.alloc(0) } of entries) {
    const nameBytes = Buffer.from(name, 'latin1');
    const crc = crc32(data);
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(10, 4);  // version needed: 1.0, stored
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(data.length, 18);
    local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(10, 4);
    central.writeUInt16LE(10, 6);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(data.length, 20);
    central.writeUInt32LE(data.length, 24);
    central.writeUInt16LE(nameBytes.length, 28);
    central.writeUInt32LE(name.endsWith('/') ? 0x10 : 0, 38);  // MS-DOS folder attribute
    central.writeUInt32LE(offset, 42);
    locals.push(local, nameBytes, data);
    centrals.push(central, nameBytes);
    offset += local.length + nameBytes.length + data.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, directory, end]);
}

// The bundle js-dos plays: DOSBox's configuration and the program.
function jsdosBundle(introCom) {
  return zip([
    { name: '.jsdos/' },
    { name: '.jsdos/dosbox.conf', data: Buffer.from(dosboxConf, 'latin1') },
    { name: 'INTRO.COM', data: introCom },
  ]);
}

// The player fills the window with its canvas drawn by the 2D context (the
// browser runs without a GPU, as for our page) at 4:3, as ours, starts at
// once and shows none of its own menus. window.emulator counts the frames
// DOSBox sent.
const pageHtml = `<!doctype html>
<html><head><meta charset="utf-8"><title>INTRO.COM in DOSBox</title>
<link rel="stylesheet" href="js-dos/js-dos.css"><script src="js-dos/js-dos.js"></script></head>
<body style="margin:0;background:#000"><div id="dos" style="width:100vw;height:100vh"></div><script>
window.emulator = { frames: 0, ci: null };
Dos(document.getElementById('dos'), {
  url: 'intro.jsdos', pathPrefix: new URL('emulators/', location.href).href,
  autoStart: true, kiosk: true, renderBackend: 'canvas', renderAspect: '4/3', volume: 0,
  onEvent(event, ci) {
    if (event !== 'ci-ready') return;
    window.emulator.ci = ci;
    ci.events().onFrame(() => ++window.emulator.frames);
  },
});
</script></body></html>`;

const contentTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json',
  '.png': 'image/png', '.woff': 'font/woff', '.jsdos': 'application/zip',
};

function listen(server) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => resolve(server.address().port));
  });
}

// The folder of an installed npm package's built files, found as node's
// require finds it (NODE_PATH).
function packageFiles(name) {
  let manifest;
  try {
    manifest = require.resolve(`${name}/package.json`);
  } catch (e) {
    throw new Error(`npm package ${name} not found (NODE_PATH=build/tests/hosts/web/node_modules; the build installs it)`);
  }
  return path.join(path.dirname(manifest), 'dist');
}

// Starts the loopback server of the emulator page for the INTRO.COM at
// `introCom`, and the refusing proxy. Returns {url, proxy, refused,
// description, close}: `refused` lists the first line of every request that
// tried to leave the machine; `description` names the versions and cycles.
async function startEmulatorServer(introCom) {
  const folders = { '/js-dos/': packageFiles('js-dos'), '/emulators/': packageFiles('emulators') };
  if (!fs.existsSync(introCom)) throw new Error(`no INTRO.COM at ${introCom} (the build makes it where it can build DOS programs)`);
  const bundle = jsdosBundle(fs.readFileSync(introCom));
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let body = null;
    if (url.pathname === '/') body = Buffer.from(pageHtml);
    else if (url.pathname === '/intro.jsdos') body = bundle;
    for (const [prefix, folder] of Object.entries(folders)) {
      if (!url.pathname.startsWith(prefix)) continue;
      // The URL parser has already resolved any '..'; the check keeps it so.
      const file = path.join(folder, url.pathname.slice(prefix.length));
      if (file.startsWith(folder + path.sep) && fs.existsSync(file) && fs.statSync(file).isFile()) body = fs.readFileSync(file);
    }
    if (request.method !== 'GET' || !body) {
      response.writeHead(404).end();
      return;
    }
    const type = url.pathname === '/' ? '.html' : path.extname(url.pathname);
    response.writeHead(200, { 'Content-Type': contentTypes[type] || 'application/octet-stream', 'Content-Length': body.length });
    response.end(body);
  });
  const refused = [];
  const proxy = net.createServer((socket) => {
    socket.once('data', (data) => {
      refused.push(data.toString('latin1').split('\r\n')[0]);
      socket.destroy();
    });
    socket.on('error', () => {});
  });
  const sockets = new Set();
  for (const s of [server, proxy]) {
    s.on('connection', (socket) => {
      sockets.add(socket);
      socket.on('close', () => sockets.delete(socket));
    });
  }
  const port = await listen(server);
  const proxyPort = await listen(proxy);
  const close = async () => {
    for (const socket of sockets) socket.destroy();
    await Promise.all([server, proxy].map((s) => new Promise((resolve) => s.close(resolve))));
  };
  const version = (name) => JSON.parse(fs.readFileSync(path.join(folders[`/${name}/`], '..', 'package.json'))).version;
  const description = `js-dos ${version('js-dos')}, emulators ${version('emulators')}, DOSBox cycles=${cycles}`;
  return { url: `http://127.0.0.1:${port}/`, proxy: `http://127.0.0.1:${proxyPort}`, refused, description, close };
}

// Opens the emulator page in a context of its own whose only way out is the
// refusing proxy (loopback addresses bypass it), and waits until it shows
// the intro's picture: DOSBox in mode 13h (320x200) and more than a tenth of
// the player's canvas not black. Fails with what the page showed otherwise.
async function openEmulatorPage(browser, server, viewport, ms = 60000) {
  const context = await browser.createBrowserContext({ proxyServer: server.proxy });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport(viewport);
    await page.goto(server.url);
    const deadline = Date.now() + ms;
    for (;;) {
      const seen = await page.evaluate(() => {
        const ci = window.emulator.ci;
        const canvas = document.querySelector('#dos canvas');
        let lit = 0;
        if (canvas && canvas.width && canvas.height) {
          const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          for (let i = 0; i < pixels.length; i += 4) if (pixels[i] | pixels[i + 1] | pixels[i + 2]) ++lit;
        }
        return { frames: window.emulator.frames, mode: ci && `${ci.width()}x${ci.height()}`, lit };
      });
      if (seen.mode === '320x200' && seen.lit > 6400) return { page, context, shown: seen, errors };
      if (Date.now() > deadline) {
        throw new Error(`the emulator page shows no picture of the intro: ${JSON.stringify(seen)}; ` +
                        `errors: ${JSON.stringify(errors)}; refused: ${JSON.stringify(server.refused)}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
  } catch (e) {
    await context.close();
    throw e;
  }
}

module.exports = { startEmulatorServer, openEmulatorPage, jsdosBundle };

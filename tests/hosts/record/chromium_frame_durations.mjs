// Prints, one a line, the duration in microseconds that Chromium's own
// image decoder gives each frame of an animated image:
//   node chromium_frame_durations.mjs CHROMIUM IMAGE TYPE PROFILE_FOLDER
// Chromium runs headless with a fresh profile and is driven over the
// DevTools protocol on a pipe (no port). Everything ends within kLimitMs.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const kLimitMs = 60000;
const [chromium, image, type, profile] = process.argv.slice(2);

const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--remote-debugging-pipe',
               `--user-data-dir=${profile}`, 'about:blank'];
if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
// The protocol goes out on the child's fd 3 and comes back on its fd 4.
const browser = spawn(chromium, flags, { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
const fail = (why) => {
  console.error(`chromium_frame_durations: ${why}`);
  browser.kill('SIGKILL');
  process.exit(1);
};
const timer = setTimeout(() => fail(`no answer within ${kLimitMs} ms`), kLimitMs);
browser.on('error', (e) => fail(e.message));
browser.on('exit', (code) => fail(`chromium ended early (${code})`));

let nextId = 1;
const waiting = new Map();
const awaitedEvents = new Map();  // method -> resolve
let received = '';
browser.stdio[4].on('data', (chunk) => {
  received += chunk.toString('utf8');
  let end;
  while ((end = received.indexOf('\0')) >= 0) {
    const message = JSON.parse(received.slice(0, end));
    received = received.slice(end + 1);
    if (message.method && awaitedEvents.has(message.method)) {
      awaitedEvents.get(message.method)(message.params);
      awaitedEvents.delete(message.method);
    }
    const reply = waiting.get(message.id);
    if (!reply) continue;
    waiting.delete(message.id);
    if (message.error) reply.reject(new Error(JSON.stringify(message.error)));
    else reply.resolve(message.result);
  }
});
const nextEvent = (method) => new Promise((resolve) => awaitedEvents.set(method, resolve));
const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
  const id = nextId++;
  waiting.set(id, { resolve, reject });
  browser.stdio[3].write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
});

// Runs in the page: decodes every frame and returns the durations.
const decodeAll = (base64, mime) => `(async () => {
  const bytes = Uint8Array.from(atob("${base64}"), (c) => c.charCodeAt(0));
  const decoder = new ImageDecoder({ data: bytes, type: "${mime}" });
  await decoder.tracks.ready;
  await decoder.completed;
  const count = decoder.tracks.selectedTrack.frameCount;
  const durations = [];
  for (let i = 0; i < count; ++i) {
    const { image } = await decoder.decode({ frameIndex: i });
    durations.push(image.duration);
    image.close();
  }
  return durations.join("\\n");
})()`;

try {
  const { targetInfos } = await send('Target.getTargets');
  const page = targetInfos.find((t) => t.type === 'page');
  if (!page) fail('no page');
  const { sessionId } = await send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
  // ImageDecoder needs a secure context, which a file:// page is.
  await send('Page.enable', {}, sessionId);
  const loaded = nextEvent('Page.loadEventFired');
  await send('Page.navigate', { url: pathToFileURL(image).href }, sessionId);
  await loaded;
  const base64 = readFileSync(image).toString('base64');
  const { result, exceptionDetails } = await send('Runtime.evaluate',
      { expression: decodeAll(base64, type), awaitPromise: true, returnByValue: true }, sessionId);
  if (exceptionDetails) fail(JSON.stringify(exceptionDetails.exception ?? exceptionDetails));
  console.log(result.value);
  // Closed from inside, the browser takes its helper processes with it.
  browser.removeAllListeners('exit');
  browser.on('exit', () => {
    clearTimeout(timer);
    process.exit(0);
  });
  send('Browser.close').catch(() => {});
} catch (e) {
  fail(e.message);
}

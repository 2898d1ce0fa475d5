// What the page's tests in headless Chromium share: a static server that counts what it sends,
// the browser, a phone-sized page (390x844 CSS pixels at a pixel ratio of 3, touch), looks at
// the canvas, and where the game puts its controls.
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let failures = 0;
export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}
export const failed = () => failures;

// Serves the page's folder as a web server would: compressed when the browser asks, with
// Last-Modified and "not modified" answers. `sent` counts the bytes of the bodies sent,
// `raw` what they are uncompressed.
export async function serve(folder) {
  const root = resolve(folder);
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.png': 'image/png', '.json': 'application/json', '.webmanifest': 'application/manifest+json' };
  const compressed = new Map();
  const counts = { sent: 0, raw: 0, requests: 0 };
  const server = createServer((request, response) => {
    counts.requests++;
    const file = resolve(root, '.' + decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const path = file === root ? join(root, 'index.html') : file;
    if (!path.startsWith(root + '/') || !existsSync(path)) { response.writeHead(404).end(); return; }
    const modified = statSync(path).mtime.toUTCString();
    if (request.headers['if-modified-since'] === modified) { response.writeHead(304).end(); return; }
    let body = readFileSync(path);
    counts.raw += body.length;
    const headers = { 'Content-Type': types[extname(path)] || 'application/octet-stream',
      'Last-Modified': modified, 'Cache-Control': 'no-cache' };
    if (extname(path) !== '.png' && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      if (!compressed.has(path)) compressed.set(path, gzipSync(body, { level: 9 }));
      body = compressed.get(path);
      headers['Content-Encoding'] = 'gzip';
    }
    counts.sent += body.length;
    response.writeHead(200, headers).end(body);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    counts,
    // The network goes: nothing answers at the address any more.
    stop: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  };
}

export async function launch() {
  const chromium = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  return puppeteer.launch({
    executablePath: chromium, headless: true,
    args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--use-gl=swiftshader',
      '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run'],
  });
}

// The phone in CSS pixels, its pixel ratio, and the game's drawing-buffer pixels per CSS pixel
// on it: the game draws at most 2, where a third a side would fill 2.25x the pixels.
export const kPhone = { width: 390, height: 844, ratio: 3, pixels: 2 };

// A page as a phone (at another pixel ratio when given), recording console errors and the log;
// the audio contexts it makes are kept in window.audioContexts so a test can see whether sound
// plays.
export async function phonePage(browser, ratio = kPhone.ratio) {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: kPhone.width, height: kPhone.height, deviceScaleFactor: ratio,
    isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 Mobile Safari/537.36' });
  await page.evaluateOnNewDocument(() => {
    const Original = window.AudioContext;
    window.audioContexts = [];
    window.AudioContext = class extends Original {
      constructor(...args) { super(...args); window.audioContexts.push(this); }
    };
  });
  page.errors = [];
  page.logs = [];
  page.on('console', (m) => { page.logs.push(m.text()); if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  return page;
}

// The canvas's pixels through a 2D copy at a tenth of its size (rows [from, from + rows) of
// the canvas when given), which leaves the game's GL state alone. Read only in an animation
// frame asked for after the game's (so run just after it draws): the browser clears the
// canvas once it has shown it, as the game's context does not keep its drawing buffer.
const readCanvas = `((from, rows) => {
  const canvas = document.getElementById('canvas');
  const w = Math.max(1, Math.floor(canvas.width / 10));
  const h = rows || Math.max(1, Math.floor(canvas.height / 10));
  const copy = document.createElement('canvas');
  copy.width = w;
  copy.height = h;
  const context = copy.getContext('2d', { willReadFrequently: true });
  if (rows) context.drawImage(canvas, 0, from, canvas.width, rows, 0, 0, w, h);
  else context.drawImage(canvas, 0, 0, w, h);
  return context.getImageData(0, 0, w, h);
})`;

// The canvas at its CSS size as a PNG file: quicker than a screenshot at the phone's pixels,
// which a loaded machine takes seconds over in the middle of a run.
export async function capture(page, file) {
  const url = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.clientWidth;
    copy.height = canvas.clientHeight;
    copy.getContext('2d').drawImage(canvas, 0, 0, copy.width, copy.height);
    done(copy.toDataURL('image/png'));
  })));
  writeFileSync(file, Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

// What the canvas shows: how many distinct colours (in steps of 16) and its mean brightness.
export async function look(page) {
  return page.evaluate((read) => new Promise((done) => requestAnimationFrame(() => {
    const image = eval(read)();
    const pixels = image.data;
    const colours = new Set();
    let sum = 0, count = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      colours.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | pixels[i + 2] >> 4);
      sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
      ++count;
    }
    const canvas = document.getElementById('canvas');
    done({ width: canvas.width, height: canvas.height, colours: colours.size, brightness: sum / count / 3 });
  })), readCanvas);
}

// Waits until the canvas shows more than one colour across its middle row, and says when
// that was (milliseconds since the page began loading; -1 after a minute without).
export async function firstDrawn(page) {
  return page.evaluate((read) => new Promise((done) => {
    // Asked for from a task, not from a frame, so the next frame runs the game's first.
    const next = () => setTimeout(() => requestAnimationFrame(probe));
    const probe = () => {
      const canvas = document.getElementById('canvas');
      if (canvas.width > 1) {
        const image = eval(read)(Math.floor(canvas.height / 2), 1);
        const row = new Uint32Array(image.data.buffer);
        if (row.some((pixel) => pixel !== row[0])) { done(performance.now()); return; }
      }
      if (performance.now() > 60000) { done(-1); return; }
      next();
    };
    next();
  }), readCanvas);
}

// A file the page's game wrote (its --dump), once it is there.
export async function gameFile(page, path, timeoutMs) {
  await page.waitForFunction((p) => Module.aerodashFile && Module.aerodashFile(p) !== null,
    { timeout: timeoutMs, polling: 250 }, path);
  return JSON.parse(await page.evaluate((p) => Module.aerodashFile(p), path));
}

// The dump of the native game, headless on the page's drawing buffer with the tutorial seen, run
// with `args`; `prepare(folder)` may write the files they name there first.
export function nativeDump(nativeBuild, args, prepare = () => {}) {
  const game = resolve(nativeBuild, 'app', 'aerodash');
  const env = { ...process.env, AERODASH_ASSETS: resolve(nativeBuild, 'assets') };
  const work = mkdtempSync(join(tmpdir(), 'aerodash-phone-'));
  try {
    const save = join(work, 'save.db');
    execFileSync(game, ['--save', save, 'save', 'set', 'AlreadyPlay', 'int', '1'], { env, stdio: 'pipe' });
    prepare(work);
    const dump = join(work, 'dump.json');
    execFileSync(game, ['--headless', '--save', save, '--screen', `${kPhone.width * kPhone.pixels}x${kPhone.height * kPhone.pixels}`,
      ...args, '--dump', dump], { env, stdio: 'pipe', cwd: work });
    return JSON.parse(readFileSync(dump, 'utf8'));
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// Where the game shows each control of `steps` when the ones before it have been pressed, in
// the phone's CSS pixels: the native game presses them by name a second apart and dumps what
// it shows (its layout is the page's).
export function controlCentres(nativeBuild, steps) {
  const height = kPhone.height * kPhone.pixels;
  return steps.map((step, i) => {
    if (!step.name) return null;
    const dump = nativeDump(nativeBuild, ['--input', 'steps.input', '--seconds', String(i + 1.5)], (work) =>
      writeFileSync(join(work, 'steps.input'), steps.slice(0, i).map((s, k) => `${k + 1} ${s.script || `tap-ui ${s.name}`}\n`).join('')));
    const shown = dump.elements.find((e) => e.path.endsWith('/' + step.name) && e.visible);
    if (!shown) throw new Error(`the game shows no ${step.name} after ${steps.slice(0, i).map((s) => s.name).join(', ')}`);
    const r = shown.rect;
    return { x: (r.x + r.width / 2) / kPhone.pixels, y: (height - r.y - r.height / 2) / kPhone.pixels };
  });
}

// The page in headless Chromium as a phone (390x844 CSS pixels at a pixel ratio of 3, touch
// emulation): it loads without console errors, draws the menu, and taps with a finger go
// through the tutorial. Writes its screenshots into SCREENSHOTS and its figures to stdout.
//   node browser.mjs PAGE_FOLDER SCREENSHOTS
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageArg, shotsArg] = process.argv.slice(2);
if (!pageArg || !shotsArg) {
  console.error('usage: node browser.mjs PAGE_FOLDER SCREENSHOTS');
  process.exit(2);
}
const pageFolder = resolve(pageArg);
const shots = resolve(shotsArg);
mkdirSync(shots, { recursive: true });

// A static server for the page, counting what it sends.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.json': 'application/json' };
let sent = 0;
const server = createServer((request, response) => {
  const file = resolve(pageFolder, '.' + decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const path = file === pageFolder ? join(pageFolder, 'index.html') : file;
  if (!path.startsWith(pageFolder + '/') || !existsSync(path)) { response.writeHead(404).end(); return; }
  const body = readFileSync(path);
  sent += body.length;
  response.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
  response.end(body);
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/`;

const chromium = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true,
  args: [...(process.getuid() === 0 ? ['--no-sandbox'] : []), '--use-gl=swiftshader',
    '--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'],
});

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

// The canvas's pixels through a 2D copy at a tenth of its size (rows [from, from + rows) of
// the canvas when given), which leaves the game's GL state alone.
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

// What the canvas shows: how many distinct colours (in steps of 16) and its mean brightness.
async function look(page) {
  return page.evaluate((read) => {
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
    return { width: canvas.width, height: canvas.height, colours: colours.size, brightness: sum / count / 3 };
  }, readCanvas);
}

async function phonePage() {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 Mobile Safari/537.36' });
  // The audio contexts the page makes, so the test can see whether sound is playing.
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

// Waits until the canvas shows more than one colour across its middle row, and says when
// that was (milliseconds since the page began loading).
async function firstDrawn(page) {
  return page.evaluate((read) => new Promise((done) => {
    const probe = () => {
      const canvas = document.getElementById('canvas');
      if (canvas.width > 1) {
        const image = eval(read)(Math.floor(canvas.height / 2), 1);
        const row = new Uint32Array(image.data.buffer);
        if (row.some((pixel) => pixel !== row[0])) { done(performance.now()); return; }
      }
      if (performance.now() > 60000) { done(-1); return; }
      requestAnimationFrame(probe);
    };
    probe();
  }), readCanvas);
}

try {
  const page = await phonePage();
  await page.goto(url);
  const drawnAt = await firstDrawn(page);
  check(drawnAt > 0, `the first menu frame is drawn (${Math.round(drawnAt)} ms after navigation)`);
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: join(shots, 'tutorial.png') });
  const tutorial = await look(page);
  check(tutorial.width === 1170 && tutorial.height === 2532,
    `the canvas is the phone's pixels (${tutorial.width}x${tutorial.height})`);
  check(tutorial.colours > 40, `the tutorial over the menu has content (${tutorial.colours} colours)`);

  // The tutorial's pages go by with taps of a finger anywhere.
  for (let i = 0; i < 10; ++i) {
    await page.touchscreen.tap(195, 500);
    await new Promise((r) => setTimeout(r, 400));
  }
  await new Promise((r) => setTimeout(r, 1000));
  await page.screenshot({ path: join(shots, 'menu.png') });
  // The game's OpenAL plays through one audio context, running once the player has touched
  // the page (headless Chromium lets it run before: the wait for a touch is a phone's).
  const audio = await page.evaluate(async () => {
    const contexts = window.audioContexts;
    const before = contexts.length ? contexts[0].currentTime : 0;
    await new Promise((r) => setTimeout(r, 300));
    return { count: contexts.length, state: contexts.map((c) => c.state).join(','),
      advanced: contexts.length ? contexts[0].currentTime - before : 0 };
  });
  check(audio.count === 1 && audio.state === 'running' && audio.advanced > 0.1,
    `the game's sound plays (${audio.count} audio context, ${audio.state}, ${audio.advanced.toFixed(2)} s in 0.3 s)`);
  check(!page.logs.some((line) => line.includes('playing silent')), 'the game found its sound output');
  const menu = await look(page);
  check(menu.brightness > tutorial.brightness * 1.2,
    `tapping through the tutorial lifts its shade off the menu (brightness ${tutorial.brightness.toFixed(1)} -> ${menu.brightness.toFixed(1)})`);
  console.log(`figure: first visit sent ${(sent / 1e6).toFixed(1)} MB uncompressed`);

  // Progress is the page's localStorage: a reload opens on the menu, the tutorial seen.
  const kept = () => page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
    .filter((name) => name.startsWith('aerodash/')).sort().map((name) => [name, localStorage.getItem(name)])));
  const before = await kept();
  check(Object.keys(before).length > 0 && !('aerodash/batch' in before),
    `the tutorial's progress is in localStorage (${Object.keys(before).length} items)`);
  await page.reload();
  check(await firstDrawn(page) > 0, 'the reloaded page draws');
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: join(shots, 'reloaded.png') });
  const reloaded = await look(page);
  check(reloaded.brightness > tutorial.brightness * 1.2,
    `after a reload the menu shows without the tutorial (brightness ${reloaded.brightness.toFixed(1)})`);
  check(JSON.stringify(await kept()) === JSON.stringify(before), 'the reload keeps every item as it was');
  check(page.errors.length === 0, `no console errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
  await page.close();
} finally {
  await browser.close();
  server.close();
}
process.exit(failures ? 1 : 0);

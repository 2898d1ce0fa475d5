// The page's start, frames and memory in headless Chromium as a phone, each beside a bare
// WebGL2 page at the same size in the same run: the time from navigation to the first drawn
// menu frame against a page that clears once, and the frame times of a run on the autopilot
// against a page that clears every frame.
//   node bench/page/page.mjs PAGE_FOLDER [RUNS]
import { mkdtempSync, rmSync, writeFileSync, cpSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { firstDrawn, launch, phonePage, serve, sleep } from '../../web/tests/phone.mjs';

const [pageArg, runsArg] = process.argv.slice(2);
if (!pageArg) {
  console.error('usage: node bench/page/page.mjs PAGE_FOLDER [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg || 3);

// The game's folder beside bare.html: a canvas like the game's, cleared in two halves (so the
// same probe sees it drawn) once, or every frame with ?frames.
const folder = mkdtempSync(join(tmpdir(), 'aerodash-bench-'));
cpSync(resolve(pageArg), folder, { recursive: true });
writeFileSync(join(folder, 'bare.html'), `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; overflow: hidden; } canvas { display: block; width: 100vw; height: 100vh; }</style>
<canvas id="canvas"></canvas><script>
const canvas = document.getElementById('canvas');
canvas.width = Math.round(canvas.clientWidth * devicePixelRatio);
canvas.height = Math.round(canvas.clientHeight * devicePixelRatio);
const gl = canvas.getContext('webgl2', { alpha: false, antialias: true, depth: true, preserveDrawingBuffer: true });
gl.enable(gl.SCISSOR_TEST);
const clear = () => {
  gl.scissor(0, 0, canvas.width / 2, canvas.height); gl.clearColor(0.11, 0.25, 0.43, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  gl.scissor(canvas.width / 2, 0, canvas.width / 2, canvas.height); gl.clearColor(0.9, 0.5, 0.2, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
};
if (location.search.includes('frames')) { const frame = () => { clear(); requestAnimationFrame(frame); }; requestAnimationFrame(frame); } else clear();
</script>`);
const server = await serve(folder);
const browser = await launch();
await browser.newPage();  // a tab that stays, so closing the others never closes the browser

// Milliseconds between animation frames over `ms`, as the page sees them.
const frameTimes = (page, ms) => page.evaluate((span) => new Promise((done) => {
  const times = [];
  let last = performance.now();
  const start = last;
  const tick = (now) => {
    times.push(now - last);
    last = now;
    if (now - start < span) requestAnimationFrame(tick); else done(times);
  };
  requestAnimationFrame(tick);
}), ms);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fresh = async () => {
  // Each start is a first visit: no worker, no storage, no cache from the one before.
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  return { context, page };
};

try {
  const starts = { game: [], bare: [] };
  for (let i = 0; i < runs; ++i) {
    for (const [name, address] of [['bare', 'bare.html'], ['game', '']]) {
      const { context, page } = await fresh();
      await page.goto(server.url + address);
      starts[name].push(await firstDrawn(page));
      await context.close();
    }
  }
  const [game, bare] = [median(starts.game), median(starts.bare)];
  console.log(`start: first drawn frame ${game.toFixed(0)} ms (runs ${starts.game.map((t) => t.toFixed(0)).join(', ')}), ` +
    `bare WebGL2 page ${bare.toFixed(0)} ms (${starts.bare.map((t) => t.toFixed(0)).join(', ')}): ${(game / bare).toFixed(2)}x (goal <= 3x)`);

  // A run on the autopilot, its frames timed from 3 s in, beside the bare page's frames.
  const bareFrames = await fresh();
  await bareFrames.page.goto(server.url + 'bare.html?frames');
  await sleep(1000);
  const bareTimes = await frameTimes(bareFrames.page, 5000);
  await bareFrames.context.close();
  const run = await fresh();
  await run.page.evaluateOnNewDocument(() => localStorage.setItem('aerodash/key/AlreadyPlay', 'i1'));
  await run.page.goto(server.url + '?--scene=Race_Unlimited&--autopilot');
  await firstDrawn(run.page);
  await sleep(3000);
  const runTimes = await frameTimes(run.page, 5000);
  const memory = await run.page.evaluate(() => ({ wasm: Module.aerodashMemory(), js: performance.memory.usedJSHeapSize }));
  const cdp = await run.page.createCDPSession();
  await cdp.send('Performance.enable');
  const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  await run.context.close();
  const [runMedian, bareMedian] = [median(runTimes), median(bareTimes)];
  const worst = Math.max(...runTimes);
  console.log(`frames: run median ${runMedian.toFixed(1)} ms, longest ${worst.toFixed(1)} ms over ${runTimes.length} frames; ` +
    `bare clear median ${bareMedian.toFixed(1)} ms, longest ${Math.max(...bareTimes).toFixed(1)} ms: ` +
    `median ${(runMedian / bareMedian).toFixed(2)}x, longest ${(worst / bareMedian).toFixed(2)}x (goal: none over 2x)`);
  console.log(`memory in a run: wasm heap ${(memory.wasm / 1048576).toFixed(1)} MiB, JS heap ${(memory.js / 1048576).toFixed(1)} MiB ` +
    `(DOM nodes ${metrics.Nodes}, JS heap total ${(metrics.JSHeapTotalSize / 1048576).toFixed(1)} MiB)`);
} finally {
  await browser.close();
  await server.stop();
  rmSync(folder, { recursive: true, force: true });
}

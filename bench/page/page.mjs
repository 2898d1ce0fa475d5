// The page's start, frames and memory in headless Chromium as a phone, each beside a bare
// WebGL2 page with the game's drawing-buffer size in the same run that only clears, every
// frame: the time from navigation to the first drawn menu frame against the bare page's first
// frame, and the frame times of a run in flight on the autopilot against the bare page's, with
// the spread of each (its longest frame over its median), the page's own work per frame and
// the GL objects made mid-run: whether long frames are the game's own or the browser's drawing
// on a busy machine.
//   node bench/page/page.mjs PAGE_FOLDER [RUNS]   (RUNS first visits, and RUNS rounds of frames)
import { mkdtempSync, rmSync, writeFileSync, cpSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { firstDrawn, gameFile, launch, phonePage, serve, sleep } from '../../web/tests/phone.mjs';

const [pageArg, runsArg] = process.argv.slice(2);
if (!pageArg) {
  console.error('usage: node bench/page/page.mjs PAGE_FOLDER [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg || 3);

// The game's folder beside bare.html: a canvas like the game's, with the context attributes
// the game asked for (so both pay the same for antialiasing and a kept drawing buffer) and its
// drawing buffer's size (the game draws at most 2 pixels per CSS pixel), cleared in two halves
// (so the same probe sees it drawn) in every animation frame: the probe reads the canvas in a
// frame, as the browser clears a drawing buffer it does not keep.
const folder = mkdtempSync(join(tmpdir(), 'aerodash-bench-'));
cpSync(resolve(pageArg), folder, { recursive: true });
const barePage = (attributes, size) => `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; overflow: hidden; } canvas { display: block; width: 100vw; height: 100vh; }</style>
<canvas id="canvas"></canvas><script>
const canvas = document.getElementById('canvas');
canvas.width = ${size.width};
canvas.height = ${size.height};
const gl = canvas.getContext('webgl2', ${JSON.stringify(attributes)});
gl.enable(gl.SCISSOR_TEST);
const clear = () => {
  gl.scissor(0, 0, canvas.width / 2, canvas.height); gl.clearColor(0.11, 0.25, 0.43, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  gl.scissor(canvas.width / 2, 0, canvas.width / 2, canvas.height); gl.clearColor(0.9, 0.5, 0.2, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
};
const frame = () => { clear(); requestAnimationFrame(frame); };
requestAnimationFrame(frame);
</script>`;
const server = await serve(folder);
const browser = await launch();
await browser.newPage();  // a tab that stays, so closing the others never closes the browser

// Milliseconds between animation frames over `ms`, as the page sees them, from the first.
const frameTimes = (page, ms) => page.evaluate((span) => new Promise((done) => {
  const times = [];
  let start = null, last = null;
  const tick = (now) => {
    if (start === null) start = now; else times.push(now - last);
    last = now;
    if (now - start < span) requestAnimationFrame(tick); else done(times);
  };
  requestAnimationFrame(tick);
}), ms);
// Set on the run's page before it loads: the page's own work in each animation frame (the
// game's step and its GL calls, timed on the page's thread, not the browser's drawing of
// them), and, once counting, the GL objects made. A shader compiled or a texture uploaded
// mid-run would be a long frame of the game's own making.
const watchFrames = () => {
  const watch = window.aerodashWatch = { work: {}, made: 0, counting: false };
  const gl = WebGL2RenderingContext.prototype;
  for (const name of ['compileShader', 'linkProgram', 'texImage2D', 'texStorage2D', 'createBuffer', 'createVertexArray']) {
    const original = gl[name];
    gl[name] = function (...args) { if (watch.counting) watch.made++; return original.apply(this, args); };
  }
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    const start = performance.now();
    callback(now);
    if (watch.counting) watch.work[now] = (watch.work[now] || 0) + performance.now() - start;
  });
};
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const median = (xs) => percentile(xs, 0.5);
const fresh = async () => {
  // Each start is a first visit: no worker, no storage, no cache from the one before.
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  return { context, page };
};

try {
  // The attributes the game's page asks its WebGL2 context for and the size it draws at, from
  // a first visit.
  {
    const { context, page } = await fresh();
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, attributes) {
        if (type === 'webgl2') window.aerodashContextAttributes = attributes;
        return getContext.call(this, type, attributes);
      };
    });
    await page.goto(server.url);
    await firstDrawn(page);
    const attributes = await page.evaluate(() => window.aerodashContextAttributes);
    const size = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return { width: canvas.width, height: canvas.height, css: `${canvas.clientWidth}x${canvas.clientHeight}` };
    });
    await context.close();
    if (!attributes) throw new Error('the game\'s page made no WebGL2 context');
    writeFileSync(join(folder, 'bare.html'), barePage(attributes, size));
    console.log(`context attributes of the game and the bare page: ${JSON.stringify(attributes)}`);
    console.log(`drawing buffer of both: ${size.width}x${size.height} for ${size.css} CSS pixels ` +
      `(${(size.width * size.height / 1e6).toFixed(2)} Mpx)`);
  }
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

  // Rounds of a run on the autopilot, its frames timed from 3 s in, each beside the bare
  // page's frames just before it. The spread (longest over median) of each says whether the
  // run's long frames are its own or the machine's. The run is set up as the menu leaves it
  // (a difficulty, the aircraft's reactivity to steer by), so the autopilot flies it past the
  // frames timed, which the dump at its end shows: a run that ended times the panel after it.
  const rounds = [];
  let memory, metrics, work = [], made = 0;
  for (let i = 0; i < runs; ++i) {
    const bareFrames = await fresh();
    await bareFrames.page.goto(server.url + 'bare.html');
    await sleep(1000);
    const bareTimes = await frameTimes(bareFrames.page, 5000);
    await bareFrames.context.close();
    const run = await fresh();
    await run.page.evaluateOnNewDocument(() => {
      localStorage.setItem('aerodash/key/AlreadyPlay', 'i1');
      localStorage.setItem('aerodash/key/Difficulty', 'sNormal');
      localStorage.setItem('aerodash/key/ReactivityCur', 'f6');
    });
    await run.page.evaluateOnNewDocument(watchFrames);
    await run.page.goto(server.url + '?--scene=Race_Unlimited&--autopilot&--seconds=10&--dump=/run.json');
    await firstDrawn(run.page);
    await run.page.evaluate(() => { window.aerodashWatch.counting = true; });
    await sleep(3000);
    const runTimes = await frameTimes(run.page, 5000);
    const watched = await run.page.evaluate(() => window.aerodashWatch);
    work = work.concat(Object.values(watched.work));
    made += watched.made;
    memory = await run.page.evaluate(() => ({ wasm: Module.aerodashMemory(), js: performance.memory.usedJSHeapSize }));
    const cdp = await run.page.createCDPSession();
    await cdp.send('Performance.enable');
    metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const end = (await gameFile(run.page, '/run.json', 30000)).run;
    await run.context.close();
    if (!end || end.dead) throw new Error(`the run ended before its frames were timed: ${JSON.stringify(end)}`);
    const bareMedian = median(bareTimes);
    // The browser paces frames to its 60 Hz ticks, so medians move in 16.7 ms steps; the mean
    // shows what changed between them.
    const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
    const round = { frames: runTimes.length, median: median(runTimes), p95: percentile(runTimes, 0.95),
      longest: Math.max(...runTimes), mean: mean(runTimes), bareMedian, bareLongest: Math.max(...bareTimes),
      bareMean: mean(bareTimes) };
    rounds.push(round);
    console.log(`frames, round ${i + 1}: run median ${round.median.toFixed(1)} ms, 95th ${round.p95.toFixed(1)}, ` +
      `longest ${round.longest.toFixed(1)}, mean ${round.mean.toFixed(1)} over ${round.frames} frames; ` +
      `bare clear median ${bareMedian.toFixed(1)} ms, longest ${round.bareLongest.toFixed(1)}, mean ${round.bareMean.toFixed(1)}`);
  }
  const ratio = (key) => median(rounds.map((r) => r[key] / r.bareMedian)).toFixed(2);
  const spread = (longest, middle) => median(rounds.map((r) => r[longest] / r[middle])).toFixed(2);
  console.log(`frames (medians of ${runs} rounds) against the bare clear's median: run median ${ratio('median')}x, ` +
    `95th percentile ${ratio('p95')}x, longest ${ratio('longest')}x (goal: none over 2x); ` +
    `spread (longest / median): run ${spread('longest', 'median')}, bare clear ${spread('bareLongest', 'bareMedian')}; ` +
    `mean frame: run ${median(rounds.map((r) => r.mean)).toFixed(1)} ms, bare clear ${median(rounds.map((r) => r.bareMean)).toFixed(1)} ms`);
  console.log(`the page's own work per frame of the runs (the game's step and GL calls, not their drawing): ` +
    `median ${median(work).toFixed(1)} ms, longest ${Math.max(...work).toFixed(1)} ms over ${work.length} frames; ` +
    `shaders compiled, programs linked, textures, buffers and vertex arrays made after the first drawn frame: ${made}`);
  console.log(`memory in a run: wasm heap ${(memory.wasm / 1048576).toFixed(1)} MiB, JS heap ${(memory.js / 1048576).toFixed(1)} MiB ` +
    `(DOM nodes ${metrics.Nodes}, JS heap total ${(metrics.JSHeapTotalSize / 1048576).toFixed(1)} MiB)`);
} finally {
  await browser.close();
  await server.stop();
  rmSync(folder, { recursive: true, force: true });
}

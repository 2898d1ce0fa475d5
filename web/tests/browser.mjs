// The page in headless Chromium as a phone (390x844 CSS pixels at a pixel ratio of 3, touch):
// the first visit loads without console errors, draws the menu at 2 pixels per CSS pixel (the
// screen's own pixels at ratios up to 2), taps with a finger go through the tutorial with sound
// playing, iOS's motion question is asked once, full screen comes on request; progress is kept
// across a reload; a run started from the menu is steered by a finger held on one half, another
// by tilting the phone; a hidden page pauses its run and the player resumes it; a notch and a
// home bar keep a run's corner controls clear of them; with the network gone the game starts
// from the service worker's copy.
// Writes its screenshots into SCREENSHOTS and its figures to stdout.
//   node browser.mjs PAGE_FOLDER SCREENSHOTS NATIVE_BUILD
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { capture, check, controlCentres, failed, firstDrawn, gameFile, kPhone, launch, look, nativeDump, phonePage, serve,
  sleep } from './phone.mjs';

const [pageArg, shotsArg, nativeBuild] = process.argv.slice(2);
if (!pageArg || !shotsArg || !nativeBuild) {
  console.error('usage: node browser.mjs PAGE_FOLDER SCREENSHOTS NATIVE_BUILD');
  process.exit(2);
}
const shots = resolve(shotsArg);
mkdirSync(shots, { recursive: true });
const server = await serve(pageArg);
const browser = await launch();

// From the menu to an Unlimited run with the given controls, and, for the pause, the Resume
// control of a run that went to the background.
const toRun = ['PlayButton', 'PlayUnlimited', 'DifficultyNormal', 'Map0', 'DaytimeDay'].map((name) => ({ name }));
const [touchCentres, tiltCentres, resumeCentres] = [
  controlCentres(nativeBuild, [...toRun, { name: 'ControlsTouch' }]),
  controlCentres(nativeBuild, [...toRun, { name: 'ControlsTilt' }]),
  controlCentres(nativeBuild, [...toRun, { name: 'ControlsTouch' }, { script: 'focus-lost' },
    { script: 'focus-gained' }, { name: 'ResumeBtn' }]),
];
const kTapGap = 1500;  // ms between the menu's taps, for its panels to slide in

// Opens the page with the game's command line (`args`), lets `prepare` set the page up, taps
// from the menu into a run, lets `during` play it, and gives the dump the game writes when its
// time is up. Every run here is the first since an advert, so none comes before it.
async function playRun(name, centres, args, during, prepare = async () => {}) {
  const page = await phonePage(browser);
  await page.evaluateOnNewDocument(() => localStorage.setItem('aerodash/key/InterstitialAdsScript', 'i0'));
  await page.goto(`${server.url}?${args}&--dump=/run.json`);
  check(await firstDrawn(page) > 0, `${name}: the menu is drawn`);
  await prepare(page);
  for (const at of centres.slice(0, 6)) {
    await sleep(kTapGap);
    await page.touchscreen.tap(at.x, at.y);
  }
  await sleep(300);  // the loading screen starts; `during` steers from it into the run
  await during(page);
  const dump = await gameFile(page, '/run.json', 60000);
  check(page.errors.length === 0, `${name}: no console errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
  return { page, dump };
}

const visible = (dump, part) => dump.elements.filter((e) => e.path.includes(part) && e.visible && e.text)
  .map((e) => e.text);

try {
  // The first visit, with iOS's motion question stood in for.
  const page = await phonePage(browser);
  await page.evaluateOnNewDocument(() => {
    window.motionAsked = 0;
    window.DeviceMotionEvent.requestPermission = () => { window.motionAsked++; return Promise.resolve('granted'); };
  });
  await page.goto(server.url);
  const drawnAt = await firstDrawn(page);
  check(drawnAt > 0, `the first menu frame is drawn (${Math.round(drawnAt)} ms after navigation)`);
  await sleep(1500);
  await page.screenshot({ path: join(shots, 'tutorial.png') });
  const tutorial = await look(page);
  check(tutorial.width === kPhone.width * kPhone.pixels && tutorial.height === kPhone.height * kPhone.pixels,
    `at a pixel ratio of ${kPhone.ratio} the canvas draws ${kPhone.pixels} pixels per CSS pixel (${tutorial.width}x${tutorial.height})`);
  check(tutorial.colours > 40, `the tutorial over the menu has content (${tutorial.colours} colours)`);

  // Full screen at the button's tap: the tutorial is played in it.
  await page.tap('#fullscreen');
  await sleep(500);
  const full = await page.evaluate(() => ({ on: document.fullscreenElement !== null,
    button: document.getElementById('fullscreen').hidden }));
  check(full.on && full.button, `the full screen button fills the screen and hides (${JSON.stringify(full)})`);

  // The tutorial's pages go by with taps of a finger anywhere.
  for (let i = 0; i < 10; ++i) {
    await page.touchscreen.tap(195, 500);
    await sleep(400);
  }
  await sleep(1000);
  await page.screenshot({ path: join(shots, 'menu.png') });
  check(await page.evaluate(() => window.motionAsked) === 1, 'the motion question is asked at the first tap, once');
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

  // The page can be installed, and keeps its files for offline play.
  const install = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const icons = await Promise.all(manifest.icons.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, location.href);
      await image.decode();
      return `${icon.sizes}:${image.naturalWidth}x${image.naturalHeight}`;
    }));
    const registration = await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const kept = names.length === 1 ? (await (await caches.open(names[0])).keys()).length : 0;
    return { name: manifest.name, orientation: manifest.orientation, theme: manifest.theme_color,
      icons, worker: registration.active !== null, caches: names.length, kept };
  });
  check(install.name === 'Aerodash' && install.orientation === 'portrait' && /^#[0-9a-f]{6}$/.test(install.theme),
    `the web app manifest names the game, portrait, a theme colour (${install.name}, ${install.orientation}, ${install.theme})`);
  check(install.icons.join() === '192x192:192x192,512x512:512x512', `its icons are the sizes they say (${install.icons})`);
  check(install.worker && install.caches === 1 && install.kept === 7,
    `the service worker is active and keeps the page's 7 files (${install.kept} in ${install.caches} cache)`);
  const firstVisit = { ...server.counts };
  console.log(`figure: first visit: ${(firstVisit.sent / 1e6).toFixed(2)} MB transferred (gzip), ` +
    `${(firstVisit.raw / 1e6).toFixed(2)} MB uncompressed, ${firstVisit.requests} requests`);
  check(firstVisit.sent <= 8e6, `the first visit transfers at most 8 MB (${(firstVisit.sent / 1e6).toFixed(2)} MB)`);

  // F11 leaves full screen as on the desktop; the button, offered until the game was first
  // touched, stays away.
  await page.keyboard.press('F11');
  await sleep(500);
  const left = await page.evaluate(() => ({ on: document.fullscreenElement !== null,
    button: document.getElementById('fullscreen').hidden }));
  check(!left.on && left.button, `F11 leaves full screen, the button stays away once the game was touched (${JSON.stringify(left)})`);

  // Progress is the page's localStorage: a reload opens on the menu, the tutorial seen.
  const kept = () => page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
    .filter((name) => name.startsWith('aerodash/')).sort().map((name) => [name, localStorage.getItem(name)])));
  const before = await kept();
  check(Object.keys(before).length > 0 && !('aerodash/batch' in before),
    `the tutorial's progress is in localStorage (${Object.keys(before).length} items)`);
  await page.reload();
  check(await firstDrawn(page) > 0, 'the reloaded page draws');
  await sleep(1500);
  await page.screenshot({ path: join(shots, 'reloaded.png') });
  const reloaded = await look(page);
  check(reloaded.brightness > tutorial.brightness * 1.2,
    `after a reload the menu shows without the tutorial (brightness ${reloaded.brightness.toFixed(1)})`);
  check(JSON.stringify(await kept()) === JSON.stringify(before), 'the reload keeps every item as it was');
  check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the reloaded page is served by the worker');
  check(page.errors.length === 0, `no console errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
  await page.close();

  // Up to a pixel ratio of 2 the canvas draws the screen's own pixels.
  for (const ratio of [1, 1.5, 2]) {
    const other = await phonePage(browser, ratio);
    await other.goto(server.url);
    check(await firstDrawn(other) > 0, `at a pixel ratio of ${ratio} the page draws`);
    const { width, height } = await look(other);
    const [wide, high] = [Math.round(kPhone.width * ratio), Math.round(kPhone.height * ratio)];
    check(width === wide && height === high, `at a pixel ratio of ${ratio} the canvas is the screen's ${wide}x${high} pixels (${width}x${height})`);
    check(other.errors.length === 0, `at a pixel ratio of ${ratio}, no console errors${other.errors.length ? ': ' + other.errors.join(' | ') : ''}`);
    await other.close();
  }

  // A finger held on the right half steers the aircraft right (the left wall is near; the
  // right one may end the run, after the aircraft went right).
  const touch = await playRun('touch run', touchCentres, '--seconds=20', async (p) => {
    // Held from the loading screen on, so however long it takes the run starts under it.
    await p.touchscreen.touchStart(390 * 0.8, 844 * 0.55);
    await sleep(2200);
    await capture(p, join(shots, 'run-touch.png'));
    await p.touchscreen.touchEnd();
    const flying = await look(p);
    check(flying.colours > 40, `the run has content (${flying.colours} colours)`);
  });
  check(touch.dump.scene === 'Race_Unlimited' && touch.dump.run && touch.dump.run.position[0] > 0.5,
    `the held finger flew the aircraft right (${JSON.stringify(touch.dump.run)})`);
  await touch.page.close();

  // Another tab in front hides the page: its run (on the autopilot) pauses and waits; Resume
  // counts 3-2-1 and the run goes on.
  const pause = await playRun('paused run', resumeCentres, '--seconds=32&--autopilot', async (p) => {
    await sleep(2000);
    const flying = await look(p);
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(300);
    check(await p.evaluate(() => document.visibilityState) === 'hidden', 'the page is hidden behind another tab');
    await sleep(2000);
    await p.bringToFront();
    await other.close();
    await sleep(700);
    await capture(p, join(shots, 'paused.png'));
    const paused = await look(p);
    check(paused.brightness < flying.brightness * 0.85,
      `back from hiding the run is shaded by its pause (brightness ${flying.brightness.toFixed(1)} -> ${paused.brightness.toFixed(1)})`);
    const resume = resumeCentres[resumeCentres.length - 1];
    await p.touchscreen.tap(resume.x, resume.y);
    await sleep(600);
    await capture(p, join(shots, 'resuming.png'));
    const resuming = await look(p);
    check(resuming.brightness > paused.brightness * 1.1,
      `Resume takes the shade away for the count (brightness ${resuming.brightness.toFixed(1)})`);
  });
  check(pause.dump.run && !pause.dump.run.dead && visible(pause.dump, 'PauseOverlay').length === 0 &&
    visible(pause.dump, 'PauseCount').length === 0,
    `after the count the run went on (${JSON.stringify(pause.dump.run)}; pause texts shown: ${visible(pause.dump, 'Pause')})`);
  await pause.page.close();

  // Tilted right from the loading screen on, as the phone's motion sensor reports it (gravity
  // pulling a third of g along the screen's x), the aircraft goes right. The sensors are stood
  // in for before the run listens to them: Chrome connects them then.
  let cdp;
  const lean = (x) => cdp.send('Emulation.setSensorOverrideReadings',
    { type: 'accelerometer', reading: { xyz: { x, y: 9.3, z: 0 } } });
  const tilt = await playRun('tilt run', tiltCentres, '--seconds=20', async (p) => {
    await lean(-3.2);
    await sleep(2500);
    await capture(p, join(shots, 'run-tilt.png'));
    await lean(0);
  }, async (p) => {
    cdp = await p.createCDPSession();
    // Chrome reports motion once each of its three sensors has a reading.
    for (const type of ['accelerometer', 'linear-acceleration', 'gyroscope']) {
      await cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type });
      await cdp.send('Emulation.setSensorOverrideReadings', { type, reading: { xyz: { x: 0, y: 0, z: 0 } } });
    }
    await lean(0);
  });
  check(tilt.dump.scene === 'Race_Unlimited' && tilt.dump.run && tilt.dump.run.position[0] > 0.5,
    `the tilt flew the aircraft right (${JSON.stringify(tilt.dump.run)})`);
  await tilt.page.close();

  // A phone with a notch and a home bar, as the page's env(safe-area-inset-*) say (an iPhone's
  // 47 and 34 CSS pixels): a run's corner controls lie inside them, whether the insets are
  // there when the page loads or come later (a rotation). Without insets the same controls
  // reach into those bands, which is what makes the check mean something.
  const notch = { top: 47, right: 0, bottom: 34, left: 0 };
  // The score shows once the run has scored; the chrono from its start.
  const corners = ['InGame/ChronoTxt', 'InGame/HighscoreTxt', 'InGame/SpeedometerDial'];
  const runArgs = '--scene=Race_Unlimited&--autopilot&--seconds=3';
  // The corner controls' rects in the phone's CSS pixels from its top left, and any not shown.
  const cornerRects = (dump) => {
    const height = kPhone.height * kPhone.pixels;
    return corners.map((name) => {
      const shown = dump.elements.find((e) => e.path.endsWith(name) && e.visible);
      if (!shown) return { name, missing: true };
      const r = shown.rect;
      return { name, left: r.x / kPhone.pixels, right: (r.x + r.width) / kPhone.pixels,
        top: (height - r.y - r.height) / kPhone.pixels, bottom: (height - r.y) / kPhone.pixels };
    });
  };
  const outside = (rects) => rects.filter((r) => r.missing || r.top < notch.top - 0.01 ||
    r.bottom > kPhone.height - notch.bottom + 0.01 || r.left < notch.left - 0.01 || r.right > kPhone.width - notch.right + 0.01);
  const bare = cornerRects(nativeDump(nativeBuild, runArgs.split('&')));
  check(bare.every((r) => !r.missing) && outside(bare).length === corners.length,
    `without insets every corner control reaches into the notch's or the home bar's band (${JSON.stringify(bare)})`);
  for (const when of ['at load', 'after the start']) {
    const page = await phonePage(browser);
    const cdp = await page.createCDPSession();
    const cover = () => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: notch });
    if (when === 'at load') await cover();
    await page.evaluateOnNewDocument(() => localStorage.setItem('aerodash/key/AlreadyPlay', 'i1'));
    await page.goto(`${server.url}?${runArgs}&--dump=/corners.json`);
    check(await firstDrawn(page) > 0, `safe area ${when}: the run is drawn`);
    if (when !== 'at load') await cover();
    const dump = await gameFile(page, '/corners.json', 60000);
    // The run has ended: the page still shows its last frame, which only a screenshot of the
    // page can read now.
    if (when === 'at load') await page.screenshot({ path: join(shots, 'safe-area.png') });
    const off = outside(cornerRects(dump));
    check(off.length === 0, `safe area ${when}: the corner controls lie inside the notch and the home bar` +
      `${off.length ? ` (outside: ${JSON.stringify(off)})` : ''}`);
    check(page.errors.length === 0, `safe area ${when}: no console errors${page.errors.length ? ': ' + page.errors.join(' | ') : ''}`);
    await page.close();
  }

  // The network goes; the game starts from what the worker kept.
  await server.stop();
  const offline = await phonePage(browser);
  await offline.setOfflineMode(true);
  await offline.goto(server.url);
  check(await firstDrawn(offline) > 0, 'with the network gone the game starts from the kept copy');
  await sleep(1500);
  await offline.screenshot({ path: join(shots, 'offline.png') });
  const shown = await look(offline);
  check(shown.brightness > tutorial.brightness * 1.2 && shown.colours > 40,
    `offline it shows the menu with the progress kept (brightness ${shown.brightness.toFixed(1)}, ${shown.colours} colours)`);
  check(offline.errors.length === 0, `offline, no console errors${offline.errors.length ? ': ' + offline.errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  await server.stop().catch(() => {});
}
process.exit(failed() ? 1 : 0);

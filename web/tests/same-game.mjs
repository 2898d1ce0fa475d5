// The headless game compiled to WebAssembly plays as the native one: for each scenario both
// run with the same options, and their events, dump and settings store must be identical.
//   node same-game.mjs NATIVE_BUILD WEB_BUILD
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [nativeBuild, webBuild] = process.argv.slice(2);
if (!nativeBuild || !webBuild) {
  console.error('usage: node same-game.mjs NATIVE_BUILD WEB_BUILD');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const native = join(nativeBuild, 'app', 'aerodash');
const wasm = join(webBuild, 'app', 'aerodash-node.js');
const env = { ...process.env, AERODASH_ASSETS: join(nativeBuild, 'assets') };

const scenarios = [
  { name: 'first launch: tutorial and purchases',
    args: ['--scene', 'Menu', '--developer', '--input', join(here, 'first-launch.input'), '--seconds', '8'] },
  ...['Race_Unlimited', 'Race_Distance', 'Race_Timer', 'Race_TestAircraft'].map((scene, i) => ({
    name: `${scene} on the autopilot`,
    args: ['--scene', scene, '--autopilot', '--seed', String(11 + i), '--seconds', '25'],
  })),
];

// Plays one scenario on the side's own settings store, which the next scenario goes on with.
function play(program, args, folder) {
  const files = { events: join(folder, 'events.jsonl'), dump: join(folder, 'dump.json'), save: join(folder, 'settings.db') };
  const command = program.endsWith('.js') ? process.execPath : program;
  const prefix = program.endsWith('.js') ? ['--no-experimental-fetch', program] : [];
  execFileSync(command, [...prefix, '--headless', '--save', files.save, '--events', files.events,
    '--dump', files.dump, ...args], { env, stdio: ['ignore', 'ignore', 'inherit'] });
  const store = execFileSync(native, ['--save', files.save, 'save', 'dump'], { env }).toString();
  return { events: readFileSync(files.events, 'utf8'), dump: readFileSync(files.dump, 'utf8'), store };
}

// The dumps as compared: where each drawn mesh lies on screen goes through the camera's
// projection, whose tangent the browser's C library rounds in its last bit unlike glibc's, so
// those pixels may part by a hundredth; everything else is compared exactly. Gives both dumps
// as text, the wasm one with such pixels taken as the native ones.
function comparableDumps(native, wasm) {
  const [a, b] = [JSON.parse(native), JSON.parse(wasm)];
  (b.models || []).forEach((model, i) => {
    const other = (a.models || [])[i];
    if (!other || other.path !== model.path) return;
    for (const side of Object.keys(model.rect)) {
      if (Math.abs(model.rect[side] - other.rect[side]) <= 0.01) model.rect[side] = other.rect[side];
    }
  });
  return [JSON.stringify(a, null, 1), JSON.stringify(b, null, 1)];
}

// The first line where two texts part, for the message.
function firstDifference(a, b) {
  const la = a.split('\n'), lb = b.split('\n');
  for (let i = 0; i < Math.max(la.length, lb.length); ++i) {
    if (la[i] !== lb[i]) return `line ${i + 1}:\n  native: ${la[i]}\n  wasm:   ${lb[i]}`;
  }
  return '';
}

let failed = 0;
const folder = mkdtempSync(join(tmpdir(), 'aerodash-same-'));
const sides = { native: join(folder, 'native'), wasm: join(folder, 'wasm') };
Object.values(sides).forEach((side) => mkdirSync(side));
try {
  // The runs fly the aircraft the first launch bought, from the store it left.
  for (const scenario of scenarios) {
    const a = play(native, scenario.args, sides.native);
    const b = play(wasm, scenario.args, sides.wasm);
    [a.dump, b.dump] = comparableDumps(a.dump, b.dump);
    const events = a.events.split('\n').length - 1;
    if (events < 10) throw new Error(`${scenario.name}: only ${events} events, it played nothing`);
    const parts = ['events', 'dump', 'store'].filter((part) => a[part] !== b[part]);
    if (parts.length) {
      failed++;
      console.log(`FAIL ${scenario.name}: ${parts.join(', ')} differ`);
      for (const part of parts) console.log(`  ${part} ${firstDifference(a[part], b[part])}`);
    } else {
      console.log(`ok   ${scenario.name} (${events} events, same dump and store)`);
    }
  }
} finally {
  rmSync(folder, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);

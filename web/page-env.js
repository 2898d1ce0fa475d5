// The page's game finds its assets where --preload-file put them.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => { ENV.AERODASH_ASSETS = '/assets'; });

// Bytes of the page's memory as a string of code units 0-255, the way the game's store keeps
// its keys and values in localStorage (engine/platform/web/LocalStorageItems.cpp).
Module.aerodashBytes = (address, size) => {
  let text = '';
  for (let i = 0; i < size; i += 8192) {
    text += String.fromCharCode.apply(null, HEAPU8.subarray(address + i, address + Math.min(size, i + 8192)));
  }
  return text;
};

// The page's address can carry the game's command line, "?--seconds=20&--dump=/dump.json"
// giving --seconds=20 --dump=/dump.json; the page's tests drive the game so, and read the
// files it writes with aerodashFile.
Module.arguments = [...new URLSearchParams(location.search)]
  .filter(([name]) => name.startsWith('--'))
  .map(([name, value]) => (value === '' ? name : `${name}=${value}`));
Module.aerodashFile = (path) => (FS.analyzePath(path).exists ? FS.readFile(path, { encoding: 'utf8' }) : null);
// The game's memory in bytes, for the page's figures (bench/page).
Module.aerodashMemory = () => HEAPU8.length;

// The page's safe area (a notch, rounded corners, a home bar) in CSS pixels, top, right,
// bottom, left, as env(safe-area-inset-*) gives it: a hidden element placed by the insets is
// read on load, on resize and rotation, and whenever its box changes. The game reads it each
// frame (engine/platform/web/WebPlatform.cpp).
Module.aerodashSafeArea = [0, 0, 0, 0];
(() => {
  const probe = document.createElement('div');
  probe.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; ' +
    'top: env(safe-area-inset-top, 0px); right: env(safe-area-inset-right, 0px); ' +
    'bottom: env(safe-area-inset-bottom, 0px); left: env(safe-area-inset-left, 0px);';
  document.body.appendChild(probe);
  const read = () => {
    const style = getComputedStyle(probe);
    ['top', 'right', 'bottom', 'left'].forEach((side, i) => { Module.aerodashSafeArea[i] = parseFloat(style[side]) || 0; });
  };
  read();
  addEventListener('resize', read);
  addEventListener('orientationchange', read);
  new ResizeObserver(read).observe(probe);
})();

// Making an audio context takes the browser tens of milliseconds (it opens its sound output),
// which the game's OpenAL would spend as the game starts. So one is made as soon as this
// script has set the downloads going, while they and the game's compiling go on, and is
// handed to OpenAL when it asks for its first. Like the one OpenAL would make, the browser
// keeps it suspended until the player's first touch, click or key.
(() => {
  const Native = window.AudioContext || window.webkitAudioContext;
  if (!Native) return;
  let early = null;
  let asked = false;
  window.AudioContext = function AudioContext(options) {
    if (!asked && !options) {
      asked = true;
      if (early) return early;
    }
    return new Native(options);
  };
  window.AudioContext.prototype = Native.prototype;
  setTimeout(() => {
    if (!asked) early = new Native();
  });
})();

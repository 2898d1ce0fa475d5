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

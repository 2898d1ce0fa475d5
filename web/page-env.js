// The page's game finds its assets where --preload-file put them.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => { ENV.AERODASH_ASSETS = '/assets'; });

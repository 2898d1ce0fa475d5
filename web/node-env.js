// The headless game under node sees the shell's environment (AERODASH_ASSETS, HOME).
Module.preRun = Module.preRun || [];
Module.preRun.push(() => Object.assign(ENV, process.env));

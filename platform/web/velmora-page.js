// SPDX-License-Identifier: MIT
// The page around the game: the player's folders in IndexedDB, the font and the SoundFont served
// beside the page, the synthesizer in an audio worklet started by the player's click, saves to
// download and upload, and the game's state for whoever drives the page (window.velmora).
'use strict';
(function () {
  const HOME = '/home/web_user';
  const CONFIG = HOME + '/.config';
  const DATA = HOME + '/.local/share';
  const SAVES = DATA + '/velmora/saves';
  const LATENCY = 0.1;  // seconds from a message's due moment to its sound
  const startButton = document.getElementById('start');
  const status = (text) => { document.getElementById('status').textContent = text; };

  let audio = null;     // {ctx, node, gain}
  let offset = Infinity;  // performance.now() / 1000 minus the audio clock, least seen
  let offsetAt = 0;       // performance.now() / 1000 when it was last taken
  let syncing = null;
  let started = false;

  // Writes what changed in the player's folders to IndexedDB; resolves when done.
  function flush() {
    if (syncing) return syncing.then(flush);
    syncing = new Promise((resolve, reject) => {
      FS.syncfs(false, (err) => { syncing = null; err ? reject(err) : resolve(); });
    });
    return syncing;
  }

  function mountStorage() {
    for (const dir of [HOME, CONFIG, HOME + '/.local', DATA]) {
      try { FS.mkdir(dir); } catch (e) { /* there already */ }
    }
    FS.mount(IDBFS, {}, CONFIG);
    FS.mount(IDBFS, {}, DATA);
    ENV.HOME = HOME;
    ENV.XDG_CONFIG_HOME = CONFIG;
    ENV.XDG_DATA_HOME = DATA;
    // SDL's own renderer draws the frame into the canvas (2D): no WebGL needed, and the pixels
    // are the frame's own.
    ENV.SDL_RENDER_DRIVER = 'software';
    addRunDependency('velmora-storage');
    FS.syncfs(true, (err) => {
      if (err) console.error('velmora: the saved files could not be read: ' + err);
      removeRunDependency('velmora-storage');
    });
  }

  function fetchFile(url, path) {
    addRunDependency('velmora-' + url);
    fetch(url).then((r) => {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.arrayBuffer();
    }).then((buf) => {
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(buf));
      removeRunDependency('velmora-' + url);
    }, (err) => { status('Cannot load ' + url); console.error(err); });
  }

  // The synthesizer and the effects share one audio context, started by the player's click.
  async function startAudio() {
    const ctx = new AudioContext({sampleRate: 44100, latencyHint: 'interactive'});
    Module.SDL2 = Module.SDL2 || {};
    Module.SDL2.audioContext = ctx;  // SDL's audio (the effects) plays into the same context
    await ctx.audioWorklet.addModule('libfluidsynth-2.4.6.js');
    await ctx.audioWorklet.addModule('js-synthesizer.worklet.min.js');
    await ctx.audioWorklet.addModule('synth-worklet.js');
    const node = new AudioWorkletNode(ctx, 'velmora-synth', {numberOfInputs: 0, outputChannelCount: [2]});
    node.onprocessorerror = (e) => console.error('velmora: the synthesizer failed: ' + (e.message || e));
    const gain = ctx.createGain();
    node.connect(gain).connect(ctx.destination);
    const sf = await (await fetch('soundfont.sf2')).arrayBuffer();
    const ready = new Promise((resolve, reject) => {
      node.port.onmessage = (e) => {
        if (e.data.ready) resolve();
        else if (e.data.error) reject(new Error(e.data.error));
        else if (e.data.stats && audio.onStats) audio.onStats(e.data.stats);
        else if (e.data.recording && audio.onRecording) audio.onRecording(e.data.recording);
      };
    });
    node.port.postMessage({soundfont: sf}, [sf]);
    await ready;
    console.log('velmora: the synthesizer is ready');
    await ctx.resume();
    audio = {ctx, node, gain, onStats: null, onRecording: null};
  }

  // The game's MIDI output (platform/web/synth_device.cpp): a message or a command due at
  // `due` (performance.now() milliseconds), at the music's volume.
  function midi(due, what, musicGain) {
    if (!audio) return;
    const ctx = audio.ctx;
    const now = performance.now() / 1000;
    const est = now - ctx.currentTime;
    // currentTime lags between the audio thread's updates, so the least estimate is the truest. It
    // may rise as fast as the two clocks drift apart (0.2 ms a second), however many messages
    // come; a jump (the audio clock held back) is taken at once.
    offset = est > offset + 0.05 ? est : Math.min(est, offset + 0.0002 * (now - offsetAt));
    offsetAt = now;
    const frame = Math.round((due / 1000 - offset + LATENCY) * ctx.sampleRate);
    if (audio.gain.gain.value !== musicGain) audio.gain.gain.value = musicGain;
    audio.node.port.postMessage(typeof what === 'string' ? {frame, command: what} : {frame, bytes: what});
  }

  function listSaves() {
    const select = document.getElementById('saves');
    let names = [];
    try { names = FS.readdir(SAVES).filter((n) => n.endsWith('.sav')).sort(); } catch (e) { /* none yet */ }
    select.replaceChildren(...names.map((n) => new Option(n, n)));
    if (!names.length) select.append(new Option('(no saves yet)', ''));
  }

  function download() {
    const name = document.getElementById('saves').value;
    if (!name) return;
    for (const file of [name, name.replace(/\.sav$/, '.png')]) {
      let bytes;
      try { bytes = FS.readFile(SAVES + '/' + file); } catch (e) { continue; }
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([bytes]));
      a.download = file;
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    }
  }

  // A save file from the desktop (or another browser) goes where the game keeps its saves under
  // its own name; the game checks it when it is loaded, as on the desktop.
  async function upload(files) {
    FS.mkdirTree(SAVES);
    for (const f of files) {
      if (!/^(slot\d\d|quick)\.(sav|png)$/.test(f.name)) {
        status(f.name + ': not a save file name (slot01.sav … slot10.sav, quick.sav)');
        continue;
      }
      FS.writeFile(SAVES + '/' + f.name, new Uint8Array(await f.arrayBuffer()));
      status('Uploaded ' + f.name);
    }
    await flush();
    listSaves();
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    preRun: [mountStorage, () => fetchFile('velmora-gothic.ttf', '/fonts/velmora-gothic.ttf'),
      () => {
        addRunDependency('velmora-click');
        startButton.disabled = false;
        startButton.textContent = 'click to start';
      }],
    print: (t) => console.log(t),
    printErr: (t) => console.error(t),
    velmoraMidi: midi,
    velmoraStarted: () => {
      started = true;
      window.velmora.firstFrameAt = performance.now();
      listSaves();
    },
  };

  startButton.addEventListener('click', async () => {
    startButton.disabled = true;
    startButton.textContent = 'starting…';
    try {
      // The game does not wait for the music for ever.
      await Promise.race([startAudio(), new Promise((resolve, reject) =>
        setTimeout(() => reject(new Error('the synthesizer did not start in 60 s')), 60000))]);
    } catch (e) {
      console.error('velmora: no music: ' + e);
      status('No music: ' + e.message);
    }
    startButton.remove();
    document.getElementById('canvas').focus();
    removeRunDependency('velmora-click');
  });

  // The game's keys that browsers take for themselves (F5 reloads the page, F11 goes full screen
  // by the browser's own hand): the game has them, the browser does not.
  addEventListener('keydown', (e) => {
    if (started && ['F5', 'F9', 'F11'].includes(e.key) && e.target.tagName !== 'INPUT') e.preventDefault();
  }, true);

  document.getElementById('download').addEventListener('click', download);
  document.getElementById('upload').addEventListener('click', () => document.getElementById('file').click());
  document.getElementById('file').addEventListener('change', (e) => upload(e.target.files));
  setInterval(() => { if (started) flush().then(listSaves, (e) => console.error(e)); }, 2000);
  addEventListener('pagehide', () => { if (started) flush(); });
  document.addEventListener('visibilitychange', () => { if (started && document.hidden) flush(); });

  window.velmora = {
    started: () => started,
    state: () => (started ? JSON.parse(UTF8ToString(Module._velmora_state())) : null),
    flush,
    // The music's level (RMS) in each 100 ms of the next `ms` milliseconds, as it leaves for
    // the speakers.
    listen: (ms) => new Promise((resolve) => {
      if (!audio) return resolve(null);
      const analyser = audio.ctx.createAnalyser();
      analyser.fftSize = 4096;
      audio.gain.connect(analyser);
      const buf = new Float32Array(analyser.fftSize);
      const levels = [];
      const timer = setInterval(() => {
        analyser.getFloatTimeDomainData(buf);
        levels.push(Math.sqrt(buf.reduce((a, v) => a + v * v, 0) / buf.length));
        if (levels.length * 100 >= ms) {
          clearInterval(timer);
          audio.gain.disconnect(analyser);
          resolve({levels, contextTime: audio.ctx.currentTime, state: audio.ctx.state});
        }
      }, 100);
    }),
    // The next `ms` milliseconds of the synthesizer's output as 16-bit samples (base64, one
    // channel), with the frame each note began at counted from the first of them, and how many
    // messages came too late for their frame meanwhile.
    record: (ms) => new Promise((resolve) => {
      if (!audio) return resolve(null);
      audio.onRecording = (r) => {
        audio.onRecording = null;
        const pcm = new Int16Array(r.samples.length);
        r.samples.forEach((v, i) => { pcm[i] = Math.max(-32768, Math.min(32767, Math.round(v * 32767))); });
        let text = '';
        const bytes = new Uint8Array(pcm.buffer);
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        resolve({rate: r.rate, pcm: btoa(text), late: r.late,
          notes: r.notes.map((n) => ({...n, frame: n.frame - r.start}))});
      };
      audio.node.port.postMessage({record: Math.round(ms / 1000 * audio.ctx.sampleRate)});
    }),
    audioStats: () => new Promise((resolve) => {
      if (!audio) return resolve(null);
      audio.onStats = resolve;
      audio.node.port.postMessage({stats: true});
    }),
  };
})();

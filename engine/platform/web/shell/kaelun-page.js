// The page around the game: checks the browser can run it, shows the download, turns
// the URL query into the game's command line, keeps the saves in IndexedDB and tells
// tests how a run ended (window.kaelun and a "KAELUN_REPORT {...}" console line), and
// offers a ?record=FILE session's recording for download.
'use strict';

(function () {
  const SAVE_DIR = '/save';        // the game's data directory, kept in IndexedDB
  const REPORT_FILE = '/report.json';
  // Options the page sets itself: the files live in the page's own file system.
  const FIXED = new Set(['data-dir', 'assets', 'inspect', 'help', 'version']);

  const el = (id) => document.getElementById(id);
  // What a test (or a curious player) can read: how far the page got and how the run ended.
  const state = window.kaelun = {
    ready: false, ended: false, status: null, report: null,
    savesPersisted: 0, persisting: false, storage: 'indexeddb',
    // The --record session's lines so far ("" when the run records nothing).
    recording: () => (state.ready ? Module.ccall('kaelun_recording_text', 'string', [], []) : ''),
  };

  function showMessage(text) {
    el('loading').hidden = true;
    const box = el('message');
    box.textContent = text;
    box.hidden = false;
  }

  function browserProblem() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'Kaelun needs WebAssembly, which this browser does not offer (or has switched off). ' +
             'Please open the page in a current Firefox, Chrome, Edge or Safari.';
    }
    const probe = document.createElement('canvas');
    if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) {
      return 'Kaelun needs WebGL, which is missing or switched off in this browser. ' +
             'Turn on hardware acceleration or try another browser.';
    }
    return null;
  }

  // ?seed=7&autoplay&start=1-1 → --seed 7 --autoplay --start 1-1
  function argumentsFromQuery(query) {
    const args = [];
    for (const [key, value] of new URLSearchParams(query)) {
      if (FIXED.has(key)) {
        console.warn('kaelun: ?' + key + ' is set by the page and ignored here');
      } else if (key === 'report') {
        args.push('--report', REPORT_FILE);
      } else {
        args.push('--' + key);
        if (value !== '') args.push(value);
      }
    }
    return ['--assets', '/assets', '--data-dir', SAVE_DIR].concat(args);
  }

  let persistAgain = false;
  // One FS.syncfs at a time; a save during one runs another after it.
  function persist() {
    if (state.storage !== 'indexeddb') return;
    if (state.persisting) { persistAgain = true; return; }
    state.persisting = true;
    FS.syncfs(false, (err) => {
      state.persisting = false;
      if (err) console.warn('kaelun: could not keep the saves: ' + err);
      else state.savesPersisted++;
      if (persistAgain) { persistAgain = false; persist(); }
    });
  }

  function mountSaves() {
    FS.mkdir(SAVE_DIR);
    try {
      FS.mount(FS.filesystems.IDBFS, {}, SAVE_DIR);
    } catch (e) {
      state.storage = 'memory';
      console.warn('kaelun: no IndexedDB; progress lasts until the page closes');
      return;
    }
    Module.addRunDependency('kaelun-saves');
    FS.syncfs(true, (err) => {
      if (err) {
        state.storage = 'memory';
        console.warn('kaelun: saved progress could not be read (' + err + '); playing without it');
      }
      Module.removeRunDependency('kaelun-saves');
    });
  }

  function runEnded(status) {
    state.status = status;
    try {
      if (FS.analyzePath(REPORT_FILE).exists) {
        const text = FS.readFile(REPORT_FILE, { encoding: 'utf8' });
        state.report = JSON.parse(text);
        console.log('KAELUN_REPORT ' + text.trim());
      }
    } catch (e) {
      console.warn('kaelun: the report could not be read: ' + e);
    }
    state.ended = true;
    console.log('KAELUN_ENDED ' + status);
  }

  function setProgress(text) {
    // Emscripten reports "Downloading data... (done/total)" while the assets arrive.
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) el('bar-fill').style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    if (text) el('status').textContent = text.replace(/\s*\(.*\)$/, '…');
  }

  function wireFullscreen() {
    const button = el('fullscreen');
    const target = document.documentElement;
    if (!target.requestFullscreen && !target.webkitRequestFullscreen) { button.hidden = true; return; }
    button.addEventListener('click', () => {
      const request = target.requestFullscreen || target.webkitRequestFullscreen;
      Promise.resolve(request.call(target)).then(() => {
        // Phones may keep landscape in full screen; where they refuse, the hint stays.
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(() => {});
      el('canvas').focus();
    });
  }

  // A player who meets a fault saves this file and sends it with the report; the
  // desktop game replays it with --script.
  function wireRecording(query) {
    const name = new URLSearchParams(query).get('record');
    if (name === null) return null;
    const link = el('save-recording');
    link.download = name.split('/').pop() || 'kaelun-recording.txt';
    link.addEventListener('click', () => {
      if (link.href.startsWith('blob:')) URL.revokeObjectURL(link.href);
      link.href = URL.createObjectURL(new Blob([state.recording()], { type: 'text/plain' }));
    });
    return link;
  }

  function start() {
    const problem = browserProblem();
    if (problem) { showMessage(problem); return; }
    const canvas = el('canvas');
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      showMessage('The graphics context was lost. Reload the page to go on; your progress is kept.');
    });
    wireFullscreen();
    const recordingLink = wireRecording(location.search);
    window.Module = {
      canvas: canvas,
      arguments: argumentsFromQuery(location.search),
      preRun: [mountSaves],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      setStatus: setProgress,
      onRuntimeInitialized: () => {
        el('loading').hidden = true;
        state.ready = true;
        if (recordingLink) recordingLink.hidden = false;
        canvas.focus();
      },
      onAbort: (what) => showMessage('Kaelun stopped with an error: ' + what + '. Reload the page to try again.'),
      kaelunPersist: persist,
      kaelunRunEnded: runEnded,
    };
    // Saves made just before the tab closes still get their chance.
    document.addEventListener('visibilitychange', () => { if (document.hidden && state.ready) persist(); });
    const script = document.createElement('script');
    script.src = 'kaelun.js';
    script.async = true;
    script.onerror = () => showMessage('The game could not be downloaded. Check the connection and reload.');
    document.body.appendChild(script);
  }

  start();
}());

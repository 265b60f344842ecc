// The page around the game: checks the browser can run it, shows the download, turns
// the URL query into the game's command line, keeps the saves in IndexedDB, says on the
// page how a run ended, and tells tests the same (window.kaelun and a
// "KAELUN_REPORT {...}" console line); offers a ?record=FILE session's recording for
// download; installs the service worker that lets the game start offline.
'use strict';

(function () {
  const SAVE_DIR = '/save';        // the game's data directory, kept in IndexedDB
  const REPORT_FILE = '/report.json';
  const SHIPPED_LEVELS = '/levels';  // the level folders packed with the page
  const INSTALLED_LEVELS = SAVE_DIR + '/levels';  // dropped ones, kept with the saves
  const MAX_LEVEL_BYTES = 32 * 1024 * 1024;
  const MAX_LEVEL_FILES = 500;
  // The whole data directory is one record, so a copy is every changed file or none.
  const SAVES_DB = 'kaelun';
  const SAVES_STORE = 'saves';
  const SAVES_KEY = 'data-dir';
  // Where earlier versions of the page kept the saves (Emscripten's IDBFS, one record a file).
  const OLD_SAVES_DB = SAVE_DIR;
  const COPY_RETRIES = [250, 1000, 4000];  // milliseconds before each new try

  const el = (id) => document.getElementById(id);
  // The game's files, named by their contents (publish_page.py writes the names in).
  const names = (document.currentScript && document.currentScript.dataset) || {};
  const gameFiles = { 'kaelun.js': names.js, 'kaelun.wasm': names.wasm, 'kaelun.data': names.data };
  const fileName = (plain) => gameFiles[plain] || plain;
  // This page's own files by their hashed names: which build the page belongs to.
  const baseName = (url) => url.split('/').pop().split('?')[0];
  const ownFiles = [document.currentScript && document.currentScript.src,
                    ...Array.from(document.querySelectorAll('link[rel=stylesheet]'), (l) => l.href),
                    names.js, names.wasm, names.data].filter(Boolean).map(baseName);

  // What a test (or a curious player) can read: how far the page got and how the run ended.
  const state = window.kaelun = {
    ready: false, running: false, ended: false, status: null, report: null,
    savesPersisted: 0, saveFailures: 0, persisting: false, storage: 'indexeddb',
    storagePersistent: null, covered: false, message: null, ignored: [],
    // The --record session's lines so far ("" when the run records nothing).
    recording: () => (state.ready ? Module.ccall('kaelun_recording_text', 'string', [], []) : ''),
    // The frames the run has stepped (0 before it starts).
    frames: () => (state.ready ? Module.ccall('kaelun_frames', 'number', [], []) : 0),
    // The running screen's text sizes and buttons, in design points.
    layout: () => JSON.parse(Module.ccall('kaelun_screen_layout', 'string', [], [])),
    // What a dropped zip does: installLevel(arrayBuffer, fileName) → the level's name.
    installLevel: (buffer, name) => installLevel(buffer, name),
  };
  const DESIGN_HEIGHT = 480;      // the game's design is 800 x 480 points
  const SMALLEST_TEXT = 14;       // CSS pixels: below this a phone's text is hard to read
  const errors = [];  // the game's last lines on stderr, for the page's message

  // A plain message over the game, with one way on (a link).
  function showMessage(text, link) {
    el('loading').hidden = true;
    const box = el('message');
    box.replaceChildren();
    const line = document.createElement('p');
    line.textContent = text;
    box.appendChild(line);
    if (link) {
      const a = document.createElement('a');
      a.href = link.href;
      a.textContent = link.text;
      box.appendChild(a);
    }
    box.hidden = false;
    state.message = text;
  }

  const playAgain = () => ({ href: location.href, text: 'Play again' });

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

  // ?seed=7&autoplay&start=1-1 → --seed 7 --autoplay --start 1-1. Keys the game does
  // not know (a portal's ?utm_source=) go along: the game names and skips them.
  // ?level=NAME plays a level folder shipped with the page.
  function argumentsFromQuery(query) {
    // The game reads what follows "--" as an address: what it does not know, or an address
    // may not set (the files live in the page's own file system), it skips and names.
    const args = [];
    for (const [key, value] of new URLSearchParams(query)) {
      if (key === 'report') {
        args.push('--report', REPORT_FILE);
      } else if (key === 'level') {
        // Only a shipped folder's plain name: the address cannot point the game elsewhere.
        if (/^[A-Za-z0-9_-]+$/.test(value)) args.push('--level', SHIPPED_LEVELS + '/' + value);
        else console.warn('kaelun: ?level= takes the name of a level shipped with the page, not "' + value + '"');
      } else {
        args.push('--' + key);
        if (value !== '') args.push(value);
      }
    }
    return ['--assets', '/assets', '--data-dir', SAVE_DIR, '--'].concat(args);
  }

  // --- The saves: the data directory as one IndexedDB record --------------------------

  let savesDb = null;
  let persistAgain = false;

  const requestDone = (request) => new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

  function openSavesDb() {
    const request = indexedDB.open(SAVES_DB, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(SAVES_STORE);
    return requestDone(request);
  }

  // The saves an earlier page left in IDBFS's database, or null; never creates it.
  function readOldSaves() {
    return new Promise((resolve) => {
      const request = indexedDB.open(OLD_SAVES_DB);
      request.onupgradeneeded = () => request.transaction.abort();  // there was none
      request.onerror = () => resolve(null);
      request.onsuccess = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
        const files = {};
        const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) { db.close(); resolve({ files }); return; }
          const entry = at.value;
          const path = String(at.key);
          if (path.startsWith(SAVE_DIR + '/') && entry.contents && !FS.isDir(entry.mode)) {
            files[path.slice(SAVE_DIR.length + 1)] = entry.contents;
          }
          at.continue();
        };
        cursor.onerror = () => { db.close(); resolve(null); };
      };
    });
  }

  function readSaves(db) {
    const store = db.transaction(SAVES_STORE).objectStore(SAVES_STORE);
    return requestDone(store.get(SAVES_KEY)).then((record) => record || readOldSaves());
  }

  function restoreSaves(record) {
    if (!record) return;
    for (const [path, contents] of Object.entries(record.files)) {
      const parts = path.split('/');
      let dir = SAVE_DIR;
      for (const part of parts.slice(0, -1)) {
        dir += '/' + part;
        if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
      }
      FS.writeFile(SAVE_DIR + '/' + path, contents);
    }
  }

  // Every file of the data directory as it is now, between two frames, when every
  // save is whole (the game renames a finished file into place).
  function snapshotSaves() {
    const files = {};
    const walk = (dir, prefix) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const path = dir + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) walk(path, prefix + name + '/');
        else files[prefix + name] = FS.readFile(path);
      }
    };
    walk(SAVE_DIR, '');
    return { files: files, written: Date.now() };
  }

  function writeSaves(record) {
    return new Promise((resolve, reject) => {
      const tx = savesDb.transaction(SAVES_STORE, 'readwrite');
      tx.objectStore(SAVES_STORE).put(record, SAVES_KEY);
      tx.oncomplete = () => resolve();
      tx.onabort = () => reject(tx.error || new Error('the copy was cut off'));
      tx.onerror = () => {};  // the abort that follows tells
    });
  }

  function savesNotKept(err) {
    state.saveFailures++;
    const why = String((err && (err.name || err.message)) || err);
    console.warn('kaelun: the saves could not be copied into the browser\'s storage: ' + why);
    // The game shows it as it shows a failed save on disk, while it runs.
    if (state.running) Module.ccall('kaelun_saves_not_kept', null, ['string'], [why]);
    else if (state.ended) showMessage('The last progress could not be kept in the browser\'s storage (' + why + ').', playAgain());
  }

  // One copy at a time; a save during one is copied after it. A failed copy is tried
  // again with the saves as they are by then, and told after the last try.
  function persist() {
    if (!savesDb) return;
    if (state.persisting) { persistAgain = true; return; }
    state.persisting = true;
    const attempt = (tries) => {
      writeSaves(snapshotSaves()).then(() => {
        state.savesPersisted++;
        finished();
      }, (err) => {
        if (tries < COPY_RETRIES.length) setTimeout(() => attempt(tries + 1), COPY_RETRIES[tries]);
        else { savesNotKept(err); finished(); }
      });
    };
    const finished = () => {
      state.persisting = false;
      if (persistAgain) { persistAgain = false; persist(); }
    };
    attempt(0);
  }

  function mountSaves() {
    FS.mkdir(SAVE_DIR);
    if (typeof indexedDB === 'undefined') {
      state.storage = 'memory';
      console.warn('kaelun: no IndexedDB; progress lasts until the page closes');
      return;
    }
    Module.addRunDependency('kaelun-saves');
    openSavesDb().then((db) => readSaves(db).then((record) => {
      restoreSaves(record);
      savesDb = db;
    })).catch((err) => {
      state.storage = 'memory';
      console.warn('kaelun: saved progress could not be read (' + err + '); playing without it');
    }).finally(() => {
      preferInstalledLevel();
      Module.removeRunDependency('kaelun-saves');
    });
    // Asked once; a browser that grants it keeps the saves under storage pressure.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((granted) => { state.storagePersistent = granted; }, () => {});
    }
  }

  // ?level=NAME names a shipped folder, or else one a player dropped onto the page. The
  // game reads its arguments when the page calls main, after the saves are back.
  function preferInstalledLevel() {
    const args = Module.arguments;
    const at = args.indexOf('--level');
    if (at < 0) return;
    const name = args[at + 1].slice(SHIPPED_LEVELS.length + 1);
    if (!FS.analyzePath(args[at + 1]).exists && FS.analyzePath(INSTALLED_LEVELS + '/' + name).exists) {
      args[at + 1] = INSTALLED_LEVELS + '/' + name;
    }
  }

  // ---- a zipped level folder dropped onto the page ---------------------------------------

  // The files of a zip: name, method and packed bytes, read from its central directory.
  function zipEntries(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let end = -1;
    for (let i = bytes.length - 22; i >= Math.max(0, bytes.length - 22 - 65535); i--) {
      if (view.getUint32(i, true) === 0x06054b50) { end = i; break; }
    }
    if (end < 0) throw new Error('not a zip file');
    const entries = [];
    let at = view.getUint32(end + 16, true);
    for (let n = view.getUint16(end + 10, true); n > 0; n--) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) throw new Error('a broken zip file');
      const nameLength = view.getUint16(at + 28, true);
      const entry = {
        name: new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength)),
        encrypted: (view.getUint16(at + 8, true) & 1) !== 0,
        method: view.getUint16(at + 10, true),
        size: view.getUint32(at + 20, true),
        local: view.getUint32(at + 42, true),
      };
      at += 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      const local = entry.local;
      if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034b50) throw new Error(entry.name + ': broken');
      const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      if (start + entry.size > bytes.length) throw new Error(entry.name + ': cut short');
      entry.data = bytes.subarray(start, start + entry.size);
      entries.push(entry);
    }
    return entries;
  }

  async function unpack(entry) {
    if (entry.encrypted) throw new Error(entry.name + ': encrypted');
    if (entry.method === 0) return entry.data;
    if (entry.method !== 8 || typeof DecompressionStream !== 'function') {
      throw new Error(entry.name + ': packed in a way this browser cannot unpack');
    }
    const stream = new Blob([entry.data]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The parts of a name inside the level folder; null for one that would leave it.
  function partsInside(name) {
    if (name.startsWith('/') || name.includes('\\') || name.includes('\0') || /^[A-Za-z]:/.test(name)) return null;
    const parts = name.split('/').filter((p) => p !== '');
    return parts.some((p) => p === '..' || p === '.') ? null : parts;
  }

  function makeFolders(path) {
    let at = '';
    for (const part of path.split('/').filter((p) => p !== '')) {
      at += '/' + part;
      if (!FS.analyzePath(at).exists) FS.mkdir(at);
    }
  }

  function removeTree(path) {
    if (!FS.analyzePath(path).exists) return;
    for (const name of FS.readdir(path)) {
      if (name === '.' || name === '..') continue;
      const child = path + '/' + name;
      if (FS.isDir(FS.stat(child).mode)) removeTree(child);
      else FS.unlink(child);
    }
    FS.rmdir(path);
  }

  // Installs a zipped level folder (a zip holding one folder with level.tmx in it, or
  // level.tmx at its top, then named after the zip) with the saves, where the stage
  // select's custom levels find it. Nothing is written unless the whole zip reads.
  async function installLevel(buffer, zipName) {
    const bytes = new Uint8Array(buffer);
    if (bytes.length > MAX_LEVEL_BYTES) throw new Error('the zip is larger than 32 MB');
    const files = zipEntries(bytes).filter((e) => !e.name.endsWith('/')).map((e) => {
      const parts = partsInside(e.name);
      if (!parts || parts.length === 0) throw new Error('"' + e.name + '" would leave the level folder');
      return { entry: e, parts: parts };
    });
    if (files.length === 0 || files.length > MAX_LEVEL_FILES) throw new Error('the zip holds ' + files.length + ' files');
    let name = String(zipName || 'level').replace(/\.zip$/i, '');
    let strip = 0;
    if (!files.some((f) => f.parts.length === 1 && f.parts[0] === 'level.tmx')) {
      name = files[0].parts[0];
      strip = 1;
      const oneFolder = files.every((f) => f.parts.length > 1 && f.parts[0] === name);
      if (!oneFolder || !files.some((f) => f.parts.length === 2 && f.parts[1] === 'level.tmx')) {
        throw new Error('the zip holds no level folder (a folder with level.tmx in it)');
      }
    }
    name = name.replace(/[^A-Za-z0-9_-]/g, '-') || 'level';
    let total = 0;
    const unpacked = [];
    for (const f of files) {
      const data = await unpack(f.entry);
      total += data.length;
      if (total > MAX_LEVEL_BYTES) throw new Error('the level unpacks to more than 32 MB');
      unpacked.push({ path: f.parts.slice(strip).join('/'), data: data });
    }
    const folder = INSTALLED_LEVELS + '/' + name;
    removeTree(folder);
    for (const f of unpacked) {
      const path = folder + '/' + f.path;
      makeFolders(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, f.data);
    }
    persist();
    return name;
  }

  function tell(text) {
    const note = document.createElement('p');
    note.className = 'level-notice';
    note.setAttribute('role', 'status');
    note.textContent = text;
    document.body.appendChild(note);
    setTimeout(() => note.remove(), 6000);
  }

  function wireLevelDrop() {
    document.addEventListener('dragover', (e) => e.preventDefault());
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      const file = e.dataTransfer && e.dataTransfer.files[0];
      if (!file || !state.ready) return;
      file.arrayBuffer().then((b) => installLevel(b, file.name))
        .then((name) => tell('Level "' + name + '" installed: find it under Custom levels on the stage select.'))
        .catch((err) => tell('That level could not be installed: ' + err.message));
    });
  }
  // The browser's languages in the player's order, as a desktop's LANGUAGE list: the game
  // takes the first it is written in (Emscripten's LANG holds only the first).
  function browserLanguages() {
    const list = (navigator.languages || []).map((tag) => tag.replace(/-/g, '_')).join(':');
    if (list) Module.ENV.LANGUAGE = list;
  }

  // --- The run's start and end --------------------------------------------------------

  // "kaelun: --seed needs a number, not 'abc'" reads on the page as "?seed needs ...".
  const asAddress = (line) => line.replace(/^kaelun: /, '').replace(/--([a-z][a-z-]*)/g, '?$1');
  const lastError = () => (errors.length ? asAddress(errors[errors.length - 1]) : 'no reason was given');

  function readReport() {
    try {
      if (FS.analyzePath(REPORT_FILE).exists) {
        const text = FS.readFile(REPORT_FILE, { encoding: 'utf8' });
        state.report = JSON.parse(text);
        console.log('KAELUN_REPORT ' + text.trim());
      }
    } catch (e) {
      console.warn('kaelun: the report could not be read: ' + e);
    }
  }

  function announceEnd(status) {
    state.status = status;
    readReport();
    state.running = false;
    state.ended = true;
    console.log('KAELUN_ENDED ' + status);
  }

  function runStarted() {
    state.running = true;
    coverChanged();
  }

  function runEnded(status) {
    announceEnd(status);
    if (status === 0) showMessage('The game has ended.', playAgain());
    else if (status === 3) showMessage('The game has ended, but some progress could not be kept: ' + lastError() + '.', playAgain());
    else showMessage('Kaelun stopped: ' + lastError() + '.', playAgain());
  }

  // main() came back without starting the game's frames: it stopped at its start.
  function stoppedAtStart(status) {
    announceEnd(status);
    if (Module.arguments.includes('--level') && status === 1) {
      // A refused level: every problem the game named, one a line.
      showMessage('This level cannot be played:\n' + errors.map(asAddress).join('\n'), playAgain());
    } else if (status === 2) {
      showMessage('This link asks the game for something it cannot do: ' + lastError() + '.',
                  { href: location.pathname, text: 'Play without the link\'s options' });
    } else {
      showMessage('Kaelun could not start: ' + lastError() + '.', playAgain());
    }
  }

  // Where the game is shown smaller than its design (a phone), its labels grow to stay
  // readable; whole points, since the labels are drawn at whole sizes.
  function keepTextReadable() {
    if (!state.ready) return;
    const perPoint = el('canvas').getBoundingClientRect().height / DESIGN_HEIGHT;
    const floor = perPoint > 0 && perPoint < 1 ? Math.ceil(SMALLEST_TEXT / perPoint) : 0;
    Module.ccall('kaelun_set_smallest_text', null, ['number'], [floor]);
  }

  function startGame(args) {
    el('loading').hidden = true;
    state.ready = true;
    keepTextReadable();
    const status = Module.callMain(args);
    if (!state.running && !state.ended) stoppedAtStart(status);
  }

  // --- The screen -----------------------------------------------------------------

  function setProgress(text) {
    // Emscripten reports "Downloading data... (done/total)" while the assets arrive.
    const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) el('bar-fill').style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + '%';
    if (text) el('status').textContent = text.replace(/\s*\(.*\)$/, '').replace(/[.…\s]+$/, '') + '…';
  }

  // The "turn your phone" hint covers the game: the game rests behind it.
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  function coverChanged() {
    if (!state.running || state.covered === upright.matches) return;
    state.covered = upright.matches;
    Module.ccall('kaelun_page_covered', null, ['number'], [state.covered ? 1 : 0]);
  }

  // The button sits in the black bars beside or above the game, clear of everything
  // the game draws. A window with no room for it at the game's shape (5:3 to within a
  // button) gets a strip above the game for it. Full screen needs no button.
  const installed = window.matchMedia('(display-mode: fullscreen)');
  function placeFullscreen() {
    const button = el('fullscreen');
    document.body.classList.remove('button-strip');
    const shown = !button.hidden && !document.fullscreenElement && !installed.matches;
    button.classList.toggle('away', !shown);
    if (!shown) return;
    const size = 40, room = size + 16;
    let game = el('canvas').getBoundingClientRect();
    if (game.left < room && game.top < room) {
      document.body.classList.add('button-strip');
      game = el('canvas').getBoundingClientRect();
    }
    // The recording link, when there is one, goes beside the button, off the game too.
    const link = el('save-recording');
    if (game.left >= room) {
      const left = game.right + (game.left - size) / 2;
      button.style.left = left + 'px';
      button.style.top = (game.top + 8) + 'px';
      link.style.left = (game.right + 4) + 'px';
      link.style.top = (game.top + size + 24) + 'px';
      link.style.maxWidth = (game.left - 8) + 'px';
    } else {
      const top = game.top - size - (game.top - size) / 2;
      button.style.left = (game.right - size - 8) + 'px';
      button.style.top = top + 'px';
      link.style.left = (game.right - size - 24 - link.offsetWidth) + 'px';
      link.style.top = (top + 6) + 'px';
      link.style.maxWidth = '';
    }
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
    window.addEventListener('resize', () => { placeFullscreen(); keepTextReadable(); });
    document.addEventListener('fullscreenchange', () => { placeFullscreen(); keepTextReadable(); });
    placeFullscreen();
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

  // The service worker keeps this build for offline starts; registered once the game
  // has arrived, so its own copy of the files comes from the browser's cache.
  function installOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('kaelun: no offline copy: ' + err));
  }

  // A newer build the service worker has cached whole takes over before this page loads
  // any of the game (nothing of two builds meets); the page then loads afresh. True when
  // it does.
  // Whether the worker that answers this page caches this page's build. A newer build can
  // take over on its own between a page's request and its script (the last page of the
  // old build closed meanwhile), leaving a page of the old build under the new worker.
  function servedByOwnBuild(worker) {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => resolve(ownFiles.every((f) => (e.data.files || []).includes(f)));
      worker.postMessage('files', [channel.port2]);
      setTimeout(() => resolve(true), 2000);  // an older worker that does not answer
    });
  }

  // A newer build waiting in the cache takes over before this page loads any of the
  // game: the page asks it to and loads afresh. Resolves true when the page reloads.
  function newerBuildFirst() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return Promise.resolve(false);
    // At most one reload a visit for a build change, so a worker that never serves this
    // page's build cannot keep the page reloading.
    const RELOADED = 'kaelun-reloaded-for-a-build';
    const reload = () => {
      try {
        if (sessionStorage.getItem(RELOADED)) return false;
        sessionStorage.setItem(RELOADED, '1');
      } catch (e) { /* no session storage: reload all the same */ }
      location.reload();
      return true;
    };
    const settled = (reloading) => {
      if (!reloading) try { sessionStorage.removeItem(RELOADED); } catch (e) { /* none */ }
      return reloading;
    };
    return navigator.serviceWorker.getRegistration().then((registration) => {
      if (!registration) return false;
      if (!registration.waiting) {
        return servedByOwnBuild(navigator.serviceWorker.controller).then((own) => settled(own ? false : reload()));
      }
      return new Promise((resolve) => {
        const takenOver = () => resolve(reload());
        navigator.serviceWorker.addEventListener('controllerchange', takenOver, { once: true });
        registration.waiting.postMessage('take-over');
        // It did not (a busy machine can take seconds to switch): play the build at hand,
        // and never reload under the player once the game has started.
        setTimeout(() => {
          navigator.serviceWorker.removeEventListener('controllerchange', takenOver);
          resolve(false);
        }, 8000);
      });
    }).catch(() => false);
  }

  // A first visit starts fetching the game while the page checks the browser (the WebGL
  // probe alone takes about half a second). A page a worker serves has the files at hand
  // and may yet step aside for a newer build, so it fetches nothing early.
  function fetchGameEarly() {
    if ('serviceWorker' in navigator && navigator.serviceWorker.controller) return;
    for (const [plain, as] of [['kaelun.js', 'script'], ['kaelun.wasm', 'fetch'], ['kaelun.data', 'fetch']]) {
      const link = document.createElement('link');
      link.rel = 'preload';
      link.as = as;
      if (as === 'fetch') link.crossOrigin = 'anonymous';  // as the loader's own requests
      link.href = fileName(plain);
      document.head.appendChild(link);
    }
  }

  function start() {
    fetchGameEarly();
    const problem = browserProblem();
    if (problem) { showMessage(problem); return; }
    const canvas = el('canvas');
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      showMessage('The graphics context was lost. Reload the page to go on; your progress is kept.', playAgain());
    });
    wireFullscreen();
    wireLevelDrop();
    const recordingLink = wireRecording(location.search);
    const args = argumentsFromQuery(location.search);
    window.Module = {
      canvas: canvas,
      arguments: args,
      noInitialRun: true,  // the page calls main itself, to hear how it came back
      locateFile: (path, prefix) => prefix + fileName(path),
      preRun: [mountSaves, browserLanguages],
      print: (text) => console.log(text),
      printErr: (text) => {
        console.warn(text);
        if (text.startsWith('kaelun: ignored in the address')) return;  // a note, not what went wrong
        errors.push(text);
        if (errors.length > 20) errors.shift();
      },
      setStatus: setProgress,
      onRuntimeInitialized: () => {
        if (recordingLink) { recordingLink.hidden = false; placeFullscreen(); }
        canvas.focus();
        installOffline();
        setTimeout(() => startGame(args), 0);
      },
      onAbort: (what) => showMessage('Kaelun stopped with an error: ' + what + '.', playAgain()),
      kaelunPersist: persist,
      kaelunRunStarted: runStarted,
      kaelunRunEnded: runEnded,
    };
    upright.addEventListener('change', coverChanged);
    document.addEventListener('visibilitychange', () => {
      // Saves made just before the tab closes still get their chance.
      if (document.hidden && state.running) persist();
      // Back in view while the hint still covers the game: it stays at rest.
      if (!document.hidden && state.covered) {
        state.covered = false;
        setTimeout(coverChanged, 0);
      }
    });
    newerBuildFirst().then((reloading) => {
      if (reloading) return;
      const script = document.createElement('script');
      script.src = fileName('kaelun.js');
      script.async = true;
      script.onerror = () => showMessage('The game could not be downloaded. Check the connection and reload.', playAgain());
      document.body.appendChild(script);
    });
  }

  start();
}());

// Starts an edition on its page. Set window.vantrelPage = { edition, fullscreen,
// design: [width, height] } before this script. It:
// - says in the page, not only on the console, when WebGL 2 is missing;
// - downloads the script, the WebAssembly and the data with one progress bar
//   (sizes from <edition>.files.json), and keeps it up to the first frame;
// - where the canvas shows larger than its design, also the package of the
//   pictures drawn finer for that scale (none at design size); a game that
//   comes to show at another scale later (resized, zoomed, turned, moved to
//   another screen) asks for that set (Module.vantrelWantFiner), and a
//   package not asked for before is fetched then, once, while the game goes
//   on, and mounted (counted in Module.vantrelFinerMounted, which the game
//   watches to swap its pictures on show);
// - starts (or resumes) the sound, and on the device asks for full screen, from
//   inside the player's own gestures, on each one until it has worked;
// - sends the game's standard output to the console's log level and its
//   error output to the error level.
'use strict';
(function () {
  const page = window.vantrelPage;
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bar = document.getElementById('progress');
  const status = document.getElementById('status');
  const params = new URLSearchParams(location.search);

  function showMessage(title, text) {
    loading.hidden = true;
    // No game to play: the page's hint on how to play goes with it.
    const hint = document.getElementById('hint');
    if (hint) hint.hidden = true;
    const box = document.getElementById('message');
    box.querySelector('h1').textContent = title;
    box.querySelector('p').textContent = text;
    box.hidden = false;
  }

  function hasWebGL2() {
    try {
      const probe = document.createElement('canvas');
      return !!probe.getContext('webgl2');
    } catch {
      return false;
    }
  }

  // --- gestures: sound and full screen -------------------------------------
  // Browsers start sound and full screen only inside a gesture's own handler;
  // touchend and mousedown count as such, touchstart does not.
  // One tap raises several of these events; only the first may ask for full
  // screen, the others would be refused while its answer is pending.
  let askingFullscreen = false;
  function onGesture() {
    const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== 'running' && audio.state !== 'closed') audio.resume().catch(() => {});
    if (page.fullscreen && document.fullscreenEnabled && !document.fullscreenElement && !askingFullscreen) {
      try {
        const asked = document.documentElement.requestFullscreen({ navigationUI: 'hide' });
        if (asked && asked.finally) {
          askingFullscreen = true;
          // Refused: the next gesture asks again.
          asked.catch(() => {}).finally(() => { askingFullscreen = false; });
        }
      } catch {}
    }
  }
  for (const type of ['touchend', 'mousedown', 'pointerup', 'keydown', 'click'])
    document.addEventListener(type, onGesture, { capture: true });

  // --- downloads ------------------------------------------------------------
  async function fetchWithProgress(name, onBytes) {
    const response = await fetch(name, { cache: 'no-store' });
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    if (!response.body) {
      const whole = await response.arrayBuffer();
      onBytes(whole.byteLength);
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const all = new Uint8Array(length);
    let at = 0;
    for (const p of parts) {
      all.set(p, at);
      at += p.length;
    }
    return all.buffer;
  }

  // The finer set that fits the canvas as shown: device pixels per design
  // pixel, as the game reckons them (the device edition fits its design into
  // the page); the game picks the same set (fw::Assets::setFor).
  function finerScale() {
    const [w, h] = page.design || [canvas.width, canvas.height];
    const box = canvas.getBoundingClientRect();
    const fit = page.fullscreen ? Math.min(box.width / w, box.height / h) : box.width / w;
    const shown = Math.max(1, window.devicePixelRatio || 1) * fit;
    return shown <= 1.05 ? 1 : shown <= 2.1 ? 2 : 4;
  }

  async function sizesOf(name) {
    try {
      const r = await fetch(name + '.files.json', { cache: 'no-store' });
      if (r.ok) return await r.json();
    } catch {}
    return {};
  }

  // --- finer pictures -------------------------------------------------------
  const finerName = (scale) => `${page.edition}-finer-${scale}x`;
  let finerSizes = null;  // the promise of <edition>-finer.files.json, asked once
  const listedFiner = () => (finerSizes ??= sizesOf(`${page.edition}-finer`));
  // Scale -> the promise of its package ({ name, script, data }, or null where
  // the build has none): each is fetched once.
  const finerPackages = new Map();
  const finerData = new Map();  // data file name -> its bytes, for the package's script

  async function fetchFiner(scale, onBytes) {
    const name = finerName(scale);
    if (!(await listedFiner())[`${name}.data`]) return null;  // a build without finer pictures
    const [script, data] = await Promise.all([`${name}.js`, `${name}.data`].map((n) => fetchWithProgress(n, onBytes)));
    return { name: `${name}.data`, script, data };
  }

  function mountFiner(pkg, onMounted) {
    finerData.set(pkg.name, pkg.data);
    addScript(pkg.script, onMounted);
  }

  // The game asks for the set it shows each time that changes (and at its
  // start): a set whose package the page has not asked for is fetched then,
  // while the game draws what it has, and mounted; the game swaps its
  // pictures on show when it sees the count of mounted packages change.
  function wantFiner(scale) {
    if (scale <= 1 || finerPackages.has(scale)) return;
    const asked = fetchFiner(scale, () => {});
    finerPackages.set(scale, asked);
    asked.then((pkg) => {
      if (!pkg) return;
      mountFiner(pkg, () => {
        Module.vantrelFinerMounted = (Module.vantrelFinerMounted | 0) + 1;
        console.log(`page: ${finerName(scale)} mounted`);
      });
    }, (e) => {
      finerPackages.delete(scale);  // asked again at the next change
      console.warn(`page: ${finerName(scale)} not fetched (${e.message})`);
    });
  }

  async function download() {
    const scale = finerScale();
    const game = ['js', 'wasm', 'data'].map((ext) => `${page.edition}.${ext}`);
    const [own, listed] = await Promise.all([sizesOf(page.edition), scale > 1 ? listedFiner() : {}]);
    const sizes = { ...own, ...listed };
    const finerFiles = listed[`${finerName(scale)}.data`] ? ['js', 'data'].map((ext) => `${finerName(scale)}.${ext}`) : [];
    const total = [...game, ...finerFiles].reduce((sum, n) => sum + (sizes[n] || 0), 0);
    let received = 0;
    const onBytes = (n) => {
      received += n;
      const part = total > 0 ? Math.min(1, received / total) : 0;
      bar.value = part;
      status.textContent = total > 0 ? `Loading… ${Math.round(part * 100)} %` : 'Loading…';
    };
    // The package for the scale shown at the start comes with the game, under its bar.
    const finer = scale > 1 ? fetchFiner(scale, onBytes) : Promise.resolve(null);
    if (scale > 1) finerPackages.set(scale, finer);
    const [[script, wasm, data], finerPackage] =
      await Promise.all([Promise.all(game.map((n) => fetchWithProgress(n, onBytes))), finer]);
    bar.value = 1;
    status.textContent = 'Starting…';
    return { script, wasm, data, finer: finerPackage };
  }

  function addScript(code, onRun) {
    const tag = document.createElement('script');
    tag.async = false;  // in the order added: a package's script before the game's
    tag.src = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
    if (onRun) tag.onload = onRun;
    document.body.appendChild(tag);
  }

  function start({ script, wasm, data, finer }) {
    window.Module = {
      canvas,
      // "?trace-input" makes the game print each press (the browser tests use it).
      arguments: params.has('trace-input') ? ['--trace-input'] : [],
      wasmBinary: wasm,
      // Each package's script asks for its data by name.
      getPreloadedPackage: (name) => {
        for (const [file, bytes] of finerData) if (name.endsWith(file)) return bytes;
        return data;
      },
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      setStatus: () => {},  // the bar above says it all
      onFirstFrame: () => {
        window.vantrelFirstFrameAt = performance.now();
        loading.hidden = true;
        page.onFirstFrame?.();
      },
      onAbort: (what) => showMessage('The game stopped', String(what)),
      vantrelWantFiner: wantFiner,
    };
    if (finer) mountFiner(finer);
    addScript(script);
  }

  window.addEventListener('error', (e) => {
    if (!loading.hidden) showMessage('The game could not start', e.message);
  });

  if (!hasWebGL2()) {
    showMessage('This game needs WebGL 2',
      'Your browser has WebGL 2 switched off or does not offer it. Turn on hardware acceleration ' +
      'in the browser\u2019s settings, update the browser or its graphics drivers, or try another ' +
      'up-to-date browser.');
    return;
  }
  download().then(start, (e) => showMessage('The game could not be downloaded',
    `${e.message}. Check the connection and reload the page.`));
})();

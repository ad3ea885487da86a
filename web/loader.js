// Starts an edition on its page. Set window.vantrelPage = { edition, fullscreen,
// design: [width, height] } before this script. It:
// - says in the page, not only on the console, when WebGL 2 is missing;
// - downloads the script, the WebAssembly and the data with one progress bar
//   (sizes from <edition>.files.json), and keeps it up to the first frame;
// - where the canvas shows larger than its design, also the package of the
//   pictures drawn finer for that scale (none at design size);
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

  async function download() {
    const scale = finerScale();
    const finer = scale > 1 ? `${page.edition}-finer-${scale}x` : null;
    const [own, finerSizes] = await Promise.all([sizesOf(page.edition), finer ? sizesOf(`${page.edition}-finer`) : {}]);
    const sizes = { ...own, ...finerSizes };
    // A build without finer pictures lists none: the page goes on at design size.
    const finerNames = finer && finerSizes[`${finer}.data`] ? [`${finer}.js`, `${finer}.data`] : [];
    const names = [...['js', 'wasm', 'data'].map((ext) => `${page.edition}.${ext}`), ...finerNames];
    const total = names.reduce((sum, n) => sum + (sizes[n] || 0), 0);
    let received = 0;
    const onBytes = (n) => {
      received += n;
      const part = total > 0 ? Math.min(1, received / total) : 0;
      bar.value = part;
      status.textContent = total > 0 ? `Loading… ${Math.round(part * 100)} %` : 'Loading…';
    };
    const [script, wasm, data, finerScript, finerData] =
      await Promise.all(names.map((n) => fetchWithProgress(n, onBytes)));
    bar.value = 1;
    status.textContent = 'Starting…';
    return { script, wasm, data, finer: finerScript ? { name: finerNames[1], script: finerScript, data: finerData } : null };
  }

  function addScript(code) {
    const tag = document.createElement('script');
    tag.async = false;  // in the order added: a package's script before the game's
    tag.src = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
    document.body.appendChild(tag);
  }

  function start({ script, wasm, data, finer }) {
    window.Module = {
      canvas,
      // "?trace-input" makes the game print each press (the browser tests use it).
      arguments: params.has('trace-input') ? ['--trace-input'] : [],
      wasmBinary: wasm,
      // Each package's script asks for its data by name.
      getPreloadedPackage: (name) => (finer && name.endsWith(finer.name) ? finer.data : data),
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      setStatus: () => {},  // the bar above says it all
      onFirstFrame: () => {
        window.vantrelFirstFrameAt = performance.now();
        loading.hidden = true;
        page.onFirstFrame?.();
      },
      onAbort: (what) => showMessage('The game stopped', String(what)),
    };
    if (finer) addScript(finer.script);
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

// Counts what a page sends to WebGL 2 over a few animation frames: calls,
// calls that wait for the GPU process (a round trip each in Chromium), draws,
// framebuffer binds, and the pixels the draws cover (triangle areas from the
// vertex data the page uploaded, a pass's quad as its whole viewport), cleared
// and blitted. Install with `installGlCounter(context)` before the page loads;
// `countGl(page, frames)` then returns the counts per frame.

// Calls whose answer comes from the GPU process, so the page waits for it.
const waitingCalls = [
  'getError', 'getParameter', 'getProgramParameter', 'getShaderParameter', 'getActiveUniform',
  'getActiveAttrib', 'getUniformLocation', 'getAttribLocation', 'getUniformBlockIndex', 'getUniform',
  'checkFramebufferStatus', 'readPixels', 'finish', 'getBufferSubData', 'clientWaitSync',
  'getTexParameter', 'getFramebufferAttachmentParameter', 'getRenderbufferParameter', 'getShaderInfoLog',
  'getProgramInfoLog', 'getShaderPrecisionFormat', 'getQueryParameter', 'getSyncParameter',
  'getInternalformatParameter', 'getVertexAttrib', 'isBuffer', 'isTexture', 'isFramebuffer', 'isProgram',
  'isShader', 'isRenderbuffer',
];

function instrument(waiting) {
  const gl = WebGL2RenderingContext.prototype;
  const waits = new Set(waiting);
  const s = { on: false, calls: 0, waiting: {}, draws: 0, binds: 0, pixels: 0, cleared: 0, blitted: 0 };
  window.__vantrelGl = s;
  const bytes = new WeakMap();  // buffer -> its last upload
  const vaos = new Map();       // vertex array (null: the default) -> { elements, pos }
  let vao = null, arrayBuffer = null, viewport = null;
  const state = () => {
    if (!vaos.has(vao)) vaos.set(vao, { elements: null, pos: null });
    return vaos.get(vao);
  };
  // `track` follows the state the counts need (always), `count` counts (while on).
  const wrap = (name, count, track) => {
    const f = gl[name];
    if (typeof f !== 'function') return;
    gl[name] = function (...a) {
      if (viewport === null) viewport = [0, 0, this.drawingBufferWidth, this.drawingBufferHeight];
      if (track) track(...a);
      if (s.on) {
        s.calls++;
        if (waits.has(name)) s.waiting[name] = (s.waiting[name] || 0) + 1;
        if (count) count(...a);
      }
      return f.apply(this, a);
    };
    gl[name].counted = true;
  };
  // Vertices are in the target's units: the program's projection uniform says
  // how many pixels a unit covers.
  const names = new WeakMap(), projections = new WeakMap();
  let program = null;
  const getUniformLocation = gl.getUniformLocation;
  gl.getUniformLocation = function (p, name) {
    const loc = getUniformLocation.call(this, p, name);
    if (loc) names.set(loc, name);
    return loc;
  };
  wrap('useProgram', null, (p) => { program = p; });
  wrap('uniform4f', null, (loc, x, y, z, w) => { if (loc && names.get(loc) === 'projection') projections.set(program, [x, y, z, w]); });
  // The part of a triangle (in pixels) inside the viewport.
  const clippedArea = (pts, w, h) => {
    let poly = pts;
    for (const [axis, limit, keepBelow] of [[0, 0, false], [0, w, true], [1, 0, false], [1, h, true]]) {
      const inside = (p) => (keepBelow ? p[axis] <= limit : p[axis] >= limit);
      const out = [];
      for (let i = 0; i < poly.length; i++) {
        const a = poly[i], b = poly[(i + 1) % poly.length];
        if (inside(a)) out.push(a);
        if (inside(a) !== inside(b)) {
          const t = (limit - a[axis]) / (b[axis] - a[axis]);
          out.push([a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])]);
        }
      }
      poly = out;
      if (poly.length < 3) return 0;
    }
    let twice = 0;
    for (let i = 0; i < poly.length; i++) {
      const a = poly[i], b = poly[(i + 1) % poly.length];
      twice += a[0] * b[1] - b[0] * a[1];
    }
    return Math.abs(twice) / 2;
  };
  const area = (mode, index, n, pos) => {
    const data = pos && bytes.get(pos.buffer);
    const p = projections.get(program);
    const [, , w, h] = viewport;
    if (!data || !p) return w * h;  // a pass: its quad covers the viewport
    const f = new Float32Array(data.buffer, data.byteOffset, data.byteLength >> 2);
    // Units to pixels through the projection (to clip space, then the viewport).
    const xy = (i) => {
      const at = (pos.offset + index(i) * pos.stride) >> 2;
      return [(f[at] * p[0] + p[2] + 1) * w / 2, (f[at + 1] * p[1] + p[3] + 1) * h / 2];
    };
    let sum = 0;
    const triangles = mode === gl.TRIANGLES ? Math.floor(n / 3) : Math.max(0, n - 2);
    for (let t = 0; t < triangles; t++) {
      const [i, j, k] = mode === gl.TRIANGLES ? [3 * t, 3 * t + 1, 3 * t + 2]
        : mode === gl.TRIANGLE_STRIP ? [t, t + 1, t + 2] : [0, t + 1, t + 2];
      sum += clippedArea([xy(i), xy(j), xy(k)], w, h);
    }
    return sum;
  };
  wrap('bindVertexArray', null, (v) => { vao = v; });
  wrap('bindBuffer', null, (target, b) => {
    if (target === gl.ARRAY_BUFFER) arrayBuffer = b;
    if (target === gl.ELEMENT_ARRAY_BUFFER) state().elements = b;
  });
  wrap('bufferData', null, (target, data, usage, offset, length) => {
    const b = target === gl.ARRAY_BUFFER ? arrayBuffer : state().elements;
    if (!b || typeof data === 'number') return;
    const view = ArrayBuffer.isView(data) ? new Uint8Array(data.buffer, data.byteOffset, data.byteLength)
      : new Uint8Array(data);
    const from = offset ?? 0;
    bytes.set(b, view.slice(from, length !== undefined ? from + length : undefined));
  });
  wrap('vertexAttribPointer', null, (index, size, type, norm, stride, offset) => {
    if (index === 0) state().pos = { buffer: arrayBuffer, stride: stride || size * 4, offset };
  });
  wrap('viewport', null, (x, y, w, h) => { viewport = [x, y, w, h]; });
  wrap('bindFramebuffer', () => { s.binds++; });
  wrap('clear', () => { s.cleared += viewport[2] * viewport[3]; });
  wrap('blitFramebuffer', (x0, y0, x1, y1, dx0, dy0, dx1, dy1) => {
    s.blitted += Math.abs(dx1 - dx0) * Math.abs(dy1 - dy0);
  });
  wrap('drawArrays', (mode, first, n) => {
    s.draws++;
    s.pixels += area(mode, (i) => first + i, n, state().pos);
  });
  wrap('drawElements', (mode, n, type, offset) => {
    s.draws++;
    const st = state();
    const e = st.elements && bytes.get(st.elements);
    if (!e) return;
    const idx = type === gl.UNSIGNED_INT ? new Uint32Array(e.buffer, e.byteOffset, e.byteLength >> 2)
      : new Uint16Array(e.buffer, e.byteOffset, e.byteLength >> 1);
    const first = offset / (type === gl.UNSIGNED_INT ? 4 : 2);
    s.pixels += area(mode, (i) => idx[first + i], n, st.pos);
  });
  for (const name of Object.getOwnPropertyNames(gl)) {
    const d = Object.getOwnPropertyDescriptor(gl, name);
    if (typeof d.value === 'function' && !d.value.counted) wrap(name);
  }
}

export function installGlCounter(context) {
  return context.addInitScript(instrument, waitingCalls);
}

// Counts over `frames` animation frames; returns the figures per frame.
export function countGl(page, frames) {
  return page.evaluate((n) => new Promise((resolve) => {
    const s = window.__vantrelGl;
    const keys = ['calls', 'draws', 'binds', 'pixels', 'cleared', 'blitted'];
    let left = n;
    const tick = () => {
      if (left === n) {
        for (const k of keys) s[k] = 0;
        s.waiting = {};
        s.on = true;
      }
      if (left-- > 0) return requestAnimationFrame(tick);
      s.on = false;
      const per = Object.fromEntries(keys.map((k) => [k, s[k] / n]));
      per.waiting = Object.values(s.waiting).reduce((a, b) => a + b, 0) / n;
      per.waitingBy = s.waiting;
      resolve(per);
    };
    requestAnimationFrame(tick);
  }), frames);
}

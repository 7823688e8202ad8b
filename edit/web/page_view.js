// The page as the player paints it, at 100 % one screen pixel for each of the show's pixels,
// with its hotspots over it: drawn by dragging, moved and resized by hand or by the arrow
// keys, overlaps shaded in the colour of the hotspot that wins there, and the slots the
// player never tries drawn dead.
import { address } from './api.js';
import { currentHotspot, currentPage, edit, importPicture, select, store, subscribe } from './store.js';

const W = 640;
const H = 480;
export const COLOURS = ['#e0263a', '#16a34a', '#2563eb', '#ea8a00', '#a21caf', '#0891b2'];
const EDGES = ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w'];

const $ = (id) => document.getElementById(id);
let gesture = null;
let focusChosen = false;

export function targetName(t) {
  if (t === 1000) return 'quit';
  if (t < 0) return 'title';
  return `page ${t}`;
}

export function scale() {
  if (store.zoom === 'fit') {
    const vp = $('viewport');
    return Math.min(vp.clientWidth / W, vp.clientHeight / H) || 1;
  }
  return Number(store.zoom) / (window.devicePixelRatio || 1);
}

function describe(h) {
  const where = h.region
    ? `x ${h.region[0]} to ${h.region[2] - 1}, y ${h.region[1]} to ${h.region[3] - 1}`
    : 'holds no pixel';
  const dead = !h.live ? ', never tried: a slot before it ends the list'
    : !h.hittable ? ', never hit: earlier hotspots cover it' : '';
  return `${where}, leads to ${targetName(h.target)}${dead}`;
}

function box(el, r, s) {
  el.style.left = `${r[0] * s}px`;
  el.style.top = `${r[1] * s}px`;
  el.style.width = `${(r[2] - r[0]) * s}px`;
  el.style.height = `${(r[3] - r[1]) * s}px`;
}

function div(className) {
  const d = document.createElement('div');
  d.className = className;
  return d;
}

function intersect(a, b) {
  const r = [Math.max(a[0], b[0]), Math.max(a[1], b[1]), Math.min(a[2], b[2]), Math.min(a[3], b[3])];
  return r[2] > r[0] && r[3] > r[1] ? r : null;
}

function hotspotElement(h, s) {
  const el = div(`hotspot ${h.live && h.hittable ? 'live' : 'dead'}`);
  const chosen = h.slot === store.slot;
  if (chosen) el.classList.add('chosen');
  el.setAttribute('role', 'button');
  el.setAttribute('aria-label', `hotspot ${h.slot}`);
  el.setAttribute('aria-pressed', String(chosen));
  el.setAttribute('aria-description', describe(h));
  el.tabIndex = 0;
  el.dataset.slot = h.slot;
  el.style.setProperty('--c', COLOURS[h.slot - 1]);
  // A slot that holds no pixel is still shown, as a small marker where its corner is.
  const r = h.region || [h.left, h.top, h.left + 12, h.top + 12];
  if (!h.region) el.classList.add('empty');
  box(el, r, s);
  // The tag sits above the hotspot, or inside it where the page's top edge would cut it off.
  const tag = div(r[1] * s < 16 ? 'tag inside' : 'tag');
  tag.textContent = `${h.slot} → ${targetName(h.target)}`;
  tag.setAttribute('aria-hidden', 'true');
  el.append(tag);
  if (chosen && h.region) {
    for (const edge of EDGES) {
      const handle = div(`handle ${edge}`);
      handle.dataset.edge = edge;
      handle.setAttribute('aria-hidden', 'true');
      el.append(handle);
    }
  }
  return el;
}

function shades(page, s) {
  const out = [];
  const live = page.hotspots.filter((h) => h.live && h.region);
  for (let k = 1; k < live.length; k++) {
    for (let j = 0; j < k; j++) {
      const shared = intersect(live[j].region, live[k].region);
      if (!shared) continue;
      const shade = div('shade');
      shade.style.setProperty('--c', COLOURS[live[j].slot - 1]);
      shade.setAttribute('aria-hidden', 'true');
      box(shade, shared, s);
      out.push(shade);
    }
  }
  return out;
}

function pictureOutline(page, s) {
  const p = page.picture;
  if (!p.width || !p.height) return [];
  const outline = div('picture-outline');
  outline.setAttribute('aria-hidden', 'true');
  box(outline, [page.x, page.y, page.x + p.width, page.y + p.height], s);
  return [outline];
}

function render(reason) {
  const page = currentPage();
  const stage = $('stage');
  const img = $('picture');
  const s = scale();
  stage.style.width = `${W * s}px`;
  stage.style.height = `${H * s}px`;
  if (!page) {
    stage.setAttribute('aria-label', 'Page');
    img.removeAttribute('src');
    $('overlay').replaceChildren();
    return;
  }
  stage.setAttribute('aria-label', `Page ${page.number}`);
  const src = address(`/api/page/${page.number}.png`, { v: page.image });
  if (img.getAttribute('src') !== src) img.src = src;
  img.style.transform = '';
  if (reason === 'page' && store.timings.switchStart !== undefined) {
    const started = store.timings.switchStart;
    store.timings.switchStart = undefined;
    img.decode().then(() => store.timings.switches.push(performance.now() - started), () => {});
  }
  const had = stage.contains(document.activeElement) && document.activeElement !== stage;
  const spots = page.hotspots.map((h) => hotspotElement(h, s));
  $('overlay').replaceChildren(...pictureOutline(page, s), ...shades(page, s), ...spots);
  if ((had || focusChosen) && store.slot) {
    const chosen = $('overlay').querySelector(`.hotspot[data-slot="${store.slot}"]`);
    if (chosen) chosen.focus({ preventScroll: false });
  }
  focusChosen = false;
}

// Resolves once the page's picture is decoded, ready to be painted (or could not be: a page
// without one, a picture the browser refused).
export function pictureDrawn() {
  return $('picture').decode().catch(() => {});
}

// The show's pixel under the pointer.
function pointAt(e) {
  const rect = $('stage').getBoundingClientRect();
  const s = scale();
  return { x: Math.floor((e.clientX - rect.left) / s), y: Math.floor((e.clientY - rect.top) / s) };
}

function clampToWindow(p) {
  return { x: Math.max(0, Math.min(W - 1, p.x)), y: Math.max(0, Math.min(H - 1, p.y)) };
}

function gestureRegion(g, p) {
  const dx = p.x - g.start.x;
  const dy = p.y - g.start.y;
  if (g.kind === 'draw') {
    const a = g.start;
    const b = clampToWindow(p);
    return [Math.min(a.x, b.x), Math.min(a.y, b.y), Math.max(a.x, b.x) + 1, Math.max(a.y, b.y) + 1];
  }
  if (g.kind === 'move') return [g.region[0] + dx, g.region[1] + dy, g.region[2] + dx, g.region[3] + dy];
  const r = [...g.region];
  if (g.edge.includes('w')) r[0] = Math.min(g.region[0] + dx, r[2] - 2);
  if (g.edge.includes('e')) r[2] = Math.max(g.region[2] + dx, r[0] + 2);
  if (g.edge.includes('n')) r[1] = Math.min(g.region[1] + dy, r[3] - 1);
  if (g.edge.includes('s')) r[3] = Math.max(g.region[3] + dy, r[1] + 1);
  return r;
}

function showGhost(region) {
  let ghost = $('overlay').querySelector('.ghost');
  if (!ghost) {
    ghost = div('ghost');
    ghost.setAttribute('aria-hidden', 'true');
    $('overlay').append(ghost);
  }
  box(ghost, region, scale());
}

function onPointerDown(e) {
  const page = currentPage();
  if (e.button !== 0 || !page) return;
  $('stage').focus({ preventScroll: true });
  focusChosen = true;
  const p = pointAt(e);
  const handle = e.target.closest('.handle');
  const spot = e.target.closest('.hotspot');
  if (store.movingPicture) {
    gesture = { kind: 'picture', start: p, moved: false };
  } else if (handle && currentHotspot() && !e.shiftKey) {
    gesture = { kind: 'resize', edge: handle.dataset.edge, start: p, slot: store.slot,
      region: currentHotspot().region, moved: false };
  } else if (spot && !e.shiftKey) {
    const slot = Number(spot.dataset.slot);
    const h = page.hotspots.find((x) => x.slot === slot);
    select(page.number, slot);
    gesture = h.region ? { kind: 'move', start: p, slot, region: h.region, moved: false } : null;
  } else {
    gesture = { kind: 'draw', start: clampToWindow(p), moved: false };
  }
  if (gesture) {
    gesture.page = page.number;
    $('stage').setPointerCapture(e.pointerId);
  }
  e.preventDefault();
}

function onPointerMove(e) {
  if (!gesture) return;
  const p = pointAt(e);
  if (p.x !== gesture.start.x || p.y !== gesture.start.y) gesture.moved = true;
  if (!gesture.moved) return;
  if (gesture.kind === 'picture') {
    const s = scale();
    $('picture').style.transform =
      `translate(${(p.x - gesture.start.x) * s}px, ${(p.y - gesture.start.y) * s}px)`;
    return;
  }
  showGhost(gestureRegion(gesture, p));
}

function onPointerUp(e) {
  const g = gesture;
  gesture = null;
  if (!g) return;
  const p = pointAt(e);
  const n = g.page;
  if (g.kind === 'draw') {
    const region = gestureRegion(g, p);
    if (g.moved && region[2] - region[0] >= 2) {
      focusChosen = true;
      edit({ op: 'add-hotspot', page: n, region });
    } else {
      select(n, 0);
    }
  } else if (g.kind === 'picture') {
    const page = currentPage();
    if (g.moved && page) {
      edit({ op: 'set-position', page: n, x: page.x + p.x - g.start.x, y: page.y + p.y - g.start.y });
    }
  } else if (g.moved) {
    focusChosen = true;
    edit({ op: 'set-region', page: n, slot: g.slot, region: gestureRegion(g, p) });
  }
  const ghost = $('overlay').querySelector('.ghost');
  if (ghost) ghost.remove();
  if (!g.moved) render();
}

// Moves the chosen hotspot, or with `grow` moves its right and bottom edges, by its numbers in
// the script as they are when the edit's turn comes.
function nudge(dx, dy, grow) {
  const n = store.page;
  const slot = store.slot;
  focusChosen = true;
  edit((state) => {
    const page = state.pages.find((p) => p.number === n);
    const h = page && page.hotspots.find((x) => x.slot === slot);
    if (!h) return null;
    let { left, top, right, bottom } = h;
    if (grow) {
      right += dx;
      bottom += dy;
    } else {
      left += dx;
      right += dx;
      top += dy;
      bottom += dy;
    }
    return { op: 'set-numbers', page: n, slot, left, top, right, bottom };
  });
}

function nudgePicture(dx, dy) {
  const n = store.page;
  edit((state) => {
    const page = state.pages.find((p) => p.number === n);
    return page ? { op: 'set-position', page: n, x: page.x + dx, y: page.y + dy } : null;
  });
}

function onKeyDown(e) {
  const arrows = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  if (e.key in arrows && !e.altKey) {
    const step = e.shiftKey ? 10 : 1;
    const [dx, dy] = arrows[e.key];
    // Move picture, while it is pressed, takes the arrows even with a hotspot chosen.
    if (store.movingPicture) nudgePicture(dx * step, dy * step);
    else if (store.slot) nudge(dx * step, dy * step, e.ctrlKey);
    else return;
    e.preventDefault();
  } else if ((e.key === 'Delete' || e.key === 'Backspace') && store.slot) {
    e.preventDefault();
    // The hotspot in focus goes with the edit: the page keeps the keys, for Ctrl+Z among them.
    $('stage').focus();
    edit({ op: 'delete-hotspot', page: store.page, slot: store.slot });
  } else if (e.key === 'Escape' && store.slot) {
    e.preventDefault();
    select(store.page, 0);
    $('stage').focus();
  }
}

// The other pages' pictures are fetched one at a time while the author works, so that going
// to a page shows it at once; a page whose picture changed is fetched again.
const fetched = new Set();
let fetching = false;
async function prefetch() {
  if (fetching) return;
  fetching = true;
  while (store.state) {
    const next = store.state.pages
      .map((p) => address(`/api/page/${p.number}.png`, { v: p.image }))
      .find((src) => !fetched.has(src));
    if (!next) break;
    fetched.add(next);
    const img = new Image();
    img.src = next;
    await img.decode().catch(() => {});
  }
  fetching = false;
}

export function start() {
  const stage = $('stage');
  stage.addEventListener('pointerdown', onPointerDown);
  stage.addEventListener('pointermove', onPointerMove);
  stage.addEventListener('pointerup', onPointerUp);
  stage.addEventListener('pointercancel', () => {
    gesture = null;
    render();
  });
  stage.addEventListener('keydown', onKeyDown);
  stage.addEventListener('focusin', (e) => {
    const spot = e.target.closest('.hotspot');
    if (spot && Number(spot.dataset.slot) !== store.slot) {
      focusChosen = true;
      select(store.page, Number(spot.dataset.slot));
    }
  });
  stage.addEventListener('dragover', (e) => e.preventDefault());
  stage.addEventListener('drop', (e) => {
    e.preventDefault();
    const file = e.dataTransfer.files[0];
    if (file && currentPage()) importPicture(file, store.page);
  });
  window.addEventListener('resize', () => {
    if (store.zoom === 'fit') render();
  });
  subscribe((reason) => {
    if (reason !== 'message') render(reason);
    if (reason === 'state') setTimeout(prefetch, 300);
  });
}

export { render };

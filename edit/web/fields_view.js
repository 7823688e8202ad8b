// The fields of the chosen page and hotspot: the picture and its place, the hotspot's four
// numbers as the script writes them, where it leads, and its place in the order the player
// tries them. Each field changes the show when it is committed (Enter, or leaving it).
import { currentHotspot, currentPage, edit, importPicture, say, store, subscribe } from './store.js';

const $ = (id) => document.getElementById(id);
const NUMBERS = ['left', 'top', 'right', 'bottom'];

function option(value, label) {
  const o = document.createElement('option');
  o.value = String(value);
  o.textContent = label;
  return o;
}

function setValue(input, value) {
  if (document.activeElement !== input || input.dataset.shown !== String(value)) {
    input.value = String(value);
    input.dataset.shown = String(value);
  }
}

function pictureOptions(page) {
  const select = $('picture-choice');
  const names = store.state.pictures;
  const options = [];
  if (!page.defined) options.push(option('', 'no picture yet'));
  else if (!names.includes(page.file)) options.push(option(page.file, `${page.file} (not in the folder)`));
  for (const name of names) options.push(option(name, name));
  select.replaceChildren(...options);
  select.value = page.defined ? page.file : '';
}

function targetOptions(h) {
  const select = $('target');
  const options = [];
  const pages = store.state.pages.map((p) => p.number);
  for (const n of pages) options.push(option(n, `page ${n}`));
  if (h.target >= 0 && h.target !== 1000 && !pages.includes(h.target)) {
    options.push(option(h.target, h.target < 50 ? `page ${h.target} (not defined)`
      : `${h.target} (not a page)`));
  }
  options.push(option(-1, 'title'));
  if (h.target < 0 && h.target !== -1) options.push(option(h.target, `title (${h.target})`));
  options.push(option(1000, 'quit'));
  options.push(option('new', 'new page'));
  select.replaceChildren(...options);
  select.value = String(h.target);
}

function render() {
  const page = currentPage();
  const h = currentHotspot();
  $('page-fields').disabled = !page;
  $('hotspot-fields').disabled = !page;
  $('page-legend').textContent = page ? `Picture of page ${page.number}` : 'Picture';
  if (page) {
    pictureOptions(page);
    setValue($('picture-x'), page.x);
    setValue($('picture-y'), page.y);
    $('page-line').textContent = page.line
      ? `Line ${page.line} of ${store.state.script}: ${page.lineText}`
      : 'Not in the script yet: saving writes its line.';
  }
  $('move-picture').setAttribute('aria-pressed', String(store.movingPicture));
  $('hotspot-legend').textContent = h ? `Hotspot ${h.slot}` : 'Hotspot (none chosen)';
  for (const name of NUMBERS) {
    $(name).disabled = !h;
    if (h) setValue($(name), h[name]);
    else $(name).value = '';
  }
  for (const id of ['target', 'earlier', 'later', 'delete-hotspot']) $(id).disabled = !h;
  if (h) {
    targetOptions(h);
    const slots = currentPage().hotspots.map((x) => x.slot);
    $('earlier').disabled = h.slot === 1;
    $('later').disabled = h.slot === Math.max(...slots);
  } else {
    $('target').replaceChildren();
  }
}

function readNumber(input) {
  const v = Number(input.value);
  if (input.value.trim() === '' || !Number.isInteger(v) || v < -32768 || v > 32767) {
    say(`${input.labels[0].textContent.trim()} takes a whole number from -32768 to 32767`);
    return null;
  }
  return v;
}

function commitNumbers() {
  const h = currentHotspot();
  if (!h) return;
  const values = {};
  for (const name of NUMBERS) {
    values[name] = readNumber($(name));
    if (values[name] === null) return;
    $(name).dataset.shown = String(values[name]);
  }
  if (NUMBERS.every((name) => values[name] === h[name])) return;
  edit({ op: 'set-numbers', page: store.page, slot: h.slot, ...values });
}

function commitPosition() {
  const page = currentPage();
  if (!page) return;
  const x = readNumber($('picture-x'));
  const y = readNumber($('picture-y'));
  if (x === null || y === null || (x === page.x && y === page.y)) return;
  edit({ op: 'set-position', page: page.number, x, y });
}

// Moves the chosen hotspot one place in the order; the slots it passes stay as they are.
function reorder(step) {
  const h = currentHotspot();
  if (!h) return;
  edit({ op: 'move-hotspot', page: store.page, slot: h.slot, to: h.slot + step });
}

// A new hotspot in the middle of the page, below the last one drawn there, for drawing by keys.
function newHotspot() {
  const page = currentPage();
  if (!page) return;
  const n = page.hotspots.length;
  const top = 200 + 30 * n;
  edit({ op: 'add-hotspot', page: page.number, region: [260, top, 380, top + 24] });
}

function setTarget(target) {
  const h = currentHotspot();
  if (h) edit({ op: 'set-target', page: store.page, slot: h.slot, target });
}

// The arrow keys on the closed list change its choice at every step, so "new page" passed on
// the way to another choice would add a page each time: reached by a key it waits for Enter,
// or for the author leaving the list with it still chosen. Picked from the open list, or by
// a pointer, it is taken at once like every other choice.
function startTarget() {
  const select = $('target');
  let keyed = false;
  let pending = false;
  const commitNew = () => {
    if (!pending || select.value !== 'new') return;
    pending = false;
    setTarget('new');
  };
  select.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      commitNew();
      return;
    }
    keyed = true;
    setTimeout(() => { keyed = false; });
  });
  select.addEventListener('change', () => {
    pending = false;
    if (select.value !== 'new') setTarget(Number(select.value));
    else if (!keyed) setTarget('new');
    else {
      pending = true;
      say('Enter makes a new page for this hotspot to lead to');
    }
  });
  select.addEventListener('blur', commitNew);
}

export function start() {
  for (const name of NUMBERS) {
    $(name).addEventListener('change', commitNumbers);
  }
  $('picture-x').addEventListener('change', commitPosition);
  $('picture-y').addEventListener('change', commitPosition);
  $('picture-choice').addEventListener('change', (e) => {
    if (e.target.value) edit({ op: 'set-picture', page: store.page, file: e.target.value });
  });
  $('import').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    if (file) await importPicture(file, store.page);
    e.target.value = '';
  });
  $('move-picture').addEventListener('click', () => {
    store.movingPicture = !store.movingPicture;
    render();
  });
  startTarget();
  $('earlier').addEventListener('click', () => reorder(-1));
  $('later').addEventListener('click', () => reorder(1));
  $('delete-hotspot').addEventListener('click', () => {
    const h = currentHotspot();
    if (h) edit({ op: 'delete-hotspot', page: store.page, slot: h.slot });
  });
  $('new-hotspot').addEventListener('click', newHotspot);
  subscribe((reason) => {
    if (reason !== 'message') render();
  });
}

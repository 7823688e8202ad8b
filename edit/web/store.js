// The page's one copy of the show: the server's latest state, and what the author has chosen
// (page, hotspot, zoom). Views subscribe and draw from it; changes go to the server one at a
// time, each worked out from the state the one before it left.
import { call, upload } from './api.js';

const listeners = new Set();
const queue = [];
let busy = false;

export const store = {
  state: null,
  page: 0,
  slot: 0, // the chosen hotspot, 1 to 6, or 0
  zoom: '1',
  movingPicture: false,
  message: '',
  timings: { edits: [], switches: [] },
};

window.dovraTimings = store.timings;

export function subscribe(listener) {
  listeners.add(listener);
}

export function notify(reason) {
  // How long each view took to draw, kept for the timing script.
  const views = [];
  for (const listener of listeners) {
    const started = performance.now();
    listener(reason);
    views.push(Math.round(performance.now() - started));
  }
  if (reason !== 'message') store.timings.views = views;
}

export function say(message) {
  store.message = message;
  notify('message');
}

export function currentPage() {
  if (!store.state) return null;
  return store.state.pages.find((p) => p.number === store.page) || null;
}

export function currentHotspot() {
  const page = currentPage();
  if (!page || !store.slot) return null;
  return page.hotspots.find((h) => h.slot === store.slot) || null;
}

export function select(page, slot = 0) {
  const switched = page !== store.page;
  store.page = page;
  store.slot = slot;
  if (switched) store.timings.switchStart = performance.now();
  notify(switched ? 'page' : 'slot');
}

// Takes a new state from the server; the selection follows what the server says was made,
// and stays on a page and hotspot that still exist.
export function take(state) {
  store.state = state;
  if (state.selected) {
    store.page = state.selected.page;
    store.slot = state.selected.slot;
  }
  const page = currentPage();
  if (!page) {
    store.page = state.pages.length ? state.pages[0].number : 0;
    store.slot = 0;
  } else if (store.slot && !page.hotspots.some((h) => h.slot === store.slot)) {
    store.slot = 0;
  }
  notify('state');
}

// Calls that change the show go one at a time: each is worked out (`task` is called) only
// when the one before it has answered, so it starts from the state that one left.
export function change(task) {
  return new Promise((resolve) => {
    queue.push({ task, resolve });
    if (!busy) drain();
  });
}

async function drain() {
  busy = true;
  while (queue.length) {
    const { task, resolve } = queue.shift();
    try {
      const started = performance.now();
      const pending = task(store.state);
      const reply = pending ? await pending : { status: 0, data: null };
      if (reply.status === 200) {
        store.timings.editStart = started;
        take(reply.data);
        say('');
      } else if (reply.data && reply.data.error) {
        say(reply.data.error);
      }
      resolve(reply);
    } catch (error) {
      say(`The editor can't be reached: ${error.message}`);
      resolve({ status: 0, data: null });
    }
  }
  busy = false;
}

// An edit as the server takes it, or a function of the state giving one (or null for none).
export function edit(op) {
  return change((state) => {
    const made = typeof op === 'function' ? op(state) : op;
    return made ? call('POST', '/api/edit', made) : null;
  });
}

export function importPicture(file, page) {
  say(`Importing ${file.name}…`);
  return change(() => upload(file, page));
}

// The page comes with the state it starts from, so that it asks for nothing before drawing;
// without one (the server could not make it), the server is asked, and says why.
export async function load() {
  const served = JSON.parse(document.getElementById('dovra-state').textContent);
  if (served) {
    take(served);
    return;
  }
  const { status, data } = await call('GET', '/api/show');
  if (status === 200) take(data);
  else say(data.error || `The show could not be read (${status})`);
}

// The editor's page: starts the views, and holds what belongs to none of them — the toolbar,
// saving (with the choice to reload or overwrite when the script changed on disk), pages
// added and deleted, the keyboard's shortcuts and the mark of unsaved changes.
import { call } from './api.js';
import { ask } from './dialogs.js';
import * as fields from './fields_view.js';
import * as findings from './findings_view.js';
import * as map from './map_view.js';
import * as pageView from './page_view.js';
import * as pages from './pages_view.js';
import { change, currentPage, edit, load, say, store, subscribe } from './store.js';
import * as tryView from './try_view.js';

const $ = (id) => document.getElementById(id);

async function save(overwrite = false) {
  const reply = await change(() => call('POST', '/api/save', { overwrite }));
  if (reply.status === 200) {
    // A page has no line in the script until it has a picture: the author is told, and the
    // changes stay marked unsaved.
    const waiting = store.state.pages.filter((p) => !p.defined).map((p) => `page ${p.number}`);
    say(waiting.length === 0 ? `Saved ${store.state.script}`
      : `Saved ${store.state.script}, but without ${waiting.join(', ')}: ` +
        'a page is written once it has a picture');
  } else if (reply.status === 409) {
    const answer = await ask('The script changed on disk', [
      `${reply.data.error}.`,
      'Reload reads it again (Undo brings your changes back); Overwrite saves yours over it, ' +
        'keeping the one on disk as the backup.',
    ], [
      { label: 'Reload', value: 'reload' },
      { label: 'Overwrite', value: 'overwrite' },
      { label: 'Cancel', value: 'cancel' },
    ]);
    if (answer === 'overwrite') await save(true);
    if (answer === 'reload') await change(() => call('POST', '/api/reload'));
  }
}

async function deletePage() {
  const page = currentPage();
  if (!page) return;
  const leading = [];
  for (const p of store.state.pages) {
    for (const h of p.hotspots) {
      if (h.target === page.number && p.number !== page.number) {
        leading.push(`page ${p.number} hotspot ${h.slot}`);
      }
    }
  }
  const lines = leading.length
    ? [`These hotspots lead to page ${page.number} and will lead nowhere:`, ...leading]
    : [`No hotspot leads to page ${page.number}.`];
  const answer = await ask(`Delete page ${page.number}?`, lines, [
    { label: 'Delete page', value: 'delete' },
    { label: 'Cancel', value: 'cancel' },
  ]);
  if (answer === 'delete') edit({ op: 'delete-page', page: page.number });
}

function renderBar() {
  const state = store.state;
  if (!state) return;
  $('undo').disabled = !state.undo;
  $('redo').disabled = !state.redo;
  $('undo').title = state.undo ? `Undo: ${state.undo} (Ctrl+Z)` : 'Nothing to undo';
  $('redo').title = state.redo ? `Redo: ${state.redo} (Ctrl+Y)` : 'Nothing to redo';
  $('dirty').hidden = !state.dirty;
  $('delete-page').disabled = !currentPage();
  $('new-page').disabled = state.pages.length >= 50;
  document.title = `${state.dirty ? '• ' : ''}Dovra editor: ${state.folder}`;
}

function shortcuts(e) {
  if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
  const key = e.key.toLowerCase();
  const inField = ['INPUT', 'SELECT', 'TEXTAREA'].includes(e.target.tagName);
  if (key === 's') {
    e.preventDefault();
    if (inField) e.target.dispatchEvent(new Event('change', { bubbles: true }));
    save();
  } else if (inField) {
    // Fields keep their own undo.
  } else if (key === 'z' && !e.shiftKey) {
    e.preventDefault();
    change(() => call('POST', '/api/undo'));
  } else if (key === 'y' || (key === 'z' && e.shiftKey)) {
    e.preventDefault();
    change(() => call('POST', '/api/redo'));
  }
}

function start() {
  pages.start();
  pageView.start();
  fields.start();
  findings.start();
  map.start();
  tryView.start();
  $('save').addEventListener('click', () => save());
  $('undo').addEventListener('click', () => change(() => call('POST', '/api/undo')));
  $('redo').addEventListener('click', () => change(() => call('POST', '/api/redo')));
  $('new-page').addEventListener('click', () => edit({ op: 'add-page' }));
  $('delete-page').addEventListener('click', deletePage);
  $('zoom').addEventListener('change', (e) => {
    store.zoom = e.target.value;
    pageView.render();
  });
  document.addEventListener('keydown', shortcuts);
  window.addEventListener('beforeunload', (e) => {
    if (store.state && store.state.dirty) {
      e.preventDefault();
      e.returnValue = '';
    }
  });
  subscribe((reason) => {
    if (reason === 'message') $('status').textContent = store.message;
    else renderBar();
  });
  // Ready once the state is drawn and the page's picture with it; the timing script reads
  // when, on the page's own clock, which starts with the navigation.
  load().then(pageView.pictureDrawn).then(() => {
    store.timings.opened = performance.now();
    document.body.setAttribute('data-ready', 'true');
  });
}

start();

// "Try it": the show as the player plays it, run by the server with the player's own rules.
// Clicks go to the page shown; F1 to F4 are the operator's keys; Shift-click reads out the
// page and the point, as the player writes it at the window's corner.
import { address, call } from './api.js';
import { store } from './store.js';

const $ = (id) => document.getElementById(id);
const KEYS = { F1: 1, F2: 2, F3: 3, F4: 4 };
let audio = null;

function chime() {
  try {
    audio = audio || new AudioContext();
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.frequency.value = 880;
    gain.gain.setValueAtTime(0.15, audio.currentTime);
    gain.gain.exponentialRampToValueAtTime(0.001, audio.currentTime + 0.25);
    tone.connect(gain).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.25);
  } catch {
    // No sound to be had: the status line says it.
  }
}

function show(state) {
  $('try-picture').src = address('/api/try.png', { v: state.screen });
  const message = $('try-message');
  let text = '';
  let status = '';
  if (state.title) {
    text = 'The title dialog: Enter starts the show at page 0.';
    status = 'At the title';
  } else if (state.ended) {
    text = 'The show has ended (a hotspot leading to 1000).';
    status = 'Ended';
  } else {
    text = state.message;
    status = `Page ${state.page}` + (state.readout ? `, read-out ${state.readout}` : '');
  }
  message.textContent = text;
  message.hidden = !text;
  $('try-status').textContent = status + (state.chime ? ' (chime)' : '');
  $('try-screen').setAttribute('aria-label', `The show: ${status}`);
  if (state.chime) chime();
}

// Each action waits for the one before it, so that clicks are played in the order made.
let pending = Promise.resolve();
function act(body) {
  pending = pending.then(async () => {
    const { status, data } = await call('POST', '/api/try', body);
    if (status === 200) show(data);
  }).catch(() => {});
  return pending;
}

function sizeScreen() {
  const dpr = window.devicePixelRatio || 1;
  const img = $('try-picture');
  img.style.width = `${640 / dpr}px`;
  img.style.height = `${480 / dpr}px`;
}

export function start() {
  const dialog = $('try-dialog');
  $('try').addEventListener('click', async () => {
    sizeScreen();
    dialog.showModal();
    $('try-screen').focus();
    await act({ action: 'start', page: store.page });
  });
  $('try-close').addEventListener('click', () => dialog.close());
  $('try-screen').addEventListener('click', (e) => {
    const rect = $('try-picture').getBoundingClientRect();
    const x = Math.floor(((e.clientX - rect.left) * 640) / rect.width);
    const y = Math.floor(((e.clientY - rect.top) * 480) / rect.height);
    if (x < 0 || y < 0 || x >= 640 || y >= 480) return;
    act({ action: 'click', x, y, shift: e.shiftKey });
  });
  $('try-screen').addEventListener('keydown', (e) => {
    if (e.key in KEYS) {
      e.preventDefault();
      act({ action: 'key', key: KEYS[e.key] });
    } else if (e.key === 'Enter') {
      e.preventDefault();
      act({ action: 'title-ok' });
    }
  });
}

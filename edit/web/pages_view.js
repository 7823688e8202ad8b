// The list of pages: a thumbnail of each as the player paints it, its number, and a mark when
// the checker has something to say about it. Arrow keys move through it; a picture dropped on
// it becomes a new page.
import { address } from './api.js';
import { importPicture, select, store, subscribe } from './store.js';

const list = () => document.getElementById('pages');

function optionId(n) {
  return `page-option-${n}`;
}

function makeOption(page) {
  const li = document.createElement('li');
  li.id = optionId(page.number);
  li.setAttribute('role', 'option');
  li.setAttribute('aria-label', `page ${page.number}`);
  li.dataset.page = page.number;
  const img = document.createElement('img');
  img.alt = '';
  img.className = 'thumb';
  img.width = 160;
  img.height = 120;
  // Only the thumbnails in sight are fetched: a show of fifty pages opens as fast as one of six.
  img.loading = 'lazy';
  const caption = document.createElement('span');
  caption.className = 'caption';
  const mark = document.createElement('span');
  mark.className = 'mark';
  mark.setAttribute('aria-hidden', 'true');
  li.append(img, caption, mark);
  return li;
}

function fill(li, page) {
  const img = li.querySelector('img');
  const src = address(`/api/thumb/${page.number}.png`, { v: page.thumb });
  if (img.getAttribute('src') !== src) img.src = src;
  li.querySelector('.caption').textContent =
    `page ${page.number}` + (page.defined ? '' : ' (no picture yet)');
  const mark = li.querySelector('.mark');
  mark.textContent = page.findings ? `${page.worst === 'note' ? 'ℹ' : '⚠'} ${page.findings}` : '';
  mark.className = `mark ${page.worst}`;
  const said = page.findings ? `${page.findings} finding${page.findings === 1 ? '' : 's'}` : '';
  if (said) li.setAttribute('aria-description', said);
  else li.removeAttribute('aria-description');
  li.setAttribute('aria-selected', String(page.number === store.page));
}

function render() {
  const ul = list();
  const pages = store.state ? store.state.pages : [];
  const keep = new Map([...ul.children].map((li) => [Number(li.dataset.page), li]));
  const wanted = [];
  for (const page of pages) {
    const li = keep.get(page.number) || makeOption(page);
    fill(li, page);
    wanted.push(li);
  }
  ul.replaceChildren(...wanted);
  if (pages.some((p) => p.number === store.page)) {
    ul.setAttribute('aria-activedescendant', optionId(store.page));
    const chosen = document.getElementById(optionId(store.page));
    if (chosen) chosen.scrollIntoView({ block: 'nearest' });
  } else {
    ul.removeAttribute('aria-activedescendant');
  }
}

// Only the chosen item changes when the author moves between pages.
function choose() {
  const ul = list();
  for (const li of ul.children) li.setAttribute('aria-selected', String(Number(li.dataset.page) === store.page));
  const chosen = document.getElementById(optionId(store.page));
  if (chosen) {
    ul.setAttribute('aria-activedescendant', chosen.id);
    chosen.scrollIntoView({ block: 'nearest' });
  }
}

function move(step) {
  const pages = store.state.pages;
  const at = pages.findIndex((p) => p.number === store.page);
  const next = step === 'first' ? 0 : step === 'last' ? pages.length - 1
    : Math.max(0, Math.min(pages.length - 1, at + step));
  if (pages[next]) select(pages[next].number);
}

export function start() {
  const ul = list();
  ul.addEventListener('click', (e) => {
    const li = e.target.closest('li[role=option]');
    if (!li) return;
    select(Number(li.dataset.page));
    ul.focus();
  });
  ul.addEventListener('keydown', (e) => {
    const steps = { ArrowDown: 1, ArrowUp: -1, Home: 'first', End: 'last' };
    if (!(e.key in steps) || !store.state) return;
    e.preventDefault();
    move(steps[e.key]);
  });
  ul.addEventListener('dragover', (e) => e.preventDefault());
  ul.addEventListener('drop', (e) => {
    e.preventDefault();
    const file = e.dataTransfer.files[0];
    if (file) importPicture(file, 'new');
  });
  subscribe((reason) => {
    if (reason === 'state') render();
    else if (reason === 'page') choose();
  });
}

// The checker's findings, each read as dovra-check prints it; choosing one goes to its page
// and hotspot.
import { select, store, subscribe } from './store.js';

const list = () => document.getElementById('findings');
let active = -1;

function render() {
  const ul = list();
  const findings = store.state ? store.state.findings : [];
  document.getElementById('summary').textContent = store.state ? `(${store.state.summary})` : '';
  const items = findings.map((f, i) => {
    const li = document.createElement('li');
    li.id = `finding-${i}`;
    li.setAttribute('role', 'option');
    li.className = `finding ${f.level}`;
    li.textContent = f.text;
    li.dataset.index = i;
    li.setAttribute('aria-selected', String(i === active));
    return li;
  });
  ul.replaceChildren(...items);
  if (active >= findings.length) active = -1;
  if (active >= 0) ul.setAttribute('aria-activedescendant', `finding-${active}`);
  else ul.removeAttribute('aria-activedescendant');
  if (store.timings.editStart !== undefined) {
    store.timings.edits.push(performance.now() - store.timings.editStart);
    store.timings.editStart = undefined;
  }
}

function choose(i) {
  const f = store.state.findings[i];
  if (!f) return;
  active = i;
  for (const li of list().children) li.setAttribute('aria-selected', String(Number(li.dataset.index) === i));
  list().setAttribute('aria-activedescendant', `finding-${i}`);
  list().children[i].scrollIntoView({ block: 'nearest' });
  if (f.page !== null) select(f.page, f.slot || 0);
}

export function start() {
  const ul = list();
  ul.addEventListener('click', (e) => {
    const li = e.target.closest('li[role=option]');
    if (li) choose(Number(li.dataset.index));
  });
  ul.addEventListener('keydown', (e) => {
    if (!store.state || !store.state.findings.length) return;
    const last = store.state.findings.length - 1;
    const moves = { ArrowDown: Math.min(last, active + 1), ArrowUp: Math.max(0, active - 1),
      Home: 0, End: last };
    if (e.key in moves) {
      e.preventDefault();
      choose(moves[e.key]);
    } else if (e.key === 'Enter' && active >= 0) {
      e.preventDefault();
      choose(active);
    }
  });
  subscribe((reason) => {
    // Choosing a page or hotspot leaves the findings as they are.
    if (reason === 'state') {
      active = -1;
      render();
    }
  });
}

// The show's map as the checker draws it, each page's node a link to that page.
import { text } from './api.js';
import { select, say } from './store.js';

const $ = (id) => document.getElementById(id);

function linkNodes(svg) {
  for (const node of svg.querySelectorAll('g.node')) {
    const title = node.querySelector('title');
    const match = title && /^page (\d+)$/.exec(title.textContent.trim());
    if (!match) continue;
    const n = Number(match[1]);
    node.setAttribute('role', 'link');
    node.setAttribute('aria-label', `page ${n}`);
    node.setAttribute('tabindex', '0');
    node.classList.add('map-link');
    const go = () => {
      $('map-dialog').close();
      select(n);
    };
    node.addEventListener('click', go);
    node.addEventListener('keydown', (e) => {
      if (e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        go();
      }
    });
  }
}

async function open() {
  const view = $('map-view');
  view.textContent = 'Drawing the map…';
  $('map-dialog').showModal();
  try {
    const source = await text('/api/map.svg');
    const doc = new DOMParser().parseFromString(source, 'image/svg+xml');
    const svg = document.importNode(doc.documentElement, true);
    svg.setAttribute('role', 'group');
    svg.setAttribute('aria-label', 'The show\'s pages and where their hotspots lead');
    linkNodes(svg);
    view.replaceChildren(svg);
  } catch (error) {
    view.textContent = '';
    say(`The map could not be drawn: ${error.message}`);
  }
}

export function start() {
  $('map').addEventListener('click', open);
  $('map-close').addEventListener('click', () => $('map-dialog').close());
}

// The editor's timings, measured rather than asserted (timings are no test's business):
// opening the demo, switching pages in the browser, and the findings coming back after an
// edit, on the demo and on a show of 50 pages with 300 hotspots.
// Run: DOVRA_EDIT=build/dovra-edit node tests/browser/measure_timings.js
import { copyFileSync, rmSync, writeFileSync } from 'node:fs';
import { cpus } from 'node:os';
import { join } from 'node:path';

import { DEMO, launchBrowser, openFolder, scratchShow } from './editor_session.js';

const PICTURES = ['menu.bmp', 'sun.bmp', 'inner.bmp', 'earth.bmp', 'giants.bmp', 'orbits.bmp'];

// 50 pages, each its own picture file and six hotspots, each hotspot leading on.
function bigShow() {
  const folder = scratchShow(null);
  const lines = [];
  for (let n = 0; n < 50; n++) {
    copyFileSync(join(DEMO, PICTURES[n % 6]), join(folder, `p${n}.bmp`));
    const spots = [];
    for (let k = 0; k < 6; k++) spots.push(`${10 + 100 * k} 400 ${90 + 100 * k} 440 ${(n + k + 1) % 50}`);
    lines.push(`page ${n} p${n}.bmp 0 0   ${spots.join('   ')}`);
  }
  writeFileSync(join(folder, 'dovra.ini'), `${lines.join('\n')}\n`);
  return folder;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const worst = (xs) => Math.max(...xs);

async function measure(browser, folder, label, shown) {
  // Page 0 is shown first: it is visited last, so that every click switches.
  const pages = [...shown.slice(1), shown[0]];
  const s = await openFolder(browser, folder);
  const { page } = s;
  // What the opening fetched (pictures, thumbnails in sight) is in before anything is timed.
  await page.waitForLoadState('networkidle');
  const list = page.getByRole('listbox', { name: 'Pages' });
  // Page switches: each page once (its picture fetched), then again (kept by the browser).
  for (let round = 0; round < 2; round++) {
    for (const n of pages) {
      await list.getByRole('option', { name: `page ${n}`, exact: true }).click();
      await page.waitForFunction((count) => window.dovraTimings.switches.length >= count,
        (round * pages.length) + pages.indexOf(n) + 1);
    }
  }
  // Edits: a hotspot's left moved by the arrow key, ten times; each ends when the findings
  // are drawn again.
  await list.getByRole('option', { name: `page ${pages[0]}`, exact: true }).click();
  await page.getByRole('button', { name: 'hotspot 1', exact: true }).click();
  for (let i = 0; i < 10; i++) {
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction((count) => window.dovraTimings.edits.length >= count, i + 1);
  }
  const t = await page.evaluate(() => window.dovraTimings);
  const first = t.switches.slice(0, pages.length);
  const again = t.switches.slice(pages.length);
  console.log(`${label}: opened in ${s.opened.toFixed(0)} ms (dovra-edit started to its page drawn, picture and all, in a tab already open)`);
  console.log(`  page switch, first visit: median ${median(first).toFixed(1)} ms, worst ${worst(first).toFixed(1)} ms`);
  console.log(`  page switch, again:       median ${median(again).toFixed(1)} ms, worst ${worst(again).toFixed(1)} ms`);
  console.log(`  edit to findings drawn:   median ${median(t.edits).toFixed(1)} ms, worst ${worst(t.edits).toFixed(1)} ms`);
  await s.close();
}

const browser = await launchBrowser();
console.log(`${cpus()[0].model}, ${cpus().length} cores`);
const demo = scratchShow(DEMO);
await measure(browser, demo, 'demo (6 pages)', [0, 1, 2, 3, 4, 5]);
const big = bigShow();
await measure(browser, big, '50 pages, 300 hotspots', [0, 7, 14, 21, 28, 35, 42, 49]);
await browser.close();
rmSync(demo, { recursive: true, force: true });
rmSync(big, { recursive: true, force: true });

// The editor as an author uses it, in Debian's Chromium: drawing, choosing targets, saving,
// undoing, the findings, trying the show, the map, importing, and the whole task by keyboard
// alone. Controls are found by their roles and accessible names, as a screen reader finds them.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { DEMO, launchBrowser, openEditor, openFolder, scratchShow } from './editor_session.js';

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

const pagesList = (page) => page.getByRole('listbox', { name: 'Pages' });
const pageItem = (page, n) => pagesList(page).getByRole('option', { name: `page ${n}`, exact: true });
const stage = (page, n) => page.getByRole('group', { name: `Page ${n}`, exact: true });
const hotspot = (page, k) => page.getByRole('button', { name: `hotspot ${k}`, exact: true });
const findingsList = (page) => page.getByRole('listbox', { name: 'Findings' });
const button = (page, name) => page.getByRole('button', { name, exact: true });

// Drags on the page from show pixel (x0, y0) to (x1, y1), at 100 %.
async function drag(page, n, [x0, y0], [x1, y1], { over = false } = {}) {
  const box = await stage(page, n).boundingBox();
  await page.mouse.move(box.x + x0 + 0.5, box.y + y0 + 0.5);
  if (over) await page.keyboard.down('Shift');
  await page.mouse.down();
  await page.mouse.move(box.x + (x0 + x1) / 2 + 0.5, box.y + (y0 + y1) / 2 + 0.5);
  await page.mouse.move(box.x + x1 + 0.5, box.y + y1 + 0.5);
  await page.mouse.up();
  if (over) await page.keyboard.up('Shift');
}

async function fieldValues(page) {
  const values = {};
  for (const name of ['left', 'top', 'right', 'bottom']) {
    values[name] = Number(await page.getByLabel(name, { exact: true }).inputValue());
  }
  return values;
}

function scriptOf(folder) {
  return readFileSync(join(folder, 'dovra.ini'), 'utf8');
}

// Presses Tab until the focused element is the one `wanted` names (its label or id); the
// keyboard alone reaches it.
async function tabTo(page, wanted, { back = false } = {}) {
  for (let i = 0; i < 80; i++) {
    const focused = await page.evaluate(() => {
      const e = document.activeElement;
      return [e.getAttribute('aria-label'), e.id, e.labels && e.labels[0] ? e.labels[0].firstChild.textContent.trim() : '', e.textContent.trim()];
    });
    if (focused.includes(wanted)) return;
    await page.keyboard.press(back ? 'Shift+Tab' : 'Tab');
  }
  assert.fail(`Tab never reached ${wanted}`);
}

describe('the editor on the demo', () => {
  test('a hotspot drawn and given a target is saved, and the player follows it', async () => {
    const s = await openFolder(browser, scratchShow(DEMO));
    const { page, folder } = s;
    try {
      await pageItem(page, 1).click();
      await stage(page, 1).waitFor();
      await drag(page, 1, [200, 100], [300, 140]);
      await hotspot(page, 3).waitFor();
      assert.equal(await hotspot(page, 3).getAttribute('aria-pressed'), 'true');
      // The pixels drawn, x 200 to 300 and y 100 to 140, both ends in: the script's right is
      // the last column, its bottom the row after the last.
      assert.deepEqual(await fieldValues(page), { left: 200, top: 100, right: 300, bottom: 141 });
      await page.getByLabel('Target').selectOption({ label: 'page 3' });
      await page.locator('#dirty').waitFor({ state: 'visible' });
      await button(page, 'Save').click();
      await page.locator('#dirty').waitFor({ state: 'hidden' });
      assert.match(scriptOf(folder),
        /^page 1 sun\.bmp 0 0\s+24 432 159 464 0\s+462 432 615 464 2\s+200 100 300 141 3\r?$/m);
      assert.equal(readFileSync(join(folder, 'dovra.ini~'), 'utf8'), readFileSync(join(DEMO, 'dovra.ini'), 'utf8'));
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
    // A new editor reads the saved script with the show's own reading, and Try it clicks by
    // the player's own rule: inside the new hotspot leads to page 3, one pixel right of it not.
    const again = await openFolder(browser, folder);
    try {
      const { page } = again;
      await pageItem(page, 1).click();
      await button(page, 'Try it').click();
      const screen = page.getByRole('img', { name: /^The show/ });
      await page.getByRole('status').filter({ hasText: 'Page 1' }).waitFor();
      const box = await page.locator('#try-picture').boundingBox();
      await page.mouse.click(box.x + 301.5, box.y + 120.5);
      await page.mouse.click(box.x + 250.5, box.y + 140.5);
      await page.locator('#try-status', { hasText: 'Page 3 (chime)' }).waitFor();
      await screen.press('F2');
      await page.locator('#try-status', { hasText: /^Page 2$/ }).waitFor();
      await page.keyboard.down('Shift');
      await page.mouse.click(box.x + 5.5, box.y + 120.5);
      await page.keyboard.up('Shift');
      await page.locator('#try-status', { hasText: /^Page 2, read-out 02 {2}005,120$/ }).waitFor();
      await page.keyboard.press('Escape');
      await page.locator('#try-dialog').waitFor({ state: 'hidden' });
    } finally {
      await again.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('undo and redo take a change back and make it again', async () => {
    const s = await openEditor(browser, DEMO);
    const { page } = s;
    try {
      await pageItem(page, 1).click();
      await drag(page, 1, [100, 100], [200, 150]);
      await hotspot(page, 3).waitFor();
      await page.getByLabel('Target').selectOption({ label: 'quit' });
      await page.locator('#dirty').waitFor({ state: 'visible' });
      await button(page, 'Undo').click();
      await page.getByLabel('Target').waitFor();
      await button(page, 'Undo').click();
      await hotspot(page, 3).waitFor({ state: 'detached' });
      await page.locator('#dirty').waitFor({ state: 'hidden' });
      assert.equal(await button(page, 'Undo').isDisabled(), true);
      await button(page, 'Redo').click();
      await hotspot(page, 3).waitFor();
      await page.locator('body').press('Control+y');
      await page.locator('#dirty').waitFor({ state: 'visible' });
      await hotspot(page, 3).click();
      assert.equal(await page.getByLabel('Target').evaluate((e) => e.selectedOptions[0].textContent), 'quit');
      await page.locator('body').press('Control+z');
      await page.waitForFunction(() => document.querySelector('#target').selectedOptions[0]?.textContent === 'page 2');
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });

  test('the findings follow an edit and lead to the hotspot they are about', async () => {
    const s = await openEditor(browser, DEMO);
    const { page } = s;
    try {
      const covered = findingsList(page).getByRole('option', { name: /hotspot 3 is wholly covered by hotspot 1/ });
      assert.equal(await covered.count(), 0);
      await pageItem(page, 1).click();
      // Inside hotspot 1 (x 24-159, y 432-463): it is tried first and wins everywhere.
      await drag(page, 1, [30, 440], [100, 455], { over: true });
      await covered.waitFor();
      assert.match(await covered.textContent(),
        /^dovra\.ini:2:\d+: warning: hotspot 3 is wholly covered by hotspot 1, which is tried first: it is never hit \[covered-hotspot\]$/);
      assert.match(await pageItem(page, 1).getAttribute('aria-description'), /findings?/);
      await pageItem(page, 0).click();
      await covered.click();
      await stage(page, 1).waitFor();
      assert.equal(await hotspot(page, 3).getAttribute('aria-pressed'), 'true');
      await button(page, 'Delete hotspot').click();
      await covered.waitFor({ state: 'detached' });
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });

  test('the whole task by keyboard alone', async () => {
    const s = await openEditor(browser, DEMO);
    const { page, folder } = s;
    try {
      await page.locator('body').focus();
      await tabTo(page, 'Pages');
      await page.keyboard.press('ArrowDown');
      await stage(page, 1).waitFor();
      await tabTo(page, 'New hotspot');
      await page.keyboard.press('Enter');
      await hotspot(page, 3).waitFor();
      await tabTo(page, 'left');
      await page.keyboard.press('Control+a');
      await page.keyboard.type('100');
      await page.keyboard.press('Tab');
      await page.waitForFunction(() => document.querySelector('#left').dataset.shown === '100');
      await tabTo(page, 'target');
      await page.keyboard.press('ArrowDown');
      await page.waitForFunction(() => document.querySelector('#target').selectedOptions[0]?.textContent === 'page 3');
      await tabTo(page, 'hotspot 3', { back: true });
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Shift+ArrowDown');
      await page.waitForFunction(() => document.querySelector('#top').value === '270');
      await page.keyboard.press('Control+s');
      await page.locator('#dirty').waitFor({ state: 'hidden' });
      // The new hotspot was put at x 260-379, y 200 + 30 * 2 = 260 to 283; the left field made
      // it start at 100, the arrows moved it 1 right and 10 down.
      assert.match(scriptOf(folder), /^page 1 sun\.bmp 0 0\s+24 432 159 464 0\s+462 432 615 464 2\s+101 270 380 294 3\r?$/m);
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });

  test('the arrow keys pass "new page" in Target without making one; Enter on it makes one', async () => {
    const s = await openEditor(browser, DEMO);
    const { page } = s;
    const target = page.getByLabel('Target');
    const chosen = () => target.evaluate((e) => e.selectedOptions[0]?.textContent);
    try {
      await pageItem(page, 1).click();
      await hotspot(page, 1).click();
      await target.focus();
      await page.keyboard.press('End');
      assert.equal(await chosen(), 'new page');
      await page.keyboard.press('ArrowUp');
      await page.waitForFunction(() => document.querySelector('#target').selectedOptions[0]?.textContent === 'quit');
      await page.locator('#dirty').waitFor({ state: 'visible' });
      assert.equal(await pagesList(page).getByRole('option').count(), 6);
      await page.keyboard.press('ArrowDown');
      assert.equal(await chosen(), 'new page');
      await page.keyboard.press('Enter');
      await pageItem(page, 6).waitFor();
      await page.waitForFunction(() => document.querySelector('#target').selectedOptions[0]?.textContent === 'page 6');
      assert.equal(await pagesList(page).getByRole('option').count(), 7);
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });

  test('Delete keeps the keys on the page for Ctrl+Z, and Move picture takes the arrows', async () => {
    const s = await openEditor(browser, DEMO);
    const { page } = s;
    const focusedId = () => page.evaluate(() => document.activeElement.id || document.activeElement.getAttribute('aria-label'));
    try {
      await pageItem(page, 1).click();
      await hotspot(page, 2).focus();
      await page.keyboard.press('Delete');
      await hotspot(page, 2).waitFor({ state: 'detached' });
      assert.equal(await focusedId(), 'stage');
      await page.keyboard.press('Control+z');
      await hotspot(page, 2).waitFor();
      await hotspot(page, 1).click();
      const before = await fieldValues(page);
      await button(page, 'Move picture').click();
      await hotspot(page, 1).focus();
      assert.deepEqual(await fieldValues(page), before);
      await page.keyboard.press('Shift+ArrowRight');
      await page.waitForFunction(() => document.querySelector('#picture-x').value === '10');
      await hotspot(page, 1).focus();
      assert.deepEqual(await fieldValues(page), before);
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });

  test('the map links every page, and deleting a page names the hotspots that led to it', async () => {
    const s = await openEditor(browser, DEMO);
    const { page } = s;
    try {
      await button(page, 'Map').click();
      const map = page.getByRole('dialog', { name: 'Map' });
      for (let n = 0; n <= 5; n++) await map.getByRole('link', { name: `page ${n}`, exact: true }).waitFor();
      await map.getByRole('link', { name: 'page 3', exact: true }).click();
      await stage(page, 3).waitFor();
      await button(page, 'Delete page').click();
      const ask = page.getByRole('dialog', { name: 'Delete page 3?' });
      await ask.getByText('page 0 hotspot 3').waitFor();
      await ask.getByText('page 2 hotspot 2').waitFor();
      await ask.getByRole('button', { name: 'Delete page' }).click();
      await pageItem(page, 3).waitFor({ state: 'detached' });
      await findingsList(page).getByRole('option', { name: /hotspot 3 leads to page 3, which is not defined/ }).waitFor();
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });

  test('at 100 % a screen pixel is a show pixel, at 200 % two, and drawing follows', async () => {
    const s = await openEditor(browser, DEMO);
    const { page } = s;
    try {
      const area = stage(page, 0);
      let box = await area.boundingBox();
      assert.deepEqual([box.width, box.height], [640, 480]);
      // Hotspot 1 of the demo's page 0 holds x 400-603, y 152-191.
      const spot = await hotspot(page, 1).boundingBox();
      assert.deepEqual([spot.x - box.x, spot.y - box.y, spot.width, spot.height], [400, 152, 204, 40]);
      await page.getByLabel('Zoom').selectOption({ label: '200 %' });
      box = await area.boundingBox();
      assert.deepEqual([box.width, box.height], [1280, 960]);
      const doubled = await hotspot(page, 1).boundingBox();
      assert.deepEqual([doubled.x - box.x, doubled.y - box.y, doubled.width, doubled.height], [800, 304, 408, 80]);
      await pageItem(page, 1).click();
      await stage(page, 1).waitFor();
      // Screen pixels 200-401 and 200-281 at 200 % are the show's pixels 100-200 and 100-140.
      const at = await stage(page, 1).boundingBox();
      await page.mouse.move(at.x + 200.5, at.y + 200.5);
      await page.mouse.down();
      await page.mouse.move(at.x + 300.5, at.y + 240.5);
      await page.mouse.move(at.x + 401.5, at.y + 281.5);
      await page.mouse.up();
      await hotspot(page, 3).waitFor();
      assert.deepEqual(await fieldValues(page), { left: 100, top: 100, right: 200, bottom: 141 });
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });

  test('a JPEG imported on a new page becomes a BMP the player paints', async () => {
    const s = await openEditor(browser, DEMO);
    const { page, folder } = s;
    try {
      await button(page, 'New page').click();
      await stage(page, 6).waitFor();
      const jpeg = await page.evaluate(() => {
        const canvas = document.createElement('canvas');
        canvas.width = 320;
        canvas.height = 240;
        const c = canvas.getContext('2d');
        c.fillStyle = '#d02020';
        c.fillRect(0, 0, 320, 240);
        return canvas.toDataURL('image/jpeg', 0.95).split(',')[1];
      });
      await page.getByLabel('Import picture').setInputFiles({
        name: 'photo.jpg', mimeType: 'image/jpeg', buffer: Buffer.from(jpeg, 'base64'),
      });
      await page.waitForFunction(() => document.querySelector('#picture-choice').value === 'photo.bmp');
      assert.ok(existsSync(join(folder, 'photo.bmp')));
      // The page's picture is the player's paint of the new file: red to the window's edges.
      await page.waitForFunction(() => document.querySelector('#picture').src.includes('/api/page/6.png'));
      const pixel = await page.evaluate(async () => {
        const img = document.querySelector('#picture');
        await img.decode();
        const canvas = document.createElement('canvas');
        canvas.width = 640;
        canvas.height = 480;
        const c = canvas.getContext('2d');
        c.drawImage(img, 0, 0);
        return [...c.getImageData(320, 240, 1, 1).data, ...c.getImageData(2, 2, 1, 1).data];
      });
      for (const at of [0, 4]) {
        assert.ok(pixel[at] > 180 && pixel[at + 1] < 70 && pixel[at + 2] < 70, `pixel ${pixel}`);
      }
      await button(page, 'Save').click();
      await page.locator('#dirty').waitFor({ state: 'hidden' });
      assert.match(scriptOf(folder), /^page 6 photo\.bmp 0 0\s*\r?$/m);
      assert.deepEqual(s.errors, []);
    } finally {
      await s.close();
    }
  });
});

describe('the page as it opens', () => {
  test('it draws from the state it came with, and a name that would end its script is text', async () => {
    const folder = scratchShow(null);
    const line = 'page 0 </script><b>x.bmp 0 0';
    writeFileSync(join(folder, 'dovra.ini'), `${line}\n`);
    // The folder goes even when the page never opens, as it wouldn't if the name broke it.
    let s = null;
    try {
      s = await openFolder(browser, folder);
      const { page } = s;
      const asked = await page.evaluate(() => performance.getEntriesByType('resource')
        .map((r) => new URL(r.name).pathname).filter((path) => path.startsWith('/api/show')));
      assert.deepEqual(asked, []);
      assert.equal(await page.locator('#page-line').textContent(), `Line 1 of dovra.ini: ${line}`);
      assert.equal(await page.locator('b').count(), 0);
      assert.deepEqual(s.errors, []);
    } finally {
      if (s) await s.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('a new show', () => {
  test('an empty folder starts with page 0, saves it only with a picture, and asks before leaving unsaved', async () => {
    const s = await openEditor(browser, null);
    const { page } = s;
    try {
      await pageItem(page, 0).waitFor();
      await page.locator('#dirty').waitFor({ state: 'visible' });
      assert.equal(await page.getByLabel('Picture', { exact: true }).inputValue(), '');
      await page.getByRole('button', { name: 'Save' }).click();
      await page.getByText('but without page 0: a page is written once it has a picture').waitFor();
      await page.locator('#dirty').waitFor({ state: 'visible' });
      let asked = false;
      page.on('dialog', async (dialog) => {
        asked = dialog.type() === 'beforeunload';
        await dialog.dismiss();
      });
      await page.close({ runBeforeUnload: true });
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal(asked, true);
    } finally {
      await s.close();
    }
  });
});

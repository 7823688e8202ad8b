// Draws docs/edit.png, the README's picture of the editor: the demo, page 1, with a hotspot
// drawn over part of hotspot 1 so that the shading and the findings show.
// Run: DOVRA_EDIT=build/dovra-edit node tests/browser/make_screenshot.js
import { join } from 'node:path';

import { DEMO, SOURCE, launchBrowser, openEditor } from './editor_session.js';

const browser = await launchBrowser();
const s = await openEditor(browser, DEMO, { viewport: { width: 1400, height: 960 } });
const { page } = s;
await page.getByRole('listbox', { name: 'Pages' }).getByRole('option', { name: 'page 1', exact: true }).click();
const box = await page.getByRole('group', { name: 'Page 1', exact: true }).boundingBox();
await page.mouse.move(box.x + 100.5, box.y + 380.5);
await page.mouse.down();
await page.mouse.move(box.x + 200.5, box.y + 430.5);
await page.mouse.move(box.x + 260.5, box.y + 450.5);
await page.mouse.up();
await page.getByRole('button', { name: 'hotspot 3', exact: true }).waitFor();
await page.getByLabel('Target').selectOption({ label: 'page 4' });
await page.waitForLoadState('networkidle');
await page.screenshot({ path: join(SOURCE, 'docs/edit.png') });
await s.close();
await browser.close();

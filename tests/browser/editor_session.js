// What every browser test starts with: a copy of a show folder, dovra-edit serving it, and
// Debian's Chromium showing the editor; all of it gone again at the end.
import { spawn } from 'node:child_process';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';

export const EDITOR = process.env.DOVRA_EDIT;
export const SOURCE = process.env.DOVRA_SOURCE_DIR || new URL('../..', import.meta.url).pathname;
export const DEMO = join(SOURCE, 'examples/demo');
export const CHROMIUM = process.env.DOVRA_CHROMIUM || '/usr/bin/chromium';

if (!EDITOR) throw new Error('DOVRA_EDIT must name the dovra-edit program to test');

// Copies `from` (a show folder) into a fresh temporary folder, or makes an empty one.
export function scratchShow(from) {
  const folder = mkdtempSync(join(tmpdir(), 'dovra-browser-'));
  if (from) cpSync(from, folder, { recursive: true });
  return folder;
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: CHROMIUM,
    args: ['--no-sandbox', '--disable-gpu', '--force-device-scale-factor=1'],
  });
}

export function startEditor(folder) {
  const child = spawn(EDITOR, ['--no-browser', folder], { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout });
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`dovra-edit ended with ${code}`)));
    lines.once('line', (line) => {
      const match = / at (http:\/\/\S+)$/.exec(line);
      if (!match) reject(new Error(`dovra-edit printed: ${line}`));
      else resolve({ child, url: match[1] });
    });
  });
}

export async function stopEditor(child) {
  if (child.exitCode !== null) return child.exitCode;
  const ended = new Promise((resolve) => child.once('exit', (code) => resolve(code)));
  child.kill('SIGTERM');
  return ended;
}

// Starts the editor on `folder` and opens it in a new browser context.
export async function openFolder(browser, folder, { viewport = { width: 1400, height: 1000 } } = {}) {
  // The browser's new tab is made first: `opened` times the editor, from its start to its
  // page drawn, not the browser making a tab.
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const started = performance.now();
  const { child, url } = await startEditor(folder);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  const navigated = performance.now();
  await page.goto(url);
  // Looked at every frame, not as a locator looks, again after 20, 50, 100, 100, then every
  // 500 ms, which once counted in the opening.
  await page.waitForFunction(() => document.body.dataset.ready === 'true');
  // The page took the time it was drawn on its own clock, which starts with the navigation:
  // the opening is the editor's start up to the navigation, then the page's own time.
  const drawn = await page.evaluate(() => window.dovraTimings.opened);
  return {
    page,
    folder,
    url,
    errors,
    opened: navigated - started + drawn,
    async close() {
      await context.close();
      return stopEditor(child);
    },
  };
}

// The editor on a copy of `show` (or an empty folder); closing removes the copy.
export async function openEditor(browser, show, options) {
  const folder = scratchShow(show);
  const session = await openFolder(browser, folder, options);
  const close = session.close;
  session.close = async () => {
    const status = await close();
    rmSync(folder, { recursive: true, force: true });
    return status;
  };
  return session;
}

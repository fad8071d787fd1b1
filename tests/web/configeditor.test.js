// The configuration editor on the local page, in a real browser: the page draws the editor and
// speaks its protocol (the editor's logic is tested in C++). Run by CTest with VANTREL_BIN,
// VANTREL_SHARE and VANTREL_SCREENSHOTS, as options.test.js is.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const vantrel = process.env.VANTREL_BIN;
const share = process.env.VANTREL_SHARE;
const shots = process.env.VANTREL_SCREENSHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'vtl-shots-'));
const home = fs.mkdtempSync(path.join(os.tmpdir(), 'vtl-web-'));
let browser;

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
});

after(async () => {
  if (browser) await browser.close();
  fs.rmSync(home, { recursive: true, force: true });
});

test('a tag added with Enter in its name box, and the question at Close', async () => {
  const copy = path.join(home, 'editor.cfg');
  fs.copyFileSync(path.join(share, 'qorvelV200.cfg'), copy);
  const child = spawn(vantrel, ['config-editor', '--config', copy], {
    env: { ...process.env, VANTREL_HOME: home },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const address = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.includes('\n')) resolve(out.split('\n')[0]);
    });
    child.on('exit', () => reject(new Error('vantrel config-editor ended before printing its address')));
  });
  const page = await browser.newPage({ viewport: { width: 1100, height: 800 } });
  await page.goto(address);
  const control = (name) => page.locator(`#windows > .window [data-name="${name}"]`);
  await control('TagNamesList').waitFor();
  assert.equal(await page.locator('#windows > .window .caption').first().textContent(),
    'Vantrel Configuration Editor (editor.cfg)');
  // Enter in the box presses New Tag, not the default Close.
  await control('NewTagEdit').fill('x-browser');
  await control('NewTagEdit').press('Enter');
  await page.waitForFunction(() => {
    const combo = document.querySelector('[data-name="TagBeingConfiguredCombo"]');
    return combo && combo.selectedOptions.length && /^x-browser \(\d{4}\)$/.test(combo.selectedOptions[0].textContent);
  });
  await page.screenshot({ path: path.join(shots, 'config-editor.png') });
  await control('CloseBtn').click();
  const question = page.locator('.window.dialog');
  await question.locator('.caption', { hasText: 'Vantrel: Save Configuration?' }).waitFor();
  await question.getByRole('button', { name: "Don't Save" }).click();
  assert.equal(await exited, 0);
  await page.close();
});

// The options dialog on the local page, in a real browser: the page draws the engine's windows
// and speaks its protocol (the forms' logic is tested in C++). Run by CTest with VANTREL_BIN (the
// vantrel program), VANTREL_SHARE (its shipped data) and VANTREL_SCREENSHOTS (a folder).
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

// Starts "vantrel options" and opens its page; done() gives its exit status.
async function openOptions(args = []) {
  const child = spawn(vantrel, ['options', ...args], {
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
    child.on('exit', () => reject(new Error('vantrel options ended before printing its address')));
  });
  assert.match(address, /^http:\/\/127\.0\.0\.1:[0-9]+\/\?t=[0-9a-f]{64}$/);
  const page = await browser.newPage({ viewport: { width: 1100, height: 800 } });
  await page.goto(address);
  return {
    page,
    async done() {
      const code = await exited;
      await page.close();
      return code;
    },
  };
}

// Runs "vantrel options --script" with the steps.
function script(steps) {
  const file = path.join(home, 'steps.txt');
  fs.writeFileSync(file, steps);
  return new Promise((resolve) => {
    const child = spawn(vantrel, ['options', '--script', file], {
      env: { ...process.env, VANTREL_HOME: home },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    let err = '';
    child.stdout.on('data', (chunk) => { out += chunk; });
    child.stderr.on('data', (chunk) => { err += chunk; });
    child.on('exit', (code) => resolve({ code, out, err }));
  });
}

const top = (page) => page.locator('#windows > .window').last();
const node = (page, text) => page.locator('.treeview .node', { hasText: new RegExp('^' + text + '$') });
const control = (page, name) => top(page).locator(`[data-name="${name}"]`);

test('the Tidy page, its tip, and a script that finds the option on', async () => {
  const { page, done } = await openOptions();
  await assert.doesNotReject(page.locator('.treeview').waitFor());
  assert.equal(await page.locator('.treeview .node').count(), 37);
  await node(page, 'HTML Tidy').click();
  const profiles = control(page, 'TidyProfileComboBox');
  await profiles.locator('option', { hasText: 'Errors Only' }).waitFor({ state: 'attached' });
  assert.deepEqual(await profiles.locator('option').allTextContents(), ['Default', 'Indented', 'XHTML', 'Errors Only']);
  await page.screenshot({ path: path.join(shots, 'tidy-page.png') });

  await control(page, 'EnableHTMLTidy').check();
  await page.locator('.window.over .caption', { hasText: /^Tip$/ }).waitFor();
  await page.screenshot({ path: path.join(shots, 'tip.png') });
  await top(page).getByLabel('Do not show this again').check();
  await top(page).getByRole('button', { name: 'OK' }).click();
  await page.locator('.window.over').waitFor({ state: 'detached' });
  await control(page, 'OKBtn').click();
  assert.equal(await done(), 0);

  const run = await script('page HTML Tidy\nexpect EnableHTMLTidy checked on\nclick CancelBtn\n');
  assert.equal(run.code, 1, run.err);
  assert.equal(run.out, '');
});

test('the Tidy path chooser fills the path', async () => {
  const { page, done } = await openOptions(['--page', 'HTML Tidy']);
  await control(page, 'TidyPathButton').click();
  const chooser = page.locator('.window.chooser');
  await chooser.locator('.caption', { hasText: 'Specify HTML Tidy Executable and Click Open' }).waitFor();
  await chooser.locator('input.path').fill('/usr/bin/tidy');
  await chooser.locator('input.path').press('Enter');
  await chooser.waitFor({ state: 'detached' });
  assert.equal(await control(page, 'TidyPathEdit').inputValue(), '/usr/bin/tidy');
  await page.keyboard.press('Escape');
  assert.equal(await done(), 1);
});

test('a changed configuration file asks for a reload', async () => {
  const copies = [1, 2].map((n) => {
    const file = path.join(home, `copy${n}.cfg`);
    fs.copyFileSync(path.join(share, 'qorvelV200.cfg'), file);
    return file;
  });
  const change = async (page, file) => {
    await node(page, 'Config File').click();
    await control(page, 'DefaultHTMLConfigEdit').fill(file);
    await control(page, 'DefaultHTMLConfigEdit').press('Tab');
    await control(page, 'OKBtn').click();
    const question = page.locator('.window.dialog');
    await question.locator('.caption', { hasText: 'Vantrel: Reload Configuration?' }).waitFor();
    assert.deepEqual(await question.locator('button').allTextContents(), ['Yes', 'No']);
    return question;
  };

  let run = await openOptions();
  await change(run.page, copies[0]);
  await run.page.screenshot({ path: path.join(shots, 'question.png') });
  await run.page.keyboard.press('Escape');
  assert.equal(await run.done(), 0);

  run = await openOptions();
  const question = await change(run.page, copies[1]);
  await question.getByRole('button', { name: 'Yes' }).click();
  const success = run.page.locator('.window.dialog', { hasText: 'The configuration was loaded successfully.' });
  await success.locator('.caption', { hasText: 'Vantrel: Success' }).waitFor();
  await success.getByRole('button').first().click();
  assert.equal(await run.done(), 0);
});

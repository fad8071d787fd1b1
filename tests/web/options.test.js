// The options dialog and the HTML Tidy tool window on the local page, in a real browser: the page
// draws the engine's windows and speaks its protocol (the forms' logic is tested in C++). Run by
// CTest with VANTREL_BIN (the vantrel program), VANTREL_SHARE (its shipped data) and
// VANTREL_SCREENSHOTS (a folder).
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { openWindows } = require('./host');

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
  const run = await openWindows(browser, ['options', ...args], { ...process.env, VANTREL_HOME: home });
  return { page: run.page, done: async () => (await run.done()).code };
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

// The HTML Tidy tool window with the real tidy: a menu that tells the engine it opens, a hint,
// Refresh, the editor view and the output's preview, OK.
test('the Tidy tool window: Refresh with upper-case tags, the views and the preview, then OK', async () => {
  const own = fs.mkdtempSync(path.join(home, 'tidy-'));
  const file = path.join(own, 'page.html');
  fs.writeFileSync(file, '<title>t</title><p>x\n');
  const { page, done } = await openWindows(browser, ['tool', 'tidy', '--window', file],
    { ...process.env, VANTREL_HOME: own });
  const form = page.locator('section.form');
  await form.locator('.caption', { hasText: /\/page\.html - Pretty Print & Fix \(HTML Tidy Tool\)$/ }).waitFor();
  const tidied = form.locator('[data-name="LMDTidyEdit"]');
  await tidied.locator('.line', { hasText: '<title>t</title>' }).waitFor();
  assert.equal(await tidied.locator('.number').first().textContent(), '1');
  assert.match(await tidied.evaluate((n) => getComputedStyle(n).fontFamily), /Courier New/);
  const status = form.locator('[data-name="TidyStatusBar"]');

  // The Tidy Options menu: its hint while highlighted, then the check item.
  await form.locator('summary', { hasText: /^Menu$/ }).click();
  await form.locator('summary', { hasText: /^Tidy Options$/ }).click();
  const upper = form.locator('button[data-name="TagsUppercase"]');
  await upper.hover();
  await status.filter({ hasText: '(Default is no) Output tag names in uppercase.' }).waitFor();
  await upper.click();
  await page.screenshot({ path: path.join(shots, 'tidy-window.png') });

  await form.locator('[data-name="RefreshButton"]').click();
  await status.filter({ hasText: /^HTML Tidy output refreshed\.$/ }).waitFor();
  await tidied.locator('.line', { hasText: '<TITLE>t</TITLE>' }).waitFor();

  // The output's preview: the refreshed document in a frame that runs no scripts.
  await form.getByRole('tab', { name: 'Browser View (Fixed)' }).click();
  const frame = form.locator('[data-name="TidiedBrowser"] iframe');
  await frame.waitFor();
  assert.equal(await frame.getAttribute('sandbox'), '');
  assert.match(await frame.getAttribute('srcdoc'), /<TITLE>t<\/TITLE>/);
  await form.frameLocator('[data-name="TidiedBrowser"] iframe').locator('p', { hasText: 'x' }).waitFor();
  await page.screenshot({ path: path.join(shots, 'tidy-preview.png') });

  await form.locator('[data-name="OKBtn"]').click();
  const { code, output } = await done();
  assert.equal(code, 0);
  assert.match(output, /<TITLE>t<\/TITLE>/);
  assert.match(output, /<P>x<\/P>/);
});

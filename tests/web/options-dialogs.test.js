// The options dialog's questions, tip, chooser and keys on the local page, in a real browser: what
// a user meets beyond the look of its pages (options.test.js). Run by CTest as options.test.js is.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { share, setUp, top, control, treeNode, start, openWindows, eventually, look } = require('./host');

const shared = setUp();

const env = () => ({ ...process.env, VANTREL_HOME: shared.home });
const openOptions = (args = [], viewport) => openWindows(shared.browser, ['options', ...args], env(), viewport);
const focused = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return e ? (e.dataset.name || e.closest('[data-name]')?.dataset.name || '') + ':' + e.textContent.trim() : '';
});

// Nothing needs the mouse: the tree has the focus at once and the arrow keys go through it; the
// page keeps the focus on the node chosen; a number box takes digits only and says so; help opens
// in a new tab of this browser; the closing page says whether the settings were saved.
test('the keyboard, a number box, help and the closing page', async () => {
  const run = await openOptions();
  const { page } = run;
  await eventually(() => focused(page), (f) => f === 'ValidatorOptionsTreeView:Validator Engine', 'the focus at load');
  // The next stop is a control of the page, not a menu standing on its own; Shift+Tab comes back.
  await page.keyboard.press('Tab');
  await eventually(() => focused(page), (f) => f === 'CheckForUpdatesButton:Check for Updates', 'the focus after Tab');
  assert.equal(await page.getByText('Context menu').count(), 0);
  await page.keyboard.press('Shift+Tab');
  await eventually(() => focused(page), (f) => f === 'ValidatorOptionsTreeView:Validator Engine', 'the focus after Shift+Tab');
  await page.keyboard.press('ArrowDown');
  await page.locator('.treeview .node.selected', { hasText: /^Accessibility$/ }).waitFor();
  await eventually(() => focused(page), (f) => f === 'ValidatorOptionsTreeView:Accessibility', 'the focus after ArrowDown');
  for (let i = 0; i < 13; ++i) await page.keyboard.press('ArrowDown');
  await page.locator('.treeview .node.selected', { hasText: /^Message Output$/ }).waitFor();
  await eventually(() => focused(page), (f) => f === 'ValidatorOptionsTreeView:Message Output', 'the focus on the chosen page');

  // Digits only: "abc" is not taken, and the page says why.
  const errors = control(page, 'MaxErrorsEdit');
  await errors.click();
  await errors.pressSequentially('abc');
  assert.equal(await errors.inputValue(), '20');
  await page.locator('#status', { hasText: 'You can only type a number here.' }).waitFor();
  await errors.fill('25');
  await errors.press('Tab');
  await eventually(() => page.locator('#status').textContent(), (text) => text === '', 'the status once 25 was taken');

  // Help opens the page's topic in a new tab (the documentation's site answers from here).
  await page.context().route(/^https:\/\/tessorolabs\.example\//, (route) => route.fulfill({ body: 'help', contentType: 'text/plain' }));
  const opened = page.context().waitForEvent('page');
  await control(page, 'HelpBtn').click();
  const help = await opened;
  await help.waitForLoadState();
  assert.match(help.url(), /\/index\.html\?engine_message_output_node\.htm$/);
  await help.close();

  // A flag's menu pops up where it was asked for, and its help keeps the flag's anchor.
  await treeNode(page, 'Flags').click();
  const flag = control(page, 'ProgramFlagsScrollBoxFlag12');
  await flag.click({ button: 'right', position: { x: 30, y: 5 } });
  const item = page.locator('.menu-list').getByRole('menuitem', { name: 'What Does this Flag do?' });
  await item.waitFor();
  await eventually(() => Promise.all([flag.boundingBox(), page.locator('.menu-list').boundingBox()]), ([box, menu]) =>
    box && menu && Math.abs(menu.x - (box.x + 30)) <= 2 && Math.abs(menu.y - (box.y + 5)) <= 2, 'the menu at the pointer');
  const flagHelp = page.context().waitForEvent('page');
  await item.click();
  const topic = await flagHelp;
  await topic.waitForLoadState();
  assert.match(topic.url(), /\/index\.html\?configuration_flag_descriptions\.htm#flag12$/);
  await topic.close();
  await page.locator('.menu-list').waitFor({ state: 'detached' });

  await control(page, 'OKBtn').click();
  await page.locator('.closing', { hasText: 'The options dialog closed with OK: the settings were saved.' }).waitFor();
  assert.equal((await run.done()).code, 0);

  const check = await openOptions(['--page', 'Flags']);
  await check.page.locator('.treeview .node.selected', { hasText: /^Flags$/ }).waitFor();
  await check.page.keyboard.press('Escape');
  await check.page.locator('.closing', { hasText: /closed with Cancel/ }).waitFor();
  assert.equal((await check.done()).code, 1);
  // The number typed before OK was stored.
  const again = start(['options', '--script', writeSteps('page Message Output\nexpect MaxErrorsEdit text 25\nclick CancelBtn\n')], env());
  assert.equal((await again.ended).code, 1);
});

function writeSteps(steps) {
  const file = path.join(shared.home, 'steps.txt');
  fs.writeFileSync(file, steps);
  return file;
}

test('the Tidy page, its tip, and a script that finds the option on', async () => {
  const run = await openOptions();
  const { page } = run;
  await treeNode(page, 'HTML Tidy').click();
  const profiles = control(page, 'TidyProfileComboBox');
  await profiles.locator('option', { hasText: 'Errors Only' }).waitFor({ state: 'attached' });
  assert.deepEqual(await profiles.locator('option').allTextContents(), ['Default', 'Indented', 'XHTML', 'Errors Only']);

  // A click, not check(): the tip it brings is the top window before the box can be read again.
  await control(page, 'EnableHTMLTidy').locator('input').click();
  await page.locator('.window.over .caption', { hasText: /^Tip$/ }).waitFor();
  await look(page, 'tip');
  await top(page).getByLabel('Do not show this again').check();
  await top(page).getByRole('button', { name: 'OK' }).click();
  await page.locator('.window.over').waitFor({ state: 'detached' });
  await eventually(() => control(page, 'EnableHTMLTidy').locator('input').isChecked(), (on) => on, 'the box checked');
  await control(page, 'OKBtn').click();
  assert.equal((await run.done()).code, 0);

  const played = start(['options', '--script', writeSteps('page HTML Tidy\nexpect EnableHTMLTidy checked on\nclick CancelBtn\n')], env());
  const { code, out } = await played.ended;
  assert.equal(code, 1);
  assert.equal(out, '');
});

test('the Tidy path chooser fills the path', async () => {
  const { page, done } = await openOptions(['--page', 'HTML Tidy']);
  await control(page, 'TidyPathButton').click();
  const chooser = page.locator('.window.chooser');
  await chooser.locator('.caption', { hasText: 'Specify HTML Tidy Executable and Click Open' }).waitFor();
  await chooser.locator('input.path').fill('/usr/bin/tidy');
  await chooser.locator('input.path').press('Enter');
  await chooser.waitFor({ state: 'detached' });
  await eventually(() => control(page, 'TidyPathEdit').inputValue(), (v) => v === '/usr/bin/tidy', 'the chosen path');
  await page.keyboard.press('Escape');
  assert.equal((await done()).code, 1);
});

test('a changed configuration file asks for a reload', async () => {
  const copies = [1, 2].map((n) => {
    const file = path.join(shared.home, `copy${n}.cfg`);
    fs.copyFileSync(path.join(share, 'qorvelV200.cfg'), file);
    return file;
  });
  const change = async (page, file) => {
    await treeNode(page, 'Config File').click();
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
  await look(run.page, 'question');
  await run.page.keyboard.press('Escape');
  assert.equal((await run.done()).code, 0);

  run = await openOptions();
  const question = await change(run.page, copies[1]);
  await question.getByRole('button', { name: 'Yes' }).click();
  const success = run.page.locator('.window.dialog', { hasText: 'The configuration was loaded successfully.' });
  await success.locator('.caption', { hasText: 'Vantrel: Success' }).waitFor();
  await success.getByRole('button').first().click();
  assert.equal((await run.done()).code, 0);
});

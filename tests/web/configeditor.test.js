// The configuration editor on the local page, in a real browser: the page draws the editor and
// speaks its protocol (the editor's logic is tested in C++), and every tab looks like the desktop's
// dialog at three window sizes. Run by CTest as options.test.js is.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { share, setUp, openWindows, eventually, lookAtEverySize } = require('./host');

const shared = setUp();

async function openEditor() {
  const copy = path.join(shared.home, 'editor.cfg');
  fs.copyFileSync(path.join(share, 'qorvelV200.cfg'), copy);
  const run = await openWindows(shared.browser, ['config-editor', '--config', copy], { ...process.env, VANTREL_HOME: shared.home });
  const control = (name) => run.page.locator(`#windows > .window [data-name="${name}"]`);
  await control('TagNamesList').waitFor();
  return { ...run, control };
}

const tabs = ['Tag Names', 'Programs', 'Attributes', 'Attribute Groups', 'Attribute Values', 'Categories', 'Entities', 'Notes'];

test('every tab of the editor at every size', async () => {
  const { page, control, done } = await openEditor();
  assert.equal(await page.locator('#windows > .window .caption').first().textContent(), 'Vantrel Configuration Editor (editor.cfg)');
  // Each tab at every size, the window resized between them.
  for (const [i, tab] of tabs.entries()) {
    await page.getByRole('tab', { name: tab, exact: true }).click();
    await page.getByRole('tab', { name: tab, exact: true, selected: true }).waitFor();
    await lookAtEverySize(page, `config-editor-${i}-${tab.replace(/ /g, '-')}`);
  }
  await control('CloseBtn').click();
  assert.equal((await done()).code, 0);
});

// Enter in the name box presses New Tag, not the default Close; Esc is Close, and Cancel at the
// question it brings goes back to the tab the user was on.
test('a tag added with Enter in its name box, Esc, and Cancel at the question at Close', async () => {
  const { page, control, done } = await openEditor();
  // Tab from the tab strip goes into the page, not to the dialog's buttons.
  await page.getByRole('tab', { name: 'Tag Names', selected: true }).focus();
  await page.keyboard.press('Tab');
  const buttons = ['CloseBtn', 'LoadConfigBtn', 'SaveConfigBtn', 'SaveConfigAsBtn', 'SetAsDefaultBtn', 'HelpBtn'];
  assert.ok(!buttons.includes(await page.evaluate(() => document.activeElement.closest('[data-name]').dataset.name)));
  const name = page.getByRole('textbox', { name: 'Name of a new tag' });
  await name.fill('x-browser');
  await name.press('Enter');
  await eventually(() => control('TagBeingConfiguredCombo').evaluate((s) => s.selectedOptions.length ? s.selectedOptions[0].textContent : ''),
    (text) => /^x-browser \(\d{4}\)$/.test(text), 'the new tag being configured');
  // Its name stays in the box, selected, so the next name typed replaces it.
  await eventually(() => name.evaluate((e) => e === document.activeElement && e.selectionStart === 0 && e.selectionEnd === e.value.length &&
    e.value === 'x-browser'), (yes) => yes, 'the name selected');
  await page.getByRole('tab', { name: 'Categories', exact: true }).click();
  await page.getByRole('tab', { name: 'Categories', selected: true }).waitFor();
  await page.keyboard.press('Escape');
  const question = page.locator('.window.dialog');
  await question.locator('.caption', { hasText: 'Vantrel: Save Configuration?' }).waitFor();
  await lookAtEverySize(page, 'config-editor-question');
  await question.getByRole('button', { name: 'Cancel' }).click();
  await page.getByRole('tab', { name: 'Categories', selected: true }).waitFor();
  await control('CloseBtn').click();
  await question.locator('.caption', { hasText: 'Vantrel: Save Configuration?' }).waitFor();
  await question.getByRole('button', { name: "Don't Save" }).click();
  await page.locator('.closing', { hasText: 'The configuration editor closed.' }).waitFor();
  assert.equal((await done()).code, 0);
});

// Save Config As over a file that exists asks first (and Enter keeps the file); No brings the
// chooser back, and the file keeps what it held. Alt and the underlined letter press the button.
test('Save Config As asks before it replaces a file', async () => {
  const { page, control, done } = await openEditor();
  const notes = path.join(shared.home, 'notes.cfg');
  fs.writeFileSync(notes, 'my notes\n');
  assert.equal(await control('SaveConfigAsBtn').locator('u').textContent(), 'v');
  await page.keyboard.press('Alt+v');
  const chooser = page.locator('.window.chooser');
  await chooser.locator('.caption', { hasText: 'Specify Configuration File and Click Save' }).waitFor();
  await chooser.locator('input.path').fill(notes);
  await chooser.locator('input.path').press('Enter');
  const question = page.locator('.window.dialog', { hasText: 'already exists' });
  await question.locator('.caption', { hasText: 'Vantrel: Replace File?' }).waitFor();
  assert.equal(await question.locator('button.default').textContent(), 'No');
  await lookAtEverySize(page, 'config-editor-replace-question');
  await question.getByRole('button', { name: 'No' }).click();
  await question.waitFor({ state: 'detached' });
  await chooser.locator('.caption', { hasText: 'Specify Configuration File and Click Save' }).waitFor();
  await chooser.getByRole('button', { name: 'Cancel' }).click();
  await chooser.waitFor({ state: 'detached' });
  assert.equal(fs.readFileSync(notes, 'utf8'), 'my notes\n');
  await control('CloseBtn').click();
  assert.equal((await done()).code, 0);
});

// The options dialog on the local page, in a real browser: the page draws the engine's windows and
// speaks its protocol (the forms' logic is tested in C++), and every page of the dialog looks like
// the desktop's at three window sizes. Run by CTest with VANTREL_BIN (the vantrel program),
// VANTREL_SHARE (its shipped data) and VANTREL_SCREENSHOTS (a folder); its questions, tip, chooser
// and keys are in options-dialogs.test.js.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { setUp, top, control, treeNode, openWindows, eventually, lookAtEverySize } = require('./host');

const shared = setUp();

const env = () => ({ ...process.env, VANTREL_HOME: shared.home });
const openOptions = (args = [], viewport) => openWindows(shared.browser, ['options', ...args], env(), viewport);

// Every page, at every size: the controls inside the dialog and their group boxes, none over
// another, no caption cut off; the options menu drops from its button and closes on a click
// elsewhere.
test('every page of the options dialog, and its options menu', async () => {
  const run = await openOptions();
  const { page } = run;
  await page.locator('.treeview').waitFor();
  const names = await page.locator('.treeview .node').allTextContents();
  assert.equal(names.length, 37);
  // Each page at every size, the window resized between them (a page visit costs more than a
  // resize).
  for (const [i, name] of names.entries()) {
    await treeNode(page, name).click();
    await page.locator('.treeview .node.selected', { hasText: new RegExp('^' + name + '$') }).waitFor();
    await lookAtEverySize(page, `options-${String(i).padStart(2, '0')}-${name.replace(/[^A-Za-z0-9]+/g, '-')}`);
  }
  // The designer's placeholders are gone.
  for (const name of ['Message ID', 'Path Mapping']) {
    await treeNode(page, name).click();
    await page.locator('.treeview .node.selected', { hasText: name }).waitFor();
    assert.doesNotMatch(await top(page).innerText(), /Example Message(?! \()/, name);
  }

  // "Options ▾": a left click drops its menu under it, with a glyph every font here has; a click
  // elsewhere closes it.
  const button = control(page, 'ValOptionsButton');
  assert.equal(await button.textContent(), 'Options \u25BE');
  await button.click();
  const menu = page.locator('.menu-list');
  await menu.getByRole('menuitem', { name: 'Export Settings to File...' }).waitFor();
  // Under the button, or over it when there is no room below.
  await eventually(() => Promise.all([button.boundingBox(), menu.boundingBox()]), ([b, m]) => b && m &&
    (Math.abs(m.y - (b.y + b.height)) <= 2 || Math.abs(m.y + m.height - b.y) <= 2) && Math.abs(m.x - b.x) <= 2,
  'the menu beside its button');
  await lookAtEverySize(page, 'options-menu');
  await page.locator('.treeview').click({ position: { x: 5, y: 5 } });
  await menu.waitFor({ state: 'detached' });
  await control(page, 'CancelBtn').click();
  assert.equal((await run.done()).code, 1);
});

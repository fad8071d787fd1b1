// The options dialog's questions, tip, chooser and keys on the local page, in a real browser: what
// a user meets beyond the look of its pages (options.test.js). Run by CTest as options.test.js is.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { share, setUp, top, control, treeNode, start, openWindows, eventually, look, lookAtEverySize } = require('./host');

const shared = setUp();

const env = () => ({ ...process.env, VANTREL_HOME: shared.home });
const openOptions = (args = [], viewport) => openWindows(shared.browser, ['options', ...args], env(), viewport);
const focused = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return e ? (e.dataset.name || e.closest('[data-name]')?.dataset.name || '') + ':' + e.textContent.trim() : '';
});

// Nothing needs the mouse: the tree has the focus at once, the arrow keys go through it and typing
// goes to a node by its text; the page keeps the focus on the node chosen; Escape on the options
// menu gives the focus back to its button; a number box takes digits only, says so, and keeps its
// number when emptied; labels name their boxes; a page shows a heading right over what it heads;
// help opens in a new tab of this browser; the closing page says whether the settings were saved.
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

  // Typing the start of a node's text goes to it; the same letter again to the next one.
  const selected = (name) => page.locator('.treeview .node.selected', { hasText: new RegExp('^' + name + '$') }).waitFor();
  await page.keyboard.press('h');
  await selected('HTML Tidy');
  await page.keyboard.press('h');
  await selected('HTTP Proxy');
  await page.keyboard.type('js');
  await selected('JSHint');
  await page.keyboard.type('mes');
  await selected('Message Output');
  await eventually(() => focused(page), (f) => f === 'ValidatorOptionsTreeView:Message Output', 'the focus on the typed node');

  // Escape closes the options menu and the focus is on its button again.
  await control(page, 'ValOptionsButton').click();
  await page.locator('.menu-list').waitFor();
  await page.keyboard.press('Escape');
  await page.locator('.menu-list').waitFor({ state: 'detached' });
  await eventually(() => focused(page), (f) => f === 'ValOptionsButton:Options \u25BE', 'the focus after Escape');

  // Digits only: "abc" is not taken, and the page says why.
  const errors = control(page, 'MaxErrorsEdit');
  await errors.click();
  await errors.pressSequentially('abc');
  assert.equal(await errors.inputValue(), '20');
  await page.locator('#status', { hasText: 'You can only type a number here.' }).waitFor();
  await errors.fill('25');
  await errors.press('Tab');
  await eventually(() => page.locator('#status').textContent(), (text) => text === '', 'the status once 25 was taken');

  // An emptied number box keeps its number, in sight, and the page says so. Its label names it.
  const named = top(page).getByRole('textbox', { name: 'Maximum errors (default: 20)' });
  await named.fill('');
  await named.press('Tab');
  await page.locator('#status', { hasText: 'A number is needed here: the box keeps 25.' }).waitFor();
  assert.equal(await named.inputValue(), '25');

  // Help opens the page's topic in a new tab (the documentation's site answers from here), and the
  // page offers no link for a tab that was blocked.
  await page.context().route(/^https:\/\/tessorolabs\.example\//, (route) => route.fulfill({ body: 'help', contentType: 'text/plain' }));
  const opened = page.context().waitForEvent('page');
  await control(page, 'HelpBtn').click();
  const help = await opened;
  await help.waitForURL(/\/index\.html\?engine_message_output_node\.htm$/);
  assert.equal(await help.evaluate(() => window.opener), null);
  await help.close();
  assert.doesNotMatch(await page.locator('#status').textContent(), /Open in a new tab/);

  // The Tools page: each heading stands right over what it heads; the example is a link that
  // updates it.
  await treeNode(page, 'Tools').click();
  await control(page, 'ExampleDateTimeLabel').waitFor();
  const order = await top(page).locator('.pages [data-name]').evaluateAll((nodes) => nodes.map((n) => n.dataset.name));
  const from = order.indexOf('ConvertToToolRadioGroup');
  assert.deepEqual(order.slice(from).filter((n) => !n.includes('#')), ['ConvertToToolRadioGroup', 'ToolsOtherLabel',
    'ToolsCreateBAKFiles', 'QuickRemoveTagsToolLabel', 'RemoveTagsCombineBlankLines', 'RemoveTagsConvertReferences',
    'TemplateToolLabel', 'DefaultDateLabel', 'DateFormatEdit', 'DefaultTimeFormatLabel', 'TimeFormatEdit', 'ExampleDateTimeLabel']);
  await top(page).getByRole('textbox', { name: 'Default date format' }).fill('yyyy');
  await top(page).getByRole('textbox', { name: 'Default date format' }).press('Tab');
  await top(page).getByRole('link', { name: /^Example date:/ }).click();
  await eventually(() => control(page, 'ExampleDateTimeLabel').textContent(), (t) => /^Example date: "\d{4}"/.test(t), 'the example updated');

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
  await topic.waitForURL(/\/index\.html\?configuration_flag_descriptions\.htm#flag12$/);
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

// Windows opened over the options dialog keep their own size at every window size; the spelling
// setup chooses among the dictionaries installed.
test('windows over the options dialog', async () => {
  const run = await openOptions(['--page', 'Path Mapping']);
  const { page } = run;
  const over = page.locator('.window.over');
  await control(page, 'PathMapAddRowBtn').click();
  await over.locator('.caption', { hasText: /^Add New Path Mapping$/ }).waitFor();
  await lookAtEverySize(page, 'path-mapping-add');
  // An empty mapping is refused with a message.
  await control(page, 'OKBtn').click();
  await page.locator('.window.dialog .caption', { hasText: 'Vantrel: Specify Path Mapping' }).waitFor();
  await look(page, 'path-mapping-refused');
  await top(page).getByRole('button', { name: 'OK' }).click();
  await page.locator('.window.dialog').waitFor({ state: 'detached' });
  await control(page, 'CancelBtn').click();
  await over.waitFor({ state: 'detached' });
  assert.equal(await control(page, 'PathMappingListView').locator('tr').count(), 1, 'no row added');
  assert.equal(await top(page).getByRole('textbox', { name: 'The selected path mapping' }).count(), 1);

  await treeNode(page, 'Spell Checking').click();
  await control(page, 'MoreSpellingOptionsBtn').click();
  await over.locator('.caption', { hasText: /^Spelling Options$/ }).waitFor();
  await lookAtEverySize(page, 'spelling-setup');
  assert.equal(await top(page).getByRole('checkbox', { name: 'American English (en_US)' }).isChecked(), true);
  await control(page, 'CancelBtn').click();
  await over.waitFor({ state: 'detached' });

  await treeNode(page, 'Config File').click();
  await control(page, 'ConfigEditBtn').click();
  await over.locator('.caption', { hasText: /^Vantrel Configuration Editor/ }).waitFor();
  await lookAtEverySize(page, 'options-edit-config');
  await control(page, 'CloseBtn').click();
  await over.waitFor({ state: 'detached' });
  await control(page, 'CancelBtn').click();
  assert.equal((await run.done()).code, 1);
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
  await lookAtEverySize(page, 'tip');
  await top(page).getByLabel('Do not show this again').check();
  await top(page).getByRole('button', { name: 'OK' }).click();
  await page.locator('.window.over').waitFor({ state: 'detached' });
  await eventually(() => control(page, 'EnableHTMLTidy').locator('input').isChecked(), (on) => on, 'the box checked');

  // Yes to copying the profiles' file name puts it on this browser's clipboard.
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(run.address).origin });
  await control(page, 'TidyEditProfiles').click();
  const question = page.locator('.window.dialog', { hasText: 'Do you want to copy the profiles filename to the clipboard?' });
  await question.getByRole('button', { name: 'Yes' }).click();
  await page.locator('#status', { hasText: /^Copied to the clipboard: \/.*tidyprofiles\.xml$/ }).waitFor();
  assert.match(await page.evaluate(() => navigator.clipboard.readText()), /^\/.*tidyprofiles\.xml$/);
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
  await lookAtEverySize(run.page, 'question');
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

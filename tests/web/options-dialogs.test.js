// The options dialog's questions, tip, chooser and keys on the local page, in a real browser: what
// a user meets beyond the look of its pages (options.test.js). Run by CTest as options.test.js is.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { share, sizes, setUp, top, control, treeNode, start, openWindows, eventually, look, lookAtEverySize } = require('./host');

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

// Two dialogs on one settings folder, the second opened before the first saves: each stores only
// what it changed, so the next command has both values.
test('two options dialogs on one settings folder keep what each saved', async () => {
  const first = await openOptions();
  const second = await openOptions();
  for (const run of [first, second]) {
    await treeNode(run.page, 'Message Output').click();
    await control(run.page, 'MaxErrorsEdit').waitFor();
  }
  await control(first.page, 'MaxErrorsEdit').fill('5');
  await control(first.page, 'MaxErrorsEdit').press('Tab');
  await control(first.page, 'OKBtn').click();
  assert.equal((await first.done()).code, 0);
  await control(second.page, 'MaxWarningsEdit').fill('9');
  await control(second.page, 'MaxWarningsEdit').press('Tab');
  await control(second.page, 'OKBtn').click();
  assert.equal((await second.done()).code, 0);
  const check = start(['options', '--script',
    writeSteps('page Message Output\nexpect MaxErrorsEdit text 5\nexpect MaxWarningsEdit text 9\nclick CancelBtn\n')], env());
  const { code, out } = await check.ended;
  assert.equal(code, 1, out);
});

// The letters of captions are underlined, and Alt with one goes where the desktop's dialog goes: a
// label's box takes the focus, a check box is pressed. F1 opens the help of the page in front. The
// path-mapping editor starts in its first field each time it opens.
test('Alt and an underlined letter, F1, and the first field of the path-mapping editor', async () => {
  const run = await openOptions();
  const { page } = run;
  await treeNode(page, 'Message Output').click();
  await control(page, 'MaxErrorsEdit').waitFor();
  assert.equal(await control(page, 'MaxErrorsLabel').locator('u').textContent(), 'x');
  assert.equal(await control(page, 'HelpBtn').locator('u').textContent(), 'H');
  const warnings = control(page, 'ShowWarnings').locator('input');
  const warned = await warnings.isChecked();
  await page.keyboard.press('Alt+x');
  await eventually(() => focused(page), (f) => f.startsWith('MaxErrorsEdit:'), 'the focus after Alt+X');
  await page.keyboard.press('Control+a');
  await page.keyboard.type('7');
  await page.keyboard.press('Alt+w');
  await eventually(() => warnings.isChecked(), (on) => on !== warned, 'the box pressed by Alt+W');
  await eventually(() => focused(page), (f) => f.startsWith('ShowWarnings:'), 'the focus after Alt+W');

  await page.context().route(/^https:\/\/tessorolabs\.example\//, (route) => route.fulfill({ body: 'help', contentType: 'text/plain' }));
  const opened = page.context().waitForEvent('page');
  await page.keyboard.press('F1');
  const help = await opened;
  await help.waitForURL(/\/index\.html\?engine_message_output_node\.htm$/);
  await help.close();

  await treeNode(page, 'Path Mapping').click();
  for (let i = 0; i < 2; ++i) {
    await control(page, 'PathMapAddRowBtn').click();
    await page.locator('.window.over .caption', { hasText: /^Add New Path Mapping$/ }).waitFor();
    await eventually(() => focused(page), (f) => f.startsWith('MapFromEdit:'), `the focus as the editor opens (${i + 1})`);
    await page.keyboard.press('Alt+t');
    await eventually(() => focused(page), (f) => f.startsWith('MapToEdit:'), 'the focus after Alt+T');
    await page.keyboard.type('/x/');
    await page.keyboard.press('Escape');
    await page.locator('.window.over').waitFor({ state: 'detached' });
  }
  await control(page, 'OKBtn').click();
  assert.equal((await run.done()).code, 0);
  const check = start(['options', '--script', writeSteps(
    `page Message Output\nexpect MaxErrorsEdit text 7\nexpect ShowWarnings checked ${warned ? 'off' : 'on'}\nclick CancelBtn\n`)], env());
  const { code, out } = await check.ended;
  assert.equal(code, 1, out);
});

// A window that opens in the moment after the browser window was resized (when the page reports
// where it stands, for the form it last saw on top) brings no error. The page's reads of the state
// are held back, so that its report goes out before it sees the new window.
test('a click right after a resize', async () => {
  const run = await openOptions(['--page', 'Path Mapping']);
  const { page } = run;
  await control(page, 'PathMapAddRowBtn').waitFor();
  await page.evaluate(() => {
    window.statusSeen = [];
    new MutationObserver(() => window.statusSeen.push(document.getElementById('status').textContent))
      .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
  });
  const slowState = async (route) => {
    await new Promise((resolve) => setTimeout(resolve, 500));
    await route.continue().catch(() => {});
  };
  await page.route(/\/state\?/, slowState);
  for (const size of [sizes[1], sizes[0]]) {
    await page.setViewportSize(size);
    const box = await control(page, 'PathMapAddRowBtn').boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.locator('.window.over .caption', { hasText: /^Add New Path Mapping$/ }).waitFor();
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.keyboard.press('Escape');
    await page.locator('.window.over').waitFor({ state: 'detached' });
  }
  await page.unroute(/\/state\?/, slowState);
  assert.deepEqual((await page.evaluate(() => window.statusSeen)).filter((t) => t), [], 'what the status line said');
  await control(page, 'CancelBtn').click();
  assert.equal((await run.done()).code, 1);
});

// A chooser of a value without a folder opens in the settings folder, and a name typed there is
// stored there; one of a value in a folder opens there, and a folder of more names than it lists
// shows its first ones, the current file, and how many it leaves out. The spelling options say that
// their OK stores at once.
test('choosers open in a folder, and the spelling options say when they store', async () => {
  const run = await openOptions(['--page', 'HTML Tidy']);
  const { page } = run;
  const chooser = page.locator('.window.chooser');
  await control(page, 'ValOptionsButton').click();
  await page.locator('.menu-list').getByRole('menuitem', { name: 'Export Settings to File...' }).click();
  await chooser.locator('.folder', { hasText: shared.home }).waitFor();
  await chooser.locator('input.path').fill('mine.veo');
  await chooser.locator('input.path').press('Enter');
  const exported = page.locator('.window.dialog', { hasText: 'successfully exported' });
  await exported.waitFor();
  await exported.getByRole('button').first().click();
  assert.ok(fs.existsSync(path.join(shared.home, 'mine.veo')), 'the export in the settings folder');

  const folder = fs.mkdtempSync(path.join(shared.home, 'many-'));
  for (let i = 0; i < 1200; ++i) fs.writeFileSync(path.join(folder, 'n' + (10000 + i)), '');
  fs.writeFileSync(path.join(folder, 'tidy'), '');
  await control(page, 'TidyPathEdit').fill(path.join(folder, 'tidy'));
  await control(page, 'TidyPathEdit').press('Tab');
  await control(page, 'TidyPathButton').click();
  await chooser.locator('.more', { hasText: '200 more names are not listed' }).waitFor();
  assert.equal(await chooser.locator('.entries li').count(), 1001);
  assert.equal(await chooser.locator('.entries li').last().textContent(), 'tidy');
  await lookAtEverySize(page, 'chooser-long-folder');
  await chooser.getByRole('button', { name: 'Cancel' }).click();
  await chooser.waitFor({ state: 'detached' });

  await treeNode(page, 'Spell Checking').click();
  await control(page, 'MoreSpellingOptionsBtn').click();
  await page.locator('.window.over', { hasText: 'OK stores these spelling settings at once' }).waitFor();
  await control(page, 'CancelBtn').click();
  await page.locator('.window.over').waitFor({ state: 'detached' });
  await control(page, 'CancelBtn').click();
  await page.locator('.closing', { hasText: 'the spelling options keep what their own OK stored' }).waitFor();
  assert.equal((await run.done()).code, 1);
});

// The HTML Tidy tool window on the local page with the real tidy, in a real browser: its look at three
// window sizes, its menus, keys and status bar, OK and Cancel; and closing the page of each of the
// three windowed commands. Run by CTest as options.test.js is.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { share, setUp, openWindows, eventually, lookAtEverySize } = require('./host');

const shared = setUp();

// A page to tidy in a folder of its own, and the window on it.
async function openTidy(args = []) {
  const own = fs.mkdtempSync(path.join(shared.home, 'tidy-'));
  const file = path.join(own, 'page.html');
  fs.writeFileSync(file, '<title>t</title><p>x\n');
  const run = await openWindows(shared.browser, ['tool', 'tidy', '--window', ...args, file], { ...process.env, VANTREL_HOME: own });
  const form = run.page.locator('section.form');
  await form.locator('.caption', { hasText: /\/page\.html - Pretty Print & Fix \(HTML Tidy Tool\)$/ }).waitFor();
  return { ...run, form, file };
}

// The Tidy Options menu: its hint while highlighted, then the check item; Refresh by its key, the
// editor view and the output's preview, then OK.
test('the Tidy tool window: its look, Refresh (F5) with upper-case tags, the views and the preview, then OK', async () => {
  const { page, form, address, done, file } = await openTidy();
  const tidied = form.locator('[data-name="LMDTidyEdit"]');
  await tidied.locator('.line', { hasText: '<title>t</title>' }).waitFor();
  assert.equal(await tidied.locator('.number').first().textContent(), '1');
  await form.locator('[data-name="LMDTidyEdit"][style*="Courier New"]').waitFor();
  const status = form.locator('[data-name="TidyStatusBar"]');
  await lookAtEverySize(page, 'tidy-window');

  // A page drawn while the mouse button is down keeps the click: a hint's status text comes in
  // between the press and the release.
  const bar = form.getByRole('menuitem', { name: 'Tidy Options', exact: true });
  const at = await bar.boundingBox();
  await page.mouse.move(at.x + at.width / 2, at.y + at.height / 2);
  await page.mouse.down();
  const hinted = await fetch(new URL('/event', address), {
    method: 'POST',
    headers: { 'X-Vantrel-Token': new URL(address).searchParams.get('t'), 'Content-Type': 'application/json' },
    body: JSON.stringify({ window: 0, control: 'HideComments', action: 'hint' }),
  });
  assert.equal(hinted.status, 200);
  await new Promise((resolve) => setTimeout(resolve, 200));
  await page.mouse.up();
  await status.filter({ hasText: 'Whether or not to hide comments' }).waitFor();
  await page.locator('.menu-list [data-name="DiagnosticsOptions"]').waitFor();
  await page.keyboard.press('Escape');
  await page.locator('.menu-list').waitFor({ state: 'detached' });

  // A menu drops from the bar wide enough for its items; a submenu flies out beside it.
  await bar.click();
  await page.locator('.menu-list [data-name="DiagnosticsOptions"]').click();
  await page.locator('.menu-list [data-name="ShowWarnings"]').waitFor();
  const lists = await page.locator('.menu-list').evaluateAll((ls) => ls.map((l) => [...l.querySelectorAll('.item')]
    .every((b) => b.scrollWidth <= b.clientWidth && b.getBoundingClientRect().height < 30)));
  assert.deepEqual(lists, [true, true], 'every item on one line');
  await lookAtEverySize(page, 'tidy-menu');
  const upper = page.locator('.menu-list [data-name="TagsUppercase"]');
  await upper.hover();
  await status.filter({ hasText: '(Default is no) Output tag names in uppercase.' }).waitFor();
  await page.locator('.menu-list [data-name="ShowWarnings"]').waitFor({ state: 'detached' });
  await upper.click();
  await page.locator('.menu-list').first().waitFor({ state: 'detached' });

  // Alt and a menu's letter opens that menu; its items' letters choose them. The View menu shows
  // the status bar checked while it is shown.
  await tidied.click();
  await page.keyboard.press('Alt+v');
  const statusItem = page.locator('.menu-list [data-name="ViewStatusBar"]');
  await eventually(() => statusItem.getAttribute('aria-checked'), (v) => v === 'true', 'Status Bar checked');
  await page.keyboard.press('Escape');
  await page.locator('.menu-list').waitFor({ state: 'detached' });
  await eventually(() => page.evaluate(() => document.activeElement.dataset.name), (n) => n === 'ViewSubmenu', 'the focus on View');
  await page.keyboard.press('Alt+f');
  await page.locator('.menu-list [data-name="FileSaveAs"]').waitFor();
  await page.keyboard.press('a');
  // Save As starts in the document's folder.
  const chooser = page.locator('.window.chooser');
  await chooser.locator('.folder', { hasText: path.dirname(file) + '/' }).waitFor();
  await chooser.getByRole('button', { name: 'Cancel' }).click();
  await chooser.waitFor({ state: 'detached' });

  // The options dialog opened from the Tidy window keeps its own size over it.
  await form.getByRole('menuitem', { name: 'Options', exact: true }).click();
  await page.locator('.menu-list [data-name="OptionsHTMLTidy"]').click();
  await page.locator('.window.over .caption', { hasText: 'Validator Engine Options' }).waitFor();
  await lookAtEverySize(page, 'tidy-options-dialog');
  await page.locator('.window.over [data-name="CancelBtn"]').click();
  await page.locator('.window.over').waitFor({ state: 'detached' });

  // F5 is the File menu's Refresh.
  await tidied.click();
  await page.keyboard.press('F5');
  await status.filter({ hasText: /^HTML Tidy output refreshed\.$/ }).waitFor();
  await tidied.locator('.line', { hasText: '<TITLE>t</TITLE>' }).waitFor();

  // The output's preview: the refreshed document in a frame that runs no scripts; making it is no
  // news in the status bar.
  await form.getByRole('tab', { name: 'Browser View (Fixed)' }).click();
  const frame = form.locator('[data-name="TidiedBrowser"] iframe');
  await frame.waitFor();
  assert.equal(await frame.getAttribute('sandbox'), '');
  assert.match(await frame.getAttribute('srcdoc'), /<TITLE>t<\/TITLE>/);
  await form.frameLocator('[data-name="TidiedBrowser"] iframe').locator('p', { hasText: 'x' }).waitFor();
  assert.doesNotMatch(await status.textContent(), /Created browser object/);
  await lookAtEverySize(page, 'tidy-preview');

  await form.locator('[data-name="OKBtn"]').click();
  await page.locator('.closing', { hasText: 'The HTML Tidy window closed with OK: the tidied document went to the standard output.' }).waitFor();
  const { code, output } = await done();
  assert.equal(code, 0);
  assert.match(output, /<TITLE>t<\/TITLE>/);
  assert.match(output, /<P>x<\/P>/);
});

test('Cancel and Esc end the Tidy window as cancelled, writing nothing', async () => {
  for (const how of ['button', 'Escape']) {
    const { page, form, done, file } = await openTidy(['--in-place']);
    if (how === 'button') await form.locator('[data-name="CancelBtn"]').click();
    else await page.keyboard.press('Escape');
    await page.locator('.closing', { hasText: 'The HTML Tidy window closed with Cancel: nothing was written.' }).waitFor();
    const { code, output, err } = await done();
    assert.equal(code, 1, how);
    assert.equal(output, '', how);
    assert.match(err, /page\.html: the HTML Tidy window was cancelled; nothing was written\n/, how);
    assert.doesNotMatch(err, /nothing to change/, how);
    assert.equal(fs.readFileSync(file, 'utf8'), '<title>t</title><p>x\n', how);
  }
});

// Closing the page's tab ends each command soon as its Cancel would, with a line saying why.
test('closing the page ends options, config-editor and the Tidy window as Cancel', async () => {
  const copy = path.join(shared.home, 'closing.cfg');
  fs.copyFileSync(path.join(share, 'qorvelV200.cfg'), copy);
  const env = { ...process.env, VANTREL_HOME: shared.home };
  const started = Date.now();
  const runs = await Promise.all([
    openWindows(shared.browser, ['options'], env),
    openWindows(shared.browser, ['config-editor', '--config', copy], env),
    openTidy(),
  ]);
  await Promise.all(runs.map((run) => run.page.locator('section.form').waitFor()));
  await Promise.all(runs.map((run) => run.page.close({ runBeforeUnload: true })));
  const ended = await Promise.all(runs.map((run) => run.ended));
  assert.ok(Date.now() - started < 60000, 'within a minute');
  const expected = [
    [1, /the page was closed: the options dialog ends as Cancel/],
    [2, /the page was closed: the configuration editor ends without saving/],
    [1, /page\.html: the page was closed: the HTML Tidy window ends as Cancel; nothing was written/],
  ];
  ended.forEach(({ code, err }, i) => {
    assert.equal(code, expected[i][0], err);
    assert.match(err, expected[i][1]);
  });
});

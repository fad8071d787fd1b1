// What the browser tests share: one chromium per file, the vantrel host with its windows on the
// local page (ended at once when its test ends, passed or failed), reads that wait until the page
// shows what they expect, and the check of what a window looks like.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, after, afterEach } = require('node:test');
const { chromium } = require('playwright-core');

const vantrel = process.env.VANTREL_BIN;
const share = process.env.VANTREL_SHARE;
const shots = process.env.VANTREL_SCREENSHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'vtl-shots-'));
fs.mkdirSync(shots, { recursive: true });

// The window sizes every window is looked at in, in CSS pixels: a large screen, and the room that
// zoom leaves (800x600 is 1280x900 at 160%, 640x450 at 200%).
const sizes = [{ width: 1280, height: 900 }, { width: 800, height: 600 }, { width: 640, height: 450 }];

// axe-core, as its lock file pins it, run in the page (an evaluation, so the page's own policy
// that allows only its own scripts does not stand in its way).
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// One chromium and one home folder for the tests of a file: { browser, home }, the browser once
// the file's tests run.
function setUp() {
  const shared = { browser: null, home: fs.mkdtempSync(path.join(os.tmpdir(), 'vtl-web-')) };
  before(async () => {
    const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
    shared.browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    fs.rmSync(shared.home, { recursive: true, force: true });
  });
  return shared;
}

// The top window of the page, a control of it by name, a node of its tree by its text.
const top = (page) => page.locator('#windows > .window').last();
const control = (page, name) => top(page).locator(`[data-name="${name}"]`);
const treeNode = (page, text) => page.locator('.treeview .node', { hasText: new RegExp('^' + text + '$') });

// Processes a test started and has not seen end: a test that fails leaves none behind.
const running = new Set();
afterEach(() => {
  for (const child of running) child.kill('SIGKILL');
  running.clear();
});

// Runs `vantrel ARGS...` with its own output captured; ended() resolves to { code, out, err }.
function start(args, env) {
  const child = spawn(vantrel, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
  running.add(child);
  let out = '', err = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  child.stderr.on('data', (chunk) => { err += chunk; process.stderr.write(chunk); });
  const ended = new Promise((resolve) => child.on('exit', (code, signal) => {
    running.delete(child);
    resolve({ code: code === null ? 128 : code, signal, out, err });
  }));
  return { child, ended, output: () => out };
}

// Starts `vantrel ARGS...` and opens its page; done() gives the exit status, what the host printed
// after the page's address, and its standard error.
async function openWindows(browser, args, env, viewport = sizes[0]) {
  const run = start(args, env);
  const address = await new Promise((resolve, reject) => {
    run.child.stdout.on('data', () => {
      if (run.output().includes('\n')) resolve(run.output().split('\n')[0]);
    });
    run.child.on('exit', () => reject(new Error(`vantrel ${args[0]} ended before printing its address`)));
  });
  assert.match(address, /^http:\/\/127\.0\.0\.1:[0-9]+\/\?t=[0-9a-f]{64}$/);
  const page = await browser.newPage({ viewport });
  // The page's own errors fail the test that meets them.
  const errors = [];
  page.on('pageerror', (error) => {
    errors.push(error.message);
    process.stderr.write(`page error: ${error.stack || error.message}\n`);
  });
  await page.goto(address);
  return {
    page,
    address,
    ended: run.ended,
    errors,
    async done() {
      const { code, out, err } = await run.ended;
      await page.close();
      assert.deepEqual(errors, [], 'errors of the page');
      return { code, output: out.slice(out.indexOf('\n') + 1), err };
    },
  };
}

// Reads until check(value) holds, each time afresh through read (a locator's query, never a node
// kept from before a render); the last value read is in the failure.
async function eventually(read, check, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  let value;
  for (;;) {
    try { value = await read(); } catch (e) { value = e; }
    if (!(value instanceof Error) && check(value)) return value;
    if (Date.now() > deadline) assert.fail(`${what}: last read ${value instanceof Error ? value.message : JSON.stringify(value)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// What is wrong with the look of the top window, in words: a control outside the window or its
// group box (or needing a sideways scroll), two controls over each other, a caption cut off.
function lookOfTopWindow() {
  const top = [...document.querySelectorAll('#windows > .window')].pop();
  const problems = [];
  if (!top) return ['no window'];
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const box = (e) => e.getBoundingClientRect();
  const describe = (e) => e.dataset.name || e.textContent.trim().slice(0, 40) || e.tagName;
  const controls = [...top.querySelectorAll('[data-name]')].filter((e) => shown(e) && !e.closest('.menu-list'));
  const windowBox = box(top);
  const slack = 1;
  const within = (inner, outer) => inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
    inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack;
  if (windowBox.right > innerWidth + slack || windowBox.bottom > innerHeight + slack) {
    problems.push(`the window (${Math.round(windowBox.width)}x${Math.round(windowBox.height)}) does not fit the browser's ${innerWidth}x${innerHeight}`);
  }
  // The box a control may use: its nearest scrolling ancestor's whole content (scrolled downwards
  // only), or the window.
  const room = (e) => {
    for (let a = e.parentElement; a && a !== top; a = a.parentElement) {
      const style = getComputedStyle(a);
      if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
      const b = box(a);
      return { owner: a, rect: { left: b.left, top: b.top - a.scrollTop, right: b.left + a.clientWidth + (a.clientLeft * 2),
        bottom: b.top - a.scrollTop + Math.max(a.scrollHeight, a.clientHeight) + a.clientTop * 2 } };
    }
    return { owner: top, rect: windowBox };
  };
  const scrollers = new Set();
  for (const e of controls) {
    const { owner, rect } = room(e);
    if (!within(box(e), rect)) problems.push(`${describe(e)} lies outside ${owner === top ? 'the window' : describe(owner)}`);
    if (owner !== top) scrollers.add(owner);
  }
  // A box that clips or scrolls lies within the window, or within what the box that scrolls it
  // can show.
  for (const s of scrollers) {
    if (s.scrollWidth > s.clientWidth + slack && !s.matches('.editor, .listview, .treeview')) problems.push(`${describe(s)} needs a sideways scroll`);
    const { owner, rect } = room(s);
    if (!within(box(s), rect)) problems.push(`${describe(s)} lies outside ${owner === top ? 'the window' : describe(owner)}`);
  }
  for (const group of top.querySelectorAll('.group[data-name], fieldset[data-name]')) {
    if (!shown(group)) continue;
    for (const e of group.querySelectorAll('[data-name]')) {
      if (shown(e) && !within(box(e), box(group))) problems.push(`${describe(e)} lies outside its group box ${describe(group)}`);
    }
  }
  // A control that meets a group box lies inside it (or holds it): a list whose foot runs into the
  // group under it is not.
  for (const group of top.querySelectorAll('[data-kind="groupbox"]')) {
    if (!shown(group)) continue;
    const g = box(group);
    for (const e of controls) {
      if (group.contains(e) || e.contains(group)) continue;
      const b = box(e);
      const x = Math.min(b.right, g.right) - Math.max(b.left, g.left), y = Math.min(b.bottom, g.bottom) - Math.max(b.top, g.top);
      if (x > slack && y > slack && !within(b, g) && !within(g, b)) problems.push(`${describe(e)} runs into the group box ${describe(group)}`);
    }
  }
  // What shows of a control: its box cut by every scrolling box it is in.
  const visible = (e) => {
    let r = box(e);
    r = { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    for (let a = e.parentElement; a && a !== top; a = a.parentElement) {
      const style = getComputedStyle(a);
      if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
      const c = box(a);
      r = { left: Math.max(r.left, c.left), top: Math.max(r.top, c.top), right: Math.min(r.right, c.right), bottom: Math.min(r.bottom, c.bottom) };
    }
    return r;
  };
  const containers = ['panel', 'tabsheet', 'scrollbox', 'groupbox', 'pagecontrol', 'tabcontrol'];
  const leaves = controls.filter((e) => !containers.includes(e.dataset.kind) && !e.querySelector('[data-name]'))
    .map((e) => [e, visible(e)]).filter(([, r]) => r.right - r.left > slack && r.bottom - r.top > slack);
  for (let i = 0; i < leaves.length; ++i) {
    const a = leaves[i][1];
    for (let j = i + 1; j < leaves.length; ++j) {
      const b = leaves[j][1];
      const x = Math.min(a.right, b.right) - Math.max(a.left, b.left), y = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (x > slack && y > slack) problems.push(`${describe(leaves[i][0])} and ${describe(leaves[j][0])} lie over each other`);
    }
  }
  const captions = top.querySelectorAll('button, .label, .check, .radio, .legend, legend, .caption, .statusbar');
  for (const e of captions) {
    if (!shown(e) || e.closest('.menu-list') || getComputedStyle(e).display === 'inline') continue;
    if (e.scrollWidth > e.clientWidth + slack) problems.push(`the caption of ${describe(e)} is cut off at the side`);
    else if (getComputedStyle(e).overflowY !== 'visible' && e.scrollHeight > e.clientHeight + slack) problems.push(`the caption of ${describe(e)} is cut off below`);
  }
  return problems;
}

// Checks the top window's look, and keeps a screenshot of it unless asked not to (a window of a
// fixed size looks the same in a smaller browser window when it fits).
async function look(page, name, screenshot = true) {
  const viewport = page.viewportSize();
  if (screenshot) await page.screenshot({ path: path.join(shots, `${name}-${viewport.width}x${viewport.height}.png`), caret: 'initial' });
  const problems = await page.evaluate(lookOfTopWindow);
  assert.deepEqual(problems, [], `${name} at ${viewport.width}x${viewport.height}`);
}

// What axe-core finds critical or serious on the page as it stands, in words.
async function accessibilityProblems(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(axeSource);
  return page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
    .filter((v) => v.impact === 'critical' || v.impact === 'serious')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
}
async function accessible(page, name) {
  assert.deepEqual(await accessibilityProblems(page), [], `axe-core on ${name}`);
}

// Looks at the top window at every size, from the size the page has, keeping a screenshot of each,
// and lets axe-core look at it once: the browser window is resized between them, and the next
// call walks them back, so a visit costs two resizes.
async function lookAtEverySize(page, name) {
  await accessible(page, name);
  const now = page.viewportSize();
  const at = sizes.findIndex((s) => s.width === now.width && s.height === now.height);
  const order = at === sizes.length - 1 ? [...sizes].reverse() : sizes;
  for (const [i, size] of order.entries()) {
    if (i > 0 || at !== 0 && at !== sizes.length - 1) {
      await page.setViewportSize(size);
      // The page handles a resize in the frame after it.
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
    }
    await look(page, name);
  }
}

module.exports = { lookOfTopWindow, vantrel, share, shots, sizes, setUp, top, control, treeNode, start, openWindows, eventually, look,
  lookAtEverySize, accessible };

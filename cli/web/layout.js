// Where the controls of a form stand. A control with bounds keeps its designer's place in its
// parent (scaled to the font this browser shows), one docked to a side keeps that side, and the
// rest flow, each label beside the control it names.
import { buildControl } from './controls.js';
import { el, plain, root } from './dom.js';

// Sizes. Designers placed controls for a 9-point font whose small letters are 6 pixels wide
// on average and whose line is 15 high; a wider font here widens the places with it.
let unit = null;
function scale() {
  if (unit) return unit;
  const probe = el('span', 'probe', 'abcdefghijklmnopqrstuvwxyz');
  document.body.append(probe);
  const box = probe.getBoundingClientRect();
  probe.remove();
  unit = { x: Math.max(1, box.width / 26 / 6), y: Math.max(1, box.height / 15) };
  return unit;
}
export const hasBounds = (c) => c.bounds && c.bounds[2] > 0 && c.bounds[3] > 0;
const px = (n, axis) => Math.round(n * scale()[axis]) + 'px';

// Controls that hold others: build() lays out their children in them.
const containers = new Set(['panel', 'tabsheet', 'scrollbox', 'groupbox', 'pagecontrol', 'tabcontrol']);

// A check box or radio button shows its line in the middle of its rectangle, as the desktop
// draws it; its box is that line.
const lineHeight = 18;
function place(node, c) {
  const b = c.bounds;
  node.classList.add('placed');
  node.style.left = px(b[0], 'x');
  node.style.width = px(b[2], 'x');
  // Static text and the captions of check boxes take the width of their text, within their
  // rectangle: what the desktop draws of them.
  if (c.kind === 'label' || c.kind === 'checkbox' || c.kind === 'radiobutton') {
    node.style.maxWidth = node.style.width;
    node.style.width = 'fit-content';
  }
  const height = b[3] * scale().y;
  if ((c.kind === 'checkbox' || c.kind === 'radiobutton') && height > lineHeight) {
    node.style.top = Math.round(b[1] * scale().y + (height - lineHeight) / 2) + 'px';
    node.style.height = lineHeight + 'px';
  } else {
    node.style.top = px(b[1], 'y');
    node.style.height = px(b[3], 'y');
  }
}

// A placed caption wider than its rectangle (this browser's font is not the designer's) takes
// the free room to its right, up to the next control on its line or its parent's edge.
export function widenCaptions(top) {
  for (const node of top.querySelectorAll('.placing > .placed')) {
    if (!node.matches('button, .check, .radio, .label') || node.scrollWidth <= node.clientWidth + 1) continue;
    const parent = node.parentElement;
    const left = node.offsetLeft, need = node.scrollWidth + 4;
    let limit = parent.clientWidth;
    for (const other of parent.children) {
      if (other === node || !other.classList.contains('placed')) continue;
      const overlaps = other.offsetTop < node.offsetTop + node.offsetHeight && node.offsetTop < other.offsetTop + other.offsetHeight;
      if (overlaps && other.offsetLeft >= left + node.offsetWidth - 1) limit = Math.min(limit, other.offsetLeft - 2);
    }
    node.style.width = node.style.maxWidth = Math.max(node.offsetWidth, Math.min(need, limit - left)) + 'px';
  }
}

// A placed list box shows whole rows only, as the desktop's does: its height is rounded down to
// a whole number of rows. Designers counted on it where a control stands just under a list.
export function wholeRows(top) {
  for (const list of top.querySelectorAll('select.listbox.placed')) {
    const probe = list.options.length ? null : list.appendChild(el('option', '', 'x'));
    const row = list.options[0].getBoundingClientRect().height;
    if (probe) probe.remove();
    const frame = list.offsetHeight - list.clientHeight;
    if (row > 0 && list.clientHeight > row) list.style.height = Math.floor(list.clientHeight / row) * row + frame + 'px';
  }
}

// A label names the control it stands for, for assistive technology too.
export function nameByLabels(node, form) {
  for (const c of form.controls) {
    if (c.kind !== 'label' || !c.focusControl || !c.visible) continue;
    const target = node.querySelector(`[data-focus="${CSS.escape(c.focusControl)}"]`);
    // The label's caption names it before any hint does.
    if (target && (!target.hasAttribute('aria-label') || target.dataset.namedBy === 'hint')) {
      target.setAttribute('aria-label', plain(c.text).replace(/:$/, ''));
      delete target.dataset.namedBy;
    }
  }
}

// A group box around one box that nothing else names names it, as a screen reader reads the group's
// caption for the control in it.
export function nameByGroups(node) {
  for (const group of node.querySelectorAll('[data-kind="groupbox"]')) {
    const fields = [...group.querySelectorAll('input:not([type=checkbox]):not([type=radio]), select, textarea')];
    const legend = group.querySelector(':scope > .legend');
    if (fields.length !== 1 || !legend) continue;
    const field = fields[0];
    if (!field.hasAttribute('aria-label') && !field.hasAttribute('aria-labelledby') && !(field.labels && field.labels.length)) {
      field.setAttribute('aria-label', legend.textContent.replace(/:$/, ''));
    }
  }
}

// A form of placed controls larger than the browser window is drawn smaller as a whole, so that
// its controls keep their places beside each other and all of it shows.
export function fitPlacedForms() {
  for (const node of root.querySelectorAll(':scope > .window.placed-form')) {
    node.style.zoom = '';
    const fit = Math.min(1, (innerWidth - 24) / node.offsetWidth, (innerHeight - 24) / node.offsetHeight);
    if (fit < 1) node.style.zoom = String(Math.floor(fit * 1000) / 1000);
  }
}

// An area that scrolls and holds nothing the keyboard reaches is reached itself, so that it can be
// scrolled without a mouse.
export function reachScrolledAreas() {
  for (const area of root.querySelectorAll('.window .sheet-area, .window .panel.docked')) {
    const scrolls = area.scrollHeight > area.clientHeight + 1 || area.scrollWidth > area.clientWidth + 1;
    const reachable = area.querySelector('button:not(:disabled), input:not(:disabled), select:not(:disabled), ' +
      'textarea:not(:disabled), [tabindex="0"]');
    if (scrolls && !reachable) area.tabIndex = 0;
    else area.removeAttribute('tabindex');
  }
}

// Lays out the children of a control (or of the form, parent null) into node.
export function layout(form, node, parent, kids) {
  // A page control shows its active page only, filling the control under its tabs.
  if (parent && parent.kind === 'pagecontrol') {
    const page = kids.find((c) => c.name === parent.activePage && c.visible);
    if (page) node.append(build(form, page));
    return;
  }
  kids = kids.filter((c) => c.visible && c.kind !== 'menu' && c.kind !== 'menuitem');
  const docked = kids.filter((c) => c.align);
  if (docked.length) {
    dock(form, node, kids);
    return;
  }
  if (kids.length && kids.every(hasBounds)) {
    node.classList.add('placing');
    for (const c of kids) {
      const child = build(form, c);
      place(child, c);
      node.append(child);
    }
    if (!parent || !hasBounds(parent)) extent(node, kids);
    return;
  }
  flow(form, node, kids);
}

// A block just large enough for its placed controls.
function extent(node, kids) {
  let width = 0, height = 0;
  for (const c of kids) {
    width = Math.max(width, c.bounds[0] + c.bounds[2]);
    height = Math.max(height, c.bounds[1] + c.bounds[3]);
  }
  node.style.width = px(width, 'x');
  node.style.height = px(height, 'y');
}

// Docked controls take their sides, in order; the client control fills the rest; others keep
// their places.
function dock(form, node, kids) {
  node.classList.add('docking');
  const middle = el('div', 'dock-middle');
  const tops = [], bottoms = [], lefts = [], rights = [], fill = [];
  for (const c of kids) {
    const child = build(form, c);
    const b = c.bounds || [0, 0, 0, 0];
    child.classList.add('docked');
    switch (c.align) {
      case 'top': child.style.height = px(b[3], 'y'); tops.push(child); break;
      case 'bottom': child.style.minHeight = px(b[3], 'y'); bottoms.unshift(child); break;
      case 'left': child.style.width = px(b[2], 'x'); lefts.push(child); break;
      case 'right': child.style.width = px(b[2], 'x'); rights.unshift(child); break;
      case 'client': child.classList.add('client'); fill.push(child); break;
      default:
        if (hasBounds(c)) place(child, c);
        fill.push(child);
    }
  }
  middle.append(...lefts, ...fill, ...rights);
  node.append(...tops, middle, ...bottoms);
}

// Flowing controls: a label and the control it names share a line, a button that serves a control
// ("...") stands beside it, buttons in a row share one line, and runs of placed controls keep
// their places in a block of their own.
function flow(form, node, kids) {
  node.classList.add('flow');
  const named = new Map(), buddies = new Map();
  for (const c of kids) {
    if (c.kind === 'label' && c.focusControl && kids.some((k) => k.name === c.focusControl)) named.set(c.focusControl, c);
    if (c.kind === 'button' && c.associate && kids.some((k) => k.name === c.associate)) {
      if (!buddies.has(c.associate)) buddies.set(c.associate, []);
      buddies.get(c.associate).push(c);
    }
  }
  const labelled = new Set([...named.values()].map((c) => c.name));
  for (const list of buddies.values()) for (const b of list) labelled.add(b.name);
  let block = null, blockKids = [], buttons = null;
  const endBlock = () => { if (block) extent(block, blockKids); block = null; blockKids = []; };
  for (let i = 0; i < kids.length; ++i) {
    const c = kids[i];
    if (labelled.has(c.name)) continue;
    if (hasBounds(c)) {
      buttons = null;
      if (!block) {
        block = el('div', 'placing block');
        node.append(block);
      }
      const child = build(form, c);
      place(child, c);
      block.append(child);
      blockKids.push(c);
      continue;
    }
    endBlock();
    const child = build(form, c);
    if (c.kind === 'button') {
      if (!buttons) {
        buttons = el('div', 'button-row');
        node.append(buttons);
      }
      buttons.append(child);
      continue;
    }
    buttons = null;
    const label = named.get(c.name);
    const helpers = buddies.get(c.name) || [];
    if (label) {
      const row = el('div', 'field-row');
      const caption = build(form, label);
      caption.classList.add('field-label');
      const cell = el('div', 'field-cell');
      cell.append(child, ...helpers.map((b) => build(form, b)));
      row.append(caption, cell);
      node.append(row);
    } else if (helpers.length) {
      const cell = el('div', 'field-cell wide');
      cell.append(child, ...helpers.map((b) => build(form, b)));
      node.append(cell);
    } else {
      child.classList.add('wide');
      node.append(child);
    }
  }
  endBlock();
}

export function build(form, c) {
  const node = buildControl(form, c);
  if (containers.has(c.kind)) {
    const inner = c.kind === 'pagecontrol' || c.kind === 'tabcontrol' ? el('div', 'sheet-area') : node;
    if (inner !== node) node.append(inner);
    layout(form, inner, c, form.controls.filter((x) => x.parent === c.name));
  }
  return node;
}


// Menus: a main menu as a bar over the form, a popup menu only while it is open, beside the
// control it serves. Opening a menu tells the engine, which checks and enables its items.
import { accelerator, caption, el, root } from './dom.js';
import { send } from './protocol.js';
import { windowKey } from './state.js';

let openMenu = [];       // the open items of the main menu's bar, outermost first
let popup = null;        // the open popup menu: { menu, point, anchor }
const seenPopups = new Map();
let contextPoint = null; // where the last context gesture was

const keyNames = { 13: 'Enter', 27: 'Esc', 46: 'Del' };
function shortCutText(s) {
  if (!s) return '';
  const name = s.key >= 112 && s.key <= 123 ? 'F' + (s.key - 111) : keyNames[s.key] || String.fromCharCode(s.key);
  return (s.shift & 2 ? 'Ctrl+' : '') + (s.shift & 4 ? 'Alt+' : '') + (s.shift & 1 ? 'Shift+' : '') + name;
}

// The item under the pointer or moved to by the user: not one the page focuses as it draws, or
// the two would take turns.
let lastHint = '';
let quiet = false;
function hintOn(node, name) {
  const hint = () => {
    if (quiet || lastHint === name) return;
    lastHint = name;
    send({ control: name, action: 'hint' });
  };
  node.addEventListener('mouseenter', hint);
  node.addEventListener('focus', hint);
}
export function focusQuietly(node) {
  quiet = true;
  try { node.focus(); } finally { quiet = false; }
}

export function closeMenus() {
  const was = openMenu.length || popup;
  openMenu = [];
  popup = null;
  for (const list of root.querySelectorAll('.menu-list')) list.remove();
  for (const item of root.querySelectorAll('.menubar [aria-expanded="true"]')) item.setAttribute('aria-expanded', 'false');
  return was;
}

// The items under parent, as a list; path is the chain of open items of the bar.
function menuList(form, parent, path) {
  const list = el('div', 'menu-list');
  list.setAttribute('role', 'menu');
  list.dataset.menu = parent;
  const items = form.controls.filter((x) => x.parent === parent && x.kind === 'menuitem' && x.visible);
  for (const item of items) {
    if (item.text === '-') {
      list.append(el('div', 'separator'));
      continue;
    }
    const sub = form.controls.some((x) => x.parent === item.name && x.kind === 'menuitem');
    const button = el('button', 'item' + (item.checked ? ' checked' : '') + (sub ? ' sub' : ''));
    button.type = 'button';
    button.dataset.name = item.name;
    button.dataset.focus = item.name;
    button.disabled = !item.enabled;
    button.setAttribute('role', item.checked ? 'menuitemcheckbox' : 'menuitem');
    if (item.checked) button.setAttribute('aria-checked', 'true');
    button.append(el('span', 'mark', item.checked ? '\u2713' : ''), caption(item.text, el('span', 'text')),
      el('span', 'key', sub ? '\u25B8' : shortCutText(item.shortCut)));
    if (sub) {
      button.setAttribute('aria-haspopup', 'menu');
      const open = (byKey) => {
        if (path ? path.includes(item.name) : popup && popup.sub === item.name) {
          if (byKey) focusMenu();
          return;
        }
        const at = path ? path.indexOf(parent) : -1;
        openMenu = path ? path.slice(0, at + 1).concat([item.name]) : openMenu;
        if (popup) popup.sub = item.name;
        send({ control: item.name, action: 'click' });
        drawMenus(form, byKey);
      };
      button.addEventListener('click', (event) => open(event.detail === 0));
      button.addEventListener('mouseenter', () => { if (!button.disabled) open(false); });
    } else {
      button.addEventListener('click', () => {
        // A command closes its menu, as a desktop menu does.
        closeMenus();
        send({ control: item.name, action: 'click' });
      });
      // Pointing at another item of a menu closes the submenu open from it.
      button.addEventListener('mouseenter', () => {
        const at = path ? path.indexOf(parent) : -1;
        if (path && at >= 0 && path.length > at + 1) {
          openMenu = path.slice(0, at + 1);
          drawMenus(form, false);
        } else if (popup && popup.menu === parent && popup.sub) {
          popup.sub = '';
          drawMenus(form, false);
        }
      });
    }
    hintOn(button, item.name);
    list.append(button);
  }
  list.addEventListener('keydown', (event) => {
    const buttons = [...list.querySelectorAll(':scope > button:not(:disabled)')];
    const at = buttons.indexOf(document.activeElement);
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      const step = event.key === 'ArrowDown' ? 1 : -1;
      const next = buttons[(at + step + buttons.length) % buttons.length];
      if (next) next.focus();
    } else if (event.key === 'ArrowRight' && at >= 0 && buttons[at].classList.contains('sub')) {
      buttons[at].click();
    } else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && /\S/.test(event.key)) {
      // An item's letter chooses it, as in a desktop menu.
      const item = items.find((x) => x.enabled && x.text !== '-' && accelerator(x.text) === event.key.toLowerCase());
      const button = item && list.querySelector(`:scope > button[data-name="${CSS.escape(item.name)}"]`);
      if (!button) return;
      button.focus();
      button.click();
    } else if (event.key === 'ArrowLeft' && list.dataset.level > 0) {
      const owner = list.dataset.menu;
      openMenu = openMenu.slice(0, openMenu.indexOf(owner));
      if (popup) popup.sub = '';
      drawMenus(form);
      const back = root.querySelector(`.menu-list [data-name="${CSS.escape(owner)}"]`);
      if (back) back.focus();
    } else {
      return;
    }
    event.preventDefault();
    event.stopPropagation();
  });
  return list;
}

// Draws the open menus of the top form where they belong; the bar's lists drop from their items,
// a popup stands at the context gesture or under its control.
function drawMenus(form, focusFirst = true) {
  for (const list of root.querySelectorAll('.menu-list')) list.remove();
  const top = root.lastElementChild;
  if (!top || !form) return;
  let lists = [];
  if (openMenu.length) {
    openMenu.forEach((name, level) => {
      const list = menuList(form, name, openMenu);
      list.dataset.level = level;
      lists.push([list, root.querySelector(`.menubar [data-name="${CSS.escape(name)}"], .menu-list [data-name="${CSS.escape(name)}"]`), level]);
      top.append(list);
    });
  } else if (popup) {
    const list = menuList(form, popup.menu, null);
    list.dataset.level = 0;
    top.append(list);
    lists.push([list, null, 0]);
    if (popup.sub) {
      const sub = menuList(form, popup.sub, null);
      sub.dataset.level = 1;
      top.append(sub);
      lists.push([sub, list.querySelector(`[data-name="${CSS.escape(popup.sub)}"]`), 1]);
    }
  }
  for (const [list, owner, level] of lists) {
    // x, y: where the list starts; above: where it ends when there is no room below.
    let x, y, above;
    if (owner && level === 0) {
      const box = owner.getBoundingClientRect();
      x = box.left, y = box.bottom, above = box.top;
    } else if (owner) {
      const box = owner.getBoundingClientRect();
      x = box.right - 2, y = box.top - 3, above = box.bottom + 3;
    } else if (popup.point) {
      x = popup.point[0], y = above = popup.point[1];
    } else {
      const anchor = top.querySelector(`[data-name="${CSS.escape(popup.anchor || '')}"]`);
      const box = anchor ? anchor.getBoundingClientRect() : { left: 40, top: 40, bottom: 40 };
      x = box.left, y = box.bottom, above = box.top;
    }
    const size = list.getBoundingClientRect();
    if (y + size.height > innerHeight - 4 && above - size.height >= 0) y = above - size.height;
    list.style.left = Math.max(0, Math.min(x, innerWidth - size.width - 4)) + 'px';
    list.style.top = Math.max(0, Math.min(y, innerHeight - size.height - 4)) + 'px';
  }
  const owners = new Set(openMenu);
  for (const item of root.querySelectorAll('.menubar [data-name]')) item.setAttribute('aria-expanded', String(owners.has(item.dataset.name)));
  if (focusFirst) focusMenu();
}

// The first item of the innermost open menu, unless the focus is in that menu already.
export function focusMenu() {
  const lists = root.querySelectorAll('.menu-list');
  const last = lists[lists.length - 1];
  if (last && !last.contains(document.activeElement)) {
    const first = last.querySelector('button:not(:disabled)');
    if (first) focusQuietly(first);
  }
}

export function menuBar(form, menu) {
  const bar = el('div', 'menubar');
  bar.setAttribute('role', 'menubar');
  for (const item of form.controls.filter((x) => x.parent === menu.name && x.kind === 'menuitem' && x.visible)) {
    const button = caption(item.text, el('button', 'top'));
    button.type = 'button';
    button.dataset.name = item.name;
    button.dataset.focus = item.name;
    button.disabled = !item.enabled;
    button.setAttribute('role', 'menuitem');
    button.setAttribute('aria-haspopup', 'menu');
    const open = () => {
      popup = null;
      openMenu = [item.name];
      send({ control: item.name, action: 'click' });
      drawMenus(form);
    };
    button.addEventListener('click', () => {
      if (openMenu[0] === item.name) closeMenus();
      else open();
    });
    button.addEventListener('mouseenter', () => { if (openMenu.length && openMenu[0] !== item.name) open(); });
    button.addEventListener('keydown', (event) => {
      const tops = [...bar.querySelectorAll('button:not(:disabled)')];
      const at = tops.indexOf(button);
      if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
        const next = tops[(at + (event.key === 'ArrowRight' ? 1 : -1) + tops.length) % tops.length];
        next.focus();
        if (openMenu.length) next.click();
      } else if (event.key === 'ArrowDown') {
        open();
      } else {
        return;
      }
      event.preventDefault();
    });
    hintOn(button, item.name);
    bar.append(button);
  }
  return bar;
}

// A control's context gesture opens its popup menu on it; the engine says when it opened.
export function opensPopup(node, name) {
  node.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    contextPoint = [event.clientX, event.clientY];
    send({ control: name, action: 'popup' });
  });
  node.addEventListener('keydown', (event) => {
    if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
      event.preventDefault();
      contextPoint = null;
      send({ control: name, action: 'popup' });
    }
  });
}

// Whether a menu of the bar or a popup menu is open.
export const menusOpen = () => !!(openMenu.length || popup);
// Whether the bar's item name has its menu open.
export const barMenuOpen = (name) => openMenu[0] === name;

// Escape closes the open menus; the focus goes back to the bar's item, or to where it was when
// the popup opened (its button).
export function escapeMenus() {
  const owner = openMenu[0];
  const from = popup ? popup.from || popup.anchor : '';
  closeMenus();
  const back = owner ? root.querySelector(`.menubar [data-name="${CSS.escape(owner)}"]`)
    : from && root.lastElementChild.querySelector(`[data-focus="${CSS.escape(from)}"], [data-name="${CSS.escape(from)}"]`);
  if (back) back.focus();
}

// Windows below the top one and closed ones forget their menus.
export function forgetMenus(windows) {
  for (const key of seenPopups.keys()) if (!windows.some((w, i) => key.startsWith(windowKey(w, i) + '|'))) seenPopups.delete(key);
}

// Draws the menus of the top form (formKey its windowKey) again after a render. A popup menu
// the engine opened since the last state (its count went up) opens, at the last context gesture
// or at its control; true when one did. focusKey names where the focus was, for Escape to return to.
export function redrawMenus(form, formKey, focusKey) {
  let opened = false;
  for (const m of form.controls.filter((c) => c.kind === 'menu' && c.popup)) {
    const key = formKey + '|' + m.name;
    if (seenPopups.has(key) && m.popupCount > seenPopups.get(key)) {
      popup = { menu: m.name, anchor: m.popupAt, point: contextPoint, sub: '', from: focusKey };
      openMenu = [];
      opened = true;
    }
    seenPopups.set(key, m.popupCount);
  }
  contextPoint = opened ? null : contextPoint;
  if (!form.controls.some((c) => c.name === (popup && popup.menu))) popup = null;
  drawMenus(form, false);
  return opened;
}

// The page of Vantrel's windows: draws the open windows the engine publishes and sends the
// user's actions back; the forms' logic stays in the engine. This module ties the parts together:
// it polls the state and draws it, keeps the focus across draws, and takes the keys of the page.
import { sendText } from './controls.js';
import { accelerator, el, root, runs, say, status } from './dom.js';
import { fitPlacedForms, nameByGroups, nameByLabels, reachScrolledAreas, wholeRows, widenCaptions } from './layout.js';
import { barMenuOpen, closeMenus, escapeMenus, focusMenu, focusQuietly, forgetMenus, menusOpen, redrawMenus } from './menus.js';
import { leave, readState, send } from './protocol.js';
import { lastWindow, setState, state, windowKey } from './state.js';
import { answer, renderChooser, renderDialog, renderForm } from './windows.js';

// A tree keeps its selected node in sight as the window shrinks, as a desktop tree keeps it when
// the dialog is made smaller.
function keepSelectedNodesInSight() {
  for (const node of root.querySelectorAll('.treeview .node.selected')) {
    const tree = node.closest('.treeview');
    const n = node.getBoundingClientRect(), t = tree.getBoundingClientRect();
    if (n.bottom > t.bottom) tree.scrollTop += n.bottom - t.bottom + 2;
    else if (n.top < t.top) tree.scrollTop -= t.top - n.top + 2;
  }
}
window.addEventListener('resize', () => {
  fitPlacedForms();
  reachScrolledAreas();
  keepSelectedNodesInSight();
});

// The browser window's place and size stand for the top form's: the engine stores them when the
// form closes. Sent when they change.
let sentBounds = '';
function reportBounds() {
  const top = lastWindow();
  if (!top || top.kind !== 'form' || document.body.classList.contains('ended')) return;
  const bounds = [window.screenX, window.screenY, window.outerWidth, window.outerHeight].map(Math.round);
  if (bounds[2] <= 0 || bounds[3] <= 0) return;
  const maximized = screen.availWidth > 0 && bounds[2] >= screen.availWidth && bounds[3] >= screen.availHeight;
  const key = top.name + ':' + bounds.join(',') + ':' + maximized;
  if (key === sentBounds) return;
  sentBounds = key;
  // Refused when another window came on top meanwhile: told again once that form is on top.
  send({ action: 'bounds', value: bounds, maximized }).then((taken) => { if (!taken && sentBounds === key) sentBounds = ''; });
}
let resizeTimer = 0;
window.addEventListener('resize', () => {
  clearTimeout(resizeTimer);
  resizeTimer = setTimeout(reportBounds, 250);
});

function render(next) {
  const active = document.activeElement;
  const focusKey = active && active.dataset ? active.dataset.focus : undefined;
  const hadFocus = active && root.contains(active);
  const before = state.windows.map(windowKey);
  setState(next);
  root.replaceChildren();
  next.windows.forEach((w, i) => {
    const node = w.kind === 'form' ? renderForm(w) : w.kind === 'dialog' ? renderDialog(w) : renderChooser(w);
    node.classList.add('window');
    // Each window is a dialog named by its caption (a message box by its text too).
    if (!node.hasAttribute('role')) node.setAttribute('role', 'dialog');
    const caption = node.querySelector(':scope > .caption');
    if (caption) {
      caption.id = 'caption-' + i;
      node.setAttribute('aria-labelledby', caption.id);
    }
    const text = node.querySelector(':scope > .text');
    if (w.kind === 'dialog' && text) {
      text.id = 'text-' + i;
      node.setAttribute('aria-describedby', text.id);
    }
    if (i > 0) node.classList.add('over');
    if (i < next.windows.length - 1) node.inert = true;
    root.append(node);
  });
  for (const [i, node] of [...root.children].entries()) {
    widenCaptions(node);
    wholeRows(node);
    if (next.windows[i].kind === 'form') nameByLabels(node, next.windows[i]);
    nameByGroups(node);
  }
  fitPlacedForms();
  reachScrolledAreas();
  const top = root.lastElementChild;
  const topWindow = next.windows[next.windows.length - 1];
  const topKey = topWindow ? windowKey(topWindow, next.windows.length - 1) : '';
  const isNew = before[before.length - 1] !== topKey;
  forgetMenus(next.windows);
  if (isNew) closeMenus();
  if (!top) return;
  const opened = topWindow.kind === 'form' && redrawMenus(topWindow, topKey, focusKey);
  reportBounds();
  // The control that had the focus keeps it; a new window focuses the control its form names,
  // else its first one; a menu that just opened takes it.
  const again = !isNew && focusKey && top.querySelector(`[data-focus="${CSS.escape(focusKey)}"]`);
  if (opened) {
    focusMenu();
  } else if (again) {
    focusQuietly(again);
  } else if (isNew || hadFocus) {
    const focus = topWindow.kind === 'form' && topWindow.focus ? CSS.escape(topWindow.focus) : '';
    const named = focus && top.querySelector(`[data-focus="${focus}"], [data-focus^="${focus}#"]`);
    const first = named || top.querySelector('button.default, [data-focus]:not([disabled])');
    if (first) focusQuietly(first);
  }
  if (topWindow.kind === 'form') {
    followFocus(topWindow, top, topKey, isNew);
    selectAsked(topWindow, top, topKey, isNew);
  }
}

// The engine moved the focus itself (an accelerator took it to a box): the page moves it there.
const seenFocus = new Map();
function followFocus(form, top, topKey, isNew) {
  const seen = seenFocus.get(topKey);
  seenFocus.set(topKey, form.focusAsked || 0);
  if (isNew || seen === undefined || !(form.focusAsked > seen) || !form.focus) return;
  const focus = CSS.escape(form.focus);
  const target = top.querySelector(`[data-focus="${focus}"], [data-focus^="${focus}#"]`);
  if (target) focusQuietly(target);
}

// A box whose whole text the engine selected (a name just added, for the next one typed to
// replace it) takes the focus with its text selected, once each time the engine asked.
const seenSelects = new Map();
function selectAsked(form, top, topKey, isNew) {
  for (const c of form.controls) {
    if (c.kind !== 'edit') continue;
    const key = topKey + '|' + c.name;
    const seen = seenSelects.get(key);
    if (!c.selectAll) {
      seenSelects.delete(key);
      continue;
    }
    seenSelects.set(key, c.selectAll);
    if (seen === undefined ? isNew : c.selectAll <= seen) continue;
    const field = top.querySelector(`input[data-name="${CSS.escape(c.name)}"]`);
    if (field) {
      focusQuietly(field);
      field.select();
    }
  }
}

function topForm() {
  const top = lastWindow();
  return top && top.kind === 'form' ? top : null;
}
// The focused control of the top form, when the focus is in one.
function focusedControl(target) {
  const form = topForm();
  const holder = target && target.closest && target.closest('[data-name]');
  const name = holder ? holder.dataset.name : undefined;
  return form && name && form.controls.some((c) => c.name === name && c.kind !== 'menuitem') ? name : undefined;
}

function pressKey(target, key, shift) {
  const control = focusedControl(target);
  const event = { action: 'key', value: { key, shift } };
  if (control) event.control = control;
  send(event);
}

// The key code and shift bits the engine uses; null for a key it has no code for here.
function keyCode(event) {
  const f = /^F([1-9]|1[0-2])$/.exec(event.key);
  let key = f ? 111 + Number(f[1]) : event.key.length === 1 ? event.key.toUpperCase().charCodeAt(0) : null;
  if (key === null) return null;
  return { key, shift: (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) };
}

document.addEventListener('mousedown', (event) => {
  if (menusOpen() && !event.target.closest('.menu-list, .menubar')) closeMenus();
}, true);

document.addEventListener('keydown', (event) => {
  const top = lastWindow();
  if (!top || event.isComposing || document.body.classList.contains('ended')) return;
  const target = event.target;
  if (event.key === 'Escape' && menusOpen()) {
    escapeMenus();
    event.preventDefault();
    return;
  }
  // Alt and a menu's letter opens that menu of the bar.
  if (top.kind === 'form' && event.altKey && !event.ctrlKey && event.key.length === 1) {
    const bar = top.controls.find((c) => c.kind === 'menu' && !c.popup && c.parent === '' && c.visible);
    const item = bar && top.controls.find((c) => c.parent === bar.name && c.kind === 'menuitem' && c.visible && c.enabled &&
      accelerator(c.text) === event.key.toLowerCase());
    const button = item && root.lastElementChild.querySelector(`.menubar [data-name="${CSS.escape(item.name)}"]`);
    if (button) {
      event.preventDefault();
      if (!barMenuOpen(item.name)) button.click();
      return;
    }
  }
  // Alt and a letter: the control whose caption underlines it, as the desktop's dialogs take it
  // (a label's box takes the focus, a button or check box is pressed); the engine finds it. What
  // a box holds goes first, so a button pressed so uses it.
  if (event.altKey && !event.ctrlKey && !event.metaKey && /^[a-z0-9]$/i.test(event.key)) {
    event.preventDefault();
    if (top.kind === 'form') {
      if (target.dataset && target.dataset.sent !== undefined) sendText(target, focusedControl(target));
      pressKey(target, event.key.toUpperCase().charCodeAt(0), 4);
    } else if (top.kind === 'dialog') {
      const b = top.buttons.find((x) => accelerator(x.caption) === event.key.toLowerCase());
      if (b) answer(top, b.id);
    }
    return;
  }
  // F1: the help of the window in front.
  if (event.key === 'F1' && top.kind === 'form' && !event.ctrlKey && !event.altKey) {
    event.preventDefault();
    if (target.dataset && target.dataset.sent !== undefined) sendText(target, focusedControl(target));
    pressKey(target, 112, event.shiftKey ? 1 : 0);
    return;
  }
  if (top.kind === 'form') {
    // A menu's short cut (F5, Ctrl+S...): the engine finds the item.
    const code = keyCode(event);
    if (code && (code.key >= 112 || code.shift & 6) &&
        top.controls.some((c) => c.kind === 'menuitem' && c.shortCut && c.shortCut.key === code.key && c.shortCut.shift === code.shift)) {
      if (target.dataset && target.dataset.sent !== undefined) sendText(target, focusedControl(target));
      pressKey(target, code.key, code.shift);
      event.preventDefault();
      return;
    }
  }
  if (event.key === 'Enter' && target.tagName !== 'TEXTAREA' && target.tagName !== 'BUTTON' && !target.closest('a, .menu-list, .listview')) {
    if (target.dataset && target.dataset.sent !== undefined) sendText(target, focusedControl(target));
    if (top.kind === 'form') {
      // Pressed in a control, Enter goes to it: the engine knows which button the control's
      // focus made the default one.
      pressKey(target, 13, 0);
    } else if (top.kind === 'dialog') {
      answer(top, top.defaultButton >= 0 ? top.defaultButton : top.buttons[0].id);
    } else {
      send({ action: 'choose', path: root.lastElementChild.querySelector('input.path').value });
    }
    event.preventDefault();
  } else if (event.key === 'Escape') {
    if (top.kind === 'form') pressKey(target, 27, 0);
    else if (top.kind === 'dialog') { if (top.cancelAllowed) answer(top, top.escapeAnswer); }
    else send({ action: 'cancel' });
    event.preventDefault();
  }
});

// A web address the engine opens (help) opens in this browser, in a new tab; a browser that
// keeps the page from opening one gets a link to follow.
let openedCount = null;
function openAddress(next) {
  const open = next.open;
  const count = open ? open.count : 0;
  if (openedCount === null || count <= openedCount) {
    openedCount = Math.max(openedCount || 0, count);
    return;
  }
  openedCount = count;
  if (!/^https?:\/\//i.test(open.address)) return;
  // A tab opened empty tells whether the browser let it open ('noopener' would hide that); it
  // loses its way back to this page before it goes to the address.
  const tab = window.open('', '_blank');
  if (tab) {
    tab.opener = null;
    tab.location.replace(open.address);
  } else {
    status.replaceChildren(document.createTextNode('Open in a new tab: '), runs([{ text: open.address, href: open.address }], el('span')));
    status.className = 'note';
  }
}

// A text the engine puts on the clipboard goes to this browser's clipboard (the page's loopback
// address is a secure origin); where the browser refuses, the page shows it to copy by hand.
let copiedCount = null;
function copyText(next) {
  const copy = next.clipboard;
  const count = copy ? copy.count : 0;
  if (copiedCount === null || count <= copiedCount) {
    copiedCount = Math.max(copiedCount || 0, count);
    return;
  }
  copiedCount = count;
  const byHand = () => {
    const field = el('input', 'copy');
    field.readOnly = true;
    field.value = copy.text;
    status.replaceChildren(document.createTextNode('Copy this: '), field);
    status.className = 'note';
    field.select();
  };
  if (!navigator.clipboard) {
    byHand();
    return;
  }
  navigator.clipboard.writeText(copy.text).then(() => say('Copied to the clipboard: ' + copy.text, 'note'), byHand);
}

// Closing the tab tells Vantrel at once; a reload polls again before it gives up on the page.
window.addEventListener('pagehide', () => {
  if (!document.body.classList.contains('ended')) leave();
});

// A state that comes while a mouse button is down is drawn once it is up and its click went out:
// a page drawn between the press and the release would lose the click (a hint's status text
// comes just then).
let pressed = false;
let held = null;
let holdLimit = 0;
function drawHeld() {
  pressed = false;
  clearTimeout(holdLimit);
  holdLimit = 0;
  if (!held) return;
  setTimeout(() => {
    if (!held || pressed || document.body.classList.contains('ended')) return;
    const next = held;
    held = null;
    render(next);
  }, 0);
}
function hold(next) {
  held = next;
  // A press whose release the page never sees (a list that opened under the pointer takes it)
  // does not hold the page up for long.
  if (pressed && !holdLimit) holdLimit = setTimeout(drawHeld, 5000);
}
document.addEventListener('mousedown', () => { pressed = true; }, true);
document.addEventListener('mouseup', drawHeld, true);
for (const type of ['change', 'keydown']) document.addEventListener(type, drawHeld, true);
window.addEventListener('blur', drawHeld);

// A minute before the idle limit the page says that the windows are about to end; any action of the
// user's keeps them open and takes the warning away.
const duration = (ms) => {
  const minutes = ms >= 60000 && ms % 60000 === 0;
  const n = minutes ? ms / 60000 : Math.ceil(ms / 1000);
  return n + (minutes ? ' minute' : ' second') + (n === 1 ? '' : 's');
};
// While the page warns, an action of the user's that sends nothing itself (a click beside the
// controls, a key) still tells the engine someone is there.
for (const type of ['keydown', 'mousedown', 'wheel', 'touchstart']) {
  document.addEventListener(type, () => {
    if (status.className !== 'warning') return;
    say('');
    send({ action: 'awake' });
  }, { capture: true, passive: true });
}
function warnIdle(idle) {
  if (idle && idle.warning) {
    say('No user action for a while: after ' + duration(idle.limitMs) + ' without one, Vantrel closes its windows as ' +
      'Cancel, in about ' + duration(idle.leftMs) + '. Do anything on the page to keep them open.', 'warning');
  } else if (status.className === 'warning') {
    say('');
  }
}

let lastDrawn = '';
let version = 0;
async function poll() {
  for (;;) {
    let answerBody;
    try {
      const response = await readState(version);
      if (!response.ok) {
        say('Vantrel refused the page (' + response.status + ').');
        return;
      }
      answerBody = response.state;
    } catch (e) {
      document.body.classList.add('ended');
      root.replaceChildren(el('p', 'closing', 'Vantrel has closed its windows.'), el('p', 'closing-note', 'You may close this page.'));
      say('');
      return;
    }
    if (answerBody.busy) continue;
    if (answerBody.version !== version || answerBody.ended) {
      version = answerBody.version;
      // A state that changes only where the form stands on the screen (the page's own report)
      // is not drawn again: a click is not lost in a page drawn under the pointer.
      const drawn = JSON.stringify(answerBody.windows.map(({ bounds, windowState, ...shown }) => shown));
      if (answerBody.ended) {
        held = null;
      } else if (drawn === lastDrawn && !held) {
        setState(answerBody);
      } else if (pressed || held) {
        hold(answerBody);
      } else {
        render(answerBody);
      }
      lastDrawn = drawn;
      openAddress(answerBody);
      copyText(answerBody);
      warnIdle(answerBody.idle);
    }
    if (answerBody.ended) {
      document.body.classList.add('ended');
      root.replaceChildren(el('p', 'closing', answerBody.closing || 'Vantrel has closed its windows.'),
        el('p', 'closing-note', 'You may close this page.'));
      say('');
      return;
    }
  }
}

poll();

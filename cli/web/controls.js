// The controls of a form, each drawn from its state and sending the user's actions on it: fields,
// trees, lists, tabs, buttons, check boxes, source editors and previews.
import { caption, colour, el, plain, runs, say } from './dom.js';
import { opensPopup } from './menus.js';
import { send } from './protocol.js';

// --- Fields. Text fields send their text when the user leaves them or presses Enter, once per
// change; a refused text gives way to the engine's.
export async function sendText(field, name) {
  if (field.dataset.sent === field.value) return;
  // An emptied number box has no number to give: it shows its value again and says so.
  if (field.inputMode === 'numeric' && !field.value.trim() && field.dataset.sent) {
    field.value = field.dataset.sent;
    say('A number is needed here: the box keeps ' + field.value + '.', 'note');
    return;
  }
  const before = field.dataset.sent;
  field.dataset.sent = field.value;
  if (!(await send({ control: name, action: 'set', value: field.value })) && field.dataset.sent === field.value) {
    field.value = before;
    field.dataset.sent = before;
  }
}

function textField(c, multiline) {
  const field = el(multiline ? 'textarea' : 'input');
  if (!multiline) field.type = c.password ? 'password' : 'text';
  if (c.password) {
    // The engine never sends a password; it tells only whether one is stored.
    field.placeholder = c.empty ? '' : '(stored, type to replace)';
    field.dataset.sent = '';
  } else {
    field.value = c.text || '';
    field.dataset.sent = field.value;
  }
  field.readOnly = !!c.readOnly;
  if (c.maxLength) field.maxLength = c.maxLength;
  if (c.digitsOnly) {
    // As the desktop's number box: other characters are not taken, and it says so.
    field.inputMode = 'numeric';
    field.addEventListener('beforeinput', (event) => {
      if (event.data && /[^0-9]/.test(event.data)) {
        event.preventDefault();
        say('You can only type a number here.');
      }
    });
  }
  field.addEventListener('change', () => sendText(field, c.name));
  return field;
}

// --- Trees: one tab stop; the arrow keys move the selection, as in a desktop tree, and typing
// the start of a node's text goes to it.
const treeTarget = new Map();
const typeAhead = { text: '', at: 0 };
function treeView(c) {
  const tree = el('div', 'treeview');
  tree.setAttribute('role', 'tree');
  const items = [];
  const wanted = treeTarget.get(c.name);
  const level = (nodes, path, into) => {
    const list = el('ul');
    list.setAttribute('role', path.length ? 'group' : 'presentation');
    nodes.forEach((node, i) => {
      const at = path.concat([i]);
      const li = el('li');
      li.setAttribute('role', 'none');
      const item = el('span', 'node' + (node.selected ? ' selected' : ''), node.text);
      item.setAttribute('role', 'treeitem');
      item.setAttribute('aria-selected', String(!!node.selected));
      item.tabIndex = -1;
      item.dataset.focus = c.name + '#node';
      item.dataset.path = JSON.stringify(at);
      if (!node.enabled || !c.enabled) item.setAttribute('aria-disabled', 'true');
      items.push(item);
      li.append(item);
      if (node.children && node.children.length) level(node.children, at, li);
      list.append(li);
    });
    into.append(list);
  };
  level(c.nodes, [], tree);
  // The focus stays on the node the user moved to last, while the engine has not caught up.
  const selected = items.find((n) => n.classList.contains('selected'));
  if (selected && selected.dataset.path === wanted) treeTarget.delete(c.name);
  const target = items.find((n) => n.dataset.path === treeTarget.get(c.name)) || selected || items[0];
  if (target) target.tabIndex = 0;
  items.forEach((item) => { if (item !== target) delete item.dataset.focus; });
  const choose = (item) => {
    if (!item || item.getAttribute('aria-disabled')) return;
    item.focus();
    items.forEach((n) => {
      n.tabIndex = n === item ? 0 : -1;
      if (n === item) n.dataset.focus = c.name + '#node';
      else delete n.dataset.focus;
    });
    treeTarget.set(c.name, item.dataset.path);
    send({ control: c.name, action: 'select', value: JSON.parse(item.dataset.path) });
  };
  tree.addEventListener('click', (event) => choose(event.target.closest('.node')));
  tree.addEventListener('keydown', (event) => {
    const at = items.indexOf(document.activeElement);
    if (at < 0) return;
    const path = JSON.parse(items[at].dataset.path);
    const same = (p) => (n) => n.dataset.path === JSON.stringify(p);
    let next = null;
    if (event.key === 'ArrowDown') next = items.slice(at + 1).find((n) => !n.getAttribute('aria-disabled'));
    else if (event.key === 'ArrowUp') next = items.slice(0, at).reverse().find((n) => !n.getAttribute('aria-disabled'));
    else if (event.key === 'Home') next = items[0];
    else if (event.key === 'End') next = items[items.length - 1];
    else if (event.key === 'ArrowLeft' && path.length > 1) next = items.find(same(path.slice(0, -1)));
    else if (event.key === 'ArrowRight') next = items.find(same(path.concat([0])));
    else if (event.key.length === 1 && event.key !== ' ' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      next = typedNode(items, at, event.key);
      if (!next) return;
    } else return;
    event.preventDefault();
    if (next) choose(next);
  });
  return tree;
}

// The node whose text starts with what was typed within a second, searching on from the focused
// one; a letter typed again goes on to the next node with that letter, and a letter that
// continues no text starts a new one.
function typedNode(items, at, key) {
  const now = Date.now();
  const letter = key.toLowerCase();
  typeAhead.text = now - typeAhead.at < 1000 ? typeAhead.text + letter : letter;
  typeAhead.at = now;
  const usable = (n) => !n.getAttribute('aria-disabled');
  const from = (start, text) => items.slice(start).concat(items.slice(0, start))
    .find((n) => usable(n) && n.textContent.toLowerCase().startsWith(text));
  const whole = typeAhead.text.length > 1 && from(at, typeAhead.text);
  if (whole) return whole;
  if (![...typeAhead.text].every((c) => c === letter)) typeAhead.text = letter;
  return from(at + 1, letter);
}

// --- Source editors and previews.
// A line with white space shown as symbols when asked and markup tags marked when the view
// highlights; all of it as text.
function codeText(into, text, view) {
  if (!view.specialSymbols) {
    into.append(document.createTextNode(text));
    return;
  }
  for (const part of text.split(/([ \t])/)) {
    if (part === ' ') into.append(el('span', 'sym', '\u00b7'));
    else if (part === '\t') into.append(el('span', 'sym', '\u2192\t'));
    else if (part) into.append(document.createTextNode(part));
  }
}

function editorView(c) {
  const view = c.view || { lineNumbers: c.lineNumbers, gutterPadding: [4, 4], rightMargin: 0, specialSymbols: false, tabWidth: 8, syntax: '' };
  const box = el('div', 'editor' + (c.wordWrap ? ' wrap' : ''));
  box.tabIndex = 0;
  box.style.tabSize = String(view.tabWidth);
  const lines = c.text ? c.text.split('\n') : [];
  box.style.setProperty('--gutter', String(lines.length).length + 'ch');
  if (view.rightMargin > 0) {
    box.classList.add('margin');
    box.style.setProperty('--margin', view.rightMargin + 'ch');
  }
  lines.forEach((line, i) => {
    const row = el('div', 'line');
    if (view.lineNumbers) {
      const number = el('span', 'number', String(i + 1));
      number.style.paddingLeft = view.gutterPadding[0] + 'px';
      number.style.paddingRight = view.gutterPadding[1] + 'px';
      row.append(number);
    }
    const code = el('span', 'code');
    const parts = view.syntax ? line.split(/(<!--.*?-->|<[^>]*>?)/) : [line];
    parts.forEach((part, k) => {
      if (!part) return;
      codeText(k % 2 ? code.appendChild(el('span', part.startsWith('<!--') ? 'comment' : 'tag')) : code, part, view);
    });
    if (view.specialSymbols) code.append(el('span', 'sym', '\u00b6'));
    row.append(code);
    box.append(row);
  });
  return box;
}

// A browser view: a local document in a frame that runs no scripts, or an address as a link.
function browserView(c) {
  const node = el('div', 'webview');
  if (c.address) {
    const link = el('a', '', c.address);
    link.href = /^https?:\/\//i.test(c.address) ? c.address : '#';
    link.target = '_blank';
    link.rel = 'noopener noreferrer';
    node.append(link);
  } else if (c.document) {
    const frame = el('iframe');
    frame.setAttribute('sandbox', '');
    frame.title = c.name;
    frame.srcdoc = c.document;
    node.append(frame);
  }
  return node;
}

// --- Controls. Each returns its element; containers fill theirs through layout().
function checkLike(c, type, checked, onChange) {
  const label = el('label', type === 'radio' ? 'radio' : 'check');
  const input = el('input');
  input.type = type;
  input.checked = !!checked;
  input.disabled = !c.enabled;
  input.dataset.focus = c.name;
  input.addEventListener('change', onChange(input));
  label.append(input, caption(c.text, el('span', 'text')));
  return label;
}

export function buildControl(form, c) {
  const name = c.name;
  let node;
  switch (c.kind) {
    case 'button': {
      node = el('button', c.default ? 'default' : '');
      if (plain(c.text)) caption(c.text, node);
      else node.textContent = '\u2026';
      node.type = 'button';
      if (!plain(c.text) && c.hint) node.setAttribute('aria-label', c.hint);
      node.addEventListener('click', () => send({ control: name, action: 'click' }));
      break;
    }
    case 'checkbox':
      node = checkLike(c, 'checkbox', c.checked, (box) => () => send({ control: name, action: 'check', value: box.checked }));
      break;
    case 'radiobutton':
      node = checkLike(c, 'radio', c.checked, (box) => () => { if (box.checked) send({ control: name, action: 'check', value: true }); });
      break;
    case 'radiogroup': {
      node = el('fieldset', 'radiogroup');
      node.append(caption(c.text, el('legend')));
      c.items.forEach((text, i) => {
        const label = checkLike({ name: name + '#' + i, text, enabled: c.enabled }, 'radio', i === c.selected,
          (box) => () => { if (box.checked) send({ control: name, action: 'select', value: i }); });
        label.querySelector('input').name = 'group-' + name;
        node.append(label);
      });
      break;
    }
    case 'edit': node = textField(c, false); break;
    case 'memo':
      if (c.view || (c.readOnly && c.lineNumbers)) {
        node = editorView(c);
      } else {
        node = textField(c, true);
        if (c.wordWrap === false) node.wrap = 'off';
      }
      break;
    case 'label':
      node = caption(c.text, el('span', 'label' + (c.angle === 90 ? ' turned' : '')));
      if (c.focusControl) node.addEventListener('click', () => {
        const target = node.closest('.window').querySelector(`[data-focus="${CSS.escape(c.focusControl)}"]`);
        if (target) target.focus();
      });
      if (c.clickable) {
        // A label that acts (a link, an example to update) is reached and pressed as a link is.
        node.classList.add('link');
        node.setAttribute('role', 'link');
        node.tabIndex = 0;
        node.addEventListener('click', () => send({ control: name, action: 'click' }));
        node.addEventListener('keydown', (event) => {
          if (event.key !== 'Enter') return;
          event.preventDefault();
          event.stopPropagation();
          send({ control: name, action: 'click' });
        });
      }
      break;
    case 'htmllabel': node = runs(c.runs, el('div', 'htmllabel')); break;
    case 'statusbar': node = el('div', 'statusbar', c.text || ''); break;
    case 'webview': node = browserView(c); break;
    case 'combobox': {
      if (c.editable) {
        node = el('span', 'combo');
        const field = textField(c, false);
        const list = el('datalist');
        list.id = 'list-' + name;
        for (const text of c.items) list.append(el('option', '', text));
        field.setAttribute('list', list.id);
        field.dataset.focus = name;
        field.disabled = !c.enabled;
        node.append(field, list);
        break;
      }
      node = el('select');
      c.items.forEach((text) => node.append(el('option', '', text)));
      node.selectedIndex = c.selected;
      node.addEventListener('change', () => send({ control: name, action: 'select', value: node.selectedIndex }));
      break;
    }
    case 'listbox': {
      node = el('select', 'listbox');
      node.size = Math.max(2, Math.min(10, c.items.length));
      c.items.forEach((text) => node.append(el('option', '', text)));
      node.selectedIndex = c.selected;
      node.addEventListener('change', () => send({ control: name, action: 'select', value: node.selectedIndex }));
      node.addEventListener('dblclick', () => send({ control: name, action: 'dblclick' }));
      break;
    }
    case 'listview': {
      node = el('div', 'listview');
      node.tabIndex = 0;
      node.dataset.focus = name;
      const table = el('table');
      const head = el('tr');
      for (const column of c.columns) head.append(el('th', '', column));
      table.append(head);
      c.rows.forEach((row, i) => {
        const line = el('tr', i === c.selected ? 'selected' : '');
        for (const text of row.texts) line.append(el('td', '', text));
        line.addEventListener('click', () => { node.focus(); send({ control: name, action: 'select', value: i }); });
        line.addEventListener('dblclick', () => send({ control: name, action: 'dblclick' }));
        table.append(line);
      });
      node.append(table);
      node.addEventListener('keydown', (event) => {
        const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
        if (step && c.rows.length) {
          event.preventDefault();
          const next = Math.max(0, Math.min(c.rows.length - 1, c.selected + step));
          if (next !== c.selected) send({ control: name, action: 'select', value: next });
        } else if (event.key === 'Delete' || event.key === 'Enter') {
          event.preventDefault();
          event.stopPropagation();
          send({ control: name, action: 'key', value: { key: event.key === 'Delete' ? 46 : 13 } });
        }
      });
      break;
    }
    case 'treeview': node = treeView(c); break;
    case 'tabcontrol': {
      node = el('div', 'tabcontrol');
      node.append(tabStrip(c.tabs.map((text, i) => ({ text, selected: i === c.selected, enabled: c.enabled, index: i })), name));
      break;
    }
    case 'groupbox':
      node = el('div', 'group');
      if (c.text) node.append(caption(c.text, el('span', 'legend')));
      break;
    case 'pagecontrol': {
      node = el('div', 'pagecontrol');
      const pages = form.controls.filter((x) => x.parent === name && x.kind === 'tabsheet');
      if (pages.some((p) => p.tabVisible && p.visible)) {
        node.append(tabStrip(pages.map((p, i) => ({ text: p.text, selected: p.name === c.activePage, enabled: p.enabled && c.enabled,
          index: i, hidden: !p.tabVisible || !p.visible, name: p.name })), name));
      }
      break;
    }
    case 'menu': return null;
    case 'menuitem': return null;
    case 'tabsheet':
    case 'panel':
    case 'scrollbox': node = el('div', c.kind); break;
    default: node = el('div', c.kind, c.text || ''); break;
  }
  node.dataset.name = name;
  node.dataset.kind = c.kind;
  // The element that takes the focus for the control: the control's own, or one inside it.
  if (!node.dataset.focus && !node.querySelector('[data-focus]') && (node.matches('button, input, select, textarea') || node.tabIndex >= 0)) {
    node.dataset.focus = name;
  }
  if (!c.enabled) {
    node.classList.add('disabled');
    if ('disabled' in node) node.disabled = true;
    for (const input of node.querySelectorAll('input, select, textarea, button')) input.disabled = true;
  }
  if (c.hint) node.title = c.hint;
  // A box (whose text is what it holds, never a caption) is named by its hint.
  if (c.hint && ['edit', 'memo', 'listview', 'listbox', 'combobox'].includes(c.kind)) {
    const named = node.querySelector('[data-focus]') || node;
    named.setAttribute('aria-label', c.hint);
    named.dataset.namedBy = 'hint';
  }
  if (c.colour && c.kind !== 'memo') node.style.backgroundColor = colour(c.colour);
  if (c.textColour) node.style.color = colour(c.textColour);
  if (c.font) {
    node.style.fontFamily = JSON.stringify(c.font.name) + (c.view ? ', "DejaVu Sans Mono", monospace' : ', "DejaVu Sans", sans-serif');
    node.style.fontSize = c.font.size + 'pt';
  }
  if (c.popupMenu) opensPopup(node, name);
  return node;
}

// Tabs of a page control or a tab control; the arrow keys move between them.
function tabStrip(tabs, name) {
  const strip = el('div', 'tabs');
  strip.setAttribute('role', 'tablist');
  for (const t of tabs) {
    if (t.hidden) continue;
    const tab = caption(t.text, el('button', t.selected ? 'selected' : ''));
    tab.type = 'button';
    tab.dataset.focus = name + '#tab';
    if (t.name) tab.dataset.name = t.name;
    tab.setAttribute('role', 'tab');
    tab.setAttribute('aria-selected', String(t.selected));
    tab.tabIndex = t.selected ? 0 : -1;
    if (!t.selected) delete tab.dataset.focus;
    tab.disabled = !t.enabled;
    tab.addEventListener('click', () => { if (!t.selected) send({ control: name, action: 'select', value: t.index }); });
    strip.append(tab);
  }
  strip.addEventListener('keydown', (event) => {
    const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
    if (!step) return;
    const buttons = [...strip.querySelectorAll('button:not(:disabled)')];
    const at = buttons.indexOf(document.activeElement);
    const next = buttons[(at + step + buttons.length) % buttons.length];
    if (next) {
      event.preventDefault();
      next.focus();
      next.click();
    }
  });
  return strip;
}


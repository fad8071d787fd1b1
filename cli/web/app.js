// The page of Vantrel's windows: draws the open windows the engine publishes and sends the
// user's actions back. Texts are always set as text, never as markup; the forms' logic stays in
// the engine.
'use strict';

(() => {
  const token = new URLSearchParams(location.search).get('t') || '';
  const root = document.getElementById('windows');
  const status = document.getElementById('status');
  let state = { version: 0, windows: [] };
  let sending = Promise.resolve();

  const el = (tag, className, text) => {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  };
  // "&Open" shows as "Open"; "&&" is a plain ampersand.
  const plain = (text) => String(text || '').replace(/&(&?)/g, '$1');

  async function post(event) {
    event.window = state.windows.length - 1;
    let answer;
    try {
      answer = await fetch('/event', {
        method: 'POST',
        headers: { 'X-Vantrel-Token': token, 'Content-Type': 'application/json' },
        body: JSON.stringify(event),
      });
    } catch (e) {
      status.textContent = 'Vantrel does not answer.';
      return;
    }
    if (answer.status >= 400) {
      let reason = '';
      try { reason = (await answer.json()).reason; } catch (e) { /* an empty answer */ }
      status.textContent = 'Refused: ' + (reason || answer.status);
    } else {
      status.textContent = '';
    }
  }
  // Events go one after another, in the order the user made them.
  function send(event) {
    sending = sending.then(() => post(event));
    return sending;
  }

  function runs(parts, into) {
    for (const run of parts || []) {
      const lines = String(run.text).split('\n');
      lines.forEach((line, i) => {
        if (i > 0) into.append(el('br'));
        if (!line) return;
        if (run.href && /^https?:\/\//i.test(run.href)) {
          const link = el('a', '', line);
          link.href = run.href;
          link.target = '_blank';
          link.rel = 'noopener noreferrer';
          into.append(link);
        } else {
          into.append(document.createTextNode(line));
        }
      });
    }
    return into;
  }

  // Text fields send their text when the user leaves them or presses Enter, once per change.
  function sendText(field, name) {
    if (field.dataset.sent === field.value) return;
    field.dataset.sent = field.value;
    send({ control: name, action: 'set', value: field.value });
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
    field.addEventListener('change', () => sendText(field, c.name));
    return field;
  }

  function treeNodes(c, nodes, path) {
    const list = el('ul');
    nodes.forEach((node, i) => {
      const item = el('li');
      const button = el('button', 'node' + (node.selected ? ' selected' : ''), node.text);
      button.type = 'button';
      button.disabled = !node.enabled || !c.enabled;
      const at = path.concat([i]);
      button.addEventListener('click', () => send({ control: c.name, action: 'select', value: at }));
      if (node.selected) button.setAttribute('aria-current', 'true');
      item.append(button);
      if (node.children && node.children.length) item.append(treeNodes(c, node.children, at));
      list.append(item);
    });
    return list;
  }

  // The highlighted menu item or the control under the pointer: the engine shows its hint.
  let lastHint = '';
  function hintOn(node, name) {
    const hint = () => {
      if (lastHint === name) return;
      lastHint = name;
      send({ control: name, action: 'hint' });
    };
    node.addEventListener('mouseenter', hint);
    node.addEventListener('focus', hint);
  }

  // A menu (or submenu) tells the engine when it opens, so that it can check and enable its items.
  function opensMenu(details, summary, name, enabled) {
    summary.addEventListener('click', (event) => {
      if (!enabled) event.preventDefault();
      else if (!details.open) send({ control: name, action: 'click' });
    });
  }

  // A control's context gesture opens its popup menu on it, so that the menu's items know the control.
  function opensPopup(node, name, menu) {
    node.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      const details = document.querySelector(`details.menu[data-name="${CSS.escape(menu)}"]`);
      if (details) details.open = true;
      send({ control: name, action: 'popup' });
    });
  }

  function menuItems(form, parent) {
    const list = el('div', 'menu-items');
    for (const item of form.controls.filter((x) => x.parent === parent && x.kind === 'menuitem' && x.visible)) {
      const children = form.controls.some((x) => x.parent === item.name);
      if (item.text === '-') {
        list.append(el('hr'));
      } else if (children) {
        const sub = el('details', 'submenu');
        sub.dataset.name = item.name;
        const summary = el('summary', item.enabled ? '' : 'disabled', plain(item.text));
        opensMenu(sub, summary, item.name, item.enabled);
        hintOn(summary, item.name);
        sub.append(summary, menuItems(form, item.name));
        list.append(sub);
      } else {
        const button = el('button', item.checked ? 'checked' : '', plain(item.text));
        button.type = 'button';
        button.dataset.name = item.name;
        button.disabled = !item.enabled;
        button.addEventListener('click', () => {
          // A command closes its menu, as a desktop menu does.
          for (let d = button.closest('details'); d; d = d.parentElement.closest('details')) d.open = false;
          send({ control: item.name, action: 'click' });
        });
        hintOn(button, item.name);
        list.append(button);
      }
    }
    return list;
  }

  // A source editor's line: white space shown as symbols when asked, markup tags marked when the
  // view highlights; all of it as text.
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

  // One control; returns [element, the element its children go into (or null)].
  function control(form, c) {
    const name = c.name;
    let node;
    let inner = null;
    switch (c.kind) {
      case 'button': {
        node = el('button', c.default ? 'default' : '', plain(c.text) || '…');
        node.type = 'button';
        node.addEventListener('click', () => send({ control: name, action: 'click' }));
        break;
      }
      case 'checkbox':
      case 'radiobutton': {
        node = el('label', 'choice');
        const box = el('input');
        box.type = c.kind === 'checkbox' ? 'checkbox' : 'radio';
        box.checked = !!c.checked;
        box.dataset.name = name;
        box.disabled = !c.enabled;
        box.addEventListener('change', () => send({ control: name, action: 'check', value: box.checked }));
        node.append(box, document.createTextNode(plain(c.text)));
        return [node, null];
      }
      case 'radiogroup': {
        node = el('fieldset', 'radiogroup');
        node.append(el('legend', '', plain(c.text)));
        c.items.forEach((text, i) => {
          const label = el('label', 'choice');
          const radio = el('input');
          radio.type = 'radio';
          radio.name = name;
          radio.checked = c.selected === i;
          radio.disabled = !c.enabled;
          radio.addEventListener('change', () => send({ control: name, action: 'select', value: i }));
          label.append(radio, document.createTextNode(plain(text)));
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
      case 'label': node = el('span', 'label', plain(c.text)); break;
      case 'htmllabel': node = runs(c.runs, el('p', 'htmllabel')); break;
      case 'statusbar': node = el('div', c.kind, c.text || ''); break;
      case 'webview': node = browserView(c); break;
      case 'combobox': {
        if (c.editable) {
          node = textField(c, false);
          const list = el('datalist');
          list.id = 'list-' + name;
          for (const text of c.items) list.append(el('option', '', text));
          node.setAttribute('list', list.id);
          const wrap = el('span', 'combo');
          wrap.append(node, list);
          node.dataset.name = name;
          node.disabled = !c.enabled;
          return [wrap, null];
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
        node = el('table', 'listview');
        const head = el('tr');
        for (const column of c.columns) head.append(el('th', '', column));
        node.append(head);
        c.rows.forEach((row, i) => {
          const line = el('tr', i === c.selected ? 'selected' : '');
          for (const text of row.texts) line.append(el('td', '', text));
          line.addEventListener('click', () => send({ control: name, action: 'select', value: i }));
          line.addEventListener('dblclick', () => send({ control: name, action: 'dblclick' }));
          node.append(line);
        });
        break;
      }
      case 'treeview': node = el('nav', 'treeview'); node.append(treeNodes(c, c.nodes, [])); break;
      case 'tabcontrol': {
        node = el('div', 'tabs');
        c.tabs.forEach((text, i) => {
          const tab = el('button', i === c.selected ? 'selected' : '', plain(text));
          tab.type = 'button';
          tab.addEventListener('click', () => send({ control: name, action: 'select', value: i }));
          node.append(tab);
        });
        inner = node;
        break;
      }
      case 'groupbox': node = el('fieldset', 'group'); node.append(el('legend', '', plain(c.text))); inner = node; break;
      case 'menu': {
        node = el('details', 'menu');
        const summary = el('summary', '', c.popup ? 'Context menu' : 'Menu');
        if (c.popup) opensMenu(node, summary, name, c.enabled);
        node.append(summary, menuItems(form, name));
        break;
      }
      case 'menuitem': return [null, null];
      case 'pagecontrol': {
        // The tabs of the pages that show one; the user's choice goes to the engine.
        node = el('div', c.kind);
        const pages = form.controls.filter((x) => x.parent === name && x.kind === 'tabsheet');
        if (pages.some((p) => p.tabVisible && p.visible)) {
          const strip = el('div', 'pagetabs');
          strip.setAttribute('role', 'tablist');
          pages.forEach((p, i) => {
            if (!p.tabVisible || !p.visible) return;
            const tab = el('button', p.name === c.activePage ? 'selected' : '', plain(p.text));
            tab.type = 'button';
            tab.dataset.name = p.name;
            tab.setAttribute('role', 'tab');
            tab.setAttribute('aria-selected', String(p.name === c.activePage));
            tab.disabled = !p.enabled || !c.enabled;
            tab.addEventListener('click', () => send({ control: name, action: 'select', value: i }));
            strip.append(tab);
          });
          node.append(strip);
        }
        inner = node;
        break;
      }
      case 'tabsheet':
      case 'panel':
      case 'scrollbox': node = el('div', c.kind); inner = node; break;
      default: node = el('div', c.kind, c.text || ''); break;
    }
    node.dataset.name = name;
    if (!c.enabled) node.disabled = true;
    if (c.popupMenu) opensPopup(node, name, c.popupMenu);
    return [node, inner];
  }

  const hasBounds = (c) => c.bounds && c.bounds[2] > 0 && c.bounds[3] > 0;

  function renderForm(form) {
    const box = el('section', 'form');
    box.dataset.form = form.name;
    // A window's caption has no accelerator: an ampersand is itself.
    box.append(el('h1', 'caption', form.caption));
    const body = el('div', 'form-body');
    const children = new Map();
    for (const c of form.controls) {
      if (!children.has(c.parent)) children.set(c.parent, []);
      children.get(c.parent).push(c);
    }
    const placed = form.controls.some(hasBounds);
    const tree = form.controls.find((c) => c.kind === 'treeview' && c.parent === '' && c.visible);
    const fill = (into, parentName, parent) => {
      for (const c of children.get(parentName) || []) {
        if (!c.visible || c === tree) continue;
        // A page control shows its active page only.
        if (parent && parent.kind === 'pagecontrol' && c.name !== parent.activePage) continue;
        const [node, inner] = control(form, c);
        if (!node) continue;
        if (c.hint) node.title = c.hint;
        if (c.font) {
          node.style.fontFamily = JSON.stringify(c.font.name) + (c.view ? ', monospace' : ', sans-serif');
          node.style.fontSize = c.font.size + 'pt';
        }
        if (placed && hasBounds(c)) {
          node.classList.add('placed');
          node.style.left = c.bounds[0] + 'px';
          node.style.top = c.bounds[1] + 'px';
          node.style.width = c.bounds[2] + 'px';
          node.style.height = c.bounds[3] + 'px';
        }
        into.append(node);
        if (inner) fill(inner, c.name, c);
      }
    };
    if (placed) {
      body.classList.add('placed-body');
      let width = 0, height = 0;
      for (const c of form.controls) {
        if (hasBounds(c) && c.parent === '') {
          width = Math.max(width, c.bounds[0] + c.bounds[2]);
          height = Math.max(height, c.bounds[1] + c.bounds[3]);
        }
      }
      body.style.width = width + 8 + 'px';
      body.style.height = height + 8 + 'px';
    }
    const buttons = el('div', 'buttons');
    const rest = el('div', 'controls');
    fill(rest, '', null);
    // The form's own buttons (OK, Cancel...) stand together at the bottom of a flowing form; the
    // menus of a laid-out form stand above it.
    const menus = el('div', 'menubar');
    for (const node of [...rest.children]) {
      if (!placed && (node.tagName === 'BUTTON' || node.classList.contains('menu'))) buttons.append(node);
      else if (placed && node.classList.contains('menu')) menus.append(node);
    }
    if (menus.children.length) box.append(menus);
    if (tree) {
      const [node] = control(form, tree);
      body.classList.add('with-tree');
      body.append(node);
    }
    body.append(rest);
    box.append(body, buttons);
    return box;
  }

  function renderDialog(dialog) {
    const box = el('section', 'dialog');
    box.setAttribute('role', 'alertdialog');
    box.append(el('h1', 'caption', dialog.caption));
    if (dialog.heading) box.append(el('p', 'heading', dialog.heading));
    box.append(runs(dialog.text, el('p', 'text')));
    if (dialog.details && dialog.details.length) box.append(runs(dialog.details, el('p', 'details')));
    let input = null;
    if (dialog.input) {
      input = el(dialog.input.type === 1 ? 'textarea' : 'input', 'input');
      if (dialog.input.type !== 1) input.type = dialog.input.type === 8 ? 'password' : 'text';
      if (dialog.input.type !== 8) input.value = dialog.input.text || '';
      input.dataset.typed = '';
      input.addEventListener('input', () => { input.dataset.typed = '1'; });
      box.append(input);
    }
    let verify = null;
    if (dialog.verify) {
      const label = el('label', 'choice verify');
      verify = el('input');
      verify.type = 'checkbox';
      verify.checked = !!dialog.verify.checked;
      label.append(verify, document.createTextNode(plain(dialog.verify.text)));
      box.append(label);
    }
    const buttons = el('div', 'buttons');
    for (const b of dialog.buttons) {
      const button = el('button', b.id === dialog.defaultButton ? 'default' : '', plain(b.caption));
      button.type = 'button';
      button.dataset.answer = b.id;
      button.addEventListener('click', () => answer(dialog, b.id));
      buttons.append(button);
    }
    box.append(buttons);
    if (dialog.footer && dialog.footer.length) box.append(runs(dialog.footer, el('p', 'footer')));
    box.answerInput = () => {
      const event = {};
      // A password is sent only when the user typed one.
      if (input && (input.type !== 'password' || input.dataset.typed)) event.input = input.value;
      if (verify) event.verify = verify.checked;
      return event;
    };
    return box;
  }

  function answer(dialog, id) {
    const box = root.lastElementChild;
    send(Object.assign({ action: 'answer', button: id }, box && box.answerInput ? box.answerInput() : {}));
  }

  function renderChooser(chooser) {
    const box = el('section', 'chooser');
    box.append(el('h1', 'caption', chooser.title || 'Choose a file'));
    if (chooser.filter) box.append(el('p', 'filter', chooser.filter.split('|').filter((x, i) => i % 2 === 0).join(', ')));
    const path = el('input', 'path');
    path.type = 'text';
    path.dataset.name = 'ChooserPath';
    const folder = chooser.initialDir ? chooser.initialDir.replace(/\/?$/, '/') : '';
    path.value = chooser.fileName && chooser.fileName.startsWith('/') ? chooser.fileName : folder + (chooser.fileName || '');
    const choose = () => send({ action: 'choose', path: path.value });
    if (chooser.entries) {
      // The chooser's folder, names and kinds only: a name fills the path.
      const list = el('ul', 'entries');
      const base = chooser.folder.replace(/\/?$/, '/');
      for (const entry of chooser.entries) {
        const item = el('li');
        const button = el('button', entry.kind, entry.name + (entry.kind === 'folder' ? '/' : ''));
        button.type = 'button';
        button.addEventListener('click', () => { path.value = base + entry.name + (entry.kind === 'folder' ? '/' : ''); });
        if (entry.kind === 'file') button.addEventListener('dblclick', () => { path.value = base + entry.name; choose(); });
        item.append(button);
        list.append(item);
      }
      box.append(el('p', 'folder', chooser.folder), list);
    }
    const buttons = el('div', 'buttons');
    const open = el('button', 'default', chooser.chooser === 'save' ? 'Save' : 'Open');
    open.type = 'button';
    open.dataset.answer = 'choose';
    open.addEventListener('click', choose);
    const cancel = el('button', '', 'Cancel');
    cancel.type = 'button';
    cancel.dataset.answer = 'cancel';
    cancel.addEventListener('click', () => send({ action: 'cancel' }));
    buttons.append(open, cancel);
    box.append(path, buttons);
    return box;
  }

  // The browser window's place and size stand for the top form's: the engine stores them when the
  // form closes. Sent when they change.
  let sentBounds = '';
  function reportBounds() {
    const top = state.windows[state.windows.length - 1];
    if (!top || top.kind !== 'form' || document.body.classList.contains('ended')) return;
    const bounds = [window.screenX, window.screenY, window.outerWidth, window.outerHeight].map(Math.round);
    if (bounds[2] <= 0 || bounds[3] <= 0) return;
    const maximized = screen.availWidth > 0 && bounds[2] >= screen.availWidth && bounds[3] >= screen.availHeight;
    const key = top.name + ':' + bounds.join(',') + ':' + maximized;
    if (key === sentBounds) return;
    sentBounds = key;
    send({ action: 'bounds', value: bounds, maximized });
  }
  let resizeTimer = 0;
  window.addEventListener('resize', () => {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(reportBounds, 250);
  });

  function render(next) {
    const active = document.activeElement;
    const focusName = active && active.dataset ? active.dataset.name : undefined;
    const openMenus = new Set([...root.querySelectorAll('details[open]')].map((d) => d.dataset.name));
    state = next;
    root.replaceChildren();
    next.windows.forEach((w, i) => {
      const node = w.kind === 'form' ? renderForm(w) : w.kind === 'dialog' ? renderDialog(w) : renderChooser(w);
      node.classList.add('window');
      if (i > 0) node.classList.add('over');
      if (i < next.windows.length - 1) node.inert = true;
      root.append(node);
    });
    const top = root.lastElementChild;
    if (!top) return;
    for (const d of top.querySelectorAll('details')) if (openMenus.has(d.dataset.name)) d.open = true;
    reportBounds();
    const again = focusName && top.querySelector('[data-name="' + CSS.escape(focusName) + '"]');
    const first = again || top.querySelector('button.default, input, select, textarea, button');
    if (first) first.focus();
  }

  function topButton(predicate) {
    const top = state.windows[state.windows.length - 1];
    if (!top || top.kind !== 'form') return null;
    return top.controls.find((c) => c.kind === 'button' && c.visible && c.enabled && predicate(c));
  }

  document.addEventListener('keydown', (event) => {
    const top = state.windows[state.windows.length - 1];
    if (!top || event.isComposing) return;
    const target = event.target;
    if (event.key === 'Enter' && target.tagName !== 'TEXTAREA' && target.tagName !== 'BUTTON' && !target.closest('a')) {
      if (target.dataset && target.dataset.sent !== undefined) sendText(target, target.dataset.name);
      const name = target.dataset ? target.dataset.name : undefined;
      if (top.kind === 'form' && name && top.controls.some((c) => c.name === name)) {
        // Pressed in a control, Enter goes to it: the engine knows which button the control's
        // focus made the default one.
        send({ control: name, action: 'key', value: { key: 13 } });
      } else if (top.kind === 'form') {
        const button = topButton((c) => c.default);
        if (button) send({ control: button.name, action: 'click' });
      } else if (top.kind === 'dialog') {
        answer(top, top.defaultButton >= 0 ? top.defaultButton : top.buttons[0].id);
      } else {
        send({ action: 'choose', path: root.lastElementChild.querySelector('input.path').value });
      }
      event.preventDefault();
    } else if (event.key === 'Escape') {
      if (top.kind === 'form') {
        const button = topButton((c) => c.cancel);
        if (button) send({ control: button.name, action: 'click' });
      } else if (top.kind === 'dialog') {
        if (top.cancelAllowed) answer(top, top.escapeAnswer);
      } else {
        send({ action: 'cancel' });
      }
      event.preventDefault();
    }
  });

  async function poll() {
    for (;;) {
      let answerBody;
      try {
        const response = await fetch('/state?since=' + state.version, { headers: { 'X-Vantrel-Token': token } });
        if (!response.ok) {
          status.textContent = 'Vantrel refused the page (' + response.status + ').';
          return;
        }
        answerBody = await response.json();
      } catch (e) {
        status.textContent = 'Vantrel has closed its windows. You may close this page.';
        return;
      }
      if (answerBody.busy) continue;
      if (answerBody.version !== state.version || answerBody.ended) render(answerBody);
      if (answerBody.ended) {
        document.body.classList.add('ended');
        status.textContent = 'Vantrel has closed its windows. You may close this page.';
        return;
      }
    }
  }

  poll();
})();

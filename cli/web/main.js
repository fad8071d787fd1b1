// The page's script: loads its modules one after another, each after those it imports, and app.js,
// which starts the page, last. One at a time because the host's server closes a connection past
// the few of one client that wait for their request at once (so that slow clients hold its
// threads for a moment only); a browser that asked for every module together on a busy machine
// would meet that bound and lose a module.
for (const file of ['./dom.js', './state.js', './protocol.js', './menus.js', './controls.js', './layout.js', './windows.js', './app.js']) {
  await import(file);
}

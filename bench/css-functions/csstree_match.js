// Parses each style sheet with css-tree and matches every declaration's value against its
// property's grammar (lexer.matchProperty), as a checker of values would; prints the count of
// declarations and of those that did not match.
'use strict';
const fs = require('node:fs');
const csstree = require('css-tree');

let declarations = 0;
let mismatches = 0;
for (const file of process.argv.slice(2)) {
  const ast = csstree.parse(fs.readFileSync(file, 'utf8'), { positions: true, onParseError: () => {} });
  csstree.walk(ast, {
    visit: 'Declaration',
    enter(node) {
      ++declarations;
      if (csstree.lexer.matchProperty(node.property, node.value).error) ++mismatches;
    },
  });
}
console.log(`${declarations} declarations, ${mismatches} not matched`);

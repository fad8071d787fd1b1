'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const {lint, main} = require('../jsl/jsl.js');

function findings(source) {
    return lint(source).map((f) => `${f.line}:${f.column} ${f.prefix}: ${f.message}`);
}

function run(argv) {
    let out = '';
    let err = '';
    const status = main(argv, (s) => { out += s; }, (s) => { err += s; });
    return {status, out, err};
}

function tempFile(name, content) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'jsl-'));
    const file = path.join(folder, name);
    fs.writeFileSync(file, content);
    return file;
}

test('each lint warning, at its place', () => {
    const cases = [
        ['x = 1\nswitch (x) { case 1: break; }', ['1:6 lint warning: missing semicolon',
            '2:1 lint warning: missing default case in switch statement']],
        ['var a = 1;;', ['1:11 lint warning: empty statement or extra semicolon']],
        ['if (a == null || b != "" || c == 1) {}', ['1:7 lint warning: comparisons against null, 0, true, false, ' +
            'or an empty string allowing implicit type conversion (use === or !==)', '1:20 lint warning: comparisons ' +
            'against null, 0, true, false, or an empty string allowing implicit type conversion (use === or !==)']],
        ['while (a) if (b) c();', ['1:11 lint warning: block statements containing block statements should use ' +
            'curly braces to resolve ambiguity']],
        ['if (a) { b(); } else if (c) { d(); } else { e(); }', []],
        ['if (a) if (b) c(); else d();', ['1:20 lint warning: the else statement could be matched with one of ' +
            'multiple if statements (use curly braces to indicate intent)']],
        ['b = a++ + 1;\na++;\nfor (i = 0, j = 0; i < 3; i++, j--) {}', ['1:5 lint warning: increment (++) and ' +
            'decrement (--) operators used as part of greater statement']],
        ['x: for (;;) { break x; }', ['1:1 lint warning: use of label']],
        ['a = void 0;', ['1:5 lint warning: use of the void type may be unnecessary (void is always undefined)']],
        ['with (a) {}', ['1:1 lint warning: with statement hides undeclared variables; use temporary variable instead']],
        ['parseInt(s);\nparseInt(s, 10);', ['1:1 lint warning: parseInt missing radix parameter']],
        ['if (a = b) {}\nwhile ((m = r())) {}', ['1:5 warning: test for equality (==) mistyped as assignment (=)?']],
        ['var a = ;', ['1:9 SyntaxError: Unexpected token']],
        ['import x from "y";\nx()', ['2:4 lint warning: missing semicolon']],
    ];
    for (const [source, expected] of cases)
        assert.deepStrictEqual(findings(source), expected, source);
});

test('functions that do not always return a value', () => {
    const cases = [
        ['function f(x) { if (x) { return 1; } }', ['1:38 warning: function f does not always return a value']],
        ['var g = function () { if (a) { return 1; } return; };', ['1:52 warning: function g does not always ' +
            'return a value']],
        ['function h(x) { if (x) { return 1; } throw x; }', []],
        ['function k(x) { switch (x) { case 1: return 1; default: return 2; } }', []],
        ['function l(x) { switch (x) { case 1: break; default: return 2; } }', ['1:66 warning: function l does not ' +
            'always return a value']],
        ['function m() { for (;;) { if (a) { return 1; } } }', []],
        ['function n() { return a.map(function () { return 1; }); }', []],
        ['function o() { if (a) { return; } b(); }', []],
    ];
    for (const [source, expected] of cases)
        assert.deepStrictEqual(findings(source), expected, source);
});

test('HTML: the scripts without src at their places in the page', () => {
    const page = '<p>\n<script src="a.js"> x(); </script><script src="b.js"></script>\n' +
        '<!-- <script>bad(</script> -->\n<script type="text/template">{{ x }}</script>' +
        '<SCRIPT type="text/javascript">a = 1\n  b = 2;</SCRIPT>\n<script type="module">import y from "z"</script>';
    assert.deepStrictEqual(findings(page), [
        '2:1 html error: script tag should be empty if a src attribute is specified',
        '4:82 lint warning: missing semicolon',
        '6:40 lint warning: missing semicolon',
    ]);
    assert.deepStrictEqual(findings('  <p>no scripts'), []);
});

test('the report: format, file listing, summary and unreadable files', () => {
    const file = tempFile('t.js', '\ufeffx = 1\nswitch (x) { case 1: break; }\nvar a = ;\n');
    const missing = path.join(path.dirname(file), 'missing.js');
    const format = '__FILE__(__LINE__:__COL__):__ERROR_PREFIX__: __ERROR_MSG__';
    let result = run(['-nologo', '-nofilelisting', '-nocontext', '-output-format', format, '--process', file]);
    assert.strictEqual(result.status, 0);
    assert.strictEqual(result.out, `${file}(1:6):lint warning: missing semicolon\n` +
        `${file}(3:9):SyntaxError: Unexpected token\n1 error(s), 1 warning(s)\n`);
    result = run(['-output-format', format, '-process', missing]);
    assert.match(result.out, /^JavaScript Lint .*\nmissing\.js\n/);
    assert.ok(result.out.endsWith(`${missing}(0): can't open file\n1 error(s), 0 warning(s)\n`));
    assert.strictEqual(run(['-bogus']).status, 2);
});

test('UTF-16 files are read by their byte-order mark', () => {
    const text = Buffer.from('\ufeffvar \u00e9 = 1;;', 'utf16le');
    const file = tempFile('u.js', text);
    const result = run(['-nologo', '-nofilelisting', '-output-format', '__LINE__:__COL__ __ERROR_MSG__', '-process', file]);
    assert.strictEqual(result.out, '1:11 empty statement or extra semicolon\n0 error(s), 1 warning(s)\n');
});

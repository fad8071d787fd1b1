'use strict';

const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const jshint = require('../jshint/wrapper.js');
const jslint = require('../jslint/wrapper.js');

function run(wrapper, argv) {
    let out = '';
    let err = '';
    const status = wrapper.main(argv, (s) => { out += s; }, (s) => { err += s; });
    return {status, out, err};
}

function script(content) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'wrapper-')), 't.js');
    fs.writeFileSync(file, content);
    return file;
}

const kFormat = '--format=error, line {l}, char {c}:{m}';

test('JSHint: findings in the format, unused locals and implied globals after them', () => {
    const file = script('\ufeffvar a = 1;;\nfunction f() { var q = 2; z = 3; }\n\tb = "\u00e9";;');
    assert.deepStrictEqual(run(jshint, [kFormat, '--browser=true', '--indent=1', file]), {status: 0, err: '', out:
        'error, line 1, char 11:Unnecessary semicolon.\n' +
        'error, line 3, char 10:Unnecessary semicolon.\n' +
        'comment, line 2, char 20:unused variable: q\n' +
        'comment, line 2, char 27:implied global: z\n' +
        'comment, line 3, char 2:implied global: b\n'});
    assert.deepStrictEqual(run(jshint, [kFormat, script('var x = 1;')]), {status: 0, out: '', err: ''});
    // The place of an implied global is its first use as a whole name, not inside a longer one.
    assert.deepStrictEqual(run(jshint, [kFormat, script('var zz = 1; zz += z$ + z;\n')]).out,
        'comment, line 1, char 19:implied global: z$\ncomment, line 1, char 24:implied global: z\n');
    // Options as JSHint takes them: numbers, booleans and text.
    assert.match(run(jshint, ['--maxlen=5', '--undef', '--quotmark=double', file]).out,
        /line 1, char 11:Unnecessary semicolon\.\n.*Line is too long\./);
});

test('JSHint: the newest edition the engine asks for, and a directive of the script that contradicts it', () => {
    // The engine's default edition: the features of ES2020 pass with it and not with the edition before.
    const modern = script('const x = [1, 2].map((v) => v * 2);\nconst y = x?.[0] ?? 0n;\nexport { y };\n');
    assert.deepStrictEqual(run(jshint, [kFormat, '--esversion=11', '--module', modern]), {status: 0, out: '', err: ''});
    assert.match(run(jshint, [kFormat, '--esversion=10', '--module', modern]).out, /only available in ES11/);
    // The script's own esnext directive wins over the command line's edition instead of stopping JSHint.
    const esnext = script('/* jshint esnext: true */\nvar f = (v) => v;\nf(1);\n');
    assert.deepStrictEqual(run(jshint, [kFormat, '--esversion=11', esnext]), {status: 0, out: '', err: ''});
    assert.deepStrictEqual(run(jshint, [kFormat, '--esversion=5', esnext]), {status: 0, out: '', err: ''});
});

test('JSHint and JSLint: failures on standard error', () => {
    for (const wrapper of [jshint, jslint]) {
        const result = run(wrapper, ['/nonexistent/t.js']);
        assert.deepStrictEqual([result.status, result.out, result.err], [1, '', 'Error: Cannot read file /nonexistent/t.js\n']);
        assert.strictEqual(run(wrapper, []).err, 'Error: Expected one file to check\n');
    }
    for (const edition of ['../../x', 'nonesuch', '/etc/passwd'])
        assert.deepStrictEqual(run(jslint, [`--edition=${edition}`, script('var x;')]),
            {status: 1, out: '', err: `Error: Unknown JSLint edition ${edition}\n`});
});

test('JSLint: the edition, warnings counted from 1, an early stop and a clean file', () => {
    const loop = script('var i;\nfor (i = 0; i < 3; i++) {\n    document.write("x");\n}');
    assert.strictEqual(run(jslint, ['--browser=true', '--fudge=true', loop]).out,
        'comment:JSLint edition 2018-11-28\n' +
        'error line 2 char 1: Unexpected \'for\'.\n' +
        'error line 2 char 21: Expected \'+= 1\' and instead saw \'++\'.\n');
    assert.strictEqual(run(jslint, ['--edition=2014-07-08', '--browser=true', loop]).out,
        'comment:JSLint edition 2014-07-08\n' +
        'error line 2 char 21: Unexpected \'++\'.\n' +
        'error line 3 char 5: document.write can be a form of eval.\n');
    assert.strictEqual(run(jslint, [script('var x = ;')]).out,
        'comment:JSLint edition 2018-11-28\nerror line 1 char 9: Unexpected \';\'.\nerror:JSLint was unable to finish.\n');
    assert.match(run(jslint, ['--edition=2014-07-08', script('var x = ;')]).out,
        /Stopping\. \(\d+% scanned\)\.\nerror:JSLint was unable to finish\.\n$/);
    assert.strictEqual(run(jslint, [script('var x = 1;')]).out, 'comment:JSLint edition 2018-11-28\ncomment:No warnings.\n');
});

// Runs JSHint over one file. Options are "--name=value" words; "--format=" is the template of
// each finding's line ({l} line, {c} character, {m} message). After JSHint's findings come the
// unused names that are not globals of the script and the implied globals. A clean file gives no
// line; failures go to standard error as "Error: ..." lines.
'use strict';

const {readCommandLine} = require('../options.js');

const kDefaultFormat = 'error, line {l}, char {c}:{m}';

function main(argv, out, err) {
    const {options, source, status} = readCommandLine(argv, err);
    if (status !== undefined)
        return status;
    const format = typeof options.format === 'string' ? options.format : kDefaultFormat;
    delete options.format;
    let JSHINT;
    try {
        JSHINT = require('jshint').JSHINT;
    } catch (e) {
        err(`Error: Cannot load JSHint: ${e.message}\n`);
        return 1;
    }
    try {
        JSHINT(source, options, {});
        // An edition that the script's own directive (esnext, es3, es5) contradicts gives way to
        // the directive, as any other option of the command line does.
        const first = JSHINT.errors[0];
        if (options.esversion !== undefined && first && first.code === 'E059') {
            delete options.esversion;
            JSHINT(source, options, {});
        }
    } catch (e) {
        err(`Error: ${e.message}\n`);
        return 1;
    }
    for (const error of JSHINT.errors) {
        if (error)
            out(format.replace(/\{l\}/g, String(error.line)).replace(/\{c\}/g, String(error.character))
                .replace(/\{m\}/g, error.reason) + '\n');
    }
    const data = JSHINT.data();
    const globals = new Set(data.globals || []);
    for (const unused of data.unused || [])
        if (!globals.has(unused.name))
            out(`comment, line ${unused.line}, char ${unused.character}:unused variable: ${unused.name}\n`);
    const lines = source.replace(/^\ufeff/, '').split(/\r\n|\r|\n/);
    for (const implied of data.implieds || []) {
        const line = implied.line[0];
        const character = firstUse(lines[line - 1], implied.name);
        out(`comment, line ${line}${character ? `, char ${character}` : ''}:implied global: ${implied.name}\n`);
    }
    return 0;
}

// JSHint gives the lines of an implied global, not its place: its first use as a whole name on
// the first of them (1-based, as JSHint counts characters), or 0 when it cannot be found there.
function firstUse(line, name) {
    if (line === undefined)
        return 0;
    const escaped = name.replace(/[$]/g, '\\$&');
    const use = new RegExp(`(^|[^\\p{ID_Continue}$\\u200c\\u200d])${escaped}(?![\\p{ID_Continue}$\\u200c\\u200d])`, 'u').exec(line);
    return use ? use.index + use[1].length + 1 : 0;
}

module.exports = {main};

if (require.main === module)
    process.exitCode = main(process.argv.slice(2), (s) => process.stdout.write(s), (s) => process.stderr.write(s));

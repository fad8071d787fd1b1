// Runs JSLint over one file. Options are "--name=value" words; "--edition=" chooses one of the
// editions that come with the jslint package (2018-11-28 when none is given). Prints the edition,
// one line per warning with 1-based line and character, whether JSLint stopped early, and
// "No warnings." for a clean file; failures go to standard error as "Error: ..." lines.
'use strict';

const fs = require('fs');
const path = require('path');
const {readCommandLine} = require('../options.js');

const kDefaultEdition = '2018-11-28';

// Only the editions the package holds: an edition names a file, never a path of its own.
function loadEdition(edition) {
    if (!/^[A-Za-z0-9][A-Za-z0-9-]*$/.test(edition))
        return null;
    const folder = path.dirname(require.resolve('jslint/lib/nodelint.js'));
    if (!fs.existsSync(path.join(folder, `jslint-${edition}.js`)))
        return null;
    return require('jslint/lib/nodelint.js').load(edition);
}

function main(argv, out, err) {
    const {options, source, status} = readCommandLine(argv, err);
    if (status !== undefined)
        return status;
    const edition = options.edition === undefined ? kDefaultEdition : String(options.edition);
    delete options.edition;
    let JSLINT;
    try {
        JSLINT = loadEdition(edition);
    } catch (e) {
        err(`Error: Cannot load JSLint: ${e.message}\n`);
        return 1;
    }
    if (!JSLINT) {
        err(`Error: Unknown JSLint edition ${edition}\n`);
        return 1;
    }
    JSLINT(source, options);
    const data = JSLINT.data();
    out(`comment:JSLint edition ${JSLINT.edition}\n`);
    // The editions from 2015 on give warnings counted from 0; the older ones errors counted from 1.
    const counted = Array.isArray(data.warnings) ? data.warnings : JSLINT.errors || [];
    const base = Array.isArray(data.warnings) ? 1 : 0;
    let stopped = Array.isArray(data.warnings) ? data.stop === true : false;
    let warned = false;
    for (const warning of counted) {
        if (!warning) {
            stopped = true;
            continue;
        }
        warned = true;
        const character = Array.isArray(data.warnings) ? warning.column : warning.character;
        out(`error line ${warning.line + base} char ${character + base}: ${warning.message || warning.reason}\n`);
    }
    if (stopped)
        out('error:JSLint was unable to finish.\n');
    else if (!warned)
        out('comment:No warnings.\n');
    return 0;
}

module.exports = {main};

if (require.main === module)
    process.exitCode = main(process.argv.slice(2), (s) => process.stdout.write(s), (s) => process.stderr.write(s));

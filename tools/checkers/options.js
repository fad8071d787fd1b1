// The command line of the linter wrappers: "--name=value" words, where true and false are
// booleans, numbers are numbers and anything else is text, a bare "--name" being true; and one
// file, read as UTF-8 without a byte-order mark.
'use strict';

const fs = require('fs');

function optionValue(text) {
    if (text === 'true' || text === 'false')
        return text === 'true';
    if (/^-?\d+(\.\d+)?$/.test(text))
        return Number(text);
    return text;
}

// {options, source}, or {status} after saying on err what is wrong.
function readCommandLine(argv, err) {
    const options = {};
    const files = [];
    for (const word of argv) {
        const match = /^--([^=]+)(?:=([\s\S]*))?$/.exec(word);
        if (!match)
            files.push(word);
        else
            options[match[1]] = match[2] === undefined ? true : optionValue(match[2]);
    }
    if (files.length !== 1) {
        err('Error: Expected one file to check\n');
        return {status: 2};
    }
    let source;
    try {
        source = fs.readFileSync(files[0], 'utf8');
    } catch (e) {
        err(`Error: Cannot read file ${files[0]}\n`);
        return {status: 1};
    }
    return {options, source: source.charCodeAt(0) === 0xFEFF ? source.slice(1) : source};
}

module.exports = {readCommandLine};

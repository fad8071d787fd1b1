#!/usr/bin/env node
// JavaScript Lint: reads JavaScript files (or the scripts of HTML pages) with acorn and prints one
// line per finding in the -output-format given, then the count of errors and warnings.
'use strict';

const fs = require('fs');
const path = require('path');

// From the source tree, or from bin/ of a build whose share/vantrel holds the packages.
const acorn = require(require.resolve('acorn', {paths: [__dirname, path.join(__dirname, '..', 'share', 'vantrel')]}));

const kDefaultFormat = '__FILE__(__LINE__): __ERROR_PREFIX__: __ERROR_MSG__';

const kLint = 'lint warning';
const kWarning = 'warning';
const kHtmlError = 'html error';
const kSyntaxError = 'SyntaxError';

const text = {
    missingSemicolon: 'missing semicolon',
    emptyStatement: 'empty statement or extra semicolon',
    comparison: 'comparisons against null, 0, true, false, or an empty string allowing implicit type conversion ' +
        '(use === or !==)',
    noDefault: 'missing default case in switch statement',
    label: 'use of label',
    braces: 'block statements containing block statements should use curly braces to resolve ambiguity',
    danglingElse: 'the else statement could be matched with one of multiple if statements (use curly braces to ' +
        'indicate intent)',
    increment: 'increment (++) and decrement (--) operators used as part of greater statement',
    voidType: 'use of the void type may be unnecessary (void is always undefined)',
    withStatement: 'with statement hides undeclared variables; use temporary variable instead',
    radix: 'parseInt missing radix parameter',
    assignmentTest: 'test for equality (==) mistyped as assignment (=)?',
    srcWithContent: 'script tag should be empty if a src attribute is specified',
};

const kCompound = new Set(['IfStatement', 'ForStatement', 'ForInStatement', 'ForOfStatement', 'WhileStatement',
    'DoWhileStatement', 'SwitchStatement', 'TryStatement', 'WithStatement', 'LabeledStatement']);
const kLoops = new Set(['ForStatement', 'ForInStatement', 'ForOfStatement', 'WhileStatement', 'DoWhileStatement']);
const kFunctions = new Set(['FunctionDeclaration', 'FunctionExpression', 'ArrowFunctionExpression']);
const kJavaScriptTypes = new Set(['', 'module', 'application/ecmascript', 'application/javascript',
    'application/x-ecmascript', 'application/x-javascript', 'text/ecmascript', 'text/javascript',
    'text/javascript1.0', 'text/javascript1.1', 'text/javascript1.2', 'text/javascript1.3', 'text/javascript1.4',
    'text/javascript1.5', 'text/jscript', 'text/livescript', 'text/x-ecmascript', 'text/x-javascript']);
const kLineBreak = /\r\n?|\n|\u2028|\u2029/g;

function isNode(value) {
    return value !== null && typeof value === 'object' && typeof value.type === 'string';
}

// Calls visit(node, parent) for every node below root, parents first.
function walk(root, visit) {
    const stack = [[root, null]];
    while (stack.length > 0) {
        const [node, parent] = stack.pop();
        visit(node, parent);
        const children = [];
        for (const key of Object.keys(node)) {
            const value = node[key];
            if (Array.isArray(value))
                value.forEach((item) => { if (isNode(item)) children.push(item); });
            else if (isNode(value) && key !== 'loc')
                children.push(value);
        }
        for (let i = children.length - 1; i >= 0; --i)
            stack.push([children[i], node]);
    }
}

// The nodes below root that belong to its own function (not to functions defined inside it).
function ownNodes(root, visit) {
    const stack = [root];
    while (stack.length > 0) {
        const node = stack.pop();
        visit(node);
        for (const key of Object.keys(node)) {
            const value = node[key];
            const items = Array.isArray(value) ? value : [value];
            for (const item of items)
                if (isNode(item) && !kFunctions.has(item.type))
                    stack.push(item);
        }
    }
}

function isInfiniteLoop(node) {
    if (node.type === 'ForStatement')
        return node.test === null || (node.test.type === 'Literal' && node.test.value === true);
    return (node.type === 'WhileStatement' || node.type === 'DoWhileStatement') &&
        node.test.type === 'Literal' && node.test.value === true;
}

// Whether a break inside node (not in a nested loop, switch or function) leaves it.
function breaksOut(node) {
    let found = false;
    const search = (n, nested) => {
        if (found || !isNode(n) || kFunctions.has(n.type))
            return;
        if (n.type === 'BreakStatement' && (n.label || !nested)) {
            found = true;
            return;
        }
        const inner = nested || kLoops.has(n.type) || n.type === 'SwitchStatement';
        for (const key of Object.keys(n)) {
            const value = n[key];
            (Array.isArray(value) ? value : [value]).forEach((item) => search(item, inner));
        }
    };
    const body = node.type === 'SwitchStatement' ? node.cases : [node.body];
    body.forEach((item) => search(item, false));
    return found;
}

// Whether the statement always ends in a return or a throw.
function exits(node) {
    if (!node)
        return false;
    switch (node.type) {
    case 'ReturnStatement':
    case 'ThrowStatement':
        return true;
    case 'BlockStatement':
        return node.body.some(exits);
    case 'IfStatement':
        return exits(node.consequent) && exits(node.alternate);
    case 'TryStatement':
        return exits(node.finalizer) || (exits(node.block) && (!node.handler || exits(node.handler.body)));
    case 'LabeledStatement':
        return exits(node.body);
    case 'SwitchStatement': {
        // Cases fall through to the last one, which must exit; a break leaves the switch.
        const last = node.cases[node.cases.length - 1];
        return node.cases.some((c) => c.test === null) && !breaksOut(node) && last.consequent.some(exits);
    }
    case 'DoWhileStatement':
        return (exits(node.body) || isInfiniteLoop(node)) && !breaksOut(node);
    case 'ForStatement':
    case 'WhileStatement':
        return isInfiniteLoop(node) && !breaksOut(node);
    default:
        return false;
    }
}

function functionName(node, parent) {
    if (node.id)
        return node.id.name;
    if (parent) {
        const named = parent.type === 'VariableDeclarator' ? parent.id
            : parent.type === 'AssignmentExpression' ? parent.left
                : parent.type === 'Property' || parent.type === 'MethodDefinition' ||
                  parent.type === 'PropertyDefinition' ? parent.key : null;
        if (named && named.type === 'Identifier')
            return named.name;
        if (named && named.type === 'MemberExpression' && named.property.type === 'Identifier')
            return named.property.name;
    }
    return 'anonymous';
}

// A parenthesised assignment in a test says that it is meant: "if ((a = b))".
function doublyParenthesised(source, node) {
    let i = node.start - 1;
    let parens = 0;
    for (; i >= 0 && parens < 2; --i) {
        const c = source[i];
        if (c === '(')
            ++parens;
        else if (!/\s/.test(c))
            break;
    }
    return parens >= 2;
}

function isLooseComparand(node) {
    return node.type === 'Literal' && !node.regex &&
        (node.value === null || node.value === 0 || node.value === true || node.value === false || node.value === '');
}

// The findings of one script: {offset, prefix, message}, offsets into source.
function lintSource(source, sourceType) {
    const findings = [];
    const add = (offset, prefix, message) => findings.push({offset, prefix, message});
    const inserted = [];
    let ast;
    try {
        ast = acorn.parse(source, {
            ecmaVersion: 'latest',
            sourceType,
            allowHashBang: true,
            onInsertedSemicolon: (offset) => inserted.push(offset),
        });
    } catch (e) {
        if (!(e instanceof SyntaxError) || typeof e.pos !== 'number')
            throw e;
        // A plain file that turns out to be a module is read again as one.
        if (sourceType === 'script' && /sourceType: module/.test(e.message))
            return lintSource(source, 'module');
        inserted.forEach((offset) => add(offset, kLint, text.missingSemicolon));
        add(e.pos, kSyntaxError, e.message.replace(/ \(\d+:\d+\)$/, ''));
        return findings;
    }
    inserted.forEach((offset) => add(offset, kLint, text.missingSemicolon));

    const testOf = new Set(['IfStatement', 'WhileStatement', 'DoWhileStatement', 'ForStatement',
        'ConditionalExpression']);
    const checkBody = (body) => {
        if (body && kCompound.has(body.type))
            add(body.start, kLint, text.braces);
    };
    const parentOf = new Map();
    walk(ast, (node, parent) => {
        parentOf.set(node, parent);
        switch (node.type) {
        case 'EmptyStatement':
            add(node.start, kLint, text.emptyStatement);
            break;
        case 'BinaryExpression':
            if ((node.operator === '==' || node.operator === '!=') &&
                (isLooseComparand(node.left) || isLooseComparand(node.right)))
                add(source.indexOf(node.operator, node.left.end), kLint, text.comparison);
            break;
        case 'SwitchStatement':
            if (!node.cases.some((c) => c.test === null))
                add(node.start, kLint, text.noDefault);
            break;
        case 'LabeledStatement':
            add(node.start, kLint, text.label);
            break;
        case 'IfStatement': {
            const inner = node.consequent;
            if (inner.type === 'IfStatement' && inner.alternate && !node.alternate)
                add(source.lastIndexOf('else', inner.alternate.start), kLint, text.danglingElse);
            else
                checkBody(inner);
            if (node.alternate && node.alternate.type !== 'IfStatement')
                checkBody(node.alternate);
            break;
        }
        case 'UpdateExpression': {
            // On its own: a statement, a for loop's init or update, or a sequence that is one.
            const statement = parent.type === 'SequenceExpression' ? parentOf.get(parent) : parent;
            const holder = parent.type === 'SequenceExpression' ? parent : node;
            const alone = statement.type === 'ExpressionStatement' ||
                (statement.type === 'ForStatement' && (statement.update === holder || statement.init === holder));
            if (!alone)
                add(node.start, kLint, text.increment);
            break;
        }
        case 'UnaryExpression':
            if (node.operator === 'void')
                add(node.start, kLint, text.voidType);
            break;
        case 'WithStatement':
            add(node.start, kLint, text.withStatement);
            break;
        case 'CallExpression': {
            const callee = node.callee;
            const isParseInt = (callee.type === 'Identifier' && callee.name === 'parseInt') ||
                (callee.type === 'MemberExpression' && !callee.computed && callee.property.name === 'parseInt' &&
                 callee.object.type === 'Identifier' && callee.object.name === 'Number');
            if (isParseInt && node.arguments.length === 1)
                add(node.start, kLint, text.radix);
            break;
        }
        case 'AssignmentExpression':
            if (node.operator === '=' && parent && testOf.has(parent.type) && parent.test === node &&
                !doublyParenthesised(source, node))
                add(node.start, kWarning, text.assignmentTest);
            break;
        default:
            break;
        }
        if (kLoops.has(node.type))
            checkBody(node.body);
        if (kFunctions.has(node.type) && node.body.type === 'BlockStatement') {
            let withValue = false;
            let bare = false;
            ownNodes(node.body, (n) => {
                if (n.type === 'ReturnStatement') {
                    if (n.argument)
                        withValue = true;
                    else
                        bare = true;
                }
            });
            if (withValue && (bare || !exits(node.body)))
                add(node.body.end - 1, kWarning, `function ${functionName(node, parent)} does not always return a value`);
        }
    });
    return findings;
}

function attributesOf(tag) {
    const attributes = new Map();
    const pattern = /([^\s"'>\/=]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))?/g;
    let match;
    while ((match = pattern.exec(tag)) !== null) {
        const value = match[2] ?? match[3] ?? match[4] ?? '';
        if (!attributes.has(match[1].toLowerCase()))
            attributes.set(match[1].toLowerCase(), value);
    }
    return attributes;
}

// The script elements of an HTML page: the start tag's offset, its attributes and the content's
// span. Comments are passed over.
function scriptsOfHtml(html) {
    const scripts = [];
    const lower = html.toLowerCase();
    let at = 0;
    while ((at = lower.indexOf('<', at)) >= 0) {
        if (lower.startsWith('<!--', at)) {
            const end = lower.indexOf('-->', at + 4);
            at = end < 0 ? html.length : end + 3;
            continue;
        }
        if (!/^<script[\s>\/]/.test(lower.slice(at, at + 8))) {
            ++at;
            continue;
        }
        const tagEnd = lower.indexOf('>', at);
        if (tagEnd < 0)
            break;
        const contentStart = tagEnd + 1;
        let contentEnd = lower.indexOf('</script', contentStart);
        if (contentEnd < 0)
            contentEnd = html.length;
        scripts.push({tagStart: at, attributes: attributesOf(html.slice(at + 7, tagEnd)), contentStart, contentEnd});
        at = contentEnd;
    }
    return scripts;
}

// Findings of a file's text with 1-based lines and columns.
function lint(source) {
    const lineStarts = [0];
    kLineBreak.lastIndex = 0;
    for (let m; (m = kLineBreak.exec(source)) !== null;)
        lineStarts.push(m.index + m[0].length);
    const place = (offset) => {
        let low = 0;
        let high = lineStarts.length - 1;
        while (low < high) {
            const middle = (low + high + 1) >> 1;
            if (lineStarts[middle] <= offset)
                low = middle;
            else
                high = middle - 1;
        }
        return {line: low + 1, column: offset - lineStarts[low] + 1};
    };
    const found = [];
    const keep = (offset, finding) => found.push({...place(offset), prefix: finding.prefix, message: finding.message});
    if (source.trimStart().startsWith('<')) {
        for (const script of scriptsOfHtml(source)) {
            const content = source.slice(script.contentStart, script.contentEnd);
            if (script.attributes.has('src')) {
                if (content.trim() !== '')
                    keep(script.tagStart, {prefix: kHtmlError, message: text.srcWithContent});
                continue;
            }
            const type = (script.attributes.get('type') || '').trim().toLowerCase();
            if (!kJavaScriptTypes.has(type))
                continue;
            for (const finding of lintSource(content, type === 'module' ? 'module' : 'script'))
                keep(script.contentStart + finding.offset, finding);
        }
    } else {
        lintSource(source, 'script').forEach((finding) => keep(finding.offset, finding));
    }
    return found.sort((a, b) => a.line - b.line || a.column - b.column);
}

function decode(bytes) {
    if (bytes[0] === 0xFF && bytes[1] === 0xFE)
        return bytes.subarray(2).toString('utf16le');
    if (bytes[0] === 0xFE && bytes[1] === 0xFF) {
        const swapped = Buffer.from(bytes.subarray(2));
        swapped.swap16();
        return swapped.toString('utf16le');
    }
    const textOf = bytes.toString('utf8');
    return textOf.charCodeAt(0) === 0xFEFF ? textOf.slice(1) : textOf;
}

function isError(prefix) {
    return prefix === kSyntaxError || prefix === kHtmlError;
}

// Runs the program on its arguments; returns the exit status.
function main(argv, out, err) {
    let logo = true;
    let fileListing = true;
    let format = kDefaultFormat;
    const files = [];
    for (let i = 0; i < argv.length; ++i) {
        const option = argv[i].replace(/^--/, '-');
        if (option === '-nologo')
            logo = false;
        else if (option === '-nofilelisting')
            fileListing = false;
        else if (option === '-nocontext' || option === '-context')
            continue;
        else if ((option === '-output-format' || option === '-process') && i + 1 < argv.length)
            option === '-output-format' ? format = argv[++i] : files.push(argv[++i]);
        else {
            err(`Error: unknown option ${argv[i]}\n`);
            return 2;
        }
    }
    if (logo)
        out(`JavaScript Lint (acorn ${acorn.version})\n`);
    let errors = 0;
    let warnings = 0;
    for (const file of files) {
        if (fileListing)
            out(`${path.basename(file)}\n`);
        let bytes;
        try {
            bytes = fs.readFileSync(file);
        } catch (e) {
            out(`${file}(0): can't open file\n`);
            ++errors;
            continue;
        }
        for (const finding of lint(decode(bytes))) {
            isError(finding.prefix) ? ++errors : ++warnings;
            out(format.replace(/__FILE__/g, file).replace(/__LINE__/g, String(finding.line))
                .replace(/__COL__/g, String(finding.column)).replace(/__ERROR_PREFIX__/g, finding.prefix)
                .replace(/__ERROR_MSG__/g, finding.message) + '\n');
        }
    }
    out(`${errors} error(s), ${warnings} warning(s)\n`);
    return 0;
}

module.exports = {lint, main};

if (require.main === module)
    process.exitCode = main(process.argv.slice(2), (s) => process.stdout.write(s), (s) => process.stderr.write(s));

#!/usr/bin/python3
# Writes data/config/generated/legacy-elements.txt and legacy-attributes.txt: the rules of the
# HTML 4.01 and XHTML 1.x document types, read from their DTDs as Debian's w3c-sgml-lib ships them;
# and versions-elements.txt and versions-attributes.txt: the engine's checks of the elements,
# attributes and values of newer HTML versions (those of the HTML lists that no DTD here defines)
# and of what strict, XHTML 1.1 and XHTML Basic document types forbid (runProgram 512 and 1024).
# Where one of those checks reports a name for a document type, the legacy rules leave it to it.
#
#   apt-get install w3c-sgml-lib python3-lxml
#   scripts/gen/dtdModels.py
#
# The output is committed; the build never runs this.
#
# Sources. lxml reads the XML DTDs (XHTML 1.0 Strict, Transitional and Frameset, XHTML 1.1): their
# element content models and attribute declarations. The SGML DTDs of HTML 4.01 are read by the
# small reader below, for what only they say: the attribute lists of HTML 4.01 (which differ from
# XHTML 1.0 in a few names) and the exclusions ("-(A)" in "a" and the like). HTML 4.01's content
# models are those of its XHTML 1.0 counterpart; the SGML inclusions (+(INS|DEL) in "body",
# +(%head.misc;) in "head") are already part of the XHTML models. Omitted tags are not taken: the
# parser closes elements as HTML does, for every document type alike.
#
# Every rule is a program of the element or attribute, guarded by a test of the document-type word
# (getValueInt(22)), so that it holds only for the document types whose DTD says so.
import os
import re
import subprocess
import sys

from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
CONFIG = os.path.join(ROOT, 'data', 'config')
DTD_ROOT = '/usr/share/xml/w3c-sgml-lib/schema/dtd'

XML_DTDS = {
    'X10S': 'REC-xhtml1-20020801/xhtml1-strict.dtd',
    'X10T': 'REC-xhtml1-20020801/xhtml1-transitional.dtd',
    'X10F': 'REC-xhtml1-20020801/xhtml1-frameset.dtd',
    'X11': 'REC-xhtml11-20101123/xhtml11.dtd',
}
SGML_DTDS = {
    'H4S': ('REC-html401-19991224/strict.dtd', {}),
    'H4T': ('REC-html401-19991224/loose.dtd', {}),
    'H4F': ('REC-html401-19991224/loose.dtd', {'HTML.Frameset': 'INCLUDE'}),
}
# Entities that stand for a quoted default value where the reader below would lose the quotes.
SGML_PRESET = {
    'HTML.Version': '"HTML 4.01"',
}
FRAMESET_DTD = 'REC-html401-19991224/frameset.dtd'
# The XHTML 1.0 DTD whose content models an HTML 4.01 DTD shares.
MODEL_OF = {'H4S': 'X10S', 'H4T': 'X10T', 'H4F': 'X10F'}
FAMILIES = ['H4S', 'H4T', 'H4F', 'X10S', 'X10T', 'X10F', 'X11']

# Message ids of these rules.
ID_NO_ELEMENT = 2026121460
ID_MODEL = 2026121461  # and 2026121462 for a missing child
ID_REQUIRED = 2026121463
ID_NO_ATTRIBUTE = 2026121464
ID_VALUE = 2026121465
ID_EXCLUDED = 2026121466

# Elements whose content other checks of the configuration already judge for these document
# types: block-only content of the strict types (runProgram 30, with text by runProgram 1) and
# the document's frame ("html", "head"), whose start and end tags HTML may leave out. The parser
# reads "noframes" as text.
MODEL_HANDLED_ELSEWHERE = {'html', 'head', 'body', 'blockquote', 'form', 'noscript', 'map', 'noframes'}
# Lists that hold "li" elements next to other content are judged by runProgram 81; their model is
# checked only when they hold no "li" element at all.
LISTS_HANDLED_ELSEWHERE = {'ul', 'ol'}
# Forms and labels inside their own kind are reported for every document type (runProgram 8192).
EXCLUSION_HANDLED_ELSEWHERE = {('form', 'form'), ('label', 'label')}
# WAI-ARIA attributes come with their own category and DTD; they are not judged here.
ATTRIBUTE_GROUPS_LEFT_OUT = {'(ARIA attributes)'}

# ---- What the engine's own checks report

# runProgram 512 reports these elements in strict HTML 4.0/4.01 documents whose DOCTYPE says
# "strict" (bit 0x2 of the document-type word; HTML 4.01 Strict may be declared without it) and in
# XHTML 1.0 Strict ones, and every element that XHTML 1.1 lacks in XHTML 1.1 documents.
STRICT_NOT_ALLOWED_ELEMENTS = {
    'applet', 'basefont', 'bgsound', 'blink', 'center', 'comment', 'dir', 'embed', 'font', 'frame', 'frameset',
    'iframe', 'ilayer', 'isindex', 'keygen', 'layer', 'listing', 'marquee', 'menu', 'multicol', 'nextid', 'nobr',
    'noembed', 'noframes', 'nolayer', 'plaintext', 's', 'server', 'sound', 'spacer', 'strike', 'u', 'wbr',
    'window', 'wml', 'xmp',
}
# runProgram 1024's table: the attributes it lists for an element in XHTML 1.1 (X11), strict HTML 4
# with the strict bit (H4S) and XHTML 1.0 Strict (X10S) documents.
_BODY = ('align alink background bgcolor bgproperties credit height leftmargin marginheight marginwidth nowrap '
         'instructions link logo scroll text topmargin vlink width')
_CELL = 'background bgcolor bordercolor bordercolorlight bordercolordark height nowrap width'
_ROW = 'background bgcolor bordercolor bordercolorlight bordercolordark'
_TABLE = 'align bgcolor bordercolor bordercolorlight bordercolordark height hspace vspace'
STRICT_NOT_ALLOWED_ATTRIBUTES = {
    # element: (X11, H4S, X10S)
    'a': ('name target', 'target', 'target'),
    'applet': ('align name hspace vspace', 'align hspace vspace', 'align hspace vspace'),
    'area': ('target',) * 3, 'base': ('target',) * 3, 'body': (_BODY,) * 3, 'caption': ('align valign',) * 3,
    'div': ('align',) * 3, 'dl': ('compact',) * 3,
    'form': ('name target', 'target', 'name target'),
    'frame': ('name', '', ''),
    'h1': ('align',) * 3, 'h2': ('align',) * 3, 'h3': ('align',) * 3, 'h4': ('align',) * 3,
    'h5': ('align',) * 3, 'h6': ('align',) * 3,
    'hr': ('align color noshade size width',) * 3, 'html': ('scroll',) * 3,
    'iframe': ('name', '', ''),
    'img': ('align border name hspace vspace', 'align border hspace vspace', 'align border name hspace vspace'),
    'legend': ('align',) * 3, 'li': ('type value',) * 3, 'link': ('target',) * 3,
    'map': ('name', '', ''),
    'object': ('align border hspace vspace',) * 3, 'ol': ('compact start type',) * 3, 'p': ('align',) * 3,
    'pre': ('width',) * 3, 'script': ('language',) * 3, 'table': (_TABLE,) * 3, 'td': (_CELL,) * 3,
    'th': (_CELL,) * 3, 'tr': (_ROW,) * 3, 'ul': ('compact type',) * 3,
}
# The document-type test that runProgram 512 and 1024 need beyond the family's own in H4S.
STRICT_BIT_ABSENT = '((getValueInt(22) & 2) == 0)'


def reported_by_1024(element, attribute, family):
    lists = STRICT_NOT_ALLOWED_ATTRIBUTES.get(element)
    index = {'X11': 0, 'H4S': 1, 'X10S': 2}.get(family)
    return bool(lists and index is not None and attribute in lists[index].split())


# Newer HTML versions: the elements, attributes and values of the HTML lists that no DTD here
# defines are HTML5's (runProgram 62, 63 and 65) unless these hand lists place them later: HTML 5.1
# (W3C Recommendation of 1 November 2016: 68, 69, 96), HTML 5.2 (W3C Recommendation of 14 December
# 2017: 113, 110, 111) and HTML 5.3 (W3C Working Draft of 18 October 2018: 118, 119, 116).
CHECKS_BY_LEVEL = {'5': (62, 63, 65), '5.1': (68, 69, 96), '5.2': (113, 110, 111), '5.3': (118, 119, 116)}
NEWER_ELEMENTS = {
    'details': '5.1',
    'summary': '5.1',
    'picture': '5.1',
    'dialog': '5.2',
}
NEWER_ATTRIBUTES = {
    'srcset': '5.1',          # img
    'sizes': '5.1',           # img (link sizes is HTML5's, below)
    'allowfullscreen': '5.1',  # iframe
    'minlength': '5.1',       # input, textarea
    'nonce': '5.2',           # script, style
    'autocapitalize': '5.3',  # global
    'decoding': '5.3',        # img
    'integrity': '5.3',       # link, script
    'is': '5.3',              # global
    'ping': '5.3',            # a, area
    'capture': '5.3',         # input
}
# Pairs that stay HTML5's although their attribute is listed above.
HTML5_PAIRS = {('link', 'sizes')}
# No value of an enumerated attribute is later than HTML5 here. Input types are judged by
# checkStringEx 27, which runs 65 and 96 itself; the DTDs' lists only accept them.
VALUES_CHECKED_ELSEWHERE = {('input', 'type')}


def level_of_attribute(element, attribute):
    if (element, attribute) in HTML5_PAIRS:
        return '5'
    return NEWER_ATTRIBUTES.get(attribute, '5')


# ---- The document-type test

def variant_test(variants):
    v = frozenset(variants)
    return {
        frozenset('STF'): None,
        frozenset('S'): '((getValueInt(22) & 12) == 0)',
        frozenset('T'): '((getValueInt(22) & 4) != 0)',
        frozenset('F'): '((getValueInt(22) & 8) != 0)',
        frozenset('TF'): '((getValueInt(22) & 12) != 0)',
        frozenset('ST'): '((getValueInt(22) & 8) == 0)',
        frozenset('SF'): '((getValueInt(22) & 4) == 0)',
    }[v]


def family_test(families):
    """The rule-language test that holds in documents of exactly these DTDs.

    HTML 4.0x sets bit 0x10 of the word, XHTML 1.0 0x80, XHTML 1.1 0x40; Transitional 0x4 and
    Frameset 0x8. HTML 4.01 Strict may be declared without the word "strict" (its public
    identifier has none), so strict is "neither transitional nor frameset"."""
    fams = set(families)
    by_version = {}
    for version, mask in (('H4', 16), ('X10', 128)):
        variants = ''.join(v for v in 'STF' if version + v in fams)
        if variants:
            by_version.setdefault(variants, 0)
            by_version[variants] |= mask
    terms = []
    x11_left = 'X11' in fams
    for variants, mask in sorted(by_version.items(), key=lambda item: -item[1]):
        if x11_left and 'S' in variants:
            mask |= 64
            x11_left = False
        test = variant_test(variants)
        term = '((getValueInt(22) & %d) != 0)' % mask
        terms.append(term + (' && ' + test if test else ''))
    if x11_left:
        terms.append('((getValueInt(22) & 64) != 0)')
    if len(terms) == 1:
        return terms[0]
    return ' || '.join('(' + t + ')' for t in terms)


# ---- The XML DTDs

def content_info(node):
    """(allowed element names, can be empty, has text)."""
    names, text = set(), False

    def walk(n):
        nonlocal text
        if n is None:
            return
        if n.type == 'element':
            names.add(n.name.lower())
        elif n.type == 'pcdata':
            text = True
        else:
            walk(n.left)
            walk(n.right)

    def nullable(n):
        if n is None or n.occur in ('opt', 'mult') or n.type == 'pcdata':
            return True
        if n.type == 'element':
            return False
        if n.type == 'seq':
            return nullable(n.left) and nullable(n.right)
        return nullable(n.left) or nullable(n.right)

    walk(node)
    return names, nullable(node), text


def read_xml_dtd(path):
    dtd = etree.DTD(path)
    elements = {}
    for decl in dtd.iterelements():
        if decl.prefix:
            continue
        names, can_be_empty, text = content_info(decl.content)
        attributes = {}
        for a in decl.iterattributes():
            if a.prefix or a.name == 'xmlns':
                continue
            values = list(a.values()) if a.type == 'enumeration' else None
            attributes[a.name.lower()] = (a.default == 'required', values)
        elements[decl.name.lower()] = {
            'kind': decl.type, 'children': names, 'can_be_empty': can_be_empty, 'text': text,
            'attributes': attributes, 'excluded': set(),
        }
    return elements


# ---- The SGML DTDs of HTML 4.01: entities, marked sections, element and attribute declarations

def read_sgml_dtd(path, preset):
    with open(path, encoding='latin-1') as f:
        text = f.read()
    entities = dict(preset, **SGML_PRESET)
    declarations = []
    pos = 0
    marked = []  # stack of "keep this section" flags

    def expand(s):
        for _ in range(20):
            new = re.sub(r'%([A-Za-z][A-Za-z0-9.\-]*);?', lambda m: entities.get(m.group(1), m.group(0)), s)
            if new == s:
                break
            s = new
        return s

    while pos < len(text):
        if text.startswith('<!--', pos):
            pos = text.index('-->', pos) + 3
        elif text.startswith('<![', pos):
            end = text.index('[', pos + 3)
            keyword = expand(text[pos + 3:end]).strip().upper()
            marked.append(keyword != 'IGNORE')
            if keyword == 'IGNORE':
                # An ignored section ends at its "]]>" (they do not nest in these DTDs).
                pos = text.index(']]>', end) + 3
                marked.pop()
            else:
                pos = end + 1
        elif text.startswith(']]>', pos):
            marked.pop()
            pos += 3
        elif text.startswith('<!', pos):
            # A declaration; comments "-- ... --" inside it may hold ">".
            i, body = pos + 2, []
            while text[i] != '>':
                if text.startswith('--', i):
                    i = text.index('--', i + 2) + 2
                    continue
                if text[i] == '"':
                    j = text.index('"', i + 1)
                    body.append(text[i:j + 1])
                    i = j + 1
                    continue
                body.append(text[i])
                i += 1
            pos = i + 1
            decl = ''.join(body)
            m = re.match(r'ENTITY\s+%\s+(\S+)\s+"([^"]*)"', decl, re.S)
            if m:
                entities.setdefault(m.group(1), m.group(2))
            elif re.match(r'(ELEMENT|ATTLIST)\s', decl):
                declarations.append(decl)
        else:
            pos += 1

    elements = {}

    def names_of(group):
        return [n.lower() for n in re.findall(r'[A-Za-z][A-Za-z0-9]*', group)]

    for decl in declarations:
        # Entity texts may hold comments of their own.
        decl = ' '.join(re.sub(r'--.*?--', ' ', expand(decl), flags=re.S).split())
        if decl.startswith('ELEMENT'):
            m = re.match(r'ELEMENT (\([^)]*\)|\S+) ', decl)
            for name in names_of(m.group(1)):
                excluded = set()
                for group in re.findall(r' -\(([^)]*)\)', decl[m.end():]):
                    excluded |= set(names_of(group))
                elements.setdefault(name, {'attributes': {}, 'excluded': set()})['excluded'] = excluded
        else:
            m = re.match(r'ATTLIST (\([^)]*\)|\S+) ', decl)
            rest = decl[m.end():]
            attributes = {}
            tokens = re.findall(r'\([^)]*\)|"[^"]*"|\S+', rest)
            i = 0
            while i + 2 < len(tokens):
                name, declared, default = tokens[i], tokens[i + 1], tokens[i + 2]
                i += 3
                if default == '#FIXED':
                    i += 1
                values = names_of(declared) if declared.startswith('(') else None
                attributes[name.lower()] = (default == '#REQUIRED', values)
            for element in names_of(m.group(1)):
                elements.setdefault(element, {'attributes': {}, 'excluded': set()})['attributes'].update(attributes)
    return elements


def read_dtds():
    dtds = {}
    for key, rel in XML_DTDS.items():
        dtds[key] = read_xml_dtd(os.path.join(DTD_ROOT, rel))
    for key, (rel, preset) in SGML_DTDS.items():
        sgml = read_sgml_dtd(os.path.join(DTD_ROOT, rel), preset)
        model = dtds[MODEL_OF[key]]
        merged = {}
        for name, decl in sgml.items():
            base = model.get(name, {'kind': 'mixed', 'children': set(), 'can_be_empty': True, 'text': True})
            merged[name] = dict(base, attributes=decl['attributes'], excluded=decl['excluded'])
        dtds[key] = merged
    return dtds


# ---- What the configuration already says of HTML elements

def config_records(path):
    """(section line, record tokens) of one configuration source file."""
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    records, current = [], None
    for line in lines:
        if line[:1] in (' ', '\t'):
            if current is not None:
                current[1] += ' ' + line.strip()
            continue
        if current is not None:
            records.append(current)
        current = [None, line] if line.strip() else None
    if current is not None:
        records.append(current)
    section = None
    out = []
    for _, text in records:
        tokens = tokenize(text)
        if not tokens:
            continue
        if tokens[0].startswith('['):
            section = [t.strip('[]') for t in tokens]
            continue
        out.append((section, tokens))
    return out


def tokenize(text):
    tokens, word, quoted, i = [], '', False, 0
    has = False
    while i < len(text):
        c = text[i]
        if quoted:
            if c == '\\' and i + 1 < len(text):
                word += text[i + 1]
                i += 2
                continue
            if c == '"':
                quoted = False
            else:
                word += c
        elif c == '"':
            quoted, has = True, True
        elif c == '#':
            break
        elif c.isspace():
            if word.endswith('=') or word.endswith(','):
                pass
            elif word or has:
                tokens.append(word)
                word, has = '', False
        else:
            word += c
        i += 1
    if word or has:
        tokens.append(word)
    return tokens


class Config:
    """What the configuration says of HTML elements: their attributes (their own and their
    category's global group, expanded), the (element, attribute) pairs marked required or
    obsolete, the obsolete elements, and the literal values each attribute allows."""

    def __init__(self):
        self.elements = {}
        self.required = set()
        self.obsolete_elements = set()
        self.obsolete_pairs = set()
        self.obsolete_attributes = set()
        # attribute: {element or None (any element): [values]}
        self.values = {}

    def is_obsolete(self, element, attribute):
        return (element in self.obsolete_elements or (element, attribute) in self.obsolete_pairs or
                attribute in self.obsolete_attributes)

    def literal_values(self, element, attribute):
        records = self.values.get(attribute, {})
        values = records.get(element, records.get(None, []))
        return [v for v in values if v and not v.startswith('(')]


def read_config():
    files = sorted(f for f in os.listdir(os.path.join(CONFIG, 'generated')) if f.startswith('html-'))
    paths = [os.path.join(CONFIG, 'generated', f) for f in files]
    paths += [os.path.join(CONFIG, f) for f in sorted(os.listdir(CONFIG))
              if f.endswith('.txt') and not f.startswith('legacy-')]
    config = Config()
    elements, groups = {}, {}
    for path in paths:
        for section, tokens in config_records(path):
            if section is None:
                continue
            if section[0] == 'group':
                key = section[1]
                groups.setdefault(key, set()).add(tokens[0])
                continue
            if section != ['html']:
                continue
            kind = os.path.basename(path)
            fields = dict(t.split('=', 1) for t in tokens[1:] if '=' in t)
            flags = set(t for t in tokens[1:] if '=' not in t)
            if kind.endswith('elements.txt'):
                element = elements.setdefault(tokens[0], set())
                if 'attributes' in fields:
                    element.update(fields['attributes'].split(','))
                if 'obsolete' in flags:
                    config.obsolete_elements.add(tokens[0])
            elif kind.endswith('attributes.txt'):
                targets = fields['for'].split(',') if 'for' in fields else [None]
                for element in targets:
                    if 'required' in flags:
                        config.required.add((element, tokens[0]))
                    if 'obsolete' in flags:
                        if element is None:
                            config.obsolete_attributes.add(tokens[0])
                        else:
                            config.obsolete_pairs.add((element, tokens[0]))
                    if 'values' in fields:
                        config.values.setdefault(tokens[0], {}).setdefault(element, fields['values'].split(','))

    def expand(names, seen=()):
        out = set()
        for n in names:
            if n.startswith('('):
                if n not in seen and n not in ATTRIBUTE_GROUPS_LEFT_OUT:
                    out |= expand(groups.get(n, set()), seen + (n,))
            elif ':' not in n and n != 'xmlns':
                out.add(n)
        return out

    globals_ = expand({'(HTML global attributes)'})
    config.elements = {name: expand(attrs) | globals_ for name, attrs in elements.items()}
    return config


# ---- Rules

def grouped(per_family):
    """{value: [families]} for the families that have a value (None means no rule)."""
    out = {}
    for family in FAMILIES:
        value = per_family.get(family)
        if value is not None:
            out.setdefault(value, []).append(family)
    return out


def quote(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def guarded(families, body, extra=None):
    test = family_test(families)
    if extra:
        test = '(%s) && %s' % (test, extra)
    return 'if (%s) { %s }' % (test, body)


def exclusions(dtds, config):
    """{inner element: {families: outer elements}}: the elements that may not stand inside others at
    any depth (SGML exclusions). They hold for XHTML 1.x as well (XHTML 1.0, appendix B), whose DTDs
    cannot state them."""
    per_pair = {}
    for h4, x10 in MODEL_OF.items():
        for outer, decl in dtds[h4].items():
            for inner in decl['excluded']:
                if inner in config and (outer, inner) not in EXCLUSION_HANDLED_ELSEWHERE:
                    fams = per_pair.setdefault((inner, outer), set())
                    fams |= {h4, x10} | ({'X11'} if x10 == 'X10S' else set())
    out = {}
    for (inner, outer), fams in per_pair.items():
        key = tuple(f for f in FAMILIES if f in fams)
        out.setdefault(inner, {}).setdefault(key, set()).add(outer)
    return out


class Newer:
    """The features of the HTML lists that no DTD here defines, by level ('5', '5.1', ...):
    elements, (element, attribute) pairs, and the values of enumerated attributes, by pair."""

    def __init__(self, dtds, config):
        in_some_dtd = lambda e: any(e in dtds[f] for f in FAMILIES)
        self.elements = {e: NEWER_ELEMENTS.get(e, '5') for e in config.elements
                         if e not in config.obsolete_elements and not in_some_dtd(e)}
        self.pairs = {}
        self.values = {}
        for e, attributes in config.elements.items():
            if e in config.obsolete_elements or not in_some_dtd(e):
                continue
            for a in attributes:
                if config.is_obsolete(e, a):
                    continue
                declared = [dtds[f][e]['attributes'][a] for f in FAMILIES if e in dtds[f] and a in dtds[f][e]['attributes']]
                if not declared:
                    self.pairs[(e, a)] = level_of_attribute(e, a)
                    continue
                enumerations = [vals for _, vals in declared if vals and len(vals) > 1]
                if enumerations:
                    known = {v.lower() for vals in enumerations for v in vals}
                    new = [v for v in config.literal_values(e, a) if v.lower() not in known]
                    if new:
                        self.values[(e, a)] = tuple(new)


def element_rules(dtds, config, newer):
    required_marks = config.required
    config = config.elements
    start, end = {}, {}

    def add(table, element, families, body, extra=None):
        table.setdefault(element, []).append(guarded(families, body, extra))

    for inner, outers in sorted(exclusions(dtds, config).items()):
        for families, names in sorted(outers.items()):
            add(start, inner, list(families),
                "$legacyexcluder = isInRangeEx(0, %s); if ($legacyexcluder != '') { MessageEx(13, %d, MSG_ERROR, "
                "'In ' + getValueString(15) + ' document, the \"' + getTagName() + '\" element cannot be used at any "
                "depth inside \"' + $legacyexcluder + '\" elements.'); }"
                % (', '.join(quote(n) for n in sorted(names)), ID_EXCLUDED))

    for element in sorted(config):
        present = {f: element in dtds[f] for f in FAMILIES}
        absent = [f for f in FAMILIES if not present[f]]
        if absent and element not in newer.elements:
            # runProgram 512 speaks for every element XHTML 1.1 lacks, and for the strict types'
            # legacy elements (in HTML 4.01 Strict when the DOCTYPE says "strict").
            strict = element in STRICT_NOT_ALLOWED_ELEMENTS
            left = [f for f in absent if f != 'X11' and not (strict and f in ('H4S', 'X10S'))]
            body = ("MessageEx(13, %d, MSG_ERROR, 'In ' + getValueString(15) + ' document, the \"' + getTagName() + "
                    "'\" element cannot be used: this document type does not define it.');" % ID_NO_ELEMENT)
            if left:
                add(start, element, left, body)
            if strict and 'H4S' in absent:
                add(start, element, ['H4S'], body, STRICT_BIT_ABSENT)

        # Content models of element content (no text), checked on the closed element.
        if element not in MODEL_HANDLED_ELSEWHERE or element == 'html':
            models = {}
            for f in FAMILIES:
                decl = dtds[f].get(element)
                # Of the document's frame, only the frameset types' own model: "frameset" in place of "body".
                if element == 'html' and decl and 'frameset' not in decl['children']:
                    continue
                if decl and decl['kind'] == 'element' and decl['children']:
                    models[f] = (tuple(sorted(decl['children'])), decl['can_be_empty'])
            for (children, can_be_empty), families in grouped(models).items():
                flags = 9 if can_be_empty else 11
                names = ', '.join(quote(c) for c in children)
                check = 'checkTagContents(1, %d, %d, %s, %s);' % (flags, ID_MODEL, quote(element), names)
                if element in LISTS_HANDLED_ELSEWHERE:
                    check = "if (getNumChildElements('li') == 0) { %s }" % check
                add(end, element, families, check)

        # Required attributes.
        needed = {}
        for f in FAMILIES:
            decl = dtds[f].get(element)
            if decl:
                req = tuple(sorted(a for a, (r, _) in decl['attributes'].items()
                                   if r and (element, a) not in required_marks))
                needed[f] = req or None
        for req, families in grouped(needed).items():
            add(start, element, families,
                'requireAllAttributes(9, %d, %s);' % (ID_REQUIRED, ', '.join(quote(a) for a in req)))
    return start, end


def tag_test(names, among, variable='$legacytag'):
    """The test that the current tag (lower-cased into the variable) is one of names, written as the
    shorter of "one of names" and "none of the other elements of among"."""
    names, others = sorted(names), sorted(set(among) - set(names))
    if not others:
        return None
    if len(names) <= len(others):
        return '(%s)' % ' || '.join("(%s == '%s')" % (variable, n) for n in names)
    return '(%s)' % ' && '.join("(%s != '%s')" % (variable, n) for n in others)


def attribute_rules(dtds, config, newer):
    """{attribute name: [(families, program)]}: the attributes a document type does not define on an
    element, and the values of its enumerations. They run as the attribute's own program, only
    where the attribute is used. The features of newer HTML versions and what runProgram 1024
    reports are left to those checks."""
    config = config.elements
    rules = {}
    names = sorted({a for attrs in config.values() for a in attrs})
    for a in names:
        holders = sorted(e for e in config if a in config[e])
        per_family = {}
        for f in FAMILIES:
            present = [e for e in holders if e in dtds[f]]
            checks = []
            off = [e for e in present if a not in dtds[f][e]['attributes'] and (e, a) not in newer.pairs]
            # runProgram 1024 speaks in XHTML 1.1 and XHTML 1.0 Strict, and in HTML 4.01 Strict when
            # the DOCTYPE says "strict".
            off = [e for e in off if f not in ('X11', 'X10S') or not reported_by_1024(e, a, f)]
            strict_only = [e for e in off if reported_by_1024(e, a, f)]
            off = [e for e in off if e not in strict_only]
            body = ("MessageEx(13, %d, MSG_ERROR, 'In ' + getValueString(15) + ' document, the \"%s\" "
                    "attribute cannot be used on the \"' + getTagName() + '\" element: this document type "
                    "does not define it.');" % (ID_NO_ATTRIBUTE, a))
            if off:
                test = tag_test(off, present)
                checks.append('if %s { %s }' % (test, body) if test else body)
            if strict_only:
                test = tag_test(strict_only, present)
                checks.append('if %s { %s }' % (STRICT_BIT_ABSENT, 'if %s { %s }' % (test, body) if test else body))
            enumerated = {}
            for e in present:
                vals = dtds[f][e]['attributes'].get(a, (False, None))[1]
                if vals and len(vals) > 1:
                    enumerated.setdefault(tuple(vals) + newer.values.get((e, a), ()), set()).add(e)
            for vals, elements in sorted(enumerated.items(), key=lambda item: sorted(item[1])):
                test = tag_test(elements, present)
                body = 'checkAttributeValue(1, %d, -1, %s);' % (ID_VALUE, ', '.join(quote(v) for v in (a,) + vals))
                checks.append('if %s { %s }' % (test, body) if test else body)
            per_family[f] = ' '.join(checks) or None
        for program, families in grouped(per_family).items():
            rules.setdefault(a, []).append((families, program))
    return rules


def write_attributes(path, rules):
    out = versions() + [
        '# Do not edit: the attributes that a document type of HTML 4.01 or XHTML 1.x does not define on an',
        '# element, and the values of its enumerations, checked where the attribute is used.',
        '',
        '[html]',
    ]
    for a in sorted(rules):
        uses_tag = any('$legacytag' in program for _, program in rules[a])
        inner = ' '.join(guarded(families, program) for families, program in rules[a])
        program = ("$legacytag = getTagName(); $legacytag.toLower(); " if uses_tag else '') + inner
        out.append('%s program=%s' % (a, quote(joined([program]))))
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


def versions():
    package = subprocess.run(['dpkg-query', '-W', '-f=${Version}', 'w3c-sgml-lib'], capture_output=True,
                             text=True).stdout.strip() or 'unknown'
    lines = ['# Generated by scripts/gen/dtdModels.py from Debian w3c-sgml-lib %s (W3C document licence):' % package]
    for rel in list(XML_DTDS.values()) + sorted({rel for rel, _ in SGML_DTDS.values()}) + [FRAMESET_DTD]:
        with open(os.path.join(DTD_ROOT, rel), encoding='latin-1') as f:
            head = f.read(6000)
        public = re.search(r'PUBLIC\s+"([^"]+)"', head)
        revision = re.search(r'\$(?:Revision|Id|Date):[^$]*\$', head)
        lines.append('#   %s: %s, %s' % (rel, public.group(1) if public else '?',
                                         revision.group(0) if revision else 'no revision mark'))
    lines += [
        '# HTML 4.01 Frameset is loose.dtd read with %HTML.Frameset; set to INCLUDE, as frameset.dtd does.',
        '# Taken from the SGML DTDs: the attribute lists of HTML 4.01 and the exclusions (-(A) in "a", the',
        '# exclusions of "pre", "button", "dir" and "menu"; a form or label in its own kind is reported by',
        '# runProgram 8192), which hold for XHTML 1.x as well. The',
        '# content models of HTML 4.01 are those of XHTML 1.0; its inclusions (+(INS|DEL) in "body",',
        '# +(%head.misc;) in "head") are part of those models already; omitted tags are not taken.',
        '# Left out: models that allow text next to elements (the content checks can only list allowed',
        '# child elements, never text; runProgram 2, 29 and 30 judge inline and block content), the order',
        '# of children within a model, the models of ' + ', '.join('"%s"' % n for n in sorted(MODEL_HANDLED_ELSEWHERE)),
        '# (judged by other checks, or read as text; of "html" only the frameset types\' is checked),',
        '# attributes with a namespace prefix and the WAI-ARIA attributes.',
    ]
    return lines


def joined(programs):
    """One program of an element's rules: a document of none of these types pays one test."""
    everywhere = family_test(FAMILIES)
    inner = [p[len('if (%s) { ' % everywhere):-2] if p.startswith('if (%s) { ' % everywhere) else p
             for p in programs]
    return 'if (%s) { %s }' % (everywhere, ' '.join(inner))


def write_elements(path, start, end):
    out = versions() + [
        '# Do not edit: the rules of HTML 4.01 Strict, Transitional and Frameset, XHTML 1.0 Strict,',
        '# Transitional and Frameset and XHTML 1.1 that differ from HTML5, each run only in documents of',
        '# the DTDs that state it (the test of getValueInt(22) in front of it).',
        '',
        '[html]',
    ]
    for name in sorted(set(start) | set(end)):
        if name in start:
            out.append('%s start-program=%s' % (name, quote(joined(start[name]))))
        if name in end:
            out.append('%s end-program=%s' % (name, quote(joined(end[name]))))
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


def versions_header(what):
    return versions() + [
        '# Do not edit: %s' % what[0],
    ] + ['# ' + line for line in what[1:]] + ['', '[html]']


def write_versions_elements(path, config, newer):
    """runProgram 512 on every HTML element (and 1024 on those of its table); the elements of newer
    HTML versions run their level's check instead, which runs 512 first."""
    out = versions_header([
        'the engine\'s checks of HTML elements by document type: elements that the declared type does',
        'not allow (runProgram 512), attributes that strict and XHTML 1.1 types do not allow (1024), and the',
        'elements of HTML5, 5.1, 5.2 and 5.3 that no DTD above defines (62, 68, 113 and 118).',
    ])
    for element in sorted(config.elements):
        if element in newer.elements:
            checks = [CHECKS_BY_LEVEL[newer.elements[element]][0]]
        else:
            checks = [512] + ([1024] if element in STRICT_NOT_ALLOWED_ATTRIBUTES else [])
        out.append('%s start-program=%s' % (element, quote('runProgram(%s);' % ', '.join(map(str, checks)))))
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


def write_versions_attributes(path, config, newer):
    """The attributes of HTML5, 5.1, 5.2 and 5.3 that no DTD above defines on their element, and the
    values of enumerated attributes that none defines, each with its level's check."""
    out = versions_header([
        'the attributes of HTML5, 5.1, 5.2 and 5.3 that no DTD above defines on their element',
        '(runProgram 63, 69, 110 and 119), and the values of enumerated attributes that none defines',
        '(runProgram 65; input types are checkStringEx 27\'s).',
    ])
    variable = '$versiontag'
    by_attribute = {}
    for (e, a), level in newer.pairs.items():
        by_attribute.setdefault(a, {}).setdefault(('attribute', level), []).append(e)
    for (e, a), values in newer.values.items():
        if (e, a) not in VALUES_CHECKED_ELSEWHERE:
            by_attribute.setdefault(a, {}).setdefault(('value', values), []).append(e)
    for a in sorted(by_attribute):
        holders = sorted(e for e in config.elements if a in config.elements[e])
        checks = []
        for (kind, what), elements in sorted(by_attribute[a].items(), key=lambda item: (item[0][0], str(item[0][1]))):
            test = tag_test(elements, holders, variable)
            if kind == 'attribute':
                condition, check = test, 'runProgram(%d);' % CHECKS_BY_LEVEL[what][1]
            else:
                match = 'matchNoCase(getAttValue(getValueInt(21)), %s)' % ', '.join("'%s'" % v for v in what)
                condition, check = ('(%s && %s)' % (test, match) if test else '(%s)' % match), 'runProgram(65);'
            checks.append('if %s { %s }' % (condition, check) if condition else check)
        program = ' '.join(checks)
        if variable in program:
            program = '%s = getTagName(); %s.toLower(); %s' % (variable, variable, program)
        out.append('%s program=%s' % (a, quote(program)))
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out) + '\n')


def main():
    dtds = read_dtds()
    config = read_config()
    newer = Newer(dtds, config)
    start, end = element_rules(dtds, config, newer)
    write_elements(os.path.join(CONFIG, 'generated', 'legacy-elements.txt'), start, end)
    write_attributes(os.path.join(CONFIG, 'generated', 'legacy-attributes.txt'), attribute_rules(dtds, config, newer))
    write_versions_elements(os.path.join(CONFIG, 'generated', 'versions-elements.txt'), config, newer)
    write_versions_attributes(os.path.join(CONFIG, 'generated', 'versions-attributes.txt'), config, newer)
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Writes a style sheet of about SIZE megabytes: rule sets of varied selectors and declarations, the
odd @media block, comment and "!important", all of it valid CSS. The same size always gives the
same sheet.

  bench/gen_css.py SIZE_MB OUTPUT
"""
import random
import sys

ELEMENTS = ["div", "p", "a", "ul", "li", "span", "h1", "h2", "table", "td", "input", "button", "nav", "section"]
PSEUDO = [":hover", ":focus", ":first-child", ":not(.x)", "::before", "::after", ":nth-child(2n+1)"]
PROPERTIES = [
    ("color", ["red", "#333", "rgb(10, 20, 30)", "rgba(0, 0, 0, .5)", "inherit"]),
    ("margin", ["0", "0 auto", "1rem 2rem", "-4px 0 0"]),
    ("padding", ["0", ".5em 1em", "10px"]),
    ("font", ["12px/1.5 \"Open Sans\", sans-serif", "bold 1em serif"]),
    ("background", ["url(\"img/bg.png\") no-repeat 0 0", "linear-gradient(to right, #fff 0%, #000 100%)", "none"]),
    ("display", ["block", "flex", "inline-block", "none", "grid"]),
    ("width", ["100%", "calc(100% - 2rem)", "auto", "320px"]),
    ("border", ["1px solid #ccc", "0", "2px dashed rgba(0,0,0,.1)"]),
    ("transition", ["opacity .15s linear", "all .2s ease-in-out"]),
    ("-webkit-box-shadow", ["0 1px 2px rgba(0,0,0,.05)"]),
    ("z-index", ["1", "1000"]),
]


def selector(rng):
    parts = []
    for _ in range(rng.randint(1, 3)):
        compound = rng.choice(ELEMENTS) if rng.random() < 0.5 else ""
        compound += "".join("." + rng.choice("abcdefgh") + str(rng.randint(0, 99)) for _ in range(rng.randint(0, 2)))
        if rng.random() < 0.2:
            compound += "[data-" + rng.choice("xyz") + "=\"" + str(rng.randint(0, 9)) + "\"]"
        if rng.random() < 0.25:
            compound += rng.choice(PSEUDO)
        parts.append(compound or "*")
    return rng.choice([" ", " > ", " + ", " "]).join(parts)


def rule(rng, indent=""):
    group = ", ".join(selector(rng) for _ in range(rng.randint(1, 3)))
    lines = [f"{indent}{group} {{"]
    for _ in range(rng.randint(1, 6)):
        name, values = rng.choice(PROPERTIES)
        value = rng.choice(values)
        if rng.random() < 0.02:
            value += " !important"
        lines.append(f"{indent}  {name}: {value};")
    lines.append(f"{indent}}}")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    target = float(sys.argv[1]) * 1e6
    rng = random.Random(20260101)
    size = 0
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        while size < target:
            if rng.random() < 0.05:
                block = "@media (min-width: 768px) {\n" + "".join(rule(rng, "  ") for _ in range(3)) + "}\n"
            elif rng.random() < 0.05:
                block = "/* Section " + str(rng.randint(0, 10000)) + " */\n"
            else:
                block = rule(rng)
            out.write(block)
            size += len(block.encode("utf-8"))


if __name__ == "__main__":
    main()

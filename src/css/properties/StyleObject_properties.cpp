// The property ids: a fixed number for every CSS property, descriptor and proprietary property
// name the checker knows. The per-property checks and the property reference switch on these
// numbers, so they never change; the properties of today that came later have the numbers from
// 669 on. Ids 178, 280 and 477 are given to no name.
#include "css/parser/StyleObject.h"

#include "core/CharClass.h"

#include <algorithm>
#include <array>

namespace vtl {

namespace {

struct PropertyId {
    std::u16string_view name;
    int32_t id;
};

// The names are packed by hand, several a line; the formatter would give each a line of its own.
// clang-format off
// Sorted by name (lower case) for the binary search.
constexpr PropertyId kPropertyIds[] = {
    {u"accelerator", 1}, {u"accent-color", 669}, {u"additive-symbols", 2}, {u"align-content", 3}, {u"align-items", 4},
    {u"align-self", 6}, {u"alignment-baseline", 5}, {u"all", 7}, {u"anchor-name", 792}, {u"anchor-point", 8},
    {u"anchor-scope", 793}, {u"animation", 9}, {u"animation-composition", 670}, {u"animation-delay", 10},
    {u"animation-direction", 11}, {u"animation-duration", 12}, {u"animation-fill-mode", 13},
    {u"animation-iteration-count", 14}, {u"animation-name", 15}, {u"animation-play-state", 16},
    {u"animation-range", 794}, {u"animation-range-end", 795}, {u"animation-range-start", 796},
    {u"animation-timeline", 797}, {u"animation-timing-function", 17}, {u"animation-trigger", 671}, {u"app-region", 19},
    {u"appearance", 18}, {u"aspect-ratio", 672}, {u"azimuth", 20}, {u"backdrop-filter", 21},
    {u"backface-visibility", 22}, {u"background", 23}, {u"background-attachment", 24}, {u"background-blend-mode", 25},
    {u"background-clip", 26}, {u"background-color", 27}, {u"background-composite", 28}, {u"background-image", 29},
    {u"background-origin", 30}, {u"background-position", 32}, {u"background-position-x", 33},
    {u"background-position-y", 34}, {u"background-repeat", 35}, {u"background-repeat-x", 36},
    {u"background-repeat-y", 37}, {u"background-size", 38}, {u"baseline-shift", 39}, {u"baseline-source", 673},
    {u"behavior", 40}, {u"binding", 41}, {u"bleed", 42}, {u"block-progression", 43}, {u"block-size", 44},
    {u"bookmark-label", 46}, {u"bookmark-level", 45}, {u"bookmark-state", 47}, {u"border", 48}, {u"border-after", 49},
    {u"border-after-color", 50}, {u"border-after-style", 51}, {u"border-after-width", 52}, {u"border-before", 53},
    {u"border-before-color", 54}, {u"border-before-style", 55}, {u"border-before-width", 56}, {u"border-block", 674},
    {u"border-block-color", 675}, {u"border-block-end", 57}, {u"border-block-end-color", 58},
    {u"border-block-end-style", 59}, {u"border-block-end-width", 60}, {u"border-block-start", 61},
    {u"border-block-start-color", 62}, {u"border-block-start-style", 63}, {u"border-block-start-width", 64},
    {u"border-block-style", 676}, {u"border-block-width", 677}, {u"border-bottom", 65}, {u"border-bottom-color", 66},
    {u"border-bottom-left-radius", 67}, {u"border-bottom-right-radius", 68}, {u"border-bottom-style", 69},
    {u"border-bottom-width", 70}, {u"border-collapse", 71}, {u"border-color", 72}, {u"border-end", 73},
    {u"border-end-color", 74}, {u"border-end-end-radius", 678}, {u"border-end-start-radius", 679},
    {u"border-end-style", 75}, {u"border-end-width", 76}, {u"border-fit", 77}, {u"border-horizontal-spacing", 78},
    {u"border-image", 80}, {u"border-image-outset", 81}, {u"border-image-repeat", 82}, {u"border-image-slice", 83},
    {u"border-image-source", 84}, {u"border-image-width", 85}, {u"border-inline", 680}, {u"border-inline-color", 681},
    {u"border-inline-end", 86}, {u"border-inline-end-color", 87}, {u"border-inline-end-style", 88},
    {u"border-inline-end-width", 89}, {u"border-inline-start", 90}, {u"border-inline-start-color", 91},
    {u"border-inline-start-style", 92}, {u"border-inline-start-width", 93}, {u"border-inline-style", 682},
    {u"border-inline-width", 683}, {u"border-left", 94}, {u"border-left-color", 95}, {u"border-left-style", 96},
    {u"border-left-width", 97}, {u"border-radius", 98}, {u"border-right", 99}, {u"border-right-color", 100},
    {u"border-right-style", 101}, {u"border-right-width", 102}, {u"border-shape", 684}, {u"border-spacing", 103},
    {u"border-start", 104}, {u"border-start-color", 105}, {u"border-start-end-radius", 685},
    {u"border-start-start-radius", 686}, {u"border-start-style", 106}, {u"border-start-width", 107},
    {u"border-style", 108}, {u"border-top", 109}, {u"border-top-color", 110}, {u"border-top-left-radius", 111},
    {u"border-top-right-radius", 112}, {u"border-top-style", 113}, {u"border-top-width", 114},
    {u"border-vertical-spacing", 79}, {u"border-width", 115}, {u"bottom", 116}, {u"box-align", 117},
    {u"box-decoration-break", 125}, {u"box-direction", 118}, {u"box-flex", 119}, {u"box-flex-group", 120},
    {u"box-lines", 121}, {u"box-ordinal-group", 122}, {u"box-orient", 123}, {u"box-pack", 124}, {u"box-reflect", 126},
    {u"box-shadow", 127}, {u"box-sizing", 128}, {u"break-after", 129}, {u"break-before", 130}, {u"break-inside", 131},
    {u"buffered-rendering", 132}, {u"caption-side", 133}, {u"caret", 687}, {u"caret-animation", 688},
    {u"caret-color", 134}, {u"caret-shape", 689}, {u"clear", 135}, {u"clip", 136}, {u"clip-path", 137},
    {u"clip-rule", 138}, {u"color", 139}, {u"color-adjust", 140}, {u"color-correction", 141},
    {u"color-interpolation", 142}, {u"color-interpolation-filters", 143}, {u"color-profile", 144},
    {u"color-rendering", 145}, {u"color-scheme", 690}, {u"column-break-after", 146}, {u"column-break-before", 147},
    {u"column-break-inside", 148}, {u"column-count", 149}, {u"column-fill", 150}, {u"column-gap", 151},
    {u"column-height", 691}, {u"column-rule", 152}, {u"column-rule-color", 153}, {u"column-rule-style", 154},
    {u"column-rule-width", 155}, {u"column-span", 157}, {u"column-width", 158}, {u"column-wrap", 692},
    {u"columns", 156}, {u"contain", 159}, {u"contain-intrinsic-block-size", 693}, {u"contain-intrinsic-height", 694},
    {u"contain-intrinsic-inline-size", 695}, {u"contain-intrinsic-size", 696}, {u"contain-intrinsic-width", 697},
    {u"container", 698}, {u"container-name", 699}, {u"container-type", 700}, {u"content", 160},
    {u"content-visibility", 701}, {u"content-zoom-chaining", 161}, {u"content-zoom-limit", 163},
    {u"content-zoom-limit-max", 164}, {u"content-zoom-limit-min", 165}, {u"content-zoom-snap", 166},
    {u"content-zoom-snap-points", 167}, {u"content-zoom-snap-type", 168}, {u"content-zooming", 162},
    {u"corner-block-end-shape", 702}, {u"corner-block-start-shape", 703}, {u"corner-bottom-left-shape", 704},
    {u"corner-bottom-right-shape", 705}, {u"corner-bottom-shape", 706}, {u"corner-end-end-shape", 707},
    {u"corner-end-start-shape", 708}, {u"corner-inline-end-shape", 709}, {u"corner-inline-start-shape", 710},
    {u"corner-left-shape", 711}, {u"corner-right-shape", 712}, {u"corner-shape", 713}, {u"corner-start-end-shape", 714},
    {u"corner-start-start-shape", 715}, {u"corner-top-left-shape", 716}, {u"corner-top-right-shape", 717},
    {u"corner-top-shape", 718}, {u"counter-increment", 169}, {u"counter-reset", 170}, {u"counter-set", 171},
    {u"cue", 172}, {u"cue-after", 173}, {u"cue-before", 174}, {u"cursor", 175}, {u"cx", 176}, {u"cy", 177}, {u"d", 719},
    {u"direction", 179}, {u"display", 180}, {u"dominant-baseline", 181}, {u"dynamic-range-limit", 720},
    {u"elevation", 182}, {u"empty-cells", 183}, {u"enable-background", 184}, {u"fallback", 185}, {u"field-sizing", 798},
    {u"fill", 186}, {u"fill-opacity", 187}, {u"fill-rule", 188}, {u"filter", 189}, {u"flex", 190}, {u"flex-align", 191},
    {u"flex-basis", 192}, {u"flex-direction", 193}, {u"flex-flow", 194}, {u"flex-grow", 195}, {u"flex-item-align", 196},
    {u"flex-line-count", 721}, {u"flex-line-pack", 197}, {u"flex-negative", 198}, {u"flex-order", 199},
    {u"flex-pack", 200}, {u"flex-positive", 201}, {u"flex-preferred-size", 202}, {u"flex-shrink", 203},
    {u"flex-wrap", 204}, {u"float", 205}, {u"float-edge", 206}, {u"flood-color", 207}, {u"flood-opacity", 208},
    {u"flow-from", 209}, {u"flow-into", 210}, {u"font", 211}, {u"font-display", 212}, {u"font-family", 213},
    {u"font-feature-settings", 214}, {u"font-kerning", 215}, {u"font-language-override", 216},
    {u"font-optical-sizing", 217}, {u"font-palette", 722}, {u"font-size", 218}, {u"font-size-adjust", 219},
    {u"font-size-delta", 220}, {u"font-smooth", 221}, {u"font-smoothing", 222}, {u"font-stretch", 223},
    {u"font-style", 224}, {u"font-synthesis", 225}, {u"font-synthesis-position", 799},
    {u"font-synthesis-small-caps", 723}, {u"font-synthesis-style", 724}, {u"font-synthesis-weight", 725},
    {u"font-variant", 226}, {u"font-variant-alternates", 227}, {u"font-variant-caps", 228},
    {u"font-variant-east-asian", 229}, {u"font-variant-emoji", 726}, {u"font-variant-ligatures", 230},
    {u"font-variant-numeric", 231}, {u"font-variant-position", 232}, {u"font-variation-settings", 233},
    {u"font-weight", 234}, {u"font-width", 800}, {u"footnote-display", 235}, {u"footnote-policy", 236},
    {u"force-broken-image-icon", 237}, {u"forced-color-adjust", 727}, {u"frame-sizing", 728}, {u"gap", 238},
    {u"glyph-orientation-horizontal", 239}, {u"glyph-orientation-vertical", 240}, {u"grid", 241}, {u"grid-area", 242},
    {u"grid-auto-columns", 243}, {u"grid-auto-flow", 244}, {u"grid-auto-rows", 245}, {u"grid-column", 246},
    {u"grid-column-align", 247}, {u"grid-column-end", 248}, {u"grid-column-gap", 249}, {u"grid-column-span", 251},
    {u"grid-column-start", 252}, {u"grid-columns", 250}, {u"grid-gap", 253}, {u"grid-row", 254},
    {u"grid-row-align", 255}, {u"grid-row-end", 256}, {u"grid-row-gap", 257}, {u"grid-row-span", 259},
    {u"grid-row-start", 260}, {u"grid-rows", 258}, {u"grid-template", 261}, {u"grid-template-areas", 262},
    {u"grid-template-columns", 263}, {u"grid-template-rows", 264}, {u"hanging-punctuation", 265}, {u"height", 266},
    {u"high-contrast-adjust", 267}, {u"highlight", 268}, {u"hyphenate-character", 269}, {u"hyphenate-limit-chars", 270},
    {u"hyphenate-limit-lines", 271}, {u"hyphenate-limit-zone", 272}, {u"hyphens", 273}, {u"icon", 274},
    {u"image-orientation", 275}, {u"image-rendering", 276}, {u"image-resolution", 277}, {u"ime-mode", 278},
    {u"initial-letter", 279}, {u"initial-letter-align", 801}, {u"inline-size", 281}, {u"inset", 729},
    {u"inset-block", 730}, {u"inset-block-end", 731}, {u"inset-block-start", 732}, {u"inset-inline", 733},
    {u"inset-inline-end", 734}, {u"inset-inline-start", 735}, {u"interactivity", 736}, {u"interest-delay", 737},
    {u"interest-delay-end", 738}, {u"interest-delay-start", 739}, {u"interpolate-size", 802},
    {u"interpolation-mode", 282}, {u"isolation", 283}, {u"justify-content", 284}, {u"justify-items", 285},
    {u"justify-self", 286}, {u"kerning", 287}, {u"layer-background-color", 288}, {u"layer-background-image", 289},
    {u"layout-flow", 290}, {u"layout-grid", 291}, {u"layout-grid-char", 292}, {u"layout-grid-char-spacing", 293},
    {u"layout-grid-line", 294}, {u"layout-grid-mode", 295}, {u"layout-grid-type", 296}, {u"left", 297},
    {u"letter-spacing", 298}, {u"lighting-color", 299}, {u"line-box-contain", 300}, {u"line-break", 301},
    {u"line-clamp", 302}, {u"line-height", 303}, {u"line-height-step", 304}, {u"link-parameters", 803},
    {u"list-style", 305}, {u"list-style-image", 306}, {u"list-style-position", 307}, {u"list-style-type", 308},
    {u"locale", 309}, {u"logical-height", 310}, {u"logical-width", 311}, {u"margin", 312}, {u"margin-after", 313},
    {u"margin-after-collapse", 314}, {u"margin-before", 315}, {u"margin-before-collapse", 316}, {u"margin-block", 740},
    {u"margin-block-end", 317}, {u"margin-block-start", 318}, {u"margin-bottom", 319}, {u"margin-bottom-collapse", 320},
    {u"margin-collapse", 321}, {u"margin-end", 322}, {u"margin-inline", 741}, {u"margin-inline-end", 323},
    {u"margin-inline-start", 324}, {u"margin-left", 325}, {u"margin-right", 326}, {u"margin-start", 327},
    {u"margin-top", 328}, {u"margin-top-collapse", 329}, {u"margin-trim", 804}, {u"mark", 330}, {u"mark-after", 331},
    {u"mark-before", 332}, {u"marker", 333}, {u"marker-end", 334}, {u"marker-mid", 335}, {u"marker-offset", 336},
    {u"marker-start", 337}, {u"marks", 338}, {u"marquee-direction", 339}, {u"marquee-play-count", 340},
    {u"marquee-speed", 341}, {u"marquee-style", 342}, {u"mask", 343}, {u"mask-border", 344}, {u"mask-border-mode", 345},
    {u"mask-border-outset", 346}, {u"mask-border-repeat", 347}, {u"mask-border-slice", 348},
    {u"mask-border-source", 349}, {u"mask-border-width", 350}, {u"mask-box-image", 351},
    {u"mask-box-image-outset", 352}, {u"mask-box-image-repeat", 353}, {u"mask-box-image-slice", 354},
    {u"mask-box-image-source", 355}, {u"mask-box-image-width", 356}, {u"mask-clip", 357}, {u"mask-composite", 358},
    {u"mask-image", 359}, {u"mask-mode", 360}, {u"mask-origin", 361}, {u"mask-position", 362},
    {u"mask-position-x", 363}, {u"mask-position-y", 364}, {u"mask-repeat", 365}, {u"mask-repeat-x", 366},
    {u"mask-repeat-y", 367}, {u"mask-size", 368}, {u"mask-source-type", 369}, {u"mask-type", 370},
    {u"match-nearest-mail-blockquote-color", 371}, {u"math-depth", 742}, {u"math-shift", 805}, {u"math-style", 743},
    {u"max-block-size", 372}, {u"max-height", 373}, {u"max-inline-size", 374}, {u"max-lines", 806},
    {u"max-logical-height", 375}, {u"max-logical-width", 376}, {u"max-width", 377}, {u"max-zoom", 378},
    {u"min-block-size", 379}, {u"min-height", 380}, {u"min-inline-size", 381}, {u"min-logical-height", 382},
    {u"min-logical-width", 383}, {u"min-width", 384}, {u"min-zoom", 385}, {u"mix-blend-mode", 386}, {u"motion", 387},
    {u"motion-offset", 388}, {u"motion-path", 389}, {u"motion-rotation", 390}, {u"nav-down", 392}, {u"nav-index", 393},
    {u"nav-left", 394}, {u"nav-right", 395}, {u"nav-up", 396}, {u"negative", 397}, {u"object-fit", 398},
    {u"object-position", 399}, {u"object-view-box", 807}, {u"offset", 400}, {u"offset-anchor", 744},
    {u"offset-block-end", 401}, {u"offset-block-start", 402}, {u"offset-distance", 403}, {u"offset-inline-end", 404},
    {u"offset-inline-start", 405}, {u"offset-path", 406}, {u"offset-position", 745}, {u"offset-rotate", 407},
    {u"opacity", 408}, {u"order", 409}, {u"orient", 410}, {u"orientation", 411}, {u"orphans", 412},
    {u"osx-font-smoothing", 413}, {u"outline", 414}, {u"outline-color", 415}, {u"outline-offset", 416},
    {u"outline-radius", 419}, {u"outline-radius-bottomleft", 420}, {u"outline-radius-bottomright", 421},
    {u"outline-radius-topleft", 422}, {u"outline-radius-topright", 423}, {u"outline-style", 417},
    {u"outline-width", 418}, {u"overflow", 424}, {u"overflow-anchor", 425}, {u"overflow-block", 746},
    {u"overflow-clip-margin", 747}, {u"overflow-inline", 748}, {u"overflow-scrolling", 426}, {u"overflow-style", 427},
    {u"overflow-wrap", 428}, {u"overflow-x", 429}, {u"overflow-y", 430}, {u"overlay", 808},
    {u"overscroll-behavior", 749}, {u"overscroll-behavior-block", 750}, {u"overscroll-behavior-inline", 751},
    {u"overscroll-behavior-x", 752}, {u"overscroll-behavior-y", 753}, {u"pad", 431}, {u"padding", 432},
    {u"padding-after", 433}, {u"padding-before", 434}, {u"padding-block", 754}, {u"padding-block-end", 435},
    {u"padding-block-start", 436}, {u"padding-bottom", 437}, {u"padding-end", 438}, {u"padding-inline", 755},
    {u"padding-inline-end", 439}, {u"padding-inline-start", 440}, {u"padding-left", 441}, {u"padding-right", 442},
    {u"padding-start", 443}, {u"padding-top", 444}, {u"page", 445}, {u"page-break-after", 446},
    {u"page-break-before", 447}, {u"page-break-inside", 448}, {u"paint-order", 449}, {u"panose-1", 450},
    {u"path-length", 756}, {u"pause", 451}, {u"pause-after", 452}, {u"pause-before", 453}, {u"pen-action", 454},
    {u"perspective", 455}, {u"perspective-origin", 456}, {u"perspective-origin-x", 457}, {u"perspective-origin-y", 458},
    {u"phonemes", 459}, {u"pitch", 460}, {u"pitch-range", 461}, {u"place-content", 462}, {u"place-items", 463},
    {u"place-self", 757}, {u"play-during", 464}, {u"pointer-events", 465}, {u"position", 466},
    {u"position-anchor", 809}, {u"position-area", 810}, {u"position-try", 811}, {u"position-try-fallbacks", 812},
    {u"position-try-order", 813}, {u"position-visibility", 814}, {u"prefix", 467}, {u"print-color-adjust", 468},
    {u"progress-appearance", 469}, {u"punctuation-trim", 470}, {u"quotes", 471}, {u"r", 472}, {u"range", 475},
    {u"reading-flow", 758}, {u"reading-order", 759}, {u"resize", 476}, {u"rest", 478}, {u"rest-after", 479},
    {u"rest-before", 480}, {u"richness", 481}, {u"right", 482}, {u"rotate", 760}, {u"rotation", 483},
    {u"rotation-point", 484}, {u"row-gap", 485}, {u"rtl-ordering", 486}, {u"ruby-align", 487}, {u"ruby-merge", 488},
    {u"ruby-overhang", 489}, {u"ruby-position", 490}, {u"ruby-span", 491}, {u"rx", 473}, {u"ry", 474}, {u"scale", 761},
    {u"scroll-axis-lock", 762}, {u"scroll-behavior", 502}, {u"scroll-chaining", 503}, {u"scroll-initial-target", 815},
    {u"scroll-limit", 504}, {u"scroll-limit-x-max", 505}, {u"scroll-limit-x-min", 506}, {u"scroll-limit-y-max", 507},
    {u"scroll-limit-y-min", 508}, {u"scroll-margin", 509}, {u"scroll-margin-block", 510},
    {u"scroll-margin-block-end", 511}, {u"scroll-margin-block-start", 512}, {u"scroll-margin-bottom", 513},
    {u"scroll-margin-inline", 514}, {u"scroll-margin-inline-end", 515}, {u"scroll-margin-inline-start", 516},
    {u"scroll-margin-left", 517}, {u"scroll-margin-right", 518}, {u"scroll-margin-top", 519},
    {u"scroll-marker-group", 763}, {u"scroll-padding", 520}, {u"scroll-padding-block", 521},
    {u"scroll-padding-block-end", 522}, {u"scroll-padding-block-start", 523}, {u"scroll-padding-bottom", 524},
    {u"scroll-padding-inline", 525}, {u"scroll-padding-inline-end", 526}, {u"scroll-padding-inline-start", 527},
    {u"scroll-padding-left", 528}, {u"scroll-padding-right", 529}, {u"scroll-padding-top", 530}, {u"scroll-rails", 531},
    {u"scroll-snap-align", 532}, {u"scroll-snap-coordinate", 533}, {u"scroll-snap-destination", 534},
    {u"scroll-snap-points-x", 535}, {u"scroll-snap-points-y", 536}, {u"scroll-snap-stop", 537},
    {u"scroll-snap-type", 538}, {u"scroll-snap-type-x", 539}, {u"scroll-snap-type-y", 540}, {u"scroll-snap-x", 541},
    {u"scroll-snap-y", 542}, {u"scroll-target-group", 764}, {u"scroll-timeline", 816}, {u"scroll-timeline-axis", 817},
    {u"scroll-timeline-name", 818}, {u"scroll-translation", 543}, {u"scrollbar-3dlight-color", 492},
    {u"scrollbar-arrow-color", 493}, {u"scrollbar-base-color", 494}, {u"scrollbar-color", 495},
    {u"scrollbar-darkshadow-color", 496}, {u"scrollbar-face-color", 497}, {u"scrollbar-gutter", 765},
    {u"scrollbar-highlight-color", 498}, {u"scrollbar-shadow-color", 499}, {u"scrollbar-track-color", 500},
    {u"scrollbar-width", 501}, {u"shape-image-threshold", 544}, {u"shape-inside", 545}, {u"shape-margin", 546},
    {u"shape-outside", 547}, {u"shape-rendering", 548}, {u"size", 549}, {u"solid-color", 550}, {u"solid-opacity", 551},
    {u"speak", 552}, {u"speak-as", 553}, {u"speak-header", 554}, {u"speak-numeral", 555}, {u"speak-punctuation", 556},
    {u"speech-rate", 557}, {u"src", 558}, {u"stack-sizing", 559}, {u"stop-color", 560}, {u"stop-opacity", 561},
    {u"stress", 562}, {u"string-set", 563}, {u"stroke", 564}, {u"stroke-color", 819}, {u"stroke-dasharray", 565},
    {u"stroke-dashoffset", 566}, {u"stroke-linecap", 567}, {u"stroke-linejoin", 568}, {u"stroke-miterlimit", 569},
    {u"stroke-opacity", 570}, {u"stroke-width", 571}, {u"suffix", 572}, {u"symbols", 573}, {u"system", 574},
    {u"tab-size", 576}, {u"tab-stops", 577}, {u"table-layout", 575}, {u"tap-highlight-color", 578},
    {u"text-align", 579}, {u"text-align-last", 580}, {u"text-anchor", 581}, {u"text-autospace", 582},
    {u"text-box", 766}, {u"text-box-edge", 767}, {u"text-box-trim", 768}, {u"text-combine-horizontal", 583},
    {u"text-combine-upright", 584}, {u"text-decoration", 585}, {u"text-decoration-color", 586},
    {u"text-decoration-inset", 769}, {u"text-decoration-line", 587}, {u"text-decoration-skip", 589},
    {u"text-decoration-skip-ink", 590}, {u"text-decoration-style", 591}, {u"text-decoration-thickness", 770},
    {u"text-decorations-in-effect", 588}, {u"text-emphasis", 592}, {u"text-emphasis-color", 593},
    {u"text-emphasis-position", 594}, {u"text-emphasis-style", 595}, {u"text-fill-color", 596}, {u"text-fit", 771},
    {u"text-indent", 597}, {u"text-justify", 598}, {u"text-kashida", 599}, {u"text-kashida-space", 600},
    {u"text-orientation", 601}, {u"text-outline", 602}, {u"text-overflow", 603}, {u"text-rendering", 604},
    {u"text-security", 605}, {u"text-shadow", 606}, {u"text-size-adjust", 607}, {u"text-space-collapse", 608},
    {u"text-spacing-trim", 820}, {u"text-stroke", 609}, {u"text-stroke-color", 610}, {u"text-stroke-width", 611},
    {u"text-transform", 612}, {u"text-underline-offset", 772}, {u"text-underline-position", 613}, {u"text-wrap", 614},
    {u"text-wrap-mode", 773}, {u"text-wrap-style", 774}, {u"timeline-scope", 821}, {u"timeline-trigger", 775},
    {u"timeline-trigger-activation-range", 776}, {u"timeline-trigger-activation-range-end", 777},
    {u"timeline-trigger-activation-range-start", 778}, {u"timeline-trigger-active-range", 779},
    {u"timeline-trigger-active-range-end", 780}, {u"timeline-trigger-active-range-start", 781},
    {u"timeline-trigger-name", 782}, {u"timeline-trigger-source", 783}, {u"top", 615}, {u"touch-action", 616},
    {u"touch-callout", 631}, {u"touch-select", 617}, {u"transform", 618}, {u"transform-box", 619},
    {u"transform-origin", 620}, {u"transform-origin-x", 621}, {u"transform-origin-y", 622},
    {u"transform-origin-z", 623}, {u"transform-style", 624}, {u"transition", 625}, {u"transition-behavior", 784},
    {u"transition-delay", 626}, {u"transition-duration", 627}, {u"transition-property", 628},
    {u"transition-repeat-count", 629}, {u"transition-timing-function", 630}, {u"translate", 785},
    {u"trigger-scope", 786}, {u"unicode-bidi", 632}, {u"unicode-range", 633}, {u"user-drag", 634}, {u"user-focus", 635},
    {u"user-input", 636}, {u"user-modify", 637}, {u"user-select", 638}, {u"user-zoom", 639}, {u"vector-effect", 641},
    {u"vertical-align", 642}, {u"view-timeline", 822}, {u"view-timeline-axis", 823}, {u"view-timeline-inset", 824},
    {u"view-timeline-name", 825}, {u"view-transition-class", 787}, {u"view-transition-name", 788},
    {u"view-transition-scope", 789}, {u"visibility", 643}, {u"voice-balance", 644}, {u"voice-duration", 645},
    {u"voice-family", 646}, {u"voice-pitch", 647}, {u"voice-pitch-range", 648}, {u"voice-rate", 649},
    {u"voice-stress", 650}, {u"voice-volume", 651}, {u"volume", 652}, {u"white-space", 653},
    {u"white-space-collapse", 790}, {u"widows", 654}, {u"width", 655}, {u"will-change", 656}, {u"window-drag", 791},
    {u"window-dragging", 657}, {u"word-break", 658}, {u"word-spacing", 659}, {u"word-wrap", 660}, {u"wrap-flow", 661},
    {u"wrap-margin", 662}, {u"wrap-through", 663}, {u"writing-mode", 664}, {u"x", 665}, {u"y", 666}, {u"z-index", 667},
    {u"zoom", 668},
};
// clang-format on

constexpr int32_t kBackgroundOriginPrefixed = 31;
constexpr int32_t kMsoFamily = 391;
constexpr int32_t kVarFamily = 640;
// The longest listed name.
constexpr size_t kLongestName = 39;

constexpr bool sortedByName()
{
    for (size_t i = 1; i < std::size(kPropertyIds); ++i)
        if (!(kPropertyIds[i - 1].name < kPropertyIds[i].name))
            return false;
    return true;
}
static_assert(sortedByName(), "the property ids must stay sorted by name");

int32_t findListed(std::u16string_view lowered)
{
    const auto *end = std::end(kPropertyIds);
    const auto *at = std::lower_bound(std::begin(kPropertyIds), end, lowered,
                                      [](const PropertyId &p, std::u16string_view n) { return p.name < n; });
    return at != end && at->name == lowered ? at->id : 0;
}

} // namespace

int32_t StyleObject::lookupPropertyId(int32_t &id, std::u16string_view name, uint8_t vendorKind) noexcept
{
    id = 0;
    if (name.empty() || !cc::isAsciiLetter(name[0]))
        return id;
    if (name.size() <= kLongestName) {
        std::array<char16_t, kLongestName> buffer{};
        for (size_t i = 0; i < name.size(); ++i)
            buffer[i] = cc::asciiLower(name[i]);
        const std::u16string_view lowered(buffer.data(), name.size());
        // The corner names of the old Mozilla border-radius count only with its prefix.
        static constexpr PropertyId kMozCorners[] = {{u"border-radius-bottomleft", 67},
                                                     {u"border-radius-bottomright", 68},
                                                     {u"border-radius-topleft", 111},
                                                     {u"border-radius-topright", 112}};
        for (const PropertyId &corner : kMozCorners)
            if (lowered == corner.name)
                return id = vendorKind == vendorkind::kMoz ? corner.id : 0;
        id = findListed(lowered);
        if (id == 30 && (vendorKind == vendorkind::kMoz || vendorKind == vendorkind::kWebkit))
            id = kBackgroundOriginPrefixed;
    }
    if (id == 0 && cc::startsWithNoCase(name, u"mso-"))
        id = kMsoFamily;
    else if (id == 0 && cc::startsWithNoCase(name, u"var-"))
        id = kVarFamily;
    return id;
}

bool StyleObject::isPropertyName(std::u16string_view name, uint32_t options)
{
    if (name.empty())
        return false;
    if (options & 0x1)
        splitVendorPrefix(name, &name);
    int32_t id = 0;
    return lookupPropertyId(id, name, vendorkind::kNone) != 0 && !cc::equalsNoCase(name, u"fill");
}

bool StyleObject::isFillProperty(std::u16string_view name, uint32_t options)
{
    if (name.empty())
        return false;
    if (options & 0x1)
        splitVendorPrefix(name, &name);
    int32_t id = 0;
    return lookupPropertyId(id, name, vendorkind::kNone) != 0 && cc::equalsNoCase(name, u"fill");
}

} // namespace vtl

#!/usr/bin/env python3
# What other word processors make of the RTF that Mivra writes. Run by hand, never by CTest:
#   python3 bench/rtf_peers.py [--build build] [--work /tmp/rtf-peers]
# Needs the Debian packages libreoffice-writer-nogui, abiword and unrtf, and a build with
# bench/rtf_resave, which opens and saves a file as the program does.
#
# 1. A document with every attribute the program sets is opened and saved by Mivra, converted
#    by LibreOffice (to HTML) and AbiWord (to its own .abw: its HTML export marks every run
#    bold), and each attribute is reported as shown or not by each.
# 2. The 10 MB benchmark document (../shared/bench/gen_rtf.py) and Mivra's saved copy of it:
#    AbiWord's time to convert each to text, unrtf's text of every paragraph, and the sizes.
import argparse
import html.parser
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The shared data lies beside the checkout, or one folder further up from a worktree.
SHARED = next((path for path in (os.path.join(ROOT, "..", "shared"),
                                 os.path.join(ROOT, "..", "..", "shared"))
               if os.path.isdir(path)), os.path.join(ROOT, "..", "shared"))


def png(width, height, rgb):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


# Each marker word carries the attribute that it is named after.
SOURCE = (r"{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Times New Roman;}{\f2 Courier New;}}"
          r"{\colortbl;\red255\green0\blue0;\red51\green102\blue153;\red255\green255\blue0;}"
          r"\pard\f0\fs20 FaceArial {\f1 FaceTimes} {\f2 FaceCourier}\par"
          r"\pard {\fs16 SizeEight} {\fs28 SizeFourteen} {\fs48 SizeTwentyfour}\par"
          r"\pard {\b StyleBold} {\i StyleItalic} {\ul StyleUnderline} {\strike StyleStrike}\par"
          r"\pard {\cf1 ColourRed} {\cf2 ColourOwn}\par"
          r"\pard\ql AlignLeft\par\pard\qc AlignCentre\par\pard\qr AlignRight\par"
          r"\pard\qj AlignJustified\par"
          r"\pard\li1440 IndentLeft\par\pard\li720\fi720 IndentFirst\par"
          r"\pard{\pntext\'b7\tab}{\*\pn\pnlvlblt\pnindent360{\pntxtb\'b7}}\li720\fi-360 BulletOne\par"
          r"{\pntext\'b7\tab}BulletTwo\par"
          r"\pard PictureHere{\pict\pngblip\picw16\pich8\picwgoal240\pichgoal120 "
          + png(16, 8, (0, 128, 0)).hex() + r"}\par"
          r"\pard H{\sub SubTwo}O x{\super SuperTwo} {\highlight3 HighlightYellow}\par"
          r"\pard\sb240\sa240 SpacedPara\par\pard\sl480\slmult1 DoubleSpaced\par}")


class Html(html.parser.HTMLParser):
    """The properties around each word of an HTML file, innermost first."""

    def __init__(self):
        super().__init__()
        self.stack, self.words, self.images = [], {}, 0

    def handle_starttag(self, tag, attrs):
        if tag == "img":
            self.images += 1
        elif tag not in ("br", "meta", "link"):
            self.stack.append((tag, dict(attrs)))

    def handle_endtag(self, tag):
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                break

    def handle_data(self, data):
        for word in data.split():
            self.words[word] = list(reversed(self.stack))

    def props(self, word):
        """CSS-like properties of a word: the innermost element's, and every decoration."""
        out = {}
        tags = {"b": ("font-weight", "bold"), "strong": ("font-weight", "bold"),
                "i": ("font-style", "italic"), "em": ("font-style", "italic"),
                "u": ("underline", "underline"), "strike": ("strike", "line-through"),
                "s": ("strike", "line-through"), "sub": ("vertical-align", "sub"),
                "sup": ("vertical-align", "super")}
        for tag, attrs in self.words.get(word, []):
            found = {}
            if tag in tags:
                found[tags[tag][0]] = tags[tag][1]
            if tag == "li":
                found["list"] = "yes"
            if "face" in attrs:
                found["font-family"] = attrs["face"]
            if "color" in attrs:
                found["color"] = attrs["color"]
            if "align" in attrs and tag == "p":
                found["text-align"] = attrs["align"]
            for item in (attrs.get("style") or "").split(";"):
                if ":" in item:
                    key, value = (part.strip() for part in item.split(":", 1))
                    if key == "text-decoration":
                        found.setdefault("underline", value)
                        found.setdefault("strike", value)
                    else:
                        found[key] = value
            # A decoration of an outer element shows whatever the inner ones say.
            for key, value in found.items():
                if key in ("underline", "strike"):
                    out[key] = out.get(key, "") + " " + value
                else:
                    out.setdefault(key, value)
        return out


def abw_props(path):
    """The properties of each word of an .abw file, and its number of pictures."""
    text = open(path, encoding="utf-8").read()
    root = ElementTree.fromstring(re.sub(r' xmlns(:\w+)?="[^"]*"', "", text, count=0))
    words, images = {}, len(root.findall(".//image"))

    def parse(props):
        return dict((p.strip() for p in item.split(":", 1)) for item in (props or "").split(";")
                    if ":" in item)
    for p in root.iter("p"):
        paragraph = parse(p.get("props"))
        if p.get("listid") and p.get("listid") != "0":
            paragraph["list"] = "yes"
        for c in p.iter("c"):
            run = dict(paragraph, **parse(c.get("props")))
            run["underline"] = run["strike"] = run.get("text-decoration", "")
            if "bgcolor" in run:
                run["background"] = run["bgcolor"]
            for word in (c.text or "").split():
                words[word] = run
    return words.get, images


def inches(value):
    match = re.match(r"(-?[\d.]+)\s*(in|pt|cm)?", (value or "").strip())
    if not match:
        return 0.0
    return float(match.group(1)) / {"in": 1, "pt": 72, "cm": 2.54, None: 1}[match.group(2)]


def colour(value):
    return (value or "").lstrip("#").lower()


def points(value):
    return inches(value) * 72


# Attribute, marker word, test of the word's properties; the first group must all be shown.
REQUIRED = [
    ("face Arial", "FaceArial", lambda p: "arial" in p.get("font-family", "").lower()),
    ("face Times New Roman", "FaceTimes", lambda p: "times new roman" in p.get("font-family", "").lower()),
    ("face Courier New", "FaceCourier", lambda p: "courier new" in p.get("font-family", "").lower()),
    ("size 8", "SizeEight", lambda p: points(p.get("font-size")) == 8),
    ("size 14", "SizeFourteen", lambda p: points(p.get("font-size")) == 14),
    ("size 24", "SizeTwentyfour", lambda p: points(p.get("font-size")) == 24),
    ("bold", "StyleBold", lambda p: p.get("font-weight") in ("bold", "700")),
    ("plain is not bold", "FaceArial", lambda p: p.get("font-weight") not in ("bold", "700")),
    ("italic", "StyleItalic", lambda p: p.get("font-style") == "italic"),
    ("underline", "StyleUnderline", lambda p: "underline" in p.get("underline", "")),
    ("strike-out", "StyleStrike", lambda p: "line-through" in p.get("strike", "")),
    ("colour of the menu", "ColourRed", lambda p: colour(p.get("color")) == "ff0000"),
    ("colour of its own", "ColourOwn", lambda p: colour(p.get("color")) == "336699"),
    ("left", "AlignLeft", lambda p: p.get("text-align", "left") == "left"),
    ("centre", "AlignCentre", lambda p: p.get("text-align") == "center"),
    ("right", "AlignRight", lambda p: p.get("text-align") == "right"),
    ("justified", "AlignJustified", lambda p: p.get("text-align") == "justify"),
    ("left indent", "IndentLeft", lambda p: abs(inches(p.get("margin-left")) - 1) < 0.02),
    ("first-line indent", "IndentFirst", lambda p: abs(inches(p.get("text-indent")) - 0.5) < 0.02),
    ("bullet", "BulletOne", lambda p: p.get("list") == "yes"),
    # A list item of HTML stands indented by the list itself.
    ("bullet's indent", "BulletTwo",
     lambda p: p.get("list") == "yes" and ("margin-left" not in p or inches(p["margin-left"]) > 0.2)),
]
# Beyond the list; LibreOffice keeps a highlight, but its HTML export leaves it out.
EXTRA = [
    ("subscript", "SubTwo", lambda p: "sub" in p.get("vertical-align", p.get("text-position", ""))),
    ("superscript", "SuperTwo", lambda p: "super" in p.get("vertical-align", p.get("text-position", ""))),
    ("highlight", "HighlightYellow",
     lambda p: "ffff00" in colour(p.get("background", p.get("background-color")))),
    ("space before", "SpacedPara", lambda p: inches(p.get("margin-top")) > 0.1),
    ("double spacing", "DoubleSpaced", lambda p: p.get("line-height", "") in ("200%", "2.000000")),
]


def run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=True,
                          **kwargs)


def check_peers(resave, work):
    source, saved = os.path.join(work, "source.rtf"), os.path.join(work, "mivra.rtf")
    open(source, "w", encoding="ascii").write(SOURCE)
    run([resave, source, saved])
    profile = "file://" + os.path.join(work, "libreoffice-profile")
    run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", "html",
         "--outdir", os.path.join(work, "libreoffice"), saved])
    parser = Html()
    parser.feed(open(os.path.join(work, "libreoffice", "mivra.html"), encoding="utf-8",
                     errors="replace").read())
    abw = os.path.join(work, "mivra.abw")
    run(["abiword", "--to=abw", "-o", abw, saved])
    abw_word, abw_images = abw_props(abw)
    peers = {"LibreOffice": (lambda w: parser.props(w) if w in parser.words else None,
                             parser.images),
             "AbiWord": (abw_word, abw_images)}
    failures = 0
    print(f"{'attribute':24} {'LibreOffice':12} AbiWord")
    for group, checks in (("required", REQUIRED), ("also", EXTRA)):
        for name, word, test in checks:
            shown = [bool(props(word) is not None and test(props(word)))
                     for props, _ in peers.values()]
            if group == "required":
                failures += shown.count(False)
            print(f"{name:24} " + " ".join(f"{'yes' if s else 'NO':12}" for s in shown)
                  + ("" if group == "required" else "  (not required)"))
    pictures = [images > 0 for _, images in peers.values()]
    failures += pictures.count(False)
    print(f"{'picture':24} " + " ".join(f"{'yes' if s else 'NO':12}" for s in pictures))
    return failures


def timed(command):
    start = time.monotonic()
    run(command)
    return time.monotonic() - start


def paragraphs_missing(expected_path, text_path):
    """Paragraphs of the expected text that unrtf's text lacks, in order; a character beyond
    ASCII matches any one character, as unrtf writes its own code page."""
    got = re.sub(r"\s+", " ", open(text_path, encoding="latin-1").read())
    position = missing = 0
    for line in open(expected_path, encoding="utf-8"):
        wanted = re.sub(r"\s+", " ", line).strip()
        pattern = re.compile("".join(re.escape(c) if c.isascii() else "." for c in wanted))
        match = pattern.search(got, position)
        if match:
            position = match.end()
        else:
            missing += 1
    return missing


def check_large(resave, generator, work):
    original, saved = os.path.join(work, "doc10m.rtf"), os.path.join(work, "mivra10m.rtf")
    expected = os.path.join(work, "doc10m.txt")
    run([sys.executable, generator, "--bytes", "10M", "-o", original, "--expect", expected])
    run([resave, original, saved])
    text = os.path.join(work, "abiword.txt")
    abiword_original = timed(["abiword", "--to=txt", "-o", text, original])
    abiword_saved = timed(["abiword", "--to=txt", "-o", text, saved])
    unrtf_text = os.path.join(work, "unrtf.txt")
    with open(unrtf_text, "wb") as out:
        subprocess.run(["unrtf", "--text", saved], stdout=out, stderr=subprocess.DEVNULL,
                       check=True)
    missing = paragraphs_missing(expected, unrtf_text)
    total = sum(1 for _ in open(expected, encoding="utf-8"))
    size = os.path.getsize(saved) / os.path.getsize(original)
    time_ratio = abiword_saved / abiword_original
    print(f"AbiWord to text: original {abiword_original:.1f} s, Mivra's copy {abiword_saved:.1f} s"
          f" ({time_ratio:.2f}x, at most 1.5x)")
    print(f"unrtf: {missing} of {total} paragraphs without their text (none allowed)")
    print(f"size: Mivra's copy {os.path.getsize(saved) / 2**20:.2f} MB, {size:.3f}x the original's"
          f" (at most 1.2x)")
    return int(time_ratio > 1.5) + int(missing > 0) + int(size > 1.2)


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument("--build", default=os.path.join(ROOT, "build"))
    arguments.add_argument("--work", default="/tmp/rtf-peers")
    arguments.add_argument("--generator",
                           default=os.path.join(SHARED, "bench", "gen_rtf.py"))
    options = arguments.parse_args()
    for tool in ("soffice", "abiword", "unrtf"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install libreoffice-writer-nogui abiword unrtf")
    resave = os.path.join(options.build, "bench", "rtf_resave")
    os.makedirs(options.work, exist_ok=True)
    failures = check_peers(resave, options.work)
    failures += check_large(resave, options.generator, options.work)
    print("all shown and within the limits" if failures == 0 else f"{failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

# Computes the expected printed pages of the demonstration programs
# (Files/Source/NAME.expected) independently of the emulator: the banner
# from the font drawn here, the table with exact decimal arithmetic, pi
# from integer arithmetic, the TAPES and LIGHTS reports from what the
# programs should find.
#
#     python3 tests/e2e/make_expected.py NAME > Files/Source/NAME.expected
import sys
from decimal import Decimal, getcontext, ROUND_HALF_UP, ROUND_FLOOR

def hello():
    font = {
        'H': ["X   X","X   X","X   X","XXXXX","X   X","X   X","X   X"],
        'E': ["XXXXX","X    ","X    ","XXXX ","X    ","X    ","XXXXX"],
        'L': ["X    ","X    ","X    ","X    ","X    ","X    ","XXXXX"],
        'O': [" XXX ","X   X","X   X","X   X","X   X","X   X"," XXX "],
        'R': ["XXXX ","X   X","X   X","XXXX ","X X  ","X  X ","X   X"],
        'V': ["X   X","X   X","X   X","X   X","X   X"," X X ","  X  "],
        'I': [" XXX ","  X  ","  X  ","  X  ","  X  ","  X  "," XXX "],
        'X': ["X   X","X   X"," X X ","  X  "," X X ","X   X","X   X"],
        '7': ["XXXXX","    X","   X ","  X  "," X   "," X   "," X   "],
        '0': [" XXX ","X   X","X  XX","X X X","XX  X","X   X"," XXX "],
        '9': [" XXX ","X   X","X   X"," XXXX","    X","   X "," XX  "],
        '4': ["   X ","  XX "," X X ","X  X ","XXXXX","   X ","   X "],
    }
    def big(word, col):
        rows = []
        for r in range(7):
            s = " " * col
            for ch in word:
                s += "".join(ch * 2 if dot == "X" else "  " for dot in font[ch][r]) + "  "
            rows.append(s)
        return rows
    page = ["*" * 72, ""]
    page += big("HELLO", 7) + [""] + big("ORVIX", 7) + [""] + big("7094", 13) + [""]
    page += [" " * 11 + "THIS PAGE WAS PRINTED BY A PROGRAM READ FROM CARDS", "*" * 72]
    return page

def table():
    getcontext().prec = 40
    ind = " " * 12
    page = [ind + "TABLE OF SQUARES, SQUARE ROOTS AND RECIPROCALS", "",
            ind + "     N   N SQUARED   SQUARE ROOT    RECIPROCAL", ""]
    for n in range(1, 26):
        root = Decimal(n).sqrt().quantize(Decimal("0.00001"), rounding=ROUND_HALF_UP)
        recip = (Decimal(1) / n).quantize(Decimal("0.000001"), rounding=ROUND_HALF_UP)
        page.append(ind + "%6d%12d%14s%14s" % (n, n * n, root, recip))
    page += ["", ind + "SQUARE ROOTS BY NEWTON'S METHOD IN FLOATING POINT"]
    return page

def tapes():
    page = ["TAPE B1: RECORDS WRITTEN, A FILE MARK, REWIND, READ BACK, COMPARE", ""]
    page += ["RECORD%3d%7d WORDS WRITTEN" % (k, 10 * k) for k in range(1, 6)]
    page += ["A FILE MARK WRITTEN, THE TAPE REWOUND", ""]
    page += ["RECORD%3d%7d WORDS READ BACK, AS WRITTEN" % (k, 10 * k) for k in range(1, 6)]
    page += ["THE FILE MARK READ BACK", "", "VERDICT: TAPE B1 READ BACK EXACTLY AS WRITTEN"]
    return page

def lights(switches=(1, 3, 6)):
    # The page when the program starts with these sense switches on
    # (switch 6 among them, so that it ends after one pass of its loop).
    lit = [n for n in switches if n <= 4] if 5 not in switches else []
    return ["LIGHTS: SENSE SWITCH 6 ENDED THE LOOP", "",
            "SENSE SWITCHES ON:" + "".join(" %d" % n for n in switches),
            "SENSE LIGHTS ON:  " + ("".join(" %d" % n for n in lit) or " NONE"),
            "THE LIGHTS COUNT IN BINARY, ONE STEP EVERY 2**18 PASSES" if 5 in switches
            else "THE LIGHTS FOLLOW SENSE SWITCHES 1 TO 4"]

def pidigits():
    # Machin's formula in integers scaled by 10**1020.
    scale = 10 ** 1020
    def arctan_inv(x):
        total, power, k = 0, scale // x, 0
        while power:
            total += power // (2 * k + 1) if k % 2 == 0 else -(power // (2 * k + 1))
            power //= x * x
            k += 1
        return total
    pi = 16 * arctan_inv(5) - 4 * arctan_inv(239)
    decimals = str(pi)[1:1001]
    page = ["THE FIRST 1000 DECIMALS OF PI BY MACHIN'S FORMULA",
            "PI = 16 ARCTAN(1/5) - 4 ARCTAN(1/239), IN 3395 BINARY PLACES", "", "PI = 3."]
    groups = [decimals[i:i + 10] for i in range(0, 1000, 10)]
    page += ["  " + " ".join(groups[i:i + 5]) for i in range(0, 100, 5)]
    return page

def main():
    name = sys.argv[1]
    page = {"HELLO": hello, "TABLE": table, "TAPES": tapes, "LIGHTS": lights, "PIDIGITS": pidigits}[name]()
    sys.stdout.write("".join(line.rstrip() + "\n" for line in page))

main()

#!/usr/bin/env python3
"""The picture of a finished run made the usual way, in one go: NumPy for the formula, matplotlib
for the chart.

Computes the three equation-of-time curves, the analemmas and the day-length deviation of the
whole year at once, draws them with the headings, axes and legend of the finished chart, and saves
one 1920 x 1080 PNG. The peer of `zeitgleichung --bild` in scripts/bench.
"""
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from peer_formula import START_JD, equation_of_time  # noqa: E402


def main(out_file):
    fig = plt.figure(figsize=(19.2, 10.8), dpi=100)
    fig.suptitle("Die Zeitgleichung", family="monospace", weight="bold")
    ax_ana = fig.add_axes([0.02, 0.2, 0.1, 0.6], xlim=(-40, 40), ylim=(-30, 30))
    ax_ana.set_xlabel("Analemma", family="monospace")
    ax = fig.add_axes([0.13, 0.05, 0.84, 0.9], xlim=(0, 366), ylim=(-40, 40))
    ax.set_xlabel("Tage", family="monospace")
    ax.set_ylabel("Zeitgleichung in min", family="monospace")
    ax.set_xticks(np.arange(0, 367, 30))
    ax.set_yticks(np.arange(-30, 31, 5))
    ax.axhline(0, color="black", linewidth=3)
    ax_day = ax.twinx()
    ax_day.set_ylim(-40, 40)
    ax_day.set_yticks(np.arange(-30, 31, 5))
    ax_day.set_ylabel("(Tageslänge-24h) in s", family="monospace", color="lightgray")

    days = np.arange(0, 366, 3)
    curves = [(True, False, "limegreen", 1, "ohne Achsneigung, aber mit Exzentrizität"),
              (False, True, "blue", 1, "mit Achsneigung, aber ohne Exzentrizität"),
              (True, True, "red", 3, "mit Achsneigung und Exzentrizität")]
    last = None
    for row, (ecc_on, obl_on, colour, width, heading) in enumerate(curves):
        eot, decl = equation_of_time(START_JD + days, ecc_on, obl_on)
        ax.plot(days, eot, color=colour, linewidth=width)
        ax_ana.plot(eot, decl, color=colour, linewidth=width)
        fig.text(0.5, 0.93 - 0.02 * row, heading, color=colour, ha="center", family="monospace")
        last = eot
    previous = np.concatenate(([last[-1]], last[:-1]))
    day_length = (previous - last) * 60.0 / 3.0
    ax_day.plot(days[:-1], day_length[:-1], "s", color="lightgray", markersize=3)
    fig.text(0.5, 0.87, "Tageslänge", color="lightgray", ha="center", family="monospace")
    fig.text(0.5, 0.84, "28.12.", ha="left", family="monospace")
    fig.text(0.15, 0.1, "Exzentrizität der Erdbahn: 0.017\n     Schiefe der Ekliptik: 23.5°\n"
             "       Phasenverschiebung:   0°", family="monospace")
    fig.text(0.0, 0.005, '"e": Einzelschritt an/aus, "Esc": Eingabe neuer Parameter, '
             '"s": Bildspeicherung, Strg-C: Abbruch des Programms', color="red",
             family="monospace")
    fig.savefig(out_file, format="png")


if __name__ == "__main__":
    started = time.perf_counter()
    main(sys.argv[1] if len(sys.argv) > 1 else "peer-picture.png")
    print(f"picture peer wall: {(time.perf_counter() - started) * 1000:.0f} ms")

#!/usr/bin/env python3
"""The same presentation made the usual way: NumPy for the formula, matplotlib for the plot.

Draws the eccentricity curve, the obliquity curve, both together and the day-length deviation,
with the analemma beside them, one step of three days at a time (487 steps, each rendered),
and saves one picture at the end. Used as the peer of the whole-run benchmark.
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
    ax_ana = fig.add_axes([0.02, 0.2, 0.12, 0.6], xlim=(-40, 40), ylim=(-30, 30))
    ax = fig.add_axes([0.16, 0.08, 0.8, 0.84], xlim=(0, 366), ylim=(-40, 40))
    ax.set_xlabel("Tage")
    ax.set_ylabel("Zeitgleichung in min")
    ax.set_title("Die Zeitgleichung")
    days = np.arange(0, 366, 3)
    curves = [(True, False, "limegreen", 1), (False, True, "blue", 1), (True, True, "red", 3)]
    steps = 0
    last = None
    for ecc_on, obl_on, colour, width in curves:
        eot, decl = equation_of_time(START_JD + days, ecc_on, obl_on)
        (line,) = ax.plot([], [], color=colour, linewidth=width)
        (ana,) = ax_ana.plot([], [], color=colour, linewidth=width)
        for i in range(len(days)):
            line.set_data(days[: i + 1], eot[: i + 1])
            ana.set_data(eot[: i + 1], decl[: i + 1])
            fig.canvas.draw()
            steps += 1
        last = eot
    eot, _ = equation_of_time(START_JD + days, True, True)
    previous = np.concatenate(([last[-1]], eot[:-1]))
    day_length = (previous - eot) * 60.0 / 3.0
    (dots,) = ax.plot([], [], "s", color="gray", markersize=3)
    for i in range(len(days) - 1):
        dots.set_data(days[: i + 1], day_length[: i + 1])
        fig.canvas.draw()
        steps += 1
    fig.savefig(out_file, format="png")
    return steps


if __name__ == "__main__":
    started = time.perf_counter()
    n = main(sys.argv[1] if len(sys.argv) > 1 else "peer.png")
    print(f"peer steps: {n}; wall: {(time.perf_counter() - started) * 1000:.0f} ms")

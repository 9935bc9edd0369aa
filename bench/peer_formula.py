"""The formula that both matplotlib peers use: the equation of time and the declination with
NumPy, vectorised over Julian days, from the same series as the program.
"""
import numpy as np

START_JD = 2452274.4583333333  # 31 December 2001, 0.00 zone time (UT + 1 h)


def equation_of_time(jd, eccentricity_on, obliquity_on):
    """Equation of time in minutes and the declination in degrees for Julian days `jd`."""
    t = (jd - 2451545.0) / 36525.0
    eps = np.radians(23.43929111 - t * (46.815 + t * (0.00059 - 0.001813 * t)) / 3600.0)
    if not obliquity_on:
        eps = np.zeros_like(t)
    y = np.tan(eps / 2.0) ** 2
    l0 = np.radians(280.46645 + t * (36000.76983 + t * 0.0003032))
    e = 0.016708634 - t * (0.000042037 + t * 0.0000001236) if eccentricity_on else 0.0 * t
    m = np.radians(357.5291 + t * (35999.0503 - t * (0.0001559 + t * 0.00000048)))
    eot = (y * np.sin(2 * l0) - 2 * e * np.sin(m) + 4 * e * y * np.sin(m) * np.cos(2 * l0)
           - 0.5 * y * y * np.sin(4 * l0) - 1.25 * e * e * np.sin(2 * m))
    decl = np.degrees(np.arcsin(np.sin(l0) * np.sin(eps)))
    return eot / (2 * np.pi) * 1440.0, decl

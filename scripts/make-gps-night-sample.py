#!/usr/bin/env python3
"""Writes the second GPS merge sample under data/, deterministically.

GPSNIGHT.K72  one time-stamped line (header word GP72K), both components,
              vertical dipole, orientation 1, a reading a second from
              23:59:50 to 00:00:10, so its stamps pass midnight.
GPSNIGHT.GPS  what a modern multi-constellation receiver writes at 1 Hz from
              23:59:45 to 00:00:15: GGA fixes of several talkers ($GNGGA,
              $GPGGA, $GLGGA, $GAGGA, $GBGGA) with checksums, between RMC,
              GSA and GSV sentences; one fix without satellites (quality 0)
              and one sentence whose checksum was damaged in transfer.

The walk goes north at 0.0010 minutes of latitude a second, so the position
of a reading at 00:00:00.00 is 4530.1150 N (15 s after the first fix).
"""

import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
TALKERS = ["GN", "GP", "GL", "GA", "GB"]


def checksum(body):
    value = 0
    for c in body[1:]:
        value ^= ord(c)
    return "%s*%02X" % (body, value)


def clock(second):
    second %= 86400
    return "%02d%02d%02d.00" % (second // 3600, second // 60 % 60, second % 60)


def stamp(second):
    second %= 86400
    return "%02d:%02d:%02d.00" % (second // 3600, second // 60 % 60, second % 60)


def sentences():
    start = 86400 - 15
    lines = []
    for n in range(31):
        second = start + n
        latitude = "4530.%04d" % (1000 + n * 10)
        quality = 0 if n == 7 else 1
        body = "$%sGGA,%s,%s,N,07530.5000,W,%d,12,0.7,101.3,M,-34.2,M,," % (
            TALKERS[n % len(TALKERS)], clock(second), latitude, quality)
        line = checksum(body)
        if n == 22:
            line = line[:-2] + "00"  # a damaged checksum
        lines.append(line)
        lines.append(checksum("$GNRMC,%s,A,%s,N,07530.5000,W,0.1,0.0,311226,,,A" %
                              (clock(second), latitude)))
        if n % 5 == 0:
            lines.append(checksum("$GNGSA,A,3,01,03,07,08,11,,,,,,,,1.2,0.7,1.0"))
            lines.append(checksum("$GPGSV,1,1,04,01,40,083,46,03,19,215,41,07,79,093,48,08,25,311,44"))
    return lines


def readings():
    records = ["GP72K V1.00 R72K GPSNIGHT.K72", "L   NIGHT1   BV1  N Y1.0",
               "T   12-31-2026 23:59:50"]
    for n in range(21):
        second = 86400 - 10 + n
        records.append("SV10%10.3f%10.3f%10.3f  %s" % (n * 2.0, 20.0 + n * 0.5, 1.0 + n * 0.1,
                                                       stamp(second)))
    return records


def write(name, lines):
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    write("GPSNIGHT.K72", readings())
    write("GPSNIGHT.GPS", sentences())

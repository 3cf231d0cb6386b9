#!/usr/bin/env python3
"""Generates walkin.mid, the default background music of the launcher.

An original, cheerful little piece in C major (24 bars, 4/4, about 48 s)
written out note by note below and stored as a Standard MIDI File, format 1:
a tempo track and four instrument tracks with General-MIDI programs
(piano melody, bass, string pad, light percussion on channel 10).

Usage: make-walkin-mid.py [OUTPUT_FILE]   (default: data/walkin.mid)
"""

import os
import struct
import sys

PPQ = 480                 # ticks per quarter note
BAR = 4 * PPQ
BEATS_PER_MINUTE = 120

# Chords, one or two per bar (a two-chord bar splits at beat 3).
CHORDS = [
    "C", "G7",                                                  # intro
    "C", "Am", "F", "G", "C", "Em", "F G", "C",                 # A
    "F", "G", "Em", "Am", "Dm", "G", "C Am", "D7 G7",           # B
    "C", "Am", "F G", "C",                                      # A again, shortened
    "F G", "C",                                                 # ending
]

# Melody per bar: (note, length in quarter notes); "r" is a rest. The
# intro bars are a broken-chord lead-in rather than a tune.
MELODY = [
    [("C5", .5), ("E5", .5), ("G5", .5), ("E5", .5), ("C5", .5), ("E5", .5), ("G5", .5), ("C6", .5)],
    [("B5", .5), ("G5", .5), ("F5", .5), ("D5", .5), ("B4", .5), ("D5", .5), ("G4", 1)],
    # A
    [("G4", .5), ("C5", .5), ("E5", 1), ("D5", .5), ("E5", .5), ("G5", 1)],
    [("A5", 1.5), ("G5", .5), ("E5", 1), ("C5", 1)],
    [("F5", .5), ("E5", .5), ("D5", .5), ("C5", .5), ("A4", 1), ("C5", 1)],
    [("D5", 1.5), ("B4", .5), ("G4", 2)],
    [("G4", .5), ("C5", .5), ("E5", 1), ("D5", .5), ("E5", .5), ("G5", 1)],
    [("B5", 1.5), ("A5", .5), ("G5", 1), ("E5", 1)],
    [("F5", 1), ("A5", 1), ("G5", .5), ("F5", .5), ("D5", 1)],
    [("C5", 3), ("r", .5), ("G4", .5)],
    # B
    [("A5", .5), ("A5", .5), ("C6", 1), ("A5", 1), ("F5", 1)],
    [("G5", .5), ("G5", .5), ("B5", 1), ("G5", 1), ("D5", 1)],
    [("E5", .5), ("G5", .5), ("B5", 1), ("G5", .5), ("E5", .5), ("B4", 1)],
    [("C5", 1), ("E5", 1), ("A5", 2)],
    [("F5", .5), ("E5", .5), ("D5", .5), ("F5", .5), ("A5", 1), ("F5", 1)],
    [("G5", 1.5), ("F5", .5), ("D5", 1), ("B4", 1)],
    [("C5", 1), ("E5", 1), ("A5", 1), ("G5", 1)],
    [("F#5", 1), ("A5", 1), ("G5", 1), ("F5", 1)],
    # A again
    [("E5", .5), ("C5", .5), ("E5", 1), ("D5", .5), ("E5", .5), ("G5", 1)],
    [("A5", 1.5), ("G5", .5), ("E5", 1), ("C5", 1)],
    [("F5", .5), ("E5", .5), ("F5", .5), ("A5", .5), ("G5", 1), ("D5", 1)],
    [("C5", 1.5), ("E5", .5), ("G5", 1), ("E5", 1)],
    # ending
    [("F5", 1), ("A5", 1), ("D5", 1), ("B4", 1)],
    [("C5", 4)],
]

# Pad voicings around middle C, chosen so that neighbouring chords share
# notes and the strings move as little as possible.
VOICINGS = {
    "C": ["C4", "E4", "G4"], "Am": ["C4", "E4", "A4"], "F": ["C4", "F4", "A4"],
    "G": ["B3", "D4", "G4"], "G7": ["B3", "D4", "F4", "G4"], "Em": ["B3", "E4", "G4"],
    "Dm": ["D4", "F4", "A4"], "D7": ["C4", "D4", "F#4", "A4"],
}
# Bass: root and fifth of each chord in the second octave.
BASS_NOTES = {
    "C": ("C2", "G2"), "Am": ("A2", "E2"), "F": ("F2", "C3"), "G": ("G2", "D2"),
    "G7": ("G2", "D2"), "Em": ("E2", "B2"), "Dm": ("D2", "A2"), "D7": ("D2", "A2"),
}

NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# General-MIDI programs (0-based) and channels.
PIANO = dict(channel=0, program=0, name="Klavier", volume=100, pan=72, reverb=40)
BASS = dict(channel=1, program=33, name="Bass", volume=92, pan=60, reverb=20)
STRINGS = dict(channel=2, program=48, name="Streicher", volume=62, pan=52, reverb=70)
DRUMS = dict(channel=9, program=0, name="Schlagzeug", volume=80, pan=64, reverb=30)

KICK, SIDE_STICK, SNARE, CLOSED_HAT, TAMBOURINE, SHAKER, CRASH = 36, 37, 38, 42, 54, 70, 49


def midi_note(name):
    """'C4' is 60 (middle C); sharps written as 'F#5'."""
    step = NOTE_STEPS[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step += 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def ticks(quarters):
    return int(round(quarters * PPQ))


class Track:
    def __init__(self):
        self.events = []  # (tick, priority, bytes); note-offs sort before note-ons

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind]) + vlq(len(data)) + data))

    def channel(self, tick, status, *data, priority=2):
        self.events.append((tick, priority, bytes([status, *data])))

    def note(self, tick, length, channel, key, velocity):
        self.channel(tick, 0x90 | channel, key, velocity, priority=2)
        self.channel(tick + length, 0x80 | channel, key, 64, priority=1)

    def setup(self, instrument):
        ch = instrument["channel"]
        self.meta(0, 0x03, instrument["name"].encode("ascii"))
        self.channel(0, 0xC0 | ch, instrument["program"], priority=0)
        self.channel(0, 0xB0 | ch, 7, instrument["volume"], priority=0)
        self.channel(0, 0xB0 | ch, 10, instrument["pan"], priority=0)
        self.channel(0, 0xB0 | ch, 91, instrument["reverb"], priority=0)

    def encode(self, end_tick):
        """Track chunk with delta times and running status; ends with the
        end-of-track meta event at end_tick."""
        ordered = sorted(self.events, key=lambda e: (e[0], e[1]))
        body = bytearray()
        last_tick = 0
        running = None
        for tick, _, data in ordered:
            body += vlq(tick - last_tick)
            last_tick = tick
            status = data[0]
            if status < 0xF0:
                if status == running:
                    data = data[1:]
                running = status
            else:
                running = None  # meta and system events cancel running status
            body += data
        body += vlq(max(0, end_tick - last_tick)) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def vlq(value):
    """Variable-length quantity: 7 bits per byte, high bit set on all but the last."""
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def accent(position_in_bar, base):
    """Slightly louder on the strong beats so that the parts do not sound mechanical."""
    beat = position_in_bar / PPQ
    if beat == 0:
        return min(127, base + 10)
    if beat == 2:
        return min(127, base + 5)
    if beat != int(beat):
        return max(1, base - 6)
    return base


def split_chords(bar):
    names = CHORDS[bar].split()
    if len(names) == 1:
        return [(0, BAR, names[0])]
    return [(0, BAR // 2, names[0]), (BAR // 2, BAR // 2, names[1])]


def tempo_track(end_tick):
    track = Track()
    track.meta(0, 0x03, b"Walk-in")
    track.meta(0, 0x58, bytes([4, 2, 24, 8]))         # 4/4
    track.meta(0, 0x59, bytes([0, 0]))                 # C major
    track.meta(0, 0x51, (60_000_000 // BEATS_PER_MINUTE).to_bytes(3, "big"))
    # A gentle ritardando over the last two bars.
    last_two = (len(CHORDS) - 2) * BAR
    for offset, bpm in ((0, 114), (BAR, 104), (BAR + 2 * PPQ, 96)):
        track.meta(last_two + offset, 0x51, (60_000_000 // bpm).to_bytes(3, "big"))
    return track.encode(end_tick)


def piano_track(end_tick):
    track = Track()
    track.setup(PIANO)
    ch = PIANO["channel"]
    for bar, notes in enumerate(MELODY):
        position = 0
        for name, quarters in notes:
            length = ticks(quarters)
            if name != "r":
                # Detached a little, so repeated notes are heard as two.
                track.note(bar * BAR + position, max(1, length - PPQ // 12), ch,
                           midi_note(name), accent(position, 82 if bar >= 2 else 64))
            position += length
        if position != BAR:
            raise SystemExit(f"Takt {bar + 1}: Melodie hat {position / PPQ} statt 4 Viertel")
    # Closing chord under the last melody note.
    for name in ("C4", "E4", "G4"):
        track.note((len(MELODY) - 1) * BAR, BAR - PPQ // 12, ch, midi_note(name), 70)
    return track.encode(end_tick)


def bass_track(end_tick):
    track = Track()
    track.setup(BASS)
    ch = BASS["channel"]
    last_bar = len(CHORDS) - 1
    for bar in range(len(CHORDS)):
        start = bar * BAR
        if bar == last_bar:
            track.note(start, BAR - PPQ // 8, ch, midi_note("C2"), 96)
            continue
        for offset, length, chord in split_chords(bar):
            root, fifth = (midi_note(n) for n in BASS_NOTES[chord])
            if length == BAR:
                # Root, a pushed root on the "and" of two, fifth, then an octave hop.
                pattern = [(0, 1.5, root), (1.5, .5, root), (2, 1, fifth), (3, 1, root + 12)]
            else:
                pattern = [(0, 1, root), (1, 1, fifth)]
            for at, quarters, key in pattern:
                t = ticks(at)
                track.note(start + offset + t, ticks(quarters) - PPQ // 10, ch, key,
                           accent(offset + t, 88))
    return track.encode(end_tick)


def strings_track(end_tick):
    track = Track()
    track.setup(STRINGS)
    ch = STRINGS["channel"]
    for bar in range(len(CHORDS)):
        for offset, length, chord in split_chords(bar):
            for name in VOICINGS[chord]:
                # Slight overlap-free legato: release just before the next chord.
                track.note(bar * BAR + offset, length - 10, ch, midi_note(name),
                           58 if bar >= 2 else 48)
    return track.encode(end_tick)


def drum_track(end_tick):
    track = Track()
    track.setup(DRUMS)
    ch = DRUMS["channel"]
    hit = PPQ // 8
    last_bar = len(CHORDS) - 1
    for bar in range(len(CHORDS)):
        start = bar * BAR
        if bar == last_bar:
            track.note(start, hit, ch, KICK, 90)
            track.note(start, hit, ch, CRASH, 62)
            continue
        in_b_section = 10 <= bar < 18
        for eighth in range(8):
            t = start + eighth * PPQ // 2
            track.note(t, hit, ch, CLOSED_HAT, 58 if eighth % 2 == 0 else 40)
        if bar == 0:
            continue  # the intro starts with the hi-hat alone
        track.note(start, hit, ch, KICK, 92)
        track.note(start + 2 * PPQ, hit, ch, KICK, 84)
        if in_b_section:
            track.note(start + ticks(2.5), hit, ch, KICK, 64)
        fill = bar in (9, 17)
        for beat in (1, 3):
            if beat == 3 and fill:
                continue
            track.note(start + beat * PPQ, hit, ch, SIDE_STICK, 72)
            if in_b_section:
                track.note(start + beat * PPQ, hit, ch, TAMBOURINE, 50)
        if fill:
            # A soft snare run into the next section.
            for i, velocity in enumerate((46, 54, 62, 72)):
                track.note(start + 3 * PPQ + i * PPQ // 4, hit, ch, SNARE, velocity)
        elif bar >= 2:
            for sixteenth in (1, 3):
                track.note(start + ticks(3) + sixteenth * PPQ // 4, hit, ch, SHAKER, 36)
    return track.encode(end_tick)


def build():
    end_tick = len(CHORDS) * BAR
    if len(MELODY) != len(CHORDS):
        raise SystemExit("Melodie und Akkorde haben nicht gleich viele Takte")
    tracks = [tempo_track(end_tick), piano_track(end_tick), bass_track(end_tick),
              strings_track(end_tick), drum_track(end_tick)]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    return header + b"".join(tracks)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "walkin.mid")
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    with open(target, "wb") as out:
        out.write(build())
    print(f"{os.path.normpath(target)}: {os.path.getsize(target)} Bytes")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Generates the event sounds message.wav, alarm.wav and glas.wav.

The sounds are synthesised from scratch so that the suite ships only
material of its own. Output: 16-bit PCM, mono, 22050 Hz, peak at -3 dBFS,
each file shorter than 1.5 s, with short fades at both ends so that the
sound card never sees a step (which would be heard as a click).

Usage: make-sounds.py [OUTPUT_DIRECTORY]   (default: data/ next to scripts/)
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK_DBFS = -3.0
FADE_IN_S = 0.004
FADE_OUT_S = 0.030


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buffer, start_s, samples):
    """Adds samples into buffer starting at start_s, growing it when needed."""
    start = int(round(start_s * RATE))
    end = start + len(samples)
    if end > len(buffer):
        buffer.extend([0.0] * (end - len(buffer)))
    for i, value in enumerate(samples):
        buffer[start + i] += value


def partial_tone(partials, seconds, attack_s):
    """Sum of decaying sines. partials: (frequency Hz, amplitude, decay time constant s)."""
    count = int(round(seconds * RATE))
    attack = max(1, int(round(attack_s * RATE)))
    out = []
    for n in range(count):
        t = n / RATE
        value = 0.0
        for freq, amp, tau in partials:
            value += amp * math.exp(-t / tau) * math.sin(2.0 * math.pi * freq * t)
        if n < attack:
            # Raised-cosine attack: a softer onset than a linear ramp.
            value *= 0.5 - 0.5 * math.cos(math.pi * n / attack)
        out.append(value)
    return out


def bell_note(freq, seconds):
    # A soft mallet tone: strong fundamental, a quiet octave and a faint
    # twelfth that die away sooner, so the note starts bright and ends round.
    return partial_tone(
        [(freq, 1.0, 0.32), (2.0 * freq, 0.30, 0.16), (3.0 * freq, 0.10, 0.08),
         (freq * 1.003, 0.15, 0.40)],
        seconds, 0.006)


def beep(freq, seconds):
    """A steady tone with a gentle envelope; the quiet second harmonic keeps
    it audible on small speakers without making it shrill."""
    count = int(round(seconds * RATE))
    edge = int(round(0.012 * RATE))
    out = []
    for n in range(count):
        t = n / RATE
        value = math.sin(2.0 * math.pi * freq * t) + 0.18 * math.sin(4.0 * math.pi * freq * t)
        # A short accent that settles to a lower sustain: it gets attention
        # at the onset without droning at full level.
        value *= 0.6 + 0.4 * math.exp(-t / 0.04)
        if n < edge:
            value *= 0.5 - 0.5 * math.cos(math.pi * n / edge)
        elif n >= count - edge:
            value *= 0.5 - 0.5 * math.cos(math.pi * (count - 1 - n) / edge)
        out.append(value)
    return out


def make_message():
    # Two rising notes, G5 then C6: a question-like, friendly "ding-dong".
    buffer = silence(0.95)
    mix_into(buffer, 0.0, bell_note(783.99, 0.95))
    mix_into(buffer, 0.17, [0.9 * v for v in bell_note(1046.50, 0.78)])
    return buffer


def make_alarm():
    # Alternating high/low beeps, three pairs, like a soft two-tone horn.
    buffer = silence(0.96)
    step = 0.16
    for i in range(6):
        freq = 987.77 if i % 2 == 0 else 739.99  # B5 and F#5, a fourth apart
        mix_into(buffer, i * step, beep(freq, step - 0.025))
    return buffer


def make_glas():
    # Struck glass: inharmonic partials (ratios of a free-free bar are
    # roughly 1, 2.76, 5.40, 8.93), the higher ones decaying much faster,
    # plus slightly detuned twins that give the shimmer of a real glass.
    base = 1760.0
    partials = [
        (base, 1.00, 0.30),
        (base * 1.0045, 0.45, 0.28),
        (base * 2.756, 0.55, 0.11),
        (base * 2.762, 0.25, 0.10),
        (base * 5.404, 0.30, 0.045),
        (base * 8.933, 0.12, 0.025),
    ]
    partials = [(f, a, tau) for f, a, tau in partials if f < RATE / 2 - 500]
    buffer = silence(1.1)
    mix_into(buffer, 0.0, partial_tone(partials, 1.1, 0.0015))
    return buffer


def finish(samples):
    """Fades both ends and scales to the target peak."""
    count = len(samples)
    fade_in = int(round(FADE_IN_S * RATE))
    fade_out = int(round(FADE_OUT_S * RATE))
    for n in range(min(fade_in, count)):
        samples[n] *= n / fade_in
    for n in range(min(fade_out, count)):
        samples[count - 1 - n] *= n / fade_out
    peak = max(abs(v) for v in samples) or 1.0
    target = 10.0 ** (PEAK_DBFS / 20.0)
    return [v * target / peak for v in samples]


def write_wav(path, samples):
    frames = b"".join(
        struct.pack("<h", max(-32768, min(32767, int(round(v * 32767.0)))))
        for v in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")
    os.makedirs(target_dir, exist_ok=True)
    for name, maker in (("message", make_message), ("alarm", make_alarm), ("glas", make_glas)):
        samples = finish(maker())
        if len(samples) / RATE >= 1.5:
            raise SystemExit(f"{name}: zu lang ({len(samples) / RATE:.2f} s)")
        path = os.path.join(target_dir, name + ".wav")
        write_wav(path, samples)
        print(f"{os.path.normpath(path)}: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()

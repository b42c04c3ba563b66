"""Small sound synthesis kit: oscillators, envelopes, noise, filters and mixing on float lists.

Everything is deterministic: randomness comes from random.Random objects seeded by the caller.
Signals are lists of floats in -1..1 at a sample rate chosen by the caller.
"""

import math
import random
import zlib

TWO_PI = 2.0 * math.pi


def seeded(name):
    """A random generator whose sequence depends only on `name`."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def samples(seconds, rate):
    return max(1, int(round(seconds * rate)))


# ---- wavetables ---------------------------------------------------------------------------------

TABLE_SIZE = 4096


def additive_table(partials):
    """One period built from (harmonic, amplitude) pairs, normalised to a peak of 1."""
    table = [0.0] * TABLE_SIZE
    for harmonic, amplitude in partials:
        step = TWO_PI * harmonic / TABLE_SIZE
        for i in range(TABLE_SIZE):
            table[i] += amplitude * math.sin(step * i)
    peak = max(abs(v) for v in table) or 1.0
    return [v / peak for v in table]


SINE = additive_table([(1, 1.0)])
# Band-limited shapes: enough harmonics to sound like themselves without harsh aliasing.
SAW = additive_table([(h, 1.0 / h) for h in range(1, 24)])
SQUARE = additive_table([(h, 1.0 / h) for h in range(1, 24, 2)])
TRIANGLE = additive_table([(h, (1.0 if (h // 2) % 2 == 0 else -1.0) / (h * h)) for h in range(1, 16, 2)])
SOFT_SQUARE = additive_table([(1, 1.0), (3, 0.3), (5, 0.12), (7, 0.05)])
ORGAN = additive_table([(1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)])


def osc(freq, count, rate, table=SINE, phase=0.0):
    """A wavetable oscillator. `freq` is a number or a list of per-sample frequencies."""
    out = [0.0] * count
    size = TABLE_SIZE
    pos = phase * size
    if isinstance(freq, (int, float)):
        step = freq * size / rate
        for i in range(count):
            out[i] = table[int(pos) % size]
            pos += step
    else:
        scale = size / rate
        for i in range(count):
            out[i] = table[int(pos) % size]
            pos += freq[i] * scale
    return out


def sweep(start_hz, end_hz, count, curve=1.0):
    """Per-sample frequencies gliding from start to end (exponentially, shaped by curve)."""
    if count <= 1:
        return [start_hz] * count
    ratio = end_hz / start_hz
    return [start_hz * ratio ** ((i / (count - 1)) ** curve) for i in range(count)]


def vibrato(freq, count, rate, depth_semitones=0.3, speed_hz=5.5, delay_seconds=0.1):
    """Per-sample frequencies of a held note with vibrato that fades in after a delay."""
    delay = delay_seconds * rate
    out = [0.0] * count
    for i in range(count):
        amount = min(1.0, max(0.0, (i - delay) / (0.2 * rate))) if i > delay else 0.0
        cents = depth_semitones * amount * math.sin(TWO_PI * speed_hz * i / rate)
        out[i] = freq * 2.0 ** (cents / 12.0)
    return out


def fm(carrier_hz, ratio, index, count, rate, index_decay=0.0):
    """Two-operator FM: a sine carrier modulated by a sine at ratio x carrier; the index decays."""
    out = [0.0] * count
    wc = TWO_PI * carrier_hz / rate
    wm = wc * ratio
    fall = math.exp(-index_decay / rate) if index_decay else 1.0
    amount = index
    for i in range(count):
        out[i] = math.sin(wc * i + amount * math.sin(wm * i))
        amount *= fall
    return out


def karplus(freq, count, rate, rng, damping=0.996, brightness=0.5):
    """A plucked string: a noise burst recirculating through an averaging delay line."""
    period = max(2, int(round(rate / freq)))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    # Soften the excitation so the pluck is round rather than buzzy.
    for _ in range(int((1.0 - brightness) * 4)):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * count
    idx = 0
    for i in range(count):
        current = line[idx]
        nxt = line[(idx + 1) % period]
        out[i] = current
        line[idx] = damping * 0.5 * (current + nxt)
        idx = (idx + 1) % period
    return out


def noise(count, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(count)]


# ---- envelopes ----------------------------------------------------------------------------------

def adsr(count, rate, attack, decay, sustain, release):
    """Attack, decay to the sustain level, hold, and release within `count` samples."""
    a = samples(attack, rate) if attack > 0 else 0
    d = samples(decay, rate) if decay > 0 else 0
    r = min(count, samples(release, rate) if release > 0 else 0)
    out = [sustain] * count
    for i in range(min(a, count)):
        out[i] = i / a
    for i in range(d):
        j = a + i
        if j < count:
            out[j] = 1.0 - (1.0 - sustain) * (i / d)
    for i in range(r):
        j = count - r + i
        if j >= 0:
            out[j] *= 1.0 - i / r
    return out


def perc(count, rate, attack=0.002, decay=0.2):
    """A quick rise then an exponential fall with time constant `decay` seconds."""
    a = max(1, samples(attack, rate))
    k = 1.0 / max(1e-6, decay * rate)
    out = [0.0] * count
    for i in range(count):
        out[i] = i / a if i < a else math.exp(-(i - a) * k)
    # Close to silence at the very end so a cut never clicks.
    tail = min(count, samples(0.01, rate))
    for i in range(tail):
        out[count - tail + i] *= 1.0 - i / tail
    return out


def line(count, start, end):
    if count <= 1:
        return [start] * count
    return [start + (end - start) * i / (count - 1) for i in range(count)]


# ---- filters ------------------------------------------------------------------------------------

def lowpass(x, cutoff, rate):
    """One-pole low-pass; `cutoff` is a number or a per-sample list."""
    out = [0.0] * len(x)
    y = 0.0
    if isinstance(cutoff, (int, float)):
        a = 1.0 - math.exp(-TWO_PI * cutoff / rate)
        for i, v in enumerate(x):
            y += a * (v - y)
            out[i] = y
    else:
        for i, v in enumerate(x):
            a = 1.0 - math.exp(-TWO_PI * cutoff[i] / rate)
            y += a * (v - y)
            out[i] = y
    return out


def highpass(x, cutoff, rate):
    low = lowpass(x, cutoff, rate)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, centre, q, rate):
    """RBJ band-pass (constant peak gain); `centre` a number or a per-sample list."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    fixed = isinstance(centre, (int, float))
    coeffs = None
    for i, v in enumerate(x):
        if coeffs is None or not fixed:
            f = centre if fixed else centre[i]
            w = TWO_PI * min(f, rate * 0.45) / rate
            alpha = math.sin(w) / (2.0 * q)
            a0 = 1.0 + alpha
            coeffs = (alpha / a0, -alpha / a0, -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0)
        b0, b2, a1, a2 = coeffs
        y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


# ---- mixing -------------------------------------------------------------------------------------

def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def scale(x, gain):
    return [v * gain for v in x]


def add(*signals):
    count = max(len(s) for s in signals)
    out = [0.0] * count
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def mix_into(buffer, x, offset, gain=1.0, wrap=False):
    """Adds x into buffer at offset; with wrap the end of x continues at the start (loops)."""
    size = len(buffer)
    for i, v in enumerate(x):
        j = offset + i
        if wrap:
            j %= size
        elif j >= size:
            break
        buffer[j] += v * gain


def pad(x, count):
    return x + [0.0] * max(0, count - len(x))


def echo(x, rate, delay, feedback, mix, wrap=False):
    """A feedback delay; with wrap the echoes fold round so a loop stays seamless."""
    d = samples(delay, rate)
    out = list(x)
    size = len(out)
    passes = 6 if wrap else 1
    wet = [0.0] * size
    for _ in range(passes):
        for i in range(size):
            j = i - d
            if j < 0:
                if not wrap:
                    continue
                j %= size
            wet[i] = (x[j] + wet[j] * feedback) if j >= 0 else 0.0
    for i in range(size):
        out[i] += wet[i] * mix
    return out


def normalize(x, peak):
    highest = max((abs(v) for v in x), default=0.0)
    if highest <= 0.0:
        return list(x)
    return [v * peak / highest for v in x]


def fade(x, rate, fade_in=0.003, fade_out=0.01):
    """Short fades at both ends so a sound starts and ends without a click."""
    out = list(x)
    a = min(len(out), samples(fade_in, rate))
    r = min(len(out), samples(fade_out, rate))
    for i in range(a):
        out[i] *= i / a
    for i in range(r):
        out[len(out) - 1 - i] *= i / r
    return out


def crossfade_loop(x, loop_count):
    """Folds the part after loop_count onto the start with an equal-power fade: seamless loop."""
    tail = len(x) - loop_count
    out = x[:loop_count]
    for i in range(tail):
        t = i / tail
        out[i] = out[i] * math.sin(0.5 * math.pi * t) + x[loop_count + i] * math.cos(0.5 * math.pi * t)
    return out

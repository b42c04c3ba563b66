"""Building blocks of the sound effects: clicks, bells, plucks, whooshes, bubbles, rubs and
little tunes, each a function of the sample rate (and a seeded random generator where it uses noise).
"""

import math

from . import synth
from .voices import sing


def blip(rate, start_hz, end_hz, seconds, table=synth.SINE, decay=0.06):
    count = synth.samples(seconds, rate)
    tone = synth.osc(synth.sweep(start_hz, end_hz, count), count, rate, table)
    return synth.mul(tone, synth.perc(count, rate, 0.002, decay))


def click(rate, rng, seconds=0.012, centre=3000):
    count = synth.samples(seconds, rate)
    burst = synth.bandpass(synth.noise(count, rng), centre, 1.5, rate)
    return synth.mul(burst, synth.perc(count, rate, 0.0005, seconds / 4))


def bell(rate, note, seconds, brightness=2.0, decay=0.35):
    """A glassy bell: FM with an inharmonic ratio whose brightness dies away."""
    count = synth.samples(seconds, rate)
    tone = synth.fm(synth.midi_hz(note), 3.5, brightness, count, rate, index_decay=6.0)
    return synth.mul(tone, synth.perc(count, rate, 0.002, decay))


def marimba(rate, note, seconds=0.35):
    count = synth.samples(seconds, rate)
    f = synth.midi_hz(note)
    body = synth.osc(f, count, rate)
    overtone = synth.osc(f * 4.0, count, rate)
    env = synth.perc(count, rate, 0.001, 0.12)
    quick = synth.perc(count, rate, 0.001, 0.02)
    return [b * e + 0.3 * o * q for b, o, e, q in zip(body, overtone, env, quick)]


def pluck(rate, rng, note, seconds=0.6, damping=0.995):
    count = synth.samples(seconds, rate)
    return synth.fade(synth.karplus(synth.midi_hz(note), count, rate, rng, damping), rate, 0.001, 0.05)


def arpeggio(rate, notes, step, voice, tail=0.5):
    """Plays `voice(note)` for each note, `step` seconds apart."""
    count = synth.samples(step * len(notes) + tail, rate)
    out = [0.0] * count
    for i, note in enumerate(notes):
        synth.mix_into(out, voice(note), synth.samples(step * i, rate))
    return out


def sparkle(rate, rng, seconds, pings=14, low=84, high=100, rising=False):
    """Glitter: many tiny high bell pings scattered over the time (climbing when rising)."""
    count = synth.samples(seconds, rate)
    out = [0.0] * count
    for i in range(pings):
        where = (i / pings) if rising else rng.random()
        at = int(where * 0.8 * count)
        note = (low + (high - low) * (i / pings) + rng.uniform(-2, 2)) if rising else rng.uniform(low, high)
        synth.mix_into(out, bell(rate, note, 0.3, brightness=1.2, decay=0.08), at, rng.uniform(0.3, 0.7))
    return out


def whoosh(rate, rng, seconds, start_hz, end_hz, q=1.2):
    count = synth.samples(seconds, rate)
    centre = synth.sweep(start_hz, end_hz, count, curve=0.8)
    air = synth.bandpass(synth.noise(count, rng), centre, q, rate)
    swell = [math.sin(math.pi * (i / count)) ** 1.5 for i in range(count)]
    return synth.mul(air, swell)


def bubble(rate, start_hz, seconds=0.07):
    """One bubble: a sine that glides upward as it closes."""
    count = synth.samples(seconds, rate)
    tone = synth.osc(synth.sweep(start_hz, start_hz * 2.2, count, curve=2.0), count, rate)
    return synth.mul(tone, synth.perc(count, rate, 0.003, seconds / 3))


def bubbles(rate, rng, seconds, count_of, low=500, high=1400):
    count = synth.samples(seconds, rate)
    out = [0.0] * count
    for _ in range(count_of):
        at = int(rng.random() * 0.9 * count)
        synth.mix_into(out, bubble(rate, rng.uniform(low, high), rng.uniform(0.04, 0.1)), at, rng.uniform(0.3, 1.0))
    return out


def rub(rate, rng, seconds, strokes, centre=1800, q=0.9):
    """A brush or cloth on skin: soft noise that swells once per stroke."""
    count = synth.samples(seconds, rate)
    air = synth.bandpass(synth.noise(count, rng), centre, q, rate)
    swell = [math.sin(math.pi * ((i * strokes / count) % 1.0)) ** 2 for i in range(count)]
    return synth.fade(synth.mul(air, swell), rate, 0.01, 0.05)


def thud(rate, rng, seconds=0.3, start_hz=160, end_hz=60):
    count = synth.samples(seconds, rate)
    body = synth.mul(synth.osc(synth.sweep(start_hz, end_hz, count), count, rate), synth.perc(count, rate, 0.002, 0.07))
    knock = synth.lowpass(synth.noise(count, rng), 900, rate)
    knock = synth.mul(knock, synth.perc(count, rate, 0.001, 0.02))
    return synth.add(body, synth.scale(knock, 0.6))


def squish(rate, rng, seconds=0.3, centre=700):
    count = synth.samples(seconds, rate)
    wobble = [centre * (1.0 + 0.5 * math.sin(2 * math.pi * 18 * i / rate)) for i in range(count)]
    wet = synth.bandpass(synth.noise(count, rng), wobble, 3.0, rate)
    return synth.mul(wet, synth.perc(count, rate, 0.01, seconds / 3))


def seamless(rate, seconds, make):
    """Makes seconds + 0.5 s with `make(count)` and folds the extra onto the start."""
    loop = synth.samples(seconds, rate)
    return synth.crossfade_loop(make(loop + synth.samples(0.5, rate)), loop)


def voice_line(rate, rng, syllables, **options):
    return sing(syllables, rate, rng, **options)



def jingle(notes, step, voice_name, bass=None, tail=0.6, call=None):
    """A short tune: (midi note or None for a rest) per step, in a named timbre, with a bass."""

    def make(rate, rng):
        voices = {
            "bell": lambda n: bell(rate, n, 0.7, 1.6, 0.3),
            "marimba": lambda n: marimba(rate, n, 0.4),
            "pluck": lambda n: pluck(rate, rng, n, 0.8),
            "brass": lambda n: brass(rate, n, step * 1.6),
        }
        voice = voices[voice_name]
        out = [0.0] * synth.samples(step * len(notes) + tail, rate)
        for i, note in enumerate(notes):
            if note is not None:
                synth.mix_into(out, voice(note), synth.samples(step * i, rate))
        if bass:
            for i, note in enumerate(bass):
                if note is not None:
                    count = synth.samples(step * 2, rate)
                    low = synth.mul(synth.osc(synth.midi_hz(note), count, rate, synth.TRIANGLE),
                                    synth.perc(count, rate, 0.005, 0.25))
                    synth.mix_into(out, low, synth.samples(step * 2 * i, rate), 0.6)
        if call:
            line = voice_line(rate, rng, call)
            synth.mix_into(out, line, synth.samples(step * len(notes) * 0.5, rate), 0.7)
        return out

    return make



def brass(rate, note, seconds):
    count = synth.samples(seconds, rate)
    tone = synth.osc(synth.vibrato(synth.midi_hz(note), count, rate, 0.15), count, rate, synth.SAW)
    opening = [400 + 2600 * min(1.0, i / (0.06 * rate)) for i in range(count)]
    tone = synth.lowpass(tone, opening, rate)
    return synth.mul(tone, synth.adsr(count, rate, 0.02, 0.08, 0.7, 0.08))

"""A small formant singer: a buzzing source shaped by three vowel resonances.

Gives the game's cheers, praise calls and the girls' humming a voice-like colour without
any recorded material.
"""

from . import synth

# Formant centres (Hz) of a child's voice for the vowels used.
VOWELS = {
    "a": (950, 1400, 3100),
    "e": (600, 2300, 3100),
    "i": (350, 2900, 3500),
    "o": (600, 950, 3000),
    "u": (400, 1000, 2800),
    "m": (300, 1250, 2600),  # a hum: closed mouth, low first resonance
}
FORMANT_GAINS = (1.0, 0.45, 0.2)
FORMANT_Q = (5.0, 9.0, 12.0)


def sing(syllables, rate, rng, vibrato_depth=0.25, breath=0.04, gap=0.035):
    """Sings syllables given as (midi note, seconds, vowel from, vowel to[, glide semitones]).

    Each syllable glides from its first vowel to its second (so "i"->"a" sounds like "ya"),
    and the pitch may bend by `glide` semitones over the syllable. A short dip in loudness
    between syllables gives them separate onsets.
    """
    f0 = []
    formants = ([], [], [])
    amp = []
    for syllable in syllables:
        note, seconds, start_vowel, end_vowel = syllable[:4]
        glide = syllable[4] if len(syllable) > 4 else 0.0
        count = synth.samples(seconds, rate)
        base = synth.midi_hz(note)
        pitch = synth.vibrato(base, count, rate, depth_semitones=vibrato_depth, speed_hz=5.8, delay_seconds=0.12)
        onset = max(1, int(count * 0.3))
        dip = max(1, synth.samples(gap, rate))
        for i in range(count):
            bend = 2.0 ** (glide * (i / count) / 12.0)
            f0.append(pitch[i] * bend)
            t = min(1.0, i / onset)
            for k in range(3):
                a = VOWELS[start_vowel][k]
                b = VOWELS[end_vowel][k]
                formants[k].append(a + (b - a) * t)
            level = 1.0
            if i < dip:
                level = i / dip
            elif i > count - dip:
                level = (count - i) / dip
            amp.append(level)
    count = len(f0)
    source = synth.osc(f0, count, rate, synth.SAW)
    air = synth.noise(count, rng)
    source = [s + breath * n for s, n in zip(source, air)]
    voice = [0.0] * count
    for k in range(3):
        band = synth.bandpass(source, formants[k], FORMANT_Q[k], rate)
        for i in range(count):
            voice[i] += band[i] * FORMANT_GAINS[k]
    return synth.mul(voice, amp)


def crowd_cheer(seconds, rate, rng, voices=10):
    """Several children shouting "yay!" at slightly different times and pitches."""
    count = synth.samples(seconds, rate)
    out = [0.0] * count
    for _ in range(voices):
        note = rng.uniform(64, 74)
        length = rng.uniform(0.5, 0.9)
        vowel = rng.choice(["a", "e"])
        shout = sing([(note, length, "i", vowel, rng.uniform(2.0, 5.0))], rate, rng, vibrato_depth=0.5, breath=0.12)
        shout = synth.mul(shout, synth.adsr(len(shout), rate, 0.03, 0.2, 0.6, 0.25))
        start = synth.samples(rng.uniform(0.0, 0.35), rate)
        synth.mix_into(out, shout, start, rng.uniform(0.5, 1.0))
    return out

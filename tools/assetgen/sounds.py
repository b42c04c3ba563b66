"""The sound effects of the sound table, each synthesised to sound like what its key names.

`EFFECTS` maps every effect file to a recipe; tools/generate_assets fails when the sound
table names a file that has no recipe here.
"""

import math

from . import synth
from .sfx import (arpeggio, bell, blip, bubble, bubbles, click, jingle, marimba, pluck, rub, seamless, sparkle,
                  squish, thud, voice_line, whoosh)
from .voices import crowd_cheer

# ---- the effects --------------------------------------------------------------------------------


def button(rate, rng):
    return synth.add(blip(rate, 950, 620, 0.09, synth.TRIANGLE, 0.03), synth.scale(click(rate, rng), 0.4))


def button03(rate, rng):
    out = [0.0] * synth.samples(0.16, rate)
    synth.mix_into(out, blip(rate, 1250, 1100, 0.06, synth.SINE, 0.02), 0)
    synth.mix_into(out, blip(rate, 1650, 1500, 0.08, synth.SINE, 0.025), synth.samples(0.06, rate))
    return out


def camera(rate, rng):
    """Shutter: a sharp front click, a short mechanical rattle, then the second curtain."""
    out = [0.0] * synth.samples(0.32, rate)
    synth.mix_into(out, click(rate, rng, 0.02, 4200), 0)
    rattle = synth.bandpass(synth.noise(synth.samples(0.06, rate), rng), 2500, 2.0, rate)
    synth.mix_into(out, synth.mul(rattle, synth.perc(len(rattle), rate, 0.001, 0.015)), synth.samples(0.015, rate), 0.5)
    synth.mix_into(out, click(rate, rng, 0.03, 3000), synth.samples(0.13, rate), 0.8)
    synth.mix_into(out, thud(rate, rng, 0.08, 300, 150), synth.samples(0.13, rate), 0.3)
    return out


def close(rate, rng):
    return synth.add(blip(rate, 820, 300, 0.2, synth.TRIANGLE, 0.07), synth.scale(whoosh(rate, rng, 0.2, 2500, 800), 0.3))


def popup(rate, rng):
    return synth.add(blip(rate, 380, 1250, 0.16, synth.SINE, 0.05), synth.scale(click(rate, rng, 0.01, 5000), 0.2))


def choose_022(rate, rng):
    return marimba(rate, 88, 0.3)


def common_choose_023(rate, rng):
    notes = arpeggio(rate, [84, 88, 91, 96], 0.06, lambda n: bell(rate, n, 0.5, 1.5, 0.2), 0.4)
    return synth.add(notes, synth.scale(sparkle(rate, rng, len(notes) / rate, 10), 0.4))


def common_choose_024(rate, rng):
    out = whoosh(rate, rng, 0.3, 600, 3000)
    synth.mix_into(out, synth.pad(popup(rate, rng), len(out)), synth.samples(0.18, rate), 0.7)
    return out + [0.0] * synth.samples(0.15, rate)


def common_choose_025(rate, rng):
    return arpeggio(rate, [79, 84], 0.12, lambda n: bell(rate, n, 0.6, 1.8, 0.25), 0.5)


def common_choose_026(rate, rng):
    return arpeggio(rate, [72, 76, 79, 84, 88, 91], 0.05, lambda n: pluck(rate, rng, n, 0.6), 0.4)


def common_choose_027(rate, rng):
    wand = arpeggio(rate, [100, 96, 93, 89, 84], 0.07, lambda n: bell(rate, n, 0.4, 1.0, 0.12), 0.3)
    return synth.add(wand, synth.scale(whoosh(rate, rng, len(wand) / rate, 6000, 2000, 2.0), 0.25))


def common_choose_028(rate, rng):
    out = [0.0] * synth.samples(0.5, rate)
    for i, f in enumerate((600, 800, 1050)):
        synth.mix_into(out, bubble(rate, f, 0.09), synth.samples(0.12 * i, rate))
    return out


def praise(melody, vowels, chime, base=0):
    """A cheerful call ("yay!", "wow!") with a little chime under it."""

    def make(rate, rng):
        syllables = [(note + base, length, vowels[i % len(vowels)][0], vowels[i % len(vowels)][1], bend)
                     for i, (note, length, bend) in enumerate(melody)]
        call = voice_line(rate, rng, syllables)
        call = synth.mul(call, synth.adsr(len(call), rate, 0.02, 0.1, 0.85, 0.12))
        chimes = arpeggio(rate, chime, 0.08, lambda n: bell(rate, n, 0.5, 1.3, 0.18), 0.4)
        out = [0.0] * (max(len(call), len(chimes)) + synth.samples(0.1, rate))
        synth.mix_into(out, call, 0)
        synth.mix_into(out, chimes, synth.samples(0.05, rate), 0.35)
        return out

    return make


def common_ui(rate, rng):
    return synth.add(whoosh(rate, rng, 0.35, 500, 1800, 1.5), synth.scale(blip(rate, 500, 700, 0.12, synth.SINE, 0.04), 0.3))


def hair_001(rate, rng):
    """Shampoo lather: dense little bubbles over a soft squelch."""
    foam = bubbles(rate, rng, 1.2, 40, 700, 2200)
    return synth.add(synth.scale(foam, 0.7), synth.scale(rub(rate, rng, 1.2, 3, 1200, 0.7), 0.5))


def water(count, rate, rng):
    """A shower: broadband hiss with droplets ticking on the surface."""
    hiss = synth.highpass(synth.lowpass(synth.noise(count, rng), 5000, rate), 300, rate)
    drops = [0.0] * count
    for _ in range(int(count / rate * 60)):
        synth.mix_into(drops, bubble(rate, rng.uniform(1500, 3500), 0.025), rng.randrange(count), rng.uniform(0.1, 0.4))
    return synth.add(synth.scale(hiss, 0.6), drops)


def hair_003(rate, rng):
    return seamless(rate, 3.0, lambda count: water(count, rate, rng))


def spa_003(rate, rng):
    return rub(rate, rng, 0.8, 2, 2200, 1.0)


def spa_004(rate, rng):
    return synth.add(squish(rate, rng, 0.25, 900), synth.scale(thud(rate, rng, 0.2, 220, 120), 0.5))


def spa_010(rate, rng):
    shimmer = sparkle(rate, rng, 1.3, 24, 86, 103, rising=True)
    glow = arpeggio(rate, [84, 91, 96], 0.15, lambda n: bell(rate, n, 0.8, 1.0, 0.4), 0.5)
    return synth.add(shimmer, synth.scale(glow, 0.6))


def hair_004(rate, rng):
    def steam(count):
        hiss = synth.highpass(synth.noise(count, rng), 2500, rate)
        puff = [0.65 + 0.35 * math.sin(2 * math.pi * i / count * 3) for i in range(count)]
        return synth.mul(hiss, puff)

    return seamless(rate, 3.0, steam)


def hair_005(rate, rng):
    return synth.add(thud(rate, rng, 0.2, 260, 140), synth.scale(whoosh(rate, rng, 0.3, 1500, 3500, 0.8), 0.5))


def hair_006(rate, rng):
    """A hair dryer: motor hum with its harmonics, and rushing air."""

    def dryer(count):
        motor = synth.lowpass(synth.osc(118.0, count, rate, synth.SAW), 900, rate)
        whine = synth.osc(1770.0, count, rate)
        air = synth.lowpass(synth.highpass(synth.noise(count, rng), 400, rate), 4000, rate)
        return [0.35 * m + 0.04 * w + 0.7 * a for m, w, a in zip(motor, whine, air)]

    return seamless(rate, 3.0, dryer)


def makeup_001(rate, rng):
    count = synth.samples(0.5, rate)
    wax = rub(rate, rng, 0.5, 1, 2600, 2.0)
    squeak = synth.mul(synth.osc(synth.vibrato(2100, count, rate, 0.4, 9.0, 0.0), count, rate),
                       synth.adsr(count, rate, 0.1, 0.1, 0.5, 0.2))
    return synth.add(wax, synth.scale(squeak, 0.06))


def makeup_002(rate, rng):
    return rub(rate, rng, 0.6, 1, 4500, 0.6)


def dressup_004(rate, rng):
    swirl = whoosh(rate, rng, 1.0, 400, 4000, 1.0)
    return synth.add(synth.scale(swirl, 0.7), sparkle(rate, rng, 1.2, 20, 86, 102, rising=True))


def dressup_005(rate, rng):
    return arpeggio(rate, [79, 83, 86, 91, 95, 98], 0.07, lambda n: bell(rate, n, 0.5, 1.2, 0.15), 0.5)


def clearup_001(rate, rng):
    return arpeggio(rate, [88, 91, 96], 0.09, lambda n: bell(rate, n, 0.6, 1.8, 0.25), 0.4)


def clearup_002(rate, rng):
    """Wrong object: a gentle wobbly "bwomp" falling in pitch."""
    count = synth.samples(0.45, rate)
    fall = synth.sweep(330, 180, count)
    wobble = [f * (1.0 + 0.03 * math.sin(2 * math.pi * 11 * i / rate)) for i, f in enumerate(fall)]
    tone = synth.lowpass(synth.osc(wobble, count, rate, synth.SOFT_SQUARE), 1400, rate)
    return synth.mul(tone, synth.adsr(count, rate, 0.01, 0.1, 0.7, 0.15))


def clearup_003(rate, rng):
    spin = whoosh(rate, rng, 0.5, 800, 5000, 2.0)
    flutter = [0.6 + 0.4 * math.sin(2 * math.pi * 14 * i / rate) for i in range(len(spin))]
    return synth.mul(spin, flutter)


def clearup_004(rate, rng):
    """A zip being pulled: quick teeth clicks speeding up over a rasp."""
    seconds = 0.8
    count = synth.samples(seconds, rate)
    out = synth.scale(synth.bandpass(synth.noise(count, rng), 3000, 1.0, rate), 0.15)
    t = 0.02
    while t < seconds - 0.05:
        synth.mix_into(out, click(rate, rng, 0.006, 3500), synth.samples(t, rate), 0.8)
        t += 0.035 - 0.025 * (t / seconds)
    return synth.fade(out, rate, 0.01, 0.05)


def sandwich_002(rate, rng):
    return synth.add(rub(rate, rng, 0.7, 2, 1500, 1.2), synth.scale(squish(rate, rng, 0.7, 500), 0.5))


def sandwich_003(rate, rng):
    return synth.add(thud(rate, rng, 0.35, 180, 70), synth.scale(squish(rate, rng, 0.3, 600), 0.4))


def sandwich_007(rate, rng):
    """Cheering: children's "yay!", clapping and a little fanfare."""
    seconds = 2.4
    count = synth.samples(seconds, rate)
    out = synth.scale(crowd_cheer(seconds, rate, rng), 0.6)
    for _ in range(45):
        clap = synth.bandpass(synth.noise(synth.samples(0.03, rate), rng), rng.uniform(900, 1800), 1.2, rate)
        clap = synth.mul(clap, synth.perc(len(clap), rate, 0.001, 0.008))
        synth.mix_into(out, clap, synth.samples(rng.uniform(0.05, seconds - 0.4), rate), rng.uniform(0.3, 0.8))
    fanfare = jingle([72, 76, 79, 84], 0.12, "brass", tail=0.5)(rate, rng)
    synth.mix_into(out, fanfare, 0, 0.5)
    return synth.mul(out, synth.adsr(count, rate, 0.01, 0.1, 1.0, 0.5))


def cakedesign_002(rate, rng):
    return synth.add(blip(rate, 500, 900, 0.12, synth.SINE, 0.04), synth.scale(whoosh(rate, rng, 0.25, 1200, 3000), 0.4))


def giftpackage_001(rate, rng):
    rustle = synth.bandpass(synth.noise(synth.samples(0.5, rate), rng), 3500, 0.8, rate)
    crackle = [v if rng.random() < 0.3 else v * 0.2 for v in rustle]
    out = synth.mul(crackle, synth.perc(len(crackle), rate, 0.01, 0.15))
    synth.mix_into(out, thud(rate, rng, 0.25, 200, 90), synth.samples(0.12, rate), 0.9)
    return out


def giftpackage_004(rate, rng):
    return synth.add(synth.scale(whoosh(rate, rng, 0.6, 900, 2600, 1.5), 0.5), sparkle(rate, rng, 0.8, 10, 88, 100))


def giftpackage_010(rate, rng):
    return synth.add(blip(rate, 600, 1000, 0.1, synth.SINE, 0.03), synth.scale(click(rate, rng, 0.01, 2500), 0.3))


def story_001(rate, rng):
    """A page turning: a rising paper rustle and a soft flap."""
    rustle = whoosh(rate, rng, 0.5, 2000, 5000, 0.7)
    crackle = [v * (1.0 if rng.random() < 0.5 else 0.3) for v in rustle]
    out = synth.pad(crackle, synth.samples(0.65, rate))
    synth.mix_into(out, thud(rate, rng, 0.15, 250, 150), synth.samples(0.42, rate), 0.3)
    return out


def story_002(rate, rng):
    return synth.add(arpeggio(rate, [72, 79, 84, 88, 91], 0.12, lambda n: bell(rate, n, 0.9, 1.0, 0.4), 0.6),
                     synth.scale(sparkle(rate, rng, 1.3, 12, 90, 100), 0.3))


def story_003(rate, rng):
    return arpeggio(rate, [96, 91, 88, 84, 79, 76, 72], 0.06, lambda n: pluck(rate, rng, n, 0.9), 0.6)


def story_004(rate, rng):
    """School clock: tick-tock, then the bell rings twice."""
    out = [0.0] * synth.samples(2.2, rate)
    for i in range(6):
        synth.mix_into(out, marimba(rate, 96 if i % 2 == 0 else 91, 0.08), synth.samples(0.2 * i, rate), 0.5)
    for i in range(2):
        synth.mix_into(out, bell(rate, 81, 1.0, 2.5, 0.45), synth.samples(1.25 + 0.35 * i, rate), 0.9)
    return out


def story_005(rate, rng):
    """A party horn toot and confetti glitter."""
    count = synth.samples(0.5, rate)
    horn = synth.lowpass(synth.osc(synth.sweep(520, 700, count), count, rate, synth.SAW), 2500, rate)
    horn = synth.mul(horn, synth.adsr(count, rate, 0.03, 0.05, 0.8, 0.1))
    out = synth.pad(synth.scale(horn, 0.6), synth.samples(1.3, rate))
    synth.mix_into(out, sparkle(rate, rng, 1.0, 18, 86, 103), synth.samples(0.3, rate))
    return out


def girl(base, vowel, phrase):
    """A girl humming a little tune ("la la la"); each girl her own pitch and vowel."""

    def make(rate, rng):
        syllables = [(base + step, length, "m" if i == 0 else vowel, vowel) for i, (step, length) in enumerate(phrase)]
        line = voice_line(rate, rng, syllables, vibrato_depth=0.3)
        return synth.mul(line, synth.adsr(len(line), rate, 0.03, 0.1, 0.9, 0.2))

    return make


def freemode_001(rate, rng):
    """A springy "boing" as the bubble bounces."""
    count = synth.samples(0.9, rate)
    rise = synth.sweep(220, 520, count, curve=0.4)
    spring = [f * (1.0 + 0.06 * math.sin(2 * math.pi * 16 * i / rate)) for i, f in enumerate(rise)]
    tone = synth.osc(spring, count, rate, synth.TRIANGLE)
    return synth.mul(tone, synth.perc(count, rate, 0.005, 0.3))


# Intro tunes of the eight mini-games, two each, in the key and timbre of the scene.
INTROS = {
    "p001": ("pluck", 65, [(0, 4, 7, 12, None, 7, 12), (12, 11, 7, 4, 5, 7, None)], ("o", "a")),
    "p002": ("bell", 67, [(0, 2, 4, 7, 4, 7, 12), (7, 4, 2, 0, 2, 4, None)], ("u", "a")),
    "p003": ("bell", 69, [(0, 4, 7, 11, 12, None, 16), (12, 7, 9, 4, 7, None, 12)], ("a", "i")),
    "p004": ("pluck", 64, [(0, 7, 12, 16, 14, 12, None), (7, 12, 11, 7, 9, 12, None)], ("e", "a")),
    "p005": ("marimba", 67, [(0, 0, 4, 4, 7, 7, 12), (12, 7, 4, 7, 0, None, 12)], ("o", "u")),
    "p006": ("marimba", 72, [(0, 4, 2, 5, 4, 7, 12), (7, 5, 4, 2, 0, None, 7)], ("a", "u")),
    "p007": ("bell", 74, [(0, 4, 7, 4, 9, 7, 12), (12, 9, 7, 5, 4, 2, 0)], ("a", "e")),
    "p008": ("pluck", 62, [(0, 5, 9, 12, 9, 12, 17), (17, 12, 9, 5, 7, None, 12)], ("o", "a")),
}


def intro(scene, variant):
    voice_name, root, motifs, vowels = INTROS[scene]
    motif = motifs[variant]
    notes = [None if step is None else root + 12 + step for step in motif]
    bass = [root - 12, root - 12 + 7, root - 12 + 5, root - 12]
    call = [(root + 12 + motif[-1 if motif[-1] is not None else -2], 0.45, vowels[0], vowels[1], 2.0)]
    return jingle(notes, 0.16, voice_name, bass=bass, tail=0.7, call=call)


EFFECTS = {
    "sound/button.mp3": button,
    "sound/button03.mp3": button03,
    "sound/camera.mp3": camera,
    "sound/close.mp3": close,
    "sound/popup.mp3": popup,
    "sound/choose_022.mp3": choose_022,
    "sound/Common_choose_023.mp3": common_choose_023,
    "sound/Common_choose_024.mp3": common_choose_024,
    "sound/Common_choose_025.mp3": common_choose_025,
    "sound/Common_choose_026.mp3": common_choose_026,
    "sound/Common_choose_027.mp3": common_choose_027,
    "sound/Common_choose_028.mp3": common_choose_028,
    "sound/Common_ui.mp3": common_ui,
    "sound/Common_welcome.mp3": jingle([72, 76, 79, 84, None, 79, 84, 88], 0.14, "brass", bass=[48, 55, 53, 48],
                                       tail=0.8, call=[(76, 0.3, "u", "e"), (79, 0.5, "e", "o", 1.0)]),
    "sound/Homepage_002.mp3": lambda rate, rng: synth.add(sparkle(rate, rng, 0.9, 16, 84, 104, rising=True),
                                                          synth.pad(popup(rate, rng), synth.samples(0.9, rate))),
    "sound/hair_001.mp3": hair_001,
    "sound/hair_003.mp3": hair_003,
    "sound/spa_003.mp3": spa_003,
    "sound/spa_004.mp3": spa_004,
    "sound/spa_010.mp3": spa_010,
    "sound/hair_004.mp3": hair_004,
    "sound/hair_005.mp3": hair_005,
    "sound/hair_006.mp3": hair_006,
    "sound/makeup_001.mp3": makeup_001,
    "sound/makeup_002.mp3": makeup_002,
    "sound/dressUp_004.mp3": dressup_004,
    "sound/dressUp_005.mp3": dressup_005,
    "sound/clearUp_001.mp3": clearup_001,
    "sound/clearUp_002.mp3": clearup_002,
    "sound/clearUp_003.mp3": clearup_003,
    "sound/clearUp_004.mp3": clearup_004,
    "sound/sandwich_002.mp3": sandwich_002,
    "sound/sandwich_003.mp3": sandwich_003,
    "sound/sandwich_007.mp3": sandwich_007,
    "sound/cakeDesign_002.mp3": cakedesign_002,
    "sound/giftPackage_001.mp3": giftpackage_001,
    "sound/giftPackage_004.mp3": giftpackage_004,
    "sound/giftPackage_010.mp3": giftpackage_010,
    "sound/story_001.mp3": story_001,
    "sound/story_002.mp3": story_002,
    "sound/story_003.mp3": story_003,
    "sound/story_004.mp3": story_004,
    "sound/story_005.mp3": story_005,
    "sound/girl001_01.mp3": girl(69, "a", [(0, 0.22), (2, 0.22), (4, 0.45)]),
    "sound/girl001_02.mp3": girl(69, "a", [(7, 0.2), (4, 0.2), (0, 0.2), (2, 0.45)]),
    "sound/girl002_001.mp3": girl(72, "e", [(0, 0.2), (4, 0.2), (7, 0.5)]),
    "sound/girl002_002.mp3": girl(72, "e", [(7, 0.25), (5, 0.2), (4, 0.5)]),
    "sound/girl003_001.mp3": girl(66, "o", [(0, 0.25), (5, 0.25), (4, 0.25), (0, 0.45)]),
    "sound/girl003_002.mp3": girl(66, "o", [(4, 0.3), (7, 0.5)]),
    "sound/girl004_001.mp3": girl(74, "i", [(0, 0.18), (0, 0.18), (3, 0.18), (7, 0.45)]),
    "sound/girl004_002.mp3": girl(74, "i", [(7, 0.2), (3, 0.2), (5, 0.2), (0, 0.45)]),
    "sound/freeMode_001.mp3": freemode_001,
}

# Praise calls: five for spa and hair, eight for make-up and dress-up, five "yummy" ones for the
# kitchen scenes, three for tidying.
_PRAISE_MELODIES = [
    [(76, 0.18, 0.0), (81, 0.45, 2.0)],
    [(79, 0.5, -3.0)],
    [(72, 0.16, 0.0), (76, 0.16, 0.0), (79, 0.4, 1.0)],
    [(81, 0.2, 0.0), (77, 0.45, -1.0)],
    [(74, 0.2, 0.0), (79, 0.2, 0.0), (83, 0.4, 1.0)],
    [(84, 0.45, -4.0)],
    [(77, 0.2, 0.0), (81, 0.2, 0.0), (84, 0.35, 0.0)],
    [(79, 0.18, 0.0), (79, 0.18, 0.0), (84, 0.4, 2.0)],
]
_PRAISE_VOWELS = [[("i", "a")], [("u", "o")], [("a", "a"), ("e", "i")], [("o", "u")], [("i", "e"), ("e", "i")]]
_CHIMES = [[84, 88, 91], [91, 88, 84], [86, 91, 95], [84, 91, 96], [88, 91, 96, 100]]
for _n in range(1, 22):
    _i = _n - 1
    if _n <= 13:
        _vowels = _PRAISE_VOWELS[_i % len(_PRAISE_VOWELS)]
    elif _n <= 18:
        _vowels = [("m", "m"), ("u", "i")]  # "mm-mmh!", yummy
    else:
        _vowels = [("i", "a"), ("e", "a")]
    EFFECTS["sound/choose_%03d.mp3" % _n] = praise(_PRAISE_MELODIES[_i % len(_PRAISE_MELODIES)], _vowels,
                                                   _CHIMES[_i % len(_CHIMES)], base=(_i % 3) - 1)
for _scene in INTROS:
    for _variant in range(2):
        EFFECTS["sound/%s_%03d.mp3" % (_scene, _variant + 1)] = intro(_scene, _variant)

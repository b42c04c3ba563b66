"""Background music loops: a chord progression, a bass line and a melody per scene, each loop
a whole number of bars long and rendered on a circular buffer so notes ringing past the end
continue at the start: the loop point has no gap and no click.
"""

from . import synth

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]


class Song:
    def __init__(self, name, bpm, beats, bars, root, scale, progression, lead, accompaniment, drums, bass_style,
                 rhythms, lead_octave=1, swing=0.0):
        self.name = name
        self.bpm = bpm
        self.beats = beats            # beats per bar
        self.bars = bars
        self.root = root              # midi note of the key's tonic, bass octave
        self.scale = scale
        self.progression = progression  # one chord per bar: the scale degree of its root (0-based)
        self.lead = lead
        self.accompaniment = accompaniment
        self.drums = drums
        self.bass_style = bass_style
        self.rhythms = rhythms        # melody rhythm patterns, in beats, one bar each
        self.lead_octave = lead_octave
        self.swing = swing

    @property
    def seconds(self):
        return self.bars * self.beats * 60.0 / self.bpm


# Six loops, each with its own key, tempo, metre and instruments.
SONGS = {
    # Home and the third show: bright and bouncy.
    "sound/BGM01.mp3": Song("home", 112, 4, 8, 48, MAJOR, [0, 4, 5, 3, 0, 4, 3, 4], "bell", "arp", "pop", "octave",
                            [[1, 0.5, 0.5, 1, 1], [0.5, 0.5, 0.5, 0.5, 2], [1, 1, 1, 1], [1.5, 0.5, 2]]),
    # Beauty salon scenes: relaxed, soft electric piano and a breathy flute.
    "sound/BGM02.mp3": Song("salon", 88, 4, 8, 53, MAJOR, [0, 2, 3, 4, 0, 2, 3, 4], "flute", "epiano", "soft",
                            "long", [[2, 1, 1], [1, 1, 2], [3, 1], [1.5, 0.5, 1, 1]]),
    # Map and tidying up: playful marimba over a walking bass.
    "sound/BGM03.mp3": Song("tidy", 126, 4, 12, 55, MAJOR, [0, 3, 4, 0, 5, 3, 1, 4, 0, 3, 4, 0], "marimba", "stab",
                            "shuffle", "walk", [[0.5, 0.5, 1, 0.5, 0.5, 1], [1, 1, 0.5, 0.5, 1], [0.5] * 8, [1, 1, 2]]),
    # Kitchen and gift scenes: a music-box waltz.
    "sound/BGM04.mp3": Song("kitchen", 138, 3, 16, 50, MAJOR,
                            [0, 4, 0, 3, 5, 1, 4, 4, 0, 4, 5, 3, 1, 4, 0, 0], "musicbox", "waltz", None, "waltz",
                            [[1, 1, 1], [2, 1], [1, 0.5, 0.5, 1], [3]]),
    # The fashion show: a minor-key groove with a square lead and a steady beat.
    "sound/BGM05.mp3": Song("runway", 116, 4, 8, 45, MINOR, [0, 5, 2, 6, 0, 5, 2, 6], "square", "pad", "four",
                            "pulse", [[0.5, 0.5, 1, 0.5, 1.5], [1, 0.5, 0.5, 2], [0.5] * 4 + [2], [1.5, 0.5, 1, 1]]),
    # Story and the second show: a gentle storybook tune with harp arpeggios.
    "sound/BGM06.mp3": Song("story", 80, 4, 8, 51, MAJOR, [0, 5, 3, 4, 0, 5, 1, 4], "flute", "harp", None, "long",
                            [[2, 2], [1, 1, 2], [3, 1], [1, 1, 1, 1]]),
}


# ---- instruments --------------------------------------------------------------------------------

def note_signal(kind, note, seconds, rate, rng):
    count = synth.samples(seconds, rate)
    f = synth.midi_hz(note)
    if kind == "bell":
        tone = synth.fm(f, 3.5, 1.4, count, rate, index_decay=5.0)
        return synth.mul(tone, synth.perc(count, rate, 0.003, 0.45))
    if kind == "musicbox":
        tone = synth.add(synth.fm(f, 5.0, 0.8, count, rate, index_decay=8.0), synth.scale(synth.osc(f * 2, count, rate), 0.2))
        return synth.mul(tone, synth.perc(count, rate, 0.002, 0.35))
    if kind == "marimba":
        body = synth.mul(synth.osc(f, count, rate), synth.perc(count, rate, 0.002, 0.16))
        knock = synth.mul(synth.osc(f * 4, count, rate), synth.perc(count, rate, 0.001, 0.02))
        return synth.add(body, synth.scale(knock, 0.25))
    if kind == "flute":
        pitch = synth.vibrato(f, count, rate, 0.12, 5.0, 0.15)
        tone = synth.osc(pitch, count, rate, synth.additive_table([(1, 1.0), (2, 0.25), (3, 0.08)]))
        breath = synth.lowpass(synth.noise(count, rng), 3000, rate)
        tone = [t + 0.03 * b for t, b in zip(tone, breath)]
        return synth.mul(tone, synth.adsr(count, rate, 0.06, 0.1, 0.8, min(0.15, seconds * 0.4)))
    if kind == "square":
        tone = synth.lowpass(synth.osc(synth.vibrato(f, count, rate, 0.1), count, rate, synth.SQUARE), 3500, rate)
        return synth.mul(tone, synth.adsr(count, rate, 0.005, 0.08, 0.6, min(0.08, seconds * 0.3)))
    if kind == "epiano":
        tone = synth.fm(f, 1.0, 1.2, count, rate, index_decay=3.0)
        return synth.mul(tone, synth.perc(count, rate, 0.004, 0.8))
    if kind == "pluck":
        return synth.fade(synth.karplus(f, count, rate, rng, 0.997, 0.3), rate, 0.001, 0.05)
    if kind == "pad":
        tone = synth.add(*[synth.osc(f * d, count, rate, synth.SAW) for d in (0.997, 1.0, 1.004)])
        tone = synth.lowpass(synth.lowpass(tone, 1100, rate), 1600, rate)
        return synth.mul(tone, synth.adsr(count, rate, 0.25, 0.3, 0.7, 0.35))
    if kind == "bass":
        tone = synth.add(synth.osc(f, count, rate), synth.scale(synth.osc(f, count, rate, synth.TRIANGLE), 0.4))
        return synth.mul(tone, synth.adsr(count, rate, 0.005, 0.15, 0.6, min(0.08, seconds * 0.3)))
    raise ValueError("unknown instrument " + kind)


def kick(rate, rng):
    count = synth.samples(0.25, rate)
    body = synth.osc(synth.sweep(140, 45, count, 0.5), count, rate)
    return synth.mul(body, synth.perc(count, rate, 0.001, 0.08))


def hat(rate, rng):
    count = synth.samples(0.05, rate)
    return synth.mul(synth.highpass(synth.noise(count, rng), 7000, rate), synth.perc(count, rate, 0.0005, 0.012))


def clap(rate, rng):
    count = synth.samples(0.15, rate)
    return synth.mul(synth.bandpass(synth.noise(count, rng), 1500, 1.0, rate), synth.perc(count, rate, 0.001, 0.04))


# ---- composition --------------------------------------------------------------------------------

def chord_tones(song, bar):
    """The triad on the bar's degree, as semitones above the key's root."""
    degree = song.progression[bar]
    scale = song.scale
    return [scale[(degree + k) % 7] + 12 * ((degree + k) // 7) for k in (0, 2, 4)]


def compose_melody(song, rng):
    """Two-bar phrases A A' B A'' over each eight bars: chord tones on strong beats and long
    notes, scale steps in between; the A' and A'' phrases echo the opening, fitted to their
    chords; the last note is the tonic, so the loop falls back into bar one.

    Returns (start beat, length in beats, semitones above the tonic an octave up).
    """
    rhythms = [rng.choice(song.rhythms) for _ in range(4)]
    scale_notes = [s + 12 * octave for octave in range(3) for s in song.scale]
    melody = []
    previous = 12 + song.scale[2]
    opening = [None, None]  # the pitches of bars 1 and 2
    for bar in range(song.bars):
        position = bar % 8
        echo = position in (2, 3, 6, 7) and opening[position % 2] is not None
        rhythm = rhythms[(position + 2) % 4] if position in (4, 5) else rhythms[position % 4]
        tones = [t + 12 for t in chord_tones(song, bar)] + [t + 24 for t in chord_tones(song, bar)]
        beat = 0.0
        pitches = []
        for i, length in enumerate(rhythm):
            strong = beat == int(beat) and int(beat) % 2 == 0
            if echo and i < len(opening[position % 2]):
                target = opening[position % 2][i] + rng.choice([0, 0, 2, -1])
            else:
                target = previous + rng.choice([-2, -1, 1, 2, 3, -3])
            pool = tones if strong or length >= 1.5 else scale_notes
            pitch = max(10, min(31, min(pool, key=lambda p: (abs(p - target), p))))
            pitches.append(pitch)
            melody.append((bar * song.beats + beat, length, pitch))
            previous = pitch
            beat += length
        if position in (0, 1):
            opening[position] = pitches
    start, length, _ = melody[-1]
    melody[-1] = (start, length, 12)
    return melody


def render(song, rate, rng):
    beat_seconds = 60.0 / song.bpm
    total = synth.samples(song.seconds, rate)
    beat_samples = total / (song.bars * song.beats)
    lead = [0.0] * total
    accomp = [0.0] * total
    bass = [0.0] * total
    drums = [0.0] * total

    def at(beat):
        swung = beat
        if song.swing and (beat * 2) % 2 == 1:
            swung = beat + song.swing
        return int(round(swung * beat_samples)) % total

    lead_base = song.root + 12 * (song.lead_octave + 1)
    for start, length, pitch in compose_melody(song, rng):
        seconds = length * beat_seconds * 0.95
        tail = 0.6 if song.lead in ("bell", "musicbox", "marimba", "epiano", "pluck") else 0.15
        synth.mix_into(lead, note_signal(song.lead, lead_base + pitch - 12, seconds + tail, rate, rng), at(start),
                       0.5, wrap=True)

    for bar in range(song.bars):
        tones = chord_tones(song, bar)
        chord = [song.root + 12 + t for t in tones]
        bar_beat = bar * song.beats
        style = song.accompaniment
        if style == "pad":
            for n in chord:
                synth.mix_into(accomp, note_signal("pad", n, song.beats * beat_seconds + 0.3, rate, rng), at(bar_beat),
                               0.16, wrap=True)
        elif style == "epiano":
            for beat in (0, 2):
                for n in chord:
                    synth.mix_into(accomp, note_signal("epiano", n, 2 * beat_seconds + 0.5, rate, rng),
                                   at(bar_beat + beat), 0.16, wrap=True)
        elif style in ("arp", "harp"):
            kind = "pluck" if style == "harp" else "epiano"
            order = chord + [chord[1] + 12, chord[2], chord[1]] if style == "arp" else chord + [chord[0] + 12] + chord[::-1][1:]
            steps = song.beats * 2
            for i in range(steps):
                synth.mix_into(accomp, note_signal(kind, order[i % len(order)], beat_seconds * 1.2, rate, rng),
                               at(bar_beat + i * 0.5), 0.14 if kind == "epiano" else 0.28, wrap=True)
        elif style == "stab":
            for beat in (1, 3):
                for n in chord:
                    synth.mix_into(accomp, note_signal("marimba", n + 12, 0.3, rate, rng), at(bar_beat + beat), 0.12,
                                   wrap=True)
        elif style == "waltz":
            for beat in (1, 2):
                for n in chord:
                    synth.mix_into(accomp, note_signal("epiano", n + 12, beat_seconds * 0.9, rate, rng),
                                   at(bar_beat + beat), 0.1, wrap=True)

        root = song.root + tones[0]
        fifth = song.root + tones[2]
        if song.bass_style == "octave":
            pattern = [(0, root), (1, root + 12), (2, root), (3, root + 12)]
        elif song.bass_style == "walk":
            pattern = [(0, root), (1, root + tones[1] - tones[0]), (2, fifth), (3, root + 12)]
        elif song.bass_style == "waltz":
            pattern = [(0, root)]
        elif song.bass_style == "pulse":
            pattern = [(b * 0.5, root if b % 4 != 3 else fifth) for b in range(8)]
        else:  # long
            pattern = [(0, root), (2, fifth)]
        for beat, n in pattern:
            length = beat_seconds * (0.45 if song.bass_style == "pulse" else 0.9)
            synth.mix_into(bass, note_signal("bass", n, length, rate, rng), at(bar_beat + beat), 0.45, wrap=True)

        if song.drums:
            kit = {"pop": [(0, kick), (2, kick), (1, clap), (3, clap)] + [(b * 0.5, hat) for b in range(8)],
                   "four": [(b, kick) for b in range(4)] + [(1, clap), (3, clap)] + [(b + 0.5, hat) for b in range(4)],
                   "shuffle": [(0, kick), (2, kick)] + [(b * 0.5, hat) for b in range(8)],
                   "soft": [(0, kick), (2.5, kick)] + [(b, hat) for b in range(4)]}[song.drums]
            for beat, voice in kit:
                gain = 0.12 if voice is hat else (0.5 if voice is kick else 0.25)
                synth.mix_into(drums, voice(rate, rng), at(bar_beat + beat), gain, wrap=True)

    lead = synth.echo(lead, rate, beat_seconds * 0.75, 0.3, 0.25, wrap=True)
    mix = [l + a + b + d for l, a, b, d in zip(lead, accomp, bass, drums)]
    return synth.normalize(mix, 0.6)

"""Writes every sound file the sound table names: effects and background music loops."""

import math
import multiprocessing
import os

from assetcheck import references

from . import encode, music, sounds, synth

EFFECT_PEAK = 0.7   # -3 dBFS: headroom for the encoder's overshoot
EFFECT_RMS = 0.2    # no effect louder than this on average, so a held tone never dominates


def _render_one(job):
    path, looped = job
    name = os.path.basename(path)
    rng = synth.seeded(name)
    if path in music.SONGS:
        signal = music.render(music.SONGS[path], encode.MUSIC_RATE, rng)
        return path, signal, encode.MUSIC_RATE, encode.MUSIC_QUALITY
    signal = sounds.EFFECTS[path](encode.EFFECT_RATE, rng)
    signal = synth.normalize(signal, EFFECT_PEAK)
    rms = math.sqrt(sum(v * v for v in signal) / len(signal))
    if rms > EFFECT_RMS:
        signal = synth.scale(signal, EFFECT_RMS / rms)
    if not looped:  # a loop's ends meet each other, so no fades there
        signal = synth.fade(signal, encode.EFFECT_RATE)
    return path, signal, encode.EFFECT_RATE, encode.EFFECT_QUALITY


def wanted_files(repo):
    """(file, looped) for every distinct file of the sound table, in table order."""
    seen = {}
    for row in references.sound_table(repo):
        for path in row.files:
            seen[path] = seen.get(path, False) or row.loop
    return list(seen.items())


def generate(repo, assets):
    jobs = wanted_files(repo)
    missing = [path for path, _ in jobs if path not in music.SONGS and path not in sounds.EFFECTS]
    if missing:
        raise SystemExit("generate_assets: no recipe for " + ", ".join(missing))
    with multiprocessing.Pool() as pool:
        for path, signal, rate, quality in pool.imap_unordered(_render_one, jobs):
            encode.write_mp3(os.path.join(assets, path), signal, rate, quality)
    return [path for path, _ in jobs]

"""Writes synthesised signals as MP3 files through Debian's lame encoder."""

import os
import struct
import subprocess
import tempfile
import wave

# Effects: small mono files at a variable bit rate around 40 kbps (VBR quality 6); at this rate a
# constant low bit rate leaves no room for the info tag. Music: mono at CD rate, 64 kbps.
EFFECT_RATE = 22050
EFFECT_QUALITY = "-V6"
MUSIC_RATE = 44100
MUSIC_QUALITY = "-b64"


def write_wav(path, signal, rate):
    """16-bit mono WAV; the signal is clipped to -1..1 (it never should need it)."""
    frames = bytearray()
    for v in signal:
        v = max(-1.0, min(1.0, v))
        frames += struct.pack("<h", int(round(v * 32767.0)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


def write_mp3(path, signal, rate, quality):
    """Encodes mono MP3 with lame's info tag, which records the encoder delay and padding, so
    the decoder gives back exactly the samples written: no lead-in silence, seamless loops.
    `quality` is a lame option: "-V6" (variable) or "-b64" (constant, kbps)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "in.wav")
        write_wav(wav, signal, rate)
        subprocess.run(
            ["lame", "--quiet", "--noreplaygain", "-m", "m", quality, "-q", "2", wav, path],
            check=True,
        )

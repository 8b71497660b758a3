"""Short sounds, as WAV files."""

import io
import math
import random
import struct
import wave

RATE = 22050


def wav(seconds, sample):
    """`sample(t)` gives -1 to 1. Both ends are faded, so that nothing clicks."""
    times = [i / RATE for i in range(int(seconds * RATE))]
    levels = [max(-1, min(1, sample(t))) * min(1, t / 0.005, (seconds - t) / 0.03) for t in times]
    data = io.BytesIO()
    with wave.open(data, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(struct.pack(f"<{len(levels)}h", *(round(level * 24000) for level in levels)))
    return data.getvalue()


def rush(seconds, brightness, beats=1):
    """Filtered noise that swells and fades."""
    noise, level = random.Random(1), 0.0

    def sample(t):
        nonlocal level
        swell = math.sin(math.pi * beats * t / seconds) ** 2
        level += (noise.uniform(-1, 1) - level) * brightness * (0.2 + swell)
        return 2 * level * swell

    return wav(seconds, sample)


def thud():
    return wav(0.25, lambda t: math.sin(2 * math.pi * (150 - 200 * t) * t) * math.exp(-14 * t))


def chime():
    notes = ((0, 784), (0.09, 988), (0.18, 1319))
    return wav(0.7, lambda t: sum(0.4 * math.sin(2 * math.pi * f * t) * math.exp(-7 * (t - start)) for start, f in notes if t >= start))

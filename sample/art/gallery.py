"""Pictures for the developers' gallery: a flame that flickers over a sheet of eight frames, an ember that an authored
animation asset plays; for its second page the
skins that an icon shows while its own loads and when it cannot, a pointer that turns gold while pressed, and a short
film."""

import json
import math
import pathlib
import subprocess
import tempfile

from images import mix, png

FX = "source/Bundles/ui/gallery/fx.bundle"
# The second page's own bundle: its pictures are there as soon as its template is.
MORE = "source/Bundles/ui/panel/gallery-more.bundle"


def flame(u, v):
    """Frame n of a 4 x 2 sheet, read left to right and top down: a tongue of fire that sways and rises."""
    column, x = divmod(u * 4, 1)
    row, y = divmod(v * 2, 1)
    frame = int(row) * 4 + int(column)
    sway = 0.08 * math.sin(frame * math.pi / 4)
    # Narrowing upward from a round base; y counts from the top of the frame.
    height = 1 - y
    width = 0.32 * (1 - height) ** 0.6 + 0.02
    reach = abs(x - 0.5 - sway * height) / width
    if reach > 1 or height > 0.85 + 0.08 * math.cos(frame * math.pi / 2):
        return (0, 0, 0, 0)
    heat = (1 - reach) * (1 - height * 0.6)
    colour = mix((230, 60, 20), (255, 235, 140), heat)
    return (*colour, 255 * min(1.0, 0.4 + heat * 1.5))


def ember(u, v):
    """Frame n of a 2 x 2 atlas, read left to right and top down: a cyan ember whose glow swells and fades back."""
    column, x = divmod(u * 2, 1)
    row, y = divmod(v * 2, 1)
    frame = int(row) * 2 + int(column)
    reach = math.hypot(x - 0.5, y - 0.5) / (0.26 + 0.06 * (frame if frame < 3 else 1))
    if reach > 1:
        return (0, 0, 0, 0)
    return (*mix((255, 255, 255), (40, 190, 255), reach * 1.4), 255 * min(1.0, (1 - reach) * 3))


def ember_asset():
    """The ember's animation as an authored asset: four frames over the atlas, each one quad over the control with
    its corners' offsets from a pivot at the bottom centre, the swell quicker than the fade."""
    frames = []
    for n, duration in enumerate((0.12, 0.12, 0.2, 0.2)):
        column, row = n % 2, n // 2
        left, bottom = column * 0.5, (1 - row) * 0.5
        corners = [(0, 0, left, bottom, -32, 0), (0, 1, left, bottom + 0.5, -32, 64),
                   (1, 1, left + 0.5, bottom + 0.5, 32, 64), (1, 0, left + 0.5, bottom, 32, 0)]
        frames.append({"duration": duration, "points": [list(corner) for corner in corners]})
    return {"spriteUrl": "ui/gallery/fx/ember_atlas.png", "width": 64, "height": 64, "pivot": [0.5, 0], "aniType": 1,
            "frames": frames}




def waiting(u, v):
    """A slate square with a ring of light dots: the stand-in while an icon loads."""
    x, y = abs(u - 0.5) * 2, abs(v - 0.5) * 2
    if max(x, y) > 0.9:
        return (0, 0, 0, 0)
    ring = abs((x * x + y * y) ** 0.5 - 0.5) < 0.09 and int(math.atan2(v - 0.5, u - 0.5) * 8 / math.pi) % 2 == 0
    return (200, 215, 235, 255) if ring else (59, 70, 88, 255)


def broken(u, v):
    """A dark red square crossed out in white: an icon that could not be loaded."""
    x, y = abs(u - 0.5) * 2, abs(v - 0.5) * 2
    if max(x, y) > 0.9:
        return (0, 0, 0, 0)
    return (240, 240, 240, 255) if abs(x - y) < 0.14 and max(x, y) < 0.7 else (140, 30, 30, 255)


def pointer(colour):
    """An arrow pointing up and left, its tip at the top left corner."""

    def paint(u, v):
        if u > v or u + v * 0.5 > 0.9:
            return (0, 0, 0, 0)
        return (*colour, 255) if min(v - u, 0.9 - u - v * 0.5) > 0.08 else (20, 20, 20, 255)

    return paint


def film():
    """A second and a fifth of video with a tone: red at the top left and green at the bottom right, on blue, so that a
    picture upside down or mirrored shows. FFmpeg encodes it; the client plays what its own decoder reads."""
    picture = ("color=c=blue:s=192x108:r=15:d=1.2,drawbox=x=0:y=0:w=96:h=54:color=red:t=fill,"
               "drawbox=x=96:y=54:w=96:h=54:color=lime:t=fill")
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder) / "film.mp4"
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i", picture, "-f", "lavfi",
                        "-i", "sine=frequency=440:duration=1.2", "-c:v", "mpeg4", "-q:v", "4", "-pix_fmt", "yuv420p",
                        "-c:a", "aac", "-b:a", "32k", "-shortest", "-fflags", "+bitexact", "-flags:v", "+bitexact",
                        "-flags:a", "+bitexact", "-map_metadata", "-1", str(out)], check=True)
        return out.read_bytes()


def more():
    """The second page's skins."""
    yield f"{MORE}/wait.png", png(64, 64, waiting)
    yield f"{MORE}/broken.png", png(64, 64, broken)
    yield f"{MORE}/pointer.png", png(32, 32, pointer((250, 250, 250)))
    yield f"{MORE}/pointer_down.png", png(32, 32, pointer((242, 193, 78)))
    # Downloaded as a plain file: the video widget plays it from the disk.
    yield "source/Files/ui/gallery/film.mp4", film()


def files():
    """The sheet, imported as a sprite: the animation is cut from the sprite's rectangle; the ember's atlas and its
    animation asset. Then the second page's."""
    yield f"{FX}/fire.4.2.80.png", png(256, 128, flame)
    yield f"{FX}/fire.4.2.80.png.import.json", json.dumps({"sprite": {}}).encode()
    # An animation asset beside its atlas, the skin "ember.asset". A bundle finds its resources by name alone, so the
    # atlas has a name of its own.
    yield f"{FX}/ember_atlas.png", png(128, 128, ember)
    yield f"{FX}/ember_atlas.png.import.json", json.dumps({"sprite": {}}).encode()
    yield f"{FX}/ember.json", json.dumps(ember_asset(), indent=1).encode()
    yield from more()

"""Copies the sample's hand-written folders, and adds the art that they refer to.

usage: art SAMPLE OUT

OUT/source is for wayfarer-pack, and OUT/app is the client's read-only folder.
"""

import json
import pathlib
import shutil
import sys

import chat
import creatures
import gallery
import hud
import lab
import overhead
import scenery
import sounds
import story_ui
import ui
from images import png, rgb

BUNDLES = "source/Bundles/scene.root"


def files():
    """(path, bytes) for everything that is generated."""
    for make in (creatures.hero, creatures.elder, creatures.warden, creatures.boar, creatures.steed):
        name, model = make.__name__, make()
        yield f"{BUNDLES}/{name}.bundle/body.glb", model.glb()
        yield f"{BUNDLES}/{name}.bundle/body.controller.json", json.dumps(creatures.controller(model, "body.glb")).encode()
    for make in (scenery.sword, scenery.chest, scenery.gate):
        yield f"{BUNDLES}/{make.__name__}.bundle/body.glb", make().glb()
    for make in (scenery.meadow, scenery.ruins):
        yield f"{BUNDLES}/scenes/{make.__name__}.bundle/land.glb", make().glb()
    # The light baked into the meadow's far posts, one lightmap each, stored at half brightness as the shaders read it.
    for name, colour in (("warm", "#a8642c"), ("cool", "#3a5aa8")):
        yield f"{BUNDLES}/scenes/meadow.bundle/post_{name}.png", png(2, 2, lambda u, v, c=colour: rgb(c))

    yield from overhead.files()

    # What the screens share.
    yield from ui.common()
    # The login's hero wears a fringe of cut-out strands: eight bands across, every other one a hole.
    strands = lambda u, v: (*rgb("#6b4226"), 255 * (int(u * 8) % 2 == 0))
    yield "source/Bundles/ui/panel/login.bundle/fringe.png", png(16, 4, strands)
    yield from ui.bag()
    yield from ui.settings()
    yield from ui.loading()
    yield from chat.files()
    yield from hud.files()
    yield from story_ui.story()
    yield from gallery.files()
    yield from lab.files()

    # The client copies these loading pictures at its first start. The sample draws its own loading screen.
    for name in ("back_1", "firstloading", "tploading1", "tploading2", "tploading3", "logo_0", "changjing"):
        yield f"app/ChangeImg/{name}.png", png(1, 1, lambda u, v: rgb("#172438"))

    recordings = {"swing": sounds.rush(0.3, 0.3), "fire": sounds.rush(0.6, 0.08), "whirl": sounds.rush(0.8, 0.2, 3),
                  "thud": sounds.thud(), "chime": sounds.chime()}
    for name, recording in recordings.items():
        template = {"components": [{"class": "AudioSource", "clip": "@sound.wav", "playOnAwake": False}]}
        yield f"{BUNDLES}/sounds/{name}.bundle/sound.wav", recording
        yield f"{BUNDLES}/sounds/{name}.bundle/{name}.node.json", json.dumps(template).encode()


def main(sample, out):
    for folder in ("source", "app"):
        shutil.rmtree(out / folder, ignore_errors=True)
        shutil.copytree(sample / folder, out / folder)
    for name, data in files():
        (out / name).parent.mkdir(parents=True, exist_ok=True)
        (out / name).write_bytes(data)


main(*map(pathlib.Path, sys.argv[1:]))

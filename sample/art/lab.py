"""Pictures for the developers' behaviour lab: a scratch card's picture, its cover, and the brush and blank of its record."""

from images import png

PICTURES = "source/Bundles/ui/lab/pictures.bundle"

# The picture's quarters, each of its own colour, so that a picture shown turned or mirrored is told at once.
QUARTERS = {(0, 0): (220, 40, 40), (1, 0): (40, 200, 60), (0, 1): (40, 70, 220), (1, 1): (240, 220, 40)}


def quarter(u, v):
    """v counts from the top."""
    return (*QUARTERS[(int(u >= 0.5), int(v >= 0.5))], 255)


def files():
    yield f"{PICTURES}/picture.png", png(64, 64, quarter)
    yield f"{PICTURES}/cover.png", png(8, 8, lambda u, v: (140, 140, 148, 255))
    # The brush scratches where it writes red 1; the blank keeps the record's red below it.
    yield f"{PICTURES}/brush.png", png(8, 8, lambda u, v: (255, 255, 255, 255))
    yield f"{PICTURES}/blank.png", png(8, 8, lambda u, v: (0, 0, 0, 255))

"""Pictures for the story's views, in the bundle "ui/story": the dialogue's box and the skip button."""

import ui

STORY = "source/Bundles/ui/story.bundle"


def story():
    yield from ui.frame(f"{STORY}/dialogue.png", (10, 16, 28, 220), "#c9a15a", radius=12)
    yield from ui.button(f"{STORY}/skip.png", "#1c2a40")

{
  "base": "effect_blended.shader",
  "names": ["Effect/Additive"],
  "everyPass": {"defines": ["ADDITIVE"], "blend": ["SrcAlpha", "One", "Zero", "One"]}
}

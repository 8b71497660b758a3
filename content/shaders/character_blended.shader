{
  "base": "character.shader",
  "names": ["AlphaBlend/KyvShader/Character/Player", "AlphaBlend/KyvShader/Character/Monster",
            "AlphaBlend/Nolk/Character/ModelCharacter_PBL"],
  "queue": 3000,
  "tags": {"RenderType": "Transparent"},
  "everyPass": {"defines": ["ALPHA_BLEND"], "blend": ["SrcAlpha", "OneMinusSrcAlpha", "One", "OneMinusSrcAlpha"]}
}

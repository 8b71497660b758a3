{
  "names": ["KyvShader/Character/Player", "KyvShader/Character/Monster", "Nolk/Character/ModelCharacter_PBL"],
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white",
    "_BumpMap": "bump",
    "_MaskRReflectGSSSBEmssion": "black",
    "_RimLight_color": [0, 0, 0, 1],
    "_RimLight_power": 2,
    "_DissolveMap": "gray",
    "_DissolveIntensity": 0,
    "_DissolveBorderIntensity": 0.1,
    "_DissolveBorderColor": [1, 0.5, 0.1, 1],
    "_CoverMap": "white",
    "_CoverColor": [1, 1, 1, 1],
    "_CoverIntensity": 1,
    "_CoverSpeed": 0.25,
    "_GrowColor": [1, 0.8, 0.3, 1],
    "XCHAR_SHADOW_PROPERTY": 1,
    "_CutOff": 0,
    "_SCutOff": 0
  },
  "tags": {"RenderType": "Opaque"},
  "passes": [
    {
      "source": "character.glsl",
      "lit": true,
      "keywords": ["Kyv_CHARACTER_DISSOLVE", "Kyv_CHARACTER_COVER", "Kyv_CHARACTER_GROW", "XCHAR_SECONDLIT_ON",
                   "XCHAR_SHADOW_ON", "VERTEX_COLORS"]
    },
    {"source": "shadow_caster.glsl", "shadowCaster": true, "defines": ["CHARACTER"], "keywords": ["Kyv_CHARACTER_DISSOLVE"]}
  ]
}

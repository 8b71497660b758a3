{
  "names": ["Standard"],
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white",
    "_Cutoff": 0.5,
    "_Glossiness": 0.2,
    "_Metallic": 0,
    "_SmoothnessTextureChannel": 0,
    "_BumpMap": "bump",
    "_EmissionColor": [0, 0, 0, 1],
    "_EmissionMap": "white",
    "_Mode": 0,
    "_SrcBlend": 1,
    "_DstBlend": 0,
    "_ZWrite": 1,
    "_Cull": 2
  },
  "tags": {"RenderType": "Opaque"},
  "passes": [
    {
      "source": "standard.glsl",
      "lit": true,
      "keywords": ["_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON", "_NORMALMAP", "_EMISSION", "VERTEX_COLORS"],
      "blend": ["_SrcBlend", "_DstBlend"],
      "depthWrite": "_ZWrite",
      "cull": "_Cull"
    },
    {
      "source": "shadow_caster.glsl",
      "shadowCaster": true,
      "keywords": ["_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"],
      "cull": "_Cull"
    }
  ]
}

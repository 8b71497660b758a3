// The characters' dissolve, shared by their colour and their shadow.

uniform sampler2D _DissolveMap;
uniform vec4 _DissolveMap_ST;
uniform float _DissolveIntensity;

// How far a point is from being eaten: below 0 it is gone. Nothing is at intensity 0, everything at 1.
float DissolveMargin(vec2 uv) {
  return texture(_DissolveMap, TransformUv(uv, _DissolveMap_ST)).r * 0.999 - _DissolveIntensity;
}

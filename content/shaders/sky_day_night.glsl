// The sky over the day: a gradient from the sky's shading colour overhead to the sun's near the horizon, brightest
// towards the sun, with the sun's disc by day and the moon's by night. Drawn on a cube around the camera.
#include "common.glsl"
#include "sky_cube.glsl"

#ifdef FRAGMENT
uniform vec4 Ds;                 // towards the sun
uniform vec4 ShadeColorFromSun;  // brightened by 4.594, in gamma space
uniform vec4 ShadeColorFromSky;
uniform vec4 _GroundColor;
uniform mat4 _Moon_wtl;          // into a space where the moon lies along -z
uniform float _MoonSize;
uniform vec4 _SkyboxColor;       // a tint that fog volumes lay over the sky, by its alpha

const float kUnboost = 1.0 / 4.594;
// The cosine of the sun's radius, about two and a half degrees.
const float kSunEdge = 0.9991;
// From the moon's size to its radius in radians.
const float kMoonScale = 0.25;

// Back to the colour of the gradient: the values come brightened and in gamma space.
vec3 Unshade(vec4 shade) { return pow((max(shade.rgb, 0.0) + 0.055) / 1.055, vec3(2.4)) * kUnboost; }

void main() {
  vec3 direction = normalize(v_direction);
  vec3 sun = normalize(Ds.xyz + vec3(0.0, 1e-6, 0.0));
  vec3 fromSun = Unshade(ShadeColorFromSun);
  vec3 fromSky = Unshade(ShadeColorFromSky);
  float towardsSun = max(dot(direction, sun), 0.0);
  float up = clamp(direction.y, 0.0, 1.0);
  vec3 horizon = mix(fromSky, fromSun, 0.6 * pow(towardsSun, 3.0) + 0.25);
  vec3 color = mix(horizon, fromSky * 0.8, pow(up, 0.45));
  float day = clamp(sun.y * 4.0 + 0.3, 0.0, 1.0);
  // A wide glow, a tight halo, and the disc with a crisp rim: the halo is kept dim enough beside the disc for the rim
  // to stay visible once the colours are clamped.
  float glow = pow(towardsSun, 12.0) * 0.3 + pow(towardsSun, 1500.0) * 0.25;
  float disc = smoothstep(kSunEdge - 0.0002, kSunEdge, towardsSun);
  color += fromSun * glow * day;
  vec3 sunHue = fromSun / max(max(fromSun.r, fromSun.g), max(fromSun.b, 1e-4));
  color = mix(color, mix(vec3(1.0, 0.97, 0.88), sunHue, 0.5), disc * day);

  vec3 moonward = mat3(_Moon_wtl) * direction;
  float radius = _MoonSize * kMoonScale;
  float moonDisc = 1.0 - smoothstep(radius * 0.9, radius, length(moonward.xy));
  float moon = moonward.z < 0.0 ? moonDisc * (1.0 - day) : 0.0;
  color = mix(color, vec3(0.92, 0.93, 0.86), moon);
  color = mix(color, _GroundColor.rgb * (0.35 + 0.65 * day), smoothstep(0.0, 0.05, -direction.y));
  o_color = vec4(mix(color, _SkyboxColor.rgb, _SkyboxColor.a * 0.6), 1.0);
}
#endif

// What every shader gets from the renderer. See docs/shaders.md.

uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat4 u_viewProjection;
uniform vec4 u_cameraPosition;
uniform vec4 u_time;       // game time, its step
uniform vec4 u_viewport;   // width, height, 1 / width, 1 / height
uniform vec4 u_fogColor;
uniform vec4 u_fogFactors; // linear slope, linear offset, exponential density, squared density; all 0 without fog

// Zero scales and degenerate triangles are normal here, so a zero vector must not become NaN.
vec3 SafeNormalize(vec3 v) { return v * inversesqrt(max(dot(v, v), 1e-30)); }

// 0 in clear air, 1 where only fog is seen.
float FogAmount(vec3 worldPosition) {
  float d = distance(worldPosition, u_cameraPosition.xyz);
  float squared = d * u_fogFactors.w;
  return clamp(d * u_fogFactors.x + u_fogFactors.y + 1.0 - exp(-d * u_fogFactors.z - squared * squared), 0.0, 1.0);
}

vec3 ApplyFog(vec3 color, vec3 worldPosition) { return mix(color, u_fogColor.rgb, FogAmount(worldPosition)); }

vec2 TransformUv(vec2 uv, vec4 scaleOffset) { return uv * scaleOffset.xy + scaleOffset.zw; }

#ifdef VERTEX
#define VARYING out

layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec2 a_uv2;

// A second pass over the same mesh must land on the same depths.
invariant gl_Position;

#if defined(SKINNED)
layout(location = 5) in vec4 a_boneIndices;
layout(location = 6) in vec4 a_boneWeights;

// The three rows of each bone's matrix, from mesh to world.
#ifdef MANY_BONES
uniform vec4 u_bones[3 * MAX_BONES];
#else
uniform vec4 u_bones[3 * FEW_BONES];
#endif

vec4 SkinRow(ivec4 at) {
  return u_bones[at.x] * a_boneWeights.x + u_bones[at.y] * a_boneWeights.y + u_bones[at.z] * a_boneWeights.z +
         u_bones[at.w] * a_boneWeights.w;
}

mat4 ObjectToWorld() {
  ivec4 at = ivec4(a_boneIndices) * 3;
  return transpose(mat4(SkinRow(at), SkinRow(at + 1), SkinRow(at + 2), vec4(0.0, 0.0, 0.0, 1.0)));
}
#elif defined(INSTANCED)
layout(location = 7) in vec4 a_instanceColor;
layout(location = 8) in mat4 a_instanceMatrix;
mat4 ObjectToWorld() { return a_instanceMatrix; }
#else
uniform mat4 u_model;
mat4 ObjectToWorld() { return u_model; }
#endif

// The instance's entry of "_Colors"; white for a draw that is not instanced.
vec4 InstanceColor() {
#ifdef INSTANCED
  return a_instanceColor;
#else
  return vec4(1.0);
#endif
}

vec3 WorldPosition(mat4 toWorld) { return (toWorld * vec4(a_position, 1.0)).xyz; }

// Also gives points a size, without which a mesh of them draws nothing certain.
vec4 ClipPosition(vec3 worldPosition) {
  gl_PointSize = 1.0;
  return u_viewProjection * vec4(worldPosition, 1.0);
}

// By cofactors, which need no inverse.
vec3 WorldNormal(mat4 toWorld) {
  vec3 x = toWorld[0].xyz, y = toWorld[1].xyz, z = toWorld[2].xyz;
  vec3 normal = SafeNormalize(mat3(cross(y, z), cross(z, x), cross(x, y)) * a_normal);
  return dot(cross(x, y), z) < 0.0 ? -normal : normal;
}

#else
#define VARYING in

layout(location = 0) out vec4 o_color;
#endif

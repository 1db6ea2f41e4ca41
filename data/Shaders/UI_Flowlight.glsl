#version 330 core
// A light stripe sweeping over a UI picture (ImageFlow): a skewed band of `_Lengthlitandlar` half-width
// with a soft glow (_LargeWidth) and a bright core (_LittleWidth), added in `_FlowlightColor` times
// `_Power` where the picture is opaque. The picture's sprite sits at (_XOffset, _YOffset) of its texture
// and covers (_WidthRate, _HeightRate) of it; the stripe runs across the sprite, not the whole texture.
in vec2 vUv;
in vec4 vColor;
flat in int vSlot;
uniform sampler2D uMainTex;
uniform vec4 _FlowlightColor;
uniform float _Power;
uniform float _MoveSpeed;
uniform float _LargeWidth;
uniform float _LittleWidth;
uniform float _SkewRadio;
uniform float _Lengthlitandlar;
uniform float _MoveTime;
uniform float _WidthRate;
uniform float _HeightRate;
uniform float _XOffset;
uniform float _YOffset;
out vec4 fragColor;

void main() {
  vec4 base = texture(uMainTex, vUv) * vColor;
  vec2 local = vec2((vUv.x - _XOffset) / max(_WidthRate, 1e-4), (vUv.y - _YOffset) / max(_HeightRate, 1e-4));
  // The band leans by the skew and sweeps from before the left edge to past the right one, then again.
  float along = local.x + (local.y - 0.5) * _SkewRadio;
  float span = 1.0 + 2.0 * _Lengthlitandlar + _SkewRadio;
  float centre = fract(_MoveTime * _MoveSpeed * 0.5) * span - _Lengthlitandlar - 0.5 * _SkewRadio;
  float d = abs(along - centre);
  float d2 = d * d;
  float glow = _LargeWidth / (d2 + _LargeWidth);
  float core = _LittleWidth / (d2 + _LittleWidth);
  float band = 1.0 - smoothstep(0.6 * _Lengthlitandlar, _Lengthlitandlar, d);
  float light = clamp((0.6 * glow + core) * band, 0.0, 1.0) * _Power;
  fragColor = vec4(base.rgb + _FlowlightColor.rgb * light * base.a, base.a);
}

#pragma once

// Fragment sources (GLSL ES 1.00) of the framework's sprite shaders. Every one runs behind the
// engine's position-texture-colour vertex shader for world-space vertices and reads
//   u_texture  the sprite's texture (T)      v_texCoord  its coordinates
//   v_color    the vertex colour (V)         u_mask      the mask texture (M), where used
// Colours are sampled as stored (premultiplied pictures stay premultiplied).
struct GXShaderSources {
    // Blend modes with a mask: where the mask or the texture is transparent, plain T x V;
    // elsewhere the colour rebuilt from HSL parts of both.
    static const char* const kHue;         // (H of M, S of T, L of T)
    static const char* const kSaturation;  // (H of T, S of M, L of T)
    static const char* const kLuminosity;  // (H of T, S of T, L of M)
    static const char* const kColor;       // (H of M, S of M, L of T)

    // Per-channel blends with a mask.
    static const char* const kScreen;    // T x M x V, alpha included (the product)
    static const char* const kMultiply;  // 1 - (1 - T)(1 - M), alpha T's; x V
    static const char* const kOverlay;   // 2TM below half, else 1 - 2(1 - T)(1 - M); alpha T's; x V

    // Recolouring with the uniforms s_scale, l_scale (floats) and c_mask (vec3, 0..1): the hue and
    // saturation of c_mask, saturation and lightness scaled by the texture's and the scales.
    static const char* const kColorHSL;

    // Tent blur. Uniforms: resolution (texel size), blurRadius, sampleNum, sampleStep (radius over
    // count). Sample counts above kMaxBlurSamplesPerSide are cut there (loops need a fixed bound).
    static const char* const kBlur;
    static constexpr int kMaxBlurSamplesPerSide = 32;
    // The same tent for radius 5 and 3 samples, written out; uniform: resolution.
    static const char* const kBlurQuick;

    // Luminance 0.299 R + 0.587 G + 0.114 B of T x V, alpha kept.
    static const char* const kGray;
};

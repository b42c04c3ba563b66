/*
 * Builds the fragment shader texts as string literals that the preprocessor joins at compile time.
 * Each text is a head with precision and inputs, the HSL helpers where needed, and a body turned
 * into text by GX_GLSL. The four HSL blends share one body and differ only in the vector that
 * picks hue, saturation and lightness from texture or mask. The mask blends read both pictures at
 * the same coordinates, while the blurs read neighbours of one texture. All of them multiply by
 * the vertex colour, so a sprite's tint and opacity still apply.
 */
#include "game/effects/GXShaderSources.h"

// Turns GLSL code into a string literal, with each line break becoming a space. Preprocessor
// directives need lines of their own, which is why GX_SHADER_HEAD is written as quoted strings
// with \n. A comma outside parentheses would split the macro argument, so declare one variable per
// statement in these bodies.
#define GX_GLSL(text) #text

namespace {

// Shared head of every program: precision, the inputs and the sampler of the sprite.
#define GX_SHADER_HEAD                                   \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"                \
    "precision highp float;\n"                           \
    "#else\n"                                            \
    "precision mediump float;\n"                         \
    "#endif\n"                                           \
    "varying vec4 v_color;\n"                            \
    "varying vec2 v_texCoord;\n"                         \
    "uniform sampler2D u_texture;\n"

// The mask is read at v_texCoord, the sprite's own coordinates, so a sprite showing only part of a
// larger texture reads the same fraction of the mask.
#define GX_MASK_HEAD GX_SHADER_HEAD "uniform sampler2D u_mask;\n"

// RGB <-> HSL, all parts in 0..1.
#define GX_HSL_FUNCTIONS                                                                      \
    GX_GLSL(                                                                                  \
    vec3 rgbToHsl(vec3 c) {                                                                   \
        float maxC = max(max(c.r, c.g), c.b);                                                 \
        float minC = min(min(c.r, c.g), c.b);                                                 \
        float l = (maxC + minC) * 0.5;                                                        \
        float delta = maxC - minC;                                                            \
        if (delta <= 0.0) return vec3(0.0, 0.0, l);                                           \
        float s = l < 0.5 ? delta / (maxC + minC) : delta / (2.0 - maxC - minC);              \
        float h;                                                                              \
        if (c.r >= maxC) h = (c.g - c.b) / delta;                                             \
        else if (c.g >= maxC) h = 2.0 + (c.b - c.r) / delta;                                  \
        else h = 4.0 + (c.r - c.g) / delta;                                                   \
        return vec3(fract(h / 6.0), s, l);                                                    \
    }                                                                                         \
    float hueToRgb(float p, float q, float t) {                                               \
        if (t < 0.0) t += 1.0;                                                                \
        if (t > 1.0) t -= 1.0;                                                                \
        if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;                                      \
        if (t < 0.5) return q;                                                                \
        if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;                        \
        return p;                                                                             \
    }                                                                                         \
    vec3 hslToRgb(vec3 hsl) {                                                                 \
        if (hsl.y <= 0.0) return vec3(hsl.z);                                                 \
        float q = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : hsl.z + hsl.y - hsl.z * hsl.y;        \
        float p = 2.0 * hsl.z - q;                                                            \
        return vec3(hueToRgb(p, q, hsl.x + 1.0 / 3.0), hueToRgb(p, q, hsl.x),                 \
                    hueToRgb(p, q, hsl.x - 1.0 / 3.0));                                       \
    }                                                                                         \
    )

// An HSL blend mode: `mix` builds the HSL result from t (texture) and m (mask).
#define GX_HSL_BLEND(mix)                                                                     \
    GX_MASK_HEAD GX_HSL_FUNCTIONS GX_GLSL(                                                    \
    void main() {                                                                             \
        vec4 texel = texture2D(u_texture, v_texCoord);                                        \
        vec4 mask = texture2D(u_mask, v_texCoord);                                            \
        if (texel.a <= 0.0 || mask.a <= 0.0) {                                                \
            gl_FragColor = texel * v_color;                                                   \
            return;                                                                           \
        }                                                                                     \
        vec3 t = rgbToHsl(texel.rgb);                                                         \
        vec3 m = rgbToHsl(mask.rgb);                                                          \
        gl_FragColor = vec4(hslToRgb(mix), texel.a) * v_color;                                \
    }                                                                                         \
    )

}  // namespace

// The blur's loops run to 2 * 32 - 1 positions per axis, written into its source.
static_assert(GXShaderSources::kMaxBlurSamplesPerSide == 32, "update the loop bounds of kBlur");

// A green texel (0, 1, 0) is HSL (1/3, 1, 0.5) and a red mask (0, 1, 0.5); taking the mask's hue
// gives (0, 1, 0.5), pure red. Greys get hue 0 and saturation 0 from an early return that avoids
// dividing by a zero delta, so a grey texel stays grey here. The fract in rgbToHsl wraps negative
// hues: (1, 0, 0.5) gives -0.5 / 6, which becomes about 0.917.
const char* const GXShaderSources::kHue = GX_HSL_BLEND(vec3(m.x, t.y, t.z));
// A grey texel carries hue 0, so a saturated mask of any hue turns it red: mid grey under pure
// blue becomes (0, 1, 0.5), which is (1, 0, 0).
const char* const GXShaderSources::kSaturation = GX_HSL_BLEND(vec3(t.x, m.y, t.z));
// A white mask pixel has lightness 1 and gives white whatever the texel's hue, a black one gives
// black.
const char* const GXShaderSources::kLuminosity = GX_HSL_BLEND(vec3(t.x, t.y, m.z));
// Black and white texels keep their colour under any mask, because lightness 0 or 1 leaves hue and
// saturation without effect.
const char* const GXShaderSources::kColor = GX_HSL_BLEND(vec3(m.x, m.y, t.z));

const char* const GXShaderSources::kScreen = GX_MASK_HEAD GX_GLSL(
    void main() {
        // Can only darken: 0.8 x 0.5 under a white vertex colour gives 0.4. Alpha is multiplied
        // too, so a transparent mask pixel hides the sprite there.
        gl_FragColor = texture2D(u_texture, v_texCoord) * texture2D(u_mask, v_texCoord) * v_color;
    }
);

const char* const GXShaderSources::kMultiply = GX_MASK_HEAD GX_GLSL(
    void main() {
        vec4 texel = texture2D(u_texture, v_texCoord);
        vec4 mask = texture2D(u_mask, v_texCoord);
        // Can only lighten: 0.5 with 0.5 gives 1 - 0.5 x 0.5 = 0.75, and a black mask leaves the
        // texel as it is. The mask's alpha is not read, so a transparent mask pixel with a colour
        // still counts.
        vec3 rgb = vec3(1.0) - (vec3(1.0) - texel.rgb) * (vec3(1.0) - mask.rgb);
        gl_FragColor = vec4(rgb, texel.a) * v_color;
    }
);

const char* const GXShaderSources::kOverlay = GX_MASK_HEAD GX_GLSL(
    float overlay(float t, float m) {
        // Both branches give m at t = 0.5, so there is no jump between them. A mask value of 0.5
        // returns t unchanged: 0.25 gives 2 x 0.25 x 0.5 = 0.25.
        return t < 0.5 ? 2.0 * t * m : 1.0 - 2.0 * (1.0 - t) * (1.0 - m);
    }
    void main() {
        vec4 texel = texture2D(u_texture, v_texCoord);
        vec4 mask = texture2D(u_mask, v_texCoord);
        vec3 rgb = vec3(overlay(texel.r, mask.r), overlay(texel.g, mask.g), overlay(texel.b, mask.b));
        gl_FragColor = vec4(rgb, texel.a) * v_color;
    }
);

const char* const GXShaderSources::kColorHSL = GX_SHADER_HEAD GX_HSL_FUNCTIONS GX_GLSL(
    uniform float s_scale;
    uniform float l_scale;
    uniform vec3 c_mask;
    void main() {
        vec4 texel = texture2D(u_texture, v_texCoord);
        vec3 t = rgbToHsl(texel.rgb);
        vec3 m = rgbToHsl(c_mask);
        // The texel's own hue is dropped. For a pure red c_mask, HSL (0, 1, 0.5), a texel with
        // saturation 0.5 and lightness 0.4 under s_scale 1 and l_scale 2 gives (0, 0.5, 0.4), so
        // l_scale 2 keeps the lightness for such a colour. The clamps are needed because scales
        // above 1 can leave the 0..1 range that hslToRgb expects.
        vec3 hsl = vec3(m.x, clamp(m.y * t.y * s_scale, 0.0, 1.0), clamp(t.z * m.z * l_scale, 0.0, 1.0));
        gl_FragColor = vec4(hslToRgb(hsl), texel.a) * v_color;
    }
);

const char* const GXShaderSources::kBlur = GX_SHADER_HEAD GX_GLSL(
    uniform vec2 resolution;
    uniform float blurRadius;
    uniform float sampleNum;
    uniform float sampleStep;
    void main() {
        vec4 sum = vec4(0.0);
        float weights = 0.0;
        // Loop bounds must be constant in GLSL ES 1.00, so the real end is the break on the
        // radius. Counting starts at 1 because the weight at -blurRadius is 0. Radius 5 with step
        // 5/3 visits about -3.33, -1.67, 0, 1.67 and 3.33. A step below blurRadius / 32 runs out
        // of iterations before the far side: radius 64 with step 1 stops at -1.
        for (int i = 1; i < 2 * 32; ++i) {
            float y = -blurRadius + sampleStep * float(i);
            if (y >= blurRadius) break;
            for (int j = 1; j < 2 * 32; ++j) {
                float x = -blurRadius + sampleStep * float(j);
                if (x >= blurRadius) break;
                // The product of two triangles, highest in the centre and 0 at the radius: for
                // radius 5, 25 at (0, 0) and about 2.8 at (3.33, 3.33).
                float weight = (blurRadius - abs(x)) * (blurRadius - abs(y));
                // x and y count texels; resolution turns them into texture coordinates.
                sum += texture2D(u_texture, v_texCoord + vec2(x * resolution.x, y * resolution.y)) * weight;
                weights += weight;
            }
        }
        // Dividing by the weights really added keeps the brightness for any sample count. With
        // radius 0 nothing is added, and the plain texel avoids 0 / 0.
        gl_FragColor = (weights > 0.0 ? sum / weights : texture2D(u_texture, v_texCoord)) * v_color;
    }
);

const char* const GXShaderSources::kBlurQuick = GX_SHADER_HEAD GX_GLSL(
    uniform vec2 resolution;
    vec4 row(float y, float weight) {
        vec2 r = resolution;
        // Each factor is 5 minus the distance from the centre, such as 5 - 3.333333 = 1.666667.
        return (texture2D(u_texture, v_texCoord + vec2(-3.333333 * r.x, y * r.y)) * 1.666667 +
                texture2D(u_texture, v_texCoord + vec2(-1.666667 * r.x, y * r.y)) * 3.333333 +
                texture2D(u_texture, v_texCoord + vec2(0.0, y * r.y)) * 5.0 +
                texture2D(u_texture, v_texCoord + vec2(1.666666 * r.x, y * r.y)) * 3.333333 +
                texture2D(u_texture, v_texCoord + vec2(3.333333 * r.x, y * r.y)) * 1.666667) * weight;
    }
    void main() {
        vec4 sum = row(-3.333333, 1.666667) + row(-1.666667, 3.333333) + row(0.0, 5.0) +
                   row(1.666666, 3.333333) + row(3.333333, 1.666667);
        // The factors of one axis add up to 15, so the 25 reads weigh 15 x 15 = 225; changing a
        // factor means changing this divisor.
        gl_FragColor = sum / 225.0 * v_color;
    }
);

const char* const GXShaderSources::kGray = GX_SHADER_HEAD GX_GLSL(
    void main() {
        // Tinting before the grey step means that a vertex colour changes only brightness: white
        // under a red tint comes out as grey 0.299.
        vec4 color = texture2D(u_texture, v_texCoord) * v_color;
        float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
        gl_FragColor = vec4(grey, grey, grey, color.a);
    }
);

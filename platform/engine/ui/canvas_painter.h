#pragma once
// How a canvas paints (the painter's UI part, painter.h): its graphics in
// tree order (an object before its children, children by sibling index,
// inactive objects and disabled graphics skipped), each over its UI
// rectangle as the rectangle's transform places it:
//   Image     the sprite's picture (or plain white without one) times the
//             colour, stretched over the rectangle; a Filled image only
//             the part its fill amount, method and origin say;
//   RawImage  the texture's uvRect part times the colour (white without one);
//   Text      the font's glyph rasters (the default font when the text has
//             none) over the glyph quads of its last rebuild (text_generator.h),
//             coloured by the rebuilt mesh's vertices, so mesh effects show.
// Every graphic shows its colour times its selectable tint.
// World points go through the canvas's camera for camera-mode canvases;
// overlay canvases' world units are the screen's pixels.
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/render/pixel_surface.h"

namespace engine {

class Canvas;
class Camera;
class Font;
class Text;

void PaintCanvas(Canvas& canvas, const PixelSurface& target, PixelBounds clip, const Camera* camera);

// Glyph rasters kept per face, size and character (painting a text every
// frame rasterises each glyph once). Cleared by the engine's reset.
size_t CachedGlyphCount();

}  // namespace engine

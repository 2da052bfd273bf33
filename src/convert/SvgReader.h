// Reads an SVG document into filled shapes, back to front, with every transform and inherited
// fill resolved: paths (lines, quadratic and cubic curves, arcs), rectangles (also rounded),
// circles, ellipses, polygons and polylines. Circles and ellipses whose transform keeps them
// axis-aligned are also reported as ellipses. What a flat level picture cannot show faithfully is
// refused with an SvgError that names the element: gradient or pattern fills, strokes, clip paths,
// masks, filters, partial opacity, <use>, <text>, <image> and other unknown drawing elements.
// Both fill rules are honoured (the shape keeps its rule, holes included).
#pragma once

#include <string>
#include <vector>

#include "convert/Geometry.h"

namespace svg2level {

struct SvgShape {
    std::vector<Ring> rings;  // flattened outline(s), in document units
    Rgb fill;
    bool evenOdd = false;
    bool isEllipse = false;  // center/radius below are exact
    Vec2 center, radius;
    std::string where;  // element description for messages
};

struct SvgPicture {
    double x = 0, y = 0, width = 0, height = 0;  // the viewBox
    std::vector<SvgShape> shapes;
};

// tolerance: the largest distance, in document units, between a curve and its polygon. With
// `leftOut`, an element refused as above is left out (with what it holds) instead, and the
// refusal's message appended; a document that is not SVG still throws.
SvgPicture ReadSvg(const std::string& text, double tolerance,
                   std::vector<std::string>* leftOut = nullptr);

// Wraps an icon body of an icon-set file (the inner markup of an <svg>) into a document.
std::string WrapIconBody(const std::string& body, double width, double height);

}  // namespace svg2level

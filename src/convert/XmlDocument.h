// A minimal XML reader for SVG sources: elements with attributes and children. Text content,
// comments, processing instructions, doctype and CDATA are skipped; the five predefined entities
// and numeric character references are decoded in attribute values. Malformed markup throws
// std::runtime_error naming the byte offset.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace svg2level {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<XmlElement>> children;

    // The attribute's value, or nullptr when it is absent.
    const std::string* Attribute(const std::string& key) const;
};

// Parses a document and returns its root element.
std::unique_ptr<XmlElement> ParseXml(const std::string& text);

}  // namespace svg2level

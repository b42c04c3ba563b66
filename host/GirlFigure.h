#pragma once

#include <string>
#include <utility>
#include <vector>

namespace eng {
class Node;
}

namespace host {

// A girl put together from the art kit's data ("game/girls/girls.json" and
// "game/wardrobe/wardrobe.json"): one sprite per part of a view, named after the part, at its
// place and drawing order, as the layouts place them. Her own look shows the parts marked
// visible. Each choice shows a part of the view, or in the full view a wardrobe item, by name,
// with the picture of the given number ("003"; empty: the part as drawn), and hides the part it
// replaces; a chosen picture's back piece ("NNN_001.png" beside it), when there is one, goes
// behind the body at z-order 0.
class GirlFigure {
public:
    using Choices = std::vector<std::pair<std::string, std::string>>;  // name, number

    // The figure as a node of the view's size (anchor at its lower left corner), or null with one
    // log line when the girl, the view, a picture or a chosen name or number is unknown.
    static eng::Node* create(const std::string& girl, const std::string& view, const Choices& choices = {});
};

}  // namespace host

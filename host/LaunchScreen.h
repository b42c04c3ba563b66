#pragma once

namespace eng {
class Node;
}

namespace host {

// The desktop's launch picture, drawn over the game from start-up until the game says its home
// scene is shown (as a phone shows its launch image): the game's name on a warm background.
class LaunchScreen {
public:
    static eng::Node* create();  // autoreleased, sized to the design area; null on failure
};

}  // namespace host

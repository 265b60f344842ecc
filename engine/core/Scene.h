#pragma once
// The root of one screen: a node as large as the window, placed at its lower-left corner.

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    Scene() = default;
};

}  // namespace engine

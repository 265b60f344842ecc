#pragma once
// Runs every action once per frame. A target is kept alive while it has actions.
//
// Actions may stop any action (their own included) or remove their target while
// they run; a stopped action never runs again.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Element {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    void dropIfEmpty(Node* target);
    void stepTarget(const Node* key, size_t count, float dt);
    void keepWalkedOrder();
    void keepWalkedActions(const Node* target);

    std::unordered_map<const Node*, Element> _targets;
    std::vector<const Node*> _order;  // targets in the order they got their first action
    // What update() walks, copied only when something is removed during the walk.
    bool _walking = false;
    bool _orderCopied = false;
    std::vector<const Node*> _orderAtWalk;
    const Node* _walkTarget = nullptr;
    bool _actionsCopied = false;
    std::vector<RefPtr<Action>> _actionsAtWalk;
};

}  // namespace engine

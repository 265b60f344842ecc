#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    auto it = _targets.find(target);
    if (it == _targets.end()) {
        it = _targets.emplace(target, Element{}).first;
        it->second.target = target;
        it->second.paused = paused;
        _order.push_back(target);
    }
    it->second.actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    auto order = _order;
    for (const Node* t : order) removeAllActionsFromTarget(const_cast<Node*>(t));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    // Stopping may run user code that touches this manager: detach the list first.
    std::vector<RefPtr<Action>> actions;
    actions.swap(it->second.actions);
    for (auto& a : actions) {
        if (a->getTarget()) a->stop();
    }
    dropIfEmpty(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    auto& list = it->second.actions;
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.get() == action; });
    if (pos == list.end()) return;
    RefPtr<Action> keep = *pos;
    list.erase(pos);
    if (keep->getTarget()) keep->stop();
    dropIfEmpty(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return nullptr;
    for (const auto& a : it->second.actions) {
        if (a->getTag() == tag) return a.get();
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = _targets.find(target);
    return it == _targets.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second.paused = false;
}

void ActionManager::dropIfEmpty(Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end() || !it->second.actions.empty()) return;
    RefPtr<Node> keep = it->second.target;  // the erase may release the last reference
    _targets.erase(it);
    _order.erase(std::remove(_order.begin(), _order.end(), target), _order.end());
}

void ActionManager::update(float dt) {
    auto order = _order;
    for (const Node* key : order) {
        auto it = _targets.find(key);
        if (it == _targets.end() || it->second.paused) continue;
        RefPtr<Node> target = it->second.target;
        auto actions = it->second.actions;  // holders keep each action alive through its step
        for (auto& action : actions) {
            auto cur = _targets.find(key);
            if (cur == _targets.end()) break;
            auto& list = cur->second.actions;
            bool stillRunning = std::any_of(list.begin(), list.end(),
                                            [&](const auto& a) { return a.get() == action.get(); });
            if (!stillRunning || cur->second.paused) continue;
            action->step(dt);
            if (action->isDone()) removeAction(action.get());
        }
    }
}

}  // namespace engine

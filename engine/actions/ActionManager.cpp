/*
 * Keeps a list of running actions for each target node and steps them once per update, in the
 * order the targets got their first action. An action enters through addAction, which starts it,
 * and leaves when it is done or removed, which stops it; a target whose list runs empty is
 * dropped. Since a step can run code that calls back into the manager, the walk state shared by
 * update, stepTarget and the removal methods keeps the walk's indexes valid.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

// The paused argument counts only for a target that has no entry yet; one already listed keeps its
// current state. The action is stored before it starts, so the manager holds a reference by the
// time startWithTarget runs.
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
    // Each removal can drop a target from _order, so the loop runs over a copy.
    auto order = _order;
    for (const Node* t : order) removeAllActionsFromTarget(const_cast<Node*>(t));
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    keepWalkedActions(target);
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
    // stop() clears the target but not the original target, so an action that was already stopped
    // can still be found and taken off its list.
    Node* target = action->getOriginalTarget();
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    auto& list = it->second.actions;
    auto pos = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.get() == action; });
    if (pos == list.end()) return;
    // The list may hold the last reference, and stop() still has to run after the erase.
    RefPtr<Action> keep = *pos;
    keepWalkedActions(target);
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
    // The copy must be taken before the erase. With A, B, C in the list and A dropped at index 0,
    // B would slide to 0 and the walk would go on to C at index 1; the copy still has B there.
    keepWalkedOrder();
    _order.erase(std::remove(_order.begin(), _order.end(), target), _order.end());
}

// The walk reads the lists in place: targets and actions added meanwhile are only
// appended, so walking the first `count` sees the lists as they stood. A removal first
// copies the list being walked, which then keeps each action alive through its step.
void ActionManager::update(float dt) {
    _walking = true;
    const size_t targets = _order.size();
    for (size_t t = 0; t < targets; ++t) {
        const Node* key = (_orderCopied ? _orderAtWalk : _order)[t];
        auto it = _targets.find(key);
        if (it == _targets.end() || it->second.paused) continue;
        RefPtr<Node> target = it->second.target;
        stepTarget(key, it->second.actions.size(), dt);
    }
    _walking = false;
    _orderCopied = false;
    _orderAtWalk.clear();
}

void ActionManager::stepTarget(const Node* key, size_t count, float dt) {
    _walkTarget = key;
    for (size_t i = 0; i < count; ++i) {
        auto cur = _targets.find(key);
        if (cur == _targets.end()) break;
        const auto& list = cur->second.actions;
        Action* action = nullptr;
        if (_actionsCopied) {
            action = _actionsAtWalk[i].get();
            // The copy still holds actions removed earlier in this walk, so one that has left the
            // live list is skipped.
            if (std::none_of(list.begin(), list.end(), [&](const auto& a) { return a.get() == action; })) continue;
        } else {
            action = list[i].get();
        }
        // Checked again for each action because an earlier one may have paused this target.
        if (cur->second.paused) continue;
        action->step(dt);
        // If the step removed the action itself, the copy made by that removal keeps the pointer
        // valid here, and removeAction then finds nothing to do.
        if (action->isDone()) removeAction(action);
    }
    _walkTarget = nullptr;
    _actionsCopied = false;
    _actionsAtWalk.clear();
}

void ActionManager::keepWalkedOrder() {
    if (!_walking || _orderCopied) return;
    _orderAtWalk = _order;
    _orderCopied = true;
}

void ActionManager::keepWalkedActions(const Node* target) {
    // Copies on the first removal only: a later copy would lack the removed entries and shift the
    // indexes being walked.
    if (_walkTarget == nullptr || target != _walkTarget || _actionsCopied) return;
    _actionsAtWalk = _targets.find(target)->second.actions;
    _actionsCopied = true;
}

}  // namespace engine

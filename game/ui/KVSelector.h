#pragma once
// Member-function selectors: how dialogs, message boxes, animated sprites and skill
// buttons call back their owner. A selector is kept apart from its target (the object
// it is called on), so either may be empty, and then nothing is called.
//
// Build one with KV_SELECTOR(Class::member); the member's shape picks the kind.

#include "engine/core/Ref.h"

namespace engine {
class Node;
}

// void member()
using SEL_CallFunc = void (engine::Ref::*)();
// void member(Node* node): the node that finished (an animated sprite)
using SEL_CallFuncN = void (engine::Ref::*)(engine::Node*);
// void member(Ref* sender): the control that was used (a skill button)
using SEL_MenuHandler = void (engine::Ref::*)(engine::Ref*);

// Every target is a counted engine object, so its members convert to members of
// engine::Ref (a non-virtual base) and are called on the same object again.
template <class T>
constexpr SEL_CallFunc kvSelector(void (T::*member)()) {
    return static_cast<SEL_CallFunc>(member);
}
template <class T>
constexpr SEL_CallFuncN kvSelector(void (T::*member)(engine::Node*)) {
    return static_cast<SEL_CallFuncN>(member);
}
template <class T>
constexpr SEL_MenuHandler kvSelector(void (T::*member)(engine::Ref*)) {
    return static_cast<SEL_MenuHandler>(member);
}

#define KV_SELECTOR(member) kvSelector(&member)
// The message box's spelling of the same thing.
#define MSGBOX_SELECTOR(member) kvSelector(&member)

// Calls `selector` on `target` when both are set.
inline void kvCall(engine::Ref* target, SEL_CallFunc selector) {
    if (target && selector) (target->*selector)();
}
inline void kvCall(engine::Ref* target, SEL_CallFuncN selector, engine::Node* node) {
    if (target && selector) (target->*selector)(node);
}
inline void kvCall(engine::Ref* target, SEL_MenuHandler selector, engine::Ref* sender) {
    if (target && selector) (target->*selector)(sender);
}

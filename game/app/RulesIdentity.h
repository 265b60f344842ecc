#pragma once
// The identity of this build's rules and data: a hash of the game's, the engine's and
// the assets' files, made when the executable is built (cmake/RulesIdentity.cmake). Two
// builds replay a recording alike only if they answer the same.
const char* rulesIdentity();

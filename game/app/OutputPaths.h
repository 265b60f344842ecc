#pragma once
// The files the command line asks the game to write (--record, --screenshot, --report)
// must not be the player's saves: a report written over settings.xml or a picture over
// inventory.db would destroy the progress it was meant to describe.

#include <filesystem>
#include <string>

#include "app/CommandLine.h"

// Empty when no output of `cl` is one of the save files of `dataDirectory`, or a damaged
// one kept aside there (compared as the paths resolve, through "..", symbolic and hard
// links); otherwise one line naming the option and the file.
std::string outputOverSaves(const CommandLine& cl, const std::filesystem::path& dataDirectory);

#pragma once
// Writes a campaign level as a level folder (the format of data/LevelFolder.h): its field
// map with the level's table fields as map properties and its spawn list as the
// "enemies" object layer, the tilesets it draws with, and its story with the texts.
// Played with --level, the folder gives the same battle as the campaign level.

#include <filesystem>
#include <string>

// Fills `error` with one line and returns false when the folder cannot be written.
bool exportCampaignLevel(int scene, int level, const std::filesystem::path& folder, std::string& error);

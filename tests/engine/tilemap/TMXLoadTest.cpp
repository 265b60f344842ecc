// Maps load the way Tiled writes them: every layer encoding, embedded and external
// tilesets, several layers, and files written by Tiled itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/tilemap/TMXTiledMap.h"
#include "TileMapFixture.h"

using engine::TMXMapInfo;
using engine::TMXTiledMap;
namespace Flags = engine::TileFlags;

namespace {

// Cells run row by row from the top, so the cell at (column, row) is entry row * 4 + column. The
// values are raw, with the flip bits still inside the gid, and eight of the twelve are non-zero,
// which is the number nonEmptyCount must give.
const std::vector<uint32_t> kGroundGids = {
    1, 2, 0, 0,
    0, 3, 4, 0,
    1 | Flags::kHorizontal, 2 | Flags::kVertical, 3 | Flags::kDiagonal, 4 | Flags::kHorizontal | Flags::kDiagonal,
};

// The parameter is a map's asset path, resolved against the fixtures folder that
// TileMapTest::SetUp makes the shared root. WithParamInterface adds the parameter alone, because
// TileMapTest already brings the gtest base class.
class EveryEncoding : public TileMapTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryEncoding, ReadsTheSameTilesWithTheirFlipBits) {
    auto info = TMXMapInfo::load(GetParam());
    ASSERT_TRUE(info.ok()) << info.error();
    const TMXMapInfo& map = info.value();
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    EXPECT_EQ(map.tileWidth, 8);
    EXPECT_EQ(map.tileHeight, 8);
    ASSERT_EQ(map.layers.size(), 1u);
    EXPECT_EQ(map.layers[0].name, "ground");
    // At this stage the flip bits stay in the gid; they are told apart when the layer node is
    // asked for a cell.
    EXPECT_EQ(map.layers[0].gids, kGroundGids);
    EXPECT_EQ(map.layers[0].nonEmptyCount(), 8u);
    ASSERT_EQ(map.tilesets.size(), 1u);
    // Embedded or "sub/../tiles.png" from the .tsx: both name the one picture.
    EXPECT_EQ(map.tilesets[0].image, "tmx/tiles.png");
    EXPECT_EQ(map.tilesets[0].tileCount, 4);
}

TEST_P(EveryEncoding, BuildsAMapNodeWithOneLayerChild) {
    auto loaded = TMXTiledMap::load(GetParam());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    TMXTiledMap* map = loaded.value();
    EXPECT_EQ(map->getMapSize(), engine::Size(4, 3));
    EXPECT_EQ(map->getTileSize(), engine::Size(8, 8));
    // 4 columns of 8 and 3 rows of 8 give 32 × 24.
    EXPECT_EQ(map->getContentSize(), engine::Size(32, 24));
    ASSERT_EQ(map->getChildrenCount(), 1u);
    auto* layer = dynamic_cast<engine::TMXLayer*>(map->getChildren()[0]);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getTexture(), nullptr);
    EXPECT_EQ(layer->getTexture()->getPixelsWide(), 16);
    // Column 0, row 2 from the top is entry 2 * 4 + 0 = 8, stored as 1 | kHorizontal: the gid
    // comes back without the bit, and tileFlagsAt returns the bit alone.
    EXPECT_EQ(layer->tileGIDAt(0, 2), 1u);
    EXPECT_EQ(layer->tileFlagsAt(0, 2), Flags::kHorizontal);
    EXPECT_EQ(layer->tileGIDAt(3, 2), 4u);
    EXPECT_EQ(layer->tileFlagsAt(3, 2), Flags::kHorizontal | Flags::kDiagonal);
    // A cell outside the 4 × 3 map reads as 0, the same answer as an empty cell.
    EXPECT_EQ(layer->tileGIDAt(9, 9), 0u);
}

// Each file must hold the same 4 × 3 map, since both tests compare it with one set of values
// whatever its encoding.
INSTANTIATE_TEST_SUITE_P(Tmx, EveryEncoding,
                         ::testing::Values("tmx/xml.tmx", "tmx/csv.tmx", "tmx/base64.tmx", "tmx/zlib.tmx",
                                           "tmx/gzip.tmx", "tmx/external.tmx"));

TEST_F(TileMapTest, SeveralLayersKeepOrderOffsetOpacityAndVisibility) {
    auto loaded = TMXTiledMap::load("tmx/layers.tmx");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    TMXTiledMap* map = loaded.value();
    ASSERT_EQ(map->getLayers().size(), 3u);
    EXPECT_EQ(map->getLayers()[0]->getLayerName(), "ground");
    engine::TMXLayer* over = map->getLayer("over");
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getZOrder(), 1);
    EXPECT_FLOAT_EQ(over->getLayerOpacity(), 0.5f);
    // Tiled's offset points down, the node's position up.
    EXPECT_EQ(over->getPosition(), engine::Vec2(3, -2));
    // A hidden layer still becomes a node and can be found by name; it just starts invisible.
    EXPECT_FALSE(map->getLayer("hidden")->isVisible());
    EXPECT_TRUE(over->isVisible());
    // The second tileset is an image collection: one picture per tile.
    ASSERT_NE(over->getTexture(), nullptr);
    // 12 is the width of the tile's own picture, so the layer did not take the texture of the
    // first tileset.
    EXPECT_EQ(over->getTexture()->getPixelsWide(), 12);
    // Object groups are recorded by name and add nothing to getLayers(), which is why the count
    // above stays at 3.
    EXPECT_EQ(map->getMapInfo().objectGroups, std::vector<std::string>{"spawns"});
    EXPECT_EQ(map->getLayer("nothing"), nullptr);
}

TEST_F(TileMapTest, AliasedSamplingReachesTheLayersPictures) {
    TMXTiledMap* map = TMXTiledMap::create("tmx/layers.tmx");
    ASSERT_NE(map, nullptr);
    for (engine::Node* child : map->getChildren()) {
        // The unchecked cast relies on this map having tile layers as its sole children; another
        // kind of child would need dynamic_cast here.
        auto* layer = static_cast<engine::TMXLayer*>(child);
        layer->setAliasTexParameters();
        EXPECT_FALSE(layer->getTexture()->isAntialiased()) << layer->getLayerName();
    }
}

TEST_F(TileMapTest, ReadsTiledsForestExampleWithItsImageCollectionTileset) {
    auto loaded = TMXTiledMap::load("real/tiled/forest/forest.tmx");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    TMXTiledMap* map = loaded.value();
    EXPECT_EQ(map->getMapSize(), engine::Size(40, 16));
    EXPECT_EQ(map->getTileSize(), engine::Size(16, 16));
    ASSERT_EQ(map->getLayers().size(), 1u);
    const engine::TMXLayerInfo& platforms = map->getMapInfo().layers[0];
    EXPECT_EQ(platforms.name, "platforms");
    EXPECT_EQ(platforms.nonEmptyCount(), 22u);
    const engine::TMXTilesetInfo& ts = map->getMapInfo().tilesets[0];
    EXPECT_TRUE(ts.isImageCollection());
    // The count is the highest id plus one, 13 + 1, because ids in an image collection may have
    // gaps.
    EXPECT_EQ(ts.tileCount, 14);  // ids reach 13 although the file says 7 tiles
    // at() throws for a missing id, so this check has to end the test before the next two lines.
    ASSERT_EQ(ts.tiles.count(0), 1u);
    EXPECT_EQ(ts.tiles.at(0).rect, engine::Rect(1, 1, 16, 16));
    // The image path is counted from the asset root, so it carries the map's folder in front.
    EXPECT_EQ(ts.tiles.at(0).image, "real/tiled/forest/squirrel.png");
    EXPECT_EQ(map->getMapInfo().objectGroups.size(), 4u);
    ASSERT_NE(map->getLayers()[0]->getTexture(), nullptr);
}

TEST_F(TileMapTest, ReadsTiledsGzipTestMapWithoutTilesets) {
    auto loaded = TMXTiledMap::load("real/tiled/mapobject.tmx");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    TMXTiledMap* map = loaded.value();
    EXPECT_EQ(map->getMapSize(), engine::Size(100, 80));
    EXPECT_EQ(map->getTileSize(), engine::Size(32, 32));
    ASSERT_EQ(map->getLayers().size(), 1u);
    // All 100 × 80 = 8000 cells hold 0. With no tileset there is no picture either, so code that
    // uses a layer's texture must expect null.
    EXPECT_EQ(map->getMapInfo().layers[0].nonEmptyCount(), 0u);
    EXPECT_EQ(map->getLayers()[0]->getTexture(), nullptr);
    map->getLayers()[0]->setAliasTexParameters();  // nothing to set, nothing to break
}

TEST_F(TileMapTest, EveryMapOfTheGameLoadsWithItsTilesets) {
    // A reader of its own, passed to load below, leaves the shared root on the fixtures folder
    // where SetUp put it.
    engine::FileUtils assets(KAELUN_ASSETS_DIR, {});
    size_t maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KAELUN_ASSETS_DIR) / "maps")) {
        if (entry.path().extension() != ".tmx") continue;
        ++maps;
        const std::string name = "maps/" + entry.path().filename().string();
        auto info = TMXMapInfo::load(name, assets);
        // A map that fails to parse ends the test here, as there is no value to look at; the
        // checks after it only record a failure and go on to the next map.
        ASSERT_TRUE(info.ok()) << info.error();
        EXPECT_FALSE(info.value().layers.empty()) << name;
        EXPECT_EQ(info.value().tileHeight, 32) << name;
    }
    // Without this, a folder holding no .tmx file would pass with nothing checked.
    EXPECT_GT(maps, 0u);
}

TEST_F(TileMapTest, AGameMapBuildsItsNodeWithTheSizesTheBattlefieldReads) {
    // create() takes just a path and reads through the shared root, so the root itself has to move
    // to the game's assets; TearDown puts the earlier one back.
    engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
    TMXTiledMap* map = TMXTiledMap::create("maps/level1-1-1.tmx");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), engine::Size(100, 15));
    EXPECT_EQ(map->getTileSize(), engine::Size(32, 32));
    for (engine::TMXLayer* layer : map->getLayers()) EXPECT_NE(layer->getTexture(), nullptr) << layer->getLayerName();
}

}  // namespace

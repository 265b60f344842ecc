// What a tile layer sends to the renderer: where each tile goes, which part of the
// picture it shows (flips included), its opacity, and only the tiles that can be seen.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "TileMapFixture.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/tilemap/TMXTiledMap.h"

using engine::RecordingRenderer;
using engine::Vec2;
using engine::Vertex;

namespace {

struct Quad {
    Vertex bl, br, tl, tr;
};

std::vector<Quad> quadsOf(const RecordingRenderer& r) {
    std::vector<Quad> quads;
    for (const auto& d : r.draws()) {
        for (size_t i = 0; i + 6 <= d.vertices.size(); i += 6) {
            quads.push_back({d.vertices[i], d.vertices[i + 1], d.vertices[i + 2], d.vertices[i + 5]});
        }
    }
    return quads;
}

std::optional<Quad> quadAt(const std::vector<Quad>& quads, Vec2 bottomLeft) {
    for (const Quad& q : quads) {
        if (std::fabs(q.bl.position.x - bottomLeft.x) < 1e-3f && std::fabs(q.bl.position.y - bottomLeft.y) < 1e-3f) return q;
    }
    return std::nullopt;
}

class TileLayerDraw : public TileMapTest {
protected:
    RecordingRenderer drawn(engine::Node* node) {
        RecordingRenderer r;
        r.beginFrame();
        node->visit(r, engine::AffineTransform::identity());
        return r;
    }
};

TEST_F(TileLayerDraw, TilesStandInTheirCellsTopRowFirstAsOneBatch) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("tmx/csv.tmx");
    ASSERT_NE(map, nullptr);
    RecordingRenderer r = drawn(map);
    ASSERT_EQ(r.draws().size(), 1u);
    auto quads = quadsOf(r);
    EXPECT_EQ(quads.size(), 8u);
    // gid 1 in the top row, first column: the picture's top-left tile, unflipped.
    auto q = quadAt(quads, Vec2(0, 16));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->tr.position, Vec2(8, 24));
    EXPECT_EQ(q->bl.texCoord, Vec2(0, 0.5f));
    EXPECT_EQ(q->tr.texCoord, Vec2(0.5f, 0));
    EXPECT_FALSE(quadAt(quads, Vec2(16, 16)));  // an empty cell
}

struct FlipCase {
    const char* what;
    Vec2 cell;         // bottom-left of the cell in points
    Vec2 bottomLeftUv;  // what the drawn bottom-left corner samples
    Vec2 topRightUv;
};

TEST_F(TileLayerDraw, FlipBitsMirrorTheSampledPicture) {
    const FlipCase cases[] = {
        {"horizontal (gid 1)", {0, 0}, {0.5f, 0.5f}, {0, 0}},
        {"vertical (gid 2)", {8, 0}, {0.5f, 0}, {1, 0.5f}},
        {"diagonal (gid 3)", {16, 0}, {0.5f, 0.5f}, {0, 1}},
        {"horizontal + diagonal = quarter turn clockwise (gid 4)", {24, 0}, {1, 1}, {0.5f, 0.5f}},
        {"none (gid 3)", {8, 8}, {0, 1}, {0.5f, 0.5f}},
    };
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("tmx/csv.tmx");
    ASSERT_NE(map, nullptr);
    auto quads = quadsOf(drawn(map));
    for (const FlipCase& c : cases) {
        auto q = quadAt(quads, c.cell);
        ASSERT_TRUE(q) << c.what;
        EXPECT_EQ(q->bl.texCoord, c.bottomLeftUv) << c.what;
        EXPECT_EQ(q->tr.texCoord, c.topRightUv) << c.what;
    }
}

TEST_F(TileLayerDraw, OnlyCellsThatReachTheScreenAreDrawn) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("tmx/csv.tmx");
    ASSERT_NE(map, nullptr);
    map->setPosition(790, 0);  // columns 0 and 1 stand on the screen's right edge
    auto quads = quadsOf(drawn(map));
    EXPECT_EQ(quads.size(), 5u);
    for (const Quad& q : quads) EXPECT_LT(q.bl.position.x, 800.f);
    map->setPosition(900, 0);
    EXPECT_TRUE(quadsOf(drawn(map)).empty());
    map->setPosition(0, -40);
    EXPECT_TRUE(quadsOf(drawn(map)).empty());
}

TEST_F(TileLayerDraw, ALongMapDrawsAboutOneScreenOfTiles) {
    engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("maps/level1-1-1.tmx");
    ASSERT_NE(map, nullptr);
    map->setPosition(-1000, 0);
    engine::TMXLayer* road = map->getLayer("road");
    ASSERT_NE(road, nullptr);
    RecordingRenderer r = drawn(road);
    auto quads = quadsOf(r);
    // 800 points of 32-point tiles, a partial column at either edge, seven rows of road.
    EXPECT_GE(quads.size(), 25u * 7u);
    EXPECT_LE(quads.size(), 28u * 7u);
}

TEST_F(TileLayerDraw, LayerOpacityOffsetAndVisibilityShowInTheVertices) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("tmx/layers.tmx");
    ASSERT_NE(map, nullptr);
    RecordingRenderer r = drawn(map);
    // ground from the grid picture, then "over" from its own picture; "hidden" not at all.
    ASSERT_EQ(r.draws().size(), 2u);
    EXPECT_NE(r.draws()[0].texture, r.draws()[1].texture);
    const auto& over = r.draws()[1].vertices;
    ASSERT_EQ(over.size(), 6u);
    EXPECT_EQ(over[0].color.a, 128);
    // Cell (3, 0) of a 3-row map, moved by the layer's offset (3 right, 2 down),
    // its 12 × 20 picture standing on the cell's lower-left corner.
    EXPECT_EQ(over[0].position, Vec2(27, 14));
    EXPECT_EQ(over[5].position, Vec2(39, 34));
    map->setOpacity(0);
    map->setCascadeOpacityEnabled(true);
    EXPECT_TRUE(drawn(map).draws().empty());
}

TEST_F(TileLayerDraw, ImageCollectionTilesShowTheirSubRectangle) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("real/tiled/forest/forest.tmx");
    ASSERT_NE(map, nullptr);
    auto quads = quadsOf(drawn(map));
    ASSERT_EQ(quads.size(), 22u);
    // Row 6 from the top of 16 rows, column 23: tile 0 = squirrel.png (1, 1, 16, 16).
    auto q = quadAt(quads, Vec2(23 * 16, 9 * 16));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->tr.position, Vec2(24 * 16, 10 * 16));
    EXPECT_EQ(q->bl.texCoord, Vec2(1.f / 1024, 17.f / 1024));
    EXPECT_EQ(q->tr.texCoord, Vec2(17.f / 1024, 1.f / 1024));
}

TEST_F(TileLayerDraw, MapColourTintsTheTilesWhenCascading) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::create("tmx/csv.tmx");
    ASSERT_NE(map, nullptr);
    map->setCascadeColorEnabled(true);
    map->setColor(engine::Color3B(10, 20, 30));
    RecordingRenderer r = drawn(map);
    ASSERT_FALSE(r.draws().empty());
    EXPECT_EQ(r.draws()[0].vertices[0].color, engine::Color4B(10, 20, 30, 255));
}

}  // namespace

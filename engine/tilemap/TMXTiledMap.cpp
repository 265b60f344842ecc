/*
 * Builds a map node in stages that can each fail: the description is read, its pictures go into an
 * atlas, and one child is made per layer description. Failure text travels up through Result until
 * create reports it and returns null. The map and its layers share a single atlas.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include <string>

#include "engine/core/DataErrors.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(std::string_view filename) {
    auto loaded = load(filename);
    if (!loaded.ok()) {
        DataErrors::report(loaded.error());
        return nullptr;
    }
    return loaded.value();
}

Result<TMXTiledMap*> TMXTiledMap::load(std::string_view filename) {
    auto info = TMXMapInfo::load(filename);
    if (!info.ok()) return Result<TMXTiledMap*>::failure(info.error());
    return createWithInfo(std::move(info.value()));
}

Result<TMXTiledMap*> TMXTiledMap::createWithInfo(TMXMapInfo info) {
    using R = Result<TMXTiledMap*>;
    auto atlas = TMXTileAtlas::load(info);
    if (!atlas.ok()) return R::failure(atlas.error());
    auto* map = new TMXTiledMap();
    // The map joins the autorelease pool only after a successful build, so a failed one can be
    // deleted on the spot.
    if (!map->initWithAtlas(std::move(info), std::move(atlas.value()))) {
        delete map;
        return R::failure("tile map could not be built");
    }
    map->autorelease();
    return map;
}

bool TMXTiledMap::initWithAtlas(TMXMapInfo info, std::shared_ptr<const TMXTileAtlas> atlas) {
    if (!Node::init()) return false;
    // Both arguments move into members first, because the layers below are built from the members.
    _info = std::move(info);
    _atlas = std::move(atlas);
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Size(static_cast<float>(_info.width * _info.tileWidth), static_cast<float>(_info.height * _info.tileHeight)));
    int z = 0;
    for (const TMXLayerInfo& layerInfo : _info.layers) {
        TMXLayer* layer = TMXLayer::create(layerInfo, _info, _atlas);
        if (!layer) return false;
        addChild(layer, z++);
        _layers.push_back(layer);
    }
    return true;
}

TMXLayer* TMXTiledMap::getLayer(std::string_view name) const {
    for (TMXLayer* layer : _layers) {
        if (layer->getLayerName() == name) return layer;
    }
    return nullptr;
}

}  // namespace engine

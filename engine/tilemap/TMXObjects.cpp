/*
 * Turns a Tiled map's XML into plain structs holding its properties, object layers and tileset
 * references, each with its line number. readTmxObjects parses the document, checks the root, then
 * hands one Reader down the element tree; readChildren walks it, readObject fills an object and
 * applyTemplate completes it from a second file. Two error paths run side by side: a Status or
 * Result failure travels up and ends the reading, while template trouble is appended to the
 * caller's list and the reading goes on. Strings are copied out of the XML, so the result outlives
 * the parsed document.
 */
#include "engine/tilemap/TMXObjects.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

#include "engine/tilemap/TMXAttributes.h"

namespace engine {
namespace {

// Lines of one document, found by the offsets pugixml keeps for each node.
class Lines {
public:
    // Keeps a view, not a copy: the text must outlive this object and be the very text the nodes
    // were parsed from, or the offsets point elsewhere.
    explicit Lines(std::string_view text) : _text(text) {}
    int of(const pugi::xml_node& node) const {
        const ptrdiff_t offset = std::clamp<ptrdiff_t>(node.offset_debug(), 0, static_cast<ptrdiff_t>(_text.size()));
        return 1 + static_cast<int>(std::count(_text.begin(), _text.begin() + offset, '\n'));
    }

private:
    std::string_view _text;
};

// An owner without <properties> gives an empty list, since pugixml's null nodes have no children.
std::vector<TMXProperty> readProperties(const pugi::xml_node& owner, const Lines& lines) {
    std::vector<TMXProperty> out;
    for (pugi::xml_node p : owner.child("properties").children("property")) {
        TMXProperty prop;
        prop.name = p.attribute("name").value();
        prop.type = p.attribute("type") ? p.attribute("type").value() : "string";
        // Tiled writes a text with line breaks as the element's content instead.
        prop.value = p.attribute("value") ? p.attribute("value").value() : p.text().get();
        prop.line = lines.of(p);
        out.push_back(std::move(prop));
    }
    return out;
}

// The object's own properties win over the template's, name by name. An inherited one
// is found on the object's line: that is where it is used.
void mergeProperties(std::vector<TMXProperty>& own, std::vector<TMXProperty> inherited, int line) {
    for (TMXProperty& p : inherited) {
        // The search covers entries appended earlier in this loop too, so of two inherited
        // properties with one name the first stays. With own hp=5 and inherited hp=3 and speed=2,
        // the result is hp=5, speed=2.
        const bool overridden = std::any_of(own.begin(), own.end(), [&](const TMXProperty& o) { return o.name == p.name; });
        p.line = line;
        if (!overridden) own.push_back(std::move(p));
    }
}

// Borrows all it works with, so the name, lines, files and problem list must outlive it. The lines
// are those of the map, not of a template.
struct Reader {
    std::string_view filename;
    const Lines& lines;
    const FileUtils& files;
    std::vector<std::string>& problems;

    std::string at(int line) const { return std::string(filename) + ":" + std::to_string(line) + ": "; }

    // Needs the object's own attributes and properties already read, because an empty string or a
    // 0 is what lets the template's value in. Each failure adds one problem and leaves the object
    // as it was.
    void applyTemplate(TMXObject& object) {
        auto named = files.referencedName(filename, object.templateName);
        if (!named.ok()) {
            problems.push_back(at(object.line) + "object " + std::to_string(object.id) + ": template " + named.error());
            return;
        }
        auto bytes = files.readFile(named.value());
        if (!bytes.ok()) {
            problems.push_back(at(object.line) + "object " + std::to_string(object.id) + ": " + bytes.error());
            return;
        }
        pugi::xml_document doc;
        auto parsed = tmx::parseDocument(doc, bytes.value());
        const pugi::xml_node shape = doc.child("template").child("object");
        if (!parsed.ok() || !shape) {
            problems.push_back(named.value() + ": " + (parsed.ok() ? "no <template> with an <object>" : parsed.error()));
            return;
        }
        const Lines templateLines(bytes.value());
        if (object.type.empty()) object.type = shape.attribute("type") ? shape.attribute("type").value() : shape.attribute("class").value();
        if (object.name.empty()) object.name = shape.attribute("name").value();
        // An object with width 0 takes a template's 32; one with width 48 keeps it. Position is
        // never taken from the template.
        if (object.width == 0) object.width = shape.attribute("width").as_double();
        if (object.height == 0) object.height = shape.attribute("height").as_double();
        mergeProperties(object.properties, readProperties(shape, templateLines), object.line);
    }

    Result<TMXObject> readObject(const pugi::xml_node& node) {
        using R = Result<TMXObject>;
        TMXObject object;
        object.line = lines.of(node);
        // The upper bound is the largest 32-bit signed value, so the cast to int below loses
        // nothing.
        auto id = tmx::intAttribute(node, "id", 0, 0x7FFFFFFF, 0);
        auto x = tmx::numberAttribute(node, "x", 0);
        auto y = tmx::numberAttribute(node, "y", 0);
        auto w = tmx::numberAttribute(node, "width", 0);
        auto h = tmx::numberAttribute(node, "height", 0);
        // Relies on error() being empty for a success. The first error in this order is reported,
        // and the values are touched only once all five have passed.
        for (const std::string* e : {&id.error(), &x.error(), &y.error(), &w.error(), &h.error()}) {
            if (!e->empty()) return R::failure(at(object.line) + *e);
        }
        object.id = static_cast<int>(id.value());
        object.x = x.value();
        object.y = y.value();
        object.width = w.value();
        object.height = h.value();
        object.name = node.attribute("name").value();
        object.type = node.attribute("type") ? node.attribute("type").value() : node.attribute("class").value();
        object.properties = readProperties(node, lines);
        object.templateName = node.attribute("template").value();
        if (!object.templateName.empty()) applyTemplate(object);
        return object;
    }

    // Groups are entered recursively and flattened: their object layers and tilesets land in the
    // same lists, in document order. Other elements, tile layers among them, are passed over. A
    // failure leaves data partly filled, and readTmxObjects then drops it.
    Status readChildren(const pugi::xml_node& parent, TMXObjectData& data) {
        for (pugi::xml_node child : parent.children()) {
            const char* kind = child.name();
            if (std::strcmp(kind, "tileset") == 0) {
                data.tilesets.push_back({child.attribute("source").value(), lines.of(child)});
            } else if (std::strcmp(kind, "group") == 0) {
                if (Status s = readChildren(child, data); !s.ok()) return s;
            } else if (std::strcmp(kind, "objectgroup") == 0) {
                TMXObjectLayer layer;
                layer.name = child.attribute("name").value();
                layer.line = lines.of(child);
                for (pugi::xml_node o : child.children("object")) {
                    auto object = readObject(o);
                    if (!object.ok()) return Status::failure(object.error());
                    layer.objects.push_back(std::move(object.value()));
                }
                data.objectLayers.push_back(std::move(layer));
            }
        }
        return success();
    }
};

// Duplicates resolve to the first match. The pointer leads into the list itself, so it holds only
// until that list changes or dies.
template <class T>
const TMXProperty* findProperty(const std::vector<T>& list, std::string_view name) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& p) { return p.name == name; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

const TMXProperty* TMXObject::property(std::string_view name) const { return findProperty(properties, name); }

const TMXProperty* TMXObjectData::property(std::string_view name) const { return findProperty(properties, name); }

const TMXObjectLayer* TMXObjectData::objectLayer(std::string_view name) const {
    auto it = std::find_if(objectLayers.begin(), objectLayers.end(), [&](const TMXObjectLayer& l) { return l.name == name; });
    return it == objectLayers.end() ? nullptr : &*it;
}

// New problems are added behind whatever the caller's list already holds, so a success does not
// mean the list is empty.
Result<TMXObjectData> readTmxObjects(std::string_view xml, std::string_view filename, std::vector<std::string>& problems,
                                     const FileUtils& files) {
    using R = Result<TMXObjectData>;
    pugi::xml_document doc;
    auto parsed = tmx::parseDocument(doc, xml);
    if (!parsed.ok()) return R::failure(std::string(filename) + ": " + parsed.error());
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "map") != 0) {
        return R::failure(std::string(filename) + ": the root element is <" + root.name() + ">, not <map>");
    }
    const Lines lines(xml);
    TMXObjectData data;
    data.properties = readProperties(root, lines);
    Reader reader{filename, lines, files, problems};
    if (Status s = reader.readChildren(root, data); !s.ok()) return R::failure(s.error());
    return data;
}

}  // namespace engine

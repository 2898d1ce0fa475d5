/*
 * Builds a tree of scene objects from a model's flat node list. A first pass groups node indices
 * by parent, then a recursive lambda makes each object, sets its local pose, adds a renderer if
 * the node has a mesh, and goes on to its children.
 */
#include <functional>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

Object& InstantiateModel(Scene& scene, const Model& model, Object* parent,
                         const std::string& rootName, std::shared_ptr<Material> material) {
    // Children are made right after their parent, so siblings keep the file's order even
    // where a child is written before its parent.
    std::vector<std::vector<size_t>> children(model.nodes.size());
    std::vector<size_t> roots;
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        // A negative parent marks a root; an index past the node list makes at() throw before the
        // scene is touched.
        const int p = model.nodes[i].parent;
        (p < 0 ? roots : children.at(static_cast<size_t>(p))).push_back(i);
    }
    if (roots.empty()) {
        throw std::invalid_argument("model \"" + model.path + "\" has no root node");
    }

    // The explicit return type keeps this a reference to the scene's object, and std::function
    // lets the lambda call itself.
    const std::function<Object&(size_t, Object*)> make = [&](size_t i, Object* under) -> Object& {
        const ModelNode& node = model.nodes[i];
        Object& object = scene.CreateObject(node.name, under);
        Transform& transform = object.GetTransform();
        transform.SetLocalPosition(node.position);
        transform.SetLocalRotation(node.rotation);
        transform.SetLocalScale(node.scale);
        if (node.mesh >= 0) {
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = model.meshes.at(static_cast<size_t>(node.mesh));
            // The caller's material overrides the file's on every mesh; with neither, the
            // renderer's material is null.
            renderer.material = material ? material
                                : node.material >= 0
                                    ? model.materials.at(static_cast<size_t>(node.material))
                                    : nullptr;
        }
        for (size_t child : children[i])
            make(child, &object);
        return object;
    };

    Object& first = make(roots.front(), parent);
    // Only the first root is renamed and returned; further roots become its siblings under parent.
    if (!rootName.empty()) first.SetName(rootName);
    for (size_t i = 1; i < roots.size(); ++i)
        make(roots[i], parent);
    return first;
}

}  // namespace engine

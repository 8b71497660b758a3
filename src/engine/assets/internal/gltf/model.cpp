/*
 * Builds a detached node tree from a glTF document, with its meshes, materials and clips. The tree
 * comes first and fills two tables by glTF index, nodes and paths: renderers then take their bones
 * from the one, and clips get the other. Images that are assets of their own stay references, and
 * are set on the materials only when the result is assembled.
 */
#include "engine/assets/internal/gltf/model.h"

#include <set>

#include "engine/animation/clip_player.h"
#include "engine/assets/internal/asset_store.h"
#include "engine/assets/internal/gltf/clips.h"
#include "engine/assets/internal/gltf/materials.h"
#include "engine/assets/internal/gltf/meshes.h"
#include "engine/render/renderer/mesh_renderer.h"
#include "engine/render/renderer/skinned_mesh_renderer.h"
#include "engine/scene/node.h"

namespace Engine {

namespace Gltf {
namespace {

// AddChildren also calls itself for the empty list of a leaf, so a chain of 256 nodes passes and a
// 257th node throws.
constexpr int kMaxDepth = 256;

// A full matrix wins over the separate parts. A part that is missing gets its neutral value: no
// translation, the rotation (0, 0, 0, 1), a scale of one.
void SetPose(Node& node, const tinygltf::Node& source) {
  if (source.matrix.size() == 16) {
    Matrix4x4 matrix;
    std::ranges::copy(source.matrix, matrix.m);
    matrix = ConvertMatrix(matrix);
    // Shear cannot be held by a position, a rotation and a scale, so it is lost here.
    return node.SetLocalPose(matrix.position(), matrix.rotation().normalized(), matrix.lossyScale());
  }
  const Vector4 q = ConvertRotation(VectorOr(source.rotation, {0.f, 0.f, 0.f, 1.f}));
  node.SetLocalPose(Xyz(ConvertVector(VectorOr(source.translation, Vector4::zero))),
                    Quaternion(q.x, q.y, q.z, q.w).normalized(), Xyz(VectorOr(source.scale, Vector4::one)));
}

/// Those of its scene; in a file without scenes, the nodes that are nobody's children.
std::vector<int> RootsOf(const tinygltf::Model& model) {
  if (!model.scenes.empty() || model.defaultScene >= 0) {
    return At(model.scenes, std::max(model.defaultScene, 0), "scene").nodes;
  }
  // Starts with every index and strikes out the children: of four nodes, where 0 has child 1 and 1
  // has child 3, the roots are 0 and 2. Nodes that form a closed ring leave no root and stay out
  // of the tree.
  std::set<int> roots;
  for (int i = 0; i < std::ssize(model.nodes); ++i) roots.insert(i);
  for (const tinygltf::Node& node : model.nodes) {
    for (const int child : node.children) roots.erase(child);
  }
  return {roots.begin(), roots.end()};
}

class Importer {
 public:
  // The table sizes come from model(), so m_document must stay declared before both tables.
  explicit Importer(SourceFile& file)
      : m_file(file), m_document(file), m_nodes(model().nodes.size()), m_paths(model().nodes.size()) {}

  Decoded Import() {
    ExpectKeys(m_file.settings, {"loop", "defaultClip"});
    const auto root = New<Node>(Node::Detached{}, m_file.name);
    AddChildren(*root, "", RootsOf(model()), 0);
    // This needs the whole tree, as a skin may name joints that come later than its mesh. Nodes
    // outside the scene are still null and get no renderer.
    for (size_t i = 0; i < m_nodes.size(); ++i) {
      if (m_nodes[i] && model().nodes[i].mesh >= 0) AddRenderer(*m_nodes[i], model().nodes[i]);
    }

    Objects objects{root};
    for (const auto& [key, mesh] : m_meshes) objects.push_back(mesh);
    m_materials.AppendTo(objects);
    if (!model().animations.empty()) AddClips(*root->AddComponent<ClipPlayer>(), objects);

    Decoded decoded;
    for (const auto& image : m_materials.sharedImages()) {
      decoded.references.push_back(*AssetReference::Parse(image.reference, m_file.path));
    }
    // The importer is gone when this runs, so it owns the objects and a copy of the image list.
    decoded.assemble = [objects = std::move(objects), images = m_materials.sharedImages()](const Linker& linker) {
      for (const auto& image : images) {
        image.material->SetTexture(image.slot, Cast<Texture>(linker.Resolve(image.reference, TypeOf<Texture>())));
      }
      return objects;
    };
    return decoded;
  }

 private:
  const tinygltf::Model& model() const { return m_document.model(); }

  void AddChildren(Node& parent, const std::string& prefix, const std::vector<int>& children, int depth) {
    if (depth > kMaxDepth) throw FormatError("its nodes are nested too deeply");
    // Names have to differ only under one parent. If nodes 4 and 7 are both called "Arm" here, the
    // second becomes "Arm 7".
    std::set<std::string> taken;
    for (const int index : children) {
      const tinygltf::Node& source = At(model().nodes, index, "node");
      // A ring ends here too, because the table entry is filled before the children are visited.
      if (m_nodes[index]) throw FormatError("node {} is in the tree twice", index);
      // Clips find nodes by path, so a name must hold no "/" and differ from those beside it.
      std::string name = Text::Replace(NameOr(source.name, "Node", index), "/", "_");
      while (!taken.insert(name).second) name += fmt::format(" {}", index);
      // A path repeats the names of all its ancestors, so a deep tree can need far more text than
      // its file holds.
      m_document.Charge(prefix.size() + name.size());

      m_paths[index] = prefix + name;
      m_nodes[index] = New<Node>(std::move(name), parent);
      SetPose(*m_nodes[index], source);
      AddChildren(*m_nodes[index], m_paths[index] + '/', source.children, depth + 1);
    }
  }

  void AddRenderer(Node& node, const tinygltf::Node& source) {
    const tinygltf::Skin* skin = source.skin < 0 ? nullptr : &At(model().skins, source.skin, "skin");
    // The skin is part of the key because it goes into the imported mesh. Nodes that share both
    // share one mesh.
    Ref<Mesh>& mesh = m_meshes[{source.mesh, source.skin}];
    if (!mesh) mesh = ImportMesh(m_document, source.mesh, skin);

    std::vector<Ref<Material>> materials;
    for (const auto& primitive : model().meshes[source.mesh].primitives)
      materials.push_back(m_materials.For(primitive));
    m_document.Charge(std::span(materials).size_bytes());
    if (!skin) {
      node.AddComponent<MeshFilter>()->set_sharedMesh(mesh);
      return node.AddComponent<MeshRenderer>()->set_sharedMaterials(materials);
    }

    std::vector<Ref<Node>> bones;
    // Bones keep the order of the joints. A joint outside the scene leaves a null entry, so the
    // bones after it keep their index.
    for (const int joint : skin->joints) bones.push_back(At(m_nodes, joint, "node"));
    m_document.Charge(bones.size() * sizeof(Weak<Node>));
    const auto renderer = node.AddComponent<SkinnedMeshRenderer>();
    renderer->set_sharedMesh(mesh);
    renderer->set_bones(bones);
    renderer->set_sharedMaterials(materials);
  }

  void AddClips(ClipPlayer& player, Objects& objects) {
    for (size_t i = 0; i < model().animations.size(); ++i) {
      const Ref<AnimationClip> clip = ImportClip(m_document, i, m_paths);
      player.AddClip(*clip, clip->name());
      objects.push_back(clip);
    }
    const auto clipNamed = [&](const Json& name) {
      Ref<AnimationClip> clip = player.GetClip(name.get<std::string>());
      if (!clip) throw FormatError("its settings name the unknown clip {}", name.dump());
      return clip;
    };
    for (const Json& name : ArrayAt(m_file.settings, "loop")) clipNamed(name)->set_wrapMode(WrapMode::Loop);
    if (m_file.settings.contains("defaultClip")) player.set_clip(clipNamed(m_file.settings.at("defaultClip")));
  }

  const SourceFile& m_file;
  Document m_document;
  Materials m_materials{m_document};
  std::vector<Ref<Node>> m_nodes;
  std::vector<std::string> m_paths;
  std::map<std::pair<int, int>, Ref<Mesh>> m_meshes;  ///< by mesh and skin
};

}  // namespace
}  // namespace Gltf

Decoded DecodeModel(SourceFile& file) { return Gltf::Importer(file).Import(); }

}  // namespace Engine

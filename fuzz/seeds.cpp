// Writes the hand-made seeds of every target, each into <folder>/<target>/, with the client's own writers, so that
// they always follow the formats as they stand: fuzz_seeds FOLDER

#include <filesystem>
#include <fstream>

#include "core/io/memory_stream.h"
#include "core/io/serializer.h"
#include "engine/assets/internal/bundle_file.h"
#include "resource/package/package_format.h"
#include "resource/version/version_file.h"
#include "scene/grid/block_file.h"
#include "story/steps/step_factory.h"
#include "support/story_files.h"

namespace {

using namespace GameEntry;
namespace fs = std::filesystem;

// The view of a literal stops before its terminating NUL, so the seed holds just the characters. A
// NUL that a format needs has to be given as a byte of its own.
Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Holds just the root folder. A seed is known by its target and name, so adding the same pair
// twice leaves the later bytes.
class Seeds {
 public:
  explicit Seeds(fs::path folder) : m_folder(std::move(folder)) {}

  void Add(const std::string& target, const std::string& name, const Bytes& bytes) const {
    // A folder that already exists is no error here, and opening the stream for output truncates
    // an old file, so a rerun over the same root replaces the seeds.
    fs::create_directories(m_folder / target);
    std::ofstream(m_folder / target / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
  }

 private:
  fs::path m_folder;
};

const Package::Files kScripts = {{"LuaE/GameEntry.lua", BytesOf("return {start = function() end}\n")},
                                 {"Lua/util.lua", BytesOf("local M = {}\nreturn M\n")}};

// Width times height gives the six flags of `blocked`, and both height records name cells that are
// blocked there, 1 and 5. The dynamic block has cells, so the block file target keeps it in its
// comparison.
BlockFile SmallGrid() {
  BlockFile grid{.width = 3, .height = 2, .base = {-1.5f, 0.f, -1.f}, .cellSize = 0.5f};
  grid.blocked = {0, 1, 0, 0, 0, 1};
  grid.heights = {{.cell = 1, .value = 30}, {.cell = 5, .value = BlockFile::Height::kUnlimited}};
  grid.dynamicBlocks = {{.id = 9, .cells = {{0, 1}, {2, 0}}}};
  return grid;
}

// The order of the fields matters: the serializer target asks for kinds 0 to 6 in this same
// sequence (number, text, UTF-8 text, character, list, rect, flag), so a change on one side needs
// the same change on the other.
Bytes SerializedRecord() {
  const auto stream = New<MemoryStream>();
  BinarySerializerWriter writer(New<BinaryWriter>(*stream));
  int32_t number = 42;
  std::string name = "短剑", title = "sword";
  char16_t unit = u'é';
  auto numbers = New<List<float>>(std::vector<float>{1.5f, -2.f});
  Rect rect{1, 2, 3, 4};
  bool flag = true;
  writer.Fields(number, name);
  writer.SerializeUTF8String(title);
  writer.Fields(unit, numbers, rect, flag);
  // Close comes before the bytes are taken, so that they include what the writer adds at the end;
  // the format keeps its table of texts there.
  writer.Close();
  return stream->ToArray();
}

// Frames of a 16-bit length and the packet, after one byte that the packet target reads as the chunk length.
Bytes Frames(uint8_t chunk, const std::vector<Bytes>& packets) {
  Bytes wire{chunk};
  for (const Bytes& packet : packets) {
    // The low byte goes first, and the length counts the packet without these two bytes: 40
    // becomes 0x28, 0x00. A packet can have 65535 bytes at most.
    wire.push_back(packet.size() & 0xFF);
    wire.push_back(packet.size() >> 8);
    wire.insert(wire.end(), packet.begin(), packet.end());
  }
  return wire;
}

// A binary glTF of one triangle, whose buffer is its binary chunk.
Bytes Triangle() {
  // The sizes must agree with the arrays below: three positions of three floats take 36 bytes, and
  // the three 16-bit indices start at offset 36 and take 6. The buffer's 44 is that 42 rounded up
  // to a multiple of four.
  const std::string json =
      R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0,"name":"t"}],)"
      R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)"
      R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
      R"("min":[0,0,0],"max":[1,1,0]},{"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}],)"
      R"("bufferViews":[{"buffer":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6}],)"
      R"("buffers":[{"byteLength":44}]})";
  // A chunk of a binary glTF ends on a four-byte boundary, and its JSON is padded with spaces. The
  // outer remainder makes the padding 0, not 4, when the size already fits; one byte over gives 3
  // spaces.
  std::string padded = json + std::string((4 - json.size() % 4) % 4, ' ');
  Bytes bin(44, 0);
  const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const uint16_t indices[] = {0, 1, 2};
  std::memcpy(bin.data(), positions, sizeof positions);
  std::memcpy(bin.data() + 36, indices, sizeof indices);

  Bytes out;
  // Writes the low byte first, as the container demands, whatever the byte order of the machine.
  const auto put = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(value >> (8 * i) & 0xFF);
  };
  out.insert(out.end(), {'g', 'l', 'T', 'F'});
  put(2);
  // The total covers the file itself: 12 bytes of header, then 8 bytes of length and type before
  // each of the two chunks. Both lengths are the padded ones.
  put(12 + 8 + padded.size() + 8 + bin.size());
  put(padded.size());
  out.insert(out.end(), {'J', 'S', 'O', 'N'});
  out.insert(out.end(), padded.begin(), padded.end());
  put(bin.size());
  out.insert(out.end(), {'B', 'I', 'N', '\0'});
  out.insert(out.end(), bin.begin(), bin.end());
  return out;
}

// Two stories: one of a step of every kind, with its defaults, and one set off by an event with none.
std::string EveryKindOfStep() {
  using namespace StoryEditor;
  const auto story = [](const std::string& name, const std::string& event) {
    const auto head = New<StoryHeadData>();
    head->mStoryName = name;
    head->mSceneName = "town";
    head->mSceneID = 12;
    const auto data = New<StoryData>();
    data->mStoryName = name;
    data->mSceneName = head->mSceneName;
    data->mStoryEventTrrigerData->mEventName = event;
    return Fuzz::StoryEntry{head, data};
  };
  const Fuzz::StoryEntry steps = story("intro", ""), door = story("door", "OnDoor");
  door.story->mStoryEventTrrigerData->mETrrigerType = ETrrigerType::Sphere;
  door.story->mStoryEventTrrigerData->mSphereRadius = 0.5f;
  // The factory's first null ends the loop, so the kinds must run from 1 without a gap; a kind
  // after a gap would get no step. The kind also serves as a GUID that is unique within the story.
  for (int kind = 1; const Ref<Script_BaseData> step = StepFactory::Create(static_cast<EScriptType>(kind)); ++kind) {
    step->mGUID = kind;
    step->mEType = step->kind();
    steps.story->mStoryDataList->Add(step);
  }
  return Fuzz::StoryFileOf({steps, door});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  const Seeds seeds(argv[1]);

  seeds.Add("script_package", "scripts", Package::WriteScriptPackage(kScripts));
  seeds.Add("entry_package", "entry", Package::WriteEntryPackage(kScripts));
  seeds.Add("table_package", "tables", Package::WriteTablePackage({{"Item.txt", "id\tname\n1\tsword\n"}, {"Npc", ""}}));
  seeds.Add("tag_file", "tags", Package::WriteTagFile({{"boot", "Res/Lua.bytes"}, {"town\\gate", "Res/scene/gate"}}));
  const Package::Files second = {{"Data\\a.txt", BytesOf("a")}, {"b.bin", Bytes(300, 7)}};
  // Two archives make the reader go round its loop again and reuse its buffer.
  seeds.Add("archives", "two", Package::WriteArchives(std::vector{kScripts, second}));

  // The second record begins at 120, where the first one's 120 bytes end.
  const std::vector<Download::VersionRecord> versions = {
      {.name = "Res/Lua.bytes", .version = 3, .length = 120, .digest = "0123456789abcdef0123456789abcdef01234567"},
      {.name = "Res/scene/gate",
       .version = 1,
       .begin = 120,
       .length = 64,
       .flag = 1,
       .digest = "89abcdef0123456789abcdef0123456789abcdef"}};
  seeds.Add("version_list", "two", Download::WriteVersionFile(versions));

  seeds.Add("block_file", "small", SmallGrid().Write());
  seeds.Add("serializer", "record", SerializedRecord());
  // The target adds one to the first byte, so 7 cuts the wire into pieces of 8. The first frame
  // takes 7 bytes, which leaves the second frame's length split between two pieces.
  seeds.Add("packet", "two", Frames(7, {{1, 2, 'h', 'i', 0}, Bytes(40, 3)}));
  seeds.Add("packet", "empty-frame", Frames(255, {{}, {5, 1}}));

  const std::map<std::string, Bytes> files = {
      {"a.txt", BytesOf("hello")},
      {"door.node.json", BytesOf(R"({"layer": "Item", "children": [{"name": "handle"}]})")},
      {"model.glb", Triangle()}};
  seeds.Add("bundle", "small",
            Engine::BundleFile::Write("town/door.ab", {"a.txt", "door.node.json", "model.glb"}, files));
  // The bare model, because this target packs its input into a bundle itself.
  seeds.Add("gltf", "triangle.glb", Triangle());
  seeds.Add("ui_cfg", "empty", BytesOf(R"({"uiCfgs":{}})"));
  seeds.Add("story_file", "every-kind", BytesOf(EveryKindOfStep()));
  // An apostrophe inside a quoted text, a no-break space in place of a plain one, and the image id
  // that the target registers.
  seeds.Add("rich_markup", "links-and-images",
            BytesOf("Hi <a id=7 color=#FF0000 text='it's mine' />, <m id=smile /> and <area\u00A0id=2 text='y'/>"));
  // The link's quoted text holds a whole tag, so a "/>" comes before the link's own.
  seeds.Add("rich_markup", "textures-and-closers",
            BytesOf("<b>中文<tex id=ui/icon size=20 width=1.5 offX=2 /></b><a id=1 text='<m id=smile />' "
                    "/><color=red>x</color>"));
  seeds.Add("html_to_rtf", "notice",
            BytesOf(R"(<p><font color="#ff0000" size="5">活动</font>&nbsp;<b>x</b><br/><!-- note --></p>)"
                    R"(<span style="color:rgb(1, 2, 3);font-size:12px">y</span><i><del>z</del></i>)"));
  seeds.Add("sheet_name", "fire", BytesOf("ui/fx/fire.4.2.80.png"));
  // The stem has dots and a number of its own, so the three numbers before the extension cannot be
  // found by counting dots from the front.
  seeds.Add("sheet_name", "dotted", BytesOf("ui/fx/v1.2.sparks.8.1.40.png"));
  // One frame of each form that the target accepts: four points, which make a whole quad, and a
  // part of the texture without points.
  seeds.Add("animation_data", "quads-and-rect",
            BytesOf(R"({"spriteUrl": "ui/fx/fire.png", "width": 64, "height": 32, "aniType": 1, "pivot": [0.5, 0],)"
                    R"( "keepImgOriginalSize": true, "isMultAni": false, "frames": [)"
                    R"({"duration": 0.1, "imageName": "f0", "points": [[0, 0, 0, 0, 1, 2], [0, 1, 0, 1, 1, 2],)"
                    R"( [1, 1, 1, 1, 1, 2], [1, 0, 1, 0, 1, 2]]},)"
                    R"( {"duration": 0.2, "useUvRect": true, "uvRect": [0, 0, 0.5, 0.5]}]})"));
  seeds.Add("story_run", "every-kind", BytesOf(EveryKindOfStep()));
  return 0;
}

#include "world.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

namespace Sample {

namespace {

constexpr int kMeadow = 1, kRuins = 2;
constexpr int kFullHealth = 100;
constexpr int kGore = 101;
constexpr int kGoreDamage = 20;      // five strikes fell a player: a second boar fought at once is one too many
constexpr size_t kLongestName = 16;  ///< characters
/// Two walkers, or a walker and a chest, closer than this stand in each other.
constexpr float kPersonalSpace = 1.5f;
/// Players arrive on a grid this many places wide, filled row by row from the first place back along the road.
constexpr int kArrivalColumns = 5;
constexpr float kFirstArrivalX = -1.f, kFirstArrivalZ = -8.f;
/// The most characters of a chat line, as many as the chat's field takes.
constexpr size_t kLongestLine = 80;
/// The lines that greet each player who logs in: a link to the notice board, long enough to wrap, and a picture.
constexpr const char* kGreetings[] = {
    "Read the <a id=notice text='[notice board: news of the meadow, its rules and the road to the ruins]' "
    "color=#FFD54A /> before you set out.",
    "Welcome to the meadow! A sword <tex id=ui/chat/pictures/coin.png size=24 /> waits in the old chest."};

struct Skill {
  int damage;
  float range;  ///< generous: the server knows only where a walk will end
  bool hitsAllAround;
};

/// The bag holds this many items, made of every material of every kind in turn.
constexpr int kBagSize = 200;
constexpr const char* kMaterials[] = {"Iron", "Bronze", "Silver", "Gold"};

const std::map<int, Skill> kSkills = {{1, {25, 6.f, false}}, {2, {40, 16.f, false}}, {3, {35, 5.f, true}}};

bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

/// The name a player asked for, as others see it: without control characters, which would break the log's lines,
/// and cut to the longest name on a character's boundary. A name with nothing left is the sample's own.
std::string PlayerName(const std::string& asked) {
  std::string name;
  size_t characters = 0;
  for (const char c : asked) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    if (StartsCharacter(c) && ++characters > kLongestName) break;
    name += c;
  }
  return name.empty() ? "Wayfarer" : name;
}

/// Whether a text that starts with "<" is the start of a tag, as a name or "/" after it: "<3" is none.
bool OpensTag(std::string_view text) {
  return text.size() == 1 || std::isalpha(static_cast<unsigned char>(text[1])) || text[1] == '/';
}

/// A chat line of more than the longest line's characters, cut to that many. Where the cut falls inside a tag, the
/// tag's beginning goes too, since a half tag would show as its raw text.
std::string ChatLine(std::string line) {
  size_t end = 0;
  for (size_t characters = 0; end < line.size(); ++end) {
    if (StartsCharacter(line[end]) && ++characters > kLongestLine) break;
  }
  if (end == line.size()) return line;
  line.resize(end);
  const size_t opened = line.rfind('<');
  if (opened != std::string::npos && line.find('>', opened) == std::string::npos && OpensTag(line.substr(opened))) {
    line.resize(opened);
  }
  return line;
}

/// One line for each thing that happens.
template <class... A>
void Report(fmt::format_string<A...> format, A&&... args) {
  std::puts(fmt::format(format, std::forward<A>(args)...).c_str());
  std::fflush(stdout);
}

}  // namespace

World::World(Sender send, int secondsDead) : m_send(std::move(send)), m_secondsDead(secondsDead) {
  // Placed so that, seen from where a player arrives, the names and bars over their heads stand apart. New things go
  // at the end, so that the ids of the others stay.
  for (Thing thing : std::initializer_list<Thing>{
           {Kind::Elder, "Elder Rowan", kMeadow, {-3.5f, -2.f}, 140.f},
           {Kind::Chest, "Old chest", kMeadow, {3.f, -3.f}, 205.f},
           {Kind::Boar, "Boar", kMeadow, {3.5f, 1.f}, 230.f},
           {Kind::Boar, "Boar", kMeadow, {-4.f, 7.5f}, 150.f},
           {Kind::Gate, "To the ruins", kMeadow, {0.5f, 14.f}},
           {Kind::Boar, "Boar", kRuins, {2.f, 3.f}, 200.f},
           {Kind::Boar, "Boar", kRuins, {-3.5f, 6.f}, 160.f},
           {Kind::Boar, "Boar", kRuins, {5.f, 8.f}, 220.f},
           {Kind::Gate, "To the meadow", kRuins, {0.5f, 14.f}},
           {Kind::Warden, "Warden Oak", kMeadow, {6.5f, 9.f}, 200.f},
       }) {
    thing.id = ++m_lastId;
    m_things.emplace(thing.id, thing);
  }
}

void World::Receive(Id id, Packet packet) {
  const Message message = packet.ReadMessage();
  const auto known = m_things.find(id);
  if (known == m_things.end()) {
    if (message == Message::LogIn) LogIn(id, packet.ReadText());
    return;
  }

  Thing& player = known->second;
  if (!player.present) {
    // The fallen wait for the server to send them back; until then they are in no scene.
    if (message == Message::EnterScene && player.respawnIn == 0) Arrive(player);
  } else if (message == Message::Move) {
    Move(player, packet);
  } else if (message == Message::Travel) {
    player.travel = std::min<uint8_t>(packet.Read<uint8_t>(), 2);
    Report("{} {}", player.name, player.travel == 0 ? "is on foot" : player.travel == 1 ? "rides" : "flies");
    Broadcast(player.scene, Packet(Message::Travel, id, player.travel), id);
  } else if (message == Message::Use) {
    if (Thing* thing = Find(player, packet.Read<Id>())) Use(player, *thing);
  } else if (message == Message::Chat) {
    Chat(player, packet.ReadText());
  } else if (message == Message::Equip) {
    const int item = packet.Read<int32_t>();
    Equip(player, item, packet.Read<uint8_t>());
  } else if (message == Message::Cast) {
    const int skill = packet.Read<int32_t>();
    Cast(player, skill, Find(player, packet.Read<Id>()));
  }
}

void World::LogIn(Id id, const std::string& name) {
  Thing& player = m_things[id] = {Kind::Player, PlayerName(name), kMeadow, {}, 0.f};
  player.id = id;
  player.present = false;
  Report("{} logs in", player.name);
  m_send(id, Packet(Message::LogIn, id));
  for (const char* line : kGreetings) m_send(id, Packet(Message::Chat, std::string(), std::string(line)));
  Packet bag(Message::Bag, static_cast<int32_t>(Bag().size()));
  for (const Item& item : Bag()) {
    bag.Write(item.name);
    bag.Write(item.icon);
    bag.Write(item.slot);
  }
  m_send(id, bag);
  SendToScene(player, kMeadow);
}

void World::SendToScene(Thing& player, int scene) {
  Remove(player);
  player.scene = scene;
  player.at = FreeArrival(player);
  player.travel = 0;
  player.health = kFullHealth;
  m_send(player.id, Packet(Message::EnterScene, static_cast<uint8_t>(scene)));
}

void World::Arrive(Thing& player) {
  Report("{} enters scene {}", player.name, player.scene);
  Restock();
  Broadcast(player.scene, Appearance(player));
  player.present = true;
  player.lies = false;
  for (const auto& [id, thing] : m_things) {
    if (thing.present && thing.scene == player.scene) m_send(player.id, Appearance(thing));
  }
}

void World::Move(Thing& player, Packet& path) {
  const auto count = path.Read<uint8_t>();
  if (count == 0) return;
  Packet relayed(Message::Move, player.id, count);
  for (int i = 0; i < count; ++i) {
    const auto point = path.Read<Point>();
    if (!std::isfinite(point.x) || !std::isfinite(point.z)) throw std::runtime_error("a path leads nowhere");
    relayed.Write(player.at = point);
  }
  Report("{} walks to {:.0f} {:.0f}", player.name, player.at.x, player.at.z);
  Broadcast(player.scene, relayed, player.id);
}

void World::Cast(Thing& player, int skill, Thing* target) {
  const auto rule = kSkills.find(skill);
  if (rule == kSkills.end()) return;
  Report("{} casts {}", player.name, skill);
  Broadcast(player.scene, Packet(Message::Cast, player.id, skill, target ? target->id : Id{0}), player.id);

  for (auto& [id, boar] : m_things) {
    if (boar.kind != Kind::Boar || !Find(player, id) || !(rule->second.hitsAllAround || &boar == target)) continue;
    const float distance = std::hypot(boar.at.x - player.at.x, boar.at.z - player.at.z);
    if (distance > rule->second.range) continue;
    Strike(player, skill, boar, rule->second.damage * (player.armed ? 2 : 1));
    if (boar.health == 0) {
      Report("{} slays {}", player.name, boar.name);
      boar.present = false;
    } else if (distance < 3.f) {
      Broadcast(boar.scene, Packet(Message::Cast, id, kGore, player.id));
      Strike(boar, kGore, player, kGoreDamage);
      if (player.health == 0) return Fall(player);
    }
  }
}

void World::Strike(const Thing& attacker, int skill, Thing& victim, int damage) {
  victim.health = std::max(victim.health - damage, 0);
  Broadcast(victim.scene, Packet(Message::Hurt, attacker.id, skill, victim.id, damage, victim.health));
}

void World::Fall(Thing& player) {
  Report("{} falls", player.name);
  player.present = false;
  player.lies = true;
  player.respawnIn = m_secondsDead;
  if (m_secondsDead == 0) Respawn(player);
}

void World::Respawn(Thing& player) {
  Report("{} respawns", player.name);
  SendToScene(player, player.scene);
}

void World::RespawnTheFallen() {
  for (auto& [id, player] : m_things) {
    if (player.kind == Kind::Player && player.respawnIn > 0 && --player.respawnIn == 0) Respawn(player);
  }
}

void World::Use(Thing& player, Thing& thing) {
  Report("{} uses {}", player.name, thing.name);
  if (thing.kind == Kind::Gate) {
    SendToScene(player, player.scene == kMeadow ? kRuins : kMeadow);
  } else if (thing.kind == Kind::Chest) {
    Remove(thing);
    player.armed = true;
    Broadcast(player.scene, Packet(Message::Arm, player.id));
    m_send(player.id, Packet(Message::Say, std::string("You found a sword.")));
  } else if (thing.kind == Kind::Elder) {
    m_send(player.id,
           Packet(Message::Say, thing.name + ": Take the sword from that chest. Boars guard the road to the gate."));
  } else if (thing.kind == Kind::Warden) {
    m_send(player.id, Packet(Message::Say, thing.name + ": I have kept this gate since the ruins were a town."));
  }
}

/// To every player, wherever they are.
void World::Chat(const Thing& player, std::string line) {
  line = ChatLine(std::move(line));
  if (line.empty()) return;
  Report("{} says {}", player.name, line);
  const Packet said(Message::Chat, player.name, line);
  for (const auto& [id, thing] : m_things) {
    if (thing.kind == Kind::Player) m_send(id, said);
  }
}

void World::Equip(Thing& player, int item, uint8_t slot) {
  if (item < 0 || item >= static_cast<int>(Bag().size())) return;
  const Item& worn = Bag()[item];
  if (worn.slot == Slot::None || static_cast<uint8_t>(worn.slot) != slot) {
    Report("{} cannot wear {} there", player.name, worn.name);
    return;
  }
  player.worn[worn.slot] = item;
  Report("{} equips {}", player.name, worn.name);
  m_send(player.id, Packet(Message::Equip, static_cast<int32_t>(item), slot));
}

void World::Leave(Id player) {
  const auto known = m_things.find(player);
  if (known == m_things.end()) return;
  Thing& leaving = known->second;
  Report("{} leaves", leaving.name);
  // One who quits lying fallen, or on the way back from a fall, is no longer present but still lies on the others'
  // screens, who are told as of any other going.
  if (leaving.lies) Broadcast(leaving.scene, Packet(Message::Vanish, leaving.id));
  Remove(leaving);
  m_things.erase(known);
}

void World::Remove(Thing& thing) {
  if (std::exchange(thing.present, false)) Broadcast(thing.scene, Packet(Message::Vanish, thing.id));
}

void World::Restock() {
  for (auto& [id, thing] : m_things) {
    if (thing.present || thing.kind == Kind::Player || Occupied(thing.scene, thing.at)) continue;
    thing.present = true;
    thing.health = kFullHealth;
    Broadcast(thing.scene, Appearance(thing));
  }
}

World::Thing* World::Find(const Thing& player, Id id) {
  const auto found = m_things.find(id);
  return found != m_things.end() && found->second.present && found->second.scene == player.scene ? &found->second
                                                                                                 : nullptr;
}

World::Point World::FreeArrival(const Thing& player) const {
  // From the middle of a row outwards: 0, +1, -1, +2, -2 places.
  for (int place = 0;; ++place) {
    const int column = place % kArrivalColumns, row = place / kArrivalColumns;
    const int side = (column + 1) / 2 * (column % 2 == 1 ? 1 : -1);
    const Point at{kFirstArrivalX + side * kPersonalSpace, kFirstArrivalZ - row * kPersonalSpace};
    if (!Occupied(player.scene, at, player.id)) return at;
  }
}

bool World::Occupied(int scene, Point at, Id except) const {
  return std::ranges::any_of(m_things, [&](const auto& entry) {
    const Thing& other = entry.second;
    // A player who is still loading the scene is already given a place in it.
    return other.kind == Kind::Player && other.scene == scene && other.id != except &&
           std::hypot(other.at.x - at.x, other.at.z - at.z) < kPersonalSpace;
  });
}

Packet World::Appearance(const Thing& thing) {
  return Packet(Message::Appear, thing.id, thing.kind, thing.name, thing.at, thing.yaw, thing.health, thing.travel,
                thing.armed);
}

const std::vector<World::Item>& World::Bag() {
  static const std::vector<Item> bag = [] {
    struct Kind {
      const char* name;
      Slot slot;
    };
    constexpr Kind kinds[] = {{"Sword", Slot::Weapon}, {"Axe", Slot::Weapon}, {"Bow", Slot::Weapon},
                              {"Staff", Slot::Weapon}, {"Helm", Slot::Head},  {"Armour", Slot::Body},
                              {"Boots", Slot::Feet},   {"Ring", Slot::None}};
    std::vector<Item> items;
    for (int i = 0; i < kBagSize; ++i) {
      const Kind& kind = kinds[i % std::size(kinds)];
      const std::string material = kMaterials[i / std::size(kinds) % std::size(kMaterials)];
      std::string icon = fmt::format("{}_{}", material, kind.name);
      std::transform(icon.begin(), icon.end(), icon.begin(), [](unsigned char c) { return std::tolower(c); });
      items.push_back({material + " " + kind.name, icon, kind.slot});
    }
    return items;
  }();
  return bag;
}

void World::Broadcast(int scene, const Packet& packet, Id except) {
  for (const auto& [id, thing] : m_things) {
    if (thing.kind == Kind::Player && thing.present && thing.scene == scene && id != except) m_send(id, packet);
  }
}

}  // namespace Sample

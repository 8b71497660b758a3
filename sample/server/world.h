#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "packet.h"

namespace Sample {

using Id = uint64_t;

/// The rules of the sample game. It knows nothing of sockets: packets come in through `Receive` and leave through the
/// function that it was given. source/Lua/protocol.lua is the other side.
class World {
 public:
  using Sender = std::function<void(Id player, const Packet& packet)>;

  /// How long a fallen player lies dead, in calls of `RespawnTheFallen`, which the server makes once a second. A world
  /// made with 0 sends the fallen back at once, right after the blow that felled them.
  static constexpr int kSecondsDead = 8;

  explicit World(Sender send, int secondsDead = kSecondsDead);

  /// The id for a new connection. It enters the world when it logs in.
  Id NewPlayer() { return ++m_lastId; }
  /// Throws for a packet that is cut short.
  void Receive(Id player, Packet packet);
  void Leave(Id player);
  /// Brings slain monsters back, and refills emptied chests, each where no player stands; one that would appear in a
  /// player waits for a later restock.
  void Restock();
  /// Called once a second: a player who fell some seconds ago comes back at the scene's place of arrival, whole.
  void RespawnTheFallen();

 private:
  enum class Kind : uint8_t { Player = 1, Elder, Boar, Chest, Gate, Warden };
  /// Where an item is worn; rings and the like are carried only.
  enum class Slot : uint8_t { None, Weapon, Head, Body, Feet };

  struct Item {
    std::string name, icon;
    Slot slot;
  };

  struct Point {
    float x, z;
  };

  struct Thing {
    Kind kind;
    std::string name;
    int scene;
    Point at;
    float yaw = 180.f;
    int health = 100;
    uint8_t travel = 0;  ///< on foot, riding or flying
    bool armed = false;
    bool present = true;       ///< not while a player is loading or lies dead, or after a monster or a chest is gone
    int respawnIn = 0;         ///< seconds, while a player lies dead
    bool lies = false;         ///< a fallen player, whose body the others see until it arrives again
    std::map<Slot, int> worn;  ///< a player's items, by their place in the bag
    Id id = 0;
  };

  void LogIn(Id id, const std::string& name);
  void SendToScene(Thing& player, int scene);
  void Arrive(Thing& player);
  void Move(Thing& player, Packet& path);
  void Cast(Thing& player, int skill, Thing* target);
  void Strike(const Thing& attacker, int skill, Thing& victim, int damage);
  /// Leaves the player where it fell, as the last blow showed it to everybody, until it respawns.
  void Fall(Thing& player);
  /// Sends a fallen player back into its scene, at the place of arrival.
  void Respawn(Thing& player);
  void Use(Thing& player, Thing& thing);
  void Chat(const Thing& player, std::string line);
  void Equip(Thing& player, int item, uint8_t slot);
  void Remove(Thing& thing);

  /// A thing that the player can see, or null.
  Thing* Find(const Thing& player, Id id);
  /// The first place of arrival in the scene that no other player takes up.
  Point FreeArrival(const Thing& player) const;
  /// Whether a player in the scene, apart from `except`, stands close enough to that point to be in the way.
  bool Occupied(int scene, Point at, Id except = 0) const;
  static Packet Appearance(const Thing& thing);
  /// What every player carries: the same bag for all.
  static const std::vector<Item>& Bag();
  /// To the players in a scene, except one.
  void Broadcast(int scene, const Packet& packet, Id except = 0);

  Sender m_send;
  int m_secondsDead;
  std::map<Id, Thing> m_things;
  Id m_lastId = 0;
};

}  // namespace Sample

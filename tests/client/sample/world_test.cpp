#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "world.h"

namespace {

using Sample::Id;
using Sample::Message;
using Sample::Packet;

constexpr Id kChest = 2;  // the meadow's chest, the second thing that the world makes
constexpr float kChestX = 3.f, kChestZ = -3.f;
constexpr Id kBoars[] = {3, 4};  // the meadow's two boars
constexpr float kBoarsAt[][2] = {{3.5f, 1.f}, {-4.f, 7.5f}};

struct Point {
  float x, z;
};

float Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// The sample's rules with packets in and out, as the game server drives them.
class SampleWorld : public testing::Test {
 protected:
  struct Appearance {
    Id id;
    Point at;
  };

  /// Logs a player in and brings it into the meadow.
  Id Arrive(const std::string& name) {
    const Id id = world.NewPlayer();
    world.Receive(id, Packet(Message::LogIn, name));
    world.Receive(id, Packet(Message::EnterScene));
    return id;
  }
  void Walk(Id player, Point to) { world.Receive(player, Packet(Message::Move, uint8_t{1}, to)); }

  /// Slashes the first boars until they fell the player: the number of blows it took, and its health after them.
  std::pair<int, int> FightUntilFallen(Id player) {
    int health = 100, blows = 0;
    for (int boar = 0; boar < 2 && health > 0; ++boar) {
      Walk(player, {kBoarsAt[boar][0], kBoarsAt[boar][1] - 1.f});
      for (int cast = 0; cast < 4 && health > 0; ++cast) {
        world.Receive(player, Packet(Message::Cast, int32_t{1}, kBoars[boar]));
        for (Packet& hurt : Take(Message::Hurt)) {
          hurt.Read<Id>();
          hurt.Read<int32_t>();
          if (hurt.Read<Id>() != player) continue;
          hurt.Read<int32_t>();
          health = hurt.Read<int32_t>();
          ++blows;
        }
      }
    }
    return {blows, health};
  }

  /// The ids of the things that anybody was told are gone, since the last call.
  std::vector<Id> TakeVanished() {
    std::vector<Id> gone;
    for (Packet& packet : Take(Message::Vanish)) gone.push_back(packet.Read<Id>());
    return gone;
  }

  /// The appearances that anybody was sent since the last call, of that thing only.
  std::vector<Appearance> TakeAppearances(Id thing) {
    std::vector<Appearance> found;
    for (Packet& packet : std::exchange(sent, {})) {
      if (packet.ReadMessage() != Message::Appear || packet.Read<Id>() != thing) continue;
      packet.Read<uint8_t>();
      packet.ReadText();
      found.push_back({thing, packet.Read<Point>()});
    }
    return found;
  }

  /// The packets of that message that anybody was sent since the last call; the others are dropped.
  std::vector<Packet> Take(Message message) {
    std::vector<Packet> found;
    for (Packet& packet : std::exchange(sent, {})) {
      if (packet.ReadMessage() == message) found.push_back(std::move(packet));
    }
    return found;
  }

  std::vector<Packet> sent;
  Sample::World world{[this](Id, const Packet& packet) { sent.push_back(packet); }};
};

TEST_F(SampleWorld, PlayersWhoArriveTogetherStandApartAndOneWhoLeftFreesThePlace) {
  std::vector<Point> places;
  std::vector<Id> players;
  for (const char* name : {"Ann", "Bob", "Cy", "Di", "Ed", "Flo", "Gus"}) {
    players.push_back(Arrive(name));
    places.push_back(TakeAppearances(players.back()).at(0).at);
  }
  for (size_t i = 0; i < places.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GE(Distance(places[i], places[j]), 1.f) << "player " << i << " arrives on player " << j;
    }
  }
  world.Leave(players[1]);
  const Point hal = TakeAppearances(Arrive("Hal")).at(0).at;
  EXPECT_LT(Distance(hal, places[1]), 0.01f) << "the first free place is taken";
}

TEST_F(SampleWorld, AChestComesBackOnlyOnceNoPlayerStandsOnItsPlace) {
  const Id ann = Arrive("Ann");
  Walk(ann, {kChestX - 1.f, kChestZ});
  world.Receive(ann, Packet(Message::Use, kChest));
  Walk(ann, {kChestX, kChestZ + 0.5f});
  sent.clear();
  world.Restock();
  EXPECT_TRUE(TakeAppearances(kChest).empty()) << "the chest would appear inside Ann";

  Walk(ann, {kChestX + 6.f, kChestZ});
  world.Restock();
  const std::vector<Appearance> chest = TakeAppearances(kChest);
  ASSERT_EQ(chest.size(), 1u);
  EXPECT_FLOAT_EQ(chest[0].at.x, kChestX);
}

/// Boars strike back at a player who fights them close by, hard enough that a second boar fought at once fells it. The
/// fallen player can do nothing until, eight seconds later, the server sends it back into the scene, whole.
TEST_F(SampleWorld, APlayerFelledByBoarsRespawnsAtTheArrivalWhole) {
  const Id ann = Arrive("Ann");
  const Point arrival = TakeAppearances(ann).at(0).at;
  const auto [blows, health] = FightUntilFallen(ann);
  ASSERT_EQ(health, 0) << "after " << blows << " blows";
  EXPECT_EQ(blows, 5);

  world.Receive(ann, Packet(Message::Cast, int32_t{1}, kBoars[1]));
  world.Receive(ann, Packet(Message::EnterScene));
  EXPECT_TRUE(sent.empty()) << "the fallen neither fight nor rise by themselves";
  for (int second = 1; second < 8; ++second) world.RespawnTheFallen();
  EXPECT_TRUE(Take(Message::EnterScene).empty()) << "too soon";
  world.RespawnTheFallen();
  EXPECT_EQ(Take(Message::EnterScene).size(), 1u);

  world.Receive(ann, Packet(Message::EnterScene));
  bool appeared = false;
  for (Packet& appearance : Take(Message::Appear)) {
    if (appearance.Read<Id>() != ann) continue;
    appearance.Read<uint8_t>();
    appearance.ReadText();
    const auto at = appearance.Read<Point>();
    appearance.Read<float>();
    EXPECT_EQ(appearance.Read<int32_t>(), 100) << "whole again";
    EXPECT_LT(Distance(at, arrival), 0.01f) << "at the place of arrival";
    appeared = true;
  }
  EXPECT_TRUE(appeared);
  world.RespawnTheFallen();
  EXPECT_TRUE(Take(Message::EnterScene).empty()) << "only once";
}

/// The body of a fallen player lies on the others' screens until it arrives again: one who quits meanwhile, lying
/// there or while it loads the scene again, is taken away from them as is one who quits on its feet, and only once.
TEST_F(SampleWorld, APlayerWhoQuitsFallenIsTakenAwayFromTheOthers) {
  enum Quits { Lying, Loading, Back };
  for (const Quits quits : {Lying, Loading, Back}) {
    SCOPED_TRACE(quits);
    world = Sample::World{[this](Id, const Packet& packet) { sent.push_back(packet); }};
    Arrive("Ann");
    const Id bob = Arrive("Bob");
    ASSERT_EQ(FightUntilFallen(bob).second, 0);
    if (quits != Lying) {
      for (int second = 0; second < 8; ++second) world.RespawnTheFallen();
      ASSERT_EQ(Take(Message::EnterScene).size(), 1u);
    }
    if (quits == Back) {
      world.Receive(bob, Packet(Message::EnterScene));
      EXPECT_THAT(TakeVanished(), testing::IsEmpty()) << "brought back, it is not gone";
    }
    sent.clear();
    world.Leave(bob);
    EXPECT_EQ(TakeVanished(), std::vector<Id>{bob});
  }
}

/// A line is relayed whole up to 80 characters, as many as the chat's field takes, however many bytes they are; a
/// longer one is cut at a character, and a tag that the cut would halve goes, so that no raw half tag shows.
TEST_F(SampleWorld, AChatLineOfMoreThanEightyCharactersIsCutBeforeAHalvedTag) {
  std::string chinese, faces;
  for (int i = 0; i < 70; ++i) chinese += "好";
  for (int i = 0; i < 65; ++i) faces += "😀";
  const std::string coin = "<tex id=ui/chat/pictures/coin.png size=24 />";
  const struct {
    std::string said, relayed;
  } lines[] = {
      {faces + " <m id=heart />", faces + " <m id=heart />"},
      {std::string(79, 'a') + "好好", std::string(79, 'a') + "好"},
      {std::string(100, 'a'), std::string(80, 'a')},
      {chinese + coin, chinese},
      {chinese + "</color>" + coin, chinese + "</color>"},
      {std::string(77, 'a') + " <3 you", std::string(77, 'a') + " <3"},
      {std::string(79, 'a') + "<b>", std::string(79, 'a')},
  };
  const Id ann = Arrive("Ann");
  for (const auto& [said, relayed] : lines) {
    sent.clear();
    world.Receive(ann, Packet(Message::Chat, said));
    std::vector<Packet> chat = Take(Message::Chat);
    ASSERT_EQ(chat.size(), 1u) << said;
    EXPECT_EQ(chat[0].ReadText(), "Ann");
    EXPECT_EQ(chat[0].ReadText(), relayed) << said;
  }
}

}  // namespace

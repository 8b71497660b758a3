#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/text/number.h"
#include "base/text/text.h"
#include "engine/assets/bitmap.h"
#include "support/program.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;
using testing::Not;

struct Rgb {
  double r = 0, g = 0, b = 0;
};

/// The colour of the pixel in that column, from the left, and row, from the bottom.
Rgb PixelAt(const Engine::Bitmap& picture, int x, int y) {
  const uint8_t* pixel = picture.pixels.data() + (static_cast<size_t>(y) * picture.width + x) * 4;
  return Rgb{double(pixel[0]), double(pixel[1]), double(pixel[2])};
}

/// The game argument that names the player, as a launcher does: the game then logs in without its login screen.
constexpr const char* kNamed = "'name$Wayfarer'";

/// One run of the sample with its two servers, by the replayed input of a file beside this.
struct Play {
  ShellResult run;
  std::string told;  ///< what the game server heard
  Engine::Bitmap shot;
};

/// The picture in that file, which is copied as NAME.png into the folder that WAYFARER_SCREENSHOTS names, if any; an
/// empty one when there is no file.
Engine::Bitmap Screenshot(const std::string& file, const std::string& name) {
  const std::string png = ReadWholeFile(file);
  if (png.empty()) return {};
  if (const char* folder = std::getenv("WAYFARER_SCREENSHOTS")) {
    std::filesystem::copy_file(file, std::filesystem::path(folder) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  return Engine::Bitmap::Decode({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
}

/// A run in the player's folder, which keeps what earlier runs downloaded and wrote. The client starts in that folder,
/// so that the screenshots that its input asks for are saved there. The game argument log$debug shows the steps of
/// the screens, stories and settings that the tests read. Frames are `step` seconds of game time apart, thirty a second
/// unless it says otherwise.
Play PlayIn(const TempFolder& player, int frames, const std::string& name, const std::string& input,
            const std::string& gameArguments = kNamed, const std::string& environment = "", float step = 0.0333f) {
  const std::filesystem::path build = std::filesystem::path(ProgramPath("wayfarer")).parent_path().parent_path();
  const std::filesystem::path root = std::filesystem::current_path();
  const std::string shot = player / "shot.png";
  Play play;
  play.run =
      RunShell(fmt::format("cd {} && {} {} {} . --headless --size 640x360 --fixed-step {} --frames {} --input {} "
                           "--screenshot {} 'log$debug' {}",
                           player.path(), environment, (root / "sample/play").string(), build.string(), step, frames,
                           (root / "tests/client/sample" / input).string(), shot, gameArguments));
  play.told = player.Read("game.log");
  play.shot = Screenshot(shot, name);
  return play;
}

/// What every play shows, whatever it tests: the client ended well and logged no error. A script's error is logged as
/// its own message and a traceback, which need not say "error".
void ExpectEndedWell(const Play& play) {
  EXPECT_EQ(play.run.status, 0) << play.run.output;
  EXPECT_THAT(play.run.output, Not(HasSubstr("rror"))) << "no error is logged";
  EXPECT_THAT(play.run.output, Not(HasSubstr("stack traceback"))) << "no script failed";
}

/// The same, and the play left its screenshot. Call it under ASSERT_NO_FATAL_FAILURE, so that a play without a picture
/// ends the test before it reads one.
void ExpectEndedWellWithAPicture(const Play& play) {
  ExpectEndedWell(play);
  ASSERT_GT(play.shot.width, 0) << play.run.output;
}

/// Gives the player's folder the preferences of a player who has been through the first run's tutorial, so that its
/// mask neither takes the clicks nor darkens the screen.
void PastTheTutorial(const TempFolder& player) { player.Write("data/Data/config/config.txt", "tutorial.done=1\r\n"); }

/// A run from an empty data folder but for those preferences.
Play PlayFor(int frames, const std::string& name, const std::string& input = "play.txt",
             const std::string& gameArguments = kNamed, const std::string& environment = "") {
  const TempFolder player;
  PastTheTutorial(player);
  return PlayIn(player, frames, name, input, gameArguments, environment);
}

/// How many pixels of a box, given as for `Mean`, are of a colour that `is` accepts.
template <class Test>
int Count(const Engine::Bitmap& picture, float left, float bottom, float right, float top, Test is) {
  int count = 0;
  for (int y = static_cast<int>(bottom * picture.height); y < static_cast<int>(top * picture.height); ++y) {
    for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); ++x) {
      count += is(PixelAt(picture, x, y)) ? 1 : 0;
    }
  }
  return count;
}

/// The mean colour of a box given in shares of the picture, from the bottom left.
Rgb Mean(const Engine::Bitmap& picture, float left, float bottom, float right, float top) {
  Rgb sum;
  int count = 0;
  for (int y = static_cast<int>(bottom * picture.height); y < static_cast<int>(top * picture.height); ++y) {
    for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); ++x) {
      const Rgb c = PixelAt(picture, x, y);
      sum.r += c.r;
      sum.g += c.g;
      sum.b += c.b;
      ++count;
    }
  }
  return {sum.r / count, sum.g / count, sum.b / count};
}

/// Colours told apart at four bits a channel: a clear screen or a loading curtain has a few dozen.
size_t Colours(const Engine::Bitmap& picture) {
  std::set<int> seen;
  for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
    seen.insert((picture.pixels[i] >> 4) << 8 | (picture.pixels[i + 1] >> 4) << 4 | picture.pixels[i + 2] >> 4);
  }
  return seen.size();
}

std::string Describe(const Rgb& colour) { return fmt::format("{:.0f} {:.0f} {:.0f}", colour.r, colour.g, colour.b); }

double Distance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// How much two pictures of the same size differ in a box, given as for `Mean`: the mean over its pixels of the largest
/// difference in a channel.
double Difference(const Engine::Bitmap& a, const Engine::Bitmap& b, float left, float bottom, float right, float top) {
  double sum = 0;
  int count = 0;
  for (int y = static_cast<int>(bottom * a.height); y < static_cast<int>(top * a.height); ++y) {
    for (int x = static_cast<int>(left * a.width); x < static_cast<int>(right * a.width); ++x) {
      const size_t at = (static_cast<size_t>(y) * a.width + x) * 4;
      sum += std::max({std::abs(a.pixels[at] - b.pixels[at]), std::abs(a.pixels[at + 1] - b.pixels[at + 1]),
                       std::abs(a.pixels[at + 2] - b.pixels[at + 2])});
      ++count;
    }
  }
  return sum / count;
}

/// How often, along the rows of a box given as for `Mean`, a pixel that `one` accepts follows one that `other` accepts
/// or the reverse, pixels that neither accepts left out: the stripes of a shadow through a comb count many.
template <class One, class Other>
int Changes(const Engine::Bitmap& picture, float left, float bottom, float right, float top, One one, Other other) {
  int changes = 0;
  for (int y = static_cast<int>(bottom * picture.height); y < static_cast<int>(top * picture.height); ++y) {
    int last = 0;
    for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); ++x) {
      const Rgb c = PixelAt(picture, x, y);
      const int kind = one(c) ? 1 : other(c) ? 2 : 0;
      if (kind != 0 && last != 0 && kind != last) ++changes;
      if (kind != 0) last = kind;
    }
  }
  return changes;
}

/// The colour of the hero's skin, as the login screen shows it: in its own shadow, and in the light.
bool Skin(const Rgb& c) { return c.r >= c.g && c.g >= c.b && c.g > 0.72 * c.r && c.b > 0.5 * c.r; }
bool SkinInShade(const Rgb& c) { return Skin(c) && c.r > 70 && c.r < 150; }
bool SkinInLight(const Rgb& c) { return Skin(c) && c.r > 200; }
/// Skin and not the pale sky or clouds behind it, which `Skin` takes too.
bool WarmSkin(const Rgb& c) { return Skin(c) && c.r > c.b + 50; }

/// The pixels of the player's head as the camera sees it from behind or from the front: its hair, and the skin of its
/// face. The scarf's red passes for hair too.
bool HairOrFace(const Rgb& c) {
  return WarmSkin(c) || (c.r > c.g && c.g > c.b && c.b < 0.5 * c.r && c.r > 40 && c.r < 160);
}

/// The blue of the player's coat, which a level look at the sky would otherwise share, with more red.
bool Coat(const Rgb& c) { return c.b > 70 && c.b > c.r + 40 && c.b > c.g + 20 && c.r < 110; }

/// The coat in the ruins' mist, whose purple passes for the coat's blue unless the blue is at least twice the red.
bool CoatInTheMist(const Rgb& c) { return Coat(c) && c.b > 2 * c.r; }

/// The bright green of the tall grass's blades, far greener than the ground's grass or the trees' leaves.
bool Blade(const Rgb& c) { return c.g > 150 && c.g > c.r + 100 && c.g > c.b + 100; }

/// How much neighbouring pixels of a box differ, on average, in green.
double Sharpness(const Engine::Bitmap& picture, float left, float bottom, float right, float top) {
  double sum = 0;
  int count = 0;
  for (int y = static_cast<int>(bottom * picture.height); y < static_cast<int>(top * picture.height); ++y) {
    for (int x = static_cast<int>(left * picture.width); x + 1 < static_cast<int>(right * picture.width); ++x) {
      const uint8_t* pixel = picture.pixels.data() + (static_cast<size_t>(y) * picture.width + x) * 4;
      sum += std::abs(pixel[1] - pixel[5]);
      ++count;
    }
  }
  return sum / count;
}

/// Pixels in the saturated yellow of the figures that a hit on a monster floats: nothing else in a fight has it.
size_t HitFigures(const Engine::Bitmap& picture) {
  size_t count = 0;
  for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
    const int r = picture.pixels[i], g = picture.pixels[i + 1], b = picture.pixels[i + 2];
    if (r > 200 && g > 150 && b < 60 && r - g < 90) ++count;
  }
  return count;
}

/// The face of a player's health bar, and that of a monster's.
bool PlayerBarFace(const Rgb& c) { return c.g > 175 && c.r > 55 && c.r < 110 && c.b > 40 && c.b < 100; }
bool MonsterBarFace(const Rgb& c) { return c.r > 200 && c.g > 50 && c.g < 100 && c.b > 40 && c.b < 80; }

/// Pixels of the face of a player's health bar in a band across the middle of the picture, where the camera keeps the
/// player, between two heights given in shares of the picture from the bottom.
size_t PlayerBarBetween(const Engine::Bitmap& picture, float bottom, float top) {
  return Count(picture, 0.45f, bottom, 0.55f, top, PlayerBarFace);
}

/// Whether the player's bar over its head, in the middle of the picture, has a dark frame under its face: how many of
/// the pixels under the lowest row of its face are dark, and how many that row has; none of either without a bar.
std::pair<int, int> PlayerBarFramedBelow(const Engine::Bitmap& picture) {
  const auto at = [&picture](int x, int y) { return PixelAt(picture, x, y); };
  const int left = static_cast<int>(0.44f * picture.width), right = static_cast<int>(0.56f * picture.width);
  for (int y = static_cast<int>(0.5f * picture.height); y < static_cast<int>(0.62f * picture.height); ++y) {
    int face = 0, dark = 0;
    for (int x = left; x < right; ++x) {
      if (!PlayerBarFace(at(x, y))) continue;
      ++face;
      const Rgb under = at(x, y - 1);
      if (std::max({under.r, under.g, under.b}) < 70) ++dark;
    }
    if (face > 0) return {dark, face};
  }
  return {0, 0};
}

/// The light pixels of a box given as for `Mean`, as the letters of a name over a head are, and how many of them have
/// a dark pixel within three to their left: an outline edges a letter on every side, a shadow only below and right.
std::pair<int, int> LettersEdgedOnTheLeft(const Engine::Bitmap& picture, float left, float bottom, float right,
                                          float top) {
  const auto at = [&picture](int x, int y) { return PixelAt(picture, x, y); };
  int letters = 0, edged = 0;
  for (int y = static_cast<int>(bottom * picture.height); y < static_cast<int>(top * picture.height); ++y) {
    for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); ++x) {
      const Rgb c = at(x, y);
      if (std::min({c.r, c.g, c.b}) <= 190) continue;
      ++letters;
      for (int d = 1; d <= 3; ++d) {
        const Rgb beside = at(x - d, y);
        if (std::max({beside.r, beside.g, beside.b}) < 80) {
          ++edged;
          break;
        }
      }
    }
  }
  return {letters, edged};
}

/// The yellow of an NPC's name over its head, in its letters' light middles.
bool NpcNameLetter(const Rgb& c) {
  return c.r > 200 && c.g > 170 && c.g < 250 && c.b > 60 && c.b < 170 && c.r - c.b > 70;
}

/// The lowest and the highest row of a box, given as for `Mean`, that have at least `least` pixels of a colour that
/// `is` accepts, counted from the bottom of the picture; -1 for both when no row has.
template <class Test>
std::pair<int, int> RowsWith(const Engine::Bitmap& picture, float left, float bottom, float right, float top, int least,
                             Test is) {
  std::pair<int, int> rows{-1, -1};
  for (int y = static_cast<int>(bottom * picture.height); y < static_cast<int>(top * picture.height); ++y) {
    int count = 0;
    for (int x = static_cast<int>(left * picture.width); x < static_cast<int>(right * picture.width); ++x) {
      count += is(PixelAt(picture, x, y)) ? 1 : 0;
    }
    if (count < least) continue;
    if (rows.first < 0) rows.first = y;
    rows.second = y;
  }
  return rows;
}

/// Pixels of the faces of health bars, a player's or a monster's, anywhere in the picture: a bar has more than a
/// hundred, and the tree tops, bluer than a player's bar, and the player's red coat have a few.
int BarsAnywhere(const Engine::Bitmap& picture) {
  return Count(picture, 0, 0, 1, 1, [](const Rgb& c) { return (PlayerBarFace(c) && c.b < 90) || MonsterBarFace(c); });
}

/// No health bar in a story's first shot, which looks on the meadow from above the elder's house: no boar's anywhere,
/// and not the player's, in the middle of the shot below the tall grass, whose bright green a player's bar shares. A
/// boar's bar has more than a hundred pixels; the player's red coat may have a few of its colour.
void ExpectNoBarsInTheFirstShot(const Engine::Bitmap& picture, const std::string& when) {
  EXPECT_LT(Count(picture, 0, 0, 1, 1, MonsterBarFace), 10) << when << ": a boar's bar";
  EXPECT_LT(PlayerBarBetween(picture, 0.4f, 0.54f), 5u) << when << ": the player's bar";
}

/// The skill buttons from `first` on, as the HUD lays them out on its 1334 x 750 canvas from the bottom right: each 100
/// wide, 112 apart, 30 up, the rightmost 30 in, over a box below their label.
void ExpectSkillButtons(const Engine::Bitmap& picture, const std::string& when, int first = 1) {
  const Rgb faces[] = {{51, 115, 204}, {217, 102, 38}, {38, 153, 115}};
  for (int skill = first; skill <= 3; ++skill) {
    const float right = 1334.f - 30 - 112 * (3 - skill);
    const Rgb seen = Mean(picture, (right - 80) / 1334, 36.f / 750, (right - 20) / 1334, 50.f / 750);
    EXPECT_LT(Distance(seen, faces[skill - 1]), 40) << when << ": skill button " << skill << " is " << Describe(seen);
  }
}

/// A box of the HUD's 1334 x 750 canvas, in canvas units from the bottom left, as shares of the picture.
Rgb MeanOfUnits(const Engine::Bitmap& picture, float left, float bottom, float right, float top) {
  return Mean(picture, left / 1334, bottom / 750, right / 1334, top / 750);
}

/// How many pixels of the row at `y` canvas units, between `left` and `right`, are of a colour that `is` accepts.
template <class Test>
int PixelsInRow(const Engine::Bitmap& picture, float y, float left, float right, Test is) {
  const int row = static_cast<int>(y / 750 * picture.height);
  int count = 0;
  for (int x = static_cast<int>(left / 1334 * picture.width); x < static_cast<int>(right / 1334 * picture.width); ++x) {
    if (is(PixelAt(picture, x, row))) ++count;
  }
  return count;
}

/// How often `part` stands in `text`.
size_t Count(const std::string& text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

/// Lines of `text` that start so, in order.
std::vector<std::string> LinesStarting(const std::string& text, std::string_view start) {
  std::vector<std::string> lines;
  for (const std::string& line : Text::SplitLines(text)) {
    if (line.starts_with(start)) lines.push_back(line);
  }
  return lines;
}

/// The game time that a line of the log gives as "... at SECONDS s".
double SecondsIn(const std::string& line) {
  const size_t at = line.rfind("at ");
  return at == std::string::npos ? NAN : Text::Parse<double>(line.substr(at + 3, line.size() - at - 5));
}

/// The game time of the first line of the log that starts so.
double SecondsAt(const std::string& output, std::string_view start) {
  const std::vector<std::string> lines = LinesStarting(output, start);
  return lines.empty() ? NAN : SecondsIn(lines.front());
}

/// The sample game, by replayed keys and a click on the road: once until the player has walked in the meadow, and once
/// from login to the fight, the gate, a ride in the ruins and the end. In the meadow the beacon by the path turns and
/// swells by itself from the stored settings of its two tweens.
TEST(Sample, LogsInWalksFightsGoesThroughTheGateRidesAndQuits) {
  const Play meadow = PlayFor(450, "sample-meadow", "play.txt", std::string(kNamed) + " 'watch$Beacon'");
  const Play whole = PlayFor(1200, "sample-ruins");
  for (const Play* play : {&meadow, &whole}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }

  EXPECT_THAT(meadow.told, HasSubstr("Wayfarer walks to")) << "the click walks: " << meadow.told;
  EXPECT_THAT(meadow.told, Not(HasSubstr("casts"))) << meadow.told;
  const std::vector<std::string> beacon = LinesStarting(meadow.run.output, "Watched Beacon");
  ASSERT_FALSE(beacon.empty()) << meadow.run.output;
  const std::vector<std::string> figures = Text::Split(beacon[0], '\t');
  ASSERT_EQ(figures.size(), 4u) << beacon[0];
  EXPECT_NEAR(std::stoi(figures[1]), 450, 15) << "a quarter turn a second for five seconds";
  EXPECT_EQ(figures[2] + " " + figures[3], "0.50 0.75") << "its sizes";
  for (const char* line :
       {"Wayfarer logs in", "Wayfarer enters scene 1", "Wayfarer walks to", "Wayfarer casts 1", "Wayfarer slays Boar",
        "Wayfarer uses To the ruins", "Wayfarer enters scene 2", "Wayfarer rides", "Wayfarer leaves"}) {
    EXPECT_THAT(whole.told, HasSubstr(line)) << whole.told;
  }

  for (const auto& [play, when] : {std::pair{&meadow, "meadow"}, std::pair{&whole, "ruins"}}) {
    EXPECT_GT(Colours(play->shot), 250u) << when << ": a scene, not a blank screen or the curtain";
    ExpectSkillButtons(play->shot, when);
  }

  // The world between the HUD's corners: green grass in the meadow, autumn leaves and stone in the ruins.
  const Rgb green = Mean(meadow.shot, 0.2f, 0.2f, 0.8f, 0.8f), ruins = Mean(whole.shot, 0.2f, 0.2f, 0.8f, 0.8f);
  EXPECT_GT(green.g, green.r + 20) << Describe(green);
  EXPECT_GT(ruins.r, ruins.g) << Describe(ruins);
  EXPECT_GT(Distance(green, ruins), 25) << Describe(green) << " against " << Describe(ruins);
}

/// What a new user tried: two clicks on the elder, the second beside him, talk to him twice and no more; fly from the
/// saddle takes off rather than dropping the player on foot, and fly again lands; F1 opens the debug window, whose
/// frame-rate read-out shows in green at the top.
TEST(Sample, EachClickTalksOnceFlyTakesOffFromTheSaddleAndF1OpensTheDebugWindow) {
  const Play play = PlayFor(735, "sample-mends", "mends.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));

  EXPECT_EQ(LinesStarting(play.told, "Wayfarer uses Elder Rowan").size(), 2u) << play.told;
  std::vector<std::string> travels;
  for (const std::string& line : LinesStarting(play.told, "Wayfarer ")) {
    if (line.ends_with(" rides") || line.ends_with(" flies") || line.ends_with(" is on foot")) travels.push_back(line);
  }
  EXPECT_THAT(travels, testing::ElementsAre("Wayfarer rides", "Wayfarer flies", "Wayfarer is on foot")) << play.told;

  EXPECT_THAT(play.run.output, HasSubstr("Debug window\ttrue"));
  // The window stands clear of the HUD: its frame-rate read-out below the player's card and right of its left edge,
  // where the HUD has nothing, and nothing of it over the card.
  const auto readOut = [](const Rgb& c) { return c.r < 60 && c.g > 200 && c.b < 60; };
  EXPECT_GT(Count(play.shot, 490.f / 1334, 552.f / 750, 608.f / 1334, 572.f / 750, readOut), 5)
      << "the frame-rate read-out";
  EXPECT_EQ(Count(play.shot, 0, 660.f / 750, 300.f / 1334, 1, readOut), 0) << "a read-out over the player's card";
}

/// The debug window, opened by F1 over the bag and the settings, draws over both and takes the clicks there: its
/// frame-rate read-out shows where the two windows lie under it, and a click on its profiler button switches its tab.
TEST(Sample, TheDebugWindowOpensOverTheGamesWindowsAndTakesTheirClicks) {
  const Play play = PlayFor(480, "sample-debug-over-windows", "debug_windows.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  EXPECT_THAT(play.run.output, HasSubstr("Screen opened\tbag"));
  EXPECT_THAT(play.run.output, HasSubstr("Screen opened\tsettings"));
  EXPECT_THAT(play.run.output, HasSubstr("Debug window\ttrue"));
  // The settings window's dark frame, right of the debug window's tab.
  const Rgb frame = MeanOfUnits(play.shot, 880, 250, 950, 320);
  EXPECT_LT(std::max({frame.r, frame.g, frame.b}), 90) << "the settings window: " << Describe(frame);
  const auto readOut = [](const Rgb& c) { return c.r < 60 && c.g > 200 && c.b < 60; };
  EXPECT_GT(Count(play.shot, 490.f / 1334, 552.f / 750, 608.f / 1334, 572.f / 750, readOut), 5)
      << "the frame-rate read-out, over the windows";
  // The profiler tab's first button, blue, where the log tab has its red one.
  const Rgb button = MeanOfUnits(play.shot, 235, 470, 300, 480);
  EXPECT_GT(button.b, button.r + 60) << "the profiler tab's first button: " << Describe(button);
}

/// The purple of the elder's robe.
bool Robe(const Rgb& c) { return c.b > c.g + 40 && c.r > c.g + 15; }

/// The brown of a boar's hide in the ruins' light; their autumn leaves are yellower, their stones greyer.
bool Hide(const Rgb& c) {
  return c.r > 120 && c.r < 175 && c.g > 75 && c.g < 112 && c.b > 60 && c.b < 95 && c.r - c.g > 38 && c.g - c.b > 4 &&
         c.g - c.b < 25;
}

/// The meadow's story, asked for by its key at 12 s: it starts at once, its first shot following the meadow's picture
/// within a few frames, and the camera flies in over the elder while the story's own NPCs appear, speak and walk, with
/// the boss's name and the skip view; then the dialogue, which a click advances; then the follow camera again. The
/// views tell the log what they show. The story's elder is the only elder in its shots: the world's steps aside until
/// it ends.
TEST(Sample, TheMeadowsStoryPlaysFromItsKeyToItsEnd) {
  const Play flight = PlayFor(395, "sample-story-flight", "story.txt");
  const TempFolder player;
  PastTheTutorial(player);
  const Play dialogue = PlayIn(player, 510, "sample-story-dialogue", "story.txt");
  const Play after = PlayFor(690, "sample-story-after", "story.txt");
  for (const auto& [play, when] :
       {std::pair{&flight, "flight"}, std::pair{&dialogue, "dialogue"}, std::pair{&after, "after"}}) {
    ExpectEndedWell(*play);
    EXPECT_THAT(play->run.output, HasSubstr("StoryStart\tintro"));
    EXPECT_THAT(play->run.output, HasSubstr("Skip view\ttrue"));
    ASSERT_GT(play->shot.width, 0) << play->run.output;
    EXPECT_GT(Colours(play->shot), 250u) << when << ": a scene, not a blank screen or the curtain";
  }
  EXPECT_THAT(flight.run.output, Not(HasSubstr("Dialogue")));
  EXPECT_THAT(dialogue.run.output, HasSubstr("Dialogue\tThe old boar"));
  // The second line is due at 18.8 s; the click at 16.7 s brings it before the run ends at 17 s.
  EXPECT_THAT(dialogue.run.output, HasSubstr("Dialogue\tThen I will see to it."));
  EXPECT_THAT(dialogue.run.output, Not(HasSubstr("StoryStop")));
  // Once every step has started, the story closes the skip view.
  EXPECT_THAT(after.run.output, HasSubstr("Skip view\tfalse"));
  EXPECT_THAT(after.run.output, HasSubstr("StoryStop\tintro"));
  EXPECT_EQ(LinesStarting(after.run.output, "Screen opened\tstory").size(), 1u) << "one story, one screen";
  // The elder whom the story brought in is gone again: no purple robe beside the chest on the lake's near shore, on
  // its right, where he stood while he spoke. The elder of the world stands by the house, left of the road.
  EXPECT_LT(Count(after.shot, 0.6f, 0.4f, 0.8f, 0.62f, Robe), 40) << "a second elder by the chest";

  // The names and bars over heads stand aside from the story's first shot, through the boss's title and the
  // dialogue, and come back after.
  const Engine::Bitmap comingIn = Screenshot(player / "coming-in.png", "sample-story-coming-in");
  const Engine::Bitmap first = Screenshot(player / "first-shot.png", "sample-story-first-shot");
  const Engine::Bitmap title = Screenshot(player / "title.png", "sample-story-title");
  ASSERT_GT(comingIn.width, 0);
  ASSERT_GT(first.width, 0);
  ASSERT_GT(title.width, 0);
  // Half a second after T the story is on, with its skip button, and its first shot shows: it is neither still on its
  // way nor black.
  const Rgb skip = Mean(comingIn, 0.857f, 0.79f, 0.885f, 0.83f);
  EXPECT_LT(Distance(skip, {32, 45, 65}), 25) << "the skip button, half a second after T: " << Describe(skip);
  EXPECT_GT(Colours(comingIn), 100u) << "the first shot, half a second after T";
  EXPECT_GT(Mean(comingIn, 0, 0, 1, 1).g, 60) << "the first shot, half a second after T";
  // The world's elder stands left of the story's in the first shot, between the house and the road.
  EXPECT_LT(Count(first, 0.25f, 0.35f, 0.45f, 0.6f, Robe), 20) << "the world's elder in the first shot";
  ExpectNoBarsInTheFirstShot(first, "the first shot");
  EXPECT_LT(BarsAnywhere(title), 20) << "a bar over a head under the title";
  EXPECT_LT(BarsAnywhere(dialogue.shot), 20) << "a bar over a head while a line is said";
  EXPECT_GT(BarsAnywhere(after.shot), 20) << "the bars, back after the story";
}

/// Where the game draws only ten frames a second, as with a software renderer, the meadow's story can be skipped from
/// the frame after T, its button whole on its ground: the story shows its skip view with its first step, and the
/// button's skin is there already. A story starts one step a frame, and its first shot comes on the fourth, after its
/// models and its shield; until then the meadow stays on the screen. The stories shut their eye while they set the
/// first shot up, which at ten frames a second was three frames of black, from 0.3 s to 0.6 s after T, and longer on a
/// loaded machine whose window drew fewer.
TEST(Sample, AtTenFramesASecondTheMeadowsStoryCanBeSkippedAtOnceAndShowsNoBlackFrame) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 140, "sample-story-slow", "story_slow.txt", kNamed, "", 0.1f);
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  EXPECT_NEAR(SecondsAt(play.run.output, "Skip view\ttrue\t"), 12.1, 0.01) << play.run.output;
  EXPECT_NEAR(SecondsAt(play.run.output, "Story step\tintro|1\t"), 12.3, 0.01) << "the shield: " << play.run.output;
  EXPECT_NEAR(SecondsAt(play.run.output, "Story step\tintro|8\t"), 12.4, 0.01) << "the first shot: " << play.run.output;
  EXPECT_THAT(play.run.output, Not(HasSubstr("Eye\tshut"))) << "the eye's black cover";

  const Engine::Bitmap skip = Screenshot(player / "skip.png", "sample-story-slow-skip");
  const Engine::Bitmap models = Screenshot(player / "models.png", "sample-story-slow-models");
  const Engine::Bitmap shield = Screenshot(player / "shield.png", "sample-story-slow-shield");
  const Engine::Bitmap opening = Screenshot(player / "opening.png", "sample-story-slow-opening");
  const Engine::Bitmap opened = Screenshot(player / "opened.png", "sample-story-slow-opened");
  for (const Engine::Bitmap* shot : {&skip, &models, &shield, &opening, &opened}) ASSERT_GT(shot->width, 0);
  const Rgb button = Mean(skip, 0.857f, 0.79f, 0.885f, 0.83f);
  EXPECT_LT(Distance(button, {32, 45, 65}), 25) << "the skip button's ground, 0.1 s after T: " << Describe(button);
  for (const auto& [shot, when] :
       {std::pair{&skip, "0.1 s"}, std::pair{&models, "0.2 s"}, std::pair{&shield, "0.3 s"}}) {
    const Rgb seen = Mean(*shot, 0, 0, 1, 1);
    EXPECT_GT(seen.g, 120) << "the meadow, " << when << " after T: " << Describe(seen);
    EXPECT_GT(Colours(*shot), 250u) << "the meadow, " << when << " after T";
  }
  const Rgb first = Mean(opening, 0, 0, 1, 1), later = Mean(opened, 0, 0, 1, 1);
  EXPECT_GT(first.g, 160) << "the first shot, 0.4 s after T: " << Describe(first);
  EXPECT_GT(later.g, 160) << "the first shot, 1 s after T: " << Describe(later);
  // The shot looks at the story's elder from its first frame, and he is there: in the middle of the picture.
  EXPECT_GT(Count(opening, 0.42f, 0.4f, 0.58f, 0.6f, Robe), 20) << "the story's elder in the first shot";
}

/// The skip view leads past the dialogue and the wait to the camera's return, and the story ends well before its time.
/// The camera comes back to where it followed the player from before the story, so the meadow looks as it did then,
/// and the line that the elder was saying goes with the story: the HUD's dark speech box is not left at the top.
TEST(Sample, TheMeadowsStoryCanBeSkipped) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play skipped = PlayIn(player, 510, "sample-story-skipped", "story_skip.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(skipped));
  EXPECT_THAT(skipped.run.output, HasSubstr("StoryStop\tintro"));
  EXPECT_THAT(skipped.run.output, Not(HasSubstr("Dialogue")));
  const Rgb speech = MeanOfUnits(skipped.shot, 240, 590, 440, 630);
  EXPECT_GT(Distance(speech, {23, 36, 56}), 30) << "the speech box's ground: " << Describe(speech);

  const Engine::Bitmap before = Screenshot(player / "before-story.png", "sample-story-before");
  ASSERT_EQ(before.width, skipped.shot.width);
  EXPECT_LT(Difference(before, skipped.shot, 0.2f, 0.2f, 0.8f, 0.8f), 12) << "the view from before the story";
}

/// A story has the screen to itself from its first shot to its end: the bag, opened just before T, stands aside with
/// the names over heads while the camera flies in and under the boss's title, and comes back where it was once the
/// story is over. Escape meanwhile leaves the hidden bag alone and asks to quit, as with no window open.
TEST(Sample, AStoryPutsTheOpenWindowsAndThePlatesAsideFromItsFirstShotToItsEnd) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play after = PlayIn(player, 690, "sample-story-windows-after", "story_windows.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(after));
  EXPECT_THAT(after.run.output, HasSubstr("Screen opened\tbag"));
  EXPECT_THAT(after.run.output, Not(HasSubstr("Screen closed\tbag")));
  EXPECT_THAT(after.run.output, HasSubstr("Answered\tQuit the game?\tno"));
  EXPECT_THAT(after.run.output, HasSubstr("StoryStop\tintro"));
  const Engine::Bitmap first = Screenshot(player / "first-shot.png", "sample-story-windows-first-shot");
  const Engine::Bitmap title = Screenshot(player / "title.png", "sample-story-windows-title");
  ASSERT_GT(first.width, 0);
  ASSERT_GT(title.width, 0);

  // The bag's title strip, left of "Bag": its dark blue is there once more after the story, and nowhere in between.
  const Rgb strip = MeanOfUnits(after.shot, 320, 600, 560, 630);
  EXPECT_LT(std::max({strip.r, strip.g, strip.b}), 90) << "the bag's title strip: " << Describe(strip);
  for (const auto& [picture, when] : {std::pair{&first, "the first shot"}, std::pair{&title, "the title"}}) {
    const Rgb seen = MeanOfUnits(*picture, 320, 600, 560, 630);
    EXPECT_GT(Distance(seen, strip), 30) << when << ": the bag's title strip, " << Describe(seen);
  }
  ExpectNoBarsInTheFirstShot(first, "the first shot");
  EXPECT_LT(BarsAnywhere(title), 20) << "a bar over a head under the title";
}

/// How many of the server's lines after the first `after` hold `line`.
size_t SaidAfter(const std::string& told, std::string_view after, std::string_view line) {
  size_t count = 0;
  for (size_t at = told.find(after); at != std::string::npos && (at = told.find(line, at + 1)) != std::string::npos;) {
    ++count;
  }
  return count;
}

/// The ruins' story, on the first arrival after logging in: its first shot comes a few frames after it starts, the
/// camera flies in, the elder walks up and speaks, three clicks on the dialogue hear it out, a beam strikes the gate,
/// and control comes back, so that W walks on. A second login from the same data folder plays it again, and its skip
/// view ends it with no line said and gives control back at once; skipped while its first line waits to be heard, it
/// ends too. It starts once the loading screen has gone, which waits for the bodies near the player: begun under it,
/// its first shots played unseen. The dialogue's dark box lies over the sandy road while it speaks, and is gone
/// afterwards. The story puts the ruins' boars aside while it plays, and they are back once it is over.
TEST(Sample, TheRuinsStoryPlaysOnEachFirstArrivalAndCanBeSkipped) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play dialogue = PlayIn(player, 700, "sample-ruins-dialogue", "ruins.txt");
  const Play after = PlayIn(player, 1030, "sample-ruins-story-after", "ruins.txt");
  const Play skipped = PlayIn(player, 720, "sample-ruins-story-skipped", "ruins_skip.txt");
  const Play skippedUnsaid = PlayIn(player, 960, "sample-ruins-story-skipped-unsaid", "ruins_skip_dialogue.txt");
  for (const Play* play : {&dialogue, &after, &skipped, &skippedUnsaid}) {
    ExpectEndedWell(*play);
    EXPECT_THAT(play->run.output, HasSubstr("StoryStart\truins"));
    EXPECT_THAT(play->run.output, HasSubstr("Skip view\ttrue"));
    EXPECT_THAT(play->told, HasSubstr("Wayfarer enters scene 2")) << play->told;
    ASSERT_GT(play->shot.width, 0) << play->run.output;
    EXPECT_GT(Colours(play->shot), 250u) << "a scene, not a blank screen or the curtain";
  }

  for (const Play* play : {&dialogue, &after, &skipped, &skippedUnsaid}) {
    const std::vector<std::string> arrivals = LinesStarting(play->run.output, "Arrived\t");
    ASSERT_EQ(arrivals.size(), 2u) << "the meadow's and the ruins': " << play->run.output;
    EXPECT_GE(SecondsAt(play->run.output, "StoryStart\truins\t"), SecondsIn(arrivals[1])) << play->run.output;
  }

  // At 23.3 s the first click has brought the second line.
  EXPECT_THAT(dialogue.run.output, HasSubstr("Dialogue\tSo you found the old ruins."));
  EXPECT_THAT(dialogue.run.output, HasSubstr("Dialogue\tA seal sleeps in these stones."));
  EXPECT_THAT(dialogue.run.output, Not(HasSubstr("StoryStop")));
  EXPECT_THAT(after.run.output, HasSubstr("Dialogue\tI am ready."));
  for (const Play* play : {&after, &skipped, &skippedUnsaid}) {
    EXPECT_THAT(play->run.output, HasSubstr("StoryStop\truins"));
    EXPECT_GE(SaidAfter(play->told, "enters scene 2", "Wayfarer walks to"), 2u)
        << "beyond the stop on arrival, a walk: " << play->told;
  }
  EXPECT_THAT(skipped.run.output, Not(HasSubstr("Dialogue")));
  // The skip passes the whirl in which the elder vanishes at the end of his walk, with him: it played on half a second
  // after the click, a cloud of white sparkles in front of the player where no elder had walked.
  const Engine::Bitmap justSkipped = Screenshot(player / "skipped.png", "sample-ruins-story-just-skipped");
  ASSERT_GT(justSkipped.width, 0);
  const auto sparkle = [](const Rgb& c) { return c.r > 225 && c.g > 225 && c.b > 200; };
  EXPECT_LT(Count(justSkipped, 0.5f, 0.45f, 0.7f, 0.58f, sparkle), 60) << "a whirl's sparkles after the skip";
  // Its first shot comes three frames after its skip view, as soon as the story player can start the steps that set
  // it up, one a frame, and no black cover stands between.
  for (const Play* play : {&dialogue, &after, &skipped, &skippedUnsaid}) {
    const double skip = SecondsAt(play->run.output, "Skip view\ttrue\t");
    const double shot = SecondsAt(play->run.output, "Story step\truins|8\t");
    EXPECT_LT(shot - skip, 0.12) << "the skip view at " << skip << " s, the first shot at " << shot << " s";
    EXPECT_THAT(play->run.output, Not(HasSubstr("Eye\tshut")));
  }

  // A boar stands behind the elder as he speaks, on the left, unless the story has put the boars aside; their bars are
  // back over their heads after it.
  EXPECT_LT(Count(dialogue.shot, 0, 0, 1, 1, Hide), 30) << "a boar in the story's shot";
  EXPECT_GT(Count(after.shot, 0, 0, 1, 1, MonsterBarFace), 20) << "the boars' bars, after the story";

  const Rgb box = Mean(dialogue.shot, 0.3f, 0.06f, 0.7f, 0.09f), road = Mean(after.shot, 0.3f, 0.06f, 0.7f, 0.09f);
  EXPECT_LT(std::max({box.r, box.g, box.b}), 50) << "the dialogue's box: " << Describe(box);
  EXPECT_GT(box.b, box.r) << "the dialogue's box: " << Describe(box);
  EXPECT_GT(Distance(box, road), 60) << "no box after the story: " << Describe(road);
}

/// The ruins' story starts as their loading screen goes and takes the player's input a few frames later, with its
/// steps. A walking key held through the gate and on under the loading screen walked the player off in those frames,
/// and the server was told of walks that the story then cut short. Only the stop on arrival walks now, and early in
/// the story, 0.6 s and 1.7 s after the arrival, its skip button shows over its shots.
TEST(Sample, AKeyHeldThroughTheRuinsGateWalksNobodyOnceTheirStoryIsOnItsWay) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 600, "sample-ruins-arrival-walking", "ruins_arrival_walking.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  ASSERT_THAT(play.told, HasSubstr("Wayfarer enters scene 2")) << play.told;
  EXPECT_EQ(SaidAfter(play.told, "enters scene 2", "Wayfarer walks to"), 1u)
      << "only the stop on arrival: " << play.told;
  const std::vector<std::string> arrivals = LinesStarting(play.run.output, "Arrived\t");
  ASSERT_EQ(arrivals.size(), 2u) << play.run.output;
  EXPECT_LT(SecondsAt(play.run.output, "StoryStart\truins\t") - SecondsIn(arrivals[1]), 0.05) << play.run.output;
  for (const char* when : {"early", "later"}) {
    const Engine::Bitmap shot =
        Screenshot(player / fmt::format("arrival-{}.png", when), fmt::format("sample-ruins-arrival-{}", when));
    ASSERT_GT(shot.width, 0) << when;
    const Rgb skip = Mean(shot, 0.857f, 0.79f, 0.885f, 0.83f);
    EXPECT_LT(Distance(skip, {32, 45, 65}), 25) << when << ": the skip button, " << Describe(skip);
    EXPECT_GT(Colours(shot), 100u) << when << ": a shot of the ruins, not the loading screen";
  }
}

/// A double click on the ruins' skip view: the second press comes while the story winds up after the skip, on the spot
/// where the button stood, and is let go just after the story's end. It is no click on the ground.
TEST(Sample, ADoubleClickOnTheSkipViewWalksNowhere) {
  const Play play = PlayFor(720, "sample-ruins-skip-twice", "ruins_skip_twice.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  EXPECT_THAT(play.run.output, HasSubstr("StoryStop\truins"));
  EXPECT_THAT(play.told, HasSubstr("Wayfarer enters scene 2")) << play.told;
  EXPECT_EQ(SaidAfter(play.told, "enters scene 2", "Wayfarer walks to"), 1u)
      << "only the stop on arrival: " << play.told;
}

/// The skip view goes a moment before the ruins' story ends on its own, and a click aimed at it may land after that on
/// the ground where it stood, which lies at the scene's far side: for a second after the view went, a press there is
/// the story's. Here the click comes about 0.9 s after the view went, 0.7 s after the story's end.
TEST(Sample, AClickWhereTheSkipViewStoodJustAfterItWentWalksNowhere) {
  const Play play = PlayFor(1080, "sample-ruins-skip-late", "ruins_skip_late.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  ASSERT_THAT(play.run.output, HasSubstr("StoryStop\truins"));
  ASSERT_THAT(play.told, HasSubstr("Wayfarer enters scene 2")) << play.told;
  EXPECT_EQ(SaidAfter(play.told, "enters scene 2", "Wayfarer walks to"), 1u)
      << "only the stop on arrival: " << play.told;
}

/// One quick click on the meadow's skip view, pressed and let go in the next frame as a pointer clicks, ends the story
/// within half a second, whether the story waits for its gate then or the gate has opened: a skip while it waited left
/// it standing on under its last shot for two seconds, with no skip view and no HUD, until the gate had opened and the
/// story had played its end as if nobody had skipped. Neither click walks the player to the hill behind the button:
/// the server hears only the stop that each story's end sends.
TEST(Sample, OneClickOnTheMeadowsSkipViewEndsItAtOnceAndWalksNowhere) {
  const Play play = PlayFor(930, "sample-story-skip-click", "story_skip_click.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  const std::vector<std::string> closed = LinesStarting(play.run.output, "Screen closed\tstory\t");
  ASSERT_EQ(closed.size(), 2u) << play.run.output;
  for (const auto& [line, click] : {std::pair{closed[0], 16.93}, std::pair{closed[1], 26.33}}) {
    EXPECT_GT(SecondsIn(line), click) << line;
    EXPECT_LT(SecondsIn(line), click + 0.5) << "the click at " << click << " s: " << play.run.output;
  }
  EXPECT_EQ(SaidAfter(play.told, "enters scene 1", "Wayfarer walks to"), 2u) << "the stories' stops: " << play.told;
  EXPECT_EQ(SaidAfter(play.told, "enters scene 1", "Wayfarer walks to -1 -8"), 2u) << play.told;
}

/// A story belongs to its scene: in the ruins, with their own story skipped on arrival, T tells the ruins' story
/// again, and not the meadow's, whose elder stood among the ruins' boars, shot from behind a wall. Its shot, 3 s in,
/// has the ruins' boars put aside.
TEST(Sample, TheStoryKeyTellsTheStoryOfTheSceneWhereThePlayerStands) {
  const Play play = PlayFor(810, "sample-ruins-story-key", "ruins_story_key.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  ASSERT_THAT(play.told, HasSubstr("Wayfarer enters scene 2")) << play.told;
  EXPECT_EQ(Count(play.run.output, "StoryStart\truins"), 2u) << play.run.output;
  EXPECT_THAT(play.run.output, Not(HasSubstr("StoryStart\tintro")));
  EXPECT_GT(Colours(play.shot), 250u) << "a scene, not a blank screen or the curtain";
  EXPECT_LT(Count(play.shot, 0, 0, 1, 1, Hide), 30) << "a boar in the story's shot";
}

/// An arrival shows the world once the player's body and those of the things near it are there: back through the
/// ruins' gate, the meadow showed a camera low on the empty ground, then the meadow without the player for a moment,
/// and its people a second later. The scripts say, as the loading screen goes, how many of those bodies are missing;
/// and every frame of the way back is either the loading screen, under its dark dusk sky, or shows the player's red
/// cape in the middle.
TEST(Sample, AnArrivalShowsTheWorldOnceThePlayerAndTheThingsNearItAreThere) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 960, "sample-arrival", "arrival.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  ASSERT_EQ(SaidAfter(play.told, "enters scene 2", "Wayfarer enters scene 1"), 1u) << play.told;
  EXPECT_EQ(Count(play.run.output, "Arrived\t"), 3u) << "the login, the ruins and the meadow again";
  EXPECT_EQ(Count(play.run.output, "Arrived\twith 0 near bodies missing"), 3u) << play.run.output;

  const auto cape = [](const Rgb& c) { return c.r > 140 && c.g < 70 && c.b < 70; };
  int loading = 0;
  for (int frame = 0; frame < 180; ++frame) {
    const std::string name = fmt::format("arrival{:03}", frame);
    const Engine::Bitmap shot = Screenshot(player / (name + ".png"), "sample-" + name);
    ASSERT_GT(shot.width, 0) << name;
    const Rgb sky = Mean(shot, 0.3f, 0.85f, 0.7f, 0.95f);
    if (std::max({sky.r, sky.g, sky.b}) < 80) {
      ++loading;
      continue;
    }
    EXPECT_GT(Count(shot, 0.42f, 0.1f, 0.58f, 0.6f, cape), 200) << name << ": the player's cape";
  }
  EXPECT_GT(loading, 0) << "frames of the loading screen";
}

/// The keys G and B of the sample's scripts: the world fades to grey, or blurs, while the HUD over it stays as it is.
TEST(Sample, TheWorldFadesToGreyAndBlursFromItsScripts) {
  const Play grey = PlayFor(480, "sample-grey", "grey.txt");
  const Play blur = PlayFor(450, "sample-blur", "blur.txt");
  for (const Play* play : {&grey, &blur}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }
  const Rgb world = Mean(grey.shot, 0.2f, 0.2f, 0.8f, 0.8f);
  EXPECT_LT(std::max({std::abs(world.r - world.g), std::abs(world.g - world.b)}), 3) << Describe(world);
  ExpectSkillButtons(grey.shot, "grey");

  const Rgb green = Mean(blur.shot, 0.2f, 0.2f, 0.8f, 0.8f);
  EXPECT_GT(green.g, green.r + 20) << "in colour: " << Describe(green);
  const Rgb sky = Mean(blur.shot, 0.4f, 0.88f, 0.6f, 0.98f), path = Mean(blur.shot, 0.4f, 0.02f, 0.6f, 0.12f);
  EXPECT_GT(sky.b, path.b + 20) << "upright: " << Describe(sky) << " over " << Describe(path);
  EXPECT_LT(Sharpness(blur.shot, 0.2f, 0.2f, 0.8f, 0.8f), Sharpness(grey.shot, 0.2f, 0.2f, 0.8f, 0.8f) * 0.5);
  ExpectSkillButtons(blur.shot, "blur");
}

/// The skill buttons, laid out as for `ExpectSkillButtons`, dimmed: each is much darker than its face, as a button is
/// under the shade of a cooldown that has just begun.
void ExpectSkillButtonsDimmed(const Engine::Bitmap& picture, const std::string& when) {
  const Rgb faces[] = {{51, 115, 204}, {217, 102, 38}, {38, 153, 115}};
  for (int skill = 1; skill <= 3; ++skill) {
    const float right = 1334.f - 30 - 112 * (3 - skill);
    const Rgb seen = Mean(picture, (right - 80) / 1334, 36.f / 750, (right - 20) / 1334, 50.f / 750);
    const Rgb& face = faces[skill - 1];
    EXPECT_LT(std::max({seen.r, seen.g, seen.b}), 0.6 * std::max({face.r, face.g, face.b}))
        << when << ": skill button " << skill << " is " << Describe(seen);
  }
}

/// The HUD's spoken line, across the top of the screen under the card: how many of its pixels are the white of its
/// letters.
int SpokenLetters(const Engine::Bitmap& picture) {
  return Count(picture, 0.2f, 0.78f, 0.8f, 0.84f, [](const Rgb& c) { return std::min({c.r, c.g, c.b}) > 200; });
}

/// The white of the labels of Ride and Fly: how many of their pixels have it.
int TravelLetters(const Engine::Bitmap& picture) {
  const auto white = [](const Rgb& c) { return std::min({c.r, c.g, c.b}) > 200; };
  return Count(picture, 1000.f / 1334, 155.f / 750, 1116.f / 1334, 180.f / 750, white) +
         Count(picture, 1168.f / 1334, 155.f / 750, 1284.f / 1334, 180.f / 750, white);
}

/// Boars strike back, and the second boar fought fells the player: the world fades to grey under the HUD while the
/// player lies dead, and the HUD's health bar is empty. The HUD says that the player has fallen, and the skill buttons,
/// Ride and Fly, which do nothing meanwhile, are dimmed: R, a click on Ride and F, while the player lies fallen, take
/// it nowhere. Here the fallen lie dead for long enough that however slowly the game runs, they are still down when
/// the last frame is taken. Brought back by the server as usual, eight seconds after falling,
/// the player sees the world in colour again, with the buttons lit and no line said; Slash, which the keys may still
/// have used since, can be cooling down. Brought back at once, with the blow that felled it, the player still sees
/// the fall: the grey world and the HUD's line stand for three seconds before the player is taken back to the start.
TEST(Sample, APlayerFelledByBoarsSeesTheWorldGrey) {
  const Play death = PlayFor(900, "sample-death", "death_travel.txt", kNamed, "SAMPLE_SECONDS_DEAD=600");
  const Play back = PlayFor(1200, "sample-death-back", "death.txt");
  for (const Play* play : {&death, &back}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
    ASSERT_THAT(play->told, HasSubstr("Wayfarer falls")) << play->told;
  }
  EXPECT_THAT(death.told, Not(HasSubstr("Wayfarer respawns")));
  EXPECT_THAT(death.told, Not(testing::AnyOf(HasSubstr("Wayfarer rides"), HasSubstr("Wayfarer flies")))) << death.told;

  const Rgb world = Mean(death.shot, 0.2f, 0.2f, 0.8f, 0.8f);
  EXPECT_LT(std::max({std::abs(world.r - world.g), std::abs(world.g - world.b)}), 3) << Describe(world);
  // The HUD stays in colour, and its buttons are all dimmed alike: none keeps the half shade of a cooldown that ran
  // when the player fell, as Slash's, used last, did.
  ExpectSkillButtonsDimmed(death.shot, "the fallen player's HUD");
  EXPECT_EQ(TravelLetters(death.shot), 0) << "Ride and Fly dimmed";
  EXPECT_GT(SpokenLetters(death.shot), 150) << "the line that says the player has fallen";
  // The card's health bar is empty: along its whole length, from its left end where the last of the health was, not a
  // pixel of its green is left, not even a sliver.
  const auto green = [](const Rgb& c) { return c.g > c.r + 40 && c.g > 100; };
  for (const float row : {677.f, 679.f, 681.f}) {
    EXPECT_EQ(PixelsInRow(death.shot, row, 36, 264, green), 0) << "the fallen player's health, " << row << " up";
  }

  ASSERT_THAT(back.told, HasSubstr("Wayfarer respawns")) << back.told;
  const Rgb colour = Mean(back.shot, 0.2f, 0.2f, 0.8f, 0.8f);
  EXPECT_GT(colour.g, colour.r + 20) << "the meadow in colour: " << Describe(colour);
  ExpectSkillButtons(back.shot, "back on its feet", 2);
  EXPECT_GT(TravelLetters(back.shot), 40) << "Ride and Fly lit again";
  EXPECT_LT(SpokenLetters(back.shot), 20) << "a line left said";
  EXPECT_THAT(back.run.output, HasSubstr("Back\tat ")) << "the HUD heard the player come back";

  const TempFolder player;
  PastTheTutorial(player);
  const Play soon = PlayIn(player, 1000, "sample-death-soon", "death_soon.txt", kNamed, "SAMPLE_SECONDS_DEAD=0");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(soon));
  ASSERT_THAT(soon.told, HasSubstr("Wayfarer respawns")) << soon.told;
  const double fell = SecondsAt(soon.run.output, "Fallen\t"), rose = SecondsAt(soon.run.output, "Back\t");
  EXPECT_GE(rose - fell, 3) << "fell at " << fell << " s, back at " << rose << " s";
  const Engine::Bitmap fallen = Screenshot(player / "fallen.png", "sample-death-soon-fallen");
  ASSERT_GT(fallen.width, 0);
  const Rgb grey = Mean(fallen, 0.2f, 0.2f, 0.8f, 0.8f);
  EXPECT_LT(std::max({std::abs(grey.r - grey.g), std::abs(grey.g - grey.b)}), 3) << "fallen: " << Describe(grey);
  EXPECT_GT(SpokenLetters(fallen), 150) << "the line that says the player has fallen";
  const Rgb risen = Mean(soon.shot, 0.2f, 0.2f, 0.8f, 0.8f);
  EXPECT_GT(risen.g, risen.r + 20) << "the meadow in colour once the player is back: " << Describe(risen);
}

/// The ruins' dust and mist overlap. Walked through, leaving the dust for where only the mist is keeps the mist's
/// purple fog, in which the far gate and its name are lost; leaving the mist, the last, brings back the ruins' own warm
/// light.
TEST(Sample, OnlyLeavingTheLastOfTwoFogVolumesBringsTheRuinsLightBack) {
  const Play mist = PlayFor(825, "sample-mist", "fog.txt");
  const Play out = PlayFor(930, "sample-mist-left", "fog.txt");
  for (const Play* play : {&mist, &out}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
    ASSERT_THAT(play->told, HasSubstr("Wayfarer enters scene 2")) << "too slow a machine for this play";
  }
  const Rgb purple = Mean(mist.shot, 0.15f, 0.35f, 0.7f, 0.85f), warm = Mean(out.shot, 0.15f, 0.35f, 0.7f, 0.85f);
  EXPECT_GT(purple.b, purple.r + 30) << "still in the mist: " << Describe(purple);
  EXPECT_GT(warm.r, warm.b + 20) << "out of both: " << Describe(warm);
  // The gate at the far end is lost in the mist, and so is its name, which floated over the fog.
  const auto letters = [](const Rgb& c) { return c.r > 170 && c.g > 170; };
  EXPECT_LT(Count(mist.shot, 0.45f, 0.72f, 0.65f, 0.82f, letters), 5) << "\"To the meadow\" over the mist";
}

/// The ruins' storm switches at once: inside it the fog closes in, two wisps that hide outside it show, and lightning
/// flashes on the ground, at 23.0 s not yet and at 23.5 s at its brightest. Walked out of, it takes all of that away.
/// The camera looks east, where the wisps stand, from the start, and the ruins' story brings it back there.
TEST(Sample, TheStormShowsItsWispsAndFlashesOnlyWhileThePlayerIsInIt) {
  const std::string east = std::string(kNamed) + " 'camera$18,90'";
  const Play dark = PlayFor(690, "sample-storm", "storm.txt", east);
  const Play flash = PlayFor(705, "sample-storm-flash", "storm.txt", east);
  const Play out = PlayFor(810, "sample-storm-left", "storm.txt", east);
  for (const Play* play : {&dark, &flash, &out}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
    ASSERT_THAT(play->told, HasSubstr("Wayfarer enters scene 2")) << "too slow a machine for this play";
  }
  // Above the joystick and left of the skill buttons, whose blue would count. The wisps stay brighter in the storm's
  // fog (green about 145) than the player's blue pack in the noon sun (about 125).
  const auto wisps = [](const Play& play) {
    return Count(play.shot, 0.15f, 0.35f, 0.7f, 0.85f,
                 [](const Rgb& c) { return c.g > 135 && c.g > c.r + 40 && c.b > c.r + 60; });
  };
  EXPECT_GT(wisps(dark), 300) << "the wisps show in the storm";
  EXPECT_EQ(wisps(out), 0) << "and hide again outside it";

  const Rgb unlit = Mean(dark.shot, 0.65f, 0.25f, 0.95f, 0.4f), lit = Mean(flash.shot, 0.65f, 0.25f, 0.95f, 0.4f);
  EXPECT_GT(lit.g, unlit.g + 20) << "lightning: " << Describe(lit) << " after " << Describe(unlit);
  const Rgb storm = Mean(dark.shot, 0.15f, 0.35f, 0.7f, 0.85f), clear = Mean(out.shot, 0.15f, 0.35f, 0.7f, 0.85f);
  EXPECT_GT(clear.r, storm.r + 30) << "the storm's fog lifts: " << Describe(clear) << " after " << Describe(storm);
}

/// At midnight the ruins lie under the dark blue night fog, yet the mist still brings its own purple fog, and keeps it
/// once its blend has ended: a second after and five seconds after.
TEST(Sample, AtMidnightTheMistBringsItsOwnFogAndKeepsIt) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play held =
      PlayIn(player, 1000, "sample-mist-night-held", "mist_night.txt", std::string(kNamed) + " 'hour$24'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(held));
  ASSERT_THAT(held.told, HasSubstr("Wayfarer enters scene 2")) << "too slow a machine for this play";
  const Engine::Bitmap outside = Screenshot(player / "night-outside.png", "sample-mist-night-outside");
  const Engine::Bitmap entered = Screenshot(player / "night-mist.png", "sample-mist-night");
  ASSERT_GT(outside.width, 0);
  ASSERT_GT(entered.width, 0);

  const Rgb night = Mean(outside, 0.15f, 0.35f, 0.7f, 0.85f);
  EXPECT_LT(std::max({night.r, night.g, night.b}), 60) << "the night outside: " << Describe(night);
  for (const auto& [picture, when] : {std::pair{&entered, "a second in"}, std::pair{&held.shot, "five seconds on"}}) {
    const Rgb mist = Mean(*picture, 0.15f, 0.35f, 0.7f, 0.85f);
    EXPECT_GT(mist.b, night.b + 30) << when << ": " << Describe(mist) << " after " << Describe(night);
    EXPECT_GT(mist.b, mist.r + 30) << when << ": " << Describe(mist);
  }
}

/// The ruins keep the game's one hour: at noon they are lit in their warm light, and once N has moved the day on to
/// midnight the same view lies in the dark under the blue night fog.
TEST(Sample, NightFallsOnTheRuinsToo) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play night = PlayIn(player, 760, "sample-ruins-night", "ruins_night.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(night));
  ASSERT_THAT(night.told, HasSubstr("Wayfarer enters scene 2")) << "too slow a machine for this play";
  EXPECT_THAT(night.run.output, HasSubstr("Hour\t24"));
  const Engine::Bitmap noon = Screenshot(player / "ruins-noon.png", "sample-ruins-noon");
  ASSERT_GT(noon.width, 0);

  const Rgb lit = Mean(noon, 0.2f, 0.2f, 0.8f, 0.8f), dark = Mean(night.shot, 0.2f, 0.2f, 0.8f, 0.8f);
  EXPECT_GT(lit.r, lit.b) << "the ruins' warm day: " << Describe(lit);
  EXPECT_LT(std::max({dark.r, dark.g, dark.b}), 60) << "night in the ruins: " << Describe(dark);
  EXPECT_GT(dark.b, dark.r) << "the night fog is blue: " << Describe(dark);
  ExpectSkillButtons(night.shot, "the ruins at night");
}

/// The meadow's lake: the player wades into it, and the water mirrors the sky and, upside down before it, the tower on
/// the far shore. Then, with the camera tilted up, N moves the day on to midnight: night fog darkens the meadow, the
/// tall grass behind the chest as much as the ground, and the moon stands in the sky ahead.
TEST(Sample, TheLakeMirrorsItsTowerAndNightFallsWithTheMoon) {
  const Play lake = PlayFor(465, "sample-lake", "lake.txt");
  const Play night = PlayFor(468, "sample-night", "hours.txt");
  for (const Play* play : {&lake, &night}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }

  const Rgb grass = Mean(lake.shot, 0.1f, 0.05f, 0.3f, 0.2f), sky = Mean(lake.shot, 0.33f, 0.45f, 0.4f, 0.52f);
  const Rgb tower = Mean(lake.shot, 0.55f, 0.33f, 0.6f, 0.45f);
  EXPECT_GT(grass.g, grass.b + 40) << "the shore: " << Describe(grass);
  EXPECT_GT(sky.b, sky.r + 20) << "the sky in the water: " << Describe(sky);
  EXPECT_GT(sky.b, sky.g) << "the sky in the water: " << Describe(sky);
  // The grey stone's reflection is darker than the clear sky's: about two thirds as bright, where the water without it
  // mirrors only sky.
  const auto brightness = [](const Rgb& c) { return c.r + c.g + c.b; };
  EXPECT_LT(brightness(tower), 0.8 * brightness(sky))
      << "the tower in the water: " << Describe(tower) << " beside " << Describe(sky);

  EXPECT_THAT(night.run.output, HasSubstr("Hour\t24"));
  const Rgb dark = Mean(night.shot, 0.2f, 0.2f, 0.8f, 0.8f), moon = Mean(night.shot, 0.49f, 0.87f, 0.51f, 0.91f);
  const Rgb heaven = Mean(night.shot, 0.3f, 0.8f, 0.45f, 0.95f);
  EXPECT_LT(std::max({dark.r, dark.g, dark.b}), 60) << "night: " << Describe(dark);
  EXPECT_GT(dark.b, dark.r) << "the night fog is blue: " << Describe(dark);
  // The tall grass left of the chest, which stayed as bright a green as by day, about 25 100 45.
  const Rgb tall = Mean(night.shot, 0.57f, 0.43f, 0.62f, 0.455f);
  EXPECT_LT(std::max({tall.r, tall.g, tall.b}), 60) << "the tall grass at night: " << Describe(tall);
  EXPECT_GT(moon.r, heaven.r + 100) << "the moon: " << Describe(moon) << " in " << Describe(heaven);
  ExpectSkillButtons(night.shot, "night");
}

/// Started at hour 6 with the camera up the road, where the sun rises, and at hour 18 with it turned back, where the
/// sun sets, the sky over the mountains glows orange; at noon it is blue. The game arguments set the hour and the
/// camera, so no drag is needed and the view is the same however long the meadow took to load.
TEST(Sample, DawnAndDuskGlowWhereTheSunIsLow) {
  const std::string named = kNamed;
  const Play dawn = PlayFor(540, "sample-dawn", "still.txt", named + " 'hour$6' 'camera$2,0'");
  const Play dusk = PlayFor(540, "sample-dusk", "still.txt", named + " 'hour$18' 'camera$2,180'");
  const Play noon = PlayFor(540, "sample-noon", "still.txt", named + " 'camera$2,0'");
  for (const Play* play : {&dawn, &dusk, &noon}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }
  // Between the player's card and the screen buttons, over the mountains.
  const auto sky = [](const Play& play) { return Mean(play.shot, 0.22f, 0.88f, 0.7f, 0.97f); };
  EXPECT_GT(sky(dawn).r, sky(dawn).b + 50) << "dawn: " << Describe(sky(dawn));
  EXPECT_GT(sky(dusk).r, sky(dusk).b + 50) << "dusk: " << Describe(sky(dusk));
  EXPECT_GT(sky(noon).b, sky(noon).r) << "noon: " << Describe(sky(noon));
}

/// Just after sunset the sun lies under the meadow, where it may light nothing: the ground is drawn from above only and
/// stands in its way in no shadow map, so the mountains' slopes in the north-west, seen from the foot of them, showed
/// blocks of its light through the ground, lighter than the shadow around them, where nothing else was in the way.
TEST(Sample, TheMountainsLieWholeInShadowOnceTheSunHasSet) {
  const Play play = PlayFor(840, "sample-sunset", "sunset.txt", std::string(kNamed) + " 'hour$18.05' 'camera$14,335'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  // Under the screen buttons, right of the tree beside the player: the slopes are about 71 90 112 in the shadow, and
  // the blocks of light were about 97 112 135; the sky over them is orange.
  const int lit = Count(play.shot, 0.7f, 0.68f, 1.f, 0.84f, [](const Rgb& c) { return c.b > c.r + 15 && c.b > 127; });
  EXPECT_LT(lit, 150) << "bright pixels on the shadowed slopes (about 1,100 with blocks of light)";
}

/// The clouds over the meadow are white by day and dim with the sky at night, rather than hanging pale in it. Nor do
/// they hang in it as discs of the night fog's colour: beyond the fog's reach, over the western mountains, they took
/// it whole, and it is paler than the night sky there.
TEST(Sample, TheCloudsDimAtNight) {
  const std::string midnight = std::string(kNamed) + " 'hour$24'";
  const Play night = PlayFor(540, "sample-night-clouds", "still.txt", midnight + " 'camera$2,0'");
  const Play west = PlayFor(540, "sample-night-clouds-west", "still.txt", midnight + " 'camera$2,300'");
  for (const Play* play : {&night, &west}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }
  // Pale grey, as white clouds seen through the night fog are; the moon's own white is brighter still.
  const int pale = Count(night.shot, 0.22f, 0.6f, 0.7f, 0.97f, [](const Rgb& c) {
    const double least = std::min({c.r, c.g, c.b});
    return least > 70 && least < 200;
  });
  EXPECT_LT(pale, 800) << "pale pixels in the night sky (about 2,500 with clouds left white)";
  // Between the player's card and the screen buttons the night sky is about 27 31 45, the fog 28 35 56.
  const int discs = Count(west.shot, 0.22f, 0.88f, 0.7f, 0.97f, [](const Rgb& c) { return c.b > 50 && c.b < 100; });
  EXPECT_LT(discs, 200) << "pixels of the fog's colour in the western night sky (about 4,300 of 9,800 with discs)";
}

/// The skill buttons are opaque: nothing of the world, a plate that passes under one among it, shows through them. The
/// world behind them turns grey, and their faces stay as they were to the last pixel; at nine tenths of their colour
/// the grass behind them tinged them, and a plate's white name showed through.
TEST(Sample, TheWorldDoesNotShowThroughTheSkillButtons) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 420, "sample-hud-opaque", "hud_opaque.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(play));
  const Engine::Bitmap world = Screenshot(player / "world.png", "sample-hud-world");
  const Engine::Bitmap grey = Screenshot(player / "grey.png", "sample-hud-grey");
  ASSERT_GT(world.width, 0);
  ASSERT_EQ(grey.width, world.width);
  EXPECT_GT(Difference(world, grey, 0.3f, 0.3f, 0.7f, 0.7f), 10) << "the world turned grey";
  for (const auto& [left, name] : {std::pair{0.745f, "Slash"}, {0.83f, "Fireball"}, {0.915f, "Whirl"}}) {
    EXPECT_LT(Difference(world, grey, left, 0.06f, left + 0.05f, 0.16f), 0.1) << name;
  }
}

/// F lands a flyer: the fall starts from where it flies, some metres up, and lasts as its steed's descent does, where
/// the flyer was put on the ground in the frame of the key. F in the rise is refused with a line; a walking key
/// pressed as the landing begins walks once it is over.
TEST(Sample, FLandsAFlyerWhoFallsToTheGround) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 540, "sample-fly-land", "fly_land.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  EXPECT_EQ(Text::Split(play.told, "Wayfarer flies").size(), 2u) << play.told;
  EXPECT_EQ(Text::Split(play.told, "Wayfarer is on foot").size(), 2u) << "F in the rise is refused\n" << play.told;
  const std::vector<std::string> landed = LinesStarting(play.run.output, "Landed\t");
  ASSERT_EQ(landed.size(), 1u) << play.run.output;
  double height = 0, seconds = 0;
  ASSERT_EQ(std::sscanf(landed[0].c_str(), "Landed\tfrom %lf m in %lf s", &height, &seconds), 2) << landed[0];
  EXPECT_GT(height, 2) << "metres above the ground as the landing starts";
  EXPECT_GT(seconds, 0.3) << "the fall";
  const size_t onFoot = play.told.find("Wayfarer is on foot");
  EXPECT_NE(play.told.find("Wayfarer walks to", onFoot), std::string::npos) << "S held through the landing\n"
                                                                            << play.told;
  EXPECT_GT(Screenshot(player / "falling.png", "sample-fly-land-fall").width, 0);
}

/// Flown back up the road and to its west, to the meadow's edge where no tree stands, with the camera looking down the
/// road from behind the player: seen from beyond the edge, the ground meets the land outside it without a gap, through
/// which the sky showed as a blue band across the bottom of the picture. Up the road itself a crown at the edge pulls
/// the camera in to the flyer, and the picture is of the flyer, not of the edge.
TEST(Sample, TheGroundsEdgeSeenFromBeyondShowsNoGap) {
  const Play edge = PlayFor(540, "sample-flight-edge", "flight.txt", std::string(kNamed) + " 'camera$18,180'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(edge));
  EXPECT_THAT(edge.told, HasSubstr("Wayfarer flies")) << edge.told;
  const auto sky = [](const Rgb& c) { return c.b > c.r + 40 && c.b > c.g; };
  EXPECT_LT(Count(edge.shot, 0.2f, 0.1f, 0.7f, 0.3f, sky), 300) << "the sky under the ground's edge";
  // About 500 pixels of the flyer's coat from beyond the edge, and 14,000 from a camera pulled in to the flyer.
  EXPECT_LT(Count(edge.shot, 0.3f, 0.f, 0.7f, 1.f, Coat), 3000) << "the flyer fills the picture, not the edge";
}

/// Flown up the road with the camera as the player first has it, and then across the meadow with the camera lifted
/// and taken as far out as it goes, the camera keeps out of the clouds: no picture on the way turns white, as half of
/// it did while the camera passed through a cloud.
TEST(Sample, AFlyersCameraStaysOutOfTheClouds) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play flight = PlayIn(player, 690, "sample-flying", "flight_clouds.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(flight));
  EXPECT_THAT(flight.told, HasSubstr("Wayfarer flies")) << flight.told;
  // The white of a cloud seen from within covers tens of thousands of pixels; the HUD's labels, the names and the
  // snow on the mountains some thousands, about 8,000 once the flyer has risen over the crowns at the road's end.
  const auto white = [](const Rgb& c) { return std::min({c.r, c.g, c.b}) > 235; };
  for (int second = 1; second <= 7; ++second) {
    const std::string name = fmt::format("flying-{}", second);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-" + name);
    ASSERT_GT(picture.width, 0) << name;
    EXPECT_LT(Count(picture, 0, 0, 1, 1, white), 12000) << name;
  }
}

/// Flown west towards the camera, the flyer stops with a tree's crown a metre behind its head, where the camera stood:
/// the camera looks down on the flyer from over the crown, near or zoomed out. Pulled in along its own line, it stood
/// at the back of the flyer's head, whose face filled the picture, and the wheel could not take it out.
TEST(Sample, AFlyerStoppedByACrownBehindItIsSeenFromOverTheCrown) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play flight =
      PlayIn(player, 620, "sample-flight-crown", "flight_crown.txt", std::string(kNamed) + " 'camera$18,90'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(flight));
  EXPECT_THAT(flight.told, HasSubstr("Wayfarer flies")) << flight.told;
  for (int shot = 1; shot <= 2; ++shot) {
    const std::string name = fmt::format("hemmed-{}", shot);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-flight-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // About 20,000 pixels of the face from the back of the head, and 5,000 from over the crown.
    EXPECT_LT(Count(picture, 0.3f, 0.2f, 0.7f, 0.9f, Skin), 10000) << name << ": the face, filling the picture";
    EXPECT_GT(Count(picture, 0.25f, 0.1f, 0.75f, 0.9f, Coat), 300) << name << ": the flyer";
  }
}

/// The places of the walks and flights that the server heard of from that player after the first `after` in what it
/// was told, each as x and z, rounded.
std::vector<std::pair<int, int>> Stops(const std::string& told, const std::string& name,
                                       const std::string& after = "") {
  std::vector<std::pair<int, int>> stops;
  const std::string said = name + " walks to ";
  const size_t start = told.find(after);
  for (size_t at = told.find(said, start == std::string::npos ? told.size() : start); at != std::string::npos;
       at = told.find(said, at + 1)) {
    int x = 0, z = 0;
    if (std::sscanf(told.c_str() + at + said.size(), "%d %d", &x, &z) == 2) stops.emplace_back(x, z);
  }
  return stops;
}

/// Flown north from the arrival, up the road and over the wood at the meadow's north edge, the flyer rises over the
/// crown that holds it up and flies on to the edge. It stopped in front of the crown, 6 m short of the edge.
TEST(Sample, AFlyerHeldUpByATreesCrownRisesOverItAndFliesOnToTheMeadowsEdge) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play flight = PlayIn(player, 700, "sample-flight-trees", "flight_trees.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(flight));
  EXPECT_THAT(flight.told, HasSubstr("Wayfarer flies")) << flight.told;
  const auto stops = Stops(flight.told, "Wayfarer");
  ASSERT_FALSE(stops.empty()) << flight.told;
  EXPECT_EQ(stops.back(), std::pair(-1, 32)) << flight.told;
  EXPECT_GT(Screenshot(player / "trees-2.png", "sample-flight-trees-2").width, 0) << "the flyer at the edge";
}

/// Brought down over the crown that held it up at the road's end, the flyer lands clear of the tree, where it can walk,
/// and the server hears where. It stood in the crown, whose leaves were drawn over its head, and the server heard
/// nothing more of it.
TEST(Sample, AFlyerBroughtDownOverACrownLandsClearOfIt) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play landing = PlayIn(player, 600, "sample-land-crown", "land_crown.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(landing));
  const auto flown = Stops(landing.told, "Wayfarer"), landed = Stops(landing.told, "Wayfarer", "Wayfarer is on foot");
  ASSERT_EQ(landed.size(), 1u) << landing.told;
  const auto [x, z] = landed.front();
  const auto [overX, overZ] = flown[flown.size() - landed.size() - 1];
  EXPECT_GE(std::hypot(x - overX, z - overZ), 1.) << landing.told << ": it came down beside where it flew";
  const Engine::Bitmap picture = Screenshot(player / "land-1.png", "sample-land-crown-1");
  ASSERT_GT(picture.width, 0);
  EXPECT_GT(Count(picture, 0.4f, 0.3f, 0.6f, 0.6f, Coat), 100) << "the walker, no crown over it";
}

/// Landed under the edge of the crown that stopped the flyer, the walker has the crown over the line back to the
/// camera, which no steeper line clears: the camera looks from a flatter line under the crown instead. It was pulled
/// in to the walker's head, whose face filled the picture.
TEST(Sample, AWalkerLandedUnderACrownIsSeenFromUnderTheCrown) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play landing = PlayIn(player, 620, "sample-landing", "landing.txt", std::string(kNamed) + " 'camera$18,90'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(landing));
  EXPECT_THAT(landing.told, HasSubstr("Wayfarer flies")) << landing.told;
  for (int shot = 1; shot <= 2; ++shot) {
    const std::string name = fmt::format("landed-{}", shot);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // The head from in front or behind: about 1,000 pixels from under the crown, and 30,000 at the head.
    EXPECT_LT(Count(picture, 0.3f, 0.2f, 0.7f, 0.9f, HairOrFace), 15000) << name << ": the head, filling the picture";
    EXPECT_GT(Count(picture, 0.3f, 0.1f, 0.7f, 0.8f, Coat), 300) << name << ": the walker";
  }
}

/// Landed under the edge of a crown, as above, the walker walks to a click on the grass ahead, away from the crown.
TEST(Sample, AWalkerLandedUnderACrownWalksToAClickOnTheGrass) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 700, "sample-land-click", "land_click.txt", std::string(kNamed) + " 'camera$18,90'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(play));
  const auto flown = Stops(play.told, "Wayfarer"), walked = Stops(play.told, "Wayfarer", "Wayfarer is on foot");
  ASSERT_FALSE(walked.empty()) << play.told << ": a walk on foot";
  ASSERT_GT(flown.size(), walked.size()) << play.told;
  const auto [x, z] = flown[flown.size() - walked.size() - 1];  // where it came down
  const auto [toX, toZ] = walked.front();
  EXPECT_GE(std::hypot(toX - x, toZ - z), 5.) << play.told;
  EXPECT_THAT(play.run.output, Not(HasSubstr("No way leads"))) << play.run.output;
  for (const char* name : {"landed", "walked"}) {
    EXPECT_GT(Screenshot(player / (std::string(name) + ".png"), fmt::format("sample-land-click-{}", name)).width, 0);
  }
}

/// Walked back across the meadow with the camera low behind the player, the camera comes to a tree: the crown pulls it
/// in, in front of the crown, and the player stays in sight, also once the crown is nearer than the camera comes when
/// zoomed in. From within the crown the picture was its green, with the player's blue coat hidden.
TEST(Sample, AWalkersCameraKeepsInFrontOfTheTreeCrowns) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play walk = PlayIn(player, 420, "sample-crowns", "crowns.txt", std::string(kNamed) + " 'camera$4,100'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(walk));
  EXPECT_THAT(walk.told, HasSubstr("Wayfarer walks to")) << walk.told;
  for (int step = 1; step <= 5; ++step) {
    const std::string name = fmt::format("crowns-{}", step);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // About 600 pixels of the coat in sight far off and 8,000 close by, and none from within a crown.
    EXPECT_GT(Count(picture, 0.35f, 0.1f, 0.65f, 0.6f, Coat), 300) << name << ": the player's coat";
  }
}

/// Ridden up past the gate, to the right of it, with the camera looking up the road behind the rider: Warden Oak, a
/// head taller than the walls, stands between the camera and the rider, and the camera is pulled in front of him. It
/// looked past the rider's side through his grey hat and coat, which filled the middle of the picture.
TEST(Sample, ACameraBehindARiderIsPulledInFrontOfWardenOak) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play ride = PlayIn(player, 540, "sample-ride-warden", "ride_warden.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(ride));
  EXPECT_THAT(ride.told, HasSubstr("Wayfarer rides")) << ride.told;
  const auto grey = [](const Rgb& c) {
    return std::abs(c.r - c.g) < 10 && std::abs(c.g - c.b) < 10 && c.r > 60 && c.r < 190;
  };
  for (int stop = 1; stop <= 2; ++stop) {
    const std::string name = fmt::format("warden-{}", stop);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-ride-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // About 3,000 pixels of grey stones and the steed's grey in front of the warden; 11,000 to 17,000 through him.
    EXPECT_LT(Count(picture, 0.3f, 0.2f, 0.7f, 0.9f, grey), 6000) << name << ": the warden, filling the middle";
    EXPECT_GT(Count(picture, 0.25f, 0.2f, 0.75f, 0.8f, Coat), 200) << name << ": the rider";
  }
}

/// Walked up the road past Elder Rowan and left until he stands behind the player, on the camera's line back from its
/// head: the camera, as far off as the player first has it and zoomed in, keeps out of him, and a click low in the
/// middle of the picture walks. The camera stood behind him, his purple hat and robe over the player in the middle of
/// the picture; zoomed in they filled its lower middle, and the click there talked to him.
TEST(Sample, ACameraBehindElderRowanKeepsOutOfHim) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play walk = PlayIn(player, 540, "sample-elder-behind", "elder_behind.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(walk));
  const auto coat = [](const Rgb& c) { return Coat(c) && !Robe(c); };
  for (int stop = 1; stop <= 2; ++stop) {
    const std::string name = fmt::format("elder-{}", stop);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // The camera looks at the player's head, in the middle: about 1,000 pixels of the elder there from 9.5 m and
    // 3,500 zoomed in, seen through him; none once the camera has turned past him, and he stands whole on the left.
    EXPECT_LT(Count(picture, 0.47f, 0.f, 0.62f, 0.7f, Robe), 200) << name << ": the elder, over the player";
    EXPECT_GT(Count(picture, 0.3f, 0.f, 0.7f, 0.8f, coat), 200) << name << ": the player's coat";
  }
  EXPECT_THAT(walk.told, Not(HasSubstr("Wayfarer uses Elder Rowan"))) << "the click talked: " << walk.told;
}

/// Mounted and zoomed in as near as the camera comes, the camera looks over the rider's head, as it does over a
/// walker's: the rider's coat shows low in the picture and the way ahead above it. At a walker's height it looked at
/// the rider's back, whose blue shoulders filled the top of the picture.
TEST(Sample, ACameraZoomedInOnARiderLooksOverTheRidersHead) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play ride = PlayIn(player, 420, "sample-ride-near", "ride_near.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(ride));
  EXPECT_THAT(ride.told, HasSubstr("Wayfarer rides")) << ride.told;
  const Engine::Bitmap near = Screenshot(player / "near.png", "sample-ride-near");
  ASSERT_GT(near.width, 0);
  EXPECT_GT(Count(near, 0.3f, 0.05f, 0.7f, 0.5f, Coat), 1000) << "the rider's coat, low in the picture";
  EXPECT_LT(Count(near, 0.3f, 0.6f, 0.7f, 0.95f, Coat), 1000) << "the rider's shoulders, over the way ahead";
}

/// Ridden back down the road and stopped with a tree's crown a metre behind the rider's head, the camera is pulled in
/// in front of the crown. It came no nearer than 1.5 m, inside the crown, whose flat green cut across the left of the
/// picture. Pulled in, it rises as a zoom to that distance would raise it, and the rider, who faces it, shows a face:
/// at the height of a camera zoomed out it looked at the rider's chest, and the head was above the picture.
TEST(Sample, ACameraPulledInByATreesCrownStaysInFrontOfIt) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play ride = PlayIn(player, 480, "sample-ride-crown", "ride_crown.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(ride));
  EXPECT_THAT(ride.told, HasSubstr("Wayfarer rides")) << ride.told;
  const Engine::Bitmap crown = Screenshot(player / "crown.png", "sample-ride-crown");
  ASSERT_GT(crown.width, 0);
  // The crown's shaded green, seen from within; the grass around is far brighter. About 2,400 pixels of it from 1.5 m.
  const auto leaf = [](const Rgb& c) {
    return std::abs(c.r - 58) < 12 && std::abs(c.g - 132) < 12 && std::abs(c.b - 82) < 12;
  };
  EXPECT_LT(Count(crown, 0.f, 0.f, 0.35f, 0.75f, leaf), 300) << "the crown, across the left of the picture";
  EXPECT_GT(Count(crown, 0.3f, 0.f, 0.7f, 0.9f, Coat), 1000) << "the rider";
  // About 14,000 pixels of the face, and 40 when the camera looked at the chest.
  EXPECT_GT(Count(crown, 0.35f, 0.35f, 0.65f, 0.75f, Skin), 3000) << "the rider's face";
}

/// Walked up to Warden Oak, the player stands behind the low wall, and the camera, brought down to look level across
/// the wall, is pulled in front of it: the player's coat stays in sight, and so it does once the grey block east of
/// him has shown. From behind the wall only the player's head showed over it, and the block, which stood where the
/// player stops to talk, hid the rest. The tall grass keeps clear of that place: where it grew round the player, its
/// blades, lower than the camera's line, hid the player's legs.
TEST(Sample, ACameraBroughtDownBehindTheLowWallKeepsThePlayerInSight) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play walk = PlayIn(player, 620, "sample-wall", "wall.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(walk));
  EXPECT_THAT(walk.told, HasSubstr("Wayfarer uses Warden Oak")) << walk.told;
  for (int step = 1; step <= 2; ++step) {
    const std::string name = fmt::format("wall-{}", step);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-" + name);
    ASSERT_GT(picture.width, 0) << name;
    EXPECT_GT(Count(picture, 0.35f, 0.1f, 0.65f, 0.6f, Coat), 300) << name << ": the player's coat";
    // About 9,600 pixels of blades before the player's legs when it stood in the grass.
    EXPECT_LT(Count(picture, 0.35f, 0.f, 0.65f, 0.3f, Blade), 500) << name << ": the tall grass over the legs";
  }
}

/// Walked up the ruins, with the camera low and looking back down the road, the player stops a few steps short of the
/// taller wall, which then stands between the player and the camera. The camera's line from the player's head passes
/// over the wall, yet the wall's box pulls the camera in front of it, and the player's coat stays in sight: from behind
/// the wall only the player's head showed over it.
TEST(Sample, ACameraLookingAcrossARuinsWallIsPulledInFrontOfIt) {
  const Play walk = PlayFor(830, "sample-ruins-wall", "ruins_wall.txt", std::string(kNamed) + " 'camera$10,180'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(walk));
  ASSERT_THAT(walk.told, HasSubstr("Wayfarer enters scene 2")) << "too slow a machine for this play";
  // About 3,000 pixels of the coat in sight, and 100 of it from behind the wall.
  EXPECT_GT(Count(walk.shot, 0.35f, 0.1f, 0.65f, 0.6f, CoatInTheMist), 1000) << "the player's coat";
}

/// Landed between the clusters of trees west of the ruins' arrival, with the camera looking back down the road, the
/// walker has crowns two metres behind its head on the camera's line: the camera looks from a line turned past them
/// and shows the walker whole. It stayed on its own line, pulled in to 1.7 m, and showed the walker's head and
/// shoulders under the leaves, where a line turned by 30 degrees was clear all the way back.
TEST(Sample, AWalkerLandedAmongTheRuinsTreesIsSeenWhole) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play landing =
      PlayIn(player, 820, "sample-ruins-land", "ruins_land.txt", std::string(kNamed) + " 'camera$18,180'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(landing));
  ASSERT_THAT(landing.told, HasSubstr("Wayfarer enters scene 2")) << "too slow a machine for this play";
  EXPECT_THAT(landing.told, HasSubstr("Wayfarer is on foot")) << landing.told;
  for (int shot = 1; shot <= 2; ++shot) {
    const std::string name = fmt::format("ruins-land-{}", shot);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // About 300 pixels of the coat from the turned line, and 4,900 from under the crowns.
    EXPECT_LT(Count(picture, 0.3f, 0.1f, 0.7f, 0.8f, CoatInTheMist), 1500)
        << name << ": the head and shoulders, close by";
    EXPECT_GT(Count(picture, 0.3f, 0.1f, 0.7f, 0.8f, CoatInTheMist), 80) << name << ": the walker";
  }
}

/// Zoomed all the way in, the camera stands behind the player's head, not in it: the head stands whole against the
/// world, with the meadow above it and the coat's shoulders either side. From within the head, its brown hair filled
/// the middle of the picture up to the top, and the names of the world were drawn over it.
TEST(Sample, ZoomedAllTheWayInTheCameraSeesThePlayersHeadWhole) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play zoom = PlayIn(player, 450, "sample-zoom-in", "zoom_in.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(zoom));
  const Engine::Bitmap picture = Screenshot(player / "zoom.png", "sample-zoom-in");
  ASSERT_GT(picture.width, 0);
  const auto hair = [](const Rgb& c) { return c.r > c.g && c.g > c.b && c.b < 0.5 * c.r && c.r > 40 && c.r < 160; };
  EXPECT_LT(Count(picture, 0.4f, 0.9f, 0.6f, 1.f, hair), 1500) << "hair above the head, at the top of the picture";
  EXPECT_GT(Count(picture, 0.4f, 0.3f, 0.6f, 0.8f, hair), 2000) << "the head, in the middle";
  EXPECT_GT(Count(picture, 0.2f, 0.f, 0.4f, 0.25f, Coat) + Count(picture, 0.6f, 0.f, 0.8f, 0.25f, Coat), 1000)
      << "the shoulders";
}

/// The picture STEM.png that a play of STEM.txt saves past the lesson, with the camera set first to `camera`
/// ("PITCH,YAW"): the play of one place where the camera meets the scenery.
void PictureOfAPlayPastTheLesson(const std::string& stem, int frames, const std::string& camera,
                                 Engine::Bitmap& picture) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play =
      PlayIn(player, frames, "sample-" + stem, stem + ".txt", fmt::format("{} 'camera${}'", kNamed, camera));
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  picture = Screenshot(player / (stem + ".png"), "sample-" + stem + "-near");
  ASSERT_GT(picture.width, 0);
}

/// Walked back down the meadow towards the cool far post, with the camera low behind the player, the post comes
/// between them: it has a collider, which pulls the camera in front of it. Without one the camera passed into the
/// post, whose flat blue, lit by its lightmap alone, filled the middle of the picture and hid the player.
TEST(Sample, ACameraBehindAFarPostIsPulledInFrontOfIt) {
  Engine::Bitmap post;
  ASSERT_NO_FATAL_FAILURE(PictureOfAPlayPastTheLesson("post", 500, "10,0", post));
  const auto lit = [](const Rgb& c) { return c.b > 200 && c.b > c.r + 100 && c.g > c.r + 30; };
  EXPECT_LT(Count(post, 0.3f, 0.1f, 0.7f, 0.9f, lit), 3000) << "the post's blue, across the middle";
  const auto coat = [&lit](const Rgb& c) { return Coat(c) && !lit(c); };
  EXPECT_GT(Count(post, 0.35f, 0.1f, 0.65f, 0.7f, coat), 300) << "the player's coat";
}

/// Stopped with the cool far post close behind the head, between the player and the camera, the walker would bring the
/// camera to its face, and no steeper line clears a post: the camera looks from a line turned to the side, past it.
/// It stood at the player's head, whose face filled the picture.
TEST(Sample, AWalkerStoppedByAFarPostIsSeenFromBesideThePost) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play walk = PlayIn(player, 540, "sample-post-close", "post_close.txt", std::string(kNamed) + " 'camera$10,0'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(walk));
  // The post's blue, lit by its lightmap alone, is no coat.
  const auto coat = [](const Rgb& c) { return Coat(c) && !(c.b > 200 && c.b > c.r + 100 && c.g > c.r + 30); };
  for (int shot = 1; shot <= 2; ++shot) {
    const std::string name = fmt::format("close-{}", shot);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-post-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // The head from in front or behind: about 30,000 pixels at the head, and 300 from beside the post.
    EXPECT_LT(Count(picture, 0.3f, 0.2f, 0.7f, 0.9f, HairOrFace), 15000) << name << ": the head, filling the picture";
    EXPECT_GT(Count(picture, 0.3f, 0.1f, 0.7f, 0.8f, coat), 300) << name << ": the walker";
  }
}

/// Walked west along the trees north-west of the house and back towards the camera, the walker has crowns close to the
/// camera's line, on one side, then the other, then above: the camera finds a line past them on which it stands well
/// back, and on its way over to it stands near the head for a few frames at most, as it turns past the lines there at
/// a steady pace. It stood at the head, whose hair filled the picture, as it turned from a line on one side across its
/// own to one on the other.
TEST(Sample, AWalkerAmongTheTreesByTheHouseIsSeenWhole) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play walk = PlayIn(player, 850, "sample-house-trees", "house_trees.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(walk));
  EXPECT_THAT(walk.told, HasSubstr("Wayfarer walks to -2")) << walk.told << ": in the trees west of the house";
  for (const char* shot :
       {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"}) {
    const std::string name = fmt::format("trees-{}", shot);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-house-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // At most 7,500 pixels of the head and scarf from 3 m, and 30,000 or more at the head.
    EXPECT_LT(Count(picture, 0.3f, 0.2f, 0.7f, 0.9f, HairOrFace), 15000) << name << ": the head, filling the picture";
    // About 150 to 300 pixels of the coat from 9.5 m among the trees, and none behind a crown.
    EXPECT_GT(Count(picture, 0.3f, 0.1f, 0.7f, 0.8f, Coat), 80) << name << ": the walker";
  }
}

/// Walked west and then south from where the player arrives in the meadow, back towards the camera, the walker comes
/// under the crowns south-west of the arrival, which close in on the camera's line: the camera turns past them, keeps
/// the walker in sight and never comes to the head.
TEST(Sample, AWalkerGoingSouthWestFromTheArrivalIsSeenWhole) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play walk = PlayIn(player, 560, "sample-arrival-south-west", "arrival_south_west.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(walk));
  EXPECT_THAT(walk.told, HasSubstr("Wayfarer walks to")) << walk.told;
  for (const char* shot :
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "near", "14", "15", "16"}) {
    const std::string name = fmt::format("south-west-{}", shot);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // About 1,000 to 7,000 pixels of the head and scarf from the camera's own line, 12,000 from 2.5 m back, where it
    // turns past the far post and shows the walker down to the knees, 14,000 from 1.7 m, where the head and shoulders
    // fill the picture, and 30,000 or more at the head.
    EXPECT_LT(Count(picture, 0.3f, 0.2f, 0.7f, 0.9f, HairOrFace), 13000) << name << ": the head, filling the picture";
    EXPECT_GT(Count(picture, 0.3f, 0.1f, 0.7f, 0.8f, Coat), 80) << name << ": the walker";
  }
}

/// Walked backwards against the west low wall from its far side, the walker has the wall's box, taller than its head,
/// close behind its head, where no line flatter or turned clears it: the camera looks down over the wall, and a drag,
/// the wheel and a click that walks the walker further into the wall still leave it seen whole. The walker's face
/// filled the picture, and neither a drag, the wheel nor the click moved the camera from it.
TEST(Sample, AWalkerBackedAgainstTheLowWallIsSeenOverTheWall) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play walk = PlayIn(player, 760, "sample-backed-wall", "backed_wall.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(walk));
  EXPECT_THAT(walk.told, HasSubstr("Wayfarer walks to -7 5")) << walk.told << ": behind the west wall";
  for (const char* shot : {"1", "2", "drag", "down", "out", "in", "click", "later"}) {
    const std::string name = fmt::format("backed-{}", shot);
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-" + name);
    ASSERT_GT(picture.width, 0) << name;
    // About 40,000 pixels of the head and scarf with the camera at the face, and 300 of the coat from over the wall.
    EXPECT_LT(Count(picture, 0.3f, 0.2f, 0.7f, 0.9f, HairOrFace), 15000) << name << ": the head, filling the picture";
    EXPECT_GT(Count(picture, 0.2f, 0.1f, 0.8f, 0.8f, Coat), 80) << name << ": the walker";
  }
}

/// Where the player arrives, with the camera low and looking from the house, the camera's place is in the house's
/// roof, above the walls' box: boxes over the roof pull the camera in front of it. Without them the camera stood in
/// the roof, and the grey top of the house's walls filled the bottom of the picture.
TEST(Sample, ACameraBehindTheHousesRoofIsPulledInFrontOfIt) {
  Engine::Bitmap roof;
  ASSERT_NO_FATAL_FAILURE(PictureOfAPlayPastTheLesson("roof", 400, "10,137", roof));
  const auto grey = [](const Rgb& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 16 && c.r > 60 && c.r < 235;
  };
  EXPECT_LT(Count(roof, 0.2f, 0.f, 0.8f, 0.3f, grey), 3000) << "the roof's inside, across the bottom";
  EXPECT_GT(Count(roof, 0.35f, 0.1f, 0.65f, 0.7f, Coat), 300) << "the player's coat";
}

/// Down the meadow stand two far posts of one grey material, each lit by a lightmap of its own, one warm and one cool.
/// Walked up to, they are drawn; walked away from, they vanish; walked up to again, they come back, each in its own
/// light. The camera looks down the meadow, towards them, from the start.
TEST(Sample, FarPostsVanishAndComeBackEachInItsOwnBakedLight) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play back = PlayIn(player, 780, "sample-far-back", "far.txt", std::string(kNamed) + " 'camera$10,180'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(back));
  const Engine::Bitmap near = Screenshot(player / "far-near.png", "sample-far-near");
  const Engine::Bitmap away = Screenshot(player / "far-away.png", "sample-far-away");
  ASSERT_GT(near.width, 0);
  ASSERT_GT(away.width, 0);
  // The cool post stands left of the player, the warm one right, both clear of the sky.
  const auto cool = [](const Engine::Bitmap& shot) {
    return Count(shot, 0.297f, 0.46f, 0.39f, 0.75f, [](const Rgb& c) { return c.b > 150 && c.b > c.r + 80; });
  };
  const auto warm = [](const Engine::Bitmap& shot) {
    return Count(shot, 0.695f, 0.46f, 0.79f, 0.75f, [](const Rgb& c) { return c.r > 180 && c.r > c.b + 100; });
  };
  for (const auto& [shot, when] : {std::pair{&near, "walked up to"}, std::pair{&back.shot, "walked up to again"}}) {
    EXPECT_GT(cool(*shot), 1500) << when;
    EXPECT_GT(warm(*shot), 1500) << when;
  }
  EXPECT_LT(cool(away), 50) << "walked away from";
  EXPECT_LT(warm(away), 50) << "walked away from";
}

/// The player wades through the lake and out on the far shore. Just after, the rings its legs left behind still break
/// the mirror between it and the camera into fine ripples; twelve seconds later they have died away, and the water
/// mirrors the player smoothly.
TEST(Sample, RingsStayWhereThePlayerWadedAndDieAwayOnceItIsOut) {
  const Play ruffled = PlayFor(540, "sample-wade", "wade.txt");
  const Play calm = PlayFor(900, "sample-wade-calm", "wade.txt");
  for (const Play* play : {&ruffled, &calm}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }
  // Between the joystick and the skill buttons: the water behind the player.
  const double rings = Sharpness(ruffled.shot, 0.3f, 0.02f, 0.7f, 0.25f),
               still = Sharpness(calm.shot, 0.3f, 0.02f, 0.7f, 0.25f);
  // About 4 ruffled and 1 calm.
  EXPECT_GT(rings, still * 2) << "a clear reflection once the rings are gone";
}

/// The player walks to the lake and stands on its shore, a step short of the water, for twenty seconds. Standing on
/// land, it does not touch the water, so the lake's near edge beside it mirrors the far shore calmly; were it pressed
/// into the ripples, rings would run out from it and stripe that edge.
TEST(Sample, TheLakeStaysCalmBesideAPlayerOnItsShore) {
  const Play shore = PlayFor(960, "sample-lake-shore", "shore.txt", std::string(kNamed) + " 'camera$10,0'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(shore));
  ASSERT_THAT(shore.told, HasSubstr("Wayfarer walks to 6 -8")) << shore.told;
  // The water between the player and the boat: about 4 calm, 24 striped.
  EXPECT_LT(Sharpness(shore.shot, 0.56f, 0.4f, 0.72f, 0.48f), 10);
}

/// Seen at a grazing angle from its near shore, the lake still reads as water: bluer than the grass and the sand round
/// it, where, mirroring almost only the far bank, it took their colours and all but vanished. Its near edge is calm,
/// with none of the stripes that waves too fine for the pixels leave there.
TEST(Sample, SeenAtAGrazingAngleTheLakeStillReadsAsWater) {
  const Play grazing = PlayFor(700, "sample-lake-grazing", "shore.txt", std::string(kNamed) + " 'camera$4,50'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(grazing));
  // The water's near band, left of the boat and the player: about 130 160 150, where the grass is 140 205 100 and the
  // sand 200 190 145.
  const auto water = [](const Rgb& c) { return c.b >= c.r && c.g - c.b < 50 && c.b > 90; };
  const int seen = Count(grazing.shot, 0.3f, 0.43f, 0.45f, 0.47f, water);
  EXPECT_GT(seen, 900) << "pixels of water of the band's 1,536 (about 230 when it mirrored only the bank)";
  EXPECT_LT(Sharpness(grazing.shot, 0.3f, 0.43f, 0.45f, 0.47f), 6) << "a calm near edge";
}

/// With low quality in the preferences the lake is still drawn and mirrors the sky and the tower, from a reflection an
/// eighth of the screen's size, so blurred, and with no rings round the wading player.
TEST(Sample, AtLowQualityTheLakeStillMirrorsButCoarselyAndWithoutRipples) {
  const Play high = PlayFor(465, "sample-lake-high", "lake.txt");
  const TempFolder player;
  player.Write("data/Data/config/config.txt", "tutorial.done=1\r\nsettings.lowQuality=1\r\n");
  const Play low = PlayIn(player, 465, "sample-lake-low", "lake.txt");
  for (const Play* play : {&high, &low}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }
  const Rgb sky = Mean(low.shot, 0.33f, 0.45f, 0.4f, 0.52f), tower = Mean(low.shot, 0.55f, 0.33f, 0.6f, 0.45f);
  EXPECT_GT(sky.b, sky.r + 20) << "the sky in the water: " << Describe(sky);
  EXPECT_LT(tower.r, sky.r - 30) << "the tower in the water: " << Describe(tower) << " beside " << Describe(sky);
  const double coarse = Sharpness(low.shot, 0.3f, 0.2f, 0.7f, 0.5f),
               fine = Sharpness(high.shot, 0.3f, 0.2f, 0.7f, 0.5f);
  EXPECT_LT(coarse, fine * 0.8) << "a blurred reflection and no rings";
}

/// The names, health bars and the elder's spark over the walkers while a drag turns the camera round the player, until
/// the things behind it are out of view: nothing fails on the way, and the scene is still drawn.
TEST(Sample, OverheadInformationFollowsWhileTheCameraTurns) {
  const Play turned = PlayFor(615, "sample-headinfo", "headinfo.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(turned));
  EXPECT_GT(Colours(turned.shot), 250u) << "a scene, not a blank screen or the curtain";
}

/// The player falls to the boars and comes back where players arrive: the meadow's whole crowd is released and appears
/// again. Their plates and bars come from the pools, so the second arrival clones no widget, and each shows
/// over its owner: the player's bar is over the player in the middle of the picture, not where the player fell.
TEST(Sample, ACrowdReleasedAndRespawnedGetsItsPlatesAndBarsBackFromThePools) {
  const Play play = PlayFor(1250, "sample-respawn", "respawn.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  ASSERT_THAT(play.told, HasSubstr("Wayfarer respawns")) << play.told;
  EXPECT_EQ(SaidAfter(play.told, "Wayfarer respawns", "Wayfarer enters scene 1"), 1u) << play.told;

  const std::vector<std::string> arrivals = LinesStarting(play.run.output, "Overhead widgets cloned\t");
  ASSERT_EQ(arrivals.size(), 2u) << play.run.output;
  const auto cloned = [](const std::string& line) { return Text::Parse<int>(line.substr(line.find('\t') + 1)); };
  EXPECT_GT(cloned(arrivals[0]), 0) << arrivals[0];
  // Everyone comes back with widgets from the pools, and so does a slain boar that the server brings back to the
  // meadow while its body still lies there: the body gave them back as it fell. Without the pools the count doubles.
  EXPECT_EQ(cloned(arrivals[1]), cloned(arrivals[0])) << "the second arrival reuses the widgets";
  EXPECT_THAT(play.run.output, Not(HasSubstr("method 'setRelese'"))) << "no script fault when the player falls";

  EXPECT_GT(Colours(play.shot), 250u) << "a scene, not a blank screen or the curtain";
  EXPECT_GT(PlayerBarBetween(play.shot, 0.5f, 0.62f), 20u) << "the player's bar, over the player";
}

/// A click on a boar walks the player up to it, so that the boar stands just beyond the player from the camera: its
/// plate would lie against the player's, and stands above it instead, name and bar, while the player's stays. It had
/// faded out for as long as the fight lasted.
TEST(Sample, AtCloseRangeTheFartherPlateGivesWay) {
  const Play play = PlayFor(510, "sample-close", "close.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  ASSERT_THAT(play.told, HasSubstr("Wayfarer casts")) << play.told;
  EXPECT_GT(PlayerBarBetween(play.shot, 0.5f, 0.6f), 20u) << "the player's bar, over its head";
  // Rows from the bottom of the picture, around the player in its middle.
  constexpr float left = 0.4f, bottom = 0.45f, right = 0.7f, top = 0.8f;
  const auto player = RowsWith(play.shot, left, bottom, right, top, 10, PlayerBarFace);
  const auto boar = RowsWith(play.shot, left, bottom, right, top, 10, MonsterBarFace);
  ASSERT_GE(player.first, 0) << "the player's bar";
  ASSERT_GE(boar.first, 0) << "the boar's bar";
  EXPECT_GT(boar.first, player.second) << "the boar's lowest row against the player's highest: above it, not beside";
}

/// Walked back across the meadow with the camera low, the player stops where the camera looks past the house, behind
/// which the elder stands: the elder's plate hides with the elder. Its yellow name and spark were drawn over the
/// house's wall, as plates were over a tree close to the camera.
TEST(Sample, ThePlateOfAThingThatTheSceneryHidesHidesToo) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play walk =
      PlayIn(player, 450, "sample-plates-house", "plates_house.txt", std::string(kNamed) + " 'camera$4,100'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(walk));
  EXPECT_THAT(walk.told, HasSubstr("Wayfarer walks to")) << walk.told;
  const Engine::Bitmap house = Screenshot(player / "house.png", "sample-plates-house");
  ASSERT_GT(house.width, 0);
  // About 110 pixels of the name and the spark over the wall.
  EXPECT_LT(Count(house, 0.15f, 0.5f, 0.45f, 0.8f, NpcNameLetter), 20) << "the elder's plate, over the house";
  EXPECT_GT(PlayerBarBetween(house, 0.f, 1.f), 20u) << "the player's own bar";
}

/// A click on Warden Oak, whose model is drawn 2.4 times its size, walks the player up to him, and the camera, a few
/// metres from him, sees him whole: his name stands over his grey hat. The head point of all but players stops at a
/// height fit for a model of its own size, and his name lay across his face, some 50 pixels below the hat's top.
TEST(Sample, ATallNpcsPlateStandsOverHisHeadAtCloseRange) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play walk = PlayIn(player, 680, "sample-plates-warden", "plates_warden.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(walk));
  EXPECT_THAT(walk.told, HasSubstr("Wayfarer uses Warden Oak")) << walk.told;
  const Engine::Bitmap picture = Screenshot(player / "warden.png", "sample-plates-warden");
  ASSERT_GT(picture.width, 0);
  // The warden, above the player's own plate, and the lit grey of his hat: the edges of the name's letters are
  // darker, and a row of the name has no more than a few pixels of that grey.
  constexpr float left = 0.47f, bottom = 0.62f, right = 0.65f, top = 0.98f;
  const auto hat = [](const Rgb& c) {
    return std::abs(c.r - c.g) < 10 && std::abs(c.g - c.b) < 10 && c.r > 130 && c.r < 175;
  };
  const int hatTop = RowsWith(picture, left, bottom, right, top, 10, hat).second;
  const int nameBottom = RowsWith(picture, left, bottom, right, top, 3, NpcNameLetter).first;
  ASSERT_GE(hatTop, 0) << "the warden's hat";
  ASSERT_GE(nameBottom, 0) << "the warden's name";
  EXPECT_GT(nameBottom, hatTop) << "the name's lowest row, from the bottom, against the hat's top";
}

/// From beside the grass the camera looks up the road at the mirror by the gate. Its glass stands in a gilt frame on
/// posts, so that it reads as a mirror and not as a square hung in the air, and no boar stands behind it, where the
/// glass hid the boar's body and the boar's plate lay over the glass.
TEST(Sample, TheMirrorByTheGateStandsInAFrameWithNoBoarBehindIt) {
  const Play play = PlayFor(510, "sample-mirror", "close.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  // The frame's top bar, above the glass and clear of the cubes that float before it, gilt in the shade.
  const auto gilt = [](const Rgb& c) { return c.r > c.g + 10 && c.g > c.b + 30 && c.r > 80 && c.r < 240; };
  EXPECT_GT(Count(play.shot, 0.3125f, 0.78f, 0.43f, 0.81f, gilt), 100) << "the frame over the glass";
  EXPECT_EQ(Count(play.shot, 0.333f, 0.653f, 0.41f, 0.783f, MonsterBarFace), 0) << "a boar's bar over the glass";
}

/// The names of things, the gate's "To the ruins" over the sky and the chest's over the grass, read as the other names
/// over heads do, in letters outlined in dark. Shaded only by a soft shadow below and to the right, they were faint:
/// about a quarter of the gate's letter pixels, and hardly any of the chest's, had a dark pixel to their left.
TEST(Sample, TheNamesOfTheGateAndTheChestAreOutlined) {
  const Play play = PlayFor(510, "sample-thing-names", "close.txt", fmt::format("{} --size 1334x750", kNamed));
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  const struct {
    const char* name;
    float left, bottom, right, top;
  } names[] = {{"To the ruins", 0.402f, 0.773f, 0.487f, 0.811f}, {"Old chest", 0.495f, 0.296f, 0.567f, 0.331f}};
  for (const auto& [name, left, bottom, right, top] : names) {
    const auto [letters, edged] = LettersEdgedOnTheLeft(play.shot, left, bottom, right, top);
    EXPECT_GT(letters, 100) << name << ": the name's letters";
    EXPECT_GT(edged * 3, letters) << name << ": " << edged << " of " << letters << " letter pixels edged on the left";
  }
}

/// Looked down on from close by, the chest's name lies where the HUD's bag button is, and the button covers it: the
/// names over heads draw under the HUD, whose bag button is dark blue with a gold bag, while the player's own plate
/// still shows over the player.
TEST(Sample, TheHudDrawsOverTheNamesOverHeads) {
  const Play play = PlayFor(600, "sample-plates", "plates.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  // The bag button's upper part, above its label, in units of the HUD's canvas; a name is light, cool grey.
  const int name = Count(play.shot, 980.f / 1334, 700.f / 750, 1052.f / 1334, 728.f / 750, [](const Rgb& c) {
    return std::min({c.r, c.g, c.b}) > 120 && c.b > c.r + 5;
  });
  EXPECT_EQ(name, 0) << "a name's pixels over the bag button";
  EXPECT_GT(PlayerBarBetween(play.shot, 0.5f, 0.6f), 20u) << "the player's bar, over its head";
}

/// At night, walked up the road past the elder with the camera turned a little, the player stops as the elder's plate
/// lies in the joystick's ring: the plates keep out of the HUD's controls, where the elder's yellow name showed
/// through the ring, over its upper half. The player's own plate still shows.
TEST(Sample, APlateKeepsOutOfTheJoysticksRingAtNight) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play =
      PlayIn(player, 430, "sample-plates-hud", "plates_hud.txt", std::string(kNamed) + " 'hour$24' 'camera$30,10'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  EXPECT_THAT(play.told, HasSubstr("Wayfarer walks to")) << play.told;
  const Engine::Bitmap ring = Screenshot(player / "ring.png", "sample-plates-ring");
  ASSERT_GT(ring.width, 0);
  // The name's letters, seen through the grey ring or beside it; the ring's light parts are cool, its knob lower.
  const auto warm = [](const Rgb& c) { return c.r > 150 && c.r - c.b > 45 && c.g > 0.72 * c.r; };
  EXPECT_LT(Count(ring, 0.031f, 0.2f, 0.156f, 0.272f, warm), 5) << "the elder's name in the ring (about 70 pixels)";
  EXPECT_GT(PlayerBarBetween(ring, 0.f, 1.f), 20u) << "the player's own bar";
}

/// A small window cloned from its own bundle, styled by the UI configuration: open at the start, closed by a click on
/// its button, and its bundle freed within ten seconds of closing.
TEST(Sample, AScreenOpensClosesByItsButtonAndItsBundleIsFreed) {
  const std::string arguments = fmt::format("'screens$hello' {}", kNamed);
  const Play open = PlayFor(590, "sample-screen-open", "hello.txt", arguments);
  const Play closed = PlayFor(960, "sample-screen-closed", "hello.txt", arguments);
  for (const Play* play : {&open, &closed}) {
    ExpectEndedWell(*play);
    EXPECT_THAT(play->run.output, HasSubstr("Screen opened\thello"));
    ASSERT_GT(play->shot.width, 0) << play->run.output;
  }
  EXPECT_THAT(open.run.output, Not(HasSubstr("Screen closed\thello")));

  const std::string_view freed = "Screen freed\thello\t";
  const size_t at = closed.run.output.find(freed);
  ASSERT_NE(at, std::string::npos) << closed.run.output;
  EXPECT_LT(closed.run.output.find("Screen closed\thello"), at);
  EXPECT_LE(std::stod(closed.run.output.substr(at + freed.size())), 10.5) << closed.run.output.substr(at);

  // The window's rounded frame, dark blue, beside its blue button; once it is closed the world shows there.
  const Rgb frame = Mean(open.shot, 0.31f, 0.33f, 0.40f, 0.42f), button = Mean(open.shot, 0.46f, 0.34f, 0.54f, 0.36f);
  EXPECT_LT(std::max({frame.r, frame.g, frame.b}), 90) << "the frame: " << Describe(frame);
  EXPECT_GT(frame.b, frame.r + 15) << "the frame: " << Describe(frame);
  EXPECT_GT(button.b, button.r + 60) << "the button's skin: " << Describe(button);
  const Rgb world = Mean(closed.shot, 0.31f, 0.33f, 0.40f, 0.42f);
  EXPECT_GT(Distance(world, frame), 30) << Describe(world) << " where the frame was " << Describe(frame);
}

/// The bag, by its key and real pointer input: a fling scrolls its list, whose cells load their icons as they come
/// into view; the first icon dragged onto the Weapon place is worn once the server agrees; the close button shuts the
/// bag, and its icons are freed while its own pictures stay. Opened again, it shows the sword worn, and its title strip
/// drags it into the top left corner, where the screen's edges stop it.
TEST(Sample, TheBagScrollsWearsADroppedItemFreesItsIconsAndDragsByItsTitle) {
  const Play dragging = PlayFor(701, "sample-bag-dragging", "bag.txt");
  const Play whole = PlayFor(1180, "sample-bag", "bag.txt");
  for (const Play* play : {&dragging, &whole}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }

  // Half way to the Weapon place, the sword's copy (its purple ground) is under the pointer, over the list's cells.
  EXPECT_THAT(dragging.told, Not(HasSubstr("equips"))) << dragging.told;
  const Rgb copy = Mean(dragging.shot, 0.49f, 0.68f, 0.51f, 0.72f);
  EXPECT_GT(copy.b, copy.g + 25) << "the dragged copy: " << Describe(copy);
  EXPECT_GT(copy.r, copy.g + 5) << "the dragged copy: " << Describe(copy);

  EXPECT_THAT(whole.told, HasSubstr("Wayfarer equips Iron Sword")) << whole.told;
  EXPECT_THAT(whole.run.output, HasSubstr("Screen freed\tbag"));
  // "Bag: N icons freed T s after closing, its own pictures kept: true"
  const size_t at = whole.run.output.rfind("Bag: ", whole.run.output.find(" icons freed "));
  ASSERT_NE(at, std::string::npos) << whole.run.output;
  int icons = 0;
  float after = 0;
  char kept[8] = {};
  ASSERT_EQ(std::sscanf(whole.run.output.c_str() + at,
                        "Bag: %d icons freed %f s after closing, its own pictures kept: %7s", &icons, &after, kept),
            3)
      << whole.run.output.substr(at);
  EXPECT_GT(icons, 20) << "the fling showed more cells than the first view";
  EXPECT_LE(after, 10.5f);
  EXPECT_STREQ(kept, "true");

  // Reopened and dragged to the corner: the title strip's dark frame at the top left, the sword on the Weapon place.
  const Rgb title = Mean(whole.shot, 0.10f, 0.95f, 0.20f, 0.98f), worn = Mean(whole.shot, 0.42f, 0.81f, 0.45f, 0.85f);
  EXPECT_LT(std::max({title.r, title.g, title.b}), 90) << "the frame: " << Describe(title);
  EXPECT_GT(title.b, title.r + 15) << "the frame: " << Describe(title);
  EXPECT_GT(worn.b, worn.g + 25) << "the worn sword: " << Describe(worn);
  const Rgb left = Mean(whole.shot, 0.60f, 0.20f, 0.72f, 0.25f);
  EXPECT_GT(Distance(left, title), 30) << "where the window first stood: " << Describe(left);
}

/// How far, in pixels, what a box of `after` shows lies above where `before` showed it: the shift of 0 to `most` at
/// which the two agree best. The box is given as for `Mean`, and `most` pixels under it must be in the picture too.
int ShiftUp(const Engine::Bitmap& before, const Engine::Bitmap& after, float left, float bottom, float right, float top,
            int most) {
  const int x0 = static_cast<int>(left * after.width), x1 = static_cast<int>(right * after.width);
  const int y0 = static_cast<int>(bottom * after.height), y1 = static_cast<int>(top * after.height);
  int best = -1;
  double bestDifference = 0;
  for (int shift = 0; shift <= most; ++shift) {
    double difference = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t* now = after.pixels.data() + (static_cast<size_t>(y) * after.width + x) * 4;
        const uint8_t* was = before.pixels.data() + (static_cast<size_t>(y - shift) * before.width + x) * 4;
        for (int c = 0; c < 3; ++c) difference += std::abs(now[c] - was[c]);
      }
    }
    if (best < 0 || difference < bestDifference) best = shift, bestDifference = difference;
  }
  return best;
}

/// A notch of the wheel over the bag moves it a row, as a player expects of a list: it took five notches to move one.
/// A row of cells with the gap under it, 88 units, is 42 pixels in a picture 360 high.
TEST(Sample, ANotchOfTheWheelScrollsTheBagARow) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 720, "sample-bag-wheel", "bag_wheel.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  std::vector<Engine::Bitmap> shots;
  for (const char* name : {"wheel0", "wheel1", "wheel3"}) {
    shots.push_back(Screenshot(player / (std::string(name) + ".png"), std::string("sample-bag-") + name));
    ASSERT_GT(shots.back().width, 0) << name;
  }
  // The cells of the list's left column and the right one's icons, above its lowest quarter.
  const auto shift = [&](const Engine::Bitmap& before, const Engine::Bitmap& after) {
    return ShiftUp(before, after, 0.24f, 0.47f, 0.48f, 0.73f, 110);
  };
  EXPECT_NEAR(shift(shots[0], shots[1]), 42, 6) << "one notch";
  EXPECT_NEAR(shift(shots[1], shots[2]), 84, 8) << "two more";
}

/// The HUD's controls that a window covers, even in part, hide while it is open, and those beside it stay: the bag and
/// the notice board hide Ride and Slash, not Fly and Whirl. The bag's cells show a stand-in while their icons load. The
/// Iron Helm dropped on the Feet place is refused by the bag, whose title says where it goes, and the server is not
/// asked.
TEST(Sample, WindowsHideTheHudsControlsUnderThemAndTheBagSaysWhereARefusedItemGoes) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play notice = PlayIn(player, 800, "sample-windows-notice", "windows.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(notice));
  const Engine::Bitmap opening = Screenshot(player / "opening.png", "sample-windows-opening");
  const Engine::Bitmap bag = Screenshot(player / "refused.png", "sample-windows-bag");
  ASSERT_GT(opening.width, 0) << notice.run.output;
  ASSERT_GT(bag.width, 0) << notice.run.output;
  EXPECT_THAT(notice.run.output, HasSubstr("Bag: Iron Helm goes on the Head"));
  EXPECT_THAT(notice.run.output, HasSubstr("Screen opened\tnotice"));
  EXPECT_THAT(notice.told, Not(HasSubstr("Iron Helm"))) << notice.told;

  // Just opened, no cell's icon place is bare: each shows its icon or the stand-in while the icon loads. The Iron Axe's
  // and the Iron Bow's places, beside and below the first.
  const Rgb bare{14, 22, 36};
  for (const Rgb& place : {Mean(opening, 0.42f, 0.69f, 0.445f, 0.74f), Mean(opening, 0.25f, 0.57f, 0.275f, 0.62f)}) {
    EXPECT_GT(Distance(place, bare), 20) << "an icon's place, as the bag opens: " << Describe(place);
  }

  // The note in the title's gold, left of where "Bag" stands.
  const auto gold = [](const Rgb& c) { return c.r > 170 && c.g > 150 && c.b > 90 && c.r > c.b + 50; };
  EXPECT_GT(Count(bag, 0.36f, 0.8f, 0.46f, 0.85f, gold), 30) << "the title says where the helm goes";
  for (const auto& [picture, when] : {std::pair{&bag, "the bag"}, std::pair{&notice.shot, "the notice board"}}) {
    // Where the window leaves them uncovered: the right of Ride and the bottom of Slash show the world.
    const Rgb ride = MeanOfUnits(*picture, 1090, 180, 1130, 188), fly = MeanOfUnits(*picture, 1160, 180, 1290, 188);
    const Rgb slash = MeanOfUnits(*picture, 990, 36, 1070, 50), whirl = MeanOfUnits(*picture, 1214, 36, 1294, 50);
    EXPECT_GT(Distance(ride, fly), 40) << when << ": Ride is hidden, " << Describe(ride) << " beside Fly's "
                                       << Describe(fly);
    EXPECT_GT(Distance(slash, {51, 115, 204}), 40) << when << ": Slash is hidden, " << Describe(slash);
    EXPECT_LT(Distance(whirl, {38, 153, 115}), 40) << when << ": Whirl stays, " << Describe(whirl);
  }
}

/// A window shows whole from the first frame it shows in, in every frame of its first second: the bag a stand-in or an
/// icon in each icon place; the settings, at their first opening, the gold of the Game tab's skin; the chat the
/// greeting's coin. A frame shows a window where the window's frame lies.
TEST(Sample, AWindowShowsWholeFromTheFirstFrameItShowsIn) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 570, "sample-whole-windows", "whole_windows.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  const Rgb frame{23, 36, 56}, chatFrame{28, 41, 62}, cell{14, 22, 36};
  const struct {
    char shot;
    int frames;
    Rgb frame;
    std::function<std::string(const Engine::Bitmap&)> missing;  // what the window lacks, if anything
  } windows[] = {
      {'b', 30, frame,
       [&](const Engine::Bitmap& shot) {
         // The Iron Axe's and the Iron Bow's places, beside and below the first.
         for (const Rgb& place : {Mean(shot, 0.42f, 0.69f, 0.445f, 0.74f), Mean(shot, 0.25f, 0.57f, 0.275f, 0.62f)}) {
           if (Distance(place, cell) < 20 || Distance(place, frame) < 20) return "an icon's place: " + Describe(place);
         }
         return std::string();
       }},
      {'s', 30, frame,
       [](const Engine::Bitmap& shot) {
         const Rgb tab = Mean(shot, 0.29f, 0.60f, 0.33f, 0.65f);
         return tab.r > tab.b + 60 ? std::string() : "the Game tab: " + Describe(tab);
       }},
      {'c', 15, chatFrame,
       [](const Engine::Bitmap& shot) {
         const Rgb coin = Mean(shot, 0.355f, 0.575f, 0.378f, 0.61f);
         return coin.r > coin.b + 50 ? std::string() : "the greeting's coin: " + Describe(coin);
       }},
  };
  for (const auto& [name, frames, windowFrame, missing] : windows) {
    int shown = 0;
    for (int at = 1; at <= frames; ++at) {
      const std::string file = fmt::format("{}{:02}", name, at);
      const Engine::Bitmap shot = Screenshot(player / (file + ".png"), "sample-whole-" + file);
      ASSERT_GT(shot.width, 0) << file << play.run.output;
      if (Distance(Mean(shot, 0.30f, 0.79f, 0.40f, 0.81f), windowFrame) > 12 &&
          Distance(Mean(shot, 0.30f, 0.736f, 0.40f, 0.764f), windowFrame) > 12) {
        EXPECT_EQ(shown, 0) << file << ": the window went away";
        continue;
      }
      ++shown;
      EXPECT_EQ(missing(shot), "") << file << ", frame " << shown << " of the window";
    }
    EXPECT_GT(shown, frames / 2) << name << ": the window shows within half a second";
  }
}

/// The login screen with a name typed: the window's frame and its field, dark, with the typed name light in the field;
/// the blue Play button below.
void ExpectTheLoginScreen(const Engine::Bitmap& login) {
  const Rgb field = Mean(login, 0.603f, 0.47f, 0.753f, 0.53f), name = Mean(login, 0.443f, 0.47f, 0.483f, 0.53f);
  const Rgb play = Mean(login, 0.523f, 0.31f, 0.683f, 0.33f);
  EXPECT_LT(std::max({field.r, field.g, field.b}), 40) << "the field: " << Describe(field);
  EXPECT_GT(name.r, field.r + 20) << "the name in the field: " << Describe(name);
  EXPECT_GT(play.b, play.r + 60) << "the Play button: " << Describe(play);
}

/// The login screen: an input method types a name in Chinese over the suggested one, a click on Play logs in under it
/// and the loading screen leads into the meadow. The hero stands beside the name, shadowing itself.
TEST(Sample, ThePlayerTypesANameInChineseAndLogsInUnderIt) {
  const Play typed = PlayFor(630, "sample-login", "login.txt", "");
  const Play entered = PlayFor(780, "sample-login-entered", "login.txt", "");
  for (const Play* play : {&typed, &entered}) {
    ExpectEndedWell(*play);
    EXPECT_THAT(play->run.output, HasSubstr("Screen opened\tlogin"));
    ASSERT_GT(play->shot.width, 0) << play->run.output;
  }
  EXPECT_THAT(typed.told, Not(HasSubstr("logs in"))) << typed.told;
  EXPECT_THAT(entered.told, HasSubstr("旅人 logs in")) << entered.told;
  EXPECT_THAT(entered.told, HasSubstr("旅人 enters scene 1")) << entered.told;
  EXPECT_THAT(entered.run.output, HasSubstr("Screen closed\tloading"));

  ExpectTheLoginScreen(typed.shot);
  EXPECT_GT(Colours(entered.shot), 250u) << "the meadow, not a screen";

  // Beside the frame the hero shadows itself under the light that its view keeps: the hair darkens the left of its
  // face, whose right stays lit, and the fringe's cut-out strands lay stripes of shadow across the brow.
  EXPECT_GT(Count(typed.shot, 0.19f, 0.567f, 0.234f, 0.597f, SkinInShade), 50) << "the face in its own shadow";
  EXPECT_GT(Count(typed.shot, 0.19f, 0.567f, 0.234f, 0.597f, SkinInLight), 50) << "the face in the light";
  EXPECT_GT(Changes(typed.shot, 0.2f, 0.6f, 0.237f, 0.62f, SkinInShade, SkinInLight), 16)
      << "the fringe's striped shadow";
}

/// The runs of neighbouring pixels that `is` accepts in the row at `height`, a share of the picture from the bottom,
/// each as its first and last column, from the left.
template <class Test>
std::vector<std::pair<int, int>> Runs(const Engine::Bitmap& picture, float height, Test is) {
  const int row = static_cast<int>(height * picture.height);
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < picture.width; ++x) {
    if (!is(PixelAt(picture, x, row))) continue;
    if (runs.empty() || runs.back().second != x - 1) runs.push_back({x, x});
    runs.back().second = x;
  }
  return runs;
}

/// The gold edge of the frames that `ui/common/frame.png` draws.
bool FrameEdge(const Rgb& c) { return c.r > 170 && c.g > 130 && c.g < 190 && c.b > 60 && c.b < 120; }

/// The loading bar, which the loading screen under the login draws across the middle: the gold edge and dark ground of
/// its box, and the colour of its fill.
bool LoadingBar(const Rgb& c) {
  const bool fill = std::abs(c.r - 0xF2) < 25 && std::abs(c.g - 0xBF) < 25 && std::abs(c.b - 0x59) < 25;
  return fill || FrameEdge(c) || std::max({c.r, c.g, c.b}) < 30;
}

/// The login screen's hero and its frame stand together in the middle of the window, at the HUD's own shape and at a
/// squarer one: along a row through both frames, their outer gold edges lie as far from the window's left side as
/// from its right. Without a name given, nothing but the login screen is up, over the loading screen's picture: in
/// the gap between the two frames no part of the loading bar shows, as 650 to 1,100 pixels of it did.
TEST(Sample, TheLoginScreenStandsInTheMiddleOfTheWindow) {
  for (const char* size : {"1334x750", "1024x768"}) {
    const Play play =
        PlayFor(600, fmt::format("sample-login-{}", size), "login_wait.txt", fmt::format("--size {}", size));
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
    EXPECT_THAT(play.run.output, HasSubstr("Screen opened\tlogin"));
    // The frames' edges, and what of the hero's hair has their gold as it stirs: the widest stretch between two of
    // them is inside the name's frame, whose left edge follows the gap, with the hero's frame's right edge before it.
    const std::vector<std::pair<int, int>> edges = Runs(play.shot, 0.6f, FrameEdge);
    ASSERT_GE(edges.size(), 4u) << size << ": the frames' edges";
    const int before = edges.front().first, after = play.shot.width - 1 - edges.back().second;
    EXPECT_GT(before, play.shot.width / 20) << size << ": the hero's frame stands clear of the window's side";
    EXPECT_NEAR(before, after, 3) << size << ": " << before << " pixels on the left, " << after << " on the right";
    size_t name = 1;
    for (size_t i = 2; i + 1 < edges.size(); ++i) {
      if (edges[i + 1].first - edges[i].second > edges[name + 1].first - edges[name].second) name = i;
    }
    const float gapLeft = (edges[name - 1].second + 1.f) / play.shot.width;
    const float gapRight = float(edges[name].first) / play.shot.width;
    EXPECT_EQ(Count(play.shot, gapLeft, 0, gapRight, 1, LoadingBar), 0) << size << ": the loading bar in the gap";
  }
}

/// A drag across the login screen's hero walks the camera of its view around it, and the light turns with the camera:
/// seen from its other side, the hero's face is still shaded on the left of the picture and lit on the right, with the
/// fringe's stripes across the brow. A light left where it was would light the left of the face from the new side.
TEST(Sample, DraggedAroundTheLoginsHeroTheCameraTakesItsLightAlong) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play turned = PlayIn(player, 660, "sample-login-turned", "login_turn.txt", "");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(turned));
  const Engine::Bitmap before = Screenshot(player / "hero-before.png", "sample-login-before-the-turn");
  ASSERT_GT(before.width, 0);

  const std::vector<std::string> told = LinesStarting(turned.run.output, "Login hero\tcamera turned");
  ASSERT_EQ(told.size(), 1u) << turned.run.output;
  int camera = 0, sun = 0;
  ASSERT_EQ(std::sscanf(told[0].c_str(), "Login hero\tcamera turned %d, sun turned %d", &camera, &sun), 2) << told[0];
  EXPECT_LE(camera, -30) << "the drag turned the camera to the hero's other side";
  EXPECT_EQ(sun, camera);

  for (const auto& [picture, when] : {std::pair{&before, "before the turn"}, std::pair{&turned.shot, "after it"}}) {
    EXPECT_GT(Count(*picture, 0.19f, 0.567f, 0.212f, 0.597f, SkinInShade), 60) << when << ": the face's shaded left";
    EXPECT_LT(Count(*picture, 0.19f, 0.567f, 0.212f, 0.597f, SkinInLight), 10) << when << ": the face's shaded left";
    EXPECT_GT(Count(*picture, 0.212f, 0.567f, 0.234f, 0.597f, SkinInLight), 60) << when << ": the face's lit right";
    EXPECT_GT(Changes(*picture, 0.2f, 0.6f, 0.237f, 0.62f, SkinInShade, SkinInLight), 16)
        << when << ": the fringe's striped shadow";
  }
}

/// The world's keys wait for the world: B, G, N and Enter pressed on the login screen, after a click on its background
/// took the keyboard from the name field, neither blur nor grey the meadow that Enter then logs into, move the hour on
/// or open the chat.
TEST(Sample, TheWorldsKeysDoNothingOnTheLoginScreen) {
  const Play play = PlayFor(840, "sample-login-keys", "login_keys.txt", "");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  EXPECT_THAT(play.told, HasSubstr("enters scene 1")) << play.told;
  EXPECT_THAT(play.run.output, Not(HasSubstr("Hour\t"))) << "N moved the hour on";
  EXPECT_THAT(play.run.output, Not(HasSubstr("Screen opened\tchat"))) << "Enter opened the chat";
  const Rgb world = Mean(play.shot, 0.2f, 0.2f, 0.8f, 0.8f);
  EXPECT_GT(world.g, world.r + 20) << "in colour: " << Describe(world);
  // The trees up the road, beside the player, are sharp: blurred they are about a quarter as sharp.
  EXPECT_GT(Sharpness(play.shot, 0.45f, 0.45f, 0.72f, 0.8f), 5) << "not blurred";
}

/// Nor do they act under an arrival's loading screen, which stands for a while after the player has appeared, while
/// the bodies near it come: N, pressed all along the arrival, moves the hour on only once the loading screen has gone,
/// as the scripts' word of the arrival says, and from then on every time.
TEST(Sample, TheWorldsKeysWaitForTheLoadingScreenToGo) {
  const Play play = PlayFor(270, "sample-arrival-keys", "arrival_keys.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  const std::string& output = play.run.output;
  const size_t arrived = output.find("Arrived\t");
  ASSERT_NE(arrived, std::string::npos) << output;
  EXPECT_EQ(output.find("Hour\t"), output.find("Hour\t", arrived)) << "N acted under the loading screen:\n" << output;
  // Pressed ten times a second from the arrival to the end.
  EXPECT_GT(Count(output.substr(arrived), "Hour\t"), 10u) << output;
}

/// The walking keys wait for it too: W held from before the player appears walks only once the loading screen has
/// gone, where it walked the player a couple of metres off unseen. And W, A, S and D typed into the chat are words,
/// not steps: nothing walks between the chat's two lines.
TEST(Sample, TheWalkingKeysWaitForTheLoadingScreenAndKeepOutOfTheChat) {
  const Play play = PlayFor(450, "sample-arrival-walk", "arrival_walk.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  const std::vector<std::string> arrivals = LinesStarting(play.run.output, "Arrived\t");
  ASSERT_EQ(arrivals.size(), 1u) << play.run.output;
  EXPECT_THAT(arrivals[0], HasSubstr(", 0.00 m from where it appeared,")) << "walked under the loading screen";
  EXPECT_GE(SaidAfter(play.told, "enters scene 1", "Wayfarer walks to"), 2u) << "W walks after it: " << play.told;
  EXPECT_THAT(play.told, HasSubstr("Wayfarer says wasd")) << play.told;
  EXPECT_EQ(SaidAfter(play.told, "Wayfarer says here", "Wayfarer walks to"), 0u) << "typing walked: " << play.told;
}

/// A click is judged by the time between its press and its release, whatever the frame rate: at eight frames a second
/// a click held 0.15 s, whose press and release show two frames apart, walks, where the frames' own times made it
/// 0.25 s long and no click. At thirty frames a second a press held 0.3 s, and a drag that turns the camera, walk
/// nowhere.
TEST(Sample, AClickIsTimedByItsPressAndReleaseWhateverTheFrameRate) {
  const TempFolder slowly, held;
  PastTheTutorial(slowly);
  PastTheTutorial(held);
  const Play click = PlayIn(slowly, 200, "sample-slow-click", "slow_click.txt", kNamed, "", 0.125f);
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(click));
  EXPECT_GE(SaidAfter(click.told, "enters scene 1", "Wayfarer walks to"), 1u) << click.told;
  const Play press = PlayIn(held, 750, "sample-held-press", "held_press.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWell(press));
  EXPECT_THAT(press.told, HasSubstr("enters scene 1")) << press.told;
  EXPECT_EQ(SaidAfter(press.told, "enters scene 1", "Wayfarer walks to"), 0u) << press.told;
  for (const auto& [folder, name] : {std::pair{&slowly, "slow-click"}, {&held, "held"}, {&held, "dragged"}}) {
    EXPECT_GT(Screenshot(*folder / (std::string(name) + ".png"), fmt::format("sample-{}", name)).width, 0) << name;
  }
}

/// With no game server to answer, the loading screen stays: the dusk picture, the game's name and what it waits for.
TEST(Sample, TheLoadingScreenTellsThatTheServerDoesNotAnswer) {
  const Play waiting = PlayFor(400, "sample-loading", "play.txt", "", "env SAMPLE_GAME_PORT=1");
  EXPECT_EQ(waiting.run.status, 0) << waiting.run.output;
  EXPECT_THAT(waiting.run.output, HasSubstr("Screen opened\tloading"));
  EXPECT_THAT(waiting.run.output, HasSubstr("The game server does not answer. Reconnecting..."));
  EXPECT_THAT(waiting.run.output, Not(HasSubstr("Screen opened\tlogin")));
  ASSERT_GT(waiting.shot.width, 0) << waiting.run.output;

  const Rgb sky = Mean(waiting.shot, 0.02f, 0.45f, 0.12f, 0.55f), hills = Mean(waiting.shot, 0.05f, 0.02f, 0.25f, 0.1f);
  const Rgb title = Mean(waiting.shot, 0.4f, 0.58f, 0.6f, 0.68f);
  EXPECT_GT(sky.b, sky.r + 15) << "the sky: " << Describe(sky);
  EXPECT_GT(Distance(sky, hills), 25) << "the hills: " << Describe(hills) << " under " << Describe(sky);
  EXPECT_GT(title.r, sky.r + 25) << "the golden name: " << Describe(title);
}

/// Enter opens the chat with the keyboard in its field; a line typed with keys, R and 1 among them, goes to the server
/// by Enter and comes back to the history with its Chinese text, its stray tag and its two emoji; the server's greeting
/// shows its picture, and a click on the second line of its wrapped link follows the link once. Closed by its button
/// and opened again, the panel shows the same lines. The greeting's coin is there from the panel's second frame: the
/// first lays out the lines, whose pictures the next frame draws; a picture whose bundle waited for the panel to ask
/// for it came frames later.
TEST(Sample, AChatLineIsTypedSentAndShownAndALinkOnItsSecondLineFollowedOnce) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play chat = PlayIn(player, 545, "sample-chat", "chat.txt");
  ExpectEndedWell(chat);
  EXPECT_EQ(Count(chat.run.output, "Screen opened\tchat"), 2u) << chat.run.output;
  EXPECT_THAT(chat.run.output, HasSubstr("Screen closed\tchat"));
  ASSERT_GT(chat.shot.width, 0) << chat.run.output;

  EXPECT_THAT(chat.told, HasSubstr("Wayfarer says hir1你好 <x> <m id=heart /> <m id=smile />")) << chat.told;
  EXPECT_THAT(chat.told, Not(HasSubstr("Wayfarer rides"))) << "R was typing: " << chat.told;
  EXPECT_THAT(chat.told, Not(HasSubstr("Wayfarer casts"))) << "1 was typing: " << chat.told;
  EXPECT_EQ(Count(chat.run.output, "Chat link\tnotice"), 1u) << chat.run.output;

  // The panel's dark history; over it the red heart, the yellow face and the greeting's gold coin, and the link's
  // gold text on the line that it wrapped onto.
  const Rgb history = Mean(chat.shot, 0.234f, 0.396f, 0.391f, 0.416f);
  EXPECT_LT(std::max({history.r, history.g, history.b}), 40) << "the history: " << Describe(history);
  const Rgb heart = Mean(chat.shot, 0.225f, 0.506f, 0.236f, 0.528f),
            smile = Mean(chat.shot, 0.247f, 0.5f, 0.261f, 0.528f);
  const Rgb coin = Mean(chat.shot, 0.359f, 0.581f, 0.373f, 0.606f),
            link = Mean(chat.shot, 0.047f, 0.667f, 0.312f, 0.678f);
  EXPECT_GT(heart.r, heart.g + 100) << "the heart: " << Describe(heart);
  EXPECT_GT(smile.g, smile.b + 60) << "the smile: " << Describe(smile);
  EXPECT_GT(smile.r, 120) << "the smile: " << Describe(smile);
  EXPECT_GT(coin.g, coin.b + 60) << "the coin: " << Describe(coin);
  EXPECT_GT(link.r, link.b + 30) << "the link's second line: " << Describe(link);

  std::vector<Engine::Bitmap> opening;
  for (int frame = 1; frame <= 20; ++frame) {
    opening.push_back(Screenshot(player / fmt::format("opening-{}.png", frame), fmt::format("sample-chat-{}", frame)));
  }
  const auto first = std::ranges::find_if(opening, [](const Engine::Bitmap& shot) {
    const Rgb history = Mean(shot, 0.234f, 0.396f, 0.391f, 0.416f);
    return shot.width > 0 && std::max({history.r, history.g, history.b}) < 40;
  });
  ASSERT_TRUE(first != opening.end() && std::next(first) != opening.end())
      << "the chat opened too late for the pictures";
  const Rgb early = Mean(*std::next(first), 0.359f, 0.581f, 0.373f, 0.606f);
  EXPECT_GT(early.g, early.b + 60) << "the coin on the panel's second frame, picture "
                                   << std::distance(opening.begin(), first) + 2 << ": " << Describe(early);
}

/// After Enter sends a line the open chat's field keeps the keyboard, so that the next line's letters are typing: the
/// O and G of "okg" neither open the settings nor grey the world. Escape then closes the chat, the window on top,
/// rather than asking whether to quit.
TEST(Sample, TheChatsFieldKeepsTheKeyboardAfterASendAndEscapeClosesTheChat) {
  const Play chat = PlayFor(480, "sample-chat-keys", "chat_keys.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(chat));
  EXPECT_THAT(chat.told, HasSubstr("Wayfarer says go")) << chat.told;
  EXPECT_THAT(chat.told, HasSubstr("Wayfarer says okg")) << chat.told;
  EXPECT_THAT(chat.run.output, Not(HasSubstr("Screen opened\tsettings"))) << "O was typing";
  EXPECT_THAT(chat.run.output, HasSubstr("Screen closed\tchat"));
  EXPECT_THAT(chat.run.output, Not(HasSubstr("Screen opened\tmsgbox"))) << "Escape asked to quit";
  const Rgb world = Mean(chat.shot, 0.45f, 0.2f, 0.8f, 0.8f);
  EXPECT_GT(world.g, world.r + 20) << "G was typing; in colour: " << Describe(world);
}

/// A bag icon typed into the chat as a texture tag shows in the sent line, after the sender's name: the icon's own
/// bundle holds it as a whole texture, which draws as a picture that covers it, its gold blade on its purple ground.
/// Drawn with no texture area, nothing showed after the name.
TEST(Sample, ABagIconTypedIntoTheChatShowsInTheLine) {
  const Play chat = PlayFor(450, "sample-chat-icon", "chat_icon.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(chat));
  EXPECT_THAT(chat.told, HasSubstr("Wayfarer says <tex id=ui/bag/icon/gold_axe/gold_axe.png size=40 />")) << chat.told;
  const auto blade = [](const Rgb& c) { return c.r > 230 && c.g > 170 && c.b < 120; };
  const auto ground = [](const Rgb& c) { return c.r > c.g + 15 && c.r > c.b + 10 && c.r < 200; };
  EXPECT_GT(Count(chat.shot, 0.11f, 0.467f, 0.16f, 0.533f, blade), 8) << "the axe's blade";
  EXPECT_GT(Count(chat.shot, 0.11f, 0.467f, 0.16f, 0.533f, ground), 200) << "the icon's ground";
}

/// The chat's field takes no more characters than the server passes on, and its count, at the field's right end, turns
/// warm once the field is full. A full field that stopped inside a picture's tag sends the line without the half tag,
/// which would show as raw text; after the send the count is back to its quiet grey.
TEST(Sample, AFullChatFieldSaysSoAndSendsNoHalfTag) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play chat = PlayIn(player, 450, "sample-chat-full", "chat_full.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(chat));
  EXPECT_THAT(chat.told, HasSubstr("Wayfarer says bag <tex id=ui/bag/icon/gold_axe/gold_axe.png size=40 /> and coin"))
      << chat.told;
  EXPECT_THAT(chat.told, Not(HasSubstr("coin <"))) << chat.told;

  const Engine::Bitmap full = Screenshot(player / "full.png", "sample-chat-full-field");
  ASSERT_GT(full.width, 0);
  const auto warm = [](const Rgb& c) { return c.r > 180 && c.r > c.g + 50 && c.g > c.b + 20; };
  EXPECT_GT(Count(full, 0.26f, 0.3f, 0.31f, 0.37f, warm), 15) << "the full field's count";
  EXPECT_EQ(Count(chat.shot, 0.26f, 0.3f, 0.31f, 0.37f, warm), 0) << "the count after the send";
}

/// The HUD by pointer: Whirl, pressed, shrinks with its label; released over Fireball it casts nothing, and clicked it
/// casts, after which its cooldown shades it clockwise from the top. Ride mounts. A finger that pushes the joystick up
/// walks the player, and the knob follows it.
TEST(Sample, TheHudsButtonsShrinkCastOnlyWhenClickedAndItsJoystickWalks) {
  const Play pressed = PlayFor(465, "sample-hud-pressed", "hud.txt");
  const Play held = PlayFor(555, "sample-hud-joystick", "hud.txt");
  for (const Play* play : {&pressed, &held}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }
  EXPECT_THAT(pressed.told, Not(HasSubstr("casts"))) << pressed.told;
  EXPECT_EQ(Text::Split(held.told, "casts").size(), 2u) << "one cast, by the click: " << held.told;
  EXPECT_THAT(held.told, HasSubstr("Wayfarer casts 3"));
  EXPECT_THAT(held.told, HasSubstr("Wayfarer rides")) << held.told;
  EXPECT_THAT(held.told, HasSubstr("Wayfarer walks to")) << held.told;

  // Across both faces below the labels: the pressed Whirl (teal) is narrower than Fireball (orange) beside it.
  const int whirl =
      PixelsInRow(pressed.shot, 52, 1200, 1308, [](const Rgb& c) { return c.g > c.r + 40 && c.b > c.r + 25; });
  const int fireball = PixelsInRow(pressed.shot, 52, 1088, 1196, [](const Rgb& c) { return c.r > c.b + 80; });
  EXPECT_GT(fireball, 0);
  EXPECT_LT(whirl, fireball * 0.92) << whirl << " teal pixels against " << fireball << " orange";
  EXPECT_GT(whirl, fireball * 0.75) << whirl << " teal pixels against " << fireball << " orange";

  // Above Whirl's label: both sides alike before the cast; 2.2 s after it the shade still covers the right side.
  for (const auto& [play, shaded] : {std::pair{&pressed, false}, std::pair{&held, true}}) {
    const Rgb left = MeanOfUnits(play->shot, 1218, 108, 1244, 120),
              right = MeanOfUnits(play->shot, 1264, 108, 1290, 120);
    if (shaded) {
      EXPECT_GT(left.g, right.g + 30) << "cooling down: " << Describe(left) << " beside " << Describe(right);
    } else {
      EXPECT_LT(std::abs(left.g - right.g), 15) << "ready: " << Describe(left) << " beside " << Describe(right);
    }
  }

  // The knob, light gold, rests in the middle of the pad and goes up with the finger.
  for (const auto& [play, up] : {std::pair{&pressed, false}, std::pair{&held, true}}) {
    const Rgb middle = MeanOfUnits(play->shot, 110, 100, 140, 130), top = MeanOfUnits(play->shot, 110, 155, 140, 180);
    const Rgb& knob = up ? top : middle;
    const Rgb& pad = up ? middle : top;
    EXPECT_GT(knob.r, pad.r + 40) << (up ? "held up: " : "at rest: ") << Describe(knob) << " over " << Describe(pad);
  }
}

/// A strike at the nearest boar floats its damage over it in yellow figures. The figures step on the UI's clock,
/// which is real time, so that run ends a few frames after the hit lands: in time on a slow machine too. And a
/// rider's plate rides on the steed: mounted where the player arrives, the player's bar stands higher than over it on
/// foot.
TEST(Sample, HitsFloatTheirDamageAndARidersPlateRidesWithIt) {
  const Play fight = PlayFor(610, "sample-overhead", "overhead.txt");
  const Play ride = PlayFor(480, "sample-ride", "ride.txt");
  for (const Play* play : {&fight, &ride}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }
  EXPECT_THAT(fight.told, HasSubstr("Wayfarer casts 1")) << fight.told;
  EXPECT_GT(HitFigures(fight.shot), 30u) << "the damage floats";
  EXPECT_GT(PlayerBarBetween(fight.shot, 0.53f, 0.57f), 20u) << "the player's bar, over its head";

  EXPECT_THAT(ride.told, HasSubstr("Wayfarer rides")) << ride.told;
  EXPECT_GT(PlayerBarBetween(ride.shot, 0.61f, 0.67f), 20u) << "the bar over the rider";
  EXPECT_EQ(PlayerBarBetween(ride.shot, 0.5f, 0.58f), 0u) << "no bar left at the height of a player on foot";
}

/// Whether a pixel that `one` accepts lies within `reach` pixels, across or up and down, of one that `other` accepts.
template <class One, class Other>
bool Touch(const Engine::Bitmap& picture, One one, Other other, int reach) {
  const auto at = [&](int x, int y) { return PixelAt(picture, x, y); };
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!one(at(x, y))) continue;
      for (int v = std::max(0, y - reach); v <= std::min(picture.height - 1, y + reach); ++v) {
        for (int u = std::max(0, x - reach); u <= std::min(picture.width - 1, x + reach); ++u) {
          if (other(at(u, v))) return true;
        }
      }
    }
  }
  return false;
}

/// The five seconds of the fight at close range, frame by frame: the player's red figures and the boar's yellow ones
/// in the box of the player's plate, or touching one another.
int FramesWithFiguresAndNoneOverThePlayersPlate(const TempFolder& player, const std::string& prefix) {
  // The yellow of a monster's wounds, and the red of a player's, with no more green in it than blue.
  const auto yellow = [](const Rgb& c) { return c.r > 200 && c.g > 150 && c.b < 60 && c.r - c.g < 90; };
  const auto red = [](const Rgb& c) {
    return c.r > 190 && c.g < 100 && c.b < 90 && c.r - c.g > 110 && std::abs(c.g - c.b) < 25;
  };
  const auto figure = [&](const Rgb& c) { return yellow(c) || red(c); };
  int withFigures = 0;
  for (int frame = 0; frame < 150; ++frame) {
    const std::string name = fmt::format("hit{:03}", frame);
    const Engine::Bitmap shot = Screenshot(player / (name + ".png"), prefix + name);
    EXPECT_GT(shot.width, 0) << name;
    if (shot.width == 0) return withFigures;
    if (HitFigures(shot) > 30) ++withFigures;
    EXPECT_LT(Count(shot, 0.46f, 0.53f, 0.535f, 0.6f, figure), 10) << name << ": figures over the player's plate";
    EXPECT_FALSE(Touch(shot, red, yellow, 3)) << name << ": a red figure touching a yellow one";
  }
  return withFigures;
}

/// The figures of a hit float clear of the player's own plate, and of each other. Fighting a boar that stands just
/// beyond the player, the figures of the player's wounds and of the boar's pop up over the two heads at almost twice
/// their size, and covered the player's name and bar; and the two of a blow and its answer, close in time, stood side
/// by side, the player's red 20 and the boar's yellow 25 reading as one number. Every frame of five seconds of the
/// fight is looked at, in a box around the player's plate above its head, in the middle of the picture, left of where
/// the boar's bar stands while its plate shows, and for red figures beside yellow ones.
TEST(Sample, HitFiguresFloatClearOfThePlayersPlate) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 660, "sample-hits-near", "hits_near.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  ASSERT_THAT(play.told, HasSubstr("Wayfarer casts 1")) << play.told;
  EXPECT_GT(FramesWithFiguresAndNoneOverThePlayersPlate(player, "sample-"), 20) << "frames with figures in them";
  // The player stands in front of the meadow's tall grass, whose blades are as green as the bar's face: a dark frame
  // keeps the bar apart from them, where without one the blades seemed to stand over it.
  const auto [dark, face] = PlayerBarFramedBelow(play.shot);
  ASSERT_GT(face, 5) << "the player's bar";
  EXPECT_GE(dark * 10, face * 8) << dark << " of " << face << " pixels under the bar's face dark";
}

/// The same fight with the camera low behind the player, looking along the ground: the boar beside the player, its
/// head lower than the player's, popped its yellow figures up over the player's name, which the figures keep clear
/// of now, starting above it.
TEST(Sample, HitFiguresOfABoarBesideThePlayerStartAboveThePlayersPlate) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 660, "sample-hits-low", "hits_near.txt", std::string(kNamed) + " 'camera$4,0'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  ASSERT_THAT(play.told, HasSubstr("Wayfarer casts 1")) << play.told;
  EXPECT_GT(FramesWithFiguresAndNoneOverThePlayersPlate(player, "sample-low-"), 20) << "frames with figures in them";
  EXPECT_GT(PlayerBarBetween(play.shot, 0.5f, 0.62f), 20u) << "the player's bar, over the player";
}

/// The figures of a hit read at night as well as by day. Drawn small, strokes a bit wide came out as a dull mix of
/// their face and their dark outline, and they faded out by their alpha: on the night's dark ground the last third of
/// their life showed only dark yellow. Every frame of the same fight at midnight is looked at, in the box where the
/// boar's figures float, for the bright yellow of the figures' face and the dark yellow of a dimmed one.
TEST(Sample, HitFiguresStayBrightAtNight) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 660, "sample-hits-night", "hits_near.txt", std::string(kNamed) + " 'hour$24'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  ASSERT_THAT(play.told, HasSubstr("Wayfarer casts 1")) << play.told;
  const auto bright = [](const Rgb& c) { return c.r > 200 && c.g > 150 && c.b < 100 && c.r - c.g < 90; };
  const auto dim = [](const Rgb& c) {
    return c.r > 70 && c.r < 195 && c.g > 0.6 * c.r && c.g < 1.05 * c.r && c.b < 0.45 * c.g;
  };
  int allBright = 0, allDim = 0, withFigures = 0;
  for (int frame = 0; frame < 150; ++frame) {
    const std::string name = fmt::format("hit{:03}", frame);
    const Engine::Bitmap shot = Screenshot(player / (name + ".png"), "sample-night-" + name);
    ASSERT_GT(shot.width, 0) << name;
    const int lit = Count(shot, 0.38f, 0.58f, 0.64f, 0.86f, bright),
              dull = Count(shot, 0.38f, 0.58f, 0.64f, 0.86f, dim);
    allBright += lit;
    allDim += dull;
    if (lit > 30) ++withFigures;
    if (dull > 40) {
      EXPECT_GT(lit * 4, dull) << name << ": figures that show only dimmed";
    }
  }
  EXPECT_GT(withFigures, 20) << "frames with figures in them";
  EXPECT_GT(allBright, allDim * 1.4) << "bright " << allBright << ", dimmed " << allDim;
}

/// The meadow's story asked for from the saddle: the rider sits through it and after it, and the camera that it brings
/// back behind the rider is where the follow camera wants it. The story's "talk" left the rider standing upright on
/// the seat until the next walk, the bar over the rider's head standing higher with it; and the camera came back at a
/// walker's height and jumped up by a quarter of a metre as the follow camera took it over.
TEST(Sample, ARiderSitsThroughAStoryAndTheCameraComesBackToWhereItFollows) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 720, "sample-ride-story", "ride_story.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  EXPECT_THAT(play.told, HasSubstr("Wayfarer rides")) << play.told;
  EXPECT_THAT(play.run.output, HasSubstr("StoryStop\tintro"));
  // Seated, the bar stands about 0.61 of the way up; over a rider standing on the seat, about 0.69.
  EXPECT_GT(PlayerBarBetween(play.shot, 0.58f, 0.65f), 20u) << "the bar over the seated rider";
  EXPECT_EQ(PlayerBarBetween(play.shot, 0.66f, 0.72f), 0u) << "the bar over a rider standing on the seat";

  // The camera moved 0.27 m in the frame in which the follow camera took it over, where it comes to rest now.
  constexpr std::string_view kTurned = "Camera turned to follow, moving ";
  const std::vector<std::string> turned = LinesStarting(play.run.output, kTurned);
  ASSERT_EQ(turned.size(), 1u) << play.run.output;
  const std::string& line = turned.front();
  EXPECT_LT(Text::Parse<double>(line.substr(kTurned.size(), line.size() - kTurned.size() - 2)), 0.05) << line;
}

/// A skill from the saddle is refused, and the steed stays under its rider: a rider who strikes stands on the ground
/// while the steed hides, and getting down hides it too, so a whirl that got the player down first showed the rider
/// hanging seated over no steed, and then no steed at all. The server hears the player mount and nothing more, the
/// line at the top says how to get down, and 0.45 s and 0.9 s after the key the steed's gold saddle cloth is seen
/// under the rider, whose bar stands at a rider's height.
TEST(Sample, AWhirlFromTheSaddleIsRefusedAndTheSteedStaysSeen) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 525, "sample-whirl", "whirl.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  EXPECT_THAT(play.told, HasSubstr("Wayfarer rides")) << play.told;
  EXPECT_THAT(play.told, Not(HasSubstr("Wayfarer is on foot"))) << play.told;
  EXPECT_THAT(play.told, Not(HasSubstr("Wayfarer casts"))) << play.told;

  const auto saddle = [](const Rgb& c) { return c.r > 170 && c.g > 120 && c.g < 190 && c.b < 90 && c.r > c.g + 30; };
  for (const std::string name : {"down", "whirl"}) {
    const Engine::Bitmap picture = Screenshot(player / (name + ".png"), "sample-whirl-" + name);
    ASSERT_GT(picture.width, 0) << play.run.output;
    EXPECT_GT(Count(picture, 0.44f, 0.25f, 0.56f, 0.45f, saddle), 40) << name << ": the steed's saddle cloth";
    // Whirl was not cast, so its button shows no cooldown.
    const Rgb whirl = MeanOfUnits(picture, 1214, 36, 1294, 50);
    EXPECT_LT(Distance(whirl, {38, 153, 115}), 40) << name << ": the Whirl button is " << Describe(whirl);
    EXPECT_GT(PlayerBarBetween(picture, 0.61f, 0.67f), 20u) << name << ": the bar over the rider";
  }
}

/// A skill asked for while another is cast waits for it: Whirl, pressed 0.6 s after Fireball, whose cast takes 0.8 s
/// and takes no other skill meanwhile, went nowhere, and only a second press cast it. Now it follows the fireball, and
/// its button shows its cooldown.
TEST(Sample, ASkillPressedWhileAnotherIsCastFollowsIt) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 540, "sample-whirl-after-fireball", "whirl_after_fireball.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  const size_t fireball = play.told.find("Wayfarer casts 2");
  ASSERT_NE(fireball, std::string::npos) << play.told;
  EXPECT_NE(play.told.find("Wayfarer casts 3", fireball), std::string::npos) << play.told;
  const Engine::Bitmap picture = Screenshot(player / "whirl.png", "sample-whirl-after-fireball");
  ASSERT_GT(picture.width, 0) << play.run.output;
  const Rgb whirl = MeanOfUnits(picture, 1214, 36, 1294, 50);
  EXPECT_GT(Distance(whirl, {38, 153, 115}), 40) << "the Whirl button, cooling down: " << Describe(whirl);
}

/// The lab's windows, by real pointer and key input on a phone whose margins are 60 points left and right: events
/// that bubble and stop, a button, tabs with a veto, text fields, a scratch card, tweens, a menu and a ring of slots,
/// two windows whose order changes, and three screen sizes.
TEST(Sample, TheLabsWidgetsAnswerRealInputAndItsWindowsFollowTheScreensSize) {
  const Play lab = PlayFor(1420, "sample-lab", "lab.txt", "'screens$lab' 'deviceModel$Lab Phone' 'notch$80'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(lab)) << "nor when a window closes mid-tween";
  const std::string& told = lab.run.output;
  using Lines = std::vector<std::string>;

  // Each line: the kind, the widget whose listener hears it, the widget where it started. The box stops what comes
  // from the pad, so the frame hears only its own click and those of widgets outside the box, and the name field's
  // focus but not the password field's, which that field stops. The release that ends the long press is a click too,
  // told once the double-click time is over.
  EXPECT_EQ(LinesStarting(told, "Lab\tevent"),
            (Lines{"Lab\tevent\tClick\tPad\tPad", "Lab\tevent\tClick\tBox\tPad", "Lab\tevent\tDouble\tPad\tPad",
                   "Lab\tevent\tDouble\tBox\tPad", "Lab\tevent\tLongPress\tPad\tPad", "Lab\tevent\tLongPress\tBox\tPad",
                   "Lab\tevent\tClick\tPad\tPad", "Lab\tevent\tClick\tBox\tPad", "Lab\tevent\tClick\tBox\tBox",
                   "Lab\tevent\tClick\tFrame\tFrame", "Lab\tevent\tClick\tFrame\tPress", "Lab\tevent\tClick\tFrame\tB",
                   "Lab\tevent\tClick\tFrame\tC", "Lab\tevent\tClick\tFrame\tA", "Lab\tevent\tClick\tFrame\tName",
                   "Lab\tevent\tfocus\tgot\tFrame\tName", "Lab\tevent\tfocus\tlost\tFrame\tName",
                   "Lab\tevent\tClick\tFrame\tSecret", "Lab\tevent\tClick\tFrame\tFrame"}))
      << told;
  // Held, the button shrinks and shows its pressed mark; let go outside, it does not click; clicked, it does.
  EXPECT_EQ(LinesStarting(told, "Lab\tbutton"),
            (Lines{"Lab\tbutton\tdown\t0.95\tdown", "Lab\tbutton\tdown\t0.95\tdown", "Lab\tbutton\tclick\tnone"}))
      << told;
  // One tab is on at a time, and C, which the group refuses, never is.
  EXPECT_EQ(LinesStarting(told, "Lab\ttabs"), (Lines{"Lab\ttabs\tA\tA", "Lab\ttabs\tB\tB", "Lab\ttabs\tA\tA"})) << told;
  // A click starts each edit; the name is typed through an input method, the password shows as stars; each field
  // gains and loses the keyboard once.
  EXPECT_EQ(LinesStarting(told, "Lab\ttyped"), (Lines{"Lab\ttyped\tName\t旅人\t旅人", "Lab\ttyped\tSecret\tabc\t***"}))
      << told;
  EXPECT_EQ(LinesStarting(told, "Lab\tfocus"), (Lines{"Lab\tfocus\tName\tgot", "Lab\tfocus\tName\tlost",
                                                      "Lab\tfocus\tSecret\tgot", "Lab\tfocus\tSecret\tlost"}))
      << told;
  const Lines card = LinesStarting(told, "Lab\tcard");
  ASSERT_EQ(card.size(), 1u) << told;
  EXPECT_THAT(card[0], testing::StartsWith("Lab\tcard\tcomplete\ttrue\t"));
  // The second run is closed while it slides; its tweens run on over the window that is gone and end as usual.
  EXPECT_EQ(LinesStarting(told, "Lab\ttween"),
            (Lines{"Lab\ttween\tstart\t1", "Lab\ttween\tslide 1\tend", "Lab\ttween\tfade 1\tend",
                   "Lab\ttween\tbounce 1\tend", "Lab\ttween\tstart\t2", "Lab\ttween\tslide 2\tend",
                   "Lab\ttween\tfade 2\tend", "Lab\ttween\tbounce 2\tend"}))
      << told;
  EXPECT_LT(told.find("Lab\ttween\tstart\t2"), told.find("Screen closed\tlab-slide")) << told;
  EXPECT_LT(told.find("Screen closed\tlab-slide"), told.find("Lab\ttween\tslide 2\tend")) << told;
  // Items, entries (whole lines of three) and size; slots and where the second stands on the ring.
  EXPECT_EQ(LinesStarting(told, "Lab\tmenu"), (Lines{"Lab\tmenu\t2\t3\t180x40", "Lab\tmenu\t7\t9\t180x120"})) << told;
  EXPECT_EQ(LinesStarting(told, "Lab\tslots"), (Lines{"Lab\tslots\t3\t-35,61", "Lab\tslots\t6\t35,61"})) << told;
  // The overlap reaches the upper window until the lower one is brought to the top.
  EXPECT_EQ(LinesStarting(told, "Lab\torder"),
            (Lines{"Lab\torder\thit\tlab-high", "Lab\torder\thit\tlab-low", "Lab\torder\thit\tlab-low"}))
      << told;
  // One size change each, with the root canvas's width in points: matched to the height on the wide screens, to the
  // width on the 4:3 one.
  EXPECT_EQ(LinesStarting(told, "Lab\tsize"),
            (Lines{"Lab\tsize\t1600\t900\t1333", "Lab\tsize\t2400\t1080\t1667", "Lab\tsize\t1024\t768\t1334"}))
      << told;

  // The SDK's reply reaches the script as the platform wrote it, on a later frame than the call; the call made in
  // local mode has none.
  EXPECT_EQ(LinesStarting(told, "Lab\tsdk"),
            (Lines{"Lab\tsdk\tcalled", "Lab\tsdk\treply\t{\"msg\":{},\"requestId\":\"lab-1\"}\tlater"}))
      << told;
  // Each press of the back key calls back once, with the game's time held still as with it running.
  EXPECT_EQ(LinesStarting(told, "Lab\tquit"), (Lines{"Lab\tquit\t1\t0", "Lab\tquit\t2\t1"})) << told;
  // The notch's 80 of 1024 pixels push the square 40 points of its half-size canvas to the right; turned, to the left.
  EXPECT_EQ(LinesStarting(told, "Lab\tnotch"), (Lines{"Lab\tnotch\t40", "Lab\tnotch\t-40"})) << told;

  // The last picture is 1024 x 768, where a point is 1024 / 1334 of a pixel. Boxes in points from the screen's centre.
  ASSERT_EQ(lab.shot.width, 1024) << "the last size";
  const float scale = 1024.f / 1334.f;
  const auto at = [&](float left, float bottom, float right, float top) {
    return Mean(lab.shot, (512 + left * scale) / 1024, (384 + bottom * scale) / 768, (512 + right * scale) / 1024,
                (384 + top * scale) / 768);
  };
  // The margins inset the windows but not the overhead canvas: its strip stands at the screen's edge, and the lab's
  // frame begins 60 points in.
  const float edge = -667;
  const Rgb strip = at(edge + 2, -50, edge + 18, 50), frame = at(edge + 64, -250, edge + 90, -150);
  EXPECT_TRUE(strip.r > 200 && strip.b > 200 && strip.g < 60) << "the overhead strip: " << Describe(strip);
  EXPECT_LT(Distance(frame, {31, 41, 61}), 12) << "the lab's frame: " << Describe(frame);
  EXPECT_GT(Distance(at(edge + 24, -250, edge + 54, -150), frame), 12) << "left of the frame";
  // The stroke over the card's upper left revealed the picture's red quarter there, the right way round; the rest of
  // the card is still covered.
  const Rgb red = at(-100, 234, -50, 246), right = at(50, 234, 100, 246), below = at(-100, 100, -50, 150);
  EXPECT_TRUE(red.r > 180 && red.g < 90 && red.b < 90) << "the revealed quarter: " << Describe(red);
  for (const Rgb& covered : {right, below}) EXPECT_LT(Distance(covered, {140, 140, 148}), 12) << Describe(covered);
  // The lower window, brought to the top, covers the upper one where they overlap.
  const Rgb overlap = at(350, -120, 410, -60);
  EXPECT_TRUE(overlap.b > overlap.g + 60 && overlap.r > overlap.g + 30) << "the lower window: " << Describe(overlap);
  // The grown menu has a third line of items, and no fourth.
  const Rgb third = at(-150, -220, -110, -190), fourth = at(-150, -260, -110, -230);
  EXPECT_GT(third.g, third.r + 60) << "the menu's third line: " << Describe(third);
  EXPECT_LT(Distance(fourth, {38, 51, 38}), 12) << "below it, the menu's ground: " << Describe(fourth);
  // The sliding window, opened again, stands in full where it belongs.
  const Rgb slide = at(400, 230, 500, 270);
  EXPECT_TRUE(slide.g > slide.r + 80 && slide.b > slide.r + 80) << "the sliding window: " << Describe(slide);
  // The square, 80 pixels wide, stands 80 pixels left of the screen's middle: nothing of it is left there.
  const auto cyan = [](const Rgb& c) { return c.r < 80 && c.g > 180 && c.b > 180; };
  const Rgb square = Mean(lab.shot, 400.f / 1024, 30.f / 768, 460.f / 1024, 70.f / 768),
            middle = Mean(lab.shot, 480.f / 1024, 30.f / 768, 540.f / 1024, 70.f / 768);
  EXPECT_TRUE(cyan(square)) << "the square: " << Describe(square);
  EXPECT_FALSE(cyan(middle)) << "where it stood before the turn: " << Describe(middle);
}

/// A first run: the tutorial lets only its button be clicked and ends on it; the settings are changed with a toggle,
/// the tabs and a drag of the volume slider; the notice board shows its coloured lines and scrolls; Escape closes it,
/// and then its question is answered no, then yes, which quits. The next start shows no tutorial and the settings as
/// they were left.
TEST(Sample, TheSettingsAreKeptTheNoticeScrollsAndEscapeAsksBeforeQuitting) {
  const TempFolder player;
  const Play first = PlayIn(player, 700, "sample-panels", "panels.txt");
  const Play again = PlayIn(player, 430, "sample-panels-again", "panels_again.txt");
  for (const Play* play : {&first, &again}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
  }

  const std::string& told = first.run.output;
  EXPECT_THAT(first.told, Not(HasSubstr("casts"))) << "the tutorial's mask takes the click: " << first.told;
  EXPECT_THAT(first.told, HasSubstr("Wayfarer leaves")) << first.told;
  std::vector<size_t> order;
  for (const char* line :
       {"Tutorial points at\t", "Tutorial done", "Screen opened\tsettings", "Setting\tvolume\t0.30", "Notice shown",
        "Screen closed\tnotice", "Answered\tQuit the game?\tno", "Answered\tQuit the game?\tyes", "Quitting"}) {
    order.push_back(told.find(line));
    EXPECT_NE(order.back(), std::string::npos) << line << " in " << told;
  }
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << told;
  EXPECT_THAT(told, Not(HasSubstr("is not support"))) << "the board's styles are all understood";
  for (const char* line : {"Setting\tnames\t0", "Setting\tmute\t1"}) EXPECT_THAT(told, HasSubstr(line));
  // The tab that is on refuses the second click: no tab is switched off, and the sound tab came on once.
  EXPECT_THAT(told, Not(HasSubstr("Settings tab\tnone"))) << told;
  const size_t sound = told.find("Settings tab\tSound");
  ASSERT_NE(sound, std::string::npos) << told;
  EXPECT_EQ(told.find("Settings tab\tSound", sound + 1), std::string::npos) << told;

  // The board, below its title: the coloured headings of the events and the lines that follow, but no longer the
  // golden greeting at its top, which the wheel has scrolled away.
  const Engine::Bitmap board = Screenshot(player / "board.png", "sample-panels-board");
  ASSERT_GT(board.width, 0);
  const auto count = [&](auto is) { return Count(board, 0.23f, 0.18f, 0.77f, 0.74f, is); };
  EXPECT_GT(count([](const Rgb& c) { return c.r > 180 && c.g < 140 && c.b < 130; }), 40) << "the red event";
  EXPECT_GT(count([](const Rgb& c) { return c.g > 170 && c.r < 170 && c.b < 140; }), 40) << "the green event";
  EXPECT_GT(count([](const Rgb& c) { return c.b > 200 && c.g > 160 && c.r < 160; }), 40) << "the blue heading";
  EXPECT_LT(count([](const Rgb& c) { return c.r > 200 && c.g > 160 && c.b < 90; }), 10) << "the greeting is gone";

  EXPECT_THAT(again.run.output, Not(HasSubstr("Tutorial"))) << again.run.output;
  EXPECT_THAT(first.run.output, HasSubstr("Sound\t1.00\ton"));
  EXPECT_THAT(again.run.output, HasSubstr("Sound\t0.30\tmuted")) << "the game's sound as it was left";
  EXPECT_THAT(again.run.output, HasSubstr("Screen opened\tsettings"));
  // The sound tab as it was left: the golden filling of the slider up to 30 % and dark after it, the mute box checked.
  const Rgb filled = Mean(again.shot, 0.3925f, 0.412f, 0.4325f, 0.422f),
            empty = Mean(again.shot, 0.5125f, 0.412f, 0.5925f, 0.422f);
  EXPECT_GT(filled.r, 200) << "filled: " << Describe(filled);
  EXPECT_LT(filled.b, 120) << "filled: " << Describe(filled);
  EXPECT_LT(std::max({empty.r, empty.g, empty.b}), 60) << "beyond the value: " << Describe(empty);
  const Rgb check = Mean(again.shot, 0.2975f, 0.498f, 0.3055f, 0.508f);
  EXPECT_GT(check.r, 180) << "the mute box's check: " << Describe(check);
  // The window opens in the room that the HUD leaves it, clear of Ride below its right corner, which stays.
  const Rgb ride = MeanOfUnits(again.shot, 1090, 180, 1130, 188), fly = MeanOfUnits(again.shot, 1160, 180, 1290, 188);
  EXPECT_LT(Distance(ride, fly), 40) << "Ride is hidden, " << Describe(ride) << " beside Fly's " << Describe(fly);
}

/// A question waits for its answer with the world's keys held: D under the quit question walks nowhere and T starts no
/// story, Escape answers no, and T then starts the meadow's story. Asked over that story, the question holds it still,
/// its camera and its lines, until no lets it go on from where it stood to its end.
TEST(Sample, AQuestionHoldsTheKeysAndTheStoryUnderItAndEscapeAnswersNo) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play keys = PlayIn(player, 470, "sample-question-keys", "quit_keys.txt");
  const TempFolder watcher;
  PastTheTutorial(watcher);
  const Play story = PlayIn(watcher, 800, "sample-question-story", "story_quit.txt");
  for (const Play* play : {&keys, &story}) {
    ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(*play));
    EXPECT_THAT(play->run.output, HasSubstr("Answered\tQuit the game?\tno"));
  }
  EXPECT_LE(SaidAfter(keys.told, "enters scene 1", "Wayfarer walks to"), 1u)
      << "a walk beyond the story's own, which comes as T's story starts: " << keys.told;
  EXPECT_GT(SecondsAt(keys.run.output, "StoryStart\tintro\t"), 14.9) << "the story came from the T under the question";

  const Engine::Bitmap asked = Screenshot(watcher / "asked.png", "sample-question-asked");
  const Engine::Bitmap held = Screenshot(watcher / "held.png", "sample-question-held");
  ASSERT_GT(asked.width, 0);
  ASSERT_EQ(held.width, asked.width);
  EXPECT_LT(Difference(asked, held, 0, 0, 1, 1), 2) << "the story's camera flew on under the question";
  EXPECT_THAT(story.run.output, HasSubstr("Dialogue\tThen I will see to it."));
  EXPECT_THAT(story.run.output, HasSubstr("StoryStop\tintro"));
}

/// A first run's loading screen says the scene loader's stages in the game's words, with the loader's figures. The
/// settings and the quit question open at once the first time their keys ask, with their skins: their bundles were
/// loaded behind the lesson, so that nothing waits for them with an empty screen, where a second key press would
/// close them unseen.
TEST(Sample, TheFirstLoadingScreenSpeaksTheGamesWordsAndTheFirstWindowsOpenAtOnce) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play play = PlayIn(player, 540, "sample-first-windows", "first_windows.txt");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(play));
  const std::string& told = play.run.output;
  EXPECT_THAT(told, HasSubstr("Loading says\tDownloading the scene: 100%"));
  EXPECT_THAT(told, HasSubstr("Loading says\tLoading the scene\t"));
  for (const std::string& line : LinesStarting(told, "Loading says\t")) {
    EXPECT_TRUE(std::ranges::all_of(line, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) << line;
  }
  // The keys are read in the frame of 12 s and 15 s. A window shows from the frame after its panel was made, a popup
  // in the same frame; the log tells the time to a tenth of a second.
  EXPECT_LT(SecondsAt(told, "Screen opened\tsettings\t") - 12, 0.15) << told;
  EXPECT_LT(SecondsAt(told, "Screen opened\tmsgbox\t") - 15, 0.05) << told;
  EXPECT_THAT(told, HasSubstr("Answered\tQuit the game?\tno"));

  const Engine::Bitmap loading = Screenshot(player / "loading.png", "sample-first-windows-loading");
  const Engine::Bitmap settings = Screenshot(player / "settings.png", "sample-first-windows-settings");
  const Engine::Bitmap question = Screenshot(player / "question.png", "sample-first-windows-question");
  ASSERT_GT(loading.width, 0);
  ASSERT_GT(settings.width, 0);
  ASSERT_GT(question.width, 0);
  // A fifth of a second after O the settings show whole: their golden game tab beside the dark sound tab.
  const Rgb game = Mean(settings, 0.2825f, 0.61f, 0.3325f, 0.65f),
            sound = Mean(settings, 0.5125f, 0.61f, 0.5625f, 0.65f);
  EXPECT_GT(game.r, sound.r + 80) << "the game tab: " << Describe(game) << ", the sound tab: " << Describe(sound);
}

/// The settings held on their game tab by the game argument that asks for it: the script's veto refuses the sound tab's
/// click, and the game page stays in view.
TEST(Sample, TheSettingsTabsObeyTheirScriptsVeto) {
  const Play held =
      PlayFor(450, "sample-settings-held", "settings_held.txt", std::string(kNamed) + " 'settings$only=Game'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(held));
  const std::string& told = held.run.output;
  EXPECT_EQ(LinesStarting(told, "Settings tab"),
            (std::vector<std::string>{"Settings tab\tGame", "Settings tab refused\tSound"}))
      << told;
  // The game tab is the golden one, beside the dark sound tab, and its page shows the names' checked box.
  const Rgb game = Mean(held.shot, 0.2825f, 0.61f, 0.3325f, 0.65f),
            sound = Mean(held.shot, 0.5125f, 0.61f, 0.5625f, 0.65f);
  EXPECT_GT(game.r, sound.r + 80) << "the game tab: " << Describe(game) << ", the sound tab: " << Describe(sound);
  const Rgb check = Mean(held.shot, 0.2975f, 0.412f, 0.3055f, 0.422f);
  EXPECT_GT(check.r, 180) << "the names' check: " << Describe(check);
}

/// The gallery's three windows, by real pointer input: the top one drags by its strip and not by its body, takes a
/// click where it covers the middle one and hides, and then the same spot reaches the middle one; the bottom one's
/// sparks draw over it and under the middle one. Beside them an authored animation asset plays, a square turns and
/// swells from its tweens' stored settings, a strip whose first load fails comes when opened again and again after its
/// bundle was freed, and a drag across the model view on the left turns the hero in it.
TEST(Sample, TheGallerysWindowsStackDragAndHideAndItsPicturesAreSlicedTiledFilledGreyMaskedWrappedAndAnimated) {
  const TempFolder player;
  PastTheTutorial(player);
  const Play gallery = PlayIn(player, 700, "sample-gallery", "gallery.txt", "'screens$gallery'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(gallery));
  const Engine::Bitmap beforeTheTurn = Screenshot(player / "model-before.png", "sample-gallery-model-before");
  ASSERT_GT(beforeTheTurn.width, 0);

  // The body's drag left the window where it was, the strip's moved it 120 points left; each click reached one window.
  const std::string& told = gallery.run.output;
  EXPECT_EQ(LinesStarting(told, "Gallery hit"),
            (std::vector<std::string>{"Gallery hit\tgallery-top\t80 -100", "Gallery hit\tgallery-middle\t0 -20"}))
      << told;
  EXPECT_LT(told.find("Gallery hid\tgallery-top"), told.find("Gallery hit\tgallery-middle")) << told;
  // The hiding starts the fire's sheet animation: two passes, then its end, told once.
  EXPECT_EQ(LinesStarting(told, "Gallery fire"),
            (std::vector<std::string>{"Gallery fire\tpass", "Gallery fire\tpass", "Gallery fire\tcomplete"}))
      << told;

  // Boxes in points of the 1334 x 750 canvas, from the bottom left.
  const auto at = [&](float left, float bottom, float right, float top) {
    return Mean(gallery.shot, left / 1334, bottom / 750, right / 1334, top / 750);
  };
  const Rgb red = at(220, 540, 300, 590), green = at(800, 460, 900, 510);
  EXPECT_GT(red.r, red.g + 100) << "the bottom window: " << Describe(red);
  EXPECT_GT(green.g, green.r + 60) << "the middle window: " << Describe(green);
  // Where the top window stood, the middle one shows, and past its edge the world: nothing of the hidden one is left.
  EXPECT_LT(Distance(at(740, 280, 780, 320), green), 12) << Describe(at(740, 280, 780, 320));
  const Rgb past = at(940, 120, 990, 170);
  EXPECT_FALSE(past.b > past.r + 60 && past.b > past.g) << "the hidden window's blue: " << Describe(past);
  // The sparks brighten the red on their way, and vanish under the green.
  const Rgb sparks = at(320, 455, 400, 495);
  EXPECT_GT(sparks.g, red.g + 15) << "sparks over the bottom window: " << Describe(sparks);
  EXPECT_LT(Distance(at(440, 455, 520, 495), green), 12)
      << "nothing over the middle one: " << Describe(at(440, 455, 520, 495));

  // The tiled checks change from tile to tile, where the sliced frame behind them is flat.
  EXPECT_GT(Sharpness(gallery.shot, 1052.f / 1334, 620.f / 750, 1300.f / 1334, 676.f / 750), 12);
  EXPECT_LT(Sharpness(gallery.shot, 1052.f / 1334, 250.f / 750, 1300.f / 1334, 290.f / 750), 3);
  // Seven tenths of a round fill: its blue button, less a wedge on the lower right.
  const Rgb filled = at(1065, 560, 1095, 590), cut = at(1130, 495, 1160, 525);
  EXPECT_GT(filled.b, filled.r + 60) << "the filled part: " << Describe(filled);
  EXPECT_GT(Distance(filled, cut), 60) << "the cut wedge: " << Describe(cut);
  // A bronze sword drawn grey, and a bronze axe that the mask cuts at its edge.
  const Rgb grey = at(1195, 525, 1235, 565);
  EXPECT_LT(std::max({grey.r, grey.g, grey.b}) - std::min({grey.r, grey.g, grey.b}), 12) << Describe(grey);
  const Rgb axe = at(1275, 520, 1300, 570), clipped = at(1312, 520, 1320, 570);
  EXPECT_GT(axe.r, axe.b + 30) << "the axe: " << Describe(axe);
  EXPECT_GT(clipped.b, clipped.r) << "past the mask: " << Describe(clipped);
  // The text's third line, which only a wrap brings there: white strokes between the outlines.
  int white = 0;
  for (int y = 385 * gallery.shot.height / 750; y < 406 * gallery.shot.height / 750; ++y) {
    for (int x = 1055 * gallery.shot.width / 1334; x < 1300 * gallery.shot.width / 1334; ++x) {
      const uint8_t* pixel = gallery.shot.pixels.data() + (static_cast<size_t>(y) * gallery.shot.width + x) * 4;
      white += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200;
    }
  }
  EXPECT_GT(white, 60) << "the wrapped text's third line";
  // The ended animation shows no frame: the panel's dark ground where the flame burnt.
  const Rgb burnt = at(1160, 230, 1200, 300);
  EXPECT_LT(std::max({burnt.r, burnt.g, burnt.b}), 70) << "where the flame was: " << Describe(burnt);
  // The ember's authored asset played its four frames twice, then rested on its first: a cyan glow, white at its heart.
  EXPECT_EQ(LinesStarting(told, "Gallery ember"),
            (std::vector<std::string>{"Gallery ember\tframe\t1", "Gallery ember\tframe\t2", "Gallery ember\tframe\t3",
                                      "Gallery ember\tframe\t0", "Gallery ember\tpass", "Gallery ember\tframe\t1",
                                      "Gallery ember\tframe\t2", "Gallery ember\tframe\t3", "Gallery ember\tframe\t-1",
                                      "Gallery ember\tpass", "Gallery ember\tend\t4"}))
      << told;
  // The strip whose first load failed: opened again it came, closed its bundle was freed, and it came once more.
  EXPECT_EQ(LinesStarting(told, "Gallery flaky"),
            (std::vector<std::string>{"Gallery flaky\tfailed", "Gallery flaky\topened\tfalse", "Gallery flaky\tbuilt",
                                      "Gallery flaky\topened\ttrue", "Gallery flaky\tfreed", "Gallery flaky\tbuilt",
                                      "Gallery flaky\topened\ttrue"}))
      << told;
  const Rgb flaky = at(600, 690, 740, 720);
  EXPECT_TRUE(flaky.b > flaky.g + 60 && flaky.r > flaky.g + 30) << "the strip: " << Describe(flaky);
  // The gold square's tweens, from their stored settings: a quarter turn a second, and there and back in size.
  const std::vector<std::string> star = LinesStarting(told, "Gallery star");
  ASSERT_EQ(star.size(), 1u) << told;
  const std::vector<std::string> figures = Text::Split(star[0], '\t');
  ASSERT_EQ(figures.size(), 4u) << star[0];
  EXPECT_NEAR(std::stoi(figures[1]), 450, 15) << "turned in five seconds";
  EXPECT_EQ(figures[2] + " " + figures[3], "1.00 1.50") << "its sizes";
  const int gold = Count(gallery.shot, 1050.f / 1334, 320.f / 750, 1110.f / 1334, 380.f / 750,
                         [](const Rgb& c) { return c.r > 200 && c.g > 150 && c.b < 90; });
  EXPECT_GT(gold, 100) << "the square's gold";
  const Rgb heart = at(1274, 262, 1286, 274), glow = at(1266, 254, 1294, 282);
  EXPECT_GT(std::min({heart.r, heart.g, heart.b}), 170) << "the ember's heart: " << Describe(heart);
  EXPECT_GT(glow.b, glow.r + 30) << "the ember's glow: " << Describe(glow);

  // On the left the hero stands in its own view, whose clear ground lets the window's dark frame show round it.
  EXPECT_EQ(LinesStarting(told, "Gallery model"), std::vector<std::string>{"Gallery model\thero"}) << told;
  const Rgb ground = at(30, 240, 50, 260), frame = {23, 36, 56};
  EXPECT_LT(Distance(ground, frame), 15) << "the view's clear ground: " << Describe(ground);
  const int hero = Count(gallery.shot, 30.f / 1334, 240.f / 750, 180.f / 1334, 510.f / 750,
                         [&](const Rgb& c) { return Distance(c, frame) > 50; });
  EXPECT_GT(hero, 400) << "the hero's pixels";
  // The drag turned the hero side on: the arms, which stood out on either side of its body, now hide behind it.
  const auto arms = [&](const Engine::Bitmap& shot) {
    int count = 0;
    for (float left : {55.f, 130.f}) {
      count += Count(shot, left / 1334, 240.f / 750, (left + 25) / 1334, 510.f / 750,
                     [&](const Rgb& c) { return Distance(c, frame) > 50; });
    }
    return count;
  };
  EXPECT_GT(arms(beforeTheTurn), 40) << "the arms before the drag";
  EXPECT_LT(arms(gallery.shot), arms(beforeTheTurn) / 2) << "the arms after it";
}

/// The gallery's second page: icons that show a stand-in while they load and a broken skin when they cannot, two grey
/// icons on one material, gold that rolls to its sum, a pointer that changes while pressed, and a column of a thousand
/// buttons that a fling starting on a button scrolls, gliding on, without clicking it, beside a sideways strip; jumps
/// in both lists; and a film that plays upright with its sound, over and over.
TEST(Sample, TheGallerysSecondPageLoadsIconsRollsGoldChangesThePointerScrollsAndJumpsListsAndPlaysAFilm) {
  const Play more =
      PlayFor(1000, "sample-gallery-more", "gallery-more.txt", std::string(kNamed) + " 'screens$gallery-more'");
  ASSERT_NO_FATAL_FAILURE(ExpectEndedWellWithAPicture(more));

  const std::string& told = more.run.output;
  const std::string wait = "Gallery icon\twaits\tui/panel/gallery-more/wait.png";
  EXPECT_EQ(LinesStarting(told, "Gallery icon"),
            (std::vector<std::string>{wait, wait, "Gallery icon\tbroken\tui/panel/gallery-more/broken.png",
                                      "Gallery icon\tloaded\tui/bag/icon/bronze_bow/bronze_bow.png"}))
      << told;
  EXPECT_EQ(LinesStarting(told, "Gallery grey"), std::vector<std::string>{"Gallery grey\ttrue"}) << told;
  EXPECT_EQ(LinesStarting(told, "Gallery gold"), (std::vector<std::string>{"Gallery gold\t0", "Gallery gold\t12345"}))
      << told;
  // White while released, gold while held: through the fling and each of the five clicks.
  std::vector<std::string> pointer = {"Gallery cursor\tpointer"};
  for (int press = 0; press < 6; ++press) pointer.insert(pointer.end(), {pointer[0] + "_down", pointer[0]});
  EXPECT_EQ(LinesStarting(told, "Gallery cursor"), pointer) << told;
  // The fling began on a button and clicked nothing; let go, the column glided on; the later click pressed a row.
  const std::vector<std::string> column = LinesStarting(told, "Gallery column");
  ASSERT_GE(column.size(), 2u) << told;
  const auto firstRow = [](const std::string& line) { return std::stoi(line.substr(line.rfind('\t') + 1)); };
  EXPECT_TRUE(column[0].starts_with("Gallery column\treleased")) << told;
  EXPECT_GT(firstRow(column[0]), 0) << told;
  EXPECT_GT(firstRow(column[1]), firstRow(column[0]) + 5) << "the glide: " << told;
  EXPECT_EQ(column.size(), 2u) << "a click is no fling: " << told;
  EXPECT_EQ(LinesStarting(told, "Gallery row").size(), 1u) << told;
  // Each jump leaves the item it brings into view first in its list, whichever way the list had to move.
  EXPECT_EQ(LinesStarting(told, "Gallery jump"),
            (std::vector<std::string>{"Gallery jump\tUp\t2", "Gallery jump\tDown\t499", "Gallery jump\tRight\t799",
                                      "Gallery jump\tLeft\t1"}))
      << told;

  // Boxes in points of the 1334 x 750 canvas, from the bottom left.
  const auto at = [&](float left, float bottom, float right, float top) {
    return Mean(more.shot, left / 1334, bottom / 750, right / 1334, top / 750);
  };
  const Rgb broken = at(200, 518, 234, 552), grey = at(290, 518, 324, 552);
  EXPECT_GT(broken.r, broken.g + 40) << "the broken skin: " << Describe(broken);
  EXPECT_LT(std::max({grey.r, grey.g, grey.b}) - std::min({grey.r, grey.g, grey.b}), 12) << Describe(grey);
  const int gold = Count(more.shot, 180.f / 1334, 395.f / 750, 350.f / 1334, 435.f / 750,
                         [](const Rgb& c) { return c.r > 200 && c.g > 150 && c.b < 80; });
  EXPECT_GT(gold, 60) << "the gold's figures";
  // The rows fill the column's window from edge to edge: blue buttons, with no blank row between them.
  const float left = 520.f / 1334, right = 740.f / 1334;
  for (float bottom = 110; bottom + 44 <= 600; bottom += 44) {
    const int blue =
        Count(more.shot, left, bottom / 750, right, (bottom + 44) / 750, [](const Rgb& c) { return c.b > c.r + 60; });
    const int all = Count(more.shot, left, bottom / 750, right, (bottom + 44) / 750, [](const Rgb&) { return true; });
    EXPECT_GT(blue, all / 2) << "rows from " << bottom;
  }
  // The film comes round again and again with its sound playing, and stands upright: red at the top left, green at
  // the bottom right, blue between.
  EXPECT_EQ(LinesStarting(told, "Gallery film\tprepared").size(), 1u) << told;
  const std::vector<std::string> loops = LinesStarting(told, "Gallery film\tloop");
  EXPECT_GE(loops.size(), 3u) << told;
  // Between two rounds its audio source has played one more round of the tone, 1.2 s, give or take a frame's mixing.
  std::vector<double> played;
  for (size_t i = 0; i < loops.size(); ++i) {
    const std::string round = fmt::format("Gallery film\tloop\t{}\ttrue\t", i + 1);
    ASSERT_TRUE(loops[i].starts_with(round)) << loops[i];
    played.push_back(Text::TryParse<double>(loops[i].substr(round.size())).value_or(0));
  }
  for (size_t i = 1; i < played.size(); ++i) EXPECT_NEAR(played[i] - played[i - 1], 1.2, 0.4) << told;
  const Rgb topLeft = at(920, 230, 1045, 295), bottomRight = at(1080, 135, 1205, 200),
            topRight = at(1080, 230, 1205, 295);
  EXPECT_GT(topLeft.r, topLeft.g + 150) << Describe(topLeft);
  EXPECT_GT(bottomRight.g, bottomRight.r + 150) << Describe(bottomRight);
  EXPECT_GT(topRight.b, topRight.r + 150) << Describe(topRight);

  // Half way down the thousand rows, the scrollbar's gold thumb stands half way down its track.
  double thumbs = 0, heights = 0;
  for (int y = 105 * more.shot.height / 750; y < 605 * more.shot.height / 750; ++y) {
    const int row = Count(more.shot, 770.f / 1334, float(y) / more.shot.height, 786.f / 1334,
                          float(y + 1) / more.shot.height, [](const Rgb& c) { return c.r > 150 && c.b < 120; });
    thumbs += row;
    heights += row * (y + 0.5) * 750 / more.shot.height;
  }
  ASSERT_GT(thumbs, 0) << "the scrollbar's thumb";
  EXPECT_NEAR(heights / thumbs, 355, 30) << "the thumb's height on the canvas";
}

/// Where each of `lines` first shows in `text`, in order; each one missing fails.
std::vector<size_t> Positions(const std::string& text, std::initializer_list<const char*> lines) {
  std::vector<size_t> found;
  for (const char* line : lines) {
    found.push_back(text.find(line));
    EXPECT_NE(found.back(), std::string::npos) << line << " in " << text;
  }
  return found;
}

/// A new player's whole first session, and the next one, from an empty data folder: a name typed on the login screen,
/// the tutorial's bag with an item dropped on a place, a fight with its damage floating, a chat line with a link
/// followed, the debug window, a setting changed, and the ruins' story heard out; then, logged in again, the lake,
/// the night, a ride up the road through the gate, the story skipped on that arrival, and a clean quit each time.
TEST(Sample, ANewPlayerUsesEveryScreenFightsHearsAndSkipsTheRuinsStoryAndQuits) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // Its long walks are timed for a release build: slowed fivefold, the ride misses the gate.
  GTEST_SKIP() << "timed for a release build";
#endif
  const TempFolder player;
  const Play first = PlayIn(player, 2700, "sample-e2e-end", "e2e.txt", "");
  const auto picture = [&](const std::string& name) {
    return Screenshot(player / (name + ".png"), fmt::format("sample-e2e-{}", name));
  };
  const Engine::Bitmap login = picture("login"), bag = picture("bag"), chat = picture("chat"), story = picture("story");
  size_t hitFigures = 0;
  for (int frame = 1; frame <= 10; ++frame) {
    hitFigures = std::max(hitFigures, HitFigures(picture(fmt::format("hit{}", frame))));
  }
  const Play again = PlayIn(player, 1500, "sample-e2e-again-end", "e2e_again.txt", "");
  const Engine::Bitmap lake = picture("lake"), night = picture("night");
  for (const Play* play : {&first, &again}) {
    ExpectEndedWell(*play);
    EXPECT_THAT(play->run.output, HasSubstr("Answered\tQuit the game?\tyes\nQuitting"));
  }
  for (const Engine::Bitmap* shot : {&login, &bag, &chat, &story, &lake, &night}) {
    ASSERT_GT(shot->width, 0) << first.run.output << again.run.output;
  }

  // What the server heard: the typed name, and nothing that the chat line's R and 1 would have done.
  const std::vector<size_t> told =
      Positions(first.told, {"旅人 logs in", "旅人 enters scene 1", "旅人 equips Iron Sword", "旅人 casts 1",
                             "旅人 slays Boar", "旅人 says hir1你好 <x> <m id=heart /> <m id=smile />",
                             "旅人 uses To the ruins", "旅人 enters scene 2", "旅人 leaves"});
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end())) << first.told;
  EXPECT_EQ(Count(first.told, "casts"), 4u) << first.told;
  EXPECT_THAT(first.told, Not(HasSubstr("rides"))) << first.told;
  EXPECT_GE(SaidAfter(first.told, "enters scene 2", "旅人 walks to"), 2u) << "a walk after the story: " << first.told;
  const std::vector<size_t> toldAgain = Positions(
      again.told, {"旅人 logs in", "旅人 rides", "旅人 uses To the ruins", "旅人 enters scene 2", "旅人 leaves"});
  EXPECT_TRUE(std::is_sorted(toldAgain.begin(), toldAgain.end())) << again.told;
  EXPECT_GE(SaidAfter(again.told, "enters scene 2", "旅人 walks to"), 2u) << "a walk after the skip: " << again.told;

  // What the client did, in order.
  const std::vector<size_t> done = Positions(
      first.run.output, {"Screen opened\tlogin", "Tutorial done", "Screen opened\tbag", "Bag: Iron Sword onto Weapon",
                         "Screen closed\tbag", "Screen opened\tchat", "Chat link\tnotice", "Screen opened\tnotice",
                         "Screen closed\tnotice", "Screen closed\tchat", "Debug window\ttrue", "Debug window\tfalse",
                         "Screen opened\tsettings", "Setting\tmute\t1", "StoryStart\truins", "Dialogue\tI am ready.",
                         "StoryStop\truins", "Quitting"});
  EXPECT_TRUE(std::is_sorted(done.begin(), done.end())) << first.run.output;
  EXPECT_EQ(Count(first.run.output, "Chat link\tnotice"), 1u);
  EXPECT_EQ(Count(first.run.output, "Screen opened\tchat"), 2u) << "the chat opened again with Enter";
  const std::vector<size_t> doneAgain =
      Positions(again.run.output,
                {"Screen opened\tlogin", "Hour\t24", "StoryStart\truins", "Skip view\ttrue", "StoryStop\truins"});
  EXPECT_TRUE(std::is_sorted(doneAgain.begin(), doneAgain.end())) << again.run.output;
  for (const char* line : {"Tutorial", "Dialogue"}) EXPECT_THAT(again.run.output, Not(HasSubstr(line)));

  ExpectTheLoginScreen(login);

  // Half way to the Weapon place, the dragged sword's purple ground under the pointer.
  const Rgb copy = Mean(bag, 0.49f, 0.68f, 0.51f, 0.72f);
  EXPECT_GT(copy.b, copy.g + 25) << "the dragged copy: " << Describe(copy);
  EXPECT_GT(copy.r, copy.g + 5) << "the dragged copy: " << Describe(copy);

  EXPECT_GT(hitFigures, 30u) << "the damage floats, in one of the frames after the hit";

  // The chat's dark history under its red heart and the link's gold second line.
  const Rgb history = Mean(chat, 0.234f, 0.396f, 0.391f, 0.416f), heart = Mean(chat, 0.191f, 0.511f, 0.199f, 0.522f);
  const Rgb link = Mean(chat, 0.047f, 0.667f, 0.312f, 0.678f);
  EXPECT_LT(std::max({history.r, history.g, history.b}), 40) << "the history: " << Describe(history);
  EXPECT_GT(heart.r, heart.g + 100) << "the heart: " << Describe(heart);
  EXPECT_GT(link.r, link.b + 30) << "the link's second line: " << Describe(link);

  // The story's dialogue box, dark blue over the ruins' road.
  const Rgb box = Mean(story, 0.3f, 0.06f, 0.7f, 0.09f);
  EXPECT_LT(std::max({box.r, box.g, box.b}), 50) << "the dialogue's box: " << Describe(box);
  EXPECT_GT(box.b, box.r) << "the dialogue's box: " << Describe(box);
  EXPECT_GT(Colours(story), 250u) << "the ruins behind it";

  // The lake mirrors the blue sky; at midnight the meadow is dark blue under the moon.
  const Rgb grass = Mean(lake, 0.1f, 0.05f, 0.3f, 0.2f), sky = Mean(lake, 0.33f, 0.45f, 0.4f, 0.52f);
  EXPECT_GT(grass.g, grass.b + 40) << "the shore: " << Describe(grass);
  EXPECT_GT(sky.b, sky.r + 20) << "the sky in the water: " << Describe(sky);
  const Rgb dark = Mean(night, 0.2f, 0.2f, 0.8f, 0.8f), moon = Mean(night, 0.49f, 0.87f, 0.51f, 0.91f);
  const Rgb heaven = Mean(night, 0.3f, 0.8f, 0.45f, 0.95f);
  EXPECT_LT(std::max({dark.r, dark.g, dark.b}), 60) << "night: " << Describe(dark);
  EXPECT_GT(dark.b, dark.r) << "the night fog is blue: " << Describe(dark);
  EXPECT_GT(moon.r, heaven.r + 100) << "the moon: " << Describe(moon) << " in " << Describe(heaven);
}

}  // namespace

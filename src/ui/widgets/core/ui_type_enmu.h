#pragma once

namespace UI {

/// The widget type codes; each concrete widget sets its own at construction. The name's spelling is the scripts'.
enum class UiTypeEnmu {
  none = 0,
  text = 1,
  rawimage = 2,
  image = 3,
  button = 4,
  toggle = 5,
  togglegroup = 6,
  scrollbar = 7,
  slider = 8,
  inputfield = 9,
  richtext = 10,
  fani = 11,
  camera = 12,
  canvas = 13,
  panel = 14,
  mlayer = 15,
  con = 16,
  graphiccon = 17,
  fscon = 18,
  fs9gcon = 19,
  maskcon = 20,
  rect = 21,
  menu = 22,
  scrollview = 23,
  list = 24,
  listItem = 25,
  drawer = 26,
  spritesdrawer = 27,
  numberdrawer = 28,
  renderdrawer = 29,
  drawergroup = 30,
  mmodelcon = 31,
  particlecon = 32,
  canvascon = 33,
  mrendercon = 34,
  paneltab = 35,
  floatcon = 36,
  videoplayer = 37,
  slot = 38,
  slotsgroup = 39,
  /// The number of codes, not a type.
  maxnum = 40,
};

}  // namespace UI

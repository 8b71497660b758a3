-- What the server can put into the world, by its number for it. A scale, if given, sizes the model up or down.
return {
  {name = "player", model = "hero"},
  {name = "elder", model = "elder"},
  {name = "boar", model = "boar"},
  {name = "chest", model = "chest"},
  {name = "gate", model = "gate"},
  {name = "warden", model = "warden", scale = 2.4},
}

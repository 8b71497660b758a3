-- By id. Text/skills.txt has how each one looks; `impact` is when its hit shows.
return {
  {name = "Slash", cooldown = 0.7, impact = 0.35, needsTarget = true},
  {name = "Fireball", cooldown = 2.5, impact = 0.8, needsTarget = true},
  {name = "Whirl", cooldown = 5, impact = 0.45},
  [101] = {name = "Gore", impact = 0.35},
}

-- The boss fixture's setting: the director calls the boss after a single kill.
function Awake(go)
  _G.KethraSettings = {killsForBoss = 1}
end

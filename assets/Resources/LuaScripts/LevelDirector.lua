-- Runs the level: keeps the shared state every Kethra script reads through _G.Kethra, updates
-- the score line, and after enough kills stops the spawners and calls the serpent.

local killsForBoss = 8
local objects
local score, lastText
local boss
local bossCalled = false

function Awake(go)
  objects = GameObjectManager.GetGameObjectManager()
  -- A fixture may ask for a shorter level before the director wakes.
  if _G.KethraSettings and _G.KethraSettings.killsForBoss then
    killsForBoss = _G.KethraSettings.killsForBoss
  end
  _G.KethraSettings = nil
  _G.Kethra = {kills = 0, lives = 3, shield = 3, bossPhase = false, bossDefeated = false, outcome = nil}
end

function Start()
  local scoreObject = objects:GetGameObjectByName("Score")
  score = scoreObject and scoreObject:GetTextRendererComponent()
  boss = objects:GetGameObjectByTag(Tag.new("Boss"), 49)
end

local function CallBoss()
  bossCalled = true
  Kethra.bossPhase = true
  if boss then boss:SetActive(true, true) end
end

function Update(go)
  if not bossCalled and Kethra.kills >= killsForBoss then CallBoss() end
  if score then
    local text = string.format("LIVES %d  SHIELD %d  KILLS %d", Kethra.lives, Kethra.shield, Kethra.kills)
    if text ~= lastText then
      score.message = text
      lastText = text
    end
  end
end

-- Runs the level: keeps the shared state every Kethra script reads through _G.Kethra, updates
-- the score line, and after enough kills stops the spawners, plays the serpent's exchange from
-- its Dialogue (a line at a time, for a while or until Z or A) and lets the serpent in.

local killsForBoss = 8
local secondsPerLine = 1.8
local objects
local score, lastText
local boss
local bossCalled = false
local lines, lineText
local shownLine = 0
local lineTimer = Timer.new()

function Awake(go)
  objects = GameObjectManager.GetGameObjectManager()
  local dialogue = go:GetDialogueComponent()
  lines = dialogue and dialogue.lines or {}
  lineTimer:SetTimerDuration(secondsPerLine)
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
  local lineObject = objects:GetGameObjectByName("Dialogue Line")
  lineText = lineObject and lineObject:GetTextRendererComponent()
end

local function ShowLine(index)
  shownLine = index
  local line = lines[index]
  if lineText then lineText.message.text = line and (string.upper(line.name) .. ": " .. line.line.text) or "" end
  lineTimer:Stop()
  if line then lineTimer:Start() end
end

-- Past the last line the exchange is over and the serpent comes.
local function NextLine()
  ShowLine(shownLine + 1)
  if shownLine > #lines and boss then boss:SetActive(true, true) end
end

local function CallBoss()
  bossCalled = true
  Kethra.bossPhase = true
  NextLine()
end

function Update(go)
  if not bossCalled and Kethra.kills >= killsForBoss then CallBoss() end
  if bossCalled and shownLine <= #lines then
    local skipped = IsKeyTriggered(KEY_Z) or IsButtonPressed(0, BUTTON_A)
    if skipped or lineTimer:GetStatus() == TimerStatus.Finish then NextLine() end
  end
  if score then
    local text = string.format("LIVES %d  SHIELD %d  KILLS %d", Kethra.lives, Kethra.shield, Kethra.kills)
    if text ~= lastText then
      score.message.text = text
      lastText = text
    end
  end
end

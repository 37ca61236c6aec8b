-- The result screen: says how the level ended and goes back to the menu on Z or A.

function Start()
  local text = GameObjectManager.GetGameObjectManager():GetGameObjectByName("Outcome"):GetTextRendererComponent()
  local outcome = _G.Kethra and _G.Kethra.outcome
  if outcome == "win" then
    text.message.text = "THE SERPENT FALLS"
  elseif outcome == "lose" then
    text.message.text = "THE SHIP IS LOST"
  else
    text.message.text = "KETHRA"
  end
end

function Update(go)
  if IsKeyTriggered(KEY_Z) or IsButtonPressed(0, BUTTON_A) then LoadScene(1) end
end

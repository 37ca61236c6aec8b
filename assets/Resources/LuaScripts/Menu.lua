-- The title menu: the UI manager moves the selection and marks a press; this starts the level
-- or quits when it sees one, in the LateUpdate of the very frame the press shows.

local play, quit

function Start()
  local objects = GameObjectManager.GetGameObjectManager()
  play = objects:GetGameObjectByName("Play"):GetButtonComponent()
  quit = objects:GetGameObjectByName("Quit"):GetButtonComponent()
end

function LateUpdate()
  if play:GetButtonState() == ButtonState.Pressed then
    LoadScene(2)
  elseif quit:GetButtonState() == ButtonState.Pressed then
    Quit()
  end
end

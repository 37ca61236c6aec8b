-- The far stars follow the ship by a small share of its position, so they move less than the
-- ship does; the layer's ParallaxBackground scrolls the texture against that move.

local share = 0.08
local transform, ship

function Awake(go)
  transform = go:GetTransform()
end

function FixedUpdate()
  if not ship then ship = GameObjectManager.GetGameObjectManager():GetGameObjectByName("Ship") end
  if not ship then return end
  local position = ship:GetTransform():GetPosition()
  transform:SetPosition(Vector2.new(position.x * share, position.y * share))
end

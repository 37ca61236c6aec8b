-- The ship's shield: absorbs enemy bullets while its charge lasts, then switches itself off
-- until the ship recharges it.

local objects
local owner

function Awake(go)
  objects = GameObjectManager.GetGameObjectManager()
  owner = go
end

function OnTriggerEnter(other)
  local object = other:GetGameObject()
  if not object or not object:GetActiveInHierarchy() or not object:CompareTag("EnemyBullet") then return end
  if Kethra.shield <= 0 then return end
  objects:Destroy(object)
  Kethra.shield = Kethra.shield - 1
  if Kethra.shield == 0 then owner:SetActive(false, true) end
end

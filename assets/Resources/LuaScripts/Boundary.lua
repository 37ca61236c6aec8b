-- The edges of the playfield: a bullet that reaches one is gone.

local objects

function Awake(go)
  objects = GameObjectManager.GetGameObjectManager()
end

function OnTriggerEnter(other)
  local object = other:GetGameObject()
  if object and (object:CompareTag("PlayerBullet") or object:CompareTag("EnemyBullet")) then objects:Destroy(object) end
end

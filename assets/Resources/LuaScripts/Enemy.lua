-- Every enemy kind: walks the waypoints toward the ship (its Pathfinding does), takes player
-- bolts until its hit points run out, and a shooter fires at the ship now and then.

local kinds = {
  Shooter = {hitPoints = 1, fireEvery = 2.5},
  ShieldBearer = {hitPoints = 3},
  Homer = {hitPoints = 1},
}

local objects, owner, transform, sprite
local hitPoints = 1
local fireTimer
local orb, explosion

function Awake(go)
  objects = GameObjectManager.GetGameObjectManager()
  owner = go
  transform = go:GetTransform()
  sprite = go:GetSpriteRendererComponent()
  local kind = kinds[go:GetName()] or kinds.Shooter
  hitPoints = kind.hitPoints
  local assets = AssetManager.GetAssetManager()
  orb = assets:GetPrefab("EnemyBullet.json")
  explosion = assets:GetAudioClip("explosion.ogg")
  if kind.fireEvery then
    fireTimer = Timer.new()
    fireTimer:SetTimerDuration(kind.fireEvery)
    fireTimer:Start()
  end
end

local function FireAtShip()
  local ship = objects:GetGameObjectByName("Ship")
  if not ship or not orb then return end
  local from = transform:GetPosition()
  local to = ship:GetTransform():GetPosition()
  local direction = Vector2.new(to.x - from.x, to.y - from.y):GetNormalized()
  local shot = orb:CreateGameObject()
  shot:GetTransform():SetPosition(Vector2.new(from.x, from.y - 0.25))
  shot:GetRigidBodyComponent():SetVelocity(Vector2.new(direction.x * 2.0, direction.y * 2.0))
end

function Update(go)
  if fireTimer and fireTimer:GetStatus() == TimerStatus.Finish then
    fireTimer:Reset()
    FireAtShip()
  end
end

function OnTriggerEnter(other)
  local object = other:GetGameObject()
  if not object or not object:GetActiveInHierarchy() or not object:CompareTag("PlayerBullet") then return end
  if not owner:GetActiveInHierarchy() then return end
  objects:Destroy(object)
  hitPoints = hitPoints - 1
  if hitPoints > 0 then
    if sprite then sprite.colour = Colour.new(1, 0.5 + 0.15 * hitPoints, 0.5 + 0.15 * hitPoints, 1) end
    return
  end
  PlayAudioOnce(explosion, 0.7)
  objects:Destroy(owner)
  if Kethra then Kethra.kills = Kethra.kills + 1 end
end

-- The serpent: glides down into view, sways from side to side facing the ship, spits orbs at
-- it and takes player bolts until its hit points run out. Its end wins the level.

local hitPoints = 12
local holdY = 1.0
local objects, owner, transform, body, snake, audio
local orb, hit, explosion
local fireTimer = Timer.new()
local age = 0

function Awake(go)
  objects = GameObjectManager.GetGameObjectManager()
  owner = go
  transform = go:GetTransform()
  body = go:GetRigidBodyComponent()
  snake = go:GetIKSnakeComponent()
  audio = go:GetAudioComponent()
  local assets = AssetManager.GetAssetManager()
  orb = assets:GetPrefab("EnemyBullet.json")
  hit = assets:GetAudioClip("boss_hit.ogg")
  explosion = assets:GetAudioClip("explosion.ogg")
  fireTimer:SetTimerDuration(1.4)
end

local function Spit(from, to)
  if not orb then return end
  local direction = Vector2.new(to.x - from.x, to.y - from.y):GetNormalized()
  local shot = orb:CreateGameObject()
  shot:GetTransform():SetPosition(Vector2.new(from.x, from.y - 0.35))
  shot:GetRigidBodyComponent():SetVelocity(Vector2.new(direction.x * 2.2, direction.y * 2.2))
end

function Update(go)
  local dt = GetDeltaTime()
  age = age + dt
  local position = transform:GetPosition()
  local ship = objects:GetGameObjectByName("Ship")
  local target = ship and ship:GetTransform():GetPosition() or Vector2.new(0, -1)
  if snake then snake:SetTarget(target) end

  if position.y > holdY then
    body:SetVelocity(Vector2.new(0, -0.8))
    return
  end
  body:SetVelocity(Vector2.new(1.4 * math.cos(age * 0.9), 0.6 * math.sin(age * 1.7)))
  if fireTimer:GetStatus() == TimerStatus.NotStarted then fireTimer:Start() end
  if fireTimer:GetStatus() == TimerStatus.Finish then
    fireTimer:Reset()
    Spit(position, target)
  end
end

function OnTriggerEnter(other)
  local object = other:GetGameObject()
  if not object or not object:GetActiveInHierarchy() or not object:CompareTag("PlayerBullet") then return end
  if Kethra and Kethra.bossDefeated then return end
  objects:Destroy(object)
  hitPoints = hitPoints - 1
  PlayAudioOnce(hit, 0.8)
  if hitPoints > 0 then return end
  PlayAudioOnce(explosion, 1.0)
  if Kethra then
    Kethra.bossDefeated = true
    if not Kethra.outcome then Kethra.outcome = "win" end
  end
  LoadScene(3)
end

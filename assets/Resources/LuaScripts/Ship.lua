-- The player's ship: moves with the arrows or the left stick, fires a bolt upwards on Space
-- (or, held, on the controller's A), and takes the hits its shield lets through.

local speed = 2.5
local deadZone = 0.25
local fireInterval = 0.2
local minX, maxX, minY, maxY = -2.9, 2.9, -1.6, -0.4

local objects, transform, body
local bolt, laser, explosion
local shield
local sinceShot = 0
local recharge = Timer.new()

function Awake(go)
  objects = GameObjectManager.GetGameObjectManager()
  transform = go:GetTransform()
  body = go:GetRigidBodyComponent()
  local assets = AssetManager.GetAssetManager()
  bolt = assets:GetPrefab("PlayerBullet.json")
  laser = assets:GetAudioClip("laser.ogg")
  explosion = assets:GetAudioClip("explosion.ogg")
  recharge:SetTimerDuration(6.0)
end

function Start()
  local child = transform:FindChild("Shield")
  shield = child and child:GetGameObject()
end

local function Clamp(value, low, high)
  if value < low then return low end
  if value > high then return high end
  return value
end

local function Steering()
  local x, y = 0, 0
  if IsKeyDown(KEY_LEFT) then x = x - 1 end
  if IsKeyDown(KEY_RIGHT) then x = x + 1 end
  if IsKeyDown(KEY_DOWN) then y = y - 1 end
  if IsKeyDown(KEY_UP) then y = y + 1 end
  local stick = GetLeftAnalog(0)
  if math.abs(stick.x) > deadZone then x = x + stick.x end
  if math.abs(stick.y) > deadZone then y = y + stick.y end
  return Clamp(x, -1, 1), Clamp(y, -1, 1)
end

local function Fire(position)
  if not bolt then return end
  local shot = bolt:CreateGameObject()
  shot:GetTransform():SetPosition(Vector2.new(position.x, position.y + 0.3))
  shot:GetRigidBodyComponent():SetVelocity(Vector2.new(0, 4.5))
  PlayAudioOnce(laser, 0.4)
  sinceShot = 0
end

local function RechargeShield()
  if Kethra.shield > 0 or not shield then return end
  local status = recharge:GetStatus()
  if status == TimerStatus.NotStarted then
    recharge:Start()
  elseif status == TimerStatus.Finish then
    recharge:Stop()
    Kethra.shield = 3
    shield:SetActive(true, true)
  end
end

function Update(go)
  local dt = GetDeltaTime()
  local x, y = Steering()
  local position = transform:GetPosition()
  position = Vector2.new(Clamp(position.x + x * speed * dt, minX, maxX), Clamp(position.y + y * speed * dt, minY, maxY))
  transform:SetPosition(position)
  body:SetVelocity(Vector2.new(0, 0))

  sinceShot = sinceShot + dt
  if IsKeyTriggered(KEY_SPACE) or (IsButtonDown(0, BUTTON_A) and sinceShot >= fireInterval) then Fire(position) end
  RechargeShield()
end

local function TakeHit()
  Kethra.lives = Kethra.lives - 1
  PlayAudioOnce(explosion, 0.6)
  if Kethra.lives <= 0 and not Kethra.outcome then
    Kethra.outcome = "lose"
    LoadScene(3)
  end
end

-- The shield's bubble is wider than the hull, so a bullet meets it first; what still arrives
-- here was not absorbed.
function OnTriggerEnter(other)
  local object = other:GetGameObject()
  if not object or not object:GetActiveInHierarchy() then return end
  if object:CompareTag("EnemyBullet") then
    objects:Destroy(object)
    TakeHit()
  elseif object:CompareTag("Enemy") then
    objects:Destroy(object)
    TakeHit()
  end
end

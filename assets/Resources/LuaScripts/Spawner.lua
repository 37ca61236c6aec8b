-- A spawner: makes one enemy of its tag's kind every interval, while the level has room for
-- more and the boss has not been called.

local kinds = {
  SpawnShooter = {prefab = "ShooterEnemy.json", every = 3.0},
  SpawnShield = {prefab = "ShieldBearerEnemy.json", every = 5.0},
  SpawnHomer = {prefab = "HomerEnemy.json", every = 4.0},
}
local maxEnemies = 12

local objects, transform, prefab
local timer = Timer.new()
local enemyTag = Tag.new("Enemy")

function Awake(go)
  objects = GameObjectManager.GetGameObjectManager()
  transform = go:GetTransform()
  local kind = kinds[go:GetTag():GetName()]
  if not kind then return end
  prefab = AssetManager.GetAssetManager():GetPrefab(kind.prefab)
  timer:SetTimerDuration(kind.every)
  timer:Start()
end

function Update(go)
  if not prefab or timer:GetStatus() ~= TimerStatus.Finish then return end
  timer:Reset()
  if Kethra and Kethra.bossPhase then return end
  -- 49: prefab templates hold all of its bits and are not counted.
  if #objects:GetGameObjectsByTag(enemyTag, 49) >= maxEnemies then return end
  local enemy = prefab:CreateGameObject()
  enemy:GetTransform():SetPosition(transform:GetPosition())
end

-- The first script: it brings the game's files up to date, and then hands over to LuaF/LogicalInitialize.lua.
local task, ui = require "~task", require "~ui"
local Base = GameEntry.Base

-- The UI framework's screens come with the downloaded scripts: until then the engine's controls draw a curtain, which
-- the loading screen (Lua/loading.lua) takes over.
Curtain = ui.curtain()
local server = GlobalConfig.GetValue("APK_CONFIG_URL")

-- Runs a step until it gives no error text.
local function persist(text, step)
  Curtain.show(text, 0)
  while task.await(step) do
    Curtain.show("The download failed. Trying again...")
    task.sleep(3)
  end
end

local function fetchVersionList(done)
  local batch = DownloadModel.DownloadBatch.Instance:Clear():AddDownloadURL(server .. "Version.bytes", true, true, false)
  batch:OnSuccess(done):OnError(done):Start(function(_, buffer)
    assert(Download.DownloadResVersion.Instance:ParseServerVersion(CoreScript.GetBinaryReaderByMemory(buffer), false))
    Memory.MemoryAllocator.Instance:RecoverBuffer(buffer)
  end)
end

-- The scripts and tables, and what the first screens need: the UI's styles and shared pictures, the loading and the
-- login screens, and the bag's window and pictures, which open at once on a key. Models, scenes, sounds, the bag's
-- icons and the other screens are fetched later, as they are asked for.
local function fetchPackages(done)
  local batch = DownloadModel.DownloadBatch.Instance:Clear()
  batch:AddDownloadURL({"Lua.bytes", "Text.bytes", "scene/manifest", "ui/panel/allpanel/headinfoview",
                        "ui/headinfo/fx", "ui/headinfo/bars", "ui/headinfo/digits", "ui/firstbundle/firstbundle1",
                        "ui/common", "ui/panel/loading", "ui/panel/login", "ui/panel/bag", "ui/bag/skin"}, false,
                       false, false)
  batch:OnProgress(function(bytes, total) Curtain.show(nil, bytes / math.max(total, 1)) end)
  batch:OnSuccess(done):OnError(done):Start(nil)
end

local function unpack(unpacker, name)
  local buffer = Base.GameEntryUtils.GetBufferFormFile(name, false)
  local problem = task.await(function(done) unpacker.Instance:Start(buffer, done) end)
  assert(problem == "", problem)
end

local function parseSkills()
  local parsers, text = Base.AsynParserTextMrg, Base.GameDataCache.Instance:GetCache("skills.txt")
  task.await(function(done) parsers.Instance:Start(parsers.EParserType.Skill, done, text) end)
end

task.start(function()
  persist("Looking for updates", fetchVersionList)
  Download.DownloadDispatch.Instance:SetBigFileURL(server)
  persist("Downloading", fetchPackages)
  unpack(Base.AsynUncompressLua, "Lua.bytes")
  unpack(Base.AsynUncompressTable, "Text.bytes")
  parseSkills()
  ResLoadManifest.RegisterManifestByPath("scene/", "manifest")
  GamePlayer.Instance:Init()
end)

-- An entry script that uses everything the packer writes, shows a model and quits.

local server = GlobalConfig.GetValue("APK_CONFIG_URL")
local batch = DownloadModel.DownloadBatch.Instance
local versions = Download.DownloadResVersion.Instance
local Base = GameEntry.Base

local main
local function resume(...)
  local ok, message = coroutine.resume(main, ...)
  if not ok then
    print("failed: " .. debug.traceback(main, message))
    Engine.Application.Quit(1)
  end
end

local function fetch(name)
  local bytes
  batch:Clear():AddDownloadURL(server .. name, true, true, false)
  batch:OnSuccess(resume):OnError(resume):Start(function(_, buffer) bytes = buffer end, -1)
  assert(coroutine.yield() == nil)
  return bytes
end

local function download(names)
  local files = GameEntry.Boot.ResDownload.Instance:Clear()
  for _, name in ipairs(names) do files:AddDownloadURL(name) end
  files:OnSuccess(resume):OnError(function(_, reason) resume(reason) end):Start(0)
  assert(coroutine.yield() == nil)
end

local function unpack(unpacker, name)
  unpacker.Instance:Start(Base.GameEntryUtils.GetBufferFormFile(name, false), resume)
  assert(coroutine.yield() == "")
end

local function loadFiftyTimes(name)
  local loader, models = ResourceLoad.AsyncLoadInterface.Instance, {}
  loader.IsLog = true
  for caller = 1, 50 do
    loader:LoadResource("scene/", name, "", Engine.Node, 0, function(model)
      models[#models + 1] = model
      if #models == 50 then resume() end
      return true
    end, caller, function(_, _, reason) resume(reason) end)
  end
  assert(coroutine.yield() == nil)
  assert(models[1] == models[50])
  return models[1]
end

main = coroutine.create(function()
  assert(Download.DownloadManager.Instance.TimeOunt == 20)
  assert(versions:ParseServerVersion(CoreScript.GetBinaryReaderByMemory(fetch("Version.bytes")), false))
  Base.TagFileManager.Instance:Parser(fetch("Tags.bytes"))
  assert(Base.TagFileManager.Instance:GetFileListForTag("town"):Contains("scene/props/crate"))

  Download.DownloadDispatch.Instance:SetBigFileURL(server)
  download({"Lua.bytes", "Text.bytes", "Maps.bytes", "scene/manifest", "notes/读 我.txt"})
  unpack(Base.AsynUncompressLua, "Lua.bytes")
  unpack(Base.AsynUncompressTable, "Text.bytes")
  unpack(Base.AsynUncompressToFileLua, "Maps.bytes")
  local _, map = FileSystem.Instance:LoadText("maps/town.txt")
  print(require("greeting") .. " " .. CoreScript.GetTextFromBuffer(Base.GameDataCache.Instance:GetCache("items.txt"))
    .. " " .. map)

  ResLoadManifest.RegisterManifestByPath("scene/", "manifest")
  loadFiftyTimes("props/crate"):Clone().position = Engine.Vector3(0, 0, 2)
  Engine.Node("eye"):AddComponent(Engine.Camera)
  Engine.Application.Quit(0)
end)
resume()

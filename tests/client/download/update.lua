-- What a game's entry script does: fetch the version list, bring every listed file up to date, and go on.
-- The globals `Server` and `UseBigArchive` say where from.

local batch = DownloadModel.DownloadBatch.Instance
local versions = Download.DownloadResVersion.Instance

local function fail(reason)
  print("update failed: " .. reason)
  Engine.Application.Quit(1)
end

local function verify()
  for i = 0, versions.ServerListCount - 1 do
    local file = versions:GetFileVersion(i)
    if versions:NeedDownload(file.FileName) then return fail("still marked: " .. tostring(file)) end
  end
  Engine.Application.Quit(0)
end

local function fetchFiles()
  batch:Clear()
  for i = 0, versions.ServerListCount - 1 do
    batch:AddDownloadURL(versions:GetFileVersion(i).FileName, i, false, false, false)
  end
  batch:OnSuccess(verify):OnError(fail):Start(nil, -1)
end

local function parseList(_, buffer)
  assert(versions:ParseServerVersion(CoreScript.GetBinaryReaderByMemory(buffer), false))
  Memory.MemoryAllocator.Instance:RecoverBuffer(buffer)
end

Download.DownloadDispatch.Instance:SetResRoot(Server .. "Res/")
if UseBigArchive then Download.DownloadDispatch.Instance:SetBigFileURL(Server) end
batch:Clear():AddDownloadURL(Server .. "Version.bytes", true, true, false)
batch:OnSuccess(fetchFiles):OnError(fail):Start(parseList, -1)

#include "net/sys_info.h"

#include <algorithm>

#include "core/io/serializer.h"
#include "core/log/log_system.h"

namespace NetFrameWork {

bool STPkgSysInfo::Serializer(ISerializer& serializer) {
  serializer.Fields(chLen, chVerMain, chVerSub, chByteOrder, chDefCompressMethod, chDefEncryptMethod, chReserved,
                    chCryptKeyLen);
  serializer.Serialize(*chCryptKey, 0, kMaxKeyLength);
  return true;
}

void STPkgSysInfo::Zero() {
  chLen = chVerMain = chVerSub = chByteOrder = chDefCompressMethod = chDefEncryptMethod = chReserved = chCryptKeyLen =
      0;
  std::ranges::fill(chCryptKey->bytes(), 0);
}

void STPkgSysInfo::TraceMe() const {
  LogSystem::Log("chLen={0}", chLen);
  LogSystem::Log("chVerMain={0}", chVerMain);
  LogSystem::Log("chVerSub={0}", chVerSub);
  LogSystem::Log("chByteOrder={0}", chByteOrder);
  LogSystem::Log("chDefCompressMethod={0}", chDefCompressMethod);
  LogSystem::Log("chDefEncryptMethod={0}", chDefEncryptMethod);
}

bool STPkgSysInfo::CheckCompatible() const {
  const bool knownCipher =
      chDefEncryptMethod == SOCKET_CRYPT_METHOD_NORMAL || chDefEncryptMethod == SOCKET_CRYPT_METHOD_NO;
  const bool orderFits = chByteOrder == LOCAL_BYTEORDER;
  const bool versionFits = chVerMain == SOCKET_VER_MAIN && chVerSub == SOCKET_VER_SUB;
  const bool methodsFit = chDefCompressMethod == 0 && knownCipher && chCryptKeyLen <= kMaxKeyLength;
  LogSystem::Assert(orderFits, "对方系统信息包错误（字节序）!");
  LogSystem::Assert(versionFits, "对方Socket模块版本不匹配!");
  LogSystem::Assert(methodsFit, "不支持的加密或压缩方法!");
  return orderFits && versionFits && methodsFit;
}

}  // namespace NetFrameWork

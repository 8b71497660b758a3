/*
 * Blanks the record between uses, so no path, name, layer or load flag carries over.
 */
#include "logic/model/model_data.h"

namespace Logic::Mono {

void ModelData::Reset() {
  m_bCanPool = m_bCreateImmd = m_bIsLoaded = m_bIsReplace = false;
  m_ResScale = Vector3::zero;
  m_RequestResPath.clear();
  m_ResPath.clear();
  m_ReplacePath.clear();
  m_strObjectName.clear();
  m_Layer = -1;
}

}  // namespace Logic::Mono

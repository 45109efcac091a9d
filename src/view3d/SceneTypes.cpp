/*
 * Holds a mesh's two GPU buffers from Create until Release or the next Create.
 */
#include "view3d/SceneTypes.h"

void MeshBuffers::Create(SceneDevice* pDevice, const std::vector<Vertex>& vertices,
                         const std::vector<std::uint32_t>& indices) {
  // Frees the buffers of an earlier mesh, whose pointers would otherwise be overwritten below.
  Release();
  m_pDevice = pDevice;
  if (!pDevice) return;
  if (!vertices.empty())
    m_pVertexBuffer = pDevice->CreateVertexBuffer(vertices.data(), vertices.size());
  if (!indices.empty()) m_pIndexBuffer = pDevice->CreateIndexBuffer(indices.data(), indices.size());
}

void MeshBuffers::Draw(std::uint32_t nIndices) const {
  if (!m_pDevice || !m_pVertexBuffer || !m_pIndexBuffer || nIndices == 0) return;
  m_pDevice->DrawIndexed(m_pVertexBuffer, m_pIndexBuffer, nIndices);
}

void MeshBuffers::Release() {
  delete m_pVertexBuffer;
  delete m_pIndexBuffer;
  // Nulled so that a later Release, such as the destructor's, deletes nothing twice.
  m_pVertexBuffer = nullptr;
  m_pIndexBuffer = nullptr;
}

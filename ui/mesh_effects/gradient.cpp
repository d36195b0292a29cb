/*
 * Cuts the quads of a graphic's mesh into colour bands and writes the result back in place of the
 * old mesh. ModifyMesh reads the triangle stream, hands each group of six entries to BuildQuad,
 * which appends its bands to m_VertexList, and then rewrites the mesh. Both vertex lists are
 * members used as scratch space and are emptied after each build.
 */
#include "ui/mesh_effects/gradient.h"

namespace {

using engine::MeshVertex;

// Stream positions of a quad's corners: q0, q1, q2, q4.
struct Sides {
  int start[2];  // the corners that take the first stop
  int end[2];    // opposite each start corner
};

// Entry k of start and entry k of end must lie on the same edge: for TopToBottom, 0 pairs with 4
// on the left and 1 with 2 on the right. Mixed pairs would interpolate across the diagonal.
Sides SidesOf(Gradient::EGradientDir dir) {
  switch (dir) {
    case Gradient::EGradientDir::TopToBottom: return {{0, 1}, {4, 2}};
    case Gradient::EGradientDir::BottomToTop: return {{4, 2}, {0, 1}};
    case Gradient::EGradientDir::LeftToRight: return {{0, 4}, {1, 2}};
    case Gradient::EGradientDir::RightToLeft: return {{1, 2}, {0, 4}};
  }
  return {{0, 1}, {4, 2}};
}

// The stop replaces the vertex's own colour outright, alpha included.
MeshVertex Recoloured(MeshVertex v, engine::Color32 c) {
  v.color = c;
  return v;
}

// E + (S - E) * r on position, normal, tangent, uv0 and uv1; uv2 and uv3 zero.
MeshVertex Between(const MeshVertex& s, const MeshVertex& e, float r, engine::Color32 c) {
  MeshVertex v;
  v.position = e.position + (s.position - e.position) * r;
  v.normal = e.normal + (s.normal - e.normal) * r;
  v.tangent = e.tangent + (s.tangent - e.tangent) * r;
  v.uv0 = e.uv0 + (s.uv0 - e.uv0) * r;
  v.uv1 = e.uv1 + (s.uv1 - e.uv1) * r;
  v.uv2 = {};
  v.uv3 = {};
  v.color = c;
  return v;
}

}  // namespace

void Gradient::SetGradientDir(EGradientDir dir) {
  m_GradientDir = dir;
  MarkGraphicDirty();
}

void Gradient::SetColorArray(std::vector<engine::Color32> colors) {
  m_ColorArray = std::move(colors);
  MarkGraphicDirty();
}

void Gradient::ModifyMesh(engine::MeshBuilder& vh) {
  if (!IsActive()) return;
  vh.ReadStream(m_VertexCache);
  // Rounds down to whole quads: 14 entries give 12, and the last 2 are copied unchanged.
  const size_t whole = m_VertexCache.size() / 6 * 6;
  if (m_ColorArray.size() < 2 || whole == 0) {
    m_VertexCache.clear();
    return;  // nothing to build: the mesh stays as it was
  }
  m_VertexList.clear();
  // Each band needs six entries per quad, so 12 entries with three stops grow to 24.
  m_VertexList.reserve(whole * (m_ColorArray.size() - 1) + (m_VertexCache.size() - whole));
  for (size_t q = 0; q < whole; q += 6) BuildQuad(&m_VertexCache[q]);
  m_VertexList.insert(m_VertexList.end(), m_VertexCache.begin() + static_cast<std::ptrdiff_t>(whole),
                      m_VertexCache.end());
  vh.Clear();
  vh.WriteStream(m_VertexList);
  m_VertexCache.clear();
  m_VertexList.clear();
}

void Gradient::BuildQuad(const MeshVertex* quad) {
  const Sides sides = SidesOf(m_GradientDir);
  const int n = static_cast<int>(m_ColorArray.size());
  // corner[k]: the band's vertex standing in for quad position k (0, 1, 2, 4).
  MeshVertex corner[5];
  MeshVertex bandStart[2] = {Recoloured(quad[sides.start[0]], m_ColorArray[0]),
                             Recoloured(quad[sides.start[1]], m_ColorArray[0])};
  for (int j = 0; j <= n - 2; ++j) {
    MeshVertex bandEnd[2];
    for (int k = 0; k < 2; ++k) {
      const MeshVertex& s = quad[sides.start[k]];
      const MeshVertex& e = quad[sides.end[k]];
      if (j == n - 2) {
        bandEnd[k] = Recoloured(e, m_ColorArray[static_cast<size_t>(n - 1)]);
      } else {
        // The share of the start corner left at this band's end. With four stops, j = 0 gives 2/3
        // and j = 1 gives 1/3; the last band takes the end corner itself.
        const float r = static_cast<float>(n - 2 - j) / static_cast<float>(n - 1);
        bandEnd[k] = Between(s, e, r, m_ColorArray[static_cast<size_t>(j + 1)]);
      }
    }
    for (int k = 0; k < 2; ++k) {
      corner[sides.start[k]] = bandStart[k];
      corner[sides.end[k]] = bandEnd[k];
    }
    // Stream positions 3 and 5 repeat corners 2 and 0, so corner[3] is never filled or read.
    m_VertexList.insert(m_VertexList.end(), {corner[0], corner[1], corner[2], corner[2], corner[4], corner[0]});
    // The next band starts on exactly these vertices, so neighbouring bands share position and
    // colour along their edge.
    bandStart[0] = bandEnd[0];
    bandStart[1] = bandEnd[1];
  }
}

void Gradient::OnDestroy() {
  m_VertexCache.clear();
  m_VertexCache.shrink_to_fit();
  m_VertexList.clear();
  m_VertexList.shrink_to_fit();
  m_ColorArray.clear();
}

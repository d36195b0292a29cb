// QuorvExtention: random points on the 3D navigation mesh and the 2D agents.
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_agent_3d.h"
#include "platform/nav/nav_mesh_registry.h"
#include "runtime/errors.h"
#include "runtime/extensions/quorv_extention.h"

using engine::Vector2;
using engine::Vector3;
using extensions::Require;

namespace {

using AreaFilter = std::function<bool(int area)>;

// Picks random points on 3D navigation meshes and hands destinations, positions and path requests
// to 2D agents. Each way of choosing areas becomes an AreaFilter: area 0 alone, a list of exact
// numbers, or a bit mask. RandomOnCurrentMesh draws one point from the current mesh, while the
// agent form draws from the agent's mesh until a point can be reached. Put writes the results,
// with zeros standing for no point. Every draw goes through Random(), which prefers the source
// installed here and otherwise uses the default one.
nav::RandomSource*& InstalledRandom() {
  static nav::RandomSource* source = nullptr;
  return source;
}

nav::RandomSource& Random() { return InstalledRandom() ? *InstalledRandom() : nav::DefaultRandom(); }

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal 32-bit integer: surrounding blanks and one leading sign allowed.
int32_t ParseArea(std::string_view piece) {
  size_t b = 0, e = piece.size();
  while (b < e && IsBlank(piece[b])) ++b;
  while (e > b && IsBlank(piece[e - 1])) --e;
  std::string_view digits = piece.substr(b, e - b);
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  const auto bad = [&] { return runtime::FormatError("not an area number: \"" + std::string(piece) + "\""); };
  // An empty or blank piece is an error, so "", "1,,2" and "1," all raise FormatError.
  if (digits.empty()) throw bad();
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') throw bad();
    value = value * 10 + (c - '0');
    // Exactly 2^31 is let through so that "-2147483648" can parse; the check after the sign is
    // applied refuses the positive form. Testing at each digit keeps the 64-bit value from
    // overflowing on long input.
    if (value > int64_t{1} << 31) throw runtime::OverflowError("area number out of range: \"" + std::string(piece) + "\"");
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) {
    throw runtime::OverflowError("area number out of range: \"" + std::string(piece) + "\"");
  }
  return static_cast<int32_t>(value);
}

std::vector<int32_t> ParseAreaList(std::string_view list) {
  std::vector<int32_t> areas;
  for (size_t start = 0;;) {
    const size_t comma = list.find(',', start);
    // The last piece has no comma after it and takes the rest of the text, since npos as a length
    // means up to the end. "3, 5" gives 3 and 5, the blank being trimmed by ParseArea.
    areas.push_back(ParseArea(list.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return areas;
    start = comma + 1;
  }
}

AreaFilter MaskFilter(int32_t mask) {
  // Mask 5 has bits 0 and 2 set and so accepts areas 0 and 2. The & 31 keeps the shift within the
  // 32 bits, which makes area 33 test bit 1.
  return [mask](int area) { return (static_cast<uint32_t>(mask) & (1u << (area & 31))) != 0; };
}

// Lets the agent form give up before its loop when no triangle passes the filter; the loop
// dereferences each drawn point and relies on this.
bool AnyTriangle(const nav::Triangulation& mesh, const AreaFilter& filter) {
  for (int area : mesh.areas) {
    if (filter(area)) return true;
  }
  return false;
}

void Put(std::optional<Vector3> point, float& x, float& y, float& z) {
  const Vector3 p = point.value_or(Vector3::Zero());
  x = p.x;
  y = p.y;
  z = p.z;
}

void RandomOnCurrentMesh(const AreaFilter& filter, float& x, float& y, float& z) {
  // Zeros go in first, so returning early without a mesh still leaves the outs defined.
  Put(std::nullopt, x, y, z);
  const auto mesh = nav::NavMeshRegistry::Current(nav::NavPlane::XYZ);
  if (!mesh) return;
  Put(nav::RandomPointOnTriangles(mesh->GetTriangulation(), filter, Random()), x, y, z);
}

}  // namespace

// Only the pointer is kept: the source must stay alive while it is installed, and null brings back
// the default.
void QuorvExtention::SetRandomSource(nav::RandomSource* source) { InstalledRandom() = source; }

void QuorvExtention::GetNavMeshRandomPos(float& x, float& y, float& z) {
  RandomOnCurrentMesh([](int area) { return area == 0; }, x, y, z);
}

void QuorvExtention::GetNavMeshRandomPosByArea(std::string_view area, float& x, float& y, float& z) {
  // Parsing comes before the outs are touched, so a malformed list raises and leaves them
  // unchanged.
  std::vector<int32_t> areas = ParseAreaList(area);
  // The filter owns the moved list and compares whole numbers, unlike the integer overloads, which
  // test bits.
  RandomOnCurrentMesh([areas = std::move(areas)](int a) { return std::find(areas.begin(), areas.end(), a) != areas.end(); },
                      x, y, z);
}

void QuorvExtention::GetNavMeshRandomPosByArea(int32_t area, float& x, float& y, float& z) {
  // The number is a mask here: 4 selects area 2, whereas the text "4" selects area 4.
  RandomOnCurrentMesh(MaskFilter(area), x, y, z);
}

void QuorvExtention::GetNavMeshRandomPosByArea(nav::NavAgent3D* navMeshAgent, int32_t area, float& x, float& y,
                                               float& z) {
  Require(navMeshAgent, "navigation agent");
  Put(std::nullopt, x, y, z);
  const auto mesh = navMeshAgent->Mesh();
  const AreaFilter filter = MaskFilter(area);
  if (!mesh || !AnyTriangle(mesh->GetTriangulation(), filter) || !navMeshAgent->IsOnMesh()) return;
  nav::NavPath path;
  // Each try draws a fresh point. If none of the kReachableTries points can be reached, the zeros
  // written above remain as the result.
  for (int attempt = 0; attempt < kReachableTries; ++attempt) {
    const std::optional<Vector3> point = nav::RandomPointOnTriangles(mesh->GetTriangulation(), filter, Random());
    // A path that stops short of the point does not count; only a Complete one accepts it.
    if (navMeshAgent->CalculatePath(*point, path) && path.status == nav::PathStatus::Complete) {
      Put(point, x, y, z);
      return;
    }
  }
}

void QuorvExtention::SetNavMeshAgent2dDestination(nav::NavAgent2D* navAgent2D, float x, float y, float& trueX,
                                                  float& trueY) {
  Require(navAgent2D, "2D navigation agent")->SetDestination({x, y});
  // The outs report the destination the agent holds after the call instead of echoing x and y.
  const Vector2 destination = navAgent2D->Destination();
  trueX = destination.x;
  trueY = destination.y;
}

void QuorvExtention::SetNavMeshAgent2dPosition(nav::NavAgent2D* navAgent2D, float x, float y) {
  Require(navAgent2D, "2D navigation agent")->Warp({x, y});
}

std::shared_ptr<nav::NavPath2D> QuorvExtention::CalNav2dPath(nav::NavAgent2D* navAgent2D, float destX,
                                                             float destY) {
  Require(navAgent2D, "2D navigation agent");
  auto path = std::make_shared<nav::NavPath2D>();
  navAgent2D->CalculatePath({destX, destY}, *path);
  // With a live agent the pointer is never null, so callers have to look inside the path to learn
  // how the calculation went.
  return path;
}

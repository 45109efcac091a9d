#include "platform/TemplateLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace template_layout {

namespace {

// One axis of the template mapped to pixels: every edge of the template at its place scaled,
// s * t, or further on where a requirement "the edge at b at least d beyond the edge at a"
// (a < b in the template) takes it. Taken by rising b, each position is the least that meets
// the requirements ending there, those before it being settled.
class AxisMap {
 public:
  explicit AxisMap(double scale) : m_scale(scale) {}

  struct Need {
    double a, b, d;
  };

  void Meet(std::vector<Need> needs) {
    std::stable_sort(needs.begin(), needs.end(),
                     [](const Need& x, const Need& y) { return x.b < y.b; });
    for (const Need& n : needs) {
      if (!(n.a < n.b)) continue;
      const double at = std::max((*this)(n.b), (*this)(n.a) + n.d);
      m_moved[n.b] = at;
    }
  }

  double operator()(double t) const {
    const auto it = m_moved.find(t);
    return it != m_moved.end() ? it->second : m_scale * t;
  }

 private:
  double m_scale;
  std::map<double, double> m_moved;  // the edges placed beyond s * t
};

double Left(const DuRect& r) { return r.x; }
double Right(const DuRect& r) { return r.x + r.cx; }
double Top(const DuRect& r) { return r.y; }
double Bottom(const DuRect& r) { return r.y + r.cy; }
double MiddleY(const DuRect& r) { return r.y + r.cy / 2.0; }

bool OverlapX(const DuRect& a, const DuRect& b) { return Left(a) < Right(b) && Left(b) < Right(a); }
bool OverlapY(const DuRect& a, const DuRect& b) { return Top(a) < Bottom(b) && Top(b) < Bottom(a); }

// Whether item `i` stands in box `b`, directly or in a box within it.
bool Within(const std::vector<Item>& items, int i, int b) {
  for (int k = items[static_cast<std::size_t>(i)].box; k >= 0;
       k = items[static_cast<std::size_t>(k)].box)
    if (k == b) return true;
  return false;
}

}  // namespace

Layout Arrange(const std::vector<Item>& items, int cxDu, int cyDu, Scale scale, int gap) {
  const int n = static_cast<int>(items.size());
  auto item = [&](int i) -> const Item& { return items[static_cast<std::size_t>(i)]; };
  // What a control takes: its place or its need, whichever is more.
  auto width = [&](int i) { return std::max<double>(item(i).width, scale.x * item(i).place.cx); };
  auto height = [&](int i) { return std::max<double>(item(i).height, scale.y * item(i).place.cy); };
  // A distance of the template, scaled; the gap to keep: the template's own, if smaller.
  auto spanX = [&](double from, double to) { return scale.x * std::max(0.0, to - from); };
  auto spanY = [&](double from, double to) { return scale.y * std::max(0.0, to - from); };
  auto gapX = [&](double from, double to) { return std::min<double>(gap, spanX(from, to)); };
  auto gapY = [&](double from, double to) { return std::min<double>(gap, spanY(from, to)); };

  // Across: a control keeps its distance from the controls it stands left of on a line, a box
  // its width and the distances of what it holds from its left edge; the room on the right of a
  // box or of the dialog takes up what a control needs beyond its place. Down alike, by the
  // controls' middles.
  std::vector<AxisMap::Need> across, down;
  const double cx = cxDu, cy = cyDu;
  for (int i = 0; i < n; ++i) {
    const Item& it = item(i);
    const DuRect& p = it.place;
    if (it.isBox) {
      across.push_back({Left(p), Right(p),
                        std::max<double>(it.width + it.margins.left + it.margins.right,
                                         spanX(Left(p), Right(p)))});
      down.push_back(
          {Top(p), Bottom(p),
           std::max<double>(it.margins.top + it.margins.bottom, spanY(Top(p), Bottom(p)))});
      across.push_back({Right(p), cx, gapX(Right(p), cx)});
      down.push_back({Bottom(p), cy, gapY(Bottom(p), cy)});
    } else {
      across.push_back({Left(p), cx, width(i) + gapX(Right(p), cx)});
      down.push_back({0.0, MiddleY(p), height(i) / 2 + gapY(0.0, Top(p))});
      down.push_back({MiddleY(p), cy, height(i) / 2 + gapY(Bottom(p), cy)});
    }
    if (it.box >= 0) {
      const Item& box = item(it.box);
      const DuRect& b = box.place;
      across.push_back(
          {Left(b), Left(p), std::max<double>(box.margins.left, spanX(Left(b), Left(p)))});
      if (it.isBox) {
        across.push_back({Right(p), Right(b), static_cast<double>(box.margins.right)});
        down.push_back({Top(b), Top(p), std::max<double>(box.margins.top, spanY(Top(b), Top(p)))});
        down.push_back({Bottom(p), Bottom(b), static_cast<double>(box.margins.bottom)});
      } else {
        across.push_back({Left(p), Right(b), width(i) + box.margins.right});
        down.push_back({Top(b), MiddleY(p),
                        std::max(box.margins.top + height(i) / 2, spanY(Top(b), MiddleY(p)))});
        down.push_back({MiddleY(p), Bottom(b), height(i) / 2 + box.margins.bottom});
      }
    }
    for (int j = 0; j < n; ++j) {
      if (j == i || Within(items, i, j) || Within(items, j, i)) continue;
      const DuRect& q = item(j).place;
      const bool boxJ = item(j).isBox;
      if (OverlapY(p, q) && Right(p) <= Left(q)) {
        if (it.isBox)
          across.push_back({Right(p), Left(q), spanX(Right(p), Left(q))});
        else
          across.push_back({Left(p), Left(q),
                            std::max(width(i) + gapX(Right(p), Left(q)), spanX(Left(p), Left(q)))});
      }
      if (OverlapX(p, q) && Bottom(p) <= Top(q)) {
        const double from = it.isBox ? Bottom(p) : MiddleY(p);
        const double to = boxJ ? Top(q) : MiddleY(q);
        const double need = (it.isBox ? 0.0 : height(i) / 2) + (boxJ ? 0.0 : height(j) / 2) +
                            gapY(Bottom(p), Top(q));
        down.push_back({from, to, std::max(need, spanY(from, to))});
      }
    }
  }
  AxisMap fx(scale.x), fy(scale.y);
  fx.Meet(std::move(across));
  fy.Meet(std::move(down));

  Layout out;
  out.rects.resize(items.size());
  for (int i = 0; i < n; ++i) {
    const DuRect& p = item(i).place;
    PixelRect& r = out.rects[static_cast<std::size_t>(i)];
    const long x = std::lround(fx(Left(p)));
    if (item(i).isBox) {
      const long y = std::lround(fy(Top(p)));
      r = {static_cast<int>(x), static_cast<int>(y),
           static_cast<int>(std::lround(fx(Right(p))) - x),
           static_cast<int>(std::lround(fy(Bottom(p))) - y)};
    } else {
      const double h = height(i);
      r = {static_cast<int>(x), static_cast<int>(std::lround(fy(MiddleY(p)) - h / 2)),
           static_cast<int>(std::lround(width(i))), static_cast<int>(std::lround(h))};
    }
  }
  out.width = static_cast<int>(std::lround(fx(cx)));
  out.height = static_cast<int>(std::lround(fy(cy)));
  return out;
}

Layout ArrangeWithin(const std::vector<Item>& items, int cxDu, int cyDu, Scale scale, int gap,
                     int roomWidth, int roomHeight, bool* fits) {
  auto inRoom = [&](const Layout& l) { return l.width <= roomWidth && l.height <= roomHeight; };
  Layout layout = Arrange(items, cxDu, cyDu, scale, gap);
  // Lower the scale by what is still too much, a few times over: the needs of the items keep
  // part of the size, so one step may not be enough.
  Scale s = scale;
  for (int pass = 0; pass < 8 && !inRoom(layout); ++pass) {
    if (layout.width > roomWidth) s.x *= static_cast<double>(roomWidth) / layout.width;
    if (layout.height > roomHeight) s.y *= static_cast<double>(roomHeight) / layout.height;
    layout = Arrange(items, cxDu, cyDu, s, gap);
  }
  *fits = inRoom(layout);
  return *fits ? layout : Arrange(items, cxDu, cyDu, scale, gap);
}

}  // namespace template_layout

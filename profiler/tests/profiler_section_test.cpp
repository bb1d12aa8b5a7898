// Tests of the section geometry and the four critical-depth searches,
// against closed forms and bisection written here.

#include "profiler_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "profiler_test_math.h"

namespace {

using namespace profiler;

constexpr double kPi = 3.14159265358979;

using test::bisect;

TEST(Rectangular, CriticalDepthUsesTheExponent0_3333) {
  // (10^2 / 32.16)^0.3333 = 3.109453^0.3333 = exp(0.3333 * 1.134447) = 1.45954;
  // a true cube root would give 1.45960.
  float yc = rectCriticalDepth(100, 10);
  EXPECT_NEAR(yc, 1.45954, 2e-5);
  EXPECT_GT(std::fabs(yc - std::cbrt(100.0 / 32.16)), 4e-5);
}

TEST(Rectangular, AreaPerimeterRadius) {
  Geometry g = rectangular(12, 1.5f);  // A = 18, P = 3 + 12 = 15
  EXPECT_FLOAT_EQ(g.A, 18);
  EXPECT_FLOAT_EQ(g.P, 15);
  EXPECT_FLOAT_EQ(g.R, 1.2f);
}

TEST(Hydraulics, VelocityHeadAndManningFrictionSlope) {
  EXPECT_FLOAT_EQ(velocityHead(8), 64 / 64.32f);
  // V = 4, n = .015, R = 2.5: 16 * .000225 / (2.5^(4/3) * 1.486^2)
  //   = .0036 / (3.39304 * 2.208196) = 4.80483E-4
  EXPECT_NEAR(frictionSlope(4, .015f, 2.5f), 4.80483e-4, 2e-9);
}

TEST(Trapezoidal, SideFactorOnLevelAndSlopingBeds) {
  EXPECT_FLOAT_EQ(sideFactor(1.5f, 0), 1.5f);
  // S = .1, SS = 2: sqrt((.01 * 2 + 2)^2 + .01) = sqrt(4.0804 + .01) = 2.022474
  EXPECT_NEAR(sideFactor(2, .1f), 2.022474, 1e-6);
  Geometry g = trapezoidal(10, 1.5f, 2);  // A = 20 + 6, P = 10 + 2 sqrt(4 + 9)
  EXPECT_FLOAT_EQ(g.A, 26);
  EXPECT_NEAR(g.P, 10 + 2 * std::sqrt(13.0), 1e-5);
}

TEST(Trapezoidal, StagedSearchEndsWithinAThousandthBelowTheRoot) {
  struct Case {
    float Q, B, M;
  };
  // The last one has a critical depth below one foot: the first stage
  // stops at 1 and the downward 0.1 stage brings it back.
  for (Case c : {Case{400, 10, 1.5f}, Case{1500, 20, 2}, Case{50, 0, 1}, Case{5, 10, 1.5f}}) {
    double QG = double(c.Q) * c.Q / 32.16;
    double root = bisect(
        [&](double y) {
          double A = c.B * y + c.M * y * y;
          return A * A * A / (c.B + 2 * c.M * y) - QG;
        },
        1e-6, 100);
    auto t_ = trapCriticalDepth(QGfor(c.Q), c.B, c.M);
    const auto& t = t_.value();
    EXPECT_EQ(t_.fault(), Fault::None);
    EXPECT_LE(t.yc, root + 1e-4) << c.Q;
    EXPECT_GT(t.yc, root - 0.0011) << c.Q;
    EXPECT_NEAR(t.A, c.B * t.yc + c.M * t.yc * t.yc, 1e-4);  // the area left current
  }
}

TEST(Circular, GeometryAtHalfAndFull) {
  float r = 2;
  CircularGeometry half = circular(r, 2);
  EXPECT_FLOAT_EQ(half.phi, 1.5707964f);
  EXPECT_NEAR(half.A, kPi * 4 / 2, 1e-5);
  EXPECT_NEAR(half.P, kPi * 2, 1e-5);
  CircularGeometry full = circular(r, 4);
  EXPECT_NEAR(full.A, kPi * 4, 1e-5);
  EXPECT_NEAR(full.P, 2 * kPi * 2, 1e-5);
  // y = 1 in r = 2: phi = atan(sqrt(3) / 1) = pi/3, A = 4 (pi/3 - sin(2pi/3)/2)
  CircularGeometry low = circular(r, 1);
  EXPECT_NEAR(low.phi, kPi / 3, 1e-6);
  EXPECT_NEAR(low.A, 4 * (kPi / 3 - std::sin(2 * kPi / 3) / 2), 1e-5);
}

// The least specific energy lies where A^3 / T = Q^2 / g.
double circularRoot(double Q, double D) {
  double r = D / 2;
  return bisect(
      [&](double y) {
        double phi = std::acos((r - y) / r);
        double A = r * r * (phi - 0.5 * std::sin(2 * phi));
        double T = 2 * std::sqrt(y * (D - y));
        return A * A * A / T - Q * Q / 32.16;
      },
      1e-6, D - 1e-9);
}

TEST(Circular, LeastEnergySearchFindsTheCriticalDepth) {
  struct Case {
    float Q, D;
  };
  // The last one passes the crown and is pulled back to 0.9999 D.
  for (Case c : {Case{100, 5}, Case{20, 3}, Case{300, 6}, Case{250, 4}}) {
    Reach reach{c.Q, .013f, 0, 0, 1};
    auto k_ = circularCriticalDepth(c.D, reach);
    const auto& k = k_.value();
    ASSERT_EQ(k_.fault(), Fault::None);
    EXPECT_NEAR(k.last.y, circularRoot(c.Q, c.D), 0.002 * c.D) << c.Q << " " << c.D;
    // The last evaluation stays current.
    float A = k.last.g.A;
    EXPECT_FLOAT_EQ(k.last.V, c.Q / A);
    EXPECT_FLOAT_EQ(k.last.HV, k.last.V * k.last.V / 64.32f);
  }
  EXPECT_GT(circularRoot(250, 4), 0.91 * 4);  // the case that passes the crown
}

TEST(Horseshoe, AreaAndPerimeterContinuousAtHIAndH) {
  float B = 6, H = 4, HI = .8f;
  float r = B / 2;
  for (float at : {HI, H}) {
    Geometry below = horseshoe(B, H, HI, at - 1e-4f);
    Geometry above = horseshoe(B, H, HI, at + 1e-4f);
    EXPECT_NEAR(below.A, above.A, 2e-3) << at;
    EXPECT_NEAR(below.P, above.P, 2e-3) << at;
  }
  // At HI: the V-shaped invert, A = B HI / 2, P = 2 (sqrt(r^2 + HI^2) + HI).
  Geometry atHI = horseshoe(B, H, HI, HI);
  EXPECT_NEAR(atHI.A, B * HI / 2, 1e-5);
  EXPECT_NEAR(atHI.P, 2 * (std::sqrt(r * r + HI * HI) + HI), 1e-5);
  // Full: the rectangle of the sides, the half circle of the arch, less the
  // invert; the perimeter walls 2H, the half circle and the two invert sides.
  Geometry full = horseshoe(B, H, HI, H + r);
  EXPECT_NEAR(full.A, B * H + kPi * r * r / 2 - B * HI / 2, 1e-3);
  EXPECT_NEAR(full.P, 2 * H + kPi * r + 2 * std::sqrt(HI * HI + r * r), 1e-3);
}

// Critical depth of the horseshoe by bisection on the full-section
// A^3 / T (the invert range halves both sides of the balance alike).
double horseshoeRoot(double Q, double B, double H, double HI) {
  double r = B / 2;
  return bisect(
      [&](double y) {
        double A, T;
        if (y <= HI) {
          double W = y * r / HI;
          A = y * W;
          T = 2 * W;
        } else if (y <= H) {
          A = B * y - B * HI / 2;
          T = B;
        } else {
          double h = y - H;
          A = B * H - B * HI / 2 + r * r * std::asin(h / r) + h * std::sqrt(r * r - h * h);
          T = 2 * std::sqrt(r * r - h * h);
        }
        return A * A * A / T - Q * Q / 32.16;
      },
      1e-6, H + r - 1e-7);
}

TEST(Horseshoe, CriticalDepthInEachRange) {
  struct Case {
    float Q, B, H, HI;
    double below;   // how far below the root the staged search may stop
    double lo, hi;  // the depth range the root lies in
  };
  for (Case c : {
           Case{2, 6, 4, .8f, 0.01 * .8, 0, .8},    // invert range (steps of .01 HI)
           Case{150, 6, 4, .8f, 0.001 * 4, .8, 4},  // side range (steps of .001 H)
           Case{150, 6, 4, 0, 0.001 * 4, 0, 4},     // flat invert: side range only
           Case{400, 6, 2, .5f, 0.001 * 3, 2, 5},   // arch range (steps of .001 r)
       }) {
    auto k_ = horseshoeCriticalDepth(c.Q, c.B, c.H, c.HI);
    const auto& k = k_.value();
    ASSERT_EQ(k_.fault(), Fault::None);
    double root = horseshoeRoot(c.Q, c.B, c.H, c.HI);
    ASSERT_GT(root, c.lo);
    ASSERT_LT(root, c.hi);
    EXPECT_LE(k.yc, root + 1e-4) << c.Q;
    EXPECT_GT(k.yc, root - c.below - 1e-4) << c.Q;
  }
}

TEST(Horseshoe, CriticalDepthAboveTheCrownIsAFault) {
  EXPECT_EQ(horseshoeCriticalDepth(5000, 6, 2, .5f).fault(), Fault::OutOfRange);
}

TEST(Section, DepthInSection) {
  EXPECT_FALSE(depthInSection(Shape::Rectangular, 0, 0, 0));
  EXPECT_FALSE(depthInSection(Shape::Trapezoidal, -.1f, 0, 0));
  EXPECT_TRUE(depthInSection(Shape::Circular, 3, 3, 0));
  EXPECT_FALSE(depthInSection(Shape::Circular, 3.01f, 3, 0));
  EXPECT_TRUE(depthInSection(Shape::Horseshoe, 7, 6, 4));
  EXPECT_FALSE(depthInSection(Shape::Horseshoe, 7.01f, 6, 4));
}

}  // namespace

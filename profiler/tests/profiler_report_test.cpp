// Tests of the station notation and pictures, the column headings, the
// conjugate lines and the input data copy, on in-memory sessions.

#include "profiler_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "profiler_dialog.h"
#include "profiler_kinds.h"
#include "profiler_run.h"

namespace {

using namespace profiler;

struct Fixture {
  std::istringstream in;
  std::ostringstream out, err, printer;
  rt::Session s;
  explicit Fixture(const std::string& answers = "")
      : in(answers), s(rt::SessionOptions{"profiler", &in, &out, &err, &printer, false, false}) {}
};

TEST(Station, HundredsPlusRemainderInThreePictures) {
  struct Case {
    float X;
    const char* station;
  };
  for (Case c : {Case{1234.5f, "12+34.50"}, Case{1205.5f, "12+05.50"}, Case{1200.25f, "12+00.25"},
                 Case{100, " 1+00.00"}, Case{0, " 0+00.00"}, Case{99.5f, " 0+99.50"},
                 // SR = 9.996 takes the second picture and rounds to 10.00,
                 // too wide for "#.##".
                 Case{1209.996f, "12+0%10.00"},
                 // A negative station: SH = -3, SR = 50; the sign mark follows
                 // the hundreds.
                 Case{-250, " 3-50.00"}}) {
    std::string line = stationText(c.X, 52, 27.778f, 65.196f, 1.2f);
    EXPECT_EQ(line.substr(0, std::string(c.station).size()), c.station) << c.X;
  }
  // The other fields: Z in columns 15-22, V 31-37, E 45-53, Y 60-65.
  std::string line = stationText(1234.5f, 52, 27.778f, 65.196f, 1.2f);
  ASSERT_EQ(line.size(), 65u);
  EXPECT_EQ(line.substr(14, 8), "   52.00");
  EXPECT_EQ(line.substr(30, 7), " 27.778");
  EXPECT_EQ(line.substr(44, 9), "   65.196");
  EXPECT_EQ(line.substr(59, 6), "  1.20");
}

TEST(Report, ColumnHeadingsStartAtThePrintZones) {
  Fixture f;
  printColumnHeadings(f.s);
  std::string heading = "STATION       ELEVATION       VELOCITY      E. G. ELEV.     DEPTH";
  EXPECT_EQ(f.printer.str(), "\n" + heading + "\n\n");
  EXPECT_EQ(heading.find("ELEVATION"), 14u);
  EXPECT_EQ(heading.find("  VELOCITY"), 28u);
  EXPECT_EQ(heading.find("  E. G."), 42u);
  EXPECT_EQ(heading.find("    DEPTH"), 56u);
}

TEST(Report, ConjugateLinesWithAndWithoutHeading) {
  Fixture f;
  Conjugate c;
  c.D2 = 4.5f;
  c.V2 = 4.25f;
  c.rectangular = true;
  printConjugate(f.s, c);
  c.rectangular = false;
  printConjugate(f.s, c);
  EXPECT_EQ(f.printer.str(),
            "*** CONJUGATE DEPTH ***\n\n"
            "     D2 =  4.5  FT\n"
            "     V2 =  4.25  FPS\n"
            "     D2 =  4.5  FT\n"
            "     V2 =  4.25  FPS\n");
}

TEST(Report, InputDataCopyPrintsEveryTitleValueAndRecordsByCode) {
  // Twelve title values: the run itself would stop at the tenth, but the
  // copy has no limit. The copy reads records by their codes alone.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "profiler_report_test";
  std::filesystem::create_directories(dir);
  std::filesystem::path file = dir / "copy.dat";
  {
    std::ofstream o(file);
    o << "A,B,C,D,E,F,G,H,I,J,K,L\nTRAPEZOIDAL\n400,.013,1.2,100,52,.01,10,1.5\n"
         "R,200,51,12,.01\nT,300,50,10,1.5,.01\nC,400,49,5,.01\nMH,500,48,6,4,.5,.01\nX,600,47,9,.01\nEND\n";
  }
  Fixture f;
  f.s.open(1, file.string(), rt::FileMode::Input);
  f.s.readText(1);
  printInputData(f.s, 1, file.string());
  EXPECT_EQ(f.printer.str(),
            "\n*** INPUT DATA ***\n\n"
            "A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\n"
            "TRAPEZOIDAL 400  .013  1.2  100  52  .01  10  1.5 \n"
            "R 200  51  12  .01 \n"
            "T 300  50  10  1.5  .01 \n"
            "C 400  49  5  .01 \n"
            "MH 500  48  6  4  .5  .01 \n"
            "X 600  47  9  .01 \n"
            "END\n");
  std::filesystem::remove_all(dir);
}

TEST(Conjugate, AFailedClosedFormSaysWhy) {
  // A trapezoid of no bottom width whose data hold only the first section:
  // SS = 0, so the closed form divides by the width B = 0.
  auto noWidth_ = conjugateDepth(200, 1, 100, 0, 0, 2, 2);
  ASSERT_NE(noWidth_.fault(), Fault::None);
  EXPECT_STREQ(conjugateFailure(noWidth_, 0),
               "the conjugate depth by the rectangular formula needs a width above zero");
  // A depth whose square overflows single precision.
  auto huge_ = conjugateDepth(200, 1e20f, 1e-18f, 10, 0, 0, 0);
  ASSERT_NE(huge_.fault(), Fault::None);
  EXPECT_STREQ(conjugateFailure(huge_, 10), "the conjugate depth is too large for single precision");
}

TEST(Run, SectionNamesAndCodes) {
  EXPECT_EQ(shapeByName("MODIFIED HORSESHOE").value(), Shape::Horseshoe);
  EXPECT_EQ(shapeByName("rectangular").fault(), Fault::ErrorInData);
  EXPECT_EQ(shapeByName("MODIFIED  HORSESHOE").fault(), Fault::ErrorInData);
  EXPECT_EQ(shapeByCode("MH").value(), Shape::Horseshoe);
  EXPECT_EQ(shapeByCode("t").fault(), Fault::ErrorInData);
}

// The table of kinds holds the layout the data file has: the values of
// each first section and station record, in the order they are read.
TEST(Run, SectionKindLayouts) {
  struct Case {
    Shape shape;
    std::vector<Field> first, record;
  };
  const Case cases[] = {
      {Shape::Rectangular, {Field::B}, {Field::B2}},
      {Shape::Trapezoidal, {Field::B, Field::SS}, {Field::B2, Field::SS2}},
      {Shape::Circular, {Field::D}, {Field::D}},
      {Shape::Horseshoe, {Field::B, Field::H, Field::HI}, {Field::B2, Field::H2, Field::HI2}}};
  for (const Case& c : cases) {
    const SectionKind& k = kindOf(c.shape);
    EXPECT_EQ(k.shape, c.shape);
    std::vector<Field> first, record;
    for (const auto& slot : k.first()) first.push_back(slot.field);
    for (const auto& slot : k.record()) record.push_back(slot.field);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(record, c.record);
    EXPECT_EQ(k.recordValues(), static_cast<int>(c.record.size()) + 3);  // X2, Z2 and S2 besides
  }
}

}  // namespace

#include "labels/designer_rules.h"

#include <gtest/gtest.h>

using namespace werkbank::labels;

namespace {

// Every text is 100 twips wide per character and 240 high: enough to see a box follow it.
QSizeF FakeExtent(const LabelElement& element) { return QSizeF(100.0 * ShownText(element).size(), 240); }

// Field number 2 is set for each kind, but only variable and fixed fields show the text that
// belongs to it. That text, "Vorname/Name", has 12 characters, which is where a measured width of
// 1200 comes from. Width and height keep their defaults until a test or a rule sets them.
LabelElement Field(ElementKind kind, double left, double top) {
  LabelElement element;
  element.kind = kind;
  element.fieldNumber = 2;
  element.left = left;
  element.top = top;
  return element;
}

}  // namespace

// The first grid level is half a line: 12 points are 240 twips, so the step is 120, and each
// further level halves it. Level 0 gives a step of 1, which still rounds to whole twips.
TEST(DesignerGrid, StepsAndSnapping) {
  EXPECT_EQ(GridStep(0, 12), 1);
  EXPECT_EQ(GridStep(1, 12), 120);
  EXPECT_EQ(GridStep(2, 12), 60);
  EXPECT_EQ(GridStep(3, 12), 30);
  EXPECT_EQ(FieldGrid(12), 120);
  // Half a line of 10.55 points is 105.5 twips; the fraction is dropped, not rounded up to 106.
  EXPECT_EQ(FieldGrid(10.55f), 105);
  EXPECT_EQ(Snap(130, FieldGrid(12)), 120);
  EXPECT_EQ(Snap(180, 120), 240);  // halves round up
  // Negative values go to the nearest grid line as well: -70 / 120 is about -0.58, which gives -1
  // step.
  EXPECT_EQ(Snap(-70, 120), -120);
  EXPECT_EQ(Snap(1234.4, GridStep(0, 12)), 1234);
  EXPECT_EQ(Snap(55, 0), 55);  // no step is the finest step
}

// The level is passed by reference and changed in place. At either end the call reports the limit
// and must leave the level as it is, otherwise the next press the other way would seem to do
// nothing.
TEST(DesignerGrid, LevelsStopAtBothEnds) {
  int level = 0;
  for (int press = 1; press <= 3; ++press) EXPECT_EQ(FinerGrid(level), GridChange::Changed);
  EXPECT_EQ(level, 3);
  EXPECT_EQ(FinerGrid(level), GridChange::AlreadyFinest);
  EXPECT_EQ(level, 3);
  for (int press = 1; press <= 3; ++press) EXPECT_EQ(CoarserGrid(level), GridChange::Changed);
  EXPECT_EQ(CoarserGrid(level), GridChange::AlreadyNone);
  EXPECT_EQ(level, 0);
}

// The number at the start of the text counts and the rest is ignored, so "12abc" is 12 and the
// second comma in "1,2,3" ends the number at 1.2. Comma and point both serve as decimal sign. Text
// without a leading number gives 0, and a value too large for a double is held at 1e300 instead of
// becoming infinite.
TEST(StockFields, NumbersAsTyped) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"2,5", 2.5},   {"2.5", 2.5}, {"", 0},      {"abc", 0},       {"12abc", 12}, {" -3 ", -3},
               {"1,2,3", 1.2}, {",5", 0.5},  {"1e2", 100}, {"1e999", 1e300}, {"--1", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(StockFields, LengthsAreHeldCutAndShown) {
  const struct {
    const char* text;
    LengthUnit unit;
    double value;
  } cases[] = {
      {"36", LengthUnit::Centimetre, 35.273},  // 20000 / 567, cut
      {"2,5", LengthUnit::Centimetre, 2.5},
      {"1,23456", LengthUnit::Centimetre, 1.234},
      {"1,001", LengthUnit::Centimetre, 1.001},  // three decimals typed stay three decimals
      {"-3", LengthUnit::Centimetre, 0},
      {"Buchstaben", LengthUnit::Centimetre, 0},
      {"99999999999999999999999", LengthUnit::Inch, 13.888},  // 20000 / 1440
  };
  // The limit is 20000 twips in either unit, and surplus decimals are cut: 20000 / 1440 = 13.8888…
  // gives 13.888, where rounding would give 13.889 and pass the limit. The row 1,001 guards the
  // cut itself, because binary fractions can put 1.001 × 1000 just below 1001.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CheckLength(QString::fromUtf8(c.text), c.unit), c.value) << c.text;
  EXPECT_EQ(FormatNumber(35.273), "35,273");
  EXPECT_EQ(FormatNumber(2.5), "2,5");
  EXPECT_EQ(FormatNumber(1), "1");
  // Unlike typed lengths, stored twips are rounded for display: 1418 / 567 = 2.50088… gives 2.501.
  // A width entered as 2.5 cm, stored as 1418, therefore reads back as 2.501.
  EXPECT_DOUBLE_EQ(LengthInUnit(1418, LengthUnit::Centimetre), 2.501);
  EXPECT_DOUBLE_EQ(LengthInUnit(1440, LengthUnit::Inch), 1);
}

TEST(StockFields, CountsAndHeightsAreClamped) {
  const struct {
    const char* text;
    int count;
    double height;
  } cases[] = {{"0", 1, 1}, {"-3", 1, 1}, {"250", 100, 100}, {"7,9", 7, 7.9}, {"x", 1, 1}, {"", 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(CheckCount(QString::fromUtf8(c.text)), c.count) << c.text;
    EXPECT_DOUBLE_EQ(CheckHeight(QString::fromUtf8(c.text)), c.height) << c.text;
  }
}

// Conversion uses 2.54 cm to the inch directly. Going through the 567 twips per centimetre used
// for storing would turn 2.54 cm into 1440.18 / 1440 inches, slightly more than 1, and switching
// units back and forth would alter the value.
TEST(StockFields, UnitsConvertThereAndBack) {
  EXPECT_DOUBLE_EQ(ConvertLength(2.54, LengthUnit::Centimetre, LengthUnit::Inch), 1);
  EXPECT_DOUBLE_EQ(ConvertLength(1, LengthUnit::Inch, LengthUnit::Centimetre), 2.54);
  EXPECT_DOUBLE_EQ(ConvertLength(3, LengthUnit::Centimetre, LengthUnit::Centimetre), 3);
}

TEST(ApplyStockRule, StoresTwipsAndRefusesTooWideRows) {
  LabelDocument document;
  StockEntry entry = EntryFromStock(document.stock, LengthUnit::Centimetre);
  entry.labelWidth = 2.5;
  entry.columns = 3;
  ASSERT_EQ(ApplyStock(document, entry, LengthUnit::Centimetre, FakeExtent), ApplyStockOutcome::Stored);
  // 2.5 cm × 567 = 1417.5 twips, rounded up to 1418.
  EXPECT_EQ(document.stock.labelWidth, 1418);
  EXPECT_EQ(document.stock.columns, 3);
  EXPECT_FALSE(document.clean);

  // The whole header is compared afterwards, so a refusal must happen before any value is written,
  // not halfway through.
  const StockHeader before = document.stock;
  entry.leftMargin = 20;
  // Each value would fit by itself; it is the sum that is too wide: 35.3 × 567 is about 20015
  // twips.
  entry.labelWidth = 15.3;  // 35.3 cm: beyond 20000 twips
  EXPECT_EQ(ApplyStock(document, entry, LengthUnit::Centimetre, FakeExtent), ApplyStockOutcome::Refused);
  EXPECT_EQ(document.stock, before);
}

// Tops scale with the line height, here 24 / 12 = 2, and then snap to the field grid of the new
// height, 240 twips. So 240 becomes 480, while 370 becomes 740 and then 720. Only variable fields
// still in the design are moved; they also take the new font height and are measured again.
TEST(ApplyStockRule, VariableFieldsFollowANewLineHeight) {
  LabelDocument document;
  document.stock.fieldLineHeight = 12;
  document.elements = {Field(ElementKind::VariableField, 0, 240), Field(ElementKind::VariableField, 0, 370),
                       Field(ElementKind::FixedField, 0, 370), Field(ElementKind::VariableField, 0, 490)};
  document.elements[3].deleted = true;
  StockEntry entry = EntryFromStock(document.stock, LengthUnit::Centimetre);
  entry.lineHeight = 24;
  entry.fontHeight = 12;
  ASSERT_EQ(ApplyStock(document, entry, LengthUnit::Centimetre, FakeExtent), ApplyStockOutcome::FieldsAdapted);
  EXPECT_EQ(document.elements[0].top, 480);
  EXPECT_EQ(document.elements[1].top, 720);  // 740 on the 240 grid
  EXPECT_EQ(document.elements[2].top, 370);  // fixed fields stay
  EXPECT_EQ(document.elements[3].top, 490);  // deleted ones too
  EXPECT_EQ(document.elements[0].fontSize, 12);
  EXPECT_EQ(document.elements[0].width, 1200);  // "Vorname/Name" at 100 a character
  EXPECT_EQ(document.stock.fieldLineHeight, 24);

  LabelDocument noFields;
  entry.lineHeight = 20;
  // With no variable field to adapt, the outcome is Stored, so the caller has nothing to announce
  // about moved fields.
  EXPECT_EQ(ApplyStock(noFields, entry, LengthUnit::Centimetre, FakeExtent), ApplyStockOutcome::Stored);
}

// A handle is given its new absolute position on the sheet, not a distance. The right handle
// stands at margin plus width, so moving it to 3000 leaves 3000 - 500 = 2500 as the width. A gap
// is what remains beyond margin and label: 5000 - 500 - 4000 = 500, and never below 0. Width and
// height stop at 300 twips, margins at 0 and the sheet's length.
TEST(MarginHandles, FollowThePointerWithinTheirLimits) {
  const struct {
    MarginHandle handle;
    double to;
    int leftMargin, labelWidth, gapX, topMargin, labelHeight, gapY;
  } cases[] = {
      {MarginHandle::Left, 800, 800, 4000, 100, 500, 2000, 100},
      {MarginHandle::Left, -50, 0, 4000, 100, 500, 2000, 100},
      {MarginHandle::Right, 3000, 500, 2500, 100, 500, 2000, 100},
      {MarginHandle::Right, 200, 500, 300, 100, 500, 2000, 100},  // 300 twips right of the left handle
      {MarginHandle::GapH, 5000, 500, 4000, 500, 500, 2000, 100},
      {MarginHandle::GapH, 1000, 500, 4000, 0, 500, 2000, 100},
      {MarginHandle::Top, 99999, 500, 4000, 100, kSheetLength, 2000, 100},
      {MarginHandle::Bottom, 0, 500, 4000, 100, 500, 300, 100},
      {MarginHandle::GapV, 2700, 500, 4000, 100, 500, 2000, 200},
  };
  // Each case starts from the same fresh stock, and all six values are checked, because moving one
  // handle must leave the other five values alone.
  for (const auto& c : cases) {
    StockHeader stock;
    stock.leftMargin = 500;
    stock.labelWidth = 4000;
    stock.gapX = 100;
    stock.topMargin = 500;
    stock.labelHeight = 2000;
    stock.gapY = 100;
    MoveHandle(stock, c.handle, c.to);
    EXPECT_EQ(stock.leftMargin, c.leftMargin) << int(c.handle) << " " << c.to;
    EXPECT_EQ(stock.labelWidth, c.labelWidth) << int(c.handle) << " " << c.to;
    EXPECT_EQ(stock.gapX, c.gapX) << int(c.handle) << " " << c.to;
    EXPECT_EQ(stock.topMargin, c.topMargin) << int(c.handle) << " " << c.to;
    EXPECT_EQ(stock.labelHeight, c.labelHeight) << int(c.handle) << " " << c.to;
    EXPECT_EQ(stock.gapY, c.gapY) << int(c.handle) << " " << c.to;
  }
}

// The three elements overlap near the origin, so each point shows which one wins. A box is hit
// only at its handle by the corner; a point in its middle hits nothing, which leaves whatever lies
// inside a large box within reach.
TEST(DesignerTools, HitTestingPrefersTextsAndLaterSlots) {
  QList<LabelElement> elements;
  AddShape(elements, ElementKind::Box, {0, 0}, 0);
  elements[0].width = 2000;
  elements[0].height = 2000;
  AddShape(elements, ElementKind::Line, {50, 50}, 0);
  LabelElement text = Field(ElementKind::Text, 80, 80);
  text.text = "Hallo";
  text.width = 500;
  text.height = 240;
  elements.append(text);
  EXPECT_EQ(ElementAt(elements, {90, 90}), 3);
  EXPECT_EQ(ElementAt(elements, {60, 60}), 2);  // the line lies above the box
  EXPECT_EQ(ElementAt(elements, {10, 10}), 1);
  EXPECT_EQ(ElementAt(elements, {1000, 1000}), 0);  // only a box's handle grips it
  // Deleting only sets a flag, so the other slots keep their numbers. The hit test has to skip the
  // flagged text, and the line's handle beneath it is found again.
  elements[2].deleted = true;
  EXPECT_EQ(ElementAt(elements, {90, 90}), 2);
}

// The first corner stays fixed and the pointer's place snaps to the grid: 2410 goes to 2400, a
// width of 1200. Drawn the other way, 300 is 2.5 steps, rounds up to 360 and gives 360 - 1200 =
// -840. Sizes are stored with their sign, and BoxRect turns them into an upright rectangle. A
// pointer off the label is refused and the last size kept.
TEST(DesignerTools, BoxesSizeFromTheirCornerEitherWay) {
  QList<LabelElement> elements;
  const int slot = AddShape(elements, ElementKind::Box, {1200, 1200}, 255);
  LabelElement& box = elements[slot - 1];
  EXPECT_EQ(box.thickness, 20);
  EXPECT_TRUE(SizeShape(box, {2410, 1850}, 120));
  EXPECT_EQ(box.width, 1200);
  EXPECT_EQ(box.height, 600);
  EXPECT_TRUE(SizeShape(box, {300, 100}, 120));  // drawn up and to the left
  EXPECT_EQ(box.width, -840);
  EXPECT_EQ(box.height, -1080);
  EXPECT_EQ(BoxRect(box), QRectF(360, 120, 840, 1080));
  EXPECT_FALSE(SizeShape(box, {-5, 100}, 120));
  EXPECT_EQ(box.width, -840);
}

TEST(DesignerTools, MovingKeepsShapesOnTheLabelAndFieldsOnTheirGrid) {
  StockHeader stock;
  stock.labelWidth = 1000;
  stock.labelHeight = 500;
  LabelElement line = Field(ElementKind::Line, 100, 100);
  // The second argument is an offset from the present place: 100 + 130 = 230 snaps to 240, and 100
  // + 70 = 170 to 180. A move that would leave the label is refused as a whole rather than stopped
  // at the edge.
  EXPECT_TRUE(MoveShape(line, {130, 70}, 60, stock));
  EXPECT_EQ(line.left, 240);
  EXPECT_EQ(line.top, 180);
  EXPECT_FALSE(MoveShape(line, {-300, 0}, 60, stock));
  EXPECT_FALSE(MoveShape(line, {0, 400}, 60, stock));  // beyond 480, the bottom on the grid
  EXPECT_EQ(line.top, 180);

  LabelElement variable = Field(ElementKind::VariableField, 0, 0);
  // The element's corner is the drop point less the place where it was gripped: (1030 - 10, 700 -
  // 40) = (1020, 660). A variable field's top then snaps to the 120 field grid, 5.5 steps rounding
  // up to 720, while its left, and both sides of the fixed field, use the 30 grid.
  DropElement(variable, {1030, 700}, {10, 40}, 30, 120);
  EXPECT_EQ(variable.left, 1020);
  EXPECT_EQ(variable.top, 720);
  LabelElement fixed = Field(ElementKind::FixedField, 0, 0);
  DropElement(fixed, {1030, 700}, {10, 40}, 30, 120);
  EXPECT_EQ(fixed.top, 660);
}

// Slot 0 asks for a new text, any other slot edits that element; the result is the slot worked on,
// or 0 if nothing was done. Blanks create nothing, emptying an existing text flags it as deleted,
// and a slot beyond the list is ignored.
TEST(DesignerTools, TextEntryCommitsNewAndChangedTexts) {
  QList<LabelElement> elements;
  NewElementLook look;
  look.colour = 255;
  EXPECT_EQ(CommitText(elements, 0, "   ", {10, 10}, look, FakeExtent), 0);
  EXPECT_TRUE(elements.isEmpty());
  ASSERT_EQ(CommitText(elements, 0, "Hallo", {10, 20}, look, FakeExtent), 1);
  EXPECT_EQ(elements[0].kind, ElementKind::Text);
  EXPECT_EQ(elements[0].width, 500);
  EXPECT_EQ(elements[0].colour, 255);
  // The point passed here is empty because an edited text keeps its place, as the unchanged left
  // shows. At 100 twips a character the text would be 30000 wide, so the width limit applies.
  EXPECT_EQ(CommitText(elements, 1, QString(300, u'x'), {}, look, FakeExtent), 1);
  EXPECT_EQ(elements[0].width, 20000);  // a box no wider than 20000 twips
  EXPECT_EQ(elements[0].left, 10);
  EXPECT_EQ(CommitText(elements, 1, "", {}, look, FakeExtent), 1);
  EXPECT_TRUE(elements[0].deleted);
  EXPECT_EQ(CommitText(elements, 7, "x", {}, look, FakeExtent), 0);
}

// Each call returns whether the kind changed, so asking for the present kind returns false.
// Turning a field variable also gives it the common field font size and moves its top onto the
// field grid, here 130 to 120; turning it fixed needs no such change.
TEST(DesignerTools, FieldsTurnFreeAndFixed) {
  LabelElement fixed = Field(ElementKind::FixedField, 0, 130);
  fixed.fontSize = 14;
  EXPECT_FALSE(MakeFixed(fixed));
  ASSERT_TRUE(MakeVariable(fixed, 10, 120, FakeExtent));
  EXPECT_EQ(fixed.kind, ElementKind::VariableField);
  EXPECT_EQ(fixed.fontSize, 10);
  EXPECT_EQ(fixed.top, 120);
  EXPECT_FALSE(MakeVariable(fixed, 10, 120, FakeExtent));
  EXPECT_TRUE(MakeFixed(fixed));
  EXPECT_EQ(fixed.kind, ElementKind::FixedField);
}

// Variable fields share one font height, so a different size is refused, yet the name and style
// from the same choice are still taken. A caller must not read SizeRefused as "nothing changed". A
// text takes the size too and is measured again: three characters give 300.
TEST(DesignerTools, FontsOfVariableFieldsKeepTheFieldHeight) {
  LabelElement variable = Field(ElementKind::VariableField, 300, 240);
  variable.fontSize = 10;
  EXPECT_EQ(ApplyFont(variable, {"Courier", 13, true, false, true}, 10, FakeExtent), FontOutcome::SizeRefused);
  EXPECT_EQ(variable.fontSize, 10);
  EXPECT_EQ(variable.fontName, "Courier");
  EXPECT_TRUE(variable.bold);
  EXPECT_EQ(variable.left, 300);
  LabelElement text = Field(ElementKind::Text, 0, 0);
  text.text = "abc";
  EXPECT_EQ(ApplyFont(text, {"Times", 13, false, true, false}, 10, FakeExtent), FontOutcome::Applied);
  EXPECT_EQ(text.fontSize, 13);
  EXPECT_EQ(text.width, 300);
}

// The fill is one string holding either a colour or a picture, and applying the properties
// replaces it completely: a picture wins over a colour, and neither clears the old "COL:1".
// Thickness is entered in points and stored in twips, so 1.5 becomes 30, held between 0 and 2000.
TEST(DesignerTools, BoxPropertiesKeepOneFill) {
  const struct {
    std::optional<qint32> colour;
    QString picture;
    double thickness;
    QString fill;
    int twips;
  } cases[] = {
      {255, "", 1.5, "COL:255", 30},
      {255, "/bilder/logo.bmp", 0, "BMP:/bilder/logo.bmp", 0},
      {std::nullopt, "", 500, "", 2000},
      {std::nullopt, "", -2, "", 0},
  };
  for (const auto& c : cases) {
    LabelElement box = Field(ElementKind::Box, 0, 0);
    box.fill = "COL:1";
    ApplyBoxProperties(box, {c.thickness, c.colour, c.picture, std::nullopt});
    EXPECT_EQ(box.fill, c.fill);
    EXPECT_EQ(box.thickness, c.twips);
    EXPECT_EQ(FillColour(box.fill), c.picture.isEmpty() ? c.colour : std::nullopt);
    EXPECT_EQ(FillPicture(box.fill), c.picture);
  }
  LabelElement box = Field(ElementKind::Box, 0, 0);
  // A size passed along with the picture becomes the size of the box.
  ApplyBoxProperties(box, {1, std::nullopt, "/a.bmp", QSizeF(1440, 720)});
  EXPECT_EQ(box.width, 1440);
  EXPECT_EQ(box.height, 720);

  LabelElement line = Field(ElementKind::Line, 0, 0);
  // 0.04 points are 0.8 twips, stored as 1, so the line does not vanish.
  ApplyLineThickness(line, 0.04);
  EXPECT_EQ(line.thickness, 1);
  ApplyLineThickness(line, 2.5);
  EXPECT_EQ(line.thickness, 50);
  // One list of picture types, by the ending, for choosing, showing and printing.
  for (const char* known :
       {"/x/Logo.bmp", "/x/Logo.PNG", "/x/a.jpg", "/x/a.jpeg", "/x/a.svg", "/x/a.ico", "/x/a.dib", "/x/a.wmf"})
    EXPECT_TRUE(IsKnownPictureType(known)) << known;
  // The whole ending after the dot has to match, in either case of letters: a file merely named
  // "bmp" has no ending, and "xbmp" is a different one.
  for (const char* unknown : {"/x/Logo.gif", "/x/Logo", "/x/bmp", "/x/a.xbmp"})
    EXPECT_FALSE(IsKnownPictureType(unknown)) << unknown;
  EXPECT_EQ(PictureFilter(), "Bilder|*.bmp;*.dib;*.ico;*.png;*.jpg;*.jpeg;*.svg;*.wmf");
}

// Slot 0 stands for outside the design: going forward from it enters at the first element, going
// backward at the last, and a result of 0 lets the focus move on to the next control.
TEST(DesignerKeyboard, TabGoesThroughTheElementsLeftInTheDesign) {
  QList<LabelElement> elements(4, Field(ElementKind::Text, 0, 0));
  elements[1].deleted = true;
  EXPECT_EQ(NextElement(elements, 0, true), 1);
  EXPECT_EQ(NextElement(elements, 1, true), 3);  // the deleted one is passed over
  EXPECT_EQ(NextElement(elements, 4, true), 0);  // after the last, Tab leaves the design
  EXPECT_EQ(NextElement(elements, 0, false), 4);
  EXPECT_EQ(NextElement(elements, 3, false), 1);
  EXPECT_EQ(NextElement(elements, 1, false), 0);
  EXPECT_EQ(NextElement({}, 0, true), 0);
  EXPECT_EQ(NextElement(elements, 9, true), 1);  // a slot that is gone starts again
}

// The step is added first and only the moving side then snaps: 300 + 120 = 420 is 3.5 steps and
// rounds up to 480, and 310 - 120 = 190 goes to 240. Without a grid, the least step of 15 replaces
// the step of 1. At the right edge 880 + 120 = 1000 snaps back to 960, which still fits; the next
// step would reach 1080 and is refused.
TEST(DesignerKeyboard, ArrowsMoveByTheGridAndKeepTheCornerOnTheLabel) {
  StockHeader stock;
  stock.labelWidth = 1000;
  stock.labelHeight = 600;
  struct Case {
    const char* what;
    ElementKind kind;
    QPointF at;
    QPoint direction;
    double gridStep;
    bool moved;
    QPointF after;
  };
  const Case cases[] = {
      {"a text to the right, on the grid", ElementKind::Text, {240, 120}, {1, 0}, 120, true, {360, 120}},
      {"off the grid: only the moving side snaps", ElementKind::Text, {300, 310}, {1, 0}, 120, true, {480, 310}},
      {"up off the grid", ElementKind::Text, {300, 310}, {0, -1}, 120, true, {300, 240}},
      {"a variable field steps by its line", ElementKind::VariableField, {120, 240}, {0, 1}, 30, true, {120, 360}},
      {"a variable field sideways by the grid", ElementKind::VariableField, {120, 240}, {-1, 0}, 30, true, {90, 240}},
      {"without a grid by the least step", ElementKind::FixedField, {100, 100}, {1, 0}, 1, true, {115, 100}},
      {"not past the left edge", ElementKind::Text, {0, 120}, {-1, 0}, 120, false, {0, 120}},
      {"not past the bottom", ElementKind::Box, {120, 600}, {0, 1}, 120, false, {120, 600}},
      {"a line up to the right edge", ElementKind::Line, {880, 0}, {1, 0}, 120, true, {960, 0}},
      {"but not beyond it", ElementKind::Line, {960, 0}, {1, 0}, 120, false, {960, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LabelElement element = Field(c.kind, c.at.x(), c.at.y());
    EXPECT_EQ(StepElement(element, c.direction, c.gridStep, 120, 15, stock), c.moved);
    // The place is compared in refused cases too, since a refused step must leave the element
    // exactly where it was.
    EXPECT_EQ(QPointF(element.left, element.top), c.after);
  }
}

// Texts and fields are described by kind and shown text, boxes and lines by kind alone, even
// though the helper gives them a field number. The fixed field can be compared with the variable
// one's text because both have number 2.
TEST(DesignerKeyboard, ElementsAreDescribedByKindAndText) {
  LabelElement text = Field(ElementKind::Text, 0, 0);
  text.text = "Muster";
  EXPECT_EQ(DescribeElement(text), "Text „Muster“");
  const LabelElement field = Field(ElementKind::VariableField, 0, 0);
  EXPECT_EQ(DescribeElement(field), "Variables Feld „" + ShownText(field) + "“");
  EXPECT_EQ(DescribeElement(Field(ElementKind::FixedField, 0, 0)), "Festes Feld „" + ShownText(field) + "“");
  EXPECT_EQ(DescribeElement(Field(ElementKind::Box, 0, 0)), "Box");
  EXPECT_EQ(DescribeElement(Field(ElementKind::Line, 0, 0)), "Linie");
}

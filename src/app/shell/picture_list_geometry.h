#pragma once

#include <QPoint>
#include <QRect>

namespace vexa::app {

// Where things lie in the picture list: rows are 717 x 119 pictures, one
// every 123 pixels from a top margin of 4; positions inside a row are
// relative to its top-left corner.
namespace rowgeo {
inline constexpr int kPitch = 123;
inline constexpr int kTop = 4;
inline constexpr int kWidth = 717;
inline constexpr int kHeight = 119;
// The widest view that still places rows at the left margin.
inline constexpr int kCentringWidth = 726;
inline constexpr int kLeftMargin = 4;
inline constexpr QRect kThumbnail{18, 11, 96, 96};
// The pointer counts as over the thumbnail a pixel inside its square.
inline constexpr QRect kThumbnailHover{19, 12, 96, 95};
inline constexpr QRect kEditBar{47, 40, 38, 38};
inline constexpr QRect kEditButton{56, 49, 20, 20};
inline constexpr QRect kRemoveButton{690, 8, 18, 18};
inline constexpr QPoint kResolutionText{130, 15};
inline constexpr QPoint kSecondText{130, 40};
inline constexpr QPoint kThirdText{500, 40};
inline constexpr QPoint kFourthText{130, 65};
inline constexpr QPoint kFifthText{500, 65};
inline constexpr QRect kTimedText{130, 90, 463, 16};
inline constexpr QRect kTimedTextIcon{24, 81, 84, 20};
inline constexpr QRect kRowNumber{665, 100, 40, 14};
// The in-place editors.
inline constexpr QPoint kTransitionList{190, 38};
inline constexpr QPoint kTransitionTime{560, 38};
inline constexpr QPoint kMotionList{190, 63};
inline constexpr QPoint kDisplayTime{560, 63};
} // namespace rowgeo

// The left edge of every row in a view `clientWidth` wide: centred once the
// view is wider than a row and its margins, else at the margin.
int rowLeft(int clientWidth, int scrollBarWidth);
// The top of row `row` and the height of the whole list.
int rowTop(int row);
int listHeight(int rowCount, int viewHeight);

// The row whose picture holds `point` (list coordinates), or -1.
int rowAt(QPoint point, int left, int rowCount);

// `GetNewLocationIndex`: where a row dragged from `draggedRow` lands when
// its picture's top-left corner is at (x, y) in list coordinates. A row not
// moved gives its own position.
int dropIndex(int x, int y, int rowCount, int draggedRow);

// How far to scroll per pointer move while a dragged row's top lies
// `topInView` pixels from the top of a view `viewHeight` high: negative up,
// positive down, 0 while it stays well inside.
int dragScrollStep(int topInView, int viewHeight);

} // namespace vexa::app

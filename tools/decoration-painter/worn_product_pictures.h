#pragma once

#include "decoration_design.h"

// The products one wears or carries, painted on their studio sweep (see
// productForms()).
namespace vexa::tools {

void paintShoe(QPainter& p, const DecorationDesign& d);
void paintHandbag(QPainter& p, const DecorationDesign& d);
void paintWatch(QPainter& p, const DecorationDesign& d);
void paintHeadphones(QPainter& p, const DecorationDesign& d);

} // namespace vexa::tools

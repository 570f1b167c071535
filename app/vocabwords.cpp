// The words of the vocabulary lists (model/kinds.h), marked here so the
// translation tools collect them: the core holds plain English source texts
// and the GUI translates them in the context "QObject" at start-up. A word
// added to a list must be added here too; the translation test checks that
// every list word has a translation.

#include <QtGlobal>

namespace pralvex {

// Never read at run time: QT_TRANSLATE_NOOP expands to its source text, so the array only holds
// literals for the translation tools to find. The maybe_unused attribute keeps the unused array
// free of warnings. Each text must match the word in the core's list exactly, because the lookup
// in context "QObject" goes by exact text; a word spelled differently here stays English on
// screen. A word that appears in several lists needs only one entry, as "None", "Left" and "Right"
// show. The order here carries no meaning: the codes stored in records are the indexes of the
// core's lists.
[[maybe_unused]] static const char* const kVocabularyWords[] = {
    QT_TRANSLATE_NOOP("QObject", "Material"),
    QT_TRANSLATE_NOOP("QObject", "Face Milling"),
    QT_TRANSLATE_NOOP("QObject", "Rect Pocket"),
    QT_TRANSLATE_NOOP("QObject", "Round Pocket"),
    QT_TRANSLATE_NOOP("QObject", "Polygon Pocket"),
    QT_TRANSLATE_NOOP("QObject", "Contour Pocket"),
    QT_TRANSLATE_NOOP("QObject", "Rect Island"),
    QT_TRANSLATE_NOOP("QObject", "Round Island"),
    QT_TRANSLATE_NOOP("QObject", "Polygon Island"),
    QT_TRANSLATE_NOOP("QObject", "Contour Island"),
    QT_TRANSLATE_NOOP("QObject", "Line Drilling"),
    QT_TRANSLATE_NOOP("QObject", "Arc Drilling"),
    QT_TRANSLATE_NOOP("QObject", "Matrix Drilling"),
    QT_TRANSLATE_NOOP("QObject", "Circular Drilling"),
    QT_TRANSLATE_NOOP("QObject", "Irregular Drilling"),
    QT_TRANSLATE_NOOP("QObject", "Line Tapping"),
    QT_TRANSLATE_NOOP("QObject", "Arc Tapping"),
    QT_TRANSLATE_NOOP("QObject", "Matrix Tapping"),
    QT_TRANSLATE_NOOP("QObject", "Circular Tapping"),
    QT_TRANSLATE_NOOP("QObject", "Irregular Tapping"),
    QT_TRANSLATE_NOOP("QObject", "Rect Side"),
    QT_TRANSLATE_NOOP("QObject", "Round Side"),
    QT_TRANSLATE_NOOP("QObject", "Polygon Side"),
    QT_TRANSLATE_NOOP("QObject", "Contour Side"),
    QT_TRANSLATE_NOOP("QObject", "Contour Engraving"),
    QT_TRANSLATE_NOOP("QObject", "Text Engraving"),
    QT_TRANSLATE_NOOP("QObject", "Geometry"),
    QT_TRANSLATE_NOOP("QObject", "Manufacture"),
    QT_TRANSLATE_NOOP("QObject", "Cylinder"),
    QT_TRANSLATE_NOOP("QObject", "Cuboid"),
    QT_TRANSLATE_NOOP("QObject", "CW"),
    QT_TRANSLATE_NOOP("QObject", "CCW"),
    QT_TRANSLATE_NOOP("QObject", "BiDirX"),
    QT_TRANSLATE_NOOP("QObject", "BiDirY"),
    QT_TRANSLATE_NOOP("QObject", "SglDirX"),
    QT_TRANSLATE_NOOP("QObject", "SglDirY"),
    QT_TRANSLATE_NOOP("QObject", "In"),
    QT_TRANSLATE_NOOP("QObject", "Circum"),
    QT_TRANSLATE_NOOP("QObject", "OutsideIn"),
    QT_TRANSLATE_NOOP("QObject", "InsideOut"),
    QT_TRANSLATE_NOOP("QObject", "None"),
    QT_TRANSLATE_NOOP("QObject", "Left"),
    QT_TRANSLATE_NOOP("QObject", "Right"),
    QT_TRANSLATE_NOOP("QObject", "Simple"),
    QT_TRANSLATE_NOOP("QObject", "Peck"),
    QT_TRANSLATE_NOOP("QObject", "Retract"),
    QT_TRANSLATE_NOOP("QObject", "SimpleL"),
    QT_TRANSLATE_NOOP("QObject", "SimpleR"),
    QT_TRANSLATE_NOOP("QObject", "PeckL"),
    QT_TRANSLATE_NOOP("QObject", "PeckR"),
    QT_TRANSLATE_NOOP("QObject", "LowerRgt"),
    QT_TRANSLATE_NOOP("QObject", "UpperLft"),
    QT_TRANSLATE_NOOP("QObject", "UpperRgt"),
    QT_TRANSLATE_NOOP("QObject", "Center"),
    QT_TRANSLATE_NOOP("QObject", "Init"),
    QT_TRANSLATE_NOOP("QObject", "Line"),
    QT_TRANSLATE_NOOP("QObject", "Abs-Cartesian"),
    QT_TRANSLATE_NOOP("QObject", "Rel-Cartesian"),
    QT_TRANSLATE_NOOP("QObject", "Abs-Polar"),
    QT_TRANSLATE_NOOP("QObject", "Rel-Polar"),
};

}  // namespace pralvex
